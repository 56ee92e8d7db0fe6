#pragma once

// What the data image targets hold a table load against: every amount it
// stores is one the image text writes, exactly, no state's payment is below
// zero, and no row is added with an empty amount that its line gave.

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "tests/fuzz/FileLines.h"
#include "tests/fuzz/WrittenAmounts.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace image_amounts {

// The row values of an image text, read here: each "/R " line split at its
// TABs, a value's codes for CR LF and TAB put back, counted for the table
// of the "/T " line above it (a row under no such line for every table).
// The text is read every way a reader may take it: its lines ending at CR LF
// only or at a CR or LF alone as well, in UTF-8 where it is valid or in
// Windows-1252.
struct ImageText {
    QSet<qint64> amounts; // every value that is an amount as written
    // Per table (in lower case; "" for rows of no table), the row lines, and
    // per position those that give a value there.
    QHash<QString, int> rows;
    QHash<QString, QHash<int, int>> valueAt;

    // The row lines that may give the table no value at the position.
    int NoValueAt(const QString &table, int position) const
    {
        const QString key = table.toLower();
        return rows.value(key) - valueAt.value(key).value(position) + rows.value(QString());
    }
};

inline ImageText ReadImageText(const QString &path)
{
    ImageText text;
    for (const bool crLfOnly : {false, true}) {
        for (const bool windows1252 : {false, true}) {
            QString table;
            for (const QString &line : file_lines::Lines(path, crLfOnly, windows1252)) {
                if (line.startsWith(QLatin1String("/T"), Qt::CaseInsensitive))
                    table = line.startsWith(QLatin1String("/T "), Qt::CaseInsensitive)
                                ? line.mid(3).trimmed().toLower()
                                : QString();
                if (!line.startsWith(QLatin1String("/R "), Qt::CaseInsensitive))
                    continue;
                ++text.rows[table];
                const QStringList values = line.mid(3).split(QLatin1Char('\t'));
                for (int i = 0; i < values.size(); ++i) {
                    QString value = values.at(i);
                    value.replace(QString(2, QChar(1)), QStringLiteral("\r\n")).replace(QChar(2), QLatin1Char('\t'));
                    if (const std::optional<qint64> raw = WrittenAmount(value))
                        text.amounts << *raw;
                    if (!value.trimmed().isEmpty())
                        ++text.valueAt[table][i];
                }
            }
        }
    }
    return text;
}

// The amounts of every currency column of the database's tables.
struct Column {
    QList<qint64> values;
    int empty = 0;
};
using Columns = QHash<QString, Column>; // "table/position"

inline Columns ReadColumns(Database &db)
{
    Columns columns;
    for (const TableDef &table : db.TableDefs()) {
        auto rs = db.OpenRecordset(QLatin1Char('[') + table.Name() + QLatin1Char(']'), dbOpenSnapshot);
        QList<int> amounts;
        for (int i = 0; i < rs->FieldCount(); ++i)
            if (rs->fieldInfo(i).type == dbCurrency)
                amounts << i;
        for (; !amounts.isEmpty() && !rs->Eof(); rs->MoveNext()) {
            for (const int i : amounts) {
                Column &column = columns[table.Name() + QLatin1Char('/') + QString::number(i)];
                const Variant value = rs->value(i);
                if (value.isNull())
                    ++column.empty;
                else
                    column.values << value.toCurrency().raw();
            }
        }
        rs->Close();
    }
    return columns;
}

inline void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "image amounts: %s\n", what);
        std::abort();
    }
}

// Every amount after the load stood there before or is one the text
// writes; a column holds no more empty amounts than before and the row
// lines that give none at its position.
inline void CheckLoad(const Columns &before, const Columns &after, const ImageText &text)
{
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const Column old = before.value(it.key());
        const QString table = it.key().section(QLatin1Char('/'), 0, -2);
        const int position = it.key().section(QLatin1Char('/'), -1).toInt();
        for (const qint64 amount : it->values)
            Check(old.values.contains(amount) || text.amounts.contains(amount), "an amount stored is none the image writes");
        // A state's payment is never below zero (zero is a slot not paid).
        if (table.compare(QLatin1String("State Estimated Payments"), Qt::CaseInsensitive) == 0)
            for (const qint64 amount : it->values)
                Check(amount >= 0, "a state's payment below zero was stored");
        Check(it->empty <= old.empty + text.NoValueAt(table, position), "a row was added without the amount its line gave");
    }
}

} // namespace image_amounts
