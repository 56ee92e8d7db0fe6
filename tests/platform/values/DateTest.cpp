/*
 * Pins down how text, serial numbers and calendar parts become date Variants, and how dates turn
 * back into serials and parts. Text goes through CDate and IsDate, which have to agree on what
 * counts as a date. Serials are day counts from 30 December 1899 with the time of day as the
 * fraction. Failures are checked by VB error number: 13 for text that is no date, 6 for a number
 * out of range.
 */
#include "platform/values/DateText.h"
#include "platform/values/VbFunctions.h"
#include "tests/platform/values/ValuesTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CDate, ReadsUnitedStatesDates)
{
    // The fields are read month first unless a four-digit year leads. With only two fields the
    // second may be a day or a year: "7/4" is 4 July 2001, while "12/00" can't have a day 0 and
    // becomes 1 December 2000.
    const struct {
        const char *text;
        QDate date;
    } cases[] = {
        {"3/15/2001", QDate(2001, 3, 15)},
        {"03/15/01", QDate(2001, 3, 15)},
        {"1/2/04", QDate(2004, 1, 2)},   // 00-04: 2000s
        {"1/2/05", QDate(1905, 1, 2)},   // 05-99: 1900s
        {"1/12/99", QDate(1999, 1, 12)},
        {"12/31/00", QDate(2000, 12, 31)},
        {"7/4", QDate(2001, 7, 4)},      // no year: 2001
        {"12-31-2001", QDate(2001, 12, 31)},
        {"2001-03-15", QDate(2001, 3, 15)},
        {"March 15, 2001", QDate(2001, 3, 15)},
        {"15 mar 2001", QDate(2001, 3, 15)},
        {"Sept 1", QDate(2001, 9, 1)},
        {"12/00", QDate(2000, 12, 1)},   // month and year
        {"03/2001", QDate(2001, 3, 1)},
        {" 2/29/2000 ", QDate(2000, 2, 29)},
        {"Jan. 5, 2001", QDate(2001, 1, 5)},
        {"05-Jan-01", QDate(2001, 1, 5)},
    };
    for (const auto &c : cases) {
        const Variant d = CDate(Variant(c.text));
        EXPECT_EQ(d.type(), Variant::Type::Date) << c.text;
        EXPECT_EQ(d.toQDate(), c.date) << c.text;
    }
}

TEST(CDate, ReadsTimes)
{
    EXPECT_EQ(CDate(Variant("3/5/2001 2:07:09 PM")).toDate(), QDateTime(QDate(2001, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(CDate(Variant("2001-03-05T14:07:09")).toDate(), QDateTime(QDate(2001, 3, 5), QTime(14, 7, 9), Qt::UTC));
    // A time alone has day 0, so the serial is just the fraction: half an hour is 0.5 / 24, and 12
    // AM counts as hour 0.
    EXPECT_EQ(CDate(Variant("12:30 AM")).toDateSerial(), 0.5 / 24);
    EXPECT_EQ(CDate(Variant("12 PM")).toDateSerial(), 0.5);
    EXPECT_EQ(CDate(Variant("23:59")).toDate().time(), QTime(23, 59));
}

TEST(CDate, RefusesWhatIsNoDate)
{
    for (const char *bad : {"2/29/2001", "13/1/2001", "0/1/2001", "1/32/2001", "2001", "abc", "", "1/2/3/4",
                            "25:00", "13:00 PM", "3/15/2001 x", "Foo 5, 2001",
                            // amounts are no dates
                            "1,500", "12.50", "1.5", "1/500"}) {
        EXPECT_FALSE(IsDate(Variant(bad))) << bad;
        try {
            CDate(Variant(bad));
            // Reached only when CDate returns instead of throwing; without it, accepted bad text
            // would pass unnoticed.
            ADD_FAILURE() << bad;
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), 13) << bad;
        }
    }
    EXPECT_TRUE(IsDate(Variant("1/1/2001")));
    EXPECT_TRUE(IsDate(Variant(QDate(2001, 1, 1))));
    // IsDate refuses a plain number even though CDate converts this same one to 1 January 2001.
    EXPECT_FALSE(IsDate(Variant(36892)));
    EXPECT_FALSE(IsDate(Variant::null()));
}

TEST(DateSerials, MatchTheVbEpoch)
{
    EXPECT_EQ(DateToSerial(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DateToSerial(QDate(2001, 1, 1)), 36892);
    EXPECT_EQ(DateTimeToSerial(QDateTime(QDate(2001, 1, 1), QTime(18, 0))), 36892.75);
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_EQ(DateTimeToSerial(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    // The whole part picks the day and the fraction is added forward: -1 is 29 December, .25 is
    // 6:00. Read as a plain offset, -1.25 would be 18:00 on 28 December.
    EXPECT_EQ(SerialToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
    EXPECT_EQ(SerialToDateTime(36892.75), QDateTime(QDate(2001, 1, 1), QTime(18, 0), Qt::UTC));
    EXPECT_EQ(CDate(Variant(36892)).toQDate(), QDate(2001, 1, 1));
    try {
        // Three million days from 1899 lies past the year 9999, hence overflow (6) and not type
        // mismatch (13).
        CDate(Variant(3e6));
        ADD_FAILURE();
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(DateSerials, DateSerialRollsOverAndPartsReadBack)
{
    // Parts out of range carry over: month 13 is January of the next year, and day 0 is the last
    // day of the month before.
    EXPECT_EQ(DateSerial(2001, 13, 1).toQDate(), QDate(2002, 1, 1));
    EXPECT_EQ(DateSerial(2001, 3, 0).toQDate(), QDate(2001, 2, 28));
    EXPECT_EQ(DateSerial(4, 1, 1).toQDate(), QDate(2004, 1, 1));
    EXPECT_EQ(DateSerial(5, 1, 1).toQDate(), QDate(1905, 1, 1));
    const Variant d(QDate(2001, 7, 4));
    EXPECT_EQ(Year(d), 2001);
    EXPECT_EQ(Month(d), 7);
    EXPECT_EQ(Day(Variant("12/31/01")), 31);
    EXPECT_EQ(ExpandTwoDigitYear(4), 2004);
    EXPECT_EQ(ExpandTwoDigitYear(5), 1905);
    EXPECT_EQ(ExpandTwoDigitYear(1999), 1999);
}

} // namespace
