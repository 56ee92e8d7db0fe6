#include "Categories/shell/startup/ResponseFile.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "platform/values/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// A byte order mark at the start of a line is kept, to be refused; the
// file's own is dropped before.
QString DecodeLine(const QByteArray &line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(line);
    return utf8.hasError() ? DecodeWindows1252(line) : text;
}

// The lines of the text: each ends at CR LF, LF or CR alone, or at CR CR
// LF (a CR LF file passed once more through a conversion to CR LF); the
// piece after the last line end is a line too (empty when the text ends
// with one).
QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != '\r' && bytes.at(i) != '\n')
            continue;
        lines << bytes.mid(start, i - start);
        if (bytes.at(i) == '\r' && bytes.mid(i + 1, 2) == "\r\n")
            i += 2;
        else if (bytes.at(i) == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    lines << bytes.mid(start);
    return lines;
}

// A character that prints nothing where a name is shown: the
// default-ignorable code points (Hangul fillers U+3164, U+115F and U+FFA0,
// the combining grapheme joiner U+034F, variation selectors, ...) and the
// braille blank U+2800.
bool PrintsNothing(char32_t c)
{
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x2800, 0x2800},
        {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    return std::any_of(std::begin(kRanges), std::end(kRanges),
                       [c](const auto &range) { return c >= range.first && c <= range.second; });
}

// A character no name holds: C0 and C1 controls and DEL, a line or
// paragraph separator (U+2028, U+2029), the invisible format characters
// that make a name read as another (a direction override U+202E, a
// zero-width space U+200B, ...) and the characters that print nothing.
bool IsControl(char32_t c)
{
    if (PrintsNothing(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

// A blank around a name: a space, a tab, or another blank that is no
// control character (a form feed, a vertical tab, NEL and the line and
// paragraph separators are).
bool IsBlank(QChar c)
{
    return c == QLatin1Char('\t') || (c.isSpace() && !IsControl(c.unicode()));
}

// A tab inside a name counts; blanks around it are dropped before.
bool HoldsControlCharacter(const QString &name)
{
    const QList<uint> points = name.toUcs4();
    return std::any_of(points.begin(), points.end(), [](uint c) { return IsControl(char32_t(c)); });
}

// "5", "5 and 7", "5, 7 and 9".
QString LineList(const QList<int> &lines)
{
    QStringList numbers;
    for (int line : lines)
        numbers << QString::number(line);
    const QString last = numbers.takeLast();
    return numbers.isEmpty() ? last : numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

bool ResponseFile::IsResponseFile(const QString &file)
{
    return file.right(4).compare(QStringLiteral(".rsp"), Qt::CaseInsensitive) == 0;
}

ResponseFile ResponseFile::Read(const QString &file)
{
    ResponseFile list;
    QFile in;
    if (!FileUtilities::OpenRegularFile(in, file))
        return list;
    QByteArray bytes = in.readAll();
    list.Found = in.error() == QFileDevice::NoError;
    if (!list.Found)
        return list;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString folder = QFileInfo(file).absolutePath();
    const QList<QByteArray> lines = SplitLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = Trimmed(DecodeLine(lines.at(i)));
        const bool lastPiece = i == lines.size() - 1; // after the final line break
        if (name.isEmpty()) {
            if (list.EndLine == 0 && !lastPiece)
                list.EndLine = int(i + 1);
        } else if (list.EndLine != 0) {
            list.UnreadLines << int(i + 1);
        } else if (HoldsControlCharacter(name)) {
            list.RefusedLines << int(i + 1);
        } else {
            list.Entries << PlainPath(folder, name);
        }
    }
    return list;
}

QString ResponseFile::Trimmed(const QString &name)
{
    qsizetype start = 0;
    qsizetype end = name.size();
    while (start < end && IsBlank(name.at(start)))
        ++start;
    while (end > start && IsBlank(name.at(end - 1)))
        --end;
    return name.mid(start, end - start);
}

QString ResponseFile::PlainPath(const QString &folder, const QString &name)
{
    QString path = QDir::cleanPath(name.startsWith(QLatin1Char('/')) ? name : folder + QLatin1Char('/') + name);
    // Above the root is the root.
    while (path.startsWith(QLatin1String("/../")))
        path.remove(0, 3);
    if (path == QLatin1String("/.."))
        path = QStringLiteral("/");
    return path;
}

QString ResponseFile::RefusedMessage(const QString &file, int line)
{
    return QStringLiteral("Line ") + QString::number(line) + QStringLiteral(" of the response file '") + file +
           QStringLiteral("' holds a control character and was skipped.");
}

QString ResponseFile::UnreadMessage(const QString &file) const
{
    if (UnreadLines.isEmpty())
        return {};
    return QStringLiteral("The list of the response file '") + file + QStringLiteral("' ends at its blank line ") +
           QString::number(EndLine) + (UnreadLines.size() == 1 ? QStringLiteral("; line ") : QStringLiteral("; lines ")) +
           LineList(UnreadLines) + QStringLiteral(" after it ") +
           (UnreadLines.size() == 1 ? QStringLiteral("was") : QStringLiteral("were")) + QStringLiteral(" not read.");
}
