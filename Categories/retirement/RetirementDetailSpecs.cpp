// The Retirement category's detail forms: the payer details of an IRA or
// pension distribution that an electronically filed return needs.

#include "Categories/retirement/RetirementSpecs.h"

namespace Retirement {

using namespace FormKit;

namespace {

// The distribution selected in the Retirement form's list: its data control
// `follows` the opener's. The distribution code and the payer's federal
// number are what a 1099-R needs; the state number is optional.
FormSpec MakeElf(const char *name, const char *caption, const char *tag, int detailNumber, int helpId,
                 const char *opener, const char *source)
{
    return FormSpec{
        .name = QLatin1String(name),
        .caption = QLatin1String(caption),
        .tag = QLatin1String(tag),
        .handBack = DetailHandBack::WritesOpenerButton,
        .helpId = helpId,
        .detailNumber = detailNumber,
        .data = {{.name = "dta", .source = QLatin1String(source), .follows = QLatin1String(opener), .keys = {.sortId = "Sort ID", .person = "TSJ"}}},
        .panels = {{.index = 0, .caption = QLatin1String(caption), .helpId = helpId, .focus = "txtDistribCode",
                    .notesCurrency = true,
                    .frames = {{.name = "fraElf", .caption = QLatin1String(caption), .pageTitle = true}},
                    .controls = {
                        {.name = "txtDistribCode", .frame = "fraElf", .data = "dta", .field = "Distribution Code",
                         .tag = "I0", .caption = "Distribution code (Box 7):", .chars = 4},
                        {.name = "sitxFederalEIN", .kind = Kind::Number, .frame = "fraElf", .data = "dta",
                         .field = "Payor's Federal ID No", .tag = "I0", .caption = "Employer federal identification number:",
                         .numberStyle = 1},
                        {.name = "txtStEmpID", .frame = "fraElf", .data = "dta", .field = "Payor's State ID No", .tag = "N0",
                         .caption = "Employer state identification number:", .chars = 20},
                    }}},
    };
}

} // namespace

const FormSpec &frmElfIRASpec()
{
    static const FormSpec spec =
        MakeElf("frmElfIRA", "Additional IRA Information", "ElfIRA", 1, 60300, "dtaIRADistr", IRADistributions);
    return spec;
}

const FormSpec &frmElfPensnSpec()
{
    static const FormSpec spec =
        MakeElf("frmElfPensn", "Additional Pension Information", "ElfPensn", 2, 60500, "dtaPenAnn",
                PensionDistributions);
    return spec;
}

} // namespace Retirement
