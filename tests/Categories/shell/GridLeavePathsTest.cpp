// A grid on a category form's panel left by another way than its own keys
// while its cell holds a refused date: a panel or category move, Ctrl+S and
// closing the window are refused with the cell's one message and the cursor
// kept; File Close stores the row without the refused date and keeps the
// date stored before.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "Categories/formkit/DeclaredCategoryForm.h"
#include "Categories/formkit/FormSpec.h"
#include "platform/spread/Spread.h"
#include "platform/ui/TabFolder.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/TabClicks.h"

#include <QApplication>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace FormKit;

// Employment as one panel with a grid of payments (amount, date) and a
// second panel.
const FormSpec &PaymentsCategorySpec()
{
    static const FormSpec spec{
        .name = "frmEmployment",
        .caption = "Employment",
        .tag = "Employmt",
        .category = 1,
        .panels = {{.index = 0, .caption = "Payments", .handMade = "picPayments"}, {.index = 1, .caption = "Other"}},
        .grids = {{.name = "ssPaid", .tag = "I0", .frame = "fraPaid",
                   .columns = {{GridCell::Caption, "Payment", 10},
                               {GridCell::Amount, "Amount", 12, "[Amount - T]"},
                               {GridCell::Date, "Date", 10, "[Date - T]"}},
                   .table = "[State Estimated Payments]", .criteria = "[State Name] = 'KY'", .rows = 4,
                   .rowCaption = "Payment %1"}},
    };
    return spec;
}

class GridLeavePathsTest : public MainWindowTest {
protected:
    void Supply() override
    {
        CategoryCatalog::Supply(QStringLiteral("frmPersonal"),
                                [] { return new TestCategoryForm(QStringLiteral("frmPersonal"), {"", "Spouse"}); });
        CategoryCatalog::Supply(QStringLiteral("frmEmployment"),
                                [] { return new DeclaredCategoryForm(PaymentsCategorySpec()); });
    }

    // A new file whose payment 1 holds 100 paid 02/15/01, shown on the
    // payments panel.
    void OpenPayments()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->FileNew();
        cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
        cd->SetTpSSN(QStringLiteral("123-45-6789"));
        Execute("INSERT INTO [State Estimated Payments] ([State Name], [Amount - T], [Date - T]) "
                "VALUES ('KY', 100, #02/15/2001#)");
        Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 1 AND [Panel #] IN (-1, 0, 1)");
        Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 1)) WHERE [Panel #] = -1");
        window->LoadCategoryStatus();
        ASSERT_EQ(window->CategoryIx(), 1);
        form = Shell::gCategories().Form(1)->Loaded();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->tabCategory()->RequestActiveTab(0));
        grid = form->Widget()->findChild<Spread *>(QStringLiteral("ssPaid"));
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(SpreadCellText(*grid, 1, 3), QStringLiteral("02/15/01"));
    }

    QStringList Stored()
    {
        return QueryRows(cd->CurrentDatabase(),
                         QStringLiteral("SELECT [Amount - T], Format([Date - T], 'mm/dd/yyyy') FROM "
                                        "[State Estimated Payments] WHERE [State Name] = 'KY'"));
    }

    CategoryForm *form = nullptr;
    Spread *grid = nullptr;
};

bool FocusIn(Spread *grid)
{
    QWidget *focus = QApplication::focusWidget();
    return focus == grid || (focus && grid->isAncestorOf(focus));
}

// What a way of leaving does with the file: refused, or refused and then
// closing once the date is corrected, or closing at once.
enum class Leaves { Refused, RefusedThenCloses, Closes };

struct LeavePath {
    const char *name;
    Leaves leaves;
    std::function<void(frmMain &)> take;
};

// Payment 1 gets 250 and the impossible date 13452001 typed, then the client
// leaves the grid another way. A refused way shows the cell's one message,
// keeps the panel, the category and the cursor, and the corrected date typed
// next is taken; closing stores 250 with the date stored before, and shows
// nothing but the closing's question.
TEST_F(GridLeavePathsTest, ARefusedDateIsNeverStoredWhicheverWayTheGridIsLeft)
{
    const LeavePath paths[] = {
        {"a click on another panel tab", Leaves::Refused,
         [](frmMain &) { ClickTab(Shell::gCategories().Form(1)->Loaded()->tabCategory(), 1); }},
        {"Ctrl+PgDn", Leaves::Refused,
         [](frmMain &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier); }},
        {"a click on another category tab", Leaves::Refused, [](frmMain &main) { ClickTab(main.tabfolvane(), 0); }},
        {"Ctrl+S", Leaves::Refused,
         [](frmMain &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"File Close", Leaves::Closes, [](frmMain &main) { main.FileClose(); }},
        {"closing the main window", Leaves::RefusedThenCloses, [](frmMain &main) { main.close(); }},
    };
    for (const LeavePath &path : paths) {
        SCOPED_TRACE(path.name);
        if (!cd->FileName().isEmpty()) {
            DialogScript script;
            script.answer(vbNo);
            window->FileClose();
        }
        window->show();
        OpenPayments();
        if (HasFatalFailure())
            return;
        SpreadKeys::TypeAt(*grid, 1, 2, QStringLiteral("250"));
        SpreadKeys::Press(*grid, Qt::Key_Tab);
        SpreadKeys::Type(*grid, QStringLiteral("13452001"));
        const QString file = cd->FileName();
        DialogScript script;
        switch (path.leaves) {
        case Leaves::Refused:
        case Leaves::RefusedThenCloses:
            EXPECT_EQ(BoxesShownBy(script, 1, [&] { path.take(*window); }),
                      QStringList{"'13452001' is not a valid date."});
            EXPECT_EQ(cd->FileName(), file);
            EXPECT_EQ(window->CategoryIx(), 1);
            EXPECT_EQ(form->tabCategory()->ActiveTab(), 0);
            EXPECT_TRUE(FocusIn(grid));
            EXPECT_EQ(grid->ActiveRow(), 1);
            EXPECT_EQ(grid->ActiveCol(), 3);
            SpreadKeys::Type(*grid, QStringLiteral("03022001"));
            if (path.leaves == Leaves::RefusedThenCloses) {
                script.answer(vbYes);
                EXPECT_EQ(BoxesShownBy(script, 0, [&] { path.take(*window); }),
                          QStringList{"Save changes to tax data?"});
                ASSERT_TRUE(cd->FileName().isEmpty());
                ASSERT_TRUE(cd->FileOpen(file, false));
            } else {
                EXPECT_EQ(BoxesShownBy(script, 0, [&] { path.take(*window); }), QStringList{});
                window->FileSave();
            }
            EXPECT_EQ(Stored(), QStringList{"250|03/02/2001"});
            break;
        case Leaves::Closes:
            script.answer(vbYes);
            EXPECT_EQ(BoxesShownBy(script, 0, [&] { path.take(*window); }),
                      QStringList{"Save changes to tax data?"});
            ASSERT_TRUE(cd->FileName().isEmpty());
            ASSERT_TRUE(cd->FileOpen(file, false));
            EXPECT_EQ(Stored(), QStringList{"250|02/15/2001"});
            break;
        }
    }
}

} // namespace
