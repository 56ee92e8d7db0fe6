/*
 * Holds the dialogs for returning client files to the accountant and for choosing how new client
 * data is saved. SSNSend and frmComments keep typed text: each reports it through HeldEdits, calls
 * m_opened.Take() once it is built and asks m_opened.MayDiscard before closing without keeping it.
 * frmComments works directly on one row of [Notes], held open in m_note. frmSendTaxData gathers
 * files and a folder and passes them to ReturnToAccountant::ReturnFiles, while frmSaveOptions only
 * sets flags for its caller.
 */
#include "Categories/shell/returning/ReturnDialogs.h"

#include "Categories/shell/modules/DialogButtons.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/returning/ReturnToAccountant.h"
#include "KivControls/NumberBox.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/utilities/DeletionQuestion.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/ReturnedText.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using ShellDialogs::ButtonRow;
using ShellDialogs::NamedButton;

namespace {

// True when the number box holds an incomplete entry: the gate tells it, the
// focus back in the box (Esc then gives the entry up).
bool InvalidEntry(NumberBox *box) { return !EntryGate::MayLeaveEntry(box); }

} // namespace

// --- SSNSend -------------------------------------------------------------------

SSNSend::SSNSend(const QString &taxpayerName, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SSNSend"));
    setWindowTitle(QStringLiteral("Return to Accountant"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("A Social Security Number entry is required to return this Pelory."), this));
    lblGenText = new QLabel(QStringLiteral("Please enter the Social Security Number for ") + taxpayerName +
                                QLatin1Char('.'),
                            this);
    lblGenText->setObjectName(QStringLiteral("lblGenText"));
    layout->addWidget(lblGenText);
    sitxSSNEntry = new NumberBox(this);
    sitxSSNEntry->setObjectName(QStringLiteral("sitxSSNEntry"));
    layout->addWidget(sitxSSNEntry);
    cmdOk = NamedButton(QStringLiteral("OK"), "cmdOk", this);
    cmdOk->setDefault(true);
    cmdSkip = NamedButton(QStringLiteral("&Skip"), "cmdSkip", this);
    auto *row = ButtonRow({cmdOk, cmdSkip});
    layout->addLayout(row);
    // Leaving the box judges it; OK judges it itself, Skip keeps nothing.
    EntryGate::JudgeEntriesIn(this);
    EntryGate::JudgesEntryItself(cmdOk);
    EntryGate::JudgesEntryItself(cmdSkip);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // An incomplete entry keeps the dialog open, so Number is set only from an entry that the
        // gate lets pass.
        if (InvalidEntry(sitxSSNEntry))
            return;
        Number = sitxSSNEntry->Text();
        accept();
    });
    connect(cmdSkip, &QPushButton::clicked, this, [this] {
        if (!m_opened.MayDiscard(windowTitle()))
            return;
        Number.clear();
        Utility::BusyCursor(3);
        // Calls the base class on purpose: SSNSend::reject would ask MayDiscard a second time.
        QDialog::reject();
    });
    OpenedEdits::CancelKeepsTheFocus(cmdSkip);
    // Comes last because HeldEdits reads sitxSSNEntry, which has to exist by then.
    m_opened.Take();
}

QStringList SSNSend::HeldEdits() const { return {sitxSSNEntry->Text()}; }

// Esc and the window's close button both end up here through QDialog, so an entry typed but not
// confirmed is asked about on those ways out too.
void SSNSend::reject()
{
    if (m_opened.MayDiscard(windowTitle()))
        QDialog::reject();
}

QString SSNSend::Ask(CClientData &cd)
{
    SSNSend dialog(cd.TPName(), Dialogs::ownerWindow());
    // The result of exec() is not looked at. Number alone tells the caller the outcome: the entry
    // after OK, an empty string after Skip.
    dialog.exec();
    return dialog.Number;
}

// --- frmComments ---------------------------------------------------------------

frmComments::frmComments(CClientData &cd, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmComments"));
    setWindowTitle(QStringLiteral("Client Comments"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("If you have any additional questions or comments, please enter them below."), this));
    txtComments = new QPlainTextEdit(this);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    KeepReturnable(txtComments);
    layout->addWidget(txtComments);
    auto *row = new QHBoxLayout;
    cmdDelete = NamedButton(QStringLiteral("Delete"), "cmdDelete", this);
    cmdContinue = NamedButton(QStringLiteral("Continue"), "cmdContinue", this);
    cmdContinue->setDefault(true);
    row->addWidget(cmdDelete);
    row->addStretch();
    row->addWidget(cmdContinue);
    layout->addLayout(row);

    // The client's general comments are the one note stored under category 0, panel 0 and detail
    // -1. The recordset stays open while the dialog is up, because StoreText and Continue change
    // its current row.
    m_note = cd.CurrentDatabase().OpenRecordset(
        QStringLiteral("SELECT * FROM [Notes] WHERE [Category #] = 0 AND [Panel #] = 0 AND [Detail #] = -1"),
        dbOpenDynaset);
    // The row is created at once when missing, so that later steps only ever have to edit or
    // delete it.
    if (m_note->Eof()) {
        m_note->AddNew();
        m_note->setValue(QStringLiteral("Category #"), 0);
        m_note->setValue(QStringLiteral("Panel #"), 0);
        m_note->setValue(QStringLiteral("Primary Repeater #"), -1);
        m_note->setValue(QStringLiteral("Detail #"), -1);
        m_note->setValue(QStringLiteral("Secondary Repeater #"), -1);
        m_note->setValue(QStringLiteral("Caption"), QStringLiteral("Client Comments"));
        m_note->Update();
        // After Update a DAO recordset does not move to the row just added. Running the query
        // again makes it the current row, which StoreText and Continue rely on; at Eof both would
        // leave the table alone.
        m_note->Requery();
    } else {
        // A Null note shows as an empty box. ShownLineEnds is the counterpart of StoredLineEnds in
        // Continue, so a change to one needs a matching change to the other.
        const Variant text = m_note->value(QStringLiteral("Notes"));
        txtComments->setPlainText(text.isNull() ? QString() : StringUtilities::ShownLineEnds(text.toString()));
    }
    // The text was set before textChanged is connected, so the button's first state has to be
    // worked out here.
    cmdDelete->setEnabled(!txtComments->toPlainText().isEmpty());
    OpenedEdits::CancelKeepsTheFocus(cmdDelete);
    connect(txtComments, &QPlainTextEdit::textChanged, this,
            [this] { cmdDelete->setEnabled(!txtComments->toPlainText().isEmpty()); });
    // Comments that cannot be stored (a full disk) stay on screen as typed.
    // What was typed goes only once the client says so, as a note does.
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        EventBoundary::Run("cmdDelete_Click", [this] {
            if (!DeletionConfirmed(QStringLiteral("your comments")))
                return;
            // The row is emptied before the box: if storing fails, clear() is not reached. The row
            // itself remains, and Continue deletes it if the box is still empty then.
            StoreText(QString());
            txtComments->clear();
            // Marks the emptied box as the new starting point, so closing now does not ask about
            // text already given up.
            m_opened.Take();
        });
    });
    connect(cmdContinue, &QPushButton::clicked, this,
            [this] { EventBoundary::Run("cmdContinue_Click", [this] { Continue(); }); });
    m_opened.Take();
}

QStringList frmComments::HeldEdits() const { return {txtComments->toPlainText()}; }

void frmComments::reject()
{
    if (m_opened.MayDiscard(windowTitle()))
        QDialog::reject();
}

frmComments::~frmComments()
{
    // m_note is null after a completed Continue, which has closed it already. It is still open
    // here when the dialog was dismissed.
    if (m_note)
        m_note->Close();
}

void frmComments::StoreText(const QString &text)
{
    if (m_note->Eof())
        return;
    // A failed Update would leave the recordset in the middle of an edit. Cancelling that edit
    // puts the row back as it was and lets the next attempt begin with a fresh Edit. The handler
    // has to be set up before Edit to cover all three steps.
    const EventBoundary::OnFailure unchanged([this] {
        if (m_note->EditMode() != dbEditNone)
            m_note->CancelUpdate();
    });
    m_note->Edit();
    m_note->setValue(QStringLiteral("Notes"), text);
    m_note->Update();
}

void frmComments::Continue()
{
    const QString text = txtComments->toPlainText();
    if (!m_note->Eof()) {
        // An empty box removes the row instead of storing a blank note, which matters elsewhere:
        // PrintSections::LoadSections offers "Notes" as soon as [Notes] has a row. Spaces alone
        // still count as text and are stored.
        if (text.isEmpty())
            m_note->Delete();
        else
            StoreText(StringUtilities::StoredLineEnds(text));
    }
    // Reached only when the delete or store went through. After a failure m_note stays open and
    // the dialog stays up, so the user can try again.
    m_note->Close();
    m_note.reset();
    accept();
}

void frmComments::Show(CClientData &cd)
{
    frmComments dialog(cd, Dialogs::ownerWindow());
    dialog.exec();
    if (QWidget *owner = Dialogs::ownerWindow())
        owner->update();
}

// --- frmSendTaxData ------------------------------------------------------------

frmSendTaxData::frmSendTaxData(QWidget *parent) : QDialog(parent)
{
    const Shell::Modes &modes = Shell::gModes();
    setObjectName(QStringLiteral("frmSendTaxData"));
    setWindowTitle(modes.BrandelMode ? QStringLiteral("Return to Brandel") : QStringLiteral("Return to Accountant"));
    auto *layout = new QVBoxLayout(this);
    auto *select = new QGroupBox(QStringLiteral("&Select Taxpayers"), this);
    auto *selectLayout = new QVBoxLayout(select);
    ProjList = new QTreeWidget(select);
    ProjList->setObjectName(QStringLiteral("ProjList"));
    ProjList->setSelectionMode(QAbstractItemView::MultiSelection);
    ProjList->setRootIsDecorated(false);
    ProjList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("File Name")});
    ProjList->header()->setSectionsMovable(false);
    selectLayout->addWidget(ProjList);
    layout->addWidget(select);
    auto *destination = new QGroupBox(QStringLiteral("Destination for Pelory"), this);
    auto *destinationLayout = new QVBoxLayout(destination);
    lblHelp = new QLabel(QStringLiteral("Please select the drive and/or directory destination for your return file.\r\n"),
                         destination);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    destinationLayout->addWidget(lblHelp);
    auto *folderRow = new QHBoxLayout;
    // The folder is chosen, not typed: it shows as the text of the window,
    // with no box's frame, and takes no focus.
    Dir1 = new QLineEdit(destination);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setReadOnly(true);
    Dir1->setFrame(false);
    Dir1->setFocusPolicy(Qt::NoFocus);
    QPalette shown = Dir1->palette();
    shown.setColor(QPalette::Base, shown.color(QPalette::Window));
    Dir1->setPalette(shown);
    cmdBrowse = NamedButton(QStringLiteral("&Browse..."), "cmdBrowse", destination);
    // Enter presses OK also once Browse has chosen the folder (and kept the focus).
    cmdBrowse->setAutoDefault(false);
    folderRow->addWidget(Dir1, 1);
    folderRow->addWidget(cmdBrowse);
    destinationLayout->addLayout(folderRow);
    layout->addWidget(destination);
    // In BrandelMode no folder is chosen: the group is hidden, UpdateOk does not ask for one, and
    // Ok passes an empty destination.
    destination->setVisible(!modes.BrandelMode);
    cmdOK = NamedButton(QStringLiteral("OK"), "cmdOK", this);
    cmdOK->setDefault(true);
    cmdCancel = NamedButton(QStringLiteral("Cancel"), "cmdCancel", this);
    auto *buttons = ButtonRow({cmdOK, cmdCancel});
    layout->addLayout(buttons);

    Utility::BusyCursor(1);
    CClientData *cd = Shell::gClientData();
    for (const ReturnToAccountant::ClientRow &row :
         ReturnToAccountant::ListClients(cd ? cd->DatabasePath() : QString())) {
        // The row's text holds its columns separated by TAB. The second part must be the file
        // name, because Ok reads column 1 to build the path.
        ProjList->addTopLevelItem(new QTreeWidgetItem(row.Text.split(QLatin1Char('\t'))));
    }
    ProjList->resizeColumnToContents(0);
    // NoUpdate gives the keyboard a starting row without selecting it; otherwise the first
    // taxpayer would be marked for return without the user having chosen it.
    if (ProjList->topLevelItemCount() > 0)
        ProjList->setCurrentItem(ProjList->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    // With a single client there is nothing to choose between, so it is selected straight away.
    if (ProjList->topLevelItemCount() == 1)
        ProjList->topLevelItem(0)->setSelected(true);
    Utility::BusyCursor(0);

    connect(ProjList, &QTreeWidget::itemSelectionChanged, this, &frmSendTaxData::UpdateOk);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmSendTaxData::Browse);
    connect(cmdOK, &QPushButton::clicked, this, [this] { EventBoundary::Run("cmdOK_Click", [this] { Ok(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The selection made above came before the signal was connected, so OK's state has to be set
    // once by hand.
    UpdateOk();
    resize(480, 360);
}

// Checks a folder and makes it the destination. The members change only after both checks have
// passed, so a refused folder leaves the earlier destination and the OK button as they were.
bool frmSendTaxData::SetDestination(const QString &folder)
{
    CClientData *cd = Shell::gClientData();
    // Both paths are made absolute and given one closing slash, so "/data/files" and
    // "/data/files/" compare as equal; letter case is ignored as well. Without an open client file
    // data is empty and matches no folder.
    const QString chosen = QDir(folder).absolutePath() + QLatin1Char('/');
    const QString data = cd ? QDir(cd->DatabasePath()).absolutePath() + QLatin1Char('/') : QString();
    if (chosen.compare(data, Qt::CaseInsensitive) == 0) {
        Shell::ShowMessage(QStringLiteral("'") + QDir::toNativeSeparators(data) +
                               QStringLiteral("' is a reserved directory.  You cannot copy to this directory."),
                           vbExclamation);
        return false;
    }
    const QFileInfo info(chosen);
    if (!info.isDir() || !info.isWritable()) {
        Shell::ShowMessage(QStringLiteral("Cannot write to the folder ") + QDir::toNativeSeparators(chosen) +
                               QLatin1Char('.'),
                           vbExclamation);
        return false;
    }
    m_destination = chosen;
    Dir1->setText(chosen);
    // The hint asks for a folder, so it goes once one has been accepted.
    lblHelp->hide();
    UpdateOk();
    return true;
}

void frmSendTaxData::Browse()
{
    const QString folder = BrowseForFolder(QStringLiteral("Destination for Pelory"), m_destination);
    // An empty result means the user cancelled, and the earlier destination stays.
    if (!folder.isEmpty())
        SetDestination(folder);
}

// Has to run after every change of the selection or the destination. OK needs at least one
// taxpayer and, outside BrandelMode, an accepted folder.
void frmSendTaxData::UpdateOk()
{
    const bool selected = !ProjList->selectedItems().isEmpty();
    cmdOK->setEnabled(selected && (Shell::gModes().BrandelMode || !m_destination.isEmpty()));
}

void frmSendTaxData::Ok()
{
    CClientData *cd = Shell::gClientData();
    // (Once hidden, a click or an Enter that reaches it late is no second OK.)
    if (!cd || !cmdOK->isEnabled() || !isVisible())
        return;
    hide();
    // A file whose return cannot be stored (a full disk) is closed as it
    // was, and the window shows again with the taxpayers chosen.
    const EventBoundary::OnFailure shownAgain([this] { show(); });
    QStringList files;
    // Collects full file names in list order. The folder and the name are joined without a
    // separator, so DatabasePath() has to end in one: "/data/" and "a.dat" give "/data/a.dat".
    for (int i = 0; i < ProjList->topLevelItemCount(); ++i)
        if (ProjList->topLevelItem(i)->isSelected())
            files << cd->DatabasePath() + ProjList->topLevelItem(i)->text(1);
    ReturnToAccountant::Steps steps;
    const ReturnToAccountant::Outcome outcome =
        ReturnToAccountant::ReturnFiles(files, Shell::gModes().BrandelMode ? QString() : m_destination, steps);
    // One report covers all the files. The dialog then closes whatever the outcome says; only a
    // failure that breaks off ReturnFiles brings the window back.
    ReturnToAccountant::ReportOutcome(outcome);
    accept();
}

// --- frmSaveOptions ------------------------------------------------------------

frmSaveOptions::frmSaveOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaveOptions"));
    setWindowTitle(QStringLiteral("Save Options"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Save"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    optSaveOption0 = new QRadioButton(QStringLiteral("Save new client data for subsequent editing"), frame);
    optSaveOption0->setObjectName(QStringLiteral("optSaveOption0"));
    optSaveOption0->setChecked(true);
    optSaveOption1 = new QRadioButton(QStringLiteral("Transfer completed new client data to Pelory Brandel"), frame);
    optSaveOption1->setObjectName(QStringLiteral("optSaveOption1"));
    frameLayout->addWidget(optSaveOption0);
    frameLayout->addWidget(optSaveOption1);
    layout->addWidget(frame);
    cmdOK = NamedButton(QStringLiteral("OK"), "cmdOK_Cancel1", this);
    cmdOK->setDefault(true);
    cmdCancel = NamedButton(QStringLiteral("Cancel"), "cmdOK_Cancel0", this);
    auto *buttons = ButtonRow({cmdOK, cmdCancel});
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The second option asks for confirmation first. Any answer but Yes leaves the dialog open
        // with no flag set, so the user can still pick the other option.
        if (optSaveOption1->isChecked() &&
            Shell::ShowMessage(QStringLiteral("This Pelory file will be unavailable for future editing if saved as Pro "
                                              "Forma.\nDo you still want to continue?"),
                               vbYesNo | vbQuestion, QStringLiteral("CONFIRM SAVE AS PRO FORMA")) != vbYes)
            return;
        // The caller learns the choice from these two flags. SaveAsProformaFlag is set only here,
        // so it has a meaning only when OKFlag is True.
        OKFlag = true;
        SaveAsProformaFlag = optSaveOption1->isChecked();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        OKFlag = false;
        reject();
    });
}
