/*
 * Turns the rows of an enumeration table into list entries, and builds and opens the queries that
 * fetch them. The query texts are meant for open(), and build() lays out rows that have already
 * been read. itemCode() reverses the layout build() wrote, so both need the same showCodes.
 * Nothing is kept between calls.
 */
#include "KivControls/EnumEntries.h"

#include "KivControls/ControlMessage.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/ui/CursorStack.h"
#include "platform/values/VbError.h"

#include <algorithm>

QStringList EnumEntries::descriptionLines(const QString &text)
{
    // An empty description still gives one empty line, so build() makes a head entry even for a
    // code without text.
    return text.split(QStringLiteral("\r\n"));
}

QList<EnumEntries::Entry> EnumEntries::build(const QList<Row> &rows, bool showCodes,
                                             const std::function<int(const QString &)> &widthOf,
                                             int &maxTextWidth)
{
    QList<Entry> entries;
    entries.append({QStringLiteral("(none)") + Tab, 0});
    int widest = 0;
    for (const Row &row : rows) {
        // With codes shown, a first row "A" with the lines "One" and "Two" gives entry 1 (A, TAB,
        // One) and entry 2 (TAB, Two), both with head 1; the next row's head is 3.
        const int head = int(entries.size());
        const QStringList lines = descriptionLines(row.text);
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            QString text;
            if (i == 0)
                text = showCodes ? row.code + Tab + line : line + Tab + row.code;
            else
                text = showCodes ? Tab + line : line + Tab;
            entries.append({text, head});
            widest = std::max(widest, widthOf(line));
        }
    }
    maxTextWidth = widest;
    return entries;
}

QString EnumEntries::itemCode(const QString &entryText, bool showCodes)
{
    // A continuation entry has nothing on its code side and gives an empty code; the code is found
    // through its headIndex.
    const int tab = int(entryText.indexOf(Tab));
    if (tab < 0)
        return showCodes ? entryText : QString();
    return showCodes ? entryText.left(tab) : entryText.mid(tab + 1);
}

namespace {

QString tableCriteria(const QString &stateCode, const QString &tableName)
{
    return QStringLiteral("SELECT * FROM [Enum Tables]  WHERE [State Code] = ") + SqlQuoteText(stateCode) +
           QStringLiteral(" AND [Table Name] = ") + SqlQuoteText(tableName);
}

} // namespace

QString EnumEntries::codeQuery(const QString &stateCode, const QString &tableName, const QString &code)
{
    return tableCriteria(stateCode, tableName) + QStringLiteral(" AND [Enum Code] = ") + SqlQuoteText(code);
}

QString EnumEntries::listQuery(const QString &stateCode, const QString &tableName, bool byDescription)
{
    // Padding turns "7" into "0000000007" and "12" into "0000000012", so 7 sorts before 12; plain
    // text order would reverse them.
    return tableCriteria(stateCode, tableName) + QStringLiteral(" ORDER BY ") +
           (byDescription ? QStringLiteral("[Enum Text]")
                          : QStringLiteral("RIGHT('0000000000' & [Enum Code], 10)"));
}

std::shared_ptr<Recordset> EnumEntries::open(const std::shared_ptr<Database> &database, const QString &sql)
{
    std::shared_ptr<Recordset> rows;
    {
        // The inner block ends the hourglass before the message below can appear.
        CursorGuard hourglass;
        try {
            if (database)
                rows = database->OpenRecordset(sql, dbOpenForwardOnly);
        } catch (const VbError &) {
            rows.reset();
        }
    }
    if (!rows)
        ShowControlMessage(QStringLiteral("Could not read enum table from database."), 16);
    return rows;
}
