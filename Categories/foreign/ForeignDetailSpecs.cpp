// The Foreign category's detail forms: the foreign W-2 and its state
// wages, the person's employment and housing abroad, a nonresident's U.S.
// income and immigration facts.

#include "Categories/foreign/ForeignSpecs.h"

namespace Foreign {

using namespace FormKit;

namespace {

using HandBack = DetailHandBack;

// Declares the federal page of a foreign W-2. Its control names are a contract with frmForgnW2,
// which looks up sicrWages, oppAllowReimbComp and lblTSJ by name and expects them to exist, so a
// rename here must be made there as well. frmForgnW2 also finds the allowances sheet by its name,
// cuts its caption at " - [" and drops its last column when there are no prior amounts; the
// prior-year column therefore has to stay last.
FormSpec MakeForgnW2()
{
    const QString frame = QStringLiteral("fraFederal");
    // Fills in what the six money boxes share: kind, frame and data source. The prior column is
    // passed in full because it can't be formed from the field name: "Fed Tax W/H" pairs with "Fed
    // Tax W/H - P", but "Taxable Wages" pairs with "Amount Foreign - O/R - P".
    const auto amount = [&](const char *name, const char *field, const char *tag, const char *caption, const char *prior) {
        // Designated initialisers must follow the order of the members in ControlSpec, so a new
        // one has to be put in its place and not simply at the end.
        return ControlSpec{.name = name, .kind = Kind::Currency, .frame = frame, .data = "dta", .field = field, .tag = tag,
                           .caption = caption, .prior = prior};
    };
    // The questions build on each other: oppAllowReimbComp depends on oppAllowReimbursement, and
    // the allowances button on both, the second answered No. Details given to the accountant (Yes)
    // therefore hide the button. The same No makes SaveBaseWages look for the base wages in the
    // sheet's rows before it falls back on sicrWages, so condition and rule must change together.
    // The state button has its own question and opens frmForgnW2State; its held rows cover amounts
    // stored while that question is unanswered.
    return FormSpec{
        .name = "frmForgnW2",
        .caption = "Foreign W-2 Information",
        .tag = "ForgnW2",
        .handBack = HandBack::WritesOpenerButton,
        .helpId = 70210,
        .detailNumber = 2,
        .ok = {.closeOnly = true},
        .completeBox = "chc1ForgnW2",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 354] WHERE [Group Name] = 'Wages Info'",
                  .follows = "dtaFrgnEmployer", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TS"}}},
        .panels =
            {
                {.index = 0, .caption = "Foreign W-2 Information", .focus = "sicrWages", .frames = {{frame, "Federal"}},
                 .controls = {
                     amount("sicrWages", "Taxable Wages", "I0_354.45", "Taxable  wages, tips, etc.:", "Amount Foreign - O/R - P"),
                     amount("sicrFedTax", "Fed Tax W/H", "I0_354.60", "Federal income tax withheld:", "Fed Tax W/H - P"),
                     amount("sicrSocialSecurityWages", "FICA Wages", "I0_354.63", "Social Security wages:", "FICA Wages - P"),
                     amount("sicrSocialSecurityTaxes", "FICA W/H", "I0_354.61", "Social Security tax withheld:", "FICA W/H - P"),
                     amount("sicrMedicareWages", "Medicare Tax Wages", "I0_354.64", "Medicare wages and tips:",
                            "Medicare Tax Wages - P"),
                     amount("sicrMedicareTaxes", "Medicare Tax W/H", "I0_354.62", "Medicare tax withheld:",
                            "Medicare Tax W/H - P"),
                     {.name = "oppAllowReimbursement", .kind = Kind::YesNo, .field = "rpt", .tag = "I0_0.3",
                      .caption = "Did you have any allowances or reimbursements related to your foreign assignment? "},
                     {.name = "oppAllowReimbComp", .kind = Kind::YesNo, .field = "rpt", .tag = "I0_0.4",
                      .caption = "Did your employer provide the details of your compensation information to your "
                                 "accountant?",
                      .shownWhen = {"oppAllowReimbursement"}},
                     {.name = "cmdForgnAllowReimbursment", .kind = Kind::Detail, .field = "rpt", .tag = "M0_GenericSS",
                      .caption = "Allowances and reimbursements:",
                      .shownWhen = {{"oppAllowReimbursement"}, {"oppAllowReimbComp", Answer::No}},
                      .refusal = "Please go to the Allowances/Reimbursements spreadsheet and delete all data there "
                                 "before this question can be changed.",
                      .opens = "AllowancesAndReimbursements"},
                     {.name = "oppFrgnW2State", .kind = Kind::YesNo, .field = "rpt", .tag = "I0_0.3",
                      .caption = "Did you have state income tax withheld?"},
                     {.name = "cmdFrgnW2StateInfo", .kind = Kind::Detail, .field = "rpt", .tag = "M0_frmForgnW2",
                      .caption = "State wages and withholding:", .shownWhen = {"oppFrgnW2State"},
                      .refusal = "Please go to the State Wages detail form and delete all data there before this "
                                 "question can be changed.",
                      .opens = "frmForgnW2State",
                      .detail = {.title = "Foreign Source W-2 State Information - [%1]", .detailNumber = 3},
                      // State amounts stored without an answer (an imported W-2).
                      .held = HeldRows{.question = "oppFrgnW2State", .whileUnanswered = true,
                                       .fields = {{"State", "State"}, {"State Tax W/H", "City Tax W/H - P"},
                                                  {"State Wages", "City Wages - P"}}}},
                     {.name = "chc1ForgnW2", .kind = Kind::Check, .field = "rpt", .tag = "I0_0.9", .caption = " Check if complete"},
                     {.name = "lblTSJ", .kind = Kind::Label},
                 }},
            },
        .sheets =
            {
                {.name = "AllowancesAndReimbursements", .caption = "Allowances and Reimbursements - [%1]",
                 .formNumber = 354, .groups = "Allow & Reimb", .criteria = "[Entity] = {Entity}", .detailNumber = 4,
                 .helpId = 70220,
                 .nonCannedDescr = "Other (please describe below):",
                 .columns = {{"Text", "Description", "[Desc of other Allow & Reimbursements]", 45.6f},
                             {"Amount", "Amount", "[Amount of Allow & Reimb]", 10},
                             {"Amount", "Prior Year Amount", "[Amount of Allow & Reimb - P]", 10, true}}},
            },
    };
}

// Covers the state and local part of the same W-2. It reads [Form 354] with the same query as
// MakeForgnW2, so a change to that query belongs in both. The form has no class in
// ForeignDetailForms: what it does comes from this declaration. The button in MakeForgnW2 opens it
// by the name "frmForgnW2State", which has to match.
FormSpec MakeForgnW2State()
{
    const QString frame = QStringLiteral("fraState");
    // Each prior column here is the field name plus " - P", as in "City Wages" and "City Wages -
    // P". The frame name is captured by reference, which holds because the helper runs while this
    // function builds the spec.
    const auto amount = [&](const char *name, const char *field, const char *tag, const char *caption, const char *prior) {
        return ControlSpec{.name = name, .kind = Kind::Currency, .frame = frame, .data = "dta", .field = field, .tag = tag,
                           .caption = caption, .prior = prior};
    };
    // follows names "dta", which is also the name of the W-2 form's source, and the three keys are
    // the same as there. Unlike on the federal page, the completion box is bound to a column,
    // "Check If Complete", and OK is not declared close-only. completeBox must equal the name of
    // the check control, chc1ForgnW2S. The detail number 3 is the one the opener's button gives
    // for this form, so the two are changed together.
    return FormSpec{
        .name = "frmForgnW2State",
        .caption = "Foreign W-2 State Information",
        .tag = "ForgnW2S",
        .handBack = HandBack::WritesOpenerButton,
        .helpId = 70211,
        .detailNumber = 3,
        .completeBox = "chc1ForgnW2S",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 354] WHERE [Group Name] = 'Wages Info'", .follows = "dta", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TS"}}},
        .panels =
            {
                {.index = 0, .caption = "Foreign W-2 State Information", .focus = "cmbStateforeign", .frames = {{frame, "State"}},
                 .controls = {
                     {.name = "cmbStateforeign", .kind = Kind::State, .frame = frame, .data = "dta", .field = "State",
                      .tag = "I0_354.35", .caption = "State income is received from:"},
                     amount("sicrStateWages", "State Wages", "I0_354.74", "State wages, tips, etc.:", "State Wages - P"),
                     amount("sicrStateTaxes", "State Tax W/H", "I0_354.65", "State income tax withheld:", "State Tax W/H - P"),
                     amount("sicrLocalWages", "City Wages", "I0_354.75", "Local wages, tips, etc.:", "City Wages - P"),
                     amount("sicrLocalTaxes", "City Tax W/H", "I0_354.66", "Local income tax withheld:", "City Tax W/H - P"),
                     {.name = "chc1ForgnW2S", .kind = Kind::Check, .frame = frame, .data = "dta", .field = "Check If Complete",
                      .tag = "I0_0.9", .caption = " Check if complete"},
                 }},
            },
    };
}

// Declares the person's employment facts over two records: the employer from [Form 295] and the
// answers about visa, contract and tax from [Form 296]. The two rows carry the same entity when
// AddPersonRow creates them, and Entity is a key of both sources here.
FormSpec MakeFWorkInf()
{
    // Gives the three employer texts their common shape. No kind is set, so they take
    // ControlSpec's default. The other text boxes are written out in full because they need
    // shownWhen and answersQuestion, which this helper does not pass.
    const auto text = [](const char *name, const char *data, const char *field, const char *tag, const char *caption) {
        return ControlSpec{.name = name, .data = data, .field = field, .tag = tag, .caption = caption, .caretHome = true};
    };
    // Watch the direction of the yes/no columns. "X If FC Does Not Have income Tax" is the
    // negative of its question, so the pair is a space for Yes and "X" for No: a country with an
    // income tax gives a space. oppSubjectToFrgnTax is reversed the same way, whereas
    // oppStatemtToAuth asks what its column states and takes XMark. In cmbEmployerType, items and
    // itemData are matched by position: "Self" is 4 and the blank entry is -1, so an entry added
    // to one list needs its partner in the other.
    return FormSpec{
        .name = "frmFWorkInf",
        .caption = "Employment and Additional Travel Information",
        .tag = "FWorkInf",
        .handBack = HandBack::WritesOpenerButton,
        .helpId = 70110,
        .detailNumber = 1,
        .completionPicture = "pchFWorkInf",
        .data =
            {
                {.name = "dta", .source = "SELECT * FROM [Form 295] WHERE [Group Name] = 'Foreign Filing Information'",
                 .follows = "dtaFrgnWorkAssngmt", .keys = {.entity = "Entity", .sortId = "Sort ID", .person = "TS"}},
                {.name = "dta296", .source = "SELECT * FROM [Form 296] WHERE [Group Name] = 'Foreign Filing Information'",
                 .follows = "dta296", .keys = {.entity = "Entity", .sortId = "Sort ID"}},
            },
        .panels =
            {
                {.index = 0, .caption = "Employment and Additional Travel Information", .focus = "txtForeignEmployerName",
                 .controls = {
                     text("txtForeignEmployerName", "dta", "Name Of Employer", "I0_295.35", "Name of employer:"),
                     text("txtForeignEmployerUSAddress", "dta", "Employer's US Address", "N0_295.36", "Employer's U.S. address:"),
                     text("txtForeignEmployerAddress", "dta", "Employer's Foreign Address", "N0_295.37",
                          "Employer's foreign address:"),
                     {.name = "cmbEmployerType", .kind = Kind::Combo, .data = "dta", .field = "Employer's Code", .tag = "N0_0.8",
                      .caption = "What type of employer is this?",
                      .entries = {.items = {"Foreign Entity", "U.S. Company", "Foreign Affliliate of a U.S. Company",
                                            "Self", "      "},
                                  .itemData = {1, 2, 3, 4, -1}}},
                     {.name = "oppDidVisaLimitStay", .kind = Kind::YesNo, .data = "dta296",
                      .field = "Did your visa limit the length of stay", .tag = "I0_0.7",
                      .caption = "Did your visa limit the length of stay of employment in the foreign country?"},
                     {.name = "txtVisaLimits", .data = "dta296", .field = "Expain any VISA Limitations For Work",
                      .tag = "I0_295.59", .caption = "Explain the limitations:", .caretHome = true, .shownWhen = {"oppDidVisaLimitStay"},
                      .answersQuestion = true},
                     {.name = "oppHaveContractTerms", .kind = Kind::YesNo, .data = "dta296",
                      .field = "Did you have any contractual Terms for Employment?", .tag = "I0_0.4",
                      .caption = "Did you have any contractual terms or conditions relating to the length of your "
                                 "employment abroad?"},
                     {.name = "txtContractualTerms", .data = "dta296", .field = "Contractual Terms For Employment Abroad",
                      .tag = "I0_295.57",
                      .caption = "List these contractual terms or conditions relating to the length of your employment abroad:",
                      .caretHome = true, .shownWhen = {"oppHaveContractTerms"}, .answersQuestion = true},
                     {.name = "txtVisaType", .data = "dta296", .field = "Type Of Visa Used to Enter FC", .tag = "I0_295.58",
                      .caption = "Indicate the type of visa under which you entered the foreign country: ",
                      .caretHome = true, .shownWhen = {"oppHaveContractTerms"}, .answersQuestion = true},
                     {.name = "oppForeignCountryHaveIncomeTax", .kind = Kind::YesNo, .data = "dta296",
                      .field = "X If FC Does Not Have income Tax", .tag = "I0_295.56",
                      .caption = "Did the foreign country in which you resided have an income tax?",
                      .yesNo = {QStringLiteral(" "), QStringLiteral("X")}},
                     {.name = "oppSubjectToFrgnTax", .kind = Kind::YesNo, .data = "dta296",
                      .field = "X If Not Required To Pay Income Tax in Country", .tag = "I0_295.55",
                      .caption = "Were you required to pay income tax in the foreign country in which you resided?",
                      .yesNo = {QStringLiteral(" "), QStringLiteral("X")}},
                     {.name = "oppStatemtToAuth", .kind = Kind::YesNo, .data = "dta296",
                      .field = "X If Statement Made To FC That TP Was not a Resident", .tag = "I0_295.54",
                      .caption = "Have you submitted a statement to the authorities of the foreign country that you are not "
                                 "a resident of that country?",
                      .yesNo = XMark},
                 }},
            },
    };
}

// Declares the person's housing abroad. frmFHousInf::Saved looks up cmdHouseInfo by name and asks
// whether it is blank, so the button must keep its name and kind. The form's bound fields live in
// [Form 296]; the expenses are rows of [Form 998], entered in the sheet that the button opens by
// the name "HousingExpenses".
FormSpec MakeFHousInf()
{
    // The sheet's two amount columns feed SaveQualifiedHousing, which reads [Form 998] by the
    // group 'Housing Expenses' and adds [Amount] and [Amount Not Reimb]: if the employer paid
    // 9,000 and the person 3,000, 12,000 is stored. A changed group or column name here has to be
    // changed in that sum too. The family and U.S. home questions name no data source; the text
    // after each one is declared to answer its question. "In 2001" is fixed text, not computed
    // from TaxYear.
    return FormSpec{
        .name = "frmFHousInf",
        .caption = "Foreign Housing Information",
        .tag = "FHousInf",
        .handBack = HandBack::WritesOpenerButton,
        .helpId = 70160,
        .detailNumber = 2,
        .ok = {.closeOnly = true},
        .completionPicture = "pchFHousInf",
        .data =
            {
                {.name = "dta", .source = "SELECT * FROM [Form 296] WHERE [Group Name] = 'Foreign Filing Information'",
                 .follows = "dta296", .keys = {.entity = "Entity", .sortId = "Sort ID"}},
            },
        .panels =
            {
                {.index = 0, .caption = "Foreign Housing Information", .focus = "cmbForeignLivingQuarters",
                 .frames = {{"fraHousing", "In 2001"}},
                 .controls = {
                     {.name = "cmbForeignLivingQuarters", .kind = Kind::Combo, .frame = "fraHousing", .data = "dta",
                      .field = "Kind Of Living Quarters", .tag = "I0_0.1",
                      .caption = "What were your living quarters in the foreign country?",
                      .entries = {.items = {"Purchased House", "Rented House/Apt.", "Rented Room",
                                            "Quarters Furnished by Employer", "  "},
                                  .itemData = {1, 2, 3, 4, -1}}},
                     {.name = "oppfamLiveAbroad", .kind = Kind::YesNo, .frame = "fraHousing", .field = "rpt", .tag = "I0_0.2",
                      .caption = "Did any of your family members live abroad with you during any part of the tax year?"},
                     {.name = "txtFamLiveAbroadNames", .frame = "fraHousing", .data = "dta",
                      .field = "Name Of Family Members Living With You", .tag = "I0_295.53",
                      .caption = "Please provide their name(s) and for what period(s) they lived with you:",
                      .caretHome = true, .shownWhen = {"oppfamLiveAbroad"}, .answersQuestion = true},
                     {.name = "oppMaintainUSHome", .kind = Kind::YesNo, .frame = "fraHousing", .field = "rpt", .tag = "I0_0.4",
                      .caption = "Did you maintain a home in the U.S. while residing abroad?"},
                     {.name = "txtAddressOfUSHome", .frame = "fraHousing", .data = "dta",
                      .field = "Address Of Home Maintained in US", .tag = "I0_295.60",
                      .caption = "Please provide the address of this home, names and relationships of occupants and if "
                                 "this home is rented: ",
                      .caretHome = true, .shownWhen = {"oppMaintainUSHome"}, .answersQuestion = true},
                     {.name = "cmdHouseInfo", .kind = Kind::Detail, .frame = "fraHousing", .field = "rpt", .tag = "M0_GenericSS",
                      .caption = "Please provide housing expenditure information:", .opens = "HousingExpenses"},
                 }},
            },
        .sheets =
            {
                {.name = "HousingExpenses", .caption = "Foreign Housing Expenses - [%1]", .formNumber = 998,
                 .groups = "Housing Expenses", .criteria = "[Entity] = {Entity}", .detailNumber = 3, .helpId = 70163,
                 .prompt = "Indicate below the amount of foreign housing expenses paid for the year.  This should not "
                           "include otherwise deductible expenses such as taxes and interest except for those specifically "
                           "asked for below.  If you had more than one foreign home, please provide information for the "
                           "entire year.",
                 .nonCannedDescr = "Other (please describe below):",
                 .headerHeight = 40,
                 .columns = {{"Text",
                              "If the amounts entered below are not in U.S. dollars, please attach a note indicating the "
                              "currency.",
                              "[Description]", 44.7f},
                             {"Amount", "Amount reimbursed to you or paid on your behalf by your employer", "[Amount]", 15},
                             {"Amount", "Amount paid by you which was not reimbursed by your employer",
                              "[Amount Not Reimb]", 15}}},
            },
    };
}

// Declares a nonresident's income and taxes over two records: the amounts in [Form 301] and the
// office of the Form 1040C in [Form 302]. Neither source follows another or has keys, so nothing
// in this declaration ties the rows to a person. frmNROthInc uses sicr1040CTaxPaid, cmbIRSAddress
// and oppNonConnectInc by name, so renaming one of them means changing that class too.
FormSpec MakeNROthInc()
{
    // The money boxes here share frame, source and tag, and none has a prior-year column, so a
    // name, a column and a caption are enough.
    const auto amount = [](const char *name, const char *field, const char *caption) {
        return ControlSpec{.name = name, .kind = Kind::Currency, .frame = "fraNROthInc", .data = "dta", .field = field,
                           .tag = "N0_", .caption = caption};
    };
    // cmbIRSAddress has no shownWhen: its condition is an amount, not an answer, and ShowOffice
    // applies it in code. Its offices are in alphabetical order while the stored codes are not,
    // and the two lists pair by position: Andover is 3, Holtsville is 1 and Ogden is 2. Sorting or
    // inserting in one list alone would store a wrong office. A null code marks the row that
    // DropUnusedOfficeRow deletes. The capital gains button depends on two questions, the second
    // of which depends on the first. Its sheet declares no entity criteria, unlike the allowances
    // and housing sheets.
    return FormSpec{
        .name = "frmNROthInc",
        .caption = "Income, Credits, Taxes and Adjustments",
        .tag = "NROthInc",
        .handBack = HandBack::WritesOpenerButton,
        .helpId = 70350,
        .detailNumber = 2,
        .ok = {.closeOnly = true},
        .completionPicture = "pchNROthInc",
        .data =
            {
                {.name = "dta", .source = "SELECT * FROM [Form 301] WHERE [Group Name] = 'Other Income, Credits' ",
                 .checkRecord = true},
                {.name = "dtaNR2", .source = "SELECT * FROM [Form 302] WHERE [Group Name] = '1040C Info' ",
                 .checkRecord = true},
            },
        .panels =
            {
                {.index = 0, .caption = "Income, Credits, Taxes and Adjustments", .focus = "sicrScholarships",
                 .frames = {{"fraNROthInc", "In 2001"}},
                 .controls = {
                     amount("sicrScholarships", "Scholarships & Grants", "Scholarships and fellowship grants:"),
                     amount("sicrExcluScholarships", "Excludable Scholarships & Grants",
                            "Excludable scholarships and fellowship grants:"),
                     amount("sicrTransportation", "Transportation Income", "Transportation income:"),
                     amount("sicr1040CTaxPaid", "Credit for Amt of 1040C", "Tax paid with Form 1040C:"),
                     {.name = "cmbIRSAddress", .kind = Kind::Combo, .frame = "fraNROthInc", .data = "dtaNR2",
                      .field = "Code If Payment made to one Office", .tag = "I0_0.4",
                      .caption = "Address of the Internal Revenue Service office where you submitted your Form 1040C:",
                      .entries = {.items = {"Andover, MA", "Atlanta, GA", "Austin, TX", "Cincinnati, OH", "Fresno, CA",
                                            "Guam", "Holtsville, NY", "Kansas City, MO", "Memphis, TN", "Ogden, UT",
                                            "Philadelphia, PA", "Virgin Islands"},
                                  .itemData = {3, 4, 6, 5, 7, 11, 1, 8, 9, 2, 10, 12}}},
                     amount("sicrPartnerTax", "US Tax W/H Under Sec 1446", "U.S. tax withheld by partnerships:"),
                     amount("sicr8288Tax", "US Tax W/H From Form 8288-A", "U.S. tax withheld from Form 8288-A:"),
                     amount("sicr1042STax", "US Tax W/H From Form 1042S", "U.S. tax withheld from Form 1042S:"),
                     amount("sicrGainonDisp20", "Net Gain From Disposition - 20%",
                            "Net gain from disposition of U.S. real property at 20%:"),
                     amount("sicrGainonDisp25", "Net Gain From Disposition - 25%",
                            "Net gain from disposition of U.S. real property at 25%:"),
                     amount("sicrGainonDisp28", "Net Gain From Disposition - 28%",
                            "Net gain from disposition of U.S. real property at 28%:"),
                     {.name = "oppNonConnectInc", .kind = Kind::YesNo, .frame = "fraNROthInc", .field = "*", .tag = "I0_0.2",
                      .caption = "Did you have income that was not effectively connected with a U.S. trade or business in "
                                 "which you were engaged?"},
                     {.name = "oppCapAsset", .kind = Kind::YesNo, .frame = "fraNROthInc", .field = "*", .tag = "I0_0.3",
                      .caption = "Did any of the income not effectively connected with a U.S. trade or business arise from "
                                 "the sale of capital assets?",
                      .shownWhen = {"oppNonConnectInc"}},
                     {.name = "cmdCapAsset", .kind = Kind::Detail, .frame = "fraNROthInc", .field = "*", .tag = "M0_GenericSS",
                      .caption = "Capital gains and losses:", .shownWhen = {{"oppNonConnectInc"}, {"oppCapAsset"}},
                      .refusal = "Please go to the Non-Resident Capital Gains and Losses form and delete all the data "
                                 "before this question can be changed.",
                      .opens = "CapitalGains"},
                 }},
            },
        .sheets =
            {
                {.name = "CapitalGains", .caption = "Non-Resident Capital Gains and Losses from Sales or Exchanges of Property",
                 .formNumber = 303, .groups = "Non-Res Cap Gains & Losses", .detailNumber = 4, .helpId = 70357,
                 .prompt = "Enter the sale of assets here only if the sale is not entered elsewhere.",
                 .columns = {{"Text", "Kind of Property and Description", "[Kind of Property]", 32},
                             {"M/D/Y", "Date Acquired", "[Date Aquired]", 7.5f},
                             {"M/D/Y", "Date Sold", "[Date Sold]", 7.5f},
                             {"Amount", "Sale Price", "[Sales Price]", 9.5f},
                             {"Amount", "Cost or Other Basis", "[Cost or Other Basis]", 9.5f}}},
            },
    };
}

// Declares the immigration facts over the [Form 301] row of the group 'Immigration Info'.
// MakeNROthInc reads the same table with the group 'Other Income, Credits', so the group name is
// what keeps the two forms' rows apart. MarkEverCitizen writes to the immigration row when the
// form closes; its column is not among the controls here, because the answer is given on the
// opener.
FormSpec MakeUSImmig()
{
    // Unlike the helper in MakeFWorkInf it leaves caretHome unset, and it fixes the source, since
    // the form has one.
    const auto text = [](const char *name, const char *field, const char *tag, const char *caption) {
        return ControlSpec{.name = name, .data = "dta", .field = field, .tag = tag, .caption = caption};
    };
    // txtCountryOfCitizenship hangs on the answer No: a citizen of the country that issued the
    // passport has nothing more to enter, while someone else names the country of citizenship. The
    // question names no data source, and the text is declared to answer it. oppPermResImmig is
    // worded like its column, so XMark fits without the reversed pair that MakeFWorkInf needs for
    // its tax questions.
    return FormSpec{
        .name = "frmUSImmig",
        .caption = "U.S. Immigration Information",
        .tag = "USImmig",
        .handBack = HandBack::WritesOpenerButton,
        .helpId = 70360,
        .detailNumber = 1,
        .completionPicture = "pchUSImmig",
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 301] WHERE [Group Name] = 'Immigration Info' ",
                  .checkRecord = true}},
        .panels =
            {
                {.index = 0, .caption = "U.S. Immigration Information", .focus = "txtTPPassportCountry",
                 .controls = {
                     text("txtTPPassportCountry", "Country That Issued PassPort", "I0_301.30", "What country issued your passport?"),
                     {.name = "oppResCountryPassportIssued", .kind = Kind::YesNo, .field = "*", .tag = "I0_0.2",
                      .caption = "Were you a citizen or national of the country that issued your passport?"},
                     {.name = "txtCountryOfCitizenship", .data = "dta", .field = "Country TP was Citizen of If Not Box 30",
                      .tag = "I0_301.31", .caption = "What country are you a citizen of?",
                      .shownWhen = {"oppResCountryPassportIssued", Answer::No}, .answersQuestion = true},
                     text("txtTPVisaType", "Type of Entry Visa", "I0_301.62", "What type of entry visa do you hold?"),
                     text("txtTPVisaNumb", "Entry Visa No", "I0_301.63", "What is your entry visa number?"),
                     text("txtCurrentVisa", "Type of Current Visa", "I0_301.64", "What type of visa do you currently hold?"),
                     {.name = "oppPermResImmig", .kind = Kind::YesNo, .data = "dta", .field = "X If TP Gave Up Permanent Res in US",
                      .tag = "I0_0.1",
                      .caption = "Did you give up permanent residence as an immigrant in the U.S. this year?",
                      .yesNo = XMark},
                 }},
            },
    };
}

} // namespace

// The spec is built on the first call and then kept. A function-local static is initialised once,
// even when threads call at the same time, and it does not depend on the start-up order of other
// files: the descriptor, the category's registration and the form's constructor can each ask
// first. The reference stays valid, so Descriptor can keep the address.
const FormSpec &frmForgnW2Spec()
{
    static const FormSpec spec = MakeForgnW2();
    return spec;
}

// SupplyForeignCategory names no maker for this form, so it is registered through SupplyDeclared.
// Taking it out of the descriptor would end its registration there.
const FormSpec &frmForgnW2StateSpec()
{
    static const FormSpec spec = MakeForgnW2State();
    return spec;
}

// Like the state form it has no maker of its own and depends on its place in the descriptor.
const FormSpec &frmFWorkInfSpec()
{
    static const FormSpec spec = MakeFWorkInf();
    return spec;
}

// Handed to the maker registration, to the descriptor and to the frmFHousInf constructor; the
// single static object makes sure the three see the same declaration.
const FormSpec &frmFHousInfSpec()
{
    static const FormSpec spec = MakeFHousInf();
    return spec;
}

// Treat the result as shared, read-only data: a form that needs a variation copies the part it
// changes, as frmForgnW2 does with its sheet.
const FormSpec &frmNROthIncSpec()
{
    static const FormSpec spec = MakeNROthInc();
    return spec;
}

const FormSpec &frmUSImmigSpec()
{
    // An exception thrown in the builder leaves the static uninitialised, and the next call tries
    // again.
    static const FormSpec spec = MakeUSImmig();
    return spec;
}

} // namespace Foreign
