// The Personal category driven as a user drives it, against a client file.

#include "tests/Categories/personal/PersonalFormFixture.h"

#include "KivControls/DateBox.h"
#include "Categories/personal/PersonalProfile.h"
#include "KivControls/NumberBox.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/EntryGate.h"
#include "platform/values/VbFunctions.h"
#include "tests/support/BoxesShown.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>
#include <QLabel>

namespace {

// A round trip through the client file: values go in through the controls, the form is closed and
// opened again, and the checks after CloseAndReopen read the new form and the tables. A value kept
// only in a widget would be lost on the way.
TEST_F(PersonalFormTest, ValuesSurviveCloseAndReopen)
{
    Open();
    Type("txtTpName", "Ann");
    Type("txtTpLast", "O'Brien");
    ChooseFilingStatus(1);
    // In these tests a tab state of 0 goes with a panel that can be entered and 1 with one that is
    // closed, so choosing entry 1, a married status, must have opened the Spouse tab before
    // ShowPanel(1) is tried.
    EXPECT_EQ(form->tabCategory()->TabState(1), 0);
    ASSERT_TRUE(form->ShowPanel(1));
    Type("txtSpName", "Bob");
    ASSERT_TRUE(form->ShowPanel(2));
    Type("txtStreet", "1 Main St");
    auto *state = Get<QComboBox>("cmbState");
    state->setCurrentIndex(state->findText(QStringLiteral("NY"), Qt::MatchStartsWith));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // test emits it itself so that the form handles the state as picked, and the store's home
    // state proves that it did.
    emit state->activated(state->currentIndex());
    EXPECT_EQ(store->HomeState(), QStringLiteral("NY"));
    Answer(Get<YesNo>("oppTpBlind"), true);
    Answer(Get<YesNo>("oppTpTotallyDisabled"), true);
    Answer(Get<YesNo>("oppDependents"), true);
    ASSERT_TRUE(form->ShowPanel(4));
    Type("txtDepFirst", "Cy");
    form->UpdateData(true);

    CloseAndReopen();
    EXPECT_EQ(Get<QLineEdit>("txtTpName")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(Get<QLineEdit>("txtTpLast")->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(Get<QLineEdit>("txtSpName")->text(), QStringLiteral("Bob"));
    EXPECT_EQ(Get<QLineEdit>("txtSpLast")->text(), QStringLiteral("O'Brien")); // taken from the taxpayer at load
    EXPECT_EQ(Get<QLineEdit>("txtStreet")->text(), QStringLiteral("1 Main St"));
    EXPECT_TRUE(Get<QComboBox>("cmbState")->currentText().startsWith(QStringLiteral("NY")));
    // The box shows a longer entry that begins with the two letters, while the table keeps the
    // bare code NY. Both sides are checked because reopening has to find the entry again from the
    // code.
    EXPECT_EQ(Column("SELECT [State] FROM [Form 101] WHERE [Group Name] = 'Address'"), QStringList{"NY"});
    EXPECT_EQ(Get<QComboBox>("cmbFilingStatus")->currentIndex(), 1);
    EXPECT_EQ(Get<YesNo>("oppTpBlind")->Text().toString(), QStringLiteral("X"));
    EXPECT_EQ(form->tabCategory()->TabState(1), 0);
    EXPECT_EQ(Column("SELECT [Blind] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), QStringList{"X"});
    EXPECT_TRUE(store->IsMarried());
    EXPECT_EQ(Get<YesNo>("oppTpTotallyDisabled")->Value(), KivControls::Yes); // kept in [Cmp/YN]
    EXPECT_FALSE(Get<PicCommand>("cmdTpDisabledMore")->isHidden());
    EXPECT_EQ(Get<YesNo>("oppDependents")->Value(), KivControls::Yes);
    EXPECT_EQ(form->tabCategory()->TabState(4), 0);
    // The count is asserted, not merely expected, because the next line reads entry 0 and means
    // nothing on an empty list.
    ASSERT_EQ(form->List(QStringLiteral("rpt4"))->Count(), 1);
    EXPECT_EQ(form->List(QStringLiteral("rpt4"))->Combo()->List(0), QStringLiteral("Cy"));
}

// The filing status may not drop the spouse while the Spouse panel holds data. The first half has
// the change refused and the old entry put back; the second empties the panel and makes the same
// change again, which then goes through.
TEST_F(PersonalFormTest, FilingStatusKeepsTheSpouseWhileTheSpousePanelHoldsData)
{
    Open();
    ChooseFilingStatus(1);
    ASSERT_TRUE(form->ShowPanel(1));
    Type("txtSpName", "Bob"); // typed a moment ago: the model's completion does not know it yet
    ASSERT_TRUE(form->ShowPanel(0));
    // The reply is queued before the choice, since the message box opens and must be answered
    // while ChooseFilingStatus is still running.
    script.answer(vbOK);
    ChooseFilingStatus(0);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Please go to the Spouse panel to remove the spouse information."));
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_EQ(Get<QComboBox>("cmbFilingStatus")->currentIndex(), 1);
    // The refusal must leave the file alone as well as the list: the one Spouse row is still
    // there.
    EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 101] WHERE [Group Name] = 'Spouse'").size(), 1);
    EXPECT_EQ(form->tabCategory()->TabState(1), 0);

    // Emptied on its panel, which is rated as it is left: the spouse goes.
    ASSERT_TRUE(form->ShowPanel(1));
    Get<QLineEdit>("txtSpName")->clear();
    ASSERT_TRUE(form->ShowPanel(0));
    // No reply is queued this time, as the change is expected to pass without a message. It
    // removes the Spouse row, closes the tab and disables panel 1 of category 0.
    ChooseFilingStatus(0);
    EXPECT_TRUE(Column("SELECT [Group Name] FROM [Form 101] WHERE [Group Name] = 'Spouse'").isEmpty());
    EXPECT_EQ(form->tabCategory()->TabState(1), 1);
    EXPECT_FALSE(Shell::gCategories().GetPanelEnabled(0, 1));
    // The column holds the list index plus one: entry 0 is stored as 1, and the empty entry 7,
    // chosen below, as 8.
    EXPECT_EQ(Column("SELECT [Filing Status] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), QStringList{"1"});

    ChooseFilingStatus(7); // the empty entry
    EXPECT_EQ(Column("SELECT [Filing Status] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), QStringList{"8"});
}

// A filing status the form refuses is refused before the list takes it, as
// a text entry is judged: chosen by a key, a letter or a click in the open
// list, the list never shows or announces the refused entry, the refusal is
// told once and the stored status stays. A choice it takes goes in.
TEST_F(PersonalFormTest, ARefusedFilingStatusChoiceLeavesTheListAsItWas)
{
    Open();
    auto *status = Get<QComboBox>("cmbFilingStatus");
    // Opens the list and clicks the middle of the row, so the choice passes through the view's own
    // mouse handling instead of a call to setCurrentIndex. visualRect answers in viewport
    // coordinates, which is why the click is sent to the viewport.
    const auto clickEntry = [status](int row) {
        status->showPopup();
        QAbstractItemView *list = status->view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    };
    clickEntry(1); // Married filing jointly
    // This first choice is taken because there is no spouse data yet. The name typed next is what
    // makes the later choices of a status without a spouse refusable.
    ASSERT_EQ(status->currentIndex(), 1);
    ASSERT_TRUE(form->ShowPanel(1));
    Type("txtSpName", "Bob");
    ASSERT_TRUE(form->ShowPanel(0));
    status->setFocus();
    // The spy starts after the accepted choice, so its count covers the refused attempts alone and
    // has to stay at 0 through the whole loop. A list that changed and was then set back would be
    // caught here even though its index looked right.
    QSignalSpy changed(status, &QComboBox::currentIndexChanged);
    // Each way would move the list off entry 1 if it were let through: Up to the entry above, S by
    // the list's search on first letters, End to the far end, and the click to entry 0.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Up", [status] { QTest::keyClick(status, Qt::Key_Up); }},
        {"S", [status] { QTest::keyClick(status, Qt::Key_S); }},
        {"End", [status] { QTest::keyClick(status, Qt::Key_End); }},
        {"a click on Single", [&] { clickEntry(0); }},
    };
    for (const auto &[way, choose] : ways) {
        // Names the way being tried in a failure message, since the four passes share the same
        // checks.
        SCOPED_TRACE(way);
        // The texts shown are compared as a whole list, so a refusal told twice fails just as one
        // not told at all.
        EXPECT_EQ(BoxesShownBy(script, 1, choose),
                  QStringList{"Please go to the Spouse panel to remove the spouse information."});
        EXPECT_EQ(status->currentIndex(), 1);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_FALSE(status->view()->isVisible());
        // Entry 1 is stored as 2, and that is what the file must still hold after the refusal.
        EXPECT_EQ(Column("SELECT [Filing Status] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), QStringList{"2"});
    }
    // Another status with a spouse is taken, by a click and by a key.
    EXPECT_TRUE(BoxesShownBy(script, 0, [&] { clickEntry(4); }).isEmpty());
    EXPECT_EQ(status->currentIndex(), 4);
    // Down moves from entry 4 to entry 5, which is stored as 6. This shows that keys are still
    // obeyed after the refusals and that the spouse's data does not block a change between
    // statuses that keep a spouse.
    EXPECT_TRUE(BoxesShownBy(script, 0, [status] { QTest::keyClick(status, Qt::Key_Down); }).isEmpty());
    EXPECT_EQ(status->currentIndex(), 5);
    EXPECT_EQ(Column("SELECT [Filing Status] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), QStringList{"6"});
}

// Here the spouse panel is empty but the store says that a state form may hold spouse data.
// Leaving the joint status then becomes a question with two outcomes: Cancel changes nothing, OK
// clears the mark and takes the new status.
TEST_F(PersonalFormTest, StateSpouseDataAsksBeforeTheFilingStatusLosesTheSpouse)
{
    Open();
    ChooseFilingStatus(1);
    // The mark is set by hand, so the test needs no state form to produce it.
    store->SetMiscEntry(QStringLiteral("State May Have Spouse Data"), Variant(true));
    script.answer(vbCancel);
    ChooseFilingStatus(2);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(
        QStringLiteral("Making this change to the filing status requires that you remove any spouse specific data \n")));
    EXPECT_EQ(script.shown()[0].buttons, vbOKCancel);
    // After Cancel both halves must be untouched: the list is back on entry 1 and the mark is
    // still true, so the same question can come up again below.
    EXPECT_EQ(Get<QComboBox>("cmbFilingStatus")->currentIndex(), 1);
    EXPECT_TRUE(CBool(store->GetMiscEntry(QStringLiteral("State May Have Spouse Data"))));

    script.answer(vbOK);
    ChooseFilingStatus(2);
    // OK withdraws the mark along with the change, and entry 2 is stored as 3.
    EXPECT_FALSE(CBool(store->GetMiscEntry(QStringLiteral("State May Have Spouse Data"))));
    EXPECT_EQ(Column("SELECT [Filing Status] FROM [Form 101] WHERE [Group Name] = 'Taxpayer'"), QStringList{"3"});
}

// The dependent's captions follow the name typed ("Detailed information for
// Emily:", "Emily Information"), but the boxes stay where they stood, on a
// form as wide as the organizer gives it on a 1280 x 1024 screen; a long
// name wraps in the caption column, whole.
TEST_F(PersonalFormTest, TypingADependentsNameNeverMovesTheBoxes)
{
    Open();
    form->resize(1256, 854);
    Answer(Get<YesNo>("oppDependents"), true);
    ASSERT_TRUE(form->ShowPanel(4));
    // Showing the panel has already added the first dependent, so this press adds a second. That
    // brings the list of dependents into view before the positions are measured.
    Get<PicCommand>("cmdDepadd")->SetValue(true);
    // A layout pass can post further layout events, so the queue is run several times. Positions
    // read too early could be those of a layout still in motion.
    const auto settle = [] {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    };
    settle();
    const char *const boxes[] = {"txtDepFirst", "txtDepLast", "cmdDepInfo"};
    QList<int> before;
    // The left edges are taken in the form's coordinates, not the parent's, so a shift of a frame
    // that carries the boxes along would show too.
    for (const char *box : boxes)
        before << Get(box)->mapTo(form, QPoint()).x();
    for (const char *name : {"Emily", "Maximiliana Alexandrina Constantinopoulou-Worthington"}) {
        SCOPED_TRACE(name);
        Type("txtDepFirst", name);
        // Tab leaves the box as a user would, so whatever the form does on leaving the field has
        // also happened before the positions are read.
        QTest::keyClick(Get<QLineEdit>("txtDepFirst"), Qt::Key_Tab);
        settle();
        auto *caption = Get<QLabel>("lblDepInfo");
        ASSERT_EQ(caption->text(), QStringLiteral("Detailed information for %1:").arg(QLatin1String(name)));
        for (int i = 0; i < int(std::size(boxes)); ++i)
            EXPECT_EQ(Get(boxes[i])->mapTo(form, QPoint()).x(), before[i]) << boxes[i];
        // heightForWidth is the height the wrapped text needs at the caption's present width. A
        // caption at least that tall shows its lines uncut, which matters for the long name.
        EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
    }
}

// Follows two dependents through their whole life: added, named, switched between, refused
// removal, then removed one after the other. The script keeps its boxes for the length of the
// test, so later checks look at the last one shown.
TEST_F(PersonalFormTest, DependentsAreAddedNamedSelectedAndRemoved)
{
    Open();
    Answer(Get<YesNo>("oppDependents"), true);
    EXPECT_EQ(form->tabCategory()->TabState(4), 0);
    ASSERT_TRUE(form->ShowPanel(4)); // no dependent yet: the first is added at once
    FormKit::RepeatedList *list = form->List(QStringLiteral("rpt4"));
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Combo()->List(0), QStringLiteral("Dependent 1"));
    // With one dependent there is nothing to choose between, so the list stays hidden until a
    // second is added. isVisibleTo(form) asks about the control itself and does not depend on the
    // form being on screen.
    EXPECT_FALSE(list->Combo()->isVisibleTo(form));
    Type("txtDepFirst", "Cy");
    EXPECT_EQ(list->Combo()->List(0), QStringLiteral("Cy"));

    Get<PicCommand>("cmdDepadd")->SetValue(true);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Combo()->List(1), QStringLiteral("Dependent 2"));
    // A new dependent is selected at once. Current counts from 0, so the second is 1, and the
    // boxes must be empty instead of still showing Cy.
    EXPECT_EQ(list->Current(), 1);
    EXPECT_TRUE(list->Combo()->isVisibleTo(form));
    EXPECT_TRUE(Get<QLineEdit>("txtDepFirst")->text().isEmpty());
    Type("txtDepFirst", "Di");
    // Choosing an entry by index loads that dependent back into the same boxes, and the caption
    // follows the name.
    list->Combo()->SetListIndex(0);
    EXPECT_EQ(Get<QLineEdit>("txtDepFirst")->text(), QStringLiteral("Cy"));
    EXPECT_EQ(Get<QLabel>("lblDepInfo")->text(), QStringLiteral("Detailed information for Cy:"));
    // Sorted by first name the rows come as Cy, Di, so the numbers 1 and 2 show that numbering
    // follows the order of adding.
    EXPECT_EQ(Column("SELECT [Dependent Number] FROM [Form 101] WHERE [Group Name] = 'Dependents' ORDER BY [First Name]"),
              (QStringList{"1", "2"}));

    // A detail form holding data keeps the dependent.
    Get<PicCommand>("cmdDepInfo")->SetDetailStatus(KivControls::Partial);
    script.answer(vbOK);
    Get<PicCommand>("cmdDepRemove")->SetValue(true);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Please remove all information on the detail form before removing this dependent."));
    EXPECT_EQ(script.shown()[0].icon, vbInformation);
    EXPECT_EQ(list->Count(), 2);
    // With the detail form rated blank again, the next press gets past the refusal and reaches the
    // question.
    Get<PicCommand>("cmdDepInfo")->SetDetailStatus(KivControls::Blank);

    script.answer(vbNo);
    Get<PicCommand>("cmdDepRemove")->SetValue(true);
    EXPECT_EQ(script.shown().last().text,
              QStringLiteral("Are you sure you want to remove Cy and associated data from the list of dependents?"));
    EXPECT_EQ(script.shown().last().buttons, vbYesNo);
    // The second of the Yes and No buttons is No, so pressing Enter without reading keeps the
    // dependent.
    EXPECT_EQ(script.shown().last().defaultButton, 2);
    EXPECT_EQ(list->Count(), 2);

    // Cy stood at index 0, so Di moves from index 1 to 0. List, boxes and table must agree on
    // that, or the next edit would land on the wrong dependent.
    script.answer(vbYes);
    Get<PicCommand>("cmdDepRemove")->SetValue(true);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Combo()->List(0), QStringLiteral("Di"));
    EXPECT_EQ(Get<QLineEdit>("txtDepFirst")->text(), QStringLiteral("Di"));
    EXPECT_EQ(Column("SELECT [First Name] FROM [Form 101] WHERE [Group Name] = 'Dependents'"), QStringList{"Di"});

    // The last one gone: the question goes back to No and the Taxpayer panel shows.
    script.answer(vbYes);
    Get<PicCommand>("cmdDepRemove")->SetValue(true);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(Get<YesNo>("oppDependents")->Value(), KivControls::No);
    EXPECT_EQ(form->tabCategory()->ActiveTab(), 0);
    // Together with the No, the Dependents tab closes again, as it was before the question was
    // answered.
    EXPECT_EQ(form->tabCategory()->TabState(4), 1);
    EXPECT_TRUE(Column("SELECT [First Name] FROM [Form 101] WHERE [Group Name] = 'Dependents'").isEmpty());
}

// Apostrophes and double quotes can end a string literal in SQL, and a percent sign has a meaning
// in SQL patterns and in QString::arg. The names carry all three, so they would come back altered
// if they were put into such text unprepared.
TEST_F(PersonalFormTest, DependentNamesWithQuotesAreKeptAsTyped)
{
    const QStringList first{QStringLiteral("D'Arcy"), QStringLiteral("\"Kit\""), QStringLiteral("100% Al")};
    Open();
    Answer(Get<YesNo>("oppDependents"), true);
    ASSERT_TRUE(form->ShowPanel(4));
    for (int i = 0; i < first.size(); ++i) {
        // The panel adds the first dependent when it is shown, so three names take two presses of
        // the button. A press on the first pass as well would leave a blank fourth entry.
        if (i > 0)
            Get<PicCommand>("cmdDepadd")->SetValue(true);
        Type("txtDepFirst", first[i]);
        QTest::keyClick(Get<QLineEdit>("txtDepFirst"), Qt::Key_Tab);
        Type("txtDepLast", QStringLiteral("O'Hara \"%\""));
        QTest::keyClick(Get<QLineEdit>("txtDepLast"), Qt::Key_Tab);
    }
    form->UpdateData(true);
    // Sorting by dependent number gives the order of entry, so the column can be compared with the
    // list of names directly.
    EXPECT_EQ(Column("SELECT [First Name] FROM [Form 101] WHERE [Group Name] = 'Dependents' ORDER BY [Dependent Number]"),
              first);

    CloseAndReopen();
    ASSERT_TRUE(form->ShowPanel(4));
    FormKit::RepeatedList *list = form->List(QStringLiteral("rpt4"));
    ASSERT_EQ(list->Count(), first.size());
    for (int i = 0; i < first.size(); ++i) {
        EXPECT_EQ(list->Combo()->List(i), first[i]);
        // The last name is read after selecting the entry, because one set of boxes serves
        // whichever dependent is chosen.
        list->Combo()->SetListIndex(i);
        EXPECT_EQ(Get<QLineEdit>("txtDepLast")->text(), QStringLiteral("O'Hara \"%\""));
    }
}

// The counterpart of the spouse rule for the Dependents question: a No is turned back to Yes while
// a dependent holds data, and is taken once the name has been emptied on the panel.
TEST_F(PersonalFormTest, DependentsQuestionStaysYesWhileTheirPanelHoldsData)
{
    Open();
    Answer(Get<YesNo>("oppDependents"), true);
    ASSERT_TRUE(form->ShowPanel(4));
    Type("txtDepFirst", "Cy");
    ASSERT_TRUE(form->ShowPanel(0));
    script.answer(vbOK);
    Answer(Get<YesNo>("oppDependents"), false);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Please go to the Dependents panel to remove the dependents."));
    EXPECT_EQ(Get<YesNo>("oppDependents")->Value(), KivControls::Yes);

    // An untouched dependent goes with the No.
    ASSERT_TRUE(form->ShowPanel(4));
    // The name is cleared but the dependent is not removed, so the No that follows has to take the
    // left-over entry out of the list and its row out of the table.
    Get<QLineEdit>("txtDepFirst")->clear();
    ASSERT_TRUE(form->ShowPanel(0));
    Answer(Get<YesNo>("oppDependents"), false);
    EXPECT_EQ(Get<YesNo>("oppDependents")->Value(), KivControls::No);
    EXPECT_EQ(form->List(QStringLiteral("rpt4"))->Count(), 0);
    EXPECT_TRUE(Column("SELECT [Group ID] FROM [Form 101] WHERE [Group Name] = 'Dependents'").isEmpty());
}

// Ties the questionnaire to the categories it switches on and off. One question is followed
// through Yes, a refused No and an accepted No, with a message about foreign wages in between; the
// shell's tab and the tables are checked along the way.
TEST_F(PersonalFormTest, QuestionnaireSwitchesCategoriesAndRefusesWhileOneIsInUse)
{
    StandInShellWindow &main = *mainWindow;
    Open();
    EXPECT_EQ(main.tabs.TabState(1), 1); // the template's blank answer
    PersonalProfile &profile = form->Profile();
    // Asserted first because the test goes on to use questions 1, 6 and 7 by number.
    ASSERT_EQ(profile.Count(), 8);
    EXPECT_EQ(profile.CategoryOf(1), 1);
    EXPECT_EQ(profile.Question(1)->Tag(), QStringLiteral("I3_1"));
    ASSERT_TRUE(form->ShowPanel(3));
    Category &categories = Shell::gCategories();

    Answer(profile.Question(1), true);
    // Passing -1 for the panel asks about the category as a whole, where the Spouse test above
    // asks for panel 1 of category 0.
    EXPECT_TRUE(categories.GetPanelEnabled(1, -1));
    EXPECT_EQ(main.tabs.TabState(1), 0);
    form->UpdateData(false);
    EXPECT_EQ(Column("SELECT [Answer] FROM [Questions] WHERE [TextFormID] = 'Personal' AND [Category] = 'Employment'"), QStringList{"Y"});

    // W-2 wages in use: the Foreign question says where foreign wages go.
    categories.SetPanelAnswer(1, 1, Variant(QStringLiteral("Y")));
    script.answer(vbOK);
    Answer(profile.Question(6), true);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("You have answered Yes regarding W-2 income")));
    // This message informs and does not refuse: the answer given is still Yes afterwards.
    EXPECT_EQ(profile.Question(6)->Value(), KivControls::Yes);

    script.answer(vbOK);
    Answer(profile.Question(1), false);
    // The count runs on from the Foreign message, so 2 means that one more box was shown, and
    // index 1 is the refusal.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text.toStdString(),
              QStringLiteral("At least one of the general information questions within the Category 1 category has been "
                             "answered yes, all of these questions must be either no or blank before the category can "
                             "be removed.").toStdString());
    EXPECT_EQ(profile.Question(1)->Value(), KivControls::Yes);
    EXPECT_TRUE(categories.GetPanelEnabled(1, -1));

    // Nothing in use: the category goes, with the values stored under its form's Tag.
    categories.SetPanelAnswer(1, 1, Variant(QStringLiteral("N")));
    // These two statements leave something behind for the removal to clear. The stored N must
    // become blank and the row for Employmt must be gone, which an empty file could not show.
    Run("UPDATE [Panel Status] SET [Answer] = 'N', [Completion] = 1 WHERE [Category #] = 1 AND [Panel #] = 2");
    Run("INSERT INTO [Cmp/YN] ([Form Name],[Control Name],[YesNo]) VALUES ('Employmt','oppW2','N')");
    Answer(profile.Question(1), false);
    // Still 2, so the category went without a further message.
    EXPECT_EQ(script.shown().size(), 2);
    EXPECT_FALSE(categories.GetPanelEnabled(1, -1));
    EXPECT_TRUE(Column("SELECT [Form Name] FROM [Cmp/YN] WHERE [Form Name] = 'Employmt'").isEmpty());
    EXPECT_EQ(Column("SELECT [Answer] FROM [Panel Status] WHERE [Category #] = 1 AND [Panel #] = 2"), QStringList{""});

    EXPECT_EQ(main.tabs.TabState(1), 1);

    // The Miscellaneous question switches nothing.
    Answer(profile.Question(7), false);
    EXPECT_TRUE(categories.GetPanelEnabled(7, -1));
}

// Starts from rows written straight into the tables, as imported data would be, and has the rules
// answer the questions before the form is opened. The form must then show those answers without a
// user having given them.
TEST_F(PersonalFormTest, ImportedDataIsPreAnsweredAndShown)
{
    Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Last Name]) VALUES ('Taxpayer',1,'Ann','Lee')");
    // Cy brings number 4 and Di, in the next row, has none. Pre-answering gives Di the number
    // after the highest, 4 + 1 = 5.
    Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Dependent Number]) VALUES ('Dependents',3,'Cy',4)");
    Run("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name]) VALUES ('Dependents',3,'Di')");
    // RptIndex counts from 0, so this detail answer belongs to Di. That is why Cy's button is
    // rated blank and Di's partial further down.
    Run("INSERT INTO [RptInfo] ([Form Name],[Panel #],[RptIndex],[Control Name],[YesNo]) "
        "VALUES ('DepInfor',0,1,'oppDepMFJ','N')");
    // This runs before Open because the form takes what it shows from the file when it loads.
    Shell::gCategories().Form(0)->Rules().PreAnswerQuestions(*store);
    EXPECT_EQ(Column("SELECT [Dependent Number] FROM [Form 101] WHERE [First Name] = 'Di'"), QStringList{"5"});

    Open();
    EXPECT_EQ(Get<YesNo>("oppDependents")->Value(), KivControls::Yes);
    EXPECT_EQ(form->tabCategory()->TabState(4), 0);
    FormKit::RepeatedList *list = form->List(QStringLiteral("rpt4"));
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Combo()->List(1), QStringLiteral("Di"));
    // An imported dependent's first display tells whether its details hold values.
    EXPECT_EQ(Get<PicCommand>("cmdDepInfo")->DetailStatus(), KivControls::Blank);
    list->Combo()->SetListIndex(1);
    EXPECT_EQ(Get<PicCommand>("cmdDepInfo")->DetailStatus(), KivControls::Partial);
    // By now both dependents have been displayed, and both rows carry the flag.
    EXPECT_EQ(Column("SELECT [Flag] FROM [Form 101] WHERE [Group Name] = 'Dependents'"), (QStringList{"True", "True"}));
}

// The rating climbs from blank to partial with the first name and reaches complete when the last
// required answer is in.
TEST_F(PersonalFormTest, TaxpayerPanelCompletesWhenItsRequiredAnswersAreGiven)
{
    Open();
    ASSERT_TRUE(form->ShowPanel(0));
    EXPECT_EQ(utilities->GetPanelCompletion(form), int(KivControls::Blank));
    Type("txtTpName", "Ann");
    EXPECT_EQ(utilities->GetPanelCompletion(form), int(KivControls::Partial));
    Type("txtTpLast", "Lee");
    Type("txtTpOccup", "Nurse");
    Get<NumberBox>("sitxTpSSN")->SetText(QStringLiteral("123-45-6789"));
    Get<DateBox>("sidtTpDOB")->SetValue(Variant(QStringLiteral("04/01/1960")));
    // A No counts as an answer here; a question left untouched is what would hold the panel at
    // partial.
    for (const char *name : {"oppTpBlind", "oppTpDepOfAnother", "oppTpTotallyDisabled", "oppTpContribute",
                             "oppDependents", "oppAuthorizetoDiscuss"})
        Answer(Get<YesNo>(name), false);
    // The electronic-filing question is hidden: this firm does not file electronically.
    EXPECT_EQ(utilities->GetPanelCompletion(form), int(KivControls::Complete));
}

TEST_F(PersonalFormTest, TabKeyOnThePanelTabsMovesIntoTheShownPanel)
{
    Open();
    // QApplication::focusWidget reports a widget of the active window, so the form is made active
    // before the focus is moved and read.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(form->ShowPanel(2));
    form->tabCategory()->setFocus();
    QTest::keyClick(form->tabCategory(), Qt::Key_Tab);
    // The street box lies on panel 2, the one shown. Landing on a control of another panel would
    // put the focus where the user cannot see it.
    EXPECT_EQ(QApplication::focusWidget(), Get("txtStreet"));
}

// Loaded before the organizer shows it (File > New), the form keeps its shown
// panel's focus control for its showing.
TEST_F(PersonalFormTest, AFormLoadedHiddenKeepsItsPanelsFocusControl)
{
    LoadHidden();
    ASSERT_FALSE(form->isVisible());
    // A widget in a hidden window cannot hold the real focus, so the form's own record is checked
    // instead of QApplication::focusWidget.
    EXPECT_EQ(form->RealActiveControl.data(), Get("txtTpName"));
}

// Follows the names from the boxes into the store and the captions, with the fallback wording when
// the spouse has no name, and then the effect of a foreign address on the ZIP box.
TEST_F(PersonalFormTest, NamesCaptionsAndTheForeignAddressRule)
{
    Open();
    QApplication::setActiveWindow(form);
    Type("txtTpName", "Ann");
    Type("txtTpLast", "Lee");
    EXPECT_EQ(store->TPName(), QStringLiteral("Ann Lee"));
    ChooseFilingStatus(1);
    ASSERT_TRUE(form->ShowPanel(1));
    // The blanks around the name are deliberate: the frame's title below must read Bob
    // Information, without them.
    Type("txtSpName", " Bob ");
    Get("txtSpLast")->setFocus(); // leaving the first name; the empty last name is offered the family's
    EXPECT_EQ(Get<QLineEdit>("txtSpLast")->text(), QStringLiteral("Lee"));
    // The family name offered is also selected, so a spouse with another last name can type
    // straight over it.
    EXPECT_EQ(Get<QLineEdit>("txtSpLast")->selectedText(), QStringLiteral("Lee"));
    EXPECT_EQ(qobject_cast<QGroupBox *>(form->Frame(QStringLiteral("Frame4")))->title(), QStringLiteral("Bob Information"));
    EXPECT_EQ(form->Label(QStringLiteral("lblSPDis"))->text(), QStringLiteral("Is Bob permanently and totally disabled?"));
    Get<QLineEdit>("txtSpName")->clear();
    // The focus stands in the last name at this point. It has to enter the first name and leave
    // again, because the captions are renewed on leaving that box.
    Get("txtSpName")->setFocus();
    Get("txtSpLast")->setFocus();
    EXPECT_EQ(form->Label(QStringLiteral("lblSpBlind"))->text(),
              QStringLiteral("Is your spouse considered legally blind per IRS regulations?"));

    ASSERT_TRUE(form->ShowPanel(2));
    EXPECT_EQ(Get("txtZIP")->property("Tag").toString(), QStringLiteral("I2_"));
    Type("txtCounty", "Canada");
    EXPECT_EQ(Get("txtZIP")->property("Tag").toString(), QStringLiteral("N2_"));
    EXPECT_FALSE(Get("txtSpDayPhone")->isHidden()); // married: both phones
}

// A date that cannot exist holds the user on the panel, with one message. The test then moves the
// focus to another window to see that the message is not repeated, and corrects the date to see
// that the move is allowed.
TEST_F(PersonalFormTest, AnInvalidDateKeepsThePanel)
{
    StandInShellWindow &main = *mainWindow;
    Open();
    QApplication::setActiveWindow(form);
    auto *born = Get<DateBox>("sidtTpDOB");
    born->DateTextBox()->setFocus();
    // The digits are typed without separators and the box sets them as 13/45/1990, with a month
    // and a day that are both out of range.
    QTest::keyClicks(born->DateTextBox(), QStringLiteral("13451990"));
    // This local script hides the fixture's one of the same name, so the counts below take in the
    // boxes from here on.
    DialogScript script;
    script.answer(vbOK);
    EXPECT_FALSE(form->ShowPanel(2));
    EXPECT_EQ(form->tabCategory()->ActiveTab(), 0);
    ASSERT_EQ(script.shown().size(), 1) << "refused without saying why";
    EXPECT_EQ(script.shown().first().text, QStringLiteral("'13/45/1990' is not a valid date."));
    // The refusal is recorded against the window and names the date box itself, not the text box
    // inside it that has the focus.
    EXPECT_EQ(EntryGate::RefusedEntry(form->window()), born);
    // Another window taking the focus (the message itself) is no move: said once.
    QWidget message;
    message.show();
    QApplication::setActiveWindow(&message);
    message.setFocus();
    EXPECT_EQ(script.shown().size(), 1);
    QApplication::setActiveWindow(form);
    born->DateTextBox()->setFocus();
    // Once the value is a real date the same move succeeds, with no reply queued for a second
    // message.
    born->SetValue(Variant(QStringLiteral("04/01/1960")));
    EXPECT_TRUE(form->ShowPanel(2));
    ASSERT_TRUE(form->ShowPanel(0));
    Type("txtTpName", "Ann");
    // The title joins first and last name with a space. The last name is empty here, so the space
    // is left standing before the bracket.
    EXPECT_EQ(main.window.windowTitle(), QStringLiteral(" Pelory (2001) - [Ann ]"));
}

} // namespace
