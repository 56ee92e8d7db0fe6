// The Investments category's detail forms: the Series EE bond exclusion,
// the three nested foreign bank account forms and a child's investment
// income.

#include "Categories/investments/InvestmentsSpecs.h"

namespace Investments {

using namespace FormKit;

namespace {

// Declares the savings bond exclusion form over two row groups of [Form 156]. The total proceeds
// are common to all persons and come from 'Overall Information' through dtaNonRep; the name,
// institution, expense and benefit fields come from 'General Information' through dta, with a row
// for each person. The list rpt works on the dta rows, so choosing another person changes those
// fields while the proceeds stay as they are.
FormSpec MakeSerEEBnd()
{
    // The frame entry and its controls share this name. The proceeds amount names Frame1 instead,
    // which keeps it apart from the fields that change with the list.
    const char *const frame = "fraFinancialInst";
    // The list takes an item's name from [Name of Person who Attended Institution], the column
    // that txtEligNames edits, so nameField, nameBox and that control's field must stay in step.
    // The year 2001 is plain caption text in two places, while the expenses column says Current
    // Year, so a change of year touches the captions and not the columns.
    return FormSpec{
        .name = "frmSerEEBnd",
        .caption = "Exclusion of Interest From Series EE U.S. Savings Bonds",
        .title = "Series EE U.S. Savings Bonds",
        .tag = "SerEEBnd",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 50130,
        .detailNumber = 2,
        .ok = {.closeOnly = true},
        .completionPicture = "pch",
        .data = {{.name = "dtaNonRep", .source = "SELECT * FROM [Form 156] WHERE [Group Name] = 'Overall Information'",
                  .checkRecord = true},
                 {.name = "dta", .source = "SELECT * FROM [Form 156] WHERE [Group Name] = 'General Information'",
                  .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Information on Exclusion of Interest ",
                    .frames = {{"Frame1", "Total Proceeds"}, {frame, "Information on Exclusion of Interest "}},
                    .controls = {
                        {.name = "sicrTotalProceeds", .kind = Kind::Currency, .frame = "Frame1", .data = "dtaNonRep",
                         .field = "Total Proceeds From All Series EE Bonds Issued After 1989", .tag = "I0",
                         .caption = "Total proceeds (principal and interest) from all Series EE savings bonds issued "
                                    "after 1989 that were cashed in during 2001:"},
                        {.name = "txtEligNames", .frame = frame, .data = "dta", .field = "Name of Person who Attended Institution",
                         .tag = "I0", .caption = "Name of person who attended an eligible educational institution:"},
                        {.name = "txtEligInst", .frame = frame, .data = "dta", .field = "Name of Institution", .tag = "I0",
                         .caption = "Name of eligible educational institution:"},
                        {.name = "txtEligInstAddress", .frame = frame, .data = "dta", .field = "Address of Institution",
                         .tag = "I0", .caption = "Address of eligible educational institution:"},
                        {.name = "txtEligInstCityStZIP", .frame = frame, .data = "dta",
                         .field = "City, State & Zip of Institution", .tag = "I0",
                         .caption = "City, state, and ZIP code of eligible educational institution:"},
                        {.name = "sicrQualExpAmt", .kind = Kind::Currency, .frame = frame, .data = "dta",
                         .field = "Qualified Education Expenses Paid in Current Year", .tag = "I0",
                         .caption = "Qualified higher education expenses paid in 2001:"},
                        {.name = "sicrNonTaxBen", .kind = Kind::Currency, .frame = frame, .data = "dta",
                         .field = "NonTaxable Education Benefits", .tag = "N0", .caption = "Nontaxable education benefits:"},
                    }}},
        .lists = {{.panel = 0,
                   .list = "rpt",
                   .tag = "R0_",
                   .data = "dta",
                   .defaultName = "Person",
                   .nameField = "[Name of Person who Attended Institution]",
                   .nameBox = "txtEligNames",
                   .label = {.name = "lblNames", .caption = "Select from list of eligible names:"},
                   .add = {.name = "cmdAdd", .caption = "Add Another Name"},
                   .remove = {.name = "cmdRemove", .caption = "Remove This Name"},
                   .refusal = {.icon = Icon::None},
                   .confirm = {.text = "Are you sure you want to remove %1 from the list of Names?",
                               .icon = Icon::None},
                   .onDetailForm = {.lastItemTakes = {"dtaNonRep"}}}},
    };
}

// Declares the outermost of three nested foreign-account forms (detail numbers 1, 2 and 3), which
// share the table [Form 155]. An entry is a 'General information' row with an Entity number; its
// accounts are 'Information on Financial Accounts' rows carrying the same number. For example, the
// entry with Entity 3 owns the account rows whose Entity is 3, so renumbering one side alone would
// part an entry from its accounts.
FormSpec MakeFBAcctOv()
{
    // The joint owner's fields name picJointInfo instead, a frame tied to the question
    // oppJointOwnerSpouse, so they depend on that answer as a group.
    const char *const frame = "fraForBankAcctInfo";
    // frmFBAcctOv finds some of these controls by name: Load looks up the label of
    // oppJointOwnerSpouse, and Saved deletes through dta. After a rename Load would skip its
    // change without an error. cmdFinancialInterest opens frmFBAcctIf, and its held query looks
    // for account rows with the entry's Entity. While there are such rows the list refuses to
    // remove the entry, since accounts could otherwise be left with an Entity that no entry has.
    return FormSpec{
        .name = "frmFBAcctOv",
        .caption = "Foreign Bank and Financial Accounts",
        .title = "Foreign Bank Account",
        .tag = "FBAcctOv",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 50310,
        .detailNumber = 1,
        .ok = {.closeOnly = true},
        .completionPicture = "pchFBAcctOv",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 155] WHERE [Group Name] = 'General information'",
                  .keys = {.entity = "Entity"}}},
        .panels = {{.index = 0, .caption = "Foreign Bank Account Information",
                    .frames = {{frame, "Foreign Bank Account Information"},
                               {"picJointInfo", "", {"oppJointOwnerSpouse"}}},
                    .controls = {
                        {.name = "txtPersonMaintAcct", .frame = frame, .data = "dta", .field = "Hidden Rpt Text Field",
                         .tag = "I0_", .caption = "Name of this account entry:"},
                        {.name = "cmbFBAcctTSJ", .kind = Kind::Combo, .frame = frame, .data = "dta", .field = "TSJ",
                         .tag = "N0_0.2", .caption = "Person to whom this account belonged:",
                         .entries = {.fill = ComboFill::TaxpayerJoint},
                         .shownWhen = {Flag::Married}},
                        {.name = "oppJointOwnerSpouse", .kind = Kind::YesNo, .frame = frame, .data = "dta",
                         .field = "X if Accounts Jt owned and not by Spouse", .tag = "I0_",
                         .caption = "Was this account jointly owned and the joint owner was not your spouse?",
                         .yesNo = XMark},
                        {.name = "sitxTPIDNumber", .kind = Kind::Number, .frame = "picJointInfo", .data = "dta",
                         .field = "Taxpayer ID of Joint Filer not Spouse", .tag = "I0_",
                         .caption = "Taxpayer ID number of joint owner:"},
                        {.name = "txtLNameJointOwner", .frame = "picJointInfo", .data = "dta",
                         .field = "Last Name or Org Name of Joint Owner Not Spouse", .tag = "I0_",
                         .caption = "Last name or organization name of joint owner:"},
                        {.name = "txtFNameJointOwner", .frame = "picJointInfo", .data = "dta",
                         .field = "First Name of Joint Owner Not Spouse", .tag = "N0_", .caption = "First name of joint owner:"},
                        {.name = "Text1", .frame = "picJointInfo", .data = "dta", .field = "Middle Initial of Joint Owner Not Spouse",
                         .tag = "N0_", .caption = "Middle initial of joint owner:", .label = "lblMiddleInitial", .chars = 3},
                        {.name = "lblFinancialInterest", .kind = Kind::Label, .frame = frame,
                         .caption = "Information on your financial accounts:"},
                        {.name = "cmdFinancialInterest", .kind = Kind::Detail, .frame = frame, .data = "dta",
                         .field = "Command 1", .tag = "M0_", .caption = "Details...", .opens = "frmFBAcctIf",
                         .held = HeldRows{.rows = "[Form 155] WHERE [Group Name] = 'Information on Financial Accounts' "
                                                  "AND [Entity] = {[Entity]}"}},
                    }}},
        .lists = {{.panel = 0,
                   .list = "rpt",
                   .tag = "R0_",
                   .data = "dta",
                   .defaultName = "Bank Information",
                   .nameField = "[Hidden Rpt Text Field]",
                   .nameBox = "txtPersonMaintAcct",
                   .label = {.name = "lblSelectBankPersonMaintAcct",
                             .caption = "Select from list of foreign bank account information:"},
                   .add = {.name = "cmdAdd", .caption = "Add Another Account"},
                   .remove = {.name = "cmdRemove", .caption = "Remove This Account"},
                   .newRows = {.numberForm = 155, .numberField = "Entity"},
                   .refusal = {.whileHeld = {"cmdFinancialInterest"},
                               .text = "Please go to the Information on your Financial Accounts form and delete all data "
                                       "before removing this occurrence."},
                   .confirm = {.text = "Are you sure you want to remove %1 from the list of foreign bank account items?"},
                   .detailTags = {"FBAcctIf"}}},
    };
}

// Declares the accounts of one entry. {Entity} in the query stands for the number of the entry the
// form was opened from, and newRows writes the same number into an added row; without it a new
// account would fall outside the query. For an entry with Entity 3 the form lists the rows with
// [Entity] = 3 and puts 3 into a new one.
FormSpec MakeFBAcctIf()
{
    const char *const frame = "fraFinancialInst";
    // In cmbFBAcctType position and item data differ: 'Other' stands at index 2 and carries 3.
    // frmFBAcctIf::ShowDescription compares the index with OtherAccountType, which is 2, so
    // reordering the items means changing that constant too. txtFBAcctDesc is marked shownByForm
    // because that method, and not a shownWhen rule, decides when it appears. The owner's Details
    // button shows for the answer No to oppFinancialInterest; changing that answer or removing the
    // account is refused while owner data is held.
    return FormSpec{
        .name = "frmFBAcctIf",
        .caption = "Information on Foreign Accounts",
        .title = "Information on your Financial Accounts",
        .tag = "FBAcctIf",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 50320,
        .detailNumber = 2,
        .ok = {.closeOnly = true},
        .completionPicture = "pchFBAcctIf",
        .data = {{.name = "dta",
                  .source = "SELECT * FROM [Form 155] WHERE [Group Name] = 'Information on Financial Accounts' "
                            "And [Entity] = {Entity}"}},
        .panels = {{.index = 0, .caption = "Information on Financial Accounts",
                    .frames = {{frame, "Information on Financial Accounts"}},
                    .controls = {
                        {.name = "txtFinancialAcct", .frame = frame, .data = "dta", .field = "Name of Financial Institution",
                         .tag = "I0_", .caption = "Name of financial institution:"},
                        {.name = "sitxFBAcctNumber", .frame = frame, .data = "dta", .field = "Account Number", .tag = "I0_",
                         .caption = "Account number:"},
                        {.name = "txtCountryName", .frame = frame, .data = "dta", .field = "Country in Which Account is Held",
                         .tag = "I0_", .caption = "Country in which account is held:"},
                        {.name = "cmbFBAcctMaxVal", .kind = Kind::Combo, .frame = frame, .data = "dta",
                         .field = "Max Value of Account", .tag = "I0_0.3",
                         .caption = "What was the maximum value of the account during the year?",
                         .entries = {.items = {"Under $10,000", "$10,000 - $99,999", "$100,000 - $1,000,000",
                                               "Over $1,000,000", ""},
                                     .itemData = {1, 2, 3, 4, -1}}},
                        {.name = "cmbFBAcctType", .kind = Kind::Combo, .frame = frame, .data = "dta", .field = "Account Type",
                         .tag = "I0_0.4", .caption = "What was the account type?",
                         .entries = {.items = {"Bank account", "Securities account", "Other", ""},
                                     .itemData = {1, 2, 3, -1}}},
                        {.name = "txtFBAcctDesc", .frame = frame, .data = "dta", .field = "Other Account Type",
                         .tag = "I0_154.102", .caption = "Description of other account:", .shownByForm = true},
                        {.name = "oppAcctIntBearing", .kind = Kind::YesNo, .frame = frame, .data = "dta",
                         .field = "Is Acct Interest Bearing", .tag = "I0_0.5", .caption = "Was this account interest bearing?"},
                        {.name = "oppFinancialInterest", .kind = Kind::YesNo, .frame = frame, .data = "dta",
                         .field = "X If Filer Has Financial Interest in Acct", .tag = "I0_0.5",
                         .caption = "Did you have financial interest in this account?", .yesNo = XMark},
                        {.name = "cmdFinancialInterest", .kind = Kind::Detail, .frame = frame, .data = "dta",
                         .field = "Command 2", .tag = "M0_", .caption = "Details...",
                         .shownWhen = {"oppFinancialInterest", Answer::No},
                         .refusal = "Please go to the Account Owner Information form and delete all data before changing "
                                    "this answer.",
                         .opens = "frmFBAcctOw",
                         // An owner given without the answer: the account is someone else's.
                         .held = HeldRows{.question = "oppFinancialInterest",
                                          .fields = {{"Last Name or Organization Name", "Country"}},
                                          .answer = Answer::No}},
                    }}},
        .lists = {{.panel = 0,
                   .list = "rpt",
                   .tag = "R0_",
                   .data = "dta",
                   .defaultName = "Financial Institution",
                   .nameField = "[Name of Financial Institution]",
                   .nameBox = "txtFinancialAcct",
                   .label = {.name = "lblFinancialInstitution",
                             .caption = "Select from list of financial institutions:"},
                   .add = {.name = "cmdAdd", .caption = "Add Another Institution"},
                   .remove = {.name = "cmdRemove", .caption = "Remove This Institution"},
                   .newRows = {.values = {{.field = "Entity", .value = "{Entity}"}}},
                   .refusal = {.whileHeld = {"cmdFinancialInterest"},
                               .text = "Please go to the Account Owner Information form and delete all data before removing "
                                       "this occurrence."},
                   .confirm = {.text = "Are you sure you want to remove %1 from the list of financial institution items?"},
                   .detailTags = {"FBAcctOw"}}},
    };
}

// Declares the innermost form, for the owner of an account in which the client has no financial
// interest. It reads the same [Form 155] rows as frmFBAcctIf: the owner's name, address and
// taxpayer ID are columns of the account's own row. That is why this form has no list and creates
// no rows, and why frmFBAcctIf can tell from the last name and country columns that an owner was
// given.
FormSpec MakeFBAcctOw()
{
    const char *const frame = "fraAcctOInfo";
    // The query returns the accounts of the entire entry, so by itself it does not say which one
    // is meant. follows ties this dta to the data control of the same name on the opening form,
    // with Sort ID as the key that tells the rows apart. With two accounts under Entity 3 both
    // rows match the query, and the owner belongs to the one selected in frmFBAcctIf. completeBox
    // must keep the name of the check control, which is bound to [Check If Complete] in that row.
    return FormSpec{
        .name = "frmFBAcctOw",
        .caption = "Account Owner Information",
        .tag = "FBAcctOw",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 50330,
        .detailNumber = 3,
        .completeBox = "chc1FBAcctOw",
        .completionPicture = "pchFBAcctOw",
        .data = {{.name = "dta",
                  .source = "SELECT * FROM [Form 155] WHERE [Group Name] = 'Information on Financial Accounts' "
                            "And [Entity] = {Entity}",
                  .follows = "dta", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = "Account Owner Information",
                    .frames = {{.name = frame, .caption = "Account Owner Information", .pageTitle = true}},
                    .controls = {
                        {.name = "txtLNameJointOwner", .frame = frame, .data = "dta", .field = "Last Name or Organization Name",
                         .tag = "I0_154.60", .caption = "Last name or organization name:"},
                        {.name = "txtFNameJointOwner", .frame = frame, .data = "dta", .field = "First Name",
                         .tag = "I0_154.100", .caption = "First name:"},
                        {.name = "txtMiddleInt", .frame = frame, .data = "dta", .field = "Middle Initial", .tag = "I0_154.100",
                         .caption = "Middle initial:", .chars = 3},
                        {.name = "sitxTPIDNumber", .kind = Kind::Number, .frame = frame, .data = "dta", .field = "Taxpayer ID",
                         .tag = "I0_", .caption = "Taxpayer ID number:"},
                        {.name = "txtStreet", .frame = frame, .data = "dta", .field = "Street Address", .tag = "I0_154.60",
                         .caption = "Street address:"},
                        {.name = "txtCity", .frame = frame, .data = "dta", .field = "City", .tag = "I0_154.100",
                         .caption = "City:"},
                        {.name = "cmbState", .kind = Kind::State, .frame = frame, .data = "dta", .field = "State",
                         .tag = "I0_154.100", .caption = "State:"},
                        {.name = "txtZIP", .frame = frame, .data = "dta", .field = "ZIP Code", .tag = "I0_154.60",
                         .caption = "ZIP code:", .chars = 10},
                        {.name = "txtCountry", .frame = frame, .data = "dta", .field = "Country", .tag = "I0_",
                         .caption = "Country:"},
                        {.name = "chc1FBAcctOw", .kind = Kind::Check, .data = "dta", .field = "Check If Complete", .tag = "I0_",
                         .caption = " Check if complete"},
                    }}},
    };
}

// Declares the form for a child's interest and dividends over the Form 8814 rows of [Form 337].
// There is no list here: dta follows dtaMinorInvestmt, a data control of the opening form, by Sort
// ID, so the row shown is that of the child selected there. The form caption and the frame heading
// carry %1 for text put in at run time.
FormSpec MakeMinorInvInc()
{
    const char *const frame = "picMinInvIncInfo";
    // Builds the spec shared by the eight amounts, which differ in control name, column,
    // prior-year column, tag and caption alone. In the calls below the prior-year column is the
    // current column's name plus ' - P': 'Gross Dividends' goes with 'Gross Dividends - P'. A
    // mismatched pair would set another item's prior figure against the entry.
    auto amount = [frame](const char *name, const char *field, const char *prior, const char *tag,
                          const char *caption) {
        // The limits start at 0 and have no upper end: 1500 is within them, -1 is not. Designated
        // initializers must keep the order in which ControlSpec declares its members, or the code
        // does not compile.
        return ControlSpec{.name = name, .kind = Kind::Currency, .frame = frame, .data = "dta", .field = field,
                           .tag = tag, .caption = caption, .amount = {.limits = {0, std::nullopt}}, .prior = prior};
    };
    // The two heading labels have no column; they introduce the three interest and the five
    // dividend amounts that follow them. An amount inserted under the wrong heading would read as
    // the other kind of income, although its column stays the same. chc1MinorInvInc must keep the
    // name given in completeBox.
    return FormSpec{
        .name = "frmMinorInvInc",
        .caption = "Child's Investment Income Information - [%1]",
        .title = "Minor's Investment Income Information",
        .tag = "MinorChd",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 50710,
        .detailNumber = 1,
        .completeBox = "chc1MinorInvInc",
        .data = {{.name = "dta",
                  .source = "SELECT * FROM [Form 337] WHERE [Group Name] = 'Form 8814 - Report Childs Int & Div'",
                  .follows = "dtaMinorInvestmt", .keys = {.sortId = "Sort ID"}}},
        .panels = {{.index = 0, .caption = "Child's Investment Income Information",
                    .prior = {.caption = "Prior year amount:", .label = "lblPriorYrMinorInvIncAmt"},
                    .frames = {{frame, "Enter totals for the following income items received by %1 during the year."}},
                    .controls = {
                        {.name = "lblInterestIncome", .kind = Kind::Label, .frame = frame, .caption = "Interest Income:",
                         .printed = {.heads = true}},
                        amount("sicrMinorTaxableInterest", "Taxable Interest income", "Taxable Interest income - P",
                               "I0_337.75", "Taxable interest:"),
                        amount("sicrMinorTaxExemptInterest", "Tax-Exempt Interest", "Tax-Exempt Interest - P", "I0_337.76",
                               "Tax-exempt interest:"),
                        amount("sicrMinorInterestRecNominee", "Interest Received As a Nominee",
                               "Interest Received As a Nominee - P", "I0_337.77", "Interest received as a nominee:"),
                        {.name = "lblDividendIncome", .kind = Kind::Label, .frame = frame, .caption = "Dividend Income:",
                         .printed = {.heads = true}},
                        amount("sicrMinorGrossDividends", "Gross Dividends", "Gross Dividends - P", "I0_337.78",
                               "Ordinary dividends:"),
                        amount("sicrMinorCapitalGainsDividends", "Gross Capital Gain Distributions",
                               "Gross Capital Gain Distributions - P", "I0_337.79", "Gross capital gain dividends:"),
                        amount("sicrMinorCapitalGainsDividendsPre", "28% Capital Gain", "28% Capital Gain - P", "I0_337.80",
                               "28% capital gain:"),
                        amount("sicrMinorNonTaxableDividends", "Non-Taxable Dividends", "Non-Taxable Dividends - P",
                               "I0_337.81", "Non-taxable dividends:"),
                        amount("sicrMinorDividendsRecNominee", "Dividends Received As a Nominee",
                               "Dividends Received As a Nominee - P", "I0_337.82", "Dividends received as a nominee:"),
                        {.name = "chc1MinorInvInc", .kind = Kind::Check, .data = "dta", .field = "Check If Complete",
                         .tag = "I0_0.91", .caption = " Check if complete"},
                    }}},
    };
}

} // namespace

// Builds the spec on the first call and hands out the same object afterwards. Descriptor() stores
// its address, so it must be returned by reference. A function-local static is also built when
// first needed, whatever the order in which source files are initialized, so a caller running
// during startup still gets a finished spec.
const FormSpec &frmSerEEBndSpec()
{
    static const FormSpec spec = MakeSerEEBnd();
    return spec;
}

const FormSpec &frmFBAcctOvSpec()
{
    // The language runs this initializer once, even when two threads arrive together; the second
    // waits for the first to finish.
    static const FormSpec spec = MakeFBAcctOv();
    return spec;
}

// The frmFBAcctIf constructor looks up cmbFBAcctType right after its base class is given this
// spec. If the combo were renamed here, the lookup would find nothing and the description rule
// would not be connected.
const FormSpec &frmFBAcctIfSpec()
{
    static const FormSpec spec = MakeFBAcctIf();
    return spec;
}

// frmFBAcctIf refers to this form by the text frmFBAcctOw in opens, which must match the name in
// the spec.
const FormSpec &frmFBAcctOwSpec()
{
    static const FormSpec spec = MakeFBAcctOw();
    return spec;
}

// The object is const and shared, so the text for %1 has to be applied to the form shown and not
// to the spec.
const FormSpec &frmMinorInvIncSpec()
{
    static const FormSpec spec = MakeMinorInvInc();
    return spec;
}

} // namespace Investments
