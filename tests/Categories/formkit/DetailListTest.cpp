// A list of items on a detail form: its hooks, its first item, its marks,
// what closing and removing do to its rows, and what it hands back.

#include "tests/Categories/formkit/FormKitAdditionsFixture.h"

#include "Categories/formkit/RepeatedList.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace KitAdditions;

namespace {

using namespace FormKit;
using EngineTest::Declared;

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
    spec.lists.front().onDetailForm.opensEmpty = true;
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
    spec.lists[0].onDetailForm.closeCountsItems = Counted;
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
    spec.ok.closeOnly = true;
    spec.lists[0].onDetailForm.blankDeletesRow = true;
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

// A list form saving its item as it closes: blank, the item's row goes as
// Remove takes it, its partner row first.
template <bool Saves>
FormSpec ItemsSavedOnClosingSpec()
{
    FormSpec spec = ItemsSpec();
    spec.lists[0].onDetailForm.closeSavesItem = Saves;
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
    spec.lists[0].onDetailForm.lastItemTakes = {"dtaTotals"};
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

// Items no box names, each with its owner typed.
FormSpec UnnamedItemsSpec()
{
    return FormSpec{
        .name = "frmUnnamedItems", .caption = "Unnamed Items", .tag = "UnnamedItems",
        .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items}},
        .panels = {{.index = 0, .caption = "Items", .focus = "txtOwner",
                    .controls = {{.name = "txtOwner", .data = "dta", .field = "Owner", .tag = "I0", .caption = "Owner:"}}}},
        .lists = {{.panel = 0, .list = "rpt0", .tag = "R0_", .data = "dta", .defaultName = "Item", .nameField = "[Name]",
                   .add = {.name = "cmdAdd"}, .remove = {.name = "cmdRemove"}, .confirm = {.text = "Remove %1?"}}},
    };
}

// A list whose items no box names keeps each item's name, as the list gives
// it, in the item's row: after the first of three goes, the others keep
// theirs, on screen and in their rows.
TEST_F(FormKitAdditionsTest, ItemsNoBoxNamesKeepTheirNamesInTheirRows)
{
    QStringList shown;
    Open(Declared<UnnamedItemsSpec>(), [&](DeclaredDetailForm &f) {
        const auto close = qScopeGuard([&] { QTimer::singleShot(0, f.OkButton(), &QPushButton::click); });
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        RepeatedList *list = f.List("rpt0");
        const auto click = [&](const char *button) {
            // (the small form grown to the list shown beside its items)
            f.resize(f.sizeHint().expandedTo(f.size()));
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto *pressed = f.Control(QLatin1String(button))->findChild<QPushButton *>();
            QTest::mouseClick(pressed, Qt::LeftButton, Qt::NoModifier, pressed->rect().center());
        };
        for (const char *owner : {"Ann", "Bo", "Cy"}) {
            if (QString::fromLatin1(owner) != QLatin1String("Ann"))
                click("cmdAdd");
            ASSERT_EQ(QApplication::focusWidget(), f.Control("txtOwner"));
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(owner));
        }
        ASSERT_EQ(list->Count(), 3);
        list->Combo()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list->Combo(), Qt::Key_Up);
        QTest::keyClick(list->Combo(), Qt::Key_Up);
        ASSERT_EQ(list->Current(), 0);
        script.answer(vbYes);
        click("cmdRemove");
        for (int i = 0; i < list->Count(); ++i)
            shown << list->Combo()->List(i);
    });
    EXPECT_EQ(shown, (QStringList{"Item 2", "Item 3"}));
    EXPECT_EQ(Column("SELECT [Name] & ':' & [Owner] FROM [Form 910] WHERE [Group Name] = 'Items'"),
              (QStringList{"Item 2:Bo", "Item 3:Cy"}));
}

// Named items with a box beside them kept in another row, one value every
// item shares.
FormSpec ItemsSharingABoxSpec()
{
    return FormSpec{
        .name = "frmSharedBox", .caption = "Shared Box", .tag = "SharedBox",
        .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items},
                 {.name = "dtaTotals", .source = "SELECT * FROM [Form 910] WHERE [Group Name] = 'Totals'"}},
        .panels = {{.index = 0, .caption = "Items",
                    .controls = {
                        {.name = "txtName", .data = "dta", .field = "Name", .tag = "I0", .caption = "Name:"},
                        {.name = "txtShared", .data = "dtaTotals", .field = "Owner", .tag = "I0", .caption = "Shared:"},
                    }}},
        .lists = {{.panel = 0, .list = "rpt0", .tag = "R0_", .data = "dta", .defaultName = "Item",
                   .nameField = "[Name]", .nameBox = "txtName", .add = {.name = "cmdAdd"},
                   .remove = {.name = "cmdRemove"},
                   .confirm = {.text = "Remove %1?"}}},
    };
}

// The shared box typed after both items, then left by Tab, rates every
// item again: both turn Complete in the list and in their rows, and so does
// the form; emptied, it turns them all back to Partial.
TEST_F(FormKitAdditionsTest, ABoxEveryItemSharesRatesEachItemAgainAsItIsLeft)
{
    Run("INSERT INTO [Form 910] ([Group Name],[Group ID]) VALUES ('Totals',9104)");
    const auto typeShared = [](DeclaredDetailForm &f, const char *text) {
        QTest::mouseClick(f.Control("txtShared"), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    const auto marks = [](DeclaredDetailForm &f) {
        ChkCombo *list = f.List("rpt0")->Combo();
        return QList<int>{list->ListCompletionStatus(0), list->ListCompletionStatus(1)};
    };
    const QList<int> complete{KivControls::Complete, KivControls::Complete},
        partial{KivControls::Partial, KivControls::Partial};
    QList<int> shown;
    Open(Declared<ItemsSharingABoxSpec>(), [&](DeclaredDetailForm &f) {
        const auto close = qScopeGuard([&] { QTimer::singleShot(0, f.OkButton(), &QPushButton::click); });
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_EQ(QApplication::focusWidget(), f.Control("txtName"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
        QTest::mouseClick(f.Control("cmdAdd")->focusProxy(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bo"));
        shown = marks(f);
        typeShared(f, "Both");
        EXPECT_EQ(f.List("rpt0")->Current(), 1);
        EXPECT_EQ(marks(f), complete);
    });
    EXPECT_EQ(shown.value(0), KivControls::Partial);
    EXPECT_EQ(button.DetailStatus(), KivControls::Complete);
    EXPECT_EQ(Column("SELECT [Name] & ':' & [Check Mark] FROM [Form 910] WHERE [Group Name] = 'Items' ORDER BY [Name]"),
              QStringList({"Ann:2", "Bo:2"}));

    Open(Declared<ItemsSharingABoxSpec>(), [&](DeclaredDetailForm &f) {
        const auto close = qScopeGuard([&] { QTimer::singleShot(0, f.OkButton(), &QPushButton::click); });
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(marks(f), complete);
        typeShared(f, "");
        EXPECT_EQ(marks(f), partial);
    });
    EXPECT_EQ(button.DetailStatus(), KivControls::Partial);
    EXPECT_EQ(Column("SELECT [Name] & ':' & [Check Mark] FROM [Form 910] WHERE [Group Name] = 'Items' ORDER BY [Name]"),
              QStringList({"Ann:1", "Bo:1"}));
}



// Items a form's class adds from a pick list, each with a question of its own.
FormSpec PickedItemsSpec()
{
    return FormSpec{
        .name = "frmPickedItems", .caption = "Picked Items", .tag = "PickedItems",
        .handBack = DetailHandBack::PublicStatus,
        .data = {{.name = "dta", .source = Items}},
        .panels = {{.index = 0, .caption = "Items",
                    .controls = {{.name = "oppPaid", .kind = Kind::YesNo, .field = "rpt", .tag = "I0",
                                  .caption = "Paid?"}}}},
        .lists = {{.panel = 0, .list = "rpt0", .tag = "R0_", .data = "dta", .nameField = "[Name]",
                   .add = {.name = "cmdAdd"}, .remove = {.name = "cmdRemove"}, .confirm = {.text = "Remove %1?"},
                   .onDetailForm = {.opensEmpty = true}}},
    };
}

// Items added as a pick list adds them keep the names picked and the form's
// own values in their rows, and leave the item shown stored: Ohio answered,
// Utah and Iowa picked, Ohio picked again still answers Yes, on screen and
// in [RptInfo].
TEST_F(FormKitAdditionsTest, ItemsAddedFromAPickListKeepTheAnswersOfTheItemShown)
{
    QString shown;
    Open(Declared<PickedItemsSpec>(), [&](DeclaredDetailForm &f) {
        const auto close = qScopeGuard([&] { QTimer::singleShot(0, f.OkButton(), &QPushButton::click); });
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        RepeatedList *list = f.List("rpt0");
        const auto code = [](Recordset &row, const QString &name) { row.setValue(QStringLiteral("Code"), name.left(2)); };
        list->AddItems({QStringLiteral("Ohio")}, code);
        EngineTest::Answer(f.ControlAs<YesNo>("oppPaid"), true);
        list->AddItems({QStringLiteral("Utah"), QStringLiteral("Iowa")}, code);
        ASSERT_EQ(list->Current(), 1);
        EXPECT_EQ(f.ControlAs<YesNo>("oppPaid")->Value(), KivControls::Neither);
        list->Combo()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list->Combo(), Qt::Key_Home);
        ASSERT_EQ(list->Current(), 0);
        shown = f.ControlAs<YesNo>("oppPaid")->Text().toString();
    });
    EXPECT_EQ(shown, "Y");
    EXPECT_EQ(Column("SELECT [Name] & ':' & [Code] FROM [Form 910] WHERE [Group Name] = 'Items'"),
              (QStringList{"Ohio:Oh", "Utah:Ut", "Iowa:Io"}));
    EXPECT_EQ(Column("SELECT [RptIndex] & ':' & [YesNo] FROM [RptInfo] WHERE [Form Name] = 'PickedItems'"),
              (QStringList{"0:Y", "1:"}));
}

} // namespace
