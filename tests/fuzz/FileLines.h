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
#include <QStringDecoder>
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

// Whether the bytes are UTF-8 as its description writes it: each character
// in its shortest form of one to four bytes, no surrogate, nothing past
// U+10FFFF, no sequence cut short (judged here, byte by byte: a round trip
// through Qt's codec loses a leading byte-order mark and with it the file).
inline bool IsUtf8(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar lead = b[i];
        int more = 0;
        uint code = 0, least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            more = 1, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            if (i + k >= n || (b[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (b[i + k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

// The text of the bytes: UTF-8 when they are (one leading byte-order mark
// no part of the text), else Windows-1252; with windows1252, Windows-1252
// always (as a reader told to read it so does).
inline QString Decode(const QByteArray &bytes, bool windows1252 = false)
{
    if (!windows1252 && IsUtf8(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return utf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    QString text;
    text.reserve(bytes.size());
    for (const char c : std::as_const(bytes))
        text += Windows1252(uchar(c));
    return text;
}

// The text's lines split at `ends`, without their ends; the piece after the
// last line end is a line when it holds anything. In a UTF-8 text one U+FEFF
// opening a line is no part of it (the mark of a second file joined on).
inline QStringList Split(const QString &text, const QRegularExpression &ends, bool utf8)
{
    QStringList lines = text.split(ends);
    if (lines.last().isEmpty())
        lines.removeLast();
    if (utf8)
        for (QString &line : lines)
            if (line.startsWith(QChar(0xFEFF)))
                line.remove(0, 1);
    return lines;
}

// Line ends: a CR, a LF or both; or CR LF alone.
inline const QRegularExpression &AnyEnd()
{
    static const QRegularExpression anyEnd(QStringLiteral("\r\n|\r|\n"));
    return anyEnd;
}
inline const QRegularExpression &CrLf()
{
    static const QRegularExpression crLf(QStringLiteral("\r\n"));
    return crLf;
}

// The file's lines, without their ends. With windows1252, a valid UTF-8
// text too is read as Windows-1252.
inline QStringList Lines(const QString &path, bool crLfOnly = false, bool windows1252 = false)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const bool utf8 = !windows1252 && IsUtf8(bytes);
    return Split(Decode(bytes, !utf8), crLfOnly ? CrLf() : AnyEnd(), utf8);
}

} // namespace file_lines
