// Under a real X display, with the keyboard's own events: the stock sale
// sheet and the Series EE form take the keyboard as they open, typing goes
// where they start, and Esc closes them (the interest row's detail is looked
// at in InvestmentsGridTest.cpp). Run by scripts/xvfb-check at 100 %
// and 200 %; the windows are saved in the test's output folder.

#include "tests/Categories/investments/InvestmentsFormFixture.h"

#include "Categories/investments/frmIntDiv.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/Categories/formkit/ScreenChecks.h"
#include "tests/support/SpreadCells.h"

#include <QTimer>

#include <tuple>

namespace {

using namespace ScreenChecks;

class InvestmentsScreenTest : public InvestmentsFormTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        InvestmentsFormTest::SetUp();
        if (HasFatalFailure())
            return;
        StartRootObject();
    }
};

TEST_F(InvestmentsScreenTest, TheSaleSheetAndTheSeriesEeFormTakeRealKeys)
{
    Open();
    UsePanel("oppStocksBnd", 5);
    bool seen = false;
    EngineTest::WhenSheetShown([&seen](frmGenericSS &sheet) {
        seen = true;
        LookAt(sheet, QStringLiteral("shtStockBondSec"), sheet.ss);
        EXPECT_EQ(sheet.ss->ActiveRow(), 1);
        EXPECT_EQ(sheet.ss->ActiveCol(), 1);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("Acme")));
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_EQ(sheet.ss->ActiveCol(), 2);
        EXPECT_EQ(SpreadCellText(*sheet.ss, 1, 1), QStringLiteral("Acme"));
        // Esc in the cell the Tab went to, nothing typed there, cancels the sheet.
        if (!Escape(sheet))
            sheet.cmdCancel->click();
    });
    Get<PicCommand>("cmdStockBondSec")->SetValue(true);
    EXPECT_TRUE(seen);
    ExpectKeyboardBack(*form, "shtStockBondSec");

    UsePanel("oppInterestInc", 1);
    Answer("oppSerEE", true);
    TypeAndEscape(Get<PicCommand>("cmdSerEE"), "frmSerEEBnd", "txtEligNames", QStringLiteral("Ann"),
                  [](FormKit::DeclaredDetailForm &detail) { return TextOf(detail, "txtEligNames"); });
}

// Real keys into the cells that take a mark and past those that do not: a
// partnership's "finalized" mark typed after Tab and after Enter is kept,
// and the interest grid's Tab passes over the row's button to Received By.
TEST_F(InvestmentsScreenTest, MarksTypedAfterTabAndTheRowButtonTakeRealKeys)
{
    store->SetFilingStatus(2);
    store->SetMiscEntry("1099-INT Group ID", Variant(1521));
    Open();
    UsePanel("oppPartnerships", 6);
    Answer("oppPartnership", true);
    EngineTest::WhenSheetShown([](frmGenericSS &sheet) {
        LookAt(sheet, QStringLiteral("shtPartnerships"), sheet.ss);
        for (const auto &[row, name, id, mark, leave] : {std::tuple{1, "Third LP", "331111111", "X", X11Keys::Tab},
                                                          std::tuple{2, "Fourth LP", "332222222", " ", X11Keys::Return}}) {
            sheet.ss->SetActiveCell(1, row);
            ASSERT_TRUE(TypeThroughX11(QLatin1String(name)));
            ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
            ASSERT_TRUE(TypeThroughX11(QLatin1String(id)));
            ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
            EXPECT_EQ(sheet.ss->ActiveCol(), 3);
            ASSERT_TRUE(TypeThroughX11(QLatin1String(mark)));
            ASSERT_TRUE(X11Keys::Press(leave));
        }
        LookAt(sheet, QStringLiteral("shtPartnerships-typed"), sheet.ss);
        sheet.cmdOK->click();
    });
    Get<PicCommand>("cmdPartnerships")->SetValue(true);
    EXPECT_EQ(Rows("SELECT [Name of Passthrough Entity],[X If 100% Disposition] FROM [K-1 Junior] WHERE [Code] = 'P' "
                   "ORDER BY [Name of Passthrough Entity]"),
              (QStringList{"Fourth LP|X", "Third LP|X"}));

    UsePanel("oppInterestInc", 1);
    Answer("oppIntInc", true);
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<frmIntDiv *>(w); form && form->isVisible()) {
                seen = true;
                Spread &grid = *form->ssIntDiv;
                LookAt(*form, QStringLiteral("frmIntDiv-married"), &grid);
                ASSERT_TRUE(TypeThroughX11(QStringLiteral("Chase Bank")));
                for (const char *amount : {"450", "120", "80"}) {
                    ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
                    ASSERT_TRUE(TypeThroughX11(QLatin1String(amount)));
                }
                ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
                EXPECT_EQ(grid.ActiveCol(), 22);
                ASSERT_TRUE(TypeThroughX11(QStringLiteral("J")));
                ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
                EXPECT_EQ(grid.ActiveRow(), 2);
                LookAt(*form, QStringLiteral("frmIntDiv-married-typed"), &grid);
                form->cmdOK->click();
                return;
            }
    });
    emit Get<PicCommand>("cmdIntInc")->Click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Rows("SELECT [Source],[Savings/Loans Bank and Other],[US Bonds and Obligations],[State NonTaxable],"
                   "[TSJ] FROM [Form 152] WHERE [Group Name] = 'Interest Income'"),
              QStringList{"Chase Bank|450|120|80|J"});
}

} // namespace
