#pragma once

// What the data image targets hold a table load against: every amount it
// stores is one the image text writes, exactly, every whole number and real
// one it writes as a number, every date one it writes as a date, no state's
// payment is below zero, and no row is added with an empty amount that its
// line gave.

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "tests/fuzz/FileLines.h"
#include "tests/fuzz/WrittenDates.h"
#include "tests/fuzz/WrittenAmounts.h"

#include <QHash>
#include <QLocale>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace image_amounts {

// The row values of an image text, read here: each "/R " line split at its
// TABs, a value's codes for CR LF and TAB put back, counted for the table
// of the "/T " line above it (a row under no such line for every table).
// The text is read as the organizer reads one: in UTF-8 when the whole text
// is valid UTF-8, else in Windows-1252; its first line ending at a CR, a LF
// or both, every other line, read as an image's, at CR LF alone.
struct ImageText {
    QSet<qint64> amounts; // every value that is an amount as written
    QSet<qint64> wholeNumbers; // every value that is a whole number as written
    QSet<double> numbers;      // every value that is a number as written
    QSet<QString> tables;      // the tables of its "/T " lines, in lower case
    QSet<QString> dateTexts;   // every value holding a digit: what a date may be read from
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

inline QStringList ImageLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const bool utf8 = file_lines::IsUtf8(bytes);
    const QString text = file_lines::Decode(bytes);
    const QRegularExpressionMatch end = file_lines::AnyEnd().match(text);
    if (!end.hasMatch())
        return file_lines::Split(text, file_lines::AnyEnd(), utf8);
    return file_lines::Split(text.left(end.capturedStart()), file_lines::AnyEnd(), utf8) +
           file_lines::Split(text.mid(end.capturedEnd()), file_lines::CrLf(), utf8);
}

inline ImageText ReadImageText(const QString &path)
{
    ImageText text;
    QString table;
    for (const QString &line : ImageLines(path)) {
        if (line.startsWith(QLatin1String("/T"), Qt::CaseInsensitive)) {
            table = line.startsWith(QLatin1String("/T "), Qt::CaseInsensitive) ? line.mid(3).trimmed().toLower()
                                                                               : QString();
            text.tables << table;
        }
        if (!line.startsWith(QLatin1String("/R "), Qt::CaseInsensitive))
            continue;
        ++text.rows[table];
        const QStringList values = line.mid(3).split(QLatin1Char('\t'));
        for (int i = 0; i < values.size(); ++i) {
            QString value = values.at(i);
            value.replace(QString(2, QChar(1)), QStringLiteral("\r\n")).replace(QChar(2), QLatin1Char('\t'));
            if (const std::optional<qint64> raw = WrittenAmount(value))
                text.amounts << *raw;
            if (IsWrittenNumber(value)) {
                text.numbers << QLocale::c().toDouble(value.trimmed().remove(QLatin1Char('+')));
                if (const std::optional<qint64> whole = WrittenWholeNumber(
                        value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
                    text.wholeNumbers << *whole;
            }
            static const QRegularExpression digit(QStringLiteral("\\d"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
            if (value.contains(digit))
                text.dateTexts << value;
            if (!value.trimmed().isEmpty())
                ++text.valueAt[table][i];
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

// The numbers other than amounts of the named tables: per column
// ("table/position"), its whole numbers or its reals, Null left out.
struct Numbers {
    QHash<QString, QList<qint64>> whole;
    QHash<QString, QList<double>> reals;
    QHash<QString, QList<double>> dates; // date serials
};

inline Numbers ReadNumbers(Database &db, const QSet<QString> &tables)
{
    Numbers numbers;
    for (const TableDef &table : db.TableDefs()) {
        if (!tables.contains(table.Name().toLower()))
            continue;
        auto rs = db.OpenRecordset(QLatin1Char('[') + table.Name() + QLatin1Char(']'), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const int type = rs->fieldInfo(i).type;
                const Variant value = rs->value(i);
                const QString key = table.Name() + QLatin1Char('/') + QString::number(i);
                if (value.isNull())
                    continue;
                if (type == dbByte || type == dbInteger || type == dbLong)
                    numbers.whole[key] << value.toLong();
                else if (type == dbDouble)
                    numbers.reals[key] << value.toDouble();
                else if (type == dbDate)
                    numbers.dates[key] << value.toDateSerial();
            }
        }
        rs->Close();
    }
    return numbers;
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

// Every whole number, real or date stored that was not there before, in a
// column the text gives a value for, is one the text writes ("--1" and
// "1-" are no number; a whole number's fraction is never rounded into one;
// a date is its day, month and year as some value writes them), but for
// as many as the row lines that give it none, which may hold the engine's
// own (a counter's numbers).
inline void CheckNumbers(const Numbers &before, const Numbers &after, const ImageText &text)
{
    const auto check = [&text](const auto &was, const auto &is, const auto &written, const char *what) {
        for (auto it = is.cbegin(); it != is.cend(); ++it) {
            const QString table = it.key().section(QLatin1Char('/'), 0, -2).toLower();
            const int position = it.key().section(QLatin1Char('/'), -1).toInt();
            if (text.valueAt.value(table).value(position) == 0 && text.valueAt.value(QString()).value(position) == 0)
                continue;
            // A row line that gives none there may take the engine's own
            // (a trigger numbering the rows).
            auto old = was.value(it.key());
            int unwritten = 0;
            for (const auto value : it.value())
                if (!old.removeOne(value) && !written(value))
                    ++unwritten;
            Check(unwritten <= text.NoValueAt(table, position), what);
        }
    };
    check(before.whole, after.whole, [&text](qint64 n) { return text.wholeNumbers.contains(n); },
          "a whole number stored is none the image writes");
    check(before.reals, after.reals, [&text](double n) { return text.numbers.contains(n); },
          "a number stored is none the image writes");
    check(before.dates, after.dates,
          [&text](double serial) {
              return std::any_of(text.dateTexts.cbegin(), text.dateTexts.cend(),
                                 [serial](const QString &value) { return WritesDate(value, serial); });
          },
          "a date stored is none the image writes");
}

} // namespace image_amounts
