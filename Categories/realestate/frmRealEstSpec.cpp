// The Real Estate category form: the home's items, the rental properties and
// the royalty sources.

#include "Categories/realestate/RealEstateSpecs.h"

#include "Categories/realestate/RealEstateDataRules.h"

namespace RealEstate {

using namespace FormKit;

namespace {

// These two names join the parts of the declaration: the data entries define them, and the bound
// controls and the lists refer to them. The form class spells the same names out as literals when
// it looks up a data control, so a rename has to be made there too.
const QString Rental = QStringLiteral("dtaRental");
const QString Royalty = QStringLiteral("dtaRoyalty");

// Builds one Yes/No question of the Home panel. The digit in its tag is the panel's index, as it
// is throughout this form: I0 on panel 0, I1 here, M2 and R2 on panel 2. The name is more than a
// label, since HomeDetails ties a button to it and the form class finds the points, sale and
// purchase questions by it.
ControlSpec HomeQuestion(const char *name, const char *caption)
{
    return {.name = name, .kind = Kind::YesNo, .frame = "fraHome", .field = "*", .tag = "I1", .caption = caption};
}
// Builds the Details button that goes with a home question. The question must be the exact name of
// a HomeQuestion on the same panel, because the button's visibility is tied to it, and opens names
// a separate detail form rather than one of the sheets declared below.
ControlSpec HomeDetails(const char *name, const char *question, const char *opens, const char *refusalName)
{
    // The label's name is derived from the button's: cmdTaxes gives lblcmdTaxes. The buttons
    // written out in full on the other panels follow the same pattern by hand. Designated
    // initializers must keep the order in which the struct declares its members, so a new one
    // can't simply be added at the end.
    return {.name = name, .kind = Kind::Detail, .frame = "fraHome", .field = "*", .tag = "M1", .caption = "Details...",
            .label = QStringLiteral("lbl") + name, .shownWhen = {question}, .refusalName = refusalName, .opens = opens};
}
// A per-item Details button of a list panel.
ControlSpec ItemDetails(const char *name, int panel, const char *frame, const char *caption, const char *opens,
                        std::optional<HeldRows> held = std::nullopt)
{
    // The panel number yields both the list and the tag: 2 gives rpt2 and M2, which must match the
    // list declared for that panel. No label or visibility condition is set here, so buttons that
    // need either, such as cmdCarExp and cmdRoyaltyExpense, are written out in full.
    return {.name = name, .kind = Kind::Detail, .frame = frame, .field = QStringLiteral("rpt%1").arg(panel),
            .tag = QStringLiteral("M%1").arg(panel), .caption = caption, .opens = opens, .held = std::move(held)};
}
// What marks a detail button of a property or royalty from the accountant
// at its first selection: the item's rows there (its number as {[Entity]}).
HeldRows HeldAtFirstSelection(const QString &rows, const char *question = "")
{
    // The rows text is a table followed by its WHERE clause, and it writes the item's number as
    // {[Entity]}, while the sheets' criteria use {Entity}. A question is passed only for the
    // rental assets, where it names the Yes/No that belongs to the button. The vehicle button
    // builds its own HeldRows because it relies on a data rule instead of rows text, and the
    // royalty income button has none, since the form's ItemFirstShown marks it.
    return {.rows = rows, .question = question, .firstShowing = true};
}

// The description and amount columns of an income or expense sheet, with
// the narrower description and the prior amount for an item from the
// accountant.
std::vector<SheetColumn> AmountColumns(const char *descriptionType, const char *descriptionHeader,
                                       const char *description, float wide, float narrow, const char *amountHeader,
                                       const char *amount, float amountWidth, const char *prior)
{
    // The first two columns show the same field under opposite conditions, so exactly one of them
    // applies to a row. On an income sheet an ordinary row takes 54 + 12 = 66, and one with a
    // prior amount takes 40 + 12 + 12 = 64, so the narrower description makes room for the extra
    // column. Change the header, type or field of one and the other must follow. The prior amount
    // is locked because it is there for comparison, not entry.
    return {{.type = descriptionType, .header = descriptionHeader, .field = description, .width = wide,
             .when = {Flag::ProformaRow, false}},
            {.type = descriptionType, .header = descriptionHeader, .field = description, .width = narrow,
             .when = {Flag::ProformaRow}},
            {.type = "Amount", .header = amountHeader, .field = amount, .width = amountWidth},
            {.type = "Amount", .header = "Prior Amount", .field = prior, .width = amountWidth, .locked = true,
             .when = {Flag::ProformaRow}}};
}

// Builds the four sheets that read form 211; the depletion sheet is written out below because it
// uses form 212 and other fields. The texts are all plain strings and the two numbers both ints,
// so arguments given in the wrong order still compile. The name must equal the text a button has
// in opens, or, for RoyaltyIncome, also the one the form class looks up.
SheetSpec IncomeSheet(const char *name, const char *caption, const char *groups, const char *criteria, int detailNumber,
                      int helpId, const char *nonCanned)
{
    return {.name = name, .caption = caption, .formNumber = 211, .groups = groups, .criteria = criteria,
            .detailNumber = detailNumber, .helpId = helpId, .nonCannedDescr = nonCanned,
            .columns = AmountColumns("Text49", "Description", "[Description]", 54, 40, "Amount", "[Amount]", 12, "[Prior]")};
}

// Income and expense rows share the group 'Other Income and Expenses', so the group alone can't
// tell them apart. The X does: a row with it belongs on the income sheet. The test applies to
// every group of the sheet, so rows in the main income group need the X as well.
const char kIncomeCriteria[] = "[X if Inc / Owner occup] = 'X' AND [Entity] = {Entity}";
// Joining an empty text to the field turns a Null into '', so rows with a Null mark and rows with
// an empty one both count as expenses; comparing the field directly would drop the Null ones. With
// the income criteria this splits the shared group: 'X' goes to income, blank to expenses, and any
// other text to neither sheet. The rental expense button's held rows repeat this test and should
// change with it.
const char kExpenseCriteria[] = "[Entity] = {Entity} AND ([X if Inc / Owner occup] & '' = '')";
// The tab separates two group names. Rental properties and royalties use the same groups for their
// expenses, so only the Entity number keeps their rows apart: a property and a royalty with the
// same number would see each other's expenses. Both lists therefore number new rows from the
// Entity field of form 211.
const char kExpenseGroups[] = "Rental Expenses\tOther Income and Expenses";

// Builds the whole declaration, whose parts refer to each other by name. A panel's gate is a
// question on panel 0, a control's data is one of the two data entries, a button's opens is a
// sheet below or another form, and a list names its panel, its name box and its detail buttons.
// The compiler checks none of these strings, so a rename must reach every use, including the
// lookups in the form class.
FormSpec MakeRealEst()
{
    // To follow one path: cmdRentExpense opens the sheet RentExpense, and for property 3 its
    // criteria become [Entity] = 3 plus the blank mark test. A new detail button on a list panel
    // also belongs in that list's whileHeld, or an item could be removed while the button's data
    // remains. The assets button finds its rows through {ParentForm} and the assets sheet through
    // a written number; the two must agree for the mark and the sheet to cover the same rows.
    return FormSpec{
        .name = "frmRealEst",
        .caption = "Real estate",
        .tag = FormTag,
        .category = Category,
        .helpId = 40000,
        .data =
            {
                {.name = Rental, .source = RentalSource, .keys = {.entity = "Entity"}},
                {.name = Royalty, .source = RoyaltySource, .keys = {.entity = "Entity"}},
            },
        .panels =
            {
                {.index = 0, .caption = "General Information", .inUse = true,
                 .helpId = 40000, .focus = "oppOwnResidence",
                 .frames = {{"fraGeneral", "In 2001"}},
                 .controls = {
                     {.name = "oppOwnResidence", .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*", .tag = "I0",
                      .caption = "Did you own your own home, or did you sell or purchase a home?"},
                     {.name = "oppOwnRentProp", .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*", .tag = "I0",
                      .caption = "Did you own any rental property?"},
                     {.name = "oppRoyalty", .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*", .tag = "I0",
                      .caption = "Did you receive any royalty income?"},
                 }},
                {.index = 1, .caption = "Home", .gate = "oppOwnResidence", .topic = "Home",
                 .helpId = 41000, .focus = "oppTaxes",
                 .refusal = "Please go to the Home information panel and delete all data before changing this answer.",
                 .frames = {{"fraHome", "In 2001"}},
                 .controls = {
                     HomeQuestion("oppTaxes", "Did you have real estate taxes to report?"),
                     HomeDetails("cmdTaxes", "oppTaxes", "frmIntTxPnt", "real estate taxes"),
                     HomeQuestion("oppMortgageInt", "Did you have mortgage interest to report?"),
                     HomeDetails("cmdMortgageInt", "oppMortgageInt", "frmHmIntDet", "mortgage interest"),
                     HomeQuestion("oppPoints", "Did you have deductible points to report?"),
                     HomeDetails("cmdPoints", "oppPoints", "frmPoints", "points"),
                     HomeQuestion("oppHomeEquity", "Did you have a home equity loan in excess of $100,000?"),
                     HomeQuestion("oppSellProp", "Did you sell the home?"),
                     HomeDetails("cmdSellPropertyDetail", "oppSellProp", "frmSaPrinRs", "sale of your home"),
                     HomeQuestion("oppPurchProp", "Did you purchase the home?"),
                 }},
                {.index = 2, .caption = "Rental Income", .gate = "oppOwnRentProp", .topic = "Rental Income",
                 .helpId = 42000, .focus = "txtPropLocate", .frames = {{"fraRental", "Property Information"}},
                 .controls = {
                     {.name = "txtPropLocate", .frame = "fraRental", .data = Rental, .field = "Prop Location", .tag = "I2",
                      .caption = "Location of property:"},
                     {.name = "txtKindofRentalProp", .frame = "fraRental", .data = Rental, .field = "Kind of Prop",
                      .tag = "I2", .caption = "What kind of property is this (e.g. home, apartment, condominium)?"},
                     {.name = "perOwnership", .kind = Kind::Percent, .frame = "fraRental", .data = Rental,
                      .field = "Ownership", .tag = "N2", .caption = "Ownership percentage (if not 100%):"},
                     {.name = "cmbRentTSJ", .kind = Kind::Combo, .frame = "fraRental", .data = Rental, .field = "TSJ",
                      .tag = "Z2", .caption = "This property is owned by:",
                      .entries = {.fill = ComboFill::TaxpayerJoint},
                      .shownWhen = {Flag::Married}},
                     ItemDetails("cmdRentUse", 2, "fraRental", "Provide information related to use of this property.",
                                 "frmRentUse",
                                 HeldAtFirstSelection("[Form 212] WHERE [Group Name] = 'Rental Of Vacation Home' AND "
                                                      "[Entity] = {[Entity]}")),
                     ItemDetails("cmdRentIncome", 2, "fraRental", "Provide information related to your income.",
                                 "RentIncome",
                                 HeldAtFirstSelection("[Form 211] WHERE ([Group Name] = 'Rental Income' OR ([Group Name] = "
                                                      "'Other Income and Expenses' AND [X if Inc / Owner occup] = 'X')) "
                                                      "AND [Entity] = {[Entity]}")),
                     ItemDetails("cmdRentExpense", 2, "fraRental", "Provide information related to your expenses.",
                                 "RentExpense",
                                 HeldAtFirstSelection("[Form 211] WHERE ([Group Name] = 'Rental Expenses' OR ([Group Name] = "
                                                      "'Other Income and Expenses' AND [X if Inc / Owner occup] & '' = '')) "
                                                      "AND [Entity] = {[Entity]}")),
                     {.name = "oppCarExp", .kind = Kind::YesNo, .frame = "fraRental", .field = "rpt2", .tag = "I2",
                      .caption = "Do you have any car or truck expenses related to this rental property?"},
                     {.name = "cmdCarExp", .kind = Kind::Detail, .frame = "fraRental", .field = "rpt2", .tag = "M2",
                      .caption = "Details...", .label = "lblcmdCarExp", .shownWhen = {"oppCarExp"},
                      .refusalName = "car and truck information", .opens = "frmVehicleInfo",
                      .detail = {.title = "Rental Property Vehicle Information - [%1]", .detailNumber = 4,
                                 .helpId = 20250, .attachmentCode = 2},
                      .held = HeldRows{.question = "oppCarExp", .firstShowing = true, .dataRule = &RentalVehicleHeld}},
                     {.name = "oppRenAssetsAcquired", .kind = Kind::YesNo, .frame = "fraRental", .field = "rpt2",
                      .tag = "I2", .caption = "Do you have any assets related to this rental property?"},
                     {.name = "cmdRenAssetsAcquired", .kind = Kind::Detail, .frame = "fraRental", .field = "rpt2",
                      .tag = "M2", .caption = "Details...", .label = "lblcmdRenAssetsAcquired",
                      .shownWhen = {"oppRenAssetsAcquired"}, .opens = "RentalAssets",
                      .detail = {.title = "Rental Property Depreciation Information - [%1]", .detailNumber = 6,
                                 .parentForm = RentalParentForm, .instead = {.opens = "frmDepr"}},
                      .held = HeldAtFirstSelection(QStringLiteral("[Form 420] WHERE [Group Name] = 'Depreciation' AND "
                                                                  "[Parent Form] = {ParentForm} AND [Parent Entity] = {[Entity]}"),
                                                   "oppRenAssetsAcquired")},
                 }},
                {.index = 3, .caption = "Royalty Income", .gate = "oppRoyalty", .topic = "Royalty Income",
                 .helpId = 43000, .focus = "txtRoyaltySource", .frames = {{"fraRoyalty", "Royalty Income"}},
                 .controls = {
                     {.name = "txtRoyaltySource", .frame = "fraRoyalty", .data = Royalty, .field = "Kind of Prop",
                      .tag = "I3", .caption = "Source of the royalty income:"},
                     {.name = "txtRoyaltyLocation", .frame = "fraRoyalty", .data = Royalty, .field = "Prop Location",
                      .tag = "N3", .caption = "Location of the royalty income (if applicable):"},
                     {.name = "cmbRoyaltyState", .kind = Kind::State, .frame = "fraRoyalty", .data = Royalty,
                      .field = "State", .tag = "Z3", .caption = "State from which royalty was received:"},
                     {.name = "cmbTSJRoyalty", .kind = Kind::Combo, .frame = "fraRoyalty", .data = Royalty, .field = "TSJ",
                      .tag = "Z3", .caption = "Who received the royalty income?", .label = "lblTSJRoyalty",
                      .entries = {.fill = ComboFill::TaxpayerJoint}, .shownWhen = {Flag::Married}},
                     {.name = "oppRoyaltyDepletion", .kind = Kind::YesNo, .frame = "fraRoyalty", .data = Royalty,
                      .field = "Depleted Royalty", .tag = "I3", .caption = "Is this royalty subject to depletion?"},
                     {.name = "lblRoyaltyIncome", .kind = Kind::Label, .frame = "fraRoyalty",
                      .caption = "Please provide details about royalty income:"},
                     // A royalty subject to depletion shows its depletion sheet instead (the form's rule).
                     {.name = "cmdRoyaltyIncome", .kind = Kind::Detail, .frame = "fraRoyalty", .field = "rpt3",
                      .tag = "M3", .caption = "Details...", .label = "lblcmdRoyaltyIncome", .opens = "RoyaltyIncome",
                      .detail = {.alternatives = {"RoyaltyDepletion"}}},
                     {.name = "lblRoyaltyExpense", .kind = Kind::Label, .frame = "fraRoyalty",
                      .caption = "Please provide details about royalty expenses:"},
                     {.name = "cmdRoyaltyExpense", .kind = Kind::Detail, .frame = "fraRoyalty", .field = "rpt3",
                      .tag = "M3", .caption = "Details...", .label = "lblcmdRoyaltyExpense", .opens = "RoyaltyExpense",
                      .held = HeldAtFirstSelection("[Form 211] WHERE ([Group Name] = 'Rental Expenses' OR [Group Name] = "
                                                   "'Other Income and Expenses') AND [Entity] = {[Entity]}")},
                 }},
            },
        .lists =
            {
                {.panel = 2, .list = "rpt2", .tag = "R2", .data = Rental, .defaultName = "Property",
                 .nameField = "[Prop Location]", .nameBox = "txtPropLocate",
                 .label = {.name = "lblSelectProp", .caption = "Select from list of properties:"},
                 .add = {.name = "cmdRentPropAdd", .caption = "Add Another Property"},
                 .remove = {.name = "cmdRentPropRemove", .caption = "Remove This Property"},
                 .newRows = {.numberForm = 211, .numberField = "Entity"},
                 .refusal = {.whileHeld = {"cmdRentUse", "cmdRentIncome", "cmdRentExpense", "cmdRenAssetsAcquired", "cmdCarExp"},
                             .text = "Please remove all information on the detail forms before removing this property.",
                             .icon = Icon::Information},
                             .confirm = {.text = "Are you sure you want to remove this property?",
                                         .icon = Icon::None},
                 .detailTags = {"RentUse"}, .removableWhen = {Flag::ProformaRow, false},
                 .visitedField = "Visited"},
                {.panel = 3, .list = "rpt3", .tag = "R3", .data = Royalty, .defaultName = "Royalty",
                 .nameField = "[Kind of Prop]", .nameBox = "txtRoyaltySource",
                 .label = {.name = "lblSelectRoyalty", .caption = "Select from list of royalties:"},
                 .add = {.name = "cmdRoyaltyAdd", .caption = "Add Another Royalty"},
                 .remove = {.name = "cmdRoyaltyRemove", .caption = "Remove This Royalty"},
                 .newRows = {.numberForm = 211,
                             .numberField = "Entity",
                             .values = {{.field = "Royalty Income", .value = "X"}}},
                 .refusal = {.whileHeld = {"cmdRoyaltyExpense", "cmdRoyaltyIncome"},
                             .text = "Please go to the detail forms and delete all data before removing this royalty source."},
                 .confirm = {.text = "Are you sure you want to remove %1 from the list of royalties?"},
                 .visitedField = "Visited"},
            },
        .sheets =
            {
                IncomeSheet("RentIncome", "Rental Income - [%1]", "Rental Income\tOther Income and Expenses",
                            kIncomeCriteria, 2, 42220, "Other rental income (describe below):"),
                IncomeSheet("RentExpense", "Rental Expenses - [%1]", kExpenseGroups, kExpenseCriteria, 3, 42210,
                            "Other rental expenses (describe below):"),
                IncomeSheet("RoyaltyExpense", "Royalty Expenses - [%1]", kExpenseGroups, kExpenseCriteria, 3, 995,
                            "Other royalty expenses (describe below):"),
                IncomeSheet("RoyaltyIncome", "Royalty Income - [%1]", "Non-depletable Royalty Income\tOther Income and Expenses",
                            kIncomeCriteria, 1, 990, "Other royalty income (describe below):"),
                {.name = "RoyaltyDepletion", .caption = "Royalty Income - [%1]", .formNumber = 212,
                 .groups = "Depletion Amounts", .criteria = "[Entity] = {Entity}", .detailNumber = 1, .helpId = 990,
                 .headerHeight = 30,
                 .columns = AmountColumns("Text", "Description of Property", "[Name of Person Receiving 1098]", 40, 30,
                                          "Depletable Amount", "[Depletable Royalty Income]", 17,
                                          "[Depletable Royalty Income - P]")},
                {.name = "RentalAssets", .caption = "Assets Acquired and Sold for Rental Property - [%1]",
                 .formNumber = 420, .groups = "Depreciation", .criteria = "[Parent Form] = 20016 AND [Parent Entity] = {Entity}",
                 .detailNumber = 6, .helpId = 42300, .lockedColumns = "1,2,3",
                 .columns = {{"Text74", "Description", "[Description]", 24},
                             {"Amount", "Cost", "[Cost/Other Basis]", 12},
                             {.type = "M/D/Y", .header = "Date in Service", .field = "[Date In Service]", .width = 10,
                              .other = "99//99//9999"},
                             {"M/D", "Date Sold", "[Date Sold]", 10},
                             {"Amount", "Selling Price", "[Selling Price]", 12}}},
            },
    };
}

} // namespace

// The form's constructor passes this to its base, and later calls return the same object, so the
// reference stays valid for as long as the program runs and what it refers to can't be changed
// through it.
const FormSpec &frmRealEstSpec()
{
    // Built on the first call rather than at program start. That call must not come from another
    // file's static initializer, because the Rental and Royalty names above may not be constructed
    // yet and would go into the declaration unset.
    static const FormSpec spec = MakeRealEst();
    return spec;
}

} // namespace RealEstate
