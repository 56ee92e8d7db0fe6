/*
 * Reads and writes the client database for the category's forms through SQL filtered by group name
 * and, where a person or employer is meant, by entity. After an import PreAnswer reports whether
 * foreign data exists, then rebuilds missing non-work periods: Stays turns travel rows into date
 * ranges, a DayMap marks their days and Runs joins marked days into periods. The other functions
 * serve the person rows, the wage graph and the detail forms. Nothing is kept between calls except
 * in the database.
 */
#include "Categories/foreign/ForeignDataRules.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

#include <vector>

namespace Foreign {

namespace {

// Last year to next year.
const QDate WindowFirst(TaxYear - 1, 1, 1);
// With TaxYear 2001 the window runs from 01/01/2000 to 12/31/2002. WindowFirst must stay declared
// above, since this date is computed from it during initialisation.
const QDate WindowLast = WindowFirst.addYears(3).addDays(-1);

// A day that no stay covers keeps 0. Runs treats 0 and Working alike: both end a run.
constexpr char Working = 1;
constexpr char NonWorking = 2;

// One byte per day of the window.
class DayMap {
public:
    DayMap() : m_days(size_t(WindowFirst.daysTo(WindowLast) + 1), 0) {}
    // The index is the distance from WindowFirst, so 02/01/2000 is element 31. There is no range
    // check: callers must pass a day inside the window, which is why Stays clamps its dates.
    char &operator[](const QDate &day) { return m_days[size_t(WindowFirst.daysTo(day))]; }
    void Clear() { std::fill(m_days.begin(), m_days.end(), 0); }

private:
    std::vector<char> m_days;
};

// Qt numbers the days from Monday 1 to Sunday 7.
bool Weekend(const QDate &day) { return day.dayOfWeek() >= 6; }

// A stay of the selection: its days clamped into the window; False for a
// stay that ends before it arrives.
struct Stay {
    QDate arrival, departure;
    Variant businessDays;
};

// usTest is pasted into the SQL, so it must be a complete condition; entity goes in as a
// parameter. Rows whose arrival is no date are filtered out by the query.
QList<Stay> Stays(Database &db, const QString &usTest, int entity)
{
    QList<Stay> stays;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 296] WHERE [Group Name] = 'Days Present' AND ") + usTest +
                                   QStringLiteral(" AND ISDATE([Date Arrived]) AND [Entity] = ? ORDER BY [Date Arrived]"),
                               dbOpenSnapshot, {Variant(entity)});
    for (; !rs->Eof(); rs->MoveNext()) {
        const QDate arrival = CDate(rs->value(QStringLiteral("Date Arrived"))).toQDate();
        const Variant left = rs->value(QStringLiteral("Date Left"));
        // A stay without a departure is taken as still running and lasts to the end of the window.
        const QDate departure = FieldText(left).isEmpty() ? WindowLast : CDate(left).toQDate();
        // Tested before clamping, because clamping could make a reversed pair equal and let it
        // through. An open stay that arrives after the window also drops out here.
        if (!arrival.isValid() || !departure.isValid() || arrival > departure)
            continue;
        stays.append({qBound(WindowFirst, arrival, WindowLast), qBound(WindowFirst, departure, WindowLast),
                      rs->value(QStringLiteral("Number Of Days In US on Business"))});
    }
    rs->Close();
    return stays;
}

// The runs of non-working days. A run still open on the window's last day
// ends on that day.
QList<NonWorkRun> Runs(DayMap &map)
{
    QList<NonWorkRun> runs;
    for (QDate day = WindowFirst; day <= WindowLast; day = day.addDays(1)) {
        if (map[day] != NonWorking)
            continue;
        const QDate start = day;
        // The bound is tested before the next day is looked up, so the map is not read past its
        // end. The inner loop moves the outer loop's day, so the search goes on after the run:
        // Saturday 01/01/2000 and Sunday 01/02/2000 become one run. Touching days of different
        // stays join too.
        while (day < WindowLast && map[day.addDays(1)] == NonWorking)
            day = day.addDays(1);
        runs.append({start, day});
    }
    return runs;
}

} // namespace

// The statement does not name the person's [Form 296] row, which is why AddPersonRow looks for one
// before it inserts.
void RemoveExtra2555Record(Database &db)
{
    db.Execute(QStringLiteral(
        "DELETE FROM [Form 295] WHERE [Group Name] = 'Foreign Filing Information' and [No Frgn Work Info] = 'X'"));
}

namespace {

// Call with placeholder false when the [Form 295] row already exists and only its [Form 296]
// partner may be missing; ts is then not used.
void AddPersonRow(CClientData &clientData, const QString &ts, bool placeholder, int entity)
{
    Database &db = clientData.CurrentDatabase();
    const int groupId = clientData.GetGroupID(295, QStringLiteral("Foreign Filing Information"));
    if (placeholder)
        db.Execute(QStringLiteral("INSERT INTO [Form 295] ([Group Name], [Group ID], [Entity], [TS], [No Frgn Work Info]) "
                                  "VALUES ('Foreign Filing Information', ?, ?, ?, 'X')"),
                   {Variant(groupId), Variant(entity), Variant(ts)});
    auto existing = db.OpenRecordset(QStringLiteral("SELECT [Entity] FROM [Form 296] WHERE [Group Name] = 'Foreign Filing "
                                                    "Information' AND [Entity] = ?"),
                                     dbOpenSnapshot, {Variant(entity)});
    const bool has = !existing->Eof();
    existing->Close();
    if (!has)
        db.Execute(QStringLiteral("INSERT INTO [Form 296] ([Group Name], [Group ID], [Entity]) "
                                  "VALUES ('Foreign Filing Information', ?, ?)"),
                   {Variant(clientData.GetGroupID(296, QStringLiteral("Foreign Filing Information"))), Variant(entity)});
}

} // namespace

int PersonEntity(Database &db, const QString &ts)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Entity] FROM [Form 295] WHERE [Group Name] = 'Foreign Filing "
                                              "Information' AND [TS] = ?"),
                               dbOpenSnapshot, {Variant(ts)});
    const int entity = rs->Eof() ? 0 : CLng(rs->value(0));
    rs->Close();
    return entity;
}

void EnsurePersonRows(CClientData &clientData, bool married)
{
    Database &db = clientData.CurrentDatabase();
    // Appending '' to TS makes Null and empty text compare alike, so both count as blank.
    if (clientData.RecordsExist(QStringLiteral("[Form 295] WHERE [Group Name] = 'Foreign Filing Information' AND ([TS] = "
                                               "'T' OR [TS] & '' = '')"))) {
        auto untold = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 295] WHERE [Group Name] = 'Foreign Filing "
                                                      "Information' AND  ([TS] & '' = '')"),
                                       dbOpenDynaset);
        if (!untold->Eof()) {
            const int entity = CLng(untold->value(QStringLiteral("Entity")));
            untold->Edit();
            untold->setValue(QStringLiteral("TS"), Variant(QStringLiteral("T")));
            untold->Update();
            AddPersonRow(clientData, QStringLiteral("T"), false, entity);
        }
        untold->Close();
    } else {
        AddPersonRow(clientData, QStringLiteral("T"), true, clientData.GetNextNumber(295, QStringLiteral("Entity")));
    }
    // The taxpayer's row is in place before the spouse's number is drawn. A spouse row that exists
    // is left alone, also when married is false.
    if (married && !clientData.RecordsExist(QStringLiteral("[Form 295] WHERE [Group Name] = 'Foreign Filing Information' "
                                                           "AND [TS] = 'S'")))
        AddPersonRow(clientData, QStringLiteral("S"), true, clientData.GetNextNumber(295, QStringLiteral("Entity")));
}

// Works in two passes over one map, foreign stays first, then U.S. stays. The results are
// appended, not merged, so a foreign run and a U.S. run that touch stay two entries.
QList<NonWorkRun> ProformaNonWorkRuns(Database &db, int entity)
{
    DayMap map;
    for (const Stay &stay : Stays(db, QStringLiteral("ISNULL([X If US Travel])"), entity))
        for (QDate day = stay.arrival; day <= stay.departure; day = day.addDays(1))
            map[day] = Weekend(day) ? NonWorking : Working;
    QList<NonWorkRun> runs = Runs(map);

    // The foreign runs are already collected; without clearing, their weekends would be reported
    // again with the U.S. days.
    map.Clear();
    for (const Stay &stay : Stays(db, QStringLiteral("[X If US Travel] = 'X'"), entity)) {
        const qint64 business = stay.businessDays.isNull() ? 0 : qint64(Val(FieldText(stay.businessDays)));
        // A U.S. stay with a null, zero or negative number of business days adds no non-work days.
        if (business <= 0)
            continue;
        const qint64 length = stay.arrival.daysTo(stay.departure) + 1;
        // Held at 0 when more business days are given than the stay has days. A stay from Monday
        // 03/05/2001 to Wednesday 03/14/2001 has 10 days; with 6 business days, 4 are left to
        // mark.
        qint64 left = business > length ? 0 : length - business;
        // In that stay this loop marks Sunday 03/11 and Saturday 03/10, leaving 2.
        for (QDate day = stay.departure; day >= stay.arrival && left > 0; day = day.addDays(-1)) {
            if (Weekend(day)) {
                map[day] = NonWorking;
                --left;
            }
        }
        // The rest comes from the start of the stay: Monday 03/05 and Tuesday 03/06. Days already
        // marked are skipped so that they do not use up the count. The runs are then 03/05 to
        // 03/06 and 03/10 to 03/11.
        for (QDate day = stay.arrival; day <= stay.departure && left > 0; day = day.addDays(1)) {
            if (map[day] != NonWorking) {
                map[day] = NonWorking;
                --left;
            }
        }
    }
    runs += Runs(map);
    return runs;
}

bool PreAnswer(CClientData &clientData)
{
    Database &db = clientData.CurrentDatabase();
    bool result = false;
    // One hit is enough, so the search stops there. The updates below run with either result.
    for (const char *test : {"[Form 301] WHERE [Group Name] = 'Immigration Info'",
                             "[Form 295] WHERE [Group Name] = 'Foreign Filing Information'",
                             "[Form 312] WHERE [Group Name] = 'Foreign Taxes Paid'",
                             "[Form 354] WHERE [Group Name] = 'Wages Info'",
                             "[Form 354] WHERE [Group Name] = 'Allow & Reimb'"}) {
        if (clientData.RecordsExist(QString::fromLatin1(test))) {
            result = true;
            break;
        }
    }

    Transaction transaction(DBEngine::Default().Workspaces(0));
    db.Execute(QStringLiteral("Get Calendar Countries"));
    db.Execute(QStringLiteral("UPDATE [Form 296] SET [Name of Country] = 'U.S.' WHERE [X If US Travel] = 'X'"));

    const int groupId = clientData.GetGroupID(237, QStringLiteral("Non-Work Periods"));
    for (int entity : {1, 2}) {
        auto existing = db.OpenRecordset(
            QStringLiteral("SELECT * FROM [Form 237] WHERE [Group Name] = 'Non-Work Periods' AND [Entity] = ?"),
            dbOpenDynaset, {Variant(entity)});
        const bool has = !existing->Eof();
        // Periods already stored for the person are kept, so running this again neither doubles
        // nor replaces them.
        if (!has) {
            for (const NonWorkRun &run : ProformaNonWorkRuns(db, entity)) {
                existing->AddNew();
                existing->setValue(QStringLiteral("Group ID"), Variant(groupId));
                existing->setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("Non-Work Periods")));
                existing->setValue(QStringLiteral("Entity"), Variant(entity));
                existing->setValue(QStringLiteral("Proformaed"), Variant(true));
                existing->setValue(QStringLiteral("Non-Work Start"), Variant(qint32(DateToSerial(run.start))));
                existing->setValue(QStringLiteral("Non-Work End"), Variant(qint32(DateToSerial(run.end))));
                existing->Update();
            }
        }
        existing->Close();
    }
    transaction.Commit();
    return result;
}

QList<WageShare> WageShares(Database &db)
{
    QList<WageShare> shares;
    auto wages = db.OpenRecordset(QStringLiteral("SELECT * from [Form 354] WHERE [Group Name] = 'Wages Info'"),
                                  dbOpenSnapshot);
    for (; !wages->Eof(); wages->MoveNext()) {
        Currency amount = CCur(Variant(Val(FieldText(wages->value(QStringLiteral("Base Wages"))))));
        auto base = db.OpenRecordset(
            QStringLiteral("SELECT * from [Form 999] WHERE [Group Name] = 'Base Salary Components' AND [Group ID] = 499 "
                           "AND [Entity] = ?"),
            dbOpenSnapshot, {wages->value(QStringLiteral("Entity"))});
        if (!base->Eof()) {
            const Variant line = base->value(QStringLiteral("Amount"));
            // A null amount is skipped, so the share stays at the base wages. With wages of 50,000
            // and a line of 8,000 the share is 58,000.
            if (!line.isNull())
                amount = amount + CCur(line);
        }
        base->Close();
        shares.append({FieldText(wages->value(QStringLiteral("Employer Name, City State"))), amount});
    }
    wages->Close();
    return shares;
}

bool PriorAllowancesExist(CClientData &clientData, int entity)
{
    return clientData.GetTotal(QStringLiteral("[Form 354] WHERE [Group Name] = 'Allow & Reimb' and [Entity] = ?"),
                               QStringLiteral("[Amount of Allow & Reimb - P]"), {Variant(entity)}) != Currency();
}

void SaveBaseWages(CClientData &clientData, int entity, bool fromAllowances, const Variant &wages)
{
    Database &db = clientData.CurrentDatabase();
    Variant base = wages;
    if (fromAllowances) {
        auto line = db.OpenRecordset(QStringLiteral("SELECT * from [Form 354] WHERE [Group Name] = 'Allow & Reimb' AND "
                                                    "[Group ID] = 551 AND [Entity] = ?"),
                                     dbOpenSnapshot, {Variant(entity)});
        // The given wages stand unless the allowances hold a row with group 551; that row's amount
        // then replaces them, even when it is null.
        if (!line->Eof())
            base = line->value(QStringLiteral("Amount of Allow & Reimb"));
        line->Close();
    }
    db.Execute(QStringLiteral("UPDATE [Form 354] SET [Base Wages] = ? WHERE [Group Name] = 'Wages Info' AND [Entity] = ?"),
               {base, Variant(entity)});
}

void SaveQualifiedHousing(CClientData &clientData, int entity, bool listed)
{
    Database &db = clientData.CurrentDatabase();
    const Variant person(entity);
    // Without a listed sheet the stored row goes, so that no old total is left behind.
    if (!listed) {
        db.Execute(QStringLiteral("DELETE * FROM [Form 297] WHERE [Group Name] = 'Qualified Housing Expenses' and [Entity] = ?"),
                   {person});
        return;
    }
    const QString expenses = QStringLiteral("[Form 998] WHERE [Group Name] = 'Housing Expenses' And [Entity] = ?");
    const Currency total = clientData.GetTotal(expenses, QStringLiteral("[Amount]"), {person}) +
                           clientData.GetTotal(expenses, QStringLiteral("[Amount Not Reimb]"), {person});
    // Update or insert, so repeated saves do not add a second row for the person.
    if (clientData.RecordsExist(QStringLiteral("[Form 297] WHERE [Group Name] = 'Qualified Housing Expenses' and "
                                               "[Entity] = ?"),
                                {person})) {
        db.Execute(QStringLiteral("UPDATE [Form 297] SET [Qualified Housing Expenses For Tax Year] = ? WHERE [Group Name] = "
                                  "'Qualified Housing Expenses' and [Entity] = ?"),
                   {Variant(total), person});
        return;
    }
    db.Execute(QStringLiteral("INSERT INTO [Form 297] ([Group Name], [Group ID], [Entity], "
                              "[Qualified Housing Expenses For Tax Year]) VALUES ('Qualified Housing Expenses', ?, ?, ?)"),
               {Variant(clientData.GetGroupID(297, QStringLiteral("Qualified Housing Expenses"))), person, Variant(total)});
}

// position counts rows from 0 in the order the query returns them; a value that matches no row,
// such as -1, leaves none out.
bool AnotherForeignW2(Database &db, int position)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 354] WHERE [Group Name] = 'Wages Info'"), dbOpenSnapshot);
    bool another = false;
    for (int at = 0; !rs->Eof(); rs->MoveNext(), ++at)
        another = another || (at != position && FieldText(rs->value(QStringLiteral("Did You Receive a W-2"))) == QLatin1String("Y"));
    rs->Close();
    return another;
}

void DropUnusedOfficeRow(Database &db)
{
    db.Execute(QStringLiteral(
        "DELETE * FROM [Form 302] WHERE [Group Name] = '1040C Info' AND [Code If Payment made to one Office] Is Null"));
}

// False clears the column to null instead of storing another mark. Being an update, it does
// nothing when there is no immigration row.
void MarkEverCitizen(Database &db, bool everCitizen)
{
    db.Execute(
        QStringLiteral("UPDATE [Form 301] SET [X If Taxpayer was ever a US Citizen] = ? WHERE [Group Name] = 'Immigration Info'"),
        {everCitizen ? Variant(QStringLiteral("X")) : Variant::null()});
}

} // namespace Foreign
