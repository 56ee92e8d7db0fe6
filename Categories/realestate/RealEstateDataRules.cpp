/*
 * Completes and reads the client's Real Estate rows through SQL, with the Entity number tying a
 * property's rows together across forms. PreAnswer is the main path: it first has a General line
 * made for each Schedule E entity that has sheet rows but no line, then answers the panels from
 * the rows it finds, so the new lines count too. The other functions each deal with one property:
 * its royalty, vehicle or earlier asset rows, and the Depletion Information row it gains or loses.
 */
#include "Categories/realestate/RealEstateDataRules.h"

#include "Categories/assets/AssetDataRules.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/values/VbFunctions.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace RealEstate {

namespace {

const QString Depletion = QStringLiteral("Depletion Information");

// The property's rows: the entity binds the mark.
const QString OfEntity = QStringLiteral(" AND [Entity] = ?");

// A home item's rows answer its question Yes and its button Partial.
struct HomeItem {
    const char *selection;
    const char *question;
    const char *button;
};
// PreAnswer passes each selection on as it stands, so a bare OR does no harm. Brackets are needed
// before an AND is added, or it would bind to the last test only.
const HomeItem kHomeItems[] = {
    {"[Form 131] WHERE [Group Name] = 'RE Taxes'", "oppTaxes", "cmdTaxes"},
    {"[Form 132] WHERE [Group Name] = 'Home Mortgage Interest' OR [Group Name] = 'Home Mortgage Interest - "
     "Financial Institution'",
     "oppMortgageInt", "cmdMortgageInt"},
    {"[Form 132] WHERE [Group Name] = 'Deductible Points' OR [Group Name] = 'Amortization of Points'", "oppPoints",
     "cmdPoints"},
    {"[Form 196] WHERE ([Group Name] = 'Form 2119' OR [Group Name] = 'Sale Expenses')", "oppSellProp",
     "cmdSellPropertyDetail"},
};

// What a Schedule E sheet row says of the item it belongs to.
constexpr unsigned kEitherLine = 0, kRentalLine = 1, kRoyaltyLine = 2;
// The kinds are bits, joined per entity: 1 for a rental, 2 for a royalty, 3 for both. A group that
// fits either line adds 0 and so decides nothing.
struct ScheduleEGroup {
    int form;
    const char *group;
    unsigned kind;
};
const ScheduleEGroup kScheduleEGroups[] = {
    {211, "Rental Income", kRentalLine},
    {211, "Rental Expenses", kEitherLine},
    {211, "Other Income and Expenses", kEitherLine},
    {211, "Non-depletable Royalty Income", kRoyaltyLine},
    {212, "Rental Of Vacation Home", kRentalLine},
    {212, "Depletion Amounts", kRoyaltyLine},
    {212, "Depletion Information", kRoyaltyLine},
};

// Matches the form number as well as the group name, ignoring case. Null means the group says
// nothing of a Schedule E line, and the caller skips the row.
const ScheduleEGroup *GroupOf(int form, const QString &group)
{
    for (const ScheduleEGroup &known : kScheduleEGroups)
        if (known.form == form && group.compare(QLatin1String(known.group), Qt::CaseInsensitive) == 0)
            return &known;
    return nullptr;
}

// A rental line is told by a Null in Royalty Income and a royalty line by an X; PreAnswer tests
// for just these two values.
void AddGeneralRow(CClientData &clientData, qint32 entity, bool royalty)
{
    clientData.CurrentDatabase().Execute(
        QStringLiteral("INSERT INTO [Form 211] ([Group Name],[Group ID],[Entity],[Royalty Income],[Visited],[Proformaed]) "
                       "VALUES ('General',?,?,?,False,False)"),
        {Variant(clientData.GetGroupID(211, QStringLiteral("General"))), Variant(entity),
         royalty ? Variant(QStringLiteral("X")) : Variant()});
}

} // namespace

// Works in two passes, since an entity's General row may be read after its sheet rows. An entity
// with only Rental Expenses gets a rental line, one with only Depletion Amounts a royalty line.
// One with Rental Income and Depletion Amounts keeps its number for the rental, and its royalty
// rows move to a new entity.
void ListUnlistedScheduleELines(CClientData &clientData)
{
    Database &db = clientData.CurrentDatabase();
    QSet<qint32> listed;
    // Unlisted entities in the order their lines were made, with what the lines say.
    QList<qint32> unlisted;
    QHash<qint32, unsigned> kinds;
    for (const int form : {211, 212}) {
        auto rows = db.OpenRecordset(
            QStringLiteral("SELECT [Group Name],[Entity] FROM [Form %1] WHERE NOT ISNULL([Entity]) ORDER BY [Sort ID]")
                .arg(form),
            dbOpenSnapshot);
        for (; !rows->Eof(); rows->MoveNext()) {
            const QString group = FieldText(rows->value(0));
            const qint32 entity = CLng(rows->value(1));
            if (form == 211 && group.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
                listed.insert(entity);
                continue;
            }
            const ScheduleEGroup *known = GroupOf(form, group);
            if (!known)
                continue;
            // Tested before the line below creates the key, so each entity is listed once, even
            // when its first group adds 0.
            if (!kinds.contains(entity))
                unlisted.append(entity);
            kinds[entity] |= known->kind;
        }
        rows->Close();
    }

    for (const qint32 entity : std::as_const(unlisted)) {
        if (listed.contains(entity))
            continue;
        const unsigned held = kinds.value(entity);
        const bool royalty = held & kRoyaltyLine;
        // With 2 held the entity is a royalty alone. With 0 or 1 it becomes a rental, and 3 goes
        // on to the split.
        if (royalty && !(held & kRentalLine)) {
            AddGeneralRow(clientData, entity, true);
            continue;
        }
        AddGeneralRow(clientData, entity, false);
        if (!royalty)
            continue;
        // Numbered past the entities of both tables.
        const qint32 own = std::max(clientData.GetNextNumber(211, QStringLiteral("Entity")),
                                    clientData.GetNextNumber(212, QStringLiteral("Entity")));
        // If Form 211 would give 8 next and Form 212 would give 12, own is 12; 8 might already be
        // in use in Form 212.
        AddGeneralRow(clientData, own, true);
        // Only the royalty groups move. Rows that fit either line, such as Other Income and
        // Expenses, stay with the rental.
        for (const ScheduleEGroup &group : kScheduleEGroups)
            if (group.kind == kRoyaltyLine)
                db.Execute(QStringLiteral("UPDATE [Form %1] SET [Entity] = ? WHERE [Group Name] = ? AND [Entity] = ?")
                               .arg(group.form),
                           {Variant(own), Variant(QLatin1String(group.group)), Variant(entity)});
    }
}

// Returns whether a panel was answered; the income marks set at the end do not count. The lines
// must be made first, because panels 2 and 3 are answered from General rows.
bool PreAnswer(CClientData &clientData)
{
    ListUnlistedScheduleELines(clientData);
    bool answered = false;
    if (clientData.RecordsExist(QStringLiteral("[Form 211] WHERE [Group Name] = 'General' AND ISNULL([Royalty Income])"))) {
        clientData.PreAnswerPanel(Category, 2);
        answered = true;
    }

    const QString form = QLatin1String(FormTag);
    bool home = false;
    for (const HomeItem &item : kHomeItems) {
        if (!clientData.RecordsExist(QLatin1String(item.selection)))
            continue;
        clientData.SetControlValue(form, QLatin1String(item.question), QStringLiteral("Y"));
        clientData.SetControlValue(form, QLatin1String(item.button), QStringLiteral("1"));
        home = true;
    }
    // Answered once after the loop, however many home items were found.
    if (home) {
        clientData.PreAnswerPanel(Category, 1);
        answered = true;
    }

    if (clientData.RecordsExist(QStringLiteral("[Form 211] WHERE [Group Name] = 'General' AND [Royalty Income] = 'X'"))) {
        clientData.PreAnswerPanel(Category, 3);
        answered = true;
    }

    // The income sheets list only rows carrying the income mark.
    Database &db = clientData.CurrentDatabase();
    db.Execute(QStringLiteral("UPDATE [Form 211] SET [X if Inc / Owner occup] = 'X' WHERE [Group Name] = 'Rental Income'"));
    db.Execute(QStringLiteral(
        "UPDATE [Form 211] SET [X if Inc / Owner occup] = 'X' WHERE [Group Name] = 'Non-Depletable Royalty Income'"));
    return answered;
}

bool RentalVehicleHeld(CClientData &clientData, Recordset &property)
{
    const qint32 vehicles = Assets::VehicleListEntity(clientData, 2, CLng(Nz(property.value(QStringLiteral("Entity")))), false);
    // A zero means there is no vehicle list, and the search is then skipped.
    return vehicles != 0 &&
           clientData.RecordsExist(QStringLiteral("[Form 138] WHERE ([Group Name] = 'Depreciation Information' OR "
                                                  "[Group Name] = 'Other Automobile Expenses') AND [Entity] = ?"),
                                   {Variant(vehicles)});
}

// Depletion rows win: the other groups are looked for only when there are none, so both answers
// are never true together, and both are false for a property without such rows. The brackets round
// each OR are needed because the entity test is added after them.
RoyaltyFound FindRoyaltyRows(CClientData &clientData, int entity)
{
    const QString s = OfEntity;
    const QList<Variant> e{Variant(entity)};
    RoyaltyFound found;
    found.depleted = clientData.RecordsExist(
        QStringLiteral("[Form 212] WHERE ([Group Name] = 'Depletion Amounts' OR [Group Name] = 'Depletion Information')") +
        s, e);
    found.notDepleted =
        !found.depleted &&
        clientData.RecordsExist(QStringLiteral("[Form 211] WHERE ([Group Name] = 'Non-depletable Royalty Income' OR "
                                               "[Group Name] = 'Other Income and Expenses')") +
                                s, e);
    return found;
}


// Does nothing if the property already has its row, so it can be called again. Otherwise it adds
// one, numbered from the counter on the Taxpayer row.
void KeepDepletionRow(CClientData &clientData, int entity)
{
    Database &db = clientData.CurrentDatabase();
    // [Proformaed] is set False on the new row: Yes/No columns have no default here.
    auto rows = db.OpenRecordset(
        QStringLiteral("SELECT [Group Name],[Group ID],[Entity],[Property Number],[Proformaed] FROM [Form 212] WHERE [Group Name] = "
                       "'Depletion Information' AND [Entity] = ?"),
        dbOpenDynaset, {Variant(entity)});
    if (!rows->Eof()) {
        rows->Close();
        return;
    }
    auto taxpayer = db.OpenRecordset(
        QStringLiteral("SELECT [Property Number] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), dbOpenDynaset);
    const Variant last = taxpayer->Eof() ? Variant() : taxpayer->value(0);
    // A counter of 4 gives 5; a Null counter or no Taxpayer row gives 1.
    const int number = last.isNull() ? 1 : int(CLng(last)) + 1;

    rows->AddNew();
    rows->setValue(QStringLiteral("Group Name"), Variant(Depletion));
    rows->setValue(QStringLiteral("Group ID"), Variant(clientData.GetGroupID(212, Depletion)));
    rows->setValue(QStringLiteral("Entity"), Variant(entity));
    rows->setValue(QStringLiteral("Property Number"), Variant(number));
    rows->setValue(QStringLiteral("Proformaed"), Variant(false));
    rows->Update();
    rows->Close();

    // The counter moves on only after the new row is saved, so the next property gets the
    // following number.
    if (!taxpayer->Eof()) {
        taxpayer->Edit();
        taxpayer->setValue(QStringLiteral("Property Number"), Variant(number));
        taxpayer->Update();
    }
    taxpayer->Close();
}

// Removes the row KeepDepletionRow made, which carries False in Proformaed; a row marked True
// stays. The counter is not turned back, so the property number is not given out again.
void DropDepletionRow(CClientData &clientData, int entity)
{
    clientData.CurrentDatabase().Execute(
        QStringLiteral("DELETE * FROM [Form 212] WHERE [Group Name] = 'Depletion Information' AND [Entity] = ? AND NOT [Proformaed]"),
        {Variant(entity)});
}

// Looks only for assets marked as Proformaed under this property; those added since do not count.
bool HasPriorYearAsset(CClientData &clientData, int entity)
{
    return clientData.RecordsExist(
        QStringLiteral("[Form 420] WHERE [Group Name] = 'Depreciation' AND [Proformaed] AND [Parent Form] = 20016 AND "
                       "[Parent Entity] = ?"),
        {Variant(entity)});
}

} // namespace RealEstate
