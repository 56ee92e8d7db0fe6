// The Miscellaneous category form: refunds, other expenses, alimony, tax
// payments, other income, direct deposit and additional questions.

#include "Categories/miscellaneous/MiscellaneousSpecs.h"
#include "platform/values/TaxYear.h"

namespace Miscellaneous {

using namespace FormKit;

namespace {

// Shared by the paid and the received alimony amounts, so a change here moves both. Zero is the
// lowest amount, which keeps negative alimony out of range.
const AmountLimits AlimonyAmount{0, 99999999999999.98};

// The sheets' full column sets; the form drops the person column for a
// single client and the prior-year column without the pro forma flag.
SheetSpec MiscSheet(const char *name, const char *caption, const char *criteria, int detailNumber, int helpId,
                    const char *textHeader, const char *personHeader, const char *priorField)
{
    // The column order is relied on by the form's OpenMiscSheet, which sets the width of column 0,
    // drops the last column and erases index 2. With text, amount, person and prior year in that
    // order, a single client with the pro forma flag is left with text, amount and prior year. A
    // new column would have to be matched by new indexes there. The prior-year column is locked,
    // so it shows last year's figure without letting it be edited, and its field name is passed in
    // because the two sheets read different ones.
    return SheetSpec{
        .name = name,
        .caption = caption,
        .formNumber = 291,
        .groups = "Other Income and Adjustments",
        .criteria = criteria,
        .detailNumber = detailNumber,
        .helpId = helpId,
        .columns = {
            {.type = "Text", .header = textHeader, .field = "[Nature and Source]", .width = 25},
            {.type = "Amount", .header = "Amount", .field = "[Amount]", .width = 12, .graphLegend = YearCaption()},
            {.type = "TSJ", .header = personHeader, .field = "[TSJ]", .width = 13, .when = {Flag::Married}},
            {.type = "Amount", .header = "Prior Year", .field = priorField, .width = 12, .locked = true, .graphLegend = YearCaption(1)},
        },
    };
}

PanelSpec GeneralInformationPanel()
{
    // The label tag cannot be derived from the control's tag: oppOtherExp pairs I0_0.2 with
    // P0_0.8, while the other five questions use the same number in both. The form also looks up
    // oppOthIncome by name to keep a checklist row in step with its answer. The years in these
    // captions are literal text and do not follow YearCaption.
    return {.index = 0, .caption = "General Information", .inUse = true, .helpId = 80000, .focus = "oppStateTax",
            .controls = {
                {.name = "oppStateTax", .kind = Kind::YesNo, .tag = "I0_0.1",
                 .caption = "Did you receive a state or local income tax refund in 2001?", .labelTag = "P0_0.1"},
                {.name = "oppOtherExp", .kind = Kind::YesNo, .tag = "I0_0.2",
                 .caption = "Did you have adoption, student loan or education expenses in 2001?", .labelTag = "P0_0.8"},
                {.name = "oppAlimonyPd", .kind = Kind::YesNo, .tag = "I0_0.3",
                 .caption = "Did you pay alimony in 2001?", .labelTag = "P0_0.3"},
                {.name = "oppAlimonyRec", .kind = Kind::YesNo, .tag = "I0_0.4",
                 .caption = "Did you receive alimony in 2001?", .labelTag = "P0_0.4"},
                {.name = "oppDirectDeposit", .kind = Kind::YesNo, .tag = "I0_0.7",
                 .caption = "Would you like your refund deposited directly into your bank account?", .labelTag = "P0_0.7"},
                {.name = "oppOthIncome", .kind = Kind::YesNo, .tag = "I0_0.6",
                 .caption = "Did you receive unemployment compensation, gambling winnings or other income in 2001?",
                 .labelTag = "P0_0.6"},
            }};
}

// Edits one refund at a time, the row being the one selected in the rpt1 list. The year, state,
// person and amount controls are enabled only when the row is not a pro forma row, and the list
// uses the same condition for removal, so carried-over refunds can be neither changed nor removed.
// Keep the two conditions alike, or a row could be removed that cannot be edited.
PanelSpec StateRefundsPanel()
{
    // The year combo is manual: the form stores the choice itself and sets the combo again when a
    // row is shown. Items and codes run in parallel, so the two lists must keep the same length
    // and order. If YearCaption(1) is 2000, its code is 00, and the last pair is blank for no
    // year. The refund amount has a lower limit of zero and no upper limit, with eleven integer
    // digits allowed. Focus goes to the state combo, the same control the list names for a single
    // item.
    return {.index = 1, .caption = "State Income Tax Refunds", .gate = "oppStateTax",
            .topic = "State Income Tax Refunds", .helpId = 80100,
            .focus = "cmbStateStRefund",
            .refusal = "Please go to the State Income Tax Refunds panel and delete all data before changing this answer.",
            .notesCurrency = true,
            .frames = {{"fraStRefund", "State Income Tax Refund Information"}},
            .controls = {
                {.name = "cmbYearOfRefund", .kind = Kind::Combo, .frame = "fraStRefund", .data = "dtaStRefund", .field = "Tax Year",
                 .tag = "I1", .caption = "Tax year for which refund was received:", .label = "lblYearOfRefund", .manual = true,
                 .entries = {.items = {YearCaption(1), YearCaption(2), YearCaption(3), ""},
                             .codes = {YearCaption(1).right(2), YearCaption(2).right(2), YearCaption(3).right(2), ""}},
                 .enabledWhen = {Flag::ProformaRow, false}},
                {.name = "cmbStateStRefund", .kind = Kind::State, .frame = "fraStRefund", .data = "dtaStRefund", .field = "State",
                 .tag = "I1", .caption = "State from which refund was received:", .labelTag = "I1_299.62",
                 .enabledWhen = {Flag::ProformaRow, false}},
                {.name = "cmbTSJStRefund", .kind = Kind::Combo, .frame = "fraStRefund", .data = "dtaStRefund", .field = "TSJ",
                 .tag = "I1", .caption = "This refund was received by:", .labelTag = "I1_299.60",
                 .entries = {.fill = ComboFill::TaxpayerJoint}, .shownWhen = {Flag::Married},
                 .enabledWhen = {Flag::ProformaRow, false}},
                {.name = "sicrStateRefund", .kind = Kind::Currency, .frame = "fraStRefund", .data = "dtaStRefund",
                 .field = "State Income Tax Refund", .tag = "I1", .caption = "State income tax refund amount:",
                 .amount = {.limits = {0, {}}, .integerDigits = 11}, .enabledWhen = {Flag::ProformaRow, false}},
                // The prior year's itemized deductions: kept for the pre-answer, never shown.
                {.name = "oppItemizeLstYr", .kind = Kind::YesNo, .field = "*", .tag = "I1",
                 .caption = "Did you claim itemized deductions and receive a refund for 2000?", .hidden = true},
                {.name = "cmdItemizeLstYr", .kind = Kind::Detail, .field = "*", .tag = "M1", .caption = "Details...",
                 .hidden = true},
            }};
}

// Each question is paired with a Details button that is shown through the question's answer, so
// the shownWhen names must match the questions exactly. The answers have no data source of their
// own in this panel; the details live in the forms or the sheet that the buttons open.
PanelSpec OtherExpensesPanel()
{
    // The opens entry decides who handles a button. "Student Loan Expenses" matches a declared
    // sheet name, so the form's DetailOpening shows the sheet itself, whereas frmAdoption and
    // frmEduCred match no sheet and go on to the base class. Renaming the sheet in one place only
    // would send the button down the wrong path. The button name cmdStudentLoan matters too, as
    // the form picks the pro forma flag by it. There are two levels of refusal text: the panel's
    // is for the gate, and each button's is for its own question.
    return {.index = 2, .caption = "Other Expenses", .gate = "oppOtherExp", .topic = "Other Expenses",
            .helpId = 80900, .focus = "oppAdoption",
            .refusal = "Please go to the Other Expenses and Credits panel and delete all data before changing this answer.",
            .notesCurrency = true,
            .frames = {{"fraOtherExp", "In 2001"}},
            .controls = {
                {.name = "oppAdoption", .kind = Kind::YesNo, .frame = "fraOtherExp", .field = "*", .tag = "I2",
                 .caption = "Did you have any adoption expenses?"},
                {.name = "cmdAdoption", .kind = Kind::Detail, .frame = "fraOtherExp", .field = "*", .tag = "M2",
                 .caption = "Details...", .shownWhen = {"oppAdoption"},
                 .refusal = "Please go to the Adoption Expenses detail form and delete all data there before this answer can be changed.",
                 .opens = "frmAdoption"},
                {.name = "oppStudentLoan", .kind = Kind::YesNo, .frame = "fraOtherExp", .field = "*", .tag = "I2",
                 .caption = "Did you have any student loan expenses?"},
                {.name = "cmdStudentLoan", .kind = Kind::Detail, .frame = "fraOtherExp", .field = "*", .tag = "M2",
                 .caption = "Details...", .shownWhen = {"oppStudentLoan"},
                 .refusal = "Please go to the Student Loan Expenses spreadsheet and delete all data there before this answer can be changed.",
                 .opens = "Student Loan Expenses"},
                {.name = "oppEducation", .kind = Kind::YesNo, .frame = "fraOtherExp", .field = "*", .tag = "I2",
                 .caption = "Did you have any education expenses (Hope or Lifetime Learning)?"},
                {.name = "cmdEducation", .kind = Kind::Detail, .frame = "fraOtherExp", .field = "*", .tag = "M2",
                 .caption = "Details...", .shownWhen = {"oppEducation"},
                 .refusal = "Please go to the Education Credits detail form and delete all data there before changing this answer",
                 .opens = "frmEduCred"},
            }};
}

// Edits the payee row selected in the rpt3 list, which takes its item names from the last-name
// field and box declared here. The street goes to State Use 1, while the city and the ZIP code
// have their own fields and are also joined by the form into State Use 2 when either box loses
// focus.
PanelSpec AlimonyPaidPanel()
{
    // The form finds txtCityStZIPResAliPaid, txtZIPCode and dtaAliPaid by these exact names. If
    // either box were renamed here alone, the joined line would silently stop being written,
    // because WriteCityAndZip returns when it cannot find both. The ZIP box is plain text, so a
    // hyphen can be typed, and its ten characters fit a ZIP+4 code such as 12345-6789, which is
    // five digits, a hyphen and four digits. The person combo is shown only for a married client.
    return {.index = 3, .caption = "Alimony Paid", .gate = "oppAlimonyPd", .topic = "Alimony Paid",
            .helpId = 80300, .focus = "txtAliSpouseNamePd",
            .refusal = "Please go to the Alimony Paid panel and delete all data before changing this answer.",
            .notesCurrency = true,
            .frames = {{"fraAliPaid", "Alimony Paid Information"}},
            .controls = {
                {.name = "txtAliSpouseNamePd", .frame = "fraAliPaid", .data = "dtaAliPaid", .field = "Recipient's Last Name",
                 .tag = "I3", .caption = "Last name of person to whom alimony was paid:"},
                {.name = "sitxSSNforAlimonyPd", .kind = Kind::Number, .frame = "fraAliPaid", .data = "dtaAliPaid",
                 .field = "Recipient's Soc Sec Number", .tag = "I3",
                 .caption = "Social Security Number of person to whom alimony was paid:"},
                {.name = "txtAddressResAliPaid", .frame = "fraAliPaid", .data = "dtaAliPaid", .field = "State Use 1", .tag = "I3",
                 .caption = "Street address of person to whom alimony was paid:"},
                {.name = "txtCityStZIPResAliPaid", .frame = "fraAliPaid", .data = "dtaAliPaid", .field = "City,State,City",
                 .tag = "I3", .caption = "City of person to whom alimony was paid:"},
                {.name = "cmbAliResStatePd", .kind = Kind::State, .frame = "fraAliPaid", .data = "dtaAliPaid",
                 .field = "Recipient's State", .tag = "Z3",
                 .caption = "In what state did the person to whom alimony was paid live?"},
                {.name = "txtZIPCode", .frame = "fraAliPaid", .data = "dtaAliPaid", .field = "ZIP Code", .tag = "I3",
                 .caption = "ZIP code of person to whom alimony was paid:", .chars = 10},
                {.name = "sicr1996AliAmountPd", .kind = Kind::Currency, .frame = "fraAliPaid", .data = "dtaAliPaid",
                 .field = "Amount", .tag = "I3", .caption = "2001 Amount:", .amount = {.limits = AlimonyAmount},
                 .prior = "Prior Year"},
                {.name = "cmbTSJAliPaid", .kind = Kind::Combo, .frame = "fraAliPaid", .data = "dtaAliPaid", .field = "TSJ",
                 .tag = "Z3", .caption = "This alimony was paid by:", .entries = {.fill = ComboFill::TaxpayerJoint},
                 .shownWhen = {Flag::Married}},
            }};
}

// Received alimony lives in the same table as paid alimony, which is why the payor's name is bound
// to a field called Recipient's Last Name. What tells the two apart is the X mark in the row,
// tested by the data sources and set by the rpt4 list on new rows.
PanelSpec AlimonyReceivedPanel()
{
    // The last-name box is also the name box of the rpt4 list, so its name has to agree with the
    // one given there. The amount uses the same limits as paid alimony and shows the Prior Year
    // field beside the current figure.
    return {.index = 4, .caption = "Alimony Received", .gate = "oppAlimonyRec", .topic = "Alimony Received",
            .helpId = 80400, .focus = "txtAliSpouseNameRec",
            .refusal = "Please go to the Alimony Received panel and delete all data before changing this answer.",
            .notesCurrency = true,
            .frames = {{"fraAliRcvd", "Alimony Received Information"}},
            .controls = {
                {.name = "txtAliSpouseNameRec", .frame = "fraAliRcvd", .data = "dtaAliRcvd", .field = "Recipient's Last Name",
                 .tag = "N4", .caption = "Last name of payor:"},
                {.name = "cmbTSJAliRcvd", .kind = Kind::Combo, .frame = "fraAliRcvd", .data = "dtaAliRcvd", .field = "TSJ",
                 .tag = "Z4", .caption = "This alimony was received by:", .labelTag = "I4_291.130",
                 .entries = {.fill = ComboFill::TaxpayerJoint}, .shownWhen = {Flag::Married}},
                {.name = "sicr1996AliAmountRec", .kind = Kind::Currency, .frame = "fraAliRcvd", .data = "dtaAliRcvd",
                 .field = "Amount", .tag = "I4", .caption = "2001 Amount:", .amount = {.limits = AlimonyAmount},
                 .prior = "Prior Year"},
            }};
}

// Has no gate and is marked in use, so no answer on the first panel controls it. Federal
// estimates, extension payments and state tax information each have a question and a Details
// button; the controls bound to dtaFedPayments are all hidden.
PanelSpec TaxPaymentPanel()
{
    // In the refund-use combo, itemData runs in parallel with items and is not the item's
    // position: the third item carries 4 rather than 2, and the blank carries -1. Inserting an
    // item therefore needs a matching itemData entry at the same place. The form copies the refund
    // use on loading and then refreshes dtaFedPayments, the source this combo names. The state
    // button's detail number, 3, differs from the 2 and 4 given to the two sheets below, and a new
    // detail should keep clear of all three.
    return {.index = 5, .caption = "Tax Payment Information", .topic = "Tax Payment Information", .inUse = true,
            .helpId = 80050, .focus = "oppFedEstPayments",
            .notesCurrency = true,
            .frames = {{"fraFedPayments", "Federal Tax Payment Information"}},
            .controls = {
                {.name = "oppFedEstPayments", .kind = Kind::YesNo, .frame = "fraFedPayments", .field = "*", .tag = "I5",
                 .caption = "Did you make any federal estimated tax payments?"},
                {.name = "cmdFedEstPayments", .kind = Kind::Detail, .frame = "fraFedPayments", .field = "*", .tag = "I5",
                 .caption = "Details...", .shownWhen = {"oppFedEstPayments"},
                 .refusalName = "federal estimated tax payments", .opens = "frmFedEstPayments"},
                {.name = "oppExtension", .kind = Kind::YesNo, .frame = "fraFedPayments", .field = "*", .tag = "I5",
                 .caption = "Did you make extension payments using Form 4868 and/or Form 2688?"},
                {.name = "cmdExtension", .kind = Kind::Detail, .frame = "fraFedPayments", .field = "*", .tag = "I5",
                 .caption = "Details...", .shownWhen = {"oppExtension"}, .refusalName = "extension filed",
                 .opens = "frmExtension"},
                // Kept bound so that values arriving with the client's data survive; never shown.
                {.name = "sicrOverpaymentApplied", .kind = Kind::Currency, .frame = "fraFedPayments", .data = "dtaFedPayments",
                 .field = "Prior Year Overpayment Applied", .tag = "N5",
                 .caption = "Amount of 2000 refund applied to 2001 estimate payments:", .hidden = true},
                {.name = "oppFarmFish", .kind = Kind::YesNo, .frame = "fraFedPayments", .data = "dtaFedPayments",
                 .field = "X if Farm or Fisherman", .tag = "I5", .caption = "Are you a qualifying farmer or fisherman?",
                 .hidden = true, .yesNo = XMark},
                {.name = "sicrPriorTax", .kind = Kind::Currency, .frame = "fraFedPayments", .data = "dtaFedPayments",
                 .field = "Prior Year Tax", .tag = "N5", .caption = "Amount of 1998 federal income tax liability:",
                 .hidden = true},
                {.name = "cmbRefundUse", .kind = Kind::Combo, .frame = "fraFedPayments", .data = "dtaFedPayments",
                 .field = "Refund Use", .tag = "N5",
                 .caption = "If you are due a refund for 2001, how do you wish to utilize it?", .manual = true, .hidden = true,
                 .entries = {.items = {"Refund entire amount", "Reduce refund by amount of 4/16/2002 estimate payment",
                                       "Apply entire refund toward tax year 2002 estimate payments", ""},
                             .itemData = {0, 1, 4, -1}}},
                {.name = "oppStateTaxInfo", .kind = Kind::YesNo, .field = "*", .tag = "I5",
                 .caption = "Do you have tax payment information for any state tax returns?"},
                {.name = "cmdStateTaxInfo", .kind = Kind::Detail, .field = "*", .tag = "I5", .caption = "Details...",
                 .shownWhen = {"oppStateTaxInfo"}, .refusalName = "state tax payment information",
                 .opens = "frmStateTaxInfo", .detail = {.detailNumber = 3, .keepAnswer = true}},
            }};
}

// Two names here are easy to confuse. oppOthIncome, on the first panel, is the gate for this whole
// panel and drives the checklist row, while oppOtherIncome, below, only shows the button for the
// sheet of remaining income. Unemployment and gambling open their own detail forms and set
// keepAnswer; the sheet button does not.
PanelSpec OtherIncomePanel()
{
    // cmdOtherIncome opens a declared sheet, so its opens text has to equal that sheet's name.
    // curNOLCarryover names no data source: the form loads it after loading and saves it before
    // saving, both times by looking up this name. Hidden or not, it must stay declared, because
    // without it the form skips both steps. Its limits run from minus to plus 99999999999, which
    // is eleven digits and agrees with integerDigits, and amounts are whole dollars. Widening one
    // without the other would leave the two rules in disagreement.
    return {.index = 6, .caption = "Other Income", .gate = "oppOthIncome", .topic = "Other Income",
            .helpId = 80600, .focus = "oppUnemploymt",
            .refusal = "Please go to the Other Income panel and delete all data before changing this answer.",
            .notesCurrency = true,
            .frames = {{"fraOthIncome", "In 2001"}},
            .controls = {
                {.name = "lblOthIncomeText", .kind = Kind::Label,
                 .caption = "Enter income that has not been reported elsewhere.  The income you report here may include, "
                            "but is not limited to, director's fees and trustee fees."},
                {.name = "oppUnemploymt", .kind = Kind::YesNo, .frame = "fraOthIncome", .field = "*", .tag = "I6",
                 .caption = "Did you receive unemployment compensation?"},
                {.name = "cmdUnemploymt", .kind = Kind::Detail, .frame = "fraOthIncome", .field = "*", .tag = "M6",
                 .caption = "Details...", .shownWhen = {"oppUnemploymt"}, .refusalName = "Unemployment Income",
                 .opens = "frmUnemploy", .detail = {.keepAnswer = true}},
                {.name = "oppGambling", .kind = Kind::YesNo, .frame = "fraOthIncome", .field = "*", .tag = "I6",
                 .caption = "Did you receive any income from gambling?"},
                {.name = "cmdGambling", .kind = Kind::Detail, .frame = "fraOthIncome", .field = "*", .tag = "M6",
                 .caption = "Details...", .shownWhen = {"oppGambling"}, .refusalName = "Gambling Income",
                 .opens = "frmGambling", .detail = {.keepAnswer = true}},
                {.name = "oppOtherIncome", .kind = Kind::YesNo, .frame = "fraOthIncome", .field = "*", .tag = "I6",
                 .caption = "Do you have any other income to report?"},
                {.name = "cmdOtherIncome", .kind = Kind::Detail, .frame = "fraOthIncome", .field = "*", .tag = "M6",
                 .caption = "Details...", .shownWhen = {"oppOtherIncome"}, .refusalName = "Other Income",
                 .opens = "Other Miscellaneous Income"},
                // The carryover moves between its two stores; never shown.
                {.name = "oppNOLCarryover", .kind = Kind::YesNo, .frame = "fraOthIncome", .field = "*", .tag = "I6",
                 .caption = "Did you have any net operating loss carryovers from prior years?", .hidden = true},
                {.name = "curNOLCarryover", .kind = Kind::Currency, .frame = "fraOthIncome", .tag = "I6",
                 .caption = "Net operating loss carryover:", .manual = true, .hidden = true,
                 .amount = {.limits = {-99999999999.0, 99999999999.0}, .wholeDollars = true, .integerDigits = 11}},
            }};
}

// Holds a single account rather than a list, so dtaDirDep is named under singleRows and no
// repeated list is declared for this panel. Adding a second account would need a list entry like
// those for refunds and alimony.
PanelSpec DirectDepositPanel()
{
    // The account number is a plain text box capped at 17 characters, so leading zeros and hyphens
    // can be kept as typed; the routing number is a Number control instead. The account type is
    // asked as a yes-or-no question about savings and uses the X-mark form of answer, because the
    // field behind it is an X mark rather than a yes or a no. The owner combo is shown only for a
    // married client.
    return {.index = 7, .caption = "Direct Deposit Information", .gate = "oppDirectDeposit",
            .topic = "Direct Deposit Information", .helpId = 80700,
            .focus = "txtNameofFinancialInstitution",
            .refusal = "Please go to the Direct Deposit Information panel and delete all data before changing this answer.",
            .singleRows = {"dtaDirDep"},
            .frames = {{.name = "fraDirDep", .caption = "Direct Deposit Information", .pageTitle = true}},
            .controls = {
                {.name = "txtNameofFinancialInstitution", .frame = "fraDirDep", .data = "dtaDirDep", .field = "Name of Fin Institute",
                 .tag = "I7", .caption = "Name of financial institution:"},
                {.name = "sitxRoutingTransitNumber", .kind = Kind::Number, .frame = "fraDirDep", .data = "dtaDirDep",
                 .field = "Routing Transit No", .tag = "I7", .caption = "Routing Transit Number (RTN):", .numberStyle = 2},
                {.name = "sitxDepositorAccountNumber", .frame = "fraDirDep", .data = "dtaDirDep", .field = "Dep Acct No",
                 .tag = "I7", .caption = "Depositor Account Number (DAN):", .maxLength = 17},
                {.name = "oppTypeOfAcct", .kind = Kind::YesNo, .frame = "fraDirDep", .data = "dtaDirDep",
                 .field = "X If Type of Acct Is Savings", .tag = "I7", .caption = "Is this account a savings account?",
                 .yesNo = XMark},
                {.name = "cmbTSJDirDep", .kind = Kind::Combo, .frame = "fraDirDep", .data = "dtaDirDep", .field = "TSJ",
                 .tag = "I7", .caption = "This account belongs to:", .labelTag = "I7_105.86",
                 .entries = {.fill = ComboFill::TaxpayerJoint}, .shownWhen = {Flag::Married}},
            }};
}

// Collects answers only: there are no data sources, Details buttons or frames with amounts, and no
// gate. With nothing to delete before an answer changes, the panel needs no refusal text.
PanelSpec AdditionalQuestionsPanel()
{
    // The dollar thresholds appear in the captions alone, and nothing in this declaration tests
    // them. They and the year in the frame title and the tip question are literal text, so a new
    // tax year means editing them by hand, unlike the refund years, which come from YearCaption.
    return {.index = 8, .caption = "Additional Questions", .topic = "Additional Questions", .inUse = true,
            .helpId = 80800, .focus = "oppAddQuestGift",
            .frames = {{"fraAddQuest", "In 2001"}},
            .controls = {
                {.name = "oppAddQuestGift", .kind = Kind::YesNo, .frame = "fraAddQuest", .field = "*", .tag = "I8",
                 .caption = "Did you or your spouse give any gifts in excess of $10,000 to anyone during the year?"},
                {.name = "oppAddQuestBartering", .kind = Kind::YesNo, .frame = "fraAddQuest", .field = "*", .tag = "I8",
                 .caption = "Did you engage in any bartering transactions?"},
                {.name = "oppAddQuestDiesel", .kind = Kind::YesNo, .frame = "fraAddQuest", .field = "*", .tag = "I8",
                 .caption = "Did you purchase a new diesel or electric powered vehicle during the year?"},
                {.name = "oppAddQuestTipIncome", .kind = Kind::YesNo, .frame = "fraAddQuest", .field = "*", .tag = "I8",
                 .caption = "Did you or your spouse receive unreported tip income of $20 or more in any month of 2001?"},
            }};
}

// Ties the parts together by name and number. Panels are listed in the order of their index, 0 to
// 8, and each list points at its panel by that number, so moving a panel means changing its index,
// the panel number of its list and the digits in its tags together. Data names must match those
// used by the controls, and rpt1 is also compared by name in the form's ItemShown.
FormSpec MakeMiscCat()
{
    // Each alimony row is sorted by its mark. Joining an empty string turns a null mark into empty
    // text, so unmarked rows count as paid, and rows marked X count as received. That is why the
    // rpt4 list writes X into new rows: without it, a new payor would appear among the payees. The
    // sheets split one group by Code in the same way. A null compared directly with '6' would
    // match neither sheet, but joined with an empty string it is unequal to '6' and lands in Other
    // Miscellaneous Income.
    return FormSpec{
        .name = "frmMiscCat",
        .caption = "Miscellaneous",
        .tag = "Misccat",
        .category = 7,
        .helpId = 80000,
        .data =
            {
                {.name = "dtaStRefund", .source = "SELECT * FROM [Form 299] WHERE [Group Name] = 'State & Local Tax Refunds'"},
                {.name = "dtaAliPaid", .source = "SELECT * FROM [Form 291] WHERE [Group Name] = 'Alimony' AND [X If Alimony Rec] & '' = ''"},
                {.name = "dtaAliRcvd", .source = "SELECT * FROM [Form 291] WHERE [Group Name] = 'Alimony' AND [X if Alimony Rec] = 'X'"},
                {.name = "dtaFedPayments", .source = "SELECT * FROM [Form 332] WHERE [Group Name] = 'Miscellaneous'", .checkRecord = true},
                {.name = "dtaDirDep", .source = "SELECT * FROM [Form 491] WHERE [Group Name] = 'Direct Deposit Info'"},
            },
        .panels =
            {
                GeneralInformationPanel(),
                StateRefundsPanel(),
                OtherExpensesPanel(),
                AlimonyPaidPanel(),
                AlimonyReceivedPanel(),
                TaxPaymentPanel(),
                OtherIncomePanel(),
                DirectDepositPanel(),
                AdditionalQuestionsPanel(),
            },
        .lists =
            {
                {.panel = 1, .list = "rpt1", .tag = "R1_0", .data = "dtaStRefund", .defaultName = "State Refund",
                 .label = {.name = "lblRefundList", .caption = "Select from list of state income tax refunds:"},
                 .add = {.name = "cmdAddStRefund", .caption = "Add Another State Refund"},
                 .remove = {.name = "cmdRemStRefund", .caption = "Remove This State Refund"},
                 .confirm = {.text = "Are you sure you want to remove %1?", .icon = Icon::None}, .removableWhen = {Flag::ProformaRow, false},
                 .oneItemFocus = "cmbStateStRefund"},
                {.panel = 3, .list = "rpt3", .tag = "R3", .data = "dtaAliPaid", .defaultName = "Payee",
                 .nameField = "[Recipient's Last Name]", .nameBox = "txtAliSpouseNamePd",
                 .label = {.name = "lblAlimonyListPd", .caption = "Select from list of payees:"},
                 .add = {.name = "cmdAddAlimonyPd", .caption = "Add Another Payee"},
                 .remove = {.name = "cmdRemoveAlimonyPd", .caption = "Remove This Payee"},
                 .confirm = {.text = "Are you sure you want to remove %1?", .icon = Icon::None}},
                {.panel = 4, .list = "rpt4", .tag = "R4_0", .data = "dtaAliRcvd", .defaultName = "Payor",
                 .nameField = "[Recipient's Last Name]", .nameBox = "txtAliSpouseNameRec",
                 .label = {.name = "lblAlimonyListRec", .caption = "Select from list of payor:"},
                 .add = {.name = "cmdAddAlimonyRec", .caption = "Add Another Payor"},
                 .remove = {.name = "cmdRemoveAlimonyRec", .caption = "Remove This Payor"},
                 .newRows = {.values = {{.field = "X if Alimony Rec", .value = "X"}}},
                 .confirm = {.text = "Are you sure you want to remove %1?", .icon = Icon::None}},
            },
        .sheets =
            {
                MiscSheet("Other Miscellaneous Income", "Other Miscellaneous Income", "[Code] & '' <> '6'", 2, 80620,
                          "Nature and Source of Income", "Recipient of Income", "[Prior Year]"),
                MiscSheet("Student Loan Expenses", "Student Loan Expenses", "[Code] = '6'", 4, 80940, "Name and Source",
                          "Contributor", "[Prior]"),
            },
    };
}

} // namespace

// The one entry point to this declaration; the form's constructor passes the result to its base
// class. Callers share a single const object, so a form that needs a variant, as the sheets do,
// must copy the part it changes.
const FormSpec &frmMiscCatSpec()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid after the call. The YearCaption values are read at that moment and then stay fixed; a
    // later change of tax year in the same run would not reach these captions or refund codes.
    // Initialization of a function-local static is done once even when threads call together, and
    // it is tried again on the next call if building throws.
    static const FormSpec spec = MakeMiscCat();
    return spec;
}

} // namespace Miscellaneous
