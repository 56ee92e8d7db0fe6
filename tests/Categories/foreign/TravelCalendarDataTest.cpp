// The travel calendar's dates and storage without a window: the period and
// window of a person, the stays, non-work periods, settings and countries
// written from the day values and read back.

#include "Categories/foreign/TravelCalendarData.h"
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <QHash>

using namespace TravelCalendar;

namespace {

// Holds the day values in two hashes, so saving and loading run with no calendar control behind
// them. One table is filled by hand and saved, a second is filled by loading, and the two are
// compared day by day.
class DayTable : public Days {
public:
    QString Country(const QDate &day) const override { return countries.value(day); }
    std::optional<int> Tag(const QDate &day) const override
    {
        // QHash::value gives 0 for a missing key, so without the contains check a day nobody set
        // would look like a day tagged 0.
        return tags.contains(day) ? std::optional<int>(tags.value(day)) : std::nullopt;
    }
    void SetCountry(const QDate &day, const QString &country) override { countries[day] = country; }
    void SetTag(const QDate &day, int tag) override { tags[day] = tag; }

    // Days from..to abroad in a country: weekdays working, weekends not.
    void Travel(const QDate &from, const QDate &to, const QString &country, bool weekendsOff = true)
    {
        // Both ends are included, and a from later than to writes nothing. Values already on a day
        // are overwritten, so single days are adjusted after the call.
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            countries[day] = country;
            // Qt numbers Monday 1 to Sunday 7, so 6 and 7 are the weekend: 1 January 2001 is a
            // Monday, which makes the 6th and 7th non-working.
            tags[day] = weekendsOff && day.dayOfWeek() >= 6 ? NonWorking : Working;
        }
    }

    QHash<QDate, QString> countries;
    QHash<QDate, int> tags;
};

// Eighty twips a letter: "Switzerland" is cut.
const CountryCaptions Captions([](const QString &text) { return int(text.size()) * 80; });

TEST(TravelCalendarPeriodTest, PeriodAndWindowFollowTheAssignment)
{
    // An assignment for the entire year gives calendar 2001. Otherwise the twelve months end on a
    // known end date in 2001 (06/30/01 gives 07/01/00) or begin on the start date when no end is
    // known. An assignment reaching past both ends of 2001, or one with no dates, falls back to
    // 2001. The window begins on 1 January of the year the period starts in.
    const struct {
        bool entireYearNo;
        QDate start, end;
        QDate periodStart, windowStart;
    } cases[] = {
        {false, QDate(2001, 3, 1), QDate(2001, 6, 30), QDate(2001, 1, 1), QDate(2001, 1, 1)},
        {true, QDate(), QDate(2001, 6, 30), QDate(2000, 7, 1), QDate(2000, 1, 1)},
        {true, QDate(2001, 3, 15), QDate(), QDate(2001, 3, 15), QDate(2001, 1, 1)},
        {true, QDate(1999, 5, 1), QDate(2001, 6, 30), QDate(2000, 7, 1), QDate(2000, 1, 1)},
        {true, QDate(1999, 5, 1), QDate(2002, 6, 30), QDate(2001, 1, 1), QDate(2001, 1, 1)},
        {true, QDate(), QDate(), QDate(2001, 1, 1), QDate(2001, 1, 1)},
    };
    for (const auto &c : cases) {
        const Period p = PeriodOf(c.entireYearNo, c.start, c.end);
        EXPECT_EQ(p.periodStart, c.periodStart) << c.start.toString().toStdString();
        // A year less a day: 07/01/00 ends on 06/30/01.
        EXPECT_EQ(p.periodEnd, c.periodStart.addYears(1).addDays(-1));
        EXPECT_EQ(p.windowStart, c.windowStart);
        // The window is two whole calendar years, 01/01/00 to 12/31/01 for the period above.
        EXPECT_EQ(p.windowEnd, c.windowStart.addYears(2).addDays(-1));
    }
}

TEST(TravelCalendarCaptionTest, LongNamesAreCutOnTheFace)
{
    // The host mark goes before the width is measured: with it the text would be 13 letters or
    // 1040 twips, without it 480.
    EXPECT_EQ(Captions.TruncCap(QStringLiteral("France (host)")), QStringLiteral("France"));
    EXPECT_EQ(Captions.TruncCap(QStringLiteral("Germany")), QStringLiteral("Germany"));
    // The mark is found in capitals too. The name alone takes 880 twips; six letters and two dots
    // take 640.
    EXPECT_EQ(Captions.TruncCap(QStringLiteral("Switzerland (HOST)")), QStringLiteral("Switze.."));
    const CountryCaptions wider([](const QString &text) { return int(text.size()) * 70; });
    // Narrower letters leave room for one more: nine at 70 twips are 630.
    EXPECT_EQ(wider.TruncCap(QStringLiteral("Switzerland")), QStringLiteral("Switzer.."));
    // CountryOf takes the mark off but does not shorten, as the whole name is what tells countries
    // apart.
    EXPECT_EQ(CountryOf(QStringLiteral("Switzerland (HOST)")), QStringLiteral("Switzerland"));
    EXPECT_EQ(FormatShortDate(QDate(2001, 3, 5)), QStringLiteral("03/05/01"));
}

// Reads the saved rows with SQL of its own instead of LoadCalendar, so a mistake made alike in
// saving and loading still shows.
class TravelCalendarDataTest : public StoreTest {
protected:
    QStringList Rows(const QString &group)
    {
        QStringList rows;
        // The dates are stored as text, month first. Sorted as text 01/01/02 would come before
        // 12/28/01, hence CVDate in the order.
        auto rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM [Form 296] WHERE [Group Name] = ? AND [Entity] = 1 "
                                                    "ORDER BY CVDate([Date Arrived])"),
                                     dbOpenSnapshot, {Variant(group)});
        for (; !rs->Eof(); rs->MoveNext()) {
            const auto text = [&](const char *field) {
                // A null shows as a dash, which keeps it apart from an empty text or a zero.
                const Variant v = rs->value(QLatin1String(field));
                return v.isNull() ? QStringLiteral("-") : v.toString();
            };
            rows << text("Name of Country") + QLatin1Char(' ') + text("Date Arrived") + QLatin1Char(' ') +
                        text("Date Left") + QLatin1Char(' ') + text("Number Of Days In US on Business") +
                        QLatin1Char(' ') + text("X If US Travel");
        }
        return rows;
    }

    QStringList NonWork()
    {
        QStringList periods;
        // Here the dates are serial day numbers, which sort rightly as they are.
        auto rs = Db().OpenRecordset("SELECT * FROM [Form 237] WHERE [Entity] = 1 ORDER BY [Non-Work Start]", dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            const auto day = [&](const char *field) {
                // Serial 36897, for instance, becomes 01/06/01.
                return FormatShortDate(SerialToDateTime(rs->value(QLatin1String(field)).toDouble()).date());
            };
            periods << day("Non-Work Start") + QLatin1Char('-') + day("Non-Work End");
        }
        return periods;
    }

    // With false as first argument the null dates do not matter: the period is 2001 and the window
    // runs to the end of 2002.
    const Period period = PeriodOf(false, {}, {});
};

TEST_F(TravelCalendarDataTest, DaysAreSavedAsStaysPeriodsSettingsAndCountriesAndReadBack)
{
    DayTable days;
    days.Travel(QDate(2001, 1, 1), QDate(2001, 1, 10), QStringLiteral("Switzerland"));
    // Ten days, all working at first; the four turned off next leave the 6 business days expected
    // in the stay's row.
    days.Travel(QDate(2001, 3, 5), QDate(2001, 3, 14), QStringLiteral("U.S."), false);
    for (const QDate &day : {QDate(2001, 3, 5), QDate(2001, 3, 6), QDate(2001, 3, 10), QDate(2001, 3, 11)})
        days.tags[day] = NonWorking;
    // Across the period's end; then the same country after a clear day.
    days.Travel(QDate(2001, 12, 28), QDate(2002, 1, 3), QStringLiteral("Germany"));
    // The clear day parts two stays that would otherwise follow on from each other, as their names
    // differ only in case.
    days.SetTag(QDate(2002, 1, 4), Clear);
    days.Travel(QDate(2002, 1, 5), QDate(2002, 1, 7), QStringLiteral("germany"));
    // Non-working at the window's last day.
    days.Travel(QDate(2002, 12, 30), QDate(2002, 12, 31), QStringLiteral("Germany"));
    // No later day ends this run, so saving has to close it when the window ends.
    days.tags[QDate(2002, 12, 31)] = NonWorking;

    Settings settings;
    settings.us = true;
    settings.foreign = false;
    settings.countryIndex = 1;
    // An index above 11 is in range because the window holds two years.
    settings.monthIndex = 14;
    settings.complete = true;
    settings.hostName = QStringLiteral("Switzerland");
    const QStringList countries{QStringLiteral("Switzerland (host)"), QStringLiteral("Germany")};
    // Passing the window's start makes every day of the window one to be written.
    SaveCalendar(*store, 1, period, period.windowStart, days, settings, countries);

    // The German stay is cut at the period's end: 12/28 to 12/31 here, the rest in the group
    // outside the period. The day count and the mark are written for the U.S. stay and stay null
    // for the others.
    EXPECT_EQ(Rows("Days Present"),
              (QStringList{"Switzerland 01/01/01 01/10/01 - -", "U.S. 03/05/01 03/14/01 6 X", "Germany 12/28/01 12/31/01 - -"}));
    // The U.S. stay has a second row in this group, with its day count but neither country nor
    // mark.
    EXPECT_EQ(Rows("Days Present US"), (QStringList{"- 03/05/01 03/14/01 6 -"}));
    EXPECT_EQ(Rows("Days Outside 12 Month Period"),
              (QStringList{"Germany 01/01/02 01/03/02 - -", "germany 01/05/02 01/07/02 - -", "Germany 12/30/02 12/31/02 - -"}));
    // Non-work periods cover the whole window in one list, inside and outside the period alike.
    EXPECT_EQ(NonWork(), (QStringList{"01/06/01-01/07/01", "03/05/01-03/06/01", "03/10/01-03/11/01", "12/29/01-12/30/01",
                                      "01/05/02-01/06/02", "12/31/02-12/31/02"}));
    EXPECT_EQ(Column("SELECT [Name] FROM [Calendar Countries] WHERE [Entity] = 1"), countries);
    EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 296] WHERE [Group Name] = 'Days Outside 12 Month Period'"),
              (QStringList{"2963", "2963", "2963"}));

    DayTable back;
    const Loaded loaded = LoadCalendar(*store, 1, period, back);
    EXPECT_EQ(loaded.firstEditableDay, period.windowStart);
    EXPECT_EQ(loaded.countries, countries);
    // Asserted, not expected, because the lines below dereference it.
    ASSERT_TRUE(loaded.settings);
    EXPECT_TRUE(loaded.settings->us);
    EXPECT_FALSE(loaded.settings->foreign);
    EXPECT_EQ(loaded.settings->countryIndex, 1);
    EXPECT_EQ(loaded.settings->monthIndex, 14);
    EXPECT_TRUE(loaded.settings->complete);
    EXPECT_EQ(loaded.settings->hostName, QStringLiteral("Switzerland"));
    for (QDate day = period.windowStart; day <= period.windowEnd; day = day.addDays(1)) {
        // Case is ignored because Germany was entered in two spellings.
        ASSERT_EQ(back.Country(day).toLower(), days.Country(day).toLower()) << day.toString().toStdString();
        // A day without a tag counts as clear, so it does not matter whether loading sets the tag
        // of an empty day or leaves it out.
        ASSERT_EQ(back.Tag(day).value_or(Clear), days.Tag(day).value_or(Clear)) << day.toString().toStdString();
    }

    // Saved again with one stay less: the rows are reused and the rest go.
    days.countries.remove(QDate(2001, 1, 2));
    for (QDate day(2001, 12, 28); day <= QDate(2002, 12, 31); day = day.addDays(1)) {
        days.countries.remove(day);
        days.tags.remove(day);
    }
    SaveCalendar(*store, 1, period, period.windowStart, days, settings, {QStringLiteral("Switzerland (host)")});
    // 2 January lost only its country and kept its working tag, yet it splits the Swiss stay: the
    // country decides where a stay ends.
    EXPECT_EQ(Rows("Days Present"), (QStringList{"Switzerland 01/01/01 01/01/01 - -", "Switzerland 01/03/01 01/10/01 - -",
                                                 "U.S. 03/05/01 03/14/01 6 X"}));
    EXPECT_EQ(Rows("Days Outside 12 Month Period"), QStringList());
    // Counted without a person in the query, so a second settings row from the second save would
    // show.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Calendar Settings]"), QStringList{"1"});
    EXPECT_EQ(Column("SELECT [Name] FROM [Calendar Countries]"), QStringList{"Switzerland (host)"});
}

TEST_F(TravelCalendarDataTest, ProFormaStaysAreKeptAndTheirDaysNotWritten)
{
    Run("INSERT INTO [Form 296] ([Group Name], [Group ID], [Entity], [Name of Country], [Date Arrived], [Date Left], "
        "[Proformaed]) VALUES ('Days Present', 2962, 1, 'Japan', '01/01/01', '01/31/01', True)");
    // Serials 36897 and 36898 are Saturday 6 and Sunday 7 January 2001, inside the stay above.
    Run("INSERT INTO [Form 237] ([Group Name], [Group ID], [Entity], [Non-Work Start], [Non-Work End], [Proformaed]) "
        "VALUES ('Non-Work Periods', 2371, 1, 36897, 36898, True)");
    DayTable days;
    const Loaded loaded = LoadCalendar(*store, 1, period, days);
    // The day after the pro forma stay's last day, 01/31/01, is the first the user may change.
    EXPECT_EQ(loaded.firstEditableDay, QDate(2001, 2, 1));
    EXPECT_FALSE(loaded.settings);
    EXPECT_EQ(days.Country(QDate(2001, 1, 15)), QStringLiteral("Japan"));
    // The pro forma mark is added to the working or non-working value, so one tag carries both.
    EXPECT_EQ(days.Tag(QDate(2001, 1, 15)), Working + ProForma);
    EXPECT_EQ(days.Tag(QDate(2001, 1, 6)), NonWorking + ProForma);
    // Loading leaves the days after the stay without any tag.
    EXPECT_EQ(days.Tag(QDate(2001, 2, 1)), std::nullopt);

    days.Travel(QDate(2001, 2, 1), QDate(2001, 2, 3), QStringLiteral("Japan"));
    SaveCalendar(*store, 1, period, loaded.firstEditableDay, days, Settings{}, {QStringLiteral("Japan (host)")});
    // The new stay adjoins the kept one and has the same country, but they remain two rows: the
    // kept row is not lengthened.
    EXPECT_EQ(Rows("Days Present"), (QStringList{"Japan 01/01/01 01/31/01 - -", "Japan 02/01/01 02/03/01 - -"}));
    // 3 February 2001 is a Saturday, so the new stay brings one non-work day beside the kept
    // weekend.
    EXPECT_EQ(NonWork(), (QStringList{"01/06/01-01/07/01", "02/03/01-02/03/01"}));

    // No country left: every calendar row of the person goes.
    SaveCalendar(*store, 1, period, loaded.firstEditableDay, days, Settings{}, {});
    // The pro forma rows kept by the save before go as well.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Form 296] WHERE [Entity] = 1"), QStringList{"0"});
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Form 237]"), QStringList{"0"});
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Calendar Settings]"), QStringList{"0"});
    EXPECT_EQ(Column("SELECT COUNT(*) FROM [Calendar Countries]"), QStringList{"0"});
}

} // namespace
