/*
 * Collects encoded text in a buffer and writes it to a file descriptor once the buffer is large
 * enough or the file is closed. The descriptor comes from Open or Adopt, and either one first
 * abandons whatever was open. Close is what delivers the remaining text and reports errors;
 * destroying an open writer loses what is still buffered.
 */
#include "PLGlobal/interchange/ExchangeTextWriter.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "platform/values/VbError.h"
#include "platform/values/Windows1252.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype kFlushAt = 64 * 1024;

} // namespace

ExchangeTextWriter::~ExchangeTextWriter()
{
    Abandon();
}

void ExchangeTextWriter::Open(const QString &fileName)
{
    Abandon();
    m_fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        throw FileUtilities::FileError(errno);
}

void ExchangeTextWriter::Adopt(int fd)
{
    Abandon();
    m_fd = fd;
}

void ExchangeTextWriter::WriteLine(const QString &line)
{
    m_buffer += EncodeWindows1252(line);
    m_buffer += "\r\n";
    if (m_buffer.size() >= kFlushAt)
        Flush();
}

void ExchangeTextWriter::Write(const QString &text)
{
    m_buffer += EncodeWindows1252(text);
    if (m_buffer.size() >= kFlushAt)
        Flush();
}

void ExchangeTextWriter::Flush()
{
    const char *data = m_buffer.constData();
    qsizetype left = m_buffer.size();
    // One write may take only part of the data, so the loop advances by what was accepted. An
    // interrupted call is simply repeated.
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved before Abandon, whose own close could change errno.
            const int error = errno;
            Abandon();
            throw FileUtilities::FileError(error);
        }
        data += n;
        left -= n;
    }
    m_buffer.clear();
}

void ExchangeTextWriter::Close(bool toDisk)
{
    if (m_fd < 0)
        return;
    Flush();
    if (toDisk && ::fsync(m_fd) != 0) {
        const int error = errno;
        Abandon();
        throw FileUtilities::FileError(error);
    }
    const int fd = m_fd;
    // Cleared before closing, so that a failed close is not followed by a second one on the same
    // number from the destructor.
    m_fd = -1;
    if (::close(fd) != 0)
        throw FileUtilities::FileError(errno);
}

void ExchangeTextWriter::Abandon()
{
    m_buffer.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
