// The Retirement category form: IRA and SEP/Keogh/SIMPLE contributions, IRA
// and pension distributions, Social Security and Tier 1 railroad benefits.

#include "Categories/retirement/RetirementSpecs.h"

#include "Categories/retirement/RetirementDataRules.h"

namespace Retirement {

using namespace FormKit;

namespace {

// Every amount: not negative (up to the largest currency value, the box's own limit).
const AmountLimits Amount{0, std::nullopt};

// The space before the closing quote is harmless in SQL. PreAnswer tests the same form and group
// for panel 1, so a change of this condition belongs in kPanelSelections too.
const char kIRAContr[] = "SELECT * FROM [Form 339] WHERE [Group Name] = 'IRA Information' ";
// The second half of the FS condition keeps rows whose FS is Null. Comparing Null with 'S' gives
// Null, not True, so the first half alone would drop them. FS 'T' passes the first half, Null or
// empty passes the second because [FS] & '' is then '', and 'S' fails both. The parentheses keep
// the OR from undoing the group condition. The literal is in two pieces, so the spaces that end
// the first piece must stay.
const char kSEPKeogh[] = "SELECT * FROM [Form 251] WHERE [Group Name] = 'Employee Benefit Identification Data' and  "
                         "([FS] <> 'S' OR [FS] & '' = '')";
// Same FS rule as for the SEP/Keogh/SIMPLE rows: 'S' is left out, Null and empty are kept.
const char kSocSec[] = "SELECT * FROM [Form 190] WHERE [Group Name] = 'Social Security' and ([FS] <> 'S' OR [FS] & '' = '')";
// Form 291 is selected by group name as well, since a form can hold more than one group.
const char kRailroad[] = "SELECT * FROM [Form 291] WHERE [Group Name] = 'Tier 1 Railroad' and ([FS] <> 'S' OR [FS] & '' = '')";

// The text shown for a gate question that can't be changed while its panel holds data. Callers
// pass the same words as the panel's topic, which can differ from its caption: panel 4 is
// captioned "Pension & Annuities" but passes "Pensions & Annuities". Change topic and refusal
// together.
QString Refusal(const char *name)
{
    // Refusal("Social Security") gives "Please go to the Social Security panel and delete all data
    // before changing this answer." The spaces around the name are part of the literals.
    return QStringLiteral("Please go to the ") + QLatin1String(name) +
           QStringLiteral(" panel and delete all data before changing this answer.");
}

// A list of one panel; `oneItemFocus` stays empty where the form's class
// chooses the focus (the owner or the amount).
ListSpec List(int panel, const char *tag, const char *data, const char *defaultName, const char *nameField,
              const char *nameBox, const char *listCaption, const char *item)
{
    // The panel number is built into the names of the list and its parts: panel 5 gives rpt5,
    // lblList5, cmdAdd5 and cmdRemove5. Other code relies on this pattern: frmRetire::PanelShown
    // looks up "rpt" plus the panel number, and the detail buttons and completion boxes name their
    // list as rpt3 to rpt6 in their field. A list named otherwise would not be found there.
    const QString n = QString::number(panel);
    // Designated initializers must follow the order in which ListSpec declares its members, or the
    // code won't compile. The %1 in the confirmation is left open here, because the item to be
    // removed isn't known when the declaration is built. What new rows receive is not set here
    // either; MakeRetire adds it afterwards for the lists that need it.
    return ListSpec{.panel = panel,
                    .list = QStringLiteral("rpt") + n,
                    .tag = QLatin1String(tag),
                    .data = QLatin1String(data),
                    .defaultName = QLatin1String(defaultName),
                    .nameField = QLatin1String(nameField),
                    .nameBox = QLatin1String(nameBox),
                    .label = {.name = QStringLiteral("lblList") + n, .caption = QLatin1String(listCaption)},
                    .add = {.name = QStringLiteral("cmdAdd") + n,
                            .caption = QStringLiteral("Add Another ") + QLatin1String(item)},
                    .remove = {.name = QStringLiteral("cmdRemove") + n,
                               .caption = QStringLiteral("Remove This ") + QLatin1String(item)},
                    .confirm = {.text = QStringLiteral("Are you sure you want to remove %1 from the list?")}};
}

// Shared by the person combos of panels 1 and 2, so a change of wording shows on both.
const char *const ContributorCaption = "Person for whom contribution was made:";
// Shared by the person combos of panels 3 to 6, for distributions as well as for Social Security
// and railroad benefits.
const char *const RecipientCaption = "Person who received this distribution:";

// The six questions that open the other panels. Question names are a contract with two other
// places: each later panel repeats its question as its gate, and kGates in frmRetire.cpp lists
// them in panel order. Panel 4, for instance, has gate "oppReceiveSEPlan", which is kGates[3] and
// has the tag I0_0.4. The form's constructor looks up the questions of panels 3 to 6 by these
// names and connects to them without a null check, so a question must be renamed in all places at
// once.
PanelSpec GeneralInformationPanel()
{
    // This panel has no gate of its own and is marked in use from the start, since nothing could
    // open it otherwise. Its questions name no data control, unlike the entry boxes of the later
    // panels, which are bound to a column of their panel's record source.
    return {.index = 0, .caption = "General Information", .inUse = true, .helpId = 60000, .focus = "oppContribIRA",
            .frames = {{"fraGeneral", "In 2001"}},
            .controls = {
                {.name = "oppContribIRA", .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*", .tag = "I0_0.1",
                 .caption = "Did you contribute to an IRA (Individual Retirement Account)?"},
                {.name = "oppContribSEP", .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*", .tag = "I0_0.2",
                 .caption = "Did you contribute to a SEP (Simplified Employee Pension), a self-employment retirement "
                            "plan (e.g. Keogh) or to a SIMPLE plan?"},
                {.name = "oppReceiveIRA", .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*", .tag = "I0_0.3",
                 .caption = "Did you receive a distribution from an IRA?"},
                {.name = "oppReceiveSEPlan", .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*", .tag = "I0_0.4",
                 .caption = "Did you receive a distribution from a pension and/or an annuity plan?"},
                {.name = "oppReceiveUSPens", .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*", .tag = "I0_0.5",
                 .caption = "Did you receive a U.S. Government Social Security pension?"},
                {.name = "oppTier1recdistribution", .kind = Kind::YesNo, .frame = "fraGeneral", .field = "*",
                 .tag = "I0_0.6", .caption = "Did you receive a Tier 1 railroad retirement distribution?"},
            }};
}

// One item for each IRA contribution, bound through dtaIRAContr to Form 339. The person combo
// depends on Flag::Married, as do those of the other item panels, because a single return has just
// one possible person.
PanelSpec IRAContributionsPanel()
{
    // Field names are column names of the client database and must match it letter for letter,
    // whatever the captions say: the column with "97" in its name holds the amount paid in 2001,
    // and the one with "98" the amount paid in 2002 for 2001. When the captions move to another
    // year, the columns stay. The payer column is spelled "Name of Payor" here but "Name of Payer"
    // in Form 353. An amount's prior-year column is its own name followed by " - P". The question
    // on the employer plan stores its own pair of codes, "1" and "4".
    return {.index = 1, .caption = "IRA Contributions", .gate = "oppContribIRA", .topic = "IRA Contributions",
            .helpId = 60100, .refusal = Refusal("IRA Contributions"), .notesCurrency = true,
            .prior = {.caption = "Prior year IRA contribution amount:", .label = "lblPriorYrIRAContrAmt"},
            .frames = {{"fraIRAContrib", "IRA Contributions Information"}},
            .controls = {
                {.name = "txtIRAContribution", .frame = "fraIRAContrib", .data = "dtaIRAContr", .field = "Name of Payor",
                 .tag = "I1", .caption = "To whom was this IRA contribution made?"},
                {.name = "cmbIRATSJ", .kind = Kind::Combo, .frame = "fraIRAContrib", .data = "dtaIRAContr", .field = "TS",
                 .tag = "N1", .caption = ContributorCaption, .entries = {.fill = ComboFill::TaxpayerBlank},
                 .shownWhen = {Flag::Married}},
                {.name = "oppEligibleSP", .kind = Kind::YesNo, .frame = "fraIRAContrib", .data = "dtaIRAContr",
                 .field = "Qualified Employee Retirement Plan Code", .tag = "I1",
                 .caption = "During the year, were you eligible to participate in a qualified employer-maintained "
                            "retirement plan?",
                 .yesNo = {"1", "4"}},
                {.name = "oppTpMakeNonDedContrib", .kind = Kind::YesNo, .frame = "fraIRAContrib", .data = "dtaIRAContr",
                 .field = "Has TP ever made a Non-Ded Contr", .tag = "I1",
                 .caption = "Have you ever made a non-deductible contribution?"},
                {.name = "sicrAmtIRA96TP", .kind = Kind::Currency, .frame = "fraIRAContrib", .data = "dtaIRAContr",
                 .field = "Amt Pd and deduct in 97 - IRA", .tag = "N1", .caption = "Amount contributed to IRA in 2001 for 2001:",
                 .amount = {.limits = Amount}, .prior = "Amt Pd and deduct in 97 - IRA - P"},
                {.name = "sicrIRAContriAmtNextYr", .kind = Kind::Currency, .frame = "fraIRAContrib", .data = "dtaIRAContr",
                 .field = "Amt Pd in 98 and deduct in 97 - IRA", .tag = "N1",
                 .caption = "Amount contributed to IRA in 2002 for 2001:", .amount = {.limits = Amount},
                 .prior = "Amt Pd in 98 and deduct in 97 - IRA - P"},
                {.name = "sicrRothIRA", .kind = Kind::Currency, .frame = "fraIRAContrib", .data = "dtaIRAContr",
                 .field = "Roth IRA Contrib made on This Years Return", .tag = "N1",
                 .caption = "Total amount contributed to Roth IRA for 2001:", .amount = {.limits = Amount},
                 .prior = "Roth IRA Contrib made on This Years Return - P"},
            }};
}

// The type chosen shows its own maximum question; its amount
// shows while that question is No.
PanelSpec SEPKeoghPanel()
{
    // The type combo is manual: frmRetire reads and writes ContribType itself, as the text of the
    // chosen position. The positions therefore have to stay in step with kPlanTypes, where 0 is
    // SEP, 1 Keogh and 2 SIMPLE, and with values already stored. Choosing "SIMPLE contribution"
    // stores "2" and shows oppMaxSimpleDed; the SEP and Keogh answers go back to Neither, so the
    // condition that shows their amounts on No fails too. Position 3, the empty entry, matches no
    // type and hides all three. Inserting an entry in the middle would change the meaning of saved
    // rows.
    return {.index = 2, .caption = "SEP/Keogh/SIMPLE ", .gate = "oppContribSEP",
            .topic = "SEP/Keogh/SIMPLE Contributions", .helpId = 60200,
            .refusal = Refusal("SEP/Keogh/SIMPLE Contributions"), .notesCurrency = true,
            .prior = {.caption = "Prior year amount:", .label = "lblPriorSEPKeoghAmt"},
            .frames = {{"fraSEPKeogh", "Simplified Employee Pension/Keogh/SIMPLE Contributions Information"}},
            .controls = {
                {.name = "cmbContribType", .kind = Kind::Combo, .frame = "fraSEPKeogh", .data = "dtaSEPKeogh",
                 .field = "ContribType", .tag = "I2", .caption = "What type of contribution was this?", .manual = true,
                 .entries = {.items = {"SEP contribution", "Keogh contribution", "SIMPLE contribution", ""},
                             .itemData = {0, 1, 2, 3}}},
                {.name = "txtSEPContrib", .frame = "fraSEPKeogh", .data = "dtaSEPKeogh", .field = "To Whom Did You Pay?",
                 .tag = "I2", .caption = "To whom was this SEP/Keogh/SIMPLE contribution made?"},
                {.name = "cmbSEPTSJ", .kind = Kind::Combo, .frame = "fraSEPKeogh", .data = "dtaSEPKeogh", .field = "TS",
                 .tag = "N2", .caption = ContributorCaption, .entries = {.fill = ComboFill::TaxpayerBlank},
                 .shownWhen = {Flag::Married}},
                {.name = "oppMaxSEPDed", .kind = Kind::YesNo, .frame = "fraSEPKeogh", .data = "dtaSEPKeogh",
                 .field = "X To Maximize SEP Deduction", .tag = "I2",
                 .caption = "Do you want to make the maximum SEP contribution allowed?", .yesNo = XMark},
                {.name = "sicrAmtSEP", .kind = Kind::Currency, .frame = "fraSEPKeogh", .data = "dtaSEPKeogh",
                 .field = "Total Amount of SEP Contributions", .tag = "I2", .caption = "Amount contributed to SEP for 2001:",
                 .amount = {.limits = Amount}, .prior = "Total Amount of SEP Contributions - P",
                 .shownWhen = {"oppMaxSEPDed", Answer::No}},
                {.name = "oppMaxKeoghDed", .kind = Kind::YesNo, .frame = "fraSEPKeogh", .data = "dtaSEPKeogh",
                 .field = "X To Maximize Keogh Deduction", .tag = "I2",
                 .caption = "Do you want to make the maximum Keogh contribution allowed?", .yesNo = XMark},
                {.name = "sicrKeoghContAmt", .kind = Kind::Currency, .frame = "fraSEPKeogh", .data = "dtaSEPKeogh",
                 .field = "Total Amount of Defined Contribution Contributions", .tag = "I2",
                 .caption = "Amount contributed to Keogh for 2001:", .amount = {.limits = Amount},
                 .prior = "Total Amount of Defined Contribution Contributions - P",
                 .shownWhen = {"oppMaxKeoghDed", Answer::No}},
                {.name = "oppMaxSimpleDed", .kind = Kind::YesNo, .frame = "fraSEPKeogh", .data = "dtaSEPKeogh",
                 .field = "X To Maximize SIMPLE Deduction", .tag = "I2",
                 .caption = "Do you want to make the maximum SIMPLE contribution allowed?", .yesNo = XMark},
                {.name = "sicrSIMPLEContAmt", .kind = Kind::Currency, .frame = "fraSEPKeogh", .data = "dtaSEPKeogh",
                 .field = "Total Amount of SIMPLE Plan Contributions", .tag = "I2",
                 .caption = "Amount contributed to SIMPLE plan for 2001:", .amount = {.limits = Amount},
                 .prior = "Total Amount of SIMPLE Plan Contributions - P",
                 .shownWhen = {"oppMaxSimpleDed", Answer::No}},
            }};
}

// One item for each Form 353 row marked 'X' as an IRA distribution. Much of this panel's behaviour
// is in frmRetire, which finds the controls by name: RolloverRule uses sicrGross, oppFullRollover,
// oppRothConv, sicrTaxFree, sicrFedWH and sicrStateWH, and the event filter watches cmbTSJ so that
// Delete or Backspace empties it.
PanelSpec IRADistributionsPanel()
{
    // The taxable amount and the two withholding boxes have no shownWhen, because their rule needs
    // more than one answer. RolloverRule shows them on No, and also when an item is displayed that
    // has a prior-year value in one of them. With the question unanswered and 500 withheld last
    // year, the boxes show; once the user answers Yes, they are hidden and their values cleared.
    // The detail button opens frmElfIRA by its spec name, and that form follows dtaIRADistr, so it
    // works on the distribution selected here. AfterLoad decides whether the button shows.
    return {.index = 3, .caption = "IRA Distributions", .gate = "oppReceiveIRA", .topic = "IRA Distributions",
            .helpId = 60300, .refusal = Refusal("IRA Distributions"), .notesCurrency = true,
            .prior = {.caption = "Prior year amount:", .label = "lblPriorYrIRADistAmt"},
            .frames = {{"fraIRADistr", "IRA Distribution Information"}},
            .controls = {
                {.name = "txtPayor", .frame = "fraIRADistr", .data = "dtaIRADistr", .field = "Name of Payer", .tag = "I3",
                 .caption = "From whom did you receive this distribution?"},
                {.name = "cmbTSJ", .kind = Kind::Combo, .frame = "fraIRADistr", .data = "dtaIRADistr", .field = "TSJ",
                 .tag = "N3", .caption = RecipientCaption, .entries = {.fill = ComboFill::TaxpayerBlank},
                 .shownWhen = {Flag::Married}},
                {.name = "sicrGross", .kind = Kind::Currency, .frame = "fraIRADistr", .data = "dtaIRADistr",
                 .field = "Gross Distribution", .tag = "I3", .caption = "Gross IRA distribution received in 2001:",
                 .amount = {.limits = Amount}, .prior = "Gross Distribution - P"},
                {.name = "oppFullRollover", .kind = Kind::YesNo, .frame = "fraIRADistr", .data = "dtaIRADistr",
                 .field = "X If IRA RollOver", .tag = "I3",
                 .caption = "Was this distribution fully rolled over within 60 days?", .yesNo = XMark},
                {.name = "oppRothConv", .kind = Kind::YesNo, .frame = "fraIRADistr", .data = "dtaIRADistr",
                 .field = "X if Roth IRA Conv", .tag = "I3", .caption = "Was this distribution created by a Roth conversion?",
                 .yesNo = XMark, .shownWhen = {"oppFullRollover"}},
                {.name = "sicrTaxFree", .kind = Kind::Currency, .frame = "fraIRADistr", .data = "dtaIRADistr",
                 .field = "Taxable Amount - Override", .tag = "N3", .caption = "Taxable amount of distribution:",
                 .amount = {.limits = Amount}, .prior = "Taxable Amount - Override - P"},
                {.name = "sicrFedWH", .kind = Kind::Currency, .frame = "fraIRADistr", .data = "dtaIRADistr",
                 .field = "Fed Tax W/H", .tag = "N3", .caption = "Federal income tax withheld:",
                 .amount = {.limits = Amount},
                 .prior = "Fed Tax W/H - P"},
                {.name = "sicrStateWH", .kind = Kind::Currency, .frame = "fraIRADistr", .data = "dtaIRADistr",
                 .field = "State Tax W/H", .tag = "N3", .caption = "State income tax withheld:",
                 .amount = {.limits = Amount},
                 .prior = "State Tax W/H - P"},
                {.name = "opp1099R", .kind = Kind::YesNo, .frame = "fraIRADistr", .data = "dtaIRADistr",
                 .field = "Yes/No - Did You Receive a 1099 for this Distr", .tag = "I3",
                 .caption = "Did you receive a Form 1099(R) for this distribution?"},
                {.name = "YesNo1", .kind = Kind::YesNo, .frame = "fraIRADistr", .data = "dtaIRADistr",
                 .field = "Yes/No - Have You Made Non-Ded Contr", .tag = "I3",
                 .caption = "Have you ever made a non-deductible contribution to your IRA?"},
                {.name = "cmdAddIRAInfo", .kind = Kind::Detail, .frame = "fraIRADistr", .field = "rpt3", .tag = "M3",
                 .caption = "Details...", .label = "lblAddIRAInfo", .opens = "frmElfIRA", .helpId = 60300},
            }};
}

// One ampersand: the tab folder shows captions as they stand.
PanelSpec PensionPanel()
{
    // Reads the Form 353 rows without the IRA mark, so most columns are the same as on the IRA
    // panel, under different control names. The rollover question uses the same column too, but
    // writes "1" or a space where the IRA panel uses XMark; code that reads the column has to
    // allow for both. A rollover answer doesn't hide the amounts here: in frmRetire it just
    // refreshes the prior-year pair, which shows when sicrPensionAmtofDist has a prior value. The
    // detail button opens frmElfPensn, which follows dtaPenAnn.
    return {.index = 4, .caption = "Pension & Annuities", .gate = "oppReceiveSEPlan",
            .topic = "Pensions & Annuities", .helpId = 60500,
            .refusal = Refusal("Pensions & Annuities"), .notesCurrency = true,
            .prior = {.caption = "Prior year amount:", .label = "lblPriorYrPensionAmt"},
            .frames = {{"fraPension", "Pension Distribution Information"}},
            .controls = {
                {.name = "txtPensionNameofPayor", .frame = "fraPension", .data = "dtaPenAnn", .field = "Name of Payer",
                 .tag = "I4", .caption = "From whom did you receive this distribution?"},
                {.name = "cmbPensionTSJ", .kind = Kind::Combo, .frame = "fraPension", .data = "dtaPenAnn", .field = "TSJ",
                 .tag = "N4", .caption = RecipientCaption, .entries = {.fill = ComboFill::TaxpayerBlank},
                 .shownWhen = {Flag::Married}},
                {.name = "sicrPensionAmtofDist", .kind = Kind::Currency, .frame = "fraPension", .data = "dtaPenAnn",
                 .field = "Gross Distribution", .tag = "I4", .caption = "What was the gross amount of this distribution?",
                 .amount = {.limits = Amount}, .prior = "Gross Distribution - P"},
                {.name = "sicrPensionInvestmt", .kind = Kind::Currency, .frame = "fraPension", .data = "dtaPenAnn",
                 .field = "Taxable Amount - Override", .tag = "N4",
                 .caption = "Taxable amount of this distribution (if different):", .amount = {.limits = Amount},
                 .prior = "Taxable Amount - Override - P"},
                {.name = "sicrFedTaxWH", .kind = Kind::Currency, .frame = "fraPension", .data = "dtaPenAnn",
                 .field = "Fed Tax W/H", .tag = "N4", .caption = "Federal income tax withheld:",
                 .amount = {.limits = Amount},
                 .prior = "Fed Tax W/H - P"},
                {.name = "sicrStateTaxWH", .kind = Kind::Currency, .frame = "fraPension", .data = "dtaPenAnn",
                 .field = "State Tax W/H", .tag = "N4", .caption = "State income tax withheld:",
                 .amount = {.limits = Amount},
                 .prior = "State Tax W/H - P"},
                {.name = "oppFullRolloverPension", .kind = Kind::YesNo, .frame = "fraPension", .data = "dtaPenAnn",
                 .field = "X If IRA RollOver", .tag = "I4",
                 .caption = "Was this distribution fully rolled over within 60 days?", .yesNo = {"1", " "}},
                {.name = "opp1099PenDistRec", .kind = Kind::YesNo, .frame = "fraPension", .data = "dtaPenAnn",
                 .field = "Yes/No - Did You Receive a 1099 for this Distr", .tag = "I4",
                 .caption = "Did you receive a Form 1099(R) for this distribution?"},
                {.name = "cmdAddPenInfo", .kind = Kind::Detail, .frame = "fraPension", .field = "rpt4", .tag = "M4",
                 .caption = "Details...", .label = "lblAddPenInfo", .opens = "frmElfPensn", .helpId = 60500},
            }};
}

// Benefit items have no payer box, so the list of this panel is declared without a name field. The
// owner combo, the two benefit amounts and the completion box are listed by name in kBenefitPanels
// in frmRetire.cpp and must be renamed there as well.
PanelSpec SocialSecurityPanel()
{
    // When an item is added, or the panel opens with one item, frmRetire puts the focus on
    // cmbSocSecTSJ for a married client and on sicrSSRecTP otherwise, in line with the combo's
    // Flag::Married condition. CheckBenefitsComplete sets the hidden chc5Retire to 1 as soon as
    // the received or the repaid amount is not null: 200 repaid with nothing received is enough,
    // and so is a value of 0. With both empty it goes back to 0. Withholding alone doesn't
    // complete an item.
    return {.index = 5, .caption = "Social Security", .gate = "oppReceiveUSPens", .topic = "Social Security",
            .helpId = 60600, .refusal = Refusal("Social Security"), .notesCurrency = true,
            .prior = {.caption = "Prior year amount:", .label = "lblPriorYrM1Amt"},
            .frames = {{"fraSocSec", "Social Security Payments Information"}},
            .controls = {
                {.name = "cmbSocSecTSJ", .kind = Kind::Combo, .frame = "fraSocSec", .data = "dtaSocSec", .field = "TSJ",
                 .tag = "N5", .caption = RecipientCaption, .entries = {.fill = ComboFill::TaxpayerBlank},
                 .shownWhen = {Flag::Married}},
                {.name = "sicrSSRecTP", .kind = Kind::Currency, .frame = "fraSocSec", .data = "dtaSocSec",
                 .field = "Benefits Received", .tag = "I5", .caption = "Social Security benefits received: ",
                 .amount = {.limits = Amount}, .prior = "Benefits Received - P"},
                {.name = "sicrSSRecRP", .kind = Kind::Currency, .frame = "fraSocSec", .data = "dtaSocSec",
                 .field = "Benefits Repaid", .tag = "I5", .caption = "Social Security benefits repaid: ",
                 .amount = {.limits = Amount}, .prior = "Benefits Repaid - P"},
                {.name = "sicrFedTP", .kind = Kind::Currency, .frame = "fraSocSec", .data = "dtaSocSec",
                 .field = "Voluntary Federal Withholding", .tag = "N5", .caption = "Federal income tax withheld:",
                 .amount = {.limits = Amount}, .prior = "Voluntary Federal Withholding - P"},
                // Checked while an amount is given: the item is complete.
                {.name = "chc5Retire", .kind = Kind::Check, .field = "rpt5", .caption = "Soc Sec", .hidden = true},
            }};
}

// The railroad counterpart of the Social Security panel, on Form 291. It goes through the same
// frmRetire code, driven by the second row of kBenefitPanels, so a change of the completion or
// focus rule affects both panels.
PanelSpec RailroadPanel()
{
    // The columns differ from those of Form 190 although the boxes correspond: "Tier 1 RR Rec"
    // stands for "Benefits Received" and "Tier 1 RR Repaid" for "Benefits Repaid". The hidden
    // chc6Retire names rpt6 as its field and follows the two benefit amounts, as chc5Retire does
    // for rpt5.
    return {.index = 6, .caption = "Tier 1 Railroad", .gate = "oppTier1recdistribution",
            .topic = "Tier 1 Railroad", .helpId = 60700,
            .refusal = Refusal("Tier 1 Railroad"), .notesCurrency = true,
            .prior = {.caption = "Prior year amount:", .label = "lblRRPriorYrM1Amt"},
            .frames = {{"fraRailroad", "Tier 1 Railroad Payment Information"}},
            .controls = {
                {.name = "cmbRailroadTSJ", .kind = Kind::Combo, .frame = "fraRailroad", .data = "dtaRailroad",
                 .field = "TSJ", .tag = "N6", .caption = RecipientCaption,
                 .entries = {.fill = ComboFill::TaxpayerBlank},
                 .shownWhen = {Flag::Married}},
                {.name = "sicrRRRecTP", .kind = Kind::Currency, .frame = "fraRailroad", .data = "dtaRailroad",
                 .field = "Tier 1 RR Rec", .tag = "I6", .caption = "Tier 1 railroad retirement benefits received: ",
                 .amount = {.limits = Amount}, .prior = "Tier 1 RR Rec - P"},
                {.name = "sicrRRRecRP", .kind = Kind::Currency, .frame = "fraRailroad", .data = "dtaRailroad",
                 .field = "Tier 1 RR Repaid", .tag = "I6", .caption = "Tier 1 railroad retirement benefits repaid: ",
                 .amount = {.limits = Amount}, .prior = "Tier 1 RR Repaid - P"},
                {.name = "sicrRailroadFedTP", .kind = Kind::Currency, .frame = "fraRailroad", .data = "dtaRailroad",
                 .field = "Fed W/H (Form W-2G)", .tag = "N6", .caption = "Federal income tax withheld:",
                 .amount = {.limits = Amount}, .prior = "Fed W/H (Form W-2G) - P"},
                {.name = "chc6Retire", .kind = Kind::Check, .field = "rpt6", .caption = "Railroad", .hidden = true},
            }};
}

// Puts the whole declaration together: record sources and panels first, then the lists, then what
// new rows of a list receive. The last step comes after the lists are assigned because it reaches
// into them by position.
FormSpec MakeRetire()
{
    // Each of panels 1 to 6 has its own data control, named by its controls and its list. The
    // names dtaIRADistr and dtaPenAnn are used by the detail forms as well, and frmRetire looks up
    // dtaSEPKeogh. The category number equals the Category constant that PreAnswer passes on. The
    // panels stand in the order of their index, 0 to 6.
    FormSpec spec{
        .name = "frmRetire",
        .caption = "Retirement",
        .tag = "Retiremt",
        .category = 5,
        .helpId = 60000,
        .data =
            {
                {.name = "dtaIRAContr", .source = kIRAContr},
                {.name = "dtaSEPKeogh", .source = kSEPKeogh},
                {.name = "dtaIRADistr", .source = IRADistributions},
                {.name = "dtaPenAnn", .source = PensionDistributions},
                {.name = "dtaSocSec", .source = kSocSec},
                {.name = "dtaRailroad", .source = kRailroad},
            },
        .panels =
            {
                GeneralInformationPanel(),
                IRAContributionsPanel(),
                SEPKeoghPanel(),
                IRADistributionsPanel(),
                PensionPanel(),
                SocialSecurityPanel(),
                RailroadPanel(),
            },
    };
    // List positions run one behind the panel numbers: lists[0] belongs to panel 1 and lists[3] to
    // panel 4. The assignments below depend on this order. Each name field is a bracketed column
    // of the list's own source, and the name box beside it is the control bound to that column.
    // The two benefit lists pass empty names for both.
    spec.lists = {
        List(1, "R1_0.1", "dtaIRAContr", "IRA Contribution", "[Name of Payor]", "txtIRAContribution",
             "Select from the list of IRA contributions:", "Contribution"),
        List(2, "R2_", "dtaSEPKeogh", "Contribution", "[To Whom Did You Pay?]", "txtSEPContrib",
             "Select from the list of SEP/Keogh/SIMPLE contributions:", "Contribution"),
        List(3, "R3_", "dtaIRADistr", "IRA Distribution", "[Name of Payer]", "txtPayor",
             "Select from list of IRA distributions:", "Distribution"),
        List(4, "R4_", "dtaPenAnn", "Distribution", "[Name of Payer]", "txtPensionNameofPayor",
             "Select from list of pension distibutions:", "Distribution"),
        List(5, "R5_", "dtaSocSec", "Social Security Payment", "", "", "Select from list of Social Security payments:",
             "Payment"),
        List(6, "R6_", "dtaRailroad", "Railroad Payment", "", "", "Select from list of railroad payments:", "Payment"),
    };
    // Must be the form that kIRAContr selects from.
    spec.lists[0].newRows.numberForm = 339;
    spec.lists[0].newRows.numberField = QStringLiteral("Entity");
    // Likewise the form that kSEPKeogh selects from.
    spec.lists[1].newRows.numberForm = 251;
    spec.lists[1].newRows.numberField = QStringLiteral("Entity");
    // Names the miscellaneous entry instead of a group ID, since the ID depends on the client
    // while this declaration is built once. AfterLoad calls FillDistributionGroup, which fills the
    // entry if it is empty, before the user can add a distribution to the loaded form.
    const NewValue group{.field = "Group ID", .miscEntry = QLatin1String(DistributionGroupEntry)};
    // The mark decides which list a Form 353 row belongs to. Without 'X', a distribution added on
    // panel 3 would not meet the IRADistributions condition and would turn up among the pensions.
    spec.lists[2].newRows.values = {{.field = "X If IRA Distribution", .value = "X"}, group};
    // No IRA mark is declared for pension rows: a Null or empty mark is what PensionDistributions
    // selects.
    spec.lists[3].newRows.values = {group};
    return spec;
}

} // namespace

// The descriptor keeps the address of this spec, so it has to be one lasting object and not a copy
// made for each call.
const FormSpec &frmRetireSpec()
{
    // MakeRetire runs at the first call only. Nothing that depends on the open client may go into
    // the spec; such rules belong in frmRetire.
    static const FormSpec spec = MakeRetire();
    return spec;
}

} // namespace Retirement
