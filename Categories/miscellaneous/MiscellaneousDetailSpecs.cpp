// The Miscellaneous category's detail forms: extension payments, gambling,
// unemployment, education credits and adoption.

#include "Categories/miscellaneous/MiscellaneousSpecs.h"

namespace Miscellaneous {

using namespace FormKit;

namespace {

// The lower limit is 0 and the second limit is left empty, so this range sets no maximum of its
// own. The currency boxes of every form here except the gambling one use it: 0 and 1,500 lie
// within it, -1 does not.
const AmountLimits NonNegative{0, {}};
// Range of the three gambling amounts, winnings and both withholdings. Unlike NonNegative it also
// has an upper end, so 99999999999999.98 is the largest amount within it.
const AmountLimits Winnings{0, 99999999999999.98};
// Shared by the two payment dates of the extension form and the date of birth of a non-dependent.
// The last date in the range is December 31, 2100.
const DateLimits UpTo2100{"", "12/31/2100"};

// The list of a detail form with one item per payor or person: items are
// named "<default> n" or by their name field; a first empty item is made
// when the form opens on no rows (checkRecord), and goes again when the
// form is left blank.
ListSpec PersonList(const char *defaultName, const char *nameField, const char *nameBox, const char *label,
                    const char *caption, const char *addCaption, const char *removeCaption, const char *confirm,
                    Icon confirmIcon = Icon::Question)
{
    // The names rpt, dta, cmdAdd and cmdRemove and panel 0 are fixed here, so a form that uses
    // this helper must call its data source dta and place its list on panel 0. The confirm text
    // carries %1, the place for the item's name. Designated initializers have to follow the order
    // in which ListSpec declares its members, so a new setting cannot be put just anywhere in this
    // expression.
    return ListSpec{.panel = 0, .list = "rpt", .tag = "R0_", .data = "dta", .defaultName = defaultName,
                    .nameField = nameField, .nameBox = nameBox, .label = {.name = label, .caption = caption},
                    .add = {.name = "cmdAdd", .caption = addCaption},
                    .remove = {.name = "cmdRemove", .caption = removeCaption}, .confirm = {.text = confirm, .icon = confirmIcon}};
}

// Both payments live in one row, so this form has no list. The controls come in two pairs that
// share their names and differ by index: index 0 is the Form 4868 payment with the columns Payment
// 1 and Date 1, index 1 the Form 2688 payment with Payment 2 and Date 2. The index has to move
// together with the column number, because completeness is judged payment by payment, amount
// against date.
FormSpec MakeExtension()
{
    // As an example, 500 paid with Form 2688 goes into sicrAmount index 1 and so into Payment 2,
    // and its day goes into sidtDate index 1 and so into Date 2. This is the one description here
    // that leaves .ok at its default; the other six set closeOnly.
    return FormSpec{
        .name = "frmExtension",
        .caption = "Form 4868 and Form 2688 Information",
        .tag = "Extension",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 80060,
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 332] WHERE [Group Name] = 'Extension'", .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Extension Information", .frames = {{.name = "fraExtension", .caption = "Extension Information", .pageTitle = true}},
                    .controls = {
                        {.name = "sicrAmount", .index = 0, .kind = Kind::Currency, .frame = "fraExtension", .data = "dta",
                         .field = "Payment 1", .tag = "I0", .caption = "Amount paid using Form 4868:", .label = "lblAmount4868",
                         .amount = {.limits = NonNegative}},
                        {.name = "sidtDate", .index = 0, .kind = Kind::Date, .frame = "fraExtension", .data = "dta",
                         .field = "Date 1", .tag = "I0", .caption = "Date paid:", .label = "lblDate4868", .dates = UpTo2100},
                        {.name = "sicrAmount", .index = 1, .kind = Kind::Currency, .frame = "fraExtension", .data = "dta",
                         .field = "Payment 2", .tag = "I0", .caption = "Amount paid using Form 2688:", .label = "lblAmount2688",
                         .amount = {.limits = NonNegative}},
                        {.name = "sidtDate", .index = 1, .kind = Kind::Date, .frame = "fraExtension", .data = "dta",
                         .field = "Date 2", .tag = "I0", .caption = "Date paid:", .label = "lblDate2688", .dates = UpTo2100},
                    }}},
    };
}

// One row of Form 356 per payor, with the payor's name also naming the list item. It is the only
// form described here that has no class in MiscellaneousDetailForms.h, so no rule for it is
// declared there.
FormSpec MakeGambling()
{
    // The combo for who received the winnings depends on Flag::Married, and its label has a tag of
    // its own, I2_, apart from the N0 of the box. The name passed to PersonList as the name box
    // must stay equal to the .name of the payor text box, and [Payer] must stay the column that
    // box is bound to; otherwise item names and the typed name part ways. Icon::None replaces the
    // helper's default question icon.
    return FormSpec{
        .name = "frmGambling",
        .caption = "Gambling Income Information",
        .tag = "Gambling",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 80630,
        .ok = {.closeOnly = true},
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 356] WHERE [Group Name] = 'Gambling Information' ",
                  .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Gambling Income Information",
                    .frames = {{"fraGambling", "Gambling Income Information"}},
                    .controls = {
                        {.name = "txtPayorGamblingWinnings", .frame = "fraGambling", .data = "dta", .field = "Payer", .tag = "I0",
                         .caption = "Name of payor of gambling winnings:"},
                        {.name = "sitxFederalEIN", .kind = Kind::Number, .frame = "fraGambling", .data = "dta", .field = "EIN",
                         .tag = "I0", .caption = "Federal identification number of payor:", .numberStyle = 1},
                        {.name = "txtStateEIN", .frame = "fraGambling", .data = "dta", .field = "State ID Number", .tag = "N0",
                         .caption = "State identification number of payor:"},
                        {.name = "cmbTSJGamblingInc", .kind = Kind::Combo, .frame = "fraGambling", .data = "dta", .field = "TSJ",
                         .tag = "N0", .caption = "These winnings were received by:", .labelTag = "I2_",
                         .entries = {.fill = ComboFill::TaxpayerJoint}, .shownWhen = {Flag::Married}},
                        {.name = "sicrGrossWinnings", .kind = Kind::Currency, .frame = "fraGambling", .data = "dta",
                         .field = "Gross Winnings", .tag = "I0", .caption = "2001 gross winnings:",
                         .amount = {.limits = Winnings}},
                        {.name = "sicrFedWH", .kind = Kind::Currency, .frame = "fraGambling", .data = "dta", .field = "Fed Tax W/H",
                         .tag = "N0", .caption = "Federal tax withheld:", .amount = {.limits = Winnings}},
                        {.name = "sicrStateWH", .kind = Kind::Currency, .frame = "fraGambling", .data = "dta",
                         .field = "State Tax W/H", .tag = "N0", .caption = "State tax withheld:",
                         .amount = {.limits = Winnings}},
                    }}},
        .lists = {PersonList("Payor", "[Payer]", "txtPayorGamblingWinnings", "lblPayorName", "Select from list of payors:",
                             "Add Another Payor", "Remove This Payor",
                             "Are you sure you want to remove %1 from the list of payors?", Icon::None)},
    };
}

// One row of Form 291 per payor. Four amounts have a companion column for the prior year, named
// like the current column with " - P" added; the .prior settings tie the two together, and
// .priorYear makes those amounts count when deciding whether a payor is blank. An amount box added
// without .prior has no such companion.
FormSpec MakeUnemploy()
{
    // hdntxtWithholdingCode is hidden but bound to a column like any other box, so the code has a
    // place in the payor's row although the user never types it. It follows sicrFedWH and
    // sicrStateWH, so these three controls belong together when one is renamed or removed. Column
    // names are database text and must be kept letter for letter, even where they mention another
    // form, as Fed W/H (Form W-2G) does. The completion check box names no frame, unlike the other
    // controls.
    return FormSpec{
        .name = "frmUnemploy",
        .caption = "Unemployment Compensation Information",
        .tag = "Unemploy",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 80610,
        .ok = {.closeOnly = true},
        .completionPicture = "pch",
        // A pro forma payor with prior-year amounts is never left out.
        .priorYear = {.notBlank = true, .zeroCounts = true},
        .data = {{.name = "dta", .source = "SELECT * from [FORM 291] WHERE [Group Name] = 'Unemployment'", .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Unemployment Compensation Information",
                    .frames = {{"fraUnemploy", "Unemployment Compensation Information"}},
                    .controls = {
                        {.name = "txtPayor", .frame = "fraUnemploy", .data = "dta", .field = "Nature and Source", .tag = "I0_",
                         .caption = "Name of payor:"},
                        {.name = "cmbTS", .kind = Kind::Combo, .frame = "fraUnemploy", .data = "dta", .field = "TSJ", .tag = "Z0_",
                         .caption = "Name of person who received unemployment compensation:", .labelTag = "I0_",
                         .entries = {.fill = ComboFill::TaxpayerBlank}, .shownWhen = {Flag::Married}},
                        {.name = "sicrTotalUnemp", .kind = Kind::Currency, .frame = "fraUnemploy", .data = "dta",
                         .field = "Total UnEmploymt Rec", .tag = "I0_", .caption = "Total unemployment compensation received for 2001:",
                         .amount = {.limits = NonNegative}, .prior = "Total UnEmploymt Rec - P"},
                        {.name = "sicrUnempRepaid", .kind = Kind::Currency, .frame = "fraUnemploy", .data = "dta",
                         .field = "UnEmploymt Repaid", .tag = "I0_", .caption = "Unemployment compensation repaid in 2001:",
                         .amount = {.limits = NonNegative}, .prior = "UnEmploymt Repaid - P"},
                        {.name = "sicrFedWH", .kind = Kind::Currency, .frame = "fraUnemploy", .data = "dta",
                         .field = "Fed W/H (Form W-2G)", .tag = "I0_", .caption = "Federal income tax withheld:",
                         .amount = {.limits = NonNegative}, .prior = "Fed W/H (Form W-2G) - P"},
                        {.name = "sicrStateWH", .kind = Kind::Currency, .frame = "fraUnemploy", .data = "dta",
                         .field = "Other State W/H (Form 1099-Misc)", .tag = "I0_", .caption = "State income tax withheld:",
                         .amount = {.limits = NonNegative}, .prior = "Other State W/H (Form 1099-Misc) - P"},
                        {.name = "hdntxtWithholdingCode", .frame = "fraUnemploy", .data = "dta", .field = "Fed and State W/H Code",
                         .tag = "I0_", .hidden = true},
                        {.name = "chc1Unemploy", .kind = Kind::Check, .data = "dta", .field = "Check If Complete", .tag = "I0_",
                         .caption = " Check if complete"},
                    }}},
        .lists = {PersonList("Payor", "[Nature and Source]", "txtPayor", "lblPayorSelection", "Select from list of payors:",
                             "Add Another Payor", "Remove This Payor",
                             "Are you sure you want to remove %1 from the list of payors?")},
    };
}

// One row of Form 324 per person with education expenses. The row holds the person as a number in
// Dependent Number, not as a typed name, so the list has no name column to draw on; frmEduCred, a
// PersonListForm, finds the person from the row instead.
FormSpec MakeEduCred()
{
    // The list is built as a local first because one setting beyond the helper's parameters is
    // added before it goes into the form description.
    ListSpec list = PersonList("Qualifying Person", "", "", "lblPersonSelection", "Select from list of qualifying persons:",
                               "Add Another Person", "Remove This Person", "Are you sure you want to remove %1?");
    // Refers to the person combo by its control name, so it has to change along with the .name
    // given in the controls below. Only the two forms that pick persons by number set this.
    list.oneItemFocus = "cmbPerson";
    // cmbPerson has no .entries and is marked manual, because its choices depend on the client:
    // PersonListForm fills them as the form loads. The credit code combo has fixed choices, and
    // there .items and .itemData run in parallel: the first entry, Hope credit, carries 1,
    // Lifetime learning credit carries 2 and the empty last entry carries -1. An entry added to
    // one list needs its number at the same position in the other. The .keys name the row's sort
    // and person columns.
    return FormSpec{
        .name = "frmEduCred",
        .caption = "Education Expenses",
        .tag = "EduCred",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 80920,
        .ok = {.closeOnly = true},
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 324] WHERE [Group Name] = 'Education Credits'",
                  .checkRecord = true, .keys = {.sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = "Education Expenses Information",
                    .frames = {{"fraEduCred", "Education Expenses Information"}},
                    .controls = {
                        {.name = "cmbPerson", .kind = Kind::Combo, .frame = "fraEduCred", .data = "dta", .field = "Dependent Number",
                         .tag = "I0", .caption = "Qualified persons:", .manual = true, .chars = 24,
                         .printed = {.dependent = true}},
                        {.name = "cmbCreditCode", .kind = Kind::Combo, .frame = "fraEduCred", .data = "dta",
                         .field = "Education Credit Code", .caption = "Education credit code:",
                         .entries = {.items = {"Hope credit", "Lifetime learning credit", ""},
                                     .itemData = {1, 2, -1}}},
                        {.name = "Expense", .kind = Kind::Currency, .frame = "fraEduCred", .data = "dta", .field = "Qualified Expenses",
                         .tag = "I0", .caption = "Qualified expense:", .label = "lblExpense",
                         .amount = {.limits = NonNegative},
                         .prior = "Qualified Expenses - P"},
                    }}},
        .lists = {list},
    };
}

// The starting point of the three adoption forms. They share the table Form 323 and are kept apart
// only by Group Name: this form reads 'Form 8839 General Information', frmAdoptExp 'Adoption
// Expenses' and frmAdoptPer 'Non-Dependents'. A changed or dropped filter would mix general facts,
// expenses and persons in one form. There is no list, since the general facts are not kept per
// person.
FormSpec MakeAdoption()
{
    // cmdNonDepend is shown by the answer in oppNonDepend, and its refusal text asks the user to
    // empty the persons form before changing that answer. The text quotes that form's caption, so
    // the two should be changed together. The .held rows of cmdAdoptExp repeat the table and
    // filter that frmAdoptExp selects from; if they differ, the button looks at other rows than
    // the form it opens. The .opens names must equal the .name of the forms described below.
    return FormSpec{
        .name = "frmAdoption",
        .caption = "Adoption General Information",
        .tag = "Adoption",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 80910,
        .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = "dta", .source = "SELECT * From [Form 323] WHERE [Group Name] = 'Form 8839 General Information'",
                  .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Adoption Information", .focus = "cmbTSJ",
                    .frames = {{.name = "fraAdoption", .caption = "Adoption Information", .pageTitle = true}},
                    .controls = {
                        {.name = "cmbTSJ", .kind = Kind::Combo, .frame = "fraAdoption", .data = "dta", .field = "TSJ", .tag = "I0_",
                         .caption = "Person claiming expenses:", .entries = {.fill = ComboFill::TaxpayerJoint},
                         .shownWhen = {Flag::Married}},
                        {.name = "sicrCarry", .kind = Kind::Currency, .frame = "fraAdoption", .data = "dta",
                         .field = "Carryforward From Last Year", .tag = "N0_", .caption = "Amount of carryforward from 2000:",
                         .amount = {.limits = NonNegative}},
                        {.name = "oppNonDepend", .kind = Kind::YesNo, .frame = "fraAdoption", .field = "*", .tag = "I0_",
                         .caption = "Were there adoption expenses for anyone not claimed as a dependent?"},
                        {.name = "cmdNonDepend", .kind = Kind::Detail, .frame = "fraAdoption", .field = "*", .tag = "M0_frmAdoption",
                         .caption = "Details...", .shownWhen = {"oppNonDepend"},
                         .refusal = "Please go to the Persons Not Claimed as Dependents detail form and delete all data there "
                                    "before changing this answer.",
                         .opens = "frmAdoptPer"},
                        {.name = "cmdAdoptExp", .kind = Kind::Detail, .frame = "fraAdoption", .field = "*", .tag = "M0_frmAdoption",
                         .caption = "Please provide expense information:", .opens = "frmAdoptExp",
                         .held = HeldRows{.rows = "[Form 323] WHERE [Group Name] = 'Adoption Expenses'"}},
                        {.name = "txtAddInfo", .frame = "fraAdoption", .data = "dta", .field = "Adoption Information", .tag = "N0_",
                         .caption = "Unsuccessful/incomplete adoption information:", .chars = 60},
                    }}},
    };
}

// One row per adopted person, who is either a dependent or one of the persons entered in
// frmAdoptPer. Both kinds share the Dependent Number column: non-dependents are numbered downward
// from -1, so the second of them is -2 and cannot be taken for a dependent with a positive number.
FormSpec MakeAdoptExp()
{
    // As in the education form, the row holds a number and no typed name, so no name column is
    // given. The confirm text differs, because removing an item here takes the person out of the
    // expenses only.
    ListSpec list = PersonList("Qualifying Person", "", "", "lblPersonSelection", "Select from list of qualifying persons:",
                               "Add Another Person", "Remove This Person",
                               "Are you sure you want to remove %1 from adoption expenses?");
    // Has to match the name of the person combo among the controls below.
    list.oneItemFocus = "cmbPerson";
    // The names of the amount boxes do not tell their year or order. PersonAmt is the expense for
    // 2000 and sicrEdit1 that for 2001, while sicrEdit3 is the employer's amount for 2000 and
    // sicrEdit2 the one for 2001; go by .field when changing them. In the two code combos the
    // empty entry carries -1, which is unrelated to the -1 that numbers the first non-dependent in
    // cmbPerson. For persons who are not dependents, .printed names the First Name column.
    return FormSpec{
        .name = "frmAdoptExp",
        .caption = "Adoption Expenses",
        .tag = "AdoptExp",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 80911,
        .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = "dta", .source = "SELECT * From [Form 323] WHERE [Group Name] = 'Adoption Expenses'",
                  .checkRecord = true, .keys = {.sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = "Adoption Expense Information",
                    .frames = {{"fraAdoptExp", "Adoption Expense Information"}},
                    .controls = {
                        {.name = "cmbPerson", .kind = Kind::Combo, .frame = "fraAdoptExp", .data = "dta", .field = "Dependent Number",
                         .caption = "Qualified persons:", .manual = true, .chars = 24,
                         .printed = {.dependent = true, .otherName = "First Name"}},
                        {.name = "cmbEligCode", .kind = Kind::Combo, .frame = "fraAdoptExp", .data = "dta", .field = "Eligibility Code",
                         .caption = "Eligibility code:",
                         .entries = {.items = {"Child born before 1983 and is disabled", "Child with special needs",
                                               "Foreign child", ""},
                                     .itemData = {1, 2, 3, -1}}},
                        {.name = "cmbAdoptCode", .kind = Kind::Combo, .frame = "fraAdoptExp", .data = "dta", .field = "Adoption Code",
                         .caption = "Adoption code:",
                         .entries = {.items = {"Successful adoption", "Unsuccessful adoption", "Incomplete adoption",
                                               ""},
                                     .itemData = {1, 2, 3, -1}}},
                        {.name = "PersonAmt", .kind = Kind::Currency, .frame = "fraAdoptExp", .data = "dta",
                         .field = "Qualified Adoption Expense For Last Year", .tag = "I0_", .caption = "Qualified expense for 2000:",
                         .label = "lblPersonAmt", .amount = {.limits = NonNegative}},
                        {.name = "sicrEdit1", .kind = Kind::Currency, .frame = "fraAdoptExp", .data = "dta",
                         .field = "Qualified Adoption Expense For This Year", .tag = "I0_", .caption = "Qualified expense for 2001:",
                         .amount = {.limits = NonNegative}},
                        {.name = "sicrEdit3", .kind = Kind::Currency, .frame = "fraAdoptExp", .data = "dta",
                         .field = "Employer Provided Adoption Expenses for Last Year", .tag = "I0_",
                         .caption = "Employer provided expenses for 2000:", .amount = {.limits = NonNegative}},
                        {.name = "sicrEdit2", .kind = Kind::Currency, .frame = "fraAdoptExp", .data = "dta",
                         .field = "Employer Provided Adoption Expenses for This Year", .tag = "I0_",
                         .caption = "Employer provided expenses for 2001:", .amount = {.limits = NonNegative}},
                        {.name = "chc1AdoptExp", .kind = Kind::Check, .data = "dta", .field = "Check if Complete", .tag = "I0_",
                         .caption = " Check if complete"},
                    }}},
        .lists = {list},
    };
}

// Source of the non-dependents that frmAdoptExp offers. Here the name is typed, so First Name
// serves both as a column of the row and as the name of the list item. The numbers -1, -2 and so
// on have no control in this description; they belong to frmAdoptPer, which overrides Load and
// ItemAdded.
FormSpec MakeAdoptPer()
{
    // The First Name column is also what the expenses form names for printing a person who is not
    // a dependent, so renaming it here means changing it there as well.
    return FormSpec{
        .name = "frmAdoptPer",
        .caption = "Persons Not Claimed as Dependents",
        .tag = "AdoptPer",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 80912,
        .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 323] WHERE [Group Name] = 'Non-Dependents'",
                  .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Persons Information", .frames = {{"fraPersons", "Persons Information"}},
                    .controls = {
                        {.name = "txtFirstName", .frame = "fraPersons", .data = "dta", .field = "First Name", .tag = "I0_",
                         .caption = "First name and initial:"},
                        {.name = "txtLastName", .frame = "fraPersons", .data = "dta", .field = "Last Name", .tag = "I0_",
                         .caption = "Last name:"},
                        {.name = "sitxSSN", .kind = Kind::Number, .frame = "fraPersons", .data = "dta", .field = "SSN", .tag = "I0_",
                         .caption = "Social Security Number:"},
                        {.name = "sitxDOB", .kind = Kind::Date, .frame = "fraPersons", .data = "dta", .field = "DOB", .tag = "I0_",
                         .caption = "Date of birth:", .dates = UpTo2100},
                    }}},
        .lists = {PersonList("Qualifying Person", "[First Name]", "txtFirstName", "lblPersonSelection",
                             "Select from list of qualifying persons:", "Add Another Person", "Remove This Person",
                             "Are you sure you want to remove %1?")},
    };
}

} // namespace

// Like the accessors after it, builds its description on the first call and returns the same
// object from then on, so the reference stays valid until the program's static objects are
// destroyed.
const FormSpec &frmExtensionSpec()
{
    // A local static is initialized once, even when threads make the first call together. Building
    // it this late also lets the limits at the top of the file be ready first, provided no static
    // initializer in another file calls the accessor.
    static const FormSpec spec = MakeExtension();
    return spec;
}

const FormSpec &frmGamblingSpec()
{
    // All makers return the same type, so the compiler would not notice an accessor paired with
    // the wrong one.
    static const FormSpec spec = MakeGambling();
    return spec;
}

const FormSpec &frmUnemploySpec()
{
    static const FormSpec spec = MakeUnemploy();
    return spec;
}

const FormSpec &frmEduCredSpec()
{
    static const FormSpec spec = MakeEduCred();
    return spec;
}

const FormSpec &frmAdoptionSpec()
{
    // Holds the other two adoption forms only by name; their descriptions are built separately,
    // when their own accessors are first called.
    static const FormSpec spec = MakeAdoption();
    return spec;
}

const FormSpec &frmAdoptExpSpec()
{
    static const FormSpec spec = MakeAdoptExp();
    return spec;
}

const FormSpec &frmAdoptPerSpec()
{
    static const FormSpec spec = MakeAdoptPer();
    return spec;
}

} // namespace Miscellaneous
