/*
 * Exercises the message, input, file and folder boxes with a script in the place of a person. A
 * test queues answers on a DialogScript, calls the plain box functions, then checks what they
 * returned and the records the script kept. A box that finds no fitting answer is reported to a
 * failure handler, which FailureCapture swaps for one that collects the messages. The last two
 * tests turn on unattended mode and use no script. The active script, the handler, the application
 * title and the unattended flag are shared state, so a test must put back what it changes.
 */
#include "platform/ui/DialogScript.h"
#include "tests/support/DialogScriptGTest.h"

#include <QCoreApplication>

namespace {

// Collects script failures for the duration of a test, in place of failing it.
class FailureCapture {
public:
    FailureCapture()
    {
        DialogScript::setFailureHandler([this](const QString &m) { messages.append(m); });
    }
    // The collecting handler holds a pointer to this object, so it has to be replaced before the
    // object goes. What is put in is a fixed handler that fails the test, not the one found at
    // construction, so captures must not be nested.
    ~FailureCapture()
    {
        DialogScript::setFailureHandler(
            [](const QString &m) { ADD_FAILURE() << m.toStdString(); });
    }
    QStringList messages;
};

// Gives each test a known application title, which boxes called without a title take over, and
// empties it again afterwards.
class DialogScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Dialogs::setApplicationTitle(QStringLiteral("Pelory")); }
    void TearDown() override { Dialogs::setApplicationTitle(QString()); }
};

TEST_F(DialogScriptTest, MessageBoxRecordsStyleAndReturnsScriptedButton)
{
    // One int packs the button set, the icon and the default button; the last three fields are the
    // parts expected back. For example, vbYesNoCancel | vbQuestion | vbDefaultButton2 is recorded
    // as buttons vbYesNoCancel, icon vbQuestion and defaultButton 2, counted from 1.
    struct Row {
        int flags;
        int answer;
        int buttons, icon, defaultButton;
    } rows[] = {
        {vbOKOnly, vbOK, vbOKOnly, 0, 1},
        {vbOKCancel | vbCritical, vbCancel, vbOKCancel, vbCritical, 1},
        {vbAbortRetryIgnore | vbExclamation | vbDefaultButton3, vbIgnore, vbAbortRetryIgnore, vbExclamation, 3},
        {vbYesNoCancel | vbQuestion | vbDefaultButton2, vbNo, vbYesNoCancel, vbQuestion, 2},
        {vbYesNo | vbQuestion | vbDefaultButton2, vbYes, vbYesNo, vbQuestion, 2},
        {vbRetryCancel | vbInformation, vbRetry, vbRetryCancel, vbInformation, 1},
        // A default beyond the buttons falls back to the first.
        {vbOKOnly | vbDefaultButton3, vbOK, vbOKOnly, 0, 1},
    };
    for (const Row &row : rows) {
        DialogScript script;
        // The vbYesNo row has No as its default but is answered Yes, so the result can only come
        // from the script.
        script.answer(row.answer);
        EXPECT_EQ(MsgBox(QStringLiteral("Text"), row.flags), row.answer) << row.flags;
        // Stops the test here on an empty list, since first() below needs an element.
        ASSERT_EQ(script.shown().size(), 1);
        const DialogRecord &box = script.shown().first();
        EXPECT_EQ(box.kind, DialogRecord::MessageBox);
        EXPECT_EQ(box.text, QStringLiteral("Text"));
        EXPECT_EQ(box.buttons, row.buttons) << row.flags;
        EXPECT_EQ(box.icon, row.icon) << row.flags;
        EXPECT_EQ(box.defaultButton, row.defaultButton) << row.flags;
        EXPECT_EQ(box.result, row.answer);
    }
}

TEST_F(DialogScriptTest, TitleDefaultsToApplicationTitle)
{
    DialogScript script;
    // Answers are queued in call order, one for each of the two boxes.
    script.answer(vbOK).answer(vbOK);
    MsgBox(QStringLiteral("a"));
    MsgBox(QStringLiteral("b"), vbOKOnly, QStringLiteral("LoadSSWithAlias"));
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Pelory"));
    EXPECT_EQ(script.shown().at(1).title, QStringLiteral("LoadSSWithAlias"));

    // With the title emptied, applicationTitle() falls back to Qt's application name.
    Dialogs::setApplicationTitle(QString());
    QCoreApplication::setApplicationName(QStringLiteral("plcalc"));
    EXPECT_EQ(Dialogs::applicationTitle(), QStringLiteral("plcalc"));
}

TEST_F(DialogScriptTest, UnexpectedBoxesAreReportedAndClosedAsEscape)
{
    // Declared outside the script's block so that it still collects when the script ends and
    // reports its leftover answer.
    FailureCapture failures;
    {
        DialogScript script;
        // No answer at all: Yes/No closes as No, Yes/No/Cancel as Cancel.
        EXPECT_EQ(MsgBox(QStringLiteral("Delete it?"), vbYesNo), vbNo);
        EXPECT_EQ(MsgBox(QStringLiteral("Save?"), vbYesNoCancel), vbCancel);
        // A button the box lacks.
        script.answer(vbYes);
        // Yes is not on an OK-only box, so the box closes with its one button and the scripted Yes
        // stays queued.
        EXPECT_EQ(MsgBox(QStringLiteral("Done."), vbOKOnly), vbOK);
        // An answer of another kind stays for its own box.
        bool cancelled = false;
        EXPECT_EQ(InputBox(QStringLiteral("Enter entity")), QString());
        // The default "-1" is not handed back: an unanswered input box returns an empty string and
        // sets the flag, as a cancelled one does.
        EXPECT_EQ(InputBox(QStringLiteral("Again"), QString(), QStringLiteral("-1"), &cancelled),
                  QString());
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(GetOpenFileName({.title = QStringLiteral("Import TXF File")}), QString());
        // The one left is the Yes that "Done." could not use; the input and file boxes passed it
        // over.
        EXPECT_EQ(script.pending(), 1);
        // Message and input boxes are listed by their text, the file dialog by its title.
        EXPECT_EQ(script.unexpected(),
                  (QStringList{"Delete it?", "Save?", "Done.", "Enter entity", "Again",
                               "Import TXF File"}));
        EXPECT_EQ(script.shown().size(), 6);
    }
    // Six unanswered boxes give one message each, and the end of the script adds a seventh for the
    // unused Yes, so the count is right only after the block.
    ASSERT_EQ(failures.messages.size(), 7);
    EXPECT_TRUE(failures.messages.at(0).contains(QStringLiteral("Delete it?")));
    // Index 2 is the "Done." box, and 6 is the value of vbYes.
    EXPECT_TRUE(failures.messages.at(2).contains(QStringLiteral("no button 6")));
    EXPECT_TRUE(failures.messages.at(6).contains(QStringLiteral("not used")));
}

TEST_F(DialogScriptTest, BoxWithoutScriptAndWithoutUserIsReported)
{
    FailureCapture failures;
    // No script is active here, yet the calls return at once: Retry/Cancel closes as Cancel, the
    // folder picker gives an empty path, and each leaves one message.
    EXPECT_EQ(MsgBox(QStringLiteral("Nobody sees this"), vbRetryCancel), vbCancel);
    EXPECT_EQ(BrowseForFolder(QStringLiteral("Pick")), QString());
    ASSERT_EQ(failures.messages.size(), 2);
    EXPECT_TRUE(failures.messages.at(0).contains(QStringLiteral("Nobody sees this")));
}

TEST_F(DialogScriptTest, InputBoxTellsCancelFromEmptyAnswer)
{
    DialogScript script;
    // The second and third answers both come back as an empty string; only the cancelled flag
    // tells them apart.
    script.answerInput(QStringLiteral("3")).answerInput(QString()).cancelInput();
    // Starts as true so that the false expected after the first box proves InputBox wrote it.
    bool cancelled = true;
    EXPECT_EQ(InputBox(QStringLiteral("Enter entity number to print (-1 will print all on one page)."),
                       QStringLiteral("Print Form"), QStringLiteral("-1"), &cancelled),
              QStringLiteral("3"));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(InputBox(QStringLiteral("p"), QString(), QString(), &cancelled), QString());
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(InputBox(QStringLiteral("p"), QString(), QStringLiteral("x"), &cancelled), QString());
    EXPECT_TRUE(cancelled);

    const DialogRecord &first = script.shown().first();
    EXPECT_EQ(first.kind, DialogRecord::InputBox);
    EXPECT_EQ(first.title, QStringLiteral("Print Form"));
    EXPECT_EQ(first.defaultText, QStringLiteral("-1"));
    // The second box was given an empty title and so takes the application's.
    EXPECT_EQ(script.shown().at(1).title, QStringLiteral("Pelory"));
}

TEST_F(DialogScriptTest, FileDialogsReturnScriptedPathsAndRecordOptions)
{
    DialogScript script;
    // Five answers for the five calls below, in the same order. answerFile serves the open, save
    // and folder dialogs alike, while a cancelled multiple selection comes back as an empty list.
    script.answerFile(QStringLiteral("/data/a.txf"))
        .answerFiles({QStringLiteral("/data/a.txf"), QStringLiteral("/data/b.txf")})
        .cancelFile()
        .answerFile(QStringLiteral("/out/x.pdf"))
        .answerFile(QStringLiteral("/data"));
    const FileDialogOptions txf{.title = QStringLiteral("Import TXF File"),
                                .filter = QStringLiteral("TXF Files (*.txf)|*.txf"),
                                .initialDir = QStringLiteral("/data")};
    EXPECT_EQ(GetOpenFileName(txf), QStringLiteral("/data/a.txf"));
    EXPECT_EQ(GetOpenFileNames(txf), (QStringList{"/data/a.txf", "/data/b.txf"}));
    EXPECT_EQ(GetOpenFileNames(txf), QStringList());
    EXPECT_EQ(GetSaveFileName({.fileName = QStringLiteral("x.pdf")}), QStringLiteral("/out/x.pdf"));
    EXPECT_EQ(BrowseForFolder(QStringLiteral("Source folder"), QStringLiteral("/")),
              QStringLiteral("/data"));

    const QList<DialogRecord> &shown = script.shown();
    // The indexing below needs all five records, so a shorter list ends the test here.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0].kind, DialogRecord::OpenFile);
    EXPECT_EQ(shown[0].title, QStringLiteral("Import TXF File"));
    EXPECT_EQ(shown[0].filter, QStringLiteral("TXF Files (*.txf)|*.txf"));
    EXPECT_EQ(shown[0].initialDir, QStringLiteral("/data"));
    EXPECT_FALSE(shown[0].multiSelect);
    EXPECT_TRUE(shown[1].multiSelect);
    EXPECT_TRUE(shown[2].cancelled);
    EXPECT_EQ(shown[3].kind, DialogRecord::SaveFile);
    // The suggested file name of a save dialog is recorded in defaultText, the field that holds an
    // input box's default.
    EXPECT_EQ(shown[3].defaultText, QStringLiteral("x.pdf"));
    EXPECT_EQ(shown[4].kind, DialogRecord::Folder);
    EXPECT_EQ(shown[4].title, QStringLiteral("Source folder"));
}

TEST_F(DialogScriptTest, SeveralFilesForASingleFileDialogIsReported)
{
    FailureCapture failures;
    DialogScript script;
    script.answerFiles({QStringLiteral("/a"), QStringLiteral("/b")});
    // Two paths do not fit a dialog that returns one, so it yields an empty path and a single
    // report. The answer is not used up, and the multiple-file call below receives both paths.
    EXPECT_EQ(GetOpenFileName({}), QString());
    EXPECT_EQ(failures.messages.size(), 1);
    EXPECT_EQ(GetOpenFileNames({}), (QStringList{"/a", "/b"}));
}

TEST_F(DialogScriptTest, InnermostScriptAnswers)
{
    DialogScript outer;
    outer.answer(vbOK);
    {
        DialogScript inner;
        inner.answer(vbYes);
        // The outer script's OK would not fit a Yes/No box, so getting Yes shows that the inner
        // script was asked.
        EXPECT_EQ(MsgBox(QStringLiteral("inner"), vbYesNo), vbYes);
        EXPECT_EQ(inner.shown().size(), 1);
    }
    // Once the inner script is destroyed the outer one is active again, with its OK still queued
    // and no record of the inner box.
    EXPECT_EQ(DialogScript::active(), &outer);
    EXPECT_EQ(MsgBox(QStringLiteral("outer")), vbOK);
    EXPECT_EQ(outer.shown().size(), 1);
}

// A run without a person: each box answered at once, a question with its
// way out whatever its default (never Yes, OK or Retry: a "Continue
// procedure?" took its default Yes, and the run went on as if a person had
// said so), and counted as a question no person answered.
TEST_F(DialogScriptTest, UnattendedQuestionsTakeTheirWayOut)
{
    struct Row {
        int flags;
        int answer;
    } rows[] = {
        {vbOKOnly | vbInformation, vbOK},
        {vbYesNo | vbQuestion, vbNo},
        {vbYesNo | vbExclamation, vbNo}, // "Continue procedure?": never Yes
        {vbYesNo | vbQuestion | vbDefaultButton2, vbNo},
        {vbOKCancel | vbExclamation, vbCancel},
        {vbYesNoCancel | vbQuestion, vbCancel},
        {vbYesNoCancel | vbCritical, vbCancel},
        {vbRetryCancel | vbExclamation, vbCancel},
        {vbRetryCancel | vbCritical, vbCancel},
        {vbAbortRetryIgnore | vbExclamation | vbDefaultButton2, vbAbort},
        {vbAbortRetryIgnore | vbExclamation | vbDefaultButton3, vbAbort},
    };
    Dialogs::setUnattended(true);
    // The counter keeps running across tests, so only its growth is compared: eleven rows, of
    // which one has just an OK button, must add 10.
    const int questions = Dialogs::unattendedQuestionCount();
    for (const Row &row : rows)
        EXPECT_EQ(MsgBox(QStringLiteral("Disk full"), row.flags), row.answer) << row.flags;
    // Every box but the first asked a question no person answered.
    EXPECT_EQ(Dialogs::unattendedQuestionCount() - questions, int(std::size(rows)) - 1);
    bool cancelled = false;
    EXPECT_EQ(InputBox(QStringLiteral("Name?"), QString(), QStringLiteral("x"), &cancelled), QString());
    EXPECT_TRUE(cancelled);
    // The fixture does not reset this flag; left on, it would carry over into later tests.
    Dialogs::setUnattended(false);
}

// The line of a box on the error stream has one prefix, the application's
// title, whatever title the box carries for a person.
TEST_F(DialogScriptTest, UnattendedBoxesAreWrittenUnderTheApplicationsTitle)
{
    const QString saved = Dialogs::applicationTitle();
    Dialogs::setApplicationTitle(QStringLiteral("Pelory"));
    Dialogs::setUnattended(true);
    // Capture starts before the first box, and the text is compared whole, so other output on the
    // error stream in between would fail the test.
    testing::internal::CaptureStderr();
    MsgBox(QStringLiteral("An error occurred while printing."), vbExclamation, QStringLiteral("Pelory Printout"));
    MsgBox(QStringLiteral("Error 3027\nThe folder /x cannot be written to."), vbCritical,
           QStringLiteral("Error occurred while attempting to open database"));
    MsgBox(QStringLiteral("Done."));
    const std::string lines = testing::internal::GetCapturedStderr();
    Dialogs::setUnattended(false);
    Dialogs::setApplicationTitle(saved);
    // The prefix is written once for each box, not for each line: the second line of the "Error
    // 3027" text stands without it. Each box's output ends with a newline.
    EXPECT_EQ(lines, "Pelory: An error occurred while printing.\n"
                     "Pelory: Error 3027\nThe folder /x cannot be written to.\n"
                     "Pelory: Done.\n");
}

} // namespace
