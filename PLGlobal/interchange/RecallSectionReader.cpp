#include "PLGlobal/interchange/RecallSectionReader.h"

#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Entities and boxes are counted in 16 bits.
constexpr int kMaxCount = std::numeric_limits<std::int16_t>::max();

// Ends a box value: after a number box and after any other box.
const QString kNumberEnd = QStringLiteral(" \\*");

bool HasTag(const QString &line, const QString &tag)
{
    return line.startsWith(tag, Qt::CaseInsensitive);
}

// A number as the file writes one.
bool IsNumber(const QString &text)
{
    DecimalText number;
    return ParseFileNumber(text, number);
}

// A box as a box line writes it: one word, no blank, tab or other space.
bool IsBox(const QString &text)
{
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || c.isNull(); });
}

// The length of a paragraph line, from what follows its box and blank:
// "P" (or "p"), blanks, then the length up to the next blank (" P " 9);
// none when the text is not so written.
std::optional<QString> ParagraphLength(const QString &afterBox)
{
    if (!afterBox.startsWith(QLatin1Char('P'), Qt::CaseInsensitive))
        return std::nullopt;
    qsizetype from = 1;
    while (from < afterBox.size() && afterBox.at(from) == QLatin1Char(' '))
        ++from;
    if (from == 1)
        return std::nullopt;
    const qsizetype end = afterBox.indexOf(QLatin1Char(' '), from);
    const QString length = afterBox.mid(from, end < 0 ? -1 : end - from);
    return IsBox(length) ? std::optional<QString>(length) : std::nullopt;
}

// A line's text as a message shows it: long lines cut.
QString Shown(const QString &line)
{
    return line.size() > 40 ? line.left(40) + QStringLiteral("...") : line;
}

} // namespace

QString RecallSectionReader::ParseRecallTag(const QString &line)
{
    qsizetype from = 0;
    if (line.startsWith(QLatin1Char('\\')))
        from = 2;
    else if (line.startsWith(RecallFormat::BoxLead))
        from = 1;
    else
        return QString();
    const qsizetype end = line.indexOf(QLatin1Char('\\'), from);
    return end < 0 ? line.mid(from) : line.mid(from, end - from);
}

template <typename Step>
void RecallSectionReader::Guarded(Step &&step)
{
    try {
        step();
    } catch (const VbError &error) {
        if (onError && !onError(error))
            throw Stopped{};
    }
}

void RecallSectionReader::ReadRecallSection(QString &line)
{
    using namespace RecallFormat;
    RecallEntity entity;
    bool started = false;
    Guarded([&] {
        if (m_entities.size() >= kMaxCount)
            RaiseOverflow();
        entity.Form = std::int16_t(TagNumber(line, QStringLiteral("a section"), kMaxCount));
        started = true;
    });
    if (!started) {
        // The section line is skipped; its other lines are not read as a section.
        if (!m_text.AtEnd())
            line = m_text.ReadLine();
        return;
    }

    // Header lines, up to the first box line.
    QString current;
    bool inBoxes = false;
    while (!m_text.AtEnd()) {
        current = m_text.ReadLine();
        const QString value = ParseRecallTag(current);
        constexpr qint64 kLongMax = std::numeric_limits<std::int32_t>::max();
        if (HasTag(current, EntityTag))
            Guarded([&] { entity.Entity = std::int32_t(TagNumber(current, QStringLiteral("an entity"), kLongMax)); });
        else if (HasTag(current, SheetTag))
            Guarded([&] { entity.Sheet = std::int16_t(TagNumber(current, QStringLiteral("a sheet"), kMaxCount)); });
        else if (HasTag(current, ParentFormTag))
            Guarded([&] { entity.ParentForm = std::int32_t(TagNumber(current, QStringLiteral("a parent form"), kLongMax)); });
        else if (HasTag(current, ParentEntityTag))
            Guarded([&] {
                entity.ParentEntity = std::int32_t(TagNumber(current, QStringLiteral("a parent entity"), kLongMax));
            });
        else if (HasTag(current, FormTag)) {
            // A section without box lines.
            m_entities.append(entity);
            line = current;
            return;
        } else if (HasTag(current, OfficeGroupTag))
            m_officeGroupId = value;
        else if (HasTag(current, ClientIdTag))
            m_clientId = value;
        else if (current.startsWith(BoxLead)) {
            inBoxes = true;
            break;
        } else if (current.trimmed() == EndLine)
            m_endLineRead = true;
    }

    // Box lines, up to the next line that begins with a backslash.
    while (inBoxes) {
        if (current.startsWith(QLatin1Char('\\')))
            break;
        if (current.startsWith(BoxLead))
            Guarded([&] { ReadBoxLine(entity, current); });
        if (m_text.AtEnd())
            break;
        current = m_text.ReadLine();
    }
    m_entities.append(entity);
    line = current;
}

qint64 RecallSectionReader::TagNumber(const QString &line, const QString &kind, qint64 max) const
{
    try {
        return FileWholeNumber(ParseRecallTag(line), -max - 1, max);
    } catch (const VbError &error) {
        throw VbError(error.number(),
                      QStringLiteral("Line %1 of the file, \"%2\", is %3 line whose number is %4.")
                          .arg(m_text.LineNumber())
                          .arg(Shown(line), kind,
                               error.number() == 6 ? QStringLiteral("too large")
                                                   : QStringLiteral("no whole number as the file writes one")));
    }
}

// A box line is split into its box and its value, or it is kept aside
// with its number (the entity is then not imported): a box, the delimiter
// and the value ("." 12 "  " 1500); a paragraph's box and length ("." 30
// " P " 9); or, as the file's first box line, a box, one blank and the
// value (no two blanks in the line), which makes one blank the delimiter
// of the whole file.
void RecallSectionReader::ReadBoxLine(RecallEntity &entity, const QString &line)
{
    if (entity.Boxes.size() >= kMaxCount)
        RaiseOverflow();
    QString token, rest;
    const qsizetype at = line.indexOf(m_delimiter);
    if (at >= 0) {
        token = line.mid(1, at - 1);
        rest = line.mid(at + m_delimiter.size());
    } else {
        token = line.mid(1);
    }

    QString box = token;
    QString value;
    bool paragraph = false;
    if (!IsBox(token)) {
        // The token's first word and what follows its blank.
        const qsizetype blank = token.indexOf(QLatin1Char(' '));
        const QString first = blank < 0 ? QString() : token.left(blank);
        const QString after = blank < 0 ? QString() : token.mid(blank + 1);
        const std::optional<QString> length = ParagraphLength(after);
        qint64 paragraphLength = -1;
        if (IsBox(first) && length && (IsNumber(first) || m_boxFlag)) {
            try {
                paragraphLength = FileWholeNumber(*length, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
            } catch (const VbError &) {
            }
        }
        if (paragraphLength >= 0) {
            paragraph = true;
            box = first;
            value = ReadParagraph(qint32(paragraphLength));
            // The end mark of a text box closes the paragraph's last line.
            if (!IsNumber(box) && value.endsWith(RecallFormat::TextBoxMarker))
                value.chop(RecallFormat::TextBoxMarker.size());
        } else if (!m_boxFlag && at < 0 && IsBox(first) && !(length && IsNumber(first))) {
            // The first box line of the file has a single blank: so do all.
            m_delimiter = QStringLiteral(" ");
            box = first;
            rest = after;
        } else {
            entity.UnreadLines.append({m_text.LineNumber(), line});
            return;
        }
    }
    if (!paragraph) {
        const QString &end = IsNumber(box) ? kNumberEnd : RecallFormat::TextBoxMarker;
        const qsizetype mark = rest.indexOf(end);
        value = mark < 0 ? rest : rest.left(mark);
    }
    entity.Boxes << box;
    entity.Values << value;
    m_boxFlag = true;
}

// The lines of a paragraph, each after CR LF. The length on the box line is
// the text's own length less one: the whole text is read, also a last line
// of one character or none. The end of the file ends a paragraph.
QString RecallSectionReader::ReadParagraph(qint32 length)
{
    const qint64 whole = qint64(length) + 1 + RecallFormat::CrLf.size();
    QString value;
    while (value.size() < whole && !m_text.AtEnd())
        value += RecallFormat::CrLf + m_text.ReadLine();
    return value;
}
