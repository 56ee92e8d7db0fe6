#pragma once

#include "Categories/protocol/ShellWindow.h"
#include "Categories/shell/window/FocusPlace.h"
#include "PLGlobal/clientdata/IPLQMain.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class CategoryForm;
class CClientData;
class CoverPage;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class RegisteredForm;
class TabFolder;

// The organizer's main window: the cover while no file is open, the nine
// category tabs hosting the category forms while one is, menus, toolbar,
// the completion box and the status line.
class frmMain : public QMainWindow, public IPLQMain, public ShellWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The window's load: shows it and opens the command line's file.
    // False when that file could not be opened (the window then unloads).
    bool Load();
    bool IsLoaded() const { return m_loaded; }

    // --- ShellWindow --------------------------------------------------------
    int CategoryIx() const override { return m_categoryIx; }
    TabFolder *tabfolvane() override { return m_tabfolvane; }
    void SetGraphState(bool enabled) override;
    QMenu *mnuTools() override { return m_mnuTools; }
    void ShowHelpByKey(const Variant &key) override;
    void CtlKey(int keyCode, int shift, bool enableAll) override;
    QTimer *timerCompletion() override { return m_timerCompletion; }
    void RatePanelOnScreen() override;
    QTimer *tmrFocus() override { return m_tmrFocus; }
    void UnloadCategory(RegisteredForm *form) override;
    void SetActiveCategory(int index) override;
    QWidget *Window() override { return this; }

    // --- IPLQMain -----------------------------------------------------------
    void InvokeMenuItem(int subMenuIndex, int itemIndex) override;
    void InvokeAcceleratorKey(int keyCode, int ctrlMask, bool enableAll) override;
    bool TakesAcceleratorKey(int keyCode, int ctrlMask, bool enableAll) override;
    void ApplyCalculator(Currency value) override;
    QWidget *ActiveForm() const override;
    QString CategoryCaption(int categoryIx) const override;
    int CategoryTabState(int categoryIx) const override;

    // --- Window state and display -------------------------------------------
    void SetStatus(const QString &text, bool useStatusWindow = false);
    void SetProgress(int percentage, bool useStatusWindow = false);
    void LoadCategoryStatus();
    void SaveCategoryStatus();
    // The organizer tabs show the open file's categories in use, as the
    // checklist reads them, also for a file the window does not show (one
    // being returned to the accountant).
    void ShowCategoriesInUse();
    void InitializeFirm();
    void AfterFileOpened();
    void ShowCover(bool noFile);
    void EnableMainMenus(bool enabled);
    // The completion percentage of a category, or of the organizer (-1),
    // which also updates the completion box.
    int CompletionPercent(int index);
    QColor CategoryColors(int index) const;
    bool IsOtherFormActive() const;

    // --- Commands -----------------------------------------------------------
    void FileNew();
    void FileOpen();
    // File > Import TXF File: a TXF file, or one with a capital-gains file,
    // into a new client file.
    void ImportTxf();
    // File > Close; false when the file stays open (a refused entry, Cancel,
    // no taxpayer's name given).
    bool FileClose();
    void FileSave();
    bool OpenClientFile(const QString &file);
    void WriteRecallFile(const QString &fileName);
    void OpenOrganizer();
    void ShowToolsMenu();
    // Told to stop by the system (SIGTERM, SIGINT, SIGHUP): the open file is
    // closed as a batch run closes it, without a question: the changes since
    // it was last saved rolled back (the forms go without storing what they
    // hold, which a full disk could refuse), the file marked closed. Its
    // name, or empty when no file was open.
    QString CloseForStop();
    // True while a long file operation runs (the File menu disabled).
    bool OperationRuns() const { return !m_fileMenuEnabled; }

    // The text the completion box shows.
    QString CompletionText() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusLine();
    void ApplyEditMenuRules();
    void ApplyFileMenuRules();
    void SetNoFileCaption();
    void SetFileCaption();
    QString TitleBase() const;
    void LayOut();
    void PlaceWindow();
    void SavePlace();

    // Category tabs and hosting
    void OnTabActivate(int *target);
    void OnTabPageShown(int index);
    void ShowCategoryForm(int index, bool show = true);
    CategoryForm *CurrentCategoryForm() const;
    // Unloads every category form (the file closing); without store, they
    // go without storing what they hold (the file given up).
    void UnloadAllCategories(bool store = true);
    // A category form gone without storing what it holds (its answers taken
    // already, or given up with the file).
    void DiscardCategory(RegisteredForm *form);

    // Timers
    void OnFocusTimer();
    void KeepActiveControl(CategoryForm *form, QWidget *control);
    void OnCompletionTimer();
    void RatePanel(CategoryForm &form, int completion);
    void OnActivate();

    // Commands
    bool EnsureTaxpayerName();
    // The open file closed before another is opened; false when it stays.
    bool CloseFirst();
    // Every answer typed stored and the file saved, the screen left as it
    // is; false when the file could not be saved.
    bool SaveClientFile();
    // Stores every answer typed and the category status into the open file;
    // a store that fails (a full disk) passes to the command's boundary.
    void StoreAnswers();
    // The change mark: cleared by an open and a save (what the file holds
    // then is kept as a digest), set while what it holds differs, every
    // answer typed taken first. A new file holds changes until saved.
    void MarkSaved();
    bool HoldsChanges();
    void KeysBackToGrid(QWidget *entry);
    // The file closed, saved or not: the forms unloaded, the cover shown.
    void CloseFile(bool save, bool saveAsProforma);
    // The open file given up as it was last saved (or as the open found it):
    // the forms gone without storing, the file closed without saving, the
    // cover shown. For a stop, and an open or a new file whose own stores
    // failed (a full disk).
    void DropFile();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void ToolsNotes();
    void ToolsGraphs();
    void ToolsCalculator();
    void Print();
    void ReturnToAccountant();
    void InstallTaxpayerData();
    void OpenWebPage(const QString &address);
    void MoveCategoryPanel(int step);
    std::function<void()> AcceleratorCommand(int keyCode, int shift, bool enableAll);
    void NotAvailable(const QString &what);

    CClientData *cd = nullptr;
    bool m_loaded = false;
    bool m_placeRestored = false;
    int m_categoryIx = -1;
    bool m_loading = false;
    bool m_layoutLock = false;
    bool m_fileMenuEnabled = true;
    bool m_closeAfterImport = false;
    int m_previousTab = -1;
    // Where the client was in each category form unloaded while the file
    // stays open, by form: given back as the form is shown again.
    QHash<QString, FocusPlace> m_focusPlaces;
    // The digest of the open file's contents at its open or last save
    // (empty: not saved yet).
    QByteArray m_savedContent;

    TabFolder *m_tabfolvane = nullptr;
    CoverPage *m_picCover = nullptr;
    QTimer *m_tmrFocus = nullptr;
    QTimer *m_timerCompletion = nullptr;
    // The control the focus was last in that is no button or menu (a Tools
    // button takes the focus as it is clicked, the menu bar at Alt+T), and
    // the one the client left for the calculator as it was asked for: its
    // Apply's target.
    QPointer<QWidget> m_lastEntry;
    QPointer<QWidget> m_calculatorEntry;

    QToolBar *m_toolbar = nullptr;
    QLabel *m_lblFirmName = nullptr;
    QWidget *m_picStatusBar = nullptr;
    QLabel *m_lblStatus = nullptr;
    QFrame *m_shpProgress = nullptr;
    QLabel *m_lblStatus2 = nullptr;
    QFrame *m_lblProgressBarFrame = nullptr;
    QLabel *m_lblProgressCaption = nullptr;
    QFrame *m_shpProgressBar = nullptr;

    QMenu *m_mnuFile = nullptr, *m_mnuEdit = nullptr, *m_mnuCategory = nullptr, *m_mnuOptions = nullptr,
          *m_mnuTools = nullptr, *m_mnuHelp = nullptr;
    struct Actions;
    std::unique_ptr<Actions> m_act;
};
