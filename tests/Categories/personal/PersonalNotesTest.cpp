// Notes on the Personal category's panels and dependents, with the root
// object started as the main program starts it.

#include "tests/Categories/personal/PersonalFormFixture.h"

#include "tests/PLGlobal/utilities/ModalDialogs.h"

#include <QPlainTextEdit>

namespace {

// Extends the Personal form's fixture with the root object, which the notes need, and with a way
// to write a note through the dialog. A test opens the form, selects what the note is about and
// then calls WriteNote.
class PersonalNotesTest : public PersonalFormTest {
protected:
    void SetUp() override
    {
        PersonalFormTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // look for the failure itself before building on what the base prepared.
        if (HasFatalFailure())
            return;
        StartRootObject(); // the notes go to the test's file
    }

    void WriteNote(const QString &text)
    {
        // The handler is set before the button is pressed, because the press opens a modal dialog
        // and does not return until it is closed.
        OnNextModal([text](QWidget *dialog) {
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPlainTextEdit *>("txtNotes")->setPlainText(text);
            dialog->findChild<QPushButton *>("cmdOK")->click();
        });
        Get<PicCommand>("picNotes")->SetValue(true);
    }
};

TEST_F(PersonalNotesTest, NotesFollowThePanelAndTheDependentTheyWereWrittenFor)
{
    Open();
    Answer(Get<YesNo>("oppDependents"), true);
    ASSERT_TRUE(form->ShowPanel(4));
    Type("txtDepFirst", "Cy");
    Get<PicCommand>("cmdDepadd")->SetValue(true);
    Type("txtDepFirst", "Di");
    WriteNote(QStringLiteral("Di started college."));
    EXPECT_TRUE(Get<PicCommand>("picNotes")->isVisibleTo(form));
    // Panel 4 and repeater 1: dependents count from 0, so the second, Di, owns the note.
    EXPECT_EQ(Column("SELECT [Panel #] & '/' & [Primary Repeater #] FROM [Notes]"), QStringList{"4/1"});

    FormKit::RepeatedList *list = form->List(QStringLiteral("rpt4"));
    list->Combo()->SetListIndex(0);
    // The notes picture is shown where a note exists. Cy has none, and neither has the Taxpayer
    // panel.
    EXPECT_FALSE(Get<PicCommand>("picNotes")->isVisibleTo(form));
    ASSERT_TRUE(form->ShowPanel(0));
    EXPECT_FALSE(Get<PicCommand>("picNotes")->isVisibleTo(form));

    // Removing Cy moves Di's note up with Di.
    ASSERT_TRUE(form->ShowPanel(4));
    script.answer(vbYes);
    Get<PicCommand>("cmdDepRemove")->SetValue(true);
    // With Cy gone Di is dependent 0, so the key changes from 4/1 to 4/0. A note left at 1 would
    // belong to nobody, or to the next dependent added.
    EXPECT_EQ(Column("SELECT [Panel #] & '/' & [Primary Repeater #] FROM [Notes]"), QStringList{"4/0"});
    EXPECT_TRUE(Get<PicCommand>("picNotes")->isVisibleTo(form));
}

TEST_F(PersonalNotesTest, DependentDetailsKeepANoteOfTheirOwn)
{
    Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Check Mark],[Flag]) "
        "VALUES ('Dependents',3,'Cy',0,True)");
    Open(); // a dependent listed at load: its notes are looked up once the form shows
    ASSERT_TRUE(form->ShowPanel(4));
    // The handler is registered first, since pressing cmdDepInfo opens the detail form and waits
    // for it.
    WhenShown(QStringLiteral("frmDependentInfo"), [this](FormKit::DeclaredDetailForm &detail) {
        EXPECT_EQ(detail.picNotes()->property("Tag").toString(), QStringLiteral("1"));
        OnNextModal([](QWidget *dialog) {
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPlainTextEdit *>("txtNotes")->setPlainText(QStringLiteral("Shared custody."));
            dialog->findChild<QPushButton *>("cmdOK")->click();
        });
        qobject_cast<PicCommand *>(detail.picNotes())->SetValue(true);
        EXPECT_TRUE(detail.picNotes()->isVisible());
        QTest::mouseClick(detail.OkButton(), Qt::LeftButton);
    });
    Get<PicCommand>("cmdDepInfo")->SetValue(true);
    // Read from the left: category 0, panel 4, dependent 0, detail 1 as in the Tag checked above,
    // and -1 for the secondary repeater. The detail number is what keeps this note apart from one
    // on the panel.
    EXPECT_EQ(Column("SELECT [Category #] & '/' & [Panel #] & '/' & [Primary Repeater #] & '/' & [Detail #] & '/' & "
                     "[Secondary Repeater #] FROM [Notes]"),
              QStringList{"0/4/0/1/-1"});
    EXPECT_EQ(Get<PicCommand>("cmdDepInfo")->DetailStatus(), KivControls::Partial); // the note counts as data
    EXPECT_FALSE(Get<PicCommand>("picNotes")->isVisibleTo(form)); // the panel itself has none
}

} // namespace
