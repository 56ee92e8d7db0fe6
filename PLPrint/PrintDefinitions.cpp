/*
 * Turns a print form's stored definition into the in-memory groups and items that page layout
 * draws from. An outer loop walks the form's [Group Info] rows, and for each one an inner loop
 * reads its [Print Parameters] items, so a group is complete before it joins form.Groups. Column
 * positions are looked up once per item recordset and reused for its rows. Client data enters at
 * two points: the recordset attached to each group, and the stored answers that become a yes/no
 * item's caption.
 */
#include "PLPrint/PrintDefinitions.h"

#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLPrint/PageParameters.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintText.h"
#include "PLPrint/RecordSelection.h"
#include "platform/dao/Database.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <optional>

using StringUtilities::SplitAtDelimiter;

namespace {

// The leading number of a text, as a 16-bit number (halves to even); Null is 0.
qint16 LeadingInteger(const Variant &value)
{
    // Val reads digits up to the first character it can't use, so "12 pt" gives 12 and text
    // without a leading number gives 0. "2.5" becomes 2, because CInt rounds halves to even.
    return value.isNull() ? 0 : CInt(Variant(Val(CStr(value))));
}

// Reads a flat list of alternating Group IDs and factors: "3,1,7,-1" gives {3, 1} and {7, -1}. The
// text is taken by value because each split removes the piece it returns, which is also what ends
// the loop.
QList<TotalQualifier> ReadTotalQualifiers(QString text)
{
    QList<TotalQualifier> pairs;
    while (!text.isEmpty()) {
        const QString id = SplitAtDelimiter(text, QStringLiteral(","));
        const QString factor = SplitAtDelimiter(text, QStringLiteral(","));
        pairs.append({CLng(Variant(id)), float(CDbl(Variant(factor)))});
    }
    return pairs;
}

} // namespace

namespace {

// The position is what row.value() takes as an index, sparing a search by name on each row.
int Column(Recordset &rows, const QString &name)
{
    return rows.Fields(name).OrdinalPosition();
}

} // namespace

// The positions hold only for recordsets with the same column order, so build a new set for each
// query.
PrintItemColumns::PrintItemColumns(Recordset &rows)
    : FieldName(Column(rows, QStringLiteral("Field Name"))), Caption(Column(rows, QStringLiteral("Caption"))),
      Enum(Column(rows, QStringLiteral("Enum"))), ControlType(Column(rows, QStringLiteral("Control Type"))),
      Left(Column(rows, QStringLiteral("Left"))), Top(Column(rows, QStringLiteral("Top"))),
      Right(Column(rows, QStringLiteral("Right"))), Bottom(Column(rows, QStringLiteral("Bottom"))),
      Size(Column(rows, QStringLiteral("Size"))), Weight(Column(rows, QStringLiteral("Weight"))),
      Italic(Column(rows, QStringLiteral("Italic"))), Underline(Column(rows, QStringLiteral("Underline"))),
      CharacterSet(Column(rows, QStringLiteral("Character Set"))), FontName(Column(rows, QStringLiteral("Font Name"))),
      Color(Column(rows, QStringLiteral("Color")))
{
}

// The rectangle, font and colour columns of a [Print Parameters] row.
void ReadItemLook(const Recordset &row, const PrintItemColumns &columns, PrintItem &item)
{
    item.ControlType = CInt(row.value(columns.ControlType));
    item.Rect.left = CLng(row.value(columns.Left));
    item.Rect.top = CLng(row.value(columns.Top));
    item.Rect.right = CLng(row.value(columns.Right));
    item.Rect.bottom = CLng(row.value(columns.Bottom));
    // Starting from a blank font clears the fields not set below, such as width and escapement,
    // when an item is reused.
    item.Font = Gdi::LOGFONT();
    // Sizes are in points and the page is in twips, 20 to a point: size 10 gives -200. In GDI a
    // negative height asks for character height rather than cell height.
    item.Font.lfHeight = CLng(Variant(-CDbl(row.value(columns.Size)) * 20));
    item.Font.lfWeight = CLng(row.value(columns.Weight));
    item.Font.lfItalic = CBool(row.value(columns.Italic)) ? 1 : 0;
    item.Font.lfUnderline = CBool(row.value(columns.Underline)) ? 1 : 0;
    // The range is tested before narrowing to a byte, since 256 would otherwise wrap to 0.
    const qint32 charSet = CLng(row.value(columns.CharacterSet));
    if (charSet < 0 || charSet > 255)
        RaiseOverflow();
    item.Font.lfCharSet = quint8(charSet);
    // A LOGFONT face name has 32 characters including the closing null, which leaves 31 for the
    // name.
    item.Font.setFaceName(FieldText(row.value(columns.FontName)).left(31));
    item.Color = Gdi::COLORREF(CLng(row.value(columns.Color)));
}

// PrintAgain is only ever raised here, never lowered, so the caller's value stands unless a yes/no
// answer sets it.
void ReadPageParameters(PrintJobState &job, PageParameters &form)
{
    job.PushContext(QStringLiteral("ReadPageParameters"));
    // Clearing first lets the same form be read again without doubling its groups.
    form.Groups.clear();
    Database &definitions = job.printDB();
    auto groups = definitions.OpenRecordset(QStringLiteral("SELECT * FROM [Group Info] WHERE [Print Form] = ?"),
                                            dbOpenSnapshot, {Variant(form.PrintForm)});
    for (; !groups->Eof(); groups->MoveNext()) {
        GroupParameters group;
        group.TableName = CStr(groups->value(QStringLiteral("Table Name")));
        group.DefinitionID = CLng(groups->value(QStringLiteral("Group ID")));
        group.GroupName = FieldText(groups->value(QStringLiteral("Group Name")));
        group.FormNumber = LeadingInteger(groups->value(QStringLiteral("Form Number")));
        group.OtherCriteria = FieldText(groups->value(QStringLiteral("Other Criteria")));
        group.ChildEntityField = FieldText(groups->value(QStringLiteral("Child Entity Field")));
        group.ParentEntityField = FieldText(groups->value(QStringLiteral("Parent Entity Field")));
        group.LinesPerSheet = CInt(groups->value(QStringLiteral("Lines/Sheet")));
        group.LineSpacing = LeadingInteger(groups->value(QStringLiteral("Line Spacing")));
        group.HLineSpacing = LeadingInteger(groups->value(QStringLiteral("HLine Spacing")));
        group.CannedFieldName = FieldText(groups->value(QStringLiteral("Canned Field Name")));
        group.TotalQualifiers = ReadTotalQualifiers(FieldText(groups->value(QStringLiteral("Total Qualifiers"))));

        // This comes after the group's own columns are read because SelectRecordset works on the
        // group it is handed. A yes/no group takes the whole answer table instead.
        if (!group.isYesNo())
            SelectRecordset(job, group, QStringLiteral("0"), QString());
        else
            group.Recordset = job.clientDB().OpenRecordset(QStringLiteral("SELECT * FROM [Cmp/YN]"), dbOpenSnapshot);

        auto items = definitions.OpenRecordset(
            QStringLiteral("SELECT * FROM [Print Parameters] WHERE [Print Form] = ? AND [Group ID] = ? "
                           "ORDER BY [Field Name] DESC"),
            dbOpenSnapshot, {Variant(form.PrintForm), groups->value(QStringLiteral("Group ID"))});
        // Positions are found at the first item, so a group without items looks up none. They
        // start afresh for each group, as each opens its own recordset.
        std::optional<PrintItemColumns> columns;
        for (; !items->Eof(); items->MoveNext()) {
            if (!columns)
                columns.emplace(*items);
            PrintItem item;
            item.Enum = FieldText(items->value(columns->Enum));
            if (!group.isYesNo()) {
                item.Caption = FieldText(items->value(columns->Caption));
                item.FieldName = FieldText(items->value(columns->FieldName));
            } else {
                // A yes/no item's field name holds a form and a control: "FormA,Check1" splits
                // into "FormA", leaving "Check1" in names. The split must therefore come before
                // the query. The item's own FieldName stays empty.
                QString names = CStr(items->value(columns->FieldName));
                const QString formName = SplitAtDelimiter(names, QStringLiteral(","));
                // The stored answer of the form's control, matched as a bound pair.
                auto answer = job.clientDB().OpenRecordset(
                    QStringLiteral("SELECT [YesNo] FROM [Cmp/YN] WHERE [Form Name] = ? AND [Control Name] = ?"),
                    dbOpenSnapshot, {Variant(formName), Variant(names)});
                // Without a stored row the answer is empty, so neither branch runs: the caption
                // stays blank and PrintAgain is untouched. Upper-casing lets "y" count as "Y".
                const QString yesNo = answer->Eof() ? QString() : FieldText(answer->value(0)).toUpper();
                answer->Close();
                if (yesNo == QLatin1String("Y")) {
                    item.Caption = QStringLiteral("Yes");
                    // The token may be part of a longer Enum. It holds back only the flag: a
                    // stored "Y" still shows "Yes", and another item can still make the form
                    // print.
                    if (!item.Enum.contains(QLatin1String("NotY"), Qt::CaseInsensitive))
                        form.PrintAgain = true;
                } else if (yesNo == QLatin1String("N")) {
                    item.Caption = QStringLiteral("No");
                    if (!item.Enum.contains(QLatin1String("NotN"), Qt::CaseInsensitive))
                        form.PrintAgain = true;
                }
            }
            ReadItemLook(*items, *columns, item);
            group.Items.append(item);
        }
        items->Close();
        // The list receives a copy, so later changes to group would not reach the form. The copy
        // shares the recordset pointer, which keeps the selected rows alive after this function
        // returns.
        form.Groups.append(group);
    }
    groups->Close();
    job.PopContext();
}
