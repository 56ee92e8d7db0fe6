// A grid on a category form's panel left by another way than its own keys
// while its cell holds a refused date or amount: a panel or category move,
// Ctrl+S, Tools > Save As T1i, every command that closes the file and
// closing the window are refused with the cell's one message and the
// cursor kept.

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

// What a way of leaving does with the file: refused and taken once the
// cell is corrected; refused (a command that would go on to another file);
// or refused and then closing once the cell is corrected.
enum class Leaves { RefusedThenTaken, Refused, RefusedThenCloses };

struct LeavePath {
    const char *name;
    Leaves leaves;
    std::function<void(frmMain &)> take;
};

// A cell of payment 1 given what it refuses: an impossible date (after 250
// typed as the amount), or an amount over its maximum.
struct RefusedCell {
    const char *name;
    int col;
    const char *bad;
    const char *message;
    const char *fix;
    const char *stored; // after the fix
};

// Payment 1 gets a refused cell, then the client leaves the grid another
// way. A refused way shows the cell's one message, keeps the file, the
// panel, the category and the cursor, and the correction typed next is
// taken; closing stores it, and shows nothing but the closing's question.
TEST_F(GridLeavePathsTest, ARefusedCellIsNeverStoredWhicheverWayTheGridIsLeft)
{
    const LeavePath paths[] = {
        {"a click on another panel tab", Leaves::RefusedThenTaken,
         [](frmMain &) { ClickTab(Shell::gCategories().Form(1)->Loaded()->tabCategory(), 1); }},
        {"Ctrl+PgDn", Leaves::RefusedThenTaken,
         [](frmMain &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier); }},
        {"a click on another category tab", Leaves::RefusedThenTaken, [](frmMain &main) { ClickTab(main.tabfolvane(), 0); }},
        {"Ctrl+S", Leaves::RefusedThenTaken,
         [](frmMain &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"Tools > Save As T1i", Leaves::RefusedThenTaken, FileMenuCommand("mnuToolsSaveAsT1i")},
        {"File > New", Leaves::Refused, FileMenuCommand("mnuFileNew")},
        {"File > Open", Leaves::Refused, FileMenuCommand("mnuFileOpen")},
        {"File > Return to Accountant", Leaves::Refused, FileMenuCommand("mnuFileReturn")},
        {"File > Close", Leaves::RefusedThenCloses, FileMenuCommand("mnuFileClose")},
        {"closing the main window", Leaves::RefusedThenCloses, [](frmMain &main) { main.close(); }},
    };
    const RefusedCell cells[] = {
        {"a date", 3, "13452001", "'13452001' is not a valid date.", "03022001", "250|03/02/2001"},
        {"an amount", 2, "12345678901234567890",
         "'12,345,678,901,234,567,890' is more than 999,999,999.", "300", "300|02/15/2001"},
    };
    for (const RefusedCell &cell : cells) {
        for (const LeavePath &path : paths) {
            SCOPED_TRACE(std::string(cell.name) + ", then " + path.name);
            window->CloseForStop();
            window->show();
            OpenPayments();
            if (HasFatalFailure())
                return;
            if (cell.col == 3) {
                SpreadKeys::TypeAt(*grid, 1, 2, QStringLiteral("250"));
                SpreadKeys::Press(*grid, Qt::Key_Tab);
                SpreadKeys::Type(*grid, QString::fromLatin1(cell.bad));
            } else {
                SpreadKeys::TypeAt(*grid, 1, cell.col, QString::fromLatin1(cell.bad));
            }
            const QString file = cd->FileName();
            DialogScript script;
            EXPECT_EQ(BoxesShownBy(script, 1, [&] { path.take(*window); }),
                      QStringList{QString::fromLatin1(cell.message)});
            EXPECT_EQ(cd->FileName(), file);
            EXPECT_EQ(window->CategoryIx(), 1);
            EXPECT_EQ(form->tabCategory()->ActiveTab(), 0);
            EXPECT_TRUE(FocusIn(grid));
            EXPECT_EQ(grid->ActiveRow(), 1);
            EXPECT_EQ(grid->ActiveCol(), cell.col);
            SpreadKeys::Type(*grid, QString::fromLatin1(cell.fix));
            if (path.leaves == Leaves::RefusedThenCloses) {
                script.answer(vbYes);
                EXPECT_EQ(BoxesShownBy(script, 0, [&] { path.take(*window); }),
                          QStringList{"Save changes to tax data?"});
                ASSERT_TRUE(cd->FileName().isEmpty());
                ASSERT_TRUE(cd->FileOpen(file, false));
            } else {
                if (path.leaves == Leaves::RefusedThenTaken) {
                    EXPECT_EQ(BoxesShownBy(script, 0, [&] { path.take(*window); }), QStringList{});
                }
                EXPECT_EQ(BoxesShownBy(script, 0, [&] { window->FileSave(); }), QStringList{});
            }
            EXPECT_EQ(Stored(), QStringList{QString::fromLatin1(cell.stored)});
        }
    }
}

} // namespace
