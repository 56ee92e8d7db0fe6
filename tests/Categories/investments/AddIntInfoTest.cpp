// The row detail of the dividend grid, typed as a client types it: it writes
// its own columns and leaves the grid's nontaxable distributions alone.

#include "tests/Categories/investments/InvestmentsFormFixture.h"

#include "Categories/investments/frmAddIntInfo.h"
#include "KivControls/DateBox.h"
#include "platform/spread/Spread.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/SpreadCells.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

class AddIntInfoTest : public InvestmentsFormTest {
protected:
    // The grid holding one payer's row of 900, which the detail form opens for.
    static void OnePayer(Spread &grid, const char *payer)
    {
        grid.SetMaxCols(25);
        grid.SetMaxRows(1);
        SetSpreadCell(grid, 1, 1, QLatin1String(payer));
        SetSpreadCell(grid, 1, 2, QStringLiteral("900"));
    }
};

TEST_F(AddIntInfoTest, DividendDetailKeepsTheGridsNontaxableDistributions)
{
    Open();
    Spread grid;
    OnePayer(grid, "Fund");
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
    OnePayer(grid, "Bank");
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

// The date the foreign tax was paid, typed wrong twice: an impossible month
// and day is said to be no date, a real date outside the period gets the
// period message; each refusal is said once and takes the keyboard back, so
// the next date (the entry selected first) lands in the box, and OK with a
// refused date stays open and stores nothing. Under an X display with no window manager too.
TEST_F(AddIntInfoTest, ARefusedPaymentDateIsSaidOnceAndNeverStored)
{
    Open();
    Spread grid;
    OnePayer(grid, "Bank");
    ClientKeys::Boxes boxes;
    QStringList said;
    EngineTest::WhenShown(QStringLiteral("frmAddIntInfo"), [&](FormKit::DeclaredDetailForm &form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto *date = form.ControlAs<DateBox>(QStringLiteral("sidtDateTaxPdorAccrued"));
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("y\t40\t")));
        ASSERT_TRUE(date->isAncestorOf(QApplication::focusWidget()));
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("13452001")));
        said << boxes.During(1, [] { ClientKeys::Type(QStringLiteral("\t")); });
        ASSERT_TRUE(ClientKeys::Control('a'));
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("05202010")));
        EXPECT_EQ(date->Text(), QStringLiteral("05/20/2010"));
        said << boxes.During(1, [&] { QTest::mouseClick(form.OkButton(), Qt::LeftButton); });
        ASSERT_TRUE(form.isVisible()) << "OK took a refused date";
        ASSERT_TRUE(ClientKeys::Control('a'));
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("04152001")));
        said << boxes.During(0, [&] { QTest::mouseClick(form.OkButton(), Qt::LeftButton); });
        if (form.isVisible())
            form.CancelButton()->click();
    });
    EXPECT_TRUE(OpenAddIntInfo(grid, 1, 1, nullptr));
    EXPECT_EQ(said, QStringList({QStringLiteral("'13/45/2001' is not a valid date."),
                                 QStringLiteral("Please enter a date within the period 01/01/1905 - 12/31/2004.")}));
    EXPECT_EQ(SpreadCellText(grid, 1, 7), QStringLiteral("04/15/01"));
}

// V in the date the foreign tax was paid enters the various date, which the
// row keeps: the box's declared style takes it.
TEST_F(AddIntInfoTest, VEntersTheVariousPaymentDate)
{
    StartRootObject(); // the various-date object
    Open();
    store->SetMiscEntry(QStringLiteral("Hide Various Dialog"), Variant(QStringLiteral("True")));
    Spread grid;
    OnePayer(grid, "Bank");
    EngineTest::WhenShown(QStringLiteral("frmAddIntInfo"), [](FormKit::DeclaredDetailForm &form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("y\t40\tv")));
        EXPECT_EQ(form.ControlAs<DateBox>(QStringLiteral("sidtDateTaxPdorAccrued"))->Text(), QStringLiteral("99/99/99"));
        form.OkButton()->click();
    });
    EXPECT_TRUE(OpenAddIntInfo(grid, 1, 1, nullptr));
    EXPECT_EQ(SpreadCellText(grid, 1, 7), QStringLiteral("99/99/99"));
}

} // namespace
