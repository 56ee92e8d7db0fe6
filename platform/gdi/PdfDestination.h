#pragma once

#include "platform/gdi/PrintDestination.h"

#include <QPainter>
#include <QString>

#include <memory>

class QFile;
class QPdfWriter;

namespace platform::files {
class ReplacingFile;
}

namespace Gdi {

// The printer object writing a PDF file: letter-size pages, the whole page
// printable. The file appears (replacing one of the same name, or a link
// there) only when the document ends; a discarded or unfinished document leaves no file and an
// earlier file of that name as it was.
class PdfDestination : public PrintDestination {
public:
    explicit PdfDestination(const QString &fileName, int dpi = 720);
    ~PdfDestination() override;

    Kind kind() const override { return Printer; }
    QString fileName() const { return m_fileName; }

protected:
    void startDocument() override;
    void startPage() override;
    void finishDocument() override;
    void discardDocument() override;

private:
    void close();

    QString m_fileName;
    int m_dpi;
    std::unique_ptr<platform::files::ReplacingFile> m_output;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};

} // namespace Gdi
