/*
 * Reads a file in chunks and hands it out line by line, decoded from Windows-1252. Fill appends to
 * a shared buffer in which m_pos marks the first byte not yet returned; AtEnd and ReadLine both
 * call it when they run short. Because Fill also drops the consumed bytes, an index into the
 * buffer is not valid across a call to it.
 */
#include "PLGlobal/interchange/ExchangeTextReader.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "platform/values/VbError.h"
#include "platform/values/Windows1252.h"

#include <cerrno>

namespace {

constexpr qint64 kChunk = 64 * 1024;

} // namespace

void ExchangeTextReader::Open(const QString &fileName)
{
    Close();
    m_file.setFileName(fileName);
    // Cleared first, so that an open failure that sets no errno is told apart from an old value
    // and reported as EACCES.
    errno = 0;
    if (!m_file.open(QIODevice::ReadOnly))
        throw FileUtilities::FileError(errno == 0 ? EACCES : errno);
    m_size = m_file.size();
}

void ExchangeTextReader::Close()
{
    if (m_file.isOpen())
        m_file.close();
    m_buffer.clear();
    m_pos = 0;
    m_size = 0;
    m_bytesRead = 0;
}

bool ExchangeTextReader::Fill()
{
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype had = m_buffer.size();
    m_buffer.resize(had + kChunk);
    const qint64 n = m_file.read(m_buffer.data() + had, kChunk);
    // The buffer is cut back to its earlier size before the throw, so no unread filler bytes are
    // taken for file data.
    if (n < 0) {
        m_buffer.resize(had);
        throw VbError(57, QStringLiteral("Device I/O error"));
    }
    m_buffer.resize(had + n);
    return n > 0;
}

bool ExchangeTextReader::AtEnd()
{
    if (!m_file.isOpen())
        return true;
    // Asking for the end may itself read a chunk; the end is known only when a read brings
    // nothing.
    return m_pos >= m_buffer.size() && !Fill();
}

QString ExchangeTextReader::ReadLine()
{
    if (AtEnd())
        throw VbError(62, QStringLiteral("Input past end of file"));
    qsizetype from = m_pos;
    for (;;) {
        const qsizetype cr = m_buffer.indexOf('\r', from);
        if (cr < 0) {
            // Kept relative to m_pos, since Fill moves the bytes, and made absolute again
            // afterwards. With m_pos 10 and 30 bytes buffered it is 20; Fill sets m_pos to 0 and
            // the search resumes at 20, without rescanning.
            from = m_buffer.size() - m_pos;
            if (!Fill()) {
                // Last line without an ending.
                const QByteArray bytes = m_buffer.mid(m_pos);
                m_pos = m_buffer.size();
                // Two bytes are counted for an ending here too, although this line has none.
                m_bytesRead += bytes.size() + 2;
                return DecodeWindows1252(bytes);
            }
            from += m_pos;
            continue;
        }
        // A CR at the end of the buffer may be followed by a LF not read yet.
        if (cr + 1 >= m_buffer.size()) {
            const qsizetype offset = cr - m_pos;
            Fill();
            const qsizetype at = m_pos + offset;
            // Still nothing after the CR, so it is the last byte of the file and ends the last
            // line.
            if (at + 1 >= m_buffer.size()) {
                const QByteArray bytes = m_buffer.mid(m_pos, at - m_pos);
                m_pos = m_buffer.size();
                m_bytesRead += bytes.size() + 2;
                return DecodeWindows1252(bytes);
            }
            from = at;
            continue;
        }
        const QByteArray bytes = m_buffer.mid(m_pos, cr - m_pos);
        m_pos = cr + 1;
        if (m_buffer.at(m_pos) == '\n')
            ++m_pos;
        m_bytesRead += bytes.size() + 2;
        return DecodeWindows1252(bytes);
    }
}
