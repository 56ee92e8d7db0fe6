#include "platform/spread/Spread.h"
#include "platform/ui/EntryGate.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/DialogScriptGTest.h"

#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

struct SpreadEventsTest : ::testing::Test {
    SpreadEventsTest()
    {
        ss.SetMaxCols(3);
        ss.SetMaxRows(5);
        ss.resize(400, 300);
        ss.show();
        QApplication::setActiveWindow(&ss);
        (void)QTest::qWaitForWindowActive(&ss);
        ss.setFocus();
    }
    QPoint CellCenter(int row, int col)
    {
        return ss.visualItemRect(ss.item(row - 1, col - 1)).center();
    }
    Spread ss;
};

TEST_F(SpreadEventsTest, LeaveCellReportsTheMoveAndCanKeepTheCursor)
{
    QList<QList<int>> leaves;
    bool refuse = true;
    QObject::connect(&ss, &Spread::LeaveCell, [&](int col, int row, int newCol, int newRow, bool *cancel) {
        leaves.append({col, row, newCol, newRow, ss.ActiveCol(), ss.ActiveRow()});
        *cancel = refuse;
    });
    QTest::keyClick(&ss, Qt::Key_Down);
    ASSERT_EQ(leaves.size(), 1);
    EXPECT_EQ(leaves[0], (QList<int>{1, 1, 1, 2, 1, 1}));
    EXPECT_EQ(ss.ActiveRow(), 1);

    refuse = false;
    QTest::keyClick(&ss, Qt::Key_Right);
    EXPECT_EQ(ss.ActiveCol(), 2);
    EXPECT_EQ(leaves.size(), 2);
}

TEST_F(SpreadEventsTest, TypedTextRaisesChange)
{
    ss.SetRow(2);
    ss.SetCol(2);
    ss.SetCellType(CellTypeEdit);
    ss.SetTypeEditCharCase(CharCaseUpper);
    ss.SetAction(Spread::ActionActiveCell);
    QList<QPair<int, int>> changes;
    QObject::connect(&ss, &Spread::Change, [&](int col, int row) { changes.append({col, row}); });

    QTest::keyClicks(&ss, QStringLiteral("x"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("yz"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor commits on a queued call

    EXPECT_EQ(ss.Text(), QStringLiteral("XYZ"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0], qMakePair(2, 2));
}

TEST_F(SpreadEventsTest, LockedCellsRefuseEditingWhileProtected)
{
    ss.SetRow(1);
    ss.SetCol(1);
    ss.SetText(QStringLiteral("fixed"));
    ss.SetLock(true);
    QTest::keyClicks(&ss, QStringLiteral("x"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
    EXPECT_EQ(ss.Text(), QStringLiteral("fixed"));

    ss.SetProtect(false);
    QTest::keyClicks(&ss, QStringLiteral("x"));
    EXPECT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
}

// Tab, Shift+Tab and Enter, with or without a cell being edited, go only to
// cells that take typing: the locked descriptions of column 1 (and the
// locked row 3) are passed over, and what is typed lands where the keys
// went. The arrows still reach a locked cell.
TEST_F(SpreadEventsTest, TabAndEnterPassOverLockedCells)
{
    ss.SetBlockMode(true);
    ss.SetRow(1), ss.SetRow2(-1), ss.SetCol(1), ss.SetCol2(1);
    ss.SetLock(true);
    ss.SetRow(3), ss.SetRow2(3), ss.SetCol(1), ss.SetCol2(-1);
    ss.SetLock(true);
    ss.SetBlockMode(false);
    ss.SetActiveCell(2, 1);
    const auto at = [&] { return QList<int>{ss.ActiveRow(), ss.ActiveCol()}; };
    const struct {
        const char *typed; // typed before the key; empty: the cell is not being edited
        Qt::Key key;
        QList<int> lands;
    } cases[] = {
        {"a", Qt::Key_Tab, {1, 3}},
        {"b", Qt::Key_Tab, {2, 2}},     // past (2,1)
        {"", Qt::Key_Tab, {2, 3}},
        {"c", Qt::Key_Tab, {4, 2}},     // past row 3 and (4,1)
        {"d", Qt::Key_Backtab, {2, 3}}, // back the same way
        {"", Qt::Key_Backtab, {2, 2}},
        {"e", Qt::Key_Return, {4, 2}},  // down past row 3
        {"", Qt::Key_Enter, {5, 2}},
        {"f", Qt::Key_Return, {5, 2}},  // the last row: stays
        {"", Qt::Key_Tab, {5, 3}},
        {"", Qt::Key_Tab, {1, 2}},      // round to the top
        {"", Qt::Key_Left, {1, 1}},     // an arrow goes anywhere
    };
    for (const auto &c : cases) {
        QTest::keyClicks(SpreadKeys::Focus(&ss), QString::fromLatin1(c.typed));
        QTest::keyClick(SpreadKeys::Focus(&ss), c.key);
        EXPECT_EQ(at(), c.lands) << c.typed << " " << c.key;
    }
    const QStringList typed{SpreadCellText(ss, 1, 2), SpreadCellText(ss, 1, 3), SpreadCellText(ss, 2, 2),
                            SpreadCellText(ss, 2, 3), SpreadCellText(ss, 4, 2), SpreadCellText(ss, 5, 2)};
    EXPECT_EQ(typed, (QStringList{"a", "b", "e", "c", "d", "f"}));
}

TEST_F(SpreadEventsTest, ButtonAndCheckBoxCellsAnswerTheMouse)
{
    ss.SetRow(3);
    ss.SetCol(2);
    ss.SetCellType(CellTypeButton);
    ss.SetRow(3);
    ss.SetCol(3);
    ss.SetCellType(CellTypeCheckBox);
    QList<QPair<int, int>> clicks;
    QList<QPair<int, int>> changes;
    QObject::connect(&ss, &Spread::ButtonClicked, [&](int col, int row, int) { clicks.append({col, row}); });
    QObject::connect(&ss, &Spread::Change, [&](int col, int row) { changes.append({col, row}); });

    QTest::mouseClick(ss.viewport(), Qt::LeftButton, {}, CellCenter(3, 2));
    EXPECT_EQ(clicks, (QList<QPair<int, int>>{{2, 3}}));

    // A check box toggles where its box is drawn; the space key toggles it too.
    ss.SetAction(Spread::ActionActiveCell);
    QTest::keyClick(&ss, Qt::Key_Space);
    EXPECT_EQ(ss.Value(), Variant(1));
    EXPECT_EQ(changes, (QList<QPair<int, int>>{{3, 3}}));
}

// A mark cell (an X box, or a check box) in column 2 beside a button cell in
// column 3: X sets the mark and Space turns it over however the cursor came
// (Tab out of an editor, Tab and Enter and the arrows without one, a
// click), other letters are used up, and the mark is kept as the cursor
// leaves by Tab, Enter or an arrow. Tab and Backtab pass over the button;
// an arrow reaches it.
class SpreadMarkCellTest : public SpreadEventsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpreadMarkCellTest, TakesXAndSpaceHoweverTheCursorCame)
{
    ss.SetMaxCols(4);
    ss.SetBlockMode(true);
    ss.SetRow(1), ss.SetRow2(-1), ss.SetCol(2), ss.SetCol2(2);
    ss.SetCellType(GetParam());
    if (GetParam() == CellTypeEdit)
        ss.SetTypeMaxEditLen(1);
    ss.SetCol(3), ss.SetCol2(3);
    ss.SetCellType(CellTypeButton);
    ss.SetBlockMode(false);
    ss.SetActiveCell(1, 1);
    const auto at = [&] { return QList<int>{ss.ActiveRow(), ss.ActiveCol()}; };
    const struct {
        const char *typed;
        Qt::Key key;
        QList<int> lands;
    } cases[] = {
        {"a", Qt::Key_Tab, {1, 2}},     // Tab out of an editor onto the mark
        {"x", Qt::Key_Tab, {1, 4}},     // over the button
        {"", Qt::Key_Backtab, {1, 2}},  // back over it
        {" ", Qt::Key_Return, {2, 2}},  // (1,2) turned off; Enter without an editor
        {" qx", Qt::Key_Return, {3, 2}}, // (2,2) on, q used up, X keeps it on
        {"", Qt::Key_Left, {3, 1}},
        {"c", Qt::Key_Tab, {3, 2}},
        {"X", Qt::Key_Return, {4, 2}},  // (3,2): typed after Tab, left by Enter
        {" ", Qt::Key_Up, {3, 2}},      // (4,2) on; an arrow onto a marked cell
        {"x", Qt::Key_Right, {3, 3}},   // stays on; an arrow reaches the button
    };
    for (const auto &c : cases) {
        QTest::keyClicks(SpreadKeys::Focus(&ss), QString::fromLatin1(c.typed));
        QTest::keyClick(SpreadKeys::Focus(&ss), c.key);
        EXPECT_EQ(at(), c.lands) << c.typed << " " << c.key;
    }
    SpreadKeys::Click(ss, 5, 2);
    SpreadKeys::Type(ss, QStringLiteral("x"));
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(at(), (QList<int>{5, 4}));

    const QString on = GetParam() == CellTypeEdit ? QStringLiteral("X") : QStringLiteral("1");
    QStringList marks;
    for (int row = 1; row <= 5; ++row)
        marks << SpreadCellText(ss, row, 2);
    EXPECT_EQ(marks, (QStringList{"", on, on, on, on}));
    EXPECT_EQ(SpreadCellText(ss, 1, 1), QStringLiteral("a"));
    EXPECT_EQ(SpreadCellText(ss, 3, 1), QStringLiteral("c"));
}

INSTANTIATE_TEST_SUITE_P(XBoxAndCheckBox, SpreadMarkCellTest, ::testing::Values(int(CellTypeEdit), int(CellTypeCheckBox)),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == CellTypeEdit ? std::string("XBox") : std::string("CheckBox");
                         });

// A cell refused as it is left (its message in a window of its own) is
// reported once; the cursor stays, what was typed stays in the cell's edit,
// selected, and the keys typed next go into that edit, not into the cell
// Tab was heading for: an entry typed over it is taken, Delete empties it,
// and Esc gives it up for what the cell held.
TEST_F(SpreadEventsTest, ARefusedCellKeepsTheCursorAndTheKeysTypedNext)
{
    int leaves = 0;
    QObject::connect(&ss, &Spread::LeaveCell, [&](int col, int row, int, int, bool *cancel) {
        ++leaves;
        ss.SetRow(row);
        ss.SetCol(col);
        if (ss.Text() != QStringLiteral("bad"))
            return;
        *cancel = true;
        ss.SetCellRefused(row, col, true);
        QDialog message(&ss);
        QTimer::singleShot(0, &message, &QDialog::accept);
        message.exec();
        QApplication::setActiveWindow(&ss); // as the window system does
        ss.setFocus();
    });
    const struct {
        const char *name;
        std::function<void()> next;
        int col;          // where the cursor ends
        const char *held; // what the first cell holds
    } cases[] = {
        {"an entry typed over it",
         [this] {
             SpreadKeys::Type(ss, QStringLiteral("good"));
             SpreadKeys::Press(ss, Qt::Key_Tab);
         },
         2, "good"},
        {"Delete", [this] {
             SpreadKeys::Press(ss, Qt::Key_Delete);
             SpreadKeys::Press(ss, Qt::Key_Tab);
         },
         2, ""},
        {"Esc", [this] { SpreadKeys::Press(ss, Qt::Key_Escape); }, 1, "old"},
        {"a digit, then Esc", [this] {
             SpreadKeys::Type(ss, QStringLiteral("7"));
             SpreadKeys::Press(ss, Qt::Key_Escape);
         },
         1, "old"},
    };
    for (const auto &next : cases) {
        SCOPED_TRACE(next.name);
        ss.SetActiveCell(1, 1);
        SpreadKeys::Type(ss, QStringLiteral("old"));
        SpreadKeys::Press(ss, Qt::Key_Tab);
        ss.SetActiveCell(1, 1);
        leaves = 0;
        SpreadKeys::Type(ss, QStringLiteral("bad"));
        SpreadKeys::Press(ss, Qt::Key_Tab);
        EXPECT_EQ(leaves, 1);
        EXPECT_EQ(ss.ActiveCol(), 1);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor && ss.isAncestorOf(editor));
        EXPECT_EQ(editor->selectedText(), QStringLiteral("bad"));

        next.next();
        EXPECT_EQ(ss.ActiveCol(), next.col);
        EXPECT_EQ(SpreadCellText(ss, 1, 1), QString::fromLatin1(next.held));
        EXPECT_FALSE(ss.CellRefused(1, 1));
        EXPECT_EQ(SpreadCellText(ss, 1, 2), QString());
    }
}

// A click on a row the grid's bottom edge cuts, with the cursor in a cell
// above (its edit open or not): that row takes the keys typed next, and the
// grid shows it whole. (The grid scrolled as the cursor came, and the press
// then landed on the row under the pointer, further down.)
TEST_F(SpreadEventsTest, AClickOnARowTheEdgeCutsPutsTheKeysThere)
{
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "an edit open" : "no edit open");
        ss.SetMaxRows(40);
        ss.SetTopRow(1);
        ss.SetActiveCell(2, 1);
        if (editing)
            SpreadKeys::Type(ss, QStringLiteral("7"));
        int cut = 0;
        const int bottom = ss.viewport()->height();
        for (int row = 1; row <= ss.MaxRows() && !cut; ++row) {
            const int top = ss.rowViewportPosition(row - 1);
            if (top < bottom && top + ss.rowHeight(row - 1) > bottom)
                cut = row;
        }
        ASSERT_GT(cut, 1) << "no row is cut by the bottom edge";
        for (const int row : {cut, cut + 1}) {
            ss.SetRow(row);
            ss.SetCol(2);
            ss.SetText(row == cut ? QStringLiteral("30") : QStringLiteral("55"));
        }
        const QPoint at(ss.columnViewportPosition(1) + ss.columnWidth(1) / 2,
                        (ss.rowViewportPosition(cut - 1) + bottom) / 2);
        QTest::mouseClick(ss.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(ss.ActiveRow(), cut);
        SpreadKeys::Type(ss, QStringLiteral("35"));
        SpreadKeys::Press(ss, Qt::Key_Tab);
        EXPECT_EQ(SpreadCellText(ss, cut, 2), QStringLiteral("35"));
        EXPECT_EQ(SpreadCellText(ss, cut + 1, 2), QStringLiteral("55"));
        EXPECT_EQ(ss.ActiveRow(), cut);
        EXPECT_EQ(ss.ActiveCol(), 3);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return ss.rowViewportPosition(cut - 1) + ss.rowHeight(cut - 1) <= ss.viewport()->height();
        })) << "the row clicked is not shown whole";
        if (editing) {
            EXPECT_EQ(SpreadCellText(ss, 1, 2), QStringLiteral("7"));
        }
        ss.SetRow(-1);
        ss.SetCol(-1);
        ss.SetBlockMode(true);
        ss.SetText(QString());
        ss.SetBlockMode(false);
    }
}

// A click whose move changes the rows under the pointer (the empty rows
// below the one clicked removed as the cursor leaves its cell, the grid
// scrolled to its end): the row clicked takes the keys, and the rest of the
// click goes nowhere.
TEST_F(SpreadEventsTest, AClickWhoseMoveShiftsTheRowsKeepsTheRowClicked)
{
    ss.SetMaxRows(40);
    QObject::connect(&ss, &Spread::LeaveCell, [&](int, int, int, int newRow, bool *) {
        if (newRow > 0)
            ss.SetMaxRows(newRow + 1);
    });
    ss.SetActiveCell(2, 2);
    ss.scrollToBottom();
    const int clicked = ss.rowAt(ss.viewport()->height() / 2) + 1;
    ASSERT_GT(clicked, 10);
    QTest::mouseClick(ss.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(ss.columnViewportPosition(1) + 5, ss.viewport()->height() / 2));
    EXPECT_EQ(ss.ActiveRow(), clicked);
    SpreadKeys::Type(ss, QStringLiteral("35"));
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(SpreadCellText(ss, clicked, 2), QStringLiteral("35"));
    EXPECT_EQ(ss.ActiveRow(), clicked);
}

// Enter ends the edit and moves down (and moves down without one); Right at
// the end of the text and Left at its start end it and move on; elsewhere,
// and where no cell lies that way, they move in the text.
TEST_F(SpreadEventsTest, KeysAfterACellsTextEndItsEditAndMoveOn)
{
    struct KeyCase {
        int row;
        int col;
        QList<QVariant> keys; // text typed, or a key
        QList<QList<QString>> cells; // row, col, text
    };
    const QList<KeyCase> cases = {
        {1, 1, {"48500", int(Qt::Key_Return), "1200"}, {{"1", "1", "48500"}, {"2", "1", "1200"}}},
        {1, 1, {"48500", int(Qt::Key_Enter), "1200"}, {{"1", "1", "48500"}, {"2", "1", "1200"}}},
        {1, 1,
         {"300", int(Qt::Key_Right), int(Qt::Key_Right), int(Qt::Key_Right), int(Qt::Key_Right), "600"},
         {{"1", "1", "300"}, {"1", "2", ""}, {"1", "3", "600"}}},
        {1, 2,
         {"ab", int(Qt::Key_Left), int(Qt::Key_Left), "x", int(Qt::Key_Left), int(Qt::Key_Left), "c"},
         {{"1", "1", "c"}, {"1", "2", "xab"}}},
        // Enter on a cell not being edited moves down too.
        {1, 1, {"300", int(Qt::Key_Return), int(Qt::Key_Return), "50"}, {{"1", "1", "300"}, {"2", "1", ""}, {"3", "1", "50"}}},
        // In the last column Right and in the first Left stay in the text.
        {1, 3, {"250", int(Qt::Key_Right), "9"}, {{"1", "3", "2509"}}},
        {1, 1, {"5", int(Qt::Key_Left), "1"}, {{"1", "1", "15"}}},
    };
    for (const KeyCase &c : cases) {
        ss.SetRow(-1);
        ss.SetCol(-1);
        ss.SetBlockMode(true);
        ss.SetText(QString());
        ss.SetBlockMode(false);
        ss.SetActiveCell(c.col, c.row);
        for (const QVariant &key : c.keys) {
            if (key.typeId() == QMetaType::Int)
                SpreadKeys::Press(ss, Qt::Key(key.toInt()));
            else
                SpreadKeys::Type(ss, key.toString());
        }
        SpreadKeys::Press(ss, Qt::Key_Return);
        for (const QList<QString> &cell : c.cells) {
            ss.SetRow(cell[0].toInt());
            ss.SetCol(cell[1].toInt());
            EXPECT_EQ(ss.Text(), cell[2]) << c.keys.first().toString().toStdString() << " " << cell[0].toStdString()
                                          << "," << cell[1].toStdString();
        }
    }
}

// A line edit the entry gate judges by the functions given (none: it takes
// every entry and keeps none).
struct GatedLineEdit : QLineEdit, GatedEntry {
    Refusal Judge() override { return judge ? judge() : Refusal(); }
    bool PutBack() override { return putBack && putBack(); }
    std::function<Refusal()> judge;
    std::function<bool()> putBack;
};

// A window of a grid and other controls whose cell "bad" is refused, its
// message in a window of its own, as the cell check does.
struct GateWindow {
    GateWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{ss, box, tick, ok})
            layout->addWidget(w);
        ss->SetMaxCols(3);
        ss->SetMaxRows(5);
        EntryGate::JudgesEntryItself(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(ss, &Spread::LeaveCell, [this](int col, int row, int newCol, int newRow, bool *cancel) {
            leaves.append({col, row, newCol, newRow});
            ss->SetRow(row);
            ss->SetCol(col);
            if (ss->Text() != QStringLiteral("bad"))
                return;
            *cancel = true;
            ss->SetCellRefused(row, col, true);
            QDialog message(ss);
            QTimer::singleShot(0, &message, &QDialog::accept);
            message.exec();
            ss->activateWindow();
            ss->setFocus();
        });
        window.resize(500, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
        ss->setFocus();
    }
    // The cells drawn selected, and the cell the keys go to.
    QStringList Shown() const
    {
        return SpreadCellsDrawnSelected(*ss) << QStringLiteral("%1,%2").arg(ss->ActiveRow()).arg(ss->ActiveCol());
    }
    // The window the message left is active again (as the grid's own
    // refusal makes it), the keys go to the grid.
    bool FocusInGrid() const
    {
        return QTest::qWaitFor([this] {
            QWidget *focus = QApplication::focusWidget();
            return focus == ss || ss->isAncestorOf(focus);
        });
    }

    QDialog window;
    Spread *ss = new Spread;
    GatedLineEdit *box = new GatedLineEdit;
    QCheckBox *tick = new QCheckBox(QStringLiteral("tick"));
    QPushButton *ok = new QPushButton(QStringLiteral("OK"));
    // A click on the check box's box.
    void ClickTick() { QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(6, tick->height() / 2)); }
    QList<QList<int>> leaves;
    int okClicks = 0;
};

// Every way the client leaves a refused cell asks once, before anything
// moves: the cell drawn selected stays the cell the keys go to, a click
// goes nowhere, and the next keys correct the refused cell.
TEST(SpreadGate, ARefusedMoveChangesNothingOnScreen)
{
    struct Way {
        const char *name;
        std::function<void(GateWindow &)> take;
        QList<int> leave; // newCol, newRow
    };
    const Way ways[] = {
        {"Tab", [](GateWindow &w) { SpreadKeys::Press(*w.ss, Qt::Key_Tab); }, {2, 1}},
        {"Enter", [](GateWindow &w) { SpreadKeys::Press(*w.ss, Qt::Key_Return); }, {1, 2}},
        {"Right", [](GateWindow &w) { SpreadKeys::Press(*w.ss, Qt::Key_Right); }, {2, 1}},
        {"a click in another cell", [](GateWindow &w) { SpreadKeys::Click(*w.ss, 3, 2); }, {2, 3}},
        {"a click in a box", [](GateWindow &w) { QTest::mouseClick(w.box, Qt::LeftButton); }, {-1, -1}},
        {"a click on a check box", [](GateWindow &w) { w.ClickTick(); }, {-1, -1}},
        {"the focus sent to a box", [](GateWindow &w) { w.box->setFocus(Qt::TabFocusReason); }, {-1, -1}},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        GateWindow w;
        SpreadKeys::Type(*w.ss, QStringLiteral("bad"));
        way.take(w);
        ASSERT_EQ(w.leaves.size(), 1);
        EXPECT_EQ(w.leaves[0], (QList<int>{1, 1}) + way.leave);
        EXPECT_EQ(w.Shown(), (QStringList{"1,1", "1,1"}));
        EXPECT_TRUE(w.FocusInGrid());
        EXPECT_FALSE(w.tick->isChecked());
        EXPECT_TRUE(w.ss->CellRefused(1, 1));

        // A second move with the cell still refused is refused the same way.
        SpreadKeys::Press(*w.ss, Qt::Key_Down);
        EXPECT_EQ(w.leaves.size(), 2);
        EXPECT_EQ(w.Shown(), (QStringList{"1,1", "1,1"}));
        EXPECT_TRUE(w.FocusInGrid());

        SpreadKeys::Type(*w.ss, QStringLiteral("good"));
        SpreadKeys::Press(*w.ss, Qt::Key_Tab);
        EXPECT_EQ(w.Shown().last(), QStringLiteral("1,2")); // its editor open
        EXPECT_EQ(SpreadCellText(*w.ss, 1, 1), QStringLiteral("good"));
        EXPECT_FALSE(w.ss->CellRefused(1, 1));
        for (const auto &[row, col] : {std::pair{1, 2}, {3, 2}})
            EXPECT_EQ(SpreadCellText(*w.ss, row, col), QString());
    }
}

// A refused move leaves nothing behind: the program's own move right after
// it is drawn where it puts the cursor.
TEST(SpreadGate, TheProgramsMoveAfterARefusalIsDrawnWhereItGoes)
{
    const std::pair<const char *, std::function<void(GateWindow &)>> ways[] = {
        {"a click in another cell", [](GateWindow &w) { SpreadKeys::Click(*w.ss, 3, 2); }},
        {"Enter in the editor", [](GateWindow &w) { SpreadKeys::Press(*w.ss, Qt::Key_Return); }},
        {"a click in a box", [](GateWindow &w) { QTest::mouseClick(w.box, Qt::LeftButton); }},
    };
    for (const auto &[name, take] : ways) {
        SCOPED_TRACE(name);
        GateWindow w;
        SpreadKeys::Type(*w.ss, QStringLiteral("bad"));
        take(w);
        ASSERT_EQ(w.leaves.size(), 1);
        w.ss->SetActiveCell(2, 4);
        EXPECT_EQ(w.Shown(), (QStringList{"4,2", "4,2"}));
    }
}

// A click on another control that is allowed is asked once and takes the
// focus; a control that judges the cell itself is no leave at all.
TEST(SpreadGate, AllowedClicksAreAskedOnceAndOwnJudgesNever)
{
    GateWindow w;
    SpreadKeys::Type(*w.ss, QStringLiteral("fine"));
    w.ClickTick();
    EXPECT_EQ(w.leaves, (QList<QList<int>>{{1, 1, -1, -1}}));
    EXPECT_TRUE(w.tick->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w.tick);

    w.ss->setFocus();
    SpreadKeys::Click(*w.ss, 2, 1);
    SpreadKeys::Type(*w.ss, QStringLiteral("bad"));
    w.leaves.clear();
    QTest::mouseClick(w.ok, Qt::LeftButton);
    EXPECT_TRUE(w.leaves.isEmpty());
    EXPECT_EQ(w.okClicks, 1);
    EXPECT_EQ(SpreadCellText(*w.ss, 2, 1), QStringLiteral("bad"));
}

// A command (OK, a panel change, saving) asks the gate for the cell the
// client left for it: judged as a move to no cell, refused it keeps the
// grid's focus; once corrected the command may go on.
TEST(SpreadGate, ACommandAsksTheGateForTheCellLeftForIt)
{
    GateWindow w;
    SpreadKeys::Type(*w.ss, QStringLiteral("bad"));
    QTest::mouseClick(w.ok, Qt::LeftButton);
    ASSERT_TRUE(w.leaves.isEmpty());
    EXPECT_EQ(EntryGate::ActiveEntry(&w.window), w.ss);
    EXPECT_FALSE(EntryGate::MayLeave(&w.window));
    EXPECT_EQ(w.leaves, (QList<QList<int>>{{1, 1, -1, -1}}));
    EXPECT_TRUE(w.FocusInGrid());
    EXPECT_TRUE(w.ss->CellRefused(1, 1));
    SpreadKeys::Type(*w.ss, QStringLiteral("good"));
    EXPECT_TRUE(EntryGate::MayLeave(&w.window));
    EXPECT_EQ(SpreadCellText(*w.ss, 1, 1), QStringLiteral("good"));
}

// A cell refused as the focus leaves its grid for another control, or as a
// command asks, is judged by the grid's handler without a word: the gate
// tells the refusal once, the focus and the cursor back on the cell, so the
// message stands over the refused cell and not over the clicked control.
TEST(SpreadGate, ACellRefusedAsTheFocusLeavesTheGridIsToldOverTheCell)
{
    const std::pair<const char *, std::function<void(GateWindow &)>> ways[] = {
        {"a click in a box", [](GateWindow &w) { QTest::mouseClick(w.box, Qt::LeftButton); }},
        {"a click on a check box", [](GateWindow &w) { w.ClickTick(); }},
        {"OK asking the gate",
         [](GateWindow &w) {
             QTest::mouseClick(w.ok, Qt::LeftButton);
             EXPECT_FALSE(EntryGate::MayLeave(&w.window));
         }},
    };
    for (const auto &[name, take] : ways) {
        SCOPED_TRACE(name);
        GateWindow w;
        QObject::disconnect(w.ss, &Spread::LeaveCell, nullptr, nullptr);
        QObject::connect(w.ss, &Spread::LeaveCell, [&w](int col, int row, int newCol, int newRow, bool *cancel) {
            w.leaves.append({col, row, newCol, newRow});
            w.ss->SetRow(row);
            w.ss->SetCol(col);
            if (w.ss->Text() != QStringLiteral("bad"))
                return;
            *cancel = true;
            w.ss->SetCellRefused(row, col, true, QStringLiteral("'bad' is no entry."));
        });
        SpreadKeys::Click(*w.ss, 2, 3);
        w.leaves.clear();
        SpreadKeys::Type(*w.ss, QStringLiteral("bad"));
        DialogScript script;
        script.answer(vbOK);
        take(w);
        ASSERT_EQ(script.shown().size(), 1);
        const DialogRecord &told = script.shown().first();
        EXPECT_EQ(told.text, QStringLiteral("'bad' is no entry."));
        EXPECT_TRUE(told.focus == w.ss || w.ss->isAncestorOf(told.focus)) << "the message stood over another control";
        EXPECT_EQ(w.leaves, (QList<QList<int>>{{3, 2, -1, -1}}));
        EXPECT_EQ(w.Shown(), (QStringList{"2,3", "2,3"}));
        EXPECT_TRUE(w.FocusInGrid());
        EXPECT_FALSE(w.tick->isChecked());
        EXPECT_TRUE(w.box->text().isEmpty());

        SpreadKeys::Type(*w.ss, QStringLiteral("good"));
        EXPECT_TRUE(EntryGate::MayLeave(&w.window));
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_EQ(SpreadCellText(*w.ss, 2, 3), QStringLiteral("good"));
    }
}

// Esc on a refused cell puts back what it held before it was edited and
// keeps the window; the next Esc is the window's.
TEST(SpreadGate, EscOnARefusedCellPutsBackItsText)
{
    GateWindow w;
    SpreadKeys::Type(*w.ss, QStringLiteral("kept"));
    SpreadKeys::Press(*w.ss, Qt::Key_Down);
    SpreadKeys::Press(*w.ss, Qt::Key_Up);
    SpreadKeys::Type(*w.ss, QStringLiteral("bad"));
    SpreadKeys::Press(*w.ss, Qt::Key_Tab);
    ASSERT_TRUE(w.ss->CellRefused(1, 1));
    SpreadKeys::Press(*w.ss, Qt::Key_Escape);
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(SpreadCellText(*w.ss, 1, 1), QStringLiteral("kept"));
    EXPECT_FALSE(w.ss->CellRefused(1, 1));
    SpreadKeys::Press(*w.ss, Qt::Key_Escape);
    EXPECT_FALSE(w.window.isVisible());
}

// Esc in the cell Tab or Shift+Tab has just opened, nothing typed in it, is the
// window's at once (the cell keeps what it held); with something typed it
// takes that back first and keeps the window.
TEST(SpreadGate, EscInACellTheCursorJustReachedIsTheWindows)
{
    const struct {
        const char *name;
        Qt::Key move;
        const char *typed; // in the cell reached
        int escapesToClose;
    } cases[] = {
        {"Tab, nothing typed", Qt::Key_Tab, "", 1},
        {"Shift+Tab, nothing typed", Qt::Key_Backtab, "", 1},
        {"Tab, then typed", Qt::Key_Tab, "x", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GateWindow w;
        SpreadKeys::Type(*w.ss, QStringLiteral("a"));
        SpreadKeys::Press(*w.ss, c.move);
        ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr) << "no editor opened as the cursor came";
        SpreadKeys::Type(*w.ss, QLatin1String(c.typed));
        for (int escape = 1; escape < c.escapesToClose; ++escape)
            SpreadKeys::Press(*w.ss, Qt::Key_Escape);
        EXPECT_TRUE(w.window.isVisible());
        SpreadKeys::Press(*w.ss, Qt::Key_Escape);
        EXPECT_FALSE(w.window.isVisible());
        EXPECT_EQ(SpreadCellText(*w.ss, 1, 1), QStringLiteral("a"));
        EXPECT_EQ(SpreadCellText(*w.ss, 1, 2) + SpreadCellText(*w.ss, 2, 1), QString());
    }
}

// The refusal is the cell's while it holds what was refused: the program
// writing the cell, or the user changing it, clears it; rows deleted above
// carry it along.
TEST_F(SpreadEventsTest, ARefusalStaysWithItsCellUntilTheCellChanges)
{
    ss.SetCellRefused(3, 2, true);
    ss.SetRow(1);
    ss.SetAction(Spread::ActionDeleteRow);
    EXPECT_TRUE(ss.CellRefused(2, 2));
    EXPECT_FALSE(ss.CellRefused(3, 2));
    ss.SetRow(2);
    ss.SetCol(2);
    ss.SetText(QStringLiteral("x"));
    EXPECT_FALSE(ss.CellRefused(2, 2));
    ss.SetCellRefused(2, 2, true);
    ss.commitUserText(2, 2, QStringLiteral("y"));
    EXPECT_FALSE(ss.CellRefused(2, 2));
}

// The window's box judged by the gate as its grid's cell is, the window
// asking for its boxes to be judged: "bad" is refused; the gate tells it
// (each message answered, and recorded with the widget the keys went to
// while it stood).
struct BoxGateWindow : GateWindow {
    BoxGateWindow()
    {
        EntryGate::JudgeEntriesIn(&window, [this](QWidget *judgedBox, GatedEntry &entry) {
            ++judged;
            EXPECT_EQ(judgedBox, box);
            return entry.Judge();
        });
        box->judge = [this] {
            if (box->text() != QStringLiteral("bad"))
                return GatedEntry::Refusal();
            script.answer(vbOK);
            return GatedEntry::Refusal{true, QStringLiteral("'bad' is no entry."), QStringLiteral("Box")};
        };
        box->putBack = [this] {
            if (box->text() != QStringLiteral("bad"))
                return false;
            ++putBacks;
            box->setText(QStringLiteral("kept"));
            return true;
        };
        QObject::connect(&EntryGate::Instance(), &EntryGate::FocusMoved, &window, [this](QWidget *old, QWidget *now) {
            if (old == box && now && now->window() == &window && now != ok)
                ++boxLeft;
        });
        box->setFocus();
        leaves.clear();
    }
    bool FocusInBox() const
    {
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == box; });
    }
    // Each refusal told stood over the box, the caret after what was
    // typed, nothing selected.
    bool ToldOverTheBox() const
    {
        for (const DialogRecord &message : script.shown())
            if (message.focus != box || message.text != QStringLiteral("'bad' is no entry.") ||
                message.title != QStringLiteral("Box"))
                return false;
        return !script.shown().isEmpty() && !box->hasSelectedText() && box->cursorPosition() == box->text().size();
    }
    DialogScript script;
    int judged = 0;
    int boxLeft = 0; // moves out of the box that stood (OK aside)
    int putBacks = 0; // "kept" put back for "bad"
};

// One listener judges the way out of a box as it judges a cell's: a refused
// move goes nowhere (the click that made it neither), is told to no rule
// that follows the focus, and the next keys correct the box; OK does not
// leave it, and asks the gate itself. The refusal is told once a way, the
// keys back in the box with the caret after what was typed while the
// message stands.
TEST(EntryGate, ARefusedBoxIsJudgedOnceByEveryWayOut)
{
    const std::pair<const char *, std::function<void(BoxGateWindow &)>> ways[] = {
        {"Tab", [](BoxGateWindow &w) { QTest::keyClick(w.box, Qt::Key_Tab); }},
        {"Shift+Tab", [](BoxGateWindow &w) { QTest::keyClick(w.box, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on a check box", [](BoxGateWindow &w) { w.ClickTick(); }},
        {"a click in a cell", [](BoxGateWindow &w) { SpreadKeys::Click(*w.ss, 2, 2); }},
    };
    for (const auto &[name, take] : ways) {
        SCOPED_TRACE(name);
        BoxGateWindow w;
        QTest::keyClicks(w.box, QStringLiteral("bad"));
        take(w);
        EXPECT_EQ(w.judged, 1);
        EXPECT_EQ(w.script.shown().size(), 1);
        EXPECT_TRUE(w.ToldOverTheBox());
        EXPECT_TRUE(w.FocusInBox());
        EXPECT_EQ(w.boxLeft, 0);
        EXPECT_FALSE(w.tick->isChecked());
        EXPECT_EQ(w.Shown(), (QStringList{"1,1", "1,1"}));
        EXPECT_TRUE(w.leaves.isEmpty()); // the grid was never entered

        QTest::mouseClick(w.ok, Qt::LeftButton);
        EXPECT_EQ(w.okClicks, 1);
        EXPECT_EQ(w.judged, 1);
        EXPECT_EQ(EntryGate::ActiveEntry(&w.window), w.box);
        EXPECT_FALSE(EntryGate::MayLeave(&w.window));
        EXPECT_EQ(w.judged, 2);
        EXPECT_EQ(w.script.shown().size(), 2);
        EXPECT_TRUE(w.ToldOverTheBox());
        EXPECT_TRUE(w.FocusInBox());

        w.box->selectAll();
        QTest::keyClicks(w.box, QStringLiteral("good"));
        QTest::keyClick(w.box, Qt::Key_Tab);
        EXPECT_EQ(w.judged, 3);
        EXPECT_EQ(w.boxLeft, 1);
        EXPECT_NE(QApplication::focusWidget(), w.box);
        EXPECT_TRUE(EntryGate::MayLeave(&w.window));
    }
}

// Esc after a box's refusal, by a move or by a command, gives the refused
// entry up (the judge's put-back): the window stays, the keys in the box.
// The next Esc is the window's, and so is Esc once the entry was corrected.
TEST(EntryGate, EscAfterARefusedBoxPutsBackWhatItKept)
{
    const std::pair<const char *, std::function<void(BoxGateWindow &)>> refusals[] = {
        {"Tab", [](BoxGateWindow &w) { QTest::keyClick(w.box, Qt::Key_Tab); }},
        {"OK asking the gate",
         [](BoxGateWindow &w) {
             QTest::mouseClick(w.ok, Qt::LeftButton);
             EXPECT_FALSE(EntryGate::MayLeave(&w.window));
         }},
    };
    for (const auto &[name, refuse] : refusals) {
        SCOPED_TRACE(name);
        BoxGateWindow w;
        QTest::keyClicks(w.box, QStringLiteral("bad"));
        refuse(w);
        ASSERT_TRUE(w.FocusInBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(w.window.isVisible());
        EXPECT_EQ(w.box->text(), QStringLiteral("kept"));
        EXPECT_EQ(w.putBacks, 1);
        EXPECT_TRUE(w.FocusInBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w.window.isVisible());
        EXPECT_EQ(w.putBacks, 1);
    }
    BoxGateWindow w;
    QTest::keyClicks(w.box, QStringLiteral("bad"));
    QTest::keyClick(w.box, Qt::Key_Tab);
    ASSERT_TRUE(w.FocusInBox());
    w.box->selectAll();
    QTest::keyClicks(w.box, QStringLiteral("good"));
    QTest::keyClick(w.box, Qt::Key_Escape);
    EXPECT_FALSE(w.window.isVisible());
    EXPECT_EQ(w.putBacks, 0);
}

// The gate keeps each window's refused entry: a refusal in a second window
// leaves the first window's as it was, and Esc in each window gives up its
// own entry.
TEST(EntryGate, EachWindowKeepsItsRefusedEntry)
{
    BoxGateWindow first;
    QTest::keyClicks(first.box, QStringLiteral("bad"));
    QTest::keyClick(first.box, Qt::Key_Tab);
    ASSERT_EQ(EntryGate::RefusedEntry(&first.window), first.box);
    BoxGateWindow second;
    QTest::keyClicks(second.box, QStringLiteral("bad"));
    QTest::keyClick(second.box, Qt::Key_Tab);
    EXPECT_EQ(EntryGate::RefusedEntry(&second.window), second.box);
    EXPECT_EQ(EntryGate::RefusedEntry(&first.window), first.box);
    for (BoxGateWindow *w : {&second, &first}) {
        QApplication::setActiveWindow(&w->window);
        w->box->setFocus();
        ASSERT_TRUE(w->FocusInBox());
        QTest::keyClick(w->box, Qt::Key_Escape);
        EXPECT_EQ(w->box->text(), QStringLiteral("kept"));
        EXPECT_EQ(w->putBacks, 1);
        EXPECT_EQ(EntryGate::RefusedEntry(&w->window), nullptr);
        EXPECT_TRUE(w->window.isVisible());
    }
}

} // namespace

// Lines pasted into a text cell become one line, as in a one-line box: the
// cell holds the text it shows.
TEST_F(SpreadEventsTest, LinesPastedIntoATextCellBecomeOneLine)
{
    QApplication::clipboard()->setText(QStringLiteral("12 Elm St\r\nApt 4\nRear"));
    SpreadKeys::TypeAt(ss, 1, 1, QStringLiteral("x"));
    SpreadKeys::Press(ss, Qt::Key_V, Qt::ControlModifier);
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(SpreadCellText(ss, 1, 1), QStringLiteral("x12 Elm St Apt 4 Rear"));
}

// A text longer than its cell takes (set by the program: the client's file)
// is edited whole: the cell's limit is on what is typed.
TEST_F(SpreadEventsTest, ATextLongerThanItsCellTakesIsEditedWhole)
{
    ss.SetRow(1);
    ss.SetCol(1);
    ss.SetTypeMaxEditLen(10);
    ss.SetText(QStringLiteral("Contributions to the church"));
    SpreadKeys::Click(ss, 1, 1);
    SpreadKeys::Press(ss, Qt::Key_F2);
    SpreadKeys::Press(ss, Qt::Key_Home);
    SpreadKeys::Press(ss, Qt::Key_Delete);
    SpreadKeys::Type(ss, QStringLiteral("cX"));
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(SpreadCellText(ss, 1, 1), QStringLiteral("contributions to the church"));
}

// A paste a text cell would cut at its limit is refused with a word; the
// cell keeps what was typed.
TEST_F(SpreadEventsTest, APasteATextCellWouldCutIsRefused)
{
    ss.SetRow(1);
    ss.SetCol(1);
    ss.SetTypeMaxEditLen(10);
    QApplication::clipboard()->setText(QStringLiteral("Contributions"));
    DialogScript script;
    SpreadKeys::TypeAt(ss, 1, 1, QStringLiteral("x"));
    EXPECT_EQ(BoxesShownBy(script, 1, [&] { SpreadKeys::Press(ss, Qt::Key_V, Qt::ControlModifier); }),
              QStringList{"'Contributions' is 13 characters long; this field takes at most 10, and has room for 9 more."});
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(SpreadCellText(ss, 1, 1), QStringLiteral("x"));
}

// A character the returned files cannot hold, typed into a text cell, is
// refused with a word; the cell keeps what was typed before it.
TEST_F(SpreadEventsTest, ACharacterTheReturnedFilesCannotHoldIsRefusedInATextCell)
{
    DialogScript script;
    SpreadKeys::TypeAt(ss, 1, 1, QStringLiteral("Ann"));
    const QStringList refused = BoxesShownBy(script, 1, [&] {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Ł"));
        QApplication::sendEvent(SpreadKeys::Focus(&ss), &press);
    });
    EXPECT_EQ(refused, QStringList{"'Ł' cannot be kept: the files returned to your accountant hold only the letters "
                                   "and signs of Western European languages."});
    SpreadKeys::Type(ss, QStringLiteral("e"));
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(SpreadCellText(ss, 1, 1), QStringLiteral("Anne"));
    EXPECT_EQ(ss.ActiveCol(), 2);
}

// A list cell's choice typed and ended by Enter (or Tab) is kept and its
// editor closed once (a second close is told on the error output, which
// fails the test): the cursor goes on to the next row (or column).
TEST_F(SpreadEventsTest, AListCellsChoiceEndsOnceByEnterOrTab)
{
    ss.SetRow(-1);
    ss.SetCol(2);
    ss.SetCellType(CellTypeComboBox);
    ss.SetTypeComboBoxList(QStringLiteral(" \tOhio\tTexas"));
    const struct {
        Qt::Key key;
        int row;
        int col;
    } ends[] = {{Qt::Key_Return, 2, 2}, {Qt::Key_Enter, 3, 2}, {Qt::Key_Tab, 3, 3}};
    for (const auto &end : ends) {
        SCOPED_TRACE(end.key);
        const int row = end.row - (end.key == Qt::Key_Tab ? 0 : 1);
        SpreadKeys::TypeAt(ss, row, 2, QStringLiteral("T"));
        SpreadKeys::Press(ss, end.key);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(SpreadCellText(ss, row, 2), QStringLiteral("Texas"));
        EXPECT_EQ(ss.ActiveRow(), end.row);
        EXPECT_EQ(ss.ActiveCol(), end.col);
        EXPECT_EQ(ss.indexWidget(ss.model()->index(row - 1, 1)), nullptr);
    }
}

// A paste (Ctrl+V, Shift+Insert) on a cell not being edited replaces what
// it holds, as typing there does; one the cell refuses is refused in words,
// through a real box each time it is made, and the cell keeps its value.
TEST_F(SpreadEventsTest, APasteOnACellNotBeingEditedReplacesItsText)
{
    ss.SetRow(1);
    ss.SetCol(2);
    ss.SetCellType(CellTypeFloat);
    ss.SetText(QStringLiteral("12"));
    const QString held = SpreadCellText(ss, 1, 2);
    ss.SetRow(1);
    ss.SetCol(1);
    ss.SetText(QStringLiteral("Old"));
    QApplication::clipboard()->setText(QStringLiteral("New name"));
    SpreadKeys::Click(ss, 1, 1);
    SpreadKeys::Press(ss, Qt::Key_V, Qt::ControlModifier);
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(SpreadCellText(ss, 1, 1), QStringLiteral("New name"));
    SpreadKeys::Click(ss, 2, 1);
    SpreadKeys::Press(ss, Qt::Key_Insert, Qt::ShiftModifier);
    SpreadKeys::Press(ss, Qt::Key_Return);
    EXPECT_EQ(SpreadCellText(ss, 2, 1), QStringLiteral("New name"));

    QApplication::clipboard()->setText(QStringLiteral("abc"));
    RealBoxes::Answers answers(RealBoxes::Close::Enter);
    SpreadKeys::Click(ss, 1, 2);
    for (int paste = 0; paste < 2; ++paste)
        RealBoxes::FromEventLoop([this] { SpreadKeys::Press(ss, Qt::Key_V, Qt::ControlModifier); });
    EXPECT_EQ(answers.texts(),
              QStringList(2, QStringLiteral("'abc' is not an amount as written: type digits, a point before the cents "
                                            "and a minus sign or brackets for an amount below zero (1,234.56, -75 or "
                                            "(75)).")));
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(SpreadCellText(ss, 1, 2), held);
    EXPECT_EQ(ss.ActiveCol(), 3);
}

// A paste of two lines into a date cell is taken on one line when the cell
// takes it (a line break at its end), else refused in words, the cell
// keeping its date, whether the cell was being edited or not.
TEST_F(SpreadEventsTest, ATwoLinePasteIntoADateCellIsTakenOnOneLineOrRefused)
{
    ss.SetRow(1);
    ss.SetCol(1);
    ss.SetCellType(CellTypePic);
    ss.SetTypePicMask(QStringLiteral("99//99//99"));
    const struct {
        const char *pasted, *refusal, *held;
        bool editing;
    } cases[] = {
        {"02/14/2001\r\n", nullptr, "02/14/2001", false},
        {"02/14/2001\n03/01/2001", "'02/14/2001 03/01/2001' is not a valid date.", "01/05/2001", false},
        {"02/14/2001\n03/01/2001", "'02/14/2001 03/01/2001' is not a valid date.", "01/05/2001", true},
        {"0214\n2001", "'0214 2001' is not a valid date.", "01/05/2001", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted);
        ss.SetRow(1);
        ss.SetCol(1);
        ss.SetText(QStringLiteral("01/05/2001"));
        SpreadKeys::Click(ss, 1, 1);
        if (c.editing)
            SpreadKeys::Press(ss, Qt::Key_F2);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        DialogScript script;
        EXPECT_EQ(BoxesShownBy(script, c.refusal ? 1 : 0,
                               [this] { SpreadKeys::Press(ss, Qt::Key_V, Qt::ControlModifier); }),
                  c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
        SpreadKeys::Press(ss, Qt::Key_Tab);
        EXPECT_EQ(SpreadCellText(ss, 1, 1), QString::fromLatin1(c.held));
    }
}

namespace {

// A refusal told over a text cell's open editor (a character the returned
// files cannot hold, typed as the window system hands the keys in, or
// pasted) comes in a real message box, whose own event loop runs while the
// editor is open: closed by Enter, Space, Esc or a click on OK, the edit
// goes on where it was, and the next key adds to what was typed. The same
// character typed or pasted again is refused again: the cell never takes it.
TEST_F(SpreadEventsTest, ARefusalsBoxLeavesTheCellsEditOpen)
{
    using RealBoxes::Close;
    QApplication::clipboard()->setText(QStringLiteral("Ł"));
    for (const Close close : {Close::Enter, Close::Space, Close::Esc, Close::ClickOk}) {
        SCOPED_TRACE(RealBoxes::CloseName(close));
        RealBoxes::Answers answers(close);
        SpreadKeys::Click(ss, 1, 1);
        SpreadKeys::Press(ss, Qt::Key_Delete);
        SpreadKeys::Type(ss, QStringLiteral("ab"));
        for (int twice = 0; twice < 2; ++twice) {
            RealBoxes::FromEventLoop([this] {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Ł"));
                QApplication::sendEvent(SpreadKeys::Focus(&ss), &press);
            });
            RealBoxes::FromEventLoop([this] { SpreadKeys::Press(ss, Qt::Key_V, Qt::ControlModifier); });
        }
        EXPECT_EQ(answers.texts().size(), 4);
        RealBoxes::FromEventLoop([this] { SpreadKeys::Type(ss, QStringLiteral("c")); });
        SpreadKeys::Press(ss, Qt::Key_Tab);
        EXPECT_EQ(SpreadCellText(ss, 1, 1), QStringLiteral("abc"));
    }
}

} // namespace
