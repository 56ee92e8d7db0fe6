#include "platform/gdi/PdfDestination.h"

#include "platform/files/ReplacingFile.h"
#include "platform/values/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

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
    m_output = std::make_unique<platform::files::ReplacingFile>();
    int error = m_output->Open(QFile::encodeName(m_fileName).toStdString());
    const int fd = error == 0 ? ::dup(m_output->Handle()) : -1;
    if (error == 0 && fd < 0)
        error = errno;
    m_file = std::make_unique<QFile>();
    if (error == 0 && !m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = EIO;
    }
    if (error != 0) {
        m_file.reset();
        m_output.reset();
        throw WriteError(m_fileName, error, QString::fromLocal8Bit(std::strerror(error)));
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
    // A short write keeps the earlier file instead of replacing it.
    errno = 0;
    int error = 0;
    QString why;
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError) {
        error = errno == 0 ? EIO : errno;
        why = m_file->errorString();
    }
    m_file->close();
    if (error == 0)
        error = m_output->Commit();
    else
        m_output->Discard();
    if (why.isEmpty() && error != 0)
        why = QString::fromLocal8Bit(std::strerror(error));
    m_file.reset();
    m_output.reset();
    if (error != 0)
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
    m_file.reset();
    m_output.reset();
}

} // namespace Gdi
