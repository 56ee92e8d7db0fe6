#include "platform/spread/Spread.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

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

} // namespace
