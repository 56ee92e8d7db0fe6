/*
 * Prints a travel calendar for person 1 and then person 2: month pages for two years, then summary
 * pages of day counts. PrintPerson reads the qualifying period and the countries, opens trips and
 * non-work spans in date order, and has the days drawn. ClassifyAndDraw moves both recordsets
 * forward only, so days must reach it in ascending date order. While drawing it also counts days
 * in m_counts, from which the summary pages are printed. Rows 0 to 23 of that table are the months
 * of the two years, row 24 the qualifying period and row 25 the tax year.
 */
#include "PLPrint/TravelCalendar.h"

#include "PLPrint/DrawingPrimitives.h"
#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintText.h"
#include "PLPrint/PrintStatus.h"
#include "PLPrint/TravelTotals.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

#include <QDate>

#include <cmath>

using namespace Gdi;

namespace {

const QDate YearStart(TaxYear, 1, 1);
const QDate YearEnd(TaxYear, 12, 31);

qint32 RoundTwips(double value)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode: 2.5 gives 2 and
    // 3.5 gives 4.
    return qint32(std::nearbyint(value));
}

double FourDecimals(double value)
{
    return std::nearbyint(value * 10000) / 10000;
}

// A date column, a day number or a date written as text; invalid when it
// holds none.
QDate DateOf(const Variant &value)
{
    if (value.isNumber())
        return Variant::fromDateSerial(value.toDouble()).toQDate();
    if (value.isNull() || !IsDate(value))
        return QDate();
    return value.toQDate();
}

QString MonthName(int year, int month)
{
    return Format(DateSerial(year, month, 1), QStringLiteral("mmmm"));
}

struct Country {
    QString name;
    QString code;
};

// Holds one print-out for both persons. The page count and m_counts live across PrintPerson calls,
// while the period, countries and recordsets are read anew for each person.
class CalendarPrintout {
public:
    CalendarPrintout(PrintJobState &job, DeviceContext &hdc) : m_job(job), m_hdc(hdc)
    {
        // Rounds the month's size down to whole pixels: at 7 twips a pixel, 3480 becomes 497 * 7 =
        // 3479.
        m_cellWidth = (3480 / job.PixelTwipsX) * job.PixelTwipsX;
        m_cellHeight = (2385 / job.PixelTwipsY) * job.PixelTwipsY;
    }

    // False when the print-out ends here (a page failed, or the test run's
    // user ended it).
    bool PrintPerson(int person);

private:
    bool ReadPeriod(int person);
    void ReadCountries(int person);
    bool PrintCalendarPage(int year, int person);
    void PrintMonth(int year, int month);
    void ClassifyAndDraw(const QDate &day, int row, const RECT &cell);
    bool PrintSummaryPages(int person);
    bool PrintSummaryPage(int year, int person, bool withPeriodTotals);

    void Put(int type, const QString &text, const RECT &rect, const LOGFONT &font, bool fit = false)
    {
        Variant value(text);
        DrawControl(m_job, m_hdc, type, value, rect, 0, font, fit, 0, 0);
    }
    void Box(const RECT &rect, bool shaded)
    {
        Variant pen(1);
        DrawControl(m_job, m_hdc, ControlType::Box, pen, rect, 0, LOGFONT(), shaded, 0, 0);
    }
    bool Ask(const QString &prompt)
    {
        return MsgBox(prompt, vbYesNo, PrintLibraryTitle()) == vbYes;
    }
    QString FirstName(int person) const { return person == 1 ? m_job.TPFirstName : m_job.SPFirstName; }
    // A missing date reads as the last day of the qualifying period, so an open trip runs until
    // then.
    QDate TripEnd(const QDate &date) const { return date.isValid() ? date : m_periodEnd; }

    // The two dates of a row, read once while the row stays current (each
    // day of the calendar asks for them again).
    struct RowDates {
        int position = -1;
        QDate first, last;
    };
    const RowDates &DatesOf(Recordset &rows, RowDates &dates, const QString &firstField, const QString &lastField)
    {
        // The row's position is the only key, so the RowDates must be reset whenever another
        // recordset is opened; otherwise a row of person 2 could answer with dates kept from
        // person 1. Callers check Eof before asking.
        const int position = rows.AbsolutePosition();
        if (position != dates.position) {
            dates.first = DateOf(rows.value(firstField));
            dates.last = DateOf(rows.value(lastField));
            dates.position = position;
        }
        return dates;
    }
    // Of the current trip: the day arrived and the day left (the period's end when open).
    const RowDates &Trip()
    {
        static const QString arrived = QStringLiteral("Date Arrived"), left = QStringLiteral("Date Left");
        return DatesOf(*m_trips, m_tripDates, arrived, left);
    }
    const RowDates &NonWork()
    {
        static const QString start = QStringLiteral("Non-Work Start"), end = QStringLiteral("Non-Work End");
        return DatesOf(*m_nonWork, m_nonWorkDates, start, end);
    }

    PrintJobState &m_job;
    DeviceContext &m_hdc;
    qint32 m_cellWidth = 0, m_cellHeight = 0;
    QDate m_periodStart, m_periodEnd;
    // Entry 0 is the United States; the person's own countries follow from 1 in the order read.
    QList<Country> m_countries;
    // Index of the host country in m_countries, -1 when no name is marked as host.
    int m_hostIndex = -1;
    int m_firstYear = TaxYear;
    // Columns go in pairs, non-working then working days: 0 and 1 for the United States, 2 and 3
    // for the host country, 4 and 5 for other countries.
    DayCountTable m_counts{};
    int m_pages = 0;
    std::shared_ptr<Recordset> m_trips, m_nonWork;
    RowDates m_tripDates, m_nonWorkDates;
    bool m_stopAfterPerson = false;
};

// The qualifying 12-month period: the calendar year 2001, or the twelve
// months that end on the residence's end date in 2001 (begun on or before
// 01/01/2001), or that begin on its beginning date in 2001.
bool CalendarPrintout::ReadPeriod(int person)
{
    auto rs = m_job.clientDB().OpenRecordset(
        QStringLiteral("SELECT [Form 295].[Were You On assignment For The Entire Year?], [Form 296].* FROM [Form 295], [Form 296] "
                       "WHERE [FORM 295].[Group Name] = 'Foreign Filing Information' AND [Form 296].ENTITY=[Form 295].ENTITY "
                       "AND [Form 296].[Group Name] = 'Foreign Filing Information' AND [form 295].[Entity] =%1")
            .arg(person),
        dbOpenSnapshot);
    if (rs->Eof()) {
        rs->Close();
        return false;
    }
    m_periodStart = YearStart;
    m_periodEnd = YearEnd;
    const QDate begin = DateOf(rs->value(QStringLiteral("Beginning Date of Bona fide Residence")));
    const QDate end = DateOf(rs->value(QStringLiteral("Ending Date of Bona fide Residence")));
    // Only an "N" together with a beginning date moves the period; a case that fits neither branch
    // keeps the calendar year.
    if (FieldText(rs->value(0)).compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 && begin.isValid()) {
        if (begin <= YearStart && end.isValid() && end > YearStart && end < YearEnd) {
            // An end of 06/30/2001 gives a start of 07/01/2000: the day after the end, one year
            // back.
            m_periodEnd = end;
            m_periodStart = end.addDays(1).addYears(-1);
        } else if (begin > YearStart && begin <= YearEnd) {
            // A beginning of 03/15/2001 gives an end of 03/14/2002.
            m_periodStart = begin;
            m_periodEnd = begin.addYears(1).addDays(-1);
        }
    }
    rs->Close();
    return true;
}

void CalendarPrintout::ReadCountries(int person)
{
    m_countries = QList<Country>(9);
    m_countries[0] = {QStringLiteral("United States"), QStringLiteral("U.S.")};
    m_hostIndex = -1;
    auto rs = m_job.clientDB().OpenRecordset(QStringLiteral("SELECT * FROM [Calendar Countries] WHERE [Entity] = %1").arg(person),
                                             dbOpenSnapshot);
    static const QString host = QStringLiteral(" (host)");
    for (int k = 1; !rs->Eof(); rs->MoveNext(), ++k) {
        if (k > 8)
            m_countries.resize(k + 1);
        QString name = FieldText(rs->value(QStringLiteral("Name")));
        // The suffix is cut off so that the name can match the country names of the trips later.
        // If several rows carry it, the last one becomes the host.
        if (name.right(host.size()).compare(host, Qt::CaseInsensitive) == 0) {
            m_hostIndex = k;
            name = name.left(name.indexOf(host, 0, Qt::CaseInsensitive));
        }
        Country &country = m_countries[k];
        country.name = name;
        country.code = name.left(3);
        // Countries with the same first three letters get numbered codes. Austria starts as "Aus";
        // when Australia follows, Austria's code becomes "Aus1" and Australia's "Aus2", and a
        // third such name gets "Aus3". Searching backwards meets the highest number so far, and
        // comparing only three letters finds codes that already carry a number.
        for (int earlier = k - 1; earlier >= 1; --earlier) {
            QString &other = m_countries[earlier].code;
            if (other.left(3).compare(country.code, Qt::CaseInsensitive) != 0)
                continue;
            if (other.size() == 3)
                other += QLatin1Char('1');
            country.code += QString::number(int(Val(other.mid(3))) + 1);
            break;
        }
    }
    rs->Close();
}

bool CalendarPrintout::PrintPerson(int person)
{
    if (!ReadPeriod(person))
        return true;
    ReadCountries(person);
    // Only the total rows are cleared here; PrintMonth clears a month's row when it draws that
    // month.
    for (int row = 24; row < 26; ++row)
        m_counts[size_t(row)].fill(0);
    m_tripDates = m_nonWorkDates = RowDates();
    m_nonWork = m_job.clientDB().OpenRecordset(
        QStringLiteral("SELECT * FROM [Form 237] WHERE [Entity] = %1 ORDER BY [Non-Work Start]").arg(person), dbOpenSnapshot);
    m_trips = m_job.clientDB().OpenRecordset(
        QStringLiteral("SELECT * FROM [Form 296] WHERE ([Group Name] = 'Days Present' OR [Group Name] = 'Days Outside 12 Month "
                       "Period') AND [Entity] = %1 ORDER BY CVDate([Date Arrived])")
            .arg(person),
        dbOpenSnapshot);
    if (m_nonWork->Eof() && m_trips->Eof()) {
        m_trips->Close();
        m_nonWork->Close();
        return true;
    }
    // Two calendar years cover any period: one starting 07/01/2000 prints 2000 and 2001, one
    // starting 03/15/2001 prints 2001 and 2002.
    m_firstYear = m_periodStart.year();
    m_stopAfterPerson = false;
    bool pagesOk = true;
    for (int year = m_firstYear; year <= m_firstYear + 1 && pagesOk; ++year) {
        if (!PrintCalendarPage(year, person))
            pagesOk = false;
        if (m_stopAfterPerson)
            break;
    }
    m_trips->Close();
    m_nonWork->Close();
    if (!pagesOk)
        return false;
    // After a declined calendar page the summary is still offered, and the stop flag then ends the
    // print-out before the next person.
    return PrintSummaryPages(person) && !m_stopAfterPerson;
}

bool CalendarPrintout::PrintCalendarPage(int year, int person)
{
    // Returns true with the stop flag set, so the caller can tell a declined page from one that
    // failed. The first page of the print-out is not asked about.
    if (m_job.NoClientData && m_pages > 0 && !Ask(QStringLiteral("Do you want to print next page of the Calendar?"))) {
        m_stopAfterPerson = true;
        return true;
    }
    if (!NewPage(m_job, m_hdc))
        return false;
    ++m_pages;
    Put(ControlType::Text, QString::number(year) + QStringLiteral(" Foreign Travel Calendar: "), RECT{720, 2220, 11520, 2460},
        PrintFont(QStringLiteral("Arial"), 240, 700));
    Put(ControlType::Text, FirstName(person), RECT{4320, 2220, 11520, 2460}, PrintFont(QStringLiteral("Arial"), 240, 400, false, true));
    const LOGFONT regular = PrintFont(QStringLiteral("Arial"), 200, 400);
    const LOGFONT bold = PrintFont(QStringLiteral("Arial"), 200, 700);
    Put(ControlType::Text, QStringLiteral("Legend"), RECT{720, 2520, 11520, 2720}, regular);
    Box(RECT{720, 2760, 11520, 4200}, false);
    // Three columns of three entries, filled downwards: entry 4 lands at x 4740, top 3060.
    // Countries beyond the eighth have no legend entry.
    for (int i = 0; i <= 8 && i < m_countries.size() && !m_countries[i].name.isEmpty(); ++i) {
        const qint32 x = 1080 + (i / 3) * 3660;
        const qint32 top = 2820 + (i % 3) * 240;
        Put(ControlType::Text, m_countries[i].code, RECT{x, top, x + 600, top + 240}, bold, true);
        Put(ControlType::Text, QStringLiteral("- ") + m_countries[i].name, RECT{x + 600, top, x + 3660, top + 240}, regular, true);
    }
    const qint32 swatchBottom = RoundTwips(3660 + (m_cellHeight - 160) / 6.0);
    Box(RECT{1080, 3660, RoundTwips(1080 + m_cellWidth / 7.0), swatchBottom}, false);
    Box(RECT{4740, 3660, RoundTwips(4740 + m_cellWidth / 7.0), swatchBottom}, true);
    Put(ControlType::Text, QStringLiteral("Working days"), RECT{1740, 3660, 4320, 4060}, regular);
    Put(ControlType::Text, QStringLiteral("Non-working days"), RECT{5400, 3660, 7980, 4060}, regular);
    for (int month = 0; month < 12; ++month)
        PrintMonth(year, month);
    return true;
}

void CalendarPrintout::PrintMonth(int year, int month)
{
    if (!m_job.NoClientData)
        PrintStatus::Shared().AdvanceProgress();
    const int row = (year - m_firstYear) * 12 + month;
    RECT cell;
    cell.left = 720 + (month % 3) * (m_cellWidth + 180);
    cell.top = 4320 + (month / 3) * (m_cellHeight + 180);
    cell.right = cell.left + m_cellWidth;
    cell.bottom = cell.top + m_cellHeight;
    Box(cell, false);
    const qint32 gridTop = cell.top + 160 + m_job.PixelTwipsY;
    Put(ControlType::AlignCenter | ControlType::Framed, MonthName(year, month + 1), RECT{cell.left, cell.top, cell.right, gridTop},
        PrintFont(QStringLiteral("Arial"), 160, 700));
    const double dayWidth = FourDecimals(m_cellWidth / 7.0);
    const double dayHeight = FourDecimals((cell.bottom - gridTop) / 6.0);
    m_counts[size_t(row)].fill(0);
    const QDate first(year, month + 1, 1);
    const int weekday = first.dayOfWeek() % 7 + 1; // Sunday = 1
    for (int c = 0; c < 42; ++c) {
        const int column = c % 7, line = c / 7;
        RECT day;
        day.left = RoundTwips(cell.left + column * dayWidth);
        // The last column and the last line end on the month's own edge, so rounding leaves no gap
        // there.
        day.right = column == 6 ? cell.right : RoundTwips(day.left + dayWidth);
        day.top = RoundTwips(gridTop + line * dayHeight);
        day.bottom = line == 5 ? cell.bottom : RoundTwips(day.top + dayHeight);
        Box(day, false);
        // When the 1st is a Wednesday, weekday is 4 and cell 3 adds 0 days. Cells before and after
        // the month give dates of its neighbours, which the month test leaves blank.
        const QDate date = first.addDays(c + 1 - weekday);
        if (date.month() == month + 1)
            ClassifyAndDraw(date, row, day);
    }
}

void CalendarPrintout::ClassifyAndDraw(const QDate &date, int row, const RECT &cell)
{
    // Passes over trips that ended before this day. A trip stays current through its last day, so
    // a day on which one trip ends and the next begins counts for the earlier one.
    while (!m_trips->Eof() && TripEnd(Trip().last) < date)
        m_trips->MoveNext();
    while (!m_nonWork->Eof() && NonWork().last < date)
        m_nonWork->MoveNext();

    // A day outside the trips shows its number but is neither counted nor shaded.
    const bool travel = !m_trips->Eof() && date >= TripEnd(Trip().first);
    bool working = true;
    QString code;
    if (travel) {
        // The loop above left a non-work span that has not ended yet, so the day is free once that
        // span has begun.
        working = m_nonWork->Eof() || date < NonWork().first;
        int slot = -1;
        const QString country = FieldText(m_trips->value(QStringLiteral("Name of Country")));
        // The X decides before the country name; the search below starts at 1 and so never yields
        // the United States entry.
        if (FieldText(m_trips->value(QStringLiteral("X If US Travel"))).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) {
            slot = 0;
        } else {
            for (int i = 1; i < m_countries.size(); ++i) {
                if (m_countries[i].name.compare(country, Qt::CaseInsensitive) == 0) {
                    slot = i;
                    break;
                }
            }
        }
        // A country missing from the person's list shows its first letters.
        code = slot >= 0 ? m_countries[slot].code : country.left(3);
        // A working day in the host country goes to column 2 + 1 = 3. The test for slot > 0 keeps
        // an unlisted country (-1) from matching a missing host (-1); it counts as another
        // country.
        const int place = slot == 0 ? 0 : (slot == m_hostIndex && slot > 0 ? 2 : 4);
        const size_t column = size_t(place + (working ? 1 : 0));
        ++m_counts[size_t(row)][column];
        if (date >= m_periodStart && date <= m_periodEnd)
            ++m_counts[24][column];
        if (date.year() == TaxYear)
            ++m_counts[25][column];
        if (!working)
            Box(cell, true);
    }
    Put(ControlType::Text, QString::number(date.day()), RECT{cell.left, cell.top, cell.right, cell.top + 160},
        PrintFont(QStringLiteral("Arial"), 140, 400));
    if (travel)
        Put(ControlType::AlignCenter, code, RECT{cell.left, cell.bottom - 240, cell.right, cell.bottom},
            PrintFont(QStringLiteral("Arial"), 160, 400), true);
}

bool CalendarPrintout::PrintSummaryPages(int person)
{
    // A year without a counted day gets no summary page, and without any such year the period
    // totals are not printed either.
    QList<int> years;
    for (int year = m_firstYear; year <= m_firstYear + 1; ++year) {
        const int base = (year - m_firstYear) * 12;
        bool any = false;
        for (int month = 0; month < 12 && !any; ++month)
            for (qint16 count : m_counts[size_t(base + month)])
                any = any || count != 0;
        if (any)
            years.append(year);
    }
    for (int i = 0; i < years.size(); ++i) {
        if (!PrintSummaryPage(years[i], person, i == years.size() - 1))
            return false;
    }
    return true;
}

// The period totals go on the last summary page printed, whichever year it is.
bool CalendarPrintout::PrintSummaryPage(int year, int person, bool withPeriodTotals)
{
    // Unlike a declined calendar page, a declined summary page returns false, which skips the
    // remaining summary pages.
    if (m_job.NoClientData && !Ask(QStringLiteral("Do you want to print the summary page?"))) {
        m_stopAfterPerson = true;
        return false;
    }
    if (!NewPage(m_job, m_hdc))
        return false;
    Put(ControlType::Text, QString::number(year) + QStringLiteral(" Foreign Travel Calendar Summary: "),
        RECT{720, 2220, 11520, 2400}, PrintFont(QStringLiteral("Arial"), 240, 700));
    Put(ControlType::Text, FirstName(person), RECT{5400, 2220, 11520, 2400}, PrintFont(QStringLiteral("Arial"), 240, 400, false, true));
    const int base = (year - m_firstYear) * 12;
    for (int month = 0; month < 12; ++month) {
        RECT rect;
        // Two columns of six months fill the first six of seven equal bands; the totals go in the
        // seventh. April (month 3) starts at 1080 + 5400 = 6480 and 2760 + 11640 / 7, rounded to
        // 4423.
        rect.left = 1080 + (month % 2) * 5400;
        rect.right = rect.left + 4800;
        rect.top = RoundTwips(2760 + (month / 2) * 11640 / 7.0);
        rect.bottom = RoundTwips(rect.top + 11640 / 7.0);
        PrintTotals(m_job, m_hdc, rect, MonthName(year, month + 1), m_counts, base + month);
    }
    if (!withPeriodTotals)
        return true;
    const qint32 top = RoundTwips(2760 + 6 * 11640 / 7.0);
    const LOGFONT bold = PrintFont(QStringLiteral("Arial"), 200, 700);
    qint32 left = 1080;
    // When the period starts on January 1 it is the calendar year itself, and rows 24 and 25 hold
    // the same counts, so one block is enough. Otherwise the calendar year's block comes first and
    // the period's moves to the right.
    if (m_periodStart != YearStart) {
        Put(ControlType::AlignCenter, QStringLiteral("Total days in calendar year ") + YearCaption(), RECT{1080, top, 6120, top + 200}, bold);
        PrintTotals(m_job, m_hdc, RECT{1080, top + 300, 5880, 14700}, QString(), m_counts, 25);
        left = 6480;
    }
    Put(ControlType::Text,
        QStringLiteral("Total days within qualifying period: ") + Format(Variant(m_periodStart), QStringLiteral("Short Date")) +
            QStringLiteral(" - ") + Format(Variant(m_periodEnd), QStringLiteral("Short Date")),
        RECT{left, top, left + 5040, top + 200}, bold);
    PrintTotals(m_job, m_hdc, RECT{left, top + 300, left + 4800, 14700}, QString(), m_counts, 24);
    return true;
}

} // namespace

void PrintCalendar(PrintJobState &job, DeviceContext &hdc)
{
    job.PushContext(QStringLiteral("PrintCalendar"));
    CalendarPrintout printout(job, hdc);
    for (int person = 1; person <= 2; ++person) {
        // A person without filing data or travel rows still returns true, so person 2 follows;
        // false ends the print-out.
        if (!printout.PrintPerson(person))
            break;
    }
    job.PopContext();
}
