// Pages laid out already, put one below another on one page: a list's item
// printed on a page of its own per row of a reference table naming it.
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "tools/print-definitions/PrintLayout.h"

#include <algorithm>
#include <climits>
#include <optional>

using namespace FormKit;
using namespace PrintLayout;
using namespace PrintPages;

namespace {

constexpr int PartHeading = 320; // a part's title above its items
constexpr int PartGap = 200;     // between two parts

} // namespace

void PrintDefinitionGenerator::AddItemFormPages(const FormSpec &form, const ListSpec &list)
{
    const ListFormPages &declared = list.formPages;
    const PageKey opener = PageKey::Panel(form.name, list.panel);
    QList<PageKey> parts;
    for (const QString &button : declared.buttons) {
        const ControlSpec *control = form.Control(button);
        const FormSpec *detail = control ? FindForm(*m_forms, control->opens) : nullptr;
        if (!detail)
            throw TemplateSourceError(
                QStringLiteral("%1 prints its items' pages of %2, which opens no form").arg(form.name, button).toStdString());
        for (const PanelSpec &panel : detail->panels)
            if (const PageKey page = PageKey::Panel(detail->name, panel.index).PrintedFor(opener); m_pages.Find(page))
                parts << page;
    }
    const QString nameField = Unbracketed(list.nameField);
    const TemplateTable table = m_referenceRows.value(Lower(declared.table));
    const qsizetype name = table.rowColumns.indexOf(nameField);
    const qsizetype number = table.rowColumns.indexOf(QStringLiteral("Form Number"));
    if (name < 0 || number < 0)
        throw TemplateSourceError(QStringLiteral("%1's items print by [%2].[%3] and [Form Number], which the template's rows do not give")
                                      .arg(form.name, declared.table, nameField)
                                      .toStdString());
    for (const QStringList &row : table.rows)
        AddJoinedPage(PageKey::Named(declared.page.arg(row[number])), declared.title.arg(row[name]), parts,
                      QStringLiteral("[%1] = %2").arg(nameField, Quoted(row[name])), row[number]);
}

// Each part keeps its groups (renumbered) and items below the parts before
// it, under its own title; their first groups, the item each prints for,
// become the page's one, for the item `itemCriteria` picks. A repeated
// group moved down keeps the lines that still fit. The form number sits on
// a yes/no group without items: a section finds the page by it, and a
// yes/no group is never looked up in [Form Info].
void PrintDefinitionGenerator::AddJoinedPage(const PageKey &name, const QString &title, const QList<PageKey> &parts,
                                             const QString &itemCriteria, const QString &formNumber)
{
    if (parts.isEmpty() || m_pages.Find(name))
        return;
    AddItem(name, 0, QString(), title, Role::Title, AlignCenter, CaptionLeft, TitleTop, PriorRight, TitleBottom, 12, 700);
    std::optional<PrintGroup> item;
    QStringList items;
    QList<PrintGroup> groups;
    QList<PrintItem> moved;
    int id = 1, cursor = BodyTop;
    for (const PageKey &part : parts) {
        const PrintPage from = m_pages.Find(part) ? *m_pages.Find(part) : PrintPage();
        QHash<int, int> ids{{0, 0}};
        int top = INT_MAX;
        QString heading;
        for (const PrintItem &printed : from.items) {
            if (printed.instruction.role == Role::Title)
                heading = printed.caption;
            else if (printed.group != 1)
                top = std::min(top, printed.top);
        }
        const int offset = cursor + PartHeading - top;
        QHash<int, int> extent; // a group's depth below its items' last line
        for (PrintGroup group : from.groups) {
            if (group.id == 1) {
                if (item && (Lower(group.table) != Lower(item->table) ||
                             Lower(group.parentEntityField) != Lower(item->parentEntityField)))
                    throw TemplateSourceError(QStringLiteral("the pages put on %1 print for different items").arg(name.Text()).toStdString());
                item = group;
                items << group.criteria;
                continue;
            }
            ids.insert(group.id, ++id);
            group.id = id;
            if (group.spacing > 0) {
                group.lines = std::max(1, group.lines - std::max(0, (offset + group.spacing - 1) / group.spacing));
                extent.insert(id, (group.lines - 1) * group.spacing);
            }
            groups << group;
        }
        QList<PrintInstruction::Head> heads;
        int bottom = cursor + PartHeading;
        for (PrintItem printed : from.items) {
            if (printed.group == 1 || printed.instruction.role == Role::Title)
                continue;
            const int own = printed.group;
            printed.group = ids.value(own);
            printed.top += offset;
            printed.bottom += offset;
            bottom = std::max(bottom, printed.bottom + extent.value(printed.group));
            // Its groups are renumbered, and so are the items a heading of its own heads.
            for (PrintInstruction::Head &head : printed.instruction.heads)
                head.group = ids.value(head.group);
            if (own != 0 && !printed.field.isEmpty())
                AddHead(heads, {printed.group, printed.field});
            moved << printed;
        }
        AddItem(name, 0, QString(), heading, CaptionInstruction(0, {.heads = heads}), 0, CaptionLeft, cursor, PriorRight,
                cursor + LineHeight, 9, 700);
        cursor = bottom + PartGap;
    }
    if (!item)
        throw TemplateSourceError(QStringLiteral("the pages put on %1 print for no item").arg(name.Text()).toStdString());
    item->criteria = Both(itemCriteria, AnyOf(items));
    PrintPage &joined = m_pages.Page(name);
    joined.groups << *item << groups;
    joined.groups << PrintGroup{.id = id + 1, .table = QStringLiteral("Cmp/YN"), .formNumber = formNumber};
    joined.items << moved;
}
