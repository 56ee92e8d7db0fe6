// The Foreign category form: general information, foreign employers,
// foreign taxes, U.S. work information and the persons' foreign work.

#include "Categories/foreign/ForeignSpecs.h"

namespace Foreign {

using namespace FormKit;

namespace {

// Builds the whole form as one value: four row sources, five panels, two lists and one
// spreadsheet. The parts find each other by text: a control's data names a source, its frame a
// frame of the same panel, gate and shownWhen a question or a flag, and opens a detail form or a
// sheet. For example cmdForeignEmployerBreakdown opens BaseSalaryComponents, the name given under
// sheets. The compiler checks none of these names, so rename a control together with each mention
// of it. Designated initializers must also keep the order in which the struct declares its
// members, or the code does not compile.
FormSpec MakeForeign()
{
    // Ties the Form 354 query, the employer fields of panel 1 and the list rpt1 to the same rows.
    // In the query a null [FS] makes [FS] <> 'S' null, which WHERE does not accept; [FS] & ''
    // turns the null into empty text, so the second test lets that row in. The W-2 question picks
    // the follow-up: Yes shows cmdForeignW2Information, No shows cmdForeignEmployerBreakdown. In
    // the list's refusal, whileHeld and texts run in step, the second of each being about the
    // salary components, so reorder them together. New rows are numbered for Form 354, the form
    // the query reads.
    const QString employer = QStringLiteral("dtaFrgnEmployer");
    // Ties the Form 312 query, the fields of panel 2 and the list rpt2 to the same rows. The list
    // numbers its new rows for form 312, so that number and the form in the query have to change
    // together. In cmbForeignIncomeType the items and itemData are matched by position: Dividends
    // is 1, Rent and Royalties 2, Interest 3, Other 4, and the blank entry -1. Inserting or moving
    // an item without its number would give the later entries the wrong code, and rows already
    // stored under the old code would read as another kind of income.
    const QString taxes = QStringLiteral("dtaFrgnTaxPd");
    // Ties the Form 295 query to the person questions of panel 4 and to the items of the housing
    // detail. ORDER BY [TS] DESC puts a T row ahead of an S row, because T sorts after S. The [FS]
    // test lets null rows in, as in the employer query. The two assignment dates use dta296
    // instead, so the panel works on rows of two sources at once; the end date is asked when
    // oppAssignmentEntireYear is No. For oppOtherPersonHaveInfo the captions run in pairs of TS
    // value and text: a T row asks about {S}, an S row about {T}.
    const QString person = QStringLiteral("dtaFrgnWorkAssngmt");
    return FormSpec{
        .name = "frmForeign",
        .caption = "Foreign",
        .tag = "Foreign",
        .category = 6,
        .helpId = 70000,
        .data =
            {
                {.name = employer,
                 .source = "SELECT * FROM [Form 354] WHERE [Group Name] = 'Wages Info' and  ([FS] <> 'S' OR [FS] & '' = '')",
                 .keys = {.entity = "Entity"}},
                {.name = taxes, .source = "SELECT * FROM [Form 312] WHERE [Group Name] = 'Foreign Taxes Paid' "},
                {.name = person,
                 .source = "SELECT * FROM [Form 295] WHERE [Group Name] = 'Foreign Filing Information' and  ([FS] <> 'S' OR "
                           "[FS] & '' = '') ORDER BY [TS] DESC", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TS"}},
                {.name = "dta296", .source = "SELECT * FROM [Form 296] WHERE [Group Name] = 'Foreign Filing Information' "},
            },
        .panels =
            {
                {.index = 0, .caption = "General Information", .inUse = true,
                 .helpId = 70000, .focus = "oppAssignmentCountry",
                 .frames = {{"fraGenInfo", "In 2001"}},
                 .controls = {
                     {.name = "oppAssignmentCountry", .kind = Kind::YesNo, .frame = "fraGenInfo", .field = "*", .tag = "I0_0.3",
                      .caption = "Did you work in a country other than your home country?"},
                     {.name = "oppAssignmentLocation", .kind = Kind::YesNo, .frame = "fraGenInfo", .field = "*", .tag = "I0_0.4",
                      .caption = "Did you work outside the United States?"},
                     {.name = "oppUSCitizen", .kind = Kind::YesNo, .frame = "fraGenInfo", .field = "*", .tag = "I0_0.7",
                      .caption = "Are you a citizen of the United States or a green card holder?"},
                     {.name = "oppWorkUSorUSSourceIncome", .kind = Kind::YesNo, .frame = "fraGenInfo", .field = "*", .tag = "I0_0.8",
                      .caption = "Did you work in the U.S. or have U.S. source income?"},
                     {.name = "oppForeignW2", .kind = Kind::YesNo, .frame = "fraGenInfo", .field = "*", .tag = "I0_0.1",
                      .caption = "Did you receive any wages from foreign sources? "},
                     {.name = "oppPayForeignTaxes", .kind = Kind::YesNo, .frame = "fraGenInfo", .field = "*", .tag = "I0_0.9",
                      .caption = "Did you pay any foreign taxes?"},
                     {.name = "hdnchkForgnWorkInfoDataExists", .kind = Kind::Check, .field = "*", .tag = "I0_0.22",
                      .caption = "Data Exists for Forgn Work Info-SP", .hidden = true},
                     {.name = "hdnchkForgnWorkInfoDataExistsTP", .kind = Kind::Check, .field = "*", .tag = "I0_0.25",
                      .caption = "Data Exists for Forgn Work Info-TP ", .hidden = true},
                     {.name = "hdnchkTPForeignWorkInfo", .kind = Kind::Check, .field = "*", .tag = "I0_0.23",
                      .caption = "Taxpayer Foreign Work Info", .hidden = true},
                     {.name = "hdnchkSPForeignWorkInfo", .kind = Kind::Check, .field = "*", .tag = "I0_0.24",
                      .caption = "Spouse Foreign Work Info", .hidden = true},
                     {.name = "hdnchkListIndexFrgnWorkInfo", .kind = Kind::Check, .field = "*", .tag = "I0_0.26",
                      .caption = "List Index Frgn Work Info", .hidden = true},
                 }},
                {.index = 1, .caption = "Foreign Employment", .gate = "oppForeignW2", .topic = "Foreign Employment",
                 .helpId = 70200,
                 .focus = "txtForeignEmployerName", .frames = {{"fraForeignEmployment", "Foreign Employment Information"}},
                 .controls = {
                     {.name = "txtForeignEmployerName", .frame = "fraForeignEmployment", .data = employer,
                      .field = "Employer Name, City State", .tag = "I1_354.30", .caption = "Name of employer:"},
                     {.name = "cmbForeignW2TSJ", .kind = Kind::Combo, .frame = "fraForeignEmployment", .data = employer,
                      .field = "TS", .tag = "I1_0.6", .caption = "To whom do these earnings belong?",
                      .entries = {.fill = ComboFill::TaxpayerBlank}, .shownWhen = {Flag::Married}},
                     {.name = "oppForeignW2Information", .kind = Kind::YesNo, .frame = "fraForeignEmployment", .data = employer,
                      .field = "Did You Receive a W-2", .tag = "I1_0.3", .caption = "Did you receive a W-2 for income earned?"},
                     {.name = "cmdForeignW2Information", .kind = Kind::Detail, .frame = "fraForeignEmployment", .field = "rpt1",
                      .tag = "M1_frmForgnW2", .caption = "W-2 information:", .shownWhen = {"oppForeignW2Information"},
                      .refusal = "Please go to the W-2 Information form and delete all data before changing this answer.",
                      .opens = "frmForgnW2", .detail = {.title = "Foreign Source W-2 Information - [%1]"},
                      // An employer imported with W-2 amounts but no answer has a W-2.
                      .held = HeldRows{.question = "oppForeignW2Information", .whileUnanswered = true,
                                       .fields = {{"Base Wages", "Amount Foreign - O/R - P"},
                                                  {"Fed Tax W/H", "City Tax W/H - P"},
                                                  {"State Wages", "City Wages - P"}}}},
                     {.name = "cmdForeignEmployerBreakdown", .kind = Kind::Detail, .frame = "fraForeignEmployment",
                      .field = "rpt1", .tag = "M1_GenericSS", .caption = "Base salary components:",
                      .shownWhen = {"oppForeignW2Information", Answer::No},
                      .refusal = "Please go to the Base Salary Components Information spreadsheet and delete all data "
                                 "before changing this answer.",
                      .opens = "BaseSalaryComponents"},
                 }},
                {.index = 2, .caption = "Foreign Taxes Paid", .gate = "oppPayForeignTaxes",
                 .topic = "Foreign Taxes Paid", .helpId = 70400,
                 .focus = "txtMiscForeignTaxPaid", .frames = {{"fraForeignTaxes", "Foreign Taxes Paid Information"}},
                 .controls = {
                     {.name = "txtMiscForeignTaxPaid", .frame = "fraForeignTaxes", .data = taxes,
                      .field = "Name Of FC Imposing Tax", .tag = "I2_312.91",
                      .caption = "Name of foreign country imposing the tax:"},
                     {.name = "cmbMiscForeignTaxesTSJ", .kind = Kind::Combo, .frame = "fraForeignTaxes", .data = taxes,
                      .field = "TS", .tag = "I2_0.23", .caption = "Who paid this tax?",
                      .entries = {.fill = ComboFill::TaxpayerBlank},
                      .shownWhen = {Flag::Married}},
                     {.name = "cmbForeignIncomeType", .kind = Kind::Combo, .frame = "fraForeignTaxes", .data = taxes,
                      .field = "Code", .tag = "I2_0.24", .caption = "What kind of income were these taxes paid on?",
                      .entries = {.items = {"Dividends", "Rent and Royalties", "Interest", "Other", "        "},
                                  .itemData = {1, 2, 3, 4, -1}}},
                     {.name = "sidtForeignTaxesPaidDate", .kind = Kind::Date, .frame = "fraForeignTaxes", .data = taxes,
                      .field = "Date Paid or Accrued", .tag = "I2_312.94", .caption = "On what date were these taxes paid?"},
                     {.name = "sicrAmountinForeignCurrency", .kind = Kind::Currency, .frame = "fraForeignTaxes", .data = taxes,
                      .field = "Foreign Amount", .tag = "I2_312.96", .caption = "Amount of tax paid in foreign currency:"},
                     {.name = "sicrAmountinUSDollars", .kind = Kind::Currency, .frame = "fraForeignTaxes", .data = taxes,
                      .field = "US Amount", .tag = "I2_312.98", .caption = "Amount of tax paid in U.S. dollars:"},
                     {.name = "chc2Foreign", .kind = Kind::Check, .frame = "fraForeignTaxes", .data = taxes,
                      .field = "Check If Complete", .tag = "I2_0.25", .caption = " Check if complete"},
                 }},
                {.index = 3, .caption = "U.S. Work Information", .helpId = 70300, .focus = "oppEverUSCitizen",
                 .frames = {{.name = "fraUSWork", .caption = "U.S. Work Information", .pageTitle = true}},
                 .controls = {
                     {.name = "oppEverUSCitizen", .kind = Kind::YesNo, .frame = "fraUSWork", .field = "*", .tag = "I3_0.1",
                      .caption = "Were you ever a U.S. citizen?"},
                     {.name = "oppCitizenAppTPSP", .kind = Kind::YesNo, .frame = "fraUSWork", .field = "*", .tag = "I3_0.2",
                      .caption = "Have you applied for permanent residence status in the U.S.?"},
                     {.name = "oppPreviousUSReturn", .kind = Kind::YesNo, .frame = "fraUSWork", .field = "*", .tag = "I3_0.3",
                      .caption = "Have you previously filed a U.S. income tax return?"},
                     {.name = "oppResQuest", .kind = Kind::YesNo, .frame = "fraUSWork", .field = "*", .tag = "I3_0.4",
                      .caption = "Are you considered a resident of a country other than the U.S. for purposes of income "
                                 "taxes during the period of your U.S. Assignment?"},
                     {.name = "oppHomeTaxes", .kind = Kind::YesNo, .frame = "fraUSWork", .field = "*", .tag = "I3_0.5",
                      .caption = "Will you be required to pay income taxes to your home country on the income you earned "
                                 "while on assignment to the U.S.?"},
                     {.name = "cmdOtherNRIncDet", .kind = Kind::Detail, .frame = "fraUSWork", .field = "*",
                      .tag = "M3_frmNROthInc", .caption = "Income, Credits, Taxes and Adjustments:", .opens = "frmNROthInc"},
                     {.name = "cmdUSImmig", .kind = Kind::Detail, .frame = "fraUSWork", .field = "*", .tag = "M3_frmUSImmig",
                      .caption = "U.S. Immigration information:", .opens = "frmUSImmig"},
                 }},
                {.index = 4, .caption = "Foreign Work Information", .helpId = 70100, .focus = "oppAssignmentEntireYear",
                 .frames = {{.name = "fraForeignWorkInfo", .caption = "Foreign Work Information", .pageTitle = true}},
                 .controls = {
                     // The taxpayer, and the spouse of a married client (filled by the form).
                     {.name = "rpt4", .kind = Kind::Combo, .frame = "fraForeignWorkInfo",
                      .caption = "Person for whom this foreign work information applies:"},
                     {.name = "cmdForeignGeneralInfo", .kind = Kind::Detail, .frame = "fraForeignWorkInfo", .field = "rpt4",
                      .tag = "M4_frmFWorkInf",
                      .caption = "General information pertaining to your employment and travels abroad:",
                      .opens = "frmFWorkInf"},
                     {.name = "cmdForeignHousingInfo", .kind = Kind::Detail, .frame = "fraForeignWorkInfo", .field = "rpt4",
                      .tag = "M4_frmFHousInf", .caption = "Housing information:", .opens = "frmFHousInf",
                      .detail = {.items = person}},
                     {.name = "oppAssignmentEntireYear", .kind = Kind::YesNo, .frame = "fraForeignWorkInfo", .data = person,
                      .field = "Were You On assignment For The Entire Year?", .tag = "I4_0.6",
                      .caption = "Were you on foreign assignment for the entire year?"},
                     {.name = "sidtAssignmentStart", .kind = Kind::Date, .frame = "fraForeignWorkInfo", .data = "dta296",
                      .field = "Beginning Date of Bona fide Residence", .tag = "I4_295.50",
                      .caption = "On what date did you begin your foreign work assignment?"},
                     {.name = "sidtAssignmentEnd", .kind = Kind::Date, .frame = "fraForeignWorkInfo", .data = "dta296",
                      .field = "Ending Date of Bona fide Residence", .tag = "N4_295.51",
                      .caption = "On what date did you end your foreign work assignment?",
                      .shownWhen = {"oppAssignmentEntireYear", Answer::No}},
                     {.name = "cmdForeignUSTravelandWorkDays", .kind = Kind::Detail, .frame = "fraForeignWorkInfo",
                      .field = "rpt4", .tag = "M4_TravelCalendar", .caption = "Travel and workdays information:"},
                     {.name = "oppEverFile2555", .kind = Kind::YesNo, .frame = "fraForeignWorkInfo", .data = person,
                      .field = "Have You Filed a Form 2555 In the Past?", .tag = "I4_0.2",
                      .caption = "Have you filed Form 2555 in previous years (after 1981) to claim benefit of either earned "
                                 "income and/or housing exclusions?"},
                     {.name = "sitxYrLastClaimed2555", .frame = "fraForeignWorkInfo", .data = person,
                      .field = "Earlier Years of Filing 2555", .tag = "I4_",
                      .caption = "Enter the last year in which you claimed these benefits:",
                      .shownWhen = {"oppEverFile2555"}, .answersQuestion = true},
                     {.name = "oppRevikeExclusn", .kind = Kind::YesNo, .frame = "fraForeignWorkInfo", .data = person,
                      .field = "Have You Ever Revoked Your Choice To an Exclusion?", .tag = "I4_0.4",
                      .caption = "Have you ever revoked your choice to use the exclusion?"},
                     {.name = "sitxYrRevokeElectn", .frame = "fraForeignWorkInfo", .data = person,
                      .field = "Type Of Exclusions Revoked",
                      .caption = "Enter the types of exclusions and the tax years to which they apply: ",
                      .shownWhen = {"oppRevikeExclusn"}, .answersQuestion = true},
                     {.name = "oppGreenCardHolder", .kind = Kind::YesNo, .frame = "fraForeignWorkInfo", .data = person,
                      .field = "Are You a Green Card Holder?", .tag = "I4_0.23", .caption = "Are you a green card holder?"},
                     // Asked of a married client's person about the other one, by name.
                     {.name = "oppOtherPersonHaveInfo", .kind = Kind::YesNo, .frame = "fraForeignWorkInfo", .data = person,
                      .field = "Does Your Spouse Also Have Work info?", .tag = "I4_0.24",
                      .caption = "Does %1 also have work information to report?",
                      .printed = {.captionBy = "TS",
                                  .captions = {"T", "Does {S} also have work information to report?", "S",
                                               "Does {T} also have work information to report?"}}},
                 }},
            },
        .lists =
            {
                {.panel = 1, .list = "rpt1", .tag = "R1_0.1", .data = employer, .defaultName = "Foreign Employer",
                 .nameField = "[Employer Name, City State]", .nameBox = "txtForeignEmployerName",
                 .label = {.name = "lblrpt1", .caption = "Select from the list of employers:"},
                 .add = {.name = "cmdForeignW2Add", .caption = "Add Employer"},
                 .remove = {.name = "cmdForeignW2Remove", .caption = "Remove Employer"},
                 .newRows = {.numberForm = 354, .numberField = "Entity"},
                 .refusal = {.whileHeld = {"cmdForeignW2Information", "cmdForeignEmployerBreakdown"},
                             .text = "Please go to the Foreign W-2 Information form and delete all data before changing this answer.",
                             .texts = {QString(), "Please go to the Base Salary Components Information spreadsheet and delete all "
                                                  "data before changing this answer."}},
                 .confirm = {.text = "Are you sure you want to remove %1 from the list of foreign employers?"},
                 .detailTags = {"ForgnW2"}, .graphs = true},
                {.panel = 2, .list = "rpt2", .tag = "R2_0.19", .data = taxes, .defaultName = "Foreign Country",
                 .nameField = "[Name Of FC Imposing Tax]", .nameBox = "txtMiscForeignTaxPaid",
                 .label = {.name = "lblrpt2", .caption = "Select from list of foreign countries:"},
                 .add = {.name = "cmdForeignTaxesadd", .caption = "Add Country"},
                 .remove = {.name = "cmdForeignTaxesRemove", .caption = "Remove Country"},
                 .newRows = {.numberForm = 312, .numberField = "Entity"},
                 .confirm = {.text = "Are you sure you want to remove %1 from the list of foreign taxes paid?"}},
            },
        .sheets =
            {
                {.name = "BaseSalaryComponents", .caption = "Base Salary Components - [%1]", .formNumber = 999,
                 .groups = "Base Salary Components", .criteria = "[Entity] = {Entity}", .detailNumber = 1, .helpId = 70215,
                 .nonCannedDescr = "Other (please describe below):",
                 .columns = {{"Text", "Description", "[Description]", 45.6f}, {"Amount", "Amount", "[Amount]", 17}}},
            },
    };
}

} // namespace

// Gives callers the one shared description by reference. It is const and lives until the program
// ends, so a caller may keep the reference or a pointer into the description without copying it.
// Anything that differs between clients has to be held by the form that reads the description, not
// written into it.
const FormSpec &frmForeignSpec()
{
    // A local static is built the first time control reaches this line, and the language makes
    // that initialization happen once even when several threads arrive together. Building on first
    // use also means that no global object of another source file has to be ready at program
    // start. If MakeForeign throws, the object counts as not built and the next call tries again.
    static const FormSpec spec = MakeForeign();
    // Returning a reference is valid here because spec has static storage; without the static
    // keyword the object would be destroyed on return and the reference would dangle.
    return spec;
}

} // namespace Foreign
