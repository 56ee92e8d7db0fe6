/*
 * Drives CNotes through small stand-up forms and its real dialog, then reads the Notes table to
 * see what was stored. SetUp opens a new file and registers the category form; a test picks a spot
 * by the active tab and the list selections, and those become the numbers that key the note.
 * Display runs the dialog modally, so what is to happen in it must be queued beforehand, with
 * Write or OnNextModal. Answers to message boxes are likewise queued in script before the click
 * that raises them.
 */
#include "KivControls/ChkCombo.h"
#include "PLGlobal/utilities/CNotes.h"
#include "PLGlobal/utilities/frmNotes.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/PLGlobal/utilities/RootFixture.h"
#include "tests/PLGlobal/utilities/TestForm.h"
#include "tests/support/DiscardQuestion.h"
#include "tests/support/ThrowAway.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The Employment category form (panel 2 "W-2 Wages", list rpt2 of four
// employers) and a W-2 detail form (notes number 3, list rpt of two states)
// loaded after it, with the Employment category shown.
class NotesTest : public RootTest {
protected:
    // The category's note, " paid" typed at its end and "." after each No.
    DiscardQuestion::Typing<frmNotes> TypedNote()
    {
        return {.open = [this] { notes->Display(&category); },
                .box = [](frmNotes &w) -> QWidget * {
                    // The caret goes to the end first, so that typing adds to the stored note:
                    // "Bonus" becomes "Bonus paid".
                    w.txtNotes->moveCursor(QTextCursor::End);
                    return w.txtNotes;
                },
                .typed = QStringLiteral(" paid"),
                .next = QStringLiteral("."),
                .held = [](frmNotes &w) { return w.txtNotes->toPlainText(); }};
    }

    void SetUp() override
    {
        RootTest::SetUp();
        OpenNewFile();
        mainWindow.categoryIx = 1;
        category.AddNotes();
        // Tab 2 is left active and the employer list at its first item, so a note on this form is
        // keyed 1|2|0|0|-1 unless a test changes the selection.
        tabs = category.AddTabs(4);
        tabs->SetTabCaption(2, QStringLiteral("W-2 Wages"));
        tabs->SetTabCaption(3, QStringLiteral("Home && Office"));
        tabs->SetActiveTab(2);
        employers = AddList(category, QStringLiteral("rpt2"), {"Acme", "Bolt", "Crane", "Delta"});
        // The button's Tag is the detail number: notes of this form are stored with 3 in the
        // fourth place, where the category's own notes have 0.
        detail.AddNotes()->setProperty("Tag", QStringLiteral("3"));
        // The blanks around the title must not reach the note's caption, which reads "W-2
        // Details".
        detail.setWindowTitle(QStringLiteral("  W-2 Details "));
        states = AddList(detail, QStringLiteral("rpt"), {"NY", "NJ"});
        // Only the category is registered here. The detail form joins in OpenDetail, so that a
        // test can put other forms between the two.
        forms.Add(&category);
        utilities->NotifyActiveCategoryForm(&category, 1);
        notes = utilities->Notes();
    }

    void TearDown() override
    {
        // The file is closed while the fixture's objects still stand, before RootTest takes its
        // own down.
        utilities->ClientData()->FileClose(false);
        RootTest::TearDown();
    }

    // Adds a list with its first item selected. The index counts from 0 and goes into the note's
    // key as it is; -1 there means that no list was found.
    static ChkCombo *AddList(TestForm &form, const QString &name, const QStringList &items)
    {
        auto *list = form.Add<ChkCombo>(name, QStringLiteral("R2"));
        for (const QString &item : items)
            list->AddItem(item);
        list->SetListIndex(0);
        return list;
    }

    void OpenDetail()
    {
        forms.Add(&detail);
        detail.show();
        QApplication::setActiveWindow(&detail);
    }

    // Writes the text (and a currency name) into the dialog and presses OK;
    // the dialog's title is kept.
    void Write(const QString &text, const QString &currency = QString())
    {
        // Returns at once; the action runs later, inside Display, which is why text and currency
        // are captured by value. The currency button is pressed to bring up its field, and with a
        // currency already present it reads "Clear Currency", so pass a name only for a note that
        // has none.
        OnNextModal([this, text, currency](QWidget *dialog) {
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            dialog->findChild<QPlainTextEdit *>("txtNotes")->setPlainText(text);
            if (!currency.isEmpty()) {
                dialog->findChild<QPushButton *>("cmdCurrency")->click();
                dialog->findChild<QLineEdit *>("txtCurrency")->setText(currency);
            }
            dialog->findChild<QPushButton *>("cmdOK")->click();
        });
    }

    // Every note row: the five spot numbers, the caption, the note, the currency.
    QStringList Rows()
    {
        // Sorting by the five numbers makes the result independent of the order in which notes
        // were written. A null becomes an empty part, so a row without a currency ends in a bar.
        // Tests pick parts with section: 5 is the caption, 6 the note. A bar inside a note would
        // shift them.
        QStringList rows;
        auto rs = utilities->ClientData()->CurrentDatabase().OpenRecordset(
            "SELECT * FROM [Notes] ORDER BY [Category #], [Panel #], [Primary Repeater #], [Detail #], "
            "[Secondary Repeater #]",
            dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (const char *field : {"Category #", "Panel #", "Primary Repeater #", "Detail #",
                                      "Secondary Repeater #", "Caption", "Notes", "Currency"})
                row << (rs->value(QLatin1String(field)).isNull() ? QString()
                                                                   : rs->value(QLatin1String(field)).toString());
            rows << row.join('|');
        }
        return rows;
    }

    TestForm category{QStringLiteral("frmEmployment")};
    TestForm detail{QStringLiteral("frmW2")};
    TabFolder *tabs = nullptr;
    ChkCombo *employers = nullptr;
    ChkCombo *states = nullptr;
    CNotes *notes = nullptr;
    // The title of the last dialog handled, kept because the dialog is gone by the time Display
    // returns.
    QString title;
};

TEST_F(NotesTest, PanelNoteWithoutListsIsWrittenShownAndFoundByPanel)
{
    // Without the list the third number is stored as -1. The pointer must not be used after this.
    delete employers;
    Write("Ask about the bonus.\n\n\n");
    EXPECT_TRUE(notes->Display(&category));
    EXPECT_EQ(title, "Notes - Employment, W-2 Wages");
    EXPECT_EQ(Rows(), QStringList({"1|2|-1|0|-1|Employment, W-2 Wages|Ask about the bonus.|"}));
    EXPECT_TRUE(notes->Status(&category));
    // Text joins note and currency with a tab, which stays even when there is no currency. The
    // line ends typed after the note were dropped on storing.
    EXPECT_EQ(notes->Text(&category), "Ask about the bonus.\t");
    tabs->SetActiveTab(3);
    EXPECT_FALSE(notes->Status(&category));
    tabs->SetActiveTab(2);

    // Shown again with line ends as typed.
    QString shown;
    OnNextModal([&shown](QWidget *dialog) {
        shown = dialog->findChild<QPlainTextEdit *>("txtNotes")->toPlainText();
        dialog->findChild<QPushButton *>("cmdCancel")->click();
    });
    // True although Cancel was pressed: where these tests check it, the result tells whether the
    // spot holds a note afterwards, not which button closed the dialog.
    EXPECT_TRUE(notes->Display(&category));
    EXPECT_EQ(shown, "Ask about the bonus.");

    Write("Line one\nline two\n");
    EXPECT_TRUE(notes->Display(&category));
    EXPECT_EQ(Rows().value(0).section('|', 6, 6), "Line one\r\nline two"); // stored with CR LF
}

TEST_F(NotesTest, RepeatedItemNotesMoveDownWhenAnItemGoes)
{
    // Written out of order, each note holding its employer's name, so that a row shows whose note
    // it was even after its number changes.
    for (int item : {2, 3, 1}) {
        employers->SetListIndex(item);
        Write(employers->Text());
        EXPECT_TRUE(notes->Display(&category));
    }
    EXPECT_EQ(title, "Notes - Employment, W-2 Wages - [Bolt]");
    employers->SetListIndex(2);
    // Deletes the note of Crane, item 2, and closes the gap: Delta's goes from 3 to 2, while
    // Bolt's, before the gap, stays at 1. Captions are left as stored.
    notes->Delete(&category);
    EXPECT_EQ(Rows(), QStringList({"1|2|1|0|-1|Employment, W-2 Wages - [Bolt]|Bolt|",
                                   "1|2|2|0|-1|Employment, W-2 Wages - [Delta]|Delta|"}));
}

TEST_F(NotesTest, DetailFormNoteCarriesBothSelectionsAndItsNumber)
{
    states->SetListIndex(1);
    OpenDetail();
    Write("State wages differ.", "CAD");
    EXPECT_TRUE(notes->Display(&detail, true));
    EXPECT_EQ(title, "Notes - Employment, W-2 Details - [NJ]");
    // The key reads category 1, panel 2, first employer (0), detail 3, second state (1). The
    // caption names the state alone.
    EXPECT_EQ(Rows(), QStringList({"1|2|0|3|1|Employment, W-2 Details - [NJ]|State wages differ.|CAD"}));
    EXPECT_EQ(notes->Text(&detail), "State wages differ.\tCAD");

    // The note of the first state moves down once the first state goes.
    states->SetListIndex(0);
    // The first state has no note of its own, yet deleting there still renumbers those after it:
    // New Jersey's goes from 1 to 0.
    notes->Delete(&detail);
    EXPECT_EQ(Rows(), QStringList({"1|2|0|3|0|Employment, W-2 Details - [NJ]|State wages differ.|CAD"}));
    EXPECT_FALSE(notes->Status(&category)); // the panel's own spot has none
}

// The caption and the dialog's owner come from the form whose button was
// pressed, not from whichever window happens to be active.
TEST_F(NotesTest, DetailNoteBelongsToItsFormWhateverWindowIsActive)
{
    TestForm other{QStringLiteral("frmOther")};
    other.setWindowTitle(QStringLiteral("Other"));
    // Has a list of the same name as the detail form's, so a caption taken from the active window
    // would end in [Elsewhere].
    AddList(other, QStringLiteral("rpt"), {"Elsewhere"});
    other.show();
    states->SetListIndex(1);
    OpenDetail();
    for (QWidget *active : {static_cast<QWidget *>(&other), static_cast<QWidget *>(nullptr)}) {
        SCOPED_TRACE(active ? "another window active" : "no window active");
        // Undoes the activation made by OpenDetail, the second time round leaving no window active
        // at all.
        QApplication::setActiveWindow(active);
        QWidget *owner = nullptr;
        OnNextModal([this, &owner](QWidget *dialog) {
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            owner = dialog->parentWidget();
            dialog->findChild<QPlainTextEdit *>("txtNotes")->setPlainText(QStringLiteral("Moved in June."));
            dialog->findChild<QPushButton *>("cmdOK")->click();
        });
        EXPECT_TRUE(notes->Display(&detail));
        EXPECT_EQ(title, "Notes - Employment, W-2 Details - [NJ]");
        EXPECT_EQ(owner, &detail);
        // Still a single row after the second round, since the same spot is written again.
        EXPECT_EQ(Rows(), QStringList({"1|2|0|3|1|Employment, W-2 Details - [NJ]|Moved in June.|"}));
    }
}

TEST_F(NotesTest, OtherCategoryFormsOnTheWayDoNotLendTheirSelection)
{
    TestForm other(QStringLiteral("frmRetirement"));
    other.AddNotes();
    other.AddTabs(3);
    AddList(other, QStringLiteral("rpt"), {"IRA", "SEP"})->SetListIndex(1);
    delete employers;
    // Registered between the category and the detail form, with its second item selected.
    forms.Add(&other);
    OpenDetail();
    states->SetListIndex(1);
    Write("x");
    EXPECT_TRUE(notes->Display(&detail));
    // Both lists stand at 1, so the last number tells them apart: had the Retirement list been
    // counted, it would have supplied the first 1 and the state a second one, giving 1|2|1|3|1.
    EXPECT_EQ(Rows().value(0).section('|', 0, 4), "1|2|1|3|-1"); // the detail's list is the first found
}

TEST_F(NotesTest, EmptyingANoteDeletesItCancelKeepsIt)
{
    Write("Keep me");
    ASSERT_TRUE(notes->Display(&category));

    // Cancel is pressed inside ThrowingAway because the text was changed; an untouched dialog is
    // cancelled without it.
    OnNextModal([](QWidget *dialog) {
        dialog->findChild<QPlainTextEdit *>("txtNotes")->clear();
        ThrowingAway([&] { dialog->findChild<QPushButton *>("cmdCancel")->click(); });
    });
    EXPECT_TRUE(notes->Display(&category));
    OnNextModal([](QWidget *dialog) {
        dialog->findChild<QPlainTextEdit *>("txtNotes")->clear();
        ThrowingAway([&] { dialog->close(); }); // the close box is Cancel too
    });
    EXPECT_TRUE(notes->Display(&category));
    EXPECT_EQ(Rows().size(), 1);

    // Blanks alone count as empty: OK then removes the stored note, and Display returns false.
    Write("   ");
    EXPECT_FALSE(notes->Display(&category));
    EXPECT_TRUE(Rows().isEmpty());
}

// Esc, the close box and Cancel after typing into a note ask before the
// typing goes: No keeps it and the keys typed next, Yes keeps the note as
// it was stored. With nothing typed the window closes at once.
TEST_F(NotesTest, EveryWayOutAfterTypingAsksFirst)
{
    Write("Bonus");
    ASSERT_TRUE(notes->Display(&category));
    const QStringList stored = Rows();
    ASSERT_EQ(stored.size(), 1);
    ASSERT_EQ(stored.at(0).section('|', 6, 6), "Bonus");
    const DiscardQuestion::Typing<frmNotes> note = TypedNote();
    const auto ways =
        DiscardQuestion::Ways([](QWidget &w) -> QAbstractButton * { return static_cast<frmNotes &>(w).cmdCancel; });
    // For each way out the question comes four times. The first three are answered No, and a full
    // stop typed after each shows that the note kept both its text and the keyboard; the fourth,
    // Yes, closes the window.
    for (const DiscardQuestion::Left &left : DiscardQuestion::LeaveEveryWay(note, ways)) {
        EXPECT_EQ(left.texts, QStringList(4, QStringLiteral("Discard the changes to Notes - Employment, W-2 Wages - [Acme]?")));
        EXPECT_EQ(left.kept, (QStringList{"Bonus paid.", "Bonus paid..", "Bonus paid..."}));
        EXPECT_TRUE(left.closed);
    }
    // None of the typing may have reached the table.
    EXPECT_EQ(Rows(), stored);
    EXPECT_TRUE(DiscardQuestion::EveryWayClosesUntouched(note, ways));
}

TEST_F(NotesTest, DeleteButtonAsksFirst)
{
    Write("Gone soon", "EUR");
    ASSERT_TRUE(notes->Display(&category, true));
    bool currencyShown = false;
    QString currencyCaption;
    OnNextModal([&](QWidget *dialog) {
        currencyShown = !dialog->findChild<QLineEdit *>("txtCurrency")->isHidden();
        currencyCaption = dialog->findChild<QPushButton *>("cmdCurrency")->text();
        // Both answers are queued ahead: the first click gets No and must leave the dialog open,
        // the second gets Yes and deletes the note.
        script.answer(vbNo).answer(vbYes);
        QPushButton *erase = dialog->findChild<QPushButton *>("cmdDelete");
        erase->click();
        EXPECT_TRUE(dialog->isVisible());
        erase->click();
    });
    // False, as the spot has no note left.
    EXPECT_FALSE(notes->Display(&category, true));
    EXPECT_TRUE(currencyShown);
    EXPECT_EQ(currencyCaption, "Clear Currency");
    EXPECT_TRUE(Rows().isEmpty());
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown().at(1).text, "Are you sure you want to delete this note?");
    EXPECT_EQ(script.shown().at(1).icon, vbQuestion);
    EXPECT_EQ(script.shown().at(1).title, "Organizer");
}

// Delete answered No leaves the note as it was: the keys typed next go on
// in it.
TEST_F(NotesTest, KeysAfterDeleteAnsweredNoGoOnInTheNote)
{
    Write("Bonus");
    ASSERT_TRUE(notes->Display(&category));
    const DiscardQuestion::Typing<frmNotes> note = TypedNote();
    QString kept;
    // The full stop is typed without clicking back into the note, so it arrives there only if the
    // focus and the caret return after the question.
    DiscardQuestion::WhileOpen<frmNotes>(note, [&](frmNotes &window) {
        ClientKeys::Type(note.typed);
        script.answer(vbNo);
        QTest::mouseClick(window.cmdDelete, Qt::LeftButton);
        ClientKeys::Type(note.next);
        kept = note.held(window);
    });
    EXPECT_EQ(kept, QStringLiteral("Bonus paid."));
}

// A new note offers Delete only once something is typed.
TEST_F(NotesTest, DeleteWaitsForSomethingToDelete)
{
    // Both start as the opposite of what is expected, so the test fails if the dialog's action
    // does not run.
    bool atFirst = true, afterTyping = false;
    OnNextModal([&](QWidget *dialog) {
        auto *erase = dialog->findChild<QPushButton *>("cmdDelete");
        atFirst = erase->isEnabled();
        QTest::keyClicks(dialog->findChild<QPlainTextEdit *>("txtNotes"), "a");
        afterTyping = erase->isEnabled();
        ThrowingAway([&] { dialog->findChild<QPushButton *>("cmdCancel")->click(); });
    });
    notes->Display(&category);
    EXPECT_FALSE(atFirst);
    EXPECT_TRUE(afterTyping);
}

TEST_F(NotesTest, DoubledAmpersandShowsOnce)
{
    // Panel 3 is captioned with a doubled ampersand, the way a tab shows a single one; the title
    // and the stored caption must have one.
    tabs->SetActiveTab(3);
    Write("x");
    notes->Display(&category);
    EXPECT_EQ(title, "Notes - Employment, Home & Office");
    EXPECT_EQ(Rows().value(0).section('|', 5, 5), "Employment, Home & Office");
}

TEST_F(NotesTest, CurrencyButtonOnlyWhileForeignIsInUseAndNotForBrandel)
{
    // Opens the dialog, notes whether the currency button is there and cancels. Nothing is typed,
    // so no question comes up and the calls do not affect one another.
    const auto currencyOffered = [this] {
        bool offered = false;
        OnNextModal([&offered](QWidget *dialog) {
            offered = !dialog->findChild<QPushButton *>("cmdCurrency")->isHidden();
            dialog->findChild<QPushButton *>("cmdCancel")->click();
        });
        notes->Display(&category, true);
        return offered;
    };
    EXPECT_TRUE(currencyOffered());
    mainWindow.tabStates[6] = 1;
    EXPECT_FALSE(currencyOffered());
    // Put back, so that the next refusal can come only from the changed global parameters.
    mainWindow.tabStates[6] = 0;
    LibraryState::SetGlobalParameters(folder.path(), QStringLiteral("Organizer"), true, false);
    EXPECT_FALSE(currencyOffered());
    // These parameters are not part of the fixture, so they are set back for the tests that
    // follow.
    LibraryState::SetGlobalParameters(folder.path(), QStringLiteral("Organizer"), false, false);
}

TEST_F(NotesTest, FormWithoutNotesButtonReports)
{
    TestForm bare(QStringLiteral("frmBare"));
    // The form got no notes button from AddNotes. Status then reports in a message box, whose
    // answer must be waiting, and returns false.
    script.answer(vbOK);
    EXPECT_FALSE(notes->Status(&bare));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, "Notes.Status");
}

} // namespace
