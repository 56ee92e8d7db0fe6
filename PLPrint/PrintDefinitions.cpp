#include "PLPrint/PrintDefinitions.h"

#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLPrint/PageParameters.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintText.h"
#include "PLPrint/RecordSelection.h"
#include "platform/dao/Database.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

using StringUtilities::SplitAtDelimiter;

namespace {

// The leading number of a text, as a 16-bit number (halves to even); Null is 0.
qint16 LeadingInteger(const Variant &value)
{
    return value.isNull() ? 0 : CInt(Variant(Val(CStr(value))));
}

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

// The rectangle, font and colour columns of a [Print Parameters] row.
void ReadItemLook(Recordset &row, PrintItem &item)
{
    item.ControlType = CInt(row.value(QStringLiteral("Control Type")));
    item.Rect.left = CLng(row.value(QStringLiteral("Left")));
    item.Rect.top = CLng(row.value(QStringLiteral("Top")));
    item.Rect.right = CLng(row.value(QStringLiteral("Right")));
    item.Rect.bottom = CLng(row.value(QStringLiteral("Bottom")));
    item.Font = Gdi::LOGFONT();
    item.Font.lfHeight = CLng(Variant(-CDbl(row.value(QStringLiteral("Size"))) * 20));
    item.Font.lfWeight = CLng(row.value(QStringLiteral("Weight")));
    item.Font.lfItalic = CBool(row.value(QStringLiteral("Italic"))) ? 1 : 0;
    item.Font.lfUnderline = CBool(row.value(QStringLiteral("Underline"))) ? 1 : 0;
    const qint32 charSet = CLng(row.value(QStringLiteral("Character Set")));
    if (charSet < 0 || charSet > 255)
        RaiseOverflow();
    item.Font.lfCharSet = quint8(charSet);
    item.Font.setFaceName(FieldText(row.value(QStringLiteral("Font Name"))).left(31));
    item.Color = Gdi::COLORREF(CLng(row.value(QStringLiteral("Color"))));
}

void ReadPageParameters(PrintJobState &job, PageParameters &form)
{
    job.PushContext(QStringLiteral("ReadPageParameters"));
    form.Groups.clear();
    Database &definitions = job.printDB();
    auto groups = definitions.OpenRecordset(QStringLiteral("SELECT * FROM [Group Info] WHERE [Print Form] = ?"),
                                            dbOpenSnapshot, {Variant(form.PrintForm)});
    for (; !groups->Eof(); groups->MoveNext()) {
        GroupParameters group;
        group.TableName = CStr(groups->value(QStringLiteral("Table Name")));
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

        if (!group.isYesNo())
            SelectRecordset(job, group, QStringLiteral("0"), QString());
        else
            group.Recordset = job.clientDB().OpenRecordset(QStringLiteral("SELECT * FROM [Cmp/YN]"), dbOpenSnapshot);

        auto items = definitions.OpenRecordset(
            QStringLiteral("SELECT * FROM [Print Parameters] WHERE [Print Form] = ? AND [Group ID] = ? "
                           "ORDER BY [Field Name] DESC"),
            dbOpenSnapshot, {Variant(form.PrintForm), groups->value(QStringLiteral("Group ID"))});
        for (; !items->Eof(); items->MoveNext()) {
            PrintItem item;
            item.Enum = FieldText(items->value(QStringLiteral("Enum")));
            if (!group.isYesNo()) {
                item.Caption = FieldText(items->value(QStringLiteral("Caption")));
                item.FieldName = FieldText(items->value(QStringLiteral("Field Name")));
            } else {
                QString names = CStr(items->value(QStringLiteral("Field Name")));
                const QString formName = SplitAtDelimiter(names, QStringLiteral(","));
                // The stored answer of the form's control, matched as a bound pair.
                auto answer = job.clientDB().OpenRecordset(
                    QStringLiteral("SELECT [YesNo] FROM [Cmp/YN] WHERE [Form Name] = ? AND [Control Name] = ?"),
                    dbOpenSnapshot, {Variant(formName), Variant(names)});
                const QString yesNo = answer->Eof() ? QString() : FieldText(answer->value(0)).toUpper();
                answer->Close();
                if (yesNo == QLatin1String("Y")) {
                    item.Caption = QStringLiteral("Yes");
                    if (!item.Enum.contains(QLatin1String("NotY"), Qt::CaseInsensitive))
                        form.PrintAgain = true;
                } else if (yesNo == QLatin1String("N")) {
                    item.Caption = QStringLiteral("No");
                    if (!item.Enum.contains(QLatin1String("NotN"), Qt::CaseInsensitive))
                        form.PrintAgain = true;
                }
            }
            ReadItemLook(*items, item);
            group.Items.append(item);
        }
        items->Close();
        form.Groups.append(group);
    }
    groups->Close();
    job.PopContext();
}
