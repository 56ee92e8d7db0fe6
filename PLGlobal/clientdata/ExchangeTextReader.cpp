#include "PLGlobal/clientdata/ExchangeTextReader.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "platform/values/VbError.h"
#include "platform/values/Windows1252.h"

#include <QStringDecoder>

#include <cerrno>

namespace {

constexpr qint64 kChunk = 64 * 1024;

} // namespace

void ExchangeTextReader::Open(const QString &fileName)
{
    Open(fileName, Options{});
}

void ExchangeTextReader::Open(const QString &fileName, Options options)
{
    Close();
    m_options = options;
    m_file.setFileName(fileName);
    errno = 0;
    if (!m_file.open(QIODevice::ReadOnly))
        throw FileUtilities::FileError(errno == 0 ? EACCES : errno);
    m_size = m_file.size();
    if (m_options.utf8WhenValid && IsValidUtf8()) {
        m_utf8 = true;
        if (Fill() && m_buffer.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }
}

void ExchangeTextReader::Close()
{
    if (m_file.isOpen())
        m_file.close();
    m_buffer.clear();
    m_pos = 0;
    m_size = 0;
    m_bytesRead = 0;
    m_lineNumber = 0;
    m_consumed = 0;
    m_utf8 = false;
}

// Reads the whole file once and goes back to its start.
bool ExchangeTextReader::IsValidUtf8()
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // One buffer no larger than the file has left: a small file costs a
    // small buffer, and no chunk is allocated for every read.
    QByteArray chunk;
    while (!decoder.hasError()) {
        chunk.resize(qBound<qint64>(1, m_file.bytesAvailable(), kChunk));
        const qint64 n = m_file.read(chunk.data(), chunk.size());
        if (n <= 0)
            break;
        // Decoding is done for its error state alone.
        static_cast<void>(QString(decoder.decode(QByteArrayView(chunk.constData(), n))));
    }
    // A sequence cut off by the end of the file fails on the line end after it.
    static_cast<void>(QString(decoder.decode(QByteArrayLiteral("\n"))));
    const bool valid = !decoder.hasError() && m_file.error() == QFile::NoError;
    m_file.seek(0);
    return valid;
}

QString ExchangeTextReader::Decode(const QByteArray &bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes);
}

bool ExchangeTextReader::Fill()
{
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_consumed += m_pos;
        m_pos = 0;
    }
    // A chunk at most, and no more than the file has left: a small file
    // costs a small buffer.
    const qint64 want = qBound<qint64>(1, m_file.bytesAvailable(), kChunk);
    const qsizetype had = m_buffer.size();
    m_buffer.resize(had + want);
    const qint64 n = m_file.read(m_buffer.data() + had, want);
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
    return m_pos >= m_buffer.size() && !Fill();
}

QString ExchangeTextReader::TakeLine(qsizetype end, qsizetype endingLength)
{
    const QByteArray bytes = m_buffer.mid(m_pos, end - m_pos);
    m_pos = end + endingLength;
    m_bytesRead += bytes.size() + 2;
    ++m_lineNumber;
    return Decode(bytes);
}

// The first CR from `from` on, or LF where a LF alone ends a line; -1 when
// the buffer holds none. One pass over the bytes, whatever the line ends.
qsizetype ExchangeTextReader::FindEnding(qsizetype from) const
{
    if (!m_options.lineFeedEndsLine)
        return m_buffer.indexOf('\r', from);
    const char *begin = m_buffer.constData();
    const char *end = begin + m_buffer.size();
    for (const char *p = begin + from; p < end; ++p)
        if (*p == '\r' || *p == '\n')
            return p - begin;
    return -1;
}

QString ExchangeTextReader::ReadLine()
{
    if (AtEnd())
        throw VbError(62, QStringLiteral("Input past end of file"));
    qsizetype from = m_pos;
    for (;;) {
        qsizetype cr = FindEnding(from);
        if (cr < 0) {
            from = m_buffer.size() - m_pos;
            if (!Fill()) // last line without an ending
                return TakeLine(m_buffer.size(), 0);
            from += m_pos;
            continue;
        }
        if (m_buffer.at(cr) == '\n')
            return TakeLine(cr, 1);
        // A CR at the end of the buffer may be followed by a LF not read yet.
        if (cr + 1 >= m_buffer.size()) {
            const qsizetype offset = cr - m_pos;
            Fill();
            cr = m_pos + offset;
            if (cr + 1 >= m_buffer.size()) // the file ends with this CR
                return m_options.loneCrEndsLine ? TakeLine(cr, 1) : TakeLine(m_buffer.size(), 0);
        }
        if (m_buffer.at(cr + 1) == '\n')
            return TakeLine(cr, 2);
        if (m_options.loneCrEndsLine)
            return TakeLine(cr, 1);
        from = cr + 1;
    }
}
