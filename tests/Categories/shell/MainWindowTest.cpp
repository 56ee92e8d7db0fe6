// The main window: its categories, completion, memory and tool windows.

#include "tests/Categories/shell/MainWindowFixture.h"

#include "Categories/protocol/Category.h"
#include "Categories/shell/about/frmCompletion.h"
#include "Categories/shell/small/ProgressWindows.h"
#include "Categories/shell/team/TeamTools.h"
#include "Categories/shell/window/CoverPage.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/NumberBox.h"
#include "KivControls/NumberPattern.h"
#include "KivControls/PercentBox.h"
#include "platform/spread/CellSettings.h"
#include "platform/spread/Spread.h"
#include "platform/ui/TabFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrinter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST_F(MainWindowTest, ANewFileShowsThePersonalCategoryHostedInItsTab)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Pelory (2001)"));
    window->FileNew();
    ASSERT_FALSE(cd->FileName().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Pelory (2001)")); // no name yet
    EXPECT_EQ(window->CategoryIx(), 0);
    TestCategoryForm *personal = Personal();
    ASSERT_NE(personal, nullptr);
    EXPECT_TRUE(window->tabfolvane()->Page(0)->isAncestorOf(personal));
    EXPECT_EQ(Shell::gLoadedForms().Count(), 1);
    // Categories not answered Yes stay disabled; States without Brandel too.
    EXPECT_EQ(window->tabfolvane()->TabState(0), 0);
    // TabState is 0 for a tab in use and 1 for one switched off.
    EXPECT_EQ(window->tabfolvane()->TabState(1), 1);
    EXPECT_EQ(window->tabfolvane()->TabState(8), 1);
    auto *employment = window->findChild<QAction *>(QStringLiteral("mnuCategoryItem1"));
    EXPECT_FALSE(employment->isEnabled());
    // The menu item follows the tab's state at once, with no reload of the category status in
    // between.
    window->tabfolvane()->SetTabState(1, 0); // the questionnaire turns a category on
    EXPECT_TRUE(employment->isEnabled());
}

TEST_F(MainWindowTest, AnActiveStatesRowStillOpensOnPersonal)
{
    window->FileNew();
    // The inner brackets compare, so of the category rows, those with panel -1, the one for
    // category 8 gets Active true and the others false, while all of them get the answer Y.
    Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 8)), [Answer] = 'Y' WHERE [Panel #] = -1");
    window->LoadCategoryStatus();
    // States stays disabled here in spite of its Y, so the window opens on Personal instead. Tab
    // 1, switched on below, shows that the new answers were read.
    EXPECT_EQ(window->CategoryIx(), 0);
    EXPECT_EQ(window->tabfolvane()->TabState(8), 1);
    EXPECT_EQ(window->tabfolvane()->TabState(1), 0);
    // Another category marked active opens there, and its form is hosted.
    Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 1)) WHERE [Panel #] = -1");
    window->LoadCategoryStatus();
    EXPECT_EQ(window->CategoryIx(), 1);
    EXPECT_EQ(Shell::gLoadedForms().OldestForm(), Shell::gCategories().Form(0));
}

// Forms stay loaded after their category is left. With memory short, loading one more gives up the
// form unused longest, while just switching between loaded forms gives up nothing.
TEST_F(MainWindowTest, LowMemoryUnloadsTheLeastRecentlyUsedForm)
{
    window->FileNew();
    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Panel #] = -1 AND [Category #] <= 1");
    window->LoadCategoryStatus();
    RegisteredForm *personal = Shell::gCategories().Form(0);
    RegisteredForm *employment = Shell::gCategories().Form(1);
    window->SetActiveCategory(1);
    window->SetActiveCategory(0);
    EXPECT_TRUE(personal->IsLoaded() && employment->IsLoaded());
    // One kilobyte under the threshold, the nearest whole reading that counts as short.
    PLQMain::SetAvailableMemoryProbe([] { return qint64(PLQMain::LowMemoryThresholdKb - 1); });
    // Both loaded: nothing to load, nothing unloaded.
    window->SetActiveCategory(1);
    EXPECT_TRUE(personal->IsLoaded());
    // A form to load while memory is short: the oldest loaded forms go first.
    window->UnloadCategory(employment);
    window->SetActiveCategory(0);
    window->SetActiveCategory(1);
    EXPECT_TRUE(employment->IsLoaded());
    EXPECT_FALSE(personal->IsLoaded());
    PLQMain::SetAvailableMemoryProbe({});
    window->SetActiveCategory(0);
    EXPECT_TRUE(personal->IsLoaded() && employment->IsLoaded());
}

TEST_F(MainWindowTest, TheCompletionTickDerivesTheCategoryState)
{
    window->FileNew();
    TestCategoryForm *personal = Personal();
    ASSERT_NE(personal, nullptr);
    Category &categories = Shell::gCategories();
    // One tick of the timer, however slow the machine: the window's own
    // handler runs before the spy hears the same timeout.
    auto tick = [&] {
        QSignalSpy ticked(window->timerCompletion(), &QTimer::timeout);
        window->timerCompletion()->start(1);
        // wait() runs the event loop until the timeout arrives, ten seconds at most; stopping the
        // timer afterwards keeps further ticks out of the checks. A failed assertion leaves just
        // this lambda, not the test.
        ASSERT_TRUE(ticked.wait(10000));
        window->timerCompletion()->stop();
    };
    // Every panel switched off: blank, not complete.
    for (int panel = 0; panel < personal->tab->TabCount(); ++panel)
        personal->tab->SetTabState(panel, 1);
    // Set to complete beforehand, so the 0 read after the tick can come from the tick alone.
    categories.SetPanelCompletion(nullptr, 0, 2);
    tick();
    EXPECT_EQ(categories.GetPanelCompletion(0, -1), 0);
    // Panels in use, all complete but the shown one judged now.
    personal->tab->SetTabState(1, 0);
    personal->tab->SetTabState(2, 0);
    categories.SetPanelCompletion(personal, 1, 2);
    categories.SetPanelCompletion(personal, 2, 2);
    personal->tab->SetActiveTab(1);
    tick();
    // The shown panel's rating is read back, not assumed, and the category follows from it: with
    // panel 2 at 2, a shown panel rated 2 gives 2, one rated 0 or 1 gives 1.
    const int shown = categories.GetPanelCompletion(0, 1);
    EXPECT_EQ(categories.GetPanelCompletion(0, -1), shown == 2 ? 2 : 1);
}

// The completion tick rates any active form: a detail form's completion
// picture follows what is typed in it while it is open.
TEST_F(MainWindowTest, TheCompletionTickRatesAnOpenDetailForm)
{
    window->FileNew();
    QDialog detail(window);
    detail.setObjectName(QStringLiteral("frmSample"));
    auto *name = new QLineEdit(&detail);
    name->setProperty("Tag", QStringLiteral("I0"));
    auto *picture = new QLabel(&detail);
    // The picture is not handed to the window anywhere, so it has to be found among the form's
    // children; its name ends as the form's does, in Sample.
    picture->setObjectName(QStringLiteral("pchSample"));
    // open() shows the dialog as modal and returns at once; exec() would hold the test until the
    // dialog closed.
    detail.open();
    ASSERT_EQ(QApplication::activeModalWidget(), &detail);
    auto tick = [&] {
        QSignalSpy ticked(window->timerCompletion(), &QTimer::timeout);
        window->timerCompletion()->start(1);
        ASSERT_TRUE(ticked.wait(10000));
        window->timerCompletion()->stop();
    };
    QTest::keyClicks(name, QStringLiteral("Ann"));
    tick();
    EXPECT_FALSE(picture->pixmap().isNull());
    name->clear();
    tick();
    EXPECT_TRUE(picture->pixmap().isNull());
    detail.close();
}

// CtlKey walks the panels whose state is 0 and passes over the others, wrapping at both ends. Here
// 34 goes forward and 33 back, so from 4 the walk runs to 0, back to 4, then over the disabled 3
// to 2.
TEST_F(MainWindowTest, CtrlPageKeysWrapOverThePanelsInUse)
{
    window->FileNew();
    TestCategoryForm *personal = Personal();
    ASSERT_NE(personal, nullptr);
    TabFolder *tab = personal->tab;
    for (int i = 0; i < tab->TabCount(); ++i)
        tab->SetTabState(i, i == 1 || i == 3 ? 1 : 0); // 0, 2, 4 in use
    tab->SetActiveTab(4);
    window->CtlKey(34, 2, true);
    EXPECT_EQ(tab->ActiveTab(), 0);
    window->CtlKey(33, 2, true);
    EXPECT_EQ(tab->ActiveTab(), 4);
    window->CtlKey(33, 2, true);
    EXPECT_EQ(tab->ActiveTab(), 2);
    window->CtlKey(34, 2, false); // detail forms: Ctrl keys off
    EXPECT_EQ(tab->ActiveTab(), 2);
    // Leaves 2 as the sole panel in use, where a step has no other place to go and ends where it
    // began.
    for (int i : {0, 4})
        tab->SetTabState(i, 1);
    window->CtlKey(34, 2, true); // the only panel in use
    EXPECT_EQ(tab->ActiveTab(), 2);
}

TEST_F(MainWindowTest, TheCompletionBoxShowsThePercentage)
{
    window->FileNew();
    TestCategoryForm *personal = Personal();
    ASSERT_NE(personal, nullptr);
    Category &categories = Shell::gCategories();
    for (int panel = 0; panel < 5; ++panel) {
        categories.SetPanelAnswer(0, panel, Variant("Y"));
        categories.SetPanelCompletion(personal, panel, panel < 2 ? 2 : 1);
    }
    // Miscellaneous starts in use with nothing entered: its general, tax
    // payment and additional-questions panels are three more to do.
    window->CompletionPercent(-1);
    // Five Personal panels and three of Miscellaneous make eight in use. Two are complete, so 2 /
    // 8 gives 25 %; partial panels, rated 1, add nothing.
    EXPECT_EQ(window->CompletionText(), QStringLiteral("25 % Completed"));
    for (int panel = 0; panel < 5; ++panel)
        categories.SetPanelCompletion(personal, panel, 1);
    window->CompletionPercent(-1);
    EXPECT_EQ(window->CompletionText(), QStringLiteral("0 % Completed"));
}

TEST_F(MainWindowTest, CompletionReportHasARowPerCategoryInUseAndATotal)
{
    window->FileNew();
    int inUse = 0;
    for (int tab = 0; tab < window->tabfolvane()->TabCount(); ++tab)
        inUse += window->tabfolvane()->TabState(tab) == 0 ? 1 : 0;
    ASSERT_GT(inUse, 0);
    frmCompletion report(*window);
    ASSERT_EQ(report.lblCategory.size(), inUse + 1);
    EXPECT_EQ(report.lblCategory.last()->text(), QStringLiteral("Total Complete"));
    // A bar is hidden exactly when its caption reads 0 %. Comparing the two flags checks both
    // directions: no empty bar is shown, and no bar with progress is missing.
    for (qsizetype row = 0; row < report.lblProgress.size(); ++row)
        EXPECT_EQ(report.shpProgress.at(row)->isHidden(), report.lblProgress.at(row)->text() == QStringLiteral("0 %"));
}

TEST_F(MainWindowTest, LoadedFormsListMarksTheCurrentOneAndUnloadsOthers)
{
    window->FileNew();
    window->SetActiveCategory(1);
    window->SetActiveCategory(0);
    frmListForms forms(*window);
    ASSERT_EQ(forms.lstListForms->count(), 2);
    EXPECT_EQ(forms.lstListForms->item(0)->text(), QStringLiteral("Personal *"));
    EXPECT_EQ(forms.lstListForms->item(1)->text(), QStringLiteral("Employment"));
    forms.lstListForms->setCurrentRow(0);
    EXPECT_FALSE(forms.cmdRemove->isEnabled());
    forms.lstListForms->setCurrentRow(1);
    ASSERT_TRUE(forms.cmdRemove->isEnabled());
    forms.cmdRemove->click();
    EXPECT_EQ(forms.lstListForms->count(), 1);
    EXPECT_FALSE(Shell::gCategories().Form(1)->IsLoaded());
}

TEST_F(MainWindowTest, StatusWindowStandsInWhenAsked)
{
    window->SetStatus(QStringLiteral("Reading file..."), true);
    window->SetProgress(40, true);
    frmStatusBar &status = frmStatusBar::Instance();
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(status.findChild<QLabel *>(QStringLiteral("lblStatus2"))->text(), QStringLiteral("Reading file..."));
    EXPECT_EQ(status.findChild<QLabel *>(QStringLiteral("lblProgressCaption"))->text(), QStringLiteral("40 %"));
    // Instance() hands out one shared window, so it is released here and does not stay behind for
    // the next test.
    frmStatusBar::Release();
}

TEST_F(MainWindowTest, AnInvalidDateKeepsTheCategory)
{
    window->FileNew();
    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Panel #] = -1 AND [Category #] <= 1");
    window->LoadCategoryStatus();
    TestCategoryForm *personal = Personal();
    ASSERT_NE(personal, nullptr);
    // Placed on Personal's page, which owns it as its Qt parent, so that the bad entry stands
    // inside the category the window is asked to leave.
    auto *date = new DateBox(personal->tab->Page(0));
    date->SetStyle(1);
    date->show();
    // A widget gets the keyboard focus only in the active window, so the window is made active
    // before the box asks for it.
    QApplication::setActiveWindow(window);
    date->setFocus(Qt::TabFocusReason);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), '1');
    {
        DialogScript script;
        script.answer(vbOK);
        window->SetActiveCategory(1);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("'1_/__/__' is not a valid date."));
        // The controls' own message carries the program's title.
        EXPECT_EQ(script.shown()[0].title, Shell::gModes().AppTitle);
    }
    EXPECT_EQ(window->CategoryIx(), 0);
    EXPECT_EQ(window->tabfolvane()->ActiveTab(), 0);
    // Once valid, the category changes.
    date->SetValue(Variant::null());
    window->SetActiveCategory(1);
    EXPECT_EQ(window->CategoryIx(), 1);
}

TEST_F(MainWindowTest, TheWindowOpensAgainWithItsLastSizeAndPlace)
{
    // The first start: the window is not the old small one, unless the
    // screen is smaller still.
    const QRect screen = window->screen()->availableGeometry();
    // The lesser of 800 and nine tenths of the free width: a screen 1024 wide asks for 800, as
    // nine tenths is 921, and one 640 wide asks for 576. The height works the same way from 560.
    EXPECT_GE(window->width(), qMin(800, screen.width() * 9 / 10));
    EXPECT_GE(window->height(), qMin(560, screen.height() * 9 / 10));

    window->resize(700, 480);
    window->move(30, 40);
    QApplication::processEvents();
    const QRect left = window->geometry();
    ASSERT_TRUE(window->close());
    // A second window loaded on the same settings stands in for the next start of the program. The
    // first has to be closed before this one loads, so that its last size and place are there to
    // be read.
    frmMain again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.geometry().size(), left.size());
    EXPECT_EQ(again.geometry().topLeft(), left.topLeft());
    again.close();
}

TEST_F(MainWindowTest, ProgressAndALongOperationsClose)
{
    window->SetProgress(150);
    auto *caption = window->findChild<QLabel *>(QStringLiteral("lblProgressCaption"));
    auto *bar = window->findChild<QFrame *>(QStringLiteral("shpProgressBar"));
    EXPECT_EQ(caption->text(), QStringLiteral("100 %"));
    EXPECT_FALSE(bar->isHidden());
    window->SetProgress(0);
    EXPECT_TRUE(caption->text().isEmpty());
    EXPECT_TRUE(bar->isHidden());

    // Switched-off main menus mark a running operation, and closing is refused as long as they are
    // off: close() returns false after the message.
    window->EnableMainMenus(false);
    DialogScript script;
    script.answer(vbOK);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Pelory is currently processing a file.\nPlease wait for this "
                                                     "operation to complete before closing the application."));
    window->EnableMainMenus(true);
}

TEST_F(MainWindowTest, TheCalculatorAndTheEditCommandsActOnTheFocusedBox)
{
    window->FileNew();
    TestCategoryForm *personal = Personal();
    ASSERT_NE(personal, nullptr);
    auto *box = new QLineEdit(QStringLiteral("12"), personal->tab->Page(0));
    auto *grid = new Spread(personal->tab->Page(0));
    grid->SetMaxRows(3);
    grid->SetMaxCols(2);
    // Two cells of row 2 are set up: column 1 numeric, column 2 plain text. SetCellType acts on
    // the cell that the row and column set before it name.
    grid->SetRow(2);
    grid->SetCol(1);
    grid->SetCellType(CellTypeFloat);
    grid->SetRow(2);
    grid->SetCol(2);
    grid->SetCellType(CellTypeEdit);
    box->show();
    grid->show();
    QApplication::setActiveWindow(window);

    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    window->ApplyCalculator(Currency::fromDouble(1234.5));
    EXPECT_EQ(box->text(), QStringLiteral("1234.5"));
    // Selects 1234 out of 1234.5. The cut leaves .5 and the paste at position 0 puts the number
    // together again, so both commands are seen to act on the focused box.
    box->setSelection(0, 4);
    window->findChild<QAction *>(QStringLiteral("mnuEditCut"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1234"));
    EXPECT_EQ(box->text(), QStringLiteral(".5"));
    box->setCursorPosition(0);
    window->findChild<QAction *>(QStringLiteral("mnuEditPaste"))->trigger();
    EXPECT_EQ(box->text(), QStringLiteral("1234.5"));

    // A grid: the selection's top-left cell takes the value only when numeric.
    grid->setFocus();
    // The range counts from 0 as top, left, bottom, right, and the grid from 1: (1, 1, 2, 1) is
    // rows 2 to 3 of column 2, whose top cell is the text cell. So the 7 is dropped.
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 1), true);
    window->ApplyCalculator(Currency::fromLong(7));
    grid->SetRow(2);
    grid->SetCol(2);
    EXPECT_EQ(grid->Text(), QString());
    // As a drag from row 2, column 1 selects: the cell it starts in is current.
    grid->clearSelection();
    // SetActiveCell takes the column first: column 1, row 2. The range (1, 0, 2, 1) covers rows 2
    // to 3 and columns 1 to 2, so its top-left cell is the numeric one.
    grid->SetActiveCell(1, 2);
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    window->ApplyCalculator(Currency::fromLong(7));
    // Typed into the cell's edit, stored as the edit ends.
    EXPECT_EQ(grid->TypedEdit(), QStringLiteral("7"));
    grid->FinishEdit();
    grid->SetRow(2);
    grid->SetCol(1);
    EXPECT_EQ(grid->Text(), QStringLiteral("7.00"));
}

// A box that shows a date, a number, a percent or a list takes nothing from
// the calculator; an amount box takes it as typed, judged as it is left.
TEST_F(MainWindowTest, TheCalculatorsValueGoesOnlyIntoTextAmountAndNumericCells)
{
    window->FileNew();
    TestCategoryForm *personal = Personal();
    ASSERT_NE(personal, nullptr);
    QWidget *page = personal->tab->Page(0);
    auto *date = new DateBox(page);
    date->SetStyle(1);
    auto *ssn = new NumberBox(page);
    ssn->SetStyle(NumberPattern::SSN);
    auto *share = new PercentBox(page);
    auto *list = new QComboBox(page);
    // Editable, so that the list has a line edit to type into; a fixed list has none, and the
    // search for one below would come back null.
    list->setEditable(true);
    auto *amount = new CurrencyBox(page);
    QApplication::setActiveWindow(window);

    struct Row {
        const char *name;
        QWidget *box;
        const char *shown; // the box's edit after a 4 typed and 15 applied
    };
    const Row rows[] = {{"date", date, "4_/__/__"},
                        {"SSN", ssn, "4__-__-____"},
                        {"percent", share, "4"},
                        {"list", list, "4"},
                        {"amount", amount, "15"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.box->show();
        auto *edit = row.box->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        // A click 2 pixels in from the left puts the cursor at the start, so the 4 fills the first
        // place of the mask, as in 4__-__-____.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
        const auto focused = [&] {
            QWidget *focus = QApplication::focusWidget();
            return focus == row.box || row.box->isAncestorOf(focus);
        };
        ASSERT_TRUE(focused());
        QTest::keyClick(QApplication::focusWidget(), '4');
        // The 4 typed first tells the two outcomes apart: a box that refuses the value still shows
        // its 4, while the amount box shows 15.
        window->ApplyCalculator(Currency::fromLong(15));
        EXPECT_EQ(edit->text(), QString::fromLatin1(row.shown));
        EXPECT_TRUE(focused());
        row.box->hide();
    }
    // The amount stored as the box is left.
    amount->show();
    amount->findChild<QLineEdit *>()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(amount->Value().toString(), QStringLiteral("15"));
}

// The data folder's only client file, and the name the cover shows for it
// at the start.
struct LoneClientFile {
    // The extension chooses how BeforeStart makes the file: .c1i becomes a packed image, anything
    // else a client database, unless a stranger is asked for.
    const char *name;
    std::optional<Stranger> stranger; // none: a client's file naming the client
    const char *cover;
};

// The file has to exist before the window is made, since the cover shows its name from the start.
// SetUp calls BeforeStart once the program folder is in use and before it creates frmMain.
class CoverNameTest : public MainWindowTest, public ::testing::WithParamInterface<LoneClientFile> {
protected:
    void BeforeStart() override
    {
        const QString file = folder.databasePath() + QString::fromLatin1(GetParam().name);
        if (GetParam().stranger) {
            WriteStranger(folder, file, *GetParam().stranger);
        } else if (file.endsWith(QLatin1String(".c1i"))) {
            // The image holds one Form 101 row as text: a /T line names the table and a /R line
            // gives the values, here Taxpayer, 1, Ann and Lee, split by tabs.
            ASSERT_FALSE(PackedBytes(file, "/T Form 101\r\n/R Taxpayer\t1\tAnn\tLee\r\n", ClientHeaderRecord()).isEmpty());
        } else {
            ASSERT_FALSE(folder.newClientDatabase(GetParam().name).isEmpty());
            auto db = DBEngine::Default().Workspaces(0).OpenDatabase(file, false, false);
            db->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name]) "
                                       "VALUES ('Taxpayer', 1, 'Bo', 'Kim')"));
            db->Execute(QStringLiteral("UPDATE [Options] SET [Status] = 'T'"));
            db->Close();
            return; // closed again, it is marked so
        }
        // Not reached for a real client database, so `before` stays empty there, which tells the
        // test to leave out the byte comparison.
        before = Bytes(file);
    }
    QByteArray before; // the file as it must stay
};

// The name is read the way the taxpayer list reads it: an image is read as
// an image, and a file that is no client's gives no name, without a box and
// left as it is.
TEST_P(CoverNameTest, ShowsTheNameInsideTheOnlyClientFile)
{
    const QString file = folder.databasePath() + QString::fromLatin1(GetParam().name);
    auto *cover = window->findChild<CoverPage *>();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->TaxpayerName(), QString::fromLatin1(GetParam().cover));
    if (!before.isEmpty()) {
        EXPECT_EQ(Bytes(file), before);
    }
    // Matches any file beginning with pl000001, so a lock file or an unpacked copy left beside the
    // client file by the reading would fail the test.
    EXPECT_EQ(QDir(folder.databasePath()).entryList({"pl000001*"}, QDir::Files),
              QStringList{QString::fromLatin1(GetParam().name)});
}

INSTANTIATE_TEST_SUITE_P(LoneFiles, CoverNameTest,
                         ::testing::Values(LoneClientFile{"pl000001.pl1", std::nullopt, "Bo Kim"},
                                           LoneClientFile{"pl000001.c1i", std::nullopt, "Ann Lee"},
                                           LoneClientFile{"pl000001.pl1", Stranger::LookAlike, ""},
                                           LoneClientFile{"pl000001.pl1", Stranger::OtherProgramsDatabase, ""},
                                           LoneClientFile{"pl000001.pl1", Stranger::DamagedDatabase, ""}));

} // namespace
