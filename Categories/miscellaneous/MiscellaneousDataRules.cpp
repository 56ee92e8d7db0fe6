/*
 * Turns the client database's rows into the texts and variants the Miscellaneous forms work with,
 * and back again. PreAnswer goes over imported rows and switches on what they call for; most other
 * functions load, save or look up one thing. The loss carryover and the refund use are each
 * written to two records, so their saves must go through the functions here. Federal payments
 * travel as a grid of texts: opening, saving and deleting them share one miscellaneous entry that
 * decides whether default due dates are filled in. The remaining functions are small decisions
 * that need no database.
 */
#include "Categories/miscellaneous/MiscellaneousDataRules.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/StateEstimateColumns.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/values/DateText.h"
#include "platform/values/TaxYear.h"
#include "platform/values/VbFunctions.h"

#include <algorithm>
#include <iterator>

namespace Miscellaneous {

namespace {

// The category's number as PreAnswerPanel expects it.
constexpr int Category = 7;
const QString FormTag = QStringLiteral("Misccat");
const QString OtherData = QStringLiteral("Other Data");
const QString FederalGroup = QStringLiteral("Federal Tax Payments");
// Despite its wording, true means payments were saved and the default dates must not be filled in
// again; unset or false means they may be.
const QString PreloadDates = QStringLiteral("Preload Estimate Dates");

// A question Yes and its detail button Partial.
void PreAnswerDetail(CClientData &clientData, const QString &question, const QString &button)
{
    clientData.SetControlValue(FormTag, question, QStringLiteral("Y"));
    clientData.SetControlValue(FormTag, button, QStringLiteral("1"));
}

// A text of blanks counts as empty, but a zero amount does not: it is a value the user gave.
bool Empty(const Variant &value)
{
    return value.isNull() || value.isEmpty() || FieldText(value).trimmed().isEmpty();
}

// A blank cell becomes Null, not zero, so that a payment left out stays distinct from a payment of
// 0.
Variant AmountOf(const QString &text)
{
    return text.trimmed().isEmpty() ? Variant::null() : Variant(CCur(Variant(text)));
}

// Amounts get two decimals whatever their stored type, so 1500 reads "1500.00"; Null gives an
// empty text.
QString TextOf(const Variant &value)
{
    if (value.isNull())
        return {};
    if (value.type() == Variant::Type::Currency || value.type() == Variant::Type::Double)
        return Format(value, QStringLiteral("0.00"));
    return value.toString();
}

// A date alone is enough, so a row with only a due date is kept when the payments are saved.
bool HoldsData(const GridPayment &payment)
{
    return !payment.amount.trimmed().isEmpty() || !payment.date.trimmed().isEmpty();
}

} // namespace

// Each block tests for imported rows, answers the matching detail question and then turns on the
// panel that holds it. Panels with several questions are turned on once, when at least one of them
// has rows.
bool PreAnswer(CClientData &clientData)
{
    Database &db = clientData.CurrentDatabase();
    const auto exists = [&clientData](const char *criteria) {
        return clientData.RecordsExist(QString::fromUtf8(criteria));
    };
    bool any = false;
    // Panels are turned on through this helper alone, so the returned flag cannot miss one.
    const auto panel = [&](int index) {
        clientData.PreAnswerPanel(Category, index);
        any = true;
    };

    // Imported refunds without an amount leave the list.
    db.Execute(QStringLiteral("UPDATE [Form 299] SET [Group Name] = 'L-State & Local Tax Refunds' WHERE [Group Name] "
                              "= 'State & Local Tax Refunds' AND ISNULL([State Income Tax Refund])"));
    // This must follow the update above: a refund without an amount now bears the 'L-' group name
    // and no longer turns on panel 1.
    const bool refunds = exists("[Form 299] WHERE [Group Name] = 'State & Local Tax Refunds'");
    const bool priorYear = exists("[Form 299] WHERE [Group Name] = 'Prior Year Info'");
    if (priorYear)
        PreAnswerDetail(clientData, QStringLiteral("oppItemizeLstYr"), QStringLiteral("cmdItemizeLstYr"));
    if (refunds || priorYear)
        panel(1);

    // Joining with '' makes a Null mark compare like an empty one. Without it, rows whose mark is
    // Null would match neither this test nor the next.
    if (exists("[Form 291] WHERE [Group Name] = 'Alimony' AND [X if Alimony Rec] & '' = ''"))
        panel(3);
    if (exists("[Form 291] WHERE [Group Name] = 'Alimony' AND [X If Alimony Rec] = 'X'"))
        panel(4);

    const bool federal = exists("[Form 332] WHERE [Group Name] = 'Federal Tax Payments'");
    if (federal)
        PreAnswerDetail(clientData, QStringLiteral("oppFedEstPayments"), QStringLiteral("cmdFedEstPayments"));
    const bool states = exists("[State Tax Info]");
    if (states)
        PreAnswerDetail(clientData, QStringLiteral("oppStateTaxInfo"), QStringLiteral("cmdStateTaxInfo"));
    if (federal || states)
        panel(5);

    // Code '6' is the student loan row, which shares this group but belongs to panel 2 below. A
    // Null code counts as other income because it is joined with ''.
    const bool otherIncome =
        exists("[Form 291] WHERE [Group Name] = 'Other Income and Adjustments' AND ([Code] & '') <> '6'");
    if (otherIncome) {
        clientData.SetMiscEntry(QStringLiteral("Other Income Proformaed"), true);
        PreAnswerDetail(clientData, QStringLiteral("oppOtherIncome"), QStringLiteral("cmdOtherIncome"));
    }
    const bool unemployment = exists("[Form 291] WHERE [Group Name] = 'Unemployment'");
    if (unemployment)
        PreAnswerDetail(clientData, QStringLiteral("oppUnemploymt"), QStringLiteral("cmdUnemploymt"));
    if (otherIncome || unemployment)
        panel(6);

    if (exists("[Form 491] WHERE [Group Name] = 'Direct Deposit Info'"))
        panel(7);

    const bool adoption = exists("[Form 323] WHERE [Group Name] = 'Adoption Expenses'");
    if (adoption)
        PreAnswerDetail(clientData, QStringLiteral("oppAdoption"), QStringLiteral("cmdAdoption"));
    const bool studentLoan = exists("[Form 291] WHERE [Group Name] = 'Other Income and Adjustments' AND [Code] = '6'");
    if (studentLoan) {
        PreAnswerDetail(clientData, QStringLiteral("oppStudentLoan"), QStringLiteral("cmdStudentLoan"));
        clientData.SetMiscEntry(QStringLiteral("Student Loan Proformaed"), true);
    }
    const bool education = exists("[Form 324] WHERE [Group Name] = 'Education Credits'");
    if (education) {
        PreAnswerDetail(clientData, QStringLiteral("oppEducation"), QStringLiteral("cmdEducation"));
        // Only credits without a code get '1'; a code that came with the import is kept.
        db.Execute(QStringLiteral("UPDATE [Form 324] SET [Education Credit Code] = '1' WHERE [Group Name] = "
                                  "'Education Credits' AND ISNULL([Education Credit Code])"));
        // A credit without a dependent number belongs to the taxpayer or the spouse, so its
        // printed owner follows [TSJ].
        db.Execute(QStringLiteral("UPDATE [Form 324] SET [Print TSJ] = [TSJ] WHERE [Group Name] = 'Education Credits' "
                                  "AND ISNULL([Dependent Number])"));
    }
    if (adoption || studentLoan || education)
        panel(2);

    if (clientData.IsFacsimile())
        clientData.SetMiscEntry(QStringLiteral("Other Income Group ID"),
                                clientData.GetGroupID(183, QStringLiteral("Other Income and Adjustments")));
    return any;
}

Variant LoadNolCarryover(CClientData &clientData)
{
    // Record lists alternate field name and value, so the value read comes back at index 1, behind
    // its name.
    QList<Variant> box{QStringLiteral("79"), Variant::null()};
    // The box holds text, so it is tested before conversion: "1500.00" is returned as the amount
    // 1500, while blank or non-numeric text falls through to the form 291 row.
    if (clientData.GetFormRecord(300, OtherData, box) && !Empty(box[1]) && IsNumeric(box[1]))
        return CCur(box[1]);
    QList<Variant> row{QStringLiteral("Amount"), Variant::null()};
    if (clientData.GetFormRecord(291, QStringLiteral("NOLCarryover"), row) && !row[1].isNull())
        return row[1];
    return Variant::null();
}

void SaveNolCarryover(CClientData &clientData, const Variant &amount)
{
    // Blank text deletes as well as Null. Both records have to go, because loading would otherwise
    // find the amount again in the one that was left.
    if (Empty(amount)) {
        clientData.DeleteFormRecord(291, QStringLiteral("NOLCarryover"));
        clientData.DeleteFormRecord(300, OtherData, QStringLiteral("79"));
        return;
    }
    clientData.SetFormRecord(291, QStringLiteral("NOLCarryover"), {QStringLiteral("Amount"), amount});
    // The row keeps the amount as given, the box its text form, such as "1500.00".
    clientData.SetFormRecord(300, OtherData, {QStringLiteral("79"), Variant(TextOf(amount))});
}

Variant LoadRefundUse(CClientData &clientData)
{
    QList<Variant> box{QStringLiteral("40"), Variant::null()};
    if (clientData.GetFormRecord(331, OtherData, box))
        return box[1];
    return Variant::null();
}

void SaveRefundUse(CClientData &clientData, const Variant &code)
{
    // Both records are written in the same call so they cannot disagree; loading reads only the
    // first of them.
    clientData.SetFormRecord(331, OtherData, {QStringLiteral("40"), code});
    clientData.SetFormRecord(332, QStringLiteral("Miscellaneous"), {QStringLiteral("Refund Use"), code});
}

std::optional<Variant> RefundUseEntry(const Variant &stored)
{
    // This test comes before trimming on purpose. An empty text means no choice was stored,
    // whereas a single blank is a stored choice and passes on to the next test: "" gives no value,
    // " " gives " ".
    if (stored.isNull() || stored.isEmpty() || stored.toString().isEmpty())
        return std::nullopt;
    const QString text = stored.toString().trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return Variant(QStringLiteral(" "));
    if (text == QLatin1String("1") || text == QLatin1String("4"))
        return Variant(text);
    // Null here differs from no value above: it is written back by CopyRefundUse and so clears an
    // unknown code such as "7".
    return Variant::null();
}

void CopyRefundUse(CClientData &clientData)
{
    // Saving rewrites box 40 as well as the row, so a stored "0" becomes a blank in both. When
    // there is no value, neither record is touched.
    if (const std::optional<Variant> code = RefundUseEntry(LoadRefundUse(clientData)))
        SaveRefundUse(clientData, *code);
}

int RefundYearIndex(const QString &taxYear)
{
    // The captions are compared whole and by their last two digits. With "2000", "1999" and "1998"
    // as captions, "99" matches the second one and gives 1.
    const QString year = taxYear.trimmed();
    const QStringList years{YearCaption(1), YearCaption(2), YearCaption(3)};
    for (int i = 0; i < years.size(); ++i)
        if (year == years[i] || year == years[i].right(2))
            return i;
    return -1;
}

QString CityAndZip(const QString &city, const QString &zip)
{
    return city + QStringLiteral(", ") + zip;
}

int SheetTextWidth(bool married, bool withPrior)
{
    if (married)
        return withPrior ? 25 : 35;
    return withPrior ? 39 : 53;
}

QStringList DueDates(Database &db, const QString &stateCode, const QString &stateName)
{
    QStringList dates;
    auto read = [&](const QString &code, const QString &name) {
        // Rows without a due date are passed over, so the list may be shorter than the number of
        // rows.
        auto rs = db.OpenRecordset(
            QStringLiteral("SELECT [Due Date] FROM [State Due Dates] WHERE [State Code] = ? AND [State Name] = ?"),
            dbOpenSnapshot, {Variant(code), Variant(name)});
        for (; !rs->Eof(); rs->MoveNext())
            if (!rs->value(0).isNull())
                dates.append(Format(rs->value(0), QStringLiteral("mm/dd/yy")));
        rs->Close();
    };
    read(stateCode, stateName);
    // The default is used only when the state has no date at all; a partly filled state is not
    // topped up from it.
    if (dates.isEmpty())
        read(QStringLiteral("XX"), QStringLiteral("Default"));
    return dates;
}

QStringList FederalDueDates(Database &db)
{
    return DueDates(db, QStringLiteral("XX"), QStringLiteral("Default"));
}

// The shorter of the two lists sets the end, and a date already in the grid is never replaced.
void FillDueDates(QList<GridPayment> &grid, const QStringList &dates)
{
    for (int r = 0; r < dates.size() && r < grid.size(); ++r)
        if (grid[r].date.trimmed().isEmpty())
            grid[r].date = dates[r];
}

QList<GridPayment> LoadFederalPayments(CClientData &clientData)
{
    // The grid starts with all its rows blank, so callers can index up to PaymentRows even when
    // nothing is stored.
    QList<GridPayment> grid(PaymentRows);
    auto rs = clientData.CurrentDatabase().OpenRecordset(
        QStringLiteral("Select * FROM [Form 332] WHERE [Group Name] = 'Federal Tax Payments'"), dbOpenSnapshot);
    // The counter runs on across stored rows: Payment 3 of the second stored row lands at index 6.
    // Both loops test it, so surplus stored payments are left out instead of running past the
    // grid.
    int r = 0;
    for (; !rs->Eof() && r < PaymentRows; rs->MoveNext())
        for (int i = 1; i <= 4 && r < PaymentRows; ++i, ++r)
            grid[r] = {TextOf(rs->value(QStringLiteral("Payment %1").arg(i))),
                       FieldText(rs->value(QStringLiteral("Date %1").arg(i)))};
    rs->Close();
    return grid;
}

QList<GridPayment> OpenFederalPayments(CClientData &clientData)
{
    QList<GridPayment> grid = LoadFederalPayments(clientData);
    const Variant preloaded = clientData.GetMiscEntry(PreloadDates);
    // Once payments were saved, a blank date is the user's own choice and stays blank. Until then
    // the first four defaults go in beside whatever is already stored.
    if (preloaded.isNull() || preloaded.isEmpty() || !CBool(preloaded))
        FillDueDates(grid, FederalDueDates(clientData.CurrentDatabase()).mid(0, 4));
    return grid;
}

namespace {

// A date the grid shows without its year (month and day) is kept in the
// tax year, as every such date is, written as the due dates are: "06/15"
// as "06/15/01".
QString StoredPaymentDate(const QString &shown)
{
    const QString date = shown.trimmed();
    double serial = 0;
    // Only a date with exactly one slash is completed. "06/15/01" has two and is returned as
    // typed, as is text that cannot be read as a date.
    if (date.count(QLatin1Char('/')) != 1 || !ParseDateText(date, serial))
        return date;
    return Format(Variant::fromDateSerial(serial), QStringLiteral("mm/dd/yy"));
}

} // namespace

// Existing rows are reused in the order they are read, new ones are added when they run out, and
// leftovers are deleted. The three helpers below therefore have to be called in turn: start, put,
// finish.
void SaveFederalPayments(CClientData &clientData, const QList<GridPayment> &grid)
{
    const int groupId = clientData.GetGroupID(332, FederalGroup);
    auto rs = clientData.CurrentDatabase().OpenRecordset(
        QStringLiteral("Select * FROM [Form 332] WHERE [Group Name] = 'Federal Tax Payments'"), dbOpenDynaset);
    // Past the last stored row a new one is added and given its group name and ID, without which
    // the loading query would not find it; otherwise the current row is overwritten in place.
    const auto startRow = [&] {
        if (rs->Eof()) {
            rs->AddNew();
            rs->setValue(QStringLiteral("Group Name"), FederalGroup);
            rs->setValue(QStringLiteral("Group ID"), groupId);
        } else {
            rs->Edit();
        }
    };
    const auto put = [&](int slot, const GridPayment &payment) {
        rs->setValue(QStringLiteral("Payment %1").arg(slot), AmountOf(payment.amount));
        rs->setValue(QStringLiteral("Date %1").arg(slot), Variant(StoredPaymentDate(payment.date)));
    };
    // Moving on after the update makes the next start take the following stored row. At the end
    // there is nothing to move to, and the next start adds another row.
    const auto finishRow = [&] {
        rs->Update();
        if (!rs->Eof())
            rs->MoveNext();
    };

    // The first stored row takes grid rows 1 to 4 as they are.
    startRow();
    // A grid shorter than four rows is allowed: value() yields a blank payment for a missing
    // index.
    for (int i = 0; i < 4; ++i)
        put(i + 1, grid.value(i));
    finishRow();

    // Counts the payments put into the open stored row; 0 means no row is open. If indexes 4, 6
    // and 9 hold data, they become payments 1, 2 and 3 of the second stored row.
    int slot = 0;
    for (int r = 4; r < grid.size() && r < PaymentRows; ++r) {
        if (!HoldsData(grid[r]))
            continue;
        // A row is opened only when there is a payment for it, so blank grid rows create no empty
        // stored rows.
        if (slot == 0)
            startRow();
        put(++slot, grid[r]);
        if (slot == 4) {
            finishRow();
            slot = 0;
        }
    }
    if (slot > 0) {
        // A partly filled row has its remaining slots blanked, because a reused row still holds
        // the payments of the last save there.
        while (slot < 4)
            put(++slot, {});
        finishRow();
    }
    // Stored rows not reached above hold old payments that would come back on the next load.
    for (; !rs->Eof(); rs->MoveNext())
        rs->Delete();
    rs->Close();
    // Set even when the grid was blank, so that dates the user cleared are not filled in again.
    clientData.SetMiscEntry(PreloadDates, true);
}

void DeleteFederalPayments(CClientData &clientData)
{
    clientData.CurrentDatabase().Execute(
        QStringLiteral("DELETE * FROM [Form 332] WHERE [Group Name] = 'Federal Tax Payments'"));
    // Clearing the entry lets OpenFederalPayments fill in the default dates again.
    clientData.SetMiscEntry(PreloadDates, false);
}

bool ExtensionComplete(const QList<ExtensionPayment> &payments)
{
    bool anyValue = false;
    // One half-filled payment fails the whole check, whatever the others hold. An amount with its
    // date beside a blank pair passes; an amount alone, or nothing at all, does not.
    for (const ExtensionPayment &payment : payments) {
        const bool amount = !Empty(payment.amount);
        const bool date = !Empty(payment.date);
        if (amount != date)
            return false;
        anyValue = anyValue || amount;
    }
    return anyValue;
}

bool StateExtensionComplete(bool showSpouse, bool showDates, const ExtensionPayment &taxpayer,
                            const ExtensionPayment &spouse)
{
    // The spouse's payment is checked only when shown, so values left in hidden boxes cannot block
    // or complete the form.
    if (showDates)
        return showSpouse ? ExtensionComplete({taxpayer, spouse}) : ExtensionComplete({taxpayer});
    // Without dates an amount is the whole payment.
    return !Empty(taxpayer.amount) || (showSpouse && !Empty(spouse.amount));
}

QString WithholdingCode(const Variant &federal, const Variant &state)
{
    // Emptiness is tested first so that a blank box is never converted to an amount.
    const auto nonZero = [](const Variant &value) { return !Empty(value) && CCur(value) != Currency(); };
    return nonZero(federal) || nonZero(state) ? QStringLiteral("3") : QString();
}

int NextNdNumber(Database &db)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [ND Number] FROM [Form 323] WHERE [Group Name] = "
                                              "'Non-Dependents' AND NOT ISNULL([ND Number]) ORDER BY [ND Number] ASC"),
                               dbOpenSnapshot);
    // Numbers run downwards, and the ascending order puts the lowest first: with -3, -2 and -1
    // stored, the next is -4. The cap at -1 keeps the result negative even if a positive number is
    // stored, since the sign tells non-dependents from dependents.
    const int next = rs->Eof() ? -1 : std::min(-1, CLng(rs->value(0)) - 1);
    rs->Close();
    return next;
}

namespace {

// The people a query reads: first names with their numbers.
QList<NumberedPerson> ReadPeople(Database &db, const QString &sql)
{
    // Queries must select the name first and the number second. People without a number are left
    // out, as a list entry could not refer to them.
    QList<NumberedPerson> people;
    auto rs = db.OpenRecordset(sql, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        if (!rs->value(1).isNull())
            people.append({FieldText(rs->value(0)), int(CLng(rs->value(1)))});
    rs->Close();
    return people;
}

} // namespace

QList<NumberedPerson> Dependents(Database &db)
{
    return ReadPeople(db, QStringLiteral("SELECT [First Name], [Dependent Number] FROM [Form 101] WHERE [Group Name] = 'Dependents'"));
}

QList<NumberedPerson> NonDependents(Database &db)
{
    return ReadPeople(db, QStringLiteral("SELECT [First Name], [ND Number] FROM [Form 323] WHERE [Group Name] = 'Non-Dependents'"));
}

QList<Variant> NonDependentDetails(Database &db, int ndNumber)
{
    // The four values follow the order of the selected columns, which frmAdoptExp relies on when
    // it copies them by position. An unknown number leaves them all Null.
    QList<Variant> details(4, Variant::null());
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [First Name], [Last Name], [DOB], [SSN], [ND NUmber] FROM [Form 323] WHERE "
                                              "[Group Name] = 'Non-Dependents' AND [ND Number] = ?"),
                               dbOpenSnapshot, {Variant(ndNumber)});
    if (!rs->Eof())
        for (int i = 0; i < 4; ++i)
            details[i] = rs->value(i);
    rs->Close();
    return details;
}

bool PriorStateEstimatesExist(CClientData &clientData, const QString &stateName)
{
    return clientData.RecordsExist(QStringLiteral("[State Estimated Payments] WHERE [State Name] = ? AND [Proformaed]"),
                                   {Variant(stateName)});
}

void DeleteStateEstimates(Database &db, const QString &stateName)
{
    db.Execute(QStringLiteral("DELETE * FROM [State Estimated Payments] WHERE [State Name] = ?"), {Variant(stateName)});
}

void MarkStateEstimatesTyped(Database &db, const QString &stateName, const QString &stateCode)
{
    // Clearing this mark means PriorStateEstimatesExist no longer finds the state. The update
    // after it covers all of the state's rows, not just those that were marked.
    db.Execute(QStringLiteral("UPDATE [State Estimated Payments] SET [Proformaed] = False WHERE [State Name] = ? AND [Proformaed]"),
               {Variant(stateName)});
    db.Execute(QStringLiteral("UPDATE [State Estimated Payments] SET [State Code] = ? WHERE [State Name] = ?"),
               {Variant(stateCode), Variant(stateName)});
}

QStringList StateCandidates(const QString &stateNames, const QStringList &listed)
{
    // Names are compared whole, so leaving out plain "New Hampshire" does not drop the two longer
    // entries appended below.
    static const QStringList skipped{
        QStringLiteral("Overseas Military"), QStringLiteral("Various"),      QStringLiteral("Canal Zone"),
        QStringLiteral("Guam"),              QStringLiteral("Ontario"),      QStringLiteral("Other Territories"),
        QStringLiteral("Puerto Rico"),       QStringLiteral("Foreign Countries"), QStringLiteral("Virgin Islands"),
        QStringLiteral("Alaska"),            QStringLiteral("Florida"),      QStringLiteral("Nevada"),
        QStringLiteral("South Dakota"),      QStringLiteral("Texas"),        QStringLiteral("Washington"),
        QStringLiteral("Wyoming"),           QStringLiteral("New Hampshire")};
    QStringList names = stateNames.split(QLatin1Char('\t'));
    names << QStringLiteral("New Hampshire (Interest and Dividends)") << QStringLiteral("New Hampshire (Business Profits)");
    QStringList candidates;
    for (const QString &name : names) {
        // Checking the candidates gathered so far drops repeated names; the order of the given
        // list is kept.
        if (name.trimmed().isEmpty() || skipped.contains(name, Qt::CaseInsensitive) ||
            listed.contains(name, Qt::CaseInsensitive) || candidates.contains(name, Qt::CaseInsensitive))
            continue;
        candidates.append(name);
    }
    return candidates;
}

bool IsHomeStateEntry(const QString &candidate, const QString &homeStateName)
{
    // Without a known home state nothing may match, not even an empty candidate.
    if (homeStateName.isEmpty())
        return false;
    // The part in parentheses is cut off before comparing: "New Hampshire (Business Profits)" is
    // compared as "New Hampshire".
    const int open = candidate.indexOf(QStringLiteral(" ("));
    const QString base = open >= 0 ? candidate.left(open) : candidate;
    return base.compare(homeStateName, Qt::CaseInsensitive) == 0;
}

QString StateCodeOf(const QString &stateName)
{
    // Both entries carry a suffix that is not part of a state's name, so they are answered before
    // the lookup.
    if (stateName.contains(QStringLiteral("New Hampshire"), Qt::CaseInsensitive))
        return QStringLiteral("NH");
    return Resources::ToggleStateCode(stateName);
}

StateExtensionBoxes LoadStateExtensionBoxes(Database &db, const QString &stateName)
{
    // The table holds box numbers; a Null or 0 means the return has no such box. If a state has
    // several rows, the last one with a value decides for each column.
    qint32 amount = 0, date = 0, spouseAmount = 0, spouseDate = 0;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Extension Box], [Extension Date Box], [Extension-S Box], "
                                              "[Extension Date-S Box] FROM [State Form Info] WHERE [State Name] = ?"),
                               dbOpenSnapshot, {Variant(stateName)});
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto take = [&](int column, qint32 &into) {
            if (!rs->value(column).isNull())
                into = CLng(rs->value(column));
        };
        take(0, amount);
        take(1, date);
        take(2, spouseAmount);
        take(3, spouseDate);
    }
    rs->Close();
    return {amount != 0, date != 0, spouseAmount != 0, spouseDate != 0};
}

EstimateLayout EstimateLayoutFor(const QString &stateCode, bool married)
{
    const QString code = stateCode.trimmed().toUpper();
    // The one-box states' layouts, in the state table's order.
    constexpr EstimateLayout oneBoxLayouts[] = {EstimateLayout::Tennessee, EstimateLayout::Utah};
    // This checks the number of entries only. Their order must be kept in step by hand, since the
    // loop below pairs them by index.
    static_assert(std::size(oneBoxLayouts) == std::size(StateEstimateColumns::OneBoxStates));
    // The one-box states come first because their layout does not depend on marital status; the
    // tests after this apply to married clients only.
    for (size_t i = 0; i < std::size(oneBoxLayouts); ++i)
        if (code == QLatin1String(StateEstimateColumns::OneBoxStates[i].code))
            return oneBoxLayouts[i];
    if (married && StateEstimateColumns::Among(StateEstimateColumns::OwnReturnStates, code))
        return EstimateLayout::OwnReturns;
    if (married && StateEstimateColumns::Among(StateEstimateColumns::ThreePersonStates, code))
        return EstimateLayout::ThreePersons;
    return EstimateLayout::Single;
}

// Each person or group takes two columns, an amount and a date, so one, two and three of them give
// 2, 4 and 6.
int EstimateColumns(EstimateLayout layout)
{
    switch (layout) {
    case EstimateLayout::Tennessee:
    case EstimateLayout::Utah:
        return 0;
    case EstimateLayout::Single:
        return 2;
    case EstimateLayout::OwnReturns:
        return 4;
    case EstimateLayout::ThreePersons:
        return 6;
    }
    // Reached only by a value outside the enumeration, which is treated like the single layout.
    return 2;
}

} // namespace Miscellaneous
