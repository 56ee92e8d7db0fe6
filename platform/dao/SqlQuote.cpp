/*
 * Builds pieces of Jet SQL text from names and values, and reads quoted literals back. SqlQuote
 * picks the form by the Variant's type and passes strings on to SqlQuoteText, whose doubling
 * SqlUnquoteText undoes; names go through SqlQuoteName instead.
 */
#include "platform/dao/SqlQuote.h"

#include "platform/dao/JetErrors.h"
#include "platform/values/VbFunctions.h"

QString SqlQuoteText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString SqlUnquoteText(const QString &text, qsizetype at, qsizetype *end)
{
    const QChar quote = text.at(at);
    QString value;
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] != quote) {
            value += text[i];
            continue;
        }
        // Two quotes in a row stand for one, and the scan skips past both: for 'O''Brien' with at
        // 0, the pair at 2 and 3 adds one apostrophe and *end becomes 10.
        if (i + 1 < text.size() && text[i + 1] == quote) {
            value += quote;
            ++i;
            continue;
        }
        *end = i + 1;
        return value;
    }
    *end = -1;
    return value;
}

QString SqlQuoteName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
        raiseJetError(JetError::InvalidArgument);
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString SqlQuote(const Variant &value)
{
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null: return QStringLiteral("Null");
    case Variant::Type::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Variant::Type::Long: return QString::number(value.toLong());
    case Variant::Type::Double: return CStr(value);
    case Variant::Type::Currency: return value.toCurrency().toString();
    case Variant::Type::Date: {
        const QDateTime at = value.toDate();
        QString text = at.date().toString(QStringLiteral("M/d/yyyy"));
        // Midnight is left out: 5 March 2024 gives #3/5/2024#, the same day at half past two
        // #3/5/2024 14:30:00#.
        if (at.time() != QTime(0, 0))
            text += at.time().toString(QStringLiteral(" HH:mm:ss"));
        return QLatin1Char('#') + text + QLatin1Char('#');
    }
    case Variant::Type::String: return SqlQuoteText(value.toString());
    }
    return QStringLiteral("Null");
}
