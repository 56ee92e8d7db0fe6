#include "platform/spread/Spread.h"
#include "tests/support/SpreadKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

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

// A cell refused as it is left (its message in a window of its own) is
// reported once; the cursor stays, and the keys typed next go into that
// cell, not into the one Tab was heading for.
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
        QDialog message(&ss);
        QTimer::singleShot(0, &message, &QDialog::accept);
        message.exec();
        QApplication::setActiveWindow(&ss); // as the window system does
        ss.setFocus();
    });
    SpreadKeys::Type(ss, QStringLiteral("bad"));
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(ss.ActiveCol(), 1);

    SpreadKeys::Type(ss, QStringLiteral("good"));
    SpreadKeys::Press(ss, Qt::Key_Tab);
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(ss.ActiveCol(), 2);
    ss.SetRow(1);
    ss.SetCol(1);
    EXPECT_EQ(ss.Text(), QStringLiteral("good"));
    ss.SetCol(2);
    EXPECT_EQ(ss.Text(), QString());
}

// Enter ends the edit and moves down; Right at the end of the text and
// Left at its start end it and move on; elsewhere they move in the text.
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

} // namespace
