#include "tools/print-definitions/RecordSource.h"

#include <QRegularExpression>

RecordSource RecordSource::Parse(const QString &text)
{
    constexpr auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+(.*?)\\s+FROM\\s+\\[([^\\]]+)\\](?:\\s+AS\\s+(\\w+))?(.*)$"), options);
    // [Table].Field or [Table].[Field]
    const QString column = QStringLiteral("(\\[([^\\]]+)\\]\\.(?:\\[([^\\]]+)\\]|(\\w+)))");
    static const QRegularExpression join(QStringLiteral("^\\s+INNER\\s+JOIN\\s+\\[([^\\]]+)\\]\\s+ON\\s+") + column +
                                             QStringLiteral("\\s*=\\s*") + column + QStringLiteral("(.*)$"),
                                         options);
    static const QRegularExpression orderBy(QStringLiteral("\\sORDER\\s+BY\\s+(.*)$"), options);
    RecordSource source;
    const auto m = select.match(text);
    if (!m.hasMatch()) {
        source.table = text.trimmed();
        return source;
    }
    source.columns = m.captured(1);
    source.table = m.captured(2);
    source.alias = m.captured(3);
    QString rest = m.captured(4);
    if (const auto j = join.match(rest); j.hasMatch()) {
        const auto columnAt = [&j](int at) {
            return Column{j.captured(at + 1), j.captured(at + 2) + j.captured(at + 3), j.captured(at)};
        };
        source.join = Join{j.captured(1), columnAt(2), columnAt(6)};
        rest = j.captured(10);
    }
    if (const auto o = orderBy.match(rest); o.hasMatch()) {
        source.orderBy = o.captured(1).trimmed();
        rest.truncate(o.capturedStart());
    }
    rest = rest.trimmed();
    if (rest.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive))
        rest = rest.mid(5).trimmed();
    source.where = rest;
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
