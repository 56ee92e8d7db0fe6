// Under a real X display, with the keyboard's own events: the Deductions
// form's panels take typing where their focus starts (a grid's first amount
// cell, the casualty's description), and its detail forms opened from their
// buttons take it where the client names an item (or the first miles box)
// and close on Esc. Run by scripts/xvfb-check at 100 % and 200 %; the
// windows are saved in the test's output folder.

#include "tests/Categories/deductions/DeductionsFormFixture.h"

#include "KivControls/ChkCombo.h"
#include "KivControls/YesNo.h"
#include "platform/spread/Spread.h"
#include "tests/Categories/formkit/ScreenChecks.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using EngineTest::Answer;
using EngineTest::WhenShown;
using FormKit::DeclaredDetailForm;
using namespace ScreenChecks;

class DeductionsScreenTest : public DeductionsFormFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        DeductionsFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The library's own objects (the spreadsheet dialog, notes) as the program starts them.
        StartRootObject();
        store->SetFilingStatus(2);
        store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
        store->SetSpName(QStringLiteral("Bo"));
    }

    // The Deductions form hosted as the main window hosts it, with the
    // panels' questions answered Yes.
    void OpenAnswered(std::initializer_list<const char *> questions)
    {
        form = Open<frmDeduct>(2, {900, 800});
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->ShowPanel(0));
        for (const char *question : questions)
            Answer(form->ControlAs<YesNo>(QLatin1String(question)), true);
    }

    static QString Cell(Spread *grid, int row, int col)
    {
        grid->SetRow(row);
        grid->SetCol(col);
        return grid->Text();
    }
};

// Each panel as it shows: its picture, no cut caption, the focus where the
// panel says; a grid's first amount cell and the casualty's description
// take what is typed.
TEST_F(DeductionsScreenTest, ThePanelsTakeRealKeys)
{
    OpenAnswered({"oppPerPrTx", "oppCharCont", "oppMedExp", "oppOthDed", "oppCasLoss"});
    ASSERT_TRUE(form->ShowPanel(0));
    LookAt(*form, QStringLiteral("frmDeduct-0"), form->Control(QStringLiteral("oppPerPrTx")));

    for (const int panel : {1, 3, 4}) {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(form->ShowPanel(panel));
        Spread *grid = form->Grid(panel);
        LookAt(*form, QStringLiteral("frmDeduct-%1").arg(panel), grid);
        if (panel == 1) // "Personal property taxes - mobile homes and boats"
            ExpectCannedLinesWhole(*grid);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("125")));
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_EQ(Cell(grid, 1, 2), QStringLiteral("125")) << "the joint amount of the first line";
    }

    ASSERT_TRUE(form->ShowPanel(2));
    LookAt(*form, QStringLiteral("frmDeduct-2"), form->Control(QStringLiteral("oppCashCont")));

    // The casualty panel shown empty makes its first event.
    ASSERT_TRUE(form->ShowPanel(5));
    LookAt(*form, QStringLiteral("frmDeduct-5"), form->Control(QStringLiteral("txtEventDesc")));
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("Fire")));
    EXPECT_EQ(TextOf(*form, "txtEventDesc"), QStringLiteral("Fire"));
    EXPECT_EQ(form->ControlAs<ChkCombo>(QStringLiteral("rpt5"))->List(0), QStringLiteral("Fire"));
}

// The detail forms of the charitable and casualty panels: each opens from
// its button with the keyboard where its item is named (the charity's
// donated property from the charity), takes typing there and closes on Esc.
TEST_F(DeductionsScreenTest, TheDetailFormsTakeRealKeys)
{
    OpenAnswered({"oppCharCont", "oppCasLoss"});
    ASSERT_TRUE(form->ShowPanel(2));
    Answer(form->ControlAs<YesNo>(QStringLiteral("oppNoncash")), true);
    Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashUnd")), false);
    Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashOvr")), true);
    Answer(form->ControlAs<YesNo>(QStringLiteral("oppNCashOvr5000")), true);
    Answer(form->ControlAs<YesNo>(QStringLiteral("oppCharMile")), true);
    const auto text = [](const char *box) {
        return [box](DeclaredDetailForm &detail) { return TextOf(detail, box); };
    };

    TypeAndEscape(Button("cmdNCashOvr"), "frmNCashOvr", "txtDonatedPropDesc", QStringLiteral("Sofa"),
                  text("txtDonatedPropDesc"));
    TypeAndEscape(Button("cmdCharMile"), "frmCharMile", "sicrMiles(1)", QStringLiteral("340"), text("sicrMiles(1)"));

    bool seen = false;
    WhenShown(QStringLiteral("frmDeductNC"), [&](DeclaredDetailForm &charities) {
        seen = true;
        LookAt(charities, QStringLiteral("frmDeductNC"), charities.Control(QStringLiteral("txtOrganization")));
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("Museum")));
        EXPECT_EQ(TextOf(charities, "txtOrganization"), QStringLiteral("Museum"));
        TypeAndEscape(charities.ControlAs<PicCommand>(QStringLiteral("cmdContributionInfo")), "frmDonatPrp",
                      "txtPropDesc", QStringLiteral("Vase"), text("txtPropDesc"));
        Escape(charities);
    });
    Button("cmdNCashOvr5000")->SetValue(true);
    EXPECT_TRUE(seen);

    ASSERT_TRUE(form->ShowPanel(5));
    TypeAndEscape(Button("cmdCasItem"), "frmCasItems", "txtCasItemDesc", QStringLiteral("Roof"), text("txtCasItemDesc"));
}

} // namespace
