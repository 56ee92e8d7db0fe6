/*
 * Loads form records into a grid, edits cells, saves the grid and reads the tables back, to pin
 * down what a save does to records, group names and numbers, and notes. Notes belong to a row by
 * its position, not by a record key, so removing a row must also delete its note and renumber
 * those of the rows after it. Form 152 and form 153 keep their notes in separate number ranges,
 * and form 291 shows that other grids leave the notes alone.
 */
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "platform/spread/Spread.h"

namespace {

class AliasGridTest : public StoreTest {
protected:
    QList<Table> Tables() const override
    {
        const QList<FieldSpec> own{{"Payer", dbText}, {"Amount", dbCurrency}};
        return {{"Form 152", FormColumns(own)}, {"Form 153", FormColumns(own)}, {"Form 291", FormColumns(own)}};
    }
    QStringList MasterRows() const override
    {
        // Form 291 has two groups with numbers of their own, which the test of a shared list
        // relies on.
        return {FormInfoRow(152, "Interest Income", 101, 1520, QString()),
                FormInfoRow(153, "Dividend Income", 101, 1530, QString()),
                FormInfoRow(291, "Other Income", 101, 2910, QString()),
                FormInfoRow(291, "Other Adjustments", 101, 2920, QString())};
    }

    void SetUp() override
    {
        StoreTest::SetUp();
        grid.SetMaxCols(2);
        // Starts with a single row, so a load has to enlarge the grid to hold the records it
        // finds.
        grid.SetMaxRows(1);
    }

    // Amount is left out and stays Null, which the & operator in the queries below turns into
    // empty text.
    void AddRow(int form, const QString &group, int groupId, const QString &payer)
    {
        Run(QStringLiteral("INSERT INTO [Form %1] ([Group Name],[Group ID],[Payer]) VALUES ('%2',%3,'%4')")
                .arg(form)
                .arg(group)
                .arg(groupId)
                .arg(payer));
    }
    void AddNote(int detail)
    {
        // The text repeats the number the note was created with, so a renumbered note can be
        // recognised: 4=n6 is the note that used to be 6.
        Run(QStringLiteral("INSERT INTO [Notes] ([Category #],[Panel #],[Detail #],[Notes]) VALUES (4,1,%1,'n%1')")
                .arg(detail));
    }
    QStringList Notes()
    {
        return Column("SELECT [Detail #] & '=' & [Notes] FROM [Notes] WHERE [Category #] = 4 ORDER BY [Detail #]");
    }
    void Empty(int row)
    {
        grid.SetRow(row);
        grid.SetCol(1);
        grid.SetText(QString());
        grid.SetCol(2);
        grid.SetText(QString());
    }
    // Moves the grid's current cell, so callers set row and column again before writing.
    QString Cell(int row, int col)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        return grid.Text();
    }

    const QString Fields = QStringLiteral("[Payer],[Amount]");
    Spread grid;
};

TEST_F(AliasGridTest, EmptiedInterestRowsTakeTheirNotesAlong)
{
    for (int i = 1; i <= 5; ++i) {
        AddRow(152, "Interest Income", 1520, QStringLiteral("Bank %1").arg(i));
        // The note of interest row i has number 2 + i, so rows 1 to 5 own notes 3 to 7.
        AddNote(2 + i);
    }
    AddNote(10003); // a dividend note
    EXPECT_EQ(store->LoadSSWithAlias(&grid, 152, "Interest Income", Fields), 0);
    EXPECT_EQ(Cell(5, 1), QStringLiteral("Bank 5"));
    Empty(2);
    Empty(3);
    store->SaveSSWithAlias(&grid, 152, "Interest Income", Fields, 1520);

    EXPECT_EQ(Column("SELECT [Payer] FROM [Form 152]"), (QStringList{"Bank 1", "Bank 4", "Bank 5"}));
    // Rows 2 and 3 took notes 4 and 5 with them. Banks 4 and 5 moved up to rows 2 and 3, so their
    // notes went from 6 and 7 to 4 and 5; the dividend note kept its number.
    EXPECT_EQ(Notes(), (QStringList{"3=n3", "4=n6", "5=n7", "10003=n10003"}));
}

TEST_F(AliasGridTest, DividendNotesAreTheirOwnAndOtherGridsLeaveNotesAlone)
{
    for (int i = 1; i <= 3; ++i) {
        AddRow(153, "Dividend Income", 1530, QStringLiteral("Fund %1").arg(i));
        AddNote(10000 + i);
    }
    AddNote(4); // an interest note
    store->LoadSSWithAlias(&grid, 153, "Dividend Income", Fields);
    Empty(1);
    store->SaveSSWithAlias(&grid, 153, "Dividend Income", Fields, 1530);
    // Dividend row i owns note 10000 + i. With row 1 gone, 10002 and 10003 each move down by one,
    // and interest note 4 is untouched.
    EXPECT_EQ(Notes(), (QStringList{"4=n4", "10001=n10002", "10002=n10003"}));

    // A closing run of empty rows deletes the notes at its positions.
    grid.SetMaxRows(0);
    store->LoadSSWithAlias(&grid, 153, "Dividend Income", Fields);
    Empty(2);
    store->SaveSSWithAlias(&grid, 153, "Dividend Income", Fields, 1530);
    EXPECT_EQ(Notes(), (QStringList{"4=n4", "10001=n10002"}));

    AddRow(291, "Other Income", 2910, "Prize");
    grid.SetMaxRows(0);
    store->LoadSSWithAlias(&grid, 291, "Other Income", Fields);
    Empty(1);
    store->SaveSSWithAlias(&grid, 291, "Other Income", Fields, 2910);
    EXPECT_EQ(Notes(), (QStringList{"4=n4", "10001=n10002"}));
}

TEST_F(AliasGridTest, TwoGroupsShareOneListAndAddedRowsGoToTheNamedGroup)
{
    AddRow(291, "Other Income", 2910, "Prize");
    AddRow(291, "Other Adjustments", 2920, "Alimony");
    AddRow(291, "Other Income", 2910, "Jury");
    // Group names are separated by tabs. The records of both groups come back in the order they
    // were inserted, not group by group.
    const QString groups = QStringLiteral("Other Income\tOther Adjustments");
    store->LoadSSWithAlias(&grid, 291, groups, Fields);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Prize"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("Alimony"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("Jury"));
    grid.SetRow(2);
    grid.SetCol(2);
    grid.SetText("12");
    grid.SetRow(4);
    grid.SetCol(1);
    grid.SetText("Gift");
    store->SaveSSWithAlias(&grid, 291, groups, Fields, 2999);
    // Saving again without a reload must not insert Gift a second time.
    store->SaveSSWithAlias(&grid, 291, groups, Fields, 2999);
    // Alimony keeps its own group although the save was given 2999; only the added Gift takes that
    // number, along with the first name in the list.
    EXPECT_EQ(Column("SELECT [Payer] & ':' & [Group ID] & ':' & [Group Name] & ':' & [Amount] FROM [Form 291]"),
              (QStringList{"Prize:2910:Other Income:", "Alimony:2920:Other Adjustments:12", "Jury:2910:Other Income:",
                           "Gift:2999:Other Income:"}));

    // Without a group number added rows take the first listed group's.
    grid.SetMaxRows(5);
    grid.SetRow(5);
    grid.SetCol(1);
    grid.SetText("Bonus");
    // The list is reversed here, so with group number 0 the new row takes Other Adjustments and
    // its 2920.
    store->SaveSSWithAlias(&grid, 291, "Other Adjustments\tOther Income", Fields, 0);
    EXPECT_EQ(QueryValue("SELECT [Group ID] & ':' & [Group Name] FROM [Form 291] WHERE [Payer] = 'Bonus'").toString(),
              QStringLiteral("2920:Other Adjustments"));

    // Fewer rows with data than records: the surplus goes.
    for (int r = 2; r <= grid.MaxRows(); ++r)
        Empty(r);
    // One row with data now faces five records, so the last four are deleted and Prize remains.
    store->SaveSSWithAlias(&grid, 291, groups, Fields, 2999);
    EXPECT_EQ(Column("SELECT [Payer] FROM [Form 291]"), (QStringList{"Prize"}));
}

} // namespace
