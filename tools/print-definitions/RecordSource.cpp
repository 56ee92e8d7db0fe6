/*
 * Takes record sources and their conditions apart by pattern, and writes sources back as text.
 * DeclaredSource::Read splits the source first, then hands its WHERE text to SqlCondition::Parse,
 * which cuts it at AND, each part at OR, and reads plain comparisons into field and value. The
 * other condition methods work on those parts. Text that fits no pattern is no error: it is kept
 * as a table's name, or as a part without a field.
 */
#include "tools/print-definitions/RecordSource.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The parts of a condition joined by a word ("AND", "OR") outside brackets
// and quotes; the whole condition alone when none is.
QStringList PartsJoinedBy(const QString &condition, const QString &word)
{
    const QString separator = QLatin1Char(' ') + word + QLatin1Char(' ');
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < condition.size(); ++i) {
        const QChar c = condition[i];
        // A doubled quote ('O''Brien') flips the flag twice, so the scan is still inside the text
        // after it.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('(') || c == QLatin1Char('[')))
            ++depth;
        else if (!quoted && (c == QLatin1Char(')') || c == QLatin1Char(']')))
            --depth;
        else if (!quoted && depth == 0 && condition.mid(i, separator.size()).compare(separator, Qt::CaseInsensitive) == 0) {
            parts << condition.mid(start, i - start).trimmed();
            start = i + separator.size();
            // One short of the separator's length, as the loop's ++i adds the last step.
            i += separator.size() - 1;
        }
    }
    // Added even when nothing was split, so an empty condition would give one empty part; Parse
    // returns before that.
    parts << condition.mid(start).trimmed();
    return parts;
}

} // namespace

SqlCondition SqlCondition::Parse(const QString &text)
{
    static const QRegularExpression comparison(QStringLiteral("^\\[([^\\]]+)\\]\\s*=\\s*(.+)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression openerValue(QStringLiteral("\\{[A-Za-z]+\\}|\\{\\[[^\\]]+\\]\\}|%\\d"));
    SqlCondition condition;
    if (text.trimmed().isEmpty())
        return condition;
    // A part, or one of a part's parts joined by OR.
    const auto read = [&](const QString &text, const auto &read) -> Part {
        Part part{text, {}, {}, {}, text.contains(openerValue)};
        // A split text leaves its own field and value empty, as its alternatives carry them. They
        // hold no further OR outside brackets, so the recursion ends one level down.
        if (const QStringList anyOf = PartsJoinedBy(text, QStringLiteral("OR")); anyOf.size() > 1)
            for (const QString &one : anyOf)
                part.anyOf.push_back(read(one, read));
        else if (const auto m = comparison.match(text); m.hasMatch()) {
            part.field = m.captured(1);
            part.value = m.captured(2).trimmed();
        }
        return part;
    };
    for (const QString &text : PartsJoinedBy(text, QStringLiteral("AND")))
        condition.parts << read(text, read);
    return condition;
}

QString SqlCondition::Part::Text(const QString &column) const
{
    // A quote in between rules the value out, since 'A' + 'B' also starts and ends with one. The
    // size check keeps a lone quote from counting as both ends.
    const bool quoted = value.size() > 1 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')) &&
                        !value.mid(1, value.size() - 2).contains(QLatin1Char('\''));
    return field.compare(column, Qt::CaseInsensitive) == 0 && quoted ? value.mid(1, value.size() - 2) : QString();
}

bool SqlCondition::Part::ComparesItem(QString *openerField) const
{
    static const QRegularExpression named(QStringLiteral("^\\{\\[([^\\]]+)\\]\\}$"));
    const auto m = named.match(value);
    if (field.isEmpty() || (value != QLatin1String("{Entity}") && value != QLatin1String("%1") && !m.hasMatch()))
        return false;
    // Sale Number for {[Sale Number]}, empty for {Entity} and %1, where nothing was captured. A
    // false return leaves the caller's string alone, hence the clearing in ItemField.
    if (openerField)
        *openerField = m.captured(1);
    return true;
}

QString SqlCondition::ItemField(QString *openerField) const
{
    if (openerField)
        openerField->clear();
    for (const Part &part : parts)
        if (part.ComparesItem(openerField))
            return part.field;
    return QString();
}

QString SqlCondition::WithoutOpenerValues() const
{
    QStringList kept;
    // [A] = 1 AND [B] = %1 comes out as [A] = 1, which can select more rows than declared.
    for (const Part &part : parts)
        if (!part.text.isEmpty() && !part.opener)
            kept << part.text;
    return kept.join(QStringLiteral(" AND "));
}

DeclaredSource DeclaredSource::Read(const QString &text)
{
    DeclaredSource read{RecordSource::Parse(text), {}};
    read.where = SqlCondition::Parse(read.source.where);
    return read;
}

bool DeclaredSource::Readable() const
{
    // A table's name alone has no parts, and none_of over nothing is true.
    return std::none_of(where.parts.begin(), where.parts.end(), [](const SqlCondition::Part &p) { return p.opener; });
}

RecordSource RecordSource::Parse(const QString &text)
{
    // [Table].Field or [Table].[Field]
    const QString column = QStringLiteral("(\\[([^\\]]+)\\]\\.(?:\\[([^\\]]+)\\]|(\\w+)))");
    // Both %1 take the column pattern, each bringing four groups, so another capturing group would
    // shift the numbers read below. The condition matches as little as it can, or it would swallow
    // the ORDER BY.
    static const QRegularExpression select(
        QStringLiteral("^\\s*SELECT\\s+(.*?)\\s+FROM\\s+\\[([^\\]]+)\\](?:\\s+AS\\s+(\\w+))?"
                       "(?:\\s+INNER\\s+JOIN\\s+\\[([^\\]]+)\\]\\s+ON\\s+%1\\s*=\\s*%1)?"
                       "(?:\\s*\\bWHERE\\b)?(.*?)(?:\\sORDER\\s+BY\\s+(.*))?$")
            .arg(column),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Captured: 1 columns, 2 table, 3 alias, 4 joined table, 5 and 9 its columns (text, table,
    // [field], field), 13 condition, 14 order.
    const auto m = select.match(text);
    if (!m.hasMatch())
        return Rows(QString(), text.trimmed());
    RecordSource source = Rows(m.captured(1), m.captured(2), m.captured(13).trimmed());
    source.alias = m.captured(3);
    const auto columnAt = [&m](int at) {
        // Just one of the two field groups captures, bracketed or bare, so joining them gives the
        // field either way.
        return Column{m.captured(at + 1), m.captured(at + 2) + m.captured(at + 3), m.captured(at)};
    };
    if (!m.captured(4).isEmpty())
        source.join = Join{m.captured(4), columnAt(5), columnAt(9)};
    source.orderBy = m.captured(14).trimmed();
    return source;
}

QString RecordSource::Text() const
{
    if (columns.isEmpty())
        return table;
    QString text = QStringLiteral("SELECT %1 FROM [%2]").arg(columns, table);
    if (!alias.isEmpty())
        text += QStringLiteral(" AS ") + alias;
    if (join)
        text += QStringLiteral(" INNER JOIN [%1] ON %2 = %3").arg(join->table, join->left.text, join->right.text);
    // Appended rather than passed through arg, so a %1 in the condition stays as written.
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + orderBy;
    return text;
}
