// The detail of one payer row of the interest or dividend grid: its boxes
// read and write the row's columns 5 to 20 (foreign taxes, special interest
// or the 1099-DIV bond and tax-exempt interest, withholding, the row's
// status). The form shows the special interest frame for an interest row,
// the dividend frame for a dividend row.

#include "Categories/investments/InvestmentsSpecs.h"

namespace Investments {

using namespace FormKit;

namespace {

// Declares a currency box bound to one column of the row. It sets no lower limit; a caller that
// wants one changes the returned copy.
ControlSpec RowAmount(const char *name, int column, const char *tag, const char *caption, const char *frame)
{
    // Nine digits before the decimal point allow whole amounts up to 999,999,999.
    return {.name = name, .kind = Kind::Currency, .frame = frame, .rowColumn = column, .tag = tag, .caption = caption,
            .amount = {.integerDigits = 9}};
}

// Declares a value that travels with the row but has no visible box. The form's code reads and
// sets such values, for instance the state code behind the state list.
ControlSpec RowHidden(const char *name, int column, const char *tag, const char *caption = "")
{
    return {.name = name, .rowColumn = column, .tag = tag, .caption = caption, .hidden = true};
}

// One declaration serves both kinds of row, and columns 8 and 9 change meaning with the kind. On
// an interest row they hold the special interest code and its amount; on a dividend row, the bond
// interest and the tax-exempt interest. A 3 in column 8 is thus a type code on one row and an
// amount on the other, so whoever reads these columns must know the kind first.
FormSpec MakeAddIntInfo()
{
    // The form class looks up the first three frames by these same names to show or hide them, so
    // a rename has to be made in both places.
    const char *const foreign = "fraFrgnTaxPd";
    const char *const interest = "fraSpecIntInfo";
    const char *const dividends = "fraDivIntInfo";
    const char *const withholding = "Frame1";
    ControlSpec paidAmount = RowAmount("sicrAmountofForTaxPdIntUSDollars", 5, "I0_152.193", "Amount of foreign tax paid:", foreign);
    ControlSpec foreignAmount =
        RowAmount("sicrAmountofForTaxPdIntForeignAmt", 6, "I0_152.191", "Amount of foreign tax paid:", foreign);
    // Neither foreign tax amount may be negative. The limit has to be set before the two specs are
    // copied into the list below.
    paidAmount.amount.limits.min = foreignAmount.amount.limits.min = 0;
    // Shares column 8 with the dividend bond amount. Putting it in the interest frame ties it to
    // interest rows, so that it takes no part for a dividend row.
    ControlSpec specialCode = RowHidden("hdntxtSpecIntNo", 8, "I0_152.33");
    specialCode.frame = interest;

    // Entries and codes of the special type list pair up by position: the second entry, early
    // withdrawal penalty, has code 3. The form class also counts on two positions, seller-financed
    // interest first (index 0) and "(None)" last (index 7), so reordering or adding entries means
    // changing its tests and its NoneType constant too. Neither combo names a row column; their
    // values are carried by the hidden boxes for columns 8 and 19. Control names must match the
    // strings the class looks up.
    return FormSpec{
        .name = "frmAddIntInfo",
        .caption = "Additional Interest/Dividend Information",
        .tag = "AddIntIn",
        .handBack = DetailHandBack::PublicStatus,
        .completeBox = "chc1AddIntInfo",
        .panels = {{.index = 0,
                    .caption = "Additional Information",
                    .notesCurrency = true,
                    .frames = {{foreign, "Foreign Taxes Paid Information"},
                               {interest, "Special Interest Information"},
                               {dividends, "Dividend Interest Information"},
                               {withholding, "Federal && State Withholding Information"}},
                    .controls = {
                        {.name = "oppPaidInUSDollars", .kind = Kind::YesNo, .frame = foreign, .rowColumn = 16,
                         .tag = "I0_0.1", .caption = "Was the foreign tax paid in U.S. dollars?"},
                        paidAmount,
                        {.name = "sitxNameForgnCurrency", .frame = foreign, .rowColumn = 12,
                         .caption = "What kind of currency was it paid in?", .chars = 20},
                        foreignAmount,
                        {.name = "sidtDateTaxPdorAccrued", .kind = Kind::Date, .frame = foreign, .rowColumn = 7,
                         .tag = "I0_152.190", .caption = "Date tax was paid or accrued:", .dates = {.max = "12/31/2100"},
                         .dateStyle = DateStyle::Various},
                        {.name = "txtNameofForCountry", .frame = foreign, .rowColumn = 11, .tag = "I0_152.188",
                         .caption = "Name of the foreign country imposing the tax:", .chars = 20},
                        // Interest only; the class moves the chosen type's code (the row's column 8).
                        {.name = "cmbSpecialInterestType", .kind = Kind::Combo, .frame = interest, .tag = "I0_0.4",
                         .caption = "Type of special interest:", .manual = true,
                         .entries = {.items = {"Seller-financed mortgage interest", "Penalty for early withdrawal",
                                               "Qualified series EE bond interest", "Nominee interest",
                                               "Original issue discount (OID)", "Accrued interest",
                                               "Amortizable bond premium", "(None)"},
                                     .codes = {"2", "3", "1", "4", "6", "5", "7", ""}}},
                        RowAmount("sicrSpecialInterest", 9, "I0_152.34", "Special interest amount:", interest),
                        {.name = "sitxSSNofBuyer", .kind = Kind::Number, .frame = interest, .rowColumn = 10,
                         .tag = "I0_", .caption = "Social Security Number of payor:"},
                        specialCode,
                        // Dividends only.
                        RowAmount("sicrBondInterestAmt", 8, "I0_152.34", "U.S. Bond interest from 1099-DIV:", dividends),
                        RowAmount("sicrTaxExemptInterestAmt", 9, "I0_152.34", "Tax-Exempt interest from 1099-DIV:",
                                  dividends),
                        RowAmount("sicrFedWH", 17, "I0_", "Federal income tax withheld:", withholding),
                        RowAmount("sicrStateWH", 18, "I0_", "State income tax withheld:", withholding),
                        {.name = "cmbState", .kind = Kind::Combo, .frame = withholding, .tag = "I0_",
                         .caption = "State in which income tax was withheld:", .manual = true},
                        {.name = "chc1AddIntInfo", .kind = Kind::Check, .rowColumn = 15, .tag = "I0_0.22",
                         .caption = " Check if complete"},
                        RowHidden("hdntxtForIncomeCodeInt", 13, "I0_152.187", "Foreign income code:"),
                        RowHidden("hdntxtproformaCode", 14, "I0_0.91"),
                        RowHidden("hdntxtState", 19, "I0_152.33"),
                        RowHidden("hdntxtDetailStatus", 20, "I0_152.187"),
                        RowHidden("hdntxtSpecialInterestType", 0, "I0_0.26"),
                    }}},
    };
}

} // namespace

const FormSpec &frmAddIntInfoSpec()
{
    // Built on the first call and kept until the program ends, so each form can refer to the same
    // declaration without copying it.
    static const FormSpec spec = MakeAddIntInfo();
    return spec;
}

} // namespace Investments
