// The main window: construction, menus, toolbar, status line, cover and
// captions, status and progress, closing.

#include "Categories/shell/window/frmMain.h"

#include "Categories/shell/about/frmCompletion.h"
#include "Categories/shell/install/Installer.h"
#include "Categories/shell/modules/ShellStrings.h"
#include "Categories/shell/print/frmPrint.h"
#include "Categories/shell/small/ProgressWindows.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/CategoryCatalog.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/TabPictures.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/window/CheckOutLibrary.h"
#include "Categories/shell/taxpayers/ClientFileInfo.h"
#include "Categories/shell/team/TeamTools.h"
#include "Categories/shell/topics/frmSearchTopics.h"
#include "Categories/shell/window/ClientFolder.h"
#include "Categories/shell/window/CoverPage.h"
#include "Categories/shell/window/LibraryCalls.h"
#include "Categories/shell/window/WelcomeLetter.h"
#include "Categories/shell/window/frmMainActions.h"
#include "KivControls/ControlMessage.h"
#include "KivControls/KivControl.h"
#include "KivControls/PicLite.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/TabFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <type_traits>

namespace {

// A command of the main window, named as its failure's report names it.
template <typename Handler>
void Command(QAction *action, frmMain *window, const char *procedure, Handler handler)
{
    // The window is the connection's context object, so the connection ends with the window. The
    // handler is copied into the lambda, but the procedure name is kept as a bare pointer, so
    // callers must pass text that outlives the action, such as a literal.
    QObject::connect(action, &QAction::triggered, window, [window, procedure, handler] {
        EventBoundary::Run(procedure, [&] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                (window->*handler)();
            else
                handler();
        });
    });
}

QAction *AddItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        // A shortcut set here answers anywhere in the window, whichever child has the focus. A
        // caller that needs less must change the context afterwards, as BuildMenus does for Cut,
        // Copy and Paste.
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

} // namespace

// Builds the widgets and their connections; Load later sets cd, fills the firm's labels and shows
// the window. The Actions object is made in the initializer list because the Build methods fill it
// and install it as an event filter.
frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent), m_act(std::make_unique<Actions>())
{
    setObjectName(QStringLiteral("frmMain"));
    auto *central = new QWidget(this);
    auto *stack = new QStackedWidget(central);
    m_picCover = new CoverPage(stack);
    m_tabfolvane = new TabFolder(stack);
    m_tabfolvane->setObjectName(QStringLiteral("tabfolvane"));
    // Tab positions are category numbers, from 0 to CategoryCount - 1. BuildMenus appends the
    // Category items in the same order, so one index serves the tab, its colour and its menu item.
    for (int i = 0; i < CategoryCatalog::CategoryCount; ++i) {
        m_tabfolvane->AddTab(CategoryCatalog::DefaultCaption(i));
        auto *page = new QVBoxLayout(m_tabfolvane->Page(i));
        page->setContentsMargins(4, 4, 4, 4);
    }
    stack->addWidget(m_picCover);
    stack->addWidget(m_tabfolvane);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack, 1);
    setCentralWidget(central);
    connect(m_picCover, &CoverPage::OpenRequested, this,
            [this] { EventBoundary::Run("OpenOrganizer", [this] { OpenOrganizer(); }); });
    connect(m_tabfolvane, &TabFolder::TabActivate, this, &frmMain::OnTabActivate);
    connect(m_tabfolvane, &TabFolder::TabPageShown, this, &frmMain::OnTabPageShown);
    // The Category menu follows the tabs, whoever switches them.
    connect(m_tabfolvane, &TabFolder::TabChanged, this, [this](int index) {
        // The menu items are appended by BuildMenus, after this connection is made, so the index
        // is tested against the list and not against CategoryCount. An index of -1 is ignored too.
        if (index >= 0 && index < m_act->Categories.size())
            m_act->Categories[index]->setEnabled(m_tabfolvane->TabState(index) == 0);
    });

    BuildMenus();
    BuildToolbar();
    BuildStatusLine();

    // Both timers are only set up here. Load starts this one once the window is shown; the
    // completion timer waits for AfterFileOpened or the Preferences command.
    m_tmrFocus = new QTimer(this);
    m_tmrFocus->setObjectName(QStringLiteral("tmrFocus"));
    m_tmrFocus->setInterval(100);
    connect(m_tmrFocus, &QTimer::timeout, this, &frmMain::OnFocusTimer);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Buttons and menus are passed over, so m_lastEntry still names the box the user was in
        // after a toolbar button or a menu has taken the focus.
        if (now && !qobject_cast<QAbstractButton *>(now) && !qobject_cast<QMenuBar *>(now) && !qobject_cast<QMenu *>(now))
            m_lastEntry = now;
    });
    m_timerCompletion = new QTimer(this);
    m_timerCompletion->setObjectName(QStringLiteral("timerCompletion"));
    m_timerCompletion->setInterval(1000);
    connect(m_timerCompletion, &QTimer::timeout, this, &frmMain::OnCompletionTimer);
}

frmMain::~frmMain()
{
    CheckOutLibrary::Unload();
    // Cleared only when this window is still the registered one, so destroying it cannot
    // unregister another that has taken its place.
    if (Shell::MainWindow() == this)
        Shell::SetMainWindow(nullptr);
}

void frmMain::BuildMenus()
{
    // Creates and connects the menu actions once. Whether they can be seen or used is decided
    // elsewhere: by Load for TeamMode, by SetNoFileCaption and SetFileCaption for an open file,
    // and by the aboutToShow rules each time a menu opens.
    Actions &a = *m_act;
    m_mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    m_mnuFile->setObjectName(QStringLiteral("mnuFile"));
    a.New = AddItem(m_mnuFile, "mnuFileNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    a.Open = AddItem(m_mnuFile, "mnuFileOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O));
    a.Close = AddItem(m_mnuFile, "mnuFileClose", "&Close");
    a.Save = AddItem(m_mnuFile, "mnuFileSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    a.ImportSeparator = m_mnuFile->addSeparator();
    a.ImportTxf = AddItem(m_mnuFile, "mnuFileImportTXF", "Import &TXF File...");
    m_mnuFile->addSeparator();
    a.Print = AddItem(m_mnuFile, "mnuFilePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P));
    a.PrinterSelection = AddItem(m_mnuFile, "mnuFilePrinters", "Print&er Selection...");
    m_mnuFile->addSeparator();
    a.Install = AddItem(m_mnuFile, "mnuFileInstall", "&Install Taxpayer Data...");
    a.ReturnSeparator = m_mnuFile->addSeparator();
    a.Return = AddItem(m_mnuFile, "mnuFileReturn", "&Return to Accountant...");
    m_mnuFile->addSeparator();
    a.Exit = AddItem(m_mnuFile, "mnuFileExit", "E&xit");
    connect(m_mnuFile, &QMenu::aboutToShow, this, &frmMain::ApplyFileMenuRules);
    Command(a.New, this, "FileNew", &frmMain::FileNew);
    Command(a.Open, this, "FileOpen", &frmMain::FileOpen);
    Command(a.Close, this, "FileClose", [this] {
        if (m_act->Close->isEnabled())
            FileClose();
    });
    Command(a.Save, this, "FileSave", &frmMain::FileSave);
    Command(a.ImportTxf, this, "ImportTxf", &frmMain::ImportTxf);
    Command(a.Print, this, "Print", &frmMain::Print);
    Command(a.PrinterSelection, this, "PrinterSelection", [this] {
        frmPrinters printers(this);
        printers.exec();
    });
    Command(a.Install, this, "InstallTaxpayerData", &frmMain::InstallTaxpayerData);
    Command(a.Return, this, "ReturnToAccountant", &frmMain::ReturnToAccountant);
    Command(a.Exit, this, "FileExit", [this] { close(); });

    m_mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    a.Cut = AddItem(m_mnuEdit, "mnuEditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
    a.Copy = AddItem(m_mnuEdit, "mnuEditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    a.Paste = AddItem(m_mnuEdit, "mnuEditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    m_mnuEdit->addSeparator();
    a.GoTo = AddItem(m_mnuEdit, "mnuEditGoTo", "&Go To...", QKeySequence(Qt::CTRL | Qt::Key_G));
    // Cut, Copy and Paste act through the menu only: the focused box keeps
    // its own keys.
    for (QAction *edit : {a.Cut, a.Copy, a.Paste})
        edit->setShortcutContext(Qt::WidgetShortcut);
    connect(m_mnuEdit, &QMenu::aboutToShow, this, &frmMain::ApplyEditMenuRules);
    Command(a.Cut, this, "EditCut", &frmMain::EditCut);
    Command(a.Copy, this, "EditCopy", &frmMain::EditCopy);
    Command(a.Paste, this, "EditPaste", &frmMain::EditPaste);
    Command(a.GoTo, this, "TopicSearch", [this] { ShowTopicSearch(this); });

    m_mnuCategory = menuBar()->addMenu(QStringLiteral("&Category"));
    m_mnuCategory->setObjectName(QStringLiteral("mnuCategory"));
    for (int i = 0; i < CategoryCatalog::CategoryCount; ++i) {
        QAction *item = AddItem(m_mnuCategory, QStringLiteral("mnuCategoryItem%1").arg(i), CategoryCatalog::MenuCaption(i));
        a.Categories.append(item);
        // The index is captured by value, so each item keeps its own number after the loop has
        // moved on.
        Command(item, this, "TabActivate", [this, i] { SetActiveCategory(i); });
    }

    m_mnuOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    m_mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    a.Checklist = AddItem(m_mnuOptions, "mnuOptionsChecklist", "&Checklist...");
    a.CheckProgress = AddItem(m_mnuOptions, "mnuOptionsProgress", "Check &Progress...");
    a.WelcomeLetter = AddItem(m_mnuOptions, "mnuOptionsLetter", "Welcome &Letter...");
    a.PreferencesSeparator = m_mnuOptions->addSeparator();
    a.Preferences = AddItem(m_mnuOptions, "mnuOptionsPreferences", "&Preferences");
    connect(m_mnuOptions, &QMenu::aboutToShow, this, [this] {
        // Worked out again each time the menu opens, so opening or closing a file need not update
        // these items. An empty file name is how the store says that no file is open.
        const bool open = cd && !cd->FileName().isEmpty();
        m_act->Checklist->setEnabled(open);
        m_act->CheckProgress->setEnabled(open);
        m_act->WelcomeLetter->setEnabled(QFileInfo::exists(WelcomeLetter::ProgramLetter()));
    });
    Command(a.Checklist, this, "InvokeMenuItem", [this] { InvokeMenuItem(-1, -1); });
    Command(a.CheckProgress, this, "CheckProgress", [this] {
        frmCompletion report(*this);
        report.exec();
    });
    Command(a.WelcomeLetter, this, "WelcomeLetter", [this] { m_act->ShowLetter(); });
    Command(a.Preferences, this, "Preferences", [this] {
        frmOptions &options = frmOptions::Instance();
        options.exec();
        // The firm's labels are refilled because the options may have changed what they show. The
        // options object outlives exec, so its check box can still be read below, and the timer
        // follows the box however the window was closed.
        InitializeFirm();
        if (options.chkTimer->isChecked())
            m_timerCompletion->start();
        else
            m_timerCompletion->stop();
    });

    m_mnuTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    m_mnuTools->setObjectName(QStringLiteral("mnuTools"));
    a.Calculator = AddItem(m_mnuTools, "mnuToolsCalculator", "&Calculator...");
    a.Calendar = AddItem(m_mnuTools, "mnuToolsCalendar", "Ca&lendar...");
    a.Notes = AddItem(m_mnuTools, "mnuToolsNotes", "&Notes...");
    a.Graphs = AddItem(m_mnuTools, "mnuToolsGraphs", "&Graphs");
    a.ToolsSeparator = m_mnuTools->addSeparator();
    a.BrowseDB = AddItem(m_mnuTools, "mnuToolsBrowseDB", "&Browse DB", QKeySequence(Qt::Key_F12));
    a.SaveAsT1i = AddItem(m_mnuTools, "mnuToolsSaveAsT1i", "&Save As T1i");
    a.FormsLoaded = AddItem(m_mnuTools, "mnuToolsFormsLoaded", "&Forms Loaded");
    a.ShowHidden = AddItem(m_mnuTools, "mnuToolsShowHidden", "&Show Hidden Controls");
    a.HideHidden = AddItem(m_mnuTools, "mnuToolsHideHidden", "&Hide Hidden Controls");
    a.DataBindings = AddItem(m_mnuTools, "mnuToolsDataBindings", "&DataBindings");
    // The position in this list is the number InvokeMenuItem receives, so the order must not
    // change without it. The separator takes place 4 and gets no command, but it has to stay in
    // the list: Graphs is 3 and BrowseDB is 5. The toolbar's Calendar button passes the same 4 and
    // 1 as the menu item here.
    const QList<QAction *> tools{a.Calculator, a.Calendar, a.Notes, a.Graphs, a.ToolsSeparator, a.BrowseDB,
                                 a.SaveAsT1i, a.FormsLoaded, a.ShowHidden, a.HideHidden, a.DataBindings};
    for (int i = 0; i < tools.size(); ++i)
        if (i != 4)
            Command(tools[i], this, "InvokeMenuItem", [this, i] { InvokeMenuItem(4, i); });

    m_mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    m_mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    a.HelpContents = AddItem(m_mnuHelp, "mnuHelpContents", "&Contents");
    a.HelpSearch = AddItem(m_mnuHelp, "mnuHelpSearch", "&Search for Help on...");
    m_mnuHelp->addSeparator();
    a.AboutProduct = AddItem(m_mnuHelp, "mnuHelpAbout", "About Pelory");
    a.AboutFirm = AddItem(m_mnuHelp, "mnuHelpAboutFirm", "&About...");
    a.FirmWeb = AddItem(m_mnuHelp, "mnuHelpFirmWeb", "on Internet");
    Command(a.HelpContents, this, "HelpContents", [this] { ShowHelpByKey(Variant(0)); });
    Command(a.HelpSearch, this, "HelpSearch", [this] { ShowHelpByKey(Variant(QString())); });
    Command(a.AboutProduct, this, "AboutProduct", [this] { m_act->ShowAbout(false); });
    Command(a.AboutFirm, this, "AboutFirm", [this] { m_act->ShowAbout(true); });
    Command(a.FirmWeb, this, "FirmWeb", [this] {
        // InitializeFirm hides this item when there is no address; the test is made again at the
        // click, because the store is read afresh then.
        if (cd && !cd->FirmInternetAddress().isEmpty())
            OpenWebPage(cd->FirmInternetAddress());
    });
}

void frmMain::BuildToolbar()
{
    Actions &a = *m_act;
    m_toolbar = addToolBar(QStringLiteral("Tools"));
    m_toolbar->setObjectName(QStringLiteral("SSToolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Tool {
        const char *id, *text, *description, *procedure;
        std::function<void()> command;
    };
    // SetNoFileCaption, SetFileCaption and SetGraphState look buttons up by these ids and use the
    // result without a null test. An id removed or renamed here must be changed there as well.
    const QList<Tool> tools{
        {"ID_SEARCH", "Go To", "Navigate to a specific topic", "TopicSearch", [this] { ShowTopicSearch(this); }},
        {"ID_CHKLST", "Checklist", "Checklist", "InvokeMenuItem", [this] { InvokeMenuItem(-1, -1); }},
        {"ID_CALCULATOR", "Calculator", "Calculator", "ToolsCalculator", [this] { ToolsCalculator(); }},
        {"ID_CALENDAR", "Calendar", "Calendar", "InvokeMenuItem", [this] { InvokeMenuItem(4, 1); }},
        {"ID_NOTES", "Notes", "Display, enter and edit notes", "ToolsNotes", [this] { ToolsNotes(); }},
        {"ID_GRAPHS", "Graphs", "Graphs", "ToolsGraphs", [this] { ToolsGraphs(); }},
        {"ID_PRINTER", "Printer", "Printer", "Print", [this] { Print(); }},
        {"ID_HELP2", "Help", "Get help on using the Pelory", "HelpContents", [this] { ShowHelpByKey(Variant(0)); }},
        {"ID_EXIT", "Exit", "Exit Pelory", "FileExit", [this] { close(); }},
        {"ID_ABOUT", "About", "", "AboutFirm", [this] { m_act->ShowAbout(true); }},
    };
    for (const Tool &tool : tools) {
        QAction *action = m_toolbar->addAction(QString::fromLatin1(tool.text));
        action->setObjectName(QString::fromLatin1(tool.id));
        action->setStatusTip(QString::fromLatin1(tool.description));
        Command(action, this, tool.procedure, tool.command);
        // Pointing at a button writes its description to the status label. About has an empty one,
        // so pointing at it clears the label.
        connect(action, &QAction::hovered, this, [this, action] { SetStatus(action->statusTip()); });
        a.Tools.insert(QString::fromLatin1(tool.id).toUpper(), action);
    }
    // The firm's box and the completion box stand at the right of the menu
    // bar, where a narrow window still shows them.
    auto *boxes = new QWidget(this);
    auto *boxesLayout = new QHBoxLayout(boxes);
    boxesLayout->setContentsMargins(0, 0, 4, 0);
    auto *firm = new QWidget(boxes);
    firm->setObjectName(QStringLiteral("picFirmName"));
    auto *firmLayout = new QHBoxLayout(firm);
    firmLayout->setContentsMargins(6, 0, 6, 0);
    m_lblFirmName = new QLabel(firm);
    m_lblFirmName->setObjectName(QStringLiteral("lblFirmName"));
    firmLayout->addWidget(m_lblFirmName);
    boxesLayout->addWidget(firm);
    m_lblFirmName->installEventFilter(m_act.get());
    // Two members differ only in their first letter: firmBox is the label whose events the filter
    // watches, FirmBox the surrounding box that InitializeFirm shows or hides. The completion
    // members below are split in the same way, though there both names hold the same widget.
    m_act->firmBox = m_lblFirmName;
    m_act->FirmBox = firm;

    m_picStatusBar = new QFrame(boxes);
    m_picStatusBar->setObjectName(QStringLiteral("picStatusBar"));
    static_cast<QFrame *>(m_picStatusBar)->setFrameShape(QFrame::StyledPanel);
    // As large as its longest text in the window's font.
    const QFontMetrics metrics = fontMetrics();
    // With a text 100 pixels wide and a font 16 high, the width is max(160, 124) = 160 and the
    // height max(20, 22) = 22. The size is fixed, so CompletionPercent can turn a percentage
    // straight into pixels.
    m_picStatusBar->setFixedSize(qMax(160, metrics.horizontalAdvance(QStringLiteral("100 % Completed")) + 24),
                                 qMax(20, metrics.height() + 6));
    // Made before the label because later siblings are drawn on top: the text must stay readable
    // over the bar. Neither is in a layout; CompletionPercent places the bar and LayOut the label.
    m_shpProgress = new QFrame(m_picStatusBar);
    m_shpProgress->setObjectName(QStringLiteral("shpProgress"));
    m_shpProgress->setStyleSheet(QStringLiteral("background: #80a8e8;"));
    m_shpProgress->hide();
    m_lblStatus = new QLabel(m_picStatusBar);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setAlignment(Qt::AlignCenter);
    m_lblStatus->setGeometry(m_picStatusBar->rect());
    boxesLayout->addWidget(m_picStatusBar);
    menuBar()->setCornerWidget(boxes, Qt::TopRightCorner);
    m_act->CompletionBox = m_picStatusBar;
    m_picStatusBar->installEventFilter(m_act.get());
    m_lblStatus->installEventFilter(m_act.get());
    m_act->completionBox = m_picStatusBar;
    m_act->completionLabel = m_lblStatus;
    m_act->window = this;
}

void frmMain::BuildStatusLine()
{
    auto *line = new QWidget(this);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(2, 0, 2, 0);
    m_lblStatus2 = new QLabel(QStringLiteral("Status"), line);
    m_lblStatus2->setObjectName(QStringLiteral("lblStatus2"));
    m_lblStatus2->setFrameShape(QFrame::StyledPanel);
    m_lblProgressBarFrame = new QFrame(line);
    m_lblProgressBarFrame->setObjectName(QStringLiteral("lblProgressBarFrame"));
    m_lblProgressBarFrame->setFrameShape(QFrame::StyledPanel);
    m_lblProgressBarFrame->setMinimumHeight(qMax(20, fontMetrics().height() + 6));
    // Created before the caption so that it lies beneath it. It is left out of the frame's layout,
    // since SetProgress sets its width by hand and a layout would stretch it back.
    m_shpProgressBar = new QFrame(m_lblProgressBarFrame);
    m_shpProgressBar->setObjectName(QStringLiteral("shpProgressBar"));
    m_shpProgressBar->setStyleSheet(QStringLiteral("background: #3060c0;"));
    m_shpProgressBar->hide();
    m_lblProgressCaption = new QLabel(m_lblProgressBarFrame);
    m_lblProgressCaption->setObjectName(QStringLiteral("lblProgressCaption"));
    m_lblProgressCaption->setAlignment(Qt::AlignCenter);
    // The caption fills the frame, over the bar, whatever size the status line gives it.
    auto *frameLayout = new QHBoxLayout(m_lblProgressBarFrame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(m_lblProgressCaption);
    layout->addWidget(m_lblStatus2, 1);
    layout->addWidget(m_lblProgressBarFrame, 1);
    statusBar()->addWidget(line, 1);
    statusBar()->setSizeGripEnabled(true);
}

QString frmMain::TitleBase() const
{
    // The text starts with a space in both editions: " QX Pelory (2001)" or " Pelory (2001)".
    // SetFileCaption appends the client's name to it.
    return (Shell::gModes().QXEdition ? QStringLiteral(" QX") : QString()) + QStringLiteral(" Pelory (2001)");
}

// Brings the built window to life: it takes the client store, restores the place, fills the cover,
// shows the window and then opens the file named on the command line. The result is false only
// when such a file was named and did not open. Call it once: the lambda connections below cannot
// be recognised as duplicates, so a second call would handle each signal twice.
bool frmMain::Load()
{
    const Shell::Modes &modes = Shell::gModes();
    Utility::BusyCursor(1);
    // Must come before InitializeFirm, which returns at once while this is false.
    m_loaded = true;
    Shell::SetMainWindow(this);
    cd = Shell::gClientData();
    if (cd) {
        connect(cd, &CClientData::ProgressChanged, this, [this](int progress) { SetProgress(progress); });
        connect(cd, &CClientData::StatusChanged, this, [this](const QString &status) { SetStatus(status); });
        connect(cd, &CClientData::PreExportProcessingNeeded, this,
                [this](CClientData *store) { m_act->PreExport(*store); });
        connect(cd, &CClientData::PostImportProcessingNeeded, this, [this] { m_act->PostImport(); });
    }
    m_timerCompletion->stop();
    m_categoryIx = -1;
    // Keeps LayOut idle while PlaceWindow and the cover change sizes. It is released just before
    // show(), so the resize event that comes with showing lays the window out.
    m_layoutLock = true;
    SetProgress(0);
    SetStatus(QString());
    // Loaded in this one combination of modes, while the destructor calls Unload in all of them.
    if (modes.BrandelMode && !modes.QXEdition)
        CheckOutLibrary::Load();
    m_loading = true;
    // The controls' message boxes carry the program's title.
    PicLite().SetAppTitle(modes.AppTitle);

    // Also sets m_placeRestored, which decides further down whether the window is centred: a
    // restored place is left where the user had it.
    PlaceWindow();

    ShowCover(true);
    // The firm's files left in the program folder: its archive, loose
    // compressed files and its data image.
    Installer::InstallFirmCustomization(modes.AppPath);
    // Kept after the installation step, because the firm's name and address are copied into labels
    // and captions here and do not follow a later change by themselves.
    InitializeFirm();
    if (cd) {
        const QString only = ClientFolder::OnlyOneDB(cd->DatabasePath());
        // Read by its kind, quietly: the file may be anyone's.
        ClientFileFacts facts;
        // Both an empty answer and the word "none" are taken as no file. The cover is then given
        // no taxpayer name here, as also when the scan fails.
        if (only != QLatin1String("none") && !only.isEmpty() && Returns::ScanClientFileInfo(only, facts))
            m_picCover->SetTaxpayerName(facts.FirstName + QLatin1Char(' ') + facts.LastName);
    }
    for (int i = 0; i < CategoryCatalog::CategoryCount; ++i) {
        m_tabfolvane->SetTabBackColor(i, CategoryCatalog::Color(i));
        m_tabfolvane->SetTabForeColor(i, Qt::white);
    }
    if (!m_placeRestored)
        LibraryCalls::CenterForm(this);

    SetNoFileCaption();
    const bool team = modes.TeamMode;
    // These items are hidden, not disabled, outside TeamMode. Their separators are in the list
    // too, so that no stray line is left at the end of a menu.
    for (QAction *action : {m_act->ToolsSeparator, m_act->BrowseDB, m_act->SaveAsT1i, m_act->FormsLoaded,
                            m_act->ShowHidden, m_act->HideHidden, m_act->DataBindings, m_act->PreferencesSeparator,
                            m_act->Preferences})
        action->setVisible(team);
    m_act->Return->setText(QStringLiteral("&Return to ") +
                           (modes.BrandelMode ? QStringLiteral("Brandel...") : QStringLiteral("Accountant...")));
    m_act->Return->setVisible(true);
    m_act->ReturnSeparator->setVisible(true);
    m_act->Categories[CategoryCatalog::Foreign]->setVisible(true);

    m_layoutLock = false;
    m_loading = false;
    show();
    activateWindow(); // the keys come here from the start, with or without a window manager
    m_tmrFocus->start();

    // Starts as true because a start without a named file has nothing to fail. The opening comes
    // after show(), so messages and the loading form appear with the main window already on
    // screen.
    bool opened = true;
    if (!modes.CommandFile.isEmpty()) {
        // A file the disk cannot take (a full disk) is told once, as a failed
        // save, and the start ends as any start whose file is not opened.
        if (!EventBoundary::Run(QStringLiteral("FileOpen"), [this, &modes] { OpenClientFile(modes.CommandFile); })) {
            // Here the open broke off and EventBoundary has dealt with it, so no second message is
            // given. The next branch is for an open that returned normally but left no file open.
            opened = false;
        } else if (!cd || cd->FileName().isEmpty()) {
            Utility::BusyCursor(-1);
            // A damaged file has been told so, once.
            if (!cd || !cd->OpenFailureTold(modes.CommandFile))
                Shell::ShowMessage(
                    QStringLiteral("The file '") + modes.CommandFile +
                        (QFileInfo::exists(modes.CommandFile)
                             ? QStringLiteral("' was specified by the command line but could not be opened.")
                             : QStringLiteral("' was specified by the command line but does not exist.")),
                    vbCritical);
            opened = false;
        }
    }
    Utility::BusyCursor(0);
    return opened;
}

namespace {

const QString WindowPlace = QStringLiteral("Main Window");

} // namespace

// The last size and place, when the user has closed the window before; else
// a size that shows a whole category panel, within the screen.
void frmMain::PlaceWindow()
{
    // The geometry is binary and the registry value is text, hence the base64 form that SavePlace
    // writes. An empty value, or bytes that restoreGeometry refuses, leaves m_placeRestored false
    // and the size is worked out below.
    const QByteArray saved = QByteArray::fromBase64(
        ShellUtility::ReadRegistry(HKEY_CURRENT_USER, ShellUtility::ProductKey(), WindowPlace, Variant(QString()))
            .toString()
            .toLatin1());
    m_placeRestored = !saved.isEmpty() && restoreGeometry(saved);
    if (m_placeRestored)
        return;
    // Without a screen to ask, 1024 by 768 is assumed, so the sums below still have something to
    // work on.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    if (screen.width() < 800) {
        // A narrow screen gets a maximized window. The size set first is the one the window falls
        // back to when the user restores it.
        resize(screen.width() - 4, screen.height() - 4);
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // The largest category panels fit at this size.
    const QSize panel(1000, 720);
    // Takes the panel size or nine tenths of the screen, whichever is smaller in each direction. A
    // 1920 by 1080 screen gives 1000 by 720; a 1024 by 768 one gives 921 by 691, the fractions
    // being dropped.
    resize(qMin(panel.width(), screen.width() * 9 / 10), qMin(panel.height(), screen.height() * 9 / 10));
}

void frmMain::SavePlace()
{
    // Must use the same key and value name as PlaceWindow, or the next start would not find the
    // place.
    ShellUtility::WriteRegistry(HKEY_CURRENT_USER, ShellUtility::ProductKey(), WindowPlace,
                                Variant(QString::fromLatin1(saveGeometry().toBase64())));
}

void frmMain::ShowCover(bool noFile)
{
    // The stack is not kept as a member; it is found as the cover's parent, so the cover must stay
    // a direct child of it.
    auto *stack = qobject_cast<QStackedWidget *>(m_picCover->parentWidget());
    if (noFile) {
        // Both tests are needed. On the first call the cover is already the current page, but the
        // completion box has not been hidden yet. isHidden is asked instead of isVisible, which
        // would also be false simply because the main window is not shown.
        if (stack->currentWidget() == m_picCover && m_act->CompletionBox->isHidden())
            return;
        m_picStatusBar->unsetCursor();
        m_act->CompletionBox->setVisible(false);
        stack->setCurrentWidget(m_picCover);
        m_shpProgress->hide();
        // CompletionPercent draws nothing while its text is unchanged. Clearing the text makes the
        // next file's figure draw even when it equals the last one; otherwise the bar hidden above
        // would stay hidden.
        m_lblStatus->clear();
    } else {
        stack->setCurrentWidget(m_tabfolvane);
        m_picStatusBar->setCursor(Qt::PointingHandCursor);
        m_act->CompletionBox->setVisible(true);
    }
    update();
}

void frmMain::SetNoFileCaption()
{
    // Sets the title, menus and buttons for having no file. It does not switch to the cover page:
    // that is ShowCover's part, and Load calls both.
    setWindowTitle(TitleBase());
    m_mnuCategory->menuAction()->setVisible(false);
    m_mnuEdit->menuAction()->setVisible(false);
    m_mnuTools->menuAction()->setVisible(false);
    // Shown only where the firm allows imports.
    const bool allowImport = cd && cd->FirmAllowImport;
    m_act->ImportTxf->setVisible(allowImport);
    m_act->ImportSeparator->setVisible(allowImport);
    for (const char *id : {"ID_SEARCH", "ID_CHKLST", "ID_CALCULATOR", "ID_CALENDAR", "ID_NOTES", "ID_PRINTER", "ID_GRAPHS"})
        m_act->Tools.value(QString::fromLatin1(id))->setEnabled(false);
}

void frmMain::SetFileCaption()
{
    // A new client has no name yet: no empty brackets.
    const QString name = cd ? cd->TPName().trimmed() : QString();
    // A client named Test gives " Pelory (2001) - [Test]". A name of spaces alone is trimmed to
    // nothing and counts as no name.
    setWindowTitle(name.isEmpty() ? TitleBase() : TitleBase() + QStringLiteral(" - [") + name + QLatin1Char(']'));
    m_mnuEdit->menuAction()->setVisible(true);
    m_mnuTools->menuAction()->setVisible(true);
    m_mnuCategory->menuAction()->setVisible(true);
    // Importing makes a new file: not while one is open.
    m_act->ImportTxf->setVisible(false);
    m_act->ImportSeparator->setVisible(false);
    for (const char *id : {"ID_SEARCH", "ID_CHKLST", "ID_CALCULATOR", "ID_CALENDAR", "ID_NOTES", "ID_PRINTER"})
        m_act->Tools.value(QString::fromLatin1(id))->setEnabled(true);
    // Graphs is left out of the loop above because an open file is not enough for it: the button
    // copies the state SetGraphState last gave the menu item.
    m_act->Tools.value(QStringLiteral("ID_GRAPHS"))->setEnabled(m_act->Graphs->isEnabled());
}

void frmMain::SetGraphState(bool enabled)
{
    // The menu item and the button change together here, and the menu item's state is what
    // SetFileCaption later reads back.
    m_act->Graphs->setEnabled(enabled);
    m_act->Tools.value(QStringLiteral("ID_GRAPHS"))->setEnabled(enabled);
}

void frmMain::EnableMainMenus(bool enabled)
{
    // The flag does more than record the menu's state: closeEvent refuses to close the window
    // while it is false. Whoever turns the menus off must turn them on again on each way out,
    // failures included. The Edit, Category and Tools menus are not touched here.
    m_fileMenuEnabled = enabled;
    m_mnuFile->setEnabled(enabled);
    m_mnuFile->menuAction()->setEnabled(enabled);
    m_mnuOptions->menuAction()->setEnabled(enabled);
    m_mnuHelp->menuAction()->setEnabled(enabled);
    m_toolbar->setEnabled(enabled);
    m_picCover->setEnabled(enabled);
}

void frmMain::InitializeFirm()
{
    // May be called before Load has set cd, in which case it does nothing; Load calls it again
    // once the window is ready.
    if (!m_loaded)
        return;
    const QString firm = cd ? cd->FirmName1() : QString();
    m_picCover->SetFirmName(firm);
    m_lblFirmName->setText(firm);
    // A single ampersand in a menu caption marks an access key and would vanish, so "A & B"
    // becomes "A && B" for the menu. The label and the cover take the name as it is.
    const QString menuName = ShellStrings::ReplaceAll(firm, QStringLiteral("&"), QStringLiteral("&&"));
    m_act->AboutFirm->setText(QStringLiteral("&About ") + menuName + QStringLiteral("..."));
    m_act->FirmWeb->setText(menuName + QStringLiteral(" on Internet"));
    m_act->AboutFirm->setVisible(!firm.isEmpty());
    m_act->FirmBox->setVisible(!firm.isEmpty());
    m_act->FirmWeb->setVisible(cd && !cd->FirmInternetAddress().isEmpty());
    m_act->AboutProduct->setText(QStringLiteral("About Pelory"));
    m_act->Install->setVisible(true);
    m_act->Checklist->setVisible(true);
}

void frmMain::AfterFileOpened()
{
    // The opened file may bring another firm's details, so the labels are refilled before the tabs
    // come into view.
    InitializeFirm();
    // The tabs show before the current category's form does, so that the form
    // is shown as it loads: its panel's focus and notes mark need that.
    ShowCover(false);
    LoadCategoryStatus();
    SetStatus(QString());
    SetFileCaption();
    m_timerCompletion->start();
    // The timer's first tick is a full interval away, so the total is drawn once here without
    // waiting for it. It must follow ShowCover(false), which brings the completion box back.
    CompletionPercent(-1);
}

QColor frmMain::CategoryColors(int index) const { return CategoryCatalog::Color(index); }

QString frmMain::CompletionText() const { return m_lblStatus->text(); }

// An index from 0 up asks about one category and returns its figure without touching the window. A
// negative index asks for the total and also draws it in the completion box.
int frmMain::CompletionPercent(int index)
{
    const int percent = CompletionPercentOf(Shell::gCategories(), index, m_tabfolvane->TabCount());
    if (index >= 0)
        return percent;
    const QString text = QString::number(percent) + QStringLiteral(" % Completed");
    // The text stands for the whole drawing: when it is unchanged the bar is left alone too, so
    // repeated calls cause no repainting.
    if (m_lblStatus->text() == text)
        return percent;
    m_shpProgress->setVisible(percent > 0);
    // The bar takes its share of the box in whole pixels: 45 percent of a box 160 wide is 72.
    m_shpProgress->setGeometry(0, 0, m_picStatusBar->width() * percent / 100, m_picStatusBar->height());
    m_lblStatus->setText(text);
    return percent;
}

// The main window, or the small status window when asked for; the
// controls are found by their names, which both carry.
static QWidget *StatusTarget(QWidget *mainWindow, bool useStatusWindow)
{
    // A null main window falls through to the small window even when that was not asked for, so
    // the caller always has somewhere to write.
    if (!useStatusWindow && mainWindow)
        return mainWindow;
    frmStatusBar &window = frmStatusBar::Instance();
    if (!window.isVisible()) {
        // Painted at once, since the caller may be in the middle of long work and not return to
        // the event loop soon. A window already on view is left as it is.
        window.show();
        window.repaint();
    }
    return &window;
}

// The main window's own status controls are its members: a search by name
// would walk every loaded category form first.
void frmMain::SetStatus(const QString &text, bool useStatusWindow)
{
    QWidget *target = StatusTarget(this, useStatusWindow);
    // A target without such a label is skipped silently. The repaint shows the text straight away,
    // even while the caller keeps the event loop waiting.
    if (auto *status = target == this ? m_lblStatus2 : target->findChild<QLabel *>(QStringLiteral("lblStatus2"))) {
        status->setText(text);
        status->repaint();
    }
}

void frmMain::SetProgress(int percentage, bool useStatusWindow)
{
    QWidget *target = StatusTarget(this, useStatusWindow);
    const bool own = target == this;
    QWidget *bar = own ? m_shpProgressBar : target->findChild<QWidget *>(QStringLiteral("shpProgressBar"));
    QLabel *caption = own ? m_lblProgressCaption : target->findChild<QLabel *>(QStringLiteral("lblProgressCaption"));
    QWidget *frame = own ? m_lblProgressBarFrame : target->findChild<QWidget *>(QStringLiteral("lblProgressBarFrame"));
    // The three parts are used together below, so a target that lacks one of them shows no
    // progress at all.
    if (!bar || !caption || !frame)
        return;
    // Anything above 0 shows the bar, with 100 as the ceiling; 0 or a negative number puts it away
    // and clears the caption.
    if (percentage > 0) {
        percentage = qMin(percentage, 100);
        bar->setVisible(true);
        // With a caption 200 pixels wide, 45 gives a bar of 90, and 250 is first cut to 100 and
        // gives 200. Bar and caption are changed only when their value differs, so many small
        // steps cost little painting.
        const int width = caption->width() * percentage / 100;
        if (bar->width() != width)
            bar->setGeometry(2, 2, width, frame->height() - 4);
        const QString text = QString::number(percentage) + QStringLiteral(" %");
        if (caption->text() != text) {
            caption->setText(text);
            caption->repaint();
        }
    } else {
        bar->hide();
        caption->clear();
    }
}

void frmMain::LayOut()
{
    if (m_layoutLock || isMinimized())
        return;
    // The label is not in a layout, so it is fitted to its box by hand. A minimized window is
    // skipped above; its next resize brings the call back.
    m_lblStatus->setGeometry(0, 0, m_picStatusBar->width(), m_picStatusBar->height());
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    LayOut();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A TXF import stops, nothing imported, and the window closes after it.
    if (cd && cd->TXFImportRunning()) {
        // Tested before the menu flag: if the menus are off during an import, the test below would
        // merely tell the user to wait and this flag would not be set.
        m_closeAfterImport = true;
        event->ignore();
        return;
    }
    if (!m_fileMenuEnabled) {
        // Shown while EnableMainMenus(false) is in force, so the window cannot go away under work
        // that still uses it.
        Shell::ShowMessage(Shell::gModes().AppTitle +
                               QStringLiteral(" is currently processing a file.\n"
                                              "Please wait for this operation to complete before closing the application."),
                           vbExclamation);
        event->ignore();
        return;
    }
    // What cannot be stored (a full disk) keeps the file, and the window, open.
    if (cd && !cd->FileName().isEmpty()) {
        // Closing the window does not pass through Command, so the procedure is named here for a
        // failure's report. It has to be a named object that lives until FileClose returns; a
        // temporary would be gone before the call.
        const EventBoundary::Procedure named("FileClose");
        if (!FileClose()) {
            event->ignore();
            return;
        }
    }
    // Reached only when nothing has refused the close. A refused one leaves both timers running
    // and the stored place unchanged, so the window carries on as before.
    m_tmrFocus->stop();
    m_timerCompletion->stop();
    SavePlace();
    event->accept();
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The event comes both when the window gains activation and when it loses it; the second test
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        OnActivate();
}

void frmMain::NotAvailable(const QString &what)
{
    // The caller passes just the subject of the sentence: "Notes" reads as "Notes is not available
    // in this version."
    Shell::ShowMessage(what + QStringLiteral(" is not available in this version."), vbInformation);
}
