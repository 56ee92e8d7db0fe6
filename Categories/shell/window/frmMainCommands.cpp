// The main window's commands: files, edit, tools, help, keys, and the
// callbacks of the library.

#include "Categories/shell/window/frmMain.h"

#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/shell/modules/WebAddress.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryForm.h"
#include "Categories/protocol/CategoryFormDuties.h"
#include "Categories/protocol/RegisteredForm.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/TabPictures.h"
#include "Categories/shell/startup/PLQMain.h"
#include "Categories/shell/startup/StopRequest.h"
#include "Categories/shell/install/frmInstallPL.h"
#include "Categories/shell/print/frmPrint.h"
#include "Categories/shell/returning/ReturnDialogs.h"
#include "Categories/shell/small/frmCalendar.h"
#include "Categories/shell/taxpayers/Password.h"
#include "Categories/shell/taxpayers/Returns.h"
#include "Categories/shell/taxpayers/frmGetTPName.h"
#include "Categories/shell/team/TeamTools.h"
#include "Categories/shell/topics/frmSearchTopics.h"
#include "Categories/shell/window/ClientFolder.h"
#include "Categories/shell/window/CoverPage.h"
#include "Categories/shell/window/LibraryCalls.h"
#include "Categories/shell/window/WelcomeLetter.h"
#include "Categories/shell/window/frmMainActions.h"
#include "KivControls/EditBoxControl.h"
#include "KivControls/KivControl.h"
#include "KivControls/VbKeys.h"
#include "PLGlobal/utilities/ChecklistItems.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/spread/CellSettings.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/EventBoundary.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

namespace {

bool FileIsOpen(const CClientData *cd) { return cd && !cd->FileName().isEmpty(); }

// Moves a grid's current cell to the top-left cell of its selection and
// addresses that cell (Row, Col).
void GoToSelectionStart(Spread *grid)
{
    int row = grid->ActiveRow();
    int col = grid->ActiveCol();
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    if (!ranges.isEmpty()) {
        row = ranges.first().topRow() + 1;
        col = ranges.first().leftColumn() + 1;
        for (const QTableWidgetSelectionRange &range : ranges) {
            row = qMin(row, range.topRow() + 1);
            col = qMin(col, range.leftColumn() + 1);
        }
        grid->SetActiveCell(col, row);
    }
    grid->SetRow(row);
    grid->SetCol(col);
}

// The selected text of an editing control; nothing for a control that has
// none. In a grid, the text of the selection's top-left cell.
std::optional<QString> SelectedText(QWidget *control)
{
    if (Spread *grid = Spread::Holding(control)) {
        GoToSelectionStart(grid);
        return grid->Text();
    }
    if (auto *line = qobject_cast<QLineEdit *>(control))
        return line->selectedText();
    if (auto *text = qobject_cast<QTextEdit *>(control))
        return text->textCursor().selectedText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        return plain->textCursor().selectedText();
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        return combo->lineEdit()->selectedText();
    if (QLineEdit *inner = control ? control->findChild<QLineEdit *>() : nullptr)
        return inner->selectedText();
    return std::nullopt;
}

// Replaces the control's selection by text.
void ReplaceSelection(QWidget *control, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->insert(text);
    else if (auto *edit = qobject_cast<QTextEdit *>(control))
        edit->insertPlainText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->insertPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->insert(text);
    else if (QLineEdit *inner = control ? control->findChild<QLineEdit *>() : nullptr)
        inner->insert(text);
}

// The help context of a control: its own HelpContextID, else that of the
// nearest widget around it that has one (a panel tab control, the form).
int HelpContextOf(QWidget *control)
{
    for (QWidget *widget = control; widget; widget = widget->parentWidget()) {
        if (auto *tabs = qobject_cast<TabFolder *>(widget); tabs && tabs->HelpContextID() != 0)
            return tabs->HelpContextID();
        const QVariant id = widget->property("HelpContextID");
        if (id.isValid() && id.toInt() != 0)
            return id.toInt();
    }
    return 0;
}

QString CongratulationsText(bool openItems)
{
    const bool brandel = Shell::gModes().BrandelMode;
    const QString target = brandel ? QStringLiteral("Brandel") : QStringLiteral("Accountant");
    const QString whom = brandel ? QStringLiteral("Brandel") : QStringLiteral("your accountant");
    if (!openItems)
        return QStringLiteral("Congratulations on completing the Pelory.\r\n\r\nPlease use the 'File/Return to ") +
               target + QStringLiteral("' option to convert\r\nyour data into a special format for ") + whom +
               QLatin1Char('.');
    return QStringLiteral("Congratulations on completing the Pelory.  The Checklist will now appear as your final "
                          "step in preparing your Pelory.\r\n\r\nPlease use the 'File/Return to ") +
           target + QStringLiteral("' option to convert your data into a special format for ") + whom +
           QLatin1Char('.');
}

} // namespace

// --- Menu rules --------------------------------------------------------------

void frmMain::ApplyFileMenuRules()
{
    const Shell::Modes &modes = Shell::gModes();
    const bool open = FileIsOpen(cd);
    const QString data = cd ? cd->DatabasePath() : QString();
    const bool printer = true; // printing to a PDF file is always offered
    m_act->New->setEnabled(modes.FileMode == fmNormal);
    m_act->Open->setEnabled(modes.FileMode == fmNormal && ClientFolder::OnlyOneDB(data) != QLatin1String("none"));
    m_act->Close->setEnabled(open && modes.FileMode == fmNormal);
    m_act->Save->setEnabled(open && modes.SavePrompt);
    m_act->ImportTxf->setEnabled(!open);
    m_act->Print->setEnabled(printer && open);
    m_act->PrinterSelection->setEnabled(printer && open);
    m_act->Install->setEnabled(!open && !modes.BrandelMode);
    m_act->Return->setEnabled(modes.FileMode == fmNormal && ClientFolder::HasClientDatabase(data));
}

void frmMain::ApplyEditMenuRules()
{
    CategoryForm *form = CurrentCategoryForm();
    QWidget *control = form ? QApplication::focusWidget() : nullptr;
    if (!form || !control || !form->Widget()->isAncestorOf(control))
        return;
    const std::optional<QString> selected = SelectedText(control);
    const bool hasSelection = selected && !selected->isEmpty();
    m_act->Cut->setEnabled(hasSelection);
    m_act->Copy->setEnabled(hasSelection);
    m_act->Paste->setEnabled(QApplication::clipboard()->mimeData() &&
                             QApplication::clipboard()->mimeData()->hasText() && selected.has_value());
}

// --- Files --------------------------------------------------------------------

bool frmMain::CloseFirst() { return !FileIsOpen(cd) || FileClose(); }

void frmMain::OpenOrganizer()
{
    if (!PLQMain::CheckDiskSpace())
        return;
    const QString only = ClientFolder::OnlyOneDB(cd->DatabasePath());
    if (only == QLatin1String("none")) {
        WelcomeLetter::ShowIntroLetter();
        FileNew();
    } else if (!only.isEmpty()) {
        WelcomeLetter::ShowIntroLetter();
        OpenClientFile(only);
    } else {
        FileOpen();
    }
}

void frmMain::FileNew()
{
    if (!m_act->New->isEnabled())
        return;
    if (!CloseFirst() || !PLQMain::CheckDiskSpace())
        return;
    Utility::BusyCursor(1);
    cd->FileNew();
    if (FileIsOpen(cd)) {
        // A new file whose forms cannot store their first records (a full
        // disk) is given up: no file is left.
        const EventBoundary::OnFailure givenUp([this] { DropFile(); });
        AfterFileOpened();
    }
    Utility::BusyCursor(0);
}

void frmMain::FileOpen()
{
    ApplyFileMenuRules();
    if (!m_act->Open->isEnabled())
        return;
    if (FileIsOpen(cd)) {
        if (!CloseFirst())
            return;
    } else {
        WelcomeLetter::ShowIntroLetter();
    }
    if (!PLQMain::CheckDiskSpace())
        return;
    Returns::Display();
    update();
    const QString file = Returns::LastChosen().FileName;
    if (!file.isEmpty())
        OpenClientFile(file);
}

void frmMain::ImportTxf()
{
    if (FileIsOpen(cd))
        return;
    FileDialogOptions options;
    options.title = QStringLiteral("Import TXF File");
    options.filter = QStringLiteral("TXF Files (*.txf)|*.txf");
    const QStringList files = GetOpenFileNames(options);
    if (files.isEmpty() || !PLQMain::CheckDiskSpace())
        return;
    if (files.size() > 2) {
        Shell::ShowMessage(QStringLiteral("You cannot select more than two files for this process."), vbExclamation);
        return;
    }
    Utility::BusyCursor(1);
    EnableMainMenus(false);
    // An import that fails (a full disk) or is stopped (the program told to
    // stop, the window closed) leaves the window as it found it.
    m_closeAfterImport = false;
    cd->SetTXFStopCheck([this] { return m_closeAfterImport || StopRequest::Signal() != 0; });
    const auto settled = qScopeGuard([this] {
        cd->SetTXFStopCheck({});
        EnableMainMenus(true);
        Utility::BusyCursor(0);
        if (m_closeAfterImport)
            QTimer::singleShot(0, this, &QWidget::close);
    });
    if (files.size() == 1) {
        cd->ImportTXF(files.first());
    } else {
        const bool firstIsCapGains = cd->TXFIsCapitalGains(files.at(0));
        if (firstIsCapGains == cd->TXFIsCapitalGains(files.at(1))) {
            Shell::ShowMessage(QStringLiteral("Both files are the same, one needs to be only Capital Gains in it to be "
                                              "able to select two files."),
                               vbExclamation);
        } else {
            cd->ImportTXF(files.at(firstIsCapGains ? 1 : 0), files.at(firstIsCapGains ? 0 : 1));
        }
    }
    if (FileIsOpen(cd)) {
        // A new file whose forms cannot store their first records is given up.
        const EventBoundary::OnFailure givenUp([this] { DropFile(); });
        AfterFileOpened();
    }
}

bool frmMain::OpenClientFile(const QString &file)
{
    cd->ClearToldOpenFailure();
    if (!Password::Validate(file))
        return false;
    EnableMainMenus(false);
    Utility::BusyCursor(1);
    const auto settled = qScopeGuard([this] {
        Utility::BusyCursor(0);
        EnableMainMenus(true);
    });
    const bool opened = cd->FileOpen(file, Shell::gModes().SavePrompt);
    if (opened) {
        // An open whose own stores fail (its forms' first records, the
        // answers taken on a full disk) gives the file up as it found it.
        const EventBoundary::OnFailure givenUp([this] { DropFile(); });
        m_picCover->SetPaintLock(true);
        const QString name = cd->TPName().trimmed();
        if (!name.isEmpty())
            m_picCover->SetTaxpayerName(name);
        m_picCover->SetPaintLock(false);
        AfterFileOpened();
        // What the shown form holds is stored as a close would store it;
        // what the open wrote so is no change since a return's import.
        CategoryFormDuties::TakeEveryAnswer();
        cd->RecordImportedContent();
        MarkSaved();
        // An import that kept another client's file says where it went;
        // a run without a person has it on the error stream, as its messages.
        const QString note = cd->ImportNote();
        if (!note.isEmpty()) {
            SetStatus(note);
            if (Dialogs::unattended())
                Shell::ShowMessage(note, vbInformation);
        }
    }
    return opened;
}

bool frmMain::EnsureTaxpayerName()
{
    const QString first = cd->TpFirst();
    const QString name = cd->TPName();
    const QString last = name.mid(first.size() + 1);
    if (!first.isEmpty() && !last.trimmed().isEmpty() && !cd->TpSSN().isEmpty())
        return true;
    // The name window asks for what is missing.
    frmGetTPName names(this);
    names.SetTpName(first == QLatin1String("(Taxpayer)") ? QString() : first, last.trimmed(), cd->TpSSN());
    names.exec();
    if (names.TpFirst.isEmpty())
        return false;
    const QString newFirst = names.TpFirst;
    const QString newLast = names.TpLast;
    const QString ssn = names.TpSSN;
    RegisteredForm *personal = Shell::gCategories().Count() > 0 ? Shell::gCategories().Form(0) : nullptr;
    if (CategoryForm *form = personal ? personal->Loaded() : nullptr) {
        form->SetName(newFirst, newLast, ssn);
    } else {
        cd->SetTpName(newFirst, newLast);
        cd->SetTpSSN(ssn);
    }
    return true;
}

bool frmMain::FileClose()
{
    const Shell::Modes &modes = Shell::gModes();
    // A refused entry keeps the client and the file, before anything is
    // asked: every command that closes the file asks here.
    if (!EntryGate::MayLeave(this))
        return false;
    int answer = vbNo;
    bool saveAsProforma = false;
    if (modes.FileMode == fmEdit || modes.FileMode == fmPreProforma) {
        frmSaveOptions options(this);
        options.exec();
        answer = options.OKFlag ? vbYes : vbCancel;
        saveAsProforma = options.SaveAsProformaFlag;
    } else if (modes.SavePrompt && HoldsChanges()) {
        answer = Shell::ShowMessage(QStringLiteral("Save changes to tax data?"), vbYesNoCancel | vbQuestion);
    }
    if (answer == vbCancel)
        return false;
    if (ClientFolder::OnlyOneDB(cd->DatabasePath()).isEmpty())
        m_picCover->SetTaxpayerName(QString());
    if (answer == vbYes && !EnsureTaxpayerName())
        return false;
    // What cannot be stored keeps the file open, whatever the answer: the
    // forms' unload stores what they hold, and a close without saving needs
    // room for the saved state it returns the file to.
    StoreAnswers();
    if (answer != vbYes && !cd->ReadyToCloseWithoutSaving(QStringLiteral("FileClose")))
        return false;
    if (answer == vbYes && Val(m_lblStatus->text()) == 100) {
        bool openItems = false;
        try {
            openItems = ChecklistItems::AnyUnanswered(cd->CurrentDatabase());
        } catch (const VbError &) {
        }
        Shell::ShowMessage(CongratulationsText(openItems), vbOKOnly);
        if (openItems)
            LibraryCalls::ShowChecklist();
    }
    CloseFile(answer == vbYes, saveAsProforma);
    return true;
}

QString frmMain::CloseForStop()
{
    if (!cd || cd->FileName().isEmpty())
        return QString();
    const QString file = cd->FileName();
    DropFile();
    return file;
}

void frmMain::DropFile()
{
    m_timerCompletion->stop();
    UnloadAllCategories(false);
    m_focusPlaces.clear();
    m_savedContent.clear();
    if (FileIsOpen(cd))
        cd->FileClose(false, false);
    ShowCover(true);
    SetNoFileCaption();
}

void frmMain::CloseFile(bool save, bool saveAsProforma)
{
    m_timerCompletion->stop();
    Utility::BusyCursor(1);
    UnloadAllCategories();
    m_focusPlaces.clear();
    m_savedContent.clear();
    if (save) {
        const QString only = ClientFolder::OnlyOneDB(cd->DatabasePath());
        if (only != QLatin1String("none") && !only.isEmpty())
            m_picCover->SetTaxpayerName(cd->TPName());
    }
    cd->FileClose(save, save && saveAsProforma);
    ShowCover(true);
    SetNoFileCaption();
    Utility::BusyCursor(0);
}

void frmMain::FileSave()
{
    ApplyFileMenuRules();
    if (!m_act->Save->isEnabled())
        return;
    // A box's refused entry or a grid's refused cell is said once and keeps
    // the client there, as a panel or category change does; nothing is
    // saved over it.
    const QPointer<QWidget> entry = EntryGate::ActiveEntry(this);
    if (!EntryGate::MayLeave(this))
        return;
    if (!EnsureTaxpayerName())
        return;
    SetStatus(QStringLiteral("Saving changes. Please wait..."));
    Utility::BusyCursor(1);
    // Also when what was typed cannot be stored (a full disk).
    const auto settled = qScopeGuard([this, entry] {
        SetStatus(QString());
        Utility::BusyCursor(0);
        KeysBackToGrid(entry);
    });
    SaveClientFile();
}

// A grid whose edit a command stored takes the keys again where the File
// menu, opened by its keys, holds them: the menu gives the focus back to
// the edit only, which the command closed.
void frmMain::KeysBackToGrid(QWidget *entry)
{
    auto *grid = qobject_cast<Spread *>(entry);
    if (grid && grid->isVisible() && QApplication::focusWidget() == menuBar())
        grid->setFocus(Qt::OtherFocusReason);
}

// The screen stays as it is: every answer typed is stored and the open
// database copied to the backup; no form is unloaded.
bool frmMain::SaveClientFile()
{
    StoreAnswers();
    m_picCover->SetTaxpayerName(cd->TPName());
    if (!cd->FileSave())
        return false;
    MarkSaved();
    return true;
}

// A store that fails (a full disk) leaves the file open and the forms with
// what was typed for the next save.
void frmMain::StoreAnswers()
{
    // The answers first: taking them rates the panel on screen.
    if (!(cd->IsDataImage() && Shell::gModes().TeamMode))
        CategoryFormDuties::TakeEveryAnswer();
    SaveCategoryStatus();
}

void frmMain::MarkSaved()
{
    m_savedContent.clear();
    try {
        m_savedContent = cd->CurrentDatabase().ContentDigest();
    } catch (const VbError &) {
        // Unknown: the close asks.
    }
}

bool frmMain::HoldsChanges()
{
    if (m_savedContent.isEmpty())
        return true;
    // What cannot be stored (a full disk) passes to the command's boundary.
    CategoryFormDuties::TakeEveryAnswer();
    try {
        return cd->CurrentDatabase().ContentDigest() != m_savedContent;
    } catch (const VbError &) {
        return true;
    }
}

void frmMain::WriteRecallFile(const QString &fileName)
{
    // The file is saved first: a refused entry keeps the client there, as
    // File Save does.
    const QPointer<QWidget> entry = EntryGate::ActiveEntry(this);
    if (!FileIsOpen(cd) || !EntryGate::MayLeave(this))
        return;
    Utility::BusyCursor(1);
    SetStatus(QStringLiteral("Saving changes. Please wait..."));
    const auto settled = qScopeGuard([this, entry] {
        SetStatus(QString());
        Utility::BusyCursor(0);
        KeysBackToGrid(entry);
    });
    if (SaveClientFile())
        cd->WriteRecallFileOfCopy(fileName);
}

void frmMain::Print()
{
    if (!FileIsOpen(cd) || !EntryGate::MayLeave(this))
        return;
    m_timerCompletion->stop();
    {
        frmPrint dialog(this);
        do
            dialog.exec();
        while (dialog.TakeShowAgain());
    }
    m_timerCompletion->start();
}

void frmMain::ReturnToAccountant()
{
    if (!CloseFirst())
        return;
    EnableMainMenus(false);
    {
        frmSendTaxData dialog(this);
        dialog.exec();
    }
    update();
    EnableMainMenus(true);
}

void frmMain::InstallTaxpayerData()
{
    setEnabled(false);
    {
        frmInstallPL dialog(this);
        dialog.exec();
    }
    setEnabled(true);
}

// --- Edit -------------------------------------------------------------------

void frmMain::EditCut()
{
    QWidget *control = QApplication::focusWidget();
    const std::optional<QString> selected = SelectedText(control);
    if (!selected || selected->isEmpty())
        return;
    QApplication::processEvents();
    QApplication::clipboard()->setText(*selected);
    ReplaceSelection(control, QString());
}

void frmMain::EditCopy()
{
    const std::optional<QString> selected = SelectedText(QApplication::focusWidget());
    if (selected && !selected->isEmpty())
        QApplication::clipboard()->setText(*selected);
}

void frmMain::EditPaste()
{
    QWidget *control = QApplication::focusWidget();
    if (!control)
        return;
    control->setFocus();
    QApplication::processEvents();
    // As Ctrl+V there: the box or the grid's cell judges the paste as its own.
    if (QWidget *focus = QApplication::focusWidget()) {
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QCoreApplication::sendEvent(focus, &paste);
    }
}

// --- Tools ------------------------------------------------------------------

// The calculator is a program of its own: the keys typed for it wait for
// its window; one that never comes is told, those keys dropped.
void frmMain::ToolsCalculator()
{
    // The entry the client left for it, in whichever window: a Tools
    // button or the menu bar that took the focus on the way is none. A
    // grid's cell edit may close as the calculator takes the keyboard: the
    // grid is the target.
    QWidget *form = ActiveForm();
    QWidget *entry = m_lastEntry;
    if (!form || !entry || (entry != form && !form->isAncestorOf(entry)))
        entry = form ? form->window()->focusWidget() : nullptr;
    if (Spread *grid = entry ? Spread::Holding(entry) : nullptr)
        entry = grid;
    m_calculatorEntry = entry;
    Utility::BusyCursor(1);
    const bool shown = LibraryCalls::ShowCalculator([] {
        Shell::ShowMessage(QStringLiteral("The calculator did not open. The keys typed for it were not used."),
                           vbExclamation);
    });
    Utility::BusyCursor(0);
    if (!shown)
        NotAvailable(QStringLiteral("The calculator"));
}

void frmMain::ToolsNotes()
{
    QWidget *active = ActiveForm();
    QWidget *notes = nullptr;
    if (CategoryForm *form = CurrentCategoryForm(); form && (active == this || active == form->Widget()))
        notes = form->picNotes();
    else if (active)
        notes = active->findChild<QWidget *>(QStringLiteral("picNotes"));
    if (notes)
        notes->setProperty("Value", true);
}

void frmMain::ToolsGraphs()
{
    QWidget *active = ActiveForm();
    CategoryForm *form = CurrentCategoryForm();
    if (form && (active == this || active == form->Widget()))
        form->ShowGraph();
    else if (active)
        QMetaObject::invokeMethod(active, "ShowGraph");
}

void frmMain::InvokeMenuItem(int subMenuIndex, int itemIndex)
{
    if (subMenuIndex == -1 && itemIndex == -1) {
        // Options > Checklist and its tool.
        if (!LibraryCalls::ShowChecklist())
            NotAvailable(QStringLiteral("The checklist"));
        return;
    }
    if (subMenuIndex != 4)
        return;
    switch (itemIndex) {
    case 0:
        ToolsCalculator();
        break;
    case 1: {
        frmCalendar calendar(this);
        calendar.exec();
        break;
    }
    case 2:
        ToolsNotes();
        break;
    case 3:
        ToolsGraphs();
        break;
    case 5:
        if (FileIsOpen(cd))
            QDesktopServices::openUrl(QUrl::fromLocalFile(cd->DatabaseName()));
        break;
    case 6:
        WriteRecallFile(QString());
        break;
    case 7: {
        frmListForms forms(*this, this);
        forms.exec();
        break;
    }
    case 10: {
        CategoryForm *form = CurrentCategoryForm();
        QWidget *examined = isActiveWindow() && form ? form->Widget() : QApplication::activeWindow();
        TabFolder *tabs = isActiveWindow() && form ? form->tabCategory() : nullptr;
        frmDataBindings bindings(examined, tabs ? tabs->Tab() : -1, this);
        bindings.exec();
        break;
    }
    case 8:
    case 9: {
        Utility::BusyCursor(1);
        for (QWidget *form : QApplication::allWidgets()) {
            const QString name = form->objectName().toLower();
            if (name.startsWith(QLatin1String("hdn")) || name.startsWith(QLatin1String("cmp")))
                form->setVisible(itemIndex == 8);
        }
        Utility::BusyCursor(0);
        break;
    }
    default:
        break;
    }
}

void frmMain::ShowToolsMenu() { m_mnuTools->popup(QCursor::pos()); }

// --- Keys ---------------------------------------------------------------------

void frmMain::MoveCategoryPanel(int step)
{
    CategoryForm *form = CurrentCategoryForm();
    if (!form)
        return;
    TabFolder *tab = form->tabCategory();
    const int target = tab->NeighbourInUse(tab->ActiveTab(), step);
    if (target < 0)
        return;
    SetTabPicture(tab, target, true);
    // A refused move (an invalid entry) leaves the shown tab the one drawn active.
    if (!tab->RequestActiveTab(target))
        SetTabPictureInactive(tab, target);
}

namespace {

// A command a key asks for, named as its failure's report names it.
std::function<void()> Entered(const char *procedure, std::function<void()> command)
{
    return [procedure, command] { EventBoundary::Run(procedure, command); };
}

} // namespace

// The command a key makes of the main window's, none for any other key.
std::function<void()> frmMain::AcceleratorCommand(int keyCode, int shift, bool enableAll)
{
    if (shift & 4)
        return keyCode == 82 ? std::function<void()>([this] { ToolsCalculator(); }) : nullptr;
    if (shift & 2) {
        if (!enableAll)
            return nullptr;
        switch (keyCode) {
        case 33:
            return Entered("TabActivate", [this] { MoveCategoryPanel(-1); });
        case 34:
            return Entered("TabActivate", [this] { MoveCategoryPanel(1); });
        case 71:
            return Entered("TopicSearch", [this] { ShowTopicSearch(this); });
        case 78:
            return Entered("FileNew", [this] { FileNew(); });
        case 79:
            return Entered("FileOpen", [this] { FileOpen(); });
        case 80:
            return Entered("Print", [this] { Print(); });
        case 83:
            return Entered("FileSave", [this] { FileSave(); });
        default:
            return nullptr;
        }
    }
    if (!Shell::gModes().TeamMode)
        return nullptr;
    switch (keyCode) {
    case 120:
        return Entered("InvokeMenuItem", [this] { InvokeMenuItem(4, 10); });
    case 121:
        return Entered("InvokeMenuItem", [this] { InvokeMenuItem(4, 7); });
    case 122:
        return [] {
            if (QWidget *control = QApplication::focusWidget())
                Shell::ShowMessage(QStringLiteral("Current active control is: \t") + control->objectName() +
                                   QStringLiteral("\n\nTag : \t\t") + control->property("Tag").toString() +
                                   QStringLiteral("\n\nDataField : \t") + control->property("DataField").toString());
        };
    case 123:
        return Entered("InvokeMenuItem", [this] { InvokeMenuItem(4, 5); });
    default:
        return nullptr;
    }
}

void frmMain::CtlKey(int keyCode, int shift, bool enableAll)
{
    if (!(shift & 4) && (shift & 2) && enableAll)
        ApplyFileMenuRules();
    if (const std::function<void()> command = AcceleratorCommand(keyCode, shift, enableAll))
        command();
}

bool frmMain::TakesAcceleratorKey(int keyCode, int ctrlMask, bool enableAll)
{
    return bool(AcceleratorCommand(keyCode, ctrlMask, enableAll));
}

void frmMain::InvokeAcceleratorKey(int keyCode, int ctrlMask, bool enableAll) { CtlKey(keyCode, ctrlMask, enableAll); }

void frmMain::keyPressEvent(QKeyEvent *event)
{
    if (!m_fileMenuEnabled) {
        event->accept();
        return;
    }
    const int key = VbKeyCode(event);
    const int shift = VbShiftState(event);
    if ((shift & 2) && (key == 33 || key == 34)) {
        // A category form forwards its own keys: a key that comes up from it
        // has moved the panel already.
        CategoryForm *form = CurrentCategoryForm();
        if (!form || !form->Widget()->isAncestorOf(QApplication::focusWidget()))
            CtlKey(key, shift, true);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        ShowHelpByKey(Variant(HelpContextOf(QApplication::focusWidget())));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// --- Calculator and validation ------------------------------------------------

// The box the client sees around a focused edit: an amount, date, number or
// percent box, or a list; none for a text box of its own.
static QWidget *BoxAround(QWidget *edit, QWidget *form)
{
    for (QWidget *w = edit->parentWidget(); w && w != form; w = w->parentWidget()) {
        if (qobject_cast<EditBoxControl *>(w) || qobject_cast<QComboBox *>(w))
            return w;
    }
    return nullptr;
}

// The target is the control the client left for the calculator as it was
// asked for, in whichever window, whichever program has the keyboard now
// (the calculator's, after a click on its Apply); one gone or hidden since,
// the active form's own focused control. Text and amount boxes and a grid's
// numeric cell take the value; a date, number, percent or list box takes
// nothing.
void frmMain::ApplyCalculator(Currency value)
{
    QWidget *active = ActiveForm();
    QWidget *control = m_calculatorEntry;
    if (control && control->isVisible())
        active = control->window();
    else
        control = active ? active->window()->focusWidget() : nullptr;
    if (!control || (control != active && !active->isAncestorOf(control)))
        return;
    if (QWidget *box = BoxAround(control, active); box && !box->inherits("CurrencyBox"))
        return;
    const QString text = CStr(Variant(value));
    const QString kind = QString::fromLatin1(control->metaObject()->className());
    if (Spread *grid = Spread::Holding(control)) {
        // As the client types it into the cell: its edit, left open as the
        // calculator took the keyboard or opened for it, holds the value,
        // stored or refused as the cell is left.
        GoToSelectionStart(grid);
        if (grid->CellType() == CellTypeFloat)
            grid->TypeIntoActiveCell(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->insertPlainText(text);
    else if (auto *edit = qobject_cast<QTextEdit *>(control))
        edit->insertPlainText(text);
    else if (auto *line = qobject_cast<QLineEdit *>(control))
        line->setText(text);
    else if (kind == QLatin1String("CurrencyBox"))
        control->setProperty("Value", QVariant::fromValue(Variant(value)));
    else if (QWidget *box = control->parentWidget();
             box && QString::fromLatin1(box->metaObject()->className()) == QLatin1String("CurrencyBox"))
        box->setProperty("Value", QVariant::fromValue(Variant(value)));
}

// --- Help and the web -----------------------------------------------------------

void frmMain::ShowHelpByKey(const Variant &key)
{
    const QString helpFile = Shell::gModes().HelpFile;
    int context = -1;
    if (key.isNumber())
        context = key.toLong();
    else if (key.type() == Variant::Type::String)
        context = 0;
    if (context < 0)
        return;
    ShowHelpTopic(helpFile, context);
    if (!QFileInfo::exists(helpTopicPage(helpFile, context)))
        Shell::ShowMessage(QStringLiteral("Help is not installed."), vbInformation);
}

void frmMain::OpenWebPage(const QString &address)
{
    if (address.trimmed().isEmpty())
        return;
    const QUrl url = FirmWebPage(address);
    if (!url.isValid()) {
        Shell::ShowMessage(QStringLiteral("Web Page not opened."), vbExclamation);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        Shell::ShowMessage(QStringLiteral("No Browser Available, you must set up a browser before this link will execute."),
                           vbInformation);
}
