/*
 * Checks date, path, delimiter and combo-code text helpers, then the value comparisons in Utility,
 * against fixed expected results. The tests need no client file or fixture, and none depends on
 * another. Most pass literals and compare what comes back; the two splitting helpers also write to
 * their arguments, so those variables are checked after the call.
 */
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/clientdata/Utility.h"

#include "platform/values/VbError.h"

#include <gtest/gtest.h>

using namespace StringUtilities;

TEST(StringUtilities, NormalizeDate)
{
    // Text that is no real calendar date must come back empty, not raise an error. With twoDigit,
    // year 0 has to count as a leap year: 2/29/0 gives 02/29/00, while 2/29/05 gives nothing.
    struct Case {
        const char *text;
        bool twoDigit;
        const char *expected;
    } cases[] = {
        {"2/29/2000", false, "02/29/2000"}, {"2/29/2001", false, ""},
        {"12-31-01", true, "12/31/01"},    {"13/1/2001", false, ""},
        {"2/29/00", true, "02/29/00"},     {"1 5 1999", false, "01/05/1999"},
        {"1/x/2001", false, ""},           {"4/31/2001", false, ""},
        {"2/29/0", true, "02/29/00"},      {"2/29/05", true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalizeDate(QString::fromLatin1(c.text), c.twoDigit), QLatin1String(c.expected))
            << c.text;
}

TEST(StringUtilities, SplitDateKeepsTrimmedParts)
{
    QString m, d, y;
    // A missing year leaves its output empty; no default is filled in at this step.
    SplitDate(QStringLiteral(" 7 / 4 "), m, d, y);
    EXPECT_EQ(m, "7");
    EXPECT_EQ(d, "4");
    EXPECT_EQ(y, "");
}

TEST(StringUtilities, ParseDateValueFillsYearAndWindowsTwoDigits)
{
    // Without a year, the date falls in 2001.
    EXPECT_EQ(ParseDateValue(QStringLiteral("7/4")), QDate(2001, 7, 4));
    // The century turns between 04 and 05: 04 becomes 2004, 05 becomes 1905, and a single 7
    // becomes 1907.
    EXPECT_EQ(ParseDateValue(QStringLiteral("1/2/04")), QDate(2004, 1, 2));
    EXPECT_EQ(ParseDateValue(QStringLiteral("1/2/05")), QDate(1905, 1, 2));
    EXPECT_EQ(ParseDateValue(QStringLiteral("3/9/7")), QDate(1907, 3, 9));
    EXPECT_THROW(ParseDateValue(QStringLiteral("2/30/2001")), VbError);
}

TEST(StringUtilities, FormatMMDDYY)
{
    EXPECT_EQ(FormatMMDDYY(QDate(2001, 7, 4)), "07/04/01");
    EXPECT_EQ(FormatMMDDYY(QStringLiteral("7/4/2001 10:15:00 AM")), "07/04/01");
    // Text that doesn't parse as a date is handed back unchanged.
    EXPECT_EQ(FormatMMDDYY(QStringLiteral("no date")), "no date");
}

TEST(StringUtilities, ChangeExtensionWorksOnTheLastComponentOnly)
{
    // Only the part after the last dot of the file name is replaced. A dot in a folder, as in
    // client.v2/readme, must not be taken for an extension, so .sta is appended there.
    struct Case {
        const char *name, *ext, *expected;
    } cases[] = {
        {"smith.jr.d1i", "pl1", "smith.jr.pl1"},
        {"export-4.13_ty2001.txf", "pl1", "export-4.13_ty2001.pl1"},
        {"/data/client.v2/pl000012.pl1", "sta", "/data/client.v2/pl000012.sta"},
        {"/data/client.v2/readme", "sta", "/data/client.v2/readme.sta"},
        {"pl000012", "sta", "pl000012.sta"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChangeExtension(QString::fromLatin1(c.name), QString::fromLatin1(c.ext)),
                  QLatin1String(c.expected));
}

TEST(StringUtilities, FileNameFromPath)
{
    EXPECT_EQ(FileNameFromPath(QStringLiteral("/a/b/pl000001.pl1")), "pl000001.pl1");
    EXPECT_EQ(FileNameFromPath(QStringLiteral("pl000001.pl1")), "pl000001.pl1");
}

TEST(StringUtilities, SplitAtDelimiterConsumesTheText)
{
    QString text = QStringLiteral("a\tb");
    EXPECT_EQ(SplitAtDelimiter(text, QStringLiteral("\t")), "a");
    EXPECT_EQ(text, "b");
    // With no delimiter left, the whole remainder is returned and the variable emptied.
    EXPECT_EQ(SplitAtDelimiter(text, QStringLiteral("\t")), "b");
    EXPECT_TRUE(text.isEmpty());

    QString criteria = QStringLiteral("x where y");
    // The delimiter matches regardless of case and is itself dropped.
    EXPECT_EQ(SplitAtDelimiter(criteria, QStringLiteral("WHERE ")), "x ");
    EXPECT_EQ(criteria, "y");
}

TEST(StringUtilities, DoubleQuotesAndComboData)
{
    EXPECT_EQ(DoubleQuotes(QStringLiteral("O'Brien")), "O''Brien");
    // Each character takes one byte, the first one highest: 65 * 256 + 66 = 16706.
    EXPECT_EQ(EncodeComboData(QStringLiteral("AB")), 16706);
    EXPECT_EQ(DecodeComboData(16706), "AB");
    EXPECT_EQ(DecodeComboData(0), "");
    // Four characters are kept, so the E is lost.
    EXPECT_EQ(DecodeComboData(EncodeComboData(QStringLiteral("ABCDE"))), "ABCD");
}

TEST(Utility, LargerAndSmallerCompareLeadingNumbers)
{
    using Utility::LargerValue;
    using Utility::SmallerValue;
    // As text, "9" would sort above "10"; the comparison must be numeric.
    EXPECT_EQ(LargerValue(Variant("9"), Variant("10")), Variant("10"));
    // The winning argument is returned as given, leading zeros included.
    EXPECT_EQ(LargerValue(Variant("000042"), Variant(7)), Variant("000042"));
    EXPECT_EQ(LargerValue(Variant("5"), Variant(5)), Variant(5)); // equal: the second
    // Text without a leading number ranks below 1.
    EXPECT_EQ(SmallerValue(Variant("abc"), Variant("1")), Variant("abc"));
    EXPECT_TRUE(Utility::IsInCollection(Variant("smith"), {Variant("Jones"), Variant("SMITH")}));
    EXPECT_FALSE(Utility::IsInCollection(Variant("x"), {}));
}
