// The Personal category form: taxpayer, spouse, address, questionnaire,
// dependents and electronic filing.

#include "Categories/personal/PersonalSpecs.h"
#include "platform/values/TaxYear.h"

namespace Personal {

using namespace FormKit;

namespace {

// Shared by the birth and death dates of taxpayer and spouse. A dependent's birth date has the
// same lower limit but ends on the last day of the tax year, so it is written out at that control.
const DateLimits LifeDates{"01/01/1850", "12/31/2100"};

// The return address is asked unless the accountant's system runs the
// program or a file is edited or prepared for it.
const When ReturnAddressAsked{{Flag::AccountantSystem, false}, {Flag::EditMode, false}, {Flag::PreProformaMode, false}};

// Builds the whole declaration in one value. Panel numbers are used outside it as well:
// frmPersonal tests for 1, 2 and 3 by number, the dependents list names panel 4, and the digit in
// each control's tag is the index of the panel it sits on, as in I0, N2 or M4_. Moving or
// inserting a panel means changing all of these together. The Spouse panel has no gate question,
// unlike Dependents and Electronic Filing, because FilingStatusRule opens and closes it from the
// filing status.
FormSpec MakePersonal()
{
    // The filing status entries must keep their order, because frmPersonal takes the code as
    // position plus one: "Head of household" is at position 2 and has code 3. An entry put in the
    // middle would shift every code after it. In the dependents query, joining [Dep Code] with ''
    // turns a null into empty text. Compared directly, a null would make the condition null and
    // drop the row, so dependents without a code would vanish from the list. The return address
    // button repeats its question's own condition, so it is hidden wherever the question is not
    // asked.
    return FormSpec{
        .name = "frmPersonal",
        .caption = "Personal",
        .tag = "Personal",
        .category = 0,
        .helpId = 10000,
        .data =
            {
                {.name = "dtaTaxpayer", .source = "SELECT * FROM [Form 101] WHERE [Group Name] = 'Taxpayer'", .checkRecord = true},
                {.name = "dtaSpouse", .source = "SELECT * FROM [Form 101] WHERE [Group Name] = 'Spouse'", .checkRecord = false},
                {.name = "dtaaddress", .source = "SELECT * FROM [Form 101] WHERE [Group Name] = 'Address'", .checkRecord = true},
                {.name = "dtaDependents",
                 .source = "SELECT * FROM [Form 101] WHERE [Group Name] = 'Dependents' AND ([Dep Code] & '') <> 'CC'",
                 .checkRecord = false},
                {.name = "dtaEmail", .source = "SELECT * FROM [Form 236] WHERE [Group Name] = 'Email'", .checkRecord = true},
                {.name = "dtaELF", .source = "SELECT * FROM [Form 491] WHERE [Group Name] = 'General Information'", .checkRecord = false},
                {.name = "dtaAuthorizeTax", .source = "SELECT * FROM [Form 102] WHERE [Group Name] = 'General information'", .checkRecord = true},
                {.name = "dtaGen", .source = "Form 492", .checkRecord = true},
            },
        .panels =
            {
                {.index = 0, .caption = "Taxpayer", .inUse = true, .active = true,
                 .helpId = 10000, .focus = "txtTpName",
                 .frames = {{"fraTaxpayer", "Taxpayer Information"}},
                 .controls = {
                     {.name = "txtTpName", .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "First Name", .tag = "I0", .caption = "First name and initial:"},
                     {.name = "txtTpLast", .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "Last Name", .tag = "I0", .caption = "Last name:"},
                     {.name = "sitxTpSSN", .kind = Kind::Number, .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "SSN", .tag = "I0", .caption = "Social Security Number:"},
                     {.name = "txtTpOccup", .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "Occupation", .tag = "I0", .caption = "Occupation:"},
                     {.name = "sidtTpDOB", .kind = Kind::Date, .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "DOB", .tag = "I0", .caption = "Date of birth:", .dates = LifeDates},
                     {.name = "sidtTpDOD", .kind = Kind::Date, .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "Date Deceased", .tag = "N0", .caption = "Date deceased:", .dates = LifeDates},
                     {.name = "cmbFilingStatus", .kind = Kind::Combo, .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "Filing Status",
                      .caption = "What is your filing status?", .manual = true,
                      .entries = {.items = {"Single", "Married filing jointly", "Head of household",
                                            "Qualifying Widow(er)", "Married filing separately - itemized",
                                            "Married filing separately - not itemized",
                                            "Married filing separately - spouse not filing", ""},
                                  .itemData = {1, 2, 3, 4, 5, 6, 7, 8}}},
                     {.name = "oppTpBlind", .kind = Kind::YesNo, .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "Blind", .tag = "I0",
                      .caption = "Are you considered legally blind per IRS regulations?", .yesNo = XMark},
                     {.name = "oppTpDepOfAnother", .kind = Kind::YesNo, .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "Dep of Another", .tag = "I0",
                      .caption = "Are you claimed as a dependent of another?", .yesNo = XMark},
                     {.name = "oppTpTotallyDisabled", .kind = Kind::YesNo, .frame = "fraTaxpayer", .field = "*", .tag = "I0",
                      .caption = "Are you permanently and totally disabled?"},
                     {.name = "cmdTpDisabledMore", .kind = Kind::Detail, .frame = "fraTaxpayer", .field = "*", .tag = "M0_frmDisabled",
                      .caption = "Details...", .shownWhen = {"oppTpTotallyDisabled"}, .opens = "frmDisabled", .helpId = 10010,
                      .held = HeldRows{.rows = "[Form 320] WHERE [Group Name] = 'Taxpayer'", .question = "oppTpTotallyDisabled"}},
                     {.name = "oppTpContribute", .kind = Kind::YesNo, .frame = "fraTaxpayer", .data = "dtaTaxpayer", .field = "Presidential Election", .tag = "I0",
                      .caption = "Do you want to contribute to the Presidential Election Campaign Fund?"},
                     {.name = "oppDependents", .kind = Kind::YesNo, .frame = "fraTaxpayer", .field = "*", .tag = "I0",
                      .caption = "Do you have any dependents?"},
                     {.name = "oppAuthorizetoDiscuss", .kind = Kind::YesNo, .frame = "fraTaxpayer", .data = "dtaAuthorizeTax",
                      .field = "Authorize Tax authorities to Discuss Directly", .tag = "I0",
                      .caption = "Do you authorize the taxing authorities to talk directly to the tax preparer about your returns?"},
                     {.name = "oppELF", .kind = Kind::YesNo, .frame = "fraTaxpayer", .field = "*", .tag = "I0",
                      .caption = "Do you wish to file your return electronically?", .shownWhen = {Flag::FirmAllowsELF}},
                 }},
                {.index = 1, .caption = "Spouse", .helpId = 10100, .focus = "txtSpName",
                 .frames = {{.name = "Frame4", .caption = "Spouse Information", .printed = "{S} Information"}},
                 .controls = {
                     {.name = "txtSpName", .frame = "Frame4", .data = "dtaSpouse", .field = "First Name", .tag = "I1", .caption = "First name and initial:"},
                     {.name = "txtSpLast", .frame = "Frame4", .data = "dtaSpouse", .field = "Last Name", .tag = "I1", .caption = "Last name:"},
                     {.name = "sitxSpSSN", .kind = Kind::Number, .frame = "Frame4", .data = "dtaSpouse", .field = "SSN", .tag = "I1", .caption = "Social Security Number:"},
                     {.name = "txtSpOccup", .frame = "Frame4", .data = "dtaSpouse", .field = "Occupation", .tag = "I1", .caption = "Occupation:"},
                     {.name = "sidtSpDOB", .kind = Kind::Date, .frame = "Frame4", .data = "dtaSpouse", .field = "DOB", .tag = "I1", .caption = "Date of birth:", .dates = LifeDates},
                     {.name = "sidtSpDOD", .kind = Kind::Date, .frame = "Frame4", .data = "dtaSpouse", .field = "Date Deceased", .tag = "N1", .caption = "Date deceased:", .dates = LifeDates},
                     {.name = "oppSpBlind", .kind = Kind::YesNo, .frame = "Frame4", .data = "dtaSpouse", .field = "Blind", .tag = "I1",
                      .caption = "Is your spouse considered legally blind per IRS regulations?", .yesNo = XMark,
                      .printed = {.caption = "Is {S} considered legally blind per IRS regulations?"}},
                     {.name = "oppSpContribute", .kind = Kind::YesNo, .frame = "Frame4", .data = "dtaSpouse", .field = "Presidential Election", .tag = "I1",
                      .caption = "Does spouse want to contribute to the Presidential Election Campaign Fund?", .label = "lblSPCont",
                      .printed = {.caption = "Does {S} want to contribute to the Presidential Election Campaign Fund?"}},
                     {.name = "oppSpTotallyDisabled", .kind = Kind::YesNo, .frame = "Frame4", .field = "*", .tag = "I1",
                      .caption = "Is spouse permanently and totally disabled?", .label = "lblSPDis",
                      .printed = {.caption = "Is {S} permanently and totally disabled?"}},
                     {.name = "cmdSpDisabledMore", .kind = Kind::Detail, .frame = "Frame4", .field = "*", .tag = "M1_frmDisabled",
                      .caption = "Details...", .shownWhen = {"oppSpTotallyDisabled"},
                      .refusal = "Please go to the Disabled Information detail form and delete all data before changing this answer.",
                      .opens = "frmDisabled", .helpId = 10110,
                      .held = HeldRows{.rows = "[Form 320] WHERE [Group Name] = 'Spouse'", .question = "oppSpTotallyDisabled"}},
                 }},
                {.index = 2, .caption = "Address", .inUse = true, .helpId = 10200, .focus = "txtStreet",
                 .frames = {{"fraAddresses", "Addresses"}, {"fraPhones", "Phone Numbers"}},
                 .controls = {
                     {.name = "txtStreet", .frame = "fraAddresses", .data = "dtaaddress", .field = "Street", .tag = "I2", .caption = "Street address:"},
                     {.name = "txtApt", .frame = "fraAddresses", .data = "dtaaddress", .field = "Apt", .tag = "N2", .caption = "Apt. number:", .chars = 8},
                     {.name = "txtCity", .frame = "fraAddresses", .data = "dtaaddress", .field = "City of Residence", .tag = "I2", .caption = "City:"},
                     {.name = "cmbState", .kind = Kind::State, .frame = "fraAddresses", .data = "dtaaddress", .field = "State", .caption = "State:"},
                     {.name = "txtZIP", .frame = "fraAddresses", .data = "dtaaddress", .field = "ZIP", .tag = "I2_", .caption = "ZIP code:",
                      .alternateTag = {.tag = "N2_", .when = {"txtCounty"}}, .chars = 10},
                     {.name = "txtCounty", .frame = "fraAddresses", .data = "dtaaddress", .field = "Foreign Country", .tag = "N2", .caption = "Name of foreign country:"},
                     {.name = "txtHomeEmail", .frame = "fraAddresses", .data = "dtaEmail", .field = "Email-Home", .tag = "N2", .caption = "Home e-mail address:"},
                     {.name = "txtWorkEmail", .frame = "fraAddresses", .data = "dtaEmail", .field = "Email-Work", .tag = "N2", .caption = "Work e-mail address:"},
                     {.name = "lblTpPhones", .kind = Kind::Label, .frame = "fraPhones", .caption = "Taxpayer:", .shownWhen = {Flag::Married},
                      .printed = {.caption = "{T}:", .heads = true}},
                     {.name = "txtTpDayPhone", .frame = "fraPhones", .data = "dtaTaxpayer", .field = "Daytime PH", .tag = "N2", .caption = "Daytime phone:", .chars = 16, .phone = true},
                     {.name = "txtTpEveningPhone", .frame = "fraPhones", .data = "dtaTaxpayer", .field = "Evening PH", .tag = "N2", .caption = "Evening phone:", .chars = 16, .phone = true},
                     {.name = "lblSpPhones", .kind = Kind::Label, .frame = "fraPhones", .caption = "Spouse:", .shownWhen = {Flag::Married},
                      .printed = {.caption = "{S}:", .heads = true}},
                     {.name = "txtSpDayPhone", .frame = "fraPhones", .data = "dtaSpouse", .field = "Daytime PH", .tag = "N2", .caption = "Daytime phone:", .chars = 16, .phone = true,
                      .shownWhen = {Flag::Married}},
                     {.name = "txtSpEveningPhone", .frame = "fraPhones", .data = "dtaSpouse", .field = "Evening PH", .tag = "N2", .caption = "Evening phone:", .chars = 16, .phone = true,
                      .shownWhen = {Flag::Married}},
                     {.name = "oppRetAddress", .kind = Kind::YesNo, .data = "dtaaddress", .field = "Married", .tag = "I2",
                      .caption = "Do you want us to mail your tax return to a different address than the one above?", .label = "lblRetAdd",
                      .shownWhen = ReturnAddressAsked},
                     {.name = "cmdRetAddress", .kind = Kind::Detail, .field = "*", .tag = "M2_frmDiffAddr", .caption = "Details...",
                      .shownWhen = {{"oppRetAddress"}, ReturnAddressAsked},
                      .refusal = "Please go to the Different Mailing Address detail and delete all entries before changing the answer to this question.",
                      .opens = "frmDiffaddr", .helpId = 10200},
                 }},
                // The questionnaire is built from [Questions] when the form loads.
                {.index = 3, .caption = "Personal Profile", .inUse = true,
                 .helpId = 10300, .handMade = "picQuestionnaire"},
                {.index = 4, .caption = "Dependents", .gate = "oppDependents", .helpId = 10400, .focus = "txtDepFirst",
                 .refusal = "Please go to the Dependents panel to remove the dependents.",
                 .frames = {{"fraDependent", "Dependent Information"}},
                 .controls = {
                     {.name = "txtDepFirst", .frame = "fraDependent", .data = "dtaDependents", .field = "First Name", .tag = "I4", .caption = "First name:"},
                     {.name = "txtDepLast", .frame = "fraDependent", .data = "dtaDependents", .field = "Last Name", .tag = "I4", .caption = "Last name:"},
                     {.name = "sitxDepSSN", .kind = Kind::Number, .frame = "fraDependent", .data = "dtaDependents", .field = "SSN", .tag = "I4", .caption = "Social Security Number:"},
                     {.name = "sidtDepDOB", .kind = Kind::Date, .frame = "fraDependent", .data = "dtaDependents", .field = "DOB", .tag = "I4", .caption = "Date of birth:",
                      .dates = {"01/01/1850", QStringLiteral("12/31/") + YearCaption()}},
                     {.name = "cmbDepRelationship", .kind = Kind::EditCombo, .frame = "fraDependent", .data = "dtaDependents", .field = "Relationship",
                      .caption = "Relationship:", .maxLength = 38,
                      .entries = {.items = {"Son", "Daughter", "Child", "Fosterchild", "Grandchild", "Parent",
                                            "Grandparent", "Brother", "Sister", "Aunt", "Uncle", "Nephew", "Niece",
                                            "Other"}}},
                     {.name = "CurMonthsAtHome", .kind = Kind::Currency, .frame = "fraDependent", .data = "dtaDependents", .field = "Months", .tag = "I4",
                      .caption = "Months dependent lived in home:", .label = "lblMonthsAtHome",
                      .amount = {.limits = {0, 12}, .wholeDollars = true}},
                     {.name = "cmdDepInfo", .kind = Kind::Detail, .frame = "fraDependent", .field = "rpt4", .tag = "M4_frmDependentInfo",
                      .caption = "Details...", .label = "lblDepInfo", .opens = "frmDependentInfo"},
                     {.name = "lblDepNote", .kind = Kind::Label,
                      .caption = "Note:  Verify that the dependent qualifies per IRS regulations by reviewing the instructions or IRS publication for exemptions."},
                 }},
                {.index = 5, .caption = "Electronic Filing", .gate = "oppELF", .helpId = 10003, .focus = "oppBalDue",
                 .singleRows = {"dtaELF", "dtaGen"},
                 .frames = {{"fraELF", "Electronic Filing Information"}},
                 .controls = {
                     {.name = "oppBalDue", .kind = Kind::YesNo, .frame = "fraELF", .data = "dtaELF", .field = "File Balance Due Electronically", .tag = "I5",
                      .caption = "Do you wish to file this return electronically if there is a balance due?"},
                     {.name = "sicrMinimum", .kind = Kind::Currency, .frame = "fraELF", .data = "dtaELF",
                      .field = "Maximum Level of Refund for Electronic Filing", .tag = "I5",
                      .caption = "Enter minimum amount of refund you would want before filing electronically:",
                      .amount = {.wholeDollars = true},
                      .shownWhen = {"oppBalDue", Answer::No}},
                     {.name = "sitxHoHSSN", .kind = Kind::Number, .frame = "fraELF", .data = "dtaELF", .field = "SSN of Child Qualifing TP for HOH", .tag = "I5",
                      .caption = "Enter the Social Security Number for the child that allows you to file as head of household:",
                      .shownWhen = {Flag::HeadOfHousehold}},
                     {.name = "cboElfDocuments", .kind = Kind::Combo, .frame = "fraELF", .data = "dtaGen", .field = "Code for Other Information",
                      .caption = "Indicate if any of following documents will be filed with the return:",
                      .entries = {.items = {"Certificate of blindness", "Other document", "Both", ""},
                                  .itemData = {1, 2, 3, 0}}},
                     {.name = "oppMultipleSupport", .kind = Kind::YesNo, .frame = "fraELF", .data = "dtaGen",
                      .field = "X If Form 2120 will be filed with Return", .tag = "I5",
                      .caption = "Have you prepared Form 2120, Multiple Support Declaration to file with the return?", .yesNo = XMark},
                     {.name = "oppStateElf", .kind = Kind::YesNo, .frame = "fraELF", .field = "*", .tag = "I5",
                      .caption = "Do you want to file your state return electronically?"},
                     {.name = "txtTpECN", .frame = "fraELF", .data = "dtaEmail", .field = "IRS ECN", .tag = "N5", .caption = "Taxpayer's IRS electronic control number:"},
                     {.name = "txtSpECN", .frame = "fraELF", .data = "dtaEmail", .field = "IRS ECN - Sp", .tag = "N5", .caption = "Spouse's IRS electronic control number:"},
                     {.name = "txtStPIN", .frame = "fraELF", .data = "dtaEmail", .field = "State PIN", .tag = "N5", .caption = "State personal identification number:"},
                 }},
            },
        .lists =
            {
                {.panel = 4,
                 .list = "rpt4",
                 .tag = "R4_",
                 .data = "dtaDependents",
                 .defaultName = "Dependent",
                 .nameField = "[First Name]",
                 .nameBox = "txtDepFirst",
                 .label = {.name = "lblDepList", .caption = "Select from list of dependents:"},
                 .add = {.name = "cmdDepadd", .caption = "Add Another Dependent"},
                 .remove = {.name = "cmdDepRemove", .caption = "Remove This Dependent"},
                 .newRows = {.numberForm = 101, .numberField = "Dependent Number"},
                 .refusal = {.whileHeld = {"cmdDepInfo"},
                             .text = "Please remove all information on the detail form before removing this dependent.",
                             .icon = Icon::Information},
                 .confirm = {.text = "Are you sure you want to remove %1 and associated data from the list of dependents?"},
                 .detailTags = {"DepInfor"}},
            },
    };
}

} // namespace

// The frmPersonal constructor passes this declaration to its base class and afterwards looks up
// controls, frames, labels and data sources by the names given in it. Those lookups are plain
// strings, so the compiler won't notice a name changed on one side only. Links inside the
// declaration work the same way: a control's data must name an entry of the data list, its frame
// an entry of its panel's frames, and a gate such as oppELF a question on the form.
const FormSpec &frmPersonalSpec()
{
    // Built on the first call and kept until the program ends. YearCaption is therefore read once:
    // if it gives 2001 at that moment, the latest birth date for a dependent stays 12/31/2001 even
    // if the tax year changes later in the same run. The first call should come after start-up has
    // initialised this file's constants, because MakePersonal copies LifeDates and
    // ReturnAddressAsked into the result. If two threads make the first call together, the
    // language lets one build it while the other waits.
    static const FormSpec spec = MakePersonal();
    // Every caller gets the same object, so references into it stay valid while the program runs.
    // It is const because a change made for one form would show in all others built from it; what
    // differs from client to client belongs in the form.
    return spec;
}

} // namespace Personal
