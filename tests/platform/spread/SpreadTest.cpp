/*
 * Drives the grid through its stored cell address: a test sets a row and column, for a block also
 * a second corner, and then reads or writes a property that acts there. The address stays in the
 * grid between calls, so each property call depends on the addressing call before it. Settings
 * reach a whole block only while block mode is on, and actions such as copying or deleting rows
 * are started by setting an action number. The final test needs no grid and checks how picture
 * masks are translated.
 */
#include "platform/spread/Spread.h"
#include "platform/spread/SpreadDelegate.h"
#include "platform/values/VbError.h"

#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

void At(Spread &ss, int row, int col)
{
    ss.SetRow(row);
    ss.SetCol(col);
}

// Sets the corners only. Clip and the copy action use them with block mode off, but a setting such
// as the cell type also needs SetBlockMode(true).
void Block(Spread &ss, int row, int col, int row2, int col2)
{
    ss.SetRow(row);
    ss.SetCol(col);
    ss.SetRow2(row2);
    ss.SetCol2(col2);
}

// Moves the current cell as a side effect, so a property read after this call belongs to (row,
// col) and not to the cell addressed earlier.
QString TextAt(Spread &ss, int row, int col)
{
    At(ss, row, col);
    return ss.Text();
}

void Put(Spread &ss, int row, int col, const QString &text)
{
    At(ss, row, col);
    ss.SetText(text);
}

// googletest builds a new fixture for every test, so each one starts with an empty grid of 3
// columns and 4 rows.
struct SpreadTest : ::testing::Test {
    SpreadTest()
    {
        ss.SetMaxCols(3);
        ss.SetMaxRows(4);
    }
    Spread ss;
};

TEST_F(SpreadTest, ClipJoinsCellsWithTabAndRowsWithCrLfAndPastesBack)
{
    Put(ss, 1, 1, QStringLiteral("a"));
    Put(ss, 1, 3, QStringLiteral("c"));
    Put(ss, 2, 2, QStringLiteral("e"));
    Block(ss, 1, 1, 2, 3);
    // Empty cells still give their tabs: row 1 is a, empty, c and row 2 is empty, e, empty. No CR
    // LF follows the last row.
    EXPECT_EQ(ss.Clip(), QStringLiteral("a\t\tc\r\n\te\t"));

    // A block reaching past the grid is cut at its edge.
    Block(ss, 2, 2, 9, 9);
    // Rows 2 to 9 and columns 2 to 9 shrink to rows 2 to 4 and columns 2 to 3, hence three lines
    // with one tab each.
    EXPECT_EQ(ss.Clip(), QStringLiteral("e\t\r\n\t\r\n\t"));

    Block(ss, 3, 1, 4, 2);
    ss.SetClip(QStringLiteral("x\ty\r\nz"));
    EXPECT_EQ(TextAt(ss, 3, 1), QStringLiteral("x"));
    EXPECT_EQ(TextAt(ss, 3, 2), QStringLiteral("y"));
    EXPECT_EQ(TextAt(ss, 4, 1), QStringLiteral("z"));
    EXPECT_EQ(TextAt(ss, 3, 3), QString()); // outside the block
}

TEST_F(SpreadTest, SettingsReachTheBlockOnlyInBlockMode)
{
    Block(ss, 1, 2, 4, 3);
    ss.SetCellType(CellTypeFloat); // BlockMode off: only (1, 2)
    At(ss, 2, 2);
    EXPECT_EQ(ss.CellType(), CellTypeEdit);

    Block(ss, 2, 2, 3, 3);
    ss.SetBlockMode(true);
    ss.SetCellType(CellTypeInteger);
    ss.SetLock(true);
    // Switched off before reading back, so that each read below concerns the single cell addressed
    // by At.
    ss.SetBlockMode(false);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 3; ++c) {
            At(ss, r, c);
            const bool inBlock = r >= 2 && r <= 3 && c >= 2;
            EXPECT_EQ(ss.Lock(), inBlock) << r << "," << c;
            if (inBlock) {
                EXPECT_EQ(ss.CellType(), CellTypeInteger);
            }
        }
    }
    // Lies above the second block, so it still has the kind set while block mode was off.
    At(ss, 1, 2);
    EXPECT_EQ(ss.CellType(), CellTypeFloat);
}

// A number cell shows its places and separators; its Value keeps the number
// as it was set.
TEST_F(SpreadTest, NumberCellsShowTheirDecimalsAndSeparators)
{
    struct Case {
        int type;
        int places;
        bool separator;
        QString input;
        QString text;
        Variant value;
    };
    // With no places, 1234567.5 is shown rounded up to 1,234,568. A currency sign and separators
    // are accepted on input, while "abc" leaves text and value empty. An integer cell ignores both
    // settings: 1234.6 shows as 1235 despite two places and a separator.
    const Case cases[] = {
        {CellTypeFloat, 2, true, QStringLiteral("1234.5"), QStringLiteral("1,234.50"), Variant(1234.5)},
        {CellTypeFloat, 0, true, QStringLiteral("1234567.5"), QStringLiteral("1,234,568"), Variant(1234567.5)},
        {CellTypeFloat, 2, false, QStringLiteral("-12"), QStringLiteral("-12.00"), Variant(-12.0)},
        {CellTypeFloat, 2, true, QStringLiteral("$1,000.10"), QStringLiteral("1,000.10"), Variant(1000.1)},
        {CellTypeFloat, 2, true, QStringLiteral("0.005"), QStringLiteral("0.01"), Variant(0.005)},
        {CellTypeFloat, 2, true, QStringLiteral("abc"), QString(), Variant()},
        {CellTypeFloat, 2, true, QString(), QString(), Variant()},
        {CellTypeInteger, 2, true, QStringLiteral("1234.6"), QStringLiteral("1235"), Variant(1234.6)},
    };
    for (const Case &c : cases) {
        // All cases reuse one cell, so "abc" also shows that the 0.005 of the case before does not
        // survive a text that is no number.
        At(ss, 1, 1);
        ss.SetCellType(c.type);
        ss.SetTypeFloatDecimalPlaces(c.places);
        ss.SetTypeFloatSeparator(c.separator);
        ss.SetText(c.input);
        EXPECT_EQ(ss.Text(), c.text) << c.input.toStdString();
        EXPECT_EQ(ss.Value(), c.value) << c.input.toStdString();
    }
}

TEST_F(SpreadTest, ComboCellValueIsTheItemPosition)
{
    At(ss, 1, 1);
    ss.SetCellType(CellTypeComboBox);
    // The list is split at tabs and its first entry is a blank, so Taxpayer is 1, Spouse 2 and
    // Joint 3. Having no choice is -1, which differs from choosing the blank at 0.
    ss.SetTypeComboBoxList(QStringLiteral(" \tTaxpayer\tSpouse\tJoint"));
    EXPECT_EQ(ss.Value(), Variant(-1));
    EXPECT_EQ(ss.Text(), QString());

    ss.SetValue(Variant(3));
    EXPECT_EQ(ss.Text(), QStringLiteral("Joint"));
    ss.SetText(QStringLiteral("spouse"));
    EXPECT_EQ(ss.Value(), Variant(2));
    // Positions run from 0 to 3; 7 clears the choice of Spouse instead of leaving it in place.
    ss.SetValue(Variant(7));
    EXPECT_EQ(ss.Value(), Variant(-1));
    ss.SetValue(Variant::null());
    EXPECT_EQ(ss.Value(), Variant(-1));

    // A shorter list drops a choice beyond its end.
    ss.SetValue(Variant(3));
    ss.SetTypeComboBoxList(QStringLiteral("A\tB"));
    EXPECT_EQ(ss.Value(), Variant(-1));
}

TEST_F(SpreadTest, CheckBoxTextIsOneWhenCheckedAndEmptyOtherwise)
{
    At(ss, 2, 2);
    ss.SetCellType(CellTypeCheckBox);
    EXPECT_EQ(ss.Text(), QString());
    ss.SetValue(Variant(1));
    EXPECT_EQ(ss.Text(), QStringLiteral("1"));
    EXPECT_EQ(ss.Value(), Variant(1));
    ss.SetText(QStringLiteral("0"));
    EXPECT_EQ(ss.Value(), Variant(0));
}

TEST_F(SpreadTest, ChangingTheKindKeepsTheContentThroughItsText)
{
    Put(ss, 1, 1, QStringLiteral("12.5"));
    ss.SetCellType(CellTypeFloat);
    EXPECT_EQ(ss.Text(), QStringLiteral("12.50"));
    // The shown text is carried over, not the number: 12.5 became "12.50" in the float cell, and
    // the edit cell keeps that added zero.
    ss.SetCellType(CellTypeEdit);
    EXPECT_EQ(ss.Text(), QStringLiteral("12.50"));
}

TEST_F(SpreadTest, CopyActionCopiesCellsWithTheirSettings)
{
    At(ss, 2, 2);
    ss.SetCellType(CellTypeComboBox);
    ss.SetTypeComboBoxList(QStringLiteral("A\tB"));
    ss.SetValue(Variant(1));
    ss.SetForeColor(QColor(0, 0, 128));
    Put(ss, 2, 1, QStringLiteral("x"));

    // The block names the source and DestRow and DestCol the top left cell of the target, so (2,
    // 2) lands on (4, 2).
    Block(ss, 2, 1, 2, 3);
    ss.SetDestRow(4);
    ss.SetDestCol(1);
    ss.SetAction(Spread::ActionCopyRange);

    At(ss, 4, 2);
    EXPECT_EQ(ss.CellType(), CellTypeComboBox);
    EXPECT_EQ(ss.Text(), QStringLiteral("B"));
    EXPECT_EQ(ss.ForeColor(), QColor(0, 0, 128));
    EXPECT_EQ(TextAt(ss, 4, 1), QStringLiteral("x"));
    // The source keeps its own cells.
    EXPECT_EQ(TextAt(ss, 2, 2), QStringLiteral("B"));
}

TEST_F(SpreadTest, DeleteRowActionMovesLaterRowsUpAndKeepsTheRowCount)
{
    for (int r = 1; r <= 4; ++r)
        Put(ss, r, 1, QString::number(r));
    // Rows 2 and 3 go, so "4" moves from row 4 to row 2 and empty rows fill the end.
    Block(ss, 2, 1, 3, 1);
    ss.SetBlockMode(true);
    ss.SetAction(Spread::ActionDeleteRow);
    ss.SetBlockMode(false);
    EXPECT_EQ(ss.MaxRows(), 4);
    EXPECT_EQ(TextAt(ss, 1, 1), QStringLiteral("1"));
    EXPECT_EQ(TextAt(ss, 2, 1), QStringLiteral("4"));
    EXPECT_EQ(TextAt(ss, 3, 1), QString());
}

TEST_F(SpreadTest, ClearTextActionEmptiesCellsAndKeepsTheirKind)
{
    At(ss, 1, 2);
    ss.SetCellType(CellTypeFloat);
    ss.SetText(QStringLiteral("5"));
    Put(ss, 1, 3, QStringLiteral("keep"));
    Block(ss, 1, 1, 1, 2);
    ss.SetBlockMode(true);
    ss.SetAction(Spread::ActionClearText);
    ss.SetBlockMode(false);
    At(ss, 1, 2);
    EXPECT_EQ(ss.Text(), QString());
    EXPECT_EQ(ss.CellType(), CellTypeFloat);
    EXPECT_EQ(TextAt(ss, 1, 3), QStringLiteral("keep"));
}

TEST_F(SpreadTest, CellsOutsideTheGridRaiseInvalidPropertyValue)
{
    // Addressing a cell beyond the grid must not throw by itself; the error comes with the first
    // access, which is why this call stands outside the try block.
    At(ss, 5, 1);
    try {
        (void)ss.Text();
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 380);
    }
    At(ss, 1, 4);
    EXPECT_THROW(ss.SetText(QStringLiteral("x")), VbError);
    EXPECT_THROW(ss.SetAction(99), VbError);
}

TEST_F(SpreadTest, HeaderCellsHoldOnlyTheTextSetOnThem)
{
    Put(ss, 0, 2, QStringLiteral("Amount"));
    EXPECT_EQ(TextAt(ss, 0, 2), QStringLiteral("Amount"));
    // Qt counts columns from 0, so the grid's column 2 is header item 1.
    EXPECT_EQ(ss.horizontalHeaderItem(1)->text(), QStringLiteral("Amount"));
    // Row numbers are shown but are no text.
    EXPECT_EQ(TextAt(ss, 3, 0), QString());
    Block(ss, 1, 0, 1, 3);
    EXPECT_EQ(ss.Clip(), QStringLiteral("\t\t\t"));
}

TEST_F(SpreadTest, HeightsAndWidthsAreKeptInGridUnits)
{
    // The pixel figures below hold only at 15 twips per pixel, that is 96 dpi, so the test stops
    // here at another resolution.
    ASSERT_EQ(ss.TwipsPerPixelY(), 15);
    ss.SetRowHeight(0, 20);
    ss.SetRowHeight(2, 14);
    ss.SetColWidth(1, 12);
    EXPECT_EQ(ss.RowHeight(0), 20);
    EXPECT_EQ(ss.RowHeight(2), 14);
    EXPECT_EQ(ss.horizontalHeader()->height(), 29); // 20 * 10/7
    EXPECT_EQ(ss.rowHeight(1), 21);                 // 14 * 10/7 and the grid line
    EXPECT_EQ(ss.columnWidth(0), 97);               // 12 * 8 and the grid line

    At(ss, 3, 2);
    ss.SetRowHidden(true);
    ss.SetColHidden(true);
    EXPECT_TRUE(ss.RowHidden());
    EXPECT_TRUE(ss.isRowHidden(2));
    EXPECT_TRUE(ss.isColumnHidden(1));

    // Deleting a row takes its height along.
    Block(ss, 1, 1, 1, 1);
    // Block mode is off, so only row 1 is deleted, and the height 14 set on row 2 is now found on
    // row 1.
    ss.SetAction(Spread::ActionDeleteRow);
    EXPECT_EQ(ss.RowHeight(1), 14);
}

TEST_F(SpreadTest, ActiveCellActionMovesTheCursorWithoutLeaveCell)
{
    int leaves = 0;
    QObject::connect(&ss, &Spread::LeaveCell, [&](int, int, int, int, bool *) { ++leaves; });
    EXPECT_EQ(ss.ActiveRow(), 1);
    EXPECT_EQ(ss.ActiveCol(), 1);
    At(ss, 3, 2);
    // Takes the address set by At as its target; a move made by code must not be reported as the
    // user leaving a cell.
    ss.SetAction(Spread::ActionActiveCell);
    EXPECT_EQ(ss.ActiveRow(), 3);
    EXPECT_EQ(ss.ActiveCol(), 2);
    EXPECT_EQ(leaves, 0);
}

TEST(SpreadDelegateTest, PictureMasksBecomeInputMasks)
{
    // A 9 becomes Qt's optional digit 0 and a doubled slash a plain one. In "99//99///98" the
    // slash left over before the 9 makes it a literal, giving \9, and the 8 stays as it is.
    const std::pair<const char *, const char *> cases[] = {
        {"99//99//99", "00/00/00"},
        {"99//99///98", "00/00/\\98"},
        {"99-9999999", "00-0000000"},
        {"999-99-9999", "000-00-0000"},
    };
    for (const auto &[mask, input] : cases)
        EXPECT_EQ(SpreadDelegate::InputMaskOf(QString::fromLatin1(mask)), QString::fromLatin1(input)) << mask;
}

} // namespace
