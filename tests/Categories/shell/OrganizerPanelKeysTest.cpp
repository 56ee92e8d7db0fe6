// The organizer's own forms in the main window: the focus and the keys that move between panels.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "platform/spread/Spread.h"
#include "platform/ui/TabFolder.h"
#include "tests/support/BoxesShown.h"
#include "tests/support/ClientKeys.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueryRows.h"
#include "tests/support/SpreadCells.h"
#include "tests/support/SpreadKeys.h"
#include "tests/support/TabClicks.h"
#include "tests/support/X11Keys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Shift+Tab from the panel's first box reaches the panel tabs, which show that
// they hold the focus; Tab there goes back into the shown panel.
TEST_F(OrganizerFormsTest, TabOnThePanelTabsMovesIntoTheShownPanel)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->FileNew();
    RegisteredForm *personal = Shell::gCategories().Form(0);
    ASSERT_TRUE(personal && personal->IsLoaded());
    TabFolder *tab = personal->Loaded()->tabCategory();
    QWidget *first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->objectName(), QStringLiteral("txtTpName"));
    const QRect shownTab = tab->TabRect(tab->ActiveTab());
    const QImage unfocused = tab->grab(shownTab).toImage();
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), tab);
    EXPECT_NE(tab->grab(shownTab).toImage(), unfocused) << "the focus on the tabs does not show";
    QTest::keyClick(tab, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(tab->grab(shownTab).toImage(), unfocused);
}

// A control the form's code gives the focus while another window is in
// front (the box of a question, its answer handled before the main window
// is active again, as under a window system) keeps it as the window comes
// back, and takes the keys typed next.
TEST_F(OrganizerFormsTest, AControlGivenTheFocusWhileAnotherWindowIsInFrontKeepsIt)
{
    QWidget *form = NewFilesPersonalForm();
    ASSERT_NE(form, nullptr);
    auto *first = form->findChild<QLineEdit *>(QStringLiteral("txtTpName"));
    auto *last = form->findChild<QLineEdit *>(QStringLiteral("txtTpLast"));
    ASSERT_TRUE(first && last);
    ASSERT_EQ(QApplication::focusWidget(), first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shell::gCategories().Form(0)->Loaded()->RealActiveControl == first; }));
    QDialog question(window);
    question.show();
    QApplication::setActiveWindow(&question);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    last->setFocus();
    question.close();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), last);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lee"));
    EXPECT_EQ(last->text(), QStringLiteral("Lee"));
    EXPECT_EQ(first->text(), QString());
}

// The Personal form as a client meets it after File > New: the first control
// of the shown panel takes the typing; Ctrl+Page Down moves one panel in use.
TEST_F(OrganizerFormsTest, TypingStartsInTheShownPanelAndCtrlPageDownMovesOnePanel)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->FileNew();
    RegisteredForm *personal = Shell::gCategories().Form(0);
    ASSERT_TRUE(personal && personal->IsLoaded());
    QWidget *form = personal->Loaded()->Widget();
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("txtTpName"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
    EXPECT_EQ(name->text(), QStringLiteral("Ann"));

    TabFolder *tab = personal->Loaded()->tabCategory();
    ASSERT_EQ(tab->ActiveTab(), 0);
    const int next = tab->NeighbourInUse(0, 1);
    ASSERT_GT(next, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tab->ActiveTab(), next);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tab->ActiveTab(), 0);
}

// Ctrl+Page Down and Up with the focus in a Deductions grid move between
// the panels in use, not through the grid.
TEST_F(OrganizerFormsTest, CtrlPageKeysInAGridPanelMoveBetweenPanels)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->FileNew();
    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 2 AND [Panel #] IN (-1, 1, 3)");
    Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 2)) WHERE [Panel #] = -1");
    window->LoadCategoryStatus();
    ASSERT_EQ(window->CategoryIx(), 2);
    CategoryForm *deductions = Shell::gCategories().Form(2)->Loaded();
    ASSERT_NE(deductions, nullptr);
    TabFolder *tab = deductions->tabCategory();
    ASSERT_TRUE(tab->RequestActiveTab(1));
    auto *taxes = deductions->Widget()->findChild<Spread *>(QStringLiteral("ssDeductTax"));
    auto *medical = deductions->Widget()->findChild<Spread *>(QStringLiteral("ssMedicalExp"));
    ASSERT_TRUE(taxes && medical);
    ASSERT_TRUE(QApplication::focusWidget() == taxes || taxes->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tab->ActiveTab(), 3);
    EXPECT_TRUE(QApplication::focusWidget() == medical);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tab->ActiveTab(), 1);
    EXPECT_EQ(taxes->ActiveRow(), 1);
}

// Ctrl+Page Down and Up on a focused drop-down list move between the panels
// and leave the list's value alone (the X keyboard's keys under a display).
TEST_F(OrganizerFormsTest, CtrlPageKeysOnAListMoveBetweenPanels)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->FileNew();
    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 7 AND [Panel #] IN (-1, 1)");
    Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 7)) WHERE [Panel #] = -1");
    window->LoadCategoryStatus();
    ASSERT_EQ(window->CategoryIx(), 7);
    CategoryForm *misc = Shell::gCategories().Form(7)->Loaded();
    ASSERT_NE(misc, nullptr);
    TabFolder *tab = misc->tabCategory();
    auto *year = misc->Widget()->findChild<QComboBox *>(QStringLiteral("cmbYearOfRefund"));
    ASSERT_NE(year, nullptr);
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "Ctrl+PgDn" : "Ctrl+PgUp");
        ASSERT_TRUE(tab->RequestActiveTab(1));
        year->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), year);
        const int chosen = year->currentIndex();
        if (x11)
            ASSERT_TRUE(X11Keys::Press(down ? X11Keys::PageDown : X11Keys::PageUp, true));
        else
            QTest::keyClick(year, down ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(tab->ActiveTab(), tab->NeighbourInUse(1, down ? 1 : -1));
        EXPECT_EQ(year->currentIndex(), chosen);
    }
}

// An invalid date refuses the move to another panel, and says why.
TEST_F(OrganizerFormsTest, AnInvalidDateRefusesThePanelMoveWithItsMessage)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->FileNew();
    CategoryForm *personal = Shell::gCategories().Form(0)->Loaded();
    ASSERT_NE(personal, nullptr);
    auto *born = personal->Widget()->findChild<DateBox *>(QStringLiteral("sidtTpDOB"));
    ASSERT_NE(born, nullptr);
    born->DateTextBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(born->DateTextBox(), QStringLiteral("13451990"));
    TabFolder *tab = personal->tabCategory();
    {
        DialogScript script;
        script.answer(vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("'13/45/")));
        EXPECT_TRUE(script.shown()[0].text.endsWith(QStringLiteral("' is not a valid date.")));
    }
    EXPECT_EQ(tab->ActiveTab(), 0);
    // Esc gives the entry up, so that the file can close.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(born->DateTextBox()->text().remove(QRegularExpression(QStringLiteral("[_/ ]"))).isEmpty());
}

// The panel tabs drawn selected (on the light, active background).
QList<int> TabsDrawnSelected(const TabFolder *tab)
{
    QList<int> drawn;
    for (int i = 0; i < tab->TabCount(); ++i)
        if (tab->TabBackColor(i) == QApplication::palette().window().color())
            drawn << i;
    return drawn;
}

// One panel tab is drawn selected whichever way the panel changed: a click,
// Ctrl+PgDn and Ctrl+PgUp, a move refused for an invalid date, and a
// category opened again on the panel it was left on.
TEST_F(OrganizerFormsTest, OnePanelTabIsDrawnSelectedWhicheverWayThePanelChanged)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->FileNew();
    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 1 AND [Panel #] IN (-1, 1, 2, 4)");
    window->LoadCategoryStatus();
    CategoryForm *personal = Shell::gCategories().Form(0)->Loaded();
    ASSERT_NE(personal, nullptr);
    TabFolder *tab = personal->tabCategory();
    EXPECT_EQ(TabsDrawnSelected(tab), QList<int>({tab->ActiveTab()}));
    const int profile = tab->NeighbourInUse(tab->ActiveTab(), 1);
    ASSERT_GT(profile, 0);
    ClickTab(tab, profile);
    ASSERT_EQ(tab->ActiveTab(), profile);
    EXPECT_EQ(TabsDrawnSelected(tab), QList<int>({profile})) << "after a click";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    ASSERT_EQ(tab->ActiveTab(), 0);
    EXPECT_EQ(TabsDrawnSelected(tab), QList<int>({0})) << "after Ctrl+PgUp";
    auto *born = personal->Widget()->findChild<DateBox *>(QStringLiteral("sidtTpDOB"));
    ASSERT_NE(born, nullptr);
    QTest::mouseClick(born->DateTextBox(), Qt::LeftButton);
    QTest::keyClicks(born->DateTextBox(), QStringLiteral("13451990"));
    {
        DialogScript script;
        script.answer(vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        ASSERT_EQ(script.shown().size(), 1);
    }
    ASSERT_EQ(tab->ActiveTab(), 0);
    EXPECT_EQ(TabsDrawnSelected(tab), QList<int>({0})) << "after a refused Ctrl+PgDn";
    QTest::keyClick(born->DateTextBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(born->DateTextBox(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(tab->ActiveTab(), profile);

    // Employment, opened on the organizer tabs, then left and opened again.
    TabFolder *organizer = window->tabfolvane();
    ClickTab(organizer, 1);
    ASSERT_EQ(window->CategoryIx(), 1);
    CategoryForm *employment = Shell::gCategories().Form(1)->Loaded();
    ASSERT_NE(employment, nullptr);
    TabFolder *panels = employment->tabCategory();
    for (int panel : {1, 2, 4, 0}) {
        ClickTab(panels, panel);
        ASSERT_EQ(panels->ActiveTab(), panel);
        EXPECT_EQ(TabsDrawnSelected(panels), QList<int>({panel})) << "after a click on panel " << panel;
    }
    ClickTab(panels, 2);
    ClickTab(organizer, 0);
    ASSERT_EQ(window->CategoryIx(), 0);
    EXPECT_EQ(TabsDrawnSelected(tab), QList<int>({profile})) << "Personal opened again";
    ClickTab(tab, 0);
    EXPECT_EQ(TabsDrawnSelected(tab), QList<int>({0})) << "Personal opened again, then its first panel";
    ClickTab(organizer, 1);
    ASSERT_EQ(window->CategoryIx(), 1);
    panels = Shell::gCategories().Form(1)->Loaded()->tabCategory();
    EXPECT_EQ(TabsDrawnSelected(panels), QList<int>({panels->ActiveTab()})) << "Employment opened again";
    ClickTab(panels, 4);
    EXPECT_EQ(TabsDrawnSelected(panels), QList<int>({4})) << "Employment opened again, then a panel";
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

// The phone captions name the taxpayer and the spouse, also once Ctrl+S
// has saved the file and the form shows its Address panel again, its focus
// where the client left it.
TEST_F(OrganizerFormsTest, PhoneCaptionsKeepTheNamesAfterCtrlS)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->FileNew();
    CategoryForm *personal = Shell::gCategories().Form(0)->Loaded();
    ASSERT_NE(personal, nullptr);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtTpName"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lee"));
    cd->SetTpSSN(QStringLiteral("123-45-6789"));
    auto *status = personal->Widget()->findChild<QComboBox *>(QStringLiteral("cmbFilingStatus"));
    ASSERT_NE(status, nullptr);
    status->setFocus(Qt::TabFocusReason);
    QTest::keyClick(status, Qt::Key_Down);
    QTest::keyClick(status, Qt::Key_Down);
    ASSERT_TRUE(cd->IsMarried()) << status->currentText().toStdString();
    TabFolder *tab = personal->tabCategory();
    ClickTab(tab, 1);
    ASSERT_EQ(tab->ActiveTab(), 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bo"));
    ClickTab(tab, 2);
    ASSERT_EQ(tab->ActiveTab(), 2);
    const auto captions = [&] {
        QWidget *form = Shell::gCategories().Form(0)->Loaded()->Widget();
        return QStringList{form->findChild<QLabel *>(QStringLiteral("lblTpPhones"))->text(),
                           form->findChild<QLabel *>(QStringLiteral("lblSpPhones"))->text()};
    };
    EXPECT_EQ(captions(), QStringList({"Ann:", "Bo:"}));
    // The control the focus is in, by name (a box's inner editor has none).
    const auto focused = [] {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        return QString();
    };
    const QString first = focused();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const QString left = focused();
    ASSERT_NE(left, first);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Shell::gCategories().Form(0)->IsLoaded());
    ASSERT_EQ(Shell::gCategories().Form(0)->Loaded()->tabCategory()->ActiveTab(), 2);
    EXPECT_EQ(captions(), QStringList({"Ann:", "Bo:"})) << "after Ctrl+S";
    // Saving leaves the focus where the client was, and typing goes on there.
    EXPECT_EQ(focused(), left);
    EXPECT_TRUE(Shell::gCategories().Form(0)->Loaded()->Widget()->isAncestorOf(QApplication::focusWidget()));
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

// Whether the focus is in `control` or a box inside it.
bool FocusIn(QWidget *control)
{
    QWidget *focus = QApplication::focusWidget();
    return control && focus && (focus == control || control->isAncestorOf(focus));
}

// A new file whose taxpayer has a name and a number, so that Ctrl+S saves
// without asking; the Personal form shown, married when asked.
CategoryForm *NamedClientsPersonalForm(frmMain *window, CClientData *cd, bool married)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    window->FileNew();
    CategoryForm *personal = Shell::gCategories().Form(0)->Loaded();
    if (!personal)
        return nullptr;
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lee"));
    cd->SetTpSSN(QStringLiteral("123-45-6789"));
    if (married) {
        auto *status = personal->Widget()->findChild<QComboBox *>(QStringLiteral("cmbFilingStatus"));
        status->setFocus(Qt::TabFocusReason);
        QTest::keyClick(status, Qt::Key_Down);
        QTest::keyClick(status, Qt::Key_Down);
    }
    return personal;
}

// The Deductions form's medical expenses grid as shown; with the window,
// first a named client's new file with that panel in use, shown.
Spread *MedicalExpenses(frmMain *window = nullptr, CClientData *cd = nullptr)
{
    if (window) {
        if (!NamedClientsPersonalForm(window, cd, false))
            return nullptr;
        cd->CurrentDatabase().Execute(
            "UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 2 AND [Panel #] IN (-1, 3)");
        cd->CurrentDatabase().Execute(
            "UPDATE [Panel Status] SET [Active] = (([Category #] = 2)) WHERE [Panel #] = -1");
        window->LoadCategoryStatus();
        if (window->CategoryIx() != 2)
            return nullptr;
        ClickTab(Shell::gCategories().Form(2)->Loaded()->tabCategory(), 3);
    }
    CategoryForm *form = Shell::gCategories().Form(2)->Loaded();
    return form ? form->Widget()->findChild<Spread *>(QStringLiteral("ssMedicalExp")) : nullptr;
}

// Deductions > Medical Expenses with the client's lines past the grid's
// bottom edge: a click on the amount of the row the edge cuts, 35 and Tab,
// Ctrl+S: that row holds 35 and the row below keeps its amount. (The grid
// scrolled as the cursor came and the click landed on the row below, whose
// amount was saved over.) Also under an X display with real clicks and
// keys, with and without a window manager, at 100 % and 200 %
// (categories_shell_half_row_*).
TEST_F(OrganizerFormsTest, AClickOnARowTheGridsEdgeCutsTakesTheKeys)
{
    Spread *grid = MedicalExpenses(window, cd);
    ASSERT_NE(grid, nullptr);
    const int amount = 4; // the taxpayer's amount on a single return
    const int first = 9;  // the client's first line, below the canned ones and the heading
    const auto shownTo = [grid](int row) { return grid->rowViewportPosition(row - 1) + grid->rowHeight(row - 1); };
    const auto endsAt = [grid](int row) {
        return grid->verticalHeader()->sectionPosition(row - 1) + grid->rowHeight(row - 1);
    };
    // Lines typed until two lie past the bottom edge of the grid at its top.
    SpreadKeys::Click(*grid, first, 1);
    for (int row = first; row < first + 2 || endsAt(row - 2) <= grid->viewport()->height(); ++row) {
        ASSERT_LT(row, 60) << "the grid never reached its edge";
        ASSERT_EQ(grid->ActiveRow(), row);
        ASSERT_TRUE(ClientKeys::Type(QStringLiteral("Line ") + QString::number(row) + QStringLiteral("\t") +
                                     QString::number(row * 5) + QStringLiteral("\t")));
    }
    // The grid as it opens again, a row at its top, the edge cutting a line
    // of the client's.
    SpreadKeys::Click(*grid, first, 1);
    int cut = 0;
    for (int top = 1; !cut && top < first; ++top) {
        grid->SetTopRow(top);
        const int bottom = grid->viewport()->height();
        for (int row = first; row < grid->MaxRows() && !cut; ++row)
            if (grid->rowViewportPosition(row - 1) < bottom && shownTo(row) > bottom)
                cut = row;
    }
    ASSERT_GT(cut, 0) << "no line of the client's is cut by the grid's edge";
    ASSERT_FALSE(SpreadCellText(*grid, cut + 1, 1).isEmpty());
    const QString below = SpreadCellText(*grid, cut + 1, amount);
    const QPoint at(grid->columnViewportPosition(amount - 1) + grid->columnWidth(amount - 1) / 2,
                    (grid->rowViewportPosition(cut - 1) + grid->viewport()->height()) / 2);
    ASSERT_TRUE(ClientKeys::Click(grid->viewport(), at));
    EXPECT_EQ(grid->ActiveRow(), cut);
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("35\t")));
    ASSERT_TRUE(ClientKeys::Control('s'));
    EXPECT_EQ(SpreadCellText(*grid, cut, amount), QStringLiteral("35"));
    EXPECT_EQ(SpreadCellText(*grid, cut + 1, amount), below);
    const auto stored = [this](int row) {
        return QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT [Amount - T] FROM [3 Column TSJ] "
                                                                "WHERE [Description] = 'Line %1'").arg(row));
    };
    EXPECT_EQ(stored(cut), QStringList{"35"});
    EXPECT_EQ(stored(cut + 1), QStringList{below});
    window->CloseForStop();
}

// Edit > Paste on a grid's cell not being edited pastes into it as Ctrl+V
// does, and is refused in words where the cell refuses the text.
TEST_F(OrganizerFormsTest, EditPasteOnAGridCellPastesAsCtrlV)
{
    Spread *grid = MedicalExpenses(window, cd);
    ASSERT_NE(grid, nullptr);
    QAction *paste = window->findChild<QAction *>(QStringLiteral("mnuEditPaste"));
    QApplication::clipboard()->setText(QStringLiteral("125"));
    SpreadKeys::Click(*grid, 2, 4);
    paste->trigger();
    SpreadKeys::Press(*grid, Qt::Key_Tab);
    EXPECT_EQ(SpreadCellText(*grid, 2, 4), QStringLiteral("125"));
    QApplication::clipboard()->setText(QStringLiteral("12 dollars"));
    SpreadKeys::Click(*grid, 2, 4);
    DialogScript script;
    EXPECT_EQ(BoxesShownBy(script, 1, [&] { paste->trigger(); }),
              QStringList{"'12 dollars' is not an amount as written: type digits, a point before the cents and a minus "
                          "sign or brackets for an amount below zero (1,234.56, -75 or (75))."});
    SpreadKeys::Press(*grid, Qt::Key_Tab);
    EXPECT_EQ(SpreadCellText(*grid, 2, 4), QStringLiteral("125"));
    script.answer(vbNo);
    window->FileClose();
}

// Saving (Ctrl+S, File > Save, Save As T1i) leaves the category forms as
// they are: a grid keeps its cursor on the row the client was on, rows left
// empty stay on screen, and the next key lands there, never in row 1.
TEST_F(OrganizerFormsTest, SavingKeepsAGridsCursorOnItsRow)
{
    Spread *grid = MedicalExpenses(window, cd);
    ASSERT_NE(grid, nullptr);
    const auto medical = [] { return MedicalExpenses(); };
    const int amount = 4; // the taxpayer's amount on a single return
    SpreadKeys::TypeAt(*grid, 1, amount, "300\t");
    SpreadKeys::TypeAt(*grid, 3, amount, "150\t");
    // The client's own lines below the canned ones and the heading: row 10
    // left empty, so that row 11 closes up as the grid is stored.
    SpreadKeys::TypeAt(*grid, 9, 1, "Glasses\t");
    SpreadKeys::TypeAt(*grid, 11, 1, "Brace\t");
    const QString t1i = folder.path(); // the folder the recall file goes to
    const struct {
        const char *path;
        int row;     // the row clicked before saving
        int kept;    // where that row is once saved
        std::function<void()> save;
    } saves[] = {
        {"File > Save", 11, 11, [this] { window->findChild<QAction *>(QStringLiteral("mnuFileSave"))->trigger(); }},
        {"Ctrl+S", 3, 3, [] { ASSERT_TRUE(ClientKeys::Control('s')); }},
        {"Save As T1i", 3, 3, [this, &t1i] { window->WriteRecallFile(t1i); }},
    };
    int typed = 1;
    for (const auto &save : saves) {
        SCOPED_TRACE(save.path);
        grid = medical();
        SpreadKeys::Click(*grid, save.row, amount);
        ASSERT_EQ(grid->ActiveRow(), save.row);
        const QPointer<Spread> shown = grid;
        save.save();
        grid = medical();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid, shown.data()) << "the form was made anew";
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->ActiveRow(), save.kept);
        EXPECT_EQ(grid->ActiveCol(), amount);
        ASSERT_TRUE(ClientKeys::Type(QString::number(++typed) + QStringLiteral("\t")));
        EXPECT_EQ(SpreadCellText(*grid, save.kept, amount), QString::number(typed));
        EXPECT_EQ(SpreadCellText(*grid, 1, amount), QStringLiteral("300"));
    }
    ASSERT_TRUE(ClientKeys::Control('s'));
    grid = medical();
    EXPECT_EQ(QStringList({SpreadCellText(*grid, 1, amount), SpreadCellText(*grid, 3, amount),
                           SpreadCellText(*grid, 10, 1), SpreadCellText(*grid, 10, amount)}),
              QStringList({"300", "4", "", ""}));
    EXPECT_EQ(QStringList({SpreadCellText(*grid, 11, 1), SpreadCellText(*grid, 11, amount)}),
              QStringList({"Brace", "2"}));
    // The married status changed on the Personal form makes the other
    // forms anew as the client comes back to them.
    SpreadKeys::Click(*grid, 3, amount);
    const QPointer<Spread> before = grid;
    window->SetActiveCategory(0);
    auto *status = Shell::gCategories().Form(0)->Loaded()->Widget()->findChild<QComboBox *>(
        QStringLiteral("cmbFilingStatus"));
    status->setFocus(Qt::TabFocusReason);
    QTest::keyClick(status, Qt::Key_Down);
    QTest::keyClick(status, Qt::Key_Down);
    ASSERT_TRUE(cd->IsMarried());
    window->SetActiveCategory(2);
    grid = medical();
    ASSERT_TRUE(before.isNull());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->ActiveRow(), 3);
    EXPECT_EQ(grid->ActiveCol(), amount);
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

// A refused date takes the keyboard back as its message closes, the caret
// after what was typed: the correction typed next (the entry selected
// first) lands in the refused box, not in the box Tab was going to (also
// under an X display with no window manager).
TEST_F(OrganizerFormsTest, AfterARefusalTheCorrectionLandsInTheRefusedBox)
{
    QWidget *personal = NewFilesPersonalForm();
    ASSERT_NE(personal, nullptr);
    auto *born = personal->findChild<DateBox *>(QStringLiteral("sidtTpDOB"));
    auto *died = personal->findChild<DateBox *>(QStringLiteral("sidtTpDOD"));
    ASSERT_TRUE(born && died);
    QTest::mouseClick(born->DateTextBox(), Qt::LeftButton);
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("13451966")));
    ClientKeys::Boxes boxes;
    EXPECT_EQ(boxes.During(1, [] { ClientKeys::Type(QStringLiteral("\t")); }),
              QStringList({QStringLiteral("'13/45/1966' is not a valid date.")}));
    // The window system hands the window the keyboard back in its own time.
    EXPECT_TRUE(QTest::qWaitFor([born] { return FocusIn(born); }, 2000));
    EXPECT_FALSE(born->DateTextBox()->hasSelectedText());
    EXPECT_EQ(born->DateTextBox()->cursorPosition(), 10);
    ASSERT_TRUE(ClientKeys::Control('a'));
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("03121966")));
    EXPECT_EQ(born->Text(), QStringLiteral("03/12/1966"));
    EXPECT_EQ(died->Text(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(boxes.During(0, [] { ClientKeys::Type(QStringLiteral("\t")); }).isEmpty());
    EXPECT_TRUE(FocusIn(died));
}

// Ctrl+S with a refused date in a panel box says so once and saves
// nothing: the box keeps what was typed and the keyboard; once corrected
// (the entry selected and typed again), Ctrl+S saves it and what else was
// typed.
TEST_F(OrganizerFormsTest, CtrlSWithARefusedDateSaysSoAndKeepsTheEntry)
{
    CategoryForm *personal = NamedClientsPersonalForm(window, cd, true);
    ASSERT_NE(personal, nullptr);
    ASSERT_TRUE(cd->IsMarried());
    ClickTab(personal->tabCategory(), 1);
    ASSERT_EQ(personal->tabCategory()->ActiveTab(), 1);
    auto *first = personal->Widget()->findChild<QLineEdit *>(QStringLiteral("txtSpName"));
    ASSERT_TRUE(FocusIn(first));
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("Bo")));
    auto *born = personal->Widget()->findChild<DateBox *>(QStringLiteral("sidtSpDOB"));
    ASSERT_NE(born, nullptr);
    QTest::mouseClick(born->DateTextBox(), Qt::LeftButton);
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("13451966")));
    ClientKeys::Boxes boxes;
    EXPECT_EQ(boxes.During(1, [] { ClientKeys::Control('s'); }),
              QStringList({QStringLiteral("'13/45/1966' is not a valid date.")}));
    ASSERT_EQ(Shell::gCategories().Form(0)->Loaded(), personal) << "saved over a refused date";
    EXPECT_EQ(born->Text(), QStringLiteral("13/45/1966"));
    EXPECT_TRUE(QTest::qWaitFor([born] { return FocusIn(born); }, 2000));
    EXPECT_EQ(QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT [First Name] & '|' & [DOB] FROM [Form 101] "
                                                               "WHERE [Group Name] = 'Spouse'")),
              QStringList({QStringLiteral("|")}));

    ASSERT_TRUE(ClientKeys::Control('a'));
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("03121966")));
    EXPECT_TRUE(boxes.During(0, [] { ClientKeys::Control('s'); }).isEmpty());
    EXPECT_EQ(QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT [First Name] & '|' & Format([DOB], 'mm/dd/yyyy') "
                                                               "FROM [Form 101] WHERE [Group Name] = 'Spouse'")),
              QStringList({QStringLiteral("Bo|03/12/1966")}));
}

// Closing the window (its close button, File > Exit) with a refused date in
// a panel box says so once and keeps the client and the file, before the
// save question; once corrected (the entry selected and typed again),
// closing asks it and saves the date.
TEST_F(OrganizerFormsTest, ClosingWithARefusedDateSaysSoAndStays)
{
    CategoryForm *personal = NamedClientsPersonalForm(window, cd, false);
    ASSERT_NE(personal, nullptr);
    auto *born = personal->Widget()->findChild<DateBox *>(QStringLiteral("sidtTpDOB"));
    ASSERT_NE(born, nullptr);
    QTest::mouseClick(born->DateTextBox(), Qt::LeftButton);
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("13452001")));
    auto *exit = window->findChild<QAction *>(QStringLiteral("mnuFileExit"));
    ASSERT_NE(exit, nullptr);
    const QString file = cd->FileName();
    ClientKeys::Boxes boxes;
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"the close button", [this] { window->close(); }},
        {"File > Exit", [exit] { exit->trigger(); }},
    };
    for (const auto &[way, close] : ways) {
        EXPECT_EQ(boxes.During(1, close), QStringList{QStringLiteral("'13/45/2001' is not a valid date.")}) << way;
        EXPECT_TRUE(window->isVisible()) << way;
        EXPECT_EQ(cd->FileName(), file) << way;
        EXPECT_EQ(born->Text(), QStringLiteral("13/45/2001")) << way;
        EXPECT_TRUE(QTest::qWaitFor([born] { return FocusIn(born); }, 2000)) << way;
    }
    ASSERT_TRUE(ClientKeys::Control('a'));
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("03121966")));
    {
        DialogScript script;
        script.answer(vbYes);
        window->close();
        EXPECT_EQ(script.shown().size(), 1);
    }
    ASSERT_TRUE(cd->FileName().isEmpty());
    ASSERT_TRUE(cd->FileOpen(file, false));
    EXPECT_EQ(QueryRows(cd->CurrentDatabase(), QStringLiteral("SELECT Format([DOB], 'mm/dd/yyyy') FROM [Form 101] "
                                                               "WHERE [Group Name] = 'Taxpayer'")),
              QStringList({QStringLiteral("03/12/1966")}));
}

// Ctrl+S (and File > Save) gives the focus back to the control that had
// it, whatever its kind, with the caret and the selection it had: a date
// box of the Personal form, an amount box of a Social Security item.
TEST_F(OrganizerFormsTest, CtrlSKeepsTheFocusWhereItWas)
{
    CategoryForm *personal = NamedClientsPersonalForm(window, cd, true);
    ASSERT_NE(personal, nullptr);
    auto *died = personal->Widget()->findChild<DateBox *>(QStringLiteral("sidtTpDOD"));
    ASSERT_NE(died, nullptr);
    QTest::mouseClick(died->DateTextBox(), Qt::LeftButton);
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("06121950")));
    ASSERT_TRUE(ClientKeys::Control('s'));
    personal = Shell::gCategories().Form(0)->Loaded();
    ASSERT_NE(personal, nullptr);
    died = personal->Widget()->findChild<DateBox *>(QStringLiteral("sidtTpDOD"));
    EXPECT_TRUE(FocusIn(died)) << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_EQ(died->Text(), QStringLiteral("06/12/1950"));
    EXPECT_FALSE(died->DateTextBox()->hasSelectedText());
    EXPECT_EQ(died->DateTextBox()->cursorPosition(), 10);
    // File > Save alike.
    for (int left = 0; left < 7; ++left)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    ASSERT_EQ(died->DateTextBox()->cursorPosition(), 3);
    window->findChild<QAction *>(QStringLiteral("mnuFileSave"))->trigger();
    died = Shell::gCategories().Form(0)->Loaded()->Widget()->findChild<DateBox *>(QStringLiteral("sidtTpDOD"));
    EXPECT_TRUE(FocusIn(died)) << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_EQ(died->DateTextBox()->cursorPosition(), 3);

    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = 5 AND [Panel #] IN (-1, 5)");
    Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 5)) WHERE [Panel #] = -1");
    window->LoadCategoryStatus();
    ASSERT_EQ(window->CategoryIx(), 5);
    CategoryForm *retirement = Shell::gCategories().Form(5)->Loaded();
    ASSERT_NE(retirement, nullptr);
    ClickTab(retirement->tabCategory(), 5);
    ASSERT_EQ(retirement->tabCategory()->ActiveTab(), 5);
    auto *received = retirement->Widget()->findChild<CurrencyBox *>(QStringLiteral("sicrSSRecTP"));
    ASSERT_NE(received, nullptr);
    QTest::mouseClick(received->EditTextBox(), Qt::LeftButton);
    ASSERT_TRUE(FocusIn(received));
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("96")));
    ASSERT_TRUE(ClientKeys::Control('s'));
    retirement = Shell::gCategories().Form(5)->Loaded();
    ASSERT_NE(retirement, nullptr);
    received = retirement->Widget()->findChild<CurrencyBox *>(QStringLiteral("sicrSSRecTP"));
    EXPECT_TRUE(FocusIn(received)) << QApplication::focusWidget()->objectName().toStdString();
    // The caret where it was: the next digit goes on with the entry.
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("0\t")));
    EXPECT_EQ(received->Value().toString(), QStringLiteral("960"));
}

} // namespace

namespace {

// The filing status picked from its list as a client picks it: the list
// opened by F4, moved `steps` entries (up when negative), Enter.
void PickFilingStatus(int steps)
{
    CategoryForm *personal = Shell::gCategories().Form(0)->Loaded();
    ASSERT_NE(personal, nullptr);
    ClickTab(personal->tabCategory(), 0);
    auto *status = personal->Widget()->findChild<QComboBox *>(QStringLiteral("cmbFilingStatus"));
    status->setFocus(Qt::TabFocusReason);
    QTest::keyClick(status, Qt::Key_F4);
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(status->view(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(status->view(), Qt::Key_Return);
}

// Married filing jointly, then separately, then jointly again, each time
// looked at in Deductions' medical expenses and the W-2's person: under
// separately the joint and spouse columns are hidden and a note under the
// grid says their amounts are kept; jointly again, every heading and the
// W-2's person list name the spouse ("Bo"), never "(Spouse)", and the
// joint amount typed first is there.
TEST_F(OrganizerFormsTest, MarriedJointlySeparatelyJointlyNamesTheSpouseEverywhere)
{
    CategoryForm *personal = NamedClientsPersonalForm(window, cd, true);
    ASSERT_NE(personal, nullptr);
    ClickTab(personal->tabCategory(), 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bo"));
    cd->CurrentDatabase().Execute(
        "UPDATE [Panel Status] SET [Answer] = 'Y' WHERE ([Category #] = 2 AND [Panel #] IN (-1, 3)) OR "
        "([Category #] = 1 AND [Panel #] IN (-1, 1))");
    window->LoadCategoryStatus();
    TabFolder *organizer = window->tabfolvane();
    const auto medical = [&] {
        ClickTab(organizer, 2);
        ClickTab(Shell::gCategories().Form(2)->Loaded()->tabCategory(), 3);
        return MedicalExpenses();
    };
    // The shown columns' headers, and the note under the grid where it shows.
    const auto looks = [&](Spread &grid) {
        QStringList shown;
        for (int c = 1; c <= grid.MaxCols(); ++c)
            if (!grid.isColumnHidden(c - 1) && grid.columnWidth(c - 1) > 0)
                shown << SpreadCellText(grid, 0, c);
        auto *note = grid.parentWidget()->findChild<QLabel *>(QStringLiteral("ssMedicalExpKept"));
        if (note && note->isVisible())
            shown << note->text();
        return shown;
    };
    const auto person = [&] {
        ClickTab(organizer, 1);
        ClickTab(Shell::gCategories().Form(1)->Loaded()->tabCategory(), 1);
        auto *owner = Shell::gCategories().Form(1)->Loaded()->Widget()->findChild<QComboBox *>(QStringLiteral("cmbTSWages"));
        QStringList entries;
        for (int i = 0; owner && i < owner->count(); ++i)
            entries << owner->itemText(i);
        return entries;
    };
    Spread *grid = medical();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(looks(*grid), QStringList({"Description", "Joint", "Ann", "Bo "}));
    SpreadKeys::Click(*grid, 1, 2);
    ASSERT_TRUE(ClientKeys::Type(QStringLiteral("150\t")));

    ClickTab(organizer, 0);
    PickFilingStatus(3);
    ASSERT_FALSE(cd->IsMarried());
    grid = medical();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(looks(*grid), QStringList({"Description", "Amount",
                                         "Amounts entered for your spouse or jointly are kept, not shown: they show "
                                         "again when your filing status is Married filing jointly."}));

    ClickTab(organizer, 0);
    PickFilingStatus(-3);
    ASSERT_TRUE(cd->IsMarried());
    grid = medical();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(looks(*grid), QStringList({"Description", "Joint", "Ann", "Bo "}));
    EXPECT_EQ(SpreadCellText(*grid, 1, 2), QStringLiteral("150"));
    const QStringList entries = person();
    EXPECT_TRUE(entries.contains(QStringLiteral("Bo")) && !entries.contains(QStringLiteral("(Spouse)")))
        << entries.join(QLatin1Char('|')).toStdString();
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

} // namespace
