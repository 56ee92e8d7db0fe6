// A detail form's controls: conditions, coded and owner combos, check boxes
// keeping a code, percentage boxes keeping the complement, refusals, and
// values that answer the question showing them.

#include "tests/Categories/formkit/FormKitAdditionsFixture.h"
#include "tests/support/ThrowAway.h"

#include "KivControls/CurrencyBox.h"
#include "KivControls/PercentBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

using namespace KitAdditions;

namespace {

using namespace FormKit;
using EngineTest::Answer;
using EngineTest::Declared;

// Runs the whole sequence once as a couple and once as a head of household. The form is built and
// shown here directly instead of through Open, so ApplyConditions is called by hand before the
// first checks.
TEST_F(FormKitAdditionsTest, ConditionsShowEnableRetagAndRecaptionControlsAndTheUsersAnswerClearsWhatItHides)
{
    for (const bool married : {true, false}) {
        SCOPED_TRACE(married);
        // The status goes into the store before the form is built, so one form sees one status
        // throughout. Status 2 stands for the married pass and 3 for the head of household.
        store->SetFilingStatus(married ? 2 : 3);
        DeclaredDetailForm form(Declared<RulesSpec>());
        form.resize(500, 500);
        // Qt reports a child as visible only while its window is shown, so without this call every
        // isVisible() expected to be true below would fail.
        form.show();
        form.ApplyConditions();
        auto *paid = form.ControlAs<YesNo>("oppPaid");
        auto *note = form.ControlAs<QLineEdit>("txtNote");
        auto *amount = form.ControlAs<CurrencyBox>("sicrAmount");
        EXPECT_FALSE(form.Frame("fraPaid")->isVisible());
        EXPECT_EQ(form.Control("cboOwner")->isVisible(), married);
        EXPECT_EQ(amount->isEnabled(), married); // disabled for a head of household
        EXPECT_EQ(form.Label("oppPaid")->text(), married ? "Did either of you pay?" : "Paid?");
        // Answering Yes opens the frame for both statuses, but the note inside has a condition of
        // its own: in the second pass the frame and the amount appear while the note stays hidden.
        Answer(paid, true);
        EXPECT_TRUE(form.Frame("fraPaid")->isVisible());
        EXPECT_EQ(note->isVisible(), married);
        EXPECT_TRUE(amount->isVisible());
        // In the second pass this text goes into a box that is already hidden, and the No answer
        // must still empty it.
        note->setText("kept?");
        // The box is disabled in the second pass. Setting the value from code works all the same,
        // so 12 is expected to survive the No answer for both statuses.
        amount->SetValue(Variant(12));
        Answer(paid, false);
        EXPECT_FALSE(note->isVisible());
        EXPECT_EQ(note->text(), QString()); // cleared
        EXPECT_EQ(amount->Value().toDouble(), 12.0); // kept when it asks to be

        auto *country = form.ControlAs<QLineEdit>("txtCountry");
        EXPECT_EQ(form.Control("txtState")->property("Tag").toString(), "I0");
        // The edit alone must change the other box's tag, since ApplyConditions is not called
        // again. Clearing the country then has to bring the first tag back, which shows that the
        // condition works in both directions.
        country->setText("France");
        EXPECT_EQ(form.Control("txtState")->property("Tag").toString(), "N0");
        country->clear();
        EXPECT_EQ(form.Control("txtState")->property("Tag").toString(), "I0");
    }
}

// A text box declared to return its caret shows the start of a long text
// once the focus leaves it (Tab, a click elsewhere); one not declared so
// keeps its caret where the typing left it.
TEST_F(FormKitAdditionsTest, ATextBoxMayReturnItsCaretToTheStartOnLeaving)
{
    Open(Declared<RulesSpec>(), [](DeclaredDetailForm &f) {
        // Qt gives keyboard focus only inside the active window. Without this the boxes would
        // never gain or lose focus, and the caret would have no reason to move.
        QApplication::setActiveWindow(&f);
        const QString typed = QStringLiteral("A long name typed to its very end");
        for (const char *name : {"txtCountry", "txtState"}) {
            for (const bool byClick : {false, true}) {
                auto *box = f.ControlAs<QLineEdit>(name);
                box->setFocus();
                // Each box is typed into twice, by Tab and then by click. Text left from the first
                // round would make the length, and so the expected caret position, wrong in the
                // second.
                box->clear();
                QTest::keyClicks(box, typed);
                // strcmp returns 0 on a match, so the click lands on whichever of the two boxes is
                // not being tested: for txtState it goes to txtCountry, and for txtCountry to
                // txtState.
                if (byClick)
                    QTest::mouseClick(f.ControlAs<QLineEdit>(std::strcmp(name, "txtState") ? "txtState" : "txtCountry"),
                                      Qt::LeftButton);
                else
                    QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_FALSE(box->hasFocus()) << name;
                // The typed text has 33 characters, so txtCountry must report 0 and txtState 33.
                EXPECT_EQ(box->cursorPosition(), std::strcmp(name, "txtCountry") ? typed.size() : 0) << name;
            }
        }
        ThrowingAway([&] { f.CancelButton()->click(); });
    });
}

TEST_F(FormKitAdditionsTest, CodedAndOwnerCombosStoreTheirCodes)
{
    // The owner list is filled from the status and the first names, so these are set before the
    // form opens. A couple gives four entries: 0 Ann, 1 Bob, 2 Joint and 3 empty.
    store->SetFilingStatus(2);
    store->SetTpName("Ann", "Lee");
    store->SetSpName("Bob", "Lee");
    Open(Declared<RulesSpec>(), [](DeclaredDetailForm &f) {
        auto *owner = f.ControlAs<QComboBox>("cboOwner");
        QStringList entries;
        for (int i = 0; i < owner->count(); ++i)
            entries << owner->itemText(i);
        EXPECT_EQ(entries, (QStringList{"Ann", "Bob", "Joint", ""}));
        owner->setCurrentIndex(1);
        f.ControlAs<QComboBox>("cboKind")->setCurrentIndex(1);
        f.ControlAs<QComboBox>("cboSection")->setCurrentIndex(0);
        f.ControlAs<QLineEdit>("txtState")->setText("NY"); // not left blank
        f.OkButton()->click();
    });
    // The second entry of cboKind is stored as 2, Bob as S and the first section as ORD. None of
    // the displayed texts reaches the table.
    EXPECT_EQ(Column("SELECT [Kind] & '/' & [Owner] & '/' & [Section] FROM [Form 910]"), QStringList{"2/S/ORD"});
    Run("UPDATE [Form 910] SET [Section] = ' 1231 '"); // blanks around a code read as the code
    Open(Declared<RulesSpec>(), [](DeclaredDetailForm &f) {
        EXPECT_EQ(f.ControlAs<QComboBox>("cboOwner")->currentText(), "Bob");
        EXPECT_EQ(f.ControlAs<QComboBox>("cboKind")->currentText(), "Two");
        EXPECT_EQ(f.ControlAs<QComboBox>("cboSection")->currentText(), "Section 1231");
        f.ControlAs<QComboBox>("cboKind")->setCurrentIndex(2); // the empty entries
        f.ControlAs<QComboBox>("cboSection")->setCurrentIndex(2);
        f.OkButton()->click();
    });
    // Joining with & turns Null into empty text, so IIf spells Null out. This tells a field
    // written as Null from one written as an empty string.
    EXPECT_EQ(Column("SELECT IIf(IsNull([Kind]), 'Null', [Kind]) & '/' & IIf(IsNull([Section]), 'Null', [Section]) "
                     "FROM [Form 910]"),
              QStringList{"Null/Null"});
}

// T, S and J typed into an owner list choose the taxpayer, the spouse and
// joint, as in a grid's owner cell, whatever the names ("John Q" is no J).
TEST_F(FormKitAdditionsTest, OwnerListsTakeTheLettersOfThePeople)
{
    // Both first names and Joint begin with J, so a combo box's ordinary search by first letter
    // could stop at a name. Only the reading as owner codes gives the choices expected below.
    store->SetFilingStatus(2);
    store->SetTpName("John Q", "Lee");
    store->SetSpName("Jane", "Lee");
    Open(Declared<RulesSpec>(), [](DeclaredDetailForm &f) {
        QApplication::setActiveWindow(&f);
        auto *owner = f.ControlAs<QComboBox>("cboOwner");
        owner->setFocus();
        QStringList chosen;
        // S comes between the two J keys so that the lower-case j has to change the selection from
        // Jane. It comes last, so Joint is what OK saves as J.
        for (const char key : {'T', 'J', 'S', 'j'}) {
            QTest::keyClick(owner, key);
            chosen << owner->currentText();
        }
        EXPECT_EQ(chosen, (QStringList{"John Q", "Joint", "Jane", "Joint"}));
        f.ControlAs<QLineEdit>("txtState")->setText("NY"); // not left blank
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Owner] FROM [Form 910]"), QStringList{"J"});
}

TEST_F(FormKitAdditionsTest, CheckBoxGroupsKeepTheirFieldAsACode)
{
    Open(Declared<MethodSpec>(), [](DeclaredDetailForm &f) {
        auto *other = f.ControlAs<QCheckBox>("chkOther");
        auto *text = f.ControlAs<QLineEdit>("txtOther");
        EXPECT_FALSE(text->isVisible());
        other->click();
        EXPECT_TRUE(text->isVisible());
        text->setText("Specific identification");
        f.ControlAs<QCheckBox>("chkLCM")->click(); // unchecks Other, which hides and empties its box
        EXPECT_FALSE(other->isChecked());
        EXPECT_FALSE(text->isVisible());
        EXPECT_EQ(text->text(), QString());
        // This box belongs to the other group, so checking it leaves chkLCM checked. The row then
        // holds 2 from chkLCM and X from chkAccrual, with the emptied text written as Null.
        f.ControlAs<QCheckBox>("chkAccrual")->click();
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Code] & '/' & [Paid] & '/' & IIf(IsNull([Name]), 'Null', [Name]) FROM [Form 910]"),
              QStringList{"2/X/Null"});

    // A row's value checks the box of its code (blanks around it ignored, the
    // first box of an empty code, none for a code of no box) and stays as it
    // is until a box of its group is clicked; unchecking writes Null.
    const struct {
        // An SQL literal with its own quotes, pasted into the UPDATE as it stands, so that Null
        // can be given as well as text.
        const char *paid;
        // The name of the one box expected to be checked; an empty string means that no box is.
        const char *checked;
    } cases[] = {{"'X'", "chkAccrual"}, {"' '", "chkCash"}, {"Null", "chkCash"}, {"'Q'", ""}};
    for (const auto &c : cases) {
        // Code goes back to 3 in each pass because the pass before saved 1. With 3 the form opens
        // with chkOther checked and its text box showing.
        Run(QStringLiteral("UPDATE [Form 910] SET [Paid] = %1, [Code] = '3'").arg(QLatin1String(c.paid)));
        Open(Declared<MethodSpec>(), [&](DeclaredDetailForm &f) {
            for (const char *box : {"chkAccrual", "chkCash", "chkOtherWay"})
                EXPECT_EQ(f.ControlAs<QCheckBox>(box)->isChecked(), QLatin1String(box) == QLatin1String(c.checked))
                    << c.paid << " " << box;
            EXPECT_TRUE(f.Control("txtOther")->isVisible());
            // The first click unchecks chkOther and the second checks chkCost, so the group passes
            // through having no box checked before it ends on code 1.
            f.ControlAs<QCheckBox>("chkOther")->click();
            f.ControlAs<QCheckBox>("chkCost")->click();
            f.OkButton()->click();
        });
    }
    // The last pass read Q, which matches no box. Only the Code group was clicked, so Q is saved
    // unchanged beside the new code 1.
    EXPECT_EQ(Column("SELECT [Code] & '/' & [Paid] FROM [Form 910]"), QStringList{"1/Q"});
    Open(Declared<MethodSpec>(), [](DeclaredDetailForm &f) {
        f.ControlAs<QCheckBox>("chkCost")->click(); // unchecked
        // No box of this group is checked while the field holds Q, so this click checks
        // chkOtherWay. The Null read below shows that this box carries no code, and that clicking
        // it replaces the Q that was kept until now.
        f.ControlAs<QCheckBox>("chkOtherWay")->click();
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT IIf(IsNull([Code]), 'Null', [Code]) & '/' & IIf(IsNull([Paid]), 'Null', [Paid]) FROM [Form 910]"),
              QStringList{"Null/Null"});
}

// Two percentage boxes: a share kept as typed, and a business use whose
// box keeps its complement (the share not used for business).
FormSpec SharesSpec()
{
    // Both boxes write to the same row and are declared alike apart from their names, fields and
    // captions, so complement alone accounts for the different way they store a number. Designated
    // initializers must follow the order in which the members are declared.
    return FormSpec{
        .name = "frmShares", .caption = "Shares", .tag = "Shares", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items, .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Shares",
                    .controls = {
                        {.name = "perShare", .kind = Kind::Percent, .data = "dta", .field = "Share", .tag = "N0",
                         .caption = "Share:"},
                        {.name = "perBusiness", .kind = Kind::Percent, .data = "dta", .field = "Exclusion", .tag = "N0",
                         .caption = "Business use:", .complement = true},
                    }}},
    };
}

TEST_F(FormKitAdditionsTest, APercentageBoxMayKeepTheComplementOfWhatIsTyped)
{
    Open(Declared<SharesSpec>(), [](DeclaredDetailForm &f) {
        for (const auto &[name, typed] : {std::pair{"perShare", "40"}, {"perBusiness", "75"}}) {
            auto *box = f.ControlAs<PercentBox>(QLatin1String(name));
            box->setFocus();
            // The keys go to the inner text box that does the editing, not to the percentage box
            // around it. A button's click() does not itself move the focus, so OK is pressed
            // without the second box having been left.
            QTest::keyClicks(box->EditTextBox(), QLatin1String(typed));
        }
        f.OkButton()->click();
    });
    // Percentages are stored as fractions: 40 becomes 0.4, and 75 becomes 1 - 0.75 = 0.25. On
    // reopening, the complement is taken again, so 0.25 must show as 75.
    EXPECT_EQ(Column("SELECT [Share] & '|' & [Exclusion] FROM [Form 910]"), QStringList{"0.4|0.25"});
    Open(Declared<SharesSpec>(), [](DeclaredDetailForm &f) {
        EXPECT_EQ(f.ControlAs<PercentBox>("perShare")->Text(), QStringLiteral("40"));
        EXPECT_EQ(f.ControlAs<PercentBox>("perBusiness")->Text(), QStringLiteral("75"));
        f.OkButton()->click();
    });
}

// Each question that shows the button refuses to leave its answer.
TEST_F(FormKitAdditionsTest, DetailQuestionsRefuseToLeaveTheirAnswersWithTheButtonsText)
{
    DeclaredDetailForm form(Declared<RulesSpec>());
    form.resize(500, 500);
    form.show();
    auto *more = form.ControlAs<YesNo>("oppMore");
    auto *known = form.ControlAs<YesNo>("oppMoreKnown");
    // Yes to the first question and No to the second are the answers that show the button. Both
    // are given before the button has any details, so neither brings up a message.
    Answer(more, true);
    Answer(known, false);
    form.ControlAs<PicCommand>("cmdMore")->SetDetailStatus(KivControls::Partial);
    // The replies are queued before the answers change, one for each refusal expected.
    script.answer(vbOK);
    script.answer(vbOK);
    Answer(more, false);
    Answer(known, true);
    // A fatal check, because the lines below index both messages and must not run if fewer were
    // shown.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, "Please delete the details first.");
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_EQ(script.shown()[1].text, "Please delete the details first.");
    // Refusing means more than showing a message: both questions must be back at the answers they
    // had before the attempt.
    EXPECT_EQ(more->Value(), KivControls::Yes);
    EXPECT_EQ(known->Value(), KivControls::No);
}

// Inputs whose value read from the row answers the question showing them.
FormSpec AnswersSpec()
{
    // Three pairs of a question and the text box it shows. Where shownWhen names no answer, Yes
    // shows the box; txtState asks for No instead, so a value found there must answer its question
    // with No.
    return FormSpec{
        .name = "frmAnswers", .caption = "Answers", .tag = "Answers", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items, .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Answers",
                    .controls = {
                        {.name = "oppPaid", .kind = Kind::YesNo, .data = "dta", .field = "Paid", .tag = "I0", .caption = "Paid?"},
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:",
                         .shownWhen = {"oppPaid"}, .answersQuestion = true},
                        {.name = "oppLocal", .kind = Kind::YesNo, .field = "*", .tag = "I0", .caption = "Local?"},
                        {.name = "txtState", .data = "dta", .field = "State", .tag = "I0", .caption = "State:",
                         .shownWhen = {"oppLocal", Answer::No}, .answersQuestion = true},
                        {.name = "oppCoded", .kind = Kind::YesNo, .field = "*", .tag = "I0", .caption = "Coded?"},
                        {.name = "txtCode", .data = "dta", .field = "Code", .tag = "I0", .caption = "Code:",
                         .shownWhen = {"oppCoded"}, .answersQuestion = true},
                    }}},
    };
}

TEST_F(FormKitAdditionsTest, AValueReadUnderAnUnansweredQuestionAnswersItTheWayThatShowsIt)
{
    // The row has a name and a state but no Paid and no Code, so two of the text boxes have a
    // value to answer with and the third has none.
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[State]) VALUES ('Items',9101,1,'Ann','NY')");
    Open(Declared<AnswersSpec>(), [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.ControlAs<YesNo>("oppPaid")->Value(), KivControls::Yes);
        EXPECT_TRUE(form.Control("txtName")->isVisible());
        EXPECT_EQ(form.ControlAs<YesNo>("oppLocal")->Value(), KivControls::No);
        EXPECT_TRUE(form.Control("txtState")->isVisible());
        EXPECT_EQ(form.ControlAs<YesNo>("oppCoded")->Value(), KivControls::Neither); // nothing to show
        EXPECT_FALSE(form.Control("txtCode")->isVisible());
        form.OkButton()->click();
    });
    // Paid was neither inserted nor clicked, so the Y can only come from the answer worked out
    // from the name, which OK saves like one the user gave.
    EXPECT_EQ(Column("SELECT [Paid] FROM [Form 910]"), QStringList{"Y"});
}

TEST_F(FormKitAdditionsTest, ValuesKeptOncePerFormComeBackWhenTheFormOpensAgain)
{
    Open(Declared<RulesSpec>(), [](DeclaredDetailForm &form) {
        Answer(form.ControlAs<YesNo>("oppMore"), true);
        form.OkButton()->click();
    });
    Open(Declared<RulesSpec>(), [](DeclaredDetailForm &form) {
        EXPECT_EQ(form.ControlAs<YesNo>("oppMore")->Value(), KivControls::Yes);
        // The restored Yes must also take effect: the question that depends on it is showing
        // although nothing was clicked in this second form.
        EXPECT_TRUE(form.Control("oppMoreKnown")->isVisible());
        ThrowingAway([&] { form.CancelButton()->click(); });
    });
}

} // namespace
