/*
 * Exercises the category model on its own, mostly with null registrations, so no real category
 * window is involved. Each test builds a fresh model, lists categories by form ID, sets answers
 * and completion through it, and reads them back by category and panel index. Panel -1 stands for
 * the category itself, beside its numbered panels. Further tests cover the recency order of listed
 * forms, the numbered lookup errors and the percentage computed from answers and completion
 * together.
 */
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/TabPictures.h"
#include "platform/values/VbError.h"
#include "tests/Categories/shell/TestCategoryForm.h"
#include "tests/PLGlobal/clientdata/ClientDataFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Expects the call to raise the numbered error with the text.
template <typename Call>
void ExpectError(int number, const QString &text, Call &&call)
{
    // A call that returns normally is recorded as a failure. Only VbError is caught, so another
    // exception type leaves the helper and fails the test. The checks are non-fatal, so later
    // expectations still run.
    try {
        call();
        ADD_FAILURE() << "no error " << number;
    } catch (const VbError &error) {
        EXPECT_EQ(error.number(), number);
        EXPECT_EQ(error.description(), text);
    }
}

// The caller owns the result and must keep it alive while the model is used, since AddForm
// receives only the raw pointer. The empty factory is enough here because the tests just compare
// addresses.
std::unique_ptr<RegisteredForm> Registration(const QString &id)
{
    return std::make_unique<RegisteredForm>(id, nullptr, RegisteredForm::FormFactory());
}

TEST(CategoryModel, AnswersKeepTheirFirstCharacterAndBlankForNothing)
{
    Category model;
    model.AddForm(nullptr, QStringLiteral("frmPersonal"));
    // A null answer reads back as one blank, not as an empty string.
    model.SetPanelAnswer(0, 3, Variant::null());
    EXPECT_EQ(model.PanelAnswer(0, 3), QStringLiteral(" "));
    model.SetPanelAnswer(0, 3, Variant(QStringLiteral("Yes")));
    EXPECT_EQ(model.PanelAnswer(0, 3), QStringLiteral("Y"));
    // A lower-case "y" also switches the category on, while the empty answer given to panel 10
    // below leaves that panel off.
    model.SetPanelAnswer(0, -1, Variant(QStringLiteral("y")));
    EXPECT_TRUE(model.GetPanelEnabled(0, -1));
    model.SetPanelAnswer(0, 10, Variant(QString()));
    EXPECT_FALSE(model.GetPanelEnabled(0, 10));
}

TEST(CategoryModel, AgesStayOneToCountAndTheOldestIsTheLeastRecent)
{
    Category loaded;
    EXPECT_EQ(loaded.OldestForm(), nullptr);
    auto a = Registration("frmA"), b = Registration("frmB"), c = Registration("frmC");
    loaded.AddForm(a.get(), "frmA");
    loaded.AddForm(b.get(), "frmB");
    loaded.AddForm(c.get(), "frmC");
    loaded.AddForm(a.get(), "FRMA"); // already listed: moves to the front
    EXPECT_EQ(loaded.Count(), 3);
    // Listing A again makes the order A, C, B from newest to oldest, so B is now the oldest. The
    // ID matched in spite of its case, which is why the count stayed at 3.
    EXPECT_EQ(loaded.OldestForm(), b.get());
    loaded.RemoveForm("frmC");
    EXPECT_EQ(loaded.OldestForm(), b.get());
    loaded.AddForm(b.get(), "frmB");
    EXPECT_EQ(loaded.OldestForm(), a.get());
    // Only the set of ages matters, not which position holds which, hence the sort. With C
    // removed, two entries must have ages 1 and 2 with no gap.
    QList<int> ages;
    for (int i = 0; i < loaded.Count(); ++i)
        ages << loaded.Age(i);
    std::sort(ages.begin(), ages.end());
    EXPECT_EQ(ages, (QList<int>{1, 2}));
    loaded.RemoveForm("frmA");
    loaded.RemoveForm("frmB");
    EXPECT_EQ(loaded.OldestForm(), nullptr);
}

TEST(CategoryModel, LookupErrors)
{
    Category categories;
    for (int i = 0; i < CategoryCatalog::CategoryCount; ++i)
        categories.AddForm(nullptr, CategoryCatalog::FormId(i));
    // The ID is listed but its registration is null: that gives a null pointer, whereas an ID that
    // is not listed raises error 32001.
    EXPECT_EQ(categories.Form(QStringLiteral("frmStates")), nullptr);
    ExpectError(32000, "No Category ID supplied.", [&] { categories.AddForm(nullptr, QString()); });
    ExpectError(32000, "No Category ID supplied.", [&] { categories.Form(QString()); });
    ExpectError(32001, "No match found for Category ID 'frmNone'.", [&] { categories.RemoveForm("frmNone"); });
    ExpectError(32002, "Invalid Category ID index.", [&] { categories.Form(9); });
    ExpectError(32002, "Invalid Category ID index.", [&] { categories.FormID(-1); });
    EXPECT_EQ(categories.FormID(7), QStringLiteral("frmMiscCat"));
    EXPECT_TRUE(categories.FormAvailable("FRMDEDUCT"));
}

TEST(CategoryModel, CompletionRepaintsOnlyOnAChange)
{
    Category model;
    model.AddForm(nullptr, QStringLiteral("frmPersonal"));
    TestCategoryForm form("frmPersonal", {"", "Spouse"});
    QList<std::pair<int, bool>> painted;
    model.SetTabPainter([&](TabFolder *, int index, bool active) { painted.append({index, active}); });
    // A new panel already has completion 0, so storing 0 is no change and the painter is not
    // called.
    model.SetPanelCompletion(&form, 1, 0);
    EXPECT_TRUE(painted.isEmpty());
    // The painter is told whether the painted tab is the active one; selecting tab 1 first is what
    // makes the recorded flag true. The repeated call with 2 must add no second entry.
    form.tab->SetActiveTab(1);
    model.SetPanelCompletion(&form, 1, 2);
    model.SetPanelCompletion(&form, 1, 2);
    EXPECT_EQ(painted, (QList<std::pair<int, bool>>{{1, true}}));
    EXPECT_EQ(model.GetPanelCompletion(0, 1), 2);
    model.SetPanelCompletion(nullptr, 0, 1); // the category's own completion
    // With a null form the value is read back at panel -1 of category 0.
    EXPECT_EQ(model.GetPanelCompletion(0, -1), 1);
}

TEST(CategoryModel, ActivePanelSetsPanelsOneToTenOnly)
{
    Category model;
    model.AddForm(nullptr, QStringLiteral("frmPersonal"));
    model.SetActivePanel(0, 0);
    for (int panel = 1; panel <= 10; ++panel)
        EXPECT_FALSE(model.PanelActive(0, panel));
    model.SetActivePanel(0, 4);
    EXPECT_TRUE(model.PanelActive(0, 4));
    EXPECT_FALSE(model.PanelActive(0, 0));
}

TEST(CategoryModel, CompletionPercentRoundsHalfToEven)
{
    struct Case {
        int inUse, complete, percent;
    };
    // 3 of 7 is 42.86 and gives 43. 1 of 8 is exactly 12.5 and goes to the even 12, where rounding
    // half up would give 13. With no panel in use the result is 0, without a division by zero.
    for (const Case &c : {Case{7, 3, 43}, Case{8, 1, 12}, Case{8, 0, 0}, Case{0, 0, 0}, Case{4, 4, 100}}) {
        Category model;
        model.SetTabPainter({});
        model.AddForm(nullptr, QStringLiteral("frmPersonal"));
        model.AddForm(nullptr, QStringLiteral("frmEmployment"));
        TestCategoryForm personal("frmPersonal", {}), employment("frmEmployment", {});
        model.SetPanelAnswer(0, -1, Variant("Y"));
        for (int panel = 0; panel < c.inUse; ++panel) {
            model.SetPanelAnswer(0, panel, Variant("Y"));
            // Completion 2 counts as complete and 1 does not, so the first c.complete panels make
            // up the numerator.
            model.SetPanelCompletion(&personal, panel, panel < c.complete ? 2 : 1);
        }
        // A category not in use does not count, even with complete panels.
        model.SetPanelAnswer(1, 0, Variant("Y"));
        model.SetPanelCompletion(&employment, 0, 2);
        // Category -1 asks for the total over the categories in use. Employment never got an
        // answer at panel -1, so its complete panel stays out of the total, yet asking for
        // category 1 directly still gives 100.
        EXPECT_EQ(CompletionPercentOf(model, -1, 9), c.percent) << c.inUse << "/" << c.complete;
        EXPECT_EQ(CompletionPercentOf(model, 0, 9), c.percent);
        EXPECT_EQ(CompletionPercentOf(model, 1, 9), 100);
    }
}

// A category in use whose panels are all still off has nothing entered: the
// organizer is not complete while it is in use.
TEST(CategoryModel, ACategoryInUseWithNoPanelInUseIsNotComplete)
{
    Category model;
    model.SetTabPainter({});
    for (const char *id : {"frmPersonal", "frmEmployment", "frmDeduct"})
        model.AddForm(nullptr, QString::fromLatin1(id));
    TestCategoryForm personal("frmPersonal", {});
    model.SetPanelAnswer(0, -1, Variant("Y"));
    model.SetPanelAnswer(0, 0, Variant("Y"));
    model.SetPanelCompletion(&personal, 0, 2);
    EXPECT_EQ(CompletionPercentOf(model, -1, 9), 100);
    model.SetPanelAnswer(1, -1, Variant("Y"));
    // The figures come out as if a category without panels were one unfinished item: 1 of 2 gives
    // 50, then 1 of 3 gives 33.
    EXPECT_EQ(CompletionPercentOf(model, -1, 9), 50);
    model.SetPanelAnswer(2, -1, Variant("Y"));
    EXPECT_EQ(CompletionPercentOf(model, -1, 9), 33);
    EXPECT_EQ(CompletionPercentOf(model, 1, 9), 0);
}

} // namespace
