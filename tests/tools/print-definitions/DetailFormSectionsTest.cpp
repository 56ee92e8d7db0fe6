// A category's printed section: its pages in order, the detail forms' pages attached.

#include "tests/tools/print-definitions/PrintDefinitionFixtures.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace FormKit;
using namespace PrintDefinitionTest;

namespace {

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

// A button that opens another form on detailed or electronic returns
// attaches both pages, each printed on its own runs.
TEST(PrintDefinitionGenerator, AFormOpenedInsteadPrintsOnItsOwnRuns)
{
    FormSpec form = Employment();
    form.panels[0].controls[3].detail = {
        .instead = {.opens = "frmTestDetail2", .whenAny = {Flag::FederalELF, Flag::FirmShowsDetail}}};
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

} // namespace
