// Under a real X display, with the keyboard's own events: each detail form
// of the Foreign category opened from its button takes the keyboard, shows
// whole on the screen, takes typing where it starts, and Esc closes it.
// Run by scripts/xvfb-check at 100 % and 200 %; the windows are saved in the
// test's output folder.

#include "tests/Categories/foreign/ForeignFormFixture.h"

#include "tests/Categories/formkit/ScreenChecks.h"

namespace {

using namespace ScreenChecks;

class ForeignScreenTest : public ForeignFormTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        ForeignFormTest::SetUp();
        if (HasFatalFailure())
            return;
        Open();
    }

    PicCommand *Button(const char *name) const { return form->ControlAs<PicCommand>(QLatin1String(name)); }

    static std::function<QString(FormKit::DeclaredDetailForm &)> Shows(const char *box)
    {
        return [box](FormKit::DeclaredDetailForm &detail) { return TextOf(detail, box); };
    }
};

TEST_F(ForeignScreenTest, TheEmployersWorkAndHousingFormsTakeRealKeys)
{
    ShowForeignPanel(1);
    Answer(Q("oppForeignW2Information"), KivControls::Yes);
    TypeAndEscape(Button("cmdForeignW2Information"), "frmForgnW2", "sicrWages", QStringLiteral("1200"),
                  Shows("sicrWages"));

    ASSERT_TRUE(form->ShowPanel(4)); // work abroad already answered
    TypeAndEscape(Button("cmdForeignGeneralInfo"), "frmFWorkInf", "txtForeignEmployerName", QStringLiteral("Acme"),
                  Shows("txtForeignEmployerName"));
    bool seen = false;
    EngineTest::WhenShown(QStringLiteral("frmFHousInf"), [&seen](FormKit::DeclaredDetailForm &housing) {
        seen = true;
        LookAt(housing, QStringLiteral("frmFHousInf"), housing.Control(QStringLiteral("cmbForeignLivingQuarters")));
        // A long address typed and left by Tab shows its beginning.
        EngineTest::Answer(housing.ControlAs<YesNo>("oppMaintainUSHome"), true);
        auto *address = housing.ControlAs<QLineEdit>("txtAddressOfUSHome");
        address->setFocus();
        ASSERT_TRUE(TypeThroughX11(QStringLiteral("1200 Long Meadow Road, Springfield; rented to my sister and her family")));
        ASSERT_TRUE(X11Keys::Press(X11Keys::Tab));
        EXPECT_FALSE(address->hasFocus());
        EXPECT_EQ(address->cursorPosition(), 0);
        Settle(&housing);
        housing.grab().save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("frmFHousInf-address-left"), &housing));
        Escape(housing);
    });
    Button("cmdForeignHousingInfo")->SetValue(true);
    EXPECT_TRUE(seen);
    ExpectKeyboardBack(*form->window(), "frmFHousInf");
}

TEST_F(ForeignScreenTest, TheNonresidentFormsTakeRealKeys)
{
    Answer(Q("oppAssignmentCountry"), KivControls::No);
    Answer(Q("oppUSCitizen"), KivControls::No);
    Answer(Q("oppWorkUSorUSSourceIncome"), KivControls::Yes);
    ASSERT_TRUE(form->ShowPanel(3));
    Answer(Q("oppEverUSCitizen"), KivControls::Yes);
    TypeAndEscape(Button("cmdOtherNRIncDet"), "frmNROthInc", "sicrScholarships", QStringLiteral("300"),
                  Shows("sicrScholarships"));
    TypeAndEscape(Button("cmdUSImmig"), "frmUSImmig", "txtTPPassportCountry", QStringLiteral("Japan"),
                  Shows("txtTPPassportCountry"));
}

} // namespace
