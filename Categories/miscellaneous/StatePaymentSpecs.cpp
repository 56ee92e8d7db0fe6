// The payment forms: federal estimated payments, and the states' tax
// information with their estimated payments and extensions.

#include "Categories/miscellaneous/MiscellaneousSpecs.h"

#include "Categories/miscellaneous/MiscellaneousDataRules.h"
#include "PLGlobal/clientdata/StateEstimateColumns.h"

namespace Miscellaneous {

using namespace FormKit;

namespace {

// Shared by the one-box state estimate and both extension amounts, so a change here reaches all
// three. The amount columns of the grids don't use it.
const AmountLimits PaymentAmount{0, {}};
// Heads both the federal and the state grid. The tax year is part of the text, so this is the
// place to change it for both.
const QString EstimatePrompt = QStringLiteral("Enter the amount and date of any tax payments made for the 2001 tax year.");

using StateEstimateColumns::OneBoxStates;

// The captions of the payment box and its date in the states whose form
// shows one box (Tennessee, Utah); the other states' forms show the grid.
QStringList StateCaptions(bool amounts)
{
    // Names and captions alternate: entry 2 is "Utah" and entry 3 its caption. The specs look
    // captions up by the State Name field, so the spelling has to match the stored names. The flag
    // picks the amount captions or the date captions, and a state added to OneBoxStates needs a
    // pair in each of the two lists. Utah's texts are repeated in frmStateEst::Load for the
    // screen.
    return amounts ? QStringList{"Tennessee", "Total estimated tax payment:", "Utah", "Voluntary prepayment of income tax:"}
                   : QStringList{"Tennessee", "Date of estimated tax payment:", "Utah", "Date of voluntary prepayment:"};
}

// The names of states of the lists given.
template <size_t... N>
QStringList StateNames(const StateEstimateColumns::State (&...lists)[N])
{
    // Arrays are taken by reference so that each keeps its own length N, which lets lists of
    // different sizes be passed in one call. The fold over the comma operator runs the lambda once
    // for each list, from left to right, so the names come out in argument order, and a state
    // found in two lists would appear twice.
    QStringList names;
    (..., [&] {
        for (const auto &state : lists)
            names << QLatin1String(state.name);
    }());
    return names;
}

// The one-box states as a list of SQL texts ("'Tennessee', 'Utah'").
QString OneBoxStateNames()
{
    QStringList names;
    // Each name is put between single quotes as it stands. A name containing an apostrophe would
    // end the SQL text early, so the table must not hold one.
    for (const auto &state : OneBoxStates)
        names << QLatin1Char('\'') + QLatin1String(state.name) + QLatin1Char('\'');
    return names.join(QStringLiteral(", "));
}

// A grid's column printed on the first line of its row, from `left` to
// `right` (twips).
GridColumnSpec PrintedAt(GridColumnSpec column, int left, int right)
{
    // The column is a copy, so the caller's value isn't touched. The whole print part is replaced,
    // and a field name set there before would be lost; that is why the federal amount and date
    // columns, which print from named fields, spell out their print part instead of using this
    // helper. A twip is 1/1440 inch: 4320 to 5400 is 1080 twips, or three quarters of an inch.
    column.print = {.line = 1, .left = left, .right = right};
    return column;
}

// The extension's captions as its form chooses them: by whether the
// state's return has a spouse's box.
const PrintedAnswer::ByTable SpouseExtensionBox{"State Form Info", "Extension-S Box"};

// No table is declared for the grid, so loading and saving are left to frmFedEstPayments. That
// class addresses columns by number, with 2 as the amount and 3 as the date, and finds the grid by
// the name "ss", so order and name must stay in step with it. Printing reads the stored records
// directly, four rows to each: rows 1 to 4 come from the first record, and row 6 is the second
// payment of the second record. The status goes back into the opener's button, from which Load
// restores the tick.
FormSpec MakeFedEstPayments()
{
    // The payments are kept four a row: the form's class moves them.
    return FormSpec{
        .name = "frmFedEstPayments",
        .caption = "Federal Estimated Tax Payments",
        .tag = "FedEstPayments",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 80030,
        .panels = {{.index = 0, .caption = "Federal Estimated Tax Payments", .handMade = "picPayments"}},
        .grids = {{.name = "ss", .tag = "I", .frame = "fraPayments", .boxed = true, .prompt = EstimatePrompt,
                   .columns = {PrintedAt({GridCell::Caption, "Description", 17.9}, 720, 4500),
                               {.cell = GridCell::Amount, .header = "Amount", .width = 17,
                                .print = {.line = 1, .left = 4700, .field = "Payment %1", .right = 6300}},
                               {.cell = GridCell::Date, .header = "Date", .width = 10,
                                .print = {.line = 1, .left = 6600, .field = "Date %1", .right = 8200}}},
                   .rows = PaymentRows, .rowCaption = "Payment %1", .complete = {.box = "chc"},
                   .removeAll = {.button = "cmdRemove", .text = "Are you sure you want to remove all entries?"},
                   // Four payments to a record, each with its date.
                   .print = {.page = "frmFedEstPayments.0",
                             .source = "SELECT * FROM [Form 332] WHERE [Group Name] = 'Federal Tax Payments'",
                             .rowsPerRecord = 4}}},
    };
}

// One panel serves every state: its answers belong to the list "rpt", and the rows come from
// [State Tax Info]. Each Details button depends on its question and opens a form by name, while
// {[State Name]} stands for the selected state in the test for held estimates. A state can't be
// removed while either button holds details. frmStateTaxInfo looks up "rpt", "dta", "chcNot" and
// "fraTaxInfo" as strings, so renaming one here needs the same change there. The list may open
// empty, and the form's Load then goes straight to adding states.
FormSpec MakeStateTaxInfo()
{
    // Opened with detail number 3: its Tag is "State Tax Info" and the number.
    return FormSpec{
        .name = "frmStateTaxInfo",
        .caption = "State Tax Payment Information",
        .tag = "State Tax Info3",
        .handBack = DetailHandBack::Display,
        .helpId = 80040,
        .detailNumber = 3,
        .ok = {.closeOnly = true},
        .data = {{.name = "dta", .source = "SELECT * FROM [State Tax Info]"}},
        .panels = {{.index = 0, .caption = "State Tax Payment Information",
                    .frames = {{"fraTaxInfo", "Tax Payment Information"}}, // named by the state shown
                    .controls = {
                        {.name = "oppEstPayments", .kind = Kind::YesNo, .frame = "fraTaxInfo", .field = "rpt", .tag = "I0",
                         .caption = "Did you make any estimated tax payments?"},
                        {.name = "cmdEstPayments", .kind = Kind::Detail, .frame = "fraTaxInfo", .field = "rpt", .tag = "I0",
                         .caption = "Details...", .shownWhen = {"oppEstPayments"}, .refusalName = "estimated tax payments",
                         .opens = "frmStateEst", .detail = {.detailNumber = 4, .keepAnswer = true},
                         .held = HeldRows{.rows = "[State Estimated Payments] WHERE [State Name] = {[State Name]}",
                                          .question = "oppEstPayments", .whileUnanswered = true}},
                        {.name = "oppExtension", .kind = Kind::YesNo, .frame = "fraTaxInfo", .field = "rpt", .tag = "I0",
                         .caption = "Did you make a payment with an extension of time to file?"},
                        {.name = "cmdExtension", .kind = Kind::Detail, .frame = "fraTaxInfo", .field = "rpt", .tag = "I0",
                         .caption = "Details...", .shownWhen = {"oppExtension"},
                         .refusalName = "payment with extension of time to file", .opens = "frmStateExtension",
                         .detail = {.detailNumber = 5, .keepAnswer = true}},
                        {.name = "chcNot", .kind = Kind::Check, .field = "rpt", .caption = " Check if complete"},
                    }}},
        .lists = {{.panel = 0, .list = "rpt", .tag = "R0", .data = "dta", .nameField = "[State Name]",
                   .label = {.name = "lblState", .caption = "Select state:"},
                   .add = {.name = "cmdAdd", .caption = "Add Another State"},
                   .remove = {.name = "cmdRemove", .caption = "Remove This State"},
                   .refusal = {.whileHeld = {"cmdEstPayments", "cmdExtension"},
                               .text = "Please remove information from the detail forms before removing this state."},
                   .confirm = {.text = "Are you sure you want to remove %1 from the list of states?",
                               .icon = Icon::Exclamation},
                   .oneItemFocus = "oppEstPayments", .onDetailForm = {.opensEmpty = true},
                   // The States section prints the home state's extension and
                   // estimated payments on its state form's page.
                   .formPages = {.table = "State Form Info", .page = "State.%1", .title = "States - %1",
                                 .buttons = {"cmdExtension", "cmdEstPayments"}}}},
    };
}

// Both layouts are declared, and frmStateEst::Load shows one of them. The print sources divide the
// rows the same way: IN and NOT IN use the same list of one-box states, so a Utah row prints
// through the boxes and not through the grid. After the caption, columns come in amount and date
// pairs: 2 and 3 for T, 4 and 5 for S, 6 and 7 for J; LoadDefaultDates counts on that order. The
// owners declared for S include the three-person states, while J has those alone, matching the
// "TS" and "TSJ" that Load passes to ShowOwners.
FormSpec MakeStateEst()
{
    // The source names the state when the form opens.
    return FormSpec{
        .name = "frmStateEst",
        .caption = "State Estimates",
        .tag = "StateEst",
        .handBack = DetailHandBack::Display,
        .helpId = 80031,
        .completionPicture = "pch",
        .data = {{.name = "dta", .source = "SELECT * FROM [State Estimated Payments] WHERE [State Name] = {[State Name]}"},
                 // The payment of a state whose form shows the box, as printed.
                 {.name = "dtaBox",
                  .source = "SELECT * FROM [State Estimated Payments] WHERE [State Name] IN (" + OneBoxStateNames() +
                            ") AND [State Name] = {[State Name]}"}},
        .panels = {{.index = 0, .caption = "State Estimates", .handMade = "picGrid",
                    .frames = {{"fraEstimate", "Estimated Payment Information"}},
                    .controls = {
                        {.name = "sicrPayment", .kind = Kind::Currency, .frame = "fraEstimate", .data = "dta", .field = "Amount - T",
                         .tag = "I0", .caption = "Total estimated tax payment:",
                         .amount = {.limits = PaymentAmount},
                         .printed = {.with = "dtaBox", .captionBy = "State Name", .captions = StateCaptions(true)}},
                        {.name = "sidtPayment", .kind = Kind::Date, .frame = "fraEstimate", .data = "dta", .field = "Date - T",
                         .tag = "I0", .caption = "Date of estimated tax payment:",
                         .printed = {.with = "dtaBox", .captionBy = "State Name", .captions = StateCaptions(false)}},
                    }}},
        // Shown unless the state takes one payment alone (Tennessee, Utah):
        // the taxpayer's column alone, or with the spouse's (and the joint
        // one) when married in a state whose returns have them.
        .grids = {{.name = "ss", .tag = "I", .frame = "fraGrid", .prompt = EstimatePrompt, .promptLabel = "lblEstPayment",
                   .columns = {PrintedAt({GridCell::Caption, "Description", 10}, 720, 4200),
                               PrintedAt({GridCell::Amount, "Amount", 12, "[Amount - T]", "T"}, 4320, 5400),
                               PrintedAt({GridCell::Date, "Date", 8, "[Date - T]", "T"}, 5520, 6600),
                               PrintedAt({GridCell::Amount, "Amount", 12, "[Amount - S]", "S"}, 6720, 7800),
                               PrintedAt({GridCell::Date, "Date", 8, "[Date - S]", "S"}, 7920, 9000),
                               PrintedAt({GridCell::Amount, "Amount", 12, "[Amount - J]", "J"}, 9120, 10200),
                               PrintedAt({GridCell::Date, "Date", 8, "[Date - J]", "J"}, 10320, 11400)},
                   .table = "[State Estimated Payments]", .criteria = "[State Name] = {[State Name]}",
                   .rows = PaymentRows, .rowCaption = "Payment %1", .complete = {.box = "chcNot"},
                   .removeAll = {.button = "cmdRemove",
                                 .tag = "E",
                                 .text = "Are you sure you want to remove all Estimated Tax Payments information for %1?"},
                   // Printed among the panel's boxes, for the states whose form shows it.
                   .print = {.page = "frmStateEst.0",
                             .source = "SELECT * FROM [State Estimated Payments] WHERE [State Name] NOT IN (" +
                                       OneBoxStateNames() + ")",
                             .amongBoxes = true},
                   .ownersShown = {.fact = Flag::Married, .by = "State Name",
                                   .owners = {{"S", StateNames(StateEstimateColumns::OwnReturnStates,
                                                               StateEstimateColumns::ThreePersonStates)},
                                              {"J", StateNames(StateEstimateColumns::ThreePersonStates)}}}}},
    };
}

// The payment has no table of its own: it is stored in the state's [State Tax Info] row, the same
// one the state list shows. Index 0 is the taxpayer's amount and date, index 1 the spouse's, and
// frmStateExtension reaches them as "sicrAmount(0)", "sidtDate(1)" and so on. All four boxes are
// declared; Load hides those the state or the client doesn't call for.
FormSpec MakeStateExtension()
{
    // The captions here are starting texts, which Load replaces for the amounts. The printed ones
    // are given separately, since printing picks them through SpouseExtensionBox: the taxpayer's
    // line has a wording with the name and one without, and the two should follow the texts set in
    // Load.
    return FormSpec{
        .name = "frmStateExtension",
        .caption = "Extension of Time to File Information",
        .tag = "StateExtension",
        .handBack = DetailHandBack::Display,
        .helpId = 80032,
        .data = {{.name = "dta", .source = "SELECT * FROM [State Tax Info] WHERE [State Name] = {[State Name]}"}},
        .panels = {{.index = 0, .caption = "Extension Information", .frames = {{.name = "fraExtension", .caption = "Extension Information", .pageTitle = true}},
                    .controls = {
                        {.name = "sicrAmount", .index = 0, .kind = Kind::Currency, .frame = "fraExtension", .data = "dta",
                         .field = "Extension", .tag = "I0", .caption = "Amount paid:", .label = "lblAmountTp",
                         .amount = {.limits = PaymentAmount},
                         .printed = {.captionBy = "State Name", .captions = {"Amount paid - {T}:", "Amount paid:"},
                                     .captionsBy = SpouseExtensionBox}},
                        {.name = "sidtDate", .index = 0, .kind = Kind::Date, .frame = "fraExtension", .data = "dta",
                         .field = "Extension Date", .tag = "I0", .caption = "Date paid:", .label = "lblDateTp"},
                        {.name = "sicrAmount", .index = 1, .kind = Kind::Currency, .frame = "fraExtension", .data = "dta",
                         .field = "Extension-S", .tag = "I0", .caption = "Amount paid - spouse:", .label = "lblAmountSp",
                         .amount = {.limits = PaymentAmount},
                         .printed = {.captionBy = "State Name", .captions = {"Amount paid - {S}:"},
                                     .captionsBy = SpouseExtensionBox}},
                        {.name = "sidtDate", .index = 1, .kind = Kind::Date, .frame = "fraExtension", .data = "dta",
                         .field = "Extension Date-S", .tag = "I0", .caption = "Date paid:", .label = "lblDateSp"},
                    }}},
    };
}

} // namespace

// The spec is built on the first call and kept until the program ends, so callers may hold the
// reference. It should not be asked for during static initialisation elsewhere, because building
// it reads EstimatePrompt from namespace scope.
const FormSpec &frmFedEstPaymentsSpec()
{
    static const FormSpec spec = MakeFedEstPayments();
    return spec;
}

const FormSpec &frmStateTaxInfoSpec()
{
    // Initialised once even if two threads arrive together, as C++ guarantees for local statics;
    // later calls return the same object, and being const it can't be adjusted for one form.
    static const FormSpec spec = MakeStateTaxInfo();
    return spec;
}

const FormSpec &frmStateEstSpec()
{
    // The lists of states are joined into the SQL texts and owner lists at this point, once. The
    // state being edited isn't part of that: {[State Name]} stays in the text as a placeholder,
    // which lets one spec serve every state.
    static const FormSpec spec = MakeStateEst();
    return spec;
}

const FormSpec &frmStateExtensionSpec()
{
    // What varies by state or client is not in this shared object; it reaches the form through
    // SetOptions.
    static const FormSpec spec = MakeStateExtension();
    return spec;
}

} // namespace Miscellaneous
