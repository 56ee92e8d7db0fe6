// The engine's additions on small declarations made here: close-only forms
// and their complete box, a list on a detail form handing back -1, the
// opener's row, item and entity reaching a detail form (and passed on by
// its own buttons), conditions, coded (number or text codes) and owner combos, check boxes keeping
// a code, percentage boxes keeping the complement, refusals, list hooks, a sheet opened from a declared detail
// button, a hand-made page part, and values that answer the question
// showing them.

#include "Categories/formkit/CategoryDescriptor.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PercentBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "PLGlobal/utilities/Utilities.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/dao/Data.h"
#include "platform/dao/Recordset.h"
#include "platform/spread/Spread.h"
#include "tests/support/SpreadKeys.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/Categories/formkit/DetailFormFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

using namespace FormKit;
using EngineTest::Answer;
using EngineTest::Declared;
using EngineTest::WhenShown;

const QString Items = QStringLiteral("SELECT * FROM [Form 910] WHERE [Group Name] = 'Items'");

// A list of items on a detail form: each new row numbered, given a code and
// the misc entry's kind, with a partner row made and removed with it; a
// Details button per item and a sheet of the item's lines.
FormSpec ItemsSpec()
{
    return FormSpec{
        .name = "frmItems", .caption = "Items", .tag = "Items", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items}},
        .panels = {{.index = 0, .caption = "Items",
                    .controls = {
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "cmdMore", .kind = Kind::Detail, .field = "rpt", .tag = "M0_frmMore",
                         .caption = "Details...", .opens = "frmMore"},
                        {.name = "cmdLines", .kind = Kind::Detail, .field = "rpt", .tag = "M0",
                         .caption = "Lines...", .opens = "ssLines"},
                    }}},
        .lists = {{.panel = 0, .list = "rpt0", .tag = "R0_", .data = "dta", .defaultName = "Item",
                   .nameField = "[Name]", .nameBox = "txtName", .add = {.name = "cmdAdd"},
                   .remove = {.name = "cmdRemove"},
                   .newRows = {.numberForm = 910,
                               .numberField = "Entity",
                               .values = {{.field = "Code", .value = "X"}, {.field = "Kind", .miscEntry = "Item Kind"}},
                               .sql = "INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Partner',9102,{Entity})"},
                   .refusal = {.whileHeld = {"cmdMore", "cmdLines"},
                               .text = "Please delete the details first.",
                               .texts = {QString(), "Please delete the lines first."}},
                   .confirm = {.text = "Remove %1?"},
                   .removeSql = "DELETE * FROM [Form 910] WHERE [Group Name] = 'Partner' AND [Entity] = {Entity}",
                   .removableWhen = {Flag::ProformaRow, false}}},
        .sheets = {{.name = "ssLines", .caption = "Lines - [%1]", .formNumber = 910, .groups = "Lines",
                    .criteria = "[Entity] = {Entity}",
                    .columns = {{.type = "Text", .header = "Line", .field = "[Name]"},
                                {.type = "Amount", .header = "Amount", .field = "[Amount]"},
                                {.type = "Amount", .header = "Prior Year", .field = "[Amount - P]", .locked = true,
                                 .when = {Flag::ProformaRow}}}}},
    };
}

// More about one item: the opener's row (its name), the item's own answer
// kept per item of the opener's list, and the partner row of its entity.
FormSpec MoreSpec()
{
    return FormSpec{
        .name = "frmMore", .caption = "More - [%1]", .tag = "More", .handBack = DetailHandBack::PublicStatus,
        .closeOnly = true, .completeBox = "chcDone",
        .data = {{.name = "dta", .source = Items, .follows = "dta"},
                 {.name = "dtaPartner", .source = "SELECT * FROM [Form 910] WHERE [Group Name] = 'Partner' AND [Entity] = {Entity}"}},
        .panels = {{.index = 0, .caption = "More", .frames = {{"fraMore", "About %1"}},
                    .controls = {
                        {.name = "txtName", .frame = "fraMore", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "txtPartner", .frame = "fraMore", .data = "dtaPartner", .field = "Name", .tag = "N0", .caption = "Partner:"},
                        {.name = "oppExtra", .kind = Kind::YesNo, .frame = "fraMore", .field = "rpt", .tag = "N0",
                         .caption = "Anything more about %1?"},
                        {.name = "chcDone", .kind = Kind::Check, .caption = " Check if complete"},
                        {.name = "cmdNested", .kind = Kind::Detail, .frame = "fraMore", .field = "rpt", .tag = "M0",
                         .caption = "Nested...", .opens = "frmRules"},
                    }}},
    };
}

// A close-only form whose "check if complete" box keeps its tick in a field
// of the form's row (a Yes/No or a 0/1 column).
FormSpec DoneSpec(const char *field)
{
    return FormSpec{
        .name = "frmDone", .caption = "Done", .tag = "Done", .handBack = DetailHandBack::PublicStatus,
        .closeOnly = true,
        .data = {{.name = "dta", .source = Items, .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Done",
                    .controls = {
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0_", .caption = "Name:"},
                        {.name = "chc1Done", .kind = Kind::Check, .data = "dta", .field = field, .tag = "I0_",
                         .caption = " Check if complete"},
                    }}},
    };
}
FormSpec DoneYesNoSpec() { return DoneSpec("Done"); }
FormSpec DoneNumberSpec() { return DoneSpec("Finished"); }

// Conditions, combos and refusals on one form.
FormSpec RulesSpec()
{
    return FormSpec{
        .name = "frmRules", .caption = "Rules", .tag = "Rules", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items, .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Rules",
                    .frames = {{"fraPaid", "Paid", {"oppPaid"}}},
                    .controls = {
                        {.name = "oppPaid", .kind = Kind::YesNo, .data = "dta", .field = "Paid", .tag = "I0", .caption = "Paid?"},
                        {.name = "txtNote", .frame = "fraPaid", .data = "dta", .field = "Name", .tag = "N0", .caption = "Note:",
                         .shownWhen = {{"oppPaid"}, {Flag::Married}}},
                        {.name = "sicrAmount", .kind = Kind::Currency, .frame = "fraPaid", .data = "dta", .field = "Amount",
                         .tag = "N0", .caption = "Amount:", .shownWhen = {"oppPaid"}, .keepWhenHidden = true,
                         .enabledWhen = {Flag::HeadOfHousehold, false}},
                        {.name = "txtState", .data = "dta", .field = "State", .tag = "I0", .caption = "State:",
                         .alternateTag = {.tag = "N0", .when = {"txtCountry"}}},
                        {.name = "txtCountry", .data = "dta", .field = "Code", .tag = "N0", .caption = "Country:"},
                        {.name = "cboKind", .kind = Kind::Combo, .data = "dta", .field = "Kind", .caption = "Kind:",
                         .items = {"One", "Two", ""}, .itemData = {1, 2, -1}},
                        {.name = "cboSection", .kind = Kind::Combo, .data = "dta", .field = "Section", .caption = "Section:",
                         .items = {"Ordinary", "Section 1231", ""}, .codes = {"ORD", "1231", ""}},
                        {.name = "cboOwner", .kind = Kind::Combo, .data = "dta", .field = "Owner", .caption = "Whose:",
                         .fill = ComboFill::TaxpayerJoint, .shownWhen = {Flag::Married}},
                        {.name = "oppMore", .kind = Kind::YesNo, .field = "*", .tag = "N0", .caption = "More?"},
                        {.name = "oppMoreKnown", .kind = Kind::YesNo, .field = "*", .tag = "N0", .caption = "Known?",
                         .shownWhen = {"oppMore"}},
                        {.name = "cmdMore", .kind = Kind::Detail, .field = "*", .tag = "M0", .caption = "Details...",
                         .shownWhen = {{"oppMore"}, {"oppMoreKnown", Answer::No}},
                         .refusal = "Please delete the details first.", .opens = "frmMore"},
                    }}},
    };
}

// Two groups of check boxes keeping a field as a code (one with a blank and
// a Null code), a text box shown while "Other" is checked, and a part of the
// page the form's class builds.
FormSpec MethodSpec()
{
    return FormSpec{
        .name = "frmMethod", .caption = "Method", .tag = "Method", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items, .checkRecord = true}},
        .panels = {{.index = 0, .caption = "Method", .handMade = "picOwn",
                    .frames = {{"fraInventory", "Method of Inventory"}, {"fraAccounting", "Method of Accounting"}},
                    .controls = {
                        {.name = "chkCost", .kind = Kind::Check, .frame = "fraInventory", .data = "dta", .field = "Code",
                         .tag = "N0", .caption = "Cost", .code = "1"},
                        {.name = "chkLCM", .kind = Kind::Check, .frame = "fraInventory", .data = "dta", .field = "Code",
                         .tag = "N0", .caption = "Lower of cost or market", .code = "2"},
                        {.name = "chkOther", .kind = Kind::Check, .frame = "fraInventory", .data = "dta", .field = "Code",
                         .tag = "N0", .caption = "Other", .code = "3"},
                        {.name = "txtOther", .frame = "fraInventory", .data = "dta", .field = "Name", .tag = "N0",
                         .caption = "Other method:", .shownWhen = {"chkOther"}},
                        {.name = "chkAccrual", .kind = Kind::Check, .frame = "fraAccounting", .data = "dta", .field = "Paid",
                         .tag = "N0", .caption = "Accrual", .code = "X"},
                        {.name = "chkCash", .kind = Kind::Check, .frame = "fraAccounting", .data = "dta", .field = "Paid",
                         .tag = "N0", .caption = "Cash - Default", .code = " "},
                        {.name = "chkOtherWay", .kind = Kind::Check, .frame = "fraAccounting", .data = "dta", .field = "Paid",
                         .tag = "N0", .caption = "Other", .code = QString()},
                    }}},
    };
}

// Inputs whose value read from the row answers the question showing them.
FormSpec AnswersSpec()
{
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

class FormKitAdditionsTest : public DetailFormFixture {
protected:
    QList<Table> Tables() const override
    {
        return {{"Form 910", FormColumns({{"Name", dbText}, {"Paid", dbText}, {"Amount", dbCurrency},
                                          {"Amount - P", dbCurrency}, {"Kind", dbInteger}, {"Owner", dbText},
                                          {"State", dbText}, {"Code", dbText}, {"Section", dbText}, {"Check Mark", dbInteger},
                                          {"Mark", dbBoolean}, {"Flag", dbBoolean}, {"Seen", dbBoolean},
                                          {"Share", dbDouble}, {"Exclusion", dbDouble}, {"Done", dbBoolean},
                                          {"Finished", dbInteger}})}};
    }
    QStringList MasterRows() const override
    {
        return {FormInfoRow(910, "Items", 101, 9101, QString()), FormInfoRow(910, "Partner", 101, 9102, QString()),
                FormInfoRow(910, "Lines", 101, 9103, QString())};
    }

    void SetUp() override
    {
        DetailFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        DetailForms::SupplyDeclared(CategoryDescriptor{
            .forms = {&Declared<ItemsSpec>(), &Declared<MoreSpec>(), &Declared<RulesSpec>(), &Declared<MethodSpec>()}});
    }

    // Opens a form from the test's button as its opener would, lets `act`
    // work on it while it shows, and returns the status handed back.
    int Open(const FormSpec &spec, const std::function<void(DeclaredDetailForm &)> &act)
    {
        DeclaredDetailForm form(spec);
        QTimer::singleShot(0, [&] { act(form); });
        return OpenDetailForm(form, &button);
    }
};

// A folder's detail forms without a class of their own are supplied from
// its descriptor, under their declared title; a form supplied with its own
// class keeps it, and the category form is not a detail form.
TEST_F(FormKitAdditionsTest, DeclaredDetailFormsAreSuppliedFromTheDescriptorUnderTheirTitles)
{
    static const FormSpec category{.name = "frmSupplyCategory", .caption = "Category", .category = 3};
    static const FormSpec titled{.name = "frmSupplyTitled", .caption = "Titled - [%1]", .title = "Titled"};
    static const FormSpec own{.name = "frmSupplyOwn", .caption = "Own"};
    static int ownMade = 0;
    DetailForms::Supply(own, [](QWidget *) {
        ++ownMade;
        return std::unique_ptr<DeclaredDetailForm>();
    });
    DetailForms::SupplyDeclared(CategoryDescriptor{.forms = {&category, &titled, &own}});
    EXPECT_EQ(DetailForms::Title("frmSupplyTitled"), QStringLiteral("Titled"));
    EXPECT_EQ(DetailForms::Title("frmSupplyOwn"), QStringLiteral("Own"));
    EXPECT_TRUE(DetailForms::Title("frmSupplyCategory").isEmpty());
    EXPECT_EQ(DetailForms::Make("frmSupplyOwn", nullptr), nullptr);
    EXPECT_EQ(ownMade, 1);
    std::unique_ptr<DeclaredDetailForm> made = DetailForms::Make(Declared<MoreSpec>().name, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->Spec(), &Declared<MoreSpec>());
}

TEST_F(FormKitAdditionsTest, CloseOnlyFormTakesItsStatusFromItsCompleteBox)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Name]) VALUES ('Items',9101,'Ann')");
    const struct {
        int given;
        bool boxShown;
        bool check;
        const char *name;
        int handed;
    } cases[] = {
        {DetailBlank, false, false, "Ann", DetailPartial},
        {DetailPartial, false, true, "Ann", DetailComplete},
        {DetailComplete, true, false, "", DetailBlank},
    };
    for (const auto &c : cases) {
        button.SetDetailStatus(KivControls::DetailStatusEnums(c.given));
        EXPECT_EQ(Open(Declared<MoreSpec>(),
                       [&](DeclaredDetailForm &f) {
                           auto *box = f.ControlAs<QCheckBox>("chcDone");
                           EXPECT_EQ(box->isChecked(), c.boxShown) << c.given;
                           EXPECT_EQ(f.CancelButton(), nullptr);
                           EXPECT_EQ(f.OkButton()->text(), "Close");
                           box->setChecked(c.check);
                           f.ControlAs<QLineEdit>("txtName")->setText(c.name);
                           f.OkButton()->click();
                       }),
                  c.handed)
            << c.given;
    }
}

// A complete box bound to a field of the row keeps its tick there: opened
// again, the form shows it ticked and closes complete untouched; unticked,
// the row keeps 0 (False).
TEST_F(FormKitAdditionsTest, ACompleteBoxBoundToAFieldKeepsItsTickInTheRow)
{
    const struct {
        const FormSpec *spec;
        const char *ticked;
        const char *unticked;
    } cases[] = {{&Declared<DoneYesNoSpec>(), "Ann/-1/", "Ann/0/"}, {&Declared<DoneNumberSpec>(), "Ann//1", "Ann//0"}};
    const QString stored = QStringLiteral("SELECT [Name] & '/' & [Done] & '/' & [Finished] FROM [Form 910]");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ticked);
        Run("DELETE * FROM [Form 910]");
        button.SetDetailStatus(KivControls::Blank);
        EXPECT_EQ(Open(*c.spec,
                       [](DeclaredDetailForm &f) {
                           QTest::keyClicks(f.Control("txtName"), "Ann");
                           QTest::mouseClick(f.ControlAs<QCheckBox>("chc1Done"), Qt::LeftButton);
                           f.OkButton()->click();
                       }),
                  DetailComplete);
        EXPECT_EQ(Column(stored), QStringList{c.ticked});
        EXPECT_EQ(Open(*c.spec,
                       [](DeclaredDetailForm &f) {
                           EXPECT_TRUE(f.ControlAs<QCheckBox>("chc1Done")->isChecked());
                           f.OkButton()->click();
                       }),
                  DetailComplete);
        EXPECT_EQ(Open(*c.spec,
                       [](DeclaredDetailForm &f) {
                           QTest::mouseClick(f.ControlAs<QCheckBox>("chc1Done"), Qt::LeftButton);
                           f.OkButton()->click();
                       }),
                  DetailPartial);
        EXPECT_EQ(Column(stored), QStringList{c.unticked});
    }
}

TEST_F(FormKitAdditionsTest, ListHooksNumberFillAndRemoveTheirRowsAndTheLastRemovalHandsBackMinusOne)
{
    store->SetMiscEntry("Item Kind", Variant(7));
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag],[Proformaed]) "
        "VALUES ('Items',9101,5,'Old',True,True)");
    button.SetDetailStatus(KivControls::Partial);
    const int status = Open(Declared<ItemsSpec>(), [&](DeclaredDetailForm &f) {
        RepeatedList *list = f.List("rpt0");
        auto *remove = f.ControlAs<PicCommand>("cmdRemove");
        EXPECT_FALSE(remove->Enabled()); // a prior-year item stays
        list->Add();
        EXPECT_TRUE(remove->Enabled());
        EXPECT_EQ(Column("SELECT [Code] & '/' & [Kind] FROM [Form 910] WHERE [Group Name] = 'Items' AND [Entity] = 6"),
                  QStringList{"X/7"});
        EXPECT_EQ(Column("SELECT [Entity] FROM [Form 910] WHERE [Group Name] = 'Partner'"), QStringList{"6"});

        // Held details refuse the removal with the exclamation icon, each
        // button with its own text or the list's.
        f.ControlAs<PicCommand>("cmdMore")->SetDetailStatus(KivControls::Partial);
        script.answer(vbOK);
        list->Remove();
        EXPECT_EQ(script.shown().value(0).text, "Please delete the details first.");
        EXPECT_EQ(script.shown().value(0).icon, vbExclamation);
        f.ControlAs<PicCommand>("cmdMore")->SetDetailStatus(KivControls::Blank);
        f.ControlAs<PicCommand>("cmdLines")->SetDetailStatus(KivControls::Partial);
        script.answer(vbOK);
        list->Remove();
        EXPECT_EQ(script.shown().value(1).text, "Please delete the lines first.");
        f.ControlAs<PicCommand>("cmdLines")->SetDetailStatus(KivControls::Blank);
        script.answer(vbYes);
        list->Remove();
        EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 910] WHERE [Group Name] = 'Partner'").isEmpty());
        Run("UPDATE [Form 910] SET [Proformaed] = False");
        list->Combo()->SetListIndex(0);
        script.answer(vbYes);
        list->Remove(); // the last one: the form closes
    });
    EXPECT_EQ(status, DetailLastItemRemoved);
    EXPECT_EQ(button.DetailStatus(), KivControls::Blank);
    EXPECT_TRUE(Column("SELECT [Name] FROM [Form 910] WHERE [Group Name] = 'Items'").isEmpty());
}

// A detail form's list that would open empty gets its first item, as a
// category panel's list does when shown; typing then starts in the item's
// name box. One whose form adds the items itself (from a pick list) opens
// empty.
FormSpec ItemsOpeningEmptySpec()
{
    FormSpec spec = ItemsSpec();
    spec.lists.front().opensEmpty = true;
    return spec;
}

TEST_F(FormKitAdditionsTest, AListThatWouldOpenEmptyGetsItsFirstItem)
{
    Open(Declared<ItemsSpec>(), [&](DeclaredDetailForm &f) {
        ASSERT_EQ(f.List("rpt0")->Count(), 1);
        EXPECT_EQ(f.List("rpt0")->Combo()->List(0), "Item 1");
        EXPECT_EQ(Column("SELECT [Entity] FROM [Form 910] WHERE [Group Name] = 'Items'"), QStringList{"1"});
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(QApplication::focusWidget(), f.Control("txtName"));
        f.CancelButton()->click();
    });
    Run("DELETE * FROM [Form 910]");
    Open(Declared<ItemsOpeningEmptySpec>(), [&](DeclaredDetailForm &f) {
        EXPECT_EQ(f.List("rpt0")->Count(), 0);
        EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 910]").isEmpty());
        f.CancelButton()->click();
    });
}

// A list opening empty beside a question kept once per form; counted, a
// list without items leaves the form blank whatever else it holds.
template <bool Counted>
FormSpec ItemsBesideAQuestionSpec()
{
    FormSpec spec = ItemsOpeningEmptySpec();
    spec.panels[0].controls.push_back({.name = "oppAll", .kind = Kind::YesNo, .field = "*", .tag = "I0", .caption = "All?"});
    spec.lists[0].closeCountsItems = Counted;
    return spec;
}

TEST_F(FormKitAdditionsTest, AListCountingItsItemsOnClosingLeavesAFormWithoutItemsBlank)
{
    const struct {
        const FormSpec *spec;
        int handed;
    } cases[] = {{&Declared<ItemsBesideAQuestionSpec<true>>(), DetailBlank},
                 {&Declared<ItemsBesideAQuestionSpec<false>>(), DetailPartial}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.handed);
        EXPECT_EQ(Open(*c.spec,
                       [](DeclaredDetailForm &f) {
                           EXPECT_EQ(f.List("rpt0")->Count(), 0);
                           QTest::keyClick(f.Control("oppAll"), Qt::Key_Y);
                           QTest::mouseClick(f.OkButton(), Qt::LeftButton);
                       }),
                  c.handed);
    }
}

// A list marking its rows in a column of its own, and one marking none.
template <const char *Field>
FormSpec ItemsVisitedSpec()
{
    FormSpec spec = ItemsSpec();
    spec.lists[0].visitedField = QLatin1String(Field);
    return spec;
}
constexpr char SeenField[] = "Seen";
constexpr char NoField[] = "";

TEST_F(FormKitAdditionsTest, AListMarksTheRowsItShowedInItsVisitedColumn)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name]) VALUES ('Items',9101,1,'Ann')");
    Open(Declared<ItemsVisitedSpec<SeenField>>(), [&](DeclaredDetailForm &f) {
        f.List("rpt0")->Add();
        f.CancelButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Name] & '/' & [Seen] & '/' & [Flag] FROM [Form 910] WHERE [Group Name] = 'Items' "
                     "ORDER BY [Entity]"),
              (QStringList{"Ann/-1/", "/-1/"}));

    Run("DELETE * FROM [Form 910]");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name]) VALUES ('Items',9101,1,'Ann')");
    Open(Declared<ItemsVisitedSpec<NoField>>(), [&](DeclaredDetailForm &f) {
        f.List("rpt0")->Add();
        f.CancelButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Name] & '/' & [Seen] & '/' & [Flag] FROM [Form 910] WHERE [Group Name] = 'Items' "
                     "ORDER BY [Entity]"),
              (QStringList{"Ann//", "//"}));
}

// The items form answering an imported item's first showing itself.
class ItemsAnsweringFirstShowing : public DeclaredDetailForm {
public:
    ItemsAnsweringFirstShowing() : DeclaredDetailForm(Declared<ItemsSpec>()) {}
    int firstShowings = 0;

protected:
    bool ItemFirstShown(RepeatedList &) override
    {
        ++firstShowings;
        ControlAs<PicCommand>("cmdLines")->SetDetailStatus(KivControls::Partial);
        return true;
    }
};

TEST_F(FormKitAdditionsTest, AnItemTheFormAnsweredItselfIsStillMarkedAndItsAnswersKept)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name]) VALUES ('Items',9101,1,'Ann')");
    ItemsAnsweringFirstShowing items;
    QTimer::singleShot(0, [&] { items.CancelButton()->click(); });
    OpenDetailForm(items, &button);
    EXPECT_EQ(items.firstShowings, 1);
    EXPECT_EQ(Column("SELECT [Name] & '/' & [Flag] FROM [Form 910] WHERE [Group Name] = 'Items'"), QStringList{"Ann/-1"});
    EXPECT_EQ(Column("SELECT [Value] FROM [RptInfo] WHERE [Form Name] = 'Items' AND [Control Name] = 'cmdLines'"),
              QStringList{QString::number(KivControls::Partial)});

    // Shown again, the marked item is not answered again.
    ItemsAnsweringFirstShowing again;
    QTimer::singleShot(0, [&] { again.CancelButton()->click(); });
    OpenDetailForm(again, &button);
    EXPECT_EQ(again.firstShowings, 0);
}

// A list form closed by one button deleting its untouched item.
FormSpec ItemsDeletingBlankSpec()
{
    FormSpec spec = ItemsSpec();
    spec.closeOnly = true;
    spec.lists[0].blankDeletesRow = true;
    return spec;
}

TEST_F(FormKitAdditionsTest, AListFormClosedBlankDeletesItsItem)
{
    const int status = Open(Declared<ItemsDeletingBlankSpec>(), [&](DeclaredDetailForm &f) {
        ASSERT_EQ(f.List("rpt0")->Count(), 1);
        f.OkButton()->click();
    });
    EXPECT_EQ(status, DetailBlank);
    EXPECT_TRUE(Column("SELECT [Entity] FROM [Form 910] WHERE [Group Name] = 'Items'").isEmpty());

    // An item with a name stays.
    Open(Declared<ItemsDeletingBlankSpec>(), [&](DeclaredDetailForm &f) {
        f.ControlAs<QLineEdit>("txtName")->setText("Ann");
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Name] FROM [Form 910] WHERE [Group Name] = 'Items'"), QStringList{"Ann"});
}

// A form whose row its class makes: left blank, the row goes where the data
// control declares it; a name typed keeps it.
template <bool Deletes>
FormSpec OwnRowSpec()
{
    return FormSpec{
        .name = "frmOwnRow", .caption = "Own row", .tag = "OwnRow", .handBack = DetailHandBack::PublicStatus,
        .closeOnly = true,
        .data = {{.name = "dta", .source = Items, .blankDeletesRow = Deletes}},
        .panels = {{.index = 0, .caption = "Own row", .focus = "txtName",
                    .controls = {{.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"}}}},
    };
}

TEST_F(FormKitAdditionsTest, AFormsOwnRowDeclaredSoGoesWhenTheFormIsLeftBlank)
{
    const struct {
        const FormSpec *spec;
        const char *typed;
        int handed;
        QStringList left;
    } cases[] = {
        {&Declared<OwnRowSpec<true>>(), "", DetailBlank, {}},
        {&Declared<OwnRowSpec<true>>(), "Ann", DetailComplete, {"1/Ann"}},
        {&Declared<OwnRowSpec<false>>(), "", DetailBlank, {"1/"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.spec->data[0].blankDeletesRow ? " declared" : ""));
        Run("DELETE * FROM [Form 910]");
        Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Items',9101,1)");
        EXPECT_EQ(Open(*c.spec,
                       [&](DeclaredDetailForm &f) {
                           QApplication::setActiveWindow(&f);
                           QTest::keyClicks(QApplication::focusWidget(), c.typed);
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                           QTest::mouseClick(f.OkButton(), Qt::LeftButton);
                       }),
                  c.handed);
        EXPECT_EQ(Column("SELECT [Entity] & '/' & [Name] FROM [Form 910] WHERE [Group Name] = 'Items'"), c.left);
    }
}

// Items whose lines are kept under their name: found, the Lines button shows
// Partial and answers its question, while the question is unanswered.
FormSpec ItemsHoldingLinesSpec()
{
    FormSpec spec = ItemsSpec();
    std::vector<ControlSpec> &controls = spec.panels[0].controls;
    controls.insert(controls.begin() + 2, {.name = "oppLines", .kind = Kind::YesNo, .field = "rpt", .tag = "I0",
                                           .caption = "Lines?"});
    controls.back().shownWhen = {"oppLines"};
    controls.back().held = HeldRows{.rows = "[Form 910] WHERE [Group Name] = 'Lines' AND [Name] = {[Name]}",
                                    .question = "oppLines", .whileUnanswered = true};
    // The More button without a question: marked while Blank.
    controls[1].held = HeldRows{.rows = "[Form 910] WHERE [Group Name] = 'Partner' AND [Entity] = {[Entity]}"};
    return spec;
}

TEST_F(FormKitAdditionsTest, ADetailButtonWhoseRowsExistShowsPartialAndAnswersItsQuestion)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,1,'O''Hara',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,2,'Bob',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Name]) VALUES ('Lines',9103,'O''Hara')");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Partner',9102,2)");
    Open(Declared<ItemsHoldingLinesSpec>(), [&](DeclaredDetailForm &f) {
        const auto state = [&f] {
            return QStringList{QString::number(f.ControlAs<YesNo>("oppLines")->Value()),
                               QString::number(f.ControlAs<PicCommand>("cmdLines")->DetailStatus()),
                               QString::number(f.ControlAs<PicCommand>("cmdMore")->DetailStatus())};
        };
        EXPECT_EQ(f.List("rpt0")->Combo()->List(f.List("rpt0")->Current()), "O'Hara");
        EXPECT_EQ(state(), (QStringList{"1", "1", "0"})); // lines found by the name, apostrophe and all
        EXPECT_TRUE(f.Control("cmdLines")->isVisibleTo(&f));
        f.List("rpt0")->Combo()->SetListIndex(1);
        EXPECT_EQ(state(), (QStringList{"0", "0", "1"})); // the partner row of entity 2
        f.CancelButton()->click();
    });
}

// The More button checked only at an item's first showing.
FormSpec ItemsHoldingAtFirstShowingSpec()
{
    FormSpec spec = ItemsSpec();
    spec.panels[0].controls[1].held =
        HeldRows{.rows = "[Form 910] WHERE [Group Name] = 'Partner' AND [Entity] = {[Entity]}", .firstShowing = true};
    return spec;
}

// An item shown for the first time has its button marked by its partner
// row; an item shown before keeps its Blank button though it has one too.
TEST_F(FormKitAdditionsTest, AFirstShowingRuleMarksOnlyAnItemNotShownBefore)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,1,'New',False)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,2,'Seen',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Partner',9102,1)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Partner',9102,2)");
    Open(Declared<ItemsHoldingAtFirstShowingSpec>(), [&](DeclaredDetailForm &f) {
        RepeatedList &list = *f.List("rpt0");
        const auto more = [&f] { return f.ControlAs<PicCommand>("cmdMore")->DetailStatus(); };
        EXPECT_EQ(list.Combo()->List(list.Current()), "New");
        EXPECT_EQ(more(), KivControls::Partial);
        list.Combo()->SetListIndex(1);
        EXPECT_EQ(more(), KivControls::Blank);
        f.CancelButton()->click();
    });
}

// Items whose own fields show their buttons' forms hold data: the Lines
// button by an amount of either year while its question is unanswered, the
// More button by a payment while Blank, answering its question No.
FormSpec ItemsHoldingFieldsSpec()
{
    FormSpec spec = ItemsSpec();
    std::vector<ControlSpec> &controls = spec.panels[0].controls;
    controls.insert(controls.begin() + 1, {.name = "oppMore", .kind = Kind::YesNo, .field = "rpt", .tag = "I0",
                                           .caption = "Nothing more?"});
    controls[2].shownWhen = {"oppMore", Answer::No};
    controls[2].held = HeldRows{.question = "oppMore", .fields = {{"Paid", "Paid"}}, .answer = Answer::No};
    controls.insert(controls.begin() + 3, {.name = "oppLines", .kind = Kind::YesNo, .field = "rpt", .tag = "I0",
                                           .caption = "Lines?"});
    controls[4].shownWhen = {"oppLines"};
    controls[4].held = HeldRows{.question = "oppLines", .whileUnanswered = true,
                                .fields = {{"Name", "Name"}, {"Amount", "Amount - P"}}};
    return spec;
}

TEST_F(FormKitAdditionsTest, ADetailButtonWhoseFieldsOfTheShownItemHoldAValueShowsPartialAndAnswersItsQuestion)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Amount - P],[Flag]) VALUES ('Items',9101,1,300,True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Amount],[Flag]) VALUES ('Items',9101,2,0,True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Paid],[Flag]) VALUES ('Items',9101,3,'x',True)");
    Open(Declared<ItemsHoldingFieldsSpec>(), [&](DeclaredDetailForm &f) {
        const auto state = [&f] {
            return QStringList{QString::number(f.ControlAs<YesNo>("oppLines")->Value()),
                               QString::number(f.ControlAs<PicCommand>("cmdLines")->DetailStatus()),
                               QString::number(f.ControlAs<YesNo>("oppMore")->Value()),
                               QString::number(f.ControlAs<PicCommand>("cmdMore")->DetailStatus())};
        };
        ChkCombo *items = f.List("rpt0")->Combo();
        EXPECT_EQ(state(), (QStringList{"1", "1", "0", "0"})); // a prior-year amount
        EXPECT_TRUE(f.Control("cmdLines")->isVisibleTo(&f));
        QTest::keyClick(items, Qt::Key_Down);
        ASSERT_EQ(items->ListIndex(), 1);
        EXPECT_EQ(state(), (QStringList{"0", "0", "0", "0"})); // an amount of 0 holds nothing
        QTest::keyClick(items, Qt::Key_Down);
        ASSERT_EQ(items->ListIndex(), 2);
        EXPECT_EQ(state(), (QStringList{"0", "0", "2", "1"}));
        EXPECT_TRUE(f.Control("cmdMore")->isVisibleTo(&f));
        // Typed, a name shows the lines held as the item shows again.
        QTest::keyClicks(f.Control("txtName"), "Ann");
        QTest::keyClick(items, Qt::Key_Up);
        QTest::keyClick(items, Qt::Key_Down);
        EXPECT_EQ(state(), (QStringList{"1", "1", "2", "1"}));
        f.CancelButton()->click();
    });
}

// A data rule of the shown row: a partner row under the item's name.
bool PartnerOfTheSameName(CClientData &clientData, Recordset &row)
{
    return clientData.RecordsExist(QStringLiteral("[Form 910] WHERE [Group Name] = 'Partner' AND [Name] = ?"),
                                   {row.value(QStringLiteral("Name"))});
}

FormSpec ItemsHeldByADataRuleSpec()
{
    FormSpec spec = ItemsSpec();
    spec.panels[0].controls[1].held = HeldRows{.firstShowing = true, .dataRule = &PartnerOfTheSameName};
    return spec;
}

// The data rule reads the item being shown, and only at its first showing.
TEST_F(FormKitAdditionsTest, ADataRuleMarksAButtonByTheRowShownForTheFirstTime)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,1,'New',False)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,2,'Seen',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,3,'Lone',False)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Name]) VALUES ('Partner',9102,'New')");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Name]) VALUES ('Partner',9102,'Seen')");
    Open(Declared<ItemsHeldByADataRuleSpec>(), [&](DeclaredDetailForm &f) {
        RepeatedList &list = *f.List("rpt0");
        const auto more = [&f] { return f.ControlAs<PicCommand>("cmdMore")->DetailStatus(); };
        EXPECT_EQ(list.Combo()->List(list.Current()), "New");
        EXPECT_EQ(more(), KivControls::Partial);
        QTest::keyClick(list.Combo(), Qt::Key_Down);
        ASSERT_EQ(list.Current(), 1);
        EXPECT_EQ(more(), KivControls::Blank); // shown before
        QTest::keyClick(list.Combo(), Qt::Key_Down);
        ASSERT_EQ(list.Current(), 2);
        EXPECT_EQ(more(), KivControls::Blank); // no partner of its name
        f.CancelButton()->click();
    });
}

// A form whose class moves its row after the engine's load, as a form shown
// for its opener's chosen row does: its rows' fields are tested on that row.
class LastRowForm : public DeclaredDetailForm {
public:
    explicit LastRowForm(const FormSpec &spec) : DeclaredDetailForm(spec) {}

protected:
    void Load() override
    {
        DeclaredDetailForm::Load();
        DataControl(QStringLiteral("dta"))->Recordset()->MoveLast();
    }
};

FormSpec RowHoldingFieldsSpec()
{
    return FormSpec{
        .name = "frmRowFields", .caption = "Row", .tag = "RowFields", .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items}},
        .panels = {{.index = 0, .caption = "Row",
                    .controls = {
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "oppLines", .kind = Kind::YesNo, .field = "rpt", .tag = "I0", .caption = "Lines?"},
                        {.name = "cmdLines", .kind = Kind::Detail, .field = "rpt", .tag = "M0", .caption = "Lines...",
                         .shownWhen = {"oppLines"}, .opens = "ssLines",
                         .held = HeldRows{.question = "oppLines", .whileUnanswered = true,
                                          .fields = {{"Amount", "Amount - P"}}}},
                    }}},
    };
}

TEST_F(FormKitAdditionsTest, AFormsRowFieldsAreTestedOnTheRowItsClassShows)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name]) VALUES ('Items',9101,1,'First')");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Amount]) VALUES ('Items',9101,2,'Last',75)");
    LastRowForm form(Declared<RowHoldingFieldsSpec>());
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(form.ControlAs<QLineEdit>("txtName")->text(), "Last");
        EXPECT_EQ(form.ControlAs<YesNo>("oppLines")->Value(), KivControls::Yes);
        EXPECT_EQ(form.ControlAs<PicCommand>("cmdLines")->DetailStatus(), KivControls::Partial);
        EXPECT_TRUE(form.Control("cmdLines")->isVisibleTo(&form));
        form.CancelButton()->click();
    });
    OpenDetailForm(form, &button);
}

// A list form saving its item as it closes: blank, the item's row goes as
// Remove takes it, its partner row first.
template <bool Saves>
FormSpec ItemsSavedOnClosingSpec()
{
    FormSpec spec = ItemsSpec();
    spec.lists[0].closeSavesItem = Saves;
    return spec;
}

TEST_F(FormKitAdditionsTest, AListSavingItsItemOnClosingDeletesABlankItemsRowAndKeepsAFilledOne)
{
    const struct {
        const FormSpec *spec;
        const char *typed;
        QStringList left;
        QStringList partners;
    } cases[] = {
        {&Declared<ItemsSavedOnClosingSpec<true>>(), "", {}, {}},
        {&Declared<ItemsSavedOnClosingSpec<true>>(), "Ann", {"Ann"}, {"1"}},
        {&Declared<ItemsSavedOnClosingSpec<false>>(), "", {""}, {"1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Run("DELETE * FROM [Form 910]");
        Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Flag]) VALUES ('Items',9101,1,True)");
        Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity]) VALUES ('Partner',9102,1)");
        Open(*c.spec, [&](DeclaredDetailForm &f) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            QTest::keyClicks(f.Control("txtName"), c.typed);
            QTest::mouseClick(f.OkButton(), Qt::LeftButton);
        });
        EXPECT_EQ(Column("SELECT [Name] & '' FROM [Form 910] WHERE [Group Name] = 'Items'"), c.left);
        EXPECT_EQ(Column("SELECT [Entity] FROM [Form 910] WHERE [Group Name] = 'Partner'"), c.partners);
    }
}

// The same list on a form that writes its opener's button.
FormSpec ItemsWritingButtonSpec()
{
    FormSpec spec = ItemsSpec();
    spec.handBack = DetailHandBack::WritesOpenerButton;
    return spec;
}

TEST_F(FormKitAdditionsTest, AFormWritingItsButtonHandsBackMinusOneAsBlank)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,5,'Old',True)");
    button.SetDetailStatus(KivControls::Partial);
    const int status = Open(Declared<ItemsWritingButtonSpec>(), [&](DeclaredDetailForm &f) {
        script.answer(vbYes);
        f.List("rpt0")->Remove();
    });
    EXPECT_EQ(status, DetailLastItemRemoved);
    EXPECT_EQ(button.DetailStatus(), KivControls::Blank);
}

// A totals row kept beside the items: declared to go with the last item, it
// goes when the client removes that item; undeclared, it stays.
FormSpec ItemsBesideTotalsSpec()
{
    FormSpec spec = ItemsWritingButtonSpec();
    spec.data.push_back({.name = "dtaTotals", .source = "SELECT * FROM [Form 910] WHERE [Group Name] = 'Totals'"});
    return spec;
}

FormSpec ItemsWithTotalsSpec()
{
    FormSpec spec = ItemsBesideTotalsSpec();
    spec.lists[0].lastItemTakes = {"dtaTotals"};
    return spec;
}

TEST_F(FormKitAdditionsTest, TheLastItemTakesTheRowsDeclaredToGoWithItAndNoOthers)
{
    const struct {
        const FormSpec *spec;
        QStringList left;
    } cases[] = {{&Declared<ItemsWithTotalsSpec>(), {}}, {&Declared<ItemsBesideTotalsSpec>(), {"Totals"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left.join(QLatin1Char(',')).toStdString());
        Run("DELETE * FROM [Form 910]");
        Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Name]) VALUES ('Totals',9104,'All')");
        const int status = Open(*c.spec, [&](DeclaredDetailForm &f) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            QTest::keyClicks(QApplication::focusWidget(), "Ann");
            script.answer(vbYes);
            QTest::mouseClick(f.ControlAs<PicCommand>("cmdRemove")->focusProxy(), Qt::LeftButton);
        });
        EXPECT_EQ(status, DetailLastItemRemoved);
        EXPECT_EQ(Column("SELECT [Group Name] FROM [Form 910]"), c.left);
    }
}

// The items of one of the opener's entities: a new row carries its number.
FormSpec ItemsOfEntitySpec()
{
    FormSpec spec = ItemsSpec();
    spec.lists[0].newRows.numberField.clear();
    spec.lists[0].newRows.sql.clear();
    spec.lists[0].newRows.values = {{.field = "Entity", .value = "{Entity}"}, {.field = "Code", .value = "of {Entity}"}};
    return spec;
}

TEST_F(FormKitAdditionsTest, NewRowsTakeTheOpenersNumbers)
{
    DeclaredDetailForm form(Declared<ItemsOfEntitySpec>());
    OpenerContext opener;
    opener.entity = 4;
    form.SetOpener(opener);
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(Column("SELECT [Entity] & '/' & [Code] FROM [Form 910] WHERE [Group Name] = 'Items'"),
                  QStringList{"4/of 4"});
        form.CancelButton()->click();
    });
    OpenDetailForm(form, &button);
}

// The items of the opener's item, found by a field that depends on the
// opener's parent form: [Kind] for a farm's, [Entity] for any other's.
FormSpec ItemsByParentSpec()
{
    FormSpec spec = ItemsOfEntitySpec();
    spec.data[0].parentCriteria = {{20127, "[Kind] = {Entity}"}, {0, "[Entity] = {Entity}"}};
    return spec;
}

TEST_F(FormKitAdditionsTest, ASourceTakesTheConditionOfItsOpenersParentForm)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Kind],[Name],[Flag]) VALUES ('Items',9101,1,7,'Ann',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Kind],[Name],[Flag]) VALUES ('Items',9101,7,1,'Bob',True)");
    for (const auto &[parentForm, shown] : {std::pair{20127, "Ann"}, {12000, "Bob"}, {0, "Bob"}}) {
        SCOPED_TRACE(parentForm);
        DeclaredDetailForm form(Declared<ItemsByParentSpec>());
        OpenerContext opener;
        opener.entity = 7;
        opener.settings.parentForm = parentForm;
        form.SetOpener(opener);
        QTimer::singleShot(0, [&, shown = shown] {
            EXPECT_EQ(form.List("rpt0")->Count(), 1);
            EXPECT_EQ(form.ControlAs<QLineEdit>("txtName")->text(), QLatin1String(shown));
            form.CancelButton()->click();
        });
        OpenDetailForm(form, &button);
    }
}

// A source may compare a field with a field of the opener's row (the sale
// or asset number an item carries besides its entity).
TEST_F(FormKitAdditionsTest, ASourceTakesAFieldOfTheOpenersRow)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Kind],[Name],[Code]) VALUES ('Items',9101,1,5,'Ann','O''Neil')");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name]) VALUES ('Items',9101,2,'Bob')");
    Open(Declared<ItemsSpec>(), [&](DeclaredDetailForm &items) {
        const QString source = "[Kind] = {[Kind]} AND [Code] = {[Code]} AND [Entity] = {Entity}";
        const auto filled = [&](int item) {
            items.List("rpt0")->Combo()->SetListIndex(item);
            return items.ContextFor(*items.Spec().Control("cmdMore")).Fill(source);
        };
        EXPECT_EQ(filled(0), "[Kind] = 5 AND [Code] = 'O''Neil' AND [Entity] = 1");
        EXPECT_EQ(filled(1), "[Kind] = 0 AND [Code] = 0 AND [Entity] = 2");
        EXPECT_EQ(OpenerContext{}.Fill(source), "[Kind] = 0 AND [Code] = 0 AND [Entity] = 0");
        items.CancelButton()->click();
    });
}

TEST_F(FormKitAdditionsTest, DetailFormShowsTheOpenersRowItemAndEntity)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,1,'Ann',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag]) VALUES ('Items',9101,2,'Bob',True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name]) VALUES ('Partner',9102,2,'Bea')");
    Open(Declared<ItemsSpec>(), [&](DeclaredDetailForm &items) {
        items.List("rpt0")->Combo()->SetListIndex(1);
        WhenShown("frmMore", [](DeclaredDetailForm &more) {
            EXPECT_EQ(more.windowTitle(), "More - [Bob]");
            EXPECT_EQ(more.Label("oppExtra")->text(), "Anything more about Bob?");
            EXPECT_EQ(qobject_cast<QGroupBox *>(more.Frame("fraMore"))->title(), "About Bob");
            EXPECT_EQ(more.ControlAs<QLineEdit>("txtName")->text(), "Bob");
            EXPECT_EQ(more.ControlAs<QLineEdit>("txtPartner")->text(), "Bea");
            // Its own button without a row passes the item on.
            const OpenerContext nested = more.ContextFor(*more.Spec().Control("cmdNested"));
            EXPECT_EQ(nested.entity, 2);
            EXPECT_EQ(nested.item, 1);
            EXPECT_EQ(nested.itemText, "Bob");
            more.ControlAs<YesNo>("oppExtra")->SetValue(KivControls::Yes);
            more.OkButton()->click();
        });
        items.ControlAs<PicCommand>("cmdMore")->SetValue(true);
        EXPECT_EQ(items.ControlAs<PicCommand>("cmdMore")->DetailStatus(), KivControls::Partial);
        items.OkButton()->click();
    });
    // The answer is kept for the opener's second item.
    EXPECT_EQ(Column("SELECT DISTINCT [RptIndex] FROM [RptInfo] WHERE [Form Name] = 'More' AND [Panel #] = 0"), QStringList{"1"});
}

TEST_F(FormKitAdditionsTest, ConditionsShowEnableAndRetagControlsAndTheUsersAnswerClearsWhatItHides)
{
    for (const bool married : {true, false}) {
        SCOPED_TRACE(married);
        store->SetFilingStatus(married ? 2 : 3);
        DeclaredDetailForm form(Declared<RulesSpec>());
        form.resize(500, 500);
        form.show();
        form.ApplyConditions();
        auto *paid = form.ControlAs<YesNo>("oppPaid");
        auto *note = form.ControlAs<QLineEdit>("txtNote");
        auto *amount = form.ControlAs<CurrencyBox>("sicrAmount");
        EXPECT_FALSE(form.Frame("fraPaid")->isVisible());
        EXPECT_EQ(form.Control("cboOwner")->isVisible(), married);
        EXPECT_EQ(amount->isEnabled(), married); // disabled for a head of household
        Answer(paid, true);
        EXPECT_TRUE(form.Frame("fraPaid")->isVisible());
        EXPECT_EQ(note->isVisible(), married);
        EXPECT_TRUE(amount->isVisible());
        note->setText("kept?");
        amount->SetValue(Variant(12));
        Answer(paid, false);
        EXPECT_FALSE(note->isVisible());
        EXPECT_EQ(note->text(), QString()); // cleared
        EXPECT_EQ(amount->Value().toDouble(), 12.0); // kept when it asks to be

        auto *country = form.ControlAs<QLineEdit>("txtCountry");
        EXPECT_EQ(form.Control("txtState")->property("Tag").toString(), "I0");
        country->setText("France");
        EXPECT_EQ(form.Control("txtState")->property("Tag").toString(), "N0");
        country->clear();
        EXPECT_EQ(form.Control("txtState")->property("Tag").toString(), "I0");
    }
}

TEST_F(FormKitAdditionsTest, CodedAndOwnerCombosStoreTheirCodes)
{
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
    EXPECT_EQ(Column("SELECT IIf(IsNull([Kind]), 'Null', [Kind]) & '/' & IIf(IsNull([Section]), 'Null', [Section]) "
                     "FROM [Form 910]"),
              QStringList{"Null/Null"});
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
        f.ControlAs<QCheckBox>("chkAccrual")->click();
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT [Code] & '/' & [Paid] & '/' & IIf(IsNull([Name]), 'Null', [Name]) FROM [Form 910]"),
              QStringList{"2/X/Null"});

    // A row's value checks the box of its code (blanks around it ignored, the
    // first box of an empty code, none for a code of no box) and stays as it
    // is until a box of its group is clicked; unchecking writes Null.
    const struct {
        const char *paid;
        const char *checked;
    } cases[] = {{"'X'", "chkAccrual"}, {"' '", "chkCash"}, {"Null", "chkCash"}, {"'Q'", ""}};
    for (const auto &c : cases) {
        Run(QStringLiteral("UPDATE [Form 910] SET [Paid] = %1, [Code] = '3'").arg(QLatin1String(c.paid)));
        Open(Declared<MethodSpec>(), [&](DeclaredDetailForm &f) {
            for (const char *box : {"chkAccrual", "chkCash", "chkOtherWay"})
                EXPECT_EQ(f.ControlAs<QCheckBox>(box)->isChecked(), QLatin1String(box) == QLatin1String(c.checked))
                    << c.paid << " " << box;
            EXPECT_TRUE(f.Control("txtOther")->isVisible());
            f.ControlAs<QCheckBox>("chkOther")->click();
            f.ControlAs<QCheckBox>("chkCost")->click();
            f.OkButton()->click();
        });
    }
    EXPECT_EQ(Column("SELECT [Code] & '/' & [Paid] FROM [Form 910]"), QStringList{"1/Q"});
    Open(Declared<MethodSpec>(), [](DeclaredDetailForm &f) {
        f.ControlAs<QCheckBox>("chkCost")->click(); // unchecked
        f.ControlAs<QCheckBox>("chkOtherWay")->click();
        f.OkButton()->click();
    });
    EXPECT_EQ(Column("SELECT IIf(IsNull([Code]), 'Null', [Code]) & '/' & IIf(IsNull([Paid]), 'Null', [Paid]) FROM [Form 910]"),
              QStringList{"Null/Null"});
}

TEST_F(FormKitAdditionsTest, HandMadePartStandsAtopItsPanelForTheFormsClassToBuild)
{
    DeclaredDetailForm form(Declared<MethodSpec>());
    QWidget *part = form.HandMade(0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->objectName(), "picOwn");
    EXPECT_EQ(form.Control("picOwn"), part);
    EXPECT_EQ(form.HandMade(1), nullptr);
    auto *own = new QLabel("Built by the form's class", part);
    qobject_cast<QVBoxLayout *>(part->layout())->addWidget(own);
    form.resize(500, 400);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(own->isVisible());
    EXPECT_LT(part->mapTo(&form, QPoint(0, part->height())).y(), form.Frame("fraInventory")->mapTo(&form, QPoint()).y() + 1);
}

// A form hiding a frame while open fits its window to what is left, and
// grows again when the frame shows.
class RefittingForm : public DeclaredDetailForm {
public:
    RefittingForm() : DeclaredDetailForm(Declared<MethodSpec>()) {}
    void ShowAccounting(bool shown)
    {
        Frame(QStringLiteral("fraAccounting"))->setVisible(shown);
        FitToScreen();
    }
};

TEST_F(FormKitAdditionsTest, AFormHidingAFrameWhileOpenFitsItsWindowAgain)
{
    RefittingForm form;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        const int whole = form.height();
        form.ShowAccounting(false);
        EXPECT_LT(form.height(), whole - form.Frame("fraInventory")->height() / 2);
        form.ShowAccounting(true);
        EXPECT_EQ(form.height(), whole);
        form.OkButton()->click();
    });
    OpenDetailForm(form, &button);
}

// A panel of a hand-made part alone (a grid, no wrapping caption) opens
// whole: the window is as high as the part wants, nothing scrolls.
FormSpec GridOnlySpec()
{
    return FormSpec{.name = "frmGridOnly", .caption = "Grid", .tag = "GridOnly",
                    .panels = {{.index = 0, .caption = "Grid", .handMade = "picGrid"}}};
}

TEST_F(FormKitAdditionsTest, APanelOfAHandMadePartAloneOpensWhole)
{
    DeclaredDetailForm form(Declared<GridOnlySpec>());
    auto *grid = new QWidget(form.HandMade(0));
    grid->setMinimumSize(420, 300);
    qobject_cast<QVBoxLayout *>(form.HandMade(0)->layout())->addWidget(grid);
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        auto *view = form.findChild<QScrollArea *>();
        ASSERT_NE(view, nullptr);
        EXPECT_GE(view->viewport()->height(), form.HandMade(0)->height());
        EXPECT_FALSE(view->verticalScrollBar()->isVisible());
        form.OkButton()->click();
    });
    OpenDetailForm(form, &button);
}

// Two percentage boxes: a share kept as typed, and a business use whose
// box keeps its complement (the share not used for business).
FormSpec SharesSpec()
{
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
            QTest::keyClicks(box->EditTextBox(), QLatin1String(typed));
        }
        f.OkButton()->click();
    });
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
    Answer(more, true);
    Answer(known, false);
    form.ControlAs<PicCommand>("cmdMore")->SetDetailStatus(KivControls::Partial);
    script.answer(vbOK);
    script.answer(vbOK);
    Answer(more, false);
    Answer(known, true);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, "Please delete the details first.");
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_EQ(script.shown()[1].text, "Please delete the details first.");
    EXPECT_EQ(more->Value(), KivControls::Yes);
    EXPECT_EQ(known->Value(), KivControls::No);
}

TEST_F(FormKitAdditionsTest, AValueReadUnderAnUnansweredQuestionAnswersItTheWayThatShowsIt)
{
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
        EXPECT_TRUE(form.Control("oppMoreKnown")->isVisible());
        form.CancelButton()->click();
    });
}

// The items form (or a variant) with a spreadsheet dialog of its own.
class ItemsWithDialog : public DeclaredDetailForm {
public:
    explicit ItemsWithDialog(const FormSpec &spec = Declared<ItemsSpec>()) : DeclaredDetailForm(spec) {}
    CGenericSS dialog;

protected:
    CGenericSS *SheetDialog() override { return &dialog; }
};

TEST_F(FormKitAdditionsTest, SheetOpensFromItsDeclaredButtonForTheItemAndHandsBackItsStatus)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Flag],[Proformaed]) "
        "VALUES ('Items',9101,4,'Shop',True,True)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Amount],[Amount - P]) "
        "VALUES ('Lines',9103,4,'Rent',5,3)");
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID],[Entity],[Name],[Amount]) VALUES ('Lines',9103,9,'Other',1)");
    ItemsWithDialog items;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            frmGenericSS *window = items.dialog.Window();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), "Lines - [Shop]");
            EXPECT_EQ(window->ss->MaxCols(), 3); // the prior-year column of a prior-year item
            window->ss->SetRow(1);
            window->ss->SetCol(1);
            EXPECT_EQ(window->ss->Text(), "Rent"); // the item's lines only
            window->chc->setChecked(true);
            window->cmdOK->click();
        });
        items.ControlAs<PicCommand>("cmdLines")->SetValue(true);
        EXPECT_EQ(items.ControlAs<PicCommand>("cmdLines")->DetailStatus(), KivControls::Complete);
        items.OkButton()->click();
    });
    OpenDetailForm(items, &button);
}

// The items form whose sheet keeps each item's lines under the item's name.
FormSpec NamedLinesSpec()
{
    FormSpec spec = ItemsSpec();
    spec.sheets[0].criteria = "[Entity] = {Entity} AND [Owner] = {[Name]}";
    return spec;
}

// A name typed with an apostrophe, a double quote and a percent sign is a
// value of the sheet's criteria: a line typed there is kept under that name
// and found by it when the sheet opens again.
TEST_F(FormKitAdditionsTest, ASheetKeepsAndFindsTheLinesOfAnItemNamedWithQuotes)
{
    const QString name = QStringLiteral("O'Hara \"50%\"");
    ItemsWithDialog items(Declared<NamedLinesSpec>());
    QStringList found;
    QTimer::singleShot(0, [&] {
        auto *box = items.ControlAs<QLineEdit>("txtName");
        box->setFocus();
        QTest::keyClicks(box, name);
        QTimer::singleShot(0, [&] {
            frmGenericSS *window = items.dialog.Window();
            ASSERT_NE(window, nullptr);
            SpreadKeys::TypeAt(*window->ss, 1, 1, QStringLiteral("Rent"));
            SpreadKeys::Press(*window->ss, Qt::Key_Tab);
            SpreadKeys::Type(*window->ss, QStringLiteral("5"));
            SpreadKeys::Press(*window->ss, Qt::Key_Tab);
            window->cmdOK->click();
        });
        items.ControlAs<PicCommand>("cmdLines")->SetValue(true);
        QTimer::singleShot(0, [&] {
            frmGenericSS *window = items.dialog.Window();
            ASSERT_NE(window, nullptr);
            window->ss->SetRow(1);
            window->ss->SetCol(1);
            found << window->ss->Text();
            window->cmdCancel->click();
        });
        items.ControlAs<PicCommand>("cmdLines")->SetValue(true);
        items.OkButton()->click();
    });
    OpenDetailForm(items, &button);
    EXPECT_EQ(found, QStringList{"Rent"});
    EXPECT_EQ(Column("SELECT [Owner] & '|' & [Name] & '|' & [Amount] FROM [Form 910] WHERE [Group Name] = 'Lines'"),
              QStringList{name + "|Rent|5"});
}

// A list whose items each have a name and their own "check if complete" box.
FormSpec CheckedItemsSpec()
{
    return FormSpec{
        .name = "frmCheckedItems", .caption = "Checked Items", .tag = "CheckedItems",
        .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items}},
        .panels = {{.index = 0, .caption = "Items",
                    .controls = {
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "chc", .kind = Kind::Check, .field = "rpt", .tag = "I0_", .caption = " Check if complete"},
                    }}},
        .lists = {{.panel = 0, .list = "rpt0", .tag = "R0_", .data = "dta", .defaultName = "Item",
                   .nameField = "[Name]", .nameBox = "txtName", .add = {.name = "cmdAdd"},
                   .remove = {.name = "cmdRemove"},
                   .confirm = {.text = "Remove %1?"}}},
    };
}

// An item filled and ticked complete is marked complete the moment it is
// left, by Add or by the list, in the list and in its row, before any
// completion tick rates the form again.
TEST_F(FormKitAdditionsTest, AnItemLeftIsMarkedAtOnce)
{
    QList<int> marks;
    Open(Declared<CheckedItemsSpec>(), [&](DeclaredDetailForm &f) {
        // Whatever fails, the form closes.
        const auto close = qScopeGuard([&] { QTimer::singleShot(0, f.OkButton(), &QPushButton::click); });
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        RepeatedList *list = f.List("rpt0");
        auto *done = f.ControlAs<QCheckBox>("chc");
        ASSERT_EQ(QApplication::focusWidget(), f.Control("txtName"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
        QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(5, done->height() / 2));
        ASSERT_TRUE(done->isChecked());
        QTest::mouseClick(f.Control("cmdAdd")->focusProxy(), Qt::LeftButton);
        ASSERT_EQ(list->Count(), 2);
        marks << list->Combo()->ListCompletionStatus(0);
        // The second item ticked too, then left through the list.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bo"));
        QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(5, done->height() / 2));
        list->Combo()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list->Combo(), Qt::Key_Up);
        ASSERT_EQ(list->Current(), 0);
        marks << list->Combo()->ListCompletionStatus(1);
    });
    EXPECT_EQ(marks, QList<int>({KivControls::Complete, KivControls::Complete}));
    EXPECT_EQ(Column("SELECT [Name] & ':' & [Check Mark] FROM [Form 910] WHERE [Group Name] = 'Items'"),
              QStringList({"Ann:2", "Bo:2"}));
}

} // namespace
