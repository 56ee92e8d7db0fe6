// The Personal category's detail forms: dependent details, disability and
// the different mailing address.

#include "Categories/personal/PersonalSpecs.h"

namespace Personal {

using namespace FormKit;

namespace {

// The control names and dtaDependents are looked up as strings by frmDependentInfo, so a rename
// here must be made there too. Each question has a YesN field for the answer and a matching
// PrtYesN field, which Saved fills. Appending '' to [Dep Code] keeps rows whose code is Null: a
// plain comparison with 'CC' would yield Null and drop them. The year and the dollar amounts in
// the captions are literal text and do not follow TaxYear, although AgeRule does, so another tax
// year needs both looked at.
FormSpec MakeDependentInfo()
{
    // %1: the dependent's first name.
    return FormSpec{
        .name = "frmDependentInfo",
        .caption = "Additional Dependent Information - [%1]",
        .title = "Additional Dependent Information",
        .tag = "DepInfor",
        .handBack = DetailHandBack::PublicStatus,
        .helpId = 10400,
        .detailNumber = 1,
        .data = {{.name = "dtaDependents",
                  .source = "SELECT * FROM [Form 101] WHERE [Group Name] = 'Dependents' AND ([Dep Code] & '') <> 'CC'",
                  .follows = "dtaDependents", .keys = {.sortId = "Sort ID"}}},
        .panels = {{.index = 0, .caption = "Dependent Information",
                    .frames = {{.name = "fraDependent", .caption = "Dependent Information", .pageTitle = true}},
                    .controls = {
                        {.name = "oppDepDisabled", .kind = Kind::YesNo, .frame = "fraDependent", .data = "dtaDependents", .field = "Yes1", .tag = "I0",
                         .caption = "Was %1 disabled during 2001?", .yesNo = {"1", " "},
                         .printed = {.from = "PrtYes1"}},
                        {.name = "oppDepNotLivingWithYou", .kind = Kind::YesNo, .frame = "fraDependent", .data = "dtaDependents", .field = "Yes2", .tag = "I0",
                         .caption = "If %1 did not live with you, are you claiming %1 due to divorce or separation agreement?",
                         .printed = {.from = "PrtYes2"}},
                        {.name = "oppDepPre85Agreement", .kind = Kind::YesNo, .frame = "fraDependent", .data = "dtaDependents", .field = "Yes3", .tag = "I0",
                         .caption = "Do you have a pre-1985 agreement stating that you can claim %1 as a dependent?",
                         .shownWhen = {"oppDepNotLivingWithYou"}, .printed = {.from = "PrtYes3"}},
                        {.name = "oppDepEarnToMuch", .kind = Kind::YesNo, .frame = "fraDependent", .data = "dtaDependents", .field = "Yes4", .tag = "I0",
                         .caption = "Did %1 earn $2,900 or more income during the year?",
                         .printed = {.from = "PrtYes4"}},
                        {.name = "oppDepFullTime", .kind = Kind::YesNo, .frame = "fraDependent", .data = "dtaDependents", .field = "Yes5", .tag = "I0",
                         .caption = "Was %1 a full-time student during any five months of the year?",
                         .printed = {.from = "PrtYes5"}},
                        {.name = "oppDepMFJ", .kind = Kind::YesNo, .frame = "fraDependent", .data = "dtaDependents", .field = "Yes6", .tag = "I0",
                         .caption = "Is %1 married and filing a joint return?", .printed = {.from = "PrtYes6"}},
                        {.name = "oppUnearnedIncome", .kind = Kind::YesNo, .frame = "fraDependent", .data = "dtaDependents", .field = "Yes7", .tag = "I0",
                         .caption = "Did %1 have more than $750 of unearned income?",
                         .printed = {.from = "PrtYes7"}},
                    }}},
    };
}

// Serves both persons with one declaration. frmDisabled::Load finds the data control by the name
// dta and gives it a source with a parameter in place of the one written here, so a change to the
// table or to the selection must be made in both places. The help number 10010 is likewise the
// taxpayer's, and Load puts 10110 over it for the spouse. The names listed under the OK checks
// must match the two date controls declared further down.
FormSpec MakeDisabled()
{
    // %1: the taxpayer's or the spouse's first name. The record source names
    // 'Taxpayer'; the spouse's form reads 'Spouse'.
    return FormSpec{
        .name = "frmDisabled",
        .caption = "Disability Information - [%1]",
        .title = "Disabled Information",
        .tag = "Disabled",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 10010,
        .detailNumber = 2,
        .ok = {.checks = {"sidtDateDisabled", "sidtDateAfter"}},
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 320] WHERE [Group Name] = 'Taxpayer'", .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Disability Information",
                    .frames = {{"fraDisabled", "Information for %1"}},
                    .controls = {
                        {.name = "oppTpStatementTp", .kind = Kind::YesNo, .frame = "fraDisabled", .data = "dta",
                         .field = "X if Due to Continued Disabled Condition", .tag = "I0",
                         .caption = "Due to a continued disabled condition, were you unable to engage in any substantial gainful activity in 2001?",
                         .yesNo = XMark, .helpId = 10010},
                        {.name = "sidtDateDisabled", .kind = Kind::Date, .frame = "fraDisabled", .data = "dta", .field = "DateDisabled", .tag = "I0_320.30",
                         .caption = "Date permanently and totally disabled:", .dates = {"", "12/31/2100"}, .helpId = 10010},
                        {.name = "sidtDateAfter", .kind = Kind::Date, .frame = "fraDisabled", .data = "dta", .field = "DateRetired", .tag = "N0_320.32",
                         .caption = "Enter date of disability retirement if after 12/31/76:", .dates = {"", "12/31/2100"}, .helpId = 10010},
                    }}},
    };
}

// The only detail form here without a first name in its captions, and its class adds no code of
// its own, so a change to its behaviour starts in this declaration. The address lives in [Form
// 101] under its own group, DiffAddress, beside the groups for taxpayer, spouse and dependents,
// which is why the source must filter on [Group Name].
FormSpec MakeDiffaddr()
{
    // Designated initializers have to follow the order in which the struct declares its members,
    // so new entries cannot be placed freely. Despite its name, txtCounty is bound to [Foreign
    // Country]; the ZIP code's alternate tag refers to it by that name, so both must be renamed
    // together.
    return FormSpec{
        .name = "frmDiffaddr",
        .caption = "Different Mailing Address",
        .tag = "Diffaddr2",
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = 10200,
        .detailNumber = 3,
        .data = {{.name = "dta", .source = "SELECT * FROM [Form 101] WHERE [Group Name] = 'DiffAddress'", .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Different Mailing Address",
                    .frames = {{.name = "fraDiffAddress", .caption = "Different Mailing Address", .pageTitle = true}},
                    .controls = {
                        {.name = "txtStreet", .frame = "fraDiffAddress", .data = "dta", .field = "Street", .tag = "I0_0.1", .caption = "Street address:"},
                        {.name = "txtApt", .frame = "fraDiffAddress", .data = "dta", .field = "Apt", .tag = "N0_0.2", .caption = "Apt. number:"},
                        {.name = "txtCity", .frame = "fraDiffAddress", .data = "dta", .field = "City of Residence", .tag = "I0_0.3", .caption = "City:"},
                        {.name = "cmbState", .kind = Kind::State, .frame = "fraDiffAddress", .data = "dta", .field = "State", .tag = "I0_0.4!",
                         .caption = "State code:"},
                        {.name = "txtZip", .frame = "fraDiffAddress", .data = "dta", .field = "ZIP", .tag = "I0", .caption = "ZIP code:",
                         .alternateTag = {.tag = "N0", .when = {"txtCounty"}}},
                        {.name = "txtCounty", .frame = "fraDiffAddress", .data = "dta", .field = "Foreign Country", .tag = "N0_0.6",
                         .caption = "Name of foreign country:"},
                    }}},
    };
}

} // namespace

// The spec is built on the first call and lives until the program ends. That lets Descriptor()
// keep its address and the form's constructor take it by reference, and it makes callers
// independent of the order in which static objects in different files are initialized.
const FormSpec &frmDependentInfoSpec()
{
    static const FormSpec spec = MakeDependentInfo();
    return spec;
}

// One const object is shared by the taxpayer's and the spouse's form. What differs between them is
// therefore set on the form instance in Load and never written into the spec.
const FormSpec &frmDisabledSpec()
{
    static const FormSpec spec = MakeDisabled();
    return spec;
}

// Descriptor(), the factory registration and the form's constructor all receive this same object,
// so they cannot disagree about the form.
const FormSpec &frmDiffaddrSpec()
{
    static const FormSpec spec = MakeDiffaddr();
    return spec;
}

} // namespace Personal
