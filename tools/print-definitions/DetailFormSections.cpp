// A category's section: its pages in order, each with the pages of the
// detail forms it opens attached.
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "tools/print-definitions/PrintLayout.h"

#include "Categories/protocol/CategoryCatalog.h"
#include "PLGlobal/clientdata/OwnerKinds.h"

#include <QSet>

#include <algorithm>
#include <functional>

using namespace FormKit;
using namespace PrintLayout;

// The token naming an item of a list kept for owners of several kinds, each
// by its own field (a home of a business, farm or occupation: the data
// control's conditions by parent form): by its owner and its place in the
// owner's list. Empty for any other list.
static QString ItemOwnerToken(const FormSpec &form, const DataControlSpec &rows, const ListSpec &list, const QString &table,
                              const QString &groupName, const QList<const FormSpec *> &allForms,
                              const std::function<QString(const QString &)> &itemField)
{
    if (rows.parentCriteria.isEmpty() || list.defaultName.isEmpty() || rows.keys.entity.isEmpty())
        return QString();
    // The parent form of an opener that no condition names: it takes the one for any other.
    int otherParent = 0;
    for (const FormSpec *opener : allForms)
        for (const ControlSpec *c : opener->Controls())
            if (c->kind == Kind::Detail && c->opens == form.name && c->detail.parentForm &&
                std::none_of(rows.parentCriteria.begin(), rows.parentCriteria.end(),
                             [&](const DataControlSpec::ParentCriterion &n) { return n.parentForm == c->detail.parentForm; }))
                otherParent = c->detail.parentForm;
    QStringList parts{table, groupName, list.defaultName};
    for (const DataControlSpec::ParentCriterion &c : rows.parentCriteria) {
        const QString field = itemField(c.criterion);
        if (const int kind = OwnerKinds::CodeOfParentForm(c.parentForm ? c.parentForm : otherParent); kind && !field.isEmpty())
            parts << field + QLatin1Char('=') + QString::number(kind);
    }
    return parts.size() > 3 ? QStringLiteral("ItemOwner:") + parts.join(QLatin1Char('/')) : QString();
}

// The declared grid that prints on the page named after a button; null when none does.
static const GridSpec *GridPrintedFor(const QList<const FormSpec *> &forms, const PageKey &page)
{
    for (const FormSpec *form : forms)
        for (const GridSpec &grid : form->grids)
            if (PageKey::Named(grid.print.page) == page)
                return &grid;
    return nullptr;
}

// Whether a grid prints its rows' details (columns on a second line) on a page of their own.
static bool PrintsDetails(const GridSpec &grid)
{
    return std::any_of(grid.columns.begin(), grid.columns.end(), [](const GridColumnSpec &c) { return c.print.line > 1; });
}

void PrintDefinitionGenerator::AddSection(const FormSpec &form)
{
    const QString category = CategoryCatalog::DefaultCaption(form.category);
    // A detail form is attached to the first page that opens it, once per
    // opener's list whose items it is printed for.
    QHash<QString, QSet<PageKey>> seen; // lower-case form name -> the openers' pages it is attached for (none: itself)
    seen[Lower(form.name)].insert(PageKey());
    QSet<PageKey> attached; // a page printed for every item at once is attached once
    for (const PanelSpec &panel : form.panels) {
        const PageKey page = PageKey::Panel(form.name, panel.index);
        if (!HasPage(form, panel))
            continue;
        int position = 1;
        const auto order = [&](const PageKey &attachment, int mask = 7) {
            if (!attachment.IsNull() && attachment != page && attached.contains(attachment))
                return;
            attached.insert(attachment);
            m_order << PrintPages::PrintOrder{category, page.Text(), 100 + panel.index * 10, position++, mask, attachment.Text()};
        };
        order(PageKey());
        // The pages of the detail forms and sheets the panel's buttons open, depth first.
        // A form opened from a detail form prints on the runs its opener prints on.
        std::function<void(const FormSpec &, const PanelSpec &, const Link *, int)> attach;
        const auto attachTarget = [&](const FormSpec &owner, const QString &target, int mask, const Link *link) {
            if (const SheetSpec *sheet = owner.Sheet(target); sheet && !SheetFields(*sheet).isEmpty())
                order(link ? AddSheetPage(owner, *sheet, link) : SheetPage(owner, *sheet), mask);
            const FormSpec *detail = FindForm(*m_forms, target);
            const PageKey opener = link ? link->key : PageKey();
            if (!detail || seen[Lower(target)].contains(opener))
                return;
            seen[Lower(target)].insert(opener);
            for (const PanelSpec &detailPanel : detail->panels) {
                if (HasPage(*detail, detailPanel))
                    order(link ? AddPanelPage(*detail, detailPanel, link) : PageKey::Panel(detail->name, detailPanel.index), mask);
                attach(*detail, detailPanel, link, mask);
            }
        };
        attach = [&](const FormSpec &owner, const PanelSpec &p, const Link *inherited, int openerMask) {
            for (const ControlSpec &control : p.controls) {
                if (control.kind != Kind::Detail)
                    continue;
                if (control.opens.isEmpty()) {
                    const PageKey page(owner.name, control.name);
                    const GridSpec *grid = GridPrintedFor(*m_forms, page);
                    if (m_handWritten.contains(page) || grid)
                        order(page, openerMask);
                    if (grid && PrintsDetails(*grid))
                        order(page.Details(), openerMask);
                    continue;
                }
                // The item the button opens its form for: its row, or the
                // current item of its panel's list, or the item its own
                // form was opened for.
                const DataControlSpec *rows = owner.DataControl(control.data);
                const ListSpec *list = nullptr;
                for (const ListSpec &l : owner.lists)
                    if (l.panel == p.index)
                        list = &l;
                if (!rows && list)
                    rows = owner.DataControl(list->data);
                // A list its form's class fills: the declared rows are its items.
                const bool filledList = !rows && !control.detail.items.isEmpty();
                if (filledList)
                    rows = owner.DataControl(control.detail.items);
                Link link = !rows && inherited ? *inherited : Link();
                if (rows) {
                    link.key = PageKey::Panel(owner.name, p.index);
                    link.rows = GroupSource(*rows, nullptr);
                    link.rows.criteria = WithoutOpenerValues(link.rows.criteria);
                    if (list && list->data == rows->name) {
                        link.nameField = Unbracketed(list->nameField);
                        link.listSource = ReadableSource(rows->source);
                        // A list naming no field: its items by owner and place, when kept for owners of several kinds.
                        if (link.nameField.isEmpty())
                            link.nameToken = ItemOwnerToken(owner, *rows, *list, link.rows.table, link.rows.groupName, *m_forms,
                                                            [this](const QString &criterion) { return ItemField(criterion); });
                        if (!link.nameToken.isEmpty())
                            link.nameField = rows->keys.entity;
                    } else if (filledList) {
                        // A person list's items are named by the person's first name.
                        link.nameField = rows->keys.person;
                        link.nameToken = QStringLiteral("TSJCode");
                        link.listSource = ReadableSource(rows->source);
                    }
                }
                const bool linked = rows ? m_tables.contains(Lower(link.rows.table)) : inherited != nullptr;
                link.parentForm = control.detail.parentForm ? control.detail.parentForm : link.parentForm;
                link.attachmentCode = control.detail.attachmentCode ? control.detail.attachmentCode : link.attachmentCode;
                // Items of owners of several kinds (a vehicle of a business,
                // farm, rental or occupation): the kind its form was opened
                // for links the items of its owners alone.
                if (const DataControlSpec *kinds = KindOwner(owner);
                    rows && inherited && inherited->attachmentCode && kinds && kinds->ownerOf == rows->name) {
                    Source owners = SourceOf(kinds->source);
                    owners.criteria = Both(owners.criteria,
                                           QStringLiteral("[%1] = %2").arg(kinds->keys.ownerKind).arg(inherited->attachmentCode));
                    owners.itemField = kinds->keys.entity;
                    owners.openerField = OpenerKey(link, QString());
                    link.rows.criteria = Both(link.rows.criteria, ItemSubquery(owners));
                    link.ownerKind = inherited->attachmentCode;
                    link.ownerEntity = kinds->keys.entity;
                    link.key = link.key.OfKind(link.ownerKind);
                }
                link.shownAs = nullptr;
                const Link *opener = linked ? &link : nullptr;
                // A button opening another form on detailed or electronic
                // returns prints that one on those runs, its own on the others.
                int instead = 0;
                if (!control.detail.instead.opens.isEmpty())
                    for (const Flag flag : control.detail.instead.whenAny)
                        instead |= flag == Flag::FederalELF ? 4 : flag == Flag::FirmShowsDetail || flag == Flag::AccountantSystem ? 2 : 0;
                const int ownMask = openerMask & ~instead;
                // Forms its form's class may open in its place print beside the one it opens.
                for (const QString &target : QStringList{control.opens} + control.detail.alternatives)
                    attachTarget(owner, target, ownMask, opener);
                if (instead) {
                    Link shown = link;
                    shown.shownAs = owner.Sheet(control.opens);
                    attachTarget(owner, control.detail.instead.opens, openerMask & instead, linked ? &shown : nullptr);
                }
            }
            for (const ListSpec &list : owner.lists)
                if (list.panel == p.index && !list.formPages.table.isEmpty())
                    AddItemFormPages(owner, list);
        };
        attach(form, panel, nullptr, 7);
        // A page printed per item prints an item that holds something on it or on a page attached for it.
        if (const auto item = m_itemPages.constFind(page); item != m_itemPages.cend()) {
            QStringList holds = item->holds;
            bool every = holds.isEmpty(); // an attached page printed for every item
            for (const PrintPages::PrintPage &printed : m_pages.All())
                for (const PrintPages::PrintGroup &group : printed.groups)
                    if (group.id == 1 && printed.key.Opener() && *printed.key.Opener() == page) {
                        every = every || group.criteria.isEmpty();
                        holds << group.criteria;
                    }
            m_pages.Page(page).groups[item->group].criteria = Both(item->rows, every ? QString() : AnyOf(holds));
        }
    }
}
