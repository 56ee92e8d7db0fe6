#pragma once

// What the fuzz targets hold a reader's stored amounts against: the amount
// a file's text writes, read here on its own terms from how an amount is
// written (never through the readers' number conversion), never raising.
//
// An amount is written in decimal digits: blanks around it; a sign or
// brackets and a "$" before the digits, in either order, blanks between;
// commas only between groups of three digits of the whole part, the first
// group of one to three digits not led by a zero; at most four decimals as
// written ("12.50" has two, "12.50000" five).

#include "platform/values/Currency.h"

#include <QRegularExpression>
#include <QString>

#include <limits>
#include <optional>

namespace written_amounts {

struct Form {
    bool negative = false;
    QString whole;    // digits, commas kept
    QString fraction; // digits as written
};

// The text's parts when it is written as an amount, whatever its size or
// its number of decimals.
inline std::optional<Form> FormOf(const QString &text)
{
    static const QRegularExpression written(
        QStringLiteral("^[ \\t\\r\\n\\x{A0}]*"
                       "(?:(?<lead>[-+(])[ \\t\\r\\n\\x{A0}]*(?:\\$[ \\t\\r\\n\\x{A0}]*)?"
                       "|\\$[ \\t\\r\\n\\x{A0}]*(?:(?<after>[-+(])[ \\t\\r\\n\\x{A0}]*)?)?"
                       "(?<whole>[0-9][0-9,]*)?(?:\\.(?<fraction>[0-9]*))?"
                       "[ \\t\\r\\n\\x{A0}]*(?<close>\\))?[ \\t\\r\\n\\x{A0}]*\\z"));
    static const QRegularExpression grouped(QStringLiteral("^[1-9][0-9]{0,2}(?:,[0-9]{3})+\\z"));
    const QRegularExpressionMatch m = written.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString sign = m.captured(QStringLiteral("lead")) + m.captured(QStringLiteral("after"));
    Form form{sign == QLatin1String("-") || sign == QLatin1String("("), m.captured(QStringLiteral("whole")),
              m.captured(QStringLiteral("fraction"))};
    if (form.whole.isEmpty() && form.fraction.isEmpty())
        return std::nullopt;
    if ((sign == QLatin1String("(")) != m.hasCaptured(QStringLiteral("close")))
        return std::nullopt;
    if (form.whole.contains(QLatin1Char(',')) && !grouped.match(form.whole).hasMatch())
        return std::nullopt;
    return form;
}

} // namespace written_amounts

// The text's amount as raw currency (ten-thousandths), when it is written
// as an amount with at most four decimals, in the currency range, and is an
// amount a stored one gives back; none otherwise.
inline std::optional<qint64> WrittenAmount(const QString &text)
{
    const std::optional<written_amounts::Form> form = written_amounts::FormOf(text);
    if (!form || form->fraction.size() > 4)
        return std::nullopt;
    QString digits = QString(form->whole).remove(QLatin1Char(',')) + form->fraction.leftJustified(4, QLatin1Char('0'));
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 19)
        return std::nullopt;
    unsigned __int128 magnitude = 0;
    for (const QChar digit : digits)
        magnitude = magnitude * 10 + unsigned(digit.unicode() - u'0');
    const unsigned __int128 limit =
        static_cast<unsigned __int128>(std::numeric_limits<qint64>::max()) + (form->negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    const qint64 raw = form->negative ? qint64(0 - quint64(magnitude)) : qint64(magnitude);
    // The store keeps an amount as a real: one it cannot give back is refused.
    if (!Currency::fromRaw(raw).survivesDouble())
        return std::nullopt;
    return raw;
}

// Whether the text is written as an amount, whatever its size or decimals.
inline bool IsNumberText(const QString &text)
{
    return written_amounts::FormOf(text).has_value();
}
