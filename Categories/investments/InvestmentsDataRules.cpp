/*
 * Moves interest, dividend and K-1 rows between their stored and working tables, and answers the
 * category's panels from the data found. SplitB1 spreads [Form 151] over [Form 152] and [Form
 * 153], and ReCreateB1 brings back the rows whose [Flag2] is set. PreAnswer stores the group IDs
 * that CleanUp later compares to decide on that return, and fills the [K-1 Junior] rows that
 * CleanUp writes back, so it has to run first. It also totals the [Prior] column that
 * CompareIncome reads. The functions share no state but the client's database and its stored
 * entries.
 */
#include "Categories/investments/InvestmentsDataRules.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/values/VbFunctions.h"

#include <cmath>
#include <functional>

namespace Investments {

namespace {

constexpr int InvestmentsCategory = 4;
const QString InvestmentsTag = QStringLiteral("Investmt");

// "[T].[Group Name],[T].[Group ID], " and the range [TSJ] through [Flag2]:
// the head of every copy between the combined and the grid tables. The
// appends name no target fields: they are filled by the selected names.
QString HeadList(CClientData &clientData, const QString &table)
{
    return QStringLiteral("[") + table + QStringLiteral("].[Group Name],[") + table + QStringLiteral("].[Group ID], ") +
           clientData.GetFieldList(table, QStringLiteral("TSJ"), QStringLiteral("Flag2"));
}

// Builds the append of interest rows: the head, then the range that starts at [Source]. The
// condition goes in without brackets as the end of the statement, so it may hold an OR, but adding
// an AND after it would bind to its last part only.
QString InterestCopy(CClientData &clientData, const QString &into, const QString &from, const QString &where)
{
    return QStringLiteral("INSERT INTO [") + into + QStringLiteral("] SELECT ") + HeadList(clientData, from) +
           QStringLiteral(",") +
           clientData.GetFieldList(from, QStringLiteral("Source"), QStringLiteral("Soc Sec Number of Home Buyer")) +
           QStringLiteral(" FROM [") + from + QStringLiteral("] WHERE ") + where;
}

// Differs from the interest copy in naming [Source] by itself and starting the range at [Ordinary
// Dividends], so any columns standing between the two in `from` are not carried over.
QString DividendCopy(CClientData &clientData, const QString &into, const QString &from, const QString &where)
{
    return QStringLiteral("INSERT INTO [") + into + QStringLiteral("] SELECT ") + HeadList(clientData, from) +
           QStringLiteral(",[") + from + QStringLiteral("].[Source],") +
           clientData.GetFieldList(from, QStringLiteral("Ordinary Dividends"),
                                   QStringLiteral("US Bond Interest Amount or Percent - P")) +
           QStringLiteral(" FROM [") + from + QStringLiteral("] WHERE ") + where;
}

// "UPDATE [T] SET [Flag2] = TRUE, [OriginB1] = TRUE, [Group ID] = ? WHERE ..."
// (without the marks when `marks` is false): the rows about to be copied
// take the group ID of the other layout's group.
void UpdateGroupId(CClientData &clientData, const QString &table, bool marks, int groupForm, const QString &group,
                   const QString &where)
{
    // The ID is written into the source rows because HeadList selects [Group ID] from them; the
    // copy that follows then carries it into the other table. Run after the copy, it would leave
    // the new rows with the old layout's ID.
    clientData.CurrentDatabase().Execute(QStringLiteral("UPDATE [") + table + QStringLiteral("] SET ") +
                                             (marks ? QStringLiteral("[Flag2] = TRUE, [OriginB1] = TRUE, ") : QString()) +
                                             QStringLiteral("[Group ID] = ? WHERE ") + where,
                                         {Variant(clientData.GetGroupID(groupForm, group))});
}

// Lets PreAnswer ask about a table before querying it, since a query on a missing table fails.
// Case is ignored in the comparison.
bool TableExists(Database &db, const QString &name)
{
    for (const TableDef &table : db.TableDefs())
        if (table.Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Null and empty count as false, so a [K-1 Junior] row with neither mark set is handled by
// WriteBackK1s as a new one.
bool IsTrue(const Variant &value) { return !value.isNull() && !value.isEmpty() && value.toBool(); }

// The prior-year print column [Prior] of a group's rows that hold any of the
// prior-year amounts `fields`: their sum, added as amounts and stored through
// a parameter, so that a sum the column cannot keep exactly is refused
// (3349), never rounded. `counted` may leave an amount of a row out of the
// sum; rows holding none of them keep what they hold.
void TotalPriorYear(Database &db, const QString &table, const QString &group, const QStringList &fields,
                    const std::function<bool(Recordset &row, const QString &field)> &counted = {})
{
    // Opened as a dynaset because the rows are edited in place.
    auto rows = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] WHERE [Group Name] = ?"),
                                 dbOpenDynaset, {Variant(group)});
    for (; !rows->Eof(); rows->MoveNext()) {
        bool any = false;
        Currency sum;
        for (const QString &field : fields) {
            const Variant amount = rows->value(field);
            if (amount.isNull())
                continue;
            // Set before `counted` is asked, so a row whose only amount is left out still gets a
            // [Prior] of 0 instead of keeping an old total. With 100 counted and 50 left out, the
            // total is 100.
            any = true;
            if (!counted || counted(*rows, field))
                sum = sum + amount.toCurrency();
        }
        if (!any)
            continue;
        rows->Edit();
        // A refused sum ends the whole run: the pending edit is dropped, the recordset closed and
        // the error passed on. Rows already updated are not undone here.
        try {
            rows->setValue(QStringLiteral("Prior"), Variant(sum));
            rows->Update();
        } catch (...) {
            rows->CancelUpdate();
            rows->Close();
            throw;
        }
    }
    rows->Close();
}

// A stored group ID entry as a number (0 when missing).
int EntryNumber(const Variant &entry)
{
    // CleanUp compares the result with a current group ID, so a missing entry differs from every
    // ID but 0.
    return entry.isNull() || entry.isEmpty() ? 0 : int(Val(entry));
}

// Rows that came from [Form 151] and carry a foreign or U.S. tax amount
// stay in the grid tables at export.
void ClearB1TaxFlags(CClientData &clientData)
{
    // A null amount compared with 0 is neither true nor false in SQL, so a row is selected only
    // when at least one of its two amounts is present and not zero.
    const QString selections[] = {
        QStringLiteral("SELECT * FROM [Form 152] WHERE [Group Name] = 'Interest Income' AND [OriginB1]= Yes and "
                       "(([Foreign Tax Amount]<> 0) or ([US Tax Amount]<> 0)) "),
        QStringLiteral("SELECT * FROM [Form 153] WHERE [Group Name] = 'Dividend Income' AND [OriginB1]= Yes AND "
                       "(([Foreign Tax Amount]<> 0) or ([US Tax Amount]<> 0)) "),
    };
    for (const QString &sql : selections) {
        auto rs = clientData.CurrentDatabase().OpenRecordset(sql, dbOpenDynaset);
        for (; !rs->Eof(); rs->MoveNext()) {
            rs->Edit();
            // ReCreateB1 copies and deletes only rows with [Flag2] set, so clearing it is what
            // keeps the row here. The selection does not test [Flag2], so the change does not
            // disturb the rows being walked.
            rs->setValue(QStringLiteral("Flag2"), Variant(false));
            rs->Update();
        }
        rs->Close();
    }
}

// The K-1 sheets' rows into [K-1 Data]: the accountant's rows update their
// disposition mark; a new row becomes a K-1 with the next entity number and
// is marked written with it, so that a later export updates it instead of
// adding it again.
void WriteBackK1s(CClientData &clientData)
{
    Database &db = clientData.CurrentDatabase();
    std::int32_t next = 1;
    {
        // Sorted downwards, the first row holds the highest entity number. With 7 as the highest,
        // new rows take 8, 9 and so on; an empty table starts at 1.
        auto last = db.OpenRecordset(QStringLiteral("SELECT [Entity] FROM [K-1 Data] ORDER BY [Entity] DESC"),
                                     dbOpenSnapshot);
        if (!last->Eof())
            next = CLng(Variant(Val(last->value(0)))) + 1;
        last->Close();
    }
    const QStringList copied{QStringLiteral("Code"), QStringLiteral("Name of Passthrough Entity"),
                             QStringLiteral("Employer ID Number"), QStringLiteral("X If 100% Disposition"),
                             QStringLiteral("State"), QStringLiteral("TSJ")};
    auto work = db.OpenRecordset(QStringLiteral("SELECT * FROM [K-1 Junior]"), dbOpenDynaset);
    for (; !work->Eof(); work->MoveNext()) {
        const Variant entity = work->value(QStringLiteral("Entity"));
        // PreAnswer sets this mark on rows it took from [K-1 Data]. Only the disposition goes back
        // for them; edits to their other fields stay in the work table.
        if (IsTrue(work->value(QStringLiteral("Proformaed")))) {
            db.Execute(QStringLiteral("UPDATE [K-1 Data] SET [X If 100% Disposition] = ? WHERE [Entity] = ?"),
                       {work->value(QStringLiteral("X If 100% Disposition")), entity});
            continue;
        }
        // A row added by an earlier export already has its K-1, found by the entity number stored
        // then, so all the copied fields are written over it.
        if (IsTrue(work->value(QStringLiteral("Written")))) {
            QList<Variant> values;
            QString assignments;
            for (const QString &field : copied) {
                assignments += (assignments.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("[") +
                               field + QStringLiteral("] = ?");
                values << work->value(field);
            }
            // The values fill the question marks in order: the copied fields first, as the
            // assignments list them, and the entity last for the WHERE.
            db.Execute(QStringLiteral("UPDATE [K-1 Data] SET ") + assignments + QStringLiteral(" WHERE [Entity] = ?"),
                       values << entity);
            continue;
        }
        auto k1 = db.OpenRecordset(QStringLiteral("SELECT * FROM [K-1 Data]"), dbOpenDynaset);
        k1->AddNew();
        k1->setValue(QStringLiteral("Entity"), Variant(next));
        k1->setValue(QStringLiteral("Form"), Variant(QStringLiteral("K-1")));
        for (const QString &field : copied)
            k1->setValue(field, work->value(field));
        k1->Update();
        k1->Close();
        // The work row is marked only after the K-1 is stored, so a failed append leaves it as
        // new. Without the stored number a later export could not find the K-1 to update.
        work->Edit();
        work->setValue(QStringLiteral("Entity"), Variant(next));
        work->setValue(QStringLiteral("Written"), Variant(true));
        work->Update();
        ++next;
    }
    work->Close();
}

} // namespace

// Moves the combined rows out to the two grid tables. Each group goes through the same two steps,
// its ID and marks first and its copy second, and the originals are deleted at the end.
void SplitB1(CClientData &clientData)
{
    Database &db = clientData.CurrentDatabase();
    const QString interest = QStringLiteral("[Group Name] = 'Interest Income' or [Group Name] = 'S-Interest Income'");
    // The rows of both group names take the one ID that [Form 152] has for 'Interest Income'.
    UpdateGroupId(clientData, QStringLiteral("Form 151"), true, 152, QStringLiteral("Interest Income"),
                  interest);
    db.Execute(InterestCopy(clientData, QStringLiteral("Form 152"), QStringLiteral("Form 151"), interest));
    const QString dividends = QStringLiteral("[Group Name] = 'Dividend Income' or [Group Name] = 'S-Dividend Income'");
    UpdateGroupId(clientData, QStringLiteral("Form 151"), true, 153, QStringLiteral("Dividend Income"),
                  dividends);
    db.Execute(DividendCopy(clientData, QStringLiteral("Form 153"), QStringLiteral("Form 151"), dividends));
    // This removes every named group but the foreign accounts, dividends included, so it must stay
    // behind both copies.
    db.Execute(QStringLiteral("DELETE FROM [Form 151] WHERE [Group Name] <> 'Foreign Accts or Trusts'"));
}

// Interest rows go back with their own origin mark, dividend rows marked as
// coming from [Form 151].
void ReCreateB1(CClientData &clientData)
{
    // The way back from SplitB1, limited to rows with [Flag2] set; the others stay in the grid
    // tables. Changing the flag before this runs is how a caller holds a row back.
    Database &db = clientData.CurrentDatabase();
    // AND binds tighter than OR, so the flag test is repeated for each group name. With one test
    // at the end, the first group would be copied whatever its flag.
    const QString interest = QStringLiteral("[Group Name] = 'Interest Income' and [Flag2] = TRUE or "
                                            "[Group Name] = 'S-Interest Income' and [Flag2] = TRUE");
    UpdateGroupId(clientData, QStringLiteral("Form 152"), false, 151, QStringLiteral("Interest Income"),
                  interest);
    db.Execute(InterestCopy(clientData, QStringLiteral("Form 151"), QStringLiteral("Form 152"), interest));
    const QString dividends = QStringLiteral("[Group Name] = 'Dividend Income' and [Flag2] = TRUE or "
                                             "[Group Name] = 'S-Dividend Income' and [Flag2] = TRUE");
    // Setting the marks here leaves [Flag2] true on the rows it selected, so the same condition
    // still finds them for the copy.
    UpdateGroupId(clientData, QStringLiteral("Form 153"), true, 151, QStringLiteral("Dividend Income"),
                  dividends);
    db.Execute(DividendCopy(clientData, QStringLiteral("Form 151"), QStringLiteral("Form 153"), dividends));
    // The condition matches the copy's on the flag, and it runs only once the rows are in [Form
    // 151].
    db.Execute(QStringLiteral("DELETE FROM [Form 152] WHERE [Group Name] <> 'Foreign Accts or Trusts'  and "
                              "[Flag2] = TRUE"));
    db.Execute(QStringLiteral("DELETE FROM [Form 153] WHERE [Group Name] <> 'Foreign Accts or Trusts'  and "
                              "[Flag2] = TRUE"));
}

// Rebuilds [Form 151] when either current group ID differs from the one PreAnswer stored. For a
// facsimile PreAnswer stores these same IDs, so while they are unchanged the rebuild is skipped.
// The K-1 rows are written back in either case.
void CleanUp(CClientData &clientData)
{
    if (!clientData.KivBrandel &&
        (clientData.GetGroupID(181, QStringLiteral("Interest Income")) !=
             EntryNumber(clientData.GetMiscEntry(QStringLiteral("1099-INT Group ID"))) ||
         clientData.GetGroupID(182, QStringLiteral("Dividend Income")) !=
             EntryNumber(clientData.GetMiscEntry(QStringLiteral("1099-DIV Group ID"))))) {
        // Has to come before ReCreateB1, which would otherwise move the taxed rows as well.
        ClearB1TaxFlags(clientData);
        Database &db = clientData.CurrentDatabase();
        // These two are queries stored in the database and run by name, so renaming them there
        // breaks the export.
        db.Execute(QStringLiteral("Put New Interest Entries Where they Belong"));
        db.Execute(QStringLiteral("Put New Dividend Entries Where they Belong"));
        ReCreateB1(clientData);
    }
    WriteBackK1s(clientData);
}

// Looks for existing rows panel by panel and, where it finds some, stores the answers and button
// states they imply. The result tells whether any panel was answered; false does not mean nothing
// changed, since the group entries, prior-year totals and K-1 work rows are made regardless.
bool PreAnswer(CClientData &clientData)
{
    Database &db = clientData.CurrentDatabase();
    bool answered = false;
    auto preAnswer = [&](int panel) {
        clientData.PreAnswerPanel(InvestmentsCategory, panel);
        answered = true;
    };
    auto store = [&](const char *control, const char *value) {
        clientData.SetControlValue(InvestmentsTag, QLatin1String(control), QLatin1String(value));
    };
    // A stored group ID entry from the first group ID of the grid table, or
    // from the facsimile form's group.
    auto groupEntry = [&](const char *keyword, int facsimileForm, const char *group, const char *table) {
        // A facsimile takes the ID from the form's group, the same source CleanUp compares with;
        // otherwise it comes from the rows in the grid table.
        if (clientData.IsFacsimile()) {
            clientData.SetMiscEntry(QLatin1String(keyword),
                                    Variant(clientData.GetGroupID(facsimileForm, QLatin1String(group))));
            return;
        }
        auto rs = db.OpenRecordset(QStringLiteral("SELECT DISTINCT [Group ID] FROM [") + QLatin1String(table) +
                                       QStringLiteral("]"),
                                   dbOpenSnapshot);
        // Only the first ID is used. An empty table leaves the entry as it was.
        if (!rs->Eof())
            clientData.SetMiscEntry(QLatin1String(keyword), rs->value(0));
        rs->Close();
    };

    if (clientData.RecordsExist(QStringLiteral("[Form 152] WHERE [Group Name] = 'Interest Income'"))) {
        preAnswer(1);
        store("oppIntInc", "Y");
        store("cmdIntInc", "1");
        if (!clientData.KivBrandel)
            store("hdnchkIntIncProfmd", "1");
    }
    // CleanUp reads these entries by the same keywords, so the two places must be changed
    // together.
    groupEntry("1099-INT Group ID", 181, "Interest Income", "Form 152");
    groupEntry("1099-DIV Group ID", 182, "Dividend Income", "Form 153");
    for (const char *query : {"PreAnswer B2 Detail", "PreAnswer B3 Detail"})
        db.Execute(QLatin1String(query));
    TotalPriorYear(db, QStringLiteral("Form 153"), QStringLiteral("Dividend Income"),
                   {QStringLiteral("Ordinary Dividends - P"), QStringLiteral("Total Capital Gain Distribution - P"),
                    QStringLiteral("US Bond Interest Amount or Percent - P"), QStringLiteral("State NonTaxable - P"),
                    QStringLiteral("NonTaxable Dividends - P")});
    // Special interest of codes 3 to 7 is left out of the total.
    TotalPriorYear(db, QStringLiteral("Form 152"), QStringLiteral("Interest Income"),
                   {QStringLiteral("Savings/Loans Bank and Other - P"), QStringLiteral("US Bonds and Obligations - P"),
                    QStringLiteral("State NonTaxable - P"), QStringLiteral("Special Interest - P")},
                   [](Recordset &row, const QString &field) {
                       // A row with 200 of savings and 30 of special interest totals 200 under
                       // code 4 and 230 under code 1 or a blank code. CompareIncome leaves the
                       // same codes out of this year's side.
                       static const QStringList leftOut{"3", "4", "5", "6", "7"};
                       return field != QLatin1String("Special Interest - P") ||
                              !leftOut.contains(FieldText(row.value(QStringLiteral("Special Interest Code"))));
                   });

    if (clientData.RecordsExist(QStringLiteral("[Form 153] WHERE [Group Name] = 'Dividend Income'"))) {
        preAnswer(1);
        store("oppDivInc", "Y");
        store("cmdDivInc", "1");
        if (!clientData.KivBrandel)
            store("hdnchkDivIncProfmd", "1");
    }

    // Three sources can set this: the foreign group in either grid table, or a row in [Form 155]
    // further down. Panel 3 is therefore answered once, after all of them.
    bool foreign = clientData.RecordsExist(QStringLiteral("[Form 152] WHERE [Group Name] = 'Foreign Accts or Trusts'")) ||
                   clientData.RecordsExist(QStringLiteral("[Form 153] WHERE [Group Name] = 'Foreign Accts or Trusts'"));
    // Every foreign-account entity gets its 'General information' row.
    const int general = clientData.GetGroupID(155, QStringLiteral("General information"));
    {
        // The entities are collected and the recordset closed first, so the inserts below do not
        // run under an open read of the same table.
        QList<Variant> entities;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Entity] FROM [Form 155]"), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            entities << rs->value(0);
        rs->Close();
        for (const Variant &entity : entities) {
            // Setting [Entity] to itself changes nothing; the statement serves to count. No
            // affected record means the entity lacks its general row. An entity with three rows is
            // listed three times, but the first pass inserts the row and the other two find it.
            db.Execute(QStringLiteral("UPDATE [Form 155] SET [Entity] = [Entity] WHERE [Entity] = ? AND [Group ID] = ?"),
                       {entity, Variant(general)});
            if (db.RecordsAffected() == 0)
                db.Execute(QStringLiteral("INSERT INTO [Form 155] ([Group ID],[Group Name],[Entity]) "
                                          "VALUES(?,'General information',?)"),
                           {Variant(general), entity});
        }
    }
    if (clientData.RecordsExist(QStringLiteral("[Form 155] WHERE [Group Name] = 'General information'"))) {
        store("oppFinInt25orMore", "N");
        store("oppForIntoverLimit", "Y");
        store("cmdFBAcctOv", "1");
        foreign = true;
    }
    if (foreign)
        preAnswer(3);

    // Joining [Code] with '' turns null into an empty string, so one test covers a null and an
    // empty code.
    const bool interestExpense = clientData.RecordsExist(
        QStringLiteral("[Form 132] WHERE [Group Name] = 'Investment & Interest' AND "
                       "(([Code] = 'A') OR ([Code] & '' = '') OR ([Code] = 'E'))"));
    if (interestExpense) {
        store("oppInvIntExp", "Y");
        store("cmdInvIntExpense", "1");
        store("hdnchkInvIntExpProformaed", "1");
    }
    const bool expense =
        clientData.RecordsExist(QStringLiteral("[Form 133] WHERE [Group Name] = 'Misc Deductions' AND [X Code] = 'X'"));
    if (expense) {
        store("oppInvExp", "Y");
        store("cmdInvExpenseInfo", "1");
        store("hdnchkInvExpProformaed", "1");
    }
    // Expense rows of either kind are enough for panel 4, and it is answered once when both exist.
    if (interestExpense || expense)
        preAnswer(4);

    if (clientData.RecordsExist(QStringLiteral("[Form 191] WHERE [Group Name] = 'Stocks, Bonds Sales'"))) {
        preAnswer(5);
        store("cmdStockBondSec", "1");
    }
    // Installment sales live in [Form 194], which a template may not have yet.
    if (TableExists(db, QStringLiteral("Form 194")) &&
        clientData.RecordsExist(QStringLiteral("[Form 194] WHERE [Group Name] = 'Sale Information' AND "
                                               "ISNULL([Sale Number]) AND ([X If New Installment] <> 'X' OR "
                                               "[X If New Installment] & '' = '')"))) {
        // Installment sales can exist without any stock sales, so the panel is answered here too.
        // In the test above, null <> 'X' is not true, which is why a blank mark is asked for
        // separately.
        preAnswer(5);
        store("oppPriorSales", "Y");
        store("cmdPriorSales", "1");
    }

    // The K-1 sheets' work rows are made afresh from [K-1 Data].
    db.Execute(QStringLiteral("DELETE FROM [K-1 Junior]"));
    // The rows start as [Proformaed] and not [Written], which sends them down the disposition-only
    // path of WriteBackK1s, and they keep their entity number so that it can find them. The
    // brackets around the [FS] test let the optional code condition apply to both of its halves.
    db.Execute(QStringLiteral("INSERT INTO [K-1 Junior] ([Entity],[Code],[Name of Passthrough Entity],"
                              "[Employer ID Number],[X If 100% Disposition],[State],[TSJ],[Proformaed],[Written]) "
                              "SELECT [Entity],[Code],[Name of Passthrough Entity],[Employer ID Number],"
                              "[X If 100% Disposition],[State],[TSJ],True,False FROM [K-1 Data] WHERE "
                              "(ISNULL([FS]) OR [FS] = 'F')") +
               (clientData.FirmShowDetail ? QStringLiteral(" AND [Code] = 'E'") : QString()));
    bool k1 = false;
    const struct {
        const char *code;
        const char *question;
        const char *button;
    } kinds[] = {{"E", "oppEstatesTrusts", "cmdEstateTrust"},
                 {"P", "oppPartnership", "cmdPartnerships"},
                 {"S", "oppSCorp", "cmdSubSCorp"}};
    // The questions are answered from [K-1 Data] itself, so kinds that FirmShowDetail kept out of
    // the work rows are answered as well.
    for (const auto &kind : kinds) {
        if (!clientData.RecordsExist(QStringLiteral("[K-1 Data] WHERE (ISNULL([FS]) OR [FS] = 'F') AND [Code] = ?"),
                                     {Variant(QLatin1String(kind.code))}))
            continue;
        store(kind.question, "Y");
        store(kind.button, "1");
        k1 = true;
    }
    if (k1)
        preAnswer(6);

    if (clientData.RecordsExist(
            QStringLiteral("[Form 337] WHERE [Group Name] = 'Form 8814 - Report Childs Int & Div'")))
        preAnswer(7);
    return answered;
}

// Picks a code from the share of foreign tax in the income without special interest. For an amount
// of 1000.75, special interest of 200 and tax of 50, the base is 1000 - 200 = 800 and the rate
// 0.0625, giving "3"; a tax of 20 gives 0.025 and "2". Without tax, or with an amount under 1, the
// code is empty.
QString ForeignIncomeCode(double amount, double specialInterest, double foreignTax)
{
    const double whole = std::trunc(amount);
    if (whole == 0 || foreignTax == 0)
        return {};
    const double base = whole - specialInterest;
    // Income that is all special interest leaves nothing to divide by, so it takes the code used
    // for high rates.
    if (base == 0)
        return QStringLiteral("1");
    // The rate is worked out in single precision and compared as such.
    const double rate = double(float(foreignTax) / float(base));
    if (rate < 0.05)
        return QStringLiteral("2");
    // The upper limit belongs to "3", and so does a rate of exactly 0.05, which the test before
    // lets through.
    return rate <= 0.396 ? QStringLiteral("3") : QStringLiteral("1");
}

bool CarryoversExist(CClientData &clientData)
{
    return clientData.RecordsExist(QStringLiteral("[Form 191] WHERE [Group Name] = 'Capital Loss Carryovers'"));
}

// When no dependent has the number, the result keeps its default values; otherwise it holds true,
// the first name, the last name and the SSN, in that order.
DependentIdentity Dependent(CClientData &clientData, int number)
{
    DependentIdentity found;
    auto rs = clientData.CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT [First Name],[Last Name],[SSN],[Dependent Number] FROM [Form 101] WHERE "
                       "[Group Name] = 'Dependents' AND [Dependent Number] = ?"),
        dbOpenSnapshot, {Variant(number)});
    if (!rs->Eof())
        found = {true, rs->value(0), rs->value(1), rs->value(2)};
    rs->Close();
    return found;
}

// Only 1 means interest; any other value compares dividends. This year is summed from the separate
// amount columns, while the prior year is the single [Prior] column that PreAnswer totals.
IncomeComparison CompareIncome(CClientData &clientData, int intDiv)
{
    const bool interest = intDiv == 1;
    const QString rows = interest ? QStringLiteral("[Form 152] WHERE [Group Name] = 'Interest Income'")
                                  : QStringLiteral("[Form 153] WHERE [Group Name] = 'Dividend Income'");
    // `more` is put straight after the WHERE condition, so it has to begin with a space and AND.
    auto total = [&](const QString &field, const QString &more = QString()) {
        return clientData.GetTotal(rows + more, field);
    };
    IncomeComparison comparison;
    if (interest) {
        comparison.title = QStringLiteral("Two Year Comparison - Interest Income");
        // Forfeited, nominee, original issue discount, accrued interest and
        // bond premium (codes 3 to 7) are left out.
        if (total(QStringLiteral("[Special Interest]"),
                  QStringLiteral(" AND (([Special Interest Code] = '3') or ([Special Interest Code] = '4') or "
                                 "([Special Interest Code] = '5') or ([Special Interest Code] = '6') or "
                                 "([Special Interest Code] = '7'))")) != Currency())
            comparison.note = QStringLiteral("Note: This graph does not include forfeited interest, nominee interest, "
                                             "original issue discount, accrued interest, or amortizable bond premium.");
        // With 500 in savings, 100 in bonds and 40 of special interest, the total is 640 under
        // code 1; under code 4 it is 600 and the note above appears.
        comparison.thisYear =
            total(QStringLiteral("[Savings/Loans Bank and Other]")) + total(QStringLiteral("[US Bonds and Obligations]")) +
            total(QStringLiteral("[State NonTaxable]")) +
            total(QStringLiteral("[Special Interest]"),
                  QStringLiteral(" AND (([Special Interest Code] & '' = '') or ([Special Interest Code] = '1') or "
                                 "([Special Interest Code] = '2'))"));
    } else {
        comparison.title = QStringLiteral("Two Year Comparison - Dividend Income");
        // The 28% gains only decide whether the note is shown; adding them to the total would
        // count them twice.
        if (total(QStringLiteral("[28% Capital Gain Distribution]")) != Currency())
            comparison.note = QStringLiteral("Note: Amount of 28% rate gains are part of total capital gain "
                                             "distributions and therefore are not included in this graph.");
        comparison.thisYear = total(QStringLiteral("[Ordinary Dividends]")) +
                              total(QStringLiteral("[Total Capital Gain Distribution]")) +
                              total(QStringLiteral("[US Bond Interest Amount or Percent]")) +
                              total(QStringLiteral("[State NonTaxable]")) + total(QStringLiteral("[NonTaxable Dividends]"));
    }
    comparison.prior = total(QStringLiteral("[Prior]"));
    return comparison;
}

} // namespace Investments
