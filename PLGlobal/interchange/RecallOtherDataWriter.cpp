// The loose box values of [Other Data] and the paragraph texts of
// [Paragraphs], added to the sheets of a form entity.

#include "PLGlobal/interchange/RecallWriter.h"

#include "PLGlobal/interchange/ImageValueCodec.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "platform/dao/Database.h"
#include "platform/values/VbFunctions.h"

#include <QSet>

// Adds to sheets that may already hold values. sheetIndex comes in as the last sheet used and goes
// out as the last one reached; each change of the stored sheet number moves it on by one. Starting
// from 0, stored sheets 3, 3 and 7 become 1, 1 and 2, while for SheetKeepingForm they stay 3, 3
// and 7.
void RecallWriter::WriteRecallOtherData(SheetList &sheets, int formNumber, std::int32_t entity, std::int16_t &sheetIndex)
{
    QString sql = QStringLiteral("SELECT * FROM [Other Data] WHERE [Form] = ") + QString::number(formNumber);
    // Entity 0 sets no filter and takes the form's rows of every entity. The order matters because
    // a new sheet is told only by comparison with the row before.
    if (entity != 0)
        sql += QStringLiteral(" AND [Entity] = ") + QString::number(entity) + QStringLiteral(" ORDER BY [Sheet]");
    auto rows = m_database.OpenRecordset(sql, dbOpenSnapshot);
    Variant current(-1);
    QSet<QString> ownBoxes; // sheet and box of the values added here
    for (; !rows->Eof(); rows->MoveNext()) {
        const Variant rowSheet = rows->value(QStringLiteral("Sheet"));
        if (!rowSheet.isNull() && CDbl(rowSheet) != CDbl(current)) {
            current = rowSheet;
            ++sheetIndex;
            if (formNumber == RecallFormat::SheetKeepingForm && CDbl(rowSheet) != sheetIndex)
                sheetIndex = CInt(rowSheet);
            if (sheetIndex > LastSheet(sheets))
                SheetAt(sheets, sheetIndex);
        }
        const QString box = ImageValueCodec::ImageValueText(rows->value(QStringLiteral("Box")));
        const QString value = ImageValueCodec::ImageValueText(rows->value(QStringLiteral("Value")));
        // A value the form's own tables hold is not overridden by a loose one.
        const QString held = QString::number(sheetIndex) + QLatin1Char(':') + RecallFormat::BoxKey(box).toCaseFolded();
        // HoldsBox alone cannot tell a value of the form's tables from one added by an earlier row
        // here. The set makes that difference, so a box that occurs twice in [Other Data] is added
        // twice. The sheet number in the key keeps the same box on two sheets apart.
        if (!ownBoxes.contains(held) && SheetAt(sheets, sheetIndex).HoldsBox(box))
            continue;
        ownBoxes.insert(held);
        // "p~" stands in the row in place of a text kept in [Paragraphs]. The text is looked up by
        // the row's own entity and stored sheet number, not by sheetIndex, which may have been
        // renumbered.
        if (value.compare(QLatin1String("p~"), Qt::CaseInsensitive) == 0) {
            const Variant rowEntity = rows->value(QStringLiteral("Entity"));
            const QString paragraph = GetParagraphText(formNumber, rowEntity.isNull() ? 0 : CLng(rowEntity),
                                                       rowSheet.isNull() ? 0 : CInt(rowSheet), box);
            SheetAt(sheets, sheetIndex).AddBoxValue(box, paragraph, false);
        } else if (!value.trimmed().isEmpty()) {
            SheetAt(sheets, sheetIndex).AddBoxValue(box, value, false);
        }
    }
    rows->Close();
}

// Gives the first matching paragraph, decoded and then put into the form of a box value, or an
// empty string when there is none. The Entity column is recognized only as the second column of
// the table. The box is text and goes in as a parameter; the numbers are written into the query.
QString RecallWriter::GetParagraphText(int form, std::int32_t entity, int sheet, const QString &box)
{
    // The tables of older clients have no Entity column.
    const bool byEntity =
        m_database.TableDefs(QStringLiteral("Paragraphs")).Fields(1).Name().compare(QLatin1String("Entity"),
                                                                                     Qt::CaseInsensitive) == 0;
    QString sql = QStringLiteral("SELECT * FROM [Paragraphs] WHERE [Form] = ") + QString::number(form);
    if (byEntity)
        sql += QStringLiteral(" AND [Entity] = ") + QString::number(entity);
    sql += QStringLiteral(" AND [Sheet] = ") + QString::number(sheet) + QStringLiteral(" AND [Box] = ?");
    auto rows = m_database.OpenRecordset(sql, dbOpenSnapshot, {Variant(box)});
    QString result;
    if (!rows->Eof()) {
        QString text = ImageValueCodec::ImageValueText(rows->value(QStringLiteral("Paragraph")));
        ImageValueCodec::DecodeImageValue(text);
        result = RecallFormat::ParagraphValue(text);
    }
    rows->Close();
    return result;
}
