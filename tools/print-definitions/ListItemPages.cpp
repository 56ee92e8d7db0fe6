// The pages printed once per item of a list: a linked page's rows selected
// by the opener's item, and the item's heading.
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "tools/print-definitions/PrintLayout.h"

using namespace FormKit;
using namespace PrintLayout;

PrintDefinitionGenerator::Source PrintDefinitionGenerator::GroupSource(const DataControlSpec &data, const Link *link) const
{
    // With the condition the form adds for its opener's parent form.
    SqlCondition criteria;
    Source source = SourceOf(Declared(link ? data.SourceFor(link->parentForm) : data.source), &criteria);
    source.keys = data.keys;
    if (!link)
        return source;
    // The opener's numbers put in compare no part with its item.
    source.criteria = WithOpenerNumbers(source.criteria, link->parentForm, link->attachmentCode);
    source.itemField = criteria.ItemField(&source.openerField);
    if (!data.follows.isEmpty()) {
        // A form taking its opener's row reads the item's own rows, by their
        // entity; one taking its opener's current row among rows sharing an
        // entity (an account's owner, kept in the account's row), or among
        // rows without entities (a W-2), prints per row, by the row's key.
        if (source.itemField.isEmpty() && !data.keys.entity.isEmpty())
            source.itemField = data.keys.entity;
        else if (!data.keys.sortId.isEmpty() && Lower(source.table) == Lower(link->rows.table) &&
                 Lower(source.groupName) == Lower(link->rows.groupName))
            source.itemField = source.openerField = data.keys.sortId;
    }
    // A form shown instead of a sheet (the detailed view of its rows) reads the sheet's rows.
    if (const SheetSpec *sheet = link->shownAs; source.itemField.isEmpty() && sheet &&
        Lower(source.table) == Lower(SheetTable(*sheet)) &&
        sheet->groups.split(QLatin1Char('\t')).contains(source.groupName, Qt::CaseInsensitive)) {
        const QString shown = WithOpenerNumbers(sheet->criteria, link->parentForm, link->attachmentCode);
        if (const QString field = ItemField(shown); !field.isEmpty()) {
            source.itemField = field;
            source.criteria = Both(source.criteria, shown);
        }
    }
    return source;
}

// The opener's items some of whose rows a group prints: a condition on the
// opener's rows, by the rows' [Group Name] when the source names a group.
QString PrintDefinitionGenerator::ItemSubquery(const Source &source) const
{
    const QString group = source.groupName.isEmpty() ? QString() : QStringLiteral("[Group Name] = ") + Quoted(source.groupName);
    return RecordSource::Rows(QStringLiteral("[%1]").arg(source.itemField), source.table, Both(group, source.criteria))
        .Holds(source.openerField);
}

QString PrintDefinitionGenerator::OpenerKey(const Link &link, const QString &openerField)
{
    if (!openerField.isEmpty())
        return openerField;
    if (link.rows.keys.entity.isEmpty())
        throw TemplateSourceError(
            QStringLiteral("%1 prints pages for its items, whose data control declares no entity key").arg(link.key.Text()).toStdString());
    return link.rows.keys.entity;
}

// Group 1 of a linked page: the opener's items that have rows here, one set
// of pages each, headed by the item's name.
void PrintDefinitionGenerator::AddLinkGroup(PageState &page, const Link &link, const QStringList &itemRows,
                                            const QString &openerField)
{
    PrintPages::PrintGroup group = GroupOf(1, link.rows);
    group.criteria = Both(link.rows.criteria, AnyOf(itemRows));
    group.parentEntityField = OpenerKey(link, openerField);
    group.lines = 1;
    m_pages.Page(page.key).groups.insert(page.firstGroupRow, group);
    // An item of owners of several kinds names its owner first.
    const QString name = HasColumn(link.rows.table, link.nameField) ? link.nameField : QString();
    if (link.ownerKind)
        AddItemHeading(page.key, 1, link.ownerEntity, QStringLiteral("ListOwner"), name, link.nameToken);
    else if (!name.isEmpty())
        AddItemHeading(page.key, 1, name, link.nameToken);
}

QString PrintDefinitionGenerator::ListNameField(const FormSpec &form, const Source &source) const
{
    for (const FormSpec *opener : *m_forms) {
        if (opener->name == form.name)
            continue;
        for (const ListSpec &list : opener->lists) {
            const DataControlSpec *data = opener->DataControl(list.data);
            if (!data)
                continue;
            const Source rows = SourceOf(data->source);
            const QString name = Unbracketed(list.nameField);
            if (Lower(rows.table) == Lower(source.table) && Lower(rows.groupName) == Lower(source.groupName) &&
                HasColumn(source.table, name))
                return name;
        }
    }
    return QString();
}

void PrintDefinitionGenerator::AddItemHeading(const PageKey &page, int group, const QString &field, const QString &token,
                                              const QString &second, const QString &secondToken)
{
    constexpr int SecondLeft = 4700;
    AddItem(page, group, field, QString(), token, 0, CaptionLeft, HeadingTop, second.isEmpty() ? CaptionRight : SecondLeft - 100,
            HeadingTop + 260, 10, 700);
    if (!second.isEmpty())
        AddItem(page, group, second, QString(), secondToken, 0, SecondLeft, HeadingTop, CaptionRight, HeadingTop + 260, 10, 700);
}
