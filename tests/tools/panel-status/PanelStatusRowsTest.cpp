#include "tools/panel-status/PanelStatusRows.h"

#include <gtest/gtest.h>

using namespace FormKit;

namespace {

// Employment-like: a first panel in use and in front, a gated panel with
// a topic, a panel without a gate that is a topic and in use, and a plain one.
const FormSpec &SmallCategoryForm()
{
    static const FormSpec form{
        .name = "frmSmall",
        .caption = "Small",
        .tag = "Small",
        .category = 1,
        .panels = {
            {.index = 0, .caption = "General", .inUse = true, .active = true,
             .controls = {{.name = "oppWages", .kind = Kind::YesNo, .caption = "Did you have wages? "}}},
            {.index = 1, .caption = "Wages", .gate = "oppWages", .topic = "Wages (W-2)"},
            {.index = 2, .caption = "Payments", .topic = "Tax Payments", .inUse = true},
            {.index = 3, .caption = ""},
        },
    };
    return form;
}

TemplateTable PanelStatus()
{
    TemplateTable table;
    table.name = QStringLiteral("Panel Status");
    return table;
}

// A row as "cell|cell|...", Null cells as NULL (an empty text is not Null).
std::string Text(const QStringList &row)
{
    QStringList cells;
    for (const QString &cell : row)
        cells << (cell.isNull() ? QStringLiteral("NULL") : cell);
    return cells.join(QLatin1Char('|')).toStdString();
}

TEST(PanelStatusRowsTest, CategoryRowsComeFirstThenTheDeclaredPanels)
{
    const CategoryDescriptor small{.caption = "Small Jobs", .inUse = true, .forms = {&SmallCategoryForm()}};
    TemplateTable table = PanelStatus();
    FillPanelStatus(table, {&small});

    EXPECT_EQ(Text(table.rowColumns), "Category #|Panel #|Answer|Completion|Control Name|Active|Question Caption|List Caption");
    ASSERT_EQ(table.rows.size(), 9 + 4);
    // Described: its caption and start state; the others take the catalogue's caption, not in use.
    EXPECT_EQ(Text(table.rows[0]), "0|-1|NULL|0|NULL|False|NULL|Personal");
    EXPECT_EQ(Text(table.rows[1]), "1|-1|Y|0|NULL|False|NULL|Small Jobs");
    EXPECT_EQ(Text(table.rows[8]), "8|-1|NULL|0|NULL|False|NULL|States");
    const char *const panels[] = {
        "1|0|Y|0|NULL|True|NULL|NULL",
        // The gate's name without "opp" and its caption as declared, trailing blank and all.
        "1|1|NULL|0|Wages|False|Did you have wages? |Wages (W-2)",
        "1|2|Y|0|NULL|False|NULL|Tax Payments",
        "1|3|NULL|0|NULL|False|NULL|NULL",
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text(table.rows[9 + i]), panels[i]);
}

TEST(PanelStatusRowsTest, RefusesHandKeptRowsAndAGateTheFormLacks)
{
    TemplateTable handKept = PanelStatus();
    handKept.rows << QStringList{"0", "-1"};
    const CategoryDescriptor small{.caption = "Small", .forms = {&SmallCategoryForm()}};
    EXPECT_THROW(FillPanelStatus(handKept, {&small}), TemplateSourceError);

    FormSpec noGate = SmallCategoryForm();
    noGate.panels[0].controls.clear();
    const CategoryDescriptor broken{.caption = "Small", .forms = {&noGate}};
    TemplateTable table = PanelStatus();
    EXPECT_THROW(FillPanelStatus(table, {&broken}), TemplateSourceError);
}

} // namespace
