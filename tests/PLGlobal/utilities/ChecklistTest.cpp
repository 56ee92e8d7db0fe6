/*
 * Drives the checklist dialog as a user would and checks what it lists and what it stores in
 * [Questions]. The fixture opens a new client file and takes the checklist from utilities; its
 * Show helper queues a handler, runs the modal Display, and hands the open dialog to the test's
 * own steps. Which rows appear depends on two things the tests vary: the main window's tab states
 * for the categories and the flag that SetState writes for an item. Answers are then read back by
 * SQL once the dialog has closed. Later tests cover leaving with unsaved answers, the keyboard
 * order, the layout and scrolling.
 */
#include "PLGlobal/utilities/CChecklist.h"
#include "PLGlobal/utilities/frmChecklist.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/PLGlobal/utilities/RootFixture.h"
#include "tests/support/DiscardQuestion.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/ThrowAway.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {

// Fixture with an open client file named Ann Lee, whose name shows up in the dialog's title.
// Helpers work with rows counted from 0, in the order in which the dialog lists them.
class ChecklistTest : public RootTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because OpenNewFile and utilities are used straight
        // after it.
        RootTest::SetUp();
        CClientData &store = OpenNewFile();
        store.SetTpName("Ann", "Lee");
        checklist = utilities->Checklist();
    }

    void TearDown() override
    {
        // The file is closed through utilities before the base tear-down runs, while utilities is
        // still there to be used.
        utilities->ClientData()->FileClose(false);
        RootTest::TearDown();
    }

    Database &Db() { return utilities->ClientData()->CurrentDatabase(); }

    // The answer of an item (empty for Null) and its flag.
    QString Answer(const QString &tag)
    {
        // The tag is put into the SQL text as it stands, so it must not contain an apostrophe.
        auto rs = Db().OpenRecordset("SELECT [Answer] FROM [Questions] WHERE [AnswerControlID] = '" + tag + "'",
                                     dbOpenSnapshot);
        return rs->value(0).isNull() ? QString() : rs->value(0).toString();
    }

    // Shows the checklist and acts on it; the descriptions listed.
    QStringList Show(const std::function<void(frmChecklist &)> &act)
    {
        QStringList listed;
        // The handler is queued before Display, which is modal and returns after the dialog has
        // closed; act must therefore close it. A failed ASSERT_NE leaves just this lambda, so act
        // is skipped and the list stays empty.
        OnNextModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<frmChecklist *>(modal);
            ASSERT_NE(dialog, nullptr);
            // Kept in the fixture because the dialog's title can't be read once Display has
            // returned.
            title = dialog->windowTitle();
            for (QLabel *label : dialog->lblCheckList)
                listed << label->text();
            act(*dialog);
        });
        checklist->Display();
        return listed;
    }

    static void Choose(frmChecklist &dialog, int row, int answer)
    {
        // The answer is the position in the box's list, from 0. The same number is what OK stores
        // as text, so choosing 6 reads back as "6".
        dialog.cmbCheckList.at(row)->setCurrentIndex(answer);
    }

    // Only Personal and Employment in use.
    void FewCategoriesInUse()
    {
        // A tab state of 1 takes a category out of use. Indexes 2 to 8 are switched off here, and
        // 0 and 1 keep the state they had.
        for (int i = 2; i < 9; ++i)
            mainWindow.tabStates[i] = 1;
    }

    CChecklist *checklist = nullptr;
    QString title;
};

// Text of item I3_999.430, which is switched off in a new file until a test calls SetState for it.
const QString W2Forms = QStringLiteral("Forms W-2 for the wages you reported");

TEST_F(ChecklistTest, ListsItemsOfCategoriesInUseAndSwitchedOn)
{
    FewCategoriesInUse();
    QStringList listed = Show([](frmChecklist &dialog) { dialog.cmdCancel->click(); });
    EXPECT_EQ(title, "Checklist - Ann Lee");
    // Three items of the two categories in use are switched on from the start. Switching on two
    // more below gives four rows, not five, since one of the two belongs to a category out of use.
    EXPECT_EQ(listed.size(), 3);
    EXPECT_FALSE(listed.contains(W2Forms));

    checklist->SetState("I3_999.430", true);
    checklist->SetState("I3_999.400", true); // Real Estate is not in use
    listed = Show([](frmChecklist &dialog) { dialog.cmdCancel->click(); });
    EXPECT_EQ(listed.size(), 4);
    EXPECT_EQ(listed.value(3), W2Forms);
}

TEST_F(ChecklistTest, AnswersAreStoredOnOkOnlyAndSurviveSwitchingOff)
{
    FewCategoriesInUse();
    checklist->SetState("I3_999.430", true);
    // Brings a third category back into use. The W-2 item still comes at row 3, as the answers
    // checked below show.
    mainWindow.tabStates[7] = 0;
    Show([](frmChecklist &dialog) {
        // Row 3 is I3_999.430 and row 0 is I3_999.100. Index 0 is a real answer and is stored as
        // "0", unlike row 1, which is left at -1 and stored as Null.
        Choose(dialog, 3, 6);
        Choose(dialog, 0, 0);
        dialog.cmdOK->click();
    });
    EXPECT_EQ(Answer("I3_999.430"), "6");
    EXPECT_EQ(Answer("I3_999.100"), "0");
    EXPECT_EQ(Answer("I3_999.101"), ""); // no choice: Null again

    Show([](frmChecklist &dialog) {
        EXPECT_EQ(dialog.cmbCheckList.at(3)->currentText(), "On file with Preparer");
        EXPECT_EQ(dialog.cmbCheckList.at(1)->currentIndex(), -1);
        Choose(dialog, 3, 1);
        // The answer was changed from 6 to 1, so Cancel asks before it closes. The stored 6 must
        // outlive this.
        ThrowingAway([&] { dialog.cmdCancel->click(); });
    });
    EXPECT_EQ(Answer("I3_999.430"), "6");

    // Answered items of a category going out of use stay as they were.
    mainWindow.tabStates[0] = 1;
    // With category 0 out of use its two rows are gone and the rest move up: what was row 2 is now
    // row 0, and the W-2 item goes from row 3 to row 1. The 4 chosen here therefore must not reach
    // I3_999.100.
    Show([](frmChecklist &dialog) {
        Choose(dialog, 0, 4);
        dialog.cmdOK->click();
    });
    EXPECT_EQ(Answer("I3_999.100"), "0");
    EXPECT_EQ(Answer("I3_999.800"), "");

    checklist->SetState("I3_999.430", false);
    EXPECT_FALSE(Show([](frmChecklist &dialog) { dialog.cmdCancel->click(); }).contains(W2Forms));
    checklist->SetState("I3_999.430", true);
    Show([](frmChecklist &dialog) {
        // Row 1 is the W-2 item. Its answer 6 is back, so switching the item off and on again
        // changed its flag and not its answer.
        EXPECT_EQ(dialog.cmbCheckList.at(1)->currentIndex(), 6);
        dialog.cmdCancel->click();
    });
}

// Esc, the close box and Cancel after an answer was chosen by its letter
// ask before it goes: No keeps the answers and the letters typed next
// choose on; Yes keeps the answers stored. Nothing changed: it closes at once.
TEST_F(ChecklistTest, EveryWayOutAfterAChangedAnswerAsksFirst)
{
    FewCategoriesInUse();
    // Each letter searches anew: "N" steps through the answers beginning with it.
    const int interval = QApplication::keyboardInputInterval();
    // The interval holds for the whole application, so the old value is put back below for the
    // tests that follow.
    QApplication::setKeyboardInputInterval(0);
    const DiscardQuestion::Typing<frmChecklist> list{
        .open = [this] { checklist->Display(); },
        .box = [](frmChecklist &w) -> QWidget * { return w.cmbCheckList.at(0); },
        .typed = QStringLiteral("N"),
        .next = QStringLiteral("N"),
        .held = [](frmChecklist &w) { return w.cmbCheckList.at(0)->currentText(); }};
    const auto ways =
        DiscardQuestion::Ways([](QWidget &w) -> QAbstractButton * { return static_cast<frmChecklist &>(w).cmdCancel; });
    for (const DiscardQuestion::Left &left : DiscardQuestion::LeaveEveryWay(list, ways)) {
        EXPECT_EQ(left.texts, QStringList(4, QStringLiteral("Discard the changes to Checklist - Ann Lee?")));
        // Three successive answers beginning with N: each letter typed after a refusal moves on
        // from the answer that was kept, rather than starting over.
        EXPECT_EQ(left.kept, (QStringList{"Not applicable", "Not yet received", "Not sending"}));
        EXPECT_TRUE(left.closed);
    }
    QApplication::setKeyboardInputInterval(interval);
    EXPECT_EQ(Answer("I3_999.100"), "");
    // Run after the changed answers were thrown away, so the box is untouched and no question is
    // due.
    EXPECT_TRUE(DiscardQuestion::EveryWayClosesUntouched(list, ways));
}

// The keys start in the first answer box: Down chooses its first answer
// and leaves the rows where they are; Tab goes down the answer boxes, then
// to OK, which stores what the keys chose.
TEST_F(ChecklistTest, TheKeysStartInTheFirstAnswerAndTabGoesDownTheAnswers)
{
    FewCategoriesInUse();
    Show([](frmChecklist &dialog) {
        // Key presses go to the application's focus widget, which needs an active window. It is
        // looked up anew for each key, because Tab moves it.
        QApplication::setActiveWindow(&dialog);
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        EXPECT_EQ(QApplication::focusWidget(), dialog.cmbCheckList.at(0));
        key(Qt::Key_Down);
        EXPECT_EQ(dialog.cmbCheckList.at(0)->currentText(), "Sending now");
        EXPECT_EQ(dialog.vscrCheckList->value(), 0);
        EXPECT_FALSE(dialog.lblChecklistUp->isVisible());
        // Tab goes to box 1, two Downs take it from no choice to index 1, and two more Tabs pass
        // box 2 and reach OK. Box 2 was merely passed, so it stays at -1.
        for (const Qt::Key k : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Tab})
            key(k);
        EXPECT_EQ(dialog.cmbCheckList.at(1)->currentText(), "Sent previously");
        EXPECT_EQ(dialog.cmbCheckList.at(2)->currentIndex(), -1);
        EXPECT_EQ(QApplication::focusWidget(), dialog.cmdOK);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.cmdCancel);
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.cmbCheckList.at(0));
        dialog.cmdOK->click();
    });
    EXPECT_EQ(Answer("I3_999.100"), "0");
    EXPECT_EQ(Answer("I3_999.101"), "1");
}

TEST_F(ChecklistTest, BrandelModeLeavesTheSwitchesAlone)
{
    // The mode is on just for the SetState call; the flag must still be false when it is read
    // afterwards.
    utilities->ClientData()->KivBrandel = true;
    checklist->SetState("I3_999.430", true);
    utilities->ClientData()->KivBrandel = false;
    auto rs = Db().OpenRecordset("SELECT [Flag] FROM [Questions] WHERE [AnswerControlID] = 'I3_999.430'",
                                 dbOpenSnapshot);
    EXPECT_EQ(rs->value(0), Variant(false));
}

TEST_F(ChecklistTest, NothingListedShowsTheMessageInstead)
{
    // Taken by reference, so that this changes the main window's own states and puts the
    // categories out of use.
    for (int &state : mainWindow.tabStates)
        state = 1;
    script.answer(vbOK);
    checklist->Display();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).text,
              "Check List questions are displayed based upon the data entered in the Pelory.\n"
              "Currently there are no questions that require a response.");
    EXPECT_EQ(script.shown().at(0).buttons, vbOKOnly);
    EXPECT_EQ(script.shown().at(0).title, "Organizer");
}

// The dialog's texts show whole in its font: the categories' names, the
// answers, the descriptions; and no row overlaps another.
TEST_F(ChecklistTest, ColumnsShowTheirTextsWhole)
{
    // Switches on the whole list, without narrowing the categories, so that the long names are
    // among the rows measured.
    Db().Execute("UPDATE [Questions] SET [Flag] = True WHERE [TextFormID] = 'Cheklist'");
    Show([](frmChecklist &dialog) {
        bool miscellaneous = false;
        for (QLabel *category : dialog.lblCategoryList)
            miscellaneous = miscellaneous || category->text() == QLatin1String("Miscellaneous");
        // Guards the check below: without a long category name on show, a layout free of faults
        // would prove little.
        EXPECT_TRUE(miscellaneous) << "a long category name is listed";
        dialog.vscrCheckList->setValue(0);
        const QStringList faults = LayoutFaults(&dialog, false);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        dialog.cmdCancel->click();
    });
}

TEST_F(ChecklistTest, LongListScrollsByRows)
{
    Db().Execute("UPDATE [Questions] SET [Flag] = True WHERE [TextFormID] = 'Cheklist'");
    Show([](frmChecklist &dialog) {
        QScrollBar *bar = dialog.vscrCheckList;
        const int last = int(dialog.cmbCheckList.size()) - 1;
        EXPECT_EQ(last, 20);
        // The bar counts rows, not pixels: 21 rows give values 0 to 20, so the last row can be
        // brought to the top.
        EXPECT_EQ(bar->maximum(), last);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(dialog.lblChecklistDown->isVisible());
        EXPECT_FALSE(dialog.lblChecklistUp->isVisible());

        bar->setValue(3);
        // Value 3 puts row 3 exactly at the top edge of the visible area, with rows 0 to 2 above
        // it.
        EXPECT_EQ(dialog.lblCheckList.at(3)->mapTo(dialog.impFrame->viewport(), QPoint()).y(), 0);
        EXPECT_TRUE(dialog.lblChecklistUp->isVisible());
        EXPECT_TRUE(dialog.lblChecklistDown->isVisible());
        bar->setValue(last);
        EXPECT_FALSE(dialog.lblChecklistDown->isVisible());

        // Tabbing into a box cut off below scrolls it into view; into one
        // above the top brings it to the top.
        bar->setValue(0);
        QApplication::setActiveWindow(&dialog);
        dialog.cmbCheckList.at(15)->setFocus();
        EXPECT_GT(bar->value(), 0);
        EXPECT_LT(dialog.cmbCheckList.at(15)->y(), dialog.picCheckList->height());
        EXPECT_TRUE(dialog.lblChecklistUp->isVisible());
        dialog.cmbCheckList.at(1)->setFocus();
        // Row 1 lies above the top after the jump to row 15, so the bar goes to exactly 1 and no
        // further.
        EXPECT_EQ(bar->value(), 1);
        dialog.cmdCancel->click();
    });
}

} // namespace
