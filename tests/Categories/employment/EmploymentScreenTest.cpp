// Under a real X display, with the keyboard's own events: the three W-2
// forms with their caption frame and the business expense sheet, whose long
// canned lines show whole, take the keyboard as they open, and Esc closes
// them. Run by scripts/xvfb-check at 100 % and 200 %; the windows are saved
// in the test's output folder.

#include "tests/Categories/employment/EmploymentFormFixture.h"

#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/Categories/formkit/ScreenChecks.h"
#include "tests/support/SpreadCells.h"

#include <QComboBox>

namespace {

using namespace ScreenChecks;

class EmploymentScreenTest : public EmploymentFormTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        EmploymentFormTest::SetUp();
        if (HasFatalFailure())
            return;
        Open();
    }
};

TEST_F(EmploymentScreenTest, TheW2FormsTakeRealKeys)
{
    UsePanel("oppReceiveW2", 1);
    TypeAndEscape(Get<PicCommand>("cmdFedInformation"), "frmRegW2", "sicrWages(0)", QStringLiteral("1200"),
                  [](FormKit::DeclaredDetailForm &w2) { return TextOf(w2, "sicrWages(0)"); });
    store->ProcessingInfo->FileFederalELF = true;
    bool seen = false;
    EngineTest::WhenShown(QStringLiteral("frmELFW2"), [&seen](FormKit::DeclaredDetailForm &w2) {
        seen = true;
        LookAt(w2, QStringLiteral("frmELFW2"), w2.Control(QStringLiteral("sitxFederalEIN")));
        EngineTest::Answer(w2.ControlAs<YesNo>("oppFirstState"), true);
        bool stateSeen = false;
        EngineTest::WhenShown(QStringLiteral("frmPlState"), [&stateSeen](FormKit::DeclaredDetailForm &state) {
            stateSeen = true;
            auto *states = state.ControlAs<QComboBox>("cmbState");
            LookAt(state, QStringLiteral("frmPlState"), states);
            ASSERT_TRUE(TypeThroughX11(QStringLiteral("o")));
            EXPECT_TRUE(states->currentText().startsWith(QLatin1Char('O'))) << states->currentText().toStdString();
            if (!Escape(state))
                state.OkButton()->click();
        });
        w2.ControlAs<PicCommand>("cmdFirstState")->SetValue(true);
        EXPECT_TRUE(stateSeen);
        ExpectKeyboardBack(w2, "frmPlState");
        if (!Escape(w2))
            w2.OkButton()->click();
    });
    Get<PicCommand>("cmdFedInformation")->SetValue(true);
    EXPECT_TRUE(seen);
}

// Opens a sheet from its button, looks at it, checks that every canned line
// shows whole in its row, types an amount and closes it with Esc.
void ExpectLongLinesWhole(PicCommand *button, const QString &shot)
{
    bool seen = false;
    EngineTest::WhenSheetShown([&](frmGenericSS &sheet) {
        seen = true;
        Spread &grid = *sheet.ss;
        LookAt(sheet, shot, &grid);
        ExpectCannedLinesWhole(grid);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("75")));
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_TRUE(SpreadCellText(grid, 1, 2).startsWith(QStringLiteral("75")));
        // Esc in the cell the Tab went to, nothing typed there, cancels the sheet.
        if (!Escape(sheet))
            sheet.cmdCancel->click();
    });
    button->SetValue(true);
    EXPECT_TRUE(seen) << shot.toStdString();
}

TEST_F(EmploymentScreenTest, TheExpenseSheetsShowTheirLongLinesWhole)
{
    UsePanel("oppBusinessIncome", 2);
    EngineTest::Answer(Get<YesNo>("oppCExpenses"), true);
    ExpectLongLinesWhole(Get<PicCommand>("cmdCExpenses"), QStringLiteral("cmdCExpenses"));
    // The employee's expenses: "Parking fees, tolls, and transportation, ...".
    UsePanel("oppBusinessExp", 4);
    EngineTest::Answer(Get<YesNo>("oppBusExpExpense"), true);
    ExpectLongLinesWhole(Get<PicCommand>("cmdBusExpExpense"), QStringLiteral("cmdBusExpExpense"));
}

} // namespace
