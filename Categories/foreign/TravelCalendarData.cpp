/*
 * Turns one person's stored stays and non-work periods into a day-by-day calendar and folds the
 * edited days back into rows. PeriodOf fixes the twelve-month period and the two-calendar-year
 * window around it, which bound both directions. LoadCalendar spreads each row over its days and
 * finds the first day that may be edited. SaveCalendar needs that day and the same Period again,
 * since it rebuilds rows only from there to the window's end. Rows marked Proformaed are loaded
 * for display, but a save with a non-empty country list leaves them as they are.
 */
#include "Categories/foreign/TravelCalendarData.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

namespace TravelCalendar {

namespace {

const QString Host = QStringLiteral(" (host)");
const QDate YearStart(TaxYear, 1, 1);
// Upper limit for a caption, in the units that m_width returns.
constexpr int CaptionTwips = 650;

// Null and Empty count as False here, before CBool sees them.
bool IsTrue(const Variant &value) { return !value.isNull() && !value.isEmpty() && CBool(value); }


// Gives an invalid QDate for blank or unreadable text, so callers must test isValid before using
// the result.
QDate DateOfText(const Variant &value)
{
    const QString text = FieldText(value);
    if (text.isEmpty() || !IsDate(value))
        return {};
    return CDate(value).toQDate();
}

// Writes records over the rows of a selection in their order: each record
// takes the next row, new rows once they run out; Finish deletes the rows
// left over.
class RowWriter {
public:
    explicit RowWriter(std::shared_ptr<Recordset> rows) : m_rows(std::move(rows)) {}
    // Each Next must be followed by Save before the following Next, because the returned recordset
    // is left in edit or add mode.
    Recordset &Next()
    {
        if (!m_rows->Eof()) {
            m_rows->Edit();
            m_advance = true;
        } else {
            m_rows->AddNew();
            m_advance = false;
        }
        return *m_rows;
    }
    void Save()
    {
        m_rows->Update();
        // Only an edited row has to be stepped past. A row is added only when the cursor is
        // already at the end, where there is nothing to move on from.
        if (m_advance)
            m_rows->MoveNext();
    }
    void Finish()
    {
        // A deleted record stays current in DAO until the cursor moves, so the loop still needs
        // MoveNext after each Delete.
        for (; !m_rows->Eof(); m_rows->MoveNext())
            m_rows->Delete();
        m_rows->Close();
    }

private:
    std::shared_ptr<Recordset> m_rows;
    bool m_advance = false;
};

// The person's rows; the entity is bound to the mark.
const QString ByEntity = QStringLiteral("[Entity] = ?");

// Unlike the normal save, these statements don't filter on Proformaed, so the person's carried
// rows go too. Must run inside the caller's transaction, as it spans several tables.
void DeleteAll(Database &db, int entity)
{
    const QList<Variant> e{Variant(entity)};
    db.Execute(QStringLiteral("DELETE * FROM [Form 296] WHERE [Group Name] = 'Days Present US' AND [Entity] = ?"), e);
    db.Execute(QStringLiteral("DELETE * FROM [Form 296] WHERE ([Group Name] = 'Days Present' OR [Group Name] = 'Days "
                              "Outside 12 Month Period') AND [Entity] = ?"), e);
    db.Execute(QStringLiteral("DELETE * FROM [Calendar Settings] WHERE [Entity] = ?"), e);
    db.Execute(QStringLiteral("DELETE * FROM [Calendar Countries] WHERE [Entity] = ?"), e);
    db.Execute(QStringLiteral("DELETE * FROM [Form 237] WHERE [Group Name] = 'Non-Work Periods' AND [Entity] = ?"), e);
}

} // namespace

// Works out the twelve months to report. With a TaxYear of 2023, a start of 15 April 2023 gives 15
// April 2023 to 14 April 2024. An end of 30 June 2023 with an earlier or missing start gives 1
// July 2022 to 30 June 2023. In other cases the period is the calendar year.
Period PeriodOf(bool entireYearNo, const QDate &assignmentStart, const QDate &assignmentEnd)
{
    Period p;
    p.periodStart = YearStart;
    if (entireYearNo) {
        const QDate s = assignmentStart, e = assignmentEnd;
        // A start within the tax year wins over the end date. The end date counts only if the
        // assignment began before the year or has no valid start.
        if (s.isValid() && s.year() == TaxYear)
            p.periodStart = s;
        else if (e.isValid() && e.year() == TaxYear && (!s.isValid() || s < YearStart))
            p.periodStart = e.addYears(-1).addDays(1);
    }
    p.periodEnd = p.periodStart.addYears(1).addDays(-1);
    // The window opens in the year the period starts. An assignment ending on 31 December yields a
    // period start of 1 January of the tax year, so it still takes the first branch.
    p.windowStart = p.periodStart.year() == TaxYear ? YearStart : QDate(TaxYear - 1, 1, 1);
    p.windowEnd = p.windowStart.addYears(2).addDays(-1);
    return p;
}

// Drops one host suffix in any letter case, so "France (HOST)" becomes "France"; other entries
// come back unchanged.
QString CountryOf(const QString &entry)
{
    return entry.endsWith(Host, Qt::CaseInsensitive) ? entry.left(entry.size() - Host.size()) : entry;
}

// Shortens by measured width, not by length alone. If too wide, "Switzerland" becomes "Switzer.."
// and, if that is still too wide, "Switze..". Names of seven characters or fewer are kept whole
// whatever their width.
QString CountryCaptions::TruncCap(const QString &name) const
{
    QString caption = CountryOf(name);
    if (m_width(caption) > CaptionTwips && caption.size() > 7) {
        caption = caption.left(7) + QStringLiteral("..");
        if (m_width(caption) > CaptionTwips)
            caption = caption.left(6) + QStringLiteral("..");
    }
    return caption;
}

// The text form in which stays are stored; LoadCalendar reads it back through DateOfText. Non-work
// periods are stored as date serials instead.
QString FormatShortDate(const QDate &day) { return day.toString(QStringLiteral("MM/dd/yy")); }

// Fills days from the rows and returns the rest. Days that no row covers are not touched, so they
// keep what the caller passed in. Stays must be read before non-work periods, because both set the
// tag and the later one has to win.
Loaded LoadCalendar(CClientData &clientData, int entity, const Period &period, Days &days)
{
    Database &db = clientData.CurrentDatabase();
    Loaded loaded;
    loaded.firstEditableDay = period.windowStart;

    // The 'Days Present US' rows are not read, since SaveCalendar also writes each of those stays
    // to 'Days Present'.
    auto stays = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 296] WHERE ([Group Name] = 'Days Present' OR "
                                                 "[Group Name] = 'Days Outside 12 Month Period') AND ") +
                                      ByEntity,
                                  dbOpenSnapshot, {Variant(entity)});
    for (; !stays->Eof(); stays->MoveNext()) {
        const Variant arrivedValue = stays->value(QStringLiteral("Date Arrived"));
        const Variant leftValue = stays->value(QStringLiteral("Date Left"));
        // A Null date means the stay is open on that side and runs to the edge of the window. Text
        // that is present but not a date gives an invalid QDate, and the row is skipped below.
        const QDate arrived = arrivedValue.isNull() ? period.windowStart : DateOfText(arrivedValue);
        const QDate left = leftValue.isNull() ? period.windowEnd : DateOfText(leftValue);
        if (!arrived.isValid() || !left.isValid())
            continue;
        const bool proforma = IsTrue(stays->value(QStringLiteral("Proformaed")));
        const QString country = FieldText(stays->value(QStringLiteral("Name of Country")));
        // Clipping to the window means a stay wholly outside it sets no days. Where stays overlap,
        // the row read later overwrites the shared days.
        for (QDate day = qMax(arrived, period.windowStart); day <= qMin(left, period.windowEnd); day = day.addDays(1)) {
            days.SetCountry(day, country);
            days.SetTag(day, proforma ? Working + ProForma : Working);
        }
        // Moves the editable start past the latest carried stay with a departure date: one left on
        // 10 March makes 11 March the first editable day. An open-ended carried stay doesn't move
        // it.
        if (proforma && !leftValue.isNull() && left >= loaded.firstEditableDay)
            loaded.firstEditableDay = left.addDays(1);
    }
    stays->Close();

    auto periods = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Form 237] WHERE [Group Name] = 'Non-Work Periods' AND ") + ByEntity,
        dbOpenSnapshot, {Variant(entity)});
    for (; !periods->Eof(); periods->MoveNext()) {
        const QDate start = SerialToDateTime(CDbl(periods->value(QStringLiteral("Non-Work Start")))).date();
        const QDate end = SerialToDateTime(CDbl(periods->value(QStringLiteral("Non-Work End")))).date();
        const bool proforma = IsTrue(periods->value(QStringLiteral("Proformaed")));
        // Sets only the tag, so the country from the stay remains on the day. These periods have
        // no effect on firstEditableDay.
        for (QDate day = qMax(start, period.windowStart); day <= qMin(end, period.windowEnd); day = day.addDays(1))
            days.SetTag(day, proforma ? NonWorking + ProForma : NonWorking);
    }
    periods->Close();

    auto settings = db.OpenRecordset(QStringLiteral("SELECT * FROM [Calendar Settings] WHERE ") + ByEntity,
                                     dbOpenSnapshot, {Variant(entity)});
    // Without a stored row, loaded.settings keeps its initial state, so the caller can tell that
    // nothing was saved.
    if (!settings->Eof()) {
        const auto flag = [&](const char *field) { return IsTrue(settings->value(QLatin1String(field))); };
        Settings s;
        s.us = flag("US");
        s.foreign = flag("Foreign");
        // Val reads the leading number of the text, and blank text gives 0.
        s.countryIndex = int(Val(FieldText(settings->value(QStringLiteral("Country Index")))));
        s.working = flag("Working");
        s.nonWorking = flag("Non-Working");
        s.monthIndex = int(Val(FieldText(settings->value(QStringLiteral("Month Index")))));
        s.markDays = flag("Mark Days");
        s.clearDays = flag("Clear Days");
        s.complete = flag("Check if complete");
        s.yearUS = flag("Year US");
        s.yearForeign = flag("Year Foreign");
        s.yearAllCountries = flag("Year All Countries");
        s.hostName = FieldText(settings->value(QStringLiteral("Host Name")));
        loaded.settings = s;
    }
    settings->Close();

    auto countries = db.OpenRecordset(QStringLiteral("SELECT * FROM [Calendar Countries] WHERE ") + ByEntity,
                                      dbOpenSnapshot, {Variant(entity)});
    for (; !countries->Eof(); countries->MoveNext())
        loaded.countries << FieldText(countries->value(QStringLiteral("Name")));
    countries->Close();
    return loaded;
}

// Rewrites the person's rows from the calendar in one transaction, so stays, periods, settings and
// countries change together. Existing rows are reused in turn, and the surplus is deleted by each
// Finish.
void SaveCalendar(CClientData &clientData, int entity, const Period &period, const QDate &firstEditableDay,
                  const Days &days, const Settings &settings, const QStringList &countries)
{
    Database &db = clientData.CurrentDatabase();
    Transaction transaction(DBEngine::Default().Workspaces(0));
    // An empty country list means an empty calendar: everything stored for the person is deleted,
    // and the settings passed in are not written.
    if (countries.isEmpty()) {
        DeleteAll(db, entity);
        transaction.Commit();
        return;
    }
    const QString criterion = ByEntity;
    const QList<Variant> person{Variant(entity)};
    const QString us = QStringLiteral("U.S.");
    // Both writers select only rows not marked Proformaed, so the leftovers removed by Finish
    // can't include carried ones.
    RowWriter usRows(db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 296] WHERE [Group Name] = 'Days Present US' AND ") +
                                          criterion + QStringLiteral(" AND NOT [Proformaed]"),
                                      dbOpenDynaset, person));
    RowWriter stayRows(db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 296] WHERE ([Group Name] = 'Days Present' OR "
                                                       "[Group Name] = 'Days Outside 12 Month Period') AND ") +
                                            criterion + QStringLiteral(" AND NOT [Proformaed]"),
                                        dbOpenDynaset, person));

    // An inclusive range of days whose stays all go into one group.
    struct Pass {
        QDate from, to;
        QString group;
    };
    QList<Pass> passes;
    const QString outside = QStringLiteral("Days Outside 12 Month Period");
    // Splits the window at the period's edges. With a period of 15 April 2023 to 14 April 2024,
    // the outside passes are 1 January to 14 April 2023 and 15 April to 31 December 2024. For a
    // calendar-year period only the later one exists.
    if (period.windowStart < period.periodStart)
        passes.append({period.windowStart, period.periodStart.addDays(-1), outside});
    if (period.windowEnd > period.periodEnd)
        passes.append({period.periodEnd.addDays(1), period.windowEnd, outside});
    passes.append({period.periodStart, period.periodEnd, QStringLiteral("Days Present")});

    for (const Pass &pass : passes) {
        const bool present = pass.group == QLatin1String("Days Present");
        const int groupId = clientData.GetGroupID(296, pass.group);
        // Days before firstEditableDay belong to carried rows and are not written again. The body
        // moves day on to the end of each run, so the loop's own step lands on the first day after
        // it.
        for (QDate day = qMax(pass.from, firstEditableDay); day <= pass.to; day = day.addDays(1)) {
            const QString country = days.Country(day);
            if (country.isEmpty())
                continue;
            const QDate first = day;
            // Counts only days tagged plain Working: a stay of 1 to 10 March with two non-working
            // days gives 8.
            int working = days.Tag(day) == Working ? 1 : 0;
            // The test against pass.to ends a run at the pass boundary, so a stay that crosses the
            // period's edge becomes two rows in different groups. Country spelling may differ in
            // case within a run; the first day's spelling is stored.
            while (day < pass.to && days.Country(day.addDays(1)).compare(country, Qt::CaseInsensitive) == 0) {
                day = day.addDays(1);
                working += days.Tag(day) == Working ? 1 : 0;
            }
            const bool isUS = country.compare(us, Qt::CaseInsensitive) == 0;
            // A U.S. stay inside the period is written twice: here to its own group, and below to
            // the general one that LoadCalendar reads.
            if (present && isUS) {
                Recordset &rs = usRows.Next();
                rs.setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("Days Present US")));
                rs.setValue(QStringLiteral("Group ID"), Variant(clientData.GetGroupID(296, QStringLiteral("Days Present US"))));
                rs.setValue(QStringLiteral("Entity"), Variant(entity));
                rs.setValue(QStringLiteral("Date Arrived"), Variant(FormatShortDate(first)));
                rs.setValue(QStringLiteral("Date Left"), Variant(FormatShortDate(day)));
                rs.setValue(QStringLiteral("Number Of Days In US on Business"), Variant(working));
                rs.setValue(QStringLiteral("Proformaed"), Variant(false));
                usRows.Save();
            }
            Recordset &rs = stayRows.Next();
            rs.setValue(QStringLiteral("Group Name"), Variant(pass.group));
            rs.setValue(QStringLiteral("Group ID"), Variant(groupId));
            rs.setValue(QStringLiteral("Entity"), Variant(entity));
            rs.setValue(QStringLiteral("Name of Country"), Variant(country));
            rs.setValue(QStringLiteral("Date Arrived"), Variant(FormatShortDate(first)));
            rs.setValue(QStringLiteral("Date Left"), Variant(FormatShortDate(day)));
            // Rows are reused, so a row that held a U.S. stay may now hold another country;
            // writing Null clears its old count and mark.
            rs.setValue(QStringLiteral("Number Of Days In US on Business"), isUS ? Variant(working) : Variant::null());
            rs.setValue(QStringLiteral("X If US Travel"), isUS ? Variant(QStringLiteral("X")) : Variant::null());
            rs.setValue(QStringLiteral("Proformaed"), Variant(false));
            stayRows.Save();
        }
    }
    // Finish has to wait until all passes are done, because they share these writers and it
    // deletes every row not yet reused.
    usRows.Finish();
    stayRows.Finish();

    RowWriter periods(db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 237] WHERE [Group Name] = 'Non-Work Periods' AND ") +
                                           criterion + QStringLiteral(" AND NOT [Proformaed]"),
                                       dbOpenDynaset, person));
    const int nonWorkGroup = clientData.GetGroupID(237, QStringLiteral("Non-Work Periods"));
    // Runs here depend on the tag alone. A non-work period may therefore cross a change of country
    // or the period's edge and still be one row.
    for (QDate day = firstEditableDay; day <= period.windowEnd; day = day.addDays(1)) {
        if (days.Tag(day) != NonWorking)
            continue;
        const QDate first = day;
        while (day < period.windowEnd && days.Tag(day.addDays(1)) == NonWorking)
            day = day.addDays(1);
        Recordset &rs = periods.Next();
        rs.setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("Non-Work Periods")));
        rs.setValue(QStringLiteral("Group ID"), Variant(nonWorkGroup));
        rs.setValue(QStringLiteral("Entity"), Variant(entity));
        // Stored as a whole-day serial number, which LoadCalendar turns back with
        // SerialToDateTime.
        rs.setValue(QStringLiteral("Non-Work Start"), Variant(qint32(DateToSerial(first))));
        rs.setValue(QStringLiteral("Non-Work End"), Variant(qint32(DateToSerial(day))));
        // Kept False, not Null: the next save finds the row by NOT [Proformaed].
        rs.setValue(QStringLiteral("Proformaed"), Variant(false));
        periods.Save();
    }
    periods.Finish();

    auto stored = db.OpenRecordset(QStringLiteral("SELECT * FROM [Calendar Settings] WHERE ") + criterion, dbOpenDynaset, person);
    // The person has one settings row, and LoadCalendar reads only the first it finds, so an
    // existing row has to be updated, not joined by a second.
    EditOrAdd(*stored);
    const auto set = [&](const char *field, const Variant &value) { stored->setValue(QLatin1String(field), value); };
    set("Entity", Variant(entity));
    set("US", Variant(settings.us));
    set("Foreign", Variant(settings.foreign));
    set("Country Index", Variant(settings.countryIndex));
    set("Working", Variant(settings.working));
    set("Non-Working", Variant(settings.nonWorking));
    set("Month Index", Variant(settings.monthIndex));
    set("Mark Days", Variant(settings.markDays));
    set("Clear Days", Variant(settings.clearDays));
    set("Check if complete", Variant(settings.complete));
    set("Year US", Variant(settings.yearUS));
    set("Year Foreign", Variant(settings.yearForeign));
    set("Year All Countries", Variant(settings.yearAllCountries));
    set("Host Name", Variant(settings.hostName));
    stored->Update();
    stored->Close();

    // This table is rewritten in full, with no Proformaed filter: the list passed in replaces all
    // the person's countries, in list order.
    RowWriter listed(db.OpenRecordset(QStringLiteral("SELECT * FROM [Calendar Countries] WHERE ") + criterion, dbOpenDynaset, person));
    for (const QString &country : countries) {
        Recordset &rs = listed.Next();
        rs.setValue(QStringLiteral("Entity"), Variant(entity));
        rs.setValue(QStringLiteral("Name"), Variant(country));
        listed.Save();
    }
    listed.Finish();
    // Comes after the last Finish, so the deletion of surplus rows is committed along with the new
    // values.
    transaction.Commit();
}

} // namespace TravelCalendar
