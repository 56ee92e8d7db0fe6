// The Deductions category form: other deductible taxes, charitable
// contributions, medical expenses, miscellaneous deductions and casualty or
// theft losses.

#include "Categories/deductions/DeductionsSpecs.h"

#include "platform/values/TaxYear.h"

namespace Deductions {

using namespace FormKit;

namespace {

// Complete gives this one text to the check boxes of panels 1, 3 and 4, so a change here rewords
// all three. The leading space is part of the caption.
const char kCheckComplete[] = " Check if complete";
// Shown on the medical and miscellaneous panels under Flag::Married, the condition that also
// brings up the Joint column in TsjGrid. The two conditions must change together, or the warning
// would speak of a column that is not there.
const char kAssumeCaution[] =
    "Caution:  DO NOT enter an amount in the Joint column if the amount is already included in another column.";

ControlSpec Gate(const char *name, const char *labelTag, const char *caption)
{
    // Designated initialisers must follow the order in which ControlSpec declares its members, and
    // a member left out keeps its default. A new entry therefore has a fixed place in the list,
    // here and in the other helpers that return a ControlSpec.
    return {.name = name, .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*", .tag = "I0", .caption = caption,
            .labelTag = labelTag};
}

// A yes/no question of the charity panel. shown names the earlier question it depends on, with the
// answer needed where that has to be stated. The noncash chain is built that way: oppNoncash
// controls oppNCashUnd, and No to oppNCashUnd, as with gifts of $3,000 in all, brings up both
// oppNCashOvr and oppNCashOvr5000, each of which controls its own Details button.
ControlSpec Question(const char *name, const char *tag, const char *label, const char *labelTag, const char *caption,
                     When shown = {})
{
    return {.name = name, .kind = Kind::YesNo, .frame = "fraCharity", .field = "*", .tag = tag, .caption = caption,
            .label = label, .labelTag = labelTag, .shownWhen = shown};
}

// The button that leads from a question to its detail. opens must match a ContributionSheet name,
// as shtCashCont does, or name a detail form, as frmCharMile does. It cannot be derived from the
// tag: the cash button carries M2_frmCashCont but opens shtCashCont. refusal is the message for
// changing the answer while the detail still holds data.
ControlSpec Details(const char *name, const char *tag, const char *question, const char *opens, const char *refusal)
{
    return {.name = name, .kind = Kind::Detail, .frame = "fraCharity", .field = "*", .tag = tag, .caption = "Details...",
            .shownWhen = {question}, .refusal = refusal, .opens = opens};
}

// The tag ends in the number of the panel: I1, I3 and I4 for panels 1, 3 and 4, the same digit as
// in chc1Deduct, chc3Deduct and chc4Deduct.
ControlSpec Complete(const char *name, const char *tag)
{
    return {.name = name, .kind = Kind::Check, .field = "*", .tag = tag, .caption = kCheckComplete};
}

// For text that needs neither a frame nor a condition. The Joint column cautions depend on
// Flag::Married, so panels 3 and 4 spell their labels out in full.
ControlSpec Text(const char *name, const char *caption)
{
    return {.name = name, .kind = Kind::Label, .caption = caption};
}

// The defaults suit a column the client types in: unlocked and without a legend. There is no
// parameter for a condition, so a column that depends on a flag has its when set afterwards, as
// the contributor column does.
SheetColumn Column(const char *type, const char *header, const char *field, float width, bool locked = false,
                   const QString &legend = QString())
{
    // Filled by position, so the order has to match SheetColumn's members. type, header and field
    // are all strings, and swapping two of them would still compile.
    return {type, header, field, width, locked, legend};
}

// A grid panel's lines over the work table: the group's canned lines, an
// empty line and the heading, then the client's own; an amount column and a
// hidden prior-year twin for joint, taxpayer and spouse.
GridSpec TsjGrid(int panel, const char *name, const char *heading, int form, const char *group,
                 const char *removeButton, const char *removeTag, const char *priorLabel, GridCells locked = {})
{
    // Column order matters: prior.pairs counts columns from 1 and joins each amount to its
    // prior-year twin, 2/3 for joint, 4/5 for taxpayer and 6/7 for spouse, so inserting a column
    // means renumbering the pairs. The description gives way to the amounts: 54 beside one column
    // of 10 makes 64, 43.9 beside two makes 63.9, and 33.8 leaves room for the three of a married
    // return. In print the amounts step by 1090, from 5000 to 10450. The heading is passed as the
    // grid's tag, and the panel number makes the print page, such as frmDeduct.3.
    return {.panel = panel,
            .name = name,
            .tag = heading,
            // Printed with every owner's amount (2001) beside its prior-year amount (2000).
            .columns = {{.cell = GridCell::Text, .header = "Description", .width = 54, .field = "[Description]",
                         .looks = {{{Flag::Married}, 33.8}, {{Flag::Proforma}, 43.9}}, .print = {.line = 1, .left = 720}},
                        {.cell = GridCell::Amount, .header = "Joint", .width = 10, .field = "[Amount - J]",
                         .shownWhen = {Flag::Married}, .print = {.line = 1, .left = 5000, .caption = YearCaption(), .over = "{J}"}},
                        {.cell = GridCell::Amount, .field = "[Prior - J]", .hidden = true, .locked = true,
                         .print = {.line = 1, .left = 6090, .caption = YearCaption(1)}},
                        {.cell = GridCell::Amount, .header = "Amount", .width = 10, .field = "[Amount - T]",
                         .looks = {{{Flag::Married}, 0, "{TpFirst}"}},
                         .print = {.line = 1, .left = 7180, .caption = YearCaption(), .over = "{T|Amount}"}},
                        {.cell = GridCell::Amount, .header = "Prior Year", .width = 10, .field = "[Prior - T]",
                         .shownWhen = {{Flag::Married, false}, {Flag::Proforma}}, .locked = true,
                         .print = {.line = 1, .left = 8270, .caption = YearCaption(1)}},
                        {.cell = GridCell::Amount, .header = "{SpFirst} ", .width = 10, .field = "[Amount - S]",
                         .shownWhen = {Flag::Married}, .print = {.line = 1, .left = 9360, .caption = YearCaption(), .over = "{S}"}},
                        {.cell = GridCell::Amount, .field = "[Prior - S]", .hidden = true, .locked = true,
                         .print = {.line = 1, .left = 10450, .caption = YearCaption(1)}}},
            .table = "[3 Column TSJ]",
            .formNumber = form,
            .groups = group,
            .minRows = 20,
            .removeAll = {.button = removeButton, .tag = removeTag},
            .prior = {.label = priorLabel,
                      .caption = "Prior year amount:",
                      .pairs = "2/3,4/5,6/7",
                      .when = {Flag::Married},
                      .besideRemove = true},
            .height = 260,
            .lockedBeforeLoad = locked,
            .print = {.page = QStringLiteral("frmDeduct.%1").arg(panel)}};
}

// The two contribution sheets: the contributor column on a joint return,
// the prior-year column while the accountant's amounts are there (the form
// drops either when the file asks, and sets the text column's width).
SheetSpec ContributionSheet(const char *name, const char *caption, const char *criteria, int detail, int help,
                            const char *prompt)
{
    SheetColumn contributor = Column("TSJ", "Contributor", "[TSJ]", 13);
    contributor.when = {Flag::Married};
    // Both sheets use form 133 and the group Misc Contributions, and the criteria divide the rows
    // between them. The code lists must therefore not overlap: M1 belongs to the cash sheet and M2
    // to the noncash one; a code in both lists would match twice, and one in neither, such as 5,
    // matches no sheet. The widths 53, 17, 13 and 17 add up to 100, so dropping the contributor
    // leaves 87 until the text column is widened.
    return {.name = name, .caption = caption, .formNumber = 133, .groups = "Misc Contributions", .criteria = criteria,
            .detailNumber = detail, .helpId = help, .prompt = prompt,
            .columns = {Column("Text", "Organization", "[Description]", 53),
                        Column("Amount", "Amount", "[Amount]", 17, false, YearCaption()), contributor,
                        Column("Amount", "Prior Year", "[Prior]", 17, true, YearCaption(1))}};
}

// Puts the form together as data whose parts are tied by names and numbers. Panels 1 to 5 each
// name their gate question, while panel 0 has no gate and is marked inUse. Lists and grids point
// back by panel number, sheets are named by a button's opens, and the casualty controls and list
// share dtaCasualty. The compiler checks none of these links, so a renamed control has to be
// followed through gate, focus, shownWhen, opens and whileHeld.
FormSpec MakeDeduct()
{
    // Several parts use the same form number and are told apart by group: 131 serves Medical and
    // Taxes, 133 serves Misc Deductions and, in the sheets, Misc Contributions. Giving two parts
    // the same number and group would mix their rows. On panel 5 the list names its events from
    // Casualty Description, the field that txtEventDesc edits up to 50 characters, and refuses to
    // remove an event while cmdCasItem holds data.
    return FormSpec{
        .name = "frmDeduct",
        .caption = "Deductions",
        .tag = "Deduct",
        .category = Category,
        .helpId = 30000,
        .data = {{.name = "dtaCasualty", .source = CasualtyEvents, .keys = {.entity = "Entity"}}},
        .panels =
            {
                {.index = 0, .caption = "General Information", .inUse = true, .helpId = 30000, .focus = "oppPerPrTx",
                 .frames = {{"fraGeneral", "In 2001"}},
                 .controls = {
                     Gate("oppPerPrTx", "P0_0.1",
                          "Did you pay personal property taxes or other deductible taxes (other than real estate, foreign "
                          "and estimated taxes)?"),
                     Gate("oppCharCont", "P0_0.2",
                          "Did you make charitable contributions of cash or property, or travel for volunteer work?"),
                     Gate("oppMedExp", "P0_0.3", "Did you pay medical or dental expenses, or health insurance premiums?"),
                     Gate("oppOthDed", "P0_0.4",
                          "Did you have miscellaneous deductions, such as union dues, tax preparation fees or "
                          "unreimbursed job expenses?"),
                     Gate("oppCasLoss", "P0_0.5", "Did you have a casualty or theft loss of personal property?"),
                 }},
                {.index = 1, .caption = "Taxes", .gate = "oppPerPrTx", .topic = "Taxes",
                 .helpId = 30100, .refusal = "Please go to the Taxes spreadsheet and delete all data before changing this answer.",
                 .notesCurrency = true, .handMade = "picDeductTax",
                 .controls = {
                     Text("lblTaxesText",
                          "Enter personal property taxes and other deductible taxes in the area provided below.  "
                          "Personal property taxes include taxes paid on automobiles and mobile homes.  Other taxes that "
                          "should be listed below include war profits tax, excess profits tax, generation-skipping "
                          "transfer tax imposed on income distributions, and environmental tax."),
                     Text("lblTaxesNote",
                          "Note:  Refer to the Real Estate category to enter real estate taxes paid.  Refer to the "
                          "Foreign category to report foreign taxes paid.  Refer to the Miscellaneous category to "
                          "report federal and state estimated taxes paid."),
                     Complete("chc1Deduct", "I1"),
                 }},
                {.index = 2, .caption = "Charitable Contributions", .gate = "oppCharCont",
                 .topic = "Charitable Contributions", .helpId = 30200,
                 .focus = "oppCashCont",
                 .refusal = "Please go to the Charitable Contributions tab and delete all data before changing this "
                            "answer.",
                 .frames = {{"fraCharity", "In 2001"}},
                 .controls = {
                     Question("oppCashCont", "I2_0.5", "lblCashCont", "P2_0.1", "Did you contribute cash?"),
                     Details("cmdCashCont", "M2_frmCashCont", "oppCashCont", "shtCashCont",
                             "Please go to the Cash Contributions spreadsheet and delete all data before changing this "
                             "answer."),
                     Question("oppNoncash", "I2_0.2", "lblNoncash", "P2_0.2", "Did you make any noncash contributions?"),
                     Question("oppNCashUnd", "I2_0.3", "lblNCashUnd", "P2_0.2",
                              "Were your total noncash contributions valued at $500 or less?", {"oppNoncash"}),
                     Details("cmdNCashUnd", "M2_frmNCashUnd", "oppNCashUnd", "shtNCashUnd",
                             "Please go to the Noncash Contributions Under $500 spreadsheet and delete all data before "
                             "changing this answer."),
                     Question("oppNCashOvr", "I2_", "lblNCashOvr", "P2_0.1",
                              "Did you make noncash contributions valued at more than $500 but $5,000 or less, or any "
                              "publicly traded securities?",
                              {"oppNCashUnd", Answer::No}),
                     Details("cmdNCashOvr", "M2_frmNCashOvr", "oppNCashOvr", "frmNCashOvr",
                             "Please go to the Noncash Contributions Between $500 and $5000 form and delete all data "
                             "before changing this answer."),
                     Question("oppNCashOvr5000", "I2_", "lblNCashOvr5000", "P2_0.3",
                              "Did you make a noncash contribution of one item (or group of similar items) valued at "
                              "more than $5,000 except publicly traded securities?",
                              {"oppNCashUnd", Answer::No}),
                     Details("cmdNCashOvr5000", "M2_frmDeductNC", "oppNCashOvr5000", "frmDeductNC",
                             "Please go to the Noncash Contributions Over $5000 detail form and delete all data before "
                             "changing this answer."),
                     Question("oppCharMile", "I2_0.4", "lblCharMiles", "P2_0.4",
                              "Did you travel while performing volunteer work for qualified charitable organizations?"),
                     Details("cmdCharMile", "M2_frmCharMile", "oppCharMile", "frmCharMile", ""),
                 }},
                {.index = 3, .caption = "Medical Expenses", .gate = "oppMedExp", .topic = "Medical Expenses",
                 .helpId = 30300, .refusal = "Please go to the Medical Expenses spreadsheet and delete all data before changing this "
                            "answer.",
                 .notesCurrency = true, .handMade = "picMedicalExp",
                 .controls = {
                     Complete("chc3Deduct", "I3"),
                     {.name = "lblCautionTpSpVerb", .kind = Kind::Label, .caption = kAssumeCaution,
                      .shownWhen = {Flag::Married}},
                 }},
                {.index = 4, .caption = "Miscellaneous Deductions", .gate = "oppOthDed",
                 .topic = "Miscellaneous Deductions", .helpId = 30400,
                 .refusal = "Please go to the Miscellaneous Deductions spreadsheet and delete all data before changing "
                            "this answer.",
                 .notesCurrency = true, .handMade = "picMiscDeduct",
                 .controls = {
                     Complete("chc4Deduct", "I4"),
                     {.name = "lblCautionTpSpMisc", .kind = Kind::Label, .caption = kAssumeCaution,
                      .shownWhen = {Flag::Married}},
                 }},
                {.index = 5, .caption = "Casualty or Theft Loss", .gate = "oppCasLoss",
                 .topic = "Casualty or Theft Loss", .helpId = 30500,
                 .focus = "txtEventDesc",
                 .refusal = "Please go to the Casualty or Theft Loss panel and delete all data before changing this "
                            "answer.",
                 .frames = {{"fraCasualty", "Casualty or Theft Information"}},
                 .controls = {
                     {.name = "txtEventDesc", .frame = "fraCasualty", .data = "dtaCasualty",
                      .field = "Casualty Description", .tag = "I5_0.2",
                      .caption = "What type of casualty was this (e.g. fire, earthquake, tornado, theft, etc.)?",
                      .label = "lblDescEvent", .labelTag = "P5_0.2", .maxLength = 50},
                     {.name = "lblCasItem", .kind = Kind::Label, .frame = "fraCasualty",
                      .caption = "Provide details regarding items lost in this casualty or theft:"},
                     {.name = "cmdCasItem", .kind = Kind::Detail, .frame = "fraCasualty", .data = "dtaCasualty",
                      .field = "DetailStatus", .tag = "M5_frmCasItems", .caption = "Details...",
                      .opens = "frmCasItems"},
                 }},
            },
        .lists = {{.panel = 5,
                   .list = "rpt5",
                   .tag = "R5_0",
                   .data = "dtaCasualty",
                   .defaultName = "Event",
                   .nameField = "[Casualty Description]",
                   .nameBox = "txtEventDesc",
                   .label = {.name = "lblCasEvnt", .caption = "Select from list of casualties or thefts:"},
                   .add = {.name = "cmdCasualtyAdd", .caption = "Add Another Event"},
                   .remove = {.name = "cmdCasualtyRemove", .caption = "Remove This Event"},
                   .newRows = {.numberForm = 192, .numberField = "4684 Number"},
                   .refusal = {.whileHeld = {"cmdCasItem"},
                               .text = "Please go to the Casualty or Theft Loss detail and delete all data before removing "
                                       "this item."},
                   .confirm = {.text = "Are you sure you want to remove %1 and all related information?",
                               .icon = Icon::None},
                   .detailTags = {"CasItems"}}},
        .sheets =
            {
                ContributionSheet(
                    "shtCashCont", "Cash Contributions",
                    "([Code] & '' = '') OR [Code] = '1' OR [Code] = '3' OR [Code] = 'M' OR [Code] = 'M1' OR [Code] = 'M3'",
                    1, 30210,
                    "Caution:  Only contributions made to a U.S., Canadian, or Mexican organized charity are deductible "
                    "on your U.S. Tax Return.  The tax law requires you to obtain and keep receipts from all charitable "
                    "organizations to whom your contributions exceeded $250.  Cancelled checks are not considered a "
                    "receipt from a charitable organization."),
                ContributionSheet(
                    "shtNCashUnd", "Noncash Contributions Totaling Less Than $500",
                    "[Code] = '2' OR [Code] = '4' OR [Code] = '6' OR [Code] = 'M2' OR [Code] = 'M4' OR [Code] = 'M6'", 2,
                    30220,
                    "Note:  Enter your noncash contributions here ONLY if they total $500 or less.  If your noncash "
                    "contributions total more than $500, please press the \"Cancel\" button below.  You will find "
                    "additional questions regarding noncash contributions totaling more than $500 on the Charitable "
                    "Contributions tab."),
            },
        // Loaded in this order: medical, miscellaneous, taxes.
        .grids =
            {
                TsjGrid(3, "ssMedicalExp", "Other medical expenses", 131, "Medical", "cmdMedicalExpRemove", "E3",
                        "lblPriorMedicalExp"),
                TsjGrid(4, "ssMiscDeduct", "Other miscellaneous deductions", 133, "Misc Deductions",
                        "cmdMiscDeductRemove", "E4", "lblPriorMiscDeduct"),
                TsjGrid(1, "ssDeductTax", "Other deductible taxes", 131, "Taxes", "cmdDeductTaxRemove", "E1",
                        "lblPriorDeductTax", {1, 1, 2}),
            },
    };
}

} // namespace

// The only way in to the helpers above, which are private to this file. Callers share one const
// specification that lasts until the program ends, so it cannot be adapted to a client; what
// differs between clients is expressed by conditions such as Flag::Married.
const FormSpec &frmDeductSpec()
{
    // Built on the first call and then kept; C++ runs this initialisation once even if threads
    // arrive together. The year captions are worked out at that moment too, so a YearCaption
    // result that changed later would not reach the columns.
    static const FormSpec spec = MakeDeduct();
    return spec;
}

} // namespace Deductions
