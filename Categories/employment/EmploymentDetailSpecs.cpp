// The Employment category's detail forms: the W-2 forms (regular,
// electronic filing and its state part), household employees and the three
// child care lists.

#include "Categories/employment/EmploymentSpecs.h"

namespace Employment {

using namespace FormKit;

namespace {

// The electronic-filing form passes its Row on to the state form, and a row number means the same
// W-2 only over the same rows, so a changed filter must reach both. As an object of file scope
// this text must be set up before a Make function reads it; the specs must not be asked for while
// other files' static objects are still being built.
const QString W2Source = QStringLiteral("SELECT * FROM [Form 352] WHERE [Group Name] = 'Wages'");

// An amount of a W-2 (the whole currency range, negatives included) with its prior-year twin.
ControlSpec W2Box(int index, const char *field, const char *caption, const char *frame = "")
{
    // The index and field supply three derived names: W2Box(4, "Fed Tax W/H", ...) gives the
    // control sicrWages(4), the label lblWages(4) and the prior-year field "Fed Tax W/H - P". An
    // index may therefore be used once per form, and the field needs a twin column ending in " -
    // P". Designated initializers must follow the order in which ControlSpec declares its members.
    return {.name = QStringLiteral("sicrWages(%1)").arg(index), .kind = Kind::Currency, .frame = frame, .data = "dta",
            .field = field, .tag = "I0", .caption = caption, .label = QStringLiteral("lblWages(%1)").arg(index),
            .prior = QString::fromLatin1(field) + QStringLiteral(" - P")};
}

// The caption frame every W-2 form carries, headed as the statement is.
const char *const W2CaptionFrame = "fraW2Caption";

std::vector<ControlSpec> W2Caption()
{
    // The year is fixed text. Another tax year means changing it together with the years in the
    // household, persons and provider captions.
    return {
        {.name = "lblW2Statement", .kind = Kind::Label, .frame = W2CaptionFrame, .caption = "Wage and Tax Statement"},
        {.name = "lblW2Form", .kind = Kind::Label, .frame = W2CaptionFrame, .caption = "W-2"},
        {.name = "lblW2Year", .kind = Kind::Label, .frame = W2CaptionFrame, .caption = "2001"},
    };
}

// The name must equal the spec's completeBox, through which EmploymentDetailForm::Load finds the
// box. No field is bound here; when the form has an opener button, Load ticks the box if that
// button's value is DetailComplete.
ControlSpec Complete(const char *name)
{
    return {.name = name, .kind = Kind::Check, .caption = " Check if complete"};
}

// The federal boxes, the same in the regular and the electronic-filing form.
std::vector<ControlSpec> FederalBoxes(bool electronic, const char *frame)
{
    // Chooses the caption alone: "Medicare tax withheld" for the regular form, the same words with
    // a colon for the electronic one. Index and field do not depend on the choice, so both forms
    // edit the same columns.
    auto pick = [electronic](const char *regular, const char *elf) { return electronic ? elf : regular; };
    // The order puts index n before n + 4, which sets wages beside their tax: 0 and 4 for income
    // tax, 1 and 5 for Social Security, 2 and 6 for Medicare. Sorting by index would split these
    // pairs. Indexes 0 to 7 are taken here, so a form adding boxes of its own must number them
    // from 8.
    return {
        W2Box(0, "Taxable Wages", pick("Wages, tips and other", "Wages, tips, other:"), frame),
        W2Box(4, "Fed Tax W/H", pick("Federal income tax withheld", "Federal income tax withheld:"), frame),
        W2Box(1, "FICA Wages - If Diff", pick("Social Security wages", "Social Security wages:"), frame),
        W2Box(5, "FICA/Tier 1 RRTA Tax W/H", pick("Social Security tax withheld", "Social Security tax withheld:"), frame),
        W2Box(2, "Medicare Tax Wages - If Diff", pick("Medicare wages and tips", "Medicare wages and tips:"), frame),
        W2Box(6, "Medicare Tax W/H", pick("Medicare tax withheld", "Medicare tax withheld:"), frame),
        W2Box(3, "Advanced EIC", "Advanced EIC payment:", frame),
        W2Box(7, "Dependent Care Benefits", pick("Dependent care benefits", "Dependent care benefits:"), frame),
    };
}


// The first list comes in by value, is extended and handed back; the second is copied and left
// unchanged. Entries keep their order, a before b, so nested calls read in the order of the
// controls.
std::vector<ControlSpec> Join(std::vector<ControlSpec> a, const std::vector<ControlSpec> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Federal and state amounts sit in one form here, over the same row. Indexes 8 to 11 are state and
// local amounts, while in MakeELFW2 8 to 10 are tips: an index has meaning within its own form,
// and the field name decides the column. The completion box is named "chc1EmpELF" in both places,
// unlike the "chc1" of the next two forms.
FormSpec MakeRegW2()
{
    return FormSpec{
        .name = "frmRegW2",
        .caption = "W-2 Information - [%1]",
        .title = "W-2 Information",
        .tag = "EmpRegW2",
        .handBack = DetailHandBack::PublicStatus,
        .helpId = 20110,
        .detailNumber = 1,
        .completeBox = "chc1EmpELF",
        .data = {{.name = "dta", .source = W2Source, .keys = {.sortId = "Sort ID", .person = "TS"}}},
        .panels = {{.index = 0, .caption = "W-2 Information",
                    .prior = {.caption = "Prior year amount", .label = "lblPriorYrAmounts"},
                    .frames = {{"fraFederal", "Federal Information"}, {"fraState", "State Information"},
                               {W2CaptionFrame, ""}},
                    .controls = Join(Join(FederalBoxes(false, "fraFederal"),
                                          {
                                              {.name = "cmbState", .kind = Kind::State, .frame = "fraState", .data = "dta",
                                               .field = "State1", .caption = "State income is received from"},
                                              W2Box(8, "State Wages - If Diff", "State wages, tips, etc.", "fraState"),
                                              W2Box(10, "State Tax W/H", "State income tax withheld", "fraState"),
                                              W2Box(9, "City Wages - If Diff", "Local wages, tips, etc.", "fraState"),
                                              W2Box(11, "Local Tax W/H", "Local income tax withheld", "fraState"),
                                          }),
                                     Join(W2Caption(), {{.name = "lblTSJ", .kind = Kind::Label}, Complete("chc1EmpELF")}))}},
    };
}

// Employer data and federal boxes stay in this form, while the state part moves to frmPlState
// behind a Yes/No question. The Details button's opens must equal the name that MakePlState
// declares. Its held entry lists state tax and state wages with their prior-year twins, columns
// which frmPlState edits as boxes 2 and 0, so a renamed column has to be changed in both
// functions.
FormSpec MakeELFW2()
{
    return FormSpec{
        .name = "frmELFW2",
        .caption = "W-2 Information - [%1]",
        .title = "W-2 Information",
        .tag = "EmpElf",
        .handBack = DetailHandBack::PublicStatus,
        .helpId = 20120,
        .detailNumber = 1,
        .ok = {.closeOnly = true},
        .completeBox = "chc1",
        // The Employment form's current W-2, whose state question is kept per W-2.
        .data = {{.name = "dta", .source = W2Source, .follows = "dtaEmployment", .keys = {.sortId = "Sort ID", .person = "TS"}}},
        .panels = {{.index = 0, .caption = "W-2 Information",
                    .prior = {.caption = "Prior year amount:", .label = "lblPriorYrAmounts"},
                    .frames = {{"fraEmployer", "Employer Information"}, {"fraFederal", "Federal Information"},
                               {"fraState", "State Information"}, {W2CaptionFrame, ""}},
                    .controls = Join(Join(
                        {
                            {.name = "sitxFederalEIN", .kind = Kind::Number, .frame = "fraEmployer", .data = "dta",
                             .field = "Employer ID", .tag = "I0", .caption = "Employer ID Number:", .numberStyle = 1},
                            {.name = "txtEmpStreet", .frame = "fraEmployer", .data = "dta", .field = "Employer's Address",
                             .tag = "I0", .caption = "Street address:"},
                            {.name = "txtEmpCityStateZip", .frame = "fraEmployer", .data = "dta",
                             .field = "Employer's City, State, ZIP", .tag = "I0", .caption = "City, state, ZIP code:"},
                        },
                        Join(FederalBoxes(true, "fraFederal"),
                             {
                                 W2Box(10, "Social Security Tips", "Social Security tips:", "fraFederal"),
                                 W2Box(9, "Allocated Tips", "Allocated tips:", "fraFederal"),
                                 W2Box(8, "Total C&C tips Rec but not Reported",
                                       "Tips not reported to your employer because the total per month was less than $20.",
                                       "fraFederal"),
                                 {.name = "oppFirstState", .kind = Kind::YesNo, .frame = "fraState", .field = "rpt1",
                                  .tag = "I0", .caption = "Do you have any state information on your W-2?"},
                                 // State amounts without a state answer (an imported W-2).
                                 {.name = "cmdFirstState", .kind = Kind::Detail, .frame = "fraState", .field = "rpt1",
                                  .tag = "M0", .caption = "Details...", .label = "lblFirstState",
                                  .shownWhen = {"oppFirstState"}, .opens = "frmPlState",
                                  .held = HeldRows{.question = "oppFirstState", .whileUnanswered = true,
                                                   .fields = {{"State Tax W/H", "State Tax W/H - P"},
                                                              {"State Wages - If Diff", "State Wages - If Diff - P"}}}},
                             })),
                        Join(W2Caption(), {{.name = "lblTSJ", .kind = Kind::Label}, Complete("chc1")}))}},
    };
}

// Edits the state columns of the W-2 row that the electronic-filing form has open: PrepareDetail
// hands over Row and Load moves to it. The amount boxes start again at index 0, so box 0 is the
// state wages here but the taxable wages in the opener. A text in square brackets in the window
// caption comes from the ItemText handed over the same way.
FormSpec MakePlState()
{
    return FormSpec{
        .name = "frmPlState",
        .caption = "State Information - [%1]",
        .title = "State Information",
        .tag = "EmpElf",
        .handBack = DetailHandBack::PublicStatus,
        .helpId = 20130,
        .detailNumber = 2,
        .ok = {.closeOnly = true},
        .completeBox = "chc1",
        .data = {{.name = "dta", .source = W2Source, .keys = {.sortId = "Sort ID", .person = "TS"}}},
        .panels = {{.index = 0, .caption = "State Information",
                    .prior = {.caption = "Prior year amount:", .label = "lblPriorYrAmounts"},
                    .frames = {{.name = "fraState", .caption = "State Information", .pageTitle = true}, {W2CaptionFrame, ""}},
                    .controls = Join(
                        {
                            {.name = "cmbState", .kind = Kind::State, .frame = "fraState", .data = "dta", .field = "State1",
                             .tag = "I0", .caption = "State income received:"},
                            {.name = "txtEmpID", .frame = "fraState", .data = "dta", .field = "Employer State ID1",
                             .tag = "I0", .caption = "Employer state ID Number:"},
                            W2Box(0, "State Wages - If Diff", "State wages, tips, etc.:", "fraState"),
                            W2Box(2, "State Tax W/H", "State income tax withheld:", "fraState"),
                            W2Box(1, "City Wages - If Diff", "Local wages, tips, etc.:", "fraState"),
                            W2Box(3, "Local Tax W/H", "Local income tax withheld:", "fraState"),
                        },
                        Join(W2Caption(), {Complete("chc1")}))}},
    };
}

// Derives its names as W2Box does: HouseAmount(2, "Federal Withheld", ...) gives sicrCurrent(2),
// lblCurrent(2) and the prior-year field "Federal Withheld - P". Unlike the W-2 boxes, these
// amounts carry the NotNegative limits.
ControlSpec HouseAmount(int index, const char *field, const char *caption, const char *frame)
{
    return {.name = QStringLiteral("sicrCurrent(%1)").arg(index), .kind = Kind::Currency, .frame = frame, .data = "dta",
            .field = field, .tag = "I0", .caption = caption, .label = QStringLiteral("lblCurrent(%1)").arg(index),
            .amount = {.limits = NotNegative}, .prior = QString::fromLatin1(field) + QStringLiteral(" - P")};
}

// The source takes household employees that are not Proformaed, and Proformaed ones with an X in
// at least one of three fields. The parentheses matter: AND binds tighter than OR, so without them
// rows of other groups in the same table, such as FUTA, would come in whenever Proformaed is
// False.
FormSpec MakeHouseEmp()
{
    const char *futa = "fraFUTA";
    const char *taxes = "fraTaxes";
    // The state unemployment parts must stay in step. The button's opens equals the sheet's name,
    // by which DetailOpening finds the sheet, and both the button's held rows and the sheet mean
    // the FUTA rows of the employee's Entity. The frmHouseEmp constructor finds oppStatePaid and
    // both oppStateInfo questions by name. The last FUTA question is put the opposite way to its
    // field, which has X for wages not taxable by the state, so its pair has the blank for Yes and
    // X for No.
    return FormSpec{
        .name = "frmHouseEmp",
        .caption = "Household Employee Information - [%1]",
        .title = "Household Employee",
        .tag = "HouseEmp",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 20710,
        .detailNumber = 1,
        .ok = {.closeOnly = true},
        .completeBox = "chc1HouseEmp",
        .priorYear = {.notBlank = true},
        .data = {{.name = "dta",
                  .source = "SELECT * FROM [Form 343] WHERE [Group Name] = 'Household Employee' and ([X if pd cash wage over "
                            "1000] =  'X' or [X if federal tax withheld] = 'X' or [X if pd over 1000 in any quarter] = 'X' "
                            "or [Proformaed] = False)",
                  .follows = "dtaHouseEmp", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = "Household Employee Information",
                    .prior = {.caption = "Prior year amount:", .label = "lblPriorYearAmount"},
                    .frames = {{futa, "Federal Unemployment (FUTA) Tax"},
                               {taxes, "Social Security, Medicare, and Income Taxes"}},
                    .controls = {
                        {.name = "oppStatePaid", .kind = Kind::YesNo, .frame = futa, .field = "rpt", .tag = "I0",
                         .caption = "Were contributions paid to state unemployment funds?"},
                        {.name = "cmdStateUnemployment", .kind = Kind::Detail, .frame = futa, .field = "rpt", .tag = "M0",
                         .caption = "Details...", .label = "lblStateUnemployment", .shownWhen = {"oppStatePaid"},
                         .opens = "cmdStateUnemployment", .helpId = 20712,
                         .held = HeldRows{.rows = "[Form 343] WHERE [Group Name] = 'FUTA' AND [Entity] = {Entity}",
                                          .question = "oppStatePaid"}},
                        {.name = "oppStateInfo(0)", .kind = Kind::YesNo, .frame = futa, .data = "dta",
                         .field = "X if pd unemp more than one state", .tag = "I0",
                         .caption = "Were unemployment contributions paid to more than one state?",
                         .label = "lblStateInfo(0)", .yesNo = XMark, .shownWhen = {"oppStatePaid"}},
                        {.name = "oppStateInfo(1)", .kind = Kind::YesNo, .frame = futa, .data = "dta",
                         .field = "X if state unemp not pd by April", .tag = "I0",
                         .caption = "Were any 2001 state unemployment contributions not paid by April 15, 2002?",
                         .label = "lblStateInfo(1)", .yesNo = XMark, .shownWhen = {"oppStatePaid"}},
                        {.name = "oppFUTANonTax", .kind = Kind::YesNo, .frame = futa, .data = "dta",
                         .field = "X if all wages for FUTA not taxable for state", .tag = "I0",
                         .caption = "Were all wages taxable for FUTA tax also taxable for your state's unemployment tax?",
                         .yesNo = {" ", "X"}},
                        HouseAmount(4, "Wages subject to FUTA Tax", "Wages subject to FUTA tax:", futa),
                        HouseAmount(0, "Wage subject SS", "Wages subject to Social Security taxes:", taxes),
                        HouseAmount(1, "Wage subject Medicare", "Wages subject to Medicare taxes:", taxes),
                        HouseAmount(2, "Federal Withheld", "Federal income tax withheld:", taxes),
                        HouseAmount(3, "Advanced EIC", "Advance earned income credit (EIC) payments:", taxes),
                        Complete("chc1HouseEmp"),
                    }}},
        .sheets = {{.name = "cmdStateUnemployment", .caption = "State Unemployment Contributions", .formNumber = 343,
                    .groups = "FUTA", .criteria = "[Entity] = {Entity}", .detailNumber = 2, .helpId = 20712,
                    .dateStyle = "mm/yy",
                    .columns = {{"State", "State Code", "[State]", 12},
                                {"Text17", "State Reporting Number", "[State Reporting Number]", 10},
                                {"M/Y", "State Rate Period From MM/YY", "[St Exp - From]", 7},
                                {"M/Y", "State Rate Period  To MM/YY", "[St Exp - To]", 7},
                                {"Percent", "State Experience Rate", "[St Exp Rate]", 10, false, {}, "99.9999"},
                                {"Amount", "Contributions to State Unemployment Fund", "[Cont pd to St Unemployment Fund]", 14},
                                {"Amount", "Taxable Wages", "[Taxable Wages]", 14}}}},
    };
}

// The three child care list forms: one list over their rows, Add and Remove.
ListSpec PersonList(const char *defaultName, const char *nameField, const char *nameBox, const char *caption,
                    const char *add, const char *remove, const char *confirm)
{
    // The caller's text follows %1 directly and must start with a space: " from the list of
    // providers?" gives "Are you sure you want to remove %1 from the list of providers?". The
    // fixed names rpt, dta, cmdAdd and cmdRemove can serve the three forms because each has one
    // list, on its single panel 0.
    return {.panel = 0, .list = "rpt", .tag = "R0_", .data = "dta", .defaultName = defaultName, .nameField = nameField,
            .nameBox = nameBox, .label = {.name = "lblrpt", .caption = caption},
            .add = {.name = "cmdAdd", .caption = add},
            .remove = {.name = "cmdRemove", .caption = remove},
            .confirm = {.text = QStringLiteral("Are you sure you want to remove %1") + confirm},
            .onDetailForm = {.closeSavesItem = true}};
}

// The 'CC' in the source separates these persons from the other dependents in [Form 101], and
// frmKids::ItemAdded writes the same code into a new row. If the two differed, an added person
// would be missing when the form is next opened. There is no Entity test, because frmKids uses the
// source unchanged.
FormSpec MakeKids()
{
    // Kept in a variable, unlike the other two lists, because its numbering is set after
    // PersonList returns.
    ListSpec list = PersonList("Qualifying Person", "[First Name]", "txtDepFirst", "Select from list of qualifying persons:",
                               "Add Another Person", "Remove This Person",
                               " from the list of qualifying persons for child care credit only?");
    // New persons are numbered within form 101, the table this list adds to. The persons form
    // stores that Dependent Number, not a name, to tell whose expenses a row holds.
    list.newRows.numberForm = 101;
    list.newRows.numberField = "Dependent Number";
    return FormSpec{
        .name = "frmKids",
        .caption = "Qualifying Persons for Child Care Credit Only",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 20610,
        .detailNumber = 1,
        .ok = {.closeOnly = true},
        .data = {{.name = "dta",
                  .source = "SELECT * FROM [Form 101] WHERE [Group Name] = 'Dependents' AND [Dep Code] = 'CC'"}},
        .panels = {{.index = 0, .caption = "Persons Information", .focus = "txtDepFirst",
                    .frames = {{"fraPersons", "Persons Information"}},
                    .controls = {
                        {.name = "txtDepFirst", .frame = "fraPersons", .data = "dta", .field = "First Name", .tag = "I0",
                         .caption = "First name and initial:"},
                        {.name = "txtDepLast", .frame = "fraPersons", .data = "dta", .field = "Last Name", .tag = "I0",
                         .caption = "Last name:"},
                        {.name = "sitxDepSSN", .kind = Kind::Number, .frame = "fraPersons", .data = "dta", .field = "SSN",
                         .tag = "I0", .caption = "Social Security Number:"},
                        {.name = "cmbDepRelationship", .kind = Kind::EditCombo, .frame = "fraPersons", .data = "dta",
                         .field = "Relationship", .tag = "I0", .caption = "Relationship:", .maxLength = 38,
                         .entries = {.items = {"Son", "Daughter", "Child", "Fosterchild", "Grandchild", "Parent",
                                               "Grandparent", "Brother", "Sister", "Aunt", "Uncle", "Nephew", "Niece",
                                               "Other"}}},
                    }}},
        .lists = {list},
    };
}

// frmPersons::RecordSource appends the Entity test to this source, so it must end in its WHERE
// clause, with no ORDER BY. The combo is marked manual and frmPersons does its work:
// LoadChildNames fills it, ItemShown selects the row's person and the activated handler stores a
// choice. The list gets no name field or name box, since a row refers to its person by number.
FormSpec MakePersons()
{
    return FormSpec{
        .name = "frmPersons",
        .caption = "Qualifying Persons Expenses",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 20620,
        .detailNumber = 2,
        .ok = {.closeOnly = true},
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 311] WHERE [Group Name] = 'Persons'"}},
        .panels = {{.index = 0, .caption = "Qualifying Persons Expenses", .focus = "cmbPerson",
                    .frames = {{"fraPersons", "Qualifying Person Information"}},
                    .controls = {
                        {.name = "cmbPerson", .kind = Kind::Combo, .frame = "fraPersons", .data = "dta",
                         .field = "Dependent Number", .tag = "I0", .caption = "Qualifying person:", .manual = true,
                         .printed = {.dependent = true}},
                        {.name = "PersonAmt", .kind = Kind::Currency, .frame = "fraPersons", .data = "dta",
                         .field = "Qualified Expenses", .tag = "I0", .caption = "Qualified expenses:",
                         .label = "lblPersonAmt", .amount = {.limits = NotNegative}},
                        // The prior year of every form of this organizer is 2000.
                        {.name = "lblPriorLbl", .kind = Kind::Label, .frame = "fraPersons",
                         .caption = "Qualified expenses in 2000:", .printed = {.heads = true}},
                        {.name = "lblPrior", .kind = Kind::Label, .frame = "fraPersons"},
                    }}},
        .lists = {PersonList("Qualifying Person", "", "", "Select from list of qualifying persons:", "Add Another Person",
                             "Remove This Person", " and associated data from the list of Persons?")},
    };
}

// Reads the 'Providers' rows of the table that MakePersons uses, and frmProvider::RecordSource
// appends the Entity test in the same way. The column "Amt Pd in 97" takes the amount that the
// caption asks for 2001: the name belongs to the table, so a new year changes the caption and not
// the field. ShowPrior fills lblPriorProviderAmt and hides it with its caption when there is no
// amount.
FormSpec MakeProvider()
{
    return FormSpec{
        .name = "frmProvider",
        .caption = "Day Care Providers",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 20630,
        .detailNumber = 3,
        .ok = {.closeOnly = true},
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 311] WHERE [Group Name] = 'Providers'"}},
        .panels = {{.index = 0, .caption = "Provider Information", .focus = "txtProviderName",
                    .frames = {{.name = "fraProvider", .caption = "Provider Information", .pageTitle = true}},
                    .controls = {
                        {.name = "txtProviderName", .frame = "fraProvider", .data = "dta", .field = "Care Provider Name",
                         .tag = "I0", .caption = "Care provider's name:"},
                        {.name = "txtStreetAddress", .frame = "fraProvider", .data = "dta", .field = "Street Address",
                         .tag = "I0", .caption = "Street address:"},
                        {.name = "txtCityStateZip", .frame = "fraProvider", .data = "dta", .field = "City, State & Zip",
                         .tag = "I0", .caption = "City, state and ZIP code:"},
                        {.name = "sitxEmpID", .kind = Kind::Number, .frame = "fraProvider", .data = "dta", .field = "EIN",
                         .tag = "N0", .caption = "ID Number:", .numberStyle = 1},
                        {.name = "sitxTpSSN", .kind = Kind::Number, .frame = "fraProvider", .data = "dta", .field = "SSN",
                         .tag = "N0", .caption = "Social Security Number:"},
                        {.name = "sicrPdTaxYr", .kind = Kind::Currency, .frame = "fraProvider", .data = "dta",
                         .field = "Amt Pd in 97", .tag = "I0", .caption = "Amount paid in 2001:",
                         .amount = {.limits = NotNegative}},
                        {.name = "lblPriorProvider", .kind = Kind::Label, .frame = "fraProvider",
                         .caption = "Prior year amount:", .printed = {.heads = true}},
                        {.name = "lblPriorProviderAmt", .kind = Kind::Label, .frame = "fraProvider"},
                    }}},
        .lists = {PersonList("Provider", "[Care Provider Name]", "txtProviderName", "Select from list of providers:",
                             "Add Another Provider", "Remove This Provider", " from the list of providers?")},
    };
}

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid and later
// calls return the same object. The descriptor stores its address and the form's constructor
// passes it to the base class. The spec functions below work the same way.
const FormSpec &frmRegW2Spec()
{
    static const FormSpec spec = MakeRegW2();
    return spec;
}
const FormSpec &frmELFW2Spec()
{
    static const FormSpec spec = MakeELFW2();
    return spec;
}
const FormSpec &frmPlStateSpec()
{
    static const FormSpec spec = MakePlState();
    return spec;
}
const FormSpec &frmHouseEmpSpec()
{
    static const FormSpec spec = MakeHouseEmp();
    return spec;
}
// ChildCareListForm::RecordSource reads the first data entry of this spec at each load, so that
// list must not be empty; the next two specs carry the same rule.
const FormSpec &frmKidsSpec()
{
    static const FormSpec spec = MakeKids();
    return spec;
}
const FormSpec &frmPersonsSpec()
{
    static const FormSpec spec = MakePersons();
    return spec;
}
// UnderChildCareRow builds a new string from the source held here, so opening the form again does
// not add the Entity test twice.
const FormSpec &frmProviderSpec()
{
    static const FormSpec spec = MakeProvider();
    return spec;
}

} // namespace Employment
