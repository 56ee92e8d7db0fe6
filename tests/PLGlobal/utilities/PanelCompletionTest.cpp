/*
 * Checks how Utilities judges one panel of a form as Blank, Partial or Complete, and how it resets
 * a panel's inputs. Each form test builds a TestForm, puts tagged controls on it and asks
 * GetPanelCompletion, IsPanelBlank or BlankPanel for the outcome; the letter and number in a tag
 * decide whether a control takes part. Judging also writes back to the form, to the current icon
 * of a repeater list and to the completion picture, so the order of calls within a test matters.
 * One Utilities object serves all the forms of a test, and IsComplete(nullptr) stands between
 * judgements where the form or its controls were exchanged. Expected message boxes get their
 * answers queued before the call that raises them.
 */
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/spread/Spread.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbError.h"
#include "tests/PLGlobal/utilities/TestForm.h"
#include "tests/support/DialogScriptGTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Filled = QStringLiteral("x");

// One control on panel 0 of a form and what the rules make of it.
struct ControlCase {
    // Goes into SCOPED_TRACE, so a failing row is reported by this text.
    const char *what;
    // Adds the control and brings it into its final state; the loop ignores the returned pointer,
    // so nothing is set up afterwards.
    std::function<QWidget *(TestForm &)> make;
    int completion;
    // Not simply derived from completion: a disabled empty box is Complete, because nothing is
    // left to fill in, and still blank, because it holds no data.
    bool panelBlank;
};

// Sets the control's own hidden flag. A control hidden only through its parent is a separate case,
// tested with a hidden frame further down.
QWidget *Hidden(QWidget *control)
{
    control->hide();
    return control;
}

// Disabling works in two directions in the table: an empty I0 box no longer holds the panel back,
// while an E0 marker stops counting as data even when it contains text.
QWidget *Disabled(QWidget *control)
{
    control->setEnabled(false);
    return control;
}

// Gives every box the same object name, so tests tell boxes apart by pointer, or rename them where
// the name itself is checked.
QLineEdit *Text(TestForm &f, const QString &tag, const QString &text = QString())
{
    auto *box = f.Add<QLineEdit>(QStringLiteral("txtBox"), tag);
    box->setText(text);
    return box;
}

// The tag is fixed to panel 0. A test that needs another panel overwrites the Tag property and
// casts the result back to YesNo.
QWidget *Answer(TestForm &f, KivControls::AnswerEnums value)
{
    auto *yn = f.Add<YesNo>(QStringLiteral("oppQuestion"), QStringLiteral("I0"));
    yn->SetValue(value);
    return yn;
}

QWidget *Detail(TestForm &f, KivControls::DetailStatusEnums status)
{
    auto *button = f.Add<PicCommand>(QStringLiteral("cmdDetail"), QStringLiteral("M0_frmDetail"));
    button->SetDetailStatus(status);
    return button;
}

// Each row stands alone on a form without panel tabs, so panel 0 is judged. A control that does
// not take part, such as one tagged I1 or X0, leaves nothing to judge and gives Blank, the same
// answer as an empty input.
const ControlCase controlCases[] = {
    {"empty text", [](TestForm &f) { return Text(f, "I0"); }, StatusBlank, true},
    {"blank-only text", [](TestForm &f) { return Text(f, "I0", "   "); }, StatusBlank, true},
    {"filled text", [](TestForm &f) { return Text(f, "I0", Filled); }, StatusComplete, false},
    {"lower-case letter", [](TestForm &f) { return Text(f, "z0", Filled); }, StatusComplete, false},
    {"tag with a part", [](TestForm &f) { return Text(f, "I0_0.2", Filled); }, StatusComplete, false},
    {"letter alone is panel 0", [](TestForm &f) { return Text(f, "M", Filled); }, StatusComplete, false},
    {"other panel", [](TestForm &f) { return Text(f, "I1", Filled); }, StatusBlank, true},
    {"other letter", [](TestForm &f) { return Text(f, "X0", Filled); }, StatusBlank, true},
    {"no tag", [](TestForm &f) { return Text(f, "", Filled); }, StatusBlank, true},
    {"disabled empty text", [](TestForm &f) { return Disabled(Text(f, "I0")); }, StatusComplete, true},
    {"hidden filled text", [](TestForm &f) { return Hidden(Text(f, "I0", Filled)); }, StatusBlank, true},
    {"optional empty", [](TestForm &f) { return Text(f, "N0"); }, StatusBlank, true},
    {"optional filled", [](TestForm &f) { return Text(f, "N0", Filled); }, StatusComplete, false},
    {"state marker enabled", [](TestForm &f) { return Text(f, "E0"); }, StatusComplete, false},
    {"state marker disabled", [](TestForm &f) { return Disabled(Text(f, "E0", Filled)); }, StatusBlank, true},
    {"yes/no Neither", [](TestForm &f) { return Answer(f, KivControls::Neither); }, StatusBlank, true},
    {"yes/no No", [](TestForm &f) { return Answer(f, KivControls::No); }, StatusComplete, false},
    {"check box clear",
     [](TestForm &f) { return f.Add<QCheckBox>("chkBox", "I0"); }, StatusBlank, true},
    {"check box set",
     [](TestForm &f) {
         auto *box = f.Add<QCheckBox>("chkBox", "I0");
         box->setChecked(true);
         return box;
     },
     StatusComplete, false},
    {"amount Null", [](TestForm &f) { return f.Add<CurrencyBox>("sicrAmount", "I0"); }, StatusBlank, true},
    {"amount 0",
     [](TestForm &f) {
         auto *box = f.Add<CurrencyBox>("sicrAmount", "I0");
         // An explicit zero is an entered amount and completes the panel; the row above leaves the
         // value untouched and expects Blank.
         box->SetValue(Variant(0));
         return box;
     },
     StatusComplete, false},
    {"date Null", [](TestForm &f) { return f.Add<DateBox>("sidtDate", "I0"); }, StatusBlank, true},
    {"date set",
     [](TestForm &f) {
         auto *box = f.Add<DateBox>("sidtDate", "I0");
         box->SetValue(Variant(QDate(2001, 4, 15)));
         return box;
     },
     StatusComplete, false},
    {"combo without selection",
     [](TestForm &f) {
         auto *combo = f.Add<QComboBox>("cmbList", "I0");
         combo->addItems({"One", "Two"});
         // Qt selects the first item when items are added to an empty combo box, so the selection
         // has to be taken away again. The next row relies on that automatic selection.
         combo->setCurrentIndex(-1);
         return combo;
     },
     StatusBlank, true},
    {"combo selected",
     [](TestForm &f) {
         auto *combo = f.Add<QComboBox>("cmbList", "I0");
         combo->addItems({"One", "Two"});
         return combo;
     },
     StatusComplete, false},
    {"detail Blank", [](TestForm &f) { return Detail(f, KivControls::Blank); }, StatusBlank, true},
    {"detail Partial", [](TestForm &f) { return Detail(f, KivControls::Partial); }, StatusPartial, false},
    {"detail Complete", [](TestForm &f) { return Detail(f, KivControls::Complete); }, StatusComplete, false},
    {"option button set",
     [](TestForm &f) {
         auto *option = f.Add<QRadioButton>("optChoice", "I0");
         // Even when set, an option button leaves the panel Blank: this kind of control is not
         // counted as data.
         option->setChecked(true);
         return option;
     },
     StatusBlank, true},
    {"grid", [](TestForm &f) { return f.Add<Spread>("ssGrid", "I0"); }, StatusBlank, true},
};

// GoogleTest creates a new fixture for each test, so nothing Utilities remembers passes from one
// test to another.
class CompletionTest : public ::testing::Test {
protected:
    // Declared before utilities, so it is constructed first and destroyed last.
    DialogScript script;
    Utilities utilities;
};

TEST_F(CompletionTest, EachControlKindAndTag)
{
    for (const ControlCase &c : controlCases) {
        SCOPED_TRACE(c.what);
        TestForm form(QStringLiteral("frmDetail"));
        form.AddNotes();
        c.make(form);
        EXPECT_EQ(utilities.GetPanelCompletion(&form), c.completion);
        EXPECT_EQ(utilities.IsPanelBlank(&form, 0), c.panelBlank);
        // The next row builds another form with the same name, perhaps at the same stack address,
        // so this call is made while the current form still exists.
        utilities.IsComplete(nullptr);
    }
}

TEST_F(CompletionTest, OneFilledOneEmptyIsPartialAndTypingCompletesIt)
{
    TestForm form(QStringLiteral("frmDetail"));
    form.AddNotes();
    Text(form, "I0", Filled);
    QLineEdit *empty = Text(form, "I0");
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusPartial);
    // Only the text changes and IsComplete(nullptr) is not called, so the second judgement must
    // read the box again instead of repeating the earlier answer.
    empty->setText(Filled);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusComplete);
    EXPECT_TRUE(utilities.IsComplete(&form));
}

// The lowest state holds the panel back: a Complete input together with a Partial button gives
// Partial, although the input alone would give Complete.
TEST_F(CompletionTest, PartialDetailButtonKeepsFilledPanelPartial)
{
    TestForm form(QStringLiteral("frmDetail"));
    form.AddNotes();
    Text(form, "I0", Filled);
    Detail(form, KivControls::Partial);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusPartial);
}

TEST_F(CompletionTest, ShownNoteCountsAsData)
{
    TestForm noInputs(QStringLiteral("frmDetail"));
    // Without inputs nothing is missing, so the note as the only data makes the panel Complete.
    // With an empty input, as on the second form, the same note gives only Partial.
    noInputs.AddNotes()->show();
    EXPECT_EQ(utilities.GetPanelCompletion(&noInputs), StatusComplete);
    EXPECT_FALSE(utilities.IsPanelBlank(&noInputs, 0));
    // The last argument leaves the note out of the count, which turns the same form from not blank
    // to blank. The nullopt before it gives no number of repeated items.
    EXPECT_TRUE(utilities.IsPanelBlank(&noInputs, 0, std::nullopt, true));

    TestForm emptyInputs(QStringLiteral("frmOther"));
    emptyInputs.AddNotes()->show();
    Text(emptyInputs, "I0");
    EXPECT_EQ(utilities.GetPanelCompletion(&emptyInputs), StatusPartial);
}

TEST_F(CompletionTest, CompletionCheckBoxAndImComplete)
{
    TestForm form(QStringLiteral("frmEmployment"));
    form.AddNotes();
    // Tabs count from 0, so this brings the third tab, panel 2, to the front, matching both the I2
    // tag and the digit in the check box name.
    form.AddTabs(3)->SetActiveTab(2);
    Text(form, "I2");
    // The name is built from chc, the panel number and the form name without frm. Once ticked, the
    // box makes the panel Complete although its only input is still empty.
    auto *check = form.Add<QCheckBox>(QStringLiteral("chc2Employment"), QString());
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusBlank);
    check->setChecked(true);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusComplete);

    // Without a check box the form's ImComplete decides; "chc1" & Form only
    // counts on forms without panel tabs.
    TestForm detail(QStringLiteral("frmDisabled"));
    detail.AddNotes();
    Text(detail, "I0");
    // The I0 box is empty and would give Blank; the property overrides that.
    detail.setProperty("ImComplete", true);
    EXPECT_EQ(utilities.GetPanelCompletion(&detail), StatusComplete);
    detail.setProperty("ImComplete", false);
    // With ImComplete now false, only the ticked box can give Complete. Its spelling differs from
    // frmDisabled in case alone, so the name match must ignore case.
    detail.Add<QCheckBox>(QStringLiteral("CHC1disabled"), QString())->setChecked(true);
    EXPECT_EQ(utilities.GetPanelCompletion(&detail), StatusComplete);
}

TEST_F(CompletionTest, PanelTabsChooseThePanelAndTheCacheFollows)
{
    TestForm form(QStringLiteral("frmEmployment"));
    form.AddNotes();
    TabFolder *tabs = form.AddTabs(2);
    Text(form, "I0", Filled);
    Text(form, "I1");
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusComplete);
    // The same form gives a different answer once another tab is active, so a remembered result
    // may not outlive a change of tab.
    tabs->SetActiveTab(1);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusBlank);

    // A form loaded again under the same name has controls of its own.
    auto again = std::make_unique<TestForm>(QStringLiteral("frmEmployment"));
    again->AddNotes();
    again->AddTabs(2)->SetActiveTab(1);
    // I1 is filled here but empty on the first form, which still exists with the same tab active.
    // Complete can therefore only come from the controls of the new form.
    Text(*again, "I1", Filled);
    EXPECT_EQ(utilities.GetPanelCompletion(again.get()), StatusComplete);
}

// A box in a hidden frame is hidden too, though its own flag says shown:
// it neither keeps a panel from Complete nor counts as data. A box on a
// panel's page not in front still counts for that panel.
TEST_F(CompletionTest, ABoxInAHiddenFrameDoesNotCount)
{
    TestForm form(QStringLiteral("frmDetail"));
    form.AddNotes();
    Text(form, "I0", Filled);
    auto *frame = new QWidget(&form);
    QLineEdit *joint = Text(form, "I0");
    // The box keeps its I0 tag when it moves into the frame, so from here on only the frame's
    // visibility decides whether it counts.
    joint->setParent(frame);
    frame->hide();
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusComplete);
    frame->show();
    // Only the frame changed, not the tagged box inside it, so this call precedes the new
    // judgement. The empty box then counts beside the filled one, which gives Partial.
    utilities.IsComplete(nullptr);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusPartial);

    TestForm tabbed(QStringLiteral("frmEmployment"));
    tabbed.AddNotes();
    // The active tab is never changed, so page 1 stays behind page 0 for the rest of the test.
    TabFolder *tabs = tabbed.AddTabs(2);
    QLineEdit *onPage = Text(tabbed, "I1", Filled);
    onPage->setParent(tabs->Page(1));
    frame = new QWidget(tabs->Page(1));
    QLineEdit *framed = Text(tabbed, "I1", Filled);
    framed->setParent(frame);
    frame->hide();
    // Leaves the box in the hidden frame as the only one on panel 1 with text.
    onPage->clear();
    EXPECT_TRUE(utilities.IsPanelBlank(&tabbed, 1)); // the hidden frame's box is no data
    onPage->setText(Filled);
    EXPECT_FALSE(utilities.IsPanelBlank(&tabbed, 1)); // its page is not in front
}

// A shown note and a filled input would each count on another form; here the form's name outweighs
// both, also when written in capitals.
TEST_F(CompletionTest, MainWindowIsAlwaysBlank)
{
    TestForm form(QStringLiteral("FRMMAIN"));
    form.AddNotes()->show();
    Text(form, "I0", Filled);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusBlank);
}

// Three items whose icons are Complete, Partial, Complete.
ChkCombo *AddList(TestForm &form, const QString &name, KivControls::DetailStatusEnums second)
{
    // The tag is fixed to panel 4, so callers bring tab 4 to the front before judging.
    auto *list = form.Add<ChkCombo>(name, QStringLiteral("R4"));
    for (int i = 0; i < 3; ++i)
        list->AddItem(QStringLiteral("Item %1").arg(i + 1));
    list->SetListCompletionStatus(0, KivControls::Complete);
    list->SetListCompletionStatus(1, second);
    list->SetListCompletionStatus(2, KivControls::Complete);
    // Makes item 0 the current one. Judging the form rewrites this item's icon, while those of
    // items 1 and 2 stay as set above.
    list->SetListIndex(0);
    return list;
}

TEST_F(CompletionTest, RepeaterListDowngradesAndTakesTheCurrentIcon)
{
    TestForm form(QStringLiteral("frmEmployment"));
    form.AddNotes();
    form.AddTabs(5)->SetActiveTab(4);
    QLineEdit *input = Text(form, "I4", Filled);
    // The input alone would give Complete; the Partial icon of an item that is not current pulls
    // the whole panel down.
    ChkCombo *list = AddList(form, QStringLiteral("rpt4"), KivControls::Partial);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusPartial);

    list->SetListCompletionStatus(1, KivControls::Complete);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusComplete);

    // Judging first writes Blank to the icon of current item 0 and then weighs the list: Blank,
    // Complete, Complete is a mixture, so the panel is Partial and not Blank.
    input->clear(); // the current item goes blank: its icon follows
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusPartial);
    EXPECT_EQ(list->ListCompletionStatus(0), KivControls::Blank);

    list->hide(); // a hidden list downgrades nothing
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusBlank);
}

// Elsewhere a list with other items filled lifts a blank current item to Partial, as the test
// before shows. On this form the panel stays Blank, but the icon of the current item is still
// updated.
TEST_F(CompletionTest, ForeignTravelListLeavesBlankAlone)
{
    TestForm form(QStringLiteral("frmForeign"));
    form.AddNotes();
    form.AddTabs(5)->SetActiveTab(4);
    Text(form, "I4");
    ChkCombo *list = AddList(form, QStringLiteral("rpt4"), KivControls::Partial);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusBlank);
    EXPECT_EQ(list->ListCompletionStatus(0), KivControls::Blank);
}

TEST_F(CompletionTest, CompletionPictureShowsTheRightWords)
{
    TestForm withList(QStringLiteral("frmDependent"));
    withList.AddNotes();
    Text(withList, "I0", Filled);
    // The name joins pch to the form name without frm. GetPanelCompletion draws into this label as
    // a side effect.
    auto *picture = withList.Add<QLabel>(QStringLiteral("pchDependent"), QString());
    EXPECT_EQ(utilities.GetPanelCompletion(&withList), StatusComplete);
    const QImage complete = picture->pixmap().toImage();
    EXPECT_FALSE(complete.isNull());

    // With a list on the form the status remains Complete but the picture has to differ, so the
    // images are compared and not only the status.
    auto *list = withList.Add<ChkCombo>(QStringLiteral("rpt"), QStringLiteral("R0"));
    list->AddItem(QStringLiteral("Item 1"));
    list->SetListIndex(0);
    utilities.IsComplete(nullptr);
    EXPECT_EQ(utilities.GetPanelCompletion(&withList), StatusComplete);
    EXPECT_NE(picture->pixmap().toImage(), complete); // All Records Complete

    // The I0 box is the line edit found here. Emptying it makes the panel Blank, which must also
    // remove the old picture.
    withList.findChild<QLineEdit *>()->clear();
    EXPECT_EQ(utilities.GetPanelCompletion(&withList), StatusBlank);
    EXPECT_TRUE(picture->pixmap().isNull());
}

TEST_F(CompletionTest, DiagnosticFlagShowsEachControl)
{
    TestForm form(QStringLiteral("frmDetail"));
    form.AddNotes();
    // The message shows the object name, so the two boxes need names of their own.
    Text(form, "I0", Filled)->setObjectName(QStringLiteral("txtOne"));
    Text(form, "I0")->setObjectName(QStringLiteral("txtTwo"));
    // Switches on a message for each control judged, so two answers are queued for two boxes. The
    // result itself stays Partial.
    utilities.InvokeFunction(QStringLiteral("showcompletioncontrols"), {Variant(true)});
    script.answer(vbOK).answer(vbOK);
    EXPECT_EQ(utilities.GetPanelCompletion(&form), StatusPartial);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown().at(0).text, "txtOne\tNot Blank");
    EXPECT_EQ(script.shown().at(1).text, "txtTwo\tBlank");
    EXPECT_EQ(script.shown().at(1).title, Dialogs::applicationTitle());
}

TEST_F(CompletionTest, IsPanelBlankCountsRepeatedItemsAndNotes)
{
    TestForm form(QStringLiteral("frmDetail"));
    form.AddNotes();
    // Panel 3 has no controls, so the third argument, the number of repeated items, decides: 0 and
    // 1 are blank, 2 is not.
    EXPECT_TRUE(utilities.IsPanelBlank(&form, 3, 0));
    EXPECT_FALSE(utilities.IsPanelBlank(&form, 3, 2));
    EXPECT_TRUE(utilities.IsPanelBlank(&form, 3, 1));

    auto *list = form.Add<ChkCombo>(QStringLiteral("rpt3"), QStringLiteral("R3_0"));
    list->AddItem(QStringLiteral("Item 1"));
    EXPECT_TRUE(utilities.IsPanelBlank(&form, 3));
    // Without a number passed in, the items of the list are counted. One item still means blank;
    // the second one makes the panel hold data, even with the list hidden.
    list->AddItem(QStringLiteral("Item 2"));
    list->hide(); // shown or not
    EXPECT_FALSE(utilities.IsPanelBlank(&form, 3));
    EXPECT_TRUE(utilities.IsPanelBlank(&form, 4));
}

// The lookup of the notes button fails with error 438, which is reported in a message box, and the
// panel then counts as blank. Tests that call IsPanelBlank for other reasons therefore call
// AddNotes first.
TEST_F(CompletionTest, IsPanelBlankOnAFormWithoutNotesButtonReports)
{
    TestForm form(QStringLiteral("frmDetail"));
    script.answer(vbOK);
    EXPECT_TRUE(utilities.IsPanelBlank(&form, 0));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, "IsPanelBlank");
    EXPECT_TRUE(script.shown().at(0).text.startsWith("Error 438\n"));
}

// On panel 2, inputs tagged I, N or Z are reset, while M and E keep their contents, and so does
// the I1 box on another panel. The grid keeps its text although it is tagged I2.
TEST_F(CompletionTest, BlankPanelResetsInputsOfThePanelOnly)
{
    TestForm form(QStringLiteral("frmDetail"));
    form.AddNotes();
    QLineEdit *text = Text(form, "I2", Filled);
    QLineEdit *kept = Text(form, "M2", Filled);
    QLineEdit *marker = Text(form, "E2", Filled);
    QLineEdit *otherPanel = Text(form, "I1", Filled);
    auto *yn = static_cast<YesNo *>(Answer(form, KivControls::Yes));
    yn->setProperty("Tag", "N2");
    auto *detail = static_cast<PicCommand *>(Detail(form, KivControls::Partial));
    detail->setProperty("Tag", "Z2_frmDetail");
    auto *amount = form.Add<CurrencyBox>(QStringLiteral("sicrAmount"), QStringLiteral("I2"));
    amount->SetValue(Variant(12));
    auto *date = form.Add<DateBox>(QStringLiteral("sidtDate"), QStringLiteral("I2"));
    date->SetValue(Variant(QDate(2001, 1, 2)));
    auto *check = form.Add<QCheckBox>(QStringLiteral("chkBox"), QStringLiteral("I2"));
    check->setChecked(true);
    auto *list = form.Add<QComboBox>(QStringLiteral("cmbList"), QStringLiteral("I2"));
    // Adding the items selects the first one, so the later index of -1 shows that the selection
    // was cleared while the items stayed.
    list->addItems({"One", "Two"});
    auto *editable = form.Add<QComboBox>(QStringLiteral("cmbEdit"), QStringLiteral("I2"));
    editable->setEditable(true);
    editable->addItems({"One", "Two"});
    // Typed text matching no item must go as well, so the editable combo is checked by its text
    // and not by its index.
    editable->setEditText(QStringLiteral("typed"));
    auto *grid = form.Add<Spread>(QStringLiteral("ssGrid"), QStringLiteral("I2"));
    grid->SetMaxRows(1);
    grid->SetMaxCols(1);
    // Row and column stay set to this cell; the check after BlankPanel reads the text without
    // setting them again.
    grid->SetRow(1);
    grid->SetCol(1);
    grid->SetText(QStringLiteral("kept"));

    utilities.BlankPanel(&form, 2);
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(kept->text(), Filled);
    EXPECT_EQ(marker->text(), Filled);
    EXPECT_EQ(otherPanel->text(), Filled);
    EXPECT_EQ(yn->Value(), KivControls::Neither);
    EXPECT_EQ(detail->DetailStatus(), KivControls::Blank);
    EXPECT_TRUE(amount->Value().isNull());
    EXPECT_TRUE(date->Value().isNull());
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->itemText(0), "One");
    EXPECT_EQ(editable->currentText(), "");
    EXPECT_EQ(grid->Text(), "kept");
    EXPECT_TRUE(utilities.IsPanelBlank(&form, 2, std::nullopt, true) == false); // M and E keep data
}

TEST_F(CompletionTest, BlankPanelReportsATagThatNamesNoPanel)
{
    TestForm form(QStringLiteral("frmDetail"));
    // The text between letter and underscore, ab, is no number, which raises error 13. This box is
    // added first, so the cleared second box shows that the loop continued after OK.
    Text(form, "Iab_1", Filled);
    QLineEdit *after = Text(form, "I0", Filled);
    script.answer(vbOK);
    utilities.BlankPanel(&form, 0);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().at(0).title, "BlankPanel");
    EXPECT_TRUE(script.shown().at(0).text.startsWith("Error 13\n"));
    EXPECT_TRUE(after->text().isEmpty()); // OK goes on
}

TEST(PanelInTag, ReadsTheNumberAfterTheLetter)
{
    // Without an underscore the leading number is read and missing digits give 0, so N7abc is 7
    // and Rx is 0. Halves round to the even number: 2.5 becomes 2 and 3.5 becomes 4. With an
    // underscore, only the part before it counts, so I5_0.2 is 5.
    const struct {
        const char *tag;
        int panel;
    } cases[] = {{"I5_0.2", 5}, {"I12", 12}, {"", 0}, {"I", 0}, {"Rx", 0},
                 {"I2.5", 2}, {"I3.5", 4}, {"N7abc", 7}, {"M3_frmDetail", 3}};
    for (const auto &c : cases)
        EXPECT_EQ(Utilities::PanelInTag(QLatin1String(c.tag)), c.panel) << c.tag;
    try {
        Utilities::PanelInTag(QStringLiteral("Iab_1"));
        // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const VbError &error) {
        EXPECT_EQ(error.number(), 13);
    }
}

} // namespace
