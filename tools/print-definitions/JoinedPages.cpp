// Pages laid out already, put one below another on one page: a list's item
// printed on a page of its own per row of a reference table naming it.
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "tools/print-definitions/PrintLayout.h"

#include <algorithm>
#include <climits>
#include <iterator>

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
    const QString opener = PageName(form.name, list.panel);
    QStringList parts;
    for (const QString &button : declared.buttons) {
        const ControlSpec *control = form.Control(button);
        const FormSpec *detail = control ? FindForm(*m_forms, control->opens) : nullptr;
        if (!detail)
            throw TemplateSourceError(
                QStringLiteral("%1 prints its items' pages of %2, which opens no form").arg(form.name, button).toStdString());
        for (const PanelSpec &panel : detail->panels)
            if (const QString page = PageName(detail->name, panel.index) + QLatin1Char('@') + opener;
                m_linkedPages.contains(Lower(page)))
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
        AddJoinedPage(declared.page.arg(row[number]), declared.title.arg(row[name]), parts,
                      QStringLiteral("[%1] = %2").arg(nameField, Quoted(row[name])), row[number]);
}

// Each part keeps its groups (renumbered) and items below the parts before
// it, under its own title; their first groups, the item each prints for,
// become the page's one, for the item `itemCriteria` picks. A repeated
// group moved down keeps the lines that still fit. The form number sits on
// a yes/no group without items: a section finds the page by it, and a
// yes/no group is never looked up in [Form Info].
void PrintDefinitionGenerator::AddJoinedPage(const QString &name, const QString &title, const QStringList &parts,
                                             const QString &itemCriteria, const QString &formNumber)
{
    if (parts.isEmpty() || m_linkedPages.contains(Lower(name)))
        return;
    m_linkedPages.insert(Lower(name));
    AddItem(name, 0, QString(), title, Role::Title, AlignCenter, CaptionLeft, TitleTop, PriorRight, TitleBottom, 12, 700);
    const auto cell = [](const Row &row, const char *column) { return row.value(QLatin1String(column)).toInt(); };
    Row item;
    QStringList items;
    QList<Row> groups;
    QList<PrintItem> moved;
    int id = 1, cursor = BodyTop;
    for (const QString &part : parts) {
        QHash<int, int> ids{{0, 0}};
        const auto onPart = [&](const Row &row) { return Lower(row.value(QStringLiteral("Print Form"))) == Lower(part); };
        QList<Row> partGroups;
        std::copy_if(m_groups.cbegin(), m_groups.cend(), std::back_inserter(partGroups), onPart);
        const QList<PrintItem> partItems = FindPage(part) ? FindPage(part)->items : QList<PrintItem>();
        int top = INT_MAX;
        QString heading;
        for (const PrintItem &row : partItems) {
            if (row.token.role == Role::Title)
                heading = row.caption;
            else if (row.group != 1)
                top = std::min(top, row.top);
        }
        const int offset = cursor + PartHeading - top;
        QHash<int, int> extent; // a group's depth below its items' last line
        for (Row &group : partGroups) {
            const int own = cell(group, "Group ID");
            if (own == 1) {
                for (const char *column : {"Table Name", "Parent Entity Field"})
                    if (!item.isEmpty() && Lower(group.value(QLatin1String(column))) != Lower(item.value(QLatin1String(column))))
                        throw TemplateSourceError(
                            QStringLiteral("the pages put on %1 print for different items").arg(name).toStdString());
                item = group;
                items << group.value(QStringLiteral("Other Criteria"));
                continue;
            }
            group[QStringLiteral("Print Form")] = name;
            ids.insert(own, ++id);
            group[QStringLiteral("Group ID")] = QString::number(id);
            if (const int spacing = cell(group, "Line Spacing"); spacing > 0) {
                const int lines = std::max(1, cell(group, "Lines/Sheet") - std::max(0, (offset + spacing - 1) / spacing));
                group[QStringLiteral("Lines/Sheet")] = QString::number(lines);
                extent.insert(id, (lines - 1) * spacing);
            }
            groups << group;
        }
        QList<HeadedItem> heads;
        int bottom = cursor + PartHeading;
        for (PrintItem row : partItems) {
            if (row.group == 1 || row.token.role == Role::Title)
                continue;
            const int own = row.group;
            row.group = ids.value(own);
            row.top += offset;
            row.bottom += offset;
            bottom = std::max(bottom, row.bottom + extent.value(row.group));
            // Its groups are renumbered, and so are the items a heading of its own heads.
            for (HeadedItem &head : row.token.heads)
                head.group = ids.value(head.group);
            if (own != 0 && !row.field.isEmpty())
                AddHead(heads, {row.group, row.field});
            moved << row;
        }
        AddItem(name, 0, QString(), heading, ItemToken(Role::Heading, heads), 0, CaptionLeft, cursor, PriorRight,
                cursor + LineHeight, 9, 700);
        cursor = bottom + PartGap;
    }
    item[QStringLiteral("Print Form")] = name;
    item[QStringLiteral("Other Criteria")] = Both(itemCriteria, AnyOf(items));
    m_groups << item << groups;
    AddGroup(name, id + 1, QStringLiteral("Cmp/YN"), QString(), 0, 0).insert(QStringLiteral("Form Number"), formNumber);
    Page(name).items << moved;
}
