/*
 * Checks the text form of a client image from single values up to whole files. Values are turned
 * into text and encoded so that a TAB can separate them and a CR LF can end their row; splitting a
 * row undoes both. The table tests fix which tables go into an image and in what order. The last
 * tests write real files in temporary folders and read them back line by line, with attention to
 * line ends, read chunks and a failing disk.
 */
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/ExchangeTextWriter.h"
#include "PLGlobal/interchange/ImageTables.h"
#include "PLGlobal/interchange/ImageValueCodec.h"

#include "platform/values/Variant.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ImageValueCodec;

namespace {

// The codec changes its argument in place; taking the text by value lets a test pass a constant
// and get the result back.
QString Encoded(QString text)
{
    EncodeImageValue(text);
    return text;
}

QString Decoded(QString text)
{
    DecodeImageValue(text);
    return text;
}

} // namespace

TEST(ImageValueCodec, EncodesCrLfPairsAndTabsOnly)
{
    // Each CR LF becomes two codes 1, so the length stays the same. In "\n\r\r\n\r" only the third
    // and fourth characters form a pair; the CR before and the one after stay. Literals are split
    // before a "b" because a hex escape would take that letter as one more digit.
    const struct {
        QString value;
        QString encoded;
    } cases[] = {
        {"plain", "plain"},
        {"two\r\nlines", QStringLiteral("two\x01\x01lines")},
        {"a\tb", QStringLiteral("a\x02" "b")},
        {"lone\rcr", "lone\rcr"},
        {"lone\nlf", "lone\nlf"},
        {"\n\r\r\n\r", QStringLiteral("\n\r\x01\x01\r")},
        {"O'Brien \xe9", "O'Brien \xe9"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Encoded(c.value), c.encoded) << c.value.toStdString();
        EXPECT_EQ(Decoded(c.encoded), c.value) << c.value.toStdString();
        // This is what lets an encoded value stand in a row: neither the separator nor the line
        // end can occur inside it.
        EXPECT_FALSE(Encoded(c.value).contains(QLatin1String("\r\n")) || Encoded(c.value).contains(u'\t'));
    }
    // No codes beyond 1 and 2: 3 and 4 are text.
    EXPECT_EQ(Decoded(QStringLiteral("\x03\x04")), QStringLiteral("\x03\x04"));
    // A lone code 1 is left alone; a code 2 of its own reads as a TAB.
    EXPECT_EQ(Decoded(QStringLiteral("a\x01" "b\x02")), QStringLiteral("a\x01" "b\t"));
}

TEST(ImageValueCodec, ValueTexts)
{
    // Null and Empty both give empty text, so the text alone cannot tell them apart.
    EXPECT_EQ(ImageValueText(Variant::null()), "");
    EXPECT_EQ(ImageValueText(Variant()), "");
    EXPECT_EQ(ImageValueText(Variant(true)), "True");
    EXPECT_EQ(ImageValueText(Variant(false)), "False");
    EXPECT_EQ(ImageValueText(Variant(-42)), "-42");
    EXPECT_EQ(ImageValueText(Variant(CCur(Variant("1234567.5")))), "1234567.5");
    EXPECT_EQ(ImageValueText(Variant(0.25)), "0.25");
    // A date at midnight is written without a time; any other time follows in twelve-hour form,
    // 13:05:09 as 1:05:09 PM.
    EXPECT_EQ(ImageValueText(CDate(Variant("3/15/2001"))), "3/15/2001");
    EXPECT_EQ(ImageValueText(CDate(Variant("3/15/2001 13:05:09"))), "3/15/2001 1:05:09 PM");
}

TEST(ImageValueCodec, RowValuesByPosition)
{
    // The row is split at its TABs before the values are decoded. In the last case the code 2
    // becomes a TAB inside the second value; decoding first would have made three values of the
    // row.
    const struct {
        QString row;
        int fields;
        QStringList values;
    } cases[] = {
        {"a\tb\tc", 3, {"a", "b", "c"}},
        {"a\t\tc", 3, {"a", "", "c"}},        // two TABs in a row: field 1 unassigned
        {"a", 3, {"a"}},                       // fewer values: the rest keep defaults
        {"", 3, {""}},                         // "/R " alone: a record of defaults
        {"a\tb\tc\td", 2, {"a", "b"}},         // extra values ignored
        {"\t\t", 3, {"", "", ""}},             // all Null
        {QStringLiteral("x\x01\x01y\tt\x02u"), 2, {"x\r\ny", "t\tu"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitImageRow(c.row, c.fields), c.values) << c.row.toStdString();
}

TEST(ImageTables, OrderAndClientDataTables)
{
    // Mixed capitals and an alphabetical order, so that the test shows both the matching without
    // regard to case and the reordering. Nine of the sixteen tables are left out.
    const QStringList database{"Cmp/YN",      "Client Addr Info", "ENUM TABLES", "Firm Info",
                               "Form 101",    "form info",        "General",     "K-1 Form Info",
                               "MSysObjects", "Options",          "Questions",   "Return Processing Info",
                               "State Form Info", "States Loaded", "TXF Assignments", "Txf Info"};
    QStringList lines, names;
    for (const auto &t : ImageTables::ImageTableOrder(database)) {
        lines << t.lineName;
        names << t.name;
    }
    // Four tables lead in a fixed order with their line names in capitals; the others follow in
    // the order given, spelled as the database spells them.
    EXPECT_EQ(lines, (QStringList{"GENERAL", "FIRM INFO", "CLIENT ADDR INFO", "QUESTIONS", "Cmp/YN",
                                  "Form 101", "Options"}));
    // The name keeps the database's own spelling even where the line name is in capitals.
    EXPECT_EQ(names.mid(0, 4), (QStringList{"General", "Firm Info", "Client Addr Info", "Questions"}));

    EXPECT_TRUE(ImageTables::IsClientDataTable("form 101"));
    EXPECT_TRUE(ImageTables::IsClientDataTable("GENERAL"));
    EXPECT_FALSE(ImageTables::IsClientDataTable("FORM INFO"));
    EXPECT_FALSE(ImageTables::IsClientDataTable("msysStoredQueries"));
    EXPECT_FALSE(ImageTables::IsClientDataTable("Enum Tables"));
}

TEST(ExchangeText, LinesEndAtCrLfOrLoneCr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("one\r\ntwo\rthree\nstill three\r\n\r\n\xe9t\xe9");
    }
    ExchangeTextReader reader;
    reader.Open(path);
    EXPECT_EQ(reader.Size(), 33);
    QStringList lines;
    while (!reader.AtEnd())
        lines << reader.ReadLine();
    EXPECT_EQ(lines, (QStringList{"one", "two", "three\nstill three", "", QString::fromUtf8("été")}));
    // Counts each line's characters plus two for its end, whatever the end really was. That makes
    // 36 here for a file of 33 bytes: "two" ended in one CR, and the last line had no end at all.
    EXPECT_EQ(reader.BytesRead(), 3 + 3 + 17 + 0 + 3 + 5 * 2);
    EXPECT_THROW(reader.ReadLine(), VbError);
}

TEST(ExchangeText, ImageTextEndsLinesOnlyAtCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    // A CR alone inside a value, one just before the line's CR LF, one at a
    // read-chunk boundary, and one at the very end.
    const QByteArray longValue(64 * 1024 - 3, 'a');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("/R a\rb\tc\r\r\n/R " + longValue + "\rz\r\nend\r");
    }
    ExchangeTextReader reader;
    reader.Open(path);
    // Set before the first line is read. By default the lone CRs here would end lines, and a row
    // whose value holds one would be cut in two.
    reader.EndLinesOnlyAtCrLf();
    QStringList lines;
    while (!reader.AtEnd())
        lines << reader.ReadLine();
    // Only the CR LF itself is taken off: the CR before it stays with the first line, and the one
    // at the end of the file stays with the last.
    EXPECT_EQ(lines, (QStringList{"/R a\rb\tc\r", "/R " + QString::fromLatin1(longValue) + "\rz", "end\r"}));
}

TEST(ExchangeText, LongLinesAcrossReadChunks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.txt");
    // A CR LF pair split between two reads, and a lone CR at the very end.
    const QString first(64 * 1024 - 1, u'a');
    // The first line is 65535 characters, so its CR is the last byte of the first 64 KiB and its
    // LF the first byte of the next. This one is longer than 64 KiB by itself.
    const QString second(70000, u'b');
    {
        ExchangeTextWriter writer;
        writer.Open(path);
        writer.WriteLine(first);
        writer.WriteLine(second);
        // Closed before the file is opened again, so that the tail is appended after everything
        // the writer wrote.
        writer.Close();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("end\r");
    }
    ExchangeTextReader reader;
    reader.Open(path);
    QStringList lines;
    while (!reader.AtEnd())
        lines << reader.ReadLine();
    EXPECT_EQ(lines, (QStringList{first, second, "end"}));
}

TEST(ExchangeText, WriterReportsAFullDisk)
{
    ExchangeTextWriter writer;
    // On Linux this device opens normally but fails each write as if no space were left.
    writer.Open("/dev/full");
    try {
        // About a megabyte in all. Whether the error comes from a WriteLine or only from Close
        // depends on buffering, so both are inside the try.
        for (int i = 0; i < 10000; ++i)
            writer.WriteLine(QString(100, u'x'));
        writer.Close();
        FAIL() << "no error";
    } catch (const VbError &error) {
        EXPECT_EQ(error.number(), 61);
        EXPECT_EQ(error.description(), "Disk full");
    }
    EXPECT_FALSE(writer.IsOpen());
}
