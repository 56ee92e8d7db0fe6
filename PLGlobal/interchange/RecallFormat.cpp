/*
 * Builds the header and box lines of a recall file as plain text, keeping no state between calls.
 * BoxKey pads a number-prefixed box through NumberKey, and BoxLine takes one leading zero off
 * again, so box 12 has the key 012 and is written as 12. ParagraphValue puts CR LF into its
 * result, by which BoxLine knows to leave out the two blanks.
 */
#include "PLGlobal/interchange/RecallFormat.h"

#include "platform/values/VbFunctions.h"

namespace RecallFormat {

bool IsNumberPrefixed(const QString &box)
{
    return !box.isEmpty() && IsNumeric(Variant(box.left(2)));
}

bool IsNumberKey(const QString &key)
{
    return !key.isEmpty() && IsNumeric(Variant(key));
}

QString NumberKey(const QString &box)
{
    const bool endsWithM = box.endsWith(QLatin1Char('M'), Qt::CaseInsensitive);
    return (QLatin1Char('0') + box).right(endsWithM ? 4 : 3);
}

QString BoxKey(const QString &box)
{
    return IsNumberPrefixed(box) ? NumberKey(box) : box;
}

QString BoxLine(const QString &key, const QString &value)
{
    QString text = value.contains(CrLf) ? key : key + QStringLiteral("  ");
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    QString line = BoxLead + text + value;
    if (!IsNumberKey(key))
        line += TextBoxMarker;
    return line + CrLf;
}

QString ParagraphValue(const QString &text)
{
    // The text abc gives " P 2", CR LF and abc. An empty text would give a length of -1;
    // WriteSheets tests for that before calling.
    return ParagraphLead + QString::number(text.size() - 1) + CrLf + text;
}

QString EntityHeader(int form, std::int32_t entity, int sheet, std::int32_t parentForm,
                     std::int32_t parentEntity, const QString &officeGroupId, const QString &clientId)
{
    QString lines = FormTag + QString::number(form) + CrLf + EntityTag + QString::number(entity) + CrLf;
    if (!officeGroupId.isEmpty())
        lines += OfficeGroupTag + officeGroupId + CrLf;
    if (!clientId.isEmpty())
        lines += ClientIdTag + clientId + CrLf;
    lines += SheetTag + QString::number(sheet) + CrLf;
    if (parentForm != 0)
        lines += ParentFormTag + QString::number(parentForm) + CrLf + ParentEntityTag +
                 QString::number(parentEntity) + CrLf;
    return lines;
}

} // namespace RecallFormat
