/*
 * Builds the small world the print definition tests run in: template tables, two form declarations
 * and helpers that read back what a generator produced. A test takes a form by value, changes its
 * own copy, passes it to AddForm on a generator made over MasterTemplate(), then filters
 * groupRows() or itemRows() by page key and compares cells as text. The declarations and tables
 * are tied together by plain strings, so a table, column, data source or form renamed in one place
 * must be renamed in the others. Tests over the declared forms share one generator, built on first
 * use and const from then on.
 */
#pragma once

#include "Categories/catalogue/FormCatalogue.h"
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>

// The template tables, declared forms and look-ups of the print definition
// tests.
namespace PrintDefinitionTest {

using namespace FormKit;

// Only the name and columns are set here; a table that also needs rows gets its rowColumns and
// rows from the caller, as Form Info does below.
inline TemplateTable Table(const QString &name, const QList<TemplateTable::Column> &columns)
{
    TemplateTable table;
    table.name = name;
    table.columns = columns;
    return table;
}

inline QList<TemplateTable> MasterTemplate()
{
    TemplateTable info = Table(QStringLiteral("Form Info"), {{QStringLiteral("Form Number"), dbInteger},
                                                             {QStringLiteral("Group Name"), dbText},
                                                             {QStringLiteral("Group ID"), dbLong},
                                                             {QStringLiteral("Repeater Line #"), dbInteger},
                                                             {QStringLiteral("Caption"), dbText}});
    // Names the column of each cell in the rows below, by position, so the two must be changed
    // together.
    info.rowColumns = QStringList{QStringLiteral("Form Number"), QStringLiteral("Group Name"), QStringLiteral("Group ID"),
                                  QStringLiteral("Repeater Line #"), QStringLiteral("Caption")};
    info.rows = {{QStringLiteral("900"), QStringLiteral("Wages"), QStringLiteral("9001"), QString(), QString()},
                 {QStringLiteral("902"), QStringLiteral("Costs"), QStringLiteral("90201"), QStringLiteral("1"),
                  QStringLiteral("Fees")},
                 {QStringLiteral("902"), QStringLiteral("Costs"), QStringLiteral("90202"), QStringLiteral("2"),
                  QStringLiteral("Dues")},
                 {QStringLiteral("902"), QStringLiteral("Costs"), QStringLiteral("9021"), QStringLiteral("101"), QString()}};
    // Form 900 is the table both forms below read. Its "Wages - P" column is the one Employment()
    // names as the prior of Wages.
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
inline FormSpec Employment()
{
    // Designated initializers must follow the order in which the members are declared. The name
    // dtaW2 links the data source to its controls and to the list, and opens repeats the name that
    // Detail() gives its form. The second panel starts without controls, and tests add their own
    // to it.
    return FormSpec{
        .name = "frmTest",
        .caption = "Employment",
        .tag = "Employmt",
        .category = 1,
        .data = {{.name = "dtaW2",
                  .source = "SELECT * FROM [Form 900] WHERE [Group Name] = 'Wages' ORDER BY [Employer]",
                  .keys = {.entity = "Entity"}}},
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

inline FormSpec Detail()
{
    // Only Paid is bound here, which leaves Employer, Wages and Pay Kind free for the controls
    // tests append. An appended control comes after sidtPaid, so tests comparing a page's rows in
    // order expect Paid first.
    return FormSpec{.name = "frmTestDetail",
                    .caption = "More about %1 - [%1]",
                    .tag = "TestDet",
                    .data = {{.name = "dta", .source = "Form 900"}},
                    .panels = {{.index = 0,
                                .caption = "More",
                                .controls = {{.name = "sidtPaid", .kind = Kind::Date, .data = "dta", .field = "Paid",
                                              .caption = "When was %1 paid?"}}}}};
}

inline QList<PrintDefinitionGenerator::Row> Of(const QList<PrintDefinitionGenerator::Row> &rows, const QString &form)
{
    // Despite its name, form is matched against a whole page key: form name, dot, panel index, as
    // in frmTest.0. A bare form name would match no such page and give an empty list. Rows keep
    // their order, which tests rely on when they take the first group or join the depths.
    QList<PrintDefinitionGenerator::Row> found;
    for (const auto &row : rows)
        if (row.value(QStringLiteral("Print Form")) == form)
            found << row;
    return found;
}

// The pages of the forms given over the master template's sources.
inline PrintDefinitionGenerator CatalogueGenerator(const QList<const FormSpec *> &forms)
{
    QStringList sources;
    for (const QFileInfo &file : QDir(QStringLiteral(PELORY_TEMPLATE_SOURCES)).entryInfoList({QStringLiteral("*.table")}))
        sources << file.filePath();
    PrintDefinitionGenerator generator(readTemplateSources(sources));
    // Each form is added along with the complete list, where a test of a single form passes a list
    // holding just that form.
    for (const FormSpec *form : forms)
        generator.AddForm(*form, forms);
    return generator;
}

// The pages of every declared form, generated once for the whole program
// and only read by the tests.
inline const PrintDefinitionGenerator &CatalogueGenerator()
{
    // A static local of an inline function is one object across all test sources, initialized at
    // the first call, so a run that never asks for it doesn't pay for reading the templates.
    static const PrintDefinitionGenerator generator = CatalogueGenerator(FormCatalogue::AllForms());
    return generator;
}

// The value token of a page's item reading a field.
inline QString ItemToken(const PrintDefinitionGenerator &generator, const QString &page, const QString &field)
{
    // The first matching item wins, and items whose token starts with FilledCaption are passed
    // over even when they read the same field. An empty result can mean that no item matched or
    // that the item has no token.
    for (const auto &row : Of(generator.itemRows(), page))
        if (row.value(QStringLiteral("Field Name")) == field && !row.value(QStringLiteral("Enum")).startsWith(QLatin1String("FilledCaption")))
            return row.value(QStringLiteral("Enum"));
    return QString();
}

} // namespace PrintDefinitionTest
