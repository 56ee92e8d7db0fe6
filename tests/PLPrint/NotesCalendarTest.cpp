/*
 * Checks the printed notes, the travel calendar and its totals table by filling a client database,
 * running the printer on a recording job and reading the drawn texts and shapes back. The base
 * fixture attaches the database to the job, and its helpers add notes, turn page depths into
 * device positions and find a text among the calls. The travel fixture builds on it with rows for
 * trips, residence, countries and non-working days. Rows must be stored before PrintNotes or
 * PrintCalendar is called, and page counts and recorded calls belong to the job, so a second run
 * needs cleared calls or a job of its own.
 */
#include "PLGlobal/clientdata/StopCheck.h"
#include "PLPrint/NotesPrintout.h"
#include "PLPrint/PrintStatus.h"
#include "PLPrint/TravelCalendar.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"
#include "tests/PLPrint/PrintDefinitionsFixture.h"
#include "tests/PLPrint/PrintJobFixture.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace Gdi;

namespace {

class NotesCalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.attach(rec.job);
        rec.job.ContextStack = QStringLiteral("PrintReturn");
        rec.job.TPFirstName = QStringLiteral("Ann");
        rec.job.NoClientData = false;
    }

    // The category number is the one key that differs between notes, the others being 0, so it
    // alone sets their order. An empty currency is stored as Null, and such a note prints no
    // currency line.
    void Note(int category, const QString &caption, const QString &text, const QString &currency = QString())
    {
        fixture.client(QStringLiteral("INSERT INTO [Notes] ([Category #], [Panel #], [Primary Repeater #], [Detail #], "
                                      "[Secondary Repeater #], [Caption], [Notes], [Currency]) VALUES (?, 0, 0, 0, 0, ?, ?, ?)"),
                       {category, caption, text, currency.isEmpty() ? Variant::null() : Variant(currency)});
    }

    // Device y of a page depth on the recording (600 dpi, page offsets -360).
    static qint32 DeviceY(qint32 depth) { return -(depth - 360); }

    // The index of the first recorded call of an op with this text, -1 when none.
    int IndexOf(const QString &text) const
    {
        // The index counts calls of every kind, not just DrawText, so it can be used on the full
        // call list again. The match is for a part of the text.
        const auto calls = rec.dest.hdc().calls();
        for (int i = 0; i < calls.size(); ++i)
            if (calls[i].op == GdiCall::DrawText && calls[i].text.contains(text))
                return i;
        return -1;
    }

    // Declared before the job so that it is destroyed after it: members go in reverse order, and
    // the job is attached to this database.
    PrintDefinitionsFixture fixture;
    RecordingJob rec;
};

TEST_F(NotesCalendarTest, NoNotesPrintNoPage)
{
    // The title and the page belong to the first note, so an empty table leaves the page count at
    // 0.
    PrintNotes(rec.job, rec.dc());
    EXPECT_EQ(rec.job.PageCount, 0);
    EXPECT_TRUE(rec.texts().isEmpty());
}

TEST_F(NotesCalendarTest, NotesPrintAsBlocksInTheirOrder)
{
    // Stored in the reverse of their category numbers: category 0 has to print first although it
    // is the second row.
    Note(2, QStringLiteral("Deductions - Taxes"), QStringLiteral("Second note"), QStringLiteral("EUR"));
    Note(0, QStringLiteral("Client Comments"), QStringLiteral("First note"));
    PrintNotes(rec.job, rec.dc());
    EXPECT_EQ(rec.job.PageCount, 1);
    EXPECT_EQ(rec.texts(), (QStringList{QStringLiteral("2001 Notes"), QStringLiteral("Client Comments"),
                                        QStringLiteral("Reviewed"), QStringLiteral("First note"),
                                        QStringLiteral("Deductions - Taxes"), QStringLiteral("Reviewed"),
                                        QStringLiteral("Currency Type: (EUR)"), QStringLiteral("Second note")}));
    const QList<GdiCall> texts = rec.calls(GdiCall::DrawText);
    EXPECT_EQ(texts[1].rect.left, 720 - 360);
    // The first block starts at depth 2780, device y -2420. Its "Reviewed" line lies 460 below the
    // caption and the note's text 240 below that, at depth 3480 or y -3120.
    EXPECT_EQ(texts[1].rect.top, DeviceY(2780));
    EXPECT_EQ(texts[1].font.lfUnderline, 1);
    EXPECT_EQ(texts[2].rect.left, 1080 - 360);
    EXPECT_EQ(texts[2].rect.top, DeviceY(2780 + 460));
    EXPECT_EQ(texts[2].textColor, RGB(128, 0, 0));
    EXPECT_EQ(texts[3].rect.top, DeviceY(2780 + 460 + 240));
    EXPECT_EQ(texts[3].textColor, RGB(0, 0, 64));
    // Index 6 is the second note's currency line; the first note, stored without a currency, goes
    // from "Reviewed" straight to its text.
    EXPECT_EQ(texts[6].font.lfItalic, 1);
    const QList<GdiCall> boxes = rec.calls(GdiCall::Rectangle);
    // One tick box for each note, 40 twips below the top of its "Reviewed" line.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].rect.left, 2130 - 360);
    EXPECT_EQ(boxes[0].rect.top, DeviceY(2780 + 460 + 40));
}

TEST_F(NotesCalendarTest, ANoteTallerThanThePageContinuesOnTheNext)
{
    QStringList lines;
    for (int i = 1; i <= 100; ++i)
        lines << QStringLiteral("line %1").arg(i);
    // The second note shows that printing goes on below the end of a continued note, still on page
    // 2.
    Note(0, QStringLiteral("Long"), lines.join(QStringLiteral("\r\n")));
    Note(1, QStringLiteral("After"), QStringLiteral("short"));
    PrintNotes(rec.job, rec.dc());
    EXPECT_EQ(rec.job.PageCount, 2);
    const int last = IndexOf(QStringLiteral("line 100"));
    const int first = IndexOf(QStringLiteral("line 1\r\n"));
    ASSERT_GE(first, 0);
    ASSERT_GT(last, first);
    // The text drawn first must stop short of the last line; otherwise the note was drawn whole
    // and ran off the page.
    EXPECT_FALSE(rec.dest.hdc().calls()[first].text.contains(QLatin1String("line 100")));
    // Every line is printed once, and nothing runs below the note area.
    int printed = 0;
    // The note is split over several DrawText calls, so the lines are counted across them. A total
    // of 100 shows that none was lost or drawn twice at a page break.
    for (const GdiCall &call : rec.calls(GdiCall::DrawText))
        printed += int(call.text.count(QLatin1String("line ")));
    EXPECT_EQ(printed, 100);
    // Device y grows more negative down the page, so a greater value means higher up: the bottom
    // has to stay at -14040 or above.
    EXPECT_GE(rec.calls(GdiCall::DrawText).last().rect.bottom, DeviceY(14400));
    EXPECT_TRUE(rec.texts().contains(QStringLiteral("short")));
}

// A print-out told to stop (a batch run's signal) begins no further page:
// a note of many pages ends on the page it is on, never printed to its end.
TEST_F(NotesCalendarTest, AStopEndsALongNoteBetweenItsPages)
{
    QStringList words;
    for (int i = 1; i <= 6000; ++i)
        words << QStringLiteral("word%1").arg(i);
    Note(0, QStringLiteral("Long"), words.join(QLatin1Char(' ')));
    // The stop function is a lambda without captures, which can still use a static variable; this
    // is how it reaches the job of this test.
    static PrintJobState *stopped = nullptr;
    stopped = &rec.job;
    // The signal comes on once the second page has begun. The note ends there, so the count stays
    // at 2 and the last word is missing.
    StopCheck::Set([] { return stopped->PageCount >= 2; });
    PrintNotes(rec.job, rec.dc());
    // Must be cleared before the second run: the first job's count stays at 2, so the function
    // would tell the new job to stop at once.
    StopCheck::Set(nullptr);
    EXPECT_EQ(rec.job.PageCount, 2);
    EXPECT_FALSE(rec.texts().join(QLatin1Char(' ')).contains(QLatin1String("word6000")));

    // Not stopped, the same note runs on over many pages to its last word.
    RecordingJob whole;
    // SetUp prepared just the fixture's own job, so the second one gets the same database and
    // settings by hand.
    fixture.attach(whole.job);
    whole.job.ContextStack = QStringLiteral("PrintReturn");
    whole.job.NoClientData = false;
    PrintNotes(whole.job, whole.dc());
    EXPECT_GT(whole.job.PageCount, 4);
    EXPECT_TRUE(whole.texts().join(QLatin1Char(' ')).contains(QLatin1String("word6000")));
}

class TravelCalendarTest : public NotesCalendarTest {
protected:
    // Rows are stored for entity 1, the taxpayer; a spouse's trip needs an insert of its own. The
    // group name tells trips from the residence row, which lies in the same table.
    void Trip(const char *group, const char *country, const char *arrived, const char *left, bool us = false)
    {
        fixture.client(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Entity], [Name of Country], [Date Arrived], "
                                      "[Date Left], [X If US Travel]) VALUES (?, 1, ?, ?, ?, ?)"),
                       {QString::fromLatin1(group), QString::fromLatin1(country), QString::fromLatin1(arrived),
                        left ? Variant(QString::fromLatin1(left)) : Variant::null(),
                        us ? Variant(QStringLiteral("X")) : Variant::null()});
    }
    // The answer and the dates lie in two tables under the same group and entity, and the calendar
    // needs both for its qualifying period.
    void Residence(const char *assignedAllYear, const QDate &begin, const QDate &end)
    {
        fixture.client(QStringLiteral("INSERT INTO [Form 295] ([Group Name], [Entity], [Were You On assignment For The Entire "
                                      "Year?]) VALUES ('Foreign Filing Information', 1, ?)"),
                       {QString::fromLatin1(assignedAllYear)});
        fixture.client(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Entity], [Beginning Date of Bona fide Residence], "
                                      "[Ending Date of Bona fide Residence]) VALUES ('Foreign Filing Information', 1, ?, ?)"),
                       {Variant(begin), Variant(end)});
    }
    void Country(const char *name)
    {
        fixture.client(QStringLiteral("INSERT INTO [Calendar Countries] ([Entity], [Name]) VALUES (1, ?)"), {QString::fromLatin1(name)});
    }
    void NonWork(const QDate &start, const QDate &end)
    {
        // These dates are stored as serial day numbers, unlike the trips, whose dates are texts.
        fixture.client(QStringLiteral("INSERT INTO [Form 237] ([Group Name], [Entity], [Non-Work Start], [Non-Work End]) "
                                      "VALUES ('Non-Work Periods', 1, ?, ?)"),
                       {qint32(DateToSerial(start)), qint32(DateToSerial(end))});
    }
    // The texts drawn after the first one equal to `from`, up to `count` of them.
    QStringList TextsAfter(const QString &from, int count, int skip = 0) const
    {
        const QStringList texts = rec.texts();
        qsizetype at = -1;
        // Each turn searches on from just after the last match, so skip 2 ends at the third equal
        // text. June needs this because the calendar pages draw the month's name before its totals
        // table does.
        for (int n = 0; n <= skip; ++n)
            at = texts.indexOf(from, at + 1);
        return at < 0 ? QStringList() : texts.mid(at + 1, count);
    }
};

TEST_F(TravelCalendarTest, PeriodEndingIn2001PrintsTwoYearsAndPutsTotalsOnTheLastSummary)
{
    // Stays first in the table: the residence dates come from the row that carries them.
    Trip("Days Present", "France", "06/01/00", "06/10/00");
    Trip("Days Outside 12 Month Period", "Francia", "01/05/01", "01/06/01");
    // Arrival and departure on the same day count as one day, since both ends belong to a trip.
    // The day lies after the qualifying period and so appears in the calendar year's table alone.
    Trip("Days Present", "Ohio", "07/01/01", "07/01/01", true);
    // The answer "n" makes the residence dates count. The end falls in 2001, so the period is the
    // twelve months up to it, which reach back into 2000 and bring in that year's pages.
    Residence("n", QDate(1999, 1, 1), QDate(2001, 2, 28));
    // The trip says "France" and the list "France (host)", yet June's days are counted for the
    // host country. "Francia" shares the first three letters, hence Fra1 and Fra2.
    Country("France (host)");
    Country("Francia");
    // 3 and 4 June lie inside the trip of 1 to 10 June, so its ten days divide into 8 workdays and
    // 2 others.
    NonWork(QDate(2000, 6, 3), QDate(2000, 6, 4));

    PrintCalendar(rec.job, rec.dc());
    // Calendar pages for 2000 and 2001, then a summary page for each.
    EXPECT_EQ(rec.job.PageCount, 4);
    const QStringList texts = rec.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("2000 Foreign Travel Calendar: ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2001 Foreign Travel Calendar Summary: ")));
    // Two countries starting alike are numbered.
    EXPECT_EQ(TextsAfter(QStringLiteral("Legend"), 6),
              (QStringList{QStringLiteral("U.S."), QStringLiteral("- United States"), QStringLiteral("Fra1"),
                           QStringLiteral("- France"), QStringLiteral("Fra2"), QStringLiteral("- Francia")}));
    // June 2000: ten host days, two of them (a weekend) not worked.
    EXPECT_EQ(TextsAfter(QStringLiteral("June"), 14, 2),
              (QStringList{QStringLiteral("Workdays"), QStringLiteral("Non-Workdays"), QStringLiteral("U.S."),
                           QStringLiteral("0 "), QStringLiteral("0 "), QStringLiteral("Host country"), QStringLiteral("8 "),
                           QStringLiteral("2 "), QStringLiteral("Other countries"), QStringLiteral("0 "), QStringLiteral("0 "),
                           QStringLiteral("Totals"), QStringLiteral("8 "), QStringLiteral("2 ")}));
    // The twelve months ending 02/28/2001 begin 03/01/2000; the period and
    // calendar-year tables are on the last summary page (2001).
    EXPECT_TRUE(texts.contains(QStringLiteral("Total days within qualifying period: 3/1/2000 - 2/28/2001")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Total days in calendar year 2001")));
    EXPECT_GT(texts.indexOf(QStringLiteral("Total days in calendar year 2001")),
              texts.indexOf(QStringLiteral("2001 Foreign Travel Calendar Summary: ")));
    // Period: June's ten days and January's two; 2001: January's two days
    // (other countries) and the U.S. day.
    EXPECT_EQ(TextsAfter(QStringLiteral("Total days in calendar year 2001"), 15).mid(2, 9),
              (QStringList{QStringLiteral("U.S."), QStringLiteral("1 "), QStringLiteral("0 "), QStringLiteral("Host country"),
                           QStringLiteral("0 "), QStringLiteral("0 "), QStringLiteral("Other countries"), QStringLiteral("2 "),
                           QStringLiteral("0 ")}));
    // Shaded: the two non-working days and each calendar page's sample.
    int shaded = 0;
    for (const GdiCall &box : rec.calls(GdiCall::Rectangle))
        shaded += box.pattern;
    EXPECT_EQ(shaded, 4);
}

TEST_F(TravelCalendarTest, PeriodRules)
{
    // A start in 2001 with a later end gives twelve months from the start; an end in 2001 gives
    // the twelve months up to it, which for 31 December is the calendar year. The answer "Y" gives
    // the calendar year whatever the dates are.
    const struct {
        const char *allYear;
        QDate begin, end;
        const char *heading;
    } cases[] = {
        {"N", QDate(2001, 3, 15), QDate(2002, 1, 1), "3/15/2001 - 3/14/2002"},
        {"N", QDate(2000, 5, 1), QDate(2001, 6, 30), "7/1/2000 - 6/30/2001"},
        {"N", QDate(2000, 5, 1), QDate(2001, 12, 31), "1/1/2001 - 12/31/2001"},
        {"Y", QDate(2001, 3, 15), QDate(2002, 1, 1), "1/1/2001 - 12/31/2001"},
    };
    for (const auto &c : cases) {
        fixture.client(QStringLiteral("DELETE FROM [Form 295]"));
        // This removes the trip along with the residence dates, as both lie in one table, so the
        // loop stores the trip again.
        fixture.client(QStringLiteral("DELETE FROM [Form 296]"));
        Residence(c.allYear, c.begin, c.end);
        Trip("Days Present", "France", "05/01/01", "05/02/01");
        // The last two cases expect the same heading, so a text left over from the third would let
        // the fourth pass without being printed.
        rec.dc().clearCalls();
        PrintCalendar(rec.job, rec.dc());
        const QString heading = QStringLiteral("Total days within qualifying period: ") + QString::fromLatin1(c.heading);
        EXPECT_TRUE(rec.texts().contains(heading)) << c.heading;
    }
}

// The spouse's trips are their own: nothing of the taxpayer's rows carries over.
TEST_F(TravelCalendarTest, EachPersonCountsOwnTrips)
{
    for (const int person : {1, 2}) {
        fixture.client(QStringLiteral("INSERT INTO [Form 295] ([Group Name], [Entity], [Were You On assignment For The Entire "
                                      "Year?]) VALUES ('Foreign Filing Information', ?, 'Y')"),
                       {person});
        // No residence dates are stored; with the answer "Y" the period is the calendar year
        // without them.
        fixture.client(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Entity]) VALUES ('Foreign Filing Information', ?)"),
                       {person});
    }
    Trip("Days Present", "France", "03/01/01", "03/03/01");
    fixture.client(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Entity], [Name of Country], [Date Arrived], "
                                  "[Date Left]) VALUES ('Days Present', 2, 'Japan', '09/10/01', '09/11/01')"));
    PrintCalendar(rec.job, rec.dc());
    const QStringList texts = rec.texts();
    // Both ends of a trip count: three days in March and two in September, with one label drawn
    // for each.
    EXPECT_EQ(texts.count(QStringLiteral("Fra")), 3);
    EXPECT_EQ(texts.count(QStringLiteral("Jap")), 2);
    // Skip 1 passes over the taxpayer's table to the spouse's. After the two column heads come
    // three texts a line, so 9 and 10 are the numbers of the third line, the other countries.
    EXPECT_EQ(TextsAfter(QStringLiteral("Total days within qualifying period: 1/1/2001 - 12/31/2001"), 12, 1).mid(9, 2),
              (QStringList{QStringLiteral("2 "), QStringLiteral("0 ")}))
        << "the spouse's other-country workdays";
}

TEST_F(TravelCalendarTest, PersonWithoutTripsOrFilingInformationIsSkipped)
{
    PrintCalendar(rec.job, rec.dc());
    EXPECT_EQ(rec.job.PageCount, 0);
    // Filing information without a trip is not enough for a page either.
    Residence("Y", QDate(2001, 1, 1), QDate(2001, 12, 31));
    PrintCalendar(rec.job, rec.dc());
    EXPECT_EQ(rec.job.PageCount, 0);
}

} // namespace

#include "PLPrint/TravelTotals.h"

namespace {

TEST_F(NotesCalendarTest, TotalsTableLinesAndSums)
{
    // The table starts as zeros, so a total that took in another month would still agree; what is
    // tested is that index 3 is read for April.
    DayCountTable counts{};
    // The six numbers are pairs for the U.S., the host country and the others, with non-workdays
    // first. Printing turns each pair round, so {1, 2} reads "2 " and "1 ", and the totals are 2 +
    // 4 + 6 = 12 and 1 + 3 + 5 = 9.
    counts[3] = {1, 2, 3, 4, 5, 6};
    PrintTotals(rec.job, rec.dc(), RECT{1080, 3000, 5880, 4200}, QStringLiteral("April"), counts, 3);
    EXPECT_EQ(rec.texts(),
              (QStringList{QStringLiteral("April"), QStringLiteral("Workdays"), QStringLiteral("Non-Workdays"),
                           QStringLiteral("U.S."), QStringLiteral("2 "), QStringLiteral("1 "), QStringLiteral("Host country"),
                           QStringLiteral("4 "), QStringLiteral("3 "), QStringLiteral("Other countries"), QStringLiteral("6 "),
                           QStringLiteral("5 "), QStringLiteral("Totals"), QStringLiteral("12 "), QStringLiteral("9 ")}));
    const QList<GdiCall> texts = rec.calls(GdiCall::DrawText);
    // The third line's workdays end at L + 2700 (right-aligned).
    EXPECT_EQ(texts[10].rect.right, 1080 + 2700 - 360 + 2);
    EXPECT_EQ(texts[10].flags & DT_RIGHT, DT_RIGHT);
    // Index 13 is the workdays' total; 700 is the bold weight.
    EXPECT_EQ(texts[13].font.lfWeight, 700);
    const QList<GdiCall> rules = rec.calls(GdiCall::LineTo);
    ASSERT_EQ(rules.size(), 3);
    // The positions are measured from the top of the rectangle passed in, here 3000: the first
    // rule lies at depth 3204, device y -2844, and the second at 3910.
    EXPECT_EQ(rules[0].rect.top, DeviceY(3000 + 200 + 4));
    EXPECT_EQ(rules[1].rect.top, DeviceY(3000 + 910));
    EXPECT_EQ(rec.job.ContextStack, QStringLiteral("PrintReturn"));
}

} // namespace
