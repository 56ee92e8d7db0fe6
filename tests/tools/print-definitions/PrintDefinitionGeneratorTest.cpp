// The print definitions generated from the declared forms, merged with the hand-written ones.

#include "tests/tools/print-definitions/PrintDefinitionFixtures.h"

#include "Categories/miscellaneous/MiscellaneousSpecs.h"
#include "PLPrint/ItemValues.h"
#include "PLPrint/PrintJobState.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace FormKit;
using namespace PrintDefinitionTest;

namespace {

// The instruction the generator writes into an item's Enum is the one the
// page layout reads back from it.
TEST(PrintInstruction, IsReadAsWritten)
{
    using Role = PrintInstruction::Role;
    const PrintInstruction written[] = {
        QStringLiteral("TSJCode"),
        Role::Title,
        Role::Caption,
        PrintInstruction(Role::FilledCaption, QStringLiteral("Y,Yes,N,No")),
        PrintInstruction::FilledAny({QStringLiteral("Prior"), QStringLiteral("TS")}, {QString(), QStringLiteral("TSJCode")},
                                    QStringLiteral("DepCode")),
        PrintInstruction(Role::ColumnHeading, {{2, QStringLiteral("savings/loans bank and other")}, {3, QStringLiteral("prior")}}),
        Role::Heading,
    };
    for (const PrintInstruction &instruction : written) {
        const QString text = instruction.Enum();
        const PrintInstruction read = PrintInstruction::Read(text, QString());
        EXPECT_EQ(read.role, instruction.role) << text.toStdString();
        EXPECT_EQ(read.valueToken, instruction.valueToken) << text.toStdString();
        EXPECT_EQ(read.alsoFields, instruction.alsoFields) << text.toStdString();
        EXPECT_EQ(read.alsoTokens.join(QLatin1Char('|')), instruction.alsoTokens.join(QLatin1Char('|'))) << text.toStdString();
        ASSERT_EQ(read.heads.size(), instruction.heads.size()) << text.toStdString();
        for (qsizetype i = 0; i < read.heads.size(); ++i)
            EXPECT_EQ(read.heads[i].Key(), instruction.heads[i].Key()) << text.toStdString();
        EXPECT_EQ(read.Enum(), text);
    }
}

// A page's key is written as its print form's name, and keys are equal
// where their names are, letter case ignored.
TEST(PageKey, IsWrittenAsItsPrintFormsName)
{
    const PageKey opener = PageKey::Panel(QStringLiteral("frmVehicles"), 0).OfKind(3);
    EXPECT_EQ(PageKey::Panel(QStringLiteral("frmCarExp"), 1).PrintedFor(opener).Text(), QStringLiteral("frmCarExp.1@frmVehicles.0#3"));
    EXPECT_EQ(PageKey(QStringLiteral("frmInvestmt"), QStringLiteral("cmdIntInc")).Details().Text(),
              QStringLiteral("frmInvestmt.cmdIntInc.Details"));
    EXPECT_EQ(PageKey::Named(QStringLiteral("State.35")), PageKey(QStringLiteral("state"), QStringLiteral("35")));
    EXPECT_NE(PageKey::Panel(QStringLiteral("frmCarExp"), 1), PageKey::Panel(QStringLiteral("frmCarExp"), 1).PrintedFor(opener));
    // Found as a hash's key whatever the letter case of its parts and its opener's.
    const QSet<PageKey> pages{PageKey::Panel(QStringLiteral("frmCarExp"), 1).PrintedFor(opener).Details()};
    EXPECT_TRUE(pages.contains(
        PageKey::Panel(QStringLiteral("FRMCAREXP"), 1).PrintedFor(PageKey::Panel(QStringLiteral("frmvehicles"), 0).OfKind(3)).Details()));
    EXPECT_FALSE(pages.contains(PageKey::Panel(QStringLiteral("frmCarExp"), 1).PrintedFor(opener.OfKind(2)).Details()));
    EXPECT_TRUE(PageKey().Text().isEmpty() && PageKey().IsNull());
}

TEST(PrintDefinitionGenerator, LaysOutPanelsListsAndDetailForms)
{
    const FormSpec form = Employment();
    const FormSpec detail = Detail();
    PrintDefinitionGenerator generator(MasterTemplate());
    const QList<const FormSpec *> all{&form, &detail};
    generator.AddForm(form, all);
    generator.AddForm(detail, all);

    // The list's rows repeat as a block; the stored answer is a yes/no group,
    // its caption in a group of one row where it is answered.
    const auto groups = Of(generator.groupRows(), QStringLiteral("frmTest.0"));
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].value(QStringLiteral("Table Name")), QStringLiteral("Cmp/YN"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Lines/Sheet")), QStringLiteral("1"));
    EXPECT_EQ(groups[1].value(QStringLiteral("Table Name")), QStringLiteral("Panel Status"));
    EXPECT_TRUE(groups[1].value(QStringLiteral("Other Criteria")).contains(QLatin1String("[Control Name] = 'oppAny'")));
    EXPECT_EQ(groups[2].value(QStringLiteral("Table Name")), QStringLiteral("Form 900"));
    EXPECT_EQ(groups[2].value(QStringLiteral("Group Name")), QStringLiteral("Wages"));
    EXPECT_EQ(groups[2].value(QStringLiteral("Form Number")), QStringLiteral("900"));
    EXPECT_GT(groups[2].value(QStringLiteral("Lines/Sheet")).toInt(), 5);
    EXPECT_GT(groups[2].value(QStringLiteral("Line Spacing")).toInt(), 500);
    EXPECT_TRUE(groups[2].value(QStringLiteral("Other Criteria")).contains(QLatin1String("([Wages] & '') <> ''")));

    const auto items = Of(generator.itemRows(), QStringLiteral("frmTest.0"));
    const auto item = [&](const char *field) {
        for (const auto &row : items)
            if (row.value(QStringLiteral("Field Name")) == QLatin1String(field) && row.value(QStringLiteral("Caption")).isEmpty())
                return row;
        return PrintDefinitionGenerator::Row();
    };
    EXPECT_EQ(item("Employmt,oppAny").value(QStringLiteral("Group ID")), QStringLiteral("1"));
    EXPECT_EQ(item("Wages").value(QStringLiteral("Control Type")), QStringLiteral("32")) << "amounts right-aligned";
    EXPECT_EQ(item("Wages - P").value(QStringLiteral("Control Type")), QStringLiteral("32"));
    EXPECT_GT(item("Wages - P").value(QStringLiteral("Left")).toInt(), item("Wages").value(QStringLiteral("Right")).toInt());
    EXPECT_EQ(item("Wages").value(QStringLiteral("Top")), item("Wages - P").value(QStringLiteral("Top")));

    // A panel with nothing to print has no page; the detail form's page has
    // its date formatted and its caption without the item's name.
    EXPECT_TRUE(Of(generator.itemRows(), QStringLiteral("frmTest.1")).isEmpty());
    const auto detailItems = Of(generator.itemRows(), QStringLiteral("frmTestDetail.0"));
    ASSERT_FALSE(detailItems.isEmpty());
    EXPECT_EQ(detailItems[0].value(QStringLiteral("Caption")), QStringLiteral("More about this person - More"));

    // The section: the panel's page with the detail form's page attached.
    ASSERT_EQ(generator.orderRows().size(), 2);
    EXPECT_EQ(generator.orderRows()[0].value(QStringLiteral("Category")), QStringLiteral("Employment"));
    EXPECT_EQ(generator.orderRows()[1].value(QStringLiteral("Attachment")), QStringLiteral("frmTestDetail.0"));
}

// The generated pages of Employment() with its detail form.
PrintDefinitionGenerator EmploymentWithDetail()
{
    const FormSpec form = Employment();
    const FormSpec detail = Detail();
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form, &detail});
    generator.AddForm(detail, {&form, &detail});
    return generator;
}

TEST(PrintDefinitionGenerator, HandWrittenRowsOverrideGeneratedPages)
{
    const PrintDefinitionGenerator generator = EmploymentWithDetail();

    const QString source = QStringLiteral(
        "TABLE Group Info\nPrint Form  Text\nGroup ID  Long\nTable Name  Text\nLines/Sheet  Integer\n"
        "TABLE Print Parameters\nPrint Form  Text\nGroup ID  Long\nCaption  Text\nROWS\nPrint Form\tGroup ID\tCaption\n"
        "frmTest.0\t0\tBy hand\n"
        "TABLE Print Order\nCategory  Text\nForm Position  Integer\nPrint Form  Text\nAttachment  Text\nROWS\n"
        "Category\tForm Position\tPrint Form\nEmployment\t1\tfrmtest.0\n");
    const QList<TemplateTable> merged = MergePrintDefinitions(parseTemplateSource(source, QStringLiteral("test")), generator);
    const auto rowsOf = [&](const char *table) {
        for (const TemplateTable &t : merged)
            if (t.name == QLatin1String(table))
                return t.rows;
        return QList<QStringList>();
    };
    // frmTest.0 keeps its one hand-written item and no generated group;
    // the detail form's generated page stays.
    int handPage = 0;
    for (const QStringList &row : rowsOf("Print Parameters"))
        handPage += row[0] == QLatin1String("frmTest.0");
    EXPECT_EQ(handPage, 1);
    for (const QStringList &row : rowsOf("Group Info"))
        EXPECT_NE(row[0], QStringLiteral("frmTest.0"));
    EXPECT_EQ(rowsOf("Print Order").size(), 1) << "the hand-written order row names the page";

    // The merged text reads back as it was written.
    const QList<TemplateTable> again = parseTemplateSource(formatTemplateSource(merged), QStringLiteral("again"));
    ASSERT_EQ(again.size(), merged.size());
    EXPECT_EQ(again[1].rows, merged[1].rows);
}

// Hand-written rows that leave a column out (the sections' rows have no
// attachment, the hand-written groups no form number) do not take it from
// the generated rows.
TEST(PrintDefinitionGenerator, GeneratedRowsKeepTheColumnsHandWrittenRowsLeaveOut)
{
    const PrintDefinitionGenerator generator = EmploymentWithDetail();

    const QString source = QStringLiteral(
        "TABLE Group Info\nPrint Form  Text\nGroup ID  Long\nTable Name  Text\nForm Number  Text\nLines/Sheet  Integer\n"
        "ROWS\nPrint Form\tGroup ID\tTable Name\tLines/Sheet\nByHand\t1\tForm 900\t1\n"
        "TABLE Print Parameters\nPrint Form  Text\nGroup ID  Long\nCaption  Text\n"
        "TABLE Print Order\nCategory  Text\nForm Position  Integer\nPrint Form  Text\nAttachment Position  Integer\n"
        "Attachment  Text\nSelection Mask  Integer\nROWS\nCategory\tForm Position\tPrint Form\tAttachment Position\t"
        "Selection Mask\nNotes\t1\tNotes\t1\t7\n");
    const QList<TemplateTable> merged = parseTemplateSource(
        formatTemplateSource(MergePrintDefinitions(parseTemplateSource(source, QStringLiteral("test")), generator)),
        QStringLiteral("merged"));
    const auto cell = [&](const char *table, const QString &printForm, int row, const char *column) {
        for (const TemplateTable &t : merged) {
            if (t.name != QLatin1String(table))
                continue;
            const qsizetype at = t.rowColumns.indexOf(QLatin1String(column));
            const qsizetype formAt = t.rowColumns.indexOf(QStringLiteral("Print Form"));
            for (const QStringList &cells : t.rows)
                if (cells[formAt] == printForm && row-- == 0)
                    return at < 0 ? QStringLiteral("<no column>") : cells[at];
        }
        return QStringLiteral("<no row>");
    };
    EXPECT_EQ(cell("Print Order", QStringLiteral("frmTest.0"), 1, "Attachment"), QStringLiteral("frmTestDetail.0"));
    EXPECT_TRUE(cell("Print Order", QStringLiteral("Notes"), 0, "Attachment").isNull());
    EXPECT_EQ(cell("Group Info", QStringLiteral("frmTest.0"), 2, "Form Number"), QStringLiteral("900"));
    EXPECT_TRUE(cell("Group Info", QStringLiteral("ByHand"), 0, "Form Number").isNull());
}

// A caption its form chooses by a reference table of the template prints
// as the table marks the values: a value whose row has the column set takes
// the first caption, any other the lone one.
TEST(PrintDefinitionGenerator, CaptionsChosenByATableFollowItsRows)
{
    TemplateTable boxes = Table(QStringLiteral("Boxes"), {{QStringLiteral("Description"), dbText},
                                                          {QStringLiteral("Spouse Box"), dbInteger}});
    boxes.rowColumns = QStringList{QStringLiteral("Description"), QStringLiteral("Spouse Box")};
    boxes.rows = {{QStringLiteral("Ohio"), QStringLiteral("42")}, {QStringLiteral("Iowa"), QString()}};
    const FormSpec form{
        .name = "frmTest",
        .tag = "Test",
        .data = {{.name = "dta", .source = "SELECT * FROM [Work]"}},
        .panels = {{.index = 0, .caption = "Paid",
                    .controls = {{.name = "sicrPaid", .kind = Kind::Currency, .data = "dta", .field = "Amount - T",
                                  .caption = "Amount:",
                                  .printed = {.captionBy = "Description", .captions = {"Amount - {T}:", "Amount:"},
                                              .captionsBy = {"Boxes", "Spouse Box"}}}}}},
    };
    PrintDefinitionGenerator generator(MasterTemplate() << boxes);
    generator.AddForm(form, {&form});
    QStringList chosen;
    for (const auto &item : Of(generator.itemRows(), QStringLiteral("frmTest.0")))
        if (item.value(QStringLiteral("Field Name")) == QLatin1String("Description"))
            chosen << item.value(QStringLiteral("Enum"));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Ohio,Amount - {T}:,Amount:")});

    PrintDefinitionGenerator without(MasterTemplate());
    EXPECT_THROW(without.AddForm(form, {&form}), TemplateSourceError);
}

// Each state form of the template gets a page, found by its form number,
// of the pages the state's extension and estimates forms print for the
// state, one below the other, for that state's row alone: a repeated group
// moved down keeps the lines that fit above the page's foot.
TEST(PrintDefinitionGenerator, StateFormsGetAPageOfTheirStatesForms)
{
    const PrintDefinitionGenerator &generator = CatalogueGenerator();
    const auto groups = Of(generator.groupRows(), QStringLiteral("State.7101"));
    ASSERT_GT(groups.size(), 3);
    EXPECT_EQ(groups.first().value(QStringLiteral("Group ID")), QStringLiteral("1"));
    EXPECT_EQ(groups.first().value(QStringLiteral("Parent Entity Field")), QStringLiteral("State Name"));
    EXPECT_TRUE(groups.first().value(QStringLiteral("Other Criteria")).startsWith(QStringLiteral("([State Name] = 'Ohio') AND")));
    EXPECT_EQ(groups.last().value(QStringLiteral("Table Name")), QStringLiteral("Cmp/YN"));
    EXPECT_EQ(groups.last().value(QStringLiteral("Form Number")), QStringLiteral("7101"));
    for (qsizetype g = 0; g + 1 < groups.size(); ++g)
        EXPECT_FALSE(groups[g].contains(QStringLiteral("Form Number"))) << "no [Form Info] group to look up";

    const auto items = Of(generator.itemRows(), QStringLiteral("State.7101"));
    QStringList fields, titles;
    QHash<QString, int> lowest; // each group's last line's foot
    for (const auto &item : items) {
        const QString group = item.value(QStringLiteral("Group ID"));
        if (group == u'0')
            titles << item.value(QStringLiteral("Caption"));
        else if (item.contains(QStringLiteral("Field Name")) && item.value(QStringLiteral("Field Name")) != QLatin1String("State Name"))
            fields << item.value(QStringLiteral("Field Name"));
        lowest[group] = std::max(lowest.value(group), item.value(QStringLiteral("Bottom")).toInt());
    }
    EXPECT_EQ(titles, (QStringList{"States - Ohio", "Extension of Time to File Information - Extension Information",
                                   "State Estimates"}));
    EXPECT_LT(fields.indexOf(QStringLiteral("Extension Date-S")), fields.indexOf(QStringLiteral("Amount - T")));
    for (const auto &group : groups) {
        if (const int spacing = group.value(QStringLiteral("Line Spacing")).toInt(); spacing > 0) {
            EXPECT_LE(lowest.value(group.value(QStringLiteral("Group ID"))) +
                          (group.value(QStringLiteral("Lines/Sheet")).toInt() - 1) * spacing,
                      14400)
                << group.value(QStringLiteral("Group ID")).toStdString();
        }
    }
    PrintJobState job;
    EXPECT_EQ(GetEnumValue(job, ItemToken(generator, QStringLiteral("State.7101"), QStringLiteral("Date - T")),
                           QStringLiteral("4/16/2001")),
              QStringLiteral("04/16/2001"));
}

} // namespace
