/*
 * Picks the instruction a caption prints by, and turns orders, groups and items into rows of
 * column name and cell text. A page is got from Pages by its key, filled through the reference
 * handed back, and read out by GroupRows and ItemRows. These copy what the pages hold at the call,
 * so the filling has to come first.
 */
#include "tools/print-definitions/PrintPages.h"

#include "tools/print-definitions/PrintLayout.h"

namespace PrintPages {

PrintInstruction CaptionInstruction(int group, const Captioned &captioned)
{
    using Role = PrintInstruction::Role;
    if (group == 0)
        return PrintInstruction(captioned.column ? Role::ColumnHeading : Role::Heading, captioned.heads);
    if (captioned.fields.isEmpty())
        return Role::Caption;
    // value(0) gives an empty token when none was set, where tokens[0] would fail on an empty
    // list.
    if (captioned.fields.size() == 1)
        return PrintInstruction(Role::FilledCaption, captioned.tokens.value(0));
    QStringList tokens = captioned.tokens;
    // Pads missing tokens with empty ones (any value) and drops surplus ones, so that fields and
    // tokens pair by position. Fields {A, B, C} with tokens {T} pass on {B, C}, two empty tokens,
    // and T for the caption's own field A.
    tokens.resize(captioned.fields.size());
    return PrintInstruction::FilledAny(captioned.fields.mid(1), tokens.mid(1), tokens[0]);
}

void AddHead(QList<PrintInstruction::Head> &heads, const PrintInstruction::Head &item)
{
    // The first spelling stays: after {2, Amount}, {2, AMOUNT} is dropped, but {3, Amount} is
    // added, being another group's.
    for (const PrintInstruction::Head &head : std::as_const(heads))
        if (head.group == item.group && head.field.compare(item.field, Qt::CaseInsensitive) == 0)
            return;
    heads << item;
}

Row OrderRow(const PrintOrder &order)
{
    Row row{{QStringLiteral("Category"), order.category},
            {QStringLiteral("Print Form"), order.page},
            {QStringLiteral("Form Position"), QString::number(order.formPosition)},
            {QStringLiteral("Attachment Position"), QString::number(order.attachmentPosition)},
            {QStringLiteral("Selection Mask"), QString::number(order.selectionMask)}};
    if (!order.attachment.isEmpty())
        row.insert(QStringLiteral("Attachment"), order.attachment);
    return row;
}

namespace {

Row GroupRow(const QString &page, const PrintGroup &group)
{
    Row row{{QStringLiteral("Print Form"), page},
            {QStringLiteral("Group ID"), QString::number(group.id)},
            {QStringLiteral("Lines/Sheet"), QString::number(group.lines)}};
    // Spacing 0 becomes an empty text, so the loop below leaves its cell Null like an unset name,
    // whereas Lines/Sheet is written even as 0.
    const std::pair<const char *, QString> given[] = {{"Table Name", group.table},
                                                      {"Group Name", group.groupName},
                                                      {"Form Number", group.formNumber},
                                                      {"Other Criteria", group.criteria},
                                                      {"Parent Entity Field", group.parentEntityField},
                                                      {"Child Entity Field", group.childEntityField},
                                                      {"Canned Field Name", group.cannedFieldName},
                                                      {"Line Spacing", group.spacing ? QString::number(group.spacing) : QString()}};
    for (const auto &[column, value] : given)
        if (!value.isEmpty())
            row.insert(QLatin1String(column), value);
    return row;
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
        {"Field Name", item.field}, {"Caption", item.caption}, {"Enum", item.instruction.Enum()}};
    for (const auto &[column, value] : given)
        if (!value.isEmpty())
            row.insert(QLatin1String(column), value);
    return row;
}

// The pointer to member picks the page's groups or items; toRow must take that same Part. Rows
// follow the order the pages were begun, then each list's own.
template <typename Part>
QList<Row> RowsOf(const std::deque<PrintPage> &pages, QList<Part> PrintPage::*parts, Row (*toRow)(const QString &, const Part &))
{
    QList<Row> rows;
    for (const PrintPage &page : pages)
        for (const Part &part : page.*parts)
            rows << toRow(page.key.Text(), part);
    return rows;
}

} // namespace

// The reference stays valid while further pages are begun, as a deque doesn't move its elements
// when it grows at the end.
PrintPage &Pages::Page(const PageKey &key)
{
    if (const auto at = m_at.constFind(key); at != m_at.cend())
        return m_pages[*at];
    // The size before the append is the new page's index: with two pages there, the third gets 2.
    // Taken after emplace_back, it would point past the end.
    m_at.insert(key, qsizetype(m_pages.size()));
    return m_pages.emplace_back(PrintPage{key, {}, {}});
}

// Begins no page, so a caller can ask whether a key was laid out before, as AddSheetPage does
// ahead of calling Page.
const PrintPage *Pages::Find(const PageKey &key) const
{
    const auto at = m_at.constFind(key);
    return at == m_at.cend() ? nullptr : &m_pages[*at];
}

QList<Row> Pages::GroupRows() const
{
    return RowsOf(m_pages, &PrintPage::groups, &GroupRow);
}

QList<Row> Pages::ItemRows() const
{
    return RowsOf(m_pages, &PrintPage::items, &ItemRow);
}

} // namespace PrintPages
