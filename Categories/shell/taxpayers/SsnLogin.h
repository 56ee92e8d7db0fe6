#pragma once

#include <QDate>
#include <QString>

#include <cstdint>

// The Social Security Number check before a client file opens.
namespace SsnLogin {

// True when a stored number stands for none: empty, the empty mask, or
// leading digits that read as 0.
bool HasNoNumber(const QString &stored);

// The nine digits of an entry "999-99-9999" read as one number.
std::int32_t EnteredNumber(const QString &text);

// The multiplier of the code of the day, from the accountant's settings
// (HKEY_CURRENT_USER "Software\KivVEXUL", "Daily Code Multiplier"); 0 when
// none is set, which turns the code of the day off.
int DailyMultiplier();

// Whether the entry opens the file: the stored number itself, the firm's
// code, or the code of the day when a multiplier is set.
bool Accepts(const QString &entered, const QString &stored, const QString &firmPassword, int dailyMultiplier,
             const QDate &today);

} // namespace SsnLogin
