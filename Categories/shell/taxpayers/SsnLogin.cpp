/*
 * Judges an entered Social Security Number by text and number comparison. Accepts runs from the
 * plain comparison to the coded ones and stops at the first match; the date and the multiplier are
 * passed in, so it reads neither clock nor registry itself.
 */
#include "Categories/shell/taxpayers/SsnLogin.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "PLGlobal/clientdata/FirmCode.h"

namespace {

// Whole days since 30 December 1899.
std::int64_t DateSerial(const QDate &date) { return QDate(1899, 12, 30).daysTo(date); }

} // namespace

namespace SsnLogin {

bool HasNoNumber(const QString &stored)
{
    if (stored.isEmpty() || stored == QLatin1String("___-__-____"))
        return true;
    qint64 leading = 0;
    for (const QChar c : stored) {
        if (!c.isDigit() || c.unicode() > '9')
            break;
        // The cap stops a long run of digits from overflowing and cannot turn a nonzero value back
        // into 0. "012-34-5678" stops at the dash with 12, "000-12-3456" with 0.
        leading = qMin<qint64>(leading * 10 + (c.unicode() - '0'), 1000000000);
    }
    return leading == 0;
}

std::int32_t EnteredNumber(const QString &text)
{
    // Positions 3 and 6 are skipped as separators: "123-45-6789" gives 123456789. Nine digits fit
    // in 32 bits.
    const QString digits = text.mid(0, 3) + text.mid(4, 2) + text.mid(7, 4);
    bool ok = false;
    const std::int32_t number = digits.toInt(&ok);
    return ok ? number : 0;
}

int DailyMultiplier()
{
    const long value = ShellUtility::ReadRegistry(HKEY_CURRENT_USER, QStringLiteral("Software\\KivVEXUL"),
                                                  QStringLiteral("Daily Code Multiplier"), Variant(0))
                           .toLong();
    // Values outside 1 to 15 count as no multiplier.
    return value > 0 && value < 16 ? int(value) : 0;
}

bool Accepts(const QString &entered, const QString &stored, const QString &firmPassword, int dailyMultiplier,
             const QDate &today)
{
    if (entered.compare(stored, Qt::CaseInsensitive) == 0)
        return true;
    const std::int32_t number = EnteredNumber(entered);
    if (!firmPassword.isEmpty() && firmPassword == EncodeFirmCode(number, true))
        return true;
    if (dailyMultiplier > 0) {
        // Day 45000 with multiplier 3 gives 135000, which is encoded before it is compared with
        // the entry.
        const auto code = std::int32_t(DateSerial(today) * dailyMultiplier);
        if (EncodeFirmCode(code, false).toLongLong() == number)
            return true;
    }
    return false;
}

} // namespace SsnLogin
