#include "platform/gdi/PdfDestination.h"

#include "platform/values/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include <cerrno>

namespace Gdi {

namespace {

constexpr int kFileAccessError = 75;
constexpr int kDiskFull = 61;

// Why the file could not be written, in the words of the file errors: a
// full disk, a folder that cannot be written, else the system's reason.
VbError WriteError(const QString &fileName, int error, const QString &why)
{
    if (error == ENOSPC || error == EFBIG)
        return VbError(kDiskFull, QStringLiteral("Disk full"));
    const QFileInfo file(fileName);
    if (!QFileInfo(file.absolutePath()).isWritable())
        return VbError(kFileAccessError, QStringLiteral("Path/File access error (the folder %1 cannot be written to)")
                                             .arg(QDir::toNativeSeparators(file.absolutePath())));
    return VbError(kFileAccessError, QStringLiteral("Path/File access error: %1").arg(why));
}

} // namespace

PdfDestination::PdfDestination(const QString &fileName, int dpi)
    : PrintDestination(LetterPage(dpi)), m_fileName(fileName), m_dpi(dpi)
{
}

PdfDestination::~PdfDestination()
{
    if (isStarted())
        discardDocument();
}

void PdfDestination::startDocument()
{
    m_file = std::make_unique<QSaveFile>(m_fileName);
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly)) {
        const int error = errno;
        const QString why = m_file->errorString();
        m_file.reset();
        throw WriteError(m_fileName, error, why);
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(m_dpi);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    m_writer->setCreator(QStringLiteral("Pelory"));
    if (!m_painter.begin(m_writer.get())) {
        close();
        throw VbError(kFileAccessError, QStringLiteral("Path/File access error"));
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
    // commit() does not report a failed flush of its own buffer: flush first,
    // so a short write keeps the earlier file instead of replacing it.
    errno = 0;
    int error = 0;
    if (!m_file->flush()) {
        error = errno;
        m_file->cancelWriting();
    }
    const bool saved = m_file->commit();
    if (!saved && error == 0)
        error = errno;
    const QString why = m_file->errorString();
    m_file.reset();
    if (!saved)
        throw WriteError(m_fileName, error, why);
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
    if (m_file) {
        m_file->cancelWriting();
        m_file->commit();
        m_file.reset();
    }
}

} // namespace Gdi
