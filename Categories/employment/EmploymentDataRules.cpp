/*
 * Prepares the Employment data of a client file and answers questions about it, working directly
 * on the form tables of the client database. PreAnswer first fills in missing rows and links, then
 * marks the panels that have data, and last derives the values that depend on both; its order
 * matters, since the panel tests read what the first steps wrote. CleanUp totals the stock options
 * and regroups the W-2 rows. The remaining functions are small queries on vehicles, wages, assets
 * and care persons, plus one insert for an occupation's vehicle allocation.
 */
#include "Categories/employment/EmploymentDataRules.h"

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

namespace Employment {

namespace {

// Entities are numbers the forms give; they reach SQL text as numbers only.
QString Num(qint64 value) { return QString::number(value); }

// An entity of a business or farm whose rows came without their general
// information row (a TXF import fills the sheets only) gets one, so that
// the list shows it.
void AddMissingGeneralRows(CClientData &clientData, int form, int sheetForm)
{
    // The union takes entities from both tables without duplicates. With entity 1 in both [Form
    // 171] and [Form 172] and entity 2 in [Form 172] only, the list is 1, 2 and only entity 2 can
    // be lacking its row.
    Database &db = clientData.CurrentDatabase();
    const QString table = QStringLiteral("[Form %1]").arg(form);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT DISTINCT [Entity] FROM ") + table +
                                   QStringLiteral(" WHERE NOT ISNULL([Entity]) UNION SELECT DISTINCT [Entity] FROM [Form ") +
                                   Num(sheetForm) + QStringLiteral("] WHERE NOT ISNULL([Entity])"),
                               dbOpenSnapshot);
    // The entities are read out and the recordset closed before rows are added to one of the
    // tables it was reading.
    QList<Variant> entities;
    for (; !rs->Eof(); rs->MoveNext())
        entities << rs->value(0);
    rs->Close();
    const int groupId = clientData.GetGroupID(form, QStringLiteral("General Information"));
    for (const Variant &entity : entities) {
        auto general = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + table +
                                            QStringLiteral(" WHERE [Group Name] = 'General Information' AND [Entity] = ?"),
                                        dbOpenDynaset, {entity});
        // Adds a row only where none is found, so running this again on the same file changes
        // nothing.
        if (general->Eof()) {
            general->AddNew();
            general->setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("General Information")));
            general->setValue(QStringLiteral("Group ID"), Variant(groupId));
            general->setValue(QStringLiteral("Entity"), entity);
            general->Update();
        }
        general->Close();
    }
}

// Step 1: the owner of a home office, copied to every row of the home.
void CopyHomeOfficeOwners(CClientData &clientData)
{
    // Reads the owner from the general information row and writes it to the rows of the home that
    // share its Entity. A home with no owner in any of the three columns is left as it is.
    Database &db = clientData.CurrentDatabase();
    struct Link {
        Variant entity;
        QString field;
        Variant owner;
    };
    // Keeps the column along with the owner, because the column tells whether the owner is a
    // Schedule C, Schedule F or Form 2106 entity.
    QList<Link> links;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT DISTINCT [Entity],[Sch C Entity],[Sch F Entity],[Form 2106 Entity] "
                                              "From [Form 298] Where [Group Name] = 'General Information'"),
                               dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        // Columns 1 to 3 are the possible owners in the order of the SELECT. For home 4 with [Sch
        // C Entity] null and [Sch F Entity] 2, the update sets [Sch F Entity] to 2 on the rows of
        // entity 4.
        for (int i = 1; i <= 3; ++i) {
            if (rs->value(i).isNull())
                continue;
            links << Link{rs->value(0), rs->fieldInfo(i).name, rs->value(i)};
            // The first owner found wins, so a row gives at most one link.
            break;
        }
    }
    rs->Close();
    for (const Link &link : links)
        db.Execute(QStringLiteral("UPDATE [Form 298] SET [%1] = ? WHERE [Entity] = ?").arg(link.field),
                   {link.owner, link.entity});
}

// Step 2: an occupation's vehicle allocation carried to all its rows.
void CopyOccupationAllocations(CClientData &clientData)
{
    // Attachment code 5 marks an occupation. PreAnswer's test for panel 4 looks for that code on
    // the 'General' rows, so this has to run before it.
    Database &db = clientData.CurrentDatabase();
    // Collected first, since the updates below change the table being read.
    QList<QPair<Variant, Variant>> allocations;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Entity],[Attachment Entity] FROM [Form 138] WHERE [Group Name] = "
                                              "'Allocation' AND [Attachment Code] = 5"),
                               dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext())
        allocations << qMakePair(rs->value(0), rs->value(1));
    rs->Close();
    for (const auto &[entity, attached] : allocations) {
        // An allocation without an attached entity, as AddOccupationAllocation inserts it, passes
        // on the code only and leaves [Attachment Entity] untouched in the other rows.
        if (attached.isNull())
            db.Execute(QStringLiteral("UPDATE [Form 138] SET [Attachment Code] = 5 WHERE [Entity] = ?"), {entity});
        else
            db.Execute(QStringLiteral("UPDATE [Form 138] SET [Attachment Entity]= ?, [Attachment Code] = 5 WHERE "
                                      "[Entity] = ?"),
                       {attached, entity});
    }
}

// Step 4: the one child care row, under the entity of the persons and
// providers when they have one.
void EnsureChildCareRow(CClientData &clientData)
{
    // Looks for an existing general information row under any entity, and adds one only when there
    // is none at all.
    Database &db = clientData.CurrentDatabase();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT DISTINCT [Entity] FROM [Form 311] WHERE [Group Name] = 'Providers' "
                                              "OR [Group Name] = 'Persons' ORDER BY [Entity]"),
                               dbOpenSnapshot);
    // With several entities the first in sort order is taken.
    Variant entity = rs->Eof() ? Variant::null() : rs->value(0);
    rs->Close();
    // Reached when neither persons nor providers give an entity, for example when child care was
    // found only through a dependent coded 'CC' in [Form 101].
    if (entity.isNull())
        entity = Variant(clientData.GetNextNumber(311, QStringLiteral("Entity")));
    auto general = db.OpenRecordset(QStringLiteral("SELECT * FROM [Form 311] WHERE [Group Name] = 'General Information'"),
                                    dbOpenDynaset);
    if (general->Eof()) {
        general->AddNew();
        general->setValue(QStringLiteral("Group Name"), Variant(QStringLiteral("General Information")));
        general->setValue(QStringLiteral("Group ID"),
                          Variant(clientData.GetGroupID(311, QStringLiteral("General Information"))));
        general->setValue(QStringLiteral("Entity"), entity);
        general->Update();
    }
    general->Close();
}

// Step 6: the group new W-2s are given.
void SetW2GroupId(CClientData &clientData)
{
    // For a facsimile the group is fixed: 'Wages' of form 180. Otherwise it is taken from the W-2s
    // already in [Form 352], which may have been regrouped by CleanUp.
    const QString key = QStringLiteral("W-2 Group ID");
    if (clientData.IsFacsimile()) {
        clientData.SetMiscEntry(key, Variant(clientData.GetGroupID(180, QStringLiteral("Wages"))));
        return;
    }
    auto rs = clientData.CurrentDatabase().OpenRecordset(QStringLiteral("SELECT DISTINCT [Group ID] FROM [Form 352]"),
                                                         dbOpenSnapshot);
    QList<Variant> ids;
    // Two different ids are enough to know that the group is not unique, so reading stops there.
    for (; !rs->Eof() && ids.size() < 2; rs->MoveNext())
        ids << rs->value(0);
    rs->Close();
    // With no W-2s, or with W-2s in more than one group, the stored entry keeps its earlier value.
    if (ids.size() == 1)
        clientData.SetMiscEntry(key, ids.first());
}

// Step 7: the evidence answers of a business's vehicles, as they print.
void FillListedPropertyAnswers(CClientData &clientData)
{
    // Copies the answers from the questions row to the 'Auto Information' rows of the same entity.
    Database &db = clientData.CurrentDatabase();
    struct Answers {
        Variant entity, evidence, written;
    };
    QList<Answers> rows;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Entity],[Do you have evidence],[Is this evidence written] FROM "
                                              "[Form 174] WHERE [Group Name] = 'Listed Property Questions'"),
                               dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        rows << Answers{rs->value(0), rs->value(1), rs->value(2)};
    rs->Close();
    for (const Answers &row : rows) {
        const QString evidence = FieldText(row.evidence);
        // Without evidence the second question does not apply, and whatever was answered there is
        // replaced: evidence "N" with written "Y" gives [PrtYes1] "N" and [PrtYes2] "A".
        const QString written = evidence == QLatin1String("N") ? QStringLiteral("A") : FieldText(row.written);
        db.Execute(QStringLiteral("UPDATE [Form 174] SET [PrtYes1]=?,[PrtYes2]=? WHERE [Group Name] = 'Auto Information' "
                                  "AND [Entity] = ?"),
                   {Variant(evidence), Variant(written), row.entity});
    }
}

// The vehicle allocated to a business (1) or farm (3): its list's entity, 0 when none.
qint64 AllocatedVehicle(CClientData &clientData, int attachmentCode, const Variant &owner)
{
    // The list pairs a field name with the place for its value. The value starts as null, and Nz
    // turns a null into the 0 that stands for no vehicle.
    QList<Variant> pair{Variant(QStringLiteral("Entity")), Variant::null()};
    clientData.GetFormRecord(138, QStringLiteral("Allocation"), pair,
                             QStringLiteral("[Attachment Code] = ? AND [Attachment Entity] = ?"),
                             {Variant(attachmentCode), Variant(CLng(Nz(owner)))});
    return CLng(Nz(pair.value(1)));
}

// A vehicle counts as held only when it has depreciation or other expense rows; the allocation row
// alone is not enough.
bool VehicleRowsExist(CClientData &clientData, qint64 vehicle)
{
    return clientData.RecordsExist(QStringLiteral("[Form 138] WHERE ([Group Name] = 'Depreciation Information' OR "
                                                  "[Group Name] = 'Other Automobile Expenses') AND [Entity] = ?"),
                                   {Variant(vehicle)});
}

} // namespace

// The null test comes first so that CBool is not given a null; an unanswered field counts as
// false.
bool IsTrue(const Variant &value) { return !value.isNull() && CBool(value); }

// Does two separate things: it brings box 47 of form 335 in line with the stock options, then
// moves the W-2s to another group when the return is filed electronically or the firm shows
// detail.
void CleanUp(CClientData &clientData)
{
    const Currency total = clientData.GetTotal(
        QStringLiteral("[Form 352] WHERE [Group Name] = 'Wages' AND NOT ISNULL([Stock Options])"),
        QStringLiteral("[Stock Options]"));
    // Options of 1,200 and 300 write 1,500 to box 47; a total of zero or less removes the box.
    if (total > Currency()) {
        clientData.SetFormRecord(335, QStringLiteral("Other Data"), {Variant(47), Variant(total)});
    } else {
        // A total written by an earlier run would go out though the options are gone.
        clientData.CurrentDatabase().Execute(
            QStringLiteral("DELETE FROM [Other Data] WHERE [Form] = 335 AND [Box] = '47'"));
    }

    // ProcessingInfo may be null, which counts as not electronic.
    const bool electronic = clientData.ProcessingInfo && clientData.ProcessingInfo->FileFederalELF;
    if (!electronic && !clientData.FirmShowDetail)
        return;
    const int electronicGroup = clientData.GetGroupID(180, QStringLiteral("Wages"));
    const int regularGroup = clientData.GetGroupID(352, QStringLiteral("Wages"));
    // A group id of 0 on either side stops the move; otherwise rows could be put into group 0, or
    // rows of group 0 be taken for W-2s.
    if (electronicGroup == 0 || regularGroup == 0)
        return;
    clientData.CurrentDatabase().Execute(QStringLiteral("UPDATE [Form 352] SET [Group ID] = ? WHERE [Group ID] = ?"),
                                         {Variant(electronicGroup), Variant(regularGroup)});
}

// Returns true when at least one panel was marked. The helpers above are called in the order of
// their step numbers, with the panel tests between steps 2 and 4.
bool PreAnswer(CClientData &clientData)
{
    // Must precede the tests on [Form 171] and [Form 231]: an import that filled only [Form 172]
    // has no row in [Form 171] until now, and panel 2 would stay unmarked.
    AddMissingGeneralRows(clientData, 171, 172);
    AddMissingGeneralRows(clientData, 231, 232);
    CopyHomeOfficeOwners(clientData);
    CopyOccupationAllocations(clientData);

    bool answered = false;
    // Marks the panel only when rows exist and reports whether they did, so the caller can set the
    // controls that belong to the same finding.
    auto test = [&](const QString &sql, int panel) {
        if (!clientData.RecordsExist(sql))
            return false;
        clientData.PreAnswerPanel(1, panel);
        answered = true;
        return true;
    };
    test(QStringLiteral("[Form 352] WHERE [Group Name] = 'Wages'"), 1);
    test(QStringLiteral("[Form 171]"), 2);
    test(QStringLiteral("[Form 231]"), 3);
    test(QStringLiteral("[Form 138] WHERE [Group Name] = 'General' AND [Attachment Code] = 5"), 4);
    // Providers, persons and dependents coded 'CC' all lead to panel 6. They are tested
    // separately, not as alternatives, because each sets controls of its own.
    bool childCare = false;
    const QString form = QStringLiteral("Employmt");
    if (test(QStringLiteral("[Form 311] WHERE [Group Name] = 'Providers'"), 6)) {
        clientData.SetControlValue(form, QStringLiteral("cmdCareProviders"), QStringLiteral("1"));
        childCare = true;
    }
    if (test(QStringLiteral("[Form 311] WHERE [Group Name] = 'Persons'"), 6)) {
        clientData.SetControlValue(form, QStringLiteral("cmdCarePersons"), QStringLiteral("1"));
        childCare = true;
    }
    if (test(QStringLiteral("[Form 101] WHERE [Group Name] = 'Dependents' AND [Dep Code] = 'CC'"), 6)) {
        clientData.SetControlValue(form, QStringLiteral("oppNonDependent"), QStringLiteral("Y"));
        clientData.SetControlValue(form, QStringLiteral("cmdNonDependent"), QStringLiteral("1"));
        childCare = true;
    }
    // A row with [Proformaed] false is enough by itself; one with it true needs at least one of
    // the three X answers to mark the panel.
    test(QStringLiteral("[Form 343] WHERE [Group Name] = 'Household Employee' and ([X if pd cash wage over 1000] =  'X' "
                        "or [X if federal tax withheld] = 'X' or [X if pd over 1000 in any quarter] = 'X' or "
                        "[Proformaed] = False)"),
         7);
    // Waits for all three child care tests, so one row is ensured however many of them matched.
    if (childCare)
        EnsureChildCareRow(clientData);

    clientData.CurrentDatabase().Execute(QStringLiteral("PreAnswer Print YesNo for Vehicles"));
    SetW2GroupId(clientData);
    FillListedPropertyAnswers(clientData);
    return answered;
}

bool PriorYearW2(CClientData &, Recordset &w2) { return IsTrue(w2.value(QStringLiteral("Proformaed"))); }

// Goes from the business to its vehicle through the allocation with code 1, then asks whether that
// vehicle has rows.
bool BusinessVehicleHeld(CClientData &clientData, Recordset &business)
{
    return VehicleRowsExist(clientData, AllocatedVehicle(clientData, 1, business.value(QStringLiteral("Entity"))));
}

// The same path for a farm, whose allocations carry code 3.
bool FarmVehicleHeld(CClientData &clientData, Recordset &farm)
{
    return VehicleRowsExist(clientData, AllocatedVehicle(clientData, 3, farm.value(QStringLiteral("Entity"))));
}

// For code 5 the owner is already the entity of the vehicle rows, as AddOccupationAllocation
// stores the occupation there. For other codes the vehicle is looked up through the allocation.
bool VehicleDataExists(CClientData &clientData, int attachmentCode, qint64 owner)
{
    const qint64 vehicles = attachmentCode == 5 ? owner : AllocatedVehicle(clientData, attachmentCode, Variant(owner));
    return VehicleRowsExist(clientData, vehicles);
}

// Gives one slice per W-2 row, so two W-2s from the same employer remain two slices. Blank wages
// text counts as 0 and still gives a slice.
QList<WageSlice> WageSlices(CClientData &clientData)
{
    QList<WageSlice> slices;
    auto rs = clientData.CurrentDatabase().OpenRecordset(QStringLiteral("SELECT * from [Form 352] WHERE [Group Name] = 'Wages'"),
                                                         dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        slices << WageSlice{FieldText(rs->value(QStringLiteral("Employer's Name"))),
                            Currency::fromDouble(Val(FieldText(rs->value(QStringLiteral("Taxable Wages")))))};
    rs->Close();
    return slices;
}

// Rounds only the finished sum for display: 1,200.40 and 800.40 make 2,000.80 and show as $2,001,
// where rounding each slice first would show $2,000. An empty list shows $0.
QString WagesTotalTitle(const QList<WageSlice> &slices)
{
    Currency total;
    for (const WageSlice &slice : slices)
        total = total + slice.wages;
    return QStringLiteral("Total Wages = ") + Format(Variant(total), QStringLiteral("$#,##0"));
}

// Leaves [Attachment Entity] unset; CopyOccupationAllocations has a branch for that. It does not
// look for an existing allocation, so a second call for the same occupation inserts a second row.
void AddOccupationAllocation(CClientData &clientData, qint32 occupation)
{
    clientData.CurrentDatabase().Execute(
        QStringLiteral("INSERT INTO [Form 138] ([Group ID], [Group Name], [Entity], [Attachment Code]) VALUES(?,'Allocation',?,5)"),
        {Variant(clientData.GetGroupID(138, QStringLiteral("Allocation"))), Variant(occupation)});
}

// An asset belongs to its parent by form and entity together, since the same entity number can
// occur under different forms.
bool PriorAssetsExist(CClientData &clientData, int parentForm, qint64 parentEntity)
{
    return clientData.RecordsExist(
        QStringLiteral("[Form 420] WHERE [Group Name] = 'Depreciation' AND [Proformaed] = TRUE AND [Parent Form] = ? AND "
                       "[Parent Entity] = ?"),
        {Variant(parentForm), Variant(parentEntity)});
}

// Any dependent will do here, whatever its [Dep Code], while PreAnswer counts only those coded
// 'CC'. The persons are queried only when there are no dependents.
bool CarePersonsExist(CClientData &clientData)
{
    return clientData.RecordsExist(QStringLiteral("[Form 101] WHERE [Group Name] = 'Dependents'")) ||
           clientData.RecordsExist(QStringLiteral("[Form 311] WHERE [Group Name] = 'Persons'"));
}

} // namespace Employment
