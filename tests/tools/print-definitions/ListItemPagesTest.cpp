// The pages printed once per item of a list.

#include "tests/tools/print-definitions/PrintDefinitionFixtures.h"

#include "tools/print-definitions/PrintLayout.h"
#include "tools/print-definitions/RecordSource.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace FormKit;
using namespace PrintDefinitionTest;

namespace {

// An asset's listed property, disposal and installment sale (with its
// exchange) print once per asset, headed by its description: their rows tie
// to the asset by its asset or sale number, not by its entity. The
// installment sale follows the disposal and holds the assets' sales only,
// not the year's other installment sales.
TEST(PrintDefinitionGenerator, AnAssetsListedPropertyDisposalAndInstallmentSalePrintPerAsset)
{
    const PrintDefinitionGenerator &generator = CatalogueGenerator();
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

// A detail form taking its opener's row prints per item by the key its data
// control declares: a farm's rows by their entity, an account's owner (kept
// in the account's row, beside other accounts of one entity) and a W-2 (a
// table without entities) by the row's own key. Declaring none, the form's
// page prints no linked rows at all.
TEST(PrintDefinitionGenerator, FormsTakingTheirOpenersRowPrintByTheDeclaredKey)
{
    const PrintDefinitionGenerator &generator = CatalogueGenerator();
    const struct {
        const char *page, *key;
    } cases[] = {{"frmFGenInfo.0@frmEmployment.3", "Entity"},
                 {"frmFBAcctOw.0@frmFBAcctIf.0", "Sort ID"},
                 {"frmELFW2.0@frmEmployment.1", "Sort ID"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        const auto groups = Of(generator.groupRows(), QLatin1String(c.page));
        ASSERT_GE(groups.size(), 2);
        EXPECT_EQ(groups[0].value(QStringLiteral("Parent Entity Field")), QLatin1String(c.key));
        EXPECT_EQ(groups[1].value(QStringLiteral("Child Entity Field")), QLatin1String(c.key));
    }

    QList<FormSpec> forms;
    for (const FormSpec *form : FormCatalogue::AllForms())
        forms << *form;
    QList<const FormSpec *> undeclared;
    for (FormSpec &form : forms) {
        if (form.name == QLatin1String("frmELFW2"))
            for (DataControlSpec &data : form.data)
                data.keys = {};
        undeclared << &form;
    }
    const PrintDefinitionGenerator keyless = CatalogueGenerator(undeclared);
    EXPECT_TRUE(Of(keyless.groupRows(), QStringLiteral("frmELFW2.0@frmEmployment.1")).isEmpty());
}

// The print-out adds its own conditions (the group's Group ID and name, the
// item's entity) to a group's criteria with AND: a criteria whose items are
// several kinds of rows (a business with vehicles or with answers) stands
// as one condition, so that none of its kinds passes rows of another group.
TEST(PrintDefinitionGenerator, EveryGroupsCriteriaStandsAsOneCondition)
{
    const PrintDefinitionGenerator &generator = CatalogueGenerator();
    QStringList loose;
    for (const auto &row : generator.groupRows()) {
        const auto parts = SqlCondition::Parse(row.value(QStringLiteral("Other Criteria"))).parts;
        if (std::any_of(parts.begin(), parts.end(), [](const auto &part) { return part.anyOf.size() > 1; }))
            loose << row.value(QStringLiteral("Print Form")) + QLatin1Char('/') + row.value(QStringLiteral("Group ID"));
    }
    EXPECT_TRUE(loose.isEmpty()) << loose.join(QLatin1Char(' ')).toStdString();
}

// The opener's values in a detail form's source or a sheet's criteria are
// left to the print-out's own choice of the item's rows.
TEST(PrintDefinitionGenerator, AttachedPagesLeaveOutTheOpenersValues)
{
    FormSpec form = Employment();
    form.panels[0].controls.back().opens = "ssLines";
    form.panels[0].controls.back().detail.instead.opens = "frmTestDetail";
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

    // Its rows name the opener's entity: an opener whose rows declare no key for it is refused, by name.
    form.data[0].keys = {};
    PrintDefinitionGenerator keyless(MasterTemplate());
    try {
        keyless.AddForm(form, {&form, &detail});
        ADD_FAILURE() << "an opener without its entity key was laid out";
    } catch (const TemplateSourceError &error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(QLatin1String("frmTest.0"))) << error.what();
    }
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
        .data = {{.name = "dtaOwner",
                  .source = "SELECT * FROM [Form 960] WHERE [Group Name] = 'Owners'",
                  .keys = {.entity = "Entity"}}},
        .panels = {{.index = 0,
                    .caption = "Owners",
                    .controls = {{.name = "txtName", .data = "dtaOwner", .field = "Name", .caption = "Name:"},
                                 {.name = "cmdAssets", .kind = Kind::Detail, .field = "rpt0", .opens = "shtAssets",
                                  .detail = {.parentForm = 77,
                                             .instead = {.opens = "frmAssets", .whenAny = {Flag::FirmShowsDetail}}}}}}},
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

} // namespace
