// Under a real X display, with the keyboard's own events: the additional
// information forms of an IRA and a pension distribution take the keyboard
// as they open, take typing where they start, and Esc closes them. Run by
// scripts/xvfb-check at 100 % and 200 %; the windows are saved in the
// test's output folder.

#include "tests/Categories/retirement/RetirementFormFixture.h"

#include "tests/Categories/formkit/ScreenChecks.h"

namespace {

using namespace ScreenChecks;

class RetirementScreenTest : public RetirementFormTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        RetirementFormTest::SetUp();
        if (HasFatalFailure())
            return;
        store->ProcessingInfo->FileFederalELF = true;
        Open();
    }
};

TEST_F(RetirementScreenTest, TheDistributionDetailsTakeRealKeys)
{
    const struct {
        const char *question;
        int panel;
        const char *button;
        const char *payer;
        const char *detail;
    } rows[] = {
        {"oppReceiveIRA", 3, "cmdAddIRAInfo", "txtPayor", "frmElfIRA"},
        {"oppReceiveSEPlan", 4, "cmdAddPenInfo", "txtPensionNameofPayor", "frmElfPensn"},
    };
    for (const auto &row : rows) {
        ASSERT_TRUE(form->ShowPanel(0)); // the questions' panel
        OpenPanel(row.question, row.panel);
        Type(row.payer, "First payer");
        TypeAndEscape(Get<PicCommand>(row.button), row.detail, "txtDistribCode", QStringLiteral("7"),
                      [](FormKit::DeclaredDetailForm &detail) { return TextOf(detail, "txtDistribCode"); });
    }
}

} // namespace
