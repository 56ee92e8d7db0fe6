#include "tools/print-definitions/RecordSource.h"

#include <QRegularExpression>

namespace {

constexpr auto Options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

RecordSource::Column JoinColumn(const QRegularExpressionMatch &m, int first)
{
    // [Table].Field or [Table].[Field]
    return {m.captured(first), m.captured(first + 1) + m.captured(first + 2),
            QStringLiteral("[%1].").arg(m.captured(first)) +
                (m.captured(first + 1).isEmpty() ? m.captured(first + 2) : QStringLiteral("[%1]").arg(m.captured(first + 1)))};
}

} // namespace

RecordSource RecordSource::Parse(const QString &text)
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+(.*?)\\s+FROM\\s+\\[([^\\]]+)\\](?:\\s+AS\\s+(\\w+))?(.*)$"), Options);
    const QString column = QStringLiteral("\\[([^\\]]+)\\]\\.(?:\\[([^\\]]+)\\]|(\\w+))");
    static const QRegularExpression join(QStringLiteral("^\\s+INNER\\s+JOIN\\s+\\[([^\\]]+)\\]\\s+ON\\s+") + column +
                                             QStringLiteral("\\s*=\\s*") + column + QStringLiteral("(.*)$"),
                                         Options);
    static const QRegularExpression orderBy(QStringLiteral("\\sORDER\\s+BY\\s+(.*)$"), Options);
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
        source.join = Join{j.captured(1), JoinColumn(j, 2), JoinColumn(j, 5)};
        rest = j.captured(8);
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
