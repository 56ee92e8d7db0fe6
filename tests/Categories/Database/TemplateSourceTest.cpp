/*
 * Feeds small table descriptions to parseTemplateSource and checks the names, types, rules,
 * indexes and rows that come back. Good input is parsed, written out by formatTemplateSource and
 * parsed again, which holds the two functions to one syntax. Bad input must throw a
 * TemplateSourceError whose text opens with the source name and the line number.
 */
#include "Categories/Database/TemplateSource.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateSourceTest, ReadsColumnsAndRows)
{
    const QString text = QStringLiteral(
        "# comment\n"
        "TABLE Form Info\n"
        "  Form Number      Integer\n"
        "  Repeater Line #  Integer\n"
        "  Caption          Text\n"
        "INDEX Form Number, caption\n"
        "RULE Repeater Line # >= 0\n"
        "ROWS\n"
        "Caption\tForm Number\n"
        "Line\\tone\\\\two\t101\n"
        "\t102\n"
        "\"\"\t103\n"
        "TABLE Options\n"
        "PL Version Text\r\n");
    const QList<TemplateTable> tables = parseTemplateSource(text, QStringLiteral("t.table"));
    ASSERT_EQ(tables.size(), 2);
    const TemplateTable &info = tables[0];
    EXPECT_EQ(info.name, QStringLiteral("Form Info"));
    ASSERT_EQ(info.columns.size(), 3);
    // A column name may hold spaces and a #, so the type is the last word of the line and a #
    // starts a comment only elsewhere.
    EXPECT_EQ(info.columns[1].name, QStringLiteral("Repeater Line #"));
    EXPECT_EQ(info.columns[1].type, dbInteger);
    EXPECT_EQ(info.rowColumns, (QStringList{QStringLiteral("Caption"), QStringLiteral("Form Number")}));
    ASSERT_EQ(info.rows.size(), 3);
    // Fields are split at real tabs, so a tab inside a value is written as a backslash and t, and
    // a backslash is doubled.
    EXPECT_EQ(info.rows[0][0], QStringLiteral("Line\tone\\two"));
    // Nothing between the tabs means null, while a pair of quotes means an empty string.
    EXPECT_TRUE(info.rows[1][0].isNull());
    EXPECT_TRUE(info.rows[2][0].isEmpty());
    EXPECT_FALSE(info.rows[2][0].isNull());
    EXPECT_EQ(tables[1].columns[0].name, QStringLiteral("PL Version"));
    // The index keeps its own spelling, caption, though the column is Caption: names match without
    // regard to case.
    EXPECT_EQ(info.indexes, (QList<QStringList>{{QStringLiteral("Form Number"), QStringLiteral("caption")}}));
    EXPECT_TRUE(tables[1].indexes.isEmpty());
    // Written out, the tables read back as they were.
    const QList<TemplateTable> again = parseTemplateSource(formatTemplateSource(tables), QStringLiteral("again.table"));
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(info.columns[1].rule, QStringLiteral(">= 0"));
    EXPECT_TRUE(info.columns[0].rule.isEmpty());
    EXPECT_EQ(again[0].indexes, info.indexes);
    EXPECT_EQ(again[0].columns[1].rule, info.columns[1].rule);
    EXPECT_EQ(again[0].rows, info.rows);
}

TEST(TemplateSourceTest, ReportsFaultsWithTheirLine)
{
    const struct {
        const char *text;
        const char *where;
    } faults[] = {
        {"Name Text\n", "t.table:1:"},
        {"TABLE T\nName Textual\n", "t.table:2:"},
        {"TABLE T\nName Text\nname Memo\n", "t.table:3:"},
        {"TABLE T\nName Text\nROWS\nNope\n", "t.table:4:"},
        {"TABLE T\nName Text\nROWS\nName\na\tb\n", "t.table:5:"},
        {"TABLE T\n", "t.table:0:"},
        {"TABLE T\nName Text\nINDEX Name, Nope\n", "t.table:3:"},
        {"TABLE T\nName Long\nRULE Nope >= 0\n", "t.table:3:"},
        {"TABLE T\nName Long\nRULE Name is positive\n", "t.table:3:"},
    };
    for (const auto &f : faults) {
        try {
            parseTemplateSource(QString::fromUtf8(f.text), QStringLiteral("t.table"));
            ADD_FAILURE() << f.text;
        } catch (const TemplateSourceError &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QString::fromUtf8(f.where))) << error.what();
        }
    }
}

} // namespace
