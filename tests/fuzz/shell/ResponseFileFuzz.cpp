// Arbitrary bytes as a batch run's response file, read as the run reads
// it. Every name taken is a clean full path with no control character; the
// line numbers it gives (the blank line that ends the list, lines refused,
// lines left unread) fit the file's lines as a person counts them, and no
// line holding a control character is taken for a name or a blank line;
// the names written back as a list of their own read back the same.

#include "tests/fuzz/FuzzScratch.h"

#include "Categories/shell/startup/ResponseFile.h"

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

bool HoldsControlCharacter(const QString &name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The file's lines, as a person counts them: after a UTF-8 byte-order
// mark, each ends at CR CR LF, CR LF, LF or CR; the piece after the last
// line end is a line too.
QList<QByteArray> Lines(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '\r' && bytes.at(i) != '\n')
            continue;
        lines << bytes.mid(start, i - start);
        if (bytes.mid(i, 3) == "\r\r\n")
            i += 2;
        else if (bytes.mid(i, 2) == "\r\n")
            ++i;
        start = i + 1;
    }
    lines << bytes.mid(start);
    return lines;
}

// A control character in any reading of the line (UTF-8 or Windows-1252):
// every byte below 32 but the tab, and DEL.
bool HoldsControlByte(const QByteArray &line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return (uchar(c) < 0x20 && c != '\t') || c == 0x7F; });
}

// A letter, digit or mark no blank line holds.
bool HoldsVisibleAscii(const QByteArray &line)
{
    return std::any_of(line.begin(), line.end(), [](char c) { return c > 0x20 && c < 0x7F; });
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
        if (ResponseFile::Trimmed(entry) == entry)
            kept << entry;
    const QByteArray names = kept.isEmpty() ? QByteArray() : (kept.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!WriteFuzzInput(again, reinterpret_cast<const std::uint8_t *>(names.constData()), std::size_t(names.size())))
        return 0;
    const ResponseFile reread = ResponseFile::Read(again);
    Check(reread.Entries == kept, "names written back read back changed");
    Check(reread.RefusedLines.isEmpty() && reread.UnreadLines.isEmpty(), "names written back were refused");
    return 0;
}
