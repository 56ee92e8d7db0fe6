/*
 * Decides where a print-out goes and builds the object that receives it. The choice is a printer
 * name held in Shell::gModes().PrinterName: Rows lists the possible names, frmPrinters stores one,
 * and MakeTarget reads it back through PrinterName, asking for a file name if the output is a PDF.
 * The Target it returns owns the destination and, for a real printer, the QPrinter beneath it.
 */
#include "Categories/shell/print/ProgramPrinter.h"

#include "Categories/protocol/ShellState.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/gdi/PdfDestination.h"
#include "platform/gdi/PrinterDestination.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ProgramPrinter {

// Defined here and not in the header, where QPrinter and PrintDestination are only forward
// declared: unique_ptr needs the complete types to delete them.
Target::Target() = default;
Target::Target(Target &&) noexcept = default;
Target::~Target()
{
    // The destination goes first because it was built on *printer.
    destination.reset();
    printer.reset();
}

QString PdfFileEntry() { return QStringLiteral("PDF file"); }

QList<Row> Rows()
{
    QList<Row> rows;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        const QString location = info.location().isEmpty() ? QStringLiteral("(local)") : info.location();
        rows.append({info.printerName(), info.printerName() + QStringLiteral(" on ") + location,
                     info.printerName() == defaultName});
    }
    rows.append({PdfFileEntry(), PdfFileEntry() + QStringLiteral(" on ") + QStringLiteral("disk"), false});
    return rows;
}

namespace {

QString PrinterName()
{
    // An empty setting means the system's default printer. Without a default the result is empty
    // too, and PrintsToPdf then answers True.
    const QString name = Shell::gModes().PrinterName;
    return name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
}

} // namespace

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString PdfFileName()
{
    CClientData *cd = Shell::gClientData();
    QString name = cd ? cd->TPName().simplified() : QString();
    if (name.isEmpty() && cd)
        name = QFileInfo(cd->FileName()).completeBaseName();
    // A name stays one file name in the folder.
    static const QRegularExpression unfit(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    name.replace(unfit, QStringLiteral("_"));
    // With no usable name the result is "Pelory.pdf"; a leading dot, which would hide the file on
    // Unix, is covered as well: ".x" becomes "Pelory.x.pdf".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("Pelory"));
    return name + QStringLiteral(".pdf");
}

bool PrintsToPdf()
{
    const QString name = PrinterName();
    return name.isEmpty() || name == PdfFileEntry();
}

Target MakeTarget(const QString &pdfFile)
{
    Target target;
    const QString name = PrinterName();
    // A given pdfFile wins even when a real printer is chosen, and then no dialog is shown.
    if (PrintsToPdf() || !pdfFile.isEmpty()) {
        QString file = pdfFile;
        if (file.isEmpty()) {
            FileDialogOptions options;
            options.title = QStringLiteral("Print to PDF File");
            options.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
            options.initialDir = DocumentsFolder();
            options.fileName = PdfFileName();
            file = GetSaveFileName(options);
        }
        if (!file.isEmpty()) {
            target.destination = std::make_unique<Gdi::PdfDestination>(file);
            target.pdfFile = file;
        }
        return target;
    }
    // The QPrinter lives on the heap, so the reference given to the destination stays good when
    // the Target is moved.
    target.printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    target.destination = std::make_unique<Gdi::PrinterDestination>(*target.printer);
    return target;
}

} // namespace ProgramPrinter
