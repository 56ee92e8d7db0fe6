/*
 * Lets the user pick the sections to print and the printer, then runs the print-out. frmPrint
 * fills its list from PrintSections::LoadSections, and Ok passes the selection to
 * PrintSections::PrintOrganizer. frmPrinters hands nothing back directly: it writes the chosen
 * name to Shell::gModes().PrinterName, which ProgramPrinter reads when the print-out starts. After
 * a failure frmPrint sets m_showAgain, which TakeShowAgain reads and clears in one step.
 */
#include "Categories/shell/print/frmPrint.h"

#include "Categories/shell/modules/DialogButtons.h"
#include "Categories/shell/print/PrintSections.h"
#include "Categories/shell/print/ProgramPrinter.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/startup/StartupMessages.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventBoundary.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

using ShellDialogs::ButtonRow;
using ShellDialogs::NamedButton;

frmPrint::frmPrint(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print"));
    auto *layout = new QHBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Select sections and options"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    auto *sections = new QLabel(QStringLiteral("&Sections:"), frame);
    frameLayout->addWidget(sections);
    lstCategories = new QListWidget(frame);
    lstCategories->setObjectName(QStringLiteral("lstCategories"));
    sections->setBuddy(lstCategories);
    lstCategories->setSelectionMode(QAbstractItemView::MultiSelection);
    frameLayout->addWidget(lstCategories);
    layout->addWidget(frame, 1);
    auto *buttons = new QVBoxLayout;
    cmdOK = NamedButton(QStringLiteral("OK"), "cmdOK", this);
    cmdClose = NamedButton(QStringLiteral("Cancel"), "cmdClose", this);
    cmdPrinter = NamedButton(QStringLiteral("&Printer..."), "cmdPrinter", this);
    cmdSelectAll = NamedButton(QStringLiteral("Select &All"), "cmdSelectAll", this);
    for (QPushButton *button : {cmdOK, cmdClose, cmdPrinter, cmdSelectAll})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Nothing is selected at first; the itemSelectionChanged handler below enables OK once a
    // section is.
    cmdOK->setEnabled(false);

    // Without an open client file the list stays empty, so OK can never be enabled.
    if (CClientData *cd = Shell::gClientData())
        lstCategories->addItems(PrintSections::LoadSections(*cd, true));
    connect(lstCategories, &QListWidget::itemSelectionChanged, this, [this] {
        cmdOK->setEnabled(!lstCategories->selectedItems().isEmpty());
        // OK is the default button only while enabled, so Enter is not tied to a button that
        // cannot be pressed.
        cmdOK->setDefault(cmdOK->isEnabled());
    });
    connect(cmdSelectAll, &QPushButton::clicked, lstCategories, &QListWidget::selectAll);
    // The result of exec() is not needed: OK in frmPrinters has already stored the name, and
    // Cancel leaves the earlier one in force.
    connect(cmdPrinter, &QPushButton::clicked, this, [this] {
        frmPrinters printers(this);
        printers.exec();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, [this] { EventBoundary::Run("cmdOK_Click", [this] { Ok(); }); });
}

QString frmPrint::SelectedSections() const
{
    QStringList names;
    // Walks the rows instead of taking selectedItems(), so the sections come in list order
    // whatever order they were clicked in. With Personal, States and Notes listed and Notes
    // clicked before Personal, the result is "Personal\tNotes\t".
    for (int i = 0; i < lstCategories->count(); ++i)
        if (lstCategories->item(i)->isSelected())
            names << lstCategories->item(i)->text();
    return PrintSections::SectionList(names);
}

void frmPrint::Ok()
{
    CClientData *cd = Shell::gClientData();
    const QString sections = SelectedSections();
    if (!cd || sections.isEmpty())
        return;
    // Hiding a QDialog also ends its exec() loop, so this window cannot simply stay in use after a
    // failure. That is why m_showAgain is left for whoever opened it.
    hide();
    QWidget *owner = parentWidget();
    // The hidden dialog no longer blocks its parent, so the parent is disabled for the length of
    // the print run. Both ways out, the normal one and the failure handler, must enable it again.
    if (owner) {
        owner->update();
        owner->setEnabled(false);
    }
    // Answers that cannot be stored (a full disk): the window shows again
    // with the sections chosen.
    const EventBoundary::OnFailure shownAgain([this, owner] {
        if (owner)
            owner->setEnabled(true);
        m_showAgain = true;
    });
    std::optional<VbError> failure;
    QString pdf;
    // A print-out file that could not be written (its disk full) is named,
    // with the error, after the print job's own word.
    if (!PrintSections::PrintOrganizer(*cd, sections, true, QString(), &failure, &pdf) && failure && !pdf.isEmpty())
        Shell::ShowMessage(StartupMessages::PrintFailed(pdf, failure->number(), failure->description()),
                           vbExclamation);
    if (owner) {
        owner->setEnabled(true);
        owner->setFocus();
    }
    // Shares its base name with plprnt01.mst, which the print job works from, so it is removed
    // only after PrintOrganizer has returned.
    FileUtilities::DeleteFile(Shell::gModes().AppPath + QStringLiteral("plprnt01.ldb"));
    // The dialog also closes as accepted when PrintOrganizer returns False, for example after a
    // cancelled file name.
    accept();
}

frmPrinters::frmPrinters(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrinters"));
    setWindowTitle(QStringLiteral("Select Printer"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Printers\tDefault"), this));
    lstPrinters = new QListWidget(this);
    lstPrinters->setObjectName(QStringLiteral("lstPrinters"));
    layout->addWidget(lstPrinters);
    cmdOK = NamedButton(QStringLiteral("OK"), "cmdOK", this);
    cmdOK->setDefault(true);
    cmdCancel = NamedButton(QStringLiteral("Cancel"), "cmdCancel", this);
    auto *buttons = ButtonRow({cmdOK, cmdCancel});
    layout->addLayout(buttons);

    const QString current = Shell::gModes().PrinterName;
    for (const ProgramPrinter::Row &row : ProgramPrinter::Rows()) {
        auto *item = new QListWidgetItem(row.Default ? row.Text + QStringLiteral("\tX") : row.Text, lstPrinters);
        // The bare name is kept apart from the shown text, which also carries the location and
        // perhaps the default mark. OK has to store the bare name, because PrinterName is compared
        // with PdfFileEntry() and used to look up the printer.
        item->setData(Qt::UserRole, row.Name);
        // While no printer has been chosen in this run, the system's default is preselected, which
        // is also what an empty PrinterName prints to.
        if (row.Name == current || (current.isEmpty() && row.Default))
            lstPrinters->setCurrentItem(item);
    }
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem *item = lstPrinters->currentItem())
            Shell::gModes().PrinterName = item->data(Qt::UserRole).toString();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPrinters::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (lstPrinters->count() == 0) {
        cmdOK->setEnabled(false);
        Shell::ShowMessage(QStringLiteral("No printers are installed."), vbExclamation);
    }
}
