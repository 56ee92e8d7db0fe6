#include "tools/print-definitions/PrintPages.h"

#include "tools/print-definitions/PrintLayout.h"

namespace PrintPages {

ItemToken ItemToken::FilledAny(const QStringList &fields)
{
    ItemToken token(PrintInstruction::Role::FilledCaption);
    token.alsoFields = fields;
    return token;
}

QString ItemToken::Text() const
{
    if (!heads.isEmpty()) {
        QStringList keys;
        for (const HeadedItem &head : heads)
            keys << PrintInstruction::Key(QString::number(head.group), head.field);
        return PrintInstruction::HeadingToken(role, keys);
    }
    if (!alsoFields.isEmpty())
        return PrintInstruction::FilledAny(alsoFields);
    return PrintInstruction::Token(role, value);
}

void AddHead(QList<HeadedItem> &heads, const HeadedItem &item)
{
    for (const HeadedItem &head : std::as_const(heads))
        if (head.group == item.group && head.field.compare(item.field, Qt::CaseInsensitive) == 0)
            return;
    heads << item;
}

Row ItemRow(const QString &page, const PrintItem &item)
{
    Row row{{QStringLiteral("Print Form"), page},
            {QStringLiteral("Group ID"), QString::number(item.group)},
            {QStringLiteral("Control Type"), QString::number(item.controlType)},
            {QStringLiteral("Left"), QString::number(item.left)},
            {QStringLiteral("Top"), QString::number(item.top)},
            {QStringLiteral("Right"), QString::number(item.right)},
            {QStringLiteral("Bottom"), QString::number(item.bottom)},
            {QStringLiteral("Font Name"), PrintLayout::FontName},
            {QStringLiteral("Size"), QString::number(item.size)},
            {QStringLiteral("Weight"), QString::number(item.weight)},
            {QStringLiteral("Italic"), item.italic ? QStringLiteral("True") : QStringLiteral("False")},
            {QStringLiteral("Underline"), QStringLiteral("False")},
            {QStringLiteral("Character Set"), QStringLiteral("0")},
            {QStringLiteral("Color"), QStringLiteral("0")}};
    const std::pair<const char *, QString> given[] = {
        {"Field Name", item.field}, {"Caption", item.caption}, {"Enum", item.token.Text()}};
    for (const auto &[column, value] : given)
        if (!value.isEmpty())
            row.insert(QLatin1String(column), value);
    return row;
}

} // namespace PrintPages
