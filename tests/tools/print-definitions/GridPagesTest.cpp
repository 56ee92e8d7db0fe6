// A grid's printed page.

#include "tests/tools/print-definitions/PrintDefinitionFixtures.h"

#include "PLPrint/ItemValues.h"
#include "PLPrint/PrintJobState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace FormKit;
using namespace PrintDefinitionTest;

namespace {

// The pages the sections attach.
QStringList Attachments(const PrintDefinitionGenerator &generator)
{
    QStringList attached;
    for (const auto &row : generator.orderRows())
        attached << row.value(QStringLiteral("Attachment"));
    return attached;
}

// A page's items, a line each: those columns' cells joined by "|".
std::string ItemCells(const PrintDefinitionGenerator &generator, const QString &page,
                      std::initializer_list<const char *> columns)
{
    QStringList items;
    for (const auto &row : Of(generator.itemRows(), page)) {
        QStringList cells;
        for (const char *column : columns)
            cells << row.value(QLatin1String(column));
        items << cells.join(QLatin1Char('|'));
    }
    return items.join(QLatin1Char('\n')).toStdString();
}

// A grid printed for the button its form's class opens it from: a page of
// that name attached where the button's form prints, the columns' captions
// (each printed above its values printed) above a rule, each row holding
// more than its owner a line; amounts right-aligned, the owner as the
// person. The columns of a row's second line, its details, print on a page
// of their own attached after it, titled by the button's column: the row's
// first column on a line, its details in italics on the next, for a row
// holding a detail; a coded column as its list's entry.
TEST(PrintDefinitionGenerator, AGridPrintsItsRowsOnItsButtonsPage)
{
    FormSpec form = Employment();
    form.panels[0].controls.push_back({.name = "cmdGrid", .kind = Kind::Detail, .field = "*", .refusalName = "Wage Grid"});
    const FormSpec kinds{.name = "frmTestKinds",
                         .panels = {{.index = 0,
                                     .controls = {{.name = "cmbKind", .kind = Kind::Combo, .manual = true,
                                                   .entries = {.items = {"Cash", "Check", "(None)"},
                                                               .codes = {"C", "K", ""}}}}}}};
    const FormSpec grid{
        .name = "frmTestGrid",
        .caption = "Wage Grid",
        .panels = {{.index = 0, .handMade = "picGrid"}},
        .grids = {{.name = "ssWages",
                   .columns = {{.header = "Employer", .field = "[Employer]", .print = {1, 720, "Paid by"}},
                               {.cell = GridCell::Owner, .header = "Whose", .field = "[TSJ]", .print = {1, 4000}},
                               {.cell = GridCell::Amount, .header = "Wages", .field = "[Wages]", .print = {1, 6000}},
                               {.header = "Paid", .field = "[Paid]", .hidden = true},
                               {.header = "Kind", .field = "[Pay Kind]", .hidden = true,
                                .print = {2, 720, QString(), "frmTestKinds.cmbKind"}},
                               {.cell = GridCell::Amount, .header = "Prior", .field = "[Wages - P]", .hidden = true,
                                .print = {1, 9000, "2000"}},
                               {.cell = GridCell::Detail, .header = "More Wage Items", .field = "Button"}},
                   .alias = {.form = 900, .group = "Wages"},
                   .prior = {.field = "[Wages - P]"},
                   .print = {.page = "frmTest.cmdGrid"}}}};
    PrintDefinitionGenerator generator(MasterTemplate());
    const QList<const FormSpec *> all{&form, &grid, &kinds};
    for (const FormSpec *spec : all)
        generator.AddForm(*spec, all);

    const QStringList attached = Attachments(generator);
    EXPECT_EQ(attached.indexOf(QStringLiteral("frmTest.cmdGrid.Details")), attached.indexOf(QStringLiteral("frmTest.cmdGrid")) + 1)
        << attached.join(QLatin1Char(' ')).toStdString();

    const auto groups = Of(generator.groupRows(), QStringLiteral("frmTest.cmdGrid"));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].value(QStringLiteral("Table Name")), QStringLiteral("Form 900"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Group Name")), QStringLiteral("Wages"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Other Criteria")).toStdString(), "([Employer] & [Wages] & [Wages - P] & '') <> ''");
    EXPECT_EQ(groups[0].value(QStringLiteral("Lines/Sheet")), QStringLiteral("45"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Line Spacing")), QStringLiteral("260"));
    const auto details = Of(generator.groupRows(), QStringLiteral("frmTest.cmdGrid.Details"));
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(details[0].value(QStringLiteral("Other Criteria")).toStdString(), "([Pay Kind] & '') <> ''");
    // A row's details take two lines: their words wrap onto the second.
    EXPECT_EQ(details[0].value(QStringLiteral("Line Spacing")), QStringLiteral("780"));

    // Group, field or caption, token, control type, left, top, right, size, italic.
    EXPECT_EQ(ItemCells(generator, QStringLiteral("frmTest.cmdGrid"),
                        {"Group ID", "Field Name", "Caption", "Enum", "Control Type", "Left", "Top", "Right", "Size", "Italic"}),
              QStringList({
                  "0||Employment - Wage Grid|Title|64|720|1560|11520|12|False",
                  "0||Paid by|ColumnHeading:1/employer|256|720|2200|3900|9|False",
                  "0||Whose|ColumnHeading:1/tsj|256|4000|2200|5900|9|False",
                  "0||Wages|ColumnHeading:1/wages|288|6000|2200|8900|9|False",
                  "0||2000|ColumnHeading:1/wages - p|288|9000|2200|11520|9|False",
                  "0||1||1|720|2480|11520|9|False",
                  "1|Employer|||128|720|2600|3900|9|False",
                  "1|TSJ||TSJCode|128|4000|2600|5900|9|False",
                  "1|Wages|||160|6000|2600|8900|9|False",
                  "1|Wages - P|||160|9000|2600|11520|9|False",
              }).join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(ItemCells(generator, QStringLiteral("frmTest.cmdGrid.Details"),
                        {"Group ID", "Field Name", "Caption", "Enum", "Control Type", "Left", "Top", "Right", "Size", "Italic"}),
              QStringList({
                  "0||Employment - Wage Grid - More Wage Items|Title|64|720|1560|11520|12|False",
                  "0||Paid by|ColumnHeading:1/employer|256|720|2200|3900|9|False",
                  "0||Kind|ColumnHeading:1/pay kind|256|720|2480|11520|9|True",
                  "0||1||1|720|2760|11520|9|False",
                  "1|Employer|||128|720|2840|3900|9|False",
                  "1|Pay Kind||C,Cash,K,Check|256|720|3080|11520|9|True",
              }).join(QLatin1Char('\n')).toStdString());
}

// A column's caption is as deep as the print-out wraps it in its type: in
// 1,100 twips "Capital Gain Distributions" takes two lines of bold 9-point
// text, the italic "Foreign tax" (a detail, on the details' page) one; the
// rule and the rows follow.
TEST(PrintDefinitionGenerator, GridCaptionsAreAsDeepAsTheyPrint)
{
    FormSpec form = Employment();
    form.panels[0].controls.push_back({.name = "cmdGrid", .kind = Kind::Detail, .field = "*", .refusalName = "Gains"});
    const FormSpec grid{
        .name = "frmTestGrid",
        .caption = "Gains",
        .panels = {{.index = 0, .handMade = "picGrid"}},
        .grids = {{.name = "ssGains",
                   .columns = {{.header = "Capital Gain Distributions", .field = "[Wages]", .print = {1, 720, {}, {}, {}, 1820}},
                               {.header = "Foreign tax", .field = "[Paid]", .print = {2, 720, {}, {}, {}, 1820}}},
                   .alias = {.form = 900, .group = "Wages"},
                   .print = {.page = "frmTest.cmdGrid"}}}};
    PrintDefinitionGenerator generator(MasterTemplate());
    const QList<const FormSpec *> all{&form, &grid};
    for (const FormSpec *spec : all)
        generator.AddForm(*spec, all);
    EXPECT_EQ(ItemCells(generator, QStringLiteral("frmTest.cmdGrid.Details"), {"Field Name", "Caption", "Top", "Bottom"}),
              QStringList({
                  "|Employment - Gains|1560|1860",
                  "|Capital Gain Distributions|2200|2660",
                  "|Foreign tax|2700|2940",
                  "|1|2980|2980",
                  "Wages||3060|3280",
                  "Paid||3300|3740",
              }).join(QLatin1Char('\n')).toStdString());
}

// A grid whose form's class keeps two of its rows to a record prints on its
// own panel's page, attached where its form is: a record's rows a line each,
// the columns' fields taking the row's place, a row's caption numbered as
// the grid numbers it beside its payment, a date beside its payment alone,
// a record holding only dates left out.
TEST(PrintDefinitionGenerator, AGridKeptSeveralRowsToARecordPrintsThemALineEach)
{
    const FormSpec form = Employment();
    const FormSpec detail{
        .name = "frmTestDetail",
        .caption = "Paid Wages",
        .panels = {{.index = 0, .handMade = "picGrid"}},
        .grids = {{.name = "ss",
                   .columns = {{.cell = GridCell::Caption, .header = "Description", .width = 10,
                                .print = {.line = 1, .left = 720, .right = 4500}},
                               {.cell = GridCell::Amount, .header = "Amount",
                                .print = {.line = 1, .left = 4700, .field = "Pay %1", .right = 6300}},
                               {.cell = GridCell::Date, .header = "Date",
                                .print = {.line = 1, .left = 6600, .caption = "Date paid", .field = "Date %1", .right = 8200}}},
                   .rows = 6,
                   .rowCaption = "Pay %1",
                   .print = {.page = "frmTestDetail.0",
                             .source = "SELECT * FROM [Form 901] WHERE [Group Name] = 'Paid'",
                             .rowsPerRecord = 2}}}};
    PrintDefinitionGenerator generator(MasterTemplate());
    const QList<const FormSpec *> all{&form, &detail};
    for (const FormSpec *spec : all)
        generator.AddForm(*spec, all);

    EXPECT_TRUE(Attachments(generator).contains(QStringLiteral("frmTestDetail.0")));
    const auto groups = Of(generator.groupRows(), QStringLiteral("frmTestDetail.0"));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].value(QStringLiteral("Table Name")), QStringLiteral("Form 901"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Group Name")), QStringLiteral("Paid"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Other Criteria")).toStdString(), "([Pay 1] & [Pay 2] & '') <> ''");
    EXPECT_EQ(groups[0].value(QStringLiteral("Lines/Sheet")), QStringLiteral("3")) << "six rows, two to a record";
    EXPECT_EQ(groups[0].value(QStringLiteral("Line Spacing")), QStringLiteral("520"));

    EXPECT_EQ(ItemCells(generator, QStringLiteral("frmTestDetail.0"),
                        {"Group ID", "Field Name", "Caption", "Enum", "Control Type", "Left", "Top", "Right", "Bottom", "Size",
                         "Weight"}),
              QStringList({
                  "0||Employment - Paid Wages|Title|64|720|1560|11520|1860|12|700",
                  "0||Description|ColumnHeading:1/pay 1|1/pay 2|256|720|2200|4500|2440|9|700",
                  "0||Amount|ColumnHeading:1/pay 1|1/pay 2|288|4700|2200|6300|2440|9|700",
                  "0||Date paid|ColumnHeading:1/date 1|1/date 2|256|6600|2200|8200|2440|9|700",
                  "0||1||1|720|2480|8200|2480|9|400",
                  "1|Pay 1|Pay {[Row Place]*2-1}|FilledCaption|128|720|2600|4500|2820|9|400",
                  "1|Pay 1|||160|4700|2600|6300|2820|9|400",
                  "1|Date 1|Beside:Pay 1|Formatmm/dd/yyyy|128|6600|2600|8200|2820|9|400",
                  "1|Pay 2|Pay {[Row Place]*2}|FilledCaption|128|720|2860|4500|3080|9|400",
                  "1|Pay 2|||160|4700|2860|6300|3080|9|400",
                  "1|Date 2|Beside:Pay 2|Formatmm/dd/yyyy|128|6600|2860|8200|3080|9|400",
              }).join(QLatin1Char('\n')).toStdString());
}

// A category panel's grid with canned lines prints them first, each with its
// caption, then the client's own lines under the grid's heading; a pair of
// columns (this year's amount and the prior year's) stands under its
// caption.
TEST(PrintDefinitionGenerator, AGridsCannedLinesPrintBeforeItsOwnUnderPairedCaptions)
{
    FormSpec form = Employment();
    form.panels[1].handMade = "picGrid";
    form.grids = {{.panel = 1,
                   .name = "ss",
                   .tag = "Other costs",
                   .columns = {{.header = "Description", .field = "[Description]", .print = {.line = 1, .left = 720}},
                               {.cell = GridCell::Amount, .header = "Amount", .field = "[Amount - T]",
                                .print = {.line = 1, .left = 5000, .caption = "2001", .over = "Taxpayer"}},
                               {.cell = GridCell::Amount, .field = "[Prior - T]", .hidden = true,
                                .print = {.line = 1, .left = 6090, .caption = "2000"}}},
                   .table = "[Work]",
                   .formNumber = 902,
                   .groups = "Costs",
                   .prior = {.pairs = "2/3"},
                   .print = {.page = "frmTest.1"}}};
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});

    QStringList ordered;
    for (const auto &row : generator.orderRows())
        ordered << row.value(QStringLiteral("Print Form"));
    EXPECT_TRUE(ordered.contains(QStringLiteral("frmTest.1"))) << "the panel takes its place in the section";
    const auto groups = Of(generator.groupRows(), QStringLiteral("frmTest.1"));
    ASSERT_EQ(groups.size(), 2);
    for (const auto &group : groups) {
        EXPECT_EQ(group.value(QStringLiteral("Table Name")), QStringLiteral("Work"));
        EXPECT_EQ(group.value(QStringLiteral("Group Name")), QStringLiteral("Costs"));
        EXPECT_EQ(group.value(QStringLiteral("Form Number")), QStringLiteral("902"));
        EXPECT_EQ(group.value(QStringLiteral("Line Spacing")), QStringLiteral("260"));
    }
    EXPECT_EQ(groups[0].value(QStringLiteral("Canned Field Name")), QStringLiteral("Canned Caption"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Lines/Sheet")), QStringLiteral("1"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Other Criteria")).toStdString(),
              "([Work].[Amount - T] & [Work].[Prior - T] & '') <> ''");
    EXPECT_FALSE(groups[1].contains(QStringLiteral("Canned Field Name")));
    EXPECT_EQ(groups[1].value(QStringLiteral("Lines/Sheet")), QStringLiteral("40"));
    EXPECT_EQ(groups[1].value(QStringLiteral("Other Criteria")).toStdString(),
              "([Description] & [Amount - T] & [Prior - T] & '') <> ''");

    EXPECT_EQ(ItemCells(generator, QStringLiteral("frmTest.1"),
                        {"Group ID", "Field Name", "Caption", "Control Type", "Left", "Top", "Right", "Bottom", "Size",
                         "Weight"}),
              QStringList({
                  "0||Employment - Empty|64|720|1560|11520|1860|12|700",
                  "0||Description|256|720|2200|4900|2640|9|700",
                  "0||Taxpayer|64|5000|2200|11520|2420|9|700",
                  "0||2001|32|5000|2440|5990|2660|9|700",
                  "0||2000|32|6090|2440|11520|2660|9|700",
                  "0||1|1|720|2720|11520|2720|9|400",
                  "1|Canned Caption||128|720|2800|4900|3020|9|400",
                  "1|Amount - T||160|5000|2800|5990|3020|9|400",
                  "1|Prior - T||160|6090|2800|11520|3020|9|400",
                  "0||Other costs|128|720|3580|4900|3800|9|700",
                  "2|Description||128|720|3840|4900|4060|9|400",
                  "2|Amount - T||160|5000|3840|5990|4060|9|400",
                  "2|Prior - T||160|6090|3840|11520|4060|9|400",
              }).join(QLatin1Char('\n')).toStdString());
}

// The interest page's details print a special interest's type by the code its row keeps.
TEST(PrintDefinitionGenerator, InterestRowsPrintTheirSpecialInterestType)
{
    const QString token = ItemToken(CatalogueGenerator(), QStringLiteral("frmInvestmt.cmdIntInc.Details"),
                                    QStringLiteral("Special Interest Code"));
    PrintJobState job;
    EXPECT_EQ(GetEnumValue(job, token, QStringLiteral("2")).toStdString(), "Seller-financed mortgage interest");
    EXPECT_EQ(GetEnumValue(job, token, QStringLiteral("7")).toStdString(), "Amortizable bond premium");
}

} // namespace
