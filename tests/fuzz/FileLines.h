#pragma once

// How the fuzz checks read a file's text on their own, never through the
// readers' line reader: as the README says a TXF file, a recall file and a
// data image's text are read, UTF-8 when the whole file is valid UTF-8 (a
// leading byte-order mark dropped), else Windows-1252; a line ends at CR LF
// and, but in image text, at a CR or a LF alone.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace file_lines {

// The byte as Windows-1252 writes it: the printing characters it has in 80
// to 9F, every other byte the character of its number.
inline QChar Windows1252(uchar byte)
{
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    return byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(char16_t(byte));
}

inline QString Decode(const QByteArray &bytes, bool windows1252 = false)
{
    const QString utf8 = QString::fromUtf8(bytes);
    if (!windows1252 && utf8.toUtf8() == bytes) // valid UTF-8: it reads back as written
        return utf8.startsWith(QChar(0xFEFF)) ? utf8.mid(1) : utf8;
    QString text;
    text.reserve(bytes.size());
    for (const char c : std::as_const(bytes))
        text += Windows1252(uchar(c));
    return text;
}

// The file's lines, without their ends; the piece after the last line end
// is a line when it holds anything. With windows1252, a valid UTF-8 text too
// is read as Windows-1252 (as a reader told to read it so does).
inline QStringList Lines(const QString &path, bool crLfOnly = false, bool windows1252 = false)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = Decode(file.readAll(), windows1252);
    static const QRegularExpression anyEnd(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression crLf(QStringLiteral("\r\n"));
    QStringList lines = text.split(crLfOnly ? crLf : anyEnd);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace file_lines
