// The K-1s as recall forms: a "K-1" row as forms 271 to 273, a 1065 as form
// 185, an 1120S as form 120 and a 1041 as form 140, with the boxes that
// [K-1 Form Info] names for each field.

#include "PLGlobal/interchange/RecallWriter.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/interchange/ImageValueCodec.h"
#include "PLGlobal/interchange/RecallFormat.h"
#include "PLGlobal/interchange/RecallOutput.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <optional>

using namespace RecallFormat;

namespace {

// The recall forms and the box column family of a K-1 row.
struct K1Layout {
    // Written in this order. 271 has to come first, because it carries the code in box 30, and the
    // import of 272 and 273 reads the code from the [K-1 Data] row that 271 created.
    QList<int> forms;
    // Start of the column names in [K-1 Form Info]: "1065" leads to [1065 Box] and [1065 Box - P].
    QString family; // "K-1 1065", "1065", ...
};

// Compares without regard to case. A "K-1" row whose code is neither P nor S, an empty code
// included, takes the 1041 boxes, the same choice WriteK1Entity makes on import. A source form
// other than these four gives no layout, and WriteK1 passes over the row.
std::optional<K1Layout> LayoutOf(const QString &sourceForm, const QString &code)
{
    auto is = [](const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
    if (is(sourceForm, "K-1"))
        return K1Layout{{271, 272, 273},
                        QStringLiteral("K-1 ") + (is(code, "P")   ? QStringLiteral("1065")
                                                  : is(code, "S") ? QStringLiteral("1120S")
                                                                  : QStringLiteral("1041"))};
    if (is(sourceForm, "1065"))
        return K1Layout{{185}, QStringLiteral("1065")};
    if (is(sourceForm, "1120S"))
        return K1Layout{{120}, QStringLiteral("1120S")};
    if (is(sourceForm, "1041"))
        return K1Layout{{140}, QStringLiteral("1041")};
    return std::nullopt;
}

} // namespace

// Builds the sheets of each form of a K-1 in memory first, from the K-1's own fields and then from
// its other data, and writes them once the form is complete. The caller's sheet number runs on
// through all K-1s and goes up by one for each section written, so it counts sections and not the
// sheets of one K-1.
void RecallWriter::WriteK1(std::int16_t &sheet)
{
    // The left join keeps a K-1 that has no row in [K-1 Data2]; the fields from there are then
    // null and are left out below. Both tables have an Entity column, so it is read by its
    // qualified name.
    auto k1s = m_database.OpenRecordset(
        QStringLiteral("SELECT * FROM [K-1 Data] LEFT JOIN [K-1 Data2] ON [K-1 Data].Entity = [K-1 Data2].Entity"),
        dbOpenForwardOnly);
    for (; !k1s->Eof(); k1s->MoveNext()) {
        std::int32_t entity = 0;
        // Declared outside the try so that the error message can name the box and value last
        // reached.
        QString lastBox, lastValue;
        try {
            entity = CLng(k1s->value(QStringLiteral("[K-1 Data].[Entity]")));
            const QString sourceForm = ImageValueCodec::ImageValueText(k1s->value(QStringLiteral("Form")));
            const QString code = ImageValueCodec::ImageValueText(k1s->value(QStringLiteral("Code")));
            const std::optional<K1Layout> layout = LayoutOf(sourceForm, code);
            if (!layout) {
                if (LibraryState::DebugMode())
                    MsgBox(QStringLiteral("K-1 entity ") + QString::number(entity) + QStringLiteral(" of form '") +
                               sourceForm + QStringLiteral("' is not written."),
                           vbOKOnly | vbExclamation, QStringLiteral("WriteK1"));
                continue;
            }
            const QString boxColumn = QLatin1Char('[') + layout->family + QStringLiteral(" Box]");
            // The closing bracket is taken off and put back after the suffix: "[K-1 1065 Box]"
            // becomes "[K-1 1065 Box - P]".
            const QString twinColumn = boxColumn.left(boxColumn.size() - 1) + QStringLiteral(" - P]");
            for (const int form : layout->forms) {
                SheetList sheets;
                // The import picks the box columns by this code; without box 30 it would read a
                // partnership's boxes as those of a 1041.
                if (form == 271)
                    SheetAt(sheets, 1).AddBoxValue(QStringLiteral("30"), code, false);
                // The source form is part of a column name here, as in [1065 Form], which a query
                // parameter cannot supply. Only names that LayoutOf accepted get this far.
                auto fields = m_database.OpenRecordset(
                    QStringLiteral("SELECT [Field Name],") + boxColumn + QLatin1Char(',') + twinColumn +
                        QStringLiteral(" FROM [K-1 Form Info] WHERE [") + sourceForm + QStringLiteral(" Form] = ") +
                        QString::number(form) + QStringLiteral(" AND (NOT ISNULL(") + boxColumn +
                        QStringLiteral(") OR NOT ISNULL(") + twinColumn + QStringLiteral("))"),
                    dbOpenForwardOnly);
                for (; !fields->Eof(); fields->MoveNext()) {
                    const QString field = ImageValueCodec::ImageValueText(fields->value(0));
                    // A null box means the field has no place on this form under that column,
                    // since the query lets a row in when just one of its two boxes is set. A null
                    // value writes no box at all.
                    auto add = [&](const Variant &box, const QString &column) {
                        if (box.isNull())
                            return;
                        lastBox = box.toString();
                        const Variant value = k1s->value(column);
                        if (value.isNull())
                            return;
                        lastValue = ImageValueCodec::ImageValueText(value);
                        SheetAt(sheets, 1).AddBoxValue(lastBox, lastValue, true);
                    };
                    add(fields->value(1), field);
                    add(fields->value(2), field + QStringLiteral(" - P"));
                }
                fields->Close();
                std::int16_t sheetIndex = 0;
                // Has to follow the fields above: a loose value is left out when its sheet already
                // holds the box, so the K-1's own value wins. The index starts from 0 for each
                // form, which makes the first stored sheet number sheet 1, where the fields are.
                WriteRecallOtherData(sheets, form, entity, sheetIndex);
                // Sheets count from 1. A gap in the list or a sheet without boxes gets no header
                // and uses up no sheet number.
                for (int n = 1; n <= LastSheet(sheets); ++n) {
                    if (!sheets[size_t(n)] || sheets[size_t(n)]->BoxCount() == 0)
                        continue;
                    WriteRecallEntityHeader(form, entity, sheet, TopParentForm, TopParentEntity);
                    m_output.Write(sheets[size_t(n)]->Data());
                    ++sheet;
                }
            }
        } catch (const VbError &error) {
            // Outside debug mode the error ends the export of the K-1s and goes to the caller. In
            // debug mode OK goes on with the next K-1 and Cancel returns; sections already written
            // stay in the output. RecallOutput::Failed is no VbError and so passes through this
            // handler.
            if (!LibraryState::DebugMode())
                throw;
            Utility::BusyCursor(3);
            const int answer = MsgBox(QStringLiteral("Error ") + QString::number(error.number()) + QLatin1Char('\n') +
                                          error.description() + QStringLiteral("\nError line  0\n\nEntity = ") +
                                          QString::number(entity) + QStringLiteral("\nBox = ") + lastBox +
                                          QStringLiteral("\nValue = ") + lastValue,
                                      vbOKCancel | vbCritical, QStringLiteral("WriteK1"));
            Utility::BusyCursor(2);
            if (answer == vbCancel)
                return;
        }
    }
    k1s->Close();
}
