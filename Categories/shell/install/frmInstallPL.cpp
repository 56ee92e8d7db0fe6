/*
 * Runs the dialog that installs client images from a folder the user picks. SetSourceFolder scans
 * the folder into m_scan and fills the list, where a row carries the index of its entry; Ok later
 * reads the selected rows back through that index, so list and m_scan must change together. For a
 * selected client Ok settles whether to copy it as it is, overwrite the installed files or take a
 * new file name, and leaves the copying to Installer. The firm's customization follows once after
 * the clients, or alone when the folder lists none.
 */
#include "Categories/shell/install/frmInstallPL.h"

#include "Categories/shell/install/Installer.h"
#include "Categories/shell/modules/DialogButtons.h"
#include "Categories/shell/modules/ShellUtility.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/window/frmMain.h"
#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using ShellDialogs::NamedButton;

namespace {

// Null when there is no main window or it is of another class, so callers test the result before
// using it.
frmMain *MainWindow() { return dynamic_cast<frmMain *>(Shell::MainWindow()); }

} // namespace

// Widgets and layouts hang from the dialog through their Qt parents, so the destructor deletes
// none of them.
frmInstallPL::frmInstallPL(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInstallPL"));
    setWindowTitle(QStringLiteral("Install Taxpayer Data"));
    auto *layout = new QVBoxLayout(this);
    auto *folderRow = new QHBoxLayout;
    auto *folderLabel = new QLabel(QStringLiteral("&Directory:"), this);
    folderRow->addWidget(folderLabel);
    // Read-only, so the folder changes only through SetSourceFolder and the text shown cannot
    // drift from the folder that was scanned.
    Dir1 = new QLineEdit(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setReadOnly(true);
    folderLabel->setBuddy(Dir1);
    cmdBrowse = NamedButton(QStringLiteral("&Browse..."), "cmdBrowse", this);
    folderRow->addWidget(Dir1, 1);
    folderRow->addWidget(cmdBrowse);
    layout->addLayout(folderRow);
    auto *frame = new QGroupBox(QStringLiteral("Select &Taxpayers"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(new QLabel(QStringLiteral("Name"), frame));
    lstTaxpayers = new QListWidget(frame);
    lstTaxpayers->setObjectName(QStringLiteral("lstTaxpayers"));
    // A click toggles one row and leaves the others selected, so several clients can be picked
    // without a modifier key.
    lstTaxpayers->setSelectionMode(QAbstractItemView::MultiSelection);
    frameLayout->addWidget(lstTaxpayers);
    lblHelp = new QLabel(frame);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setWordWrap(true);
    frameLayout->addWidget(lblHelp);
    layout->addWidget(frame);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->hide();
    layout->addWidget(lblStatus);
    auto *buttons = new QHBoxLayout;
    cmdSelAll = NamedButton(QStringLiteral("&Select All"), "cmdSelAll", this);
    cmdOK = NamedButton(QStringLiteral("OK"), "cmdOK", this);
    cmdOK->setDefault(true);
    cmdCancel = NamedButton(QStringLiteral("Cancel"), "cmdCancel", this);
    buttons->addWidget(cmdSelAll);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    cmdSelAll->setEnabled(false);
    cmdOK->setEnabled(false);
    // ShowHelp touches lblHelp and lstTaxpayers, so it can run only after both have been created.
    ShowHelp(QStringLiteral("Please select the drive and/or directory that contains your data files."));

    // An empty result keeps the current folder, its list and the state of the buttons.
    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        const QString folder = BrowseForFolder(QStringLiteral("Install Taxpayer Data"), m_source);
        if (!folder.isEmpty())
            SetSourceFolder(folder);
    });
    // A click that deselects a row enables OK too, so Ok must cope with no row being selected; it
    // skips those rows.
    connect(lstTaxpayers, &QListWidget::itemClicked, this, [this] { cmdOK->setEnabled(true); });
    connect(cmdSelAll, &QPushButton::clicked, this, [this] {
        lstTaxpayers->selectAll();
        cmdOK->setEnabled(lstTaxpayers->count() > 0);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmInstallPL::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 360);
}

// Enables the main window however the dialog ends, by OK, Cancel or plain deletion.
frmInstallPL::~frmInstallPL()
{
    if (frmMain *window = MainWindow()) {
        window->setEnabled(true);
        window->update();
    }
}

// Help text and list take turns in the frame: showing one hides the other. SetSourceFolder does
// the reverse when it has rows to show.
void frmInstallPL::ShowHelp(const QString &text)
{
    lblHelp->setText(text);
    lblHelp->show();
    lstTaxpayers->hide();
}

// Ok copies inside a click handler, so an ordinary paint request would wait until it returned;
// repaint draws the text at once. An empty text hides the label.
void frmInstallPL::SetStatusText(const QString &text)
{
    lblStatus->setText(text);
    lblStatus->setVisible(!text.isEmpty());
    lblStatus->repaint();
}

// Old rows, scan and button states are cleared before the folder is checked, so a refused folder
// leaves nothing of the previous one to install.
void frmInstallPL::SetSourceFolder(const QString &folder)
{
    CClientData *cd = Shell::gClientData();
    m_source = QDir(folder).absolutePath() + QLatin1Char('/');
    Dir1->setText(m_source);
    lstTaxpayers->clear();
    m_scan = InstallSource::Scan();
    cmdOK->setEnabled(false);
    cmdSelAll->setEnabled(false);
    // Built the same way as m_source, so the two compare as text: "D:/Data" and "d:/data/" become
    // "D:/Data/" and "d:/data/", equal without case. Without client data this stays empty and
    // matches no folder, since m_source ends in a slash.
    const QString data = cd ? QDir(cd->DatabasePath()).absolutePath() + QLatin1Char('/') : QString();
    if (m_source.compare(data, Qt::CaseInsensitive) == 0) {
        ShowHelp(QStringLiteral("** This is a RESERVED directory for Pelory **"));
        return;
    }
    if (!QFileInfo(m_source).isReadable() || !QFileInfo(m_source).isDir()) {
        Shell::ShowMessage(QStringLiteral("Cannot read the folder ") + QDir::toNativeSeparators(m_source) +
                               QLatin1Char('.'),
                           vbExclamation);
        ShowHelp(QStringLiteral("Please select the drive and/or directory that contains your data files."));
        return;
    }
    // The busy cursor and the status text are undone at the end of the method, so a return added
    // in between has to undo both itself.
    Utility::BusyCursor(1);
    frmMain *window = MainWindow();
    if (window)
        window->SetStatus(QStringLiteral("Scanning for Pelory files. Please wait."));
    m_scan = InstallSource::ScanFolder(m_source);
    const bool team = Shell::gModes().TeamMode;
    for (qsizetype i = 0; i < m_scan.Entries.size(); ++i) {
        const InstallSource::Entry &entry = m_scan.Entries.at(i);
        QString text = entry.Text;
        // In team mode the row also shows where the client comes from, after a tab and in lower
        // case: an entry PL000123.C1I of the archive Data.arc adds "data.arc:pl000123.c1i", a
        // plain image just its file name.
        if (team)
            text += QLatin1Char('\t') +
                    (entry.IsArchiveEntry() ? entry.FileName + QLatin1Char(':') + entry.EntryName : entry.FileName).toLower();
        auto *item = new QListWidgetItem(text, lstTaxpayers);
        // Ok finds the entry by this index and not by the text, as two clients may have the same
        // name.
        item->setData(Qt::UserRole, int(i));
    }
    if (lstTaxpayers->count() > 0) {
        cmdSelAll->setEnabled(true);
        lblHelp->hide();
        lstTaxpayers->show();
    } else if (m_scan.Customization) {
        ShowHelp(QStringLiteral("This drive/directory contains customization data supplied by your accountant.") +
                 QStringLiteral("\n\nClick OK to complete installation."));
        cmdOK->setEnabled(true);
    } else {
        ShowHelp(QStringLiteral("** No Pelory data files were found **"));
    }
    Utility::BusyCursor(0);
    if (window)
        window->SetStatus(QString());
}

// Without client data nothing happens and the dialog stays open. Otherwise the clients are copied
// one by one, and a failure or a refusal skips that client without ending the run.
void frmInstallPL::Ok()
{
    CClientData *cd = Shell::gClientData();
    if (!cd)
        return;
    const QString data = cd->DatabasePath();
    int copied = 0;
    for (int row = 0; row < lstTaxpayers->count(); ++row) {
        QListWidgetItem *item = lstTaxpayers->item(row);
        if (!item->isSelected())
            continue;
        const InstallSource::Entry &entry = m_scan.Entries.at(item->data(Qt::UserRole).toInt());
        bool overwrite = false;
        QString targetName;
        // Tested before the overwrite question, because overwriting deletes the other files with
        // the same base name, and here those belong to somebody else.
        if (Installer::IsInstalled(entry, data) && Installer::HoldsAnotherClient(entry, data)) {
            // Another client's files keep their name: this one takes the next number.
            QString next;
            if (!cd->NextClientFileName(next)) {
                Shell::ShowMessage(QStringLiteral("Unable to create a new file."), vbCritical);
                continue;
            }
            // Only the base name of the new file counts: "pl000124.pl1" gives "pl000124.c1i".
            // Overwrite stays false, as nothing of that client is to be replaced.
            targetName = QFileInfo(next).completeBaseName() + QStringLiteral(".c1i");
        } else if (Installer::IsInstalled(entry, data)) {
            const int answer = Shell::ShowMessage(
                QStringLiteral("The data file for '") + item->text() +
                    QStringLiteral("' is already installed in your Pelory data directory.\n\nDo you wish to "
                                   "overwrite it?"),
                vbYesNo | vbQuestion);
            if (frmMain *window = MainWindow())
                window->update();
            if (answer != vbYes)
                continue;
            // Makes CopyOrExplode delete the client's remaining files, but only after the new
            // image is in place.
            overwrite = true;
        }
        SetStatusText(QStringLiteral("Copying ") + item->text() +
                      (targetName.isEmpty() ? QString() : QStringLiteral(" as ") + targetName.toUpper()));
        // Retries as often as the user asks. Cancel gives up this client alone; the outer loop
        // goes on with the next row.
        while (true) {
            if (Installer::CopyOrExplode(m_source, entry, data, overwrite, targetName)) {
                ++copied;
                break;
            }
            if (Shell::ShowMessage(QStringLiteral("Unable to successfully copy file '") + m_source + entry.FileName +
                                       QStringLiteral("'.\r\nMake sure a disk is inserted in the drive."),
                                   vbRetryCancel | vbExclamation) != vbRetry) {
                SetStatusText(QString());
                break;
            }
        }
    }
    // An empty list means the folder offered customization only. When clients were listed but none
    // was copied, the firm's files are left alone too.
    if (copied > 0 || lstTaxpayers->count() == 0) {
        SetStatusText(QStringLiteral("Copying tax firm information..."));
        Installer::InstallFirmCustomization(m_source);
        // Has to follow the installation above, so that the window sets up the firm from the new
        // data.
        if (frmMain *window = MainWindow())
            window->InitializeFirm();
        SetStatusText(QString());
        if (lstTaxpayers->count() == 0) {
            Shell::ShowMessage(QStringLiteral("Customization data successfully installed."), vbInformation);
            // The program's INI file, not the setting the start-up's offer
            // reads: only an install of a client ends that offer.
            ShellUtility::WriteIniString(QStringLiteral("General"), QStringLiteral("Prompt For Disk"),
                                         QStringLiteral("0"));
        } else {
            Shell::ShowMessage(QStringLiteral("To access the Pelory data just installed, select Open from the File "
                                              "Menu."),
                               vbInformation);
        }
    }
    // Also reached when no client was copied, so an accepted dialog does not tell the caller that
    // something was installed.
    accept();
}
