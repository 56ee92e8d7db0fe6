// A sheet's printed page.

#include "tests/tools/print-definitions/PrintDefinitionFixtures.h"

#include "PLPrint/ItemValues.h"
#include "PLPrint/PrintJobState.h"

#include <gtest/gtest.h>

using namespace FormKit;
using namespace PrintDefinitionTest;

namespace {

// A sheet prints its columns; of two groups (a TAB between them), the fixed
// lines of the first with their captions and the free lines of the second.
TEST(PrintDefinitionGenerator, SheetsPrintTheirFixedAndFreeLines)
{
    // Group Income has three captioned lines, but the third starts with an asterisk and isn't
    // among the two fixed lines counted in the distance checked below. Group "Other, Misc" has one
    // row, numbered 101 and without a caption, which stands for its free lines.
    TemplateTable info = Table(QStringLiteral("Form Info"),
                               {{QStringLiteral("Form Number"), dbInteger}, {QStringLiteral("Group Name"), dbText},
                                {QStringLiteral("Group ID"), dbLong}, {QStringLiteral("Caption"), dbText},
                                {QStringLiteral("Repeater Line #"), dbInteger}});
    info.rowColumns = QStringList{QStringLiteral("Form Number"), QStringLiteral("Group Name"), QStringLiteral("Group ID"),
                                  QStringLiteral("Caption"), QStringLiteral("Repeater Line #")};
    info.rows = {{"950", "Income", "9501", "Rents received", "1"},
                 {"950", "Income", "9502", "Royalties", "2"},
                 {"950", "Income", "9503", "*hidden", "3"},
                 {"950", "Other, Misc", "9504", QString(), "101"}};
    // This table has no field named No Such Field, so the sheet's third column has nothing to
    // read.
    const TemplateTable rents = Table(QStringLiteral("Form 950"),
                                      {{QStringLiteral("Group Name"), dbText}, {QStringLiteral("Group ID"), dbInteger},
                                       {QStringLiteral("Entity"), dbLong}, {QStringLiteral("Description"), dbText},
                                       {QStringLiteral("Amount"), dbCurrency}});
    FormSpec form = Employment();
    // The group names are split at the TAB alone, since the second name holds a comma of its own.
    // The criteria's %1 stands for a value known only when the sheet is opened.
    form.sheets = {{.name = "cmdRents", .caption = "Rents - [%1]", .formNumber = 950, .groups = "Income\tOther, Misc",
                    .criteria = "[Entity] = %1",
                    .columns = {{"Text", "Description", "[Description]", 40}, {"Amount", "Amount", "[Amount]", 12},
                                {"Text", "Gone", "[No Such Field]", 12}}}};
    // The button's `opens` must equal the sheet's name: it ties the sheet to panel 0, whose page
    // the sheet's page is then attached to.
    form.panels[0].controls.push_back({.name = "cmdRents", .kind = Kind::Detail, .field = "*", .opens = "cmdRents"});
    PrintDefinitionGenerator generator({info, rents});
    generator.AddForm(form, {&form});

    const auto groups = Of(generator.groupRows(), QStringLiteral("frmTest.cmdRents"));
    // Stops the test here on a wrong count, because the checks below index both groups.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].value(QStringLiteral("Group Name")), QStringLiteral("Income"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Canned Field Name")), QStringLiteral("Canned Caption"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Form Number")), QStringLiteral("950"));
    EXPECT_EQ(groups[1].value(QStringLiteral("Group Name")), QStringLiteral("Other, Misc"));
    EXPECT_FALSE(groups[1].contains(QStringLiteral("Canned Field Name")));
    EXPECT_EQ(groups[1].value(QStringLiteral("Form Number")), QStringLiteral("950")) << "its free rows' Group ID";
    // Only the two columns that exist are tested, joined by OR, so a row with just an amount still
    // prints. Appending '' makes a null field compare as an empty one.
    EXPECT_EQ(groups[1].value(QStringLiteral("Other Criteria")),
              QStringLiteral("(([Form 950].[Description] & '') <> '' OR ([Form 950].[Amount] & '') <> '')"))
        << "the opener's entity left to the print-out";
    // The free lines start below the two fixed ones and the line after them.
    int cannedTop = 0, freeTop = 0;
    QStringList fields;
    for (const auto &item : Of(generator.itemRows(), QStringLiteral("frmTest.cmdRents"))) {
        fields << item.value(QStringLiteral("Field Name"));
        // Both positions start at 0 and the last matching item sets them, so if neither item is
        // found the difference is 0 and the check below fails.
        if (item.value(QStringLiteral("Field Name")) == QLatin1String("Canned Caption"))
            cannedTop = item.value(QStringLiteral("Top")).toInt();
        if (item.value(QStringLiteral("Field Name")) == QLatin1String("Description"))
            freeTop = item.value(QStringLiteral("Top")).toInt();
    }
    // Two fixed lines and the line after them, each 260 high, make 780; counting the hidden
    // caption too would make it 1040.
    EXPECT_EQ(freeTop - cannedTop, 3 * 260);
    EXPECT_FALSE(fields.contains(QStringLiteral("No Such Field")));
    // The first order row is for the panel's own page, the second attaches the sheet's page to it.
    ASSERT_EQ(generator.orderRows().size(), 2);
    EXPECT_EQ(generator.orderRows()[1].value(QStringLiteral("Attachment")), QStringLiteral("frmTest.cmdRents"));
}

// A sheet's date column prints as a date, also over a field kept as text.
TEST(PrintDefinitionGenerator, SheetDateColumnsPrintAsDates)
{
    FormSpec form = Employment();
    // Both columns ask for the same date format, so the kind of field beneath is what differs
    // between them.
    form.sheets = {{.name = "cmdSold", .caption = "Sold", .formNumber = 900, .groups = "Wages",
                    .columns = {{"M/D/Y", "Date Sold", "[Employer]", 10}, {"M/D/Y", "Paid", "[Paid]", 10}}}};
    form.panels[0].controls.push_back({.name = "cmdSold", .kind = Kind::Detail, .field = "*", .opens = "cmdSold"});
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    PrintJobState job;
    // The same stored text goes through each column's token, so 2001-11-02 comes out as 11/02/2001
    // only if that token carries the date format.
    for (const char *field : {"Employer", "Paid"})
        EXPECT_EQ(GetEnumValue(job, ItemToken(generator, QStringLiteral("frmTest.cmdSold"), QLatin1String(field)),
                               QStringLiteral("2001-11-02")),
                  QStringLiteral("11/02/2001"))
            << field;
}

} // namespace
