// Arbitrary bytes as a batch run's response file, read as the run reads
// it. Every name taken is a clean full path with no control character; the
// line numbers it gives (the blank line that ends the list, lines refused,
// lines left unread) fit the file's lines as a person counts them, and no
// line holding a control character is taken for a name or a blank line;
// the names written back as a list of their own read back the same.

#include "tests/fuzz/FuzzScratch.h"

#include "Categories/shell/startup/ResponseFile.h"

#include <QRegularExpression>

#include <unicode/uchar.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "response_file_fuzz: %s\n", what);
        std::abort();
    }
}

// Controls, line and paragraph separators, invisible format characters,
// and the characters that print nothing: Unicode's default-ignorable code
// points (as ICU's tables have them) and the braille blank.
bool IsControl(uint c)
{
    const QChar::Category kind = QChar::category(char32_t(c));
    return kind == QChar::Other_Control || kind == QChar::Other_Format || kind == QChar::Separator_Line ||
           kind == QChar::Separator_Paragraph || u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           c == 0x2800;
}

bool HoldsControlCharacter(const QString &name)
{
    const QList<uint> points = name.toUcs4();
    return std::any_of(points.begin(), points.end(), IsControl);
}

// The file's lines, as a person counts them: after a UTF-8 byte-order
// mark, each ends at CR CR LF, CR LF, LF or CR, taken from the left, the
// longest first; the piece after the last line end is a line too. Found by
// a pattern over the bytes, not by walking them as the reader does.
QList<QByteArray> Lines(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    static const QRegularExpression lineEnd(QStringLiteral("\r\r\n|\r\n|\r|\n"));
    const QString text = QString::fromLatin1(bytes); // one character a byte
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (QRegularExpressionMatchIterator it = lineEnd.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch end = it.next();
        lines << bytes.mid(start, end.capturedStart() - start);
        start = end.capturedEnd();
    }
    lines << bytes.mid(start);
    return lines;
}

// A control character in the line as the run reads it (UTF-8 when the
// line is valid UTF-8, else Windows-1252): every byte below 32 but the
// tab, DEL, and the C1 controls (U+0080 to U+009F: NEL is U+0085, written
// C2 85 in UTF-8; bytes 81, 8D, 8F, 90 and 9D, which Windows-1252 leaves
// undefined, read as them); in UTF-8 also a line or paragraph separator or
// a format character or one that prints nothing, in Windows-1252 the soft hyphen (AD), its one format
// character.
bool HoldsControlByte(const QByteArray &line)
{
    if (std::any_of(line.begin(), line.end(), [](char c) { return (uchar(c) < 0x20 && c != '\t') || c == 0x7F; }))
        return true;
    const QString utf8 = QString::fromUtf8(line);
    if (utf8.toUtf8() == line) // valid UTF-8: it reads back as written
        return HoldsControlCharacter(QString(utf8).remove(QLatin1Char('\t')));
    return std::any_of(line.begin(), line.end(), [](char c) {
        const uchar b = uchar(c);
        return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || b == 0xAD;
    });
}

// A letter, digit or mark no blank line holds.
bool HoldsVisibleAscii(const QByteArray &line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// A name that begins or ends with a blank (a space or tab, or another
// space that is no control character): written back on a line of its own,
// the reader would drop it.
bool EndsInABlank(const QString &name)
{
    const auto blank = [](QChar c) { return c == u'\t' || (c.isSpace() && !IsControl(c.unicode())); };
    return !name.isEmpty() && (blank(name.front()) || blank(name.back()));
}

bool Ascending(const QList<int> &lines)
{
    return std::adjacent_find(lines.begin(), lines.end(), [](int a, int b) { return a >= b; }) == lines.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static FuzzScratch dir;
    static const QString path = dir.filePath(QStringLiteral("run.rsp"));
    static const QString again = dir.filePath(QStringLiteral("again.rsp"));
    if (!WriteFuzzInput(path, data, size))
        return 0;

    const ResponseFile list = ResponseFile::Read(path);
    Check(list.Found, "a readable list was not found");
    for (const QString &entry : list.Entries) {
        Check(entry.startsWith(QLatin1Char('/')), "a name is not a full path");
        Check(QDir::cleanPath(entry) == entry, "a name is not clean");
        Check(!entry.startsWith(QLatin1String("/../")) && entry != QLatin1String("/.."), "a name lies above the root");
        Check(!HoldsControlCharacter(entry), "a name holds a control character");
    }

    const QList<QByteArray> text = Lines(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const int lines = int(text.size());
    Check(list.EndLine >= 0 && list.EndLine <= lines, "the list ends at no line of the file");
    Check(list.EndLine == 0 || !HoldsVisibleAscii(text.at(list.EndLine - 1)), "the list ends at a line that is not blank");
    // A line holding a control character is never a name nor the blank
    // line: refused in the list, or left unread after it.
    for (int line = 1; line <= lines; ++line) {
        if (!HoldsControlByte(text.at(line - 1)))
            continue;
        Check(line != list.EndLine, "a line holding a control character ended the list");
        Check(list.EndLine != 0 && line > list.EndLine ? list.UnreadLines.contains(line) : list.RefusedLines.contains(line),
              "a line holding a control character was taken");
    }
    Check(Ascending(list.RefusedLines) && Ascending(list.UnreadLines), "line numbers out of order");
    for (const int line : list.RefusedLines)
        Check(line >= 1 && line <= lines && (list.EndLine == 0 || line < list.EndLine), "a refused line is out of the list");
    for (const int line : list.UnreadLines)
        Check(list.EndLine != 0 && line > list.EndLine && line <= lines, "an unread line is not after the list's end");
    Check(list.Entries.size() + list.RefusedLines.size() + (list.EndLine != 0) + list.UnreadLines.size() <= lines,
          "more lines counted than the file holds");
    Check(list.UnreadMessage(path).isEmpty() == list.UnreadLines.isEmpty(), "unread lines said or not said wrongly");

    // The names taken, written back one a line (those that keep their ends
    // blank-free), are read back as they are.
    QStringList kept;
    for (const QString &entry : list.Entries)
        if (!EndsInABlank(entry))
            kept << entry;
    const QByteArray names = kept.isEmpty() ? QByteArray() : (kept.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!WriteFuzzInput(again, reinterpret_cast<const std::uint8_t *>(names.constData()), std::size_t(names.size())))
        return 0;
    const ResponseFile reread = ResponseFile::Read(again);
    Check(reread.Entries == kept, "names written back read back changed");
    Check(reread.RefusedLines.isEmpty() && reread.UnreadLines.isEmpty(), "names written back were refused");
    return 0;
}
