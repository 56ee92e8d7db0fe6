// The Investments category form: interest and dividends, foreign bank
// accounts, investment expenses, sales, K-1s and children's investment
// income.

#include "Categories/investments/InvestmentsSpecs.h"
#include "platform/values/TaxYear.h"

namespace Investments {

using namespace FormKit;

namespace {

// Builds a Yes/No control that names no data row, so the questions whose answers live in a
// database row, such as those about the child, are written out in full with .data and a real field
// name instead. The four arguments share one type and are taken by position, so swapping the frame
// with the tag would still compile.
ControlSpec Question(const char *name, const char *frame, const char *tag, const char *caption)
{
    // Designated initializers have to follow the order in which ControlSpec declares its members.
    // A member added out of order here, or in the longer lists below, is a compile error and not a
    // silent mistake.
    return {.name = name, .kind = Kind::YesNo, .frame = frame, .field = "*", .tag = tag, .caption = caption};
}

// A detail button shown while its question is Yes. The grids of interest and
// dividends are opened by the form itself.
ControlSpec Details(const char *name, const char *frame, const char *tag, const char *shownBy, const char *opens,
                    const char *refusal = "", const char *refusalName = "")
{
    // A condition that gives just a control name asks for a Yes; the other answer has to be
    // spelled out as Answer::No. With shownBy set to oppIntInc, the button is therefore visible
    // while that question stands at Yes. The same name string has to appear as a control on the
    // panel, since the link is made by text and the compiler can't check it.
    return {.name = name, .kind = Kind::Detail, .frame = frame, .field = "*", .tag = tag, .caption = "Details...",
            .shownWhen = {shownBy}, .refusal = refusal, .refusalName = refusalName, .opens = opens};
}

// An installment sale button: its form, removing its last sale, leaves the
// button Blank and the question answered.
ControlSpec SalesDetails(const char *name, const char *shownBy, const char *opens, const char *refusal)
{
    // Starting from Details keeps the two sale buttons in step with the ordinary ones: same
    // caption, same rule for being shown, same kind. Only the frame and tag are fixed here,
    // because both sale buttons sit in fraStockInfo on panel 5.
    ControlSpec button = Details(name, "fraStockInfo", "M5", shownBy, opens, refusal);
    // Set after the call because Details has no parameter for it. The partnership and S
    // corporation buttons need the same flag and set it in their own initializers, as they also
    // name a second form to open.
    button.detail.keepAnswer = true;
    return button;
}

// Describes a hidden check box that records that something was proforma'd. Being hidden doesn't
// make it idle: ExpenseColumns takes the name of such a mark and uses its state to choose the
// columns of an expense sheet, so renaming a mark means changing the matching argument in
// InvestmentSheets too.
ControlSpec ProformaMark(const char *name, const char *tag, const char *caption)
{
    return {.name = name, .kind = Kind::Check, .field = "*", .tag = tag, .caption = caption, .hidden = true};
}

// Ties a database field to a control the user doesn't see, so the form's own code can reach the
// value by control name. The order is name, data row, field, tag, which differs from Question,
// where the second argument is a frame. All are plain strings, so a mix-up compiles.
ControlSpec Hidden(const char *name, const char *data, const char *field, const char *tag)
{
    // No kind is given, so the control takes the default kind of ControlSpec. The field name is
    // written without brackets here, while the sheet columns and the child list's nameField put
    // brackets round theirs.
    return {.name = name, .data = data, .field = field, .tag = tag, .hidden = true};
}

// The first column of the three expense sheets: narrower for the owner
// and prior-year columns.
std::vector<SheetColumn> ExpenseColumns(const char *header, const char *field, const char *proformaMark)
{
    // The four conditions form two opposite pairs, married or single and prior year or none.
    // Conditions listed together must all hold, so exactly one of the four pairings below fits,
    // and the sheet gets one description column and not several copies of it.
    const When married{Flag::Married};
    const When single{Flag::Married, false};
    // The condition looks at a hidden proforma mark by name. A ticked mark brings in the locked
    // Prior Year column and selects a narrower first column; an unticked one leaves that column
    // out and gives its room to the description.
    const When prior{proformaMark};
    const When noPrior{proformaMark, Answer::No};
    // The four first columns differ only in width, which balances the columns that come and go.
    // With a prior year the total is 22 + 10 + 12 + 10 = 54 when married and 34 + 10 + 10 = 54
    // when single. Without one it is 39 + 10 + 12 = 61 and 51 + 10 = 61. Changing the width of
    // Amount, the owner or Prior Year alters these sums, so adjust the first column to match.
    return {
        {.type = "Text", .header = header, .field = field, .width = 22, .when = {married, prior}},
        {.type = "Text", .header = header, .field = field, .width = 39, .when = {married, noPrior}},
        {.type = "Text", .header = header, .field = field, .width = 34, .when = {single, prior}},
        {.type = "Text", .header = header, .field = field, .width = 51, .when = {single, noPrior}},
        {.type = "Amount", .header = "Amount", .field = "[Amount]", .width = 10, .graphLegend = YearCaption()},
        {.type = "TSJ", .header = "Expense Incurred By", .field = "[TSJ]", .width = 12, .when = married},
        {.type = "Amount", .header = "Prior Year", .field = "[Prior]", .width = 10, .locked = true,
         .graphLegend = YearCaption(1), .when = prior},
    };
}

// Gathers what the three expense sheets have in common. The criteria text picks the sheet's rows
// within its form and group, which matters because two of the sheets read the same form and group.
// hideCanned defaults to false and is turned on just for the sheet of expenses other than
// interest.
SheetSpec ExpenseSheet(const char *name, const char *caption, int form, const char *group, const char *criteria,
                       int detailNumber, int helpId, std::vector<SheetColumn> columns, bool hideCanned = false)
{
    // The column list arrives by value and is moved into the spec, so the temporary made by
    // ExpenseColumns is handed on without copying its entries. The parameter must not be read
    // after this statement.
    return {.name = name, .caption = caption, .formNumber = form, .groups = group, .criteria = criteria,
            .detailNumber = detailNumber, .helpId = helpId, .hideCanned = hideCanned, .headerHeight = 30,
            .columns = std::move(columns)};
}

// The K-1 sheets edit the work rows of [K-1 Junior].
SheetSpec K1Sheet(const char *name, const char *caption, const char *code, int detailNumber, int helpId,
                  const char *nameHeader, const char *ownerHeader)
{
    // The three K-1 sheets share one table, and the code alone keeps their rows apart: passing "E"
    // gives the criteria [Code] = 'E', which leaves partnership rows (P) and S corporation rows
    // (S) out. The name column is declared twice so the total width stays level: 24 + 10 + 8 + 14
    // + 12 = 68 with the owner column when married, and 36 + 10 + 8 + 14 = 68 without it when
    // single.
    return {.name = name, .caption = caption, .criteria = QStringLiteral("[Code] = '%1'").arg(QLatin1String(code)),
            .detailNumber = detailNumber, .helpId = helpId, .lockedColumns = "1,2,4,5", .tableName = "[K-1 Junior]",
            .headerHeight = 30,
            .columns = {
                {.type = "Text", .header = nameHeader, .field = "[Name of Passthrough Entity]", .width = 24,
                 .when = {Flag::Married}},
                {.type = "Text", .header = nameHeader, .field = "[Name of Passthrough Entity]", .width = 36,
                 .when = {Flag::Married, false}},
                {.type = "IDNo", .header = "ID Number", .field = "[Employer ID Number]", .width = 10},
                {.type = "X Box", .header = "'X' if Finalized in 2001", .field = "[X If 100% Disposition]", .width = 8},
                {.type = "State", .header = "State", .field = "[State]", .width = 14},
                {.type = "TSJ", .header = ownerHeader, .field = "[TSJ]", .width = 12, .when = {Flag::Married}},
            }};
}

// These names join controls to the data sources declared in MakeInvestments. Controls and sources
// both use the constants, so a row can be renamed in one place. The interest row comes from Form
// 152 and the dividend row from Form 153, each limited to the group for foreign accounts or
// trusts.
const char *const InterestData = "dtaInterestIncome";
const char *const DividendData = "dtaDividendIncome";
// Holds the children's rows from Form 337. The repeated list on panel 7 runs over this same
// source, so the controls bound to it show the values of one child at a time.
const char *const MinorData = "dtaMinorInvestmt";
// The capital loss carryovers' row, which the form reads and writes itself.
const char *const CarryoverData = "dtaCapLossCarryovers";

// The opening panel has no gate of its own. Its six questions are the gates of the others:
// oppInterestInc opens panel 1, oppForeignBnk 3, oppInvestInt 4, oppStocksBnd 5, oppPartnerships 6
// and oppMinorChild 7. The panels refer to them by name, so a question renamed here has to be
// renamed in the .gate of its panel as well.
PanelSpec GeneralInformationPanel()
{
    // The two hidden boxes at the end store the foreign-account answer as a mark on either the
    // interest or the dividend row. For example, a user with dividends and no interest has the
    // mark in the B3 box and B2 empty; with both kinds of income it goes in B2. Both boxes are
    // needed so that the mark can move when the income answers change.
    return {.index = 0, .caption = "General Information", .inUse = true,
            .helpId = 50000, .focus = "oppInterestInc",
            .frames = {{"fraInvestmentInfo", "In 2001"}},
            .controls = {
                {.name = "oppInterestInc", .kind = Kind::YesNo, .frame = "fraInvestmentInfo", .tag = "I0_0.1",
                 .caption = "Did you receive interest or dividend income?", .labelTag = "P0_0.1"},
                {.name = "oppForeignBnk", .kind = Kind::YesNo, .frame = "fraInvestmentInfo", .tag = "I0_0.3",
                 .caption = "Did you have interest in or signature authority over an account in a foreign country?",
                 .labelTag = "P0_0.3"},
                {.name = "oppInvestInt", .kind = Kind::YesNo, .frame = "fraInvestmentInfo", .tag = "I0_0.4",
                 .caption = "Did you pay investment interest or have investment expenses?", .labelTag = "P0_0.4"},
                {.name = "oppStocksBnd", .kind = Kind::YesNo, .frame = "fraInvestmentInfo", .tag = "I0_0.5",
                 .caption = "Did you sell any stocks, bonds or other investments?", .labelTag = "P0_0.5"},
                {.name = "oppPartnerships", .kind = Kind::YesNo, .frame = "fraInvestmentInfo", .tag = "I0_0.6",
                 .caption = "Did you receive any income from an Estate or Trust or have investments in a Partnership "
                            "or an S Corporation (K-1s)?",
                 .labelTag = "P0_0.6"},
                {.name = "oppMinorChild", .kind = Kind::YesNo, .frame = "fraInvestmentInfo", .tag = "I0_0.7",
                 .caption = "Did you have minor children who had investment income that you would like to include "
                            "in your return?",
                 .labelTag = "P0_0.7"},
                Hidden("hdntxtSignAuthorityB2", InterestData, "X If Tp or Sp had an Interest in or Auth over Forgn Acct", "I0_152.250"),
                Hidden("hdntxtSignAuthorityB3", DividendData, "X If Tp or Sp had an Interest in or Auth over Forgn Acct", "I0_153.270"),
            }};
}

// Pairs each income question with a button. The interest and dividend buttons pass an empty form
// name because the form shows those grids through its own code, while the savings bond button
// names frmSerEEBnd and needs no such handling. These three buttons give a short refusalName in
// place of a full refusal sentence.
PanelSpec InterestDividendPanel()
{
    return {.index = 1, .caption = "Interest/Dividend Income", .gate = "oppInterestInc",
            .topic = "Interest/Dividend Income", .helpId = 50100, .focus = "oppIntInc",
            .refusal = "Please go to the Interest Income panel and delete all data before changing this answer.",
            .frames = {{"Frame1", "In 2001"}},
            .controls = {
                Question("oppIntInc", "Frame1", "I1_", "Did you receive any interest income?"),
                Details("cmdIntInc", "Frame1", "M1_", "oppIntInc", "", "", "Interest Income"),
                Question("oppDivInc", "Frame1", "I1_", "Did you receive any dividend income?"),
                Details("cmdDivInc", "Frame1", "M1_", "oppDivInc", "", "", "Dividend Income"),
                Question("oppSerEE", "Frame1", "I1_",
                         "Did you claim any exclusion for interest from Series EE U.S. savings bonds?"),
                Details("cmdSerEE", "Frame1", "M1_", "oppSerEE", "frmSerEEBnd", "", "Series EE U.S. Savings Bonds"),
                ProformaMark("hdnchkIntIncProfmd", "I1_", "Interest Income Proforma'd"),
                ProformaMark("hdnchkDivIncProfmd", "I1_", "Dividend income Proforma'd"),
            }};
}

// Holds the countries, the foreign trust question and the questions on the number and value of
// accounts. The countries and the trust mark each have a hidden pair of boxes, B2 on the interest
// row and B3 on the dividend row, following the same split as the signature authority mark on the
// opening panel.
PanelSpec ForeignAccountsPanel()
{
    // The last questions form a chain. Answering No to 25 or more accounts shows the question
    // about the $10,000 total, and a Yes there shows the Details button. The button also repeats
    // the No condition: if the user later changes the first answer to Yes, the button goes away
    // even though the second question may still hold its Yes.
    return {.index = 3, .caption = "Foreign Bank Accounts", .gate = "oppForeignBnk",
            .topic = "Foreign Bank Accounts", .helpId = 50300, .focus = "txtCountryName",
            .refusal = "Please go to the Foreign Bank Accounts panel and delete all data before changing this answer.",
            .frames = {{"fraForeignBankInfo", "In 2001"}},
            .controls = {
                // Kept in the hidden interest row's box (or the dividend row's, which
                // the form shows when only that one holds countries).
                {.name = "txtCountryName", .frame = "fraForeignBankInfo", .data = InterestData,
                 .field = "Name of Foreign Country", .tag = "I3_0.1",
                 .caption = "Enter all countries in which you have Foreign Bank Accounts:", .label = "lblWhichCountry",
                 .labelTag = "P3_0.1", .manual = true},
                Hidden("hdntxtCountryNameB2", InterestData, "Name of Foreign Country", "I3"),
                Hidden("hdntxtCountryNameB3", DividendData, "Name of Foreign Country", "I3_153.271"),
                Question("oppForTrustGrantor", "fraForeignBankInfo", "I3_0.2",
                         "Were you the grantor of, or transferor to, a foreign trust, whether or not you had any "
                         "beneficial interest in it?  "),
                Hidden("hdntxtForTrustGrantorB2", InterestData, "X if Tp or Sp was Grantor or Transferor for a Foreign Trust", "I3_152.252"),
                Hidden("hdntxtForTrustGrantorB3", DividendData, "X if Tp or Sp was Grantor or Transferor for a Foreign Trust", "I3_153.272"),
                Question("oppFinInt25orMore", "fraForeignBankInfo", "I3_0.3",
                         "Did you have a financial interest in 25 or more foreign accounts?"),
                {.name = "oppForIntoverLimit", .kind = Kind::YesNo, .frame = "fraForeignBankInfo", .field = "*", .tag = "I3_0.4",
                 .caption = "Did you or your spouse have a financial interest in less than 25 foreign accounts which "
                            "exceeded $10,000 in aggregate value?",
                 .label = "lblFinIntoverlimit", .shownWhen = {"oppFinInt25orMore", Answer::No}},
                {.name = "cmdFBAcctOv", .kind = Kind::Detail, .frame = "fraForeignBankInfo", .field = "*", .tag = "M3_frmFBAcctOv",
                 .caption = "Details...", .shownWhen = {{"oppForIntoverLimit"}, {"oppFinInt25orMore", Answer::No}},
                 .refusal = "Please go to the Foreign Bank Account form and delete all data there before this answer "
                            "can be changed.",
                 .opens = "frmFBAcctOv"},
            }};
}

// Three question and button pairs, each opening a sheet that InvestmentSheets declares under the
// same name. The three hidden marks at the end belong to those sheets and decide whether
// prior-year figures are shown, so they have to stay on the form even though the user never works
// with them directly.
PanelSpec InvestmentExpensePanel()
{
    return {.index = 4, .caption = "Investment Expense", .gate = "oppInvestInt", .topic = "Investment Expense",
            .helpId = 50400, .focus = "oppInvIntExp",
            .refusal = "Please go to the Investment Expense panel and delete all data before changing this answer.",
            .frames = {{"fraInvestmentExpenseInfo", "In 2001"}},
            .controls = {
                Question("oppInvIntExp", "fraInvestmentExpenseInfo", "I4_", "Did you have any investment interest expense?"),
                Details("cmdInvIntExpense", "fraInvestmentExpenseInfo", "M4_GenericSS", "oppInvIntExp", "shtInvIntExpense",
                        "Please go to the Investment Interest Expense Spreadsheet and delete all data there before "
                        "this answer can be changed."),
                Question("oppInvExp", "fraInvestmentExpenseInfo", "I4_",
                         "Did you have any investment expenses other than interest expense?"),
                Details("cmdInvExpenseInfo", "fraInvestmentExpenseInfo", "M4_GenericSS", "oppInvExp", "shtInvExpense",
                        "Please go to the Investment Expense Spreadsheet and delete all data there before this answer "
                        "can be changed."),
                Question("oppInvIntExpCO", "fraInvestmentExpenseInfo", "I4_",
                         "Did you have any investment interest expense carryovers?"),
                Details("cmdInvIntExpenseCO", "fraInvestmentExpenseInfo", "M4_GenericSS", "oppInvIntExpCO",
                        "shtInvIntExpenseCO",
                        "Please go to the Investment Interest Carryover Spreadsheet and delete all data there before "
                        "this answer can be changed."),
                ProformaMark("hdnchkInvIntExpProformaed", "I4_0.300", "Inv Int Exp Proforma'd"),
                ProformaMark("hdnchkInvExpProformaed", "I4_0.301", "Inv Expense Proforma'd"),
                ProformaMark("hdnchkInvIntExpProformaedCO", "I4_0.300", "Inv Int Exp Proforma'd"),
            }};
}

// Covers sales, installment sales, further Yes/No questions and loss carryovers. The sales sheet's
// button carries no condition, unlike the two installment buttons, which wait for a Yes. That is
// why the panel can put its focus on cmdStockBondSec.
PanelSpec StockBondSalesPanel()
{
    // The carryover frame depends on oppCapLossCarryOver, a hidden question, so its two amounts
    // appear only if that answer is Yes. Both amounts have a lower limit of 0 and no upper one: a
    // loss of 3,000 is entered as 3000, not as a negative number. They are marked manual because
    // the form itself moves them to and from their row.
    return {.index = 5, .caption = "Stock/Bond Sales", .gate = "oppStocksBnd", .topic = "Stock/Bond Sales",
            .helpId = 50500, .focus = "cmdStockBondSec",
            .refusal = "Please go to the Stock/Bond Sales panel and delete all data before changing this answer.",
            .frames = {{"fraStockInfo", "In 2001"},
                       {"fraPLQZQuestions", ""},
                       {"fraPrYrCapLosses", "", {"oppCapLossCarryOver"}}},
            .controls = {
                {.name = "lblAddInfoonStockSales", .kind = Kind::Label,
                 .caption = "Please provide additional information on sales of stocks, bonds, and other investments:"},
                {.name = "cmdStockBondSec", .kind = Kind::Detail, .field = "*", .tag = "M5_frmStocksBondsinfo",
                 .caption = "Details...", .opens = "shtStockBondSec"},
                Question("oppSellProp", "fraStockInfo", "I5",
                         "Did you sell any property during the year for which you will receive payments in future years?"),
                SalesDetails("cmdSellInstallmt", "oppSellProp", "frmInstalmt",
                             "Please go to the Installment Sale Detail Form and delete all data there before this "
                             "answer can be changed."),
                Question("oppPriorSales", "fraStockInfo", "I5",
                         "Did you receive any payments on any property that you sold in prior years (e.g. prior year "
                         "installment sales)?"),
                SalesDetails("cmdPriorSales", "oppPriorSales", "frmPriorIns",
                             "Please go to the Prior Year Installment Sale Detail Form and delete all data there "
                             "before this answer can be changed."),
                Question("oppWorthlessSec", "fraPLQZQuestions", "I5_0.4",
                         "Did you have any securities which became worthless during the year?"),
                Question("oppExchSec", "fraPLQZQuestions", "I5_0.7",
                         "Did you exchange any securities or investments for something other than cash?"),
                Question("oppLossSale", "fraPLQZQuestions", "I5_0.6",
                         "Did you sell any stock or stock options at a loss and buy similar stock or options within "
                         "thirty days before or after the sale?"),
                Question("oppCommSales", "fraPLQZQuestions", "I5_0.5",
                         "Did you have any commodity sales, short sales or straddles?"),
                Question("oppDebtsUncoll", "fraPLQZQuestions", "I5_0.3",
                         "Did you have any debts that became uncollectible during the year?"),
                // Asked only of the accountant's own users: never shown here.
                {.name = "oppCapLossCarryOver", .kind = Kind::YesNo, .field = "*", .tag = "I5",
                 .caption = "Did you have any capital loss carryovers from previous years?", .hidden = true},
                {.name = "sicrSTCapCarryOver", .kind = Kind::Currency, .frame = "fraPrYrCapLosses", .data = CarryoverData,
                 .field = "Short-Term Capital Loss C/O", .tag = "I5", .caption = "Short-term capital loss carryover amount:  ",
                 .manual = true, .amount = {.limits = {0, std::nullopt}}},
                {.name = "sicrLTCapCarryOver", .kind = Kind::Currency, .frame = "fraPrYrCapLosses", .data = CarryoverData,
                 .field = "Long-Term Capital Loss C/O", .tag = "I5", .caption = "Long-term capital loss carryover amount:  ",
                 .manual = true, .amount = {.limits = {0, std::nullopt}}},
            }};
}

// Each of the three entity types has a question, a button to its K-1 sheet and a reminder to send
// the K-1. The sheets are named by string and must match the K1Sheet entries in InvestmentSheets.
PanelSpec K1Panel()
{
    // A reminder label needs two things at once, a Yes to its question and a system that is not
    // the accountant's. The partnership and S corporation buttons are written out in full because
    // Details can't express their extra settings: they keep the question's answer, and each names
    // another form, frmPartner or frmPartnerS, that can be opened instead of the sheet.
    return {.index = 6, .caption = "K-1s", .gate = "oppPartnerships", .topic = "K-1s",
            .helpId = 50600, .focus = "oppEstatesTrusts",
            .refusal = "Please go to the K-1s panel and delete all data before changing this answer.",
            .frames = {{"fraK1Info", "In 2001"}},
            .controls = {
                Question("oppEstatesTrusts", "fraK1Info", "I6_0.1", "Did you receive any income from Estates and/or Trusts?"),
                Details("cmdEstateTrust", "fraK1Info", "M6_frmESTTRUST", "oppEstatesTrusts", "shtEstateTrust",
                        "Please go to the Estates and Trusts Spreadsheet and delete all data there before this answer "
                        "can be changed."),
                {.name = "lblSendK1EstTrust", .kind = Kind::Label, .frame = "fraK1Info",
                 .caption = "Please send the K-1 from your Estates and Trusts with your Pelory.",
                 .shownWhen = {{"oppEstatesTrusts"}, {Flag::AccountantSystem, false}}},
                Question("oppPartnership", "fraK1Info", "I6_0.2", "Did you participate in a Partnership?"),
                {.name = "cmdPartnerships", .kind = Kind::Detail, .frame = "fraK1Info", .field = "*", .tag = "M6_frmPartnInfo",
                 .caption = "Details...", .shownWhen = {"oppPartnership"},
                 .refusal = "Please go to the Partnership Spreadsheet and delete all data there before this answer "
                            "can be changed.",
                 .opens = "shtPartnerships", .detail = {.keepAnswer = true, .instead = {.opens = "frmPartner"}}},
                {.name = "lblSendK1Partnership", .kind = Kind::Label, .frame = "fraK1Info",
                 .caption = "Please send the K-1 from your Partnership with your Pelory.",
                 .shownWhen = {{"oppPartnership"}, {Flag::AccountantSystem, false}}},
                Question("oppSCorp", "fraK1Info", "I6_0.3", "Did you participate in an S Corporation?"),
                {.name = "cmdSubSCorp", .kind = Kind::Detail, .frame = "fraK1Info", .field = "*", .tag = "M6_frmSubSInfo",
                 .caption = "Details...", .shownWhen = {"oppSCorp"},
                 .refusal = "Please go to the S Corporation Spreadsheet and delete all data there before this answer "
                            "can be changed.",
                 .opens = "shtSubSCorp", .detail = {.keepAnswer = true, .instead = {.opens = "frmPartnerS"}}},
                {.name = "lblSendK1SCorp", .kind = Kind::Label, .frame = "fraK1Info",
                 .caption = "Please send the K-1 from your S Corporation with your Pelory.",
                 .shownWhen = {{"oppSCorp"}, {Flag::AccountantSystem, false}}},
            }};
}

// Shows one child at a time from the repeated list rpt7. Its questions name MinorData as their
// row, so each child has separate answers, and txtSelectedDep doubles as the box from which the
// list takes the child's name.
PanelSpec ChildsInvestmentIncomePanel()
{
    // The additional information frame appears only when the three answers together qualify the
    // child: income from interest and dividends alone is Yes, total under the limit is Yes, and
    // taxes paid or withheld is No. With Yes, Yes, Yes the frame stays hidden, and with it the
    // Social Security number and the Details button. The button's field names the list rpt7, which
    // ties the detail form to the selected child.
    return {.index = 7, .caption = "Child's Investment Income", .gate = "oppMinorChild",
            .topic = "Child's Investment Income", .helpId = 50700, .focus = "txtSelectedDep",
            .refusal = "Please go to the Minor's Investment Income panel and delete all data before changing this answer.",
            .frames = {{"fraMinorInfo", "Child's Investment Information"},
                       {"picAdditionalInfoDep", "",
                        {{"oppChildsIntDiv"}, {"oppChildsTotalIncome"}, {"oppChildsTaxWithheld", Answer::No}}}},
            .controls = {
                {.name = "txtSelectedDep", .frame = "fraMinorInfo", .data = MinorData, .field = "Childs Full Name",
                 .tag = "I7_337.70", .caption = "Selected child (enter full name):"},
                Hidden("hdntxtDependentNumber", MinorData, "Dependent Number", "I7_337.72"),
                {.name = "hdnchkDependentNumberOnly", .kind = Kind::Check, .frame = "fraMinorInfo", .data = MinorData,
                 .field = "Dependent Number Only", .tag = "I7_0.92", .caption = "Dep No. Only", .hidden = true},
                {.name = "oppChildsIntDiv", .kind = Kind::YesNo, .frame = "fraMinorInfo", .data = MinorData,
                 .field = "Childs Income From Int & Div", .tag = "I7_0.3",
                 .caption = "Was your child's only income from interest and dividends?"},
                {.name = "oppChildsTotalIncome", .kind = Kind::YesNo, .frame = "fraMinorInfo", .data = MinorData,
                 .field = "Childs Income Under 5000", .tag = "I7_0.4",
                 .caption = "Was the total income for this child less than $7,500? "},
                {.name = "oppChildsTaxWithheld", .kind = Kind::YesNo, .frame = "fraMinorInfo", .data = MinorData,
                 .field = "Were Taxes Paid or W/H for Child", .tag = "I7_0.5",
                 .caption = "Were any taxes paid or withheld from the child's income?"},
                {.name = "sitxMinorSSN", .kind = Kind::Number, .frame = "picAdditionalInfoDep", .data = MinorData,
                 .field = "Childs Social Security No", .caption = "Child's Social Security Number:"},
                {.name = "lblMinorInfo", .kind = Kind::Label, .frame = "picAdditionalInfoDep",
                 .caption = "Additional information on the selected child:"},
                {.name = "cmdMinorInfo", .kind = Kind::Detail, .frame = "picAdditionalInfoDep", .field = "rpt7",
                 .tag = "M7_frmMinorInvInc", .caption = "Details...", .opens = "frmMinorInvInc"},
                {.name = "lblNoteWord", .kind = Kind::Label, .caption = "Note:"},
                {.name = "lblMinorInvestmtCaution", .kind = Kind::Label,
                 .caption = "The Federal income tax on your children's income may be less if you file a tax return "
                            "for them instead of making this election.  This is because you cannot take certain "
                            "deductions that your children would be entitled to on their own tax returns."},
            }};
}

// Declares the sheets that the Details buttons open by name. detailNumber starts again at 1 for
// each panel: the expense sheets use 1 to 3, the stock sheet 1 and the K-1 sheets 1 to 3, so it
// identifies a sheet only together with its panel.
std::vector<SheetSpec> InvestmentSheets()
{
    // The first two sheets split the same form and group by code. Rows coded A or E, and rows with
    // no code, go to the interest expense sheet, while rows coded D go to the carryover sheet. A
    // row can't match both, and a new code would appear in neither until one of the criteria is
    // widened. The stock sheet shares Form 191 with the capital loss carryovers, and the group
    // name keeps the two apart.
    return {
        ExpenseSheet("shtInvIntExpense", "Investment Interest Expense Information", 132, "Investment & Interest",
                     "(([Code] = 'A') OR ([Code] & '' = '') OR ([Code] = 'E'))", 1, 50410,
                     ExpenseColumns("To Whom Paid", "[Description/Name]", "hdnchkInvIntExpProformaed")),
        ExpenseSheet("shtInvIntExpenseCO", "Investment Interest Expense Carryover Information", 132,
                     "Investment & Interest", "[Code] = 'D'", 2, 50410,
                     ExpenseColumns("To Whom Paid", "[Description/Name]", "hdnchkInvIntExpProformaedCO")),
        ExpenseSheet("shtInvExpense", "Investment Expense Information", 133, "Misc Deductions", "[X Code] = 'X'",
                     3, 50420, ExpenseColumns("Description", "[Description]", "hdnchkInvExpProformaed"), true),
        {.name = "shtStockBondSec",
         .caption = "Stocks, Bonds, and Securities Information",
         .formNumber = 191,
         .groups = "Stocks, Bonds Sales",
         .detailNumber = 1,
         .helpId = 50510,
         .headerHeight = 40,
         .columns = {
             {.type = "Text", .header = "Description Including Number of Shares Sold", .field = "[Description]",
              .width = 14, .when = {Flag::Married}},
             {.type = "Text", .header = "Description Including Number of Shares Sold", .field = "[Description]",
              .width = 24, .when = {Flag::Married, false}},
             {.type = "M/D/Y", .header = "Date Acquired", .field = "[Date Aquired]", .width = 8},
             {.type = "M/D/Y", .header = "Date Sold", .field = "[Date Sold]", .width = 7.5},
             {.type = "Amount", .header = "Gross Sales Price (Less Commissions)", .field = "[Gross Sales Price]", .width = 12},
             {.type = "Amount", .header = "Cost or Other Basis", .field = "[Cost or Other Basis]", .width = 10},
             {.type = "Amount", .header = "Federal Tax Withheld", .field = "[Federal Tax Withheld]", .width = 10},
             {.type = "TSJ", .header = "Security Owned By", .field = "[TSJ]", .width = 11, .when = {Flag::Married}},
         }},
        K1Sheet("shtEstateTrust", "Estate and Trust Information", "E", 1, 50610, "Name of Estate or Trust", "Beneficiary"),
        K1Sheet("shtPartnerships", "Partnership Information", "P", 2, 50620, "Name of Partnership", "Partner"),
        K1Sheet("shtSubSCorp", "S Corporation Information", "S", 3, 50630, "Name of S Corporation", "Shareholder"),
    };
}

// Puts the data rows, panels, child list and sheets into one declaration. It holds names and
// conditions rather than live controls, so a reference such as the list's whileHeld entry
// cmdMinorInfo is plain text that has to match a control declared on the panel.
FormSpec MakeInvestments()
{
    // The panels stand in index order, and the empty entry at index 2 keeps the later numbers in
    // place. Those numbers are used elsewhere: control tags start with them (I3_, M5_, I7_), the
    // list names panel 7, and help ids grow by 100 per panel, so panel 4 has 50400. Removing the
    // empty entry and renumbering would mean changing all of these together.
    return FormSpec{
        .name = "frmInvestmt",
        .caption = "Investments",
        .tag = "Investmt",
        .category = 4,
        .helpId = 50000,
        .data =
            {
                {.name = InterestData, .source = "SELECT * FROM [Form 152] WHERE [Group Name] = 'Foreign Accts or Trusts'", .checkRecord = true},
                {.name = DividendData, .source = "SELECT * FROM [Form 153] WHERE [Group Name] = 'Foreign Accts or Trusts'", .checkRecord = true},
                {.name = MinorData, .source = "SELECT * FROM [Form 337] WHERE [Group Name] = 'Form 8814 - Report Childs Int & Div'"},
                {.name = CarryoverData, .source = "SELECT * FROM [Form 191] WHERE [Group Name] = 'Capital Loss Carryovers'"},
            },
        .panels =
            {
                GeneralInformationPanel(),
                InterestDividendPanel(),
                {.index = 2, .caption = ""},
                ForeignAccountsPanel(),
                InvestmentExpensePanel(),
                StockBondSalesPanel(),
                K1Panel(),
                ChildsInvestmentIncomePanel(),
            },
        .lists =
            {
                {.panel = 7,
                 .list = "rpt7",
                 .tag = "R7_0.1",
                 .data = MinorData,
                 .defaultName = "Minor Child",
                 .nameField = "[Childs Full Name]",
                 .nameBox = "txtSelectedDep",
                 .label = {.name = "lblEligibleDep", .caption = "Select from list of eligible children:"},
                 .add = {.name = "cmdMinorChildAdd", .caption = "Add Another Child"},
                 .remove = {.name = "cmdMinorChildRemove", .caption = "Remove This Child"},
                 .refusal = {.whileHeld = {"cmdMinorInfo"},
                             .text = "Please go to the Minor's Investment Income Information form and delete all data there "
                                     "before removing this occurrence."},
                 .confirm = {.text = "Are you sure you want to remove %1 from the list?"},
                 .detailTags = {"MinorChd"}},
            },
        .sheets = InvestmentSheets(),
    };
}

} // namespace

// Gives the rest of the program read access to the one shared declaration. The reference stays
// valid for as long as the program runs normally, so callers can hold on to it without copying or
// freeing anything.
const FormSpec &frmInvestmtSpec()
{
    // Built on the first call and reused afterwards; the language guarantees a single
    // initialization even if two threads arrive together. The calls to YearCaption run during that
    // build and not each time a sheet is opened, so whatever they depend on must be ready before
    // the first call.
    static const FormSpec spec = MakeInvestments();
    return spec;
}

} // namespace Investments
