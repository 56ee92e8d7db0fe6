#include "Categories/catalogue/FormCatalogue.h"
#include "tools/print-definitions/PrintDefinitionGenerator.h"
#include "PLPrint/ItemValues.h"
#include "PLPrint/PrintJobState.h"

#include <QDir>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <tuple>

using namespace FormKit;

namespace {

TemplateTable Table(const QString &name, const QList<TemplateTable::Column> &columns)
{
    TemplateTable table;
    table.name = name;
    table.columns = columns;
    return table;
}

QList<TemplateTable> MasterTemplate()
{
    TemplateTable info = Table(QStringLiteral("Form Info"), {{QStringLiteral("Form Number"), dbInteger},
                                                             {QStringLiteral("Group Name"), dbText},
                                                             {QStringLiteral("Group ID"), dbLong},
                                                             {QStringLiteral("Repeater Line #"), dbInteger},
                                                             {QStringLiteral("Caption"), dbText}});
    info.rowColumns = QStringList{QStringLiteral("Form Number"), QStringLiteral("Group Name"), QStringLiteral("Group ID"),
                                  QStringLiteral("Repeater Line #"), QStringLiteral("Caption")};
    info.rows = {{QStringLiteral("900"), QStringLiteral("Wages"), QStringLiteral("9001"), QString(), QString()},
                 {QStringLiteral("902"), QStringLiteral("Costs"), QStringLiteral("90201"), QStringLiteral("1"),
                  QStringLiteral("Fees")},
                 {QStringLiteral("902"), QStringLiteral("Costs"), QStringLiteral("90202"), QStringLiteral("2"),
                  QStringLiteral("Dues")},
                 {QStringLiteral("902"), QStringLiteral("Costs"), QStringLiteral("9021"), QStringLiteral("101"), QString()}};
    return {info, Table(QStringLiteral("Form 900"), {{QStringLiteral("Group Name"), dbText},
                                                     {QStringLiteral("Group ID"), dbInteger},
                                                     {QStringLiteral("Employer"), dbText},
                                                     {QStringLiteral("Wages"), dbCurrency},
                                                     {QStringLiteral("Wages - P"), dbCurrency},
                                                     {QStringLiteral("Paid"), dbDate},
                                                     {QStringLiteral("Pay Kind"), dbText}}),
            Table(QStringLiteral("Form 901"), {{QStringLiteral("Group Name"), dbText},
                                               {QStringLiteral("Group ID"), dbInteger},
                                               {QStringLiteral("Pay 1"), dbCurrency},
                                               {QStringLiteral("Date 1"), dbText},
                                               {QStringLiteral("Pay 2"), dbCurrency},
                                               {QStringLiteral("Date 2"), dbText}}),
            Table(QStringLiteral("Work"), {{QStringLiteral("Group Name"), dbText},
                                           {QStringLiteral("Group ID"), dbInteger},
                                           {QStringLiteral("Description"), dbText},
                                           {QStringLiteral("Amount - T"), dbCurrency},
                                           {QStringLiteral("Prior - T"), dbCurrency}})};
}

// A category form declared the way the forms are: a list of repeated items
// with an amount and its prior-year twin, a stored yes/no answer, a detail
// button opening a detail form.
FormSpec Employment()
{
    return FormSpec{
        .name = "frmTest",
        .caption = "Employment",
        .tag = "Employmt",
        .category = 1,
        .data = {{.name = "dtaW2", .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Wages' ORDER BY [Employer]"}},
        .panels = {{.index = 0,
                    .caption = "Wages",
                    .controls = {{.name = "oppAny", .kind = Kind::YesNo, .field = "*", .caption = "Any wages?"},
                                 {.name = "txtEmployer", .data = "dtaW2", .field = "Employer", .caption = "Employer:"},
                                 {.name = "sicrWages", .kind = Kind::Currency, .data = "dtaW2", .field = "Wages",
                                  .caption = "Wages:", .prior = "Wages - P"},
                                 {.name = "cmdMore", .kind = Kind::Detail, .field = "*", .opens = "frmTestDetail"}}},
                   {.index = 1, .caption = "Empty"}},
        .lists = {{.panel = 0, .list = "rpt0", .data = "dtaW2"}},
    };
}

FormSpec Detail()
{
    return FormSpec{.name = "frmTestDetail",
                    .caption = "More about %1 - [%1]",
                    .tag = "TestDet",
                    .data = {{.name = "dta", .source = "Form 900"}},
                    .panels = {{.index = 0,
                                .caption = "More",
                                .controls = {{.name = "sidtPaid", .kind = Kind::Date, .data = "dta", .field = "Paid",
                                              .caption = "When was %1 paid?"}}}}};
}

QList<PrintDefinitionGenerator::Row> Of(const QList<PrintDefinitionGenerator::Row> &rows, const QString &form)
{
    QList<PrintDefinitionGenerator::Row> found;
    for (const auto &row : rows)
        if (row.value(QStringLiteral("Print Form")) == form)
            found << row;
    return found;
}

// The pages of every declared form over the master template's sources.
PrintDefinitionGenerator CatalogueGenerator()
{
    QStringList sources;
    for (const QFileInfo &file : QDir(QStringLiteral(PELORY_TEMPLATE_SOURCES)).entryInfoList({QStringLiteral("*.table")}))
        sources << file.filePath();
    PrintDefinitionGenerator generator(readTemplateSources(sources));
    const QList<const FormSpec *> &forms = FormCatalogue::AllForms();
    for (const FormSpec *form : forms)
        generator.AddForm(*form, forms);
    return generator;
}

// The value token of a page's item reading a field.
QString ItemToken(const PrintDefinitionGenerator &generator, const QString &page, const QString &field)
{
    for (const auto &row : Of(generator.itemRows(), page))
        if (row.value(QStringLiteral("Field Name")) == field)
            return row.value(QStringLiteral("Enum"));
    return QString();
}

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
            if (row.value(QStringLiteral("Field Name")) == QLatin1String(field))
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

// A panel with nothing declared to print (its form's class builds a grid
// there) takes its place in the section only with a page laid out by hand.
TEST(PrintDefinitionGenerator, APanelWithAHandWrittenPageIsOrderedInItsSection)
{
    const FormSpec form = Employment();
    const auto orderedPages = [&](const QString &handWritten) {
        PrintDefinitionGenerator generator(MasterTemplate());
        generator.NoteHandWrittenPages(parseTemplateSource(
            QStringLiteral("TABLE Print Parameters\nPrint Form  Text\nGroup ID  Long\nCaption  Text\nROWS\n"
                           "Print Form\tGroup ID\tCaption\n%1\t0\tBy hand\n")
                .arg(handWritten),
            QStringLiteral("test")));
        generator.AddForm(form, {&form});
        QStringList pages;
        for (const auto &row : generator.orderRows())
            if (row.value(QStringLiteral("Attachment")).isEmpty())
                pages << row.value(QStringLiteral("Print Form")) + QLatin1Char('@') + row.value(QStringLiteral("Form Position"));
        return pages;
    };
    EXPECT_EQ(orderedPages(QStringLiteral("Other.1")), QStringList{"frmTest.0@100"});
    EXPECT_EQ(orderedPages(QStringLiteral("frmTest.1")), (QStringList{"frmTest.0@100", "frmTest.1@110"}));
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

// A question that switches a category's panel on prints the answer the
// panel's [Panel Status] row keeps, bound to the form's stored values or not.
TEST(PrintDefinitionGenerator, PanelQuestionsPrintTheirPanelStatusAnswers)
{
    FormSpec form = Employment();
    form.panels[0].controls.push_back(
        {.name = "oppMore", .kind = Kind::YesNo, .caption = "Any more wages?"});
    form.panels[1].gate = "oppMore";
    form.panels[1].controls.push_back({.name = "txtMore", .data = "dtaW2", .field = "Employer", .caption = "More:"});
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});

    const auto groups = Of(generator.groupRows(), QStringLiteral("frmTest.0"));
    const auto status = std::find_if(groups.begin(), groups.end(), [](const auto &g) {
        return g.value(QStringLiteral("Table Name")) == QLatin1String("Panel Status") &&
               g.value(QStringLiteral("Other Criteria")).startsWith(QLatin1String("[Category #] = 1"));
    });
    ASSERT_NE(status, groups.end());
    EXPECT_EQ(status->value(QStringLiteral("Other Criteria")),
              QStringLiteral("[Category #] = 1 AND [Panel #] = 1 AND ([Answer] & '') <> ''"));
    bool answer = false;
    for (const auto &item : Of(generator.itemRows(), QStringLiteral("frmTest.0")))
        if (item.value(QStringLiteral("Group ID")) == status->value(QStringLiteral("Group ID")))
            answer = item.value(QStringLiteral("Field Name")) == QLatin1String("Answer") &&
                     item.value(QStringLiteral("Enum")) == QLatin1String("Y,Yes,N,No");
    EXPECT_TRUE(answer);
    // The form's own stored question still prints from [Cmp/YN].
    EXPECT_EQ(groups[0].value(QStringLiteral("Table Name")), QStringLiteral("Cmp/YN"));
}

// A sheet prints its columns; of two groups (a TAB between them), the fixed
// lines of the first with their captions and the free lines of the second.
TEST(PrintDefinitionGenerator, SheetsPrintTheirFixedAndFreeLines)
{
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
    const TemplateTable rents = Table(QStringLiteral("Form 950"),
                                      {{QStringLiteral("Group Name"), dbText}, {QStringLiteral("Group ID"), dbInteger},
                                       {QStringLiteral("Entity"), dbLong}, {QStringLiteral("Description"), dbText},
                                       {QStringLiteral("Amount"), dbCurrency}});
    FormSpec form = Employment();
    form.sheets = {{.name = "cmdRents", .caption = "Rents - [%1]", .formNumber = 950, .groups = "Income\tOther, Misc",
                    .criteria = "[Entity] = %1",
                    .columns = {{"Text", "Description", "[Description]", 40}, {"Amount", "Amount", "[Amount]", 12},
                                {"Text", "Gone", "[No Such Field]", 12}}}};
    form.panels[0].controls.push_back({.name = "cmdRents", .kind = Kind::Detail, .field = "*", .opens = "cmdRents"});
    PrintDefinitionGenerator generator({info, rents});
    generator.AddForm(form, {&form});

    const auto groups = Of(generator.groupRows(), QStringLiteral("frmTest.cmdRents"));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].value(QStringLiteral("Group Name")), QStringLiteral("Income"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Canned Field Name")), QStringLiteral("Canned Caption"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Form Number")), QStringLiteral("950"));
    EXPECT_EQ(groups[1].value(QStringLiteral("Group Name")), QStringLiteral("Other, Misc"));
    EXPECT_FALSE(groups[1].contains(QStringLiteral("Canned Field Name")));
    EXPECT_EQ(groups[1].value(QStringLiteral("Form Number")), QStringLiteral("950")) << "its free rows' Group ID";
    EXPECT_EQ(groups[1].value(QStringLiteral("Other Criteria")),
              QStringLiteral("(([Form 950].[Description] & '') <> '' OR ([Form 950].[Amount] & '') <> '')"))
        << "the opener's entity left to the print-out";
    // The free lines start below the two fixed ones and the line after them.
    int cannedTop = 0, freeTop = 0;
    QStringList fields;
    for (const auto &item : Of(generator.itemRows(), QStringLiteral("frmTest.cmdRents"))) {
        fields << item.value(QStringLiteral("Field Name"));
        if (item.value(QStringLiteral("Field Name")) == QLatin1String("Canned Caption"))
            cannedTop = item.value(QStringLiteral("Top")).toInt();
        if (item.value(QStringLiteral("Field Name")) == QLatin1String("Description"))
            freeTop = item.value(QStringLiteral("Top")).toInt();
    }
    EXPECT_EQ(freeTop - cannedTop, 3 * 260);
    EXPECT_FALSE(fields.contains(QStringLiteral("No Such Field")));
    ASSERT_EQ(generator.orderRows().size(), 2);
    EXPECT_EQ(generator.orderRows()[1].value(QStringLiteral("Attachment")), QStringLiteral("frmTest.cmdRents"));
}

// A button that opens another form on detailed or electronic returns
// attaches both pages, each printed on its own runs.
// A sheet's date column prints as a date, also over a field kept as text.
TEST(PrintDefinitionGenerator, SheetDateColumnsPrintAsDates)
{
    FormSpec form = Employment();
    form.sheets = {{.name = "cmdSold", .caption = "Sold", .formNumber = 900, .groups = "Wages",
                    .columns = {{"M/D/Y", "Date Sold", "[Employer]", 10}, {"M/D/Y", "Paid", "[Paid]", 10}}}};
    form.panels[0].controls.push_back({.name = "cmdSold", .kind = Kind::Detail, .field = "*", .opens = "cmdSold"});
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    PrintJobState job;
    for (const char *field : {"Employer", "Paid"})
        EXPECT_EQ(GetEnumValue(job, ItemToken(generator, QStringLiteral("frmTest.cmdSold"), QLatin1String(field)),
                               QStringLiteral("2001-11-02")),
                  QStringLiteral("11/02/2001"))
            << field;
}

TEST(PrintDefinitionGenerator, AFormOpenedInsteadPrintsOnItsOwnRuns)
{
    FormSpec form = Employment();
    form.panels[0].controls[3].detail = {.instead = "frmTestDetail2", .insteadWhenAny = {Flag::FederalELF, Flag::FirmShowsDetail}};
    const FormSpec detail = Detail();
    FormSpec instead = Detail();
    instead.name = "frmTestDetail2";
    PrintDefinitionGenerator generator(MasterTemplate());
    const QList<const FormSpec *> all{&form, &detail, &instead};
    for (const FormSpec *spec : all)
        generator.AddForm(*spec, all);
    QStringList attached;
    for (const auto &row : generator.orderRows())
        attached << row.value(QStringLiteral("Attachment")) + QLatin1Char('/') + row.value(QStringLiteral("Selection Mask"));
    EXPECT_EQ(attached, (QStringList{"/7", "frmTestDetail.0/1", "frmTestDetail2.0/6"}));
}

// A detail form whose panel its class builds (a grid) has no generated
// page; a hand-written page of that panel's name is attached in its place.
TEST(PrintDefinitionGenerator, AHandMadePanelPrintsOnItsHandWrittenPage)
{
    const FormSpec form = Employment();
    FormSpec detail = Detail();
    detail.panels[0] = {.index = 0, .caption = "Grid", .handMade = "picGrid"};
    const QList<const FormSpec *> all{&form, &detail};
    const auto attached = [&](bool handWritten) {
        PrintDefinitionGenerator generator(MasterTemplate());
        if (handWritten)
            generator.NoteHandWrittenPages(parseTemplateSource(
                QStringLiteral("TABLE Print Parameters\nPrint Form  Text\nGroup ID  Long\nROWS\nPrint Form\tGroup ID\n"
                               "frmTestDetail.0\t0\n"),
                QStringLiteral("test")));
        for (const FormSpec *spec : all)
            generator.AddForm(*spec, all);
        EXPECT_TRUE(Of(generator.itemRows(), QStringLiteral("frmTestDetail.0")).isEmpty());
        QStringList names;
        for (const auto &row : generator.orderRows())
            names << row.value(QStringLiteral("Attachment"));
        return names;
    };
    EXPECT_EQ(attached(false), QStringList{QString()});
    EXPECT_EQ(attached(true), (QStringList{QString(), QStringLiteral("frmTestDetail.0")}));
}

// A form the opener's class opens in the declared one's place (by the
// user's answers) prints beside it, with its own sheet, on the same runs.
TEST(PrintDefinitionGenerator, AFormOpenedByARunTimeChoicePrintsBesideTheDeclaredOne)
{
    FormSpec form = Employment();
    form.panels[0].controls[3].detail = {.alternatives = {"frmTestDetail2"}};
    const FormSpec detail = Detail();
    FormSpec alternative = Detail();
    alternative.name = "frmTestDetail2";
    alternative.sheets = {{.name = "shtPaid", .caption = "Payments", .formNumber = 900, .groups = "Wages",
                           .columns = {{.type = "Amount", .header = "Wages", .field = "[Wages]"}}}};
    alternative.panels[0].controls.push_back({.name = "cmdPaid", .kind = Kind::Detail, .opens = "shtPaid"});
    PrintDefinitionGenerator generator(MasterTemplate());
    const QList<const FormSpec *> all{&form, &detail, &alternative};
    for (const FormSpec *spec : all)
        generator.AddForm(*spec, all);
    QStringList attached;
    for (const auto &row : generator.orderRows())
        attached << row.value(QStringLiteral("Attachment")) + QLatin1Char('/') + row.value(QStringLiteral("Selection Mask"));
    EXPECT_EQ(attached, (QStringList{"/7", "frmTestDetail.0/7", "frmTestDetail2.0/7", "frmTestDetail2.shtPaid/7"}));
}

// An asset's listed property, disposal and installment sale (with its
// exchange) print once per asset, headed by its description: their rows tie
// to the asset by its asset or sale number, not by its entity. The
// installment sale follows the disposal and holds the assets' sales only,
// not the year's other installment sales.
TEST(PrintDefinitionGenerator, AnAssetsListedPropertyDisposalAndInstallmentSalePrintPerAsset)
{
    const PrintDefinitionGenerator generator = CatalogueGenerator();
    QStringList employment;
    for (const auto &row : generator.orderRows())
        if (row.value(QStringLiteral("Category")) == QLatin1String("Employment"))
            employment << row.value(QStringLiteral("Attachment"));
    const qsizetype disposal = employment.indexOf(QStringLiteral("frmDisposal.0@frmDepr.0"));
    ASSERT_GE(disposal, 0);
    EXPECT_EQ(employment.value(disposal + 1), QStringLiteral("frmInstallSale.0@frmDepr.0"));
    EXPECT_FALSE(employment.contains(QStringLiteral("frmInstallSale.0")));

    const struct {
        const char *page, *openerField;
        QList<QPair<QString, QString>> tablesAndFields; // the page's groups after the first
    } cases[] = {
        {"frmListed.0@frmDepr.0", "Asset Number", {{"Form 422", "Asset Number"}, {"Form 422", "Asset Number"}}},
        {"frmDisposal.0@frmDepr.0", "Sale Number", {{"Form 192", "Sale Number"}}},
        {"frmInstallSale.0@frmDepr.0", "Sale Number", {{"Form 194", "Sale Number"}, {"Form 198", "Like Sale No"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        const auto groups = Of(generator.groupRows(), QLatin1String(c.page));
        ASSERT_EQ(groups.size(), c.tablesAndFields.size() + 1);
        EXPECT_EQ(groups[0].value(QStringLiteral("Table Name")), QStringLiteral("Form 420"));
        EXPECT_EQ(groups[0].value(QStringLiteral("Parent Entity Field")), QLatin1String(c.openerField));
        const QString items = groups[0].value(QStringLiteral("Other Criteria"));
        EXPECT_TRUE(items.contains(QStringLiteral("[%1] IN (SELECT [%2] FROM [%3]")
                                       .arg(c.openerField, c.tablesAndFields[0].second, c.tablesAndFields[0].first)))
            << items.toStdString();
        for (qsizetype g = 1; g < groups.size(); ++g) {
            EXPECT_EQ(groups[g].value(QStringLiteral("Table Name")), c.tablesAndFields[g - 1].first);
            EXPECT_EQ(groups[g].value(QStringLiteral("Child Entity Field")), c.tablesAndFields[g - 1].second);
            EXPECT_FALSE(groups[g].value(QStringLiteral("Other Criteria")).contains(QLatin1Char('{')));
        }
        bool heading = false;
        for (const auto &item : Of(generator.itemRows(), QLatin1String(c.page)))
            heading |= item.value(QStringLiteral("Field Name")) == QLatin1String("Description") &&
                       item.value(QStringLiteral("Group ID")) == QLatin1String("1");
        EXPECT_TRUE(heading);
    }
    const auto sale = Of(generator.groupRows(), QStringLiteral("frmInstallSale.0@frmDepr.0"));
    ASSERT_GE(sale.size(), 2);
    EXPECT_TRUE(sale[1].value(QStringLiteral("Other Criteria")).startsWith(QLatin1String("([Sale Number] & '' <> '')")))
        << sale[1].value(QStringLiteral("Other Criteria")).toStdString();
}

// The opener's values in a detail form's source or a sheet's criteria are
// left to the print-out's own choice of the item's rows.
TEST(PrintDefinitionGenerator, AttachedPagesLeaveOutTheOpenersValues)
{
    FormSpec form = Employment();
    form.panels[0].controls.back().opens = "ssLines";
    form.panels[0].controls.back().detail.instead = "frmTestDetail";
    form.sheets = {{.name = "ssLines", .caption = "Lines", .formNumber = 900, .groups = "Wages",
                    .criteria = "[Employer] = %1", .columns = {{.type = "Text", .header = "Employer", .field = "[Employer]"}}}};
    FormSpec detail = Detail();
    detail.data[0].source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Wages' AND [Employer] = {Entity}";
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form, &detail});
    generator.AddForm(detail, {&form, &detail});

    ASSERT_EQ(generator.orderRows().size(), 3);
    for (const auto &row : generator.groupRows())
        EXPECT_FALSE(row.value(QStringLiteral("Other Criteria")).contains(QRegularExpression(QStringLiteral("\\{|%1"))))
            << row.value(QStringLiteral("Print Form")).toStdString();
}

// A sheet or form opened for an item of a list gets a page of its own for
// that opener: group 1 the list's items that have rows there (one set of
// pages each, headed by the item's name), the rows selected by the field
// that takes the item's number, with the button's parent form put in. A form
// opened instead of the sheet reads the sheet's rows.
TEST(PrintDefinitionGenerator, PagesOpenedForAListItemAreLinkedToIt)
{
    const QList<TemplateTable> tables{
        Table(QStringLiteral("Form 960"), {{QStringLiteral("Group Name"), dbText}, {QStringLiteral("Group ID"), dbInteger},
                                           {QStringLiteral("Entity"), dbLong}, {QStringLiteral("Name"), dbText}}),
        Table(QStringLiteral("Form 950"), {{QStringLiteral("Group Name"), dbText}, {QStringLiteral("Group ID"), dbInteger},
                                           {QStringLiteral("Entity"), dbLong}, {QStringLiteral("Parent Entity"), dbLong},
                                           {QStringLiteral("Parent Form"), dbLong}, {QStringLiteral("Description"), dbText}})};
    FormSpec form{
        .name = "frmOwners",
        .caption = "Owners",
        .category = 1,
        .data = {{.name = "dtaOwner", .source = "SELECT * FROM [Form 960] WHERE [Group Name] = 'Owners'"}},
        .panels = {{.index = 0,
                    .caption = "Owners",
                    .controls = {{.name = "txtName", .data = "dtaOwner", .field = "Name", .caption = "Name:"},
                                 {.name = "cmdAssets", .kind = Kind::Detail, .field = "rpt0", .opens = "shtAssets",
                                  .detail = {.parentForm = 77, .instead = "frmAssets",
                                             .insteadWhenAny = {Flag::FirmShowsDetail}}}}}},
        .lists = {{.panel = 0, .list = "rpt0", .data = "dtaOwner", .nameField = "[Name]"}},
        .sheets = {{.name = "shtAssets", .caption = "Assets - [%1]", .formNumber = 950, .groups = "Assets",
                    .criteria = "[Parent Form] = {ParentForm} AND [Parent Entity] = {Entity}",
                    .columns = {{.type = "Text", .header = "Description", .field = "[Description]"}}}},
    };
    const FormSpec assets{.name = "frmAssets",
                          .caption = "Assets",
                          .data = {{.name = "dta", .source = "SELECT * FROM [Form 950] WHERE [Group Name] = 'Assets'"}},
                          .panels = {{.index = 0,
                                      .caption = "Asset",
                                      .controls = {{.name = "txtDescription", .data = "dta", .field = "Description",
                                                    .caption = "Description:"}}}}};
    PrintDefinitionGenerator generator(tables);
    const QList<const FormSpec *> all{&form, &assets};
    generator.AddForm(form, all);
    generator.AddForm(assets, all);

    QStringList attached;
    for (const auto &row : generator.orderRows())
        attached << row.value(QStringLiteral("Attachment")) + QLatin1Char('/') + row.value(QStringLiteral("Selection Mask"));
    EXPECT_EQ(attached, (QStringList{"/7", "frmOwners.shtAssets@frmOwners.0/5", "frmAssets.0@frmOwners.0/2"}));

    for (const QString page : {"frmOwners.shtAssets@frmOwners.0", "frmAssets.0@frmOwners.0"}) {
        SCOPED_TRACE(page.toStdString());
        const auto groups = Of(generator.groupRows(), page);
        ASSERT_EQ(groups.size(), 2);
        EXPECT_EQ(groups[0].value(QStringLiteral("Group ID")), QStringLiteral("1"));
        EXPECT_EQ(groups[0].value(QStringLiteral("Table Name")), QStringLiteral("Form 960"));
        EXPECT_EQ(groups[0].value(QStringLiteral("Group Name")), QStringLiteral("Owners"));
        EXPECT_EQ(groups[0].value(QStringLiteral("Parent Entity Field")), QStringLiteral("Entity"));
        EXPECT_TRUE(groups[0].value(QStringLiteral("Other Criteria"))
                        .startsWith(QStringLiteral("[Entity] IN (SELECT [Parent Entity] FROM [Form 950] WHERE "
                                                   "([Group Name] = 'Assets') AND")))
            << groups[0].value(QStringLiteral("Other Criteria")).toStdString();
        EXPECT_EQ(groups[1].value(QStringLiteral("Child Entity Field")), QStringLiteral("Parent Entity"));
        const QString criteria = groups[1].value(QStringLiteral("Other Criteria"));
        EXPECT_TRUE(criteria.contains(QStringLiteral("[Parent Form] = 77")) && !criteria.contains(QLatin1Char('{')))
            << criteria.toStdString();
        bool heading = false;
        for (const auto &item : Of(generator.itemRows(), page))
            heading |= item.value(QStringLiteral("Field Name")) == QLatin1String("Name") &&
                       item.value(QStringLiteral("Group ID")) == QLatin1String("1");
        EXPECT_TRUE(heading);
    }
}

// A form opened for the items of two lists whose rows it does not select by
// the item prints every item's rows at once: it is attached once.
TEST(PrintDefinitionGenerator, APageForAllItemsIsAttachedOnce)
{
    const QList<TemplateTable> tables{
        Table(QStringLiteral("Form 960"), {{QStringLiteral("Group Name"), dbText}, {QStringLiteral("Group ID"), dbInteger},
                                           {QStringLiteral("Entity"), dbLong}, {QStringLiteral("Name"), dbText}})};
    const auto panel = [](int index) {
        return PanelSpec{.index = index,
                         .caption = "Owners",
                         .controls = {{.name = "txtName", .data = "dtaOwner", .field = "Name", .caption = "Name:"},
                                      {.name = "cmdMore", .kind = Kind::Detail, .field = "*", .opens = "frmMore"}}};
    };
    const FormSpec form{.name = "frmOwners",
                        .caption = "Owners",
                        .category = 1,
                        .data = {{.name = "dtaOwner", .source = "SELECT * FROM [Form 960] WHERE [Group Name] = 'Owners'"}},
                        .panels = {panel(0), panel(1)},
                        .lists = {{.panel = 0, .list = "rpt0", .data = "dtaOwner"}, {.panel = 1, .list = "rpt1", .data = "dtaOwner"}}};
    const FormSpec more{.name = "frmMore",
                        .caption = "More",
                        .data = {{.name = "dta", .source = "SELECT * FROM [Form 960] WHERE [Group Name] = 'More'"}},
                        .panels = {{.index = 0,
                                    .caption = "More",
                                    .controls = {{.name = "txtName", .data = "dta", .field = "Name", .caption = "Name:"}}}}};
    PrintDefinitionGenerator generator(tables);
    generator.AddForm(form, {&form, &more});
    QStringList attached;
    for (const auto &row : generator.orderRows())
        attached << row.value(QStringLiteral("Attachment"));
    EXPECT_EQ(attached, (QStringList{QString(), "frmMore.0", QString()}));
}

// A form whose rows are those of either of two groups prints the rows of
// both, selected by the whole condition.
TEST(PrintDefinitionGenerator, RowsOfEitherOfTwoGroupsPrint)
{
    FormSpec detail = Detail();
    detail.data[0].source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Wages' OR [Group Name] = 'Tips'";
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(detail, {&detail});
    ASSERT_FALSE(generator.groupRows().isEmpty());
    for (const auto &row : generator.groupRows()) {
        EXPECT_TRUE(row.value(QStringLiteral("Group Name")).isEmpty());
        const QString criteria = row.value(QStringLiteral("Other Criteria"));
        EXPECT_TRUE(criteria.contains(QStringLiteral("([Group Name] = 'Wages' OR [Group Name] = 'Tips')")) &&
                    !criteria.contains(QStringLiteral("(OR")))
            << criteria.toStdString();
    }
}

// Every combo of every declared form that keeps a code prints the text the
// user chose: the page's item turns each stored code into its entry.
TEST(PrintDefinitionGenerator, CodedCombosPrintTheirTexts)
{
    const PrintDefinitionGenerator generator = CatalogueGenerator();
    const QList<const FormSpec *> &forms = FormCatalogue::AllForms();

    PrintJobState job;
    QStringList checked;
    for (const FormSpec *form : forms) {
        for (const PanelSpec &panel : form->panels) {
            const QString page = PrintDefinitionGenerator::PageName(form->name, panel.index);
            for (const ControlSpec &control : panel.controls) {
                if (control.kind != Kind::Combo || (control.itemData.isEmpty() && control.codes.isEmpty()) || control.hidden ||
                    control.field.isEmpty())
                    continue;
                SCOPED_TRACE((form->name + QLatin1Char('.') + control.name).toStdString());
                QString token;
                for (const auto &row : Of(generator.itemRows(), page))
                    if (row.value(QStringLiteral("Field Name")) == control.field)
                        token = row.value(QStringLiteral("Enum"));
                ASSERT_FALSE(token.isEmpty()) << "no printed item";
                for (qsizetype i = 0; i < control.items.size() && i < control.itemData.size(); ++i)
                    EXPECT_EQ(GetEnumValue(job, token, QString::number(control.itemData[i])), control.items[i]);
                for (qsizetype i = 0; i < control.items.size() && i < control.codes.size(); ++i)
                    if (!control.codes[i].isEmpty()) {
                        EXPECT_EQ(GetEnumValue(job, token, control.codes[i]), control.items[i]);
                    }
                checked << control.name;
            }
        }
    }
    EXPECT_TRUE(checked.contains(QStringLiteral("cmbFilingStatus"))) << "the filing status is kept as a code";
    // Lists their forms fill (in an order of the parent's kind) and keep as text codes.
    for (const char *name : {"cmbMethod", "cmbListedType", "cmbSection", "cmbActivity"})
        EXPECT_TRUE(checked.contains(QLatin1String(name))) << name;
}

// A grid printed for the button its form's class opens it from: a page of
// that name attached where the button's form prints, the columns' captions
// in two lines above a rule, each row holding more than its owner a block
// of two lines; amounts right-aligned, the owner as the person, a coded
// column as its list's entry.
TEST(PrintDefinitionGenerator, AGridPrintsItsRowsOnItsButtonsPage)
{
    FormSpec form = Employment();
    form.panels[0].controls.push_back({.name = "cmdGrid", .kind = Kind::Detail, .field = "*", .refusalName = "Wage Grid"});
    const FormSpec kinds{.name = "frmTestKinds",
                         .panels = {{.index = 0,
                                     .controls = {{.name = "cmbKind", .kind = Kind::Combo, .manual = true,
                                                   .items = {"Cash", "Check", "(None)"}, .codes = {"C", "K", ""}}}}}};
    const FormSpec grid{
        .name = "frmTestGrid",
        .caption = "Wage Grid",
        .panels = {{.index = 0, .handMade = "picGrid"}},
        .grids = {{.name = "ssWages",
                   .columns = {{.header = "Employer", .field = "[Employer]", .print = {1, 720, "Paid by"}},
                               {.cell = GridCell::Owner, .header = "Whose", .field = "[TSJ]", .print = {1, 4000}},
                               {.cell = GridCell::Dollars, .header = "Wages", .field = "[Wages]", .print = {1, 6000}},
                               {.header = "Paid", .field = "[Paid]", .hidden = true},
                               {.header = "Kind", .field = "[Pay Kind]", .hidden = true,
                                .print = {2, 720, QString(), "frmTestKinds.cmbKind"}},
                               {.cell = GridCell::Dollars, .header = "Prior", .field = "[Wages - P]", .hidden = true,
                                .print = {1, 9000}}},
                   .alias = {.form = 900, .group = "Wages"},
                   .prior = {.field = "[Wages - P]"},
                   .print = {.page = "frmTest.cmdGrid"}}}};
    PrintDefinitionGenerator generator(MasterTemplate());
    const QList<const FormSpec *> all{&form, &grid, &kinds};
    for (const FormSpec *spec : all)
        generator.AddForm(*spec, all);

    EXPECT_TRUE(Attachments(generator).contains(QStringLiteral("frmTest.cmdGrid")));

    const auto groups = Of(generator.groupRows(), QStringLiteral("frmTest.cmdGrid"));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].value(QStringLiteral("Table Name")), QStringLiteral("Form 900"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Group Name")), QStringLiteral("Wages"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Other Criteria")).toStdString(),
              "([Employer] & [Wages] & [Wages - P] & [Pay Kind] & '') <> ''");
    EXPECT_EQ(groups[0].value(QStringLiteral("Lines/Sheet")), QStringLiteral("20"));
    EXPECT_EQ(groups[0].value(QStringLiteral("Line Spacing")), QStringLiteral("560"));

    // Group, field or caption, token, control type, left, top, right, size, italic.
    EXPECT_EQ(ItemCells(generator, QStringLiteral("frmTest.cmdGrid"),
                        {"Group ID", "Field Name", "Caption", "Enum", "Control Type", "Left", "Top", "Right", "Size", "Italic"}),
              QStringList({
                  "0||Employment - Wage Grid|Title|64|720|1560|11520|12|False",
                  "0||Paid by||256|720|2200|3900|8|False",
                  "0||Whose||256|4000|2200|5900|8|False",
                  "0||Wages||288|6000|2200|8900|8|False",
                  "0||2000||288|9000|2200|11520|8|False",
                  "0||Kind||256|720|2660|11520|7|True",
                  "0||1||1|720|3120|11520|9|False",
                  "1|Employer|||128|720|3200|3900|9|False",
                  "1|TSJ||TSJCode|128|4000|3200|5900|9|False",
                  "1|Wages|||160|6000|3200|8900|9|False",
                  "1|Wages - P|||160|9000|3200|11520|9|False",
                  "1|Pay Kind||C,Cash,K,Check|128|720|3440|11520|8|True",
              }).join(QLatin1Char('\n')).toStdString());
}

// A grid whose form's class keeps two of its rows to a record prints on its
// own panel's page, attached where its form is: a record's rows a line each,
// the columns' fields taking the row's place, a record holding only dates
// left out.
TEST(PrintDefinitionGenerator, AGridKeptSeveralRowsToARecordPrintsThemALineEach)
{
    const FormSpec form = Employment();
    const FormSpec detail{
        .name = "frmTestDetail",
        .caption = "Paid Wages",
        .panels = {{.index = 0, .handMade = "picGrid"}},
        .grids = {{.name = "ss",
                   .columns = {{GridCell::Caption, "Description", 10},
                               {.cell = GridCell::Amount, .header = "Amount",
                                .print = {.line = 1, .left = 4700, .field = "Pay %1", .right = 6300}},
                               {.cell = GridCell::Date, .header = "Date",
                                .print = {.line = 1, .left = 6600, .caption = "Date paid", .field = "Date %1", .right = 8200}}},
                   .rows = 6,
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
                  "0||Amount||288|4700|2200|6300|2440|9|700",
                  "0||Date paid||256|6600|2200|8200|2440|9|700",
                  "0||1||1|4700|2480|8200|2480|9|400",
                  "1|Pay 1|||160|4700|2600|6300|2820|9|400",
                  "1|Date 1||Formatmm/dd/yyyy|128|6600|2600|8200|2820|9|400",
                  "1|Pay 2|||160|4700|2860|6300|3080|9|400",
                  "1|Date 2||Formatmm/dd/yyyy|128|6600|2860|8200|3080|9|400",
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
                               {.cell = GridCell::Dollars, .header = "Amount", .field = "[Amount - T]",
                                .print = {.line = 1, .left = 5000, .over = "Taxpayer"}},
                               {.cell = GridCell::Dollars, .field = "[Prior - T]", .hidden = true,
                                .print = {.line = 1, .left = 6090}}},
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
                  "0||2001|32|5000|2440|5990|2660|8|700",
                  "0||2000|32|6090|2440|11520|2660|8|700",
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

// The interest page prints a special interest's type by the code its row keeps.
TEST(PrintDefinitionGenerator, InterestRowsPrintTheirSpecialInterestType)
{
    const QString token = ItemToken(CatalogueGenerator(), QStringLiteral("frmInvestmt.cmdIntInc"),
                                    QStringLiteral("Special Interest Code"));
    PrintJobState job;
    EXPECT_EQ(GetEnumValue(job, token, QStringLiteral("2")).toStdString(), "Seller-financed mortgage interest");
    EXPECT_EQ(GetEnumValue(job, token, QStringLiteral("7")).toStdString(), "Amortizable bond premium");
}

// Lists filled otherwise print their texts too: a state list the state's
// name, a taxpayer-spouse-joint list the person, a list of the accountant's
// enumerations its text, option buttons the chosen option.
TEST(PrintDefinitionGenerator, FilledListsPrintTheirTexts)
{
    struct Case {
        ControlSpec control;
        QString token, stored, printed; // printed: empty when the token needs the client file
        QString field = QStringLiteral("Employer");
    };
    const QList<Case> cases = {
        {{.name = "cmbState", .kind = Kind::State}, "StateCode", "NY", "New York"},
        {{.name = "cmbWhose", .kind = Kind::Combo, .fill = ComboFill::TaxpayerJoint}, "TSJCode", "J", "Joint"},
        {{.name = "cmbKind", .kind = Kind::Combo, .fill = ComboFill::Query,
          .itemsFrom = "SELECT [Enum Text], [Enum Code] FROM [Enum Tables] WHERE [State Code] = 'CA' AND "
                       "[Table Name] = 'Filing Status'"},
         "EnumTable:CA/Filing Status", "2", ""},
        {{.name = "optUse", .kind = Kind::Options, .items = {"Business, mostly", "Personal"}, .itemData = {1, 2}},
         "1,Business| mostly,2,Personal", "1", "Business, mostly"},
        {{.name = "cmbCodes", .kind = Kind::Combo, .fill = ComboFill::StateCodes}, "", "NY", "NY"},
        {{.name = "cmbSection", .kind = Kind::Combo, .manual = true, .items = {"Section ORD  Property", "Other, 1231", ""},
          .codes = {"ORD", "1231", ""}},
         "ORD,Section ORD  Property,1231,Other| 1231,Section ORD  Property,Section ORD  Property", "1231", "Other, 1231"},
        // A year kept as two digits, or as the entry's own text.
        {{.name = "cmbYear", .kind = Kind::Combo, .manual = true, .items = {"2000", "1999", ""}, .codes = {"00", "99", ""}},
         "00,2000,99,1999,2000,2000,1999,1999", "2000", "2000"},
        // A person of the client's dependents, by number.
        {{.name = "cmbPerson", .kind = Kind::Combo, .manual = true}, "DepCode", "1", "", "Dependent Number"},
    };
    PrintJobState job;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control.name.toStdString());
        FormSpec form = Detail();
        ControlSpec control = c.control;
        control.data = "dta";
        control.field = c.field;
        control.caption = "What?";
        form.panels[0].controls.push_back(control);
        PrintDefinitionGenerator generator(MasterTemplate());
        generator.AddForm(form, {&form});
        const QString token = ItemToken(generator, QStringLiteral("frmTestDetail.0"), c.field);
        EXPECT_EQ(token, c.token);
        if (!c.printed.isEmpty()) {
            EXPECT_EQ(GetEnumValue(job, token, c.stored), c.printed);
        }
    }
}

// A percentage box keeps a fraction (41.25 typed is 0.4125); it prints as
// typed, with its sign. A box keeping the complement of what is typed (75
// typed is 0.25) prints what was typed too.
TEST(PrintDefinitionGenerator, PercentagesPrintAsTyped)
{
    const auto printed = [](bool complement) {
        FormSpec form = Detail();
        form.panels[0].controls.push_back({.name = "perShare", .kind = Kind::Percent, .data = "dta", .field = "Employer",
                                           .caption = "Percentage:", .complement = complement});
        PrintDefinitionGenerator generator(MasterTemplate());
        generator.AddForm(form, {&form});
        return ItemToken(generator, QStringLiteral("frmTestDetail.0"), QStringLiteral("Employer"));
    };
    const QString typed = printed(false);
    const QString complement = printed(true);
    PrintJobState job;
    for (const auto &[stored, printedAsTyped, printedAsComplement] :
         {std::tuple{"0.4125", "41.25%", "58.75%"}, {"0.5", "50.00%", "50.00%"}, {"1", "100.00%", "0.00%"},
          {"0.123456", "12.3456%", "87.6544%"}, {"0.25", "25.00%", "75.00%"}, {"0", "0.00%", "100.00%"}, {"", "", ""}}) {
        EXPECT_EQ(GetEnumValue(job, typed, QLatin1String(stored)), QLatin1String(printedAsTyped)) << stored;
        EXPECT_EQ(GetEnumValue(job, complement, QLatin1String(stored)), QLatin1String(printedAsComplement)) << stored;
    }
}

// Check boxes keeping one field as a code print once, as the checked box's
// caption, under their frame's heading.
TEST(PrintDefinitionGenerator, CheckBoxGroupPrintsTheCheckedBoxOnce)
{
    FormSpec form = Detail();
    form.panels[0].frames = {{"fraMethod", "Method of Inventory"}};
    for (const auto &[name, caption, code] : {std::tuple{"chkCost", "Cost", "1"}, {"chkLCM", "Lower of cost, or market", "2"}})
        form.panels[0].controls.push_back({.name = name, .kind = Kind::Check, .frame = "fraMethod", .data = "dta",
                                           .field = "Employer", .caption = caption, .code = QString::fromLatin1(code)});
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    QStringList tokens;
    QStringList texts;
    for (const auto &row : Of(generator.itemRows(), QStringLiteral("frmTestDetail.0"))) {
        if (row.value(QStringLiteral("Field Name")) == QLatin1String("Employer"))
            tokens << row.value(QStringLiteral("Enum"));
        texts << row.value(QStringLiteral("Caption"));
    }
    ASSERT_EQ(tokens.size(), 1);
    PrintJobState job;
    EXPECT_EQ(GetEnumValue(job, tokens[0], QStringLiteral("2")), QStringLiteral("Lower of cost, or market"));
    EXPECT_EQ(GetEnumValue(job, tokens[0], QStringLiteral("1")), QStringLiteral("Cost"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Method of Inventory")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Cost")));
}

} // namespace

// A value the form keeps out of view (a mark it sets itself) has no place
// on the printed page, not even its caption.
TEST(PrintDefinitionGenerator, HiddenValuesAreNotPrinted)
{
    FormSpec form = Employment();
    form.panels[0].controls.push_back({.name = "hdntxtMark", .data = "dtaW2", .field = "Paid", .caption = "Mark",
                                       .hidden = true});
    PrintDefinitionGenerator generator(MasterTemplate());
    generator.AddForm(form, {&form});
    for (const auto &row : Of(generator.itemRows(), QStringLiteral("frmTest.0"))) {
        EXPECT_NE(row.value(QStringLiteral("Field Name")), QStringLiteral("Paid"));
        EXPECT_NE(row.value(QStringLiteral("Caption")), QStringLiteral("Mark"));
    }
}

namespace {

// Each state form of the template gets a page, found by its form number,
// showing that state's rows only.
TEST(PrintDefinitionGenerator, StateFormsGetAPageEachForTheirState)
{
    TemplateTable states = Table(QStringLiteral("State Form Info"),
                                 {{QStringLiteral("Form Number"), dbInteger}, {QStringLiteral("State Name"), dbText}});
    states.rowColumns = QStringList{QStringLiteral("Form Number"), QStringLiteral("State Name")};
    states.rows = {{QStringLiteral("7101"), QStringLiteral("Ohio")}, {QStringLiteral("9901"), QStringLiteral("O'Land")}};
    PrintDefinitionGenerator generator(MasterTemplate() << states);
    generator.AddStatePages();

    const auto groups = Of(generator.groupRows(), QStringLiteral("State.7101"));
    ASSERT_EQ(groups.size(), 3);
    for (int g = 0; g < 2; ++g) {
        EXPECT_FALSE(groups[g].contains(QStringLiteral("Form Number"))) << "no [Form Info] group to look up";
        EXPECT_TRUE(groups[g].value(QStringLiteral("Other Criteria")).startsWith(QStringLiteral("[State Name] = 'Ohio'")));
    }
    EXPECT_EQ(groups[2].value(QStringLiteral("Table Name")), QStringLiteral("Cmp/YN"));
    EXPECT_EQ(groups[2].value(QStringLiteral("Form Number")), QStringLiteral("7101"));
    EXPECT_EQ(groups[1].value(QStringLiteral("Table Name")), QStringLiteral("State Estimated Payments"));
    EXPECT_EQ(Of(generator.groupRows(), QStringLiteral("State.9901")).value(0).value(QStringLiteral("Other Criteria")),
              QStringLiteral("[State Name] = 'O''Land'"));
    QStringList fields, dates;
    for (const auto &item : Of(generator.itemRows(), QStringLiteral("State.7101")))
        if (item.contains(QStringLiteral("Field Name"))) {
            fields << item.value(QStringLiteral("Field Name"));
            if (!item.value(QStringLiteral("Enum")).isEmpty())
                dates << item.value(QStringLiteral("Field Name"));
        }
    EXPECT_EQ(fields, (QStringList{"Extension", "Extension Date", "Extension-S", "Extension Date-S", "Amount - T",
                                   "Date - T", "Amount - S", "Date - S", "Amount - J", "Date - J"}));
    EXPECT_EQ(dates, (QStringList{"Extension Date", "Extension Date-S", "Date - T", "Date - S", "Date - J"}));
    PrintJobState job;
    EXPECT_EQ(GetEnumValue(job, ItemToken(generator, QStringLiteral("State.7101"), QStringLiteral("Date - T")),
                           QStringLiteral("4/16/2001")),
              QStringLiteral("04/16/2001"));
}

} // namespace

// Every declared form prints somewhere: its pages, or the grid pages it
// declares for other forms' buttons, stand in a section (a grid row's
// detail dialog prints in the grid's rows).
TEST(PrintDefinitionGenerator, EveryDeclaredFormPrintsInASection)
{
    QStringList sources;
    for (const QFileInfo &file : QDir(QStringLiteral(PELORY_TEMPLATE_SOURCES)).entryInfoList({QStringLiteral("*.table")}))
        sources << file.filePath();
    PrintDefinitionGenerator generator(readTemplateSources(sources));
    QStringList printSources;
    for (const QFileInfo &file : QDir(QStringLiteral(PELORY_PRINT_SOURCES)).entryInfoList({QStringLiteral("*.table")}))
        printSources << file.filePath();
    generator.NoteHandWrittenPages(readTemplateSources(printSources));
    const QList<const FormSpec *> &forms = FormCatalogue::AllForms();
    for (const FormSpec *form : forms)
        generator.AddForm(*form, forms);

    QSet<QString> ordered;
    for (const auto &row : generator.orderRows())
        for (const char *column : {"Print Form", "Attachment"})
            ordered << row.value(QLatin1String(column)).section(QLatin1Char('@'), 0, 0).toLower();
    const auto orderedForm = [&](const QString &name) {
        return std::any_of(ordered.begin(), ordered.end(),
                           [&](const QString &page) { return page.startsWith(name.toLower() + QLatin1Char('.')); });
    };
    for (const FormSpec *form : forms) {
        const auto controls = form->Controls();
        const bool gridRowDialog = form->data.empty() && form->sheets.empty() && form->grids.empty() &&
                                   std::any_of(controls.begin(), controls.end(),
                                               [](const ControlSpec *c) { return c->rowColumn > 0; });
        const bool gridsPrinted = !form->grids.empty() && std::all_of(form->grids.begin(), form->grids.end(), [&](const GridSpec &g) {
            return ordered.contains(g.print.page.toLower());
        });
        EXPECT_TRUE(orderedForm(form->name) || gridsPrinted || gridRowDialog) << form->name.toStdString();
    }
}
