// Pages laid out already, put one below another on one page: a list's item
// printed on a page of its own per row of a reference table naming it.
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "tools/print-definitions/PrintLayout.h"

#include <algorithm>
#include <climits>
#include <iterator>

using namespace FormKit;
using namespace PrintLayout;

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
    AddItem(name, 0, QString(), title, PrintInstruction::Token(Role::Title), AlignCenter, CaptionLeft, TitleTop, PriorRight,
            TitleBottom, 12, 700);
    const auto cell = [](const Row &row, const char *column) { return row.value(QLatin1String(column)).toInt(); };
    Row item;
    QStringList items;
    QList<Row> groups, rows;
    int id = 1, cursor = BodyTop;
    for (const QString &part : parts) {
        QHash<QString, QString> ids{{QStringLiteral("0"), QStringLiteral("0")}};
        const auto onPart = [&](const Row &row) { return Lower(row.value(QStringLiteral("Print Form"))) == Lower(part); };
        QList<Row> partItems, partGroups;
        std::copy_if(m_items.cbegin(), m_items.cend(), std::back_inserter(partItems), onPart);
        std::copy_if(m_groups.cbegin(), m_groups.cend(), std::back_inserter(partGroups), onPart);
        int top = INT_MAX;
        QString heading;
        for (const Row &row : partItems) {
            if (PrintInstruction::Read(row.value(QStringLiteral("Enum")), {}).role == Role::Title)
                heading = row.value(QStringLiteral("Caption"));
            else if (row.value(QStringLiteral("Group ID")) != u'1')
                top = std::min(top, cell(row, "Top"));
        }
        const int offset = cursor + PartHeading - top;
        QHash<QString, int> extent; // a group's depth below its items' last line
        for (Row &group : partGroups) {
            const QString own = group.value(QStringLiteral("Group ID"));
            if (own == u'1') {
                for (const char *column : {"Table Name", "Parent Entity Field"})
                    if (!item.isEmpty() && Lower(group.value(QLatin1String(column))) != Lower(item.value(QLatin1String(column))))
                        throw TemplateSourceError(
                            QStringLiteral("the pages put on %1 print for different items").arg(name).toStdString());
                item = group;
                items << group.value(QStringLiteral("Other Criteria"));
                continue;
            }
            group[QStringLiteral("Print Form")] = name;
            ids.insert(own, QString::number(++id));
            group[QStringLiteral("Group ID")] = ids.value(own);
            if (const int spacing = cell(group, "Line Spacing"); spacing > 0) {
                const int lines = std::max(1, cell(group, "Lines/Sheet") - std::max(0, (offset + spacing - 1) / spacing));
                group[QStringLiteral("Lines/Sheet")] = QString::number(lines);
                extent.insert(ids.value(own), (lines - 1) * spacing);
            }
            groups << group;
        }
        QStringList heads;
        int bottom = cursor + PartHeading;
        for (Row row : partItems) {
            const QString own = row.value(QStringLiteral("Group ID"));
            if (own == u'1' || PrintInstruction::Read(row.value(QStringLiteral("Enum")), {}).role == Role::Title)
                continue;
            row[QStringLiteral("Print Form")] = name;
            row[QStringLiteral("Group ID")] = ids.value(own);
            row[QStringLiteral("Top")] = QString::number(cell(row, "Top") + offset);
            row[QStringLiteral("Bottom")] = QString::number(cell(row, "Bottom") + offset);
            bottom = std::max(bottom, cell(row, "Bottom") + extent.value(ids.value(own)));
            // Its groups are renumbered, and so are the items a heading of its own heads.
            if (const PrintInstruction read = PrintInstruction::Read(row.value(QStringLiteral("Enum")), {}); !read.heads.isEmpty()) {
                QStringList renumbered;
                for (const QString &key : read.heads)
                    renumbered << PrintInstruction::Key(ids.value(key.section(QLatin1Char('/'), 0, 0)), key.section(QLatin1Char('/'), 1));
                row[QStringLiteral("Enum")] = PrintInstruction::HeadingToken(read.role, renumbered);
            }
            if (own != u'0' && row.contains(QStringLiteral("Field Name")))
                heads << PrintInstruction::Key(ids.value(own), row.value(QStringLiteral("Field Name")));
            rows << row;
        }
        heads.removeDuplicates();
        AddItem(name, 0, QString(), heading, PrintInstruction::HeadingToken(Role::Heading, heads), 0, CaptionLeft, cursor,
                PriorRight, cursor + LineHeight, 9, 700);
        cursor = bottom + PartGap;
    }
    item[QStringLiteral("Print Form")] = name;
    item[QStringLiteral("Other Criteria")] = Both(itemCriteria, AnyOf(items));
    m_groups << item << groups;
    AddGroup(name, id + 1, QStringLiteral("Cmp/YN"), QString(), 0, 0).insert(QStringLiteral("Form Number"), formNumber);
    m_items << rows;
}
