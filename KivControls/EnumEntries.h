#pragma once

#include <QList>
#include <QString>

#include <functional>

// The entries of the code list: "(none)" first, then one head entry per code
// and one continuation entry per further line of its description. Each entry's
// data is the index of its code's head entry.
class EnumEntries {
public:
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
};
