// The row detail of the dividend grid, typed as a client types it: it writes
// its own columns and leaves the grid's nontaxable distributions alone.

#include "tests/Categories/investments/InvestmentsFormFixture.h"

#include "Categories/investments/frmAddIntInfo.h"
#include "platform/spread/Spread.h"
#include "tests/support/SpreadCells.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

class AddIntInfoTest : public InvestmentsFormTest {};

TEST_F(AddIntInfoTest, DividendDetailKeepsTheGridsNontaxableDistributions)
{
    Open();
    Spread grid;
    grid.SetMaxCols(25);
    grid.SetMaxRows(1);
    SetSpreadCell(grid, 1, 1, QStringLiteral("Fund"));
    SetSpreadCell(grid, 1, 2, QStringLiteral("900"));
    SetSpreadCell(grid, 1, 10, QStringLiteral("250"));
    bool seen = false;
    EngineTest::WhenShown(QStringLiteral("frmAddIntInfo"), [&seen](FormKit::DeclaredDetailForm &form) {
        auto *detail = qobject_cast<frmAddIntInfo *>(&form);
        ASSERT_NE(detail, nullptr);
        seen = true;
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("Additional Dividend Information for - [Fund]"));
        EXPECT_TRUE(QTest::qWaitForWindowActive(detail));
        EXPECT_EQ(QApplication::focusWidget(), detail->oppPaidInUSDollars);
        // The country, then the U.S. bond interest.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Chile"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("75"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        detail->OkButton()->click();
    });
    EXPECT_TRUE(OpenAddIntInfo(grid, 1, 2, nullptr));
    EXPECT_TRUE(seen);
    EXPECT_EQ(SpreadCellText(grid, 1, 8), QStringLiteral("75"));
    EXPECT_EQ(SpreadCellText(grid, 1, 10), QStringLiteral("250"));
    EXPECT_EQ(SpreadCellText(grid, 1, 11), QStringLiteral("Chile"));
    EXPECT_EQ(SpreadCellText(grid, 1, 20), QStringLiteral("1"));
}

// Paid in U.S. dollars: Tab goes from the date to the country, then on down
// the form, and what is typed there lands where it was typed.
TEST_F(AddIntInfoTest, TabGoesDownTheFormInTheOrderItShows)
{
    Open();
    Spread grid;
    grid.SetMaxCols(25);
    grid.SetMaxRows(1);
    SetSpreadCell(grid, 1, 1, QStringLiteral("Bank"));
    SetSpreadCell(grid, 1, 2, QStringLiteral("900"));
    QStringList reached;
    EngineTest::WhenShown(QStringLiteral("frmAddIntInfo"), [&reached](FormKit::DeclaredDetailForm &form) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        const auto type = [](const QString &keys) {
            QTest::keyClicks(QApplication::focusWidget(), keys);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        };
        type(QStringLiteral("y"));
        type(QStringLiteral("40"));
        type(QStringLiteral("04152001"));
        type(QStringLiteral("Chile"));
        for (int i = 0; i < 6; ++i) {
            QWidget *focus = QApplication::focusWidget();
            while (focus && !form.Controls().contains(focus))
                focus = focus->parentWidget();
            reached << (focus ? focus->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        form.OkButton()->click();
        if (form.isVisible())
            form.CancelButton()->click();
    });
    EXPECT_TRUE(OpenAddIntInfo(grid, 1, 1, nullptr));
    EXPECT_EQ(SpreadCellText(grid, 1, 11), QStringLiteral("Chile"));
    EXPECT_EQ(SpreadCellText(grid, 1, 7), QStringLiteral("04/15/01"));
    EXPECT_EQ(reached.mid(0, 4), (QStringList{"cmbSpecialInterestType", "sicrFedWH", "sicrStateWH", "cmbState"}));
}

} // namespace
