// The main window in process, on a program folder of its own.

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/TabPictures.h"
#include "Categories/catalogue/CategoryImplementations.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/window/frmMain.h"
#include "KivControls/DateBox.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/DaoEnums.h"
#include "platform/registry/Registry.h"
#include "platform/spread/CellSettings.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabFolder.h"
#include "Categories/shell/about/frmCompletion.h"
#include "Categories/shell/taxpayers/Password.h"
#include "Categories/shell/small/ProgressWindows.h"
#include "Categories/shell/team/TeamTools.h"
#include "Categories/shell/taxpayers/Returns.h"
#include "Categories/shell/taxpayers/frmGetTPName.h"
#include "KivControls/NumberBox.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/utilities/frmNotes.h"
#include "tests/Categories/shell/ShellFixture.h"
#include "tests/Categories/shell/TestCategoryForm.h"
#include "tests/PLGlobal/utilities/ModalDialogs.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScreenShots.h"
#include "tests/support/TabClicks.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestProgramFolder.h"
#include "tests/support/X11Keys.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        UseProgramFolder(folder);
        Shell::gModes().HelpFile = folder.path() + QStringLiteral("pelrik01.hlp");
        Registry::writeNumber(HKEY_LOCAL_MACHINE, ShellUtility::ProductKey(), QStringLiteral("Show Intro Screen"), 0);
        Supply();
        window = new frmMain;
        PLQMain::CreateGlobalObjects(false, window);
        PLQMain::RegisterCategoryForms();
        ASSERT_TRUE(window->Load());
        cd = Shell::gClientData();
    }
    void TearDown() override
    {
        PLQMain::SetAvailableMemoryProbe({});
        if (cd && !cd->FileName().isEmpty()) {
            DialogScript script;
            script.answer(vbNo);
            window->FileClose();
        }
        delete window;
        PLQMain::ReleaseGlobalObjects();
        CategoryCatalog::ClearSupplies();
    }

    virtual void Supply()
    {
        for (const char *id : {"frmPersonal", "frmEmployment"}) {
            const QString name = QString::fromLatin1(id);
            CategoryCatalog::Supply(name, [name] {
                return new TestCategoryForm(name, {"", "Spouse", "Address", "Kids", "Other"});
            });
        }
    }

    TestCategoryForm *Personal()
    {
        RegisteredForm *form = Shell::gCategories().Form(0);
        return form ? dynamic_cast<TestCategoryForm *>(form->Loaded()) : nullptr;
    }

    void Execute(const QString &sql) { cd->CurrentDatabase().Execute(sql); }

    TestProgramFolder folder;
    frmMain *window = nullptr;
    CClientData *cd = nullptr;
};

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
    EXPECT_EQ(window->tabfolvane()->TabState(1), 1);
    EXPECT_EQ(window->tabfolvane()->TabState(8), 1);
    auto *employment = window->findChild<QAction *>(QStringLiteral("mnuCategoryItem1"));
    EXPECT_FALSE(employment->isEnabled());
    window->tabfolvane()->SetTabState(1, 0); // the questionnaire turns a category on
    EXPECT_TRUE(employment->isEnabled());
}

TEST_F(MainWindowTest, AnActiveStatesRowStillOpensOnPersonal)
{
    window->FileNew();
    Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 8)), [Answer] = 'Y' WHERE [Panel #] = -1");
    window->LoadCategoryStatus();
    EXPECT_EQ(window->CategoryIx(), 0);
    EXPECT_EQ(window->tabfolvane()->TabState(8), 1);
    EXPECT_EQ(window->tabfolvane()->TabState(1), 0);
    // Another category marked active opens there, and its form is hosted.
    Execute("UPDATE [Panel Status] SET [Active] = (([Category #] = 1)) WHERE [Panel #] = -1");
    window->LoadCategoryStatus();
    EXPECT_EQ(window->CategoryIx(), 1);
    EXPECT_EQ(Shell::gLoadedForms().OldestForm(), Shell::gCategories().Form(0));
}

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
        ASSERT_TRUE(ticked.wait(10000));
        window->timerCompletion()->stop();
    };
    // Every panel switched off: blank, not complete.
    for (int panel = 0; panel < personal->tab->TabCount(); ++panel)
        personal->tab->SetTabState(panel, 1);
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
    picture->setObjectName(QStringLiteral("pchSample"));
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
    EXPECT_EQ(window->CompletionText(), QStringLiteral("25 % Completed"));
    for (int panel = 0; panel < 5; ++panel)
        categories.SetPanelCompletion(personal, panel, 1);
    window->CompletionPercent(-1);
    EXPECT_EQ(window->CompletionText(), QStringLiteral("0 % Completed"));
}

TEST_F(MainWindowTest, ANewFileIsSavedClosedAndOpenedAgainThroughTheFileCommands)
{
    window->FileNew();
    const QString file = cd->FileName();
    ASSERT_FALSE(file.isEmpty());
    // The name window asks for the names and the number; an incomplete
    // entry is refused with its message.
    {
        DialogScript script;
        script.answer(vbOK);
        OnNextModal([](QWidget *modal) {
            auto *names = qobject_cast<frmGetTPName *>(modal);
            ASSERT_NE(names, nullptr);
            names->txtTpFirst->setText(QStringLiteral("Ann"));
            names->cmdOK->click();
            EXPECT_TRUE(names->isVisible());
            names->txtTpLast->setText(QStringLiteral(" Lee "));
            names->sitxTpSSN->SetText(QStringLiteral("123-45-6789"));
            names->cmdOK->click();
        });
        window->FileSave();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).text,
                  QStringLiteral("You must provide first and last names and SSN or press Cancel to quit."));
    }
    EXPECT_EQ(cd->TPName(), QStringLiteral("Ann Lee"));
    {
        DialogScript script;
        script.answer(vbYes);
        window->FileClose();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("Save changes to tax data?"));
        EXPECT_EQ(script.shown()[0].icon, vbQuestion);
    }
    EXPECT_TRUE(cd->FileName().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Pelory (2001)"));
    EXPECT_EQ(Shell::gLoadedForms().Count(), 0);
    // The taxpayer list lists the client; the login asks for its number.
    OnNextModal([](QWidget *modal) {
        auto *list = qobject_cast<frmReturns *>(modal);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->lstReturns->count(), 1);
        EXPECT_TRUE(list->lstReturns->item(0)->text().startsWith(QStringLiteral("Lee, Ann\t")));
        OnNextModal([](QWidget *login) {
            auto *password = qobject_cast<Password *>(login);
            ASSERT_NE(password, nullptr);
            password->KivtxSSNEntry->SetText(QStringLiteral("123-45-6789"));
            password->cmdOk->click();
        });
        list->cmdOK->click();
    });
    window->FileOpen();
    EXPECT_EQ(cd->FileName(), file);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Pelory (2001) - [Ann Lee]"));
}

TEST_F(MainWindowTest, ImportTxfRefusesTwoFilesOfOneKindAndOpensTheImportedFile)
{
    QTemporaryDir txf;
    const QByteArray wages = "V042\r\nAOrganizer test\r\nD12/31/2001\r\n^\r\n"
                             "TS\r\nN460\r\nC1\r\nL1\r\n$50000.00\r\n^\r\n";
    const QString smith = txf.filePath(QStringLiteral("smith.txf"));
    const QString jones = txf.filePath(QStringLiteral("jones.txf"));
    Write(smith, wages);
    Write(jones, wages);
    {
        DialogScript script;
        script.answerFiles({smith, jones}).answer(vbOK);
        window->ImportTxf();
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Import TXF File"));
        EXPECT_EQ(script.shown().at(1).text, QStringLiteral("Both files are the same, one needs to be only Capital "
                                                            "Gains in it to be able to select two files."));
        EXPECT_EQ(script.shown().at(1).icon, vbExclamation);
    }
    EXPECT_TRUE(cd->FileName().isEmpty());
    {
        DialogScript script;
        script.answerFiles({smith});
        window->ImportTxf();
    }
    ASSERT_FALSE(cd->FileName().isEmpty());
    EXPECT_EQ(QFileInfo(cd->FileName()).completeBaseName(), QStringLiteral("smith"));
    // An imported file holds no name yet: the title shows no empty brackets.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral(" Pelory (2001)")));
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("[ ]")));
    auto wagesRows = cd->CurrentDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Form 352]"), dbOpenSnapshot);
    EXPECT_EQ(wagesRows->RecordCount(), 1);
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
    frmStatusBar::Release();
}

TEST_F(MainWindowTest, CancellingTheCloseKeepsTheFileOpen)
{
    window->FileNew();
    const QString file = cd->FileName();
    DialogScript script;
    script.answer(vbCancel);
    window->FileOpen(); // closes first; Cancel keeps the file and shows no list
    EXPECT_TRUE(window->CloseCancelled());
    EXPECT_EQ(cd->FileName(), file);
    EXPECT_EQ(script.shown().size(), 1);
}

TEST_F(MainWindowTest, AnInvalidDateKeepsTheCategory)
{
    window->FileNew();
    Execute("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Panel #] = -1 AND [Category #] <= 1");
    window->LoadCategoryStatus();
    TestCategoryForm *personal = Personal();
    ASSERT_NE(personal, nullptr);
    auto *date = new DateBox(personal->tab->Page(0));
    date->SetStyle(1);
    date->show();
    QApplication::setActiveWindow(window);
    date->setFocus(Qt::TabFocusReason);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), '1');
    personal->ActiveValidationControl = date;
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
    EXPECT_GE(window->width(), qMin(800, screen.width() * 9 / 10));
    EXPECT_GE(window->height(), qMin(560, screen.height() * 9 / 10));

    window->resize(700, 480);
    window->move(30, 40);
    QApplication::processEvents();
    const QRect left = window->geometry();
    ASSERT_TRUE(window->close());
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
    box->setSelection(0, 4);
    window->findChild<QAction *>(QStringLiteral("mnuEditCut"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1234"));
    EXPECT_EQ(box->text(), QStringLiteral(".5"));
    box->setCursorPosition(0);
    window->findChild<QAction *>(QStringLiteral("mnuEditPaste"))->trigger();
    EXPECT_EQ(box->text(), QStringLiteral("1234.5"));

    // A grid: the selection's top-left cell takes the value only when numeric.
    grid->setFocus();
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 1), true);
    window->ApplyCalculator(Currency::fromLong(7));
    grid->SetRow(2);
    grid->SetCol(2);
    EXPECT_EQ(grid->Text(), QString());
    grid->clearSelection();
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    window->ApplyCalculator(Currency::fromLong(7));
    grid->SetRow(2);
    grid->SetCol(1);
    EXPECT_EQ(grid->Text(), QStringLiteral("7.00"));
}

// Under a real X display (scripts/xvfb-check): the screen shows the cover,
// then, with a file open, the nine category tabs in their colours.
TEST_F(MainWindowTest, TheScreenShowsTheCoverAndTheNineTabs)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Settle(window);
    QImage cover = window->screen()->grabWindow(window->winId()).toImage();
    cover.save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("main-window-cover"), window));
    EXPECT_EQ(LayoutFaults(window), QStringList());
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
        << "the window runs off the screen";
    const QPoint middle = window->centralWidget()->geometry().center() - QPoint(window->width() / 4, 0);
    const QColor leather = cover.pixelColor(middle);
    EXPECT_GT(leather.red(), leather.blue() + 30) << "no cover at the window's middle";

    window->FileNew();
    Settle(window);
    QImage tabs = window->screen()->grabWindow(window->winId()).toImage();
    tabs.save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("main-window-tabs"), window));
    EXPECT_EQ(LayoutFaults(window), QStringList());
    TabFolder *folder = window->tabfolvane();
    const QPoint origin = folder->mapTo(window, QPoint(0, 0));
    // The shot is in the screen's pixels: a tab's left edge, scaled.
    const qreal scale = window->devicePixelRatioF();
    const auto tabEdge = [&](int i) {
        const QRect tab = folder->TabRect(i).translated(origin);
        return tabs.pixelColor(qRound((tab.left() + 3) * scale), qRound(tab.center().y() * scale));
    };
    for (int i = 1; i < CategoryCatalog::CategoryCount; ++i)
        EXPECT_EQ(tabEdge(i).rgb(), CategoryCatalog::Color(i).rgb()) << "tab " << i;
    EXPECT_EQ(tabEdge(0), QColor(Qt::white)); // the current category

    // Completion marks on the current and on coloured tabs.
    for (int i = 0; i < CategoryCatalog::CategoryCount; ++i)
        Shell::gCategories().SetPanelCompletion(nullptr, i, i % 3 == 2 ? 0 : 2 - i % 3);
    Settle(window);
    const QImage marks = window->screen()->grabWindow(window->winId()).toImage();
    marks.save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("main-window-marks"), window));
    EXPECT_EQ(LayoutFaults(window), QStringList());
}

// Contrast of two colours as the eye weighs them (1 to 21).
double Contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every category's partial and complete marks stand out from the tab, active
// (white) or not (the category's colour), and the tabs keep their row and
// their places as marks come and go.
TEST_F(MainWindowTest, CompletionMarksAreClearOnEveryTabAndMoveNoTab)
{
    window->FileNew();
    TabFolder *tabs = window->tabfolvane();
    Category &categories = Shell::gCategories();
    QList<QRect> places;
    for (int i = 0; i < tabs->TabCount(); ++i)
        places << tabs->TabRect(i);
    for (int i = 0; i < tabs->TabCount(); ++i)
        EXPECT_EQ(places.at(i).top(), places.at(0).top()) << "tab " << i << " stands in a second row";
    const int stripHeight = tabs->StripGeometry().height();
    for (int completion : {1, 2}) {
        for (int i = 0; i < tabs->TabCount(); ++i) {
            categories.SetPanelCompletion(nullptr, i, completion);
            for (bool active : {false, true}) {
                SetTabPicture(tabs, i, active);
                const QImage mark = tabs->TabPicture(i);
                const QColor back = tabs->TabBackColor(i);
                ASSERT_FALSE(mark.isNull()) << i;
                int clear = 0;
                for (int y = 0; y < mark.height(); ++y)
                    for (int x = 0; x < mark.width(); ++x)
                        clear += Contrast(mark.pixelColor(x, y), back) >= 3 ? 1 : 0;
                EXPECT_GE(clear, 15) << "category " << i << " completion " << completion << " active " << active;
            }
            SetTabPicture(tabs, i, i == tabs->ActiveTab());
        }
        for (int i = 0; i < tabs->TabCount(); ++i)
            EXPECT_EQ(tabs->TabRect(i), places.at(i)) << "tab " << i;
        EXPECT_EQ(tabs->StripGeometry().height(), stripHeight);
    }
    // The strip paints the mark in the tab's picture room.
    const QImage strip = tabs->grab(tabs->TabRect(3)).toImage();
    int marked = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width() / 3; ++x)
            marked += strip.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GE(marked, 10);
}

// The organizer's own category forms, as the program supplies them.
class OrganizerFormsTest : public MainWindowTest {
protected:
    void Supply() override { SupplyCategoryImplementations(); }
};

TEST_F(OrganizerFormsTest, TheSuppliedPersonalFormIsHostedAndSavedWithTheFile)
{
    window->FileNew();
    RegisteredForm *personal = Shell::gCategories().Form(0);
    ASSERT_TRUE(personal && personal->IsLoaded());
    EXPECT_TRUE(window->tabfolvane()->Page(0)->isAncestorOf(personal->Loaded()->Widget()));
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
    EXPECT_FALSE(personal->IsLoaded());
    EXPECT_EQ(Shell::gLoadedForms().Count(), 0);
}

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
// has saved the file and the form shows its Address panel again.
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Shell::gCategories().Form(0)->IsLoaded());
    ASSERT_EQ(Shell::gCategories().Form(0)->Loaded()->tabCategory()->ActiveTab(), 2);
    EXPECT_EQ(captions(), QStringList({"Ann:", "Bo:"})) << "after Ctrl+S";
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

// The shown panel's notes mark is there as soon as the file is open again.
TEST_F(OrganizerFormsTest, TheNotesMarkShowsOnceTheFileIsOpenedAgain)
{
    window->FileNew();
    cd->SetTpName(QStringLiteral("Ann"), QStringLiteral("Lee"));
    cd->SetTpSSN(QStringLiteral("123-45-6789"));
    RegisteredForm *personal = Shell::gCategories().Form(0);
    ASSERT_TRUE(personal && personal->IsLoaded());
    OnNextModal([](QWidget *modal) {
        auto *notes = qobject_cast<frmNotes *>(modal);
        ASSERT_NE(notes, nullptr);
        notes->txtNotes->setPlainText(QStringLiteral("Ask about the new job."));
        notes->cmdOK->click();
    });
    window->findChild<QAction *>(QStringLiteral("mnuToolsNotes"))->trigger();
    ASSERT_TRUE(personal->Loaded()->picNotes()->isVisible());
    window->FileSave();
    ASSERT_TRUE(personal->IsLoaded());
    EXPECT_TRUE(personal->Loaded()->picNotes()->isVisible());
}

// Under a real X display: the organizer's Personal form inside its tab.
TEST_F(OrganizerFormsTest, TheScreenShowsThePersonalForm)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->FileNew();
    Settle(window);
    QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    shot.save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), QStringLiteral("main-window-personal"), window));
    RegisteredForm *personal = Shell::gCategories().Form(0);
    ASSERT_TRUE(personal && personal->IsLoaded());
    EXPECT_TRUE(personal->Loaded()->Widget()->isVisible());
    EXPECT_EQ(LayoutFaults(window), QStringList());
    // At the start size the whole Taxpayer panel shows, where the screen has room.
    if (window->devicePixelRatioF() < 1.5) {
        const QRect screen = window->screen()->availableGeometry();
        QWidget *page = personal->Loaded()->tabCategory()->Page(0);
        auto *scroll = page->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        if (screen.width() >= 1200 && screen.height() >= 900) {
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        }
    }
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

// Under a real X display, with the keyboard's own events: typing starts in
// the shown panel after File > New, Ctrl+PgDn and Ctrl+PgUp move one panel
// in use, an invalid date refuses the move with its message, and Esc closes
// a detail form.
TEST_F(OrganizerFormsTest, TheScreenTakesRealKeys)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->FileNew();
    CategoryForm *personal = Shell::gCategories().Form(0)->Loaded();
    ASSERT_NE(personal, nullptr);
    QWidget *form = personal->Widget();
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("txtTpName"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("Ann")));
    EXPECT_EQ(name->text(), QStringLiteral("Ann"));

    TabFolder *tab = personal->tabCategory();
    const int next = tab->NeighbourInUse(0, 1);
    ASSERT_TRUE(X11Keys::Press(X11Keys::PageDown, true));
    EXPECT_EQ(tab->ActiveTab(), next);
    ASSERT_TRUE(X11Keys::Press(X11Keys::PageUp, true));
    EXPECT_EQ(tab->ActiveTab(), 0);

    auto *born = form->findChild<DateBox *>(QStringLiteral("sidtTpDOB"));
    ASSERT_NE(born, nullptr);
    born->DateTextBox()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(TypeThroughX11(QStringLiteral("13451990")));
    {
        DialogScript script;
        script.answer(vbOK);
        ASSERT_TRUE(X11Keys::Press(X11Keys::PageDown, true));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].text.endsWith(QStringLiteral("' is not a valid date.")));
    }
    EXPECT_EQ(tab->ActiveTab(), 0);
    born->SetValue(Variant(QStringLiteral("04/01/1960")));

    auto *disabled = form->findChild<YesNo *>(QStringLiteral("oppTpTotallyDisabled"));
    ASSERT_NE(disabled, nullptr);
    QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(disabled->YesRight() / 2, disabled->height() / 2));
    auto *details = form->findChild<PicCommand *>(QStringLiteral("cmdTpDisabledMore"));
    ASSERT_TRUE(details && details->isVisible());
    bool closedByEsc = false;
    OnNextModal([&closedByEsc](QWidget *modal) {
        ASSERT_NE(modal, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }));
        // Typing starts in its first control.
        QWidget *first = modal->findChild<QWidget *>(QStringLiteral("oppTpStatementTp"));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isAncestorOf(QApplication::focusWidget()) || first == QApplication::focusWidget());
        X11Keys::Press(X11Keys::Escape);
        closedByEsc = !modal->isVisible();
    });
    QTest::mouseClick(details->findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_TRUE(closedByEsc);
    DialogScript script;
    script.answer(vbNo);
    window->FileClose();
}

} // namespace
