/*
 * Checks recall text at two levels: the free functions that turn a box and its value into a key, a
 * line or an entity header, and the sheet that gathers values under those keys. The sheet tests
 * put values in through AddBoxValue or SetBoxValue and read them back as single values, as a count
 * or as the finished text. The expected text is compared whole, so order, spacing and line ends
 * all count.
 */
#include "PLGlobal/interchange/CSheet.h"
#include "PLGlobal/interchange/RecallFormat.h"

#include <gtest/gtest.h>
#include "tests/support/QStringPrinter.h"


namespace {

using namespace RecallFormat;

TEST(RecallFormatTest, BoxKeys)
{
    // Padding depends on the whole box: "5" gains one zero but "5M" stays, and "12M" is padded
    // like "12". Four digits lose the first, so "1234" and "234" share a key.
    const struct {
        const char *box, *key;
    } cases[] = {{"12", "012"}, {"5", "05"},     {"123", "123"}, {"12M", "012M"}, {"12m", "012m"},
                 {"1234", "234"}, {"p~7", "p~7"}, {"5M", "5M"},   {"A1", "A1"}};
    for (const auto &c : cases)
        EXPECT_EQ(BoxKey(c.box), QString::fromLatin1(c.key)) << c.box;
}

TEST(RecallFormatTest, BoxLines)
{
    // The key's leading zero is left out of the line. The " \M\*" ending follows the key, not the
    // value: the text "x" under 05 goes without it.
    EXPECT_EQ(BoxLine("012", "1500"), ".12  1500\r\n");
    EXPECT_EQ(BoxLine("012M", "Smith"), ".12M  Smith \\M\\*\r\n");
    EXPECT_EQ(BoxLine("05", "x"), ".5  x\r\n");
    // A value with CR LF follows the box directly.
    EXPECT_EQ(BoxLine("030", "a\r\nb"), ".30a\r\nb\r\n");
    // Box 30 with the text Hello, CR LF, you: three lines.
    EXPECT_EQ(BoxLine("030", ParagraphValue("Hello\r\nyou")), ".30 P 9\r\nHello\r\nyou\r\n");
}

TEST(RecallFormatTest, EntityHeaders)
{
    EXPECT_EQ(EntityHeader(171, 2, 5, 49999, 1, QString(), QString()), "\\@171\r\n\\:2\r\n\\&5\r\n\\F49999\r\n\\O1\r\n");
    // A zero or an empty string leaves its line out altogether, here \F and \O, above \; and \.
    EXPECT_EQ(EntityHeader(240, 1, 1, 0, 0, "North", "C-17"), "\\@240\r\n\\:1\r\n\\;North\r\n\\.C-17\r\n\\&1\r\n");
}

// The boxes 30, p~7, 5, 12M and 12 in this order: the text key first, then
// the number keys in text order (05 after 030).
TEST(CSheetTest, OrdersTextKeysFirstThenNumberKeysAsText)
{
    CSheet sheet;
    for (const char *box : {"30", "p~7", "5", "12M", "12"})
        sheet.AddBoxValue(box, "x", false);
    // Keys compare character by character: "030" comes before "05" because 3 is less than 5,
    // though the lines show 30 and 5.
    EXPECT_EQ(sheet.Data(), ".p~7  x \\M\\*\r\n"
                            ".12  x\r\n"
                            ".12M  x \\M\\*\r\n"
                            ".30  x\r\n"
                            ".5  x\r\n");
    EXPECT_EQ(sheet.BoxCount(), 5);
}

TEST(CSheetTest, MergesNumberKeys)
{
    // Accumulating adds two numbers but joins the texts if either is not a number; otherwise the
    // later value replaces the earlier.
    const struct {
        const char *first, *second;
        bool accumulate;
        const char *result;
    } cases[] = {
        {"100", "50", true, "150"},  {"100", "50.5", true, "150.5"}, {"100", "50", false, "50"},
        {"abc", "def", true, "abcdef"}, {"100", "abc", true, "100abc"},
    };
    for (const auto &c : cases) {
        CSheet sheet;
        sheet.AddBoxValue("12", c.first, c.accumulate);
        sheet.AddBoxValue("12", c.second, c.accumulate);
        EXPECT_EQ(sheet.BoxCount(), 1);
        EXPECT_EQ(sheet.BoxValue("12"), QString::fromLatin1(c.result)) << c.first << " " << c.second;
    }

    CSheet sheet;
    sheet.AddBoxValue("1234", "a", false);
    sheet.AddBoxValue("234", "b", false);
    EXPECT_EQ(sheet.Data(), ".234  b\r\n");

    // Text keys never merge.
    sheet.AddBoxValue("p~1", "c", false);
    sheet.AddBoxValue("p~1", "d", false);
    // Two p~1 entries, in the order added, plus the 234 already there.
    EXPECT_EQ(sheet.BoxCount(), 3);
    EXPECT_EQ(sheet.Data(), ".p~1  c \\M\\*\r\n.p~1  d \\M\\*\r\n.234  b\r\n");
}

TEST(CSheetTest, BlankBoxesAndValuesStoreNothing)
{
    CSheet sheet;
    sheet.AddBoxValue("", "1", false);
    sheet.AddBoxValue("  ", "1", false);
    sheet.AddBoxValue("12", "", false);
    sheet.AddBoxValue("12", "   ", false);
    EXPECT_EQ(sheet.BoxCount(), 0);
    EXPECT_EQ(sheet.Data(), "");
}

TEST(CSheetTest, BoxValueLooksUpNumberKeysOnly)
{
    CSheet sheet;
    sheet.AddBoxValue("12", "1", false);
    sheet.AddBoxValue("p~12", "2", false);
    EXPECT_EQ(sheet.BoxValue("12"), "1");
    EXPECT_EQ(sheet.BoxValue("p~12"), ""); // looked up under ~12
    // Setting a box that is not in the sheet adds nothing, so the count stays at 2.
    sheet.SetBoxValue("7", "9");
    EXPECT_EQ(sheet.BoxCount(), 2);
    sheet.SetBoxValue("12", "9");
    EXPECT_EQ(sheet.BoxValue("12"), "9");
}

TEST(CSheetTest, OrderedDataPutsTheNamedBoxesFirst)
{
    CSheet sheet;
    for (const char *box : {"123", "70", "12", "30"})
        sheet.AddBoxValue(box, box, false);
    // Box 12 would lead by key; naming 30 and 70 moves them ahead, and the rest keep key order.
    EXPECT_EQ(sheet.OrderedData("30,70"), ".30  30\r\n.70  70\r\n.12  12\r\n.123  123\r\n");
}

TEST(CSheetTest, SheetListGrowsOnDemand)
{
    SheetList sheets;
    EXPECT_EQ(LastSheet(sheets), 0);
    SheetAt(sheets, 3).AddBoxValue("1", "x", false);
    EXPECT_EQ(LastSheet(sheets), 3);
    // Reaching for sheet 3 leaves the skipped places empty, so check an entry before using it.
    EXPECT_FALSE(sheets[1]);
    EXPECT_EQ(SheetAt(sheets, 3).BoxCount(), 1);
}

} // namespace
