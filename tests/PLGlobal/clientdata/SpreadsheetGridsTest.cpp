/*
 * Checks how the store moves records between tables and a spreadsheet grid. Loading lays out the
 * captioned (canned) rows of a form group first, then an optional heading, then free rows, and
 * saving walks the same layout back into records. Load and save therefore have to be given the
 * same field list, criteria and canned-row choice. The tests also cover cell conversions, locked
 * pro-forma rows, tables without a form number, and the messages for unusable arguments.
 */
#include "tests/PLGlobal/clientdata/StoreFixture.h"

#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "platform/spread/Spread.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Form 901, group "Medical": canned lines Doctors, Dentists, a separator, a
// retired line hidden by its "*" caption, Prescriptions; then the free
// lines (group 9020).
class GridStoreTest : public StoreTest {
protected:
    QList<Table> Tables() const override
    {
        // The field list of a load names the columns by position. [Kept] is never listed, so it
        // shows whether a save leaves other fields alone. [State Payments] has no form number and
        // is reached by table name.
        return {{"Form 901", FormColumns({{"Description", dbText}, {"Amount", dbCurrency}, {"TSJ", dbText},
                                          {"Code", dbInteger}, {"Kept", dbText},
                                          {"State", dbText}})},
                {"State Payments", {{"State Name", dbText}, {"Amount", dbCurrency}, {"Paid", dbText}}}};
    }
    QStringList MasterRows() const override
    {
        return {FormInfoRow(901, "Medical", 1, 9011, "Doctors"),    FormInfoRow(901, "Medical", 2, 9012, "Dentists"),
                FormInfoRow(901, "Medical", 3, 9013, "!"),          FormInfoRow(901, "Medical", 4, 9014, "*Retired"),
                FormInfoRow(901, "Medical", 5, 9015, "Prescriptions"), FormInfoRow(901, "Medical", 101, 9020, QString()),
                FormInfoRow(901, "Medical", 102, 9021, QString()), FormInfoRow(901, "Kid''s", 101, 9030, QString())};
    }

    void SetUp() override
    {
        StoreTest::SetUp();
        grid.SetMaxCols(4);
        grid.SetMaxRows(3);
        SetUpColumns();
    }

    // The amount goes into the SQL unquoted and must be a number; the texts go in as they stand,
    // without apostrophes. [Kept] is filled so that a record that was updated can be told from one
    // that was added.
    void AddRecord(int groupId, const QString &description, const QString &amount, const QString &tsj = "",
                   bool proforma = false, int entity = 7)
    {
        Run(QStringLiteral("INSERT INTO [Form 901] ([Group Name],[Group ID],[Entity],[Proformaed],[Description],"
                           "[Amount],[TSJ],[Kept]) VALUES ('Medical',%1,%2,%3,'%4',%5,'%6','keep')")
                .arg(groupId)
                .arg(entity)
                .arg(proforma ? "True" : "False")
                .arg(description)
                .arg(amount)
                .arg(tsj));
    }

    // Moves the grid's current row and column, as Put and Locked do too. Set both again before
    // asking the grid directly for a value or cell type.
    QString Cell(int row, int col)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        return grid.Text();
    }
    void Put(int row, int col, const QString &text)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        grid.SetText(text);
    }
    bool Locked(int row, int col)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        return grid.Lock();
    }

    // The result tells where the pro-forma rows end: the last such row if there is one, otherwise
    // minus the number of rows above the free ones. With four canned rows, a blank and a heading
    // that is -6; with nothing above the free rows it is 0.
    int Load(const QString &criteria = "[Entity] = 7", bool showCanned = true, const QString &locked = "")
    {
        QString table;
        return store->LoadSS(&grid, 901, "Medical", Fields, criteria, showCanned, &table, locked);
    }
    void Save(const QString &criteria = "[Entity] = 7", bool showCanned = true)
    {
        store->SaveSS(&grid, 901, "Medical", Fields, criteria, showCanned);
    }
    // A fresh grid of the same layout.
    void Reset()
    {
        // Dropping to no rows discards cell contents and locks before the columns are formatted
        // again.
        grid.SetMaxRows(0);
        grid.SetMaxRows(3);
        SetUpColumns();
    }
    void SetUpColumns()
    {
        SpreadRoutines::FormatSS(grid, CellTypeFloat, 1, 2, 2, Variant(QStringLiteral("99999.99")));
        // The first item is a blank one, so T, S and J have the values 1, 2 and 3. In column 4
        // likewise A is 1 and B is 2, and that number is what [Code] stores.
        SpreadRoutines::FormatSS(grid, CellTypeComboBox, 1, 3, 3, Variant(QStringLiteral(" \tT\tS\tJ")));
        SpreadRoutines::FormatSS(grid, CellTypeComboBox, 1, 4, 4, Variant(QStringLiteral("\tA\tB")));
    }

    const QString Fields = QStringLiteral("[Description],[Amount],[TSJ],[Code]");
    Spread grid;
};

TEST_F(GridStoreTest, LoadLaysOutCannedRowsDescriptionAndFreeRows)
{
    // Status 2 lets "J" stand in the whose-item column; under status 1 it is turned into T.
    store->SetFilingStatus(2);
    AddRecord(9012, "", "40", "J");
    AddRecord(9014, "", "99");  // retired line: not shown
    AddRecord(9020, "Clinic", "10.5");
    AddRecord(9020, "Lab", "20");
    AddRecord(9011, "", "5", "", false, 8); // another entity
    // The tag supplies the heading above the free rows, up to the underscore. Without a tag
    // neither the blank row nor the heading is laid out, and free rows start right after the
    // canned ones.
    grid.SetTag(QStringLiteral("Other medical_yy"));

    QString table;
    EXPECT_EQ(store->LoadSS(&grid, 901, "Medical", Fields, "[Entity] = 7", true, &table), -6);
    EXPECT_EQ(table, QStringLiteral("[Form 901]"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Doctors"));
    // The one Doctors record belongs to entity 8, so the criteria keep it out and the row shows
    // its caption alone.
    EXPECT_EQ(Cell(1, 2), QString());
    EXPECT_EQ(Cell(2, 1), QStringLiteral("Dentists"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("40.00"));
    EXPECT_EQ(Cell(2, 3), QStringLiteral("J"));
    EXPECT_EQ(Cell(3, 1), QString());
    EXPECT_TRUE(Locked(3, 1));
    EXPECT_TRUE(Locked(3, 4));
    EXPECT_EQ(Cell(4, 1), QStringLiteral("Prescriptions"));
    EXPECT_EQ(Cell(5, 1), QString());
    EXPECT_EQ(Cell(6, 1), QStringLiteral("Other medical"));
    EXPECT_EQ(Cell(7, 1), QStringLiteral("Clinic"));
    EXPECT_EQ(Cell(7, 2), QStringLiteral("10.50"));
    EXPECT_EQ(Cell(8, 1), QStringLiteral("Lab"));
    EXPECT_EQ(grid.MaxRows(), 9); // one empty row below
    // The row added below the records must carry the column formats too, or typing there would not
    // be checked as a number.
    grid.SetRow(9);
    grid.SetCol(2);
    EXPECT_EQ(grid.CellType(), CellTypeFloat);
}

TEST_F(GridStoreTest, SaveUpdatesAddsAndDeletesRows)
{
    AddRecord(9011, "", "1");
    AddRecord(9012, "", "2");
    AddRecord(9014, "", "99");
    AddRecord(9020, "A", "10");
    AddRecord(9020, "B", "20");
    AddRecord(9020, "C", "30");
    grid.SetTag(QStringLiteral("Other"));
    ASSERT_EQ(Load(), -6);

    // Rows after the load: 1 Doctors, 2 Dentists, 3 separator, 4 Prescriptions, 5 blank, 6
    // heading, 7 to 9 the records A, B and C, 10 empty.
    Put(1, 2, "");        // emptied canned row: its record goes
    Put(4, 2, "7");       // new canned record
    Put(8, 1, "");        // emptied free row in the middle
    Put(8, 2, "");
    Put(9, 2, "33");      // C edited
    Put(10, 1, "D");      // a new free row
    Put(10, 4, "B");
    Save();

    // Emptied Doctors (9011) is gone and Prescriptions (9015) is new. The record of the retired
    // line (9014) has no row in the grid, and a save must not take that for an emptied one.
    EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 901] WHERE [Group ID] < 9020 ORDER BY [Group ID]"),
              (QStringList{"9012", "9014", "9015"}));
    EXPECT_EQ(QueryValue("SELECT [Amount] FROM [Form 901] WHERE [Group ID] = 9015").toDouble(), 7);
    // An added record gets its entity from the criteria "[Entity] = 7"; without that the next load
    // would not find it.
    EXPECT_EQ(QueryValue("SELECT [Entity] FROM [Form 901] WHERE [Group ID] = 9015").toLong(), 7);
    EXPECT_EQ(QueryValue("SELECT [Amount] FROM [Form 901] WHERE [Group ID] = 9014").toDouble(), 99);
    // Free rows meet the records by position; fields no column feeds stay.
    EXPECT_EQ(Column("SELECT [Description] & ':' & [Amount] & ':' & [Code] & ':' & [Kept] FROM [Form 901] "
                     "WHERE [Group ID] = 9020"),
              (QStringList{"A:10::keep", "C:33::keep", "D::2:"}));
    // D is a new record, so its [Kept] is empty above, but like the canned one it takes the entity
    // from the criteria.
    EXPECT_EQ(QueryValue("SELECT [Entity] FROM [Form 901] WHERE [Description] = 'D'").toLong(), 7);

    // A fresh load closes the gap that B left: C moves from row 9 to row 8, and D follows in row
    // 9.
    Reset();
    ASSERT_EQ(Load(), -6);
    EXPECT_EQ(Cell(7, 1), QStringLiteral("A"));
    EXPECT_EQ(Cell(8, 1), QStringLiteral("C"));
    EXPECT_EQ(Cell(9, 1), QStringLiteral("D"));
    EXPECT_EQ(Cell(9, 4), QStringLiteral("B"));
}

// A cell its check refused holds what the client typed, not a value: the
// save leaves its field as it was, whatever the column's kind (a text
// column takes any text), and writes the row's other cells.
TEST_F(GridStoreTest, ARefusedCellLeavesItsFieldAsItWas)
{
    AddRecord(9020, "A", "10");
    AddRecord(9020, "B", "20");
    grid.SetTag(QStringLiteral("Other"));
    ASSERT_EQ(Load(), -6);
    Put(7, 1, "13/45/2001");
    Put(7, 2, "5");
    Put(8, 1, "Bee");
    Put(8, 2, "21");
    // One refused cell in a text column and one in a number column. The other cell of either row
    // was accepted and must still be saved.
    grid.SetCellRefused(7, 1, true);
    grid.SetCellRefused(8, 2, true);
    Save();
    EXPECT_EQ(Column("SELECT [Description] & ':' & [Amount] FROM [Form 901] WHERE [Group ID] = 9020"),
              (QStringList{"A:5", "Bee:20"}));
}

// A load tells the views of its cells at once, the view has every row, and
// a cell typed afterwards raises Change and reaches the views as before.
TEST_F(GridStoreTest, ALoadedGridShowsItsRowsAndTakesTyping)
{
    // No tag is set, so the twelve records fill rows 5 to 16 directly below the four canned rows,
    // and row 17 is the empty one.
    for (int i = 1; i <= 12; ++i)
        AddRecord(9020, QStringLiteral("Item %1").arg(i), QString::number(i));
    grid.resize(500, 300);
    grid.show();
    // Keyboard focus, and with it focusWidget below, needs an active window.
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    // Tells whether some dataChanged signal covered the cell. Grid rows and columns count from 1
    // and model indexes from 0, hence the subtractions; one signal may span a whole range.
    const auto covers = [this](const QSignalSpy &spy, int row, int col) {
        for (const QList<QVariant> &change : spy) {
            const QModelIndex from = change.at(0).toModelIndex();
            const QModelIndex to = change.at(1).toModelIndex();
            if (from.row() <= row - 1 && row - 1 <= to.row() && from.column() <= col - 1 && col - 1 <= to.column())
                return true;
        }
        return false;
    };

    // The spy must exist before the load, since it records just the signals sent after its
    // creation.
    QSignalSpy loaded(grid.model(), &QAbstractItemModel::dataChanged);
    EXPECT_EQ(Load(), -4);
    EXPECT_EQ(Cell(16, 1), QStringLiteral("Item 12"));
    EXPECT_EQ(grid.MaxRows(), 17);
    EXPECT_EQ(grid.verticalHeader()->count(), 17);
    EXPECT_TRUE(covers(loaded, 16, 2));

    QList<QPair<int, int>> changes;
    QObject::connect(&grid, &Spread::Change, [&](int col, int row) { changes.append({col, row}); });
    QSignalSpy typed(grid.model(), &QAbstractItemModel::dataChanged);
    grid.SetRow(16);
    grid.SetCol(2);
    grid.SetAction(Spread::ActionActiveCell);
    // The first key goes to the grid and opens an editor on the active cell. The editor then has
    // the focus and takes the second key, giving 42.
    QTest::keyClicks(&grid, QStringLiteral("4"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("2"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits with the event loop running, as the edit may be committed after the key event returns.
    // Change passes the column first, so row 16, column 2 arrives as {2, 16}.
    QTRY_COMPARE(changes, (QList<QPair<int, int>>{{2, 16}}));
    EXPECT_EQ(Cell(16, 2), QStringLiteral("42.00"));
    EXPECT_TRUE(covers(typed, 16, 2));
}

// A [State] column shows the state's place in the code list and saves its
// code; a [TSJ] column the whose-item choice.
TEST_F(GridStoreTest, StateAndWhoseColumnsConvertBothWays)
{
    store->SetFilingStatus(2);
    // The lower-case "ny" must be found in the code list and come back as "NY"; an empty state
    // must stay empty.
    for (const char *row : {"'A','OH','S'", "'B','ny','J'", "'C','','T'"})
        Run(QStringLiteral("INSERT INTO [Form 901] ([Group Name],[Group ID],[Entity],[Description],[State],[TSJ]) "
                           "VALUES ('Medical',9020,7,%1)")
                .arg(QLatin1String(row)));
    SpreadRoutines::FormatSS(grid, CellTypeComboBox, 1, 4, 4, Variant(Resources::StateCodes()));
    // The empty third entry leaves column 3 without a field, so [State] belongs to column 4.
    const QString fields = QStringLiteral("[Description],[TSJ],,[State]");
    SpreadRoutines::FormatSS(grid, CellTypeComboBox, 1, 2, 2, Variant(QStringLiteral(" \tT\tS\tJ")));
    store->LoadSS(&grid, 901, "Medical", fields, "[Entity] = 7", false);
    EXPECT_EQ(Cell(1, 4), QStringLiteral("OH"));
    EXPECT_EQ(Cell(2, 4), QStringLiteral("NY"));
    EXPECT_EQ(Cell(3, 4), QString());
    EXPECT_EQ(Cell(1, 2), QStringLiteral("S"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("J"));

    // With the records gone, the values read below must have been converted back from the grid's
    // cells.
    Run(QStringLiteral("DELETE FROM [Form 901]"));
    store->SaveSS(&grid, 901, "Medical", fields, "[Entity] = 7", false);
    EXPECT_EQ(Column("SELECT [State] FROM [Form 901] ORDER BY [Description]"), (QStringList{"OH", "NY", ""}));
    EXPECT_EQ(Column("SELECT [TSJ] FROM [Form 901] ORDER BY [Description]"), (QStringList{"S", "J", "T"}));
}

TEST_F(GridStoreTest, ProFormaRowsLockTheListedColumns)
{
    AddRecord(9011, "", "1", "", true);
    AddRecord(9020, "A", "10", "", true);
    AddRecord(9020, "B", "20", "", true);
    AddRecord(9020, "C", "30", "", false);
    // The last argument lists the columns to lock, and the lock applies to pro-forma rows alone.
    // Rows here are 1 Doctors, 5 A, 6 B and 7 C; C is not pro-forma, so the result is 6 and row 7
    // stays open.
    EXPECT_EQ(Load("[Entity] = 7", true, "2,3"), 6); // the last pro-forma row
    EXPECT_TRUE(Locked(1, 2));
    EXPECT_TRUE(Locked(5, 2));
    EXPECT_TRUE(Locked(6, 3));
    EXPECT_FALSE(Locked(6, 1));
    EXPECT_FALSE(Locked(7, 2));
}

TEST_F(GridStoreTest, WithoutCannedRowsOnlyFreeRecordsShowFromRowOne)
{
    AddRecord(9011, "", "1");
    AddRecord(9020, "A", "10");
    grid.SetTag(QStringLiteral("Other"));
    EXPECT_EQ(Load("", false), 0);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("A"));
    Put(2, 1, "B");
    Save("", false);
    // The empty description is the Doctors record. Left out of the grid, it must also be left
    // alone by the save.
    EXPECT_EQ(Column("SELECT [Description] FROM [Form 901] ORDER BY [Description]"), (QStringList{"", "A", "B"}));
}

TEST_F(GridStoreTest, WhoseItemFollowsTheMarriedState)
{
    AddRecord(9020, "A", "10", "J");
    store->SetFilingStatus(1);
    Load("", false);
    grid.SetRow(1);
    grid.SetCol(3);
    // Under filing status 1 the stored J is shown as T, which is item 1, and the save then writes
    // T to the record.
    EXPECT_EQ(grid.Value(), Variant(1));
    Save("", false);
    EXPECT_EQ(QueryValue("SELECT [TSJ] FROM [Form 901]").toString(), QStringLiteral("T"));

    // A combo cell on its first item or on none is saved as Null.
    grid.SetRow(1);
    grid.SetCol(4);
    // Item 0 is the blank entry of the list.
    grid.SetValue(Variant(0));
    Save("", false);
    EXPECT_TRUE(QueryValue("SELECT [Code] FROM [Form 901]").isNull());
}

TEST_F(GridStoreTest, TableModeSelectsByCriteriaAndStampsAddedRows)
{
    Spread plain;
    plain.SetMaxCols(3);
    plain.SetMaxRows(3);
    // The leading comma leaves column 1 without a field, so its text "ignored" is not saved.
    const QString fields = QStringLiteral(",[Amount],[Paid]");
    const QString criteria = QStringLiteral("[State Name] = 'O''Hare'");
    Run("INSERT INTO [State Payments] ([State Name],[Amount]) VALUES ('Other', 5)");
    plain.SetRow(1);
    plain.SetCol(1);
    plain.SetText("ignored");
    plain.SetCol(2);
    plain.SetText("100");
    plain.SetRow(2);
    plain.SetCol(3);
    plain.SetText("4/15/01");
    QString table = QStringLiteral("[State Payments]");
    // Form number 0 and an empty group select table mode. Both new records get [State Name] from
    // the criteria, with the doubled apostrophe read as one: O'Hare. The "Other" record does not
    // meet the criteria and stays as it was.
    store->SaveSS(&plain, 0, "", fields, criteria, true, &table);
    EXPECT_EQ(Column("SELECT [State Name] & ':' & [Amount] & ':' & [Paid] FROM [State Payments]"),
              (QStringList{"Other:5:", "O'Hare:100:", "O'Hare::4/15/01"}));

    Spread fresh;
    fresh.SetMaxCols(3);
    // Starts with fewer rows than there are records; the load grows the grid to two records and an
    // empty row, 3 in all.
    fresh.SetMaxRows(1);
    EXPECT_EQ(store->LoadSS(&fresh, 0, "", fields, criteria, true, &table), 0);
    fresh.SetRow(2);
    fresh.SetCol(3);
    EXPECT_EQ(fresh.Text(), QStringLiteral("4/15/01"));
    EXPECT_EQ(fresh.MaxRows(), 3);
}

TEST_F(GridStoreTest, AGroupNameWithAnApostropheIsData)
{
    Put(1, 1, "Camp");
    store->SaveSS(&grid, 901, "Kid's", Fields, "", false);
    // Group ID 9030 comes from the master row of this group, so the name was matched there as well
    // as stored whole.
    EXPECT_EQ(Column("SELECT [Group Name] & ':' & [Group ID] & ':' & [Description] FROM [Form 901]"),
              (QStringList{"Kid's:9030:Camp"}));
    Reset();
    EXPECT_EQ(store->LoadSS(&grid, 901, "Kid's", Fields, "", false), 0);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Camp"));
}

TEST_F(GridStoreTest, InconsistentArgumentsAreRefused)
{
    // Three calls, three messages: a form number without a group, neither form number nor table
    // and criteria, and a group without a form number. The answers are queued beforehand, one per
    // message box.
    script.answer(vbOK).answer(vbOK).answer(vbOK);
    EXPECT_EQ(store->LoadSS(&grid, 901, "", Fields), 0);
    QString table;
    store->SaveSS(&grid, 0, "", Fields, "", true, &table);
    EXPECT_EQ(store->LoadSSWithAlias(&grid, 0, "Medical", Fields), 0);
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Either both FormNumber and GroupNames must be specified or neither should be."));
    EXPECT_EQ(script.shown()[1].text,
              QStringLiteral("If a FormNumber is not specified, TableName and OtherCriteria must be specified."));
    EXPECT_EQ(script.shown()[1].icon, vbCritical);
    EXPECT_EQ(script.shown()[2].text, script.shown()[0].text);
}

TEST_F(GridStoreTest, ABadFieldIsReportedAndTheRestIsLoaded)
{
    AddRecord(9020, "A", "10");
    script.answer(vbOK);
    // The unknown second field raises one message, error 3265 (item not found in the collection),
    // titled with the name of the routine. The description column is still filled.
    EXPECT_EQ(store->LoadSS(&grid, 901, "Medical", "[Description],[No Such Field]", "", false), 0);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("LoadSS"));
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("Error 3265\n")));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("A"));
}

} // namespace
