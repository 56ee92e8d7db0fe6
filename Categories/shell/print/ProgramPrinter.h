#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

namespace Gdi {
class PrintDestination;
}

// The program's printer for this run: a system printer by name, or a PDF
// file (always offered). Kept in Shell::gModes().PrinterName; not stored.
namespace ProgramPrinter {

// The name that stands for printing to a PDF file.
QString PdfFileEntry();

// The installed printers in the system's order, each "name on location".
struct Row {
    QString Name;
    QString Text;
    bool Default = false;
};
QList<Row> Rows();

// A destination for the program's printer. The PDF file's name is asked
// for (pdfFile when given instead); null when there is none or cancelled.
struct Target {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<Gdi::PrintDestination> destination;
    QString pdfFile; // the PDF file written, none for a printer
    Target();
    Target(Target &&) noexcept;
    ~Target();
};
Target MakeTarget(const QString &pdfFile = QString());

// Where the PDF file is proposed: the user's documents folder (the home
// folder when there is none), and its name: the client's name and ".pdf".
QString DocumentsFolder();
QString PdfFileName();

// True when the program's printer is the PDF file (or no printer exists).
bool PrintsToPdf();

} // namespace ProgramPrinter
