/*
 * Shows the clients found in the data folder and keeps the one picked for later steps, such as the
 * number check in Password. Scan fills m_rows and two lists: lstReturns, whose row i stands for
 * m_rows[i], and fleReturns, which holds the bare file names. RowSelected and FileSelected carry a
 * selection from one list to the other, with signals blocked so that they do not call each other
 * in a circle. Ok stores the choice in g_chosen, and Delete removes a client's files and then the
 * row.
 */
#include "Categories/shell/taxpayers/Returns.h"

#include "Categories/shell/modules/DialogButtons.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/taxpayers/TaxpayerColumns.h"
#include "Categories/shell/window/frmMain.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using ShellDialogs::ButtonRow;
using ShellDialogs::NamedButton;

namespace {

// Holds the last choice after the dialog is gone; LastChosen gives a reference to it, so a holder
// sees later changes.
Returns::Chosen g_chosen;

void ShowScanStatus(const QString &text)
{
    // Without a main window, or with one of another class, the cast gives null and the text is
    // dropped.
    if (auto *window = dynamic_cast<frmMain *>(Shell::MainWindow()))
        window->SetStatus(text);
}

} // namespace

namespace Returns {

const Chosen &LastChosen() { return g_chosen; }

void Display()
{
    // Cleared first, so that a cancelled dialog leaves an empty file name and not the choice made
    // before.
    g_chosen = Chosen();
    frmReturns dialog(Dialogs::ownerWindow());
    dialog.exec();
}

} // namespace Returns

frmReturns::frmReturns(QWidget *parent) : QDialog(parent)
{
    const Shell::Modes &modes = Shell::gModes();
    CClientData *cd = Shell::gClientData();
    m_folder = cd ? cd->DatabasePath() : QString();
    setObjectName(QStringLiteral("Returns"));
    setWindowTitle(QStringLiteral("List of Taxpayers"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Taxpayer"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    lstReturns = new QListWidget(frame);
    lstReturns->setObjectName(QStringLiteral("lstReturns"));
    TaxpayerColumns::Apply(lstReturns);
    frameLayout->addWidget(
        new TaxpayerColumns::Captions({QStringLiteral("Name"), QStringLiteral("Last Updated")}, lstReturns, frame));
    frameLayout->addWidget(lstReturns);
    layout->addWidget(frame);
    fleReturns = new QListWidget(this);
    fleReturns->setObjectName(QStringLiteral("fleReturns"));
    // Hidden outside team mode but still filled and kept in step, since Ok takes the file name
    // from this list first.
    fleReturns->setVisible(modes.TeamMode);
    layout->addWidget(fleReturns);
    auto *idRow = new QHBoxLayout;
    auto *idCaption = new QLabel(QStringLiteral("Client ID:"), this);
    lblClientId = new QLabel(this);
    lblClientId->setObjectName(QStringLiteral("lblClientId"));
    idCaption->setVisible(modes.BrandelMode || modes.TesterMode);
    lblClientId->setVisible(modes.BrandelMode || modes.TesterMode);
    idRow->addWidget(idCaption);
    idRow->addWidget(lblClientId, 1);
    layout->addLayout(idRow);
    cmdDelete = NamedButton(QStringLiteral("Delete"), "cmdDelete", this);
    cmdDelete->setVisible(modes.BrandelMode || modes.TeamMode);
    cmdOK = NamedButton(QStringLiteral("OK"), "cmdOK", this);
    cmdOK->setDefault(true);
    cmdCancel = NamedButton(QStringLiteral("Cancel"), "cmdCancel", this);
    auto *buttons = ButtonRow({cmdDelete, cmdOK, cmdCancel});
    layout->addLayout(buttons);

    connect(lstReturns, &QListWidget::currentRowChanged, this, &frmReturns::RowSelected);
    // A double click bypasses the button, so the state that RowSelected gave it is asked here: a
    // checked-out client does not open this way.
    connect(lstReturns, &QListWidget::itemDoubleClicked, this, [this] {
        if (cmdOK->isEnabled())
            Ok();
    });
    connect(fleReturns, &QListWidget::currentRowChanged, this, &frmReturns::FileSelected);
    connect(fleReturns, &QListWidget::itemDoubleClicked, this, &frmReturns::Ok);
    connect(cmdOK, &QPushButton::clicked, this, &frmReturns::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDelete, &QPushButton::clicked, this, &frmReturns::Delete);
    resize(480, 320);
    // Comes last, because the scan fills the lists and sets the buttons made above, and the first
    // selection must find its slots connected.
    Scan();
}

void frmReturns::Scan()
{
    Utility::BusyCursor(1);
    ShowScanStatus(QStringLiteral("Scanning Databases. Please wait.."));
    lstReturns->clear();
    m_rows = Returns::ScanDataDirectory(m_folder);
    fleReturns->clear();
    fleReturns->addItems(QDir(m_folder).entryList(Returns::ScanPatterns(Shell::gModes().TeamMode), QDir::Files,
                                                  QDir::Name | QDir::IgnoreCase));
    // Added in the order of m_rows, on which the lookups by row number depend.
    for (const Returns::TaxpayerRow &row : m_rows)
        lstReturns->addItem(row.Text);
    if (lstReturns->count() > 0)
        lstReturns->setCurrentRow(0);
    // An empty list selects no row and so sends no signal; this call then disables the buttons and
    // clears the identifier.
    RowSelected();
    Utility::BusyCursor(0);
    ShowScanStatus(QString());
}

void frmReturns::RowSelected()
{
    const int row = lstReturns->currentRow();
    if (row < 0 || row >= m_rows.size()) {
        lblClientId->clear();
        cmdOK->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    const Returns::TaxpayerRow &taxpayer = m_rows.at(row);
    // MatchFixedString ignores case, so SMITH.PL1 finds smith.pl1.
    const QList<QListWidgetItem *> files = fleReturns->findItems(taxpayer.FileName, Qt::MatchFixedString);
    if (!files.isEmpty()) {
        // Otherwise FileSelected would run and set the row in lstReturns again while this
        // selection is still being handled.
        const QSignalBlocker quiet(fleReturns);
        fleReturns->setCurrentItem(files.first());
    }
    lblClientId->setText(taxpayer.Facts.ClientId);
    // A checked-out client can be looked at in the list, but OK and Delete stay disabled for it.
    cmdOK->setEnabled(!taxpayer.CheckedOut);
    cmdDelete->setEnabled(cmdOK->isEnabled());
}

void frmReturns::FileSelected()
{
    QListWidgetItem *file = fleReturns->currentItem();
    // Stays -1 when no file is current or no row has its name; lstReturns then loses its selection
    // and RowSelected disables the buttons.
    int match = -1;
    for (int i = 0; file && i < m_rows.size(); ++i)
        if (m_rows.at(i).FileName.compare(file->text(), Qt::CaseInsensitive) == 0)
            match = i;
    const QSignalBlocker quiet(lstReturns);
    lstReturns->setCurrentRow(match);
    // Called by hand, as the blocked list did not announce its new row.
    RowSelected();
}

void frmReturns::Ok()
{
    QString fileName;
    if (QListWidgetItem *file = fleReturns->currentItem())
        fileName = file->text();
    else if (lstReturns->currentRow() >= 0)
        fileName = m_rows.at(lstReturns->currentRow()).FileName;
    if (fileName.isEmpty())
        return;
    g_chosen.FileName = QDir(m_folder).filePath(fileName);
    const QString base = ShellUtility::LowerBaseName(fileName);
    // Compared without the extension, because one client can have several files: picking smith.pl1
    // takes the names of a row for smith.c1i. With several matching rows the last one counts; with
    // none the names stay as they were, empty after Display.
    for (const Returns::TaxpayerRow &row : m_rows) {
        if (ShellUtility::LowerBaseName(row.FileName) == base) {
            g_chosen.SSN = row.Facts.SSN;
            g_chosen.LastName = row.Facts.LastName;
            g_chosen.FirstName = row.Facts.FirstName;
        }
    }
    accept();
}

void frmReturns::Delete()
{
    const int row = lstReturns->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    const Returns::TaxpayerRow taxpayer = m_rows.at(row);
    // No is the default button, so Enter pressed in haste deletes nothing.
    if (Shell::ShowMessage(QStringLiteral("Are you sure you want to delete return for '") +
                               Returns::RowName(taxpayer.Facts) + QLatin1Char('\''),
                           vbYesNo | vbDefaultButton2) != vbYes)
        return;
    const QDir folder(m_folder);
    const QString base = QFileInfo(taxpayer.FileName).completeBaseName();
    const QString chosen = folder.filePath(taxpayer.FileName);
    const QString database = folder.filePath(base + QStringLiteral(".pl1"));
    // Both files are tested before anything is deleted, so one in use leaves the client whole. For
    // smith.c1i these are smith.c1i and smith.pl1; a row that is itself the database is merely
    // tested twice.
    for (const QString &file : {chosen, database}) {
        if (QFileInfo::exists(file) && FileUtilities::CheckFileAccess(file, false) == 1) {
            Shell::ShowMessage(QStringLiteral("The file ") + QFileInfo(file).fileName().toUpper() +
                                   QStringLiteral(" is in use by another user."),
                               vbExclamation);
            return;
        }
    }
    // The chosen file goes first: if it cannot be deleted, the client's other files and the row
    // stay.
    if (!FileUtilities::DeleteFile(chosen))
        return;
    for (const QString &other : ShellUtility::ClientFiles(m_folder, base))
        FileUtilities::DeleteFile(other);
    // The same index leaves m_rows and lstReturns together, so that the rows below still match
    // their entries.
    m_rows.removeAt(row);
    delete lstReturns->takeItem(row);
    fleReturns->clear();
    fleReturns->addItems(folder.entryList(Returns::ScanPatterns(Shell::gModes().TeamMode), QDir::Files,
                                          QDir::Name | QDir::IgnoreCase));
    // Nothing is selected after a deletion, so that a second click on Delete cannot take the next
    // client. With signals blocked RowSelected does not run here, hence the buttons and the
    // identifier are reset by hand.
    const QSignalBlocker quiet(lstReturns);
    lstReturns->setCurrentRow(-1);
    cmdDelete->setEnabled(false);
    cmdOK->setEnabled(false);
    lblClientId->clear();
}
