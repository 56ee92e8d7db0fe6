// The interest and dividend grid: one form for both kinds, one grid each,
// the form showing the kind it was opened for.

#include "Categories/investments/InvestmentsSpecs.h"

#include "platform/values/TaxYear.h"

namespace Investments {

using namespace FormKit;

namespace {

// Where a payer's column prints on its page: its line of the payer's
// block, its left edge (twips) and its caption (none: the column's header,
// as the grid heads it; the row's details, kept in hidden columns, print
// under the words of the payer's dialog, or the grid's where the dialog's
// name two of them alike).
struct PrintedColumn {
    const char *field;
    GridColumnPrint print;
};

// What differs between the interest grid and the dividend grid.
struct IntDivKind {
    const char *grid;
    const char *frame;
    const char *prompt;
    const char *promptLabel;
    const char *amounts[3][2]; // header, field of columns 2 to 4
    double payorWidth;
    // The payer column's width when Married is false. The owner column, 9 wide, is then gone and
    // the payer takes up its room: 25.9 grows to 35 for interest and 18.3 to 27.4 for dividends,
    // so the visible widths add up to about 74 either way.
    double payorWidthSingle;
    double amountWidths[3];
    const char *specialColumns[3][2]; // columns 8 to 10
    bool tenShown;                    // column 10 shown, whole dollars
    const char *otherItems;
    const char *receivedBy;
    const char *cameFrom;
    int form;
    const char *group;
    const char *addedGroupEntry;
    // Column positions, not field names, so adding, removing or moving a column in MakeGrid means
    // checking both lists. Counted from 1, the kinds differ only at column 8: left out for
    // interest, where it holds the type of special interest, and listed for dividends, where it
    // holds U.S. bond interest.
    const char *dataColumns;
    const char *printedFor;
    std::vector<PrintedColumn> printed; // besides the payer, owner, withholding and foreign tax
};

// The columns both pages print alike: the payer first and its owner last,
// as the grid shows them, the withholding and the foreign tax below them
// (whether it was paid in U.S. dollars before its amounts).
const PrintedColumn CommonPrinted[] = {
    {"[Source]", {1, 720}},
    {"[TSJ]", {1, 10500}},
    {"[Federal Withholding]", {2, 3350, "Federal income tax withheld:"}},
    {"[State Withholding]", {2, 4260, "State income tax withheld:"}},
    {"[State Code]", {2, 5170, "State in which income tax was withheld:"}},
    {"[Was Tax Paid In US Dollars]",
     {2, 6080, "Was the foreign tax paid in U.S. dollars?", "frmAddIntInfo.oppPaidInUSDollars"}},
    {"[US Tax Amount]", {2, 6990}},
    {"[Foreign Tax Amount]", {2, 7900}},
    {"[Date Paid/Accrued]", {2, 8810, "Date tax was paid or accrued:"}},
    {"[Type of Foreign Currency]", {2, 9720, "What kind of currency was it paid in?"}},
    {"[Name of Foreign Country Imposing Tax]", {2, 10630, "Name of the foreign country imposing the tax:"}},
};

// Finds the column by its field rather than its position, because the same field can stand in
// different places: [State NonTaxable] is column 4 for interest and column 9 for dividends. The
// text must match exactly, brackets included. An entry with no matching column changes nothing and
// raises no error, and a second entry for the same field replaces the first.
void Print(std::vector<GridColumnSpec> &columns, const PrintedColumn &printed)
{
    for (GridColumnSpec &column : columns)
        if (column.field == QLatin1String(printed.field))
            column.print = printed.print;
}

// Keeps a value in the row without showing it, so no width is given. The cell is Text unless the
// caller says otherwise: the withholding and prior year columns pass Amount, and the last column
// passes Check.
GridColumnSpec HiddenColumn(const char *header, const char *field, GridCell cell = GridCell::Text)
{
    return {.cell = cell, .header = header, .field = field, .hidden = true};
}

// The order of the pushes is the column numbering. Both kinds get 25 columns, with the amounts at
// 2 to 4, the kind's special columns at 8 to 10 and the details button at 21, the number
// frmIntDiv::ButtonColumn holds. A column added before the button would move it off that number
// and shift the positions in dataColumns as well.
GridSpec MakeGrid(const IntDivKind &kind)
{
    std::vector<GridColumnSpec> columns{
        {.cell = GridCell::Text, .header = "Name of Payor", .width = kind.payorWidth, .field = "[Source]",
         .looks = {{{Flag::Married, false}, kind.payorWidthSingle}}},
    };
    // Index 0 becomes column 2, so for dividends i = 1 gives column 3, "Total Capital Gain
    // Distributions", 10 wide.
    for (int i = 0; i < 3; ++i)
        columns.push_back({GridCell::Amount, kind.amounts[i][0], kind.amountWidths[i], kind.amounts[i][1]});
    columns.push_back(HiddenColumn("Amount of Tax Paid in U.S. Dollars", "[US Tax Amount]"));
    columns.push_back(HiddenColumn("Amount of Tax Paid in Foreign Currency", "[Foreign Tax Amount]"));
    columns.push_back(HiddenColumn("Date Tax was Paid or Accrued", "[Date Paid/Accrued]"));
    columns.push_back(HiddenColumn(kind.specialColumns[0][0], kind.specialColumns[0][1]));
    columns.push_back(HiddenColumn(kind.specialColumns[1][0], kind.specialColumns[1][1]));
    // One column is pushed in either case, so everything after it keeps its number. For dividends
    // it is a visible amount, 10 wide; for interest it is the payor's Social Security number, kept
    // hidden.
    if (kind.tenShown)
        columns.push_back({GridCell::Amount, kind.specialColumns[2][0], 10, kind.specialColumns[2][1]});
    else
        columns.push_back(HiddenColumn(kind.specialColumns[2][0], kind.specialColumns[2][1]));
    columns.push_back(HiddenColumn("Name of the Foreign Country Imposing the Tax", "[Name of Foreign Country Imposing Tax]"));
    columns.push_back(HiddenColumn("Type of Foreign Currency", "[Type of Foreign Currency]"));
    columns.push_back(HiddenColumn("Foreign Income Code", "[Foreign Income Code]"));
    columns.push_back(HiddenColumn("Proformaed Income Code", "[Was Foreign Income Code Proformaed]"));
    columns.push_back(HiddenColumn("Completion Status", "[Did you have special/dividend interest?]"));
    columns.push_back(HiddenColumn("Is it US Dollars", "[Was Tax Paid In US Dollars]"));
    columns.push_back(HiddenColumn("Fed W/H", "[Federal Withholding]", GridCell::Amount));
    columns.push_back(HiddenColumn("State W/H", "[State Withholding]", GridCell::Amount));
    columns.push_back(HiddenColumn("State", "[State Code]"));
    columns.push_back(HiddenColumn("Detail Status", "[Detail Status]"));
    columns.push_back({GridCell::Detail, kind.otherItems, 8, "Button"});
    columns.push_back({.cell = GridCell::Owner, .header = kind.receivedBy, .width = 9, .field = "[TSJ]",
                       .shownWhen = {Flag::Married}});
    columns.push_back(HiddenColumn("Prior Year Amount", "[Prior]", GridCell::Amount));
    columns.push_back(HiddenColumn("Form B-4", "[Form B-4 Reference Number]"));
    columns.push_back(HiddenColumn("Table Source", kind.cameFrom, GridCell::Check));
    // Runs once all columns exist, since Print can only mark columns already in the list, and
    // before the list is moved into the GridSpec. The kind's own entries come second and would win
    // over a common one for the same field; as the tables stand, no field is in both.
    for (const PrintedColumn &printed : CommonPrinted)
        Print(columns, printed);
    for (const PrintedColumn &printed : kind.printed)
        Print(columns, printed);
    // Both grids name the same Complete box, Delete button and prior year label, and both sit on
    // panel 0, the one panel MakeIntDiv declares. The names that must differ come from kind. The
    // local columns list has been moved from here, so nothing may read it after this.
    return GridSpec{
        .panel = 0,
        .name = kind.grid,
        .tag = "I0_152.Z",
        .frame = kind.frame,
        .prompt = kind.prompt,
        .promptLabel = kind.promptLabel,
        .columns = std::move(columns),
        .rows = 20,
        .minRows = 20,
        .shownRows = 12,
        .complete = {.box = "chc1IntDiv", .tag = "I0_0.10"},
        .removeAll = {.button = "cmdDelete"},
        .dataColumns = kind.dataColumns,
        .alias = {.form = kind.form, .group = kind.group, .addedGroupEntry = kind.addedGroupEntry},
        .prior = {.field = "[Prior]", .label = "lblPriorIntDiv", .caption = "Prior year amount:"},
        .print = {.page = kind.printedFor},
    };
}

// On the first printed line the columns between payer and owner start 1350 twips apart, from 3600
// to 9000. On the second line the two interest fields, at 720 and 2150, use the room before the
// common columns begin at 3350.
const IntDivKind Interest{
    .grid = "ssIntDiv",
    .frame = "fraInterest",
    .prompt = "Note: If selected, the Details button in the \"Other Interest Items\" column will take you to a dialog "
              "that will allow you to report your \"special interest\" such as seller-financed mortgage interest, "
              "forfeited interest, qualified series EE bond interest, nominee interest, original issue discount, "
              "accrued interest or amortizable bond premium.  There is also a place to report your foreign taxes "
              "paid and withholding information.",
    .promptLabel = "lblIntDivSSHeader",
    .amounts = {{"Savings and Loans, Banks, and Other Interest", "[Savings/Loans Bank and Other]"},
                {"U.S. Bonds and Obligations Interest", "[US Bonds and Obligations]"},
                {"Tax-Exempt Interest", "[State NonTaxable]"}},
    .payorWidth = 25.9,
    .payorWidthSingle = 35,
    .amountWidths = {11, 10, 10},
    .specialColumns = {{"Type of Special Interest", "[Special Interest Code]"},
                       {"Special Interest Amount", "[Special Interest]"},
                       {"Social Security Number of Payor", "[Soc Sec Number of Home Buyer]"}},
    .tenShown = false,
    .otherItems = "Other Interest Items",
    .receivedBy = "Interest Received By",
    .cameFrom = "[Came From 157]",
    .form = 152,
    .group = "Interest Income",
    .addedGroupEntry = "1099-INT Group ID",
    .dataColumns = "1-6,9-14,16,21-23",
    .printedFor = "frmInvestmt.cmdIntInc",
    .printed = {{"[Savings/Loans Bank and Other]", {1, 3600}},
                {"[US Bonds and Obligations]", {1, 4950}},
                {"[State NonTaxable]", {1, 6300}},
                {"[Special Interest]", {1, 7650, "Special Interest"}},
                {"[Prior]", {1, 9000, YearCaption(1)}},
                {"[Special Interest Code]",
                 {2, 720, "Type of special interest", "frmAddIntInfo.cmbSpecialInterestType"}},
                {"[Soc Sec Number of Home Buyer]", {2, 2150, "Social Security Number of payor:"}}},
};

// One more column prints on the first line than for interest, so the step is 1200 twips instead of
// 1350: 3600, 4800, 6000, 7200, 8400 and 9600, with the owner at 10500. Tax-exempt interest is a
// hidden detail here and moves to the second line.
const IntDivKind Dividends{
    .grid = "ssIntDivDiv",
    .frame = "fraDividends",
    .prompt = "Note: If selected, the Details button in the \"Other Dividend Items\" column will take you to a dialog "
              "that will allow you to report your U.S. Bond interest and Tax-Exempt interest.  There is also a place "
              "to report your foreign taxes paid and withholding information.",
    .promptLabel = "lblIntDivSSHeaderDiv",
    .amounts = {{"Ordinary Dividends", "[Ordinary Dividends]"},
                {"Total Capital Gain Distributions", "[Total Capital Gain Distribution]"},
                {"28% Rate Gain", "[28% Capital Gain Distribution]"}},
    .payorWidth = 18.3,
    .payorWidthSingle = 27.4,
    .amountWidths = {9.5, 10, 9},
    .specialColumns = {{"U.S. Bond Interest from 1099-DIV", "[US Bond Interest Amount or Percent]"},
                       {"Tax-Exempt Interest from 1099-DIV", "[State NonTaxable]"},
                       {"Nontaxable Distributions", "[NonTaxable Dividends]"}},
    .tenShown = true,
    .otherItems = "Other Dividend Items",
    .receivedBy = "Dividend Received By",
    .cameFrom = "[Came From 158]",
    .form = 153,
    .group = "Dividend Income",
    .addedGroupEntry = "1099-DIV Group ID",
    .dataColumns = "1-6,8-14,16,21-23",
    .printedFor = "frmInvestmt.cmdDivInc",
    .printed = {{"[Ordinary Dividends]", {1, 3600}},
                {"[Total Capital Gain Distribution]", {1, 4800}},
                {"[28% Capital Gain Distribution]", {1, 6000}},
                {"[NonTaxable Dividends]", {1, 7200}},
                {"[US Bond Interest Amount or Percent]", {1, 8400, "U.S. Bond Interest"}},
                {"[Prior]", {1, 9600, YearCaption(1)}},
                {"[State NonTaxable]", {2, 720, "Tax-exempt interest (1099-DIV)"}}},
};

FormSpec MakeIntDiv()
{
    // Opened for interest (detail number 1, help 50110) or dividends
    // (10000, 50210); the form's class shows that kind's grid.
    return FormSpec{
        .name = "frmIntDiv",
        .caption = "Interest/Dividend Income",
        .handBack = DetailHandBack::PublicStatus,
        .panels = {{.index = 0, .caption = "Interest/Dividend Income", .handMade = "picIntDiv"}},
        .grids = {MakeGrid(Interest), MakeGrid(Dividends)},
    };
}

} // namespace

const FormSpec &frmIntDivSpec()
{
    // Built on the first call and shared by later ones; a local static lives until the program
    // ends, so callers may keep the reference. Interest and Dividends hold vectors and are set up
    // at program start, so the first call must come after that, not from another file's static
    // initializer.
    static const FormSpec spec = MakeIntDiv();
    return spec;
}

} // namespace Investments
