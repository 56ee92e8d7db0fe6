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

#include <QRegularExpression>
#include <QString>

#include <algorithm>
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
// as an amount with at most four decimals and lies in the currency range;
// none otherwise. (Whether a client file can keep it is SurelyKept's.)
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
    return form->negative ? qint64(0 - quint64(magnitude)) : qint64(magnitude);
}

// Whether a client file keeps the amount, as the README says: every amount
// to the ten-thousandth up to 549,755,813,887.9999 either way. A larger one
// it keeps exactly or refuses (as its real gives it back or not).
inline bool SurelyKept(qint64 raw)
{
    constexpr qint64 kLargestSurelyKept = 5497558138879999;
    return raw >= -kLargestSurelyKept && raw <= kLargestSurelyKept;
}

// Whether the text is written as an amount, whatever its size or decimals.
inline bool IsNumberText(const QString &text)
{
    return written_amounts::FormOf(text).has_value();
}

// A number other than an amount as a file writes it: decimal digits, a sign
// and a point, blanks around ("7", "-2", "101.0"); never a radix, an
// exponent or a grouping comma.
inline bool IsWrittenNumber(const QString &text)
{
    static const QRegularExpression written(
        QStringLiteral("^[ \\t\\r\\n\\x{A0}]*[-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)[ \\t\\r\\n\\x{A0}]*\\z"));
    return written.match(text).hasMatch();
}

// Such a number as a whole number, when it has no fraction (zeros after
// its point are none: "12.0") and lies within min to max; none otherwise
// ("2.5" is no whole number, never rounded).
inline std::optional<qint64> WrittenWholeNumber(const QString &text, qint64 min, qint64 max)
{
    if (!IsWrittenNumber(text))
        return std::nullopt;
    const QString number = text.trimmed().remove(QLatin1Char('+'));
    const bool negative = number.startsWith(QLatin1Char('-'));
    const QString digits = negative ? number.mid(1) : number;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (std::any_of(fraction.begin(), fraction.end(), [](QChar c) { return c != u'0'; }))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar digit : whole) {
        value = value * 10 + (digit.unicode() - u'0');
        if (value > 100000000000LL) // beyond every whole number a file gives
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < min || value > max)
        return std::nullopt;
    return value;
}
