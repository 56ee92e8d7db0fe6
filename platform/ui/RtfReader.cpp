/*
 * Turns RTF bytes into formatted text in a QTextDocument in one forward pass, and falls back to
 * plain text when the bytes lack the RTF prefix. Read clears the document and hands the bytes to a
 * Reader, whose Run sends each byte to the group, control or text handlers. These share one read
 * position and one current state, which braces save and restore. Decoded characters gather in
 * m_text and reach the document through Flush, which must run before the format changes or a
 * paragraph ends. Font and colour tables are gathered on the way, so they have to come before the
 * text that refers to them.
 */
#include "platform/ui/RtfReader.h"

#include "platform/values/Windows1252.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

// Deeper groups than this are read as text of the deepest one.
constexpr int MaxDepth = 256;

// Where the bytes of the current group go: into the document, nowhere, or into one of the two
// tables.
enum class Destination { Text, Skip, FontTable, ColorTable };

// What a closing brace undoes. A nested group starts with a copy of it, so a group inside a
// skipped one is skipped too. The font and colour tables are not part of it and outlive their
// groups.
struct GroupState {
    QTextCharFormat format;
    Qt::Alignment alignment = Qt::AlignLeft;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

class Reader {
public:
    // Keeps a reference to the bytes, which must outlive the reader. The 12 points set here are
    // the size of text before any \fs and after \plain.
    Reader(const QByteArray &bytes, QTextDocument &document)
        : m_in(bytes), m_cursor(&document)
    {
        m_defaultFormat.setFontPointSize(12);
    }

    void Run()
    {
        m_state.format = m_defaultFormat;
        while (m_pos < m_in.size()) {
            // The position is past c before a handler runs, so handlers start at the byte that
            // follows it.
            const char c = m_in.at(m_pos++);
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ControlSymbolOrWord();
                break;
            // Bare line breaks in RTF only wrap the source; paragraphs come from \par.
            case '\r':
            case '\n':
                break;
            default:
                Byte(c);
                break;
            }
        }
        // Text whose format never changed again is still waiting in m_text when the input ends.
        Flush();
        ApplyAlignment();
    }

private:
    void OpenGroup()
    {
        m_stack.append(m_state);
        // Groups past the limit are counted, not saved. At 300 levels, 256 states are on the stack
        // and m_overflow is 44, so the first 44 closing braces only count down and the pairing of
        // the rest still holds.
        if (m_stack.size() > MaxDepth) {
            m_stack.removeLast();
            ++m_overflow;
        }
        m_groupStart = true;
    }

    void CloseGroup()
    {
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // A closing brace with no partner is ignored.
        if (m_stack.isEmpty())
            return;
        // Stores a font whose entry ends with its group instead of a semicolon; after a semicolon
        // there is nothing left to store.
        if (m_state.destination == Destination::FontTable)
            EndFontEntry();
        const GroupState outer = m_stack.takeLast();
        // The waiting text belongs to the inner format, so it must go in before the outer one
        // returns. With equal formats the run simply goes on.
        if (outer.format != m_state.format)
            Flush();
        m_state = outer;
        m_groupStart = false;
    }

    // Reads what follows a backslash. For "\fs24 Hi" the word is "fs", the parameter 24, and the
    // one space after it is swallowed as a delimiter, so the text is "Hi".
    void ControlSymbolOrWord()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in.at(m_pos);
        if (!IsLetter(c)) {
            ++m_pos;
            // The flag is taken and cleared before the handler runs, so just the first control
            // after an opening brace can name a destination.
            const bool groupStart = m_groupStart;
            m_groupStart = false;
            ControlSymbol(c, groupStart);
            return;
        }
        QByteArray word;
        while (m_pos < m_in.size() && IsLetter(m_in.at(m_pos)) && word.size() < 32)
            word.append(m_in.at(m_pos++));
        // Letters past the 32nd are dropped, yet still consumed, so they do not show up as text.
        while (m_pos < m_in.size() && IsLetter(m_in.at(m_pos)))
            ++m_pos;
        std::optional<int> parameter;
        bool negative = false;
        if (m_pos < m_in.size() && m_in.at(m_pos) == '-') {
            negative = true;
            ++m_pos;
        }
        qint64 value = 0;
        int digits = 0;
        while (m_pos < m_in.size() && m_in.at(m_pos) >= '0' && m_in.at(m_pos) <= '9') {
            // Ten digits fit a qint64 with ease; further ones are consumed without being added, so
            // the value cannot overflow before it is clamped into int range.
            if (digits++ < 10)
                value = value * 10 + (m_in.at(m_pos) - '0');
            ++m_pos;
        }
        if (digits > 0)
            parameter = int(std::clamp<qint64>(negative ? -value : value, -1000000000, 1000000000));
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos;
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        ControlWord(word, parameter, groupStart);
    }

    void ControlSymbol(char c, bool groupStart)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Byte(c);
            break;
        case '\'':
            // The hex digits are not consumed yet; HexByte reads them from the current position.
            HexByte();
            break;
        case '~':
            Character(QChar(0x00A0));
            break;
        case '_':
            Character(QChar(0x2011));
            break;
        case '*':
            // Marks a destination that readers may ignore; here the whole group is skipped.
            if (groupStart)
                m_state.destination = Destination::Skip;
            break;
        // A backslash before a line break means \par. With "\r\n" the first byte ends the
        // paragraph and Run drops the second.
        case '\r':
        case '\n':
            Paragraph();
            break;
        default: // \- soft hyphen, \| and the rest show nothing
            break;
        }
    }

    void ControlWord(const QByteArray &word, std::optional<int> parameter, bool groupStart)
    {
        // A switch without a number is on: \b gives 1, \b0 gives 0.
        const int p = parameter.value_or(1);
        if (groupStart && SkippedDestination(word)) {
            m_state.destination = Destination::Skip;
            return;
        }
        if (word == "fonttbl") {
            m_state.destination = Destination::FontTable;
        } else if (word == "colortbl") {
            m_state.destination = Destination::ColorTable;
            m_colorEntry = ColorEntry();
        } else if (word == "par") {
            Paragraph();
        } else if (word == "line") {
            Character(QChar::LineSeparator);
        } else if (word == "tab") {
            Character(QLatin1Char('\t'));
        } else if (word == "pard") {
            m_state.alignment = Qt::AlignLeft;
        } else if (word == "ql") {
            m_state.alignment = Qt::AlignLeft;
        } else if (word == "qc") {
            m_state.alignment = Qt::AlignHCenter;
        } else if (word == "qr") {
            m_state.alignment = Qt::AlignRight;
        } else if (word == "qj") {
            m_state.alignment = Qt::AlignJustify;
        } else if (word == "plain") {
            SetFormat(m_defaultFormat);
        } else if (word == "b") {
            QTextCharFormat f = m_state.format;
            f.setFontWeight(p ? QFont::Bold : QFont::Normal);
            SetFormat(f);
        } else if (word == "i") {
            QTextCharFormat f = m_state.format;
            f.setFontItalic(p != 0);
            SetFormat(f);
        } else if (word == "ul") {
            QTextCharFormat f = m_state.format;
            f.setFontUnderline(p != 0);
            SetFormat(f);
        } else if (word == "ulnone") {
            QTextCharFormat f = m_state.format;
            f.setFontUnderline(false);
            SetFormat(f);
        } else if (word == "fs") {
            // The size is in half points, so \fs25 is 12.5 points. A missing or out of range size
            // leaves the format alone.
            if (parameter && *parameter > 0 && *parameter <= 3276) {
                QTextCharFormat f = m_state.format;
                f.setFontPointSize(*parameter / 2.0);
                SetFormat(f);
            }
        } else if (word == "f") {
            // The same word opens an entry inside the font table and selects a font elsewhere; a
            // number the table lacks keeps the current family.
            if (m_state.destination == Destination::FontTable) {
                m_fontNumber = p;
                m_fontName.clear();
            } else if (m_fonts.contains(p)) {
                QTextCharFormat f = m_state.format;
                f.setFontFamilies({m_fonts.value(p)});
                SetFormat(f);
            }
        } else if (word == "cf") {
            QTextCharFormat f = m_state.format;
            // Index 0, an index outside the table and an entry without components all return to
            // the default text colour.
            if (p > 0 && p < m_colors.size() && m_colors.at(p).isValid())
                f.setForeground(m_colors.at(p));
            else
                f.clearForeground();
            SetFormat(f);
        } else if (word == "red") {
            m_colorEntry.red = qBound(0, p, 255);
            m_colorEntry.set = true;
        } else if (word == "green") {
            m_colorEntry.green = qBound(0, p, 255);
            m_colorEntry.set = true;
        } else if (word == "blue") {
            m_colorEntry.blue = qBound(0, p, 255);
            m_colorEntry.set = true;
        } else if (word == "uc") {
            m_state.unicodeSkip = qBound(0, p, 8);
        } else if (word == "u") {
            if (parameter) {
                int code = *parameter;
                if (code < 0)
                    code += 65536;
                if (code > 0 && code < 65536)
                    Character(QChar(char16_t(code)));
                SkipFallback(m_state.unicodeSkip);
            }
        } else if (word == "bin") {
            // Raw bytes may contain braces and backslashes, so they are jumped over unread; the
            // clamp keeps the position inside the input.
            m_pos += std::clamp<qsizetype>(p, 0, m_in.size() - m_pos);
        } else if (word == "emdash") {
            Character(QChar(0x2014));
        } else if (word == "endash") {
            Character(QChar(0x2013));
        } else if (word == "bullet") {
            Character(QChar(0x2022));
        } else if (word == "lquote") {
            Character(QChar(0x2018));
        } else if (word == "rquote") {
            Character(QChar(0x2019));
        } else if (word == "ldblquote") {
            Character(QChar(0x201C));
        } else if (word == "rdblquote") {
            Character(QChar(0x201D));
        }
    }

    static bool SkippedDestination(const QByteArray &word)
    {
        static const QList<QByteArray> skipped{"info",    "stylesheet", "pict",    "object",  "header",
                                               "headerl", "headerr",    "headerf", "footer",  "footerl",
                                               "footerr", "footerf",    "footnote", "fldinst", "themedata",
                                               "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
                                               "listtable", "listoverridetable", "rsidtbl", "generator"};
        return skipped.contains(word);
    }

    void SkipFallback(int count)
    {
        while (count > 0 && m_pos < m_in.size()) {
            const char c = m_in.at(m_pos);
            if (c == '{' || c == '}')
                return;
            if (c == '\\') {
                if (m_pos + 1 < m_in.size() && m_in.at(m_pos + 1) == '\'') {
                    m_pos = std::min<qsizetype>(m_in.size(), m_pos + 4);
                } else {
                    return; // a control word ends the fallback text
                }
            } else {
                ++m_pos;
            }
            --count;
        }
    }

    void HexByte()
    {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_pos < m_in.size()) {
            const char c = m_in.at(m_pos);
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                break;
            value = value * 16 + d;
            ++digits;
            ++m_pos;
        }
        // Goes through Byte so that the destination decides: \'e9 is 233, an é in text or in a
        // font name.
        if (digits > 0)
            Byte(char(value));
    }

    void Byte(char c)
    {
        switch (m_state.destination) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            if (c == ';')
                EndFontEntry();
            else
                m_fontName.append(c);
            return;
        case Destination::ColorTable:
            // A semicolon ends an entry, even an empty one, to keep the indexes right:
            // ";\red255\green0\blue0;" puts an invalid colour at 0 and red at 1.
            if (c == ';') {
                m_colors.append(m_colorEntry.set ? QColor(m_colorEntry.red, m_colorEntry.green, m_colorEntry.blue)
                                                 : QColor());
                m_colorEntry = ColorEntry();
            }
            return;
        case Destination::Text:
            // Windows-1252 has one byte per character, so bytes can be decoded singly.
            m_text.append(DecodeWindows1252(QByteArray(1, c)));
            return;
        }
    }

    void Character(QChar c)
    {
        if (m_state.destination == Destination::Text)
            m_text.append(c);
    }

    void EndFontEntry()
    {
        if (m_fontNumber >= 0) {
            const QString name = DecodeWindows1252(m_fontName).trimmed();
            // The first name given to a font number stays.
            if (!name.isEmpty() && !m_fonts.contains(m_fontNumber))
                m_fonts.insert(m_fontNumber, name);
        }
        m_fontNumber = -1;
        m_fontName.clear();
    }

    void SetFormat(const QTextCharFormat &format)
    {
        if (format == m_state.format)
            return;
        // m_text holds text of a single format, so it is written out under the old one first.
        Flush();
        m_state.format = format;
    }

    void Flush()
    {
        if (m_text.isEmpty())
            return;
        m_cursor.insertText(m_text, m_state.format);
        m_text.clear();
    }

    void ApplyAlignment()
    {
        QTextBlockFormat block = m_cursor.blockFormat();
        block.setAlignment(m_state.alignment);
        m_cursor.setBlockFormat(block);
    }

    void Paragraph()
    {
        if (m_state.destination != Destination::Text)
            return;
        // The text and alignment must reach the current block before insertBlock moves the cursor
        // to the next.
        Flush();
        ApplyAlignment();
        m_cursor.insertBlock(m_cursor.blockFormat(), m_state.format);
    }

    // Compares ASCII ranges, so the locale plays no part and bytes above 127 are not letters.
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    struct ColorEntry {
        int red = 0, green = 0, blue = 0;
        // Tells an entry with components from an empty one, which would otherwise read as black.
        bool set = false;
    };

    const QByteArray &m_in;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    QTextCharFormat m_defaultFormat;
    GroupState m_state;
    QList<GroupState> m_stack;
    int m_overflow = 0;
    bool m_groupStart = false;
    QString m_text;
    QHash<int, QString> m_fonts;
    int m_fontNumber = -1;
    QByteArray m_fontName;
    QList<QColor> m_colors;
    ColorEntry m_colorEntry;
};

} // namespace

namespace RtfReader {

bool IsRtf(const QByteArray &bytes) { return bytes.startsWith("{\\rtf"); }

void Read(const QByteArray &bytes, QTextDocument &document)
{
    document.clear();
    if (!IsRtf(bytes)) {
        QString text = DecodeWindows1252(bytes);
        // Pairs go first; replacing lone "\r" first would turn one "\r\n" into two line breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        document.setPlainText(text);
        return;
    }
    Reader(bytes, document).Run();
}

} // namespace RtfReader
