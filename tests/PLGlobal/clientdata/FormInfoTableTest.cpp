/*
 * Checks how FormInfoTable turns a form number and a tab-separated list of group names into a
 * result number, an alias form and a list of groups. Each test searches the same small table,
 * filled row by row and marked loaded before use.
 */
#include "PLGlobal/clientdata/FormInfoTable.h"

#include <gtest/gtest.h>

namespace {

// Rows in the loading order: by form number, group name, repeater line.
FormInfoTable SampleTable()
{
    FormInfoTable t;
    t.AddRow(101, 0, "Dependents", 3, "", "", 101);
    t.AddRow(101, 0, "Dependents", 99, "", "", 102);
    t.AddRow(101, 0, "Spouse", 2, "Spouse", "", 0);
    t.AddRow(101, 0, "Taxpayer", 1, "Taxpayer", "1", 0);
    t.AddRow(211, 0, "Expenses", 7, "Advertising", "5", 0);
    t.AddRow(211, 0, "Expenses", 8, "*Other", "18", 0);
    t.AddRow(211, 0, "Expenses", 9, "", "", 101);
    t.AddRow(291, 211, "Other", 4, "Other", "", 0);
    t.MarkLoaded();
    return t;
}

QStringList Names(const QVector<FormInfoEntry> &groups)
{
    QStringList names;
    // Entry 0 is no group, so a list of size 1 means nothing was found.
    for (int i = 1; i < groups.size(); ++i)
        names << groups[i].GroupName + "/" + QString::number(groups[i].GroupID);
    return names;
}

} // namespace

TEST(FormInfoTable, RepeatedGroupRowsShareTheGroupOfLine101)
{
    const FormInfoTable t = SampleTable();
    std::int16_t alias = -1;
    QVector<FormInfoEntry> groups;
    EXPECT_EQ(t.FindFormInfo(101, alias, groups, "dependents", false), 3);
    EXPECT_EQ(Names(groups), QStringList({"Dependents/3", "Dependents/3"}));
    EXPECT_EQ(alias, 0);
}

TEST(FormInfoTable, NamedSearchesInOrderAndCannedRules)
{
    const FormInfoTable t = SampleTable();
    std::int16_t alias = 0;
    QVector<FormInfoEntry> groups;

    EXPECT_EQ(t.FindFormInfo(101, alias, groups, "Taxpayer\tSpouse", true), 1);
    // The order is that of the names asked for, although Spouse comes first in the table.
    EXPECT_EQ(Names(groups), QStringList({"Taxpayer/1", "Spouse/2"}));

    // Empty names: every group, captions and "*" captions included; result 0.
    EXPECT_EQ(t.FindFormInfo(-211, alias, groups, "", true), 0);
    EXPECT_EQ(groups.size(), 4);

    // "*" captions never shown canned, captioned groups never non-canned, yet
    // the first name match still sets the result.
    EXPECT_EQ(t.FindFormInfo(211, alias, groups, "Expenses", true), 7);
    EXPECT_EQ(Names(groups), QStringList({"Expenses/7", "Expenses/9"}));
    EXPECT_EQ(t.FindFormInfo(211, alias, groups, "Expenses", false), 7);
    EXPECT_EQ(Names(groups), QStringList({"Expenses/9"}));
}

TEST(FormInfoTable, UnknownFormsAndAliases)
{
    const FormInfoTable t = SampleTable();
    std::int16_t alias = 55;
    QVector<FormInfoEntry> groups;
    EXPECT_EQ(t.FindFormInfo(10000, alias, groups, "", true), 0);
    EXPECT_EQ(t.FindFormInfo(300, alias, groups, "", true), 0);
    EXPECT_EQ(groups.size(), 1);
    // An unknown form leaves the caller's alias alone, while a known one without an alias sets it
    // to 0, as in the first test.
    EXPECT_EQ(alias, 55);
    t.FindFormInfo(291, alias, groups, "", true);
    EXPECT_EQ(alias, 211);
}
