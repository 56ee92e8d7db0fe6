/*
 * Supplies the choice lists and decision rules for asset, vehicle, home office and business
 * entries, and reads and writes the client database rows behind them. The choice and status
 * functions work on their arguments alone; the others take a CClientData and go through its
 * current database or its form record calls, with values bound as parameters. Vehicles span two
 * tables: a list row and vehicle details in Form 138, and an asset row in Form 420 tied to them by
 * entity and asset number. A list entity must therefore exist before an asset row is made under
 * it. Empty text is mostly stored as Null.
 */
#include "Categories/assets/AssetDataRules.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

namespace Assets {

namespace {

// The rows of one list entry; the entry's number is bound.
const QString OfEntity = QStringLiteral("[Entity] = ?");

// A freshly opened recordset stands on its first row, so being at the end already means there is
// none. The parameters fill the question marks in order.
bool RowsExist(CClientData &clientData, const QString &sql, const QList<Variant> &parameters)
{
    auto rs = clientData.CurrentDatabase().OpenRecordset(sql, dbOpenSnapshot, parameters);
    const bool found = !rs->Eof();
    rs->Close();
    return found;
}

// A text as a field takes it: empty is none.
Variant TextOrNull(const QString &text) { return text.isEmpty() ? Variant::null() : Variant(text); }

} // namespace

QList<CodedEntry> DepreciationMethods(int parentForm)
{
    QList<CodedEntry> methods{
        {QStringLiteral("MACRS - 150% Declining Balance"), QStringLiteral("ME")},
        {QStringLiteral("MACRS - Based on Accumulated Depreciation"), QStringLiteral("M")},
        {QStringLiteral("MACRS - Straight Line"), QStringLiteral("MSL")},
        {QStringLiteral("Alternative Depreciation System"), QStringLiteral("ADS")},
        {QStringLiteral("ACRS - Based on Accumulated Depreciation"), QStringLiteral("R")},
        {QStringLiteral("Straight-Line"), QStringLiteral("SL")},
        {QStringLiteral("Amortization"), QStringLiteral("A")},
        {QStringLiteral("Land"), QStringLiteral("L")},
        {QString(), QString()},
    };
    // Text and code move together, so for this parent "M" is offered first and "ME" second; the
    // other parents get the order above.
    if (parentForm == BusinessParent)
        methods.swapItemsAt(0, 1);
    return methods;
}

QList<AssetType> AssetTypes(int parentForm)
{
    QList<AssetType> types{
        {QStringLiteral("Computer software"), 30},
        {QStringLiteral("Computer equipment"), 50},
        {QStringLiteral("Typewriters, calculators, copiers, and photocopiers"), 50},
    };
    if (parentForm == FarmParent)
        types += {
            {QStringLiteral("Tractors, combines, trailers, logging machinery & equipment"), 50},
            {QStringLiteral("Business equipment and furniture"), 70},
            {QStringLiteral("Machinery & equipment, grain bins, fences"), 70},
            {QStringLiteral("Fruit & nut bearing trees, vines and bushes"), 100},
            {QStringLiteral("Cattle,  breeding or dairy"), 50},
            {QStringLiteral("General horse"), 70},
            {QStringLiteral("Work or breeding horse placed in service when 12 years or older"), 30},
            {QStringLiteral("Work or breeding horse placed in service when less than 12 years"), 70},
            {QStringLiteral("Race horse"), 30},
            {QStringLiteral("Hogs,  breeding"), 30},
            {QStringLiteral("Sheep or goats, breeding"), 50},
            {QStringLiteral("Single purpose structure"), 100},
            {QStringLiteral("Other farm buildings"), 200},
        };
    else if (parentForm == BusinessParent)
        types += {
            {QStringLiteral("Business equipment and furniture"), 70},
            {QStringLiteral("Equipment (instruments, tools, etc.)"), 70},
            {QStringLiteral("Carpet"), 70},
            {QStringLiteral("Residential real property"), 275},
            {QStringLiteral("Nonresidential real property"), 390},
            {QStringLiteral("Improvements - Capital or Leasehold"), 390},
        };
    else if (parentForm == RentalParent)
        types += {
            {QStringLiteral("Other rental business equipment"), 70},
            {QStringLiteral("Residential rental property appliances, furniture & carpet"), 70},
            {QStringLiteral("Land improvements (fences, sidewalks, sewers, landscaping)"), 150},
            {QStringLiteral("Residential real property"), 275},
            {QStringLiteral("Nonresidential real property"), 390},
            {QStringLiteral("Improvements - Capital or Leasehold"), 390},
        };
    // Added for every parent form, including one that matches none of the branches above. The last
    // entry is the blank choice.
    types += {{Land, 0}, {Franchise, 0}, {QStringLiteral("Other"), 0}, {QString(), 0}};
    return types;
}

// Gives a life only for three property types and a valid date, and nothing otherwise. The types
// are recognised by their exact text, so rewording one in AssetTypes without changing it here
// would silently end its date rule.
std::optional<double> LifeByDateInService(const QString &type, const QDate &inService)
{
    if (!inService.isValid())
        return std::nullopt;
    // The boundary day belongs to the shorter life: 31 December 1988 gives 7 and 1 January 1989
    // gives 10.
    if (type == QLatin1String("Single purpose structure"))
        return inService > QDate(1988, 12, 31) ? 10.0 : 7.0;
    double base = 0;
    if (type == QLatin1String("Nonresidential real property")) {
        // This cut-off applies to nonresidential property alone, so it is settled before the dates
        // both real property types share.
        if (inService >= QDate(1993, 5, 13))
            return 39.0;
        base = 31.5;
    } else if (type == QLatin1String("Residential real property")) {
        base = 27.5;
    } else {
        return std::nullopt;
    }
    // The dates are tested from latest to earliest, and each test relies on the ones above having
    // failed. Residential property gets 27.5 for 1990, 19 for 1 June 1985 and 18 for 1 April 1984;
    // nonresidential property differs only in getting 31.5 for 1990.
    if (inService >= QDate(1987, 1, 1))
        return base;
    if (inService >= QDate(1985, 5, 8))
        return 19.0;
    if (inService >= QDate(1984, 3, 15))
        return 18.0;
    return 40.0;
}

// The order is part of the contract, because IsNonVehicleListedType goes by position. Insert or
// move an entry and its indexes must follow.
QList<CodedEntry> ListedPropertyTypes()
{
    return {
        {QStringLiteral("Auto - Subject to limits"), QStringLiteral("A")},
        {QStringLiteral("Auto - Not subject to limits"), QStringLiteral("N")},
        {QStringLiteral("Auto - Electric"), QStringLiteral("E")},
        {QStringLiteral("Auto - Leased"), QStringLiteral("L")},
        {QStringLiteral("Investment use"), QStringLiteral("I")},
        {QStringLiteral("Other (Computer, Cell Phone)"), QStringLiteral("X")},
        {QStringLiteral(" "), QString()},
    };
}

// Counting from 0, these are "Investment use" and "Other (Computer, Cell Phone)" in
// ListedPropertyTypes. The blank entry at 6 and a negative index for no selection both give false.
bool IsNonVehicleListedType(int index) { return index == 4 || index == 5; }

QList<CodedEntry> PropertySections()
{
    return {
        {QStringLiteral("Section 1231 Property"), QStringLiteral("1231")},
        {QStringLiteral("Section ORD  Property"), QStringLiteral("ORD")},
        {QStringLiteral("Section 1244 Property"), QStringLiteral("1244")},
        {QStringLiteral("Section 1245 Property"), QStringLiteral("1245")},
        {QStringLiteral("Section 1250 Property"), QStringLiteral("1250")},
        {QStringLiteral("Section 1252 Property"), QStringLiteral("1252")},
        {QStringLiteral("Section 1254 Property"), QStringLiteral("1254")},
        {QStringLiteral("Section 1255 Property"), QStringLiteral("1255")},
        {QString(), QString()},
    };
}

// --- Depreciable assets -----------------------------------------------------------

bool ListedPropertyExists(CClientData &clientData, qint64 parentEntity, qint64 assetNumber)
{
    // The brackets around the OR are needed: AND binds tighter, and without them a 'Listed
    // Property' row of any asset would count as found.
    return RowsExist(clientData,
                     QStringLiteral("SELECT [Asset Number] FROM [Form 422] WHERE ([Group Name] = 'Listed Property' OR "
                                    "[Group Name] = 'Non Repeating Questions') AND [Parent Entity] = ? AND [Asset Number] = ?"),
                     {Variant(qint32(parentEntity)), Variant(qint32(assetNumber))});
}

// The checked state counts only when the entry is not blank, giving 2 if checked and 1 if not. A
// blank entry with exactly one asset gives 1 once the general questions are answered, and
// otherwise 0 with both flags set. Blank with no asset or several gives 0 with only the first
// flag, whatever the general answer.
ListedOutcome ListedPropertyOutcome(bool blank, bool completeChecked, int assets, bool generalAnswered)
{
    if (!blank)
        return {completeChecked ? 2 : 1, false, false};
    if (assets == 1)
        return generalAnswered ? ListedOutcome{1, false, false} : ListedOutcome{0, true, true};
    return {0, true, false};
}

// Rental, business and farm parents have a field; any other gives an empty string, which a caller
// must test for before using it as a field name.
QString DisposalParentField(int parentForm)
{
    switch (parentForm) {
    case RentalParent:
        return QStringLiteral("Sch E Entity");
    case BusinessParent:
        return QStringLiteral("Sch C Entity");
    case FarmParent:
        return QStringLiteral("Sch F Entity");
    default:
        return {};
    }
}

// --- Vehicles -----------------------------------------------------------------------

qint32 VehicleListEntity(CClientData &clientData, int attachmentCode, qint64 owner, bool make)
{
    // Finds the 'Allocation' row of the owner and returns its entity. If there is none, it returns
    // 0, or adds the row when make is set.
    Database &db = clientData.CurrentDatabase();
    // For code 5 the owner's number is itself the list's Entity. For other codes the list has a
    // number of its own and points to its owner through Attachment Entity.
    const QString ownerField = attachmentCode == 5 ? QStringLiteral("[Entity]") : QStringLiteral("[Attachment Entity]");
    // Opened as a dynaset because the same recordset adds the row further down. Only the field
    // name, one of two literals, is joined into the text; the values are bound.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 138] WHERE [Group Name] = 'Allocation' AND "
                                              "[Attachment Code] = ? AND ") + ownerField + QStringLiteral(" = ?"),
                               dbOpenDynaset, {Variant(attachmentCode), Variant(qint32(owner))});
    if (!rs->Eof()) {
        // Nz turns a Null entity into 0, the same value that reports a missing list.
        const qint32 entity = CLng(Nz(rs->value(QStringLiteral("Entity"))));
        rs->Close();
        return entity;
    }
    if (!make) {
        rs->Close();
        return 0;
    }
    // For code 5 with owner 12 the new list is entity 12; for another code it takes the next free
    // Entity number of Form 138.
    const qint32 entity = attachmentCode == 5 ? qint32(owner) : clientData.GetNextNumber(138, QStringLiteral("Entity"));
    rs->AddNew();
    rs->setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("Allocation")));
    rs->setValue(QStringLiteral("Group ID"), Variant(clientData.GetGroupID(138, QStringLiteral("Allocation"))));
    rs->setValue(QStringLiteral("Attachment Code"), Variant(attachmentCode));
    // The later lookup for these codes searches by this field, so without it the row just made
    // would not be found and a second one would be added.
    if (attachmentCode != 5)
        rs->setValue(QStringLiteral("Attachment Entity"), Variant(qint32(owner)));
    rs->setValue(QStringLiteral("Entity"), Variant(entity));
    rs->Update();
    rs->Close();
    return entity;
}

// Draws the next asset number and hands it to AddVehicleAssetRow, which is also there for callers
// that already hold a number.
qint32 MakeVehicleAssetRow(CClientData &clientData, qint32 listEntity, const QString &description)
{
    const qint32 number = clientData.GetNextNumber(420, QStringLiteral("Asset Number"));
    AddVehicleAssetRow(clientData, number, listEntity, description);
    return number;
}

void AddVehicleAssetRow(CClientData &clientData, qint32 number, qint32 listEntity, const QString &description)
{
    auto rs = clientData.CurrentDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Form 420]"), dbOpenDynaset);
    rs->AddNew();
    rs->setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("Depreciation")));
    rs->setValue(QStringLiteral("Group ID"), Variant(clientData.GetGroupID(420, QStringLiteral("Depreciation"))));
    // The asset hangs under the vehicle list's entity, and the parent form must be set with it,
    // since entity numbers alone do not say which kind of parent they belong to.
    rs->setValue(QStringLiteral("Parent Entity"), Variant(listEntity));
    rs->setValue(QStringLiteral("Parent Form"), Variant(VehicleParent));
    rs->setValue(QStringLiteral("Asset Number"), Variant(number));
    rs->setValue(QStringLiteral("Description"), TextOrNull(description));
    rs->Update();
    rs->Close();
}

// Bound values: an apostrophe in the description is a character like any other.
void UpdateVehicleAssetRow(CClientData &clientData, qint32 assetNumber, const QString &description,
                           const QString &dateInService)
{
    // The normalized text is parsed strictly as month, day and four-digit year, so the two formats
    // must stay in step. An empty date is stored as Null.
    const QString date = StringUtilities::NormalizeDate(dateInService.trimmed());
    const Variant inService =
        date.isEmpty() ? Variant::null() : Variant(QDate::fromString(date, QStringLiteral("MM/dd/yyyy")));
    clientData.CurrentDatabase().Execute(
        QStringLiteral("UPDATE [Form 420] SET [Description] = ?, [Date In Service] = ? WHERE [Asset Number] = ?"),
        {TextOrNull(description), inService, Variant(assetNumber)});
}

// Copies description and date from the vehicle's details in Form 138 to its asset row in Form 420,
// never the other way.
void SyncVehicleAssetRow(CClientData &clientData, qint32 assetNumber)
{
    Database &db = clientData.CurrentDatabase();
    auto vehicle = db.OpenRecordset(QStringLiteral("SELECT [Vehicle Description], [Date In Service] FROM [Form 138] "
                                                   "WHERE [Group Name] = 'Depreciation Information' AND [Asset Number] = ?"),
                                    dbOpenSnapshot, {Variant(assetNumber)});
    // Without a details row there is nothing to copy, and the asset row keeps what it has.
    if (vehicle->Eof()) {
        vehicle->Close();
        return;
    }
    // Taken out before the recordset is closed, and listed in the order of the question marks in
    // the UPDATE: description, date, asset number. The values pass through unconverted, so a Null
    // stays Null.
    const QList<Variant> values{vehicle->value(0), vehicle->value(1), Variant(assetNumber)};
    vehicle->Close();
    db.Execute(QStringLiteral("UPDATE [Form 420] SET [Description] = ?, [Date In Service] = ? WHERE [Asset Number] = ?"),
               values);
}

// The two output arguments are written only when the row exists; on false they still hold what the
// caller put in them.
bool VehicleAssetRow(CClientData &clientData, qint32 assetNumber, QString &description, Variant &dateInService)
{
    auto rs = clientData.CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT [Description],[Date In Service] FROM [Form 420] WHERE [Asset Number] = ?"), dbOpenSnapshot,
        {Variant(assetNumber)});
    const bool found = !rs->Eof();
    if (found) {
        description = FieldText(rs->value(0));
        dateInService = rs->value(1);
    }
    rs->Close();
    return found;
}

// The answer is kept in two places: the list's own question record and the 'Depreciation
// Information' rows of the same entity, where PrtYes1 receives the same value. Both must be
// written for the list and its vehicles to agree.
void SaveGeneralVehicleAnswer(CClientData &clientData, qint32 listEntity, const QString &answer)
{
    clientData.SetFormRecord(138, QStringLiteral("Listed Property Questions"),
                             {Variant(QStringLiteral("Standard mileage rate used in first year")), TextOrNull(answer)},
                             OfEntity, {Variant(listEntity)});
    clientData.CurrentDatabase().Execute(
        QStringLiteral("UPDATE [Form 138] SET [Standard mileage rate used in first year] = ?, [PrtYes1] = ? "
                       "WHERE [Group Name] = 'Depreciation Information' AND [Entity] = ?"),
        {Variant(answer), Variant(answer), Variant(listEntity)});
}

QString GeneralVehicleAnswer(CClientData &clientData, qint32 listEntity)
{
    // The list alternates field name and value, so the answer is read back from index 1.
    QList<Variant> pairs{Variant(QStringLiteral("Standard mileage rate used in first year")), Variant::null()};
    clientData.GetFormRecord(138, QStringLiteral("Listed Property Questions"), pairs,
                             OfEntity, {Variant(listEntity)});
    return FieldText(pairs.value(1));
}

// Removes the questions and the 'Allocation' row, after which VehicleListEntity no longer finds
// the list. The vehicles' 'Depreciation Information' rows and their Form 420 rows are not touched
// here.
void DeleteVehicleList(CClientData &clientData, qint32 listEntity)
{
    clientData.DeleteFormRecord(138, QStringLiteral("Listed Property Questions"), OfEntity, {Variant(listEntity)});
    clientData.DeleteFormRecord(138, QStringLiteral("Allocation"), OfEntity, {Variant(listEntity)});
}

void CopyEvidenceAnswers(CClientData &clientData, qint64 businessEntity, const QString &evidence,
                         const QString &written)
{
    // With evidence "N" the second print field gets "A" in place of the written answer, while the
    // written answer itself is still stored as given. So "N" with an empty written answer stores
    // N, A, N and Null, in the order of the UPDATE.
    const QString print2 = evidence == QLatin1String("N") ? QStringLiteral("A") : written;
    clientData.CurrentDatabase().Execute(
        QStringLiteral("UPDATE [Form 174] SET [PrtYes1] = ?, [PrtYes2] = ?, [Do you have evidence] = ?, "
                       "[Is this evidence written] = ? WHERE [Group Name] = 'Auto Information' AND [Entity] = ?"),
        {TextOrNull(evidence), TextOrNull(print2), TextOrNull(evidence), TextOrNull(written),
         Variant(qint32(businessEntity))});
}

// --- Home office --------------------------------------------------------------------

QString HomeOwnerField(int parentForm)
{
    // Differs from DisposalParentField in covering vehicles and leaving out rentals, so the two
    // cannot stand in for each other. Other parents give an empty string.
    switch (parentForm) {
    case BusinessParent:
        return QStringLiteral("Sch C Entity");
    case FarmParent:
        return QStringLiteral("Sch F Entity");
    case VehicleParent:
        return QStringLiteral("Form 2106 Entity");
    default:
        return {};
    }
}

bool HomeComplete(int expenses, std::optional<int> interest, std::optional<int> assets, bool businessArea,
                  bool totalArea, bool dayCareHours)
{
    // A part without a status does not apply and cannot hold back completion; one that has a
    // status must have reached 2.
    const auto complete = [](std::optional<int> status) { return !status || *status == 2; };
    // Expenses have no such exemption. The day care hours replace both areas, while one area alone
    // is not enough: expenses 2, no other statuses and only the business area gives false.
    return expenses == 2 && complete(interest) && complete(assets) && ((businessArea && totalArea) || dayCareHours);
}

// --- General information ------------------------------------------------------------

int PassiveLossSpecialRequest(const QString &homeState)
{
    static const QStringList own{"CA", "GA", "HI", "KY", "MA", "MT", "NC", "OR", "SC", "WI", "CT"};
    const QString state = homeState.trimmed().toUpper();
    // The state is compared trimmed and in capitals, so " ca " gives 0 and "TX" gives 3. A missing
    // state is treated like a listed one.
    return state.isEmpty() || own.contains(state) ? 0 : 3;
}

void DeleteItemValues(CClientData &clientData, const QString &formTag, int panel, int item)
{
    // Form, panel and item must all match, so the same item number on another panel keeps its
    // values.
    clientData.CurrentDatabase().Execute(
        QStringLiteral("DELETE * FROM [RptInfo] WHERE [Form Name] = ? And [Panel #] = ? And [RptIndex] = ?"),
        {Variant(formTag), Variant(panel), Variant(item)});
}

// The order of the tests sets the priority: a text for another method wins even when the accrual
// field holds "X". A blank accrual field means cash, and any other content, a small "x" included,
// gives None.
AccountingMethod ShownAccountingMethod(const QString &accrualField, const QString &otherMethod)
{
    if (!otherMethod.isEmpty())
        return AccountingMethod::Other;
    if (accrualField == QLatin1String("X"))
        return AccountingMethod::Accrual;
    if (accrualField.trimmed().isEmpty())
        return AccountingMethod::Cash;
    return AccountingMethod::None;
}

// Stores one answer, but clears the whole record when an empty answer leaves a row that was not
// marked Proformaed.
void SaveBusinessAnswer(CClientData &clientData, int form, const QString &group, const QString &field,
                        qint64 entity, const QString &answer)
{
    const QList<Variant> row{Variant(entity)};
    QList<Variant> proformaed{Variant(QStringLiteral("Proformaed")), Variant::null()};
    clientData.GetFormRecord(form, group, proformaed, OfEntity, row);
    // The mark is read before anything is written. A Null mark is ruled out before CBool and
    // counts as not set.
    const bool prior = !proformaed.value(1).isNull() && CBool(proformaed.value(1));
    // The deletion takes the entity's whole record in this group, not just the one field. A
    // Proformaed record survives an empty answer and only has the field set to Null.
    if (answer.isEmpty() && !prior) {
        clientData.DeleteFormRecord(form, group, OfEntity, row);
        return;
    }
    clientData.SetFormRecord(form, group, {Variant(field), TextOrNull(answer)}, OfEntity, row);
}

namespace {

// Shared by the check and the deletion, so that what FarmSalesExist reports is exactly what
// DeleteFarmSales removes. The leading space separates it from the table name it is appended to.
QString FarmSalesWhere(bool accrual)
{
    // The brackets in the cash condition matter most for the deletion: without them the entity
    // test would bind only to the Group ID part, and the 'Cash Method' rows of every farm would
    // go.
    return accrual ? QStringLiteral(" WHERE [Group Name] = 'Accrual Method' AND [Entity] = ?")
                   : QStringLiteral(" WHERE ([Group Name] = 'Cash Method' OR [Group ID] = 377) AND [Entity] = ?");
}

} // namespace

bool FarmSalesExist(CClientData &clientData, qint64 farmEntity, bool accrual)
{
    return RowsExist(clientData, QStringLiteral("SELECT [Entity] FROM [Form 231]") + FarmSalesWhere(accrual),
                     {Variant(qint32(farmEntity))});
}

void DeleteFarmSales(CClientData &clientData, qint64 farmEntity, bool accrual)
{
    clientData.CurrentDatabase().Execute(QStringLiteral("DELETE FROM [Form 231]") + FarmSalesWhere(accrual),
                                         {Variant(qint32(farmEntity))});
}

} // namespace Assets
