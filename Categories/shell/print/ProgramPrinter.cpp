#include "Categories/shell/print/ProgramPrinter.h"

#include "Categories/shell/protocol/ShellState.h"
#include "platform/gdi/PdfDestination.h"
#include "platform/gdi/PrinterDestination.h"
#include "platform/ui/Dialogs.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace ProgramPrinter {

Target::Target() = default;
Target::Target(Target &&) noexcept = default;
Target::~Target()
{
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
    const QString name = Shell::gModes().PrinterName;
    return name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
}

} // namespace

bool PrintsToPdf()
{
    const QString name = PrinterName();
    return name.isEmpty() || name == PdfFileEntry();
}

Target MakeTarget(const QString &pdfFile)
{
    Target target;
    const QString name = PrinterName();
    if (PrintsToPdf() || !pdfFile.isEmpty()) {
        QString file = pdfFile;
        if (file.isEmpty()) {
            FileDialogOptions options;
            options.title = QStringLiteral("Print to PDF File");
            options.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
            file = GetSaveFileName(options);
        }
        if (!file.isEmpty())
            target.destination = std::make_unique<Gdi::PdfDestination>(file);
        return target;
    }
    target.printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    target.destination = std::make_unique<Gdi::PrinterDestination>(*target.printer);
    return target;
}

} // namespace ProgramPrinter
