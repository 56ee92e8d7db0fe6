/*
 * Exercises the SpreadRoutines functions that format, lock, resize, clear, search, total and mark
 * the cells of a Spread grid, and those that convert between heights and row counts. Each test
 * starts from a new grid of 4 columns and 6 rows. The grid has a current row and column through
 * which cell properties are read and written, and the routines work on the same grid, so the tests
 * set this address before they look at a cell. Expected values are worked out by hand, except in
 * the block search, where the grid's own clip text serves as the reference.
 */
#include "PLGlobal/clientdata/SpreadRoutines.h"
#include "platform/spread/Spread.h"
#include "tests/support/DialogScriptGTest.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>

using namespace SpreadRoutines;

namespace {

struct GridTest : ::testing::Test {
    GridTest()
    {
        ss.SetMaxCols(4);
        ss.SetMaxRows(6);
    }
    // Leaves the grid addressed at this cell, so a check that follows can read its type or colour
    // directly.
    QString TextAt(int row, int col)
    {
        ss.SetRow(row);
        ss.SetCol(col);
        return ss.Text();
    }
    // Row 0 is accepted too and addresses the header row.
    void Put(int row, int col, const QString &text)
    {
        ss.SetRow(row);
        ss.SetCol(col);
        ss.SetText(text);
    }
    Spread ss;
};

TEST_F(GridTest, FormatSSSetsUpTheBlockFromTheFirstRowDown)
{
    // The arguments after the type are the first row, the first column and the last column; the
    // block runs down to the last row. The limit 9999.99 sets the maximum and, through its two
    // digits after the point, the decimal places.
    FormatSS(ss, CellTypeFloat, 2, 2, 3, Variant(QStringLiteral("9999.99")));
    ss.SetRow(1);
    ss.SetCol(2);
    EXPECT_EQ(ss.CellType(), CellTypeEdit);
    ss.SetRow(6);
    ss.SetCol(3);
    EXPECT_EQ(ss.CellType(), CellTypeFloat);
    EXPECT_EQ(ss.TypeFloatDecimalPlaces(), 2);
    EXPECT_EQ(ss.TypeFloatMax(), 9999.99);
    EXPECT_EQ(ss.TypeFloatMin(), 0);
    EXPECT_TRUE(ss.TypeFloatSeparator());
    EXPECT_EQ(ss.TypeHAlign(), HAlignRight);
    EXPECT_FALSE(ss.BlockMode());

    // A negative limit hides the separators; no limit is a whole amount.
    FormatSS(ss, CellTypeFloat, 1, 1, 1, Variant(-99));
    ss.SetRow(1);
    ss.SetCol(1);
    EXPECT_FALSE(ss.TypeFloatSeparator());
    EXPECT_EQ(ss.TypeFloatMax(), 99);
    EXPECT_EQ(ss.TypeFloatDecimalPlaces(), 0);
    FormatSS(ss, CellTypeFloat, 1, 4, 4);
    // Only the column is set, so these checks use the row that is current after FormatSS.
    ss.SetCol(4);
    EXPECT_EQ(ss.TypeFloatDecimalPlaces(), 0);
    EXPECT_EQ(ss.TypeFloatMax(), 999999999);
    EXPECT_TRUE(ss.TypeFloatSeparator());

    FormatSS(ss, CellTypeEdit, 1, 1, 1);
    EXPECT_EQ(ss.TypeMaxEditLen(), 76);
    FormatSS(ss, CellTypePic, 1, 2, 2);
    ss.SetCol(2);
    EXPECT_EQ(ss.TypePicMask(), QStringLiteral("99//99//99"));
    FormatSS(ss, CellTypeComboBox, 1, 3, 3, Variant(QStringLiteral("A\tB")));
    ss.SetCol(3);
    EXPECT_EQ(ss.TypeComboBoxList(), QStringLiteral("A\tB"));
    EXPECT_EQ(ss.ButtonDrawMode(), 1);
}

TEST_F(GridTest, LockRequestLocksRowsUpToOther)
{
    // For a lock request the last argument is the last row, not a limit: rows 2 to 3 in columns 1
    // to 2, four cells in all. Each other cell must keep its unset colour.
    FormatSS(ss, LockedCells, 2, 1, 2, Variant(3));
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 3; ++c) {
            ss.SetRow(r);
            ss.SetCol(c);
            const bool locked = r >= 2 && r <= 3 && c <= 2;
            EXPECT_EQ(ss.Lock(), locked) << r << "," << c;
            EXPECT_EQ(ss.ForeColor(), locked ? QColor(0, 0, 128) : QColor()) << r << "," << c;
        }
    }
    EXPECT_TRUE(ss.Protect());
    ss.SetCursorType(Spread::CursorTypeLockedCell);
    EXPECT_EQ(ss.CursorStyle(), Spread::CursorStyleUserDefined);
}

TEST_F(GridTest, AdjustRowCountGrowsByCopyingTheLastRow)
{
    FormatSS(ss, CellTypeFloat, 1, 2, 2);
    // The target row 6 is the last one, so one more row is added. A target of 10 later takes 7
    // rows to 11, again one past the target, and the float type must pass through each copied row
    // to reach row 11.
    AdjustRowCount(ss, 0, 6, 0);
    EXPECT_EQ(ss.MaxRows(), 7);
    ss.SetRow(7);
    ss.SetCol(2);
    EXPECT_EQ(ss.CellType(), CellTypeFloat);

    AdjustRowCount(ss, 0, 10, 0);
    EXPECT_EQ(ss.MaxRows(), 11);
    EXPECT_EQ(ss.Row(), 10); // the row copied last
    EXPECT_EQ(ss.Col(), 1);
    ss.SetRow(11);
    ss.SetCol(2);
    EXPECT_EQ(ss.CellType(), CellTypeFloat);

    // Below MaxRows and moving down: nothing changes.
    AdjustRowCount(ss, 3, 4, 0);
    EXPECT_EQ(ss.MaxRows(), 11);
}

TEST_F(GridTest, AdjustRowCountShrinksEmptyRowsWhenMovingUp)
{
    ss.SetMaxRows(12);
    Put(3, 2, QStringLiteral("x"));
    // Moving up from row 11 to row 1 trims the grid to one row past the last text: row 3 gives 4.
    AdjustRowCount(ss, 11, 1, 0);
    EXPECT_EQ(ss.MaxRows(), 4); // one empty row below row 3

    Put(3, 2, QString());
    ss.SetMaxRows(12);
    // With the text gone, the last argument is the lower limit that keeps 6 rows.
    AdjustRowCount(ss, 11, 1, 6);
    EXPECT_EQ(ss.MaxRows(), 6); // never below MinRows

    // Hidden columns do not count; a button cell counts only without picture.
    ss.SetMaxRows(10);
    Put(8, 3, QStringLiteral("hidden"));
    ss.SetCol(3);
    ss.SetColHidden(true);
    ss.SetRow(7);
    ss.SetCol(4);
    ss.SetCellType(CellTypeButton);
    ss.SetTypeButtonPicture(QImage(4, 4, QImage::Format_RGB32));
    // The text in row 8 lies in a hidden column and the button in row 7 has a picture, so neither
    // holds its row. What remains is the target row 2 plus one empty row.
    AdjustRowCount(ss, 9, 2, 0);
    EXPECT_EQ(ss.MaxRows(), 3);
}

TEST_F(GridTest, AdjustRowCountBlanksAZeroAmountInTheActiveCell)
{
    FormatSS(ss, CellTypeFloat, 1, 2, 2);
    Put(2, 2, QStringLiteral("0"));
    // The active cell is separate from the row and column that Put addresses, so it has to be set
    // on its own.
    ss.SetActiveCell(2, 2);
    AdjustRowCount(ss, 2, 3, 0);
    EXPECT_EQ(TextAt(2, 2), QString());
}

TEST_F(GridTest, ClearSSDataAsksAndKeepsCellKinds)
{
    FormatSS(ss, CellTypeFloat, 1, 2, 2);
    Put(1, 1, QStringLiteral("keep"));
    Put(2, 2, QStringLiteral("5"));
    {
        DialogScript script;
        // Answering No must return false and leave the text in place. The script exists only in
        // this inner block, and the later call passes false so that no question is asked.
        script.answer(vbNo);
        EXPECT_FALSE(ClearSSData(ss, 1, 1, 4, 3));
        ASSERT_EQ(script.shown().size(), 1);
        const DialogRecord &box = script.shown().front();
        EXPECT_EQ(box.text, QStringLiteral("Are you sure you want to remove all the data in this spreadsheet?"));
        EXPECT_EQ(box.buttons, vbYesNo);
        EXPECT_EQ(box.icon, vbQuestion);
        // The second button is No, so pressing Enter keeps the data.
        EXPECT_EQ(box.defaultButton, 2);
    }
    EXPECT_EQ(TextAt(2, 2), QStringLiteral("5"));

    // Clearing starts at row 2, column 2, so the text in row 1 survives. The 3 is the number of
    // rows the grid is left with, and the cells keep their float type.
    EXPECT_TRUE(ClearSSData(ss, 2, 2, 4, 3, false));
    EXPECT_EQ(TextAt(1, 1), QStringLiteral("keep"));
    EXPECT_EQ(TextAt(2, 2), QString());
    EXPECT_EQ(ss.CellType(), CellTypeFloat);
    EXPECT_EQ(ss.BackColor(), QColor(255, 255, 255));
    EXPECT_EQ(ss.MaxRows(), 3);
}

TEST_F(GridTest, TestSSBlockSeesAnyText)
{
    EXPECT_FALSE(TestSSBlock(ss, 1, 1));
    // A single space is enough to count as text. Omitted ends reach to the last row and column, so
    // the search from 1,1 finds it, while one ending at row 3 or starting in column 4 does not.
    Put(4, 3, QStringLiteral(" "));
    EXPECT_TRUE(TestSSBlock(ss, 1, 1));
    EXPECT_TRUE(TestSSBlock(ss, 4, 3, 4, 3));
    EXPECT_FALSE(TestSSBlock(ss, 1, 1, 3));
    EXPECT_FALSE(TestSSBlock(ss, 1, 4));
}

// The answer is the one the block's clip text gives, whatever the corner
// order, and the block stays addressed as it was given.
TEST_F(GridTest, TestSSBlockAnswersForTheClipOfTheBlock)
{
    FormatSS(ss, CellTypeFloat, 1, 2, 2, Variant(QStringLiteral("9999.99")));
    Put(2, 2, QStringLiteral("0"));
    // A cell holding only separator characters counts as empty, because they are removed from the
    // clip text below as well.
    Put(3, 1, QStringLiteral("\t\r\n"));
    Put(5, 4, QStringLiteral("x"));
    Put(0, 3, QStringLiteral("Caption"));
    struct Block {
        int row, col;
        // Left empty, an end is passed on as omitted and must come back as the last row or column
        // of the grid.
        std::optional<int> row2, col2;
    };
    const Block blocks[] = {{1, 1, 1, 4},  {3, 1, 3, 1},  {2, 2, 2, 2},   {4, 4, 6, 4},  {6, 4, 4, 4},
                            {5, 4, 1, 1},  {3, 3, 1, 1},  {0, 3, 0, 3},   {0, 1, 0, 2},  {-1, 4, -1, 4},
                            {4, -1, 4, -1}, {1, 3, {}, {}}, {6, 1, {}, {}}, {4, 1, 9, 9}, {3, 1, 3, 3}};
    for (const Block &b : blocks) {
        // Nothing may move the address between this call and Clip, which reads the block that
        // TestSSBlock leaves set. An end beyond the grid stays as given: 9,9 is not cut to 6,4.
        const bool answer = TestSSBlock(ss, b.row, b.col, b.row2, b.col2);
        SCOPED_TRACE(testing::Message() << b.row << "," << b.col);
        EXPECT_EQ(ss.Row(), b.row);
        EXPECT_EQ(ss.Col(), b.col);
        EXPECT_EQ(ss.Row2(), b.row2.value_or(ss.MaxRows()));
        EXPECT_EQ(ss.Col2(), b.col2.value_or(ss.MaxCols()));
        QString clip = ss.Clip();
        clip.remove(QRegularExpression(QStringLiteral("[\t\r\n]")));
        EXPECT_EQ(answer, !clip.isEmpty());
    }
}

TEST_F(GridTest, GetSSTotalAddsSubtractsAndSkipsRows)
{
    FormatSS(ss, CellTypeFloat, 1, 2, 3, Variant(QStringLiteral("999999.99")));
    // Row r holds entry r - 1. The sum is 10 - 12 + 1234.5 + 3 + 0 = 1235.5, with the empty cell
    // adding nothing.
    const char *column2[] = {"10", "-12", "", "1234.5", "3", "0"};
    for (int r = 1; r <= 6; ++r)
        Put(r, 2, QString::fromLatin1(column2[r - 1]));
    Put(1, 3, QStringLiteral("100"));

    struct Case {
        // Columns and rows are given as comma-separated lists. Subtracting row 1 takes its 10 off
        // instead of adding it, so 1235.5 becomes 1215.5; limiting the sum to rows 2 and 5 gives
        // -12 + 3 = -9.
        const char *columns, *ignore, *subtract, *only;
        const char *total;
    };
    const Case cases[] = {
        {"2", "", "", "", "1235.5"},
        {"2,3", "", "", "", "1335.5"},
        {"2", "4", "", "", "1"},
        {"2", "", "1", "", "1215.5"},
        {"2", "1", "1", "", "1215.5"}, // subtracting wins over ignoring
        {"2", "1", "", "2,5", "-9"},
        {"4", "", "", "", "0"},
    };
    for (const Case &c : cases) {
        const Currency total = GetSSTotal(ss, QString::fromLatin1(c.columns), QString::fromLatin1(c.ignore),
                                          QString::fromLatin1(c.subtract), QString::fromLatin1(c.only));
        EXPECT_EQ(total.toString(), QString::fromLatin1(c.total)) << c.columns << " " << c.ignore << " "
                                                                    << c.subtract << " " << c.only;
    }
}

TEST_F(GridTest, PriorYearColumnsAreReadAndMarked)
{
    FormatSS(ss, CellTypeFloat, 1, 3, 4);
    Put(2, 4, QStringLiteral("12345.6"));
    Put(3, 4, QStringLiteral("0"));
    // The pair 3/4 says that column 4 holds the prior amount for column 3. The amount is rounded
    // to whole units with separators; a zero, or a column that is in no pair, gives an empty
    // string.
    EXPECT_EQ(GetSSPriorData(ss, QStringLiteral("3/4"), 2, 3), QStringLiteral("12,346"));
    EXPECT_EQ(GetSSPriorData(ss, QStringLiteral("3/4"), 3, 3), QString());
    EXPECT_EQ(GetSSPriorData(ss, QStringLiteral("3/4"), 2, 5), QString());
    EXPECT_EQ(GetSSPriorData(ss, QStringLiteral("0/4,3/4"), 2, 3), QStringLiteral("12,346"));

    ss.SetRow(3);
    ss.SetRowHidden(true);
    Put(5, 4, QString());
    // Row 2 has a prior amount and is coloured; row 1 has none and turns white.
    EXPECT_TRUE(MarkSSPriorData(ss, QStringLiteral("3/4")));
    auto backAt = [&](int row, int col) {
        ss.SetRow(row);
        ss.SetCol(col);
        return ss.BackColor();
    };
    EXPECT_EQ(backAt(2, 3), QColor(255, 255, 128));
    EXPECT_EQ(backAt(1, 3), QColor(255, 255, 255));
    EXPECT_EQ(backAt(3, 3), QColor()); // hidden rows are left alone

    // Without pairs nothing can be marked, so the result is false and the colours return to white,
    // this time in the hidden row 3 too.
    EXPECT_FALSE(MarkSSPriorData(ss, QString()));
    EXPECT_EQ(backAt(2, 3), QColor(255, 255, 255));
    EXPECT_EQ(backAt(3, 1), QColor(255, 255, 255));
}

TEST_F(GridTest, HeightRoutinesAgreeWithTheGridUnits)
{
    // The heights below are worked out with 15 twips per pixel, so the test stops here if the grid
    // uses another value.
    ASSERT_EQ(ss.TwipsPerPixelY(), 15);
    ss.SetRowHeight(0, 20);
    ss.SetRowHeight(1, 14);
    ss.SetRowHeight(2, 7);
    // ((14 * 10/7 + 1) * 5 + 20 * 10/7 + 2) * 15
    EXPECT_EQ(RowsToHeight(ss, 5), 2034);
    EXPECT_EQ(HeightToRows(ss, 2034), 5);
    // The exact height is 2033.57, which rounds to 2034. One twip less no longer holds the fifth
    // row, so the count goes down to 4.
    EXPECT_EQ(HeightToRows(ss, 2033), 4);
    // Turns the height back into header units: (459 / 15 - 2) * 7 / 10 = 20.02.
    EXPECT_NEAR(HeaderHeightFromHeight(ss, 459), 20.02, 0.01);
    // 300 twips are 20 pixels, less than the header of about 30.6 pixels, so no room is left for
    // rows.
    EXPECT_LE(HeightToRows(ss, 300), 0);

    // A hidden first row measures rows by the second.
    ss.SetRow(1);
    ss.SetRowHidden(true);
    // Row 2 is 7 units high, which is 10 pixels plus 1 for the line, hence the 11 in place of 21.
    EXPECT_EQ(RowsToHeight(ss, 5), int(std::nearbyint((11.0 * 5 + 20 * 10.0 / 7 + 2) * 15)));
}

} // namespace
