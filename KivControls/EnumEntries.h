#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class Database;
class Recordset;

// The entries of the code list: "(none)" first, then one head entry per code
// and one continuation entry per further line of its description. Each entry's
// data is the index of its code's head entry.
class EnumEntries {
public:
    // The TAB between an entry's description and its code.
    static constexpr QChar Tab{u'\t'};

    struct Row {
        QString code;
        QString text;
    };
    struct Entry {
        QString text;
        int headIndex = 0;
    };

    // Lines of a description: split at each CR LF (a trailing one gives an empty line).
    static QStringList descriptionLines(const QString &text);

    // The list for rows in query order. widthOf measures a description line in
    // twips; maxTextWidth receives the widest line.
    static QList<Entry> build(const QList<Row> &rows, bool showCodes,
                              const std::function<int(const QString &)> &widthOf, int &maxTextWidth);

    // The code an entry holds: before its first TAB when codes are shown, else after it.
    static QString itemCode(const QString &entryText, bool showCodes);

    // The row of one code, and the rows of a table ordered by description or by
    // code (codes right-aligned in ten places, so numeric codes sort by value).
    static QString codeQuery(const QString &stateCode, const QString &tableName, const QString &code);
    static QString listQuery(const QString &stateCode, const QString &tableName, bool byDescription);

    // Opens a forward-only recordset with the hourglass shown. When it cannot be
    // opened (no database, an engine error) it shows "Could not read enum table
    // from database." and returns null.
    static std::shared_ptr<Recordset> open(const std::shared_ptr<Database> &database, const QString &sql);
};
