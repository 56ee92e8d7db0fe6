/*
 * Checks the rules that turn a masked date entry into a normalised entry and a separate date text,
 * with no box or window involved. Each row of a table goes through a fresh pattern set to the
 * row's style, and parsing rewrites the entry in place, fills the date text and returns whether
 * the entry is valid. Separate tests pin the completion of short years, the splitting at slashes
 * and the refusal of an unknown style.
 */
#include "KivControls/DatePattern.h"

#include <gtest/gtest.h>

namespace {

// One parse and its expected outcome. The last two fields are compared only when valid is true, so
// refused rows leave them empty.
struct ParseCase {
    int style;
    bool allowVarious;
    const char *entry;
    bool valid;
    const char *normalised; // the entry after parsing
    const char *dateText;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase for failures to name the style and entry.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << "style " << c.style << (c.allowVarious ? " various " : " ") << c.entry;
}

class DateParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DateParse, NormalisesAndChecks)
{
    const ParseCase &c = GetParam();
    DatePattern pattern;
    pattern.setStyle(c.style);
    // Parsing writes back into this string, so it starts as the raw entry and is compared with the
    // normalised form afterwards.
    QString entry = QString::fromLatin1(c.entry);
    QString dateText;
    EXPECT_EQ(pattern.parse(entry, dateText, c.allowVarious), c.valid);
    // After a refusal the contents of both strings are left unchecked; only the false result is
    // pinned.
    if (c.valid) {
        EXPECT_EQ(entry, QString::fromLatin1(c.normalised));
        EXPECT_EQ(dateText, QString::fromLatin1(c.dateText));
    }
}

// The two results are padded differently: in style 1 "3_/5_/99" becomes the entry "03/05/99" but
// the date text "3/5/1999". Blank entries, the various date and a year alone in style 7 are valid
// with an empty date text, so validity can't be judged from that text.
INSTANTIATE_TEST_SUITE_P(
    Styles, DateParse,
    testing::Values(
        // Blank patterns are valid and untouched.
        ParseCase{1, false, "__/__/__", true, "__/__/__", ""},
        ParseCase{5, false, "____", true, "____", ""},
        // Full two-digit-year dates: a missing year is 2001, 00-04 are 20xx, 05-99 19xx.
        ParseCase{1, false, "03/15/__", true, "03/15/01", "03/15/2001"},
        ParseCase{1, false, "3_/5_/99", true, "03/05/99", "3/5/1999"},
        ParseCase{1, false, "01/01/04", true, "01/01/04", "01/01/2004"},
        ParseCase{1, false, "01/01/05", true, "01/01/05", "01/01/1905"},
        ParseCase{1, false, "02/29/01", false, "", ""},
        ParseCase{1, false, "02/29/00", true, "02/29/00", "02/29/2000"},
        ParseCase{1, false, "13/01/01", false, "", ""},
        ParseCase{1, false, "00/01/01", false, "", ""},
        ParseCase{1, false, "04/31/01", false, "", ""},
        ParseCase{1, false, "3/5/2001", true, "03/05/01", "3/5/2001"},
        // Four-digit years: short years are completed, others kept.
        ParseCase{2, false, "03/15/01__", true, "03/15/2001", "03/15/2001"},
        ParseCase{2, false, "03/15/1850", true, "03/15/1850", "03/15/1850"},
        ParseCase{2, false, "03/15/____", false, "", ""},
        // Month and year: day 1 is checked.
        ParseCase{0, false, "03/01", true, "03/01", "03/1/2001"},
        ParseCase{0, false, "13/01", false, "", ""},
        ParseCase{6, false, "03/2001", true, "03/2001", "03/1/2001"},
        ParseCase{6, false, "03/01__", true, "03/2001", "03/1/2001"},
        // Month and day against 2001.
        ParseCase{3, false, "02/29", false, "", ""},
        ParseCase{3, false, "02/28", true, "02/28", "02/28/2001"},
        // Years alone.
        ParseCase{4, false, "7_", true, "07", "1/1/1907"},
        ParseCase{5, false, "99__", true, "1999", "1/1/1999"},
        ParseCase{5, false, "2004", true, "2004", "1/1/2004"},
        // Only the year required: year alone, or a full date; month and year alone fail.
        ParseCase{7, false, "__/__/01", true, "__/__/01", ""},
        ParseCase{7, false, "3_/__/__", true, "__/__/03", ""},
        ParseCase{7, false, "03/__/01", false, "", ""},
        ParseCase{7, false, "03/15/01", true, "03/15/01", "03/15/01"},
        // The various date.
        ParseCase{1, true, "99/99/99", true, "99/99/99", ""},
        ParseCase{7, true, "99/99/99", true, "99/99/99", ""},
        ParseCase{1, false, "99/99/99", false, "", ""},
        ParseCase{2, true, "99/99/99__", true, "99/99/99", ""},
        ParseCase{2, true, "99/99/9999", false, "", ""},
        // Words are not dates.
        ParseCase{1, false, "hello", false, "", ""}));

TEST(DatePattern, TwoDigitYearRule)
{
    EXPECT_EQ(DatePattern::completeTwoDigitYear(QStringLiteral("00")), QStringLiteral("2000"));
    EXPECT_EQ(DatePattern::completeTwoDigitYear(QStringLiteral("0")), QStringLiteral("2000"));
    EXPECT_EQ(DatePattern::completeTwoDigitYear(QStringLiteral("04")), QStringLiteral("2004"));
    EXPECT_EQ(DatePattern::completeTwoDigitYear(QStringLiteral("05")), QStringLiteral("1905"));
    EXPECT_EQ(DatePattern::completeTwoDigitYear(QStringLiteral("7")), QStringLiteral("1907"));
    // Only the last two digits count here: 2099 ends in 99 and becomes 1999, so a four-digit year
    // is not simply passed through.
    EXPECT_EQ(DatePattern::completeTwoDigitYear(QStringLiteral("2099")), QStringLiteral("1999"));
}

TEST(DatePattern, SplitsAtTheFirstTwoSlashes)
{
    QString a, b, c;
    DatePattern::split(QStringLiteral("12/04"), a, b, c);
    EXPECT_EQ(a, QStringLiteral("12"));
    EXPECT_EQ(b, QStringLiteral("04"));
    EXPECT_EQ(c, QString());
    // Without a slash the whole text lands in the middle part, and the first part, still "12" from
    // the call before, must be emptied.
    DatePattern::split(QStringLiteral("2004"), a, b, c);
    EXPECT_EQ(a, QString());
    EXPECT_EQ(b, QStringLiteral("2004"));
    DatePattern::split(QStringLiteral(" 1 / 2 / 3/4"), a, b, c);
    EXPECT_EQ(c, QStringLiteral("3/4"));
}

TEST(DatePattern, StyleOutsideTheRangeKeepsThePattern)
{
    DatePattern pattern;
    pattern.setStyle(2);
    // Style 8 is ignored without an error, and the mask and the length of 10 stay those of style
    // 2.
    pattern.setStyle(8);
    EXPECT_EQ(pattern.style(), 2);
    EXPECT_EQ(pattern.emptyMask(), QStringLiteral("__/__/____"));
    EXPECT_EQ(pattern.maxLength(), 10);
}

} // namespace
