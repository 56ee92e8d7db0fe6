// Depreciable assets and the sub-forms of an asset: listed property, its
// disposal and the depreciation of an asset sold on installment.

#include "Categories/assets/AssetDataRules.h"
#include "Categories/assets/AssetSpecs.h"
#include "platform/values/TaxYear.h"

namespace Assets {

using namespace FormKit;

namespace {

// The first bound is 0 and the second is absent, so an amount may not drop below zero but has no
// ceiling. The cost, life, accumulated depreciation and Section 179 boxes of frmDepr share it, so
// a change here moves all of them together.
const AmountLimits NoNegative{0, std::nullopt};
// The earliest date is left open and only the latest is set. Both the date placed in service and
// the date sold use this, so neither form refuses an old date through these limits.
const DateLimits UpTo2100{{}, "12/31/2100"};
// Holds while the row's ProformaRow flag is false. On a flagged row it locks the description, date
// in service, cost, prior expensing and listed property answers, and as removableWhen it also
// keeps the row from being removed. Type, method, life, accumulated depreciation and the disposal
// questions do not carry it, so they stay open on such a row.
const When NotPriorYear{Flag::ProformaRow, false};

// A list kept as a code (its form's class fills it, writes the code and
// shows the row's): its entries' texts and codes, which the print-out needs.
ControlSpec CodedList(ControlSpec control, const QList<CodedEntry> &entries)
{
    // Text and code are appended in the same pass, so position i in items and position i in codes
    // belong to the same entry. Anything that adds, drops or sorts entries later has to treat both
    // lists alike, or a row's code would be shown under another entry's text. An empty list simply
    // yields a combo without entries.
    for (const CodedEntry &entry : entries) {
        control.entries.items << entry.text;
        control.entries.codes << entry.code;
    }
    // Kind and manual are set after the caller's values and so override them. The three callers
    // (cmbMethod, cmbListedType and cmbSection) leave both out and rely on this.
    control.kind = Kind::Combo;
    control.manual = true;
    return control;
}

// Builds the asset form: a single panel whose controls are all bound to "dta", the same data
// control the "rpt" list walks through, so the boxes and the list stand on the same row. Controls
// refer to one another by name in checks, shownWhen, nameBox and whileHeld. These are plain
// strings the compiler does not check, so renaming a control means changing every mention. For
// example, sidtDateInService is named in the OK checks and in the conditions of both oppSec179 and
// sicrSec179Amt.
FormSpec MakeDepr()
{
    // The frame's declaration and every control of the panel take their frame name from here, so
    // the two cannot drift apart.
    const char *asset = "fraAsset";
    // Designated initializers must follow the order in which the struct declares its members, and
    // a member left out keeps its default; a new setting therefore has to go in its declared
    // place. DepreciationMethods(0) gives only a starting list, because this one spec serves every
    // parent kind. An asset whose listed property or disposition button holds details is refused
    // removal until those details are deleted, and the newRows setting draws the [Asset Number]
    // that frmListed's query matches on.
    return FormSpec{
        .name = "frmDepr",
        .caption = "Depreciation",
        .tag = "Depr",
        .handBack = DetailHandBack::Display,
        .ok = {.closeOnly = true, .checks = {"sidtDateInService"}},
        // Narrowed to the opener's parent kind and entity when shown.
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 420] WHERE [Group Name] = 'Depreciation'"}},
        .panels = {{.index = 0, .caption = "Asset Information", .focus = "txtDesc",
                    .frames = {{asset, "Asset Information"}},
                    .controls = {
                        {.name = "txtDesc", .frame = asset, .data = "dta", .field = "Description", .tag = "I0",
                         .caption = "Asset description:", .enabledWhen = NotPriorYear},
                        // The form writes the type's text (and prints it from the row).
                        {.name = "cmbAssetType", .kind = Kind::Combo, .frame = asset, .data = "dta", .field = "Type",
                         .tag = "N0", .caption = "Asset type:", .manual = true},
                        {.name = "sidtDateInService", .kind = Kind::Date, .frame = asset, .data = "dta",
                         .field = "Date In Service", .tag = "I0", .caption = "Date placed in service:", .dates = UpTo2100,
                         .enabledWhen = NotPriorYear},
                        {.name = "sicrCost", .kind = Kind::Currency, .frame = asset, .data = "dta",
                         .field = "Cost/Other Basis", .tag = "I0", .caption = "Total cost:",
                         .amount = {.limits = NoNegative},
                         .enabledWhen = NotPriorYear},
                        // The list's order depends on the parent kind (the form fills it).
                        CodedList({.name = "cmbMethod", .frame = asset, .data = "dta", .field = "Method", .tag = "I0",
                                   .caption = "Method of depreciation:"},
                                  DepreciationMethods(0)),
                        {.name = "sicrLifeOfAsset", .kind = Kind::Currency, .frame = asset, .data = "dta",
                         .field = "Life/Rate", .tag = "I0", .caption = "Depreciable life of asset:",
                         .amount = {.limits = NoNegative}},
                        {.name = "sicrAccumDepr", .kind = Kind::Currency, .frame = asset, .data = "dta",
                         .field = "Accumulated Depreciation", .tag = "N0", .caption = "Accumulated depreciation:",
                         .amount = {.limits = NoNegative}},
                        {.name = "sicrAMTAccumDepr", .kind = Kind::Currency, .frame = asset, .data = "dta",
                         .field = "Accumulated AMT", .tag = "N0", .caption = "AMT accumulated depreciation:",
                         .amount = {.limits = NoNegative}},
                        {.name = "oppSec179", .kind = Kind::YesNo, .frame = asset, .data = "dta", .field = "Expense Asset?",
                         .tag = "I0_", .caption = "Did you expense any of this asset in prior years?",
                         .shownWhen = {"sidtDateInService"}, .enabledWhen = NotPriorYear},
                        {.name = "sicrSec179Amt", .kind = Kind::Currency, .frame = asset, .data = "dta",
                         .field = "Section 179/Bonus", .tag = "I0", .caption = "Enter amount:",
                         .amount = {.limits = NoNegative},
                         .shownWhen = {{"oppSec179"}, {"sidtDateInService"}}, .enabledWhen = NotPriorYear},
                        {.name = "oppListedProperty", .kind = Kind::YesNo, .frame = asset, .data = "dta",
                         .field = "Listed Property?", .tag = "I0_", .caption = "Was this listed property?",
                         .enabledWhen = NotPriorYear},
                        {.name = "cmdListedProperty", .kind = Kind::Detail, .frame = asset, .data = "dta",
                         .field = "Listed Property Detail", .tag = "I0", .caption = "Details...",
                         .label = "lblListedProperty", .shownWhen = {"oppListedProperty"},
                         .refusalName = "Listed Property", .opens = "frmListed"},
                        {.name = "oppDisposed", .kind = Kind::YesNo, .frame = asset, .data = "dta",
                         .field = "Asset Disposed of?", .tag = "I0_",
                         .caption = "Was this asset disposed of (sold, traded or obsolete) during 2001?"},
                        {.name = "oppInstallmentSale", .kind = Kind::YesNo, .frame = asset, .data = "dta",
                         .field = "Installment Sale?", .tag = "I0_", .caption = "Was this disposal an installment sale?",
                         .shownWhen = {"oppDisposed"}},
                        {.name = "oppLikeExchange", .kind = Kind::YesNo, .frame = asset, .data = "dta",
                         .field = "Likekind exchange?", .tag = "I0_",
                         .caption = "Was this property exchanged for similar property? ", .shownWhen = {"oppDisposed"}},
                        // Shown while both disposal questions are answered (the form's rule); an
                        // installment sale or exchange opens the installment sale form instead.
                        {.name = "cmdAdditionalInformation", .kind = Kind::Detail, .frame = asset, .data = "dta",
                         .field = "Additional Disposition Detail", .tag = "I0", .caption = "Details...",
                         .label = "lblAdditionalInformation", .opens = "frmDisposal",
                         .detail = {.alternatives = {"frmInstallSale"}}},
                        {.name = "hdnsidtDateSold", .kind = Kind::Date, .frame = asset, .data = "dta", .field = "Date Sold",
                         .tag = "I0_", .hidden = true},
                    }}},
        .lists = {{.panel = 0, .list = "rpt", .tag = "R0_", .data = "dta", .defaultName = "Asset",
                   .nameField = "[Description]", .nameBox = "txtDesc",
                   .label = {.name = "lblAssets", .caption = "Select from list of assets:"},
                   .add = {.name = "cmdAdd", .caption = "Add Another Asset"},
                   .remove = {.name = "cmdRemove", .caption = "Remove This Asset"},
                   .newRows = {.numberForm = 420, .numberField = "Asset Number"},
                   .refusal = {.whileHeld = {"cmdListedProperty", "cmdAdditionalInformation"},
                               .text = "Delete information from the detail forms before you remove this asset."},
                   .confirm = {.text = "Are you sure you want to remove %1 from the list of assets?"},
                   .removableWhen = NotPriorYear,
                   .onDetailForm = {.closeCountsItems = true, .closeSavesItem = true}}},
    };
}

// The business-use percentage of the year `index` years before the tax
// year (the user types the business share; the box keeps its complement).
ControlSpec BusinessUse(int index, const char *field)
{
    // The index goes into the control's name, its label and its caption, while the column is
    // passed separately because its numbering runs one behind: BusinessUse(2, "PY1 Exclusion")
    // makes perCYExclusion(2) with lblYear(2) and the caption for two years back, and index 0 is
    // the "CY Exclusion" column. With complement set, 80 percent typed as business use is kept as
    // 20 percent, so code that reads the column directly gets the share that is not business use.
    return {.name = QStringLiteral("perCYExclusion(%1)").arg(index), .kind = Kind::Percent, .frame = "fraBusinessUse", .data = "dta",
            .field = field, .tag = "N0", .caption = YearCaption(index), .label = QStringLiteral("lblYear(%1)").arg(index),
            .complement = true};
}

// Makes one yes/no question on "dtaNonRepeat", the row that all listed property of the same parent
// shares, so an answer given while one asset is open is the answer for the others too. The index
// only forms the names and says nothing about position: MakeListed adds these questions from 4
// down to 0. Unlike the other yes/no questions of that form, these get no tag.
ControlSpec EmployerQuestion(int index, const char *field, const char *caption)
{
    // The number replaces %1 in both names, so index 4 gives oppNonrepeating(4) and
    // lblNonrepeating(4). Two questions with the same index would end up with the same control
    // name.
    return {.name = QStringLiteral("oppNonrepeating(%1)").arg(index), .kind = Kind::YesNo, .frame = "fraEmployer",
            .data = "dtaNonRepeat", .field = field, .caption = caption, .label = QStringLiteral("lblNonrepeating(%1)").arg(index)};
}

// Builds the listed property form over two data controls: "dta" holds what belongs to this one
// asset, and "dtaNonRepeat" holds the evidence and employer answers kept once for each parent.
// Which of the two a control names decides whether its answer is private to the asset or shared,
// so check .data first when moving or adding a question.
FormSpec MakeListed()
{
    // Each .field is a column name and is matched as spelled here, so its spelling can only change
    // together with the table. The listed property code is bound twice: cmbListedType shows it
    // through its class, while hdntxtlistedtype is an ordinary hidden box on the same column. The
    // box chc1 has no column of its own and is tied to the form through completeBox, so the two
    // names must stay equal.
    return FormSpec{
        .name = "frmListed",
        .caption = "Listed Property",
        .tag = "Listed",
        .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 8,
        .completeBox = "chc1",
        // The asset's row, and its parent's answers every asset shares.
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 422] WHERE [Group Name] = 'Listed Property' AND "
                                           "[Asset Number] = {[Asset Number]}", .keys = {.entity = "Entity", .sortId = "Sort ID"}},
                 {.name = "dtaNonRepeat", .source = "SELECT * FROM [Form 422] WHERE [Group Name] = 'Non Repeating Questions' "
                                                    "AND [Parent Entity] = {[Parent Entity]} AND [Parent Form] = {[Parent Form]}", .keys = {.entity = "Entity", .sortId = "Sort ID"}}},
        .panels = {{.index = 0, .caption = "Listed Property", .focus = "cmbListedType",
                    .frames = {{"fraBusinessUse", "Business Use less than 100%"},
                               {"fraGeneral", "General Vehicle Questions (Applies to all Listed Property )"},
                               {"fraEmployer", "Employer Provided Vehicles (Applies to all Listed Property) "},
                               {"fraVehicle", "Vehicle Information"}},
                    .controls = {
                        CodedList({.name = "cmbListedType", .data = "dta", .field = "Listed Property Code", .tag = "I0_",
                                   .caption = "Type of listed property:"},
                                  ListedPropertyTypes()),
                        {.name = "hdntxtlistedtype", .data = "dta", .field = "Listed Property Code", .hidden = true},
                        BusinessUse(0, "CY Exclusion"),
                        BusinessUse(1, "PY0 Exclusion"),
                        BusinessUse(2, "PY1 Exclusion"),
                        BusinessUse(3, "PY2 Exclusion"),
                        BusinessUse(4, "PY3 Exclusion"),
                        BusinessUse(5, "PY4 Exclusion"),
                        BusinessUse(6, "PY5 Exclusion"),
                        {.name = "oppEvidence", .kind = Kind::YesNo, .frame = "fraGeneral", .data = "dtaNonRepeat",
                         .field = "Evidence", .tag = "I0_",
                         .caption = "Do you have evidence to support the business use percentage claimed?"},
                        {.name = "oppWritten", .kind = Kind::YesNo, .frame = "fraGeneral", .data = "dtaNonRepeat",
                         .field = "Evidende Written", .tag = "I0_", .caption = "Is the evidence written?"},
                        EmployerQuestion(4, "Meet Requirements",
                                         "Do you meet the requirements concerning fleet vehicles or qualified automobile "
                                         "demonstration use?"),
                        EmployerQuestion(3, "More than 5 Vehicles",
                                         "Do you provide more than five vehicles to employees and retain the information "
                                         "received from the employees concerning the use of the vehicles?"),
                        EmployerQuestion(2, "Treat as Personal", "Do you treat use of vehicles by employees as personal use?"),
                        EmployerQuestion(1, "Written Policy Except Communtting",
                                         "Do you maintain a written policy statement that prohibits all personal use of "
                                         "vehicles, except commuting, by employees?"),
                        EmployerQuestion(0, "Written Policy",
                                         "Do you maintain a written policy statement that prohibits all personal use of "
                                         "vehicles, including commuting, by employees?"),
                        {.name = "oppOffDuty", .kind = Kind::YesNo, .frame = "fraVehicle", .data = "dta",
                         .field = "Off Duty", .tag = "I0_",
                         .caption = "Was vehicle available for personal use during off duty hours?"},
                        {.name = "oppQualified", .kind = Kind::YesNo, .frame = "fraVehicle", .data = "dta",
                         .field = "Qualified Person", .tag = "I0_",
                         .caption = "Was the vehicle used primarily by a disqualified person?"},
                        {.name = "oppPersonalUse", .kind = Kind::YesNo, .frame = "fraVehicle", .data = "dta",
                         .field = "Personal Use", .tag = "I0_", .caption = "Is another vehicle available for personal use?"},
                        {.name = "hdntxtAutoNumber", .kind = Kind::Currency, .data = "dta", .field = "Auto Number",
                         .hidden = true},
                        {.name = "chc1", .kind = Kind::Check, .tag = "I0_", .caption = "Check if complete"},
                    }}},
    };
}

// Builds the form for an ordinary disposal. Its row is found by [Sale Number], not by [Asset
// Number] as in frmListed, so it depends on the sale's number being known when the form opens. It
// hands its result back through the opener's button like the listed property and installment
// depreciation forms, but unlike them it names no completeBox.
FormSpec MakeDisposal()
{
    const char *sale = "fraDisposition";
    // Default limits, written out for the sales price so that it visibly does not take
    // NoNegative's floor of zero. The expense and withholding boxes set no amount options and take
    // the control's own defaults.
    const AmountLimits anyAmount{};
    // Only the date sold is named in the OK checks; the section, price, expenses and tax withheld
    // are not. The section list is a coded one, so its column holds a code and not the text on
    // screen.
    return FormSpec{
        .name = "frmDisposal",
        .caption = "Disposition of Assets",
        .title = "Disposal Information",
        .tag = "Disposal",
        .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 9,
        .ok = {.checks = {"sidtDateSold"}},
        // The asset's sale.
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 192] WHERE [Group Name] = 'Property Lost' AND "
                                           "[Sale Number] = {[Sale Number]}", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = "Disposition of Assets", .focus = "cmbSection",
                    .frames = {{.name = sale, .caption = "Disposition of Assets", .pageTitle = true}},
                    .controls = {
                        CodedList({.name = "cmbSection", .frame = sale, .data = "dta", .field = "Property Code",
                                   .tag = "I0_", .caption = "Section:"},
                                  PropertySections()),
                        {.name = "sidtDateSold", .kind = Kind::Date, .frame = sale, .data = "dta", .field = "Date Sold",
                         .tag = "I0_", .caption = "Date asset was sold:", .dates = UpTo2100},
                        {.name = "sicrPrice", .kind = Kind::Currency, .frame = sale, .data = "dta",
                         .field = "Gross Sales Price/Reimbursement", .tag = "I0_", .caption = "Sales price:",
                         .amount = {.limits = anyAmount}},
                        {.name = "sicrExpen", .kind = Kind::Currency, .frame = sale, .data = "dta",
                         .field = "Expense of Sale", .tag = "N0_", .caption = "Expenses of sale:"},
                        {.name = "sicrWh", .kind = Kind::Currency, .frame = sale, .data = "dta", .field = "Fed Tax W/H",
                         .tag = "N0_", .caption = "Federal tax withheld:"},
                    }}},
    };
}

// Makes one amount box of the installment depreciation form. It sets no amount limits, so
// NoNegative's floor does not apply to these boxes.
ControlSpec Recapture(int index, const char *field, const char *caption)
{
    // The index ties a box to its label: Recapture(7, ...) gives sicrDepr(7) and lblDepr(7). The
    // column is passed by name, so the order of the calls can change without moving data, provided
    // each index stays with its column.
    return {.name = QStringLiteral("sicrDepr(%1)").arg(index), .kind = Kind::Currency, .frame = "fraDepr", .data = "dta",
            .field = field, .tag = "I0", .caption = caption, .label = QStringLiteral("lblDepr(%1)").arg(index)};
}

// Builds the depreciation details of an asset sold on installment. The query by itself takes in
// every row of the 'Sale Information' group; it is .follows that ties this form to the row on
// which its opener's "dta" stands. Without it, the amounts could be read from or written to
// another sale.
FormSpec MakeDeprInst()
{
    // The completion box is found by name, so completeBox and the last control must both say
    // chc1DeprInst. The check box has no column here, whereas the eight amounts each write to one.
    return FormSpec{
        .name = "frmDeprInst",
        .caption = "Depreciation Allowed on Asset Sold on Installment",
        .tag = "DeprInst",
        .handBack = DetailHandBack::WritesOpenerButton,
        .detailNumber = 3,
        .completeBox = "chc1DeprInst",
        // The installment sale form's current row.
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 194] WHERE [Group Name] = 'Sale Information'",
                  .follows = "dta", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = "Depreciation Information",
                    .frames = {{.name = "fraDepr", .caption = "Depreciation Information", .pageTitle = true}},
                    .controls = {
                        Recapture(0, "Total Depreciation", "Total depreciation:"),
                        Recapture(1, "Section 179 Expense (1245)", "Section 179 expense:"),
                        Recapture(2, "Section 1245 Not Subject to Recapture", "Section 1245 NOT subject to recapture:"),
                        Recapture(3, "Section 1245 Subject to Recapture", "Section 1245 subject to recapture:"),
                        Recapture(4, "Section 1250 Accel Over SL 1/70-12/75",
                                  "Section 1250 accelerated over straight line 1/70 to 12/75:"),
                        Recapture(5, "Section 1250 Accel Over SL After 12/75",
                                  "Section 1250 accelerated over straight line after 12/75:"),
                        Recapture(6, "Section 1252, 1254, 1255 Recapture", "Section 1252, 1254, 1255 recapture:"),
                        Recapture(7, "Unrecaptured Section 1250 Gain", "Unrecaptured section 1250 gain:"),
                        {.name = "chc1DeprInst", .kind = Kind::Check, .caption = " Check if complete"},
                    }}},
    };
}

} // namespace

// Hands out one shared, read-only spec. Every caller gets a reference to the same object, so
// anything that varies between showings has to be kept in the form or changed on a copy, as
// frmVehicleInfo::DetailOpening does with its sheet.
const FormSpec &frmDeprSpec()
{
    // Built on the first call and kept until the program ends; the language makes that first call
    // run once even if several threads arrive together. The build reads the constants at the top
    // of the file, so a call from another file's static initializer could come before they are
    // ready.
    static const FormSpec spec = MakeDepr();
    return spec;
}

const FormSpec &frmListedSpec()
{
    // The year captions from BusinessUse are worked out during this single build and then stay as
    // they are for the rest of the run, however often the form is opened.
    static const FormSpec spec = MakeListed();
    return spec;
}

const FormSpec &frmDisposalSpec()
{
    // The entries of PropertySections() are copied into the spec here, so a later change to that
    // list would not reach a spec already built.
    static const FormSpec spec = MakeDisposal();
    return spec;
}

const FormSpec &frmDeprInstSpec()
{
    // The spec holds only the query and the name of the data control to follow, not a row, which
    // is why one object can serve every installment sale.
    static const FormSpec spec = MakeDeprInst();
    return spec;
}

} // namespace Assets
