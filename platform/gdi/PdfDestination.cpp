/*
 * Paints a print-out into a PDF through a chain: the device context draws with m_painter, which
 * feeds the PDF writer, which writes through m_file to the replacing file. startDocument builds
 * the chain from the far end; finishDocument and close take it down from the painter, because each
 * link still needs the next. Only finishDocument commits the output.
 */
#include "platform/gdi/PdfDestination.h"

#include "platform/files/ReplacingFile.h"
#include "platform/values/FileErrors.h"
#include "platform/values/VbError.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace Gdi {

PdfDestination::PdfDestination(const QString &fileName, int dpi)
    : PrintDestination(LetterPage(dpi)), m_fileName(fileName), m_dpi(dpi)
{
}

PdfDestination::~PdfDestination()
{
    // The base destructor can no longer reach this class's overrides, so an open document is
    // dropped here.
    if (isStarted())
        discardDocument();
}

void PdfDestination::startDocument()
{
    m_output = std::make_unique<platform::files::ReplacingFile>();
    int error = m_output->Open(QFile::encodeName(m_fileName).toStdString());
    // m_file owns a duplicate of the descriptor, so closing it leaves the handle of m_output open
    // for Commit.
    const int fd = error == 0 ? ::dup(m_output->Handle()) : -1;
    if (error == 0 && fd < 0)
        error = errno;
    m_file = std::make_unique<QFile>();
    if (error == 0 && !m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = EIO;
    }
    // The base marks the document started only after this returns, so a failure must undo its own
    // steps before throwing.
    if (error != 0) {
        m_file.reset();
        m_output.reset();
        throw FileWriteError(error, m_fileName);
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(m_dpi);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    m_writer->setCreator(QStringLiteral("Pelory"));
    if (!m_painter.begin(m_writer.get())) {
        close();
        throw FileError(EIO);
    }
    hdc().setPainter(&m_painter);
}

void PdfDestination::startPage()
{
    if (m_writer)
        m_writer->newPage();
}

void PdfDestination::finishDocument()
{
    hdc().setPainter(nullptr);
    m_painter.end();
    m_writer.reset();
    // A short write keeps the earlier file instead of replacing it.
    errno = 0;
    // With errno cleared first, a write error that sets none here is reported as EIO.
    int error = 0;
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError)
        error = errno == 0 ? EIO : errno;
    m_file->close();
    if (error == 0)
        error = m_output->Commit();
    else
        m_output->Discard();
    m_file.reset();
    m_output.reset();
    if (error != 0)
        throw FileWriteError(error, m_fileName);
}

void PdfDestination::discardDocument()
{
    close();
}

void PdfDestination::close()
{
    hdc().setPainter(nullptr);
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    m_file.reset();
    m_output.reset();
}

} // namespace Gdi
