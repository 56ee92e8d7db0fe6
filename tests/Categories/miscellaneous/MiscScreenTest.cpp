// Under a real X display, with the keyboard's own events: the Miscellaneous
// form's pages and every detail form opened from its buttons take the
// keyboard, typing goes where their focus starts, and Esc closes the detail
// forms. Run by scripts/xvfb-check at 100 % and 200 %; the windows are saved
// in the test's output folder.

#include "tests/Categories/miscellaneous/MiscFormFixture.h"

#include "tests/Categories/formkit/ScreenChecks.h"

#include <QListWidget>
#include <QScreen>

namespace {

using EngineTest::Answer;
using EngineTest::WhenShown;
using namespace ScreenChecks;

class MiscScreenTest : public MiscFormTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        MiscFormTest::SetUp();
        if (HasFatalFailure())
            return;
        StartRootObject();
        // A married couple with a son.
        Run("UPDATE [Form 101] SET [First Name] = 'Ann', [Last Name] = 'Lee' WHERE [Group Name] = 'Taxpayer'");
        Run("INSERT INTO [Form 101] ([Group Name],[First Name],[Dependent Number]) VALUES ('Dependents','Cy',1)");
        store->SetFilingStatus(2);
        store->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
        store->SetSpName(QStringLiteral("Bob"), QStringLiteral("Lee"));
    }

    // Shows a page of the category form and looks at it, its focus in `focus`.
    void ShowPage(int panel, const char *focus)
    {
        ASSERT_TRUE(form->ShowPanel(panel));
        LookAt(*form, QStringLiteral("frmMiscCat-%1").arg(panel), Get(focus));
    }

    static QString Current(FormKit::DeclaredDetailForm &form, const char *combo)
    {
        return form.ControlAs<QComboBox>(QLatin1String(combo))->currentText();
    }

    // A grid form: typing starts in the first amount's cell; Enter takes the
    // amount and moves to the row below, whose amount stays in its cell once
    // Tab leaves it for the date; an impossible date is refused once, and the
    // date typed next goes into its cell. Esc closes the form.
    void TypeInGrid(FormKit::DeclaredDetailForm &form, Spread &grid, const char *shot)
    {
        LookAt(form, QLatin1String(shot), &grid);
        EXPECT_EQ(grid.ActiveRow(), 1);
        EXPECT_EQ(grid.ActiveCol(), 2);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("650\r")));
        EXPECT_EQ(grid.ActiveRow(), 2);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("700")));
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_EQ(grid.ActiveCol(), 3);
        EXPECT_TRUE(Cell(grid, 1, 2).startsWith(QStringLiteral("650"))) << shot << ": " << Cell(grid, 1, 2).toStdString();
        EXPECT_TRUE(Cell(grid, 2, 2).startsWith(QStringLiteral("700"))) << shot << ": " << Cell(grid, 2, 2).toStdString();
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("13452001")));
        script.answer(vbOK);
        const qsizetype before = script.shown().size();
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_EQ(script.shown().size(), before + 1);
        EXPECT_EQ(grid.ActiveRow(), 2);
        EXPECT_EQ(grid.ActiveCol(), 3);
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("02282001")));
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_EQ(Cell(grid, 2, 3), QStringLiteral("02/28/01")) << shot;
        EXPECT_EQ(script.shown().size(), before + 1);
        if (!Escape(form))
            form.CancelButton()->click();
    }
};

TEST_F(MiscScreenTest, TheCategoryPagesTakeRealKeys)
{
    Open();
    ShowPage(0, "oppStateTax");
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("y")));
    EXPECT_EQ(Get<YesNo>("oppStateTax")->Value(), KivControls::Yes);
    EXPECT_EQ(form->tabCategory()->TabState(1), 0);
    for (const char *gate : {"oppAlimonyPd", "oppDirectDeposit"})
        Answer(Get<YesNo>(gate), true);

    ShowPage(1, "cmbStateStRefund");
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("o")));
    EXPECT_TRUE(Get<QComboBox>("cmbStateStRefund")->currentText().contains(QLatin1String("O")))
        << Get<QComboBox>("cmbStateStRefund")->currentText().toStdString();
    ShowPage(3, "txtAliSpouseNamePd");
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("Smith")));
    EXPECT_EQ(form->List(QStringLiteral("rpt3"))->Combo()->List(0), QStringLiteral("Smith"));
    ShowPage(7, "txtNameofFinancialInstitution");
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("Bank")));
    EXPECT_EQ(Get<QLineEdit>("txtNameofFinancialInstitution")->text(), QStringLiteral("Bank"));
    ShowPage(8, "oppAddQuestGift");
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("n")));
    EXPECT_EQ(Get<YesNo>("oppAddQuestGift")->Value(), KivControls::No);
}

TEST_F(MiscScreenTest, ThePaymentFormsTakeRealKeys)
{
    Open();
    ASSERT_TRUE(form->ShowPanel(5));
    Answer(Get<YesNo>("oppExtension"), true);
    TypeAndEscape(Get<PicCommand>("cmdExtension"), "frmExtension", "sicrAmount(0)", QStringLiteral("400"),
                  [](FormKit::DeclaredDetailForm &detail) { return TextOf(detail, "sicrAmount(0)"); });
    Answer(Get<YesNo>("oppFedEstPayments"), true);
    WhenShown("frmFedEstPayments", [this](FormKit::DeclaredDetailForm &detail) {
        TypeInGrid(detail, *static_cast<frmFedEstPayments &>(detail).ss, "frmFedEstPayments");
    });
    Get<PicCommand>("cmdFedEstPayments")->SetValue(true);

    // A client without states: the add dialog comes first; Esc cancels it
    // and the state list with it.
    Answer(Get<YesNo>("oppStateTaxInfo"), true);
    bool asked = false;
    WhenAdding([&asked](frmStateAdd &dialog) {
        asked = true;
        LookAt(dialog, QStringLiteral("frmStateAdd"), dialog.lstStates);
        // In the middle of the screen, not in a corner over the menu.
        const QRect area = dialog.screen()->availableGeometry();
        EXPECT_NEAR(dialog.frameGeometry().center().x(), area.center().x(), 4);
        EXPECT_NEAR(dialog.frameGeometry().center().y(), area.center().y(), 4);
        Escape(dialog);
    });
    Get<PicCommand>("cmdStateTaxInfo")->SetValue(true);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Get<PicCommand>("cmdStateTaxInfo")->DetailStatus(), KivControls::Blank);

    // With a state listed: its questions, then its estimates and extension.
    Run("INSERT INTO [State Tax Info] ([State Name],[State Code],[Flag]) VALUES ('Ohio','OH',True)");
    WhenShown("frmStateTaxInfo", [this](FormKit::DeclaredDetailForm &states) {
        LookAt(states, QStringLiteral("frmStateTaxInfo"), states.Control(QStringLiteral("oppEstPayments")));
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("y")));
        EXPECT_EQ(states.ControlAs<YesNo>("oppEstPayments")->Value(), KivControls::Yes);
        WhenShown("frmStateEst", [this](FormKit::DeclaredDetailForm &detail) {
            TypeInGrid(detail, *static_cast<frmStateEst &>(detail).ss, "frmStateEst");
        });
        states.ControlAs<PicCommand>("cmdEstPayments")->SetValue(true);
        Answer(states.ControlAs<YesNo>("oppExtension"), true);
        TypeAndEscape(states.ControlAs<PicCommand>("cmdExtension"), "frmStateExtension", "sicrAmount(0)",
                      QStringLiteral("150"), [](FormKit::DeclaredDetailForm &detail) { return TextOf(detail, "sicrAmount(0)"); });
        ExpectKeyboardBack(states, "frmStateExtension");
        if (!Escape(states))
            states.close();
    });
    Get<PicCommand>("cmdStateTaxInfo")->SetValue(true);
}

TEST_F(MiscScreenTest, TheIncomeAndExpenseFormsTakeRealKeys)
{
    Open();
    for (const char *gate : {"oppOthIncome", "oppOtherExp"})
        Answer(Get<YesNo>(gate), true);
    ASSERT_TRUE(form->ShowPanel(6));
    Answer(Get<YesNo>("oppGambling"), true);
    TypeAndEscape(Get<PicCommand>("cmdGambling"), "frmGambling", "txtPayorGamblingWinnings", QStringLiteral("Casino"),
                  [](FormKit::DeclaredDetailForm &detail) { return TextOf(detail, "txtPayorGamblingWinnings"); });
    Answer(Get<YesNo>("oppUnemploymt"), true);
    TypeAndEscape(Get<PicCommand>("cmdUnemploymt"), "frmUnemploy", "txtPayor", QStringLiteral("Ohio"),
                  [](FormKit::DeclaredDetailForm &detail) { return TextOf(detail, "txtPayor"); });

    ASSERT_TRUE(form->ShowPanel(2));
    Answer(Get<YesNo>("oppEducation"), true);
    // A typed letter chooses the first person it starts.
    TypeAndEscape(Get<PicCommand>("cmdEducation"), "frmEduCred", "cmbPerson", QStringLiteral("C"),
                  [](FormKit::DeclaredDetailForm &detail) { return Current(detail, "cmbPerson").left(1); });
    Answer(Get<YesNo>("oppAdoption"), true);
    bool seen = false;
    WhenShown("frmAdoption", [&seen](FormKit::DeclaredDetailForm &adoption) {
        seen = true;
        LookAt(adoption, QStringLiteral("frmAdoption"), adoption.Control(QStringLiteral("cmbTSJ")));
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("J")));
        EXPECT_EQ(Current(adoption, "cmbTSJ"), QStringLiteral("Joint"));
        Answer(adoption.ControlAs<YesNo>("oppNonDepend"), true);
        TypeAndEscape(adoption.ControlAs<PicCommand>("cmdNonDepend"), "frmAdoptPer", "txtFirstName", QStringLiteral("Dee"),
                      [](FormKit::DeclaredDetailForm &detail) { return TextOf(detail, "txtFirstName"); });
        TypeAndEscape(adoption.ControlAs<PicCommand>("cmdAdoptExp"), "frmAdoptExp", "cmbPerson", QStringLiteral("C"),
                      [](FormKit::DeclaredDetailForm &detail) { return Current(detail, "cmbPerson").left(1); });
        ExpectKeyboardBack(adoption, "frmAdoptExp");
        if (!Escape(adoption))
            adoption.close();
    });
    Get<PicCommand>("cmdAdoption")->SetValue(true);
    EXPECT_TRUE(seen);
}

} // namespace
