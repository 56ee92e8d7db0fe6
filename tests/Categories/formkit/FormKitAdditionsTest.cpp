// A detail form as a whole: supplied from its category's descriptor, closed
// by one button with its complete box, and a hand-made page part.

#include "tests/Categories/formkit/FormKitAdditionsFixture.h"

#include "Categories/formkit/DetailForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace KitAdditions;

namespace {

using namespace FormKit;
using EngineTest::Declared;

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

// A close-only form whose "check if complete" box keeps its tick in a field
// of the form's row (a Yes/No or a 0/1 column).
FormSpec DoneSpec(const char *field)
{
    return FormSpec{
        .name = "frmDone", .caption = "Done", .tag = "Done", .handBack = DetailHandBack::PublicStatus,
        .ok = {.closeOnly = true},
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

} // namespace
