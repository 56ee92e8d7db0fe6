// The Employment category driven as a user drives it, against a client file
// made from the template.

#include "tests/Categories/employment/EmploymentFormFixture.h"

#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/RepeatedList.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/utilities/GraphDrawing.h"
#include "PLGlobal/utilities/frmGraphs.h"
#include "platform/ui/TabFolder.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/Categories/formkit/SheetKeyRuns.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/TabClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using EngineTest::Answer;
using EngineTest::WhenShown;


// Showing a list panel whose table holds no row inserts one, and the initial fields differ by
// panel. The W-2, occupation and household panels are checked in turn, each reached through
// UsePanel, which answers the panel's question on panel 0 before showing the panel itself.
TEST_F(EmploymentFormTest, ShowingAnEmptyListPanelAddsItsFirstItemWithItsOwnFields)
{
    Open();
    UsePanel("oppReceiveW2", 1);
    ASSERT_EQ(List(1).Count(), 1);
    EXPECT_EQ(List(1).Combo()->List(0), QStringLiteral("Employer 1"));
    // The & operator joins the columns into one string per row. Flag reads -1 because Access SQL
    // stores True as -1, so the expected text means group 3521 with the flag set by the first
    // display.
    EXPECT_EQ(Column("SELECT [Group ID] & '/' & [Flag] FROM [Form 352]"), QStringList{"3521/-1"});

    UsePanel("oppBusinessExp", 4);
    EXPECT_EQ(form->tabCategory()->TabCaption(4), QStringLiteral("Employee Business Exp."));
    // One occupation is two rows, a General one and an Allocation one, tied together by the same
    // Entity 1. Ordering by group ID fixes which of them comes first in the comparison.
    EXPECT_EQ(Column("SELECT [Group Name] & '/' & [Entity] & '/' & [Attachment Code] FROM [Form 138] ORDER BY [Group ID]"),
              (QStringList{"General/1/5", "Allocation/1/5"}));
    // The occupation goes with its allocation row, and the last one answers its question No.
    script.answer(vbYes);
    // SetValue(true) stands for a click on the button. The Yes has to be queued before it, because
    // the confirmation is raised and answered inside this call.
    Get<PicCommand>("cmdOccupationRemove")->SetValue(true);
    // The query has no group filter, so an Allocation row left behind by the removal would fail
    // here as well.
    EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 138]").isEmpty());
    EXPECT_EQ(Get<YesNo>("oppBusinessExp")->Value(), KivControls::No);
    ASSERT_TRUE(form->ShowPanel(0));
    // The caption was the shortened one while panel 4 was in use; with the question back at No and
    // panel 0 shown, the tab carries the full wording again.
    EXPECT_EQ(form->tabCategory()->TabCaption(4), QStringLiteral("Employee Business Expenses"));

    UsePanel("oppHouseEmp", 7);
    // Proformaed is written as False, which reads as 0: a row the panel makes is not marked as
    // coming from prior-year data.
    EXPECT_EQ(Column("SELECT [Entity] & '/' & [Proformaed] FROM [Form 343]"), QStringList{"1/0"});
    EXPECT_EQ(List(7).Count(), 1); // listed although no household question is answered yet
}

// A new W-2 joins the file's W-2 group (an imported file keeps its own).
TEST_F(EmploymentFormTest, ANewW2JoinsTheFilesW2Group)
{
    // The entry is set before the form opens, so it is in the file when UsePanel makes the new
    // row. The ID 3525 differs from the 3521 that a new W-2 gets without the entry, which is how
    // the test tells the two sources apart.
    store->SetMiscEntry(QStringLiteral("W-2 Group ID"), Variant(3525));
    Open();
    UsePanel("oppReceiveW2", 1);
    EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 352]"), QStringList{"3525"});
}

// Removal has two stages: a detail button holding data refuses it outright, and only without such
// data does the confirmation come up. The test takes both, then adds an item to see which default
// name it gets.
TEST_F(EmploymentFormTest, DefaultNamesCountTheItemsAndRemovalIsRefusedWhileDetailsHoldData)
{
    Open();
    UsePanel("oppReceiveW2", 1);
    Get<PicCommand>("cmdW2Add")->SetValue(true);
    ASSERT_EQ(List(1).Count(), 2);
    // Details of the second W-2 hold data: removing it is refused.
    Get<PicCommand>("cmdFedInformation")->SetDetailStatus(KivControls::Partial);
    // A refusal shows a message with a single OK, so vbOK is queued here, while the confirmation
    // further down needs vbYes.
    script.answer(vbOK);
    Get<PicCommand>("cmdW2Remove")->SetValue(true);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Please go to the detail form for the W-2 information and delete before removing this occurrence"));
    EXPECT_EQ(List(1).Count(), 2);

    // The first goes; the next new one is named by the count again.
    List(1).Combo()->SetListIndex(0);
    // With the status set back to Blank by hand, the refusal no longer applies and the click on
    // Remove gets as far as the confirmation.
    Get<PicCommand>("cmdFedInformation")->SetDetailStatus(KivControls::Blank);
    script.answer(vbYes);
    Get<PicCommand>("cmdW2Remove")->SetValue(true);
    // The script keeps the messages of the whole test, the earlier refusal included, so back()
    // picks the latest one.
    EXPECT_EQ(script.shown().back().text, QStringLiteral("Are you sure you want to remove Employer 1 from the list of employers?"));
    ASSERT_EQ(List(1).Count(), 1);
    Get<PicCommand>("cmdW2Add")->SetValue(true);
    // One item was left after the removal, so the new one becomes number 2 and is named Employer
    // 2, at index 1 of the zero-based list.
    EXPECT_EQ(List(1).Combo()->List(1), QStringLiteral("Employer 2"));
}

// A refused or declined removal leaves the focus where the client goes on:
// per panel the item's name, a detail button, or the Remove button itself.
TEST_F(EmploymentFormTest, ARefusedOrDeclinedRemovalLeavesTheFocusWhereThePanelWantsIt)
{
    // One row per list panel: the question that opens it, the button that blocks the removal, and
    // the control expected to have the focus after each outcome. The moving panel has a null held
    // button, so its refusal half is skipped and its afterRefusal is not read.
    const struct {
        const char *gate;
        int panel;
        const char *held; // a detail button holding data refuses the removal
        const char *remove;
        const char *afterRefusal;
        const char *afterNo;
    } cases[] = {
        {"oppReceiveW2", 1, "cmdFedInformation", "cmdW2Remove", "cmdW2Remove", "txtEmployerName"},
        {"oppBusinessIncome", 2, "cmdCIncome", "cmdBusinessRemove", "txtBusinessName", "cmdBusinessRemove"},
        {"oppFarmIncome", 3, "cmdFSales", "cmdFarmRemove", "txtFarmName", "txtFarmName"},
        {"oppBusinessExp", 4, "cmdBusExpExpense", "cmdOccupationRemove", "cmdBusExpExpense", "txtOccupation"},
        {"oppMovingExp", 5, nullptr, "cmdMoveRemove", nullptr, "cmdMoveRemove"},
        {"oppHouseEmp", 7, "cmdHouseEmp", "cmdHouseEmpRemove", "txtHouseEmpName", "txtHouseEmpName"},
    };
    // The composite controls pass their focus to an inner widget, which is what
    // QApplication::focusWidget() reports. Comparing with the proxy therefore works for them, and
    // a plain control without a proxy is returned itself.
    const auto focusOf = [this](const char *name) {
        QWidget *control = form->Control(QLatin1String(name));
        return control && control->focusProxy() ? control->focusProxy() : control;
    };
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        UsePanel(c.gate, c.panel);
        if (c.panel == 4)
            Answer(Get<YesNo>("oppBusExpExpense"), true); // its button shows
        // The inner widget is taken because the removal is a real mouse click here. Unlike
        // SetValue, a click moves the focus as it would for a user, and the focus is what this
        // test measures.
        QWidget *remove = focusOf(c.remove);
        if (c.held) {
            Get<PicCommand>(c.held)->SetDetailStatus(KivControls::Partial);
            script.answer(vbOK);
            QTest::mouseClick(remove, Qt::LeftButton);
            EXPECT_EQ(QApplication::focusWidget(), focusOf(c.afterRefusal));
            // Only a name field gets this extra check; for a button the cast gives null. The keys
            // go to whatever has the focus, not to the field directly, so the text arrives only if
            // the field really accepts typing after the message has closed.
            if (auto *name = qobject_cast<QLineEdit *>(focusOf(c.afterRefusal))) {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lee"));
                EXPECT_EQ(name->text(), QStringLiteral("Lee"));
            }
            // The held status is cleared so that the second click passes the refusal and reaches
            // the question that is answered No.
            Get<PicCommand>(c.held)->SetDetailStatus(KivControls::Blank);
        }
        script.answer(vbNo);
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), focusOf(c.afterNo));
        // Neither the refusal nor the No may have removed the item the panel was shown with.
        EXPECT_EQ(List(c.panel).Count(), 1);
    }
}

// The business use of home details guard their data from two sides: the business cannot be
// removed, and the question that shows the button cannot be taken back to No, until the data is
// gone.
TEST_F(EmploymentFormTest, ABusinessWhoseHomeOfficeHoldsDataCannotBeRemoved)
{
    Open();
    UsePanel("oppBusinessIncome", 2);
    // The button is hidden until its question is Yes, so the answer comes first; the status set
    // below then stands for data entered behind it.
    Answer(Get<YesNo>("oppBusUseC"), true);
    EXPECT_TRUE(Get<PicCommand>("cmdBusUseC")->isVisibleTo(form));
    Get<PicCommand>("cmdBusUseC")->SetDetailStatus(KivControls::Partial);
    script.answer(vbOK);
    Get<PicCommand>("cmdBusinessRemove")->SetValue(true);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Please go to the detail form and delete all the data there before removing this occurrence."));
    // The row is still in the file, so the refusal stopped the removal before anything was
    // deleted.
    EXPECT_EQ(Column("SELECT [Entity] FROM [Form 171]"), QStringList{"1"});

    // The question itself refuses to leave Yes while its button holds data.
    script.answer(vbOK);
    Answer(Get<YesNo>("oppBusUseC"), false);
    EXPECT_EQ(script.shown().back().text,
              QStringLiteral("Please go to the business use of home detail form and delete all data there before changing this question."));
    // The answer No is undone, not merely warned about: the control holds Yes again once the
    // message is closed.
    EXPECT_EQ(Get<YesNo>("oppBusUseC")->Value(), KivControls::Yes);
}

// An item without its Flag is taken as not yet displayed. The first display marks the details its
// data has and sets the Flag; later displays leave the marks as the user last set them.
TEST_F(EmploymentFormTest, FirstDisplayOfAnImportedItemMarksItsDetailsOnce)
{
    // Flag is left out on purpose, so this row counts as never displayed, and Proformaed marks it
    // as prior-year data.
    Run("INSERT INTO [Form 352] ([Group Name],[Group ID],[Employer's Name],[Proformaed]) VALUES ('Wages',3521,'Acme',True)");
    Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Business Name],[Proformaed]) "
        "VALUES ('General Information',17101,4,'Shop',True)");
    // The home office row has an Entity of its own, 1, and points to its business through Sch C
    // Entity 4, which equals the Entity of the business row above.
    Run("INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Sch C Entity]) VALUES ('General Information',2981,1,4)");
    Open();
    ASSERT_TRUE(form->ShowPanel(1));
    EXPECT_EQ(Get<PicCommand>("cmdFedInformation")->DetailStatus(), KivControls::Partial);
    // The Flag is already in the file after the panel has been shown, without the form being
    // closed.
    EXPECT_EQ(Column("SELECT [Flag] & '' FROM [Form 352]"), QStringList{"-1"});

    ASSERT_TRUE(form->ShowPanel(2));
    // Nobody answered this question: the linked home office row alone turned it to Yes and marked
    // its button Partial.
    EXPECT_EQ(Get<YesNo>("oppBusUseC")->Value(), KivControls::Yes);
    EXPECT_EQ(Get<PicCommand>("cmdBusUseC")->DetailStatus(), KivControls::Partial);
    EXPECT_FALSE(Get<PicCommand>("cmdBusinessRemove")->Enabled()); // a prior-year business stays

    // Shown again after the user cleared it: nothing is answered again.
    Get<PicCommand>("cmdFedInformation")->SetDetailStatus(KivControls::Blank);
    // The cleared status must reach the file before the form is unloaded, since the second Open
    // reads it from there.
    form->UpdateData(false);
    registrations[1]->Unload();
    // The pointer refers to the unloaded form, so it is dropped here; Open sets it again.
    form = nullptr;
    Open();
    ASSERT_TRUE(form->ShowPanel(1));
    // Acme's row is still a prior-year row, yet the button stays Blank, because the Flag kept the
    // marking from running a second time.
    EXPECT_EQ(Get<PicCommand>("cmdFedInformation")->DetailStatus(), KivControls::Blank);
}

// The Details buttons a business and a farm shown for the first time find
// data for, from the rows of their detail forms (the allocated vehicle's
// expenses, the home office): those alone are marked, with their
// questions; general information typed in marks its own button.
TEST_F(EmploymentFormTest, FirstDisplayOfAnItemMarksTheDetailsItsDataHas)
{
    // Both businesses come without a Flag, so each is displayed for the first time when it is
    // chosen. Shop (Entity 2) has only a name here and gets its detail rows below; Garage (Entity
    // 5) has a principal business typed in and no detail rows.
    Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Business Name]) VALUES ('General Information',17101,2,'Shop')");
    Run("INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Business Name],[Principal Business]) "
        "VALUES ('General Information',17101,5,'Garage','Repairs')");
    Run("INSERT INTO [Form 172] ([Group Name],[Group ID],[Entity],[Amount]) VALUES ('Expenses',17201,2,50)");
    Run("INSERT INTO [Form 298] ([Group Name],[Group ID],[Entity],[Sch C Entity]) VALUES ('General Information',2981,1,2)");
    // The vehicle is Entity 9 and belongs to Shop through Attachment Code 1 and Attachment Entity
    // 2. Its expense row below knows only Entity 9, so finding it from the business takes two
    // steps: business 2 to vehicle 9, then vehicle 9 to its expenses.
    Run("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Attachment Code],[Attachment Entity]) "
        "VALUES ('Allocation',13807,9,1,2)");
    Run("INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity]) VALUES ('Other Automobile Expenses',13810,9)");
    // The farm row carries nothing but its keys. It is still expected to have its general
    // information button marked, while Shop, with only a name besides its keys, is not.
    Run("INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity]) VALUES ('General Information',23101,4)");
    Open();
    // The panel's marked buttons, each after its question's answer (empty: none).
    const auto marked = [this](const QList<QPair<const char *, const char *>> &buttons) {
        // Each button at Partial gives one entry, such as oppCExpenses/cmdCExpenses when its
        // question is Yes, or /cmdCGenInfor when it has no question or the answer is not Yes. An
        // empty question name is tested before Get, so no control is looked up for it.
        QStringList names;
        for (const auto &[question, button] : buttons)
            if (Get<PicCommand>(button)->DetailStatus() == KivControls::Partial)
                names << QString::fromLatin1(*question && Get<YesNo>(question)->Value() == KivControls::Yes ? question : "") +
                             QLatin1Char('/') + QLatin1String(button);
        return names;
    };
    // General information has no question of its own, hence the empty first name. The order of the
    // pairs is the order of the expected lists.
    const QList<QPair<const char *, const char *>> business{
        {"", "cmdCGenInfor"},         {"oppCIncome", "cmdCIncome"},         {"oppCExpenses", "cmdCExpenses"},
        {"oppCOGS", "cmdCCostofGoodsSold"}, {"oppCarTruckExp", "cmdCarTruckC"}, {"oppBusinessAssets", "cmdBusAssetsAcquired"},
        {"oppBusUseC", "cmdBusUseC"}};
    ASSERT_TRUE(form->ShowPanel(2));
    // The three marks come from three rows: the expense of 50, the expenses of vehicle 9 and the
    // home office linked to Entity 2. Shop's general information is missing from the list because
    // only its name is filled in.
    EXPECT_EQ(marked(business), (QStringList{"oppCExpenses/cmdCExpenses", "oppCarTruckExp/cmdCarTruckC", "oppBusUseC/cmdBusUseC"}));
    // A question whose details have no data stays unanswered; the first display does not turn it
    // to No.
    EXPECT_EQ(Get<YesNo>("oppCIncome")->Value(), KivControls::Neither);
    // Down moves the list from Shop to Garage. Current() counts from zero, so the second business
    // is 1.
    QTest::keyClick(List(2).Combo(), Qt::Key_Down);
    ASSERT_EQ(List(2).Current(), 1);
    // None of Shop's marks may carry over to Garage, whose only data is its principal business.
    EXPECT_EQ(marked(business), QStringList{"/cmdCGenInfor"});

    const QList<QPair<const char *, const char *>> farm{
        {"", "cmdFGenInfo"},          {"oppFSales", "cmdFSales"},       {"oppFOtherIncome", "cmdFOtherIncome"},
        {"oppFExpense", "cmdFExpense"}, {"oppCarTruckF", "cmdCarTruckF"}, {"oppFarmAssets", "cmdFarmAssets"},
        {"oppBusUseF", "cmdBusUseF"}};
    ASSERT_TRUE(form->ShowPanel(3));
    EXPECT_EQ(marked(farm), QStringList{"/cmdFGenInfo"});
}

// The same button opens one of two forms for a W-2, chosen by FileFederalELF at the moment of the
// click. The first half stores an amount through the regular form, the second sets the status
// through the electronic filing form.
TEST_F(EmploymentFormTest, W2DetailsOpenTheRegularOrTheElectronicFilingForm)
{
    Open();
    UsePanel("oppReceiveW2", 1);
    // The handler is set up before the button is pressed, because the detail form opens, is worked
    // and closes all within the SetValue call that follows.
    WhenShown("frmRegW2", [](FormKit::DeclaredDetailForm &w2) {
        w2.ControlAs<CurrencyBox>("sicrWages(0)")->SetValue(Variant(Currency::fromLong(1200)));
        w2.OkButton()->click();
    });
    Get<PicCommand>("cmdFedInformation")->SetValue(true);
    EXPECT_EQ(Get<PicCommand>("cmdFedInformation")->DetailStatus(), KivControls::Partial);
    // The wage is in the file as soon as the detail form is closed with OK; no save of the
    // category form is needed.
    EXPECT_EQ(Column("SELECT [Taxable Wages] FROM [Form 352]"), QStringList{"1200"});

    // The flag changes while the category form is open, and the next click already follows it.
    store->ProcessingInfo->FileFederalELF = true;
    WhenShown("frmELFW2", [](FormKit::DeclaredDetailForm &w2) {
        EXPECT_EQ(w2.windowTitle(), QStringLiteral("W-2 Information - [Employer 1]"));
        EXPECT_TRUE(!w2.CancelButton() || w2.CancelButton()->isHidden()); // Close only
        // Checking chc1 before OK is what takes the status from the Partial left by the regular
        // form to Complete.
        w2.findChild<QCheckBox *>("chc1")->setChecked(true);
        w2.OkButton()->click();
    });
    Get<PicCommand>("cmdFedInformation")->SetValue(true);
    EXPECT_EQ(Get<PicCommand>("cmdFedInformation")->DetailStatus(), KivControls::Complete);
}

// An imported W-2 with state amounts and no state answer: the electronic
// filing form of that W-2 answers the state question and marks its details;
// the other W-2's form is left as it is.
TEST_F(EmploymentFormTest, AnImportedW2sStateAmountsAnswerItsStateQuestion)
{
    // Both rows have their Flag set, so neither counts as a first display and the panel marks
    // nothing on its own. Acme has no state amounts; Brill below has 900 from the prior year.
    Run("INSERT INTO [Form 352] ([Group Name],[Group ID],[Employer's Name],[Flag]) VALUES ('Wages',3521,'Acme',True)");
    Run("INSERT INTO [Form 352] ([Group Name],[Group ID],[Employer's Name],[State Wages - If Diff - P],[Flag]) "
        "VALUES ('Wages',3521,'Brill',900,True)");
    store->ProcessingInfo->FileFederalELF = true;
    Open();
    ASSERT_TRUE(form->ShowPanel(1)); // in use: it holds W-2s
    ChkCombo *employers = List(1).Combo();
    ASSERT_EQ(employers->ListCount(), 2);
    QStringList seen;
    // Each opening adds one line: window title, state answer, status of the state button and its
    // visibility. A value of 1 is Yes and Partial here, and 0 is unanswered and Blank.
    const auto look = [&seen](FormKit::DeclaredDetailForm &w2) {
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(w2.windowTitle())
                    .arg(w2.ControlAs<YesNo>("oppFirstState")->Value())
                    .arg(w2.ControlAs<PicCommand>("cmdFirstState")->DetailStatus())
                    .arg(w2.Control("cmdFirstState")->isVisibleTo(&w2) ? "shown" : "hidden");
        w2.OkButton()->click();
    };
    // The second W-2 is opened before the first, so an answer that leaked from Brill's form into
    // Acme's would show in the second line.
    QTest::keyClick(employers, Qt::Key_Down);
    WhenShown("frmELFW2", look);
    // The button is a composite control, so the click goes to its focus proxy, the inner widget
    // that takes the mouse.
    QTest::mouseClick(Get<PicCommand>("cmdFedInformation")->focusProxy(), Qt::LeftButton);
    QTest::keyClick(employers, Qt::Key_Up);
    WhenShown("frmELFW2", look);
    QTest::mouseClick(Get<PicCommand>("cmdFedInformation")->focusProxy(), Qt::LeftButton);
    // Brill's 900 gives Yes, Partial and a visible button. Acme stays at 0 and 0 with the button
    // hidden, although its form opened right after Brill's.
    EXPECT_EQ(seen, (QStringList{"W-2 Information - [Brill] 1 1 shown", "W-2 Information - [Acme] 0 0 hidden"}));
}

// The electronic filing form keeps its state answer per W-2: answered on
// the second W-2 and closed, it is there again when that W-2's form opens
// again, and the first W-2's form is left unanswered.
TEST_F(EmploymentFormTest, AW2sStateAnswerIsKeptForThatW2)
{
    // Neither W-2 has state amounts, so an answer seen later can come only from the one given in
    // the form.
    Run("INSERT INTO [Form 352] ([Group Name],[Group ID],[Employer's Name],[Flag]) VALUES ('Wages',3521,'Acme',True)");
    Run("INSERT INTO [Form 352] ([Group Name],[Group ID],[Employer's Name],[Flag]) VALUES ('Wages',3521,'Brill',True)");
    store->ProcessingInfo->FileFederalELF = true;
    Open();
    ASSERT_TRUE(form->ShowPanel(1));
    // The helper opens the form three times: on Brill to answer Yes, on Brill again to read the
    // answer, then on Acme. Only the last two openings are described, which gives two entries.
    const QStringList seen = AnswerOnSecondItemThenLook(1, "cmdFedInformation", "frmELFW2", "oppFirstState",
                                                        [](FormKit::DeclaredDetailForm &w2) {
        return QString::number(w2.ControlAs<YesNo>("oppFirstState")->Value());
    });
    EXPECT_EQ(seen, (QStringList{"W-2 Information - [Brill] 1", "W-2 Information - [Acme] 0"}));
}

// Each W-2 form carries the statement's caption frame.
TEST_F(EmploymentFormTest, EachW2FormCarriesTheStatementsCaptionFrame)
{
    Open();
    UsePanel("oppReceiveW2", 1);
    QStringList seen;
    // A label counts only when it is visible and a direct child of fraW2Caption. One that is
    // missing, hidden or placed elsewhere shortens the joined text, so the final comparison shows
    // which form lacks what.
    const auto caption = [&seen](FormKit::DeclaredDetailForm &w2) {
        QStringList texts;
        for (const char *name : {"lblW2Statement", "lblW2Form", "lblW2Year"}) {
            auto *label = w2.findChild<QLabel *>(QLatin1String(name));
            if (label && label->isVisible() && label->parentWidget() == w2.Frame(QStringLiteral("fraW2Caption")))
                texts << label->text();
        }
        seen << w2.objectName() + QStringLiteral(": ") + texts.join(QStringLiteral(" / "));
    };
    WhenShown("frmRegW2", [&](FormKit::DeclaredDetailForm &w2) {
        caption(w2);
        // Cancel closes the regular form without entering anything; only its caption matters here.
        w2.CancelButton()->click();
    });
    Get<PicCommand>("cmdFedInformation")->SetValue(true);
    store->ProcessingInfo->FileFederalELF = true;
    WhenShown("frmELFW2", [&](FormKit::DeclaredDetailForm &w2) {
        caption(w2);
        // The state button is hidden until this question is Yes, so the answer must come before
        // the button is used.
        Answer(w2.ControlAs<YesNo>("oppFirstState"), true);
        // This handler is set up inside the other one because the state form opens on top of the
        // W-2 form, which stays open until the state form has closed.
        WhenShown("frmPlState", [&](FormKit::DeclaredDetailForm &state) {
            caption(state);
            state.OkButton()->click();
        });
        w2.ControlAs<PicCommand>("cmdFirstState")->SetValue(true);
        w2.OkButton()->click();
    });
    Get<PicCommand>("cmdFedInformation")->SetValue(true);
    // The entries stand in the order the forms opened. The state form comes last because the W-2
    // form's caption was noted before its button was pressed.
    EXPECT_EQ(seen, (QStringList{"frmRegW2: Wage and Tax Statement / W-2 / 2001",
                                 "frmELFW2: Wage and Tax Statement / W-2 / 2001",
                                 "frmPlState: Wage and Tax Statement / W-2 / 2001"}));
}

// The amount depends on its question: Yes shows it, and No both hides it and throws its value
// away.
TEST_F(EmploymentFormTest, StockOptionAmountShowsOnlyWhileItsQuestionIsYes)
{
    Open();
    UsePanel("oppReceiveW2", 1);
    auto *amount = Get<CurrencyBox>("sicrStockAmount");
    EXPECT_FALSE(amount->isVisibleTo(form));
    Answer(Get<YesNo>("oppStockOptions"), true);
    EXPECT_TRUE(amount->isVisibleTo(form));
    // The amount is entered so that the No below has something to clear; with an empty box the
    // null check at the end would prove nothing.
    amount->SetValue(Variant(Currency::fromLong(300)));
    Answer(Get<YesNo>("oppStockOptions"), false);
    EXPECT_FALSE(amount->isVisibleTo(form));
    // The value must be null, not only out of sight, or a hidden 300 would stay with the W-2.
    EXPECT_TRUE(amount->Value().isNull());
}

// Three questions share one details button. It shows while one of them is Yes, it blocks the last
// Yes from being withdrawn while it holds data, and three No answers bring up the Schedule H
// message.
TEST_F(EmploymentFormTest, HouseholdQuestionsShowTheDetailsAndAllNoSaysNoScheduleH)
{
    Open();
    UsePanel("oppHouseEmp", 7);
    auto *details = Get<PicCommand>("cmdHouseEmp");
    EXPECT_FALSE(details->isVisibleTo(form));
    Answer(Get<YesNo>("oppPaidEmp(0)"), true);
    EXPECT_TRUE(details->isVisibleTo(form));

    // With data behind the button, leaving no question at Yes is refused.
    details->SetDetailStatus(KivControls::Partial);
    script.answer(vbOK);
    // Question 0 is the only one at Yes, so this No would leave none and hide a button that holds
    // data. That is why it is refused and put back to Yes.
    Answer(Get<YesNo>("oppPaidEmp(0)"), false);
    EXPECT_EQ(script.shown().back().text, QStringLiteral("Please go to the Household Employee detail form and delete all entries."));
    EXPECT_EQ(Get<YesNo>("oppPaidEmp(0)")->Value(), KivControls::Yes);

    details->SetDetailStatus(KivControls::Blank);
    Answer(Get<YesNo>("oppPaidEmp(0)"), false);
    Answer(Get<YesNo>("oppPaidEmp(1)"), false);
    // The reply is queued only now because the first two No answers raise no message: the Schedule
    // H notice waits until the last of the three questions is No.
    script.answer(vbOK);
    Answer(Get<YesNo>("oppPaidEmp(2)"), false);
    EXPECT_EQ(script.shown().back().text,
              QStringLiteral("Answering 'NO' to all questions means a Schedule H is not required for this employee."));
    EXPECT_FALSE(details->isVisibleTo(form));
}

// A single return hides the owner choice and a joint one shows it. The list offers Joint only
// where the item can belong to both, and the choice is stored as a code, not as the name shown.
TEST_F(EmploymentFormTest, OwnerCombosShowOnAJointReturnAndKeepTheOwnersCode)
{
    Open();
    UsePanel("oppReceiveW2", 1);
    EXPECT_FALSE(Get<QComboBox>("cmbTSWages")->isVisibleTo(form)); // single: no owner to choose
    registrations[1]->Unload();
    form = nullptr;

    // The filing status changes with the form unloaded, so the next Open builds the owner lists
    // from the new names and status.
    store->SetTpName("Pat", "Doe");
    store->SetSpName("Lee", "Doe");
    store->SetFilingStatus(2);
    Open();
    ASSERT_TRUE(form->ShowPanel(1));
    auto *owner = Get<QComboBox>("cmbTSWages");
    EXPECT_TRUE(owner->isVisibleTo(form));
    EXPECT_EQ(owner->itemText(1), QStringLiteral("Lee"));
    EXPECT_EQ(owner->findText(QStringLiteral("Joint")), -1); // a W-2 is one person's
    // Index 1 is Lee, the spouse, as checked above, so the code expected in the file is S.
    owner->setCurrentIndex(1);
    UsePanel("oppMovingExp", 5);
    // A move can belong to both spouses, so its list does contain Joint.
    EXPECT_NE(Get<QComboBox>("cmbTSJMove")->findText(QStringLiteral("Joint")), -1);
    // The choice is read back only after unloading, by which time the form has written it to the
    // file.
    registrations[1]->Unload();
    form = nullptr;
    EXPECT_EQ(Column("SELECT [TS] FROM [Form 352]"), QStringList{"S"});
}

// Opening and closing the employee form with nothing entered for this year must leave the button
// Partial when the only amount is last year's.
TEST_F(EmploymentFormTest, AHouseholdEmployeeWithPriorYearAmountsOnlyClosesPartial)
{
    // The X in the cash wage column is what makes the details button visible without a question
    // being answered in this test. The only amount, 5200, is in a prior-year column.
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[Employee Name],[X if pd cash wage over 1000],"
        "[Wage subject SS - P],[Flag],[Proformaed]) VALUES ('Household Employee',3431,1,'Sam','X',5200,True,True)");
    Open();
    ASSERT_TRUE(form->ShowPanel(7));
    auto *details = Get<PicCommand>("cmdHouseEmp");
    ASSERT_TRUE(details->isVisibleTo(form));
    // The checks inside a handler run only if the form really opens. Without this flag, a form
    // that never appeared would let them be skipped unnoticed.
    bool shown = false;
    WhenShown("frmHouseEmp", [&](FormKit::DeclaredDetailForm &employee) {
        shown = true;
        EXPECT_EQ(employee.windowTitle(), QStringLiteral("Household Employee Information - [Sam]"));
        EXPECT_TRUE(employee.Control(QStringLiteral("lblPriorYearAmount"))->isVisibleTo(&employee));
        // The prior-year label follows the field that has the focus. The window is made active and
        // the events are processed so that the focus change takes effect before the label is read.
        QApplication::setActiveWindow(&employee);
        employee.ControlAs<QWidget>(QStringLiteral("sicrCurrent(0)"))->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(employee.ControlAs<QLabel>(QStringLiteral("lblPriorYearAmount"))->text(), QStringLiteral("5,200"));
        employee.OkButton()->click(); // nothing entered this year
    });
    details->SetValue(true);
    EXPECT_TRUE(shown);
    EXPECT_EQ(details->DetailStatus(), KivControls::Partial);
}

// An employee's state unemployment rows mark the state details Partial and
// answer their question Yes as the form opens, over the No kept for the
// employee before the rows came.
TEST_F(EmploymentFormTest, AHouseholdEmployeesStateUnemploymentRowsShowAsTheFormOpens)
{
    // The employee starts with no state rows, so the No given in the first opening is a real
    // answer kept for Sam, not a default.
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[Employee Name],[X if pd cash wage over 1000],[Flag]) "
        "VALUES ('Household Employee',3431,1,'Sam','X',True)");
    Open();
    ASSERT_TRUE(form->ShowPanel(7));
    auto *details = Get<PicCommand>("cmdHouseEmp");
    ASSERT_TRUE(details->isVisibleTo(form));
    WhenShown("frmHouseEmp", [](FormKit::DeclaredDetailForm &employee) {
        Answer(employee.ControlAs<YesNo>(QStringLiteral("oppStatePaid")), false);
        employee.OkButton()->click();
    });
    details->SetValue(true);

    // The row is written straight to the file while the category form stays open. The next opening
    // of the employee form has to read the rows anew to notice it.
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[State]) VALUES ('FUTA',3432,1,'OH')");
    bool shown = false;
    WhenShown("frmHouseEmp", [&](FormKit::DeclaredDetailForm &employee) {
        shown = true;
        auto *state = employee.ControlAs<PicCommand>(QStringLiteral("cmdStateUnemployment"));
        EXPECT_EQ(state->DetailStatus(), KivControls::Partial);
        // The No given in the first opening must give way, since the file now holds a state row
        // for this employee.
        EXPECT_EQ(employee.ControlAs<YesNo>(QStringLiteral("oppStatePaid"))->Value(), KivControls::Yes);
        EXPECT_TRUE(state->isVisibleTo(&employee));
        employee.OkButton()->click();
    });
    details->SetValue(true);
    EXPECT_TRUE(shown);
}

// The state rate period is a month and a year: the year typed is kept,
// typed in four digits or two, with or without the slash (shown in two
// where two read back as that year).
TEST_F(EmploymentFormTest, TheStateRatePeriodKeepsTheYearTyped)
{
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[Employee Name],[X if pd cash wage over 1000],[Flag]) "
        "VALUES ('Household Employee',3431,1,'Sam','X',True)");
    Open();
    ASSERT_TRUE(form->ShowPanel(7));
    auto *details = Get<PicCommand>("cmdHouseEmp");
    bool typed = false;
    WhenShown("frmHouseEmp", [&](FormKit::DeclaredDetailForm &employee) {
        Answer(employee.ControlAs<YesNo>(QStringLiteral("oppStatePaid")), true);
        // The sheet opens from within the employee form, so its handler is set up there, before
        // the state button is pressed.
        EngineTest::WhenSheetShown([&](frmGenericSS &sheet) {
            typed = true;
            Spread &grid = *sheet.ss;
            // Row 1 types both periods without a slash: 122001 is shown as 12/01 and 012001 as
            // 01/01. In row 2, 062010 keeps four digits as 06/2010, because 10 would not read back
            // as 2010, while 01/2001 typed with its slash becomes 01/01.
            const char *periods[][2] = {{"122001", "012001"}, {"062010", "01/2001"}};
            for (int row = 1; row <= 2; ++row) {
                // Column 2 takes the reporting number, R1 or R2, which later identifies the row.
                // Each Tab then moves on, first to the start of the period and then to its end.
                SpreadKeys::TypeAt(grid, row, 2, QStringLiteral("R%1").arg(row));
                SpreadKeys::Press(grid, Qt::Key_Tab);
                SpreadKeys::Type(grid, QLatin1String(periods[row - 1][0]));
                SpreadKeys::Press(grid, Qt::Key_Tab);
                SpreadKeys::Type(grid, QLatin1String(periods[row - 1][1]));
                // The last Tab leaves the cell, so the period typed there is taken over before OK
                // is clicked.
                SpreadKeys::Press(grid, Qt::Key_Tab);
            }
            QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
        });
        employee.ControlAs<PicCommand>(QStringLiteral("cmdStateUnemployment"))->SetValue(true);
        employee.OkButton()->click();
    });
    details->SetValue(true);
    EXPECT_TRUE(typed);
    // No message may have come up, so every period typed was accepted. If one did, its text is
    // printed with the failure.
    EXPECT_TRUE(script.shown().isEmpty()) << script.shown().value(0).text.toStdString();
    EXPECT_EQ(Column("SELECT [State Reporting Number] & ':' & [St Exp - From] & '-' & [St Exp - To] FROM [Form 343] "
                     "WHERE [Group Name] = 'FUTA' ORDER BY [State Reporting Number]"),
              (QStringList{"R1:12/01-01/01", "R2:06/2010-01/01"}));
}

// The state unemployment answer is kept per household employee (the other
// employee's rows answer its own).
TEST_F(EmploymentFormTest, AHouseholdEmployeesStateUnemploymentAnswerIsKeptForThatEmployee)
{
    // Sam is Entity 1 and owns the FUTA row below; Ann is Entity 2 and has none. Sam's answer
    // should come from his row and Ann's only from the Yes given in her form.
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[Employee Name],[X if pd cash wage over 1000],[Flag]) "
        "VALUES ('Household Employee',3431,1,'Sam','X',True)");
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[Employee Name],[X if pd cash wage over 1000],[Flag]) "
        "VALUES ('Household Employee',3431,2,'Ann','X',True)");
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[State]) VALUES ('FUTA',3432,1,'OH')");
    Open();
    ASSERT_TRUE(form->ShowPanel(7));
    // The helper answers Yes for Ann, the second in the list, then reopens her form and Sam's.
    const QStringList seen = AnswerOnSecondItemThenLook(7, "cmdHouseEmp", "frmHouseEmp", "oppStatePaid",
                                                        [](FormKit::DeclaredDetailForm &employee) {
        return QStringLiteral("%1 %2")
            .arg(employee.ControlAs<YesNo>("oppStatePaid")->Value())
            .arg(employee.ControlAs<PicCommand>("cmdStateUnemployment")->DetailStatus());
    });
    // Ann's Yes is kept although she has no rows, so her button stays Blank (1 0). Sam was never
    // asked, yet his row gives Yes and Partial (1 1).
    EXPECT_EQ(seen, (QStringList{"Household Employee Information - [Ann] 1 0",
                                 "Household Employee Information - [Sam] 1 1"}));
}

// The foreign move mark is a hidden field that follows the storage fees: an amount of 250 sets it
// to X, and an amount of 0 clears it again, so a corrected entry does not leave the mark behind.
TEST_F(EmploymentFormTest, StorageFeesMarkAForeignMove)
{
    Open();
    UsePanel("oppMovingExp", 5);
    auto *fees = Get<CurrencyBox>("sicrStoreFees");
    fees->SetValue(Variant(Currency::fromLong(250)));
    EXPECT_EQ(Get<QLineEdit>("hdntxtForeignMove")->text(), QStringLiteral("X"));
    fees->SetValue(Variant(Currency::fromLong(0)));
    EXPECT_EQ(Get<QLineEdit>("hdntxtForeignMove")->text(), QString());
}

// Expenses are entered per qualifying person, so the button brings up a message instead of the
// form while neither the Personal category nor this one has a dependent.
TEST_F(EmploymentFormTest, ChildCarePersonsNeedAQualifyingPersonFirst)
{
    Open();
    UsePanel("oppChildCare", 6);
    // Showing the panel makes only the General Information row, so no person exists when the
    // button is pressed.
    EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 311]"), QStringList{"General Information"});
    script.answer(vbOK);
    Get<PicCommand>("cmdCarePersons")->SetValue(true);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("No qualifed persons currently exist.  Dependents on the Personal "
                                                     "Category or dependents entered above have to exist before entering expenses."));
}

// The child care panel clicked open makes its one row (none when the file
// holds it), the focus starts on the providers' button, and an amount typed
// after Tab is kept in that row; shown again, it makes no second row.
TEST_F(EmploymentFormTest, TheChildCarePanelShownMakesItsOneRowAndTypingLandsInIt)
{
    // The first case starts with an empty table and the second with a row that already holds 120.
    // After typing, both must end with the same single row holding 300.
    const struct {
        const char *held; // the file's row before, with its forfeited benefits
        QStringList shown;
        QStringList kept;
    } cases[] = {
        {nullptr, {"General Information/"}, {"General Information/300"}},
        {"120", {"General Information/120"}, {"General Information/300"}},
    };
    const QString rows = QStringLiteral(
        "SELECT [Group Name] & '/' & [Employer provided DCB fofeited] FROM [Form 311] ORDER BY [Group Name]");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.held ? c.held : "none");
        // In the second round the form of the first is still loaded. It is unloaded before the
        // table is emptied, so that it cannot write its row back afterwards.
        if (form)
            registrations[Employment]->Unload();
        Run("DELETE * FROM [Form 311]");
        if (c.held)
            Run(QStringLiteral("INSERT INTO [Form 311] ([Group Name],[Group ID],[Entity],[Employer provided DCB fofeited]) "
                               "VALUES ('General Information',3111,3,%1)")
                    .arg(QLatin1String(c.held)));
        Open();
        ASSERT_TRUE(form->ShowPanel(0));
        // The row already in the file may have answered the question, so Yes is given only when it
        // is not there yet.
        if (Get<YesNo>(QStringLiteral("oppChildCare"))->Value() != KivControls::Yes)
            EngineTest::Answer(Get<YesNo>(QStringLiteral("oppChildCare")), true);
        // A real click on the tab is used instead of ShowPanel, because the test is about where
        // the focus goes when a user opens the panel.
        ClickTab(form->tabCategory(), 6);
        ASSERT_EQ(form->tabCategory()->ActiveTab(), 6);
        // In the first case the row exists with no amount. Null joined with & gives an empty
        // string, hence the bare slash at the end.
        EXPECT_EQ(Column(rows), c.shown);
        EXPECT_EQ(QApplication::focusWidget(), Get<PicCommand>(QStringLiteral("cmdCareProviders"))->focusProxy());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Get<CurrencyBox>(QStringLiteral("sicrForfeitedBenefits"))->focusProxy());
        // In the second case the field holds 120 when the focus arrives. The typed 300 must
        // replace it, not be added to its digits.
        QTest::keyClicks(QApplication::focusWidget(), "300");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Leaving the panel and coming back gives it a second chance to make a row. The comparison
        // after the save fails if there are two.
        ClickTab(form->tabCategory(), 0);
        ClickTab(form->tabCategory(), 6);
        form->UpdateData(true);
        EXPECT_EQ(Column(rows), c.kept);
    }
}

// A panel's question can go back to No only while nothing has been entered in the panel, and
// unsaved typing counts as entered. A row the panel made for itself does not count and is deleted
// with the answer.
TEST_F(EmploymentFormTest, APanelQuestionLeavesYesOnlyWhileItsPanelHoldsNoData)
{
    Open();
    UsePanel("oppReceiveW2", 1);
    Type(QStringLiteral("txtEmployerName"), QStringLiteral("Acme")); // typed, not yet saved
    ASSERT_TRUE(form->ShowPanel(0));
    script.answer(vbOK);
    Answer(Get<YesNo>("oppReceiveW2"), false);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Please go to the Employment (W-2) panel and delete all data before changing this answer."));
    // The question is back at Yes, and the typed name below is untouched by the refused change.
    EXPECT_EQ(Get<YesNo>("oppReceiveW2")->Value(), KivControls::Yes);
    EXPECT_EQ(Get<QLineEdit>("txtEmployerName")->text(), QStringLiteral("Acme"));
    form->UpdateData(false);
    registrations[1]->Unload(); // the typed name is kept
    form = nullptr;
    // The name is read only after the form has been unloaded, which shows that the refusal did not
    // cost the user the unsaved text.
    EXPECT_EQ(Column("SELECT [Employer's Name] FROM [Form 352]"), QStringList{"Acme"});
    Open();

    // A move with nothing entered goes with its answer.
    UsePanel("oppMovingExp", 5);
    // Showing panel 5 has already made a row for the move, so the No below has something to
    // delete.
    ASSERT_TRUE(form->ShowPanel(0));
    Answer(Get<YesNo>("oppMovingExp"), false);
    // The count is still the one message of the W-2 refusal: this No went through without a
    // question or a warning.
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(Get<YesNo>("oppMovingExp")->Value(), KivControls::No);
    EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 136]").isEmpty());
}

// A person brought over from last year is bound to a dependent: the form shows the name but does
// not let it be changed, and shows last year's expenses beside it.
TEST_F(EmploymentFormTest, APriorYearQualifyingPersonKeepsItsPersonAndShowsLastYearsExpenses)
{
    // The persons row below refers to Ann by Dependent Number 1, not by name. The group IDs come
    // from the store, so the rows land in the groups this file uses.
    Run(QStringLiteral("INSERT INTO [Form 101] ([Group Name],[Group ID],[First Name],[Dependent Number]) "
                       "VALUES ('Dependents',%1,'Ann',1)")
            .arg(store->GetGroupID(101, QStringLiteral("Dependents"))));
    Run(QStringLiteral("INSERT INTO [Form 311] ([Group Name],[Group ID],[Entity]) VALUES ('General Information',%1,1)")
            .arg(store->GetGroupID(311, QStringLiteral("General Information"))));
    // Proformaed is what makes this a prior-year person, and the 1500 is the amount the form later
    // shows as 1,500.
    Run(QStringLiteral("INSERT INTO [Form 311] ([Group Name],[Group ID],[Entity],[Dependent Number],[Prior Year],[Proformaed]) "
                       "VALUES ('Persons',%1,1,1,1500,True)")
            .arg(store->GetGroupID(311, QStringLiteral("Persons"))));
    Open();
    UsePanel("oppChildCare", 6);
    bool shown = false;
    WhenShown("frmPersons", [&](FormKit::DeclaredDetailForm &persons) {
        shown = true;
        auto *person = persons.ControlAs<QComboBox>(QStringLiteral("cmbPerson"));
        EXPECT_EQ(person->currentText(), QStringLiteral("Ann"));
        EXPECT_FALSE(person->isEnabled());
        // The label names the year before the 2001 that the W-2 forms show in their caption.
        EXPECT_EQ(persons.ControlAs<QLabel>(QStringLiteral("lblPriorLbl"))->text(), QStringLiteral("Qualified expenses in 2000:"));
        EXPECT_TRUE(persons.ControlAs<QLabel>(QStringLiteral("lblPriorLbl"))->isVisibleTo(&persons));
        EXPECT_EQ(persons.ControlAs<QLabel>(QStringLiteral("lblPrior"))->text(), QStringLiteral("1,500"));
        persons.OkButton()->click();
    });
    Get<PicCommand>("cmdCarePersons")->SetValue(true);
    EXPECT_TRUE(shown);
}

// Closed untouched, the provider the form made goes again; a named one stays.
TEST_F(EmploymentFormTest, AProviderLeftBlankGoesAndANamedOneStays)
{
    Open();
    UsePanel("oppChildCare", 6);
    auto *providers = Get<PicCommand>("cmdCareProviders");
    // The first round types nothing and the second a name. The blank round comes first so that its
    // result, no row at all, cannot be confused with the named provider.
    for (const char *typed : {"", "Kinder Care"}) {
        SCOPED_TRACE(typed);
        bool shown = false;
        WhenShown("frmProvider", [&](FormKit::DeclaredDetailForm &provider) {
            shown = true;
            // The keys are sent to the focused widget, so the provider form must be the active
            // window before typing starts.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&provider));
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::mouseClick(provider.OkButton(), Qt::LeftButton);
        });
        providers->SetValue(true);
        EXPECT_TRUE(shown);
        // Joining with an empty string turns a missing name into a blank text. A provider row left
        // behind without a name would therefore show up as one entry and fail the first round.
        EXPECT_EQ(Column("SELECT [Care Provider Name] & '' FROM [Form 311] WHERE [Group Name] = 'Providers'"),
                  *typed ? QStringList{QString::fromLatin1(typed)} : QStringList{});
    }
    EXPECT_EQ(providers->DetailStatus(), KivControls::Partial);
}

// The graph needs at least two W-2s to compare. The amounts are picked at the edge of the number
// format: 49,999 is written in full, while 50,000 is shortened to 50.0 K.
TEST_F(EmploymentFormTest, WagesPieOfTwoEmployers)
{
    Run("INSERT INTO [Form 352] ([Group Name],[Group ID],[Employer's Name],[Taxable Wages],[Flag]) VALUES ('Wages',3521,'A',49999,True)");
    Open();
    ASSERT_TRUE(form->ShowPanel(1));
    EXPECT_FALSE(Graphs()); // one W-2: no graph
    Run("INSERT INTO [Form 352] ([Group Name],[Group ID],[Employer's Name],[Taxable Wages],[Flag]) VALUES ('Wages',3521,'B',50000,True)");
    // The second W-2 went straight into the file, so the form is unloaded and opened again to read
    // both.
    registrations[1]->Unload();
    form = nullptr;
    Open();
    ASSERT_TRUE(form->ShowPanel(1));
    EXPECT_TRUE(Graphs());

    bool shown = false;
    // ShowGraph does not return until its window is closed, so the checks are put on a timer that
    // fires once the window's event loop runs. The last of them closes the window and lets
    // ShowGraph return.
    QTimer::singleShot(0, [&] {
        frmGraphs *window = frmGraphs::Instance();
        shown = true;
        EXPECT_EQ(window->Title(), QStringLiteral("Percentage of Income by Employer"));
        EXPECT_EQ(window->lblTotal->text(), QStringLiteral("Total Wages = $99,999"));
        ASSERT_EQ(window->Entries().Count(), 2);
        // Entries are counted from 1, so Amount(1) is employer A with 49,999.
        EXPECT_EQ(QStringLiteral("($") + GraphDrawing::FormatAmount(window->Entries().Amount(1)) + QLatin1Char(')'),
                  QStringLiteral("($49,999)"));
        EXPECT_EQ(QStringLiteral("($") + GraphDrawing::FormatAmount(window->Entries().Amount(2)) + QLatin1Char(')'),
                  QStringLiteral("($50.0 K)"));
        // 49,999 of 99,999 is 49.9995 percent, which rounds to 50.
        EXPECT_EQ(qRound(100.0 * window->Entries().Amount(1).toDouble() / window->Entries().Total().toDouble()), 50);
        window->cmdClose->click();
    });
    form->ShowGraph();
    EXPECT_TRUE(shown);
}

// Every description and amount sheet of the category, for an item of the
// client's own and one from the accountant's data: canned lines with locked
// descriptions, a locked blank line and heading below them, and for the
// accountant's item a locked prior-year column. Typed with Tab from the next
// to last canned line across into the client's first own line, and with
// Enter down the amount column, every amount is stored on the line typed for
// it, last year's amounts are kept and no locked cell takes a key.
struct EmploymentSheet {
    const char *name;
    const char *gate;
    int panel;
    const char *item; // the business, farm or employee expense row (entity 4), {P} its prior-year flag
    const char *question, *button;
    // The number completes the table name, so 171 means the table Form 171.
    int form;
    const char *group;
    // The number of canned lines, from which the sheet rows are worked out. With 2, rows 1 and 2
    // are canned, row 3 is the locked blank line, row 4 the heading and row 5 the client's first
    // own line.
    int canned;
    int cannedIds[2], ownId; // the last two canned lines' group IDs, the client's lines'
    // Set when last year's amounts exist: the item is inserted as a prior-year one, and the last
    // two canned lines get a Prior Year of 5.
    bool prior;
};

// GoogleTest finds this function through the parameter's type and prints the sheet's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const EmploymentSheet &sheet, std::ostream *out) { *out << sheet.name; }

// Joining the form fixture with the parameter interface gives every parameterized test the opened
// client file as well as its sheet.
class EmploymentSheetKeysTest : public EmploymentFormTest, public ::testing::WithParamInterface<EmploymentSheet> {
protected:
    // What is typed into a line (0: the next to last canned, 2: the client's
    // own), distinct for each way of typing.
    static QString Typed(int line, bool enter) { return QString::number((enter ? 1000 : 0) + 100 * (line + 1)); }

    // The rows expected in the file, as group ID, description, amount and prior year. For
    // BusinessIncomePriorYear typed with Tab they are 17102||100|5, 17103||200|5 and
    // 17104|Line|300|. Canned lines store no description, and the client's own line has no
    // prior-year amount.
    QStringList Expected(const EmploymentSheet &s, bool enter)
    {
        QStringList lines;
        for (int line = 0; line < 3; ++line)
            lines << (line == 2 ? QStringLiteral("%1|Line|%2|").arg(s.ownId).arg(Typed(line, enter))
                                : QStringLiteral("%1||%2|%3").arg(s.cannedIds[line]).arg(Typed(line, enter),
                                                                                        s.prior ? "5" : ""));
        return lines;
    }
};

// One sheet is opened twice, typed through with Tab and then with Enter, and the file is compared
// after each pass. The Enter amounts are 1000 higher, so values left over from the first pass
// cannot pass for those of the second.
TEST_P(EmploymentSheetKeysTest, TabAndEnterPassOverTheLockedCellsToTheClientsOwn)
{
    const EmploymentSheet &s = GetParam();
    // The placeholder is filled in from the prior flag, so the same insert serves the client's own
    // item and the accountant's.
    Run(QString::fromLatin1(s.item).replace(QLatin1String("{P}"), s.prior ? QLatin1String("True") : QLatin1String("False")));
    if (s.prior)
        for (int id : s.cannedIds)
            Run(QStringLiteral("INSERT INTO [Form %1] ([Group Name],[Group ID],[Entity],[Prior Year]) VALUES ('%2',%3,4,5)")
                    .arg(s.form)
                    .arg(QLatin1String(s.group))
                    .arg(id));
    Open();
    // The item's row answers the panel's question.
    ASSERT_TRUE(form->ShowPanel(s.panel));
    auto *question = Get<YesNo>(QLatin1String(s.question));
    // The prior-year rows may have answered the question already on first display, so Yes is given
    // only where it is missing.
    if (question->Value() != KivControls::Yes)
        Answer(question, true);
    // For two canned lines, first is row 1, the next to last canned line, and free is row 5, past
    // the locked blank row 3 and heading row 4.
    const int first = s.canned - 1, free = s.canned + 3;
    const QString stored = QStringLiteral("SELECT [Group ID] & '|' & [Description] & '|' & [Amount] & '|' & [Prior Year] "
                                          "FROM [Form %1] WHERE [Entity] = 4 AND [Group Name] = '%2' ORDER BY [Group ID]")
                               .arg(s.form)
                               .arg(QLatin1String(s.group));

    // Typing starts in the amount column, 2. Two Tabs carry the run over both canned amounts, then
    // past the locked rows to the own line's description, where Line is typed, and on to its
    // amount. It ends on the row after that, in column 1.
    EngineTest::TypeIntoSheet({{first, 2, Qt::Key_Tab, {Typed(0, false), Typed(1, false), "Line", Typed(2, false)}, free + 1, 1}});
    Get<PicCommand>(QLatin1String(s.button))->SetValue(true);
    EXPECT_EQ(Column(stored), Expected(s, false));

    // Enter stays in column 2, so only three amounts are typed and the run ends one row below the
    // own line in the same column. The description Line is not typed again; it must survive from
    // the first pass.
    EngineTest::TypeIntoSheet({{first, 2, Qt::Key_Return, {Typed(0, true), Typed(1, true), Typed(2, true)}, free + 1, 2}});
    Get<PicCommand>(QLatin1String(s.button))->SetValue(true);
    EXPECT_EQ(Column(stored), Expected(s, true));
}

// A household employee from the prior year: the state unemployment sheet
// shows last year's taxable wages locked after this year's. Tab from the
// taxable wages goes on to the next row's state, Enter down the taxable
// wages stays in the column; each value is stored in its row, last year's
// wages are kept and no locked cell takes a key.
TEST_F(EmploymentFormTest, StateUnemploymentKeysPassOverLastYearsTaxableWages)
{
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[Employee Name],[X if pd cash wage over 1000],[Flag],"
        "[Proformaed]) VALUES ('Household Employee',3431,1,'Sam','X',True,True)");
    // The row holds only last year's wages of 5, so this year's column starts empty and whatever
    // appears in it was typed here.
    Run("INSERT INTO [Form 343] ([Group Name],[Group ID],[Entity],[State Reporting Number],[Taxable Wages - P]) "
        "VALUES ('FUTA',3432,1,'R1',5)");
    Open();
    ASSERT_TRUE(form->ShowPanel(7));
    // Both runs go through the employee form, which opens and closes within the call. The runs may
    // therefore be captured by reference, as they outlive the handler that uses them.
    const auto typeInto = [this](const std::vector<EngineTest::KeyRun> &runs) {
        WhenShown("frmHouseEmp", [&runs](FormKit::DeclaredDetailForm &employee) {
            auto *paid = employee.ControlAs<YesNo>(QStringLiteral("oppStatePaid"));
            // The existing state row can answer this question as the form opens, so it is answered
            // only when it is not already Yes.
            if (paid->Value() != KivControls::Yes)
                Answer(paid, true);
            EngineTest::TypeIntoSheet(runs);
            employee.ControlAs<PicCommand>(QStringLiteral("cmdStateUnemployment"))->SetValue(true);
            employee.OkButton()->click();
        });
        Get<PicCommand>("cmdHouseEmp")->SetValue(true);
    };
    const QString stored = QStringLiteral("SELECT [State Reporting Number] & '|' & [Taxable Wages] & '|' & "
                                          "[Taxable Wages - P] FROM [Form 343] WHERE [Group Name] = 'FUTA' "
                                          "ORDER BY [State Reporting Number]");

    // The run starts at the taxable wages in row 1, column 7. After 110, Tab skips the locked
    // column to the state of row 2, which is left empty; the next Tab reaches column 2, where R2
    // is typed, and the last one ends in column 3.
    typeInto({{1, 7, Qt::Key_Tab, {"110", "", "R2"}, 2, 3}});
    EXPECT_EQ(Column(stored), (QStringList{"R1|110|5", "R2||"}));
    // Enter goes straight down column 7: 1110 in row 1, 1120 in row 2, ending in row 3. R2, made
    // by the Tab run, receives its first wages here.
    typeInto({{1, 7, Qt::Key_Return, {"1110", "1120"}, 3, 7}});
    EXPECT_EQ(Column(stored), (QStringList{"R1|1110|5", "R2|1120|"}));
}

// Each of these items uses Entity 4, the Entity that the prior-year rows and the final query of
// the sheet test rely on. The placeholder {P} is replaced there with True or False.
const char *const kBusiness = "INSERT INTO [Form 171] ([Group Name],[Group ID],[Entity],[Business Name],[Proformaed]) "
                              "VALUES ('General Information',17101,4,'Shop',{P})";
const char *const kFarm = "INSERT INTO [Form 231] ([Group Name],[Group ID],[Entity],[Proformaed]) "
                          "VALUES ('General Information',23101,4,{P})";
// A General row with Attachment Code 5 has the same form as the one the occupation panel makes for
// a new item.
const char *const kEmployeeExpenses = "INSERT INTO [Form 138] ([Group Name],[Group ID],[Entity],[Attachment Code],"
                                      "[Proformaed]) VALUES ('General',13801,4,5,{P})";

// Each sheet appears twice, without and with last year's amounts. The client's own group ID
// follows directly on the last canned one, as 17104 after 17102 and 17103, so ordering by group ID
// puts the own line last. The names become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    EverySheet, EmploymentSheetKeysTest,
    ::testing::Values(
        EmploymentSheet{"BusinessIncome", "oppBusinessIncome", 2, kBusiness, "oppCIncome", "cmdCIncome", 171, "Other Income",
                        2, {17102, 17103}, 17104, false},
        EmploymentSheet{"BusinessIncomePriorYear", "oppBusinessIncome", 2, kBusiness, "oppCIncome", "cmdCIncome", 171,
                        "Other Income", 2, {17102, 17103}, 17104, true},
        EmploymentSheet{"CostOfGoodsSold", "oppBusinessIncome", 2, kBusiness, "oppCOGS", "cmdCCostofGoodsSold", 171,
                        "Cost of goods sold", 5, {17108, 17109}, 17110, false},
        EmploymentSheet{"CostOfGoodsSoldPriorYear", "oppBusinessIncome", 2, kBusiness, "oppCOGS", "cmdCCostofGoodsSold", 171,
                        "Cost of goods sold", 5, {17108, 17109}, 17110, true},
        EmploymentSheet{"BusinessExpenses", "oppBusinessIncome", 2, kBusiness, "oppCExpenses", "cmdCExpenses", 172,
                        "Expenses", 21, {17220, 17221}, 17222, false},
        EmploymentSheet{"BusinessExpensesPriorYear", "oppBusinessIncome", 2, kBusiness, "oppCExpenses", "cmdCExpenses", 172,
                        "Expenses", 21, {17220, 17221}, 17222, true},
        EmploymentSheet{"FarmIncome", "oppFarmIncome", 3, kFarm, "oppFOtherIncome", "cmdFOtherIncome", 231, "Other Income",
                        8, {23109, 23110}, 23111, false},
        EmploymentSheet{"FarmIncomePriorYear", "oppFarmIncome", 3, kFarm, "oppFOtherIncome", "cmdFOtherIncome", 231,
                        "Other Income", 8, {23109, 23110}, 23111, true},
        EmploymentSheet{"FarmExpenses", "oppFarmIncome", 3, kFarm, "oppFExpense", "cmdFExpense", 232, "Expenses", 23,
                        {23222, 23223}, 23224, false},
        EmploymentSheet{"FarmExpensesPriorYear", "oppFarmIncome", 3, kFarm, "oppFExpense", "cmdFExpense", 232, "Expenses",
                        23, {23222, 23223}, 23224, true},
        EmploymentSheet{"EmployeeExpenses", "oppBusinessExp", 4, kEmployeeExpenses, "oppBusExpExpense", "cmdBusExpExpense",
                        138, "Business Income and Expenses", 4, {13804, 13805}, 13806, false},
        EmploymentSheet{"EmployeeExpensesPriorYear", "oppBusinessExp", 4, kEmployeeExpenses, "oppBusExpExpense",
                        "cmdBusExpExpense", 138, "Business Income and Expenses", 4, {13804, 13805}, 13806, true}),
    [](const ::testing::TestParamInfo<EmploymentSheet> &info) { return std::string(info.param.name); });

} // namespace

// A list panel shown with its one item takes the focus where the client
// types the item: its name, or for a move (no name) its first amount.
TEST_F(EmploymentFormTest, AListPanelShownFocusesItsFirstItemsEntry)
{
    // Each row names a panel's question, the panel and the control in which typing should start.
    const struct {
        const char *gate;
        int panel;
        const char *entry;
    } cases[] = {
        {"oppReceiveW2", 1, "txtEmployerName"}, {"oppBusinessIncome", 2, "txtBusinessName"},
        {"oppFarmIncome", 3, "txtFarmName"},    {"oppBusinessExp", 4, "txtOccupation"},
        {"oppMovingExp", 5, "sicrNewWork"},     {"oppHouseEmp", 7, "txtHouseEmpName"},
    };
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        // UsePanel passes through panel 0 each time, so the focus leaves the previous panel's
        // entry before the next one is shown.
        UsePanel(c.gate, c.panel);
        ASSERT_EQ(List(c.panel).Count(), 1);
        QWidget *entry = form->Control(QLatin1String(c.entry));
        ASSERT_TRUE(entry);
        QWidget *focus = QApplication::focusWidget();
        // An entry may be a plain field or a composite control, so the focus may be on the control
        // itself, on a widget inside it or on its focus proxy.
        EXPECT_TRUE(focus && (focus == entry || entry->isAncestorOf(focus) || entry->focusProxy() == focus));
    }
}
