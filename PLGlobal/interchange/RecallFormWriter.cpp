// The sections of one entity of a form, from its table rows, its other
// data, its state facts and the processing boxes of a few forms.

#include "PLGlobal/interchange/RecallWriter.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/interchange/ImageValueCodec.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "PLGlobal/interchange/RecallOutput.h"
#include "platform/dao/Database.h"
#include "platform/dao/SqlQuote.h"
#include "platform/values/VbFunctions.h"

#include <optional>

using namespace RecallFormat;

namespace {

// The boxes of form 101 that open each of its sections.
const QString kForm101Order = QStringLiteral("30,70,123,132,141");

bool IsTrue(const Variant &value)
{
    return !value.isNull() && CBool(value);
}

} // namespace

RecallWriter::RecallWriter(CClientData &store, Database &database, RecallOutput &output)
    : m_store(store), m_database(database), m_output(output), m_officeGroupId(store.CachedOfficeGroupID()),
      m_clientId(store.CachedClientID())
{
}

// Leaves sheet as it is: the caller counts it up once the section is written.
void RecallWriter::WriteRecallEntityHeader(int form, std::int32_t entity, int sheet, std::int32_t parentForm,
                                           std::int32_t parentEntity)
{
    m_output.Write(EntityHeader(form, entity, sheet, parentForm, parentEntity, m_officeGroupId, m_clientId));
}

// Collects the entity's boxes on sheets in memory, first from its table rows, then from the three
// further sources, and only then writes. An empty tableName skips the rows. The entity and the
// parent numbers are written back as used in the header, and sheet moves on by the number of
// sections written.
void RecallWriter::WriteFormEntity(const QString &tableName, int formNumber, QVector<FormInfoEntry> &formInfo,
                                   std::int16_t &sheet, std::int32_t &entity, std::int32_t &parentForm,
                                   std::int32_t &parentEntity)
{
    // A failing step is reported and the next one runs.
    auto guarded = [&](int line, auto &&step) {
        // Only the step that failed is cut short; the code after it has to cope with what the step
        // left unset, as the loop below does with an empty rows pointer. The line numbers are step
        // marks for the report.
        try {
            step();
        } catch (const VbError &error) {
            Utility::BusyCursor(3);
            ReportProcedureError(QStringLiteral("An error occurred while processing table ") + tableName +
                                     QLatin1Char('.'),
                                 QStringLiteral("WriteFormEntity @ line # ") + QString::number(line), error);
            Utility::BusyCursor(2);
        }
    };

    SheetList sheets;
    if (!tableName.isEmpty()) {
        const QString table = SqlQuoteName(tableName);
        QString sql = QStringLiteral("SELECT * FROM ") + table;
        // The number of columns before the first box value: 5 in a child table, 3 with an entity
        // of its own, 2 when the whole table is one entity. A wrong count would shift each value
        // to a neighbouring box.
        int keyCount = 2;
        if (parentForm > 0) {
            sql += QStringLiteral(" WHERE ") + table + QStringLiteral(".[Parent Form] = ") +
                   QString::number(parentForm) + QStringLiteral(" AND ") + table +
                   QStringLiteral(".[Parent Entity] = ") + QString::number(parentEntity);
            keyCount = 5;
        } else {
            parentForm = TopParentForm;
            parentEntity = TopParentEntity;
            if (entity > 0) {
                sql += QStringLiteral(" WHERE ") + table + QStringLiteral(".[Entity] = ") + QString::number(entity);
                keyCount = 3;
            } else {
                entity = 1;
            }
        }
        // Rows are dealt out to sheets in the order read, so the sort decides which sheet or line
        // a row lands on.
        if (formNumber == 131 || formNumber == 133)
            sql += QStringLiteral(" ORDER BY [ID]");
        else if (formNumber < 101 || formNumber > 999)
            sql += QStringLiteral(" ORDER BY [Group ID]");
        else
            sql += QStringLiteral(" ORDER BY [Sort ID]");

        // The caller passes the same formInfo for each entity of a form. Without the reset, the
        // second entity's rows would go on counting where the first one's two rows left off, on
        // sheet 3.
        for (FormInfoEntry &entry : formInfo)
            entry.RowsPlaced = 0;
        std::shared_ptr<Recordset> rows;
        guarded(10, [&] { rows = m_database.OpenRecordset(sql, dbOpenSnapshot); });
        // Rows the import copied from the intangibles forms go out as those
        // forms' rows (the split passes rebuilt them there).
        QString copiedMark;
        if (tableName.compare(QLatin1String("Form 152"), Qt::CaseInsensitive) == 0)
            copiedMark = QStringLiteral("Came From 157");
        else if (tableName.compare(QLatin1String("Form 153"), Qt::CaseInsensitive) == 0)
            copiedMark = QStringLiteral("Came From 158");
        const bool benefits = tableName.compare(QLatin1String("Form 190"), Qt::CaseInsensitive) == 0;
        // Empty until the first marked row is met; the answer of CheckSocSec is then kept for the
        // rest of the rows.
        std::optional<bool> allFromForm291;
        for (; rows && !rows->Eof(); rows->MoveNext()) {
            bool skip = false;
            guarded(20, [&] {
                if (!copiedMark.isEmpty() && IsTrue(rows->value(copiedMark)))
                    skip = true;
                else if (benefits && IsTrue(rows->value(QStringLiteral("Came From 291")))) {
                    if (!allFromForm291)
                        allFromForm291 = m_store.CheckSocSec();
                    skip = *allFromForm291;
                }
            });
            if (skip)
                continue;
            Variant groupId;
            guarded(30, [&] { groupId = rows->value(QStringLiteral("Group ID")); });
            if (groupId.isNull() || groupId.isEmpty())
                continue;
            const std::int32_t id = CLng(groupId);
            // Index 0 is the placeholder the callers put in. A row whose group is not found in
            // formInfo is passed over.
            int first = 1;
            while (first < formInfo.size() && formInfo[first].GroupID != id)
                ++first;
            if (first >= formInfo.size())
                continue;

            // An entry with a caption puts every row on a sheet of its own;
            // the lines of a repeated group fill one sheet line by line.
            int chosen = first;
            if (formInfo[first].Caption.isEmpty()) {
                // The first line leads, and a row goes to the next line that is behind it. With
                // three lines, rows 1 to 3 fill them and make sheet 1; for row 4 all counts are 1,
                // so it stays on the first line and opens sheet 2. The search needs the lines of
                // one group to stand next to each other.
                const int placed = formInfo[first].RowsPlaced;
                for (int line = first + 1; line < formInfo.size() && formInfo[line].GroupID == id; ++line) {
                    if (formInfo[line].RowsPlaced < placed) {
                        chosen = line;
                        break;
                    }
                }
            }
            FormInfoEntry &entry = formInfo[chosen];
            const int sheetNumber = ++entry.RowsPlaced;

            QString boxes = entry.BoxNumbers;
            // The index k counts empty places too, which keeps boxes and columns in step. For
            // "30,,40" with keyCount 3, box 30 reads column 3 and box 40 column 5. The loop ends
            // because SplitAtDelimiter takes the front piece off boxes.
            for (int k = 0; !boxes.isEmpty(); ++k) {
                const QString box = StringUtilities::SplitAtDelimiter(boxes, QStringLiteral(","));
                if (box.isEmpty())
                    continue;
                guarded(40, [&] {
                    const Variant value = rows->value(keyCount + k);
                    const QString text = ImageValueCodec::ImageValueText(value);
                    if (text.trimmed().isEmpty())
                        return;
                    SheetAt(sheets, sheetNumber).AddBoxValue(box, text, false);
                });
            }
            // An empty row that would open a new sheet gives its line back.
            if (LastSheet(sheets) < sheetNumber)
                --entry.RowsPlaced;
        }
        if (rows)
            rows->Close();
    }

    // Forms without a table arrive with 0. The other data step and the header both take the
    // entity, so it has to be settled before them.
    if (entity == 0)
        entity = 1;
    guarded(50, [&] {
        std::int16_t sheetIndex = 0;
        WriteRecallOtherData(sheets, formNumber, entity, sheetIndex);
    });
    guarded(60, [&] { WriteRecallStateInfo(sheets, formNumber); });
    guarded(70, [&] { AddProcessingBoxes(sheets, formNumber); });
    // Not guarded: an error while writing goes up to the caller instead of being reported here and
    // passed over.
    WriteSheets(sheets, formNumber, entity, sheet, parentForm, parentEntity);
}

void RecallWriter::AddProcessingBoxes(SheetList &sheets, int formNumber)
{
    if (formNumber != 102 && formNumber != 236 && formNumber != 491)
        return;
    const CProcessingInfo *info = m_store.ProcessingInfo.get();
    if (!info)
        return;
    auto add = [&](const char *box, const QString &value) { SheetAt(sheets, 1).AddBoxValue(QLatin1String(box), value, false); };
    switch (formNumber) {
    case 102:
        if (info->SuppressStateReturn)
            add("44", QStringLiteral("Y"));
        break;
    case 236:
        add("298", m_store.RecallStatusCode());
        if (!info->DCN.isEmpty() && info->FileFederalELF) {
            const QString address = CompressionLibrary::GetLocalIP();
            if (!address.isEmpty())
                add("44", address);
            // Joins characters 4 to 9 and 11 to 15, leaving out the tenth: ABCDEFGHIJKLMNO gives
            // DEFGHIKLMNO. A shorter text gives a shorter value, since mid returns what is there.
            add("40", info->DCN.mid(3, 6) + info->DCN.mid(10, 5));
        }
        break;
    case 491:
        if (info->FileFederalELF)
            add("30", QStringLiteral("1"));
        if (info->FileStateELF)
            add("33", QStringLiteral("Y"));
        break;
    }
}

void RecallWriter::WriteSheets(SheetList &sheets, int formNumber, std::int32_t entity, std::int16_t &sheet,
                               std::int32_t parentForm, std::int32_t parentEntity)
{
    const int last = LastSheet(sheets);
    for (int n = 1; n <= last; ++n) {
        CSheet *page = sheets[size_t(n)].get();
        if (!page)
            continue;
        // Done at the end, when all sources have added their boxes, because the length of the
        // finished text goes in front of it.
        if (formNumber == 323) {
            const QString text = page->BoxValue(QStringLiteral("90"));
            if (!text.isEmpty())
                page->SetBoxValue(QStringLiteral("90"), ParagraphValue(text));
        }
        // Pages without boxes use up no number. With sheet at 7 and only pages 1 and 3 filled,
        // they go out as 7 and 8.
        if (page->BoxCount() == 0)
            continue;
        WriteRecallEntityHeader(formNumber, entity, sheet, parentForm, parentEntity);
        m_output.Write(formNumber == 101 ? page->OrderedData(kForm101Order) : page->Data());
        ++sheet;
    }
}
