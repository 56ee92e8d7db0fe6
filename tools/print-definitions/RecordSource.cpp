#include "tools/print-definitions/RecordSource.h"

#include <QRegularExpression>

RecordSource RecordSource::Parse(const QString &text)
{
    // [Table].Field or [Table].[Field]
    const QString column = QStringLiteral("(\\[([^\\]]+)\\]\\.(?:\\[([^\\]]+)\\]|(\\w+)))");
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
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + orderBy;
    return text;
}
