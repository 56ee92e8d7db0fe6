// Under a real X display, with the keyboard's own events: the stock sale
// sheet and the Series EE form take the keyboard as they open, typing goes
// where they start, and Esc closes them (the interest row's detail is looked
// at in InvestmentsGridTest.cpp). Run by scripts/xvfb-check at 100 %
// and 200 %; the windows are saved in the test's output folder.

#include "tests/Categories/investments/InvestmentsFormFixture.h"

#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/Categories/formkit/ScreenChecks.h"
#include "tests/support/SpreadCells.h"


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

} // namespace
