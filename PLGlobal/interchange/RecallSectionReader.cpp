#include "PLGlobal/interchange/RecallSectionReader.h"

#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <limits>

namespace {

// Entities and boxes are counted in 16 bits.
constexpr int kMaxCount = std::numeric_limits<std::int16_t>::max();

// Ends a box value: after a number box and after any other box.
const QString kNumberEnd = QStringLiteral(" \\*");

bool HasTag(const QString &line, const QString &tag)
{
    return line.startsWith(tag, Qt::CaseInsensitive);
}

bool IsNumber(const QString &text)
{
    return !text.isEmpty() && IsNumeric(Variant(text));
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
        entity.Form = CInt(Variant(ParseRecallTag(line)));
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
        if (HasTag(current, EntityTag))
            Guarded([&] { entity.Entity = CLng(Variant(value)); });
        else if (HasTag(current, SheetTag))
            Guarded([&] { entity.Sheet = CInt(Variant(value)); });
        else if (HasTag(current, ParentFormTag))
            Guarded([&] { entity.ParentForm = CLng(Variant(value)); });
        else if (HasTag(current, ParentEntityTag))
            Guarded([&] { entity.ParentEntity = CLng(Variant(value)); });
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
    const qsizetype blank = token.indexOf(QLatin1Char(' '));
    bool paragraph = false;
    if (blank >= 0) {
        const qsizetype lead = token.indexOf(QLatin1String(" P"), 0, Qt::CaseInsensitive);
        const QString head = lead < 0 ? token : token.left(lead);
        if (IsNumber(head) || m_boxFlag) {
            paragraph = true;
            box = head;
            const QString after = lead < 0 ? QString() : token.mid(lead + 2).trimmed();
            const qint32 length = CLng(Variant(after.section(QLatin1Char(' '), 0, 0)));
            value = ReadParagraph(length);
            // The end mark of a text box closes the paragraph's last line.
            if (!IsNumber(box) && value.endsWith(RecallFormat::TextBoxMarker))
                value.chop(RecallFormat::TextBoxMarker.size());
        } else {
            // The first box line of the file has a single blank: so do all.
            m_delimiter = QStringLiteral(" ");
            box = token.left(blank);
            rest = token.mid(blank + 1);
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
