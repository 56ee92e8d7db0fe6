// The client's notes as pages of the notes form: box 30 of form 240, at
// most 50 lines a page unless one note needs more.

#include "PLGlobal/interchange/RecallWriter.h"

#include "PLGlobal/interchange/ImageValueCodec.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "PLGlobal/interchange/RecallOutput.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

using namespace RecallFormat;

namespace {

constexpr int kNoteWidth = 66;
constexpr int kPageLines = 50;
constexpr int kSeparatorLines = 3;
const QString kIndent = QStringLiteral("    ");
const QString kSeparator = CrLf + CrLf + QString(kNoteWidth + 4, QLatin1Char('_')) + CrLf + CrLf;

} // namespace

int WrapNoteText(QString &text)
{
    if (!text.contains(CrLf) && text.size() < kNoteWidth) {
        text = kIndent + text;
        return 1;
    }
    // One pass: the next line end and the next space past a line's width
    // are each looked for again only once the line start has passed them.
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype p = 0;
    qsizetype lineEnd = text.indexOf(CrLf);
    qsizetype beyond = text.indexOf(QLatin1Char(' '), kNoteWidth);
    while (p < n) {
        if (lineEnd >= 0 && lineEnd < p)
            lineEnd = text.indexOf(CrLf, p);
        if (lineEnd >= 0 && lineEnd - p <= kNoteWidth) {
            lines << text.mid(p, lineEnd - p);
            p = lineEnd + 2;
            continue;
        }
        // The last space within the width, and the first one past it.
        const qsizetype inWidth = QStringView(text).mid(p, kNoteWidth).lastIndexOf(QLatin1Char(' '));
        const qsizetype candidate = inWidth < 0 ? -1 : p + inWidth;
        if (beyond >= 0 && beyond < p + kNoteWidth)
            beyond = text.indexOf(QLatin1Char(' '), p + kNoteWidth);
        if (beyond < 0) {
            // No further space: the rest is the last line as it stands.
            lines << text.mid(p);
            break;
        }
        if (candidate < 0) {
            // A word longer than a line: cut it at the width.
            lines << text.mid(p, kNoteWidth);
            p += kNoteWidth;
            continue;
        }
        lines << text.mid(p, candidate - p);
        p = candidate + 1;
    }
    text = kIndent + lines.join(CrLf + kIndent);
    return 1 + int(text.count(CrLf));
}

void RecallWriter::WriteRecallNotes()
{
    // Notes sections are numbered on their own from 1: first those a recall
    // file brought (kept as other data of the notes form), then the notes.
    std::int16_t page = 1;
    QList<std::int32_t> entities;
    auto recalled = m_database.OpenRecordset(
        QStringLiteral("SELECT DISTINCT [Entity] FROM [Other Data] WHERE [Form] = ") + QString::number(NotesForm) +
            QStringLiteral(" ORDER BY [Entity]"),
        dbOpenSnapshot);
    for (; !recalled->Eof(); recalled->MoveNext()) {
        const Variant value = recalled->value(0);
        const std::int32_t entity = value.isNull() || CLng(value) == 0 ? 1 : CLng(value);
        if (!entities.contains(entity))
            entities << entity;
    }
    recalled->Close();
    for (const std::int32_t entity : entities) {
        SheetList sheets;
        std::int16_t sheetIndex = 0;
        WriteRecallOtherData(sheets, NotesForm, entity, sheetIndex);
        WriteSheets(sheets, NotesForm, entity, page, 0, 0);
    }

    QString pageText;
    int pageLines = 0;
    auto writePage = [&] {
        WriteRecallEntityHeader(NotesForm, 1, page, 0, 0);
        m_output.Write(BoxLine(QLatin1Char('0') + NotesBox, ParagraphValue(pageText)));
    };
    auto notes = m_database.OpenRecordset(QStringLiteral("SELECT * FROM [Notes] ORDER BY [Category #],[Panel #],"
                                                         "[Primary Repeater #],[Detail #],[Secondary Repeater #]"),
                                          dbOpenForwardOnly);
    for (; !notes->Eof(); notes->MoveNext()) {
        QString text = ImageValueCodec::ImageValueText(notes->value(QStringLiteral("Notes")));
        int blockLines = WrapNoteText(text) + 2;
        QString block = ImageValueCodec::ImageValueText(notes->value(QStringLiteral("Caption"))) + CrLf;
        const QString currency = ImageValueCodec::ImageValueText(notes->value(QStringLiteral("Currency")));
        if (!currency.isEmpty()) {
            block += QStringLiteral("Currency Type: ") + currency + CrLf;
            ++blockLines;
        }
        block += CrLf + text;

        const int limit = pageText.isEmpty() ? kPageLines : kPageLines - kSeparatorLines;
        if (!pageText.isEmpty() && pageLines + blockLines > limit) {
            writePage();
            ++page;
            pageText = block;
            pageLines = blockLines;
        } else if (pageText.isEmpty()) {
            pageText = block;
            pageLines = blockLines;
        } else {
            pageText += kSeparator + block;
            pageLines += blockLines + kSeparatorLines;
        }
    }
    notes->Close();
    if (!pageText.isEmpty())
        writePage();
}
