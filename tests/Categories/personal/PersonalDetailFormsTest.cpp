// The Personal category's detail forms, opened from their buttons as a user
// opens them, and the status each hands back.

#include "tests/Categories/personal/PersonalFormFixture.h"

#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"

namespace {

using EngineTest::WhenShown;

// Opens detail forms from the Personal form's buttons and checks the status left on the button,
// the rows written and the messages shown. WhenShown has to come before the button press: it sets
// up what to do once a form of that name appears, and that code runs while the press is still in
// progress. Checks after the press therefore see the closed form's results. Messages follow the
// same order: script.answer is given before the action that raises the message, and script.shown()
// accumulates the messages over a test.
class PersonalDetailFormsTest : public PersonalFormTest {
protected:
    // One dependent on the Dependents panel with its birth date and months at home.
    void AddDependent(const QString &name, const QString &born, int months)
    {
        Open();
        Answer(Get<YesNo>("oppDependents"), true);
        ASSERT_TRUE(form->ShowPanel(4));
        Type("txtDepFirst", name);
        Get<DateBox>("sidtDepDOB")->SetValue(Variant(born));
        Get<CurrencyBox>("CurMonthsAtHome")->SetValue(Variant(months));
    }

    // Reads the first Dependents row, which is enough while a test has one dependent. A null field
    // reads as an empty string.
    QString DependentField(const char *field)
    {
        return Column(QStringLiteral("SELECT [%1] FROM [Form 101] WHERE [Group Name] = 'Dependents'").arg(QLatin1String(field)))
            .value(0);
    }

    // Static, so that lambdas capturing nothing can call it as well.
    static YesNo *Question(FormKit::DeclaredDetailForm &detail, const char *name)
    {
        return detail.ControlAs<YesNo>(QLatin1String(name));
    }
};

TEST_F(PersonalDetailFormsTest, DependentOfNineteenAnswersTheStudentQuestionsAndGetsItsCreditCode)
{
    // Born in 1982, the dependent is 19 in the client's year 2001, which brings up the age
    // questions.
    AddDependent(QStringLiteral("Cy"), QStringLiteral("06/15/1982"), 0);
    WhenShown(QStringLiteral("frmDependentInfo"), [this](FormKit::DeclaredDetailForm &detail) {
        EXPECT_EQ(detail.windowTitle(), QStringLiteral("Additional Dependent Information - [Cy]"));
        EXPECT_EQ(detail.Label(QStringLiteral("oppDepFullTime"))->text(),
                  QStringLiteral("Was Cy a full-time student during any five months of the year?"));
        for (const char *name : {"oppDepEarnToMuch", "oppDepFullTime", "oppDepMFJ", "oppDepNotLivingWithYou"})
            EXPECT_TRUE(Question(detail, name)->isVisibleTo(&detail)) << name;
        EXPECT_FALSE(Question(detail, "oppDepPre85Agreement")->isVisibleTo(&detail));
        Answer(Question(detail, "oppDepFullTime"), true);
        Answer(Question(detail, "oppDepDisabled"), false);
        Answer(Question(detail, "oppDepNotLivingWithYou"), false);
        QTest::mouseClick(detail.OkButton(), Qt::LeftButton);
    });
    Get<PicCommand>("cmdDepInfo")->SetValue(true);
    // oppDepEarnToMuch and oppDepMFJ were shown but left unanswered, so the form closes with OK
    // and the button reads Partial.
    EXPECT_EQ(Get<PicCommand>("cmdDepInfo")->DetailStatus(), KivControls::Partial);
    // A full-time student who is not disabled gets code 2; the disabled dependent of the next test
    // gets 1.
    EXPECT_EQ(DependentField("EIC Code"), QStringLiteral("2"));
    EXPECT_EQ(DependentField("Yes5"), QStringLiteral("Y"));
    EXPECT_EQ(DependentField("PrtYes1"), QStringLiteral(" "));
    EXPECT_EQ(DependentField("PrtYes2"), QStringLiteral("N"));
    EXPECT_EQ(DependentField("PrtYes3"), QStringLiteral("A"));
    EXPECT_EQ(DependentField("PrtYes5"), QStringLiteral("Y"));

    // The button's status is kept per dependent.
    Get<PicCommand>("cmdDepadd")->SetValue(true);
    EXPECT_EQ(Get<PicCommand>("cmdDepInfo")->DetailStatus(), KivControls::Blank);
    // The dependent just added has never had the form opened, hence Blank above. Going back to
    // entry 0, Cy, must bring back Partial.
    form->List(QStringLiteral("rpt4"))->Combo()->SetListIndex(0);
    EXPECT_EQ(Get<PicCommand>("cmdDepInfo")->DetailStatus(), KivControls::Partial);
}

TEST_F(PersonalDetailFormsTest, DependentOfTwentyFourLivingAtHomeSkipsTheAgeQuestions)
{
    AddDependent(QStringLiteral("Di"), QStringLiteral("03/01/1977"), 3);
    // Plants old answers to questions that a 24-year-old is not asked. This has to happen before
    // the detail form opens, as opening is what clears them.
    Run("UPDATE [Form 101] SET [Yes2] = 'Y', [Yes3] = 'N' WHERE [Group Name] = 'Dependents'");
    WhenShown(QStringLiteral("frmDependentInfo"), [this](FormKit::DeclaredDetailForm &detail) {
        for (const char *name : {"oppDepEarnToMuch", "oppDepFullTime", "oppDepMFJ", "oppDepNotLivingWithYou"})
            EXPECT_FALSE(Question(detail, name)->isVisibleTo(&detail)) << name;
        EXPECT_EQ(Question(detail, "oppDepNotLivingWithYou")->Value(), KivControls::Neither); // cleared on opening
        Answer(Question(detail, "oppDepDisabled"), true);
        QTest::mouseClick(detail.OkButton(), Qt::LeftButton);
    });
    Get<PicCommand>("cmdDepInfo")->SetValue(true);
    // The clearing must reach the database on OK, not just the control.
    EXPECT_EQ(DependentField("Yes2"), QString());
    // Age no longer gives a code here (2001 - 1977 = 24); the yes to oppDepDisabled does.
    EXPECT_EQ(DependentField("EIC Code"), QStringLiteral("1"));
    for (const char *field : {"PrtYes2", "PrtYes3", "PrtYes4", "PrtYes5", "PrtYes6"})
        EXPECT_EQ(DependentField(field), QStringLiteral("A")) << field;
    EXPECT_EQ(DependentField("PrtYes1"), QStringLiteral("1"));
}

TEST_F(PersonalDetailFormsTest, DisabilityDetailsHandTheirStatusToTheirButton)
{
    Open();
    // Position 1 is a married status, which the spouse's panel further down depends on.
    ChooseFilingStatus(1);
    Answer(Get<YesNo>("oppTpTotallyDisabled"), true);
    ASSERT_TRUE(Get<PicCommand>("cmdTpDisabledMore")->isVisibleTo(form));
    WhenShown(QStringLiteral("frmDisabled"), [](FormKit::DeclaredDetailForm &detail) {
        Answer(Question(detail, "oppTpStatementTp"), true);
        QTest::mouseClick(detail.OkButton(), Qt::LeftButton);
    });
    Get<PicCommand>("cmdTpDisabledMore")->SetValue(true);
    EXPECT_EQ(Get<PicCommand>("cmdTpDisabledMore")->DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Column("SELECT [X if Due to Continued Disabled Condition] FROM [Form 320] WHERE [Group Name] = 'Taxpayer'"),
              QStringList{"X"});

    // The taxpayer's row now exists, so answering No must be refused: one message appears and the
    // question goes back to Yes.
    script.answer(vbOK);
    Answer(Get<YesNo>("oppTpTotallyDisabled"), false);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Please go to the Disabled Information detail form and delete all "
                                                     "data there before changing this question."));
    EXPECT_EQ(Get<YesNo>("oppTpTotallyDisabled")->Value(), KivControls::Yes);

    // The spouse's form cancelled without entries leaves no row behind.
    ASSERT_TRUE(form->ShowPanel(1));
    Answer(Get<YesNo>("oppSpTotallyDisabled"), true);
    WhenShown(QStringLiteral("frmDisabled"), [](FormKit::DeclaredDetailForm &detail) {
        // Taxpayer and spouse share the form name frmDisabled, so the help context tells that the
        // spouse's variant was opened.
        EXPECT_EQ(detail.property("HelpContextID").toInt(), 10110);
        QTest::mouseClick(detail.CancelButton(), Qt::LeftButton);
    });
    Get<PicCommand>("cmdSpDisabledMore")->SetValue(true);
    EXPECT_EQ(Get<PicCommand>("cmdSpDisabledMore")->DetailStatus(), KivControls::Blank);
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 320] WHERE [Group Name] = 'Spouse'").isEmpty());
}

// A wrong date on a detail form is told on moving to another of its controls,
// and not again when another window (the message itself) takes the focus.
TEST_F(PersonalDetailFormsTest, AnInvalidDateIsToldOnceOnLeavingIt)
{
    Open();
    Answer(Get<YesNo>("oppTpTotallyDisabled"), true);
    WhenShown(QStringLiteral("frmDisabled"), [this](FormKit::DeclaredDetailForm &detail) {
        // Qt gives keyboard focus to widgets of the active window, so the focus moves below need
        // this form to be active.
        QApplication::setActiveWindow(&detail);
        auto *date = detail.ControlAs<DateBox>(QStringLiteral("sidtDateDisabled"));
        date->DateTextBox()->setFocus();
        // Month 13 and day 45, so the digits cannot form a date.
        QTest::keyClicks(date->DateTextBox(), QStringLiteral("13451990"));
        // Given before the focus moves, because setFocus on the other date raises the message
        // within the call.
        script.answer(vbOK);
        detail.ControlAs<DateBox>(QStringLiteral("sidtDateAfter"))->DateTextBox()->setFocus();
        ASSERT_EQ(script.shown().size(), 1);
        // The message sends the cursor back to the wrong date instead of letting it move on.
        EXPECT_EQ(QApplication::focusWidget(), date->DateTextBox());
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        other.setFocus();
        EXPECT_EQ(script.shown().size(), 1);
        QApplication::setActiveWindow(&detail);
        // Empties the date first, so that the click on Cancel does not leave an invalid date and
        // raise another message, for which no answer is set up.
        date->SetValue(Variant::null());
        QTest::mouseClick(detail.CancelButton(), Qt::LeftButton);
    });
    Get<PicCommand>("cmdTpDisabledMore")->SetValue(true);
}

// OK refuses an invalid date in either date of the disability form: its
// message, the form still open, the cursor back in that date; a valid date
// typed over it then closes the form.
TEST_F(PersonalDetailFormsTest, DisabilityDetailsRefuseAnInvalidDateOnOk)
{
    Open();
    Answer(Get<YesNo>("oppTpTotallyDisabled"), true);
    for (const char *name : {"sidtDateDisabled", "sidtDateAfter"}) {
        SCOPED_TRACE(name);
        // Set inside the callback and checked after the press. If the first OK closes the form,
        // the callback returns early and this stays false, which fails the test.
        bool stayed = false;
        WhenShown(QStringLiteral("frmDisabled"), [&](FormKit::DeclaredDetailForm &detail) {
            QApplication::setActiveWindow(&detail);
            auto *date = detail.ControlAs<DateBox>(QLatin1String(name));
            QTest::mouseClick(date->DateTextBox(), Qt::LeftButton);
            // Selects the present content so that typing replaces it. The keys go to whichever
            // widget holds the focus after the click.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13451990"));
            script.answer(vbOK);
            // Messages from the first round are still in the list during the second, so the count
            // is compared with this start value, not with 1.
            const qsizetype before = script.shown().size();
            QTest::mouseClick(detail.OkButton(), Qt::LeftButton);
            if (!detail.isVisible())
                return;
            stayed = script.shown().size() == before + 1 &&
                     script.shown().back().text.endsWith(QStringLiteral("is not a valid date.")) &&
                     date->isAncestorOf(QApplication::focusWidget());
            // Typing goes on without another click, so the correction reaches the date because the
            // refusal put the cursor back there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03151990"));
            QTest::mouseClick(detail.OkButton(), Qt::LeftButton);
            EXPECT_FALSE(detail.isVisible());
        });
        QTest::mouseClick(Get<PicCommand>("cmdTpDisabledMore")->focusProxy(), Qt::LeftButton);
        EXPECT_TRUE(stayed);
    }
    EXPECT_EQ(Get<PicCommand>("cmdTpDisabledMore")->DetailStatus(), KivControls::Partial);
    // The digits 03151990 are read back as 3/15/1990, without the leading zero. The two rounds
    // together fill both columns.
    EXPECT_EQ(Column("SELECT [DateDisabled] & '|' & [DateRetired] FROM [Form 320] WHERE [Group Name] = 'Taxpayer'"),
              QStringList{"3/15/1990|3/15/1990"});
}

TEST_F(PersonalDetailFormsTest, DifferentMailingAddressLeftBlankGoesAgain)
{
    Open();
    ASSERT_TRUE(form->ShowPanel(2));
    Answer(Get<YesNo>("oppRetAddress"), true);
    WhenShown(QStringLiteral("frmDiffaddr"), [](FormKit::DeclaredDetailForm &detail) {
        QTest::mouseClick(detail.OkButton(), Qt::LeftButton);
    });
    Get<PicCommand>("cmdRetAddress")->SetValue(true);
    EXPECT_EQ(Get<PicCommand>("cmdRetAddress")->DetailStatus(), KivControls::Blank);
    // OK on an untouched form must leave no row, just as Cancel did for the spouse's disability
    // form.
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 101] WHERE [Group Name] = 'DiffAddress'").isEmpty());

    // The second opening needs its own callback; this one fills in the address.
    WhenShown(QStringLiteral("frmDiffaddr"), [](FormKit::DeclaredDetailForm &detail) {
        detail.ControlAs<QLineEdit>(QStringLiteral("txtStreet"))->setText(QStringLiteral("PO Box 7"));
        detail.ControlAs<QLineEdit>(QStringLiteral("txtCity"))->setText(QStringLiteral("Albany"));
        auto *state = detail.ControlAs<QComboBox>(QStringLiteral("cmbState"));
        // The list entries begin with the state code, so a prefix match finds the entry; NY alone
        // is what gets stored.
        state->setCurrentIndex(state->findText(QStringLiteral("NY"), Qt::MatchStartsWith));
        detail.ControlAs<QLineEdit>(QStringLiteral("txtZip"))->setText(QStringLiteral("12207"));
        QTest::mouseClick(detail.OkButton(), Qt::LeftButton);
    });
    Get<PicCommand>("cmdRetAddress")->SetValue(true);
    // With street, city, state and zip filled in, the status is Complete, not Partial.
    EXPECT_EQ(Get<PicCommand>("cmdRetAddress")->DetailStatus(), KivControls::Complete);
    EXPECT_EQ(Column("SELECT [Street] & '/' & [State] FROM [Form 101] WHERE [Group Name] = 'DiffAddress'"),
              QStringList{"PO Box 7/NY"});
}

} // namespace
