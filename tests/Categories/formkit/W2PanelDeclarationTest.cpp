// A W-2 panel declared as an employment form would declare it, with no code
// of its own: a gate with its refusal, a list of employers with an owner
// combo and a per-item question, an amount shown (and cleared) by that
// question, and a Details button opening the W-2 form on the employer's
// row, a detailed form instead while the return is filed electronically.

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/utilities/Utilities.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/Categories/formkit/StandInShellWindow.h"
#include "tests/Categories/formkit/CategoryFormFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

using namespace FormKit;
using EngineTest::Answer;
using EngineTest::Declared;
using EngineTest::WhenShown;

// Declares an employment panel and its W-2 detail form purely as data, then drives the built
// windows by keys, clicks and answers and reads the stored rows back with SQL. The fixture
// supplies the panel and both detail forms before it registers the categories, so a test opens the
// category, answers the gate question Yes and only then shows panel 1. Panel and detail forms
// select the same 'Wages' rows of Form 920, which is why an amount entered in one detail form
// appears in the other. Work inside a detail form is handed to WhenShown before the button that
// opens the form is pressed.
const char *const W2Rows = "SELECT * FROM [Form 920] WHERE [Group Name] = 'Wages'";

// The strings are the links between the parts: a control's data names an entry of .data, its frame
// an entry of .frames, and field "rpt1" names the list instead of a column. Renaming a control
// means following its name through gate, shownWhen, nameBox and whileHeld, and through the lookups
// in the tests.
FormSpec WagesSpec()
{
    // Designated initializers must keep the order in which the struct declares its members, at
    // each nested level too; a member left out takes its default.
    return FormSpec{
        .name = "frmEmployment", .caption = "Employment", .tag = "Employmt", .category = 1,
        .data = {{.name = "dtaEmployment", .source = W2Rows}},
        .panels = {
            {.index = 0, .caption = "General Information",
             .controls = {{.name = "oppReceiveW2", .kind = Kind::YesNo, .field = "*", .caption = "Did you receive any W-2's?"}}},
            {.index = 1, .caption = "Employment (W-2's)", .gate = "oppReceiveW2", .helpId = 20100,
             .refusal = "Please go to the Employment (W-2) panel and delete all data before changing this answer.",
             .frames = {{"fraW2", "W-2 Information"}},
             .controls = {
                 {.name = "txtEmployerName", .frame = "fraW2", .data = "dtaEmployment", .field = "Employer's Name", .tag = "I1",
                  .caption = "Employer's name:"},
                 {.name = "cmbTSWages", .kind = Kind::Combo, .frame = "fraW2", .data = "dtaEmployment", .field = "TS",
                  .caption = "Person who received the W-2:", .entries = {.fill = ComboFill::TaxpayerBlank},
                  .shownWhen = {Flag::Married}},
                 {.name = "oppStockOptions", .kind = Kind::YesNo, .frame = "fraW2", .field = "rpt1", .tag = "I1",
                  .caption = "Did you exercise any stock options and not sell them in the current year?"},
                 {.name = "sicrStockAmount", .kind = Kind::Currency, .frame = "fraW2", .data = "dtaEmployment",
                  .field = "Stock Options", .tag = "I1", .caption = "Amount:", .amount = {.limits = {0, {}}},
                  .shownWhen = {"oppStockOptions"}},
                 {.name = "cmdFedInformation", .kind = Kind::Detail, .frame = "fraW2", .field = "rpt1", .tag = "M1",
                  .caption = "Details...", .opens = "frmRegW2",
                  .detail = {.instead = {.opens = "frmELFW2",
                                         .whenAny = {Flag::FederalELF, Flag::FirmShowsDetail}}}},
             }},
        },
        .lists = {{.panel = 1, .list = "rpt1", .tag = "R1_", .data = "dtaEmployment", .defaultName = "Employer",
                   .nameField = "[Employer's Name]", .nameBox = "txtEmployerName",
                   .label = {.name = "lblW2Selection", .caption = "Select from list of employers:"},
                   .add = {.name = "cmdW2Add", .caption = "Add Another Employer"},
                   .remove = {.name = "cmdW2Remove", .caption = "Remove This Employer"},
                   .newRows = {.values = {{.field = "Group ID", .miscEntry = "W-2 Group ID"}}},
                   .refusal = {.whileHeld = {"cmdFedInformation"},
                               .text = "Please go to the detail form for the W-2 information and delete before removing this occurrence"},
                   .confirm = {.text = "Are you sure you want to remove %1 from the list of employers?"}, .graphs = true}},
    };
}

// The W-2's own form: on the employer's row, named after it, with an array
// of amount boxes, a hidden state code, a complete box and a question kept
// per W-2.
FormSpec W2Spec(const char *name, bool closeOnly)
{
    // The source follows dtaEmployment, which puts the form on the employer's row the panel stands
    // on; the %1 in the caption becomes that employer's name. The amount boxes share the name
    // sicrWages and differ by index, so a lookup has to say "sicrWages(0)" or "sicrWages(4)".
    return FormSpec{
        .name = name, .caption = "W-2 Information - [%1]", .title = "W-2 Information", .tag = closeOnly ? "EmpElf" : "EmpRegW2",
        .handBack = DetailHandBack::PublicStatus, .ok = {.closeOnly = closeOnly}, .completeBox = "chc1EmpELF",
        .data = {{.name = "dta", .source = W2Rows, .follows = "dtaEmployment"}},
        .panels = {{.index = 0, .caption = "W-2",
                    .frames = {{"fraFederal", "Federal Information"}, {"fraState", "State Information"}},
                    .controls = {
                        {.name = "sicrWages", .index = 0, .kind = Kind::Currency, .frame = "fraFederal", .data = "dta",
                         .field = "Taxable Wages", .tag = "I0", .caption = "Wages, tips and other", .prior = "Taxable Wages - P"},
                        {.name = "sicrWages", .index = 4, .kind = Kind::Currency, .frame = "fraFederal", .data = "dta",
                         .field = "Fed Tax W/H", .tag = "I0", .caption = "Federal income tax withheld"},
                        {.name = "cmbState", .kind = Kind::Combo, .frame = "fraState", .data = "dta", .field = "State1",
                         .caption = "State income is received from", .entries = {.fill = ComboFill::StateCodes}},
                        {.name = "oppFirstState", .kind = Kind::YesNo, .frame = "fraState", .field = "rpt1", .tag = "N0",
                         .caption = "Do you have any state information on your W-2?"},
                        {.name = "chc1EmpELF", .kind = Kind::Check, .caption = " Check if complete"},
                    }}},
    };
}

// Declared takes the spec function as a template argument, so each variant of W2Spec needs a
// function of its own without parameters.
FormSpec RegW2Spec() { return W2Spec("frmRegW2", false); }
FormSpec ElfW2Spec() { return W2Spec("frmELFW2", true); }

class W2PanelDeclarationTest : public CategoryFormFixture {
protected:
    // The columns have to cover the fields the specs bind, plus Group Name for the filter in
    // W2Rows and Group ID for new rows. A control bound to a further field needs its column added
    // here.
    QList<Table> Tables() const override
    {
        return {{"Form 920", {{"Group Name", dbText}, {"Group ID", dbInteger}, {"Employer's Name", dbText}, {"TS", dbText},
                              {"Stock Options", dbCurrency}, {"Taxable Wages", dbCurrency}, {"Taxable Wages - P", dbCurrency},
                              {"Fed Tax W/H", dbCurrency}, {"State1", dbText}, {"Check Mark", dbBoolean},
                              {"Mark", dbBoolean}, {"Flag", dbBoolean}}}};
    }
    QStringList MasterRows() const override
    {
        // The panel status row starts with a Null answer, so panel 1 counts as unanswered until a
        // test answers its gate. Group ID 9201 is the same number that SetUp stores as the
        // miscellaneous entry.
        return {FormInfoRow(920, "Wages", 101, 9201, QString()),
                "INSERT INTO [Panel Status] ([Category #],[Panel #],[Answer],[Completion],[Control Name],[Active]) "
                "VALUES (1,1,Null,0,'ReceiveW2',False)"};
    }

    void SetUp() override
    {
        StoreTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a store that may not have been made.
        if (HasFatalFailure())
            return;
        // The list's newRows takes the Group ID of an added employer from this entry, so it has to
        // exist before panel 1 is first shown.
        store->SetMiscEntry("W-2 Group ID", Variant(9201));
        CategoryCatalog::Supply("frmEmployment", [] { return new DeclaredCategoryForm(Declared<WagesSpec>()); });
        // The detail form gets the opener's top-level window as its parent, not the button itself;
        // without an opener it has no parent.
        DetailForms::Supply(Declared<RegW2Spec>(), [](QWidget *opener) {
            return std::make_unique<DeclaredDetailForm>(Declared<RegW2Spec>(),
                                                        opener ? opener->window() : nullptr);
        });
        DetailForms::Supply(Declared<ElfW2Spec>(), [](QWidget *opener) {
            return std::make_unique<DeclaredDetailForm>(Declared<ElfW2Spec>(),
                                                        opener ? opener->window() : nullptr);
        });
        RegisterCategories();
    }

    // This name hides the fixture's template of the same name, so the call inside has to be
    // qualified.
    DeclaredCategoryForm &Open()
    {
        form = CategoryFormFixture::Open<DeclaredCategoryForm>(CategoryCatalog::Employment, {800, 700});
        EXPECT_NE(form, nullptr);
        return *form;
    }

    DeclaredCategoryForm *form = nullptr;
};

// One continuous scenario: each stage works on the employer, the detail status and the stored row
// left by the stage before, so the stages cannot be reordered.
TEST_F(W2PanelDeclarationTest, EmployersListDetailsAndRefusalsRunFromTheDeclarationAlone)
{
    // The owner combo is declared shown only under Flag::Married, so filing status and both names
    // are set before the form opens.
    store->SetFilingStatus(2);
    store->SetTpName("Ann", "Lee");
    store->SetSpName("Bob", "Lee");
    DeclaredCategoryForm &f = Open();
    Answer(f.ControlAs<YesNo>("oppReceiveW2"), true);
    ASSERT_TRUE(f.ShowPanel(1));
    RepeatedList *employers = f.List("rpt1");
    ASSERT_EQ(employers->Count(), 1); // the shown panel adds the first employer
    // Comparing with a one-element list checks both that the Group ID came from the miscellaneous
    // entry and that only one row was added.
    EXPECT_EQ(Column("SELECT [Group ID] FROM [Form 920]"), QStringList{"9201"});
    QTest::keyClicks(f.ControlAs<QLineEdit>("txtEmployerName"), "Acme");
    // txtEmployerName is the list's nameBox, so the combo follows the typed text before UpdateData
    // is called.
    EXPECT_EQ(employers->Combo()->Text(), "Acme");
    f.ControlAs<QComboBox>("cmbTSWages")->setCurrentIndex(1);

    // The stock question shows its amount; answering No clears it.
    auto *amount = f.ControlAs<CurrencyBox>("sicrStockAmount");
    EXPECT_FALSE(amount->isVisible());
    Answer(f.ControlAs<YesNo>("oppStockOptions"), true);
    amount->SetValue(Variant(100));
    Answer(f.ControlAs<YesNo>("oppStockOptions"), false);
    EXPECT_FALSE(amount->isVisible());
    // The 100 typed before is gone: a cleared amount is Null, not zero.
    EXPECT_TRUE(amount->Value().isNull());

    // The W-2 opens on Acme's row, named after it, and hands its status back.
    WhenShown("frmRegW2", [](DeclaredDetailForm &w2) {
        EXPECT_EQ(w2.windowTitle(), "W-2 Information - [Acme]");
        w2.ControlAs<CurrencyBox>("sicrWages(0)")->SetValue(Variant(50000));
        w2.ControlAs<QComboBox>("cmbState")->setCurrentIndex(5);
        w2.ControlAs<QCheckBox>("chc1EmpELF")->setChecked(true);
        w2.OkButton()->click();
    });
    // Setting the value presses the button. The form opens, the steps above fill and accept it,
    // and the next line can already read the status, which is Complete because the form's complete
    // box was checked.
    f.ControlAs<PicCommand>("cmdFedInformation")->SetValue(true);
    EXPECT_EQ(f.ControlAs<PicCommand>("cmdFedInformation")->DetailStatus(), KivControls::Complete);
    // The queries below read the database directly, so what the panel still holds has to be
    // written first.
    f.UpdateData(true);
    EXPECT_EQ(Column("SELECT [Employer's Name] & '/' & [TS] & '/' & [Taxable Wages] FROM [Form 920]"),
              QStringList{"Acme/S/50000"});
    // Only some state code is asked for, as the code at index 5 depends on the combo's fill. With
    // no row, value(0) is an empty string and the check fails too.
    EXPECT_FALSE(Column("SELECT [State1] FROM [Form 920]").value(0).isEmpty());

    // Filed electronically: the detailed form instead, with its Close button.
    store->ProcessingInfo = std::make_shared<CProcessingInfo>(store.get());
    // Either flag in the button's whenAny is enough to open frmELFW2 in place of frmRegW2; this
    // one turns on the electronic filing flag.
    store->ProcessingInfo->FileFederalELF = true;
    WhenShown("frmELFW2", [](DeclaredDetailForm &w2) {
        EXPECT_EQ(w2.ControlAs<CurrencyBox>("sicrWages(0)")->Value().toDouble(), 50000.0);
        EXPECT_TRUE(w2.ControlAs<QCheckBox>("chc1EmpELF")->isChecked());
        w2.OkButton()->click();
    });
    f.ControlAs<PicCommand>("cmdFedInformation")->SetValue(true);

    // The employer holding details is not removed; the gate refuses to leave Yes.
    script.answer(vbOK);
    // cmdFedInformation now holds a detail status, so whileHeld stops the removal with a message,
    // which the answer queued above closes.
    employers->Remove();
    script.answer(vbOK);
    // The gate question sits on panel 0, so that panel has to be in front before it is answered.
    ASSERT_TRUE(f.ShowPanel(0));
    Answer(f.ControlAs<YesNo>("oppReceiveW2"), false);
    // The first box comes from Remove and the second from the gate. The count is asserted because
    // the lines below index both.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_EQ(script.shown()[1].text,
              "Please go to the Employment (W-2) panel and delete all data before changing this answer.");
    // The refused answer is put back, so the question reads Yes again.
    EXPECT_EQ(f.ControlAs<YesNo>("oppReceiveW2")->Value(), KivControls::Yes);
}

// A graphed list: Tools > Graphs can be asked for exactly while the list
// shows, that is with two or more items on the panel in front.
TEST_F(W2PanelDeclarationTest, AGraphedListEnablesGraphsWhileItShows)
{
    DeclaredCategoryForm &f = Open();
    Answer(f.ControlAs<YesNo>("oppReceiveW2"), true);
    ASSERT_TRUE(f.ShowPanel(1));
    // Pending events are run before each look at graphStates, so a change reported from the event
    // loop is counted.
    QApplication::processEvents();
    EXPECT_TRUE(mainWindow->graphStates.isEmpty()); // one employer: no list, no graph
    f.List("rpt1")->Add();
    QApplication::processEvents();
    EXPECT_EQ(mainWindow->graphStates, QList<bool>{true});
    ASSERT_TRUE(f.ShowPanel(0));
    QApplication::processEvents();
    ASSERT_TRUE(f.ShowPanel(1));
    QApplication::processEvents();
    // The window keeps the whole history: true when the second employer made the list show, false
    // on leaving for panel 0, true on coming back. Equality also rules out repeated reports.
    EXPECT_EQ(mainWindow->graphStates, (QList<bool>{true, false, true}));
}

} // namespace
