// A detail form's rows: its own row, the opener's row, item and entity in
// its sources, captions and new rows, and a sheet opened for the item.

#include "tests/Categories/formkit/FormKitAdditionsFixture.h"

#include "Categories/formkit/RepeatedList.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/CGenericSS.h"
#include "PLGlobal/utilities/frmGenericSS.h"
#include "platform/spread/Spread.h"
#include "tests/support/SpreadKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace KitAdditions;

namespace {

using namespace FormKit;
using EngineTest::Declared;
using EngineTest::WhenShown;

// A form whose row its class makes: left blank, the row goes where the data
// control declares it; a name typed keeps it.
template <bool Deletes>
FormSpec OwnRowSpec()
{
    return FormSpec{
        .name = "frmOwnRow", .caption = "Own row", .tag = "OwnRow", .handBack = DetailHandBack::PublicStatus,
        .ok = {.closeOnly = true},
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

} // namespace
