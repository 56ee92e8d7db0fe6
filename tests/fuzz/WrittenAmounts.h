#pragma once

// What the fuzz targets hold a reader's stored amounts against: the amount
// a file's text writes, read here on its own terms, never raising.

#include "platform/values/Currency.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

// Commas stand only in one run of digits, in groups of three after a
// first group of one to three not led by a zero ("1,234,567.5"; never
// "1234,56", "1,2,3" or "0,500").
inline bool CommasGroupThousands(const QString &text)
{
    if (!text.contains(QLatin1Char(',')))
        return true;
    static const QRegularExpression grouped(
        QStringLiteral("^[^,]*?(?<![0-9])[1-9][0-9]{0,2}(?:,[0-9]{3})+(?![0-9,])[^,]*$"));
    return grouped.match(text).hasMatch();
}

// The text's amount as raw currency (ten-thousandths), when it is a number
// whose commas group thousands, with at most four decimals, that a stored
// amount gives back; none otherwise.
inline std::optional<qint64> WrittenAmount(const QString &text)
{
    try {
        DecimalText number;
        Currency amount;
        if (!CommasGroupThousands(text) || !ParseNumericText(text, number) || number.exponent < -4 ||
            !DecimalToCurrency(number, amount) || !amount.survivesDouble())
            return std::nullopt;
        return amount.raw();
    } catch (const VbError &) {
        return std::nullopt; // a radix number too large ("&H100000000")
    }
}

// Whether the text is a number at all, as the readers' number syntax reads it.
inline bool IsNumberText(const QString &text)
{
    try {
        DecimalText number;
        return ParseNumericText(text, number);
    } catch (const VbError &) {
        return false;
    }
}
