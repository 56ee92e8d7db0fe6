// A grid's rows printed: on a page of their own, for the button that opens
// the grid or as its panel's, or among its panel's boxes.
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "tools/print-definitions/PrintLayout.h"

#include <algorithm>
#include <functional>

using namespace FormKit;
using namespace PrintLayout;
using namespace PrintPages;

namespace {

// A row's block is a line, or with columns on two lines two lines a row
// (the second's captions and values in italics).
// A row with details prints them on a second line whose words may wrap
// onto a third (a currency's or a country's name in a narrow column).
constexpr int RowPitch = 260, SecondLine = 240, DetailLines = 2, TwoLineBlock = 560 + (DetailLines - 1) * LineHeight,
              ColumnGap = 100;

// A category form's panel is titled as its other pages; a detail form's
// by its opener's caption and the name it opens the grid under.
QString GridTitle(const FormSpec &form, const GridSpec &grid, const QList<const FormSpec *> &allForms)
{
    const PageKey page = PageKey::Named(grid.print.page);
    if (page != PageKey::Panel(form.name, grid.panel)) {
        const FormSpec *opener = FindForm(allForms, page.Form());
        const ControlSpec *button = opener ? opener->Control(page.Part()) : nullptr;
        const QString title = opener ? PrintedCaption(opener->caption) : QString();
        return button && !button->refusalName.isEmpty() ? title + QStringLiteral(" - ") + button->refusalName : title;
    }
    if (const PanelSpec *panel = form.Panel(grid.panel); panel && form.category >= 0)
        return PanelTitle(form, *panel);
    for (const FormSpec *opener : allForms)
        for (const ControlSpec *control : opener->Controls())
            if (control->kind == Kind::Detail && control->opens.compare(form.name, Qt::CaseInsensitive) == 0)
                return PrintedCaption(opener->caption) + QStringLiteral(" - ") + PrintedCaption(form.caption);
    return QString();
}

// A column as it prints (`GridColumnSpec::print`): its line of the row's
// block (from 0), where it stands, the field it prints ("%1" for the row's
// place in its record), and the token its value prints by. A column of the
// rows' captions ("Payment 3") prints its row's beside the amount of its
// line, whose field it takes.
struct Printed {
    const GridColumnSpec *column;
    int line, left, right;
    QString field;
    PrintInstruction token;
    bool amount;
    bool rowCaption = false;

    QString Field(int slot) const { return QString(field).replace(QLatin1String("%1"), QString::number(slot)); }
};

// A row's caption as the grid numbers it ("Payment %1"): by the row's place
// among its item's rows, the record's `slot` of `perRecord` rows kept a record.
QString RowCaption(const GridSpec &grid, int slot = 1, int perRecord = 1)
{
    const QString place = perRecord == 1 ? QStringLiteral("{[Row Place]}")
                          : slot == perRecord ? QStringLiteral("{[Row Place]*%1}").arg(perRecord)
                                              : QStringLiteral("{[Row Place]*%1-%2}").arg(perRecord).arg(perRecord - slot);
    return QString(grid.rowCaption).replace(QLatin1String("%1"), place);
}

// The amount a column is of: the amount column at or before it on its line (a
// date column's is the payment it dates), its field for a record's row
// `slot`; empty when there is none.
QString AmountOf(const QList<Printed> &printed, qsizetype at, int slot)
{
    for (qsizetype i = at; i >= 0 && printed[i].line == printed[at].line; --i)
        if (printed[i].amount)
            return printed[i].Field(slot);
    return QString();
}

// A date prints beside the amount it dates alone: a due date its form fills
// in advance prints nothing in a row without a payment.
QString BesideAmount(const QList<Printed> &printed, qsizetype at, int slot)
{
    const QString amount = printed[at].column->cell == GridCell::Date ? AmountOf(printed, at, slot) : QString();
    return PrintInstruction::Caption(amount.isEmpty() ? Beside::Always : Beside::FilledField, amount);
}

// What a column's value prints as: the person, the date, the text of the
// chosen entry of the list it keeps the codes of (Yes or No for a
// question's), the row's caption.
PrintInstruction ColumnToken(const GridColumnSpec &column, const QList<const FormSpec *> &forms)
{
    if (const ControlSpec *list = FindControl(forms, column.print.codesOf))
        return PairsToken(list->kind == Kind::YesNo ? *PrintedValues(*list) : CodePairs(*list));
    if (column.cell == GridCell::Owner)
        return QStringLiteral("TSJCode");
    if (column.cell == GridCell::Caption)
        return Role::Caption;
    return column.cell == GridCell::Date ? DateToken : QString();
}

// The printed columns, line by line and left to right, each up to the next
// of its line (the page's right margin for the last) unless it ends where it
// declares.
QList<Printed> PrintedColumns(const GridSpec &grid, const QList<const FormSpec *> &forms,
                              const std::function<DataTypeEnum(const QString &)> &fieldType)
{
    QList<Printed> printed;
    for (const GridColumnSpec &column : grid.columns)
        if (column.print.line > 0) {
            Printed p{&column, column.print.line - 1, column.print.left, column.print.right,
                      column.print.field.isEmpty() ? Unbracketed(column.field) : column.print.field,
                      ColumnToken(column, forms), false};
            p.amount = fieldType(p.Field(1)) == dbCurrency;
            printed << p;
        }
    std::sort(printed.begin(), printed.end(),
              [](const Printed &a, const Printed &b) { return a.line != b.line ? a.line < b.line : a.left < b.left; });
    for (int i = 0; i < printed.size(); ++i)
        if (!printed[i].right)
            printed[i].right = i + 1 < printed.size() && printed[i + 1].line == printed[i].line
                                   ? printed[i + 1].left - ColumnGap
                                   : PriorRight;
    return printed;
}

// A column's caption: the one it prints under, else its own.
QString ColumnCaption(const GridColumnSpec &column)
{
    return column.print.caption.isEmpty() ? column.header : column.print.caption;
}

// The items a grid shows an owner's columns for (null: every item).
const QStringList *ShownFor(const GridSpec &grid, const QString &owner)
{
    for (const auto &[some, items] : grid.ownersShown.owners)
        if (some == owner)
            return &items;
    return nullptr;
}

// The rows a grid shows an owner's columns on, as a condition (empty: every row).
QString OwnerShown(const GridSpec &grid, const QString &owner)
{
    const QStringList *items = ShownFor(grid, owner);
    if (!items)
        return QString();
    QStringList quoted;
    for (const QString &item : *items)
        quoted << Quoted(item);
    return Both(FactCondition(grid.ownersShown.fact, true),
                QStringLiteral("[%1] IN (%2)").arg(grid.ownersShown.by, quoted.join(QStringLiteral(", "))));
}

// A column's heading as the screen heads it for the row's item ("item,
// heading" for the items the grid shows some owners' columns for, then the
// heading for any other): none where its owner's columns are not shown; an
// amount column of several owners shown headed by its owner (the taxpayer's
// with the joint amounts where the joint column is not shown).
QString OwnerHeadings(const GridSpec &grid, const GridColumnSpec &column)
{
    QStringList items, pairs;
    for (const auto &[owner, shownFor] : grid.ownersShown.owners)
        items << shownFor;
    items.removeDuplicates();
    items << QString(); // any other
    for (const QString &item : std::as_const(items)) {
        QString owners; // those the grid shows for the item ("T", "TS", "TSJ")
        for (const GridColumnSpec &other : grid.columns)
            if (const QStringList *shownFor = ShownFor(grid, other.owner);
                !owners.contains(other.owner) && (!shownFor || shownFor->contains(item)))
                owners += other.owner;
        if (!column.owner.isEmpty() && !owners.contains(column.owner))
            continue; // not shown for the item
        QString heading = column.header;
        if (!column.owner.isEmpty() && owners.size() > 1 && column.cell == GridCell::Amount) // headed by its owner
            heading = column.owner == QLatin1String("J") ? QStringLiteral("Joint")
                      : column.owner == QLatin1String("T") && !owners.contains(u'J') ? QStringLiteral("{TJ}")
                      : QStringLiteral("{%1}").arg(column.owner);
        if (!heading.isEmpty())
            pairs << (item.isEmpty() ? QStringList{heading} : QStringList{item, heading});
    }
    return pairs.join(QLatin1Char(','));
}

} // namespace

void PrintDefinitionGenerator::AddGridPage(const FormSpec &form, const GridSpec &grid)
{
    Source source = grid.alias.form ? Source{QStringLiteral("Form %1").arg(grid.alias.form), grid.alias.group, {}, {}, {}}
                                    : SourceOf(grid.print.source.isEmpty() ? grid.table : grid.print.source);
    source.table = Unbracketed(source.table);
    if (grid.formNumber)
        source.groupName = grid.groups;
    QList<Printed> printed =
        PrintedColumns(grid, *m_forms, [&](const QString &field) { return FieldType(source.table, field); });
    const QString title = GridTitle(form, grid, *m_forms);
    const int perRecord = std::max(1, grid.print.rowsPerRecord);
    // The rows' captions print beside the rows' amounts.
    for (Printed &p : printed)
        if (p.column->cell == GridCell::Caption && p.field.isEmpty() && !grid.rowCaption.isEmpty()) {
            const auto amount = std::find_if(printed.begin(), printed.end(),
                                             [&](const Printed &a) { return a.amount && a.line == p.line; });
            if (amount == printed.end())
                continue;
            p.rowCaption = true;
            p.field = amount->field;
            p.token = PrintInstruction(Role::FilledCaption);
        }

    // A page of rows from the columns given (`named`: a row's details, each
    // row's block named by its first column, which holds nothing of them).
    const auto layOut = [&](const PageKey &page, const QString &title, const QList<Printed> &printed, bool named) {
        // The group's canned lines, each with its caption, come first.
        const int canned = grid.formNumber && !named
                               ? m_cannedRows.value(Lower(QString::number(grid.formNumber) + QLatin1Char('|') + grid.groups))
                               : 0;
        const bool twoLines = std::any_of(printed.begin(), printed.end(), [](const Printed &p) { return p.line == 1; });
        const bool paired = std::any_of(printed.begin(), printed.end(), [](const Printed &p) { return !p.column->print.over.isEmpty(); });

        AddItem(page, 0, QString(), title, Role::Title, AlignCenter, CaptionLeft, TitleTop, PriorRight, TitleBottom, 12, 700);

        // The columns' captions in bold, the second line's in italics, each line
        // as deep as its longest caption wraps to; a pair's caption over both
        // and this year's and the prior year's under it.
        const bool measured = twoLines || !paired;
        int headerBottom[2] = {BodyTop + 440, 0};
        const auto headerTop = [&](int line) { return line ? headerBottom[0] + 40 : BodyTop; };
        for (int l = 0; measured && l <= int(twoLines); ++l) {
            int deepest = 1;
            for (const Printed &p : printed)
                if (p.line == l)
                    deepest = std::max(deepest, PrintedLines(ColumnCaption(*p.column), p.right - p.left, 9, l ? 400 : 700, l));
            headerBottom[l] = headerTop(l) + deepest * LineHeight + 20;
        }
        const int ruleTop = measured ? headerBottom[int(twoLines)] + 40 : BodyTop + 520;
        // A caption is printed above its columns' values printed (a canned line's caption in the first).
        const int rowsGroup = canned > 0 ? 2 : 1;
        const auto headed = [&](std::initializer_list<const Printed *> columns) {
            QList<PrintInstruction::Head> heads;
            for (const Printed *p : columns)
                for (int slot = 1; slot <= perRecord; ++slot) {
                    if (canned > 0)
                        heads << PrintInstruction::Head{1, p == &printed.first() && !p->amount ? CannedCaption : p->Field(slot)};
                    heads << PrintInstruction::Head{rowsGroup, p->Field(slot)};
                }
            return CaptionInstruction(0, {.heads = heads, .column = true});
        };
        QList<const Printed *> pairs;
        for (int i = 0; i < printed.size(); ++i) {
            const Printed &p = printed[i];
            if (!p.column->print.over.isEmpty() && i + 1 < printed.size() && printed[i + 1].line == p.line) {
                AddItem(page, 0, QString(), p.column->print.over, headed({&p, &printed[i + 1]}), AlignCenter, p.left,
                        headerTop(p.line), printed[i + 1].right, headerTop(p.line) + 220, 9, p.line ? 400 : 700);
                pairs << &p << &printed[++i];
                continue;
            }
            AddItem(page, 0, QString(), ColumnCaption(*p.column), headed({&p}), TopAligned | (p.amount ? AlignRight : 0),
                    p.left, headerTop(p.line), p.right, headerBottom[p.line], 9, p.line ? 400 : 700, p.line > 0);
        }
        // A pair's years print where last year's column prints: alone, this year's column is the owner's.
        for (qsizetype i = 0; i < pairs.size(); ++i)
            AddItem(page, 0, QString(), ColumnCaption(*pairs[i]->column), headed({pairs[i | 1]}),
                    pairs[i]->amount ? AlignRight : 0, pairs[i]->left, BodyTop + 240, pairs[i]->right, BodyTop + 460, 9, 700);
        int ruleLeft = PriorRight, ruleRight = CaptionLeft; // the rule under the captions spans the columns
        for (const Printed &p : printed) {
            ruleLeft = std::min(ruleLeft, p.left);
            ruleRight = std::max(ruleRight, p.right);
        }
        AddItem(page, 0, QString(), QStringLiteral("1"), QString(), Line, ruleLeft, ruleTop, ruleRight, ruleTop);

        // A group of the rows from `rowsTop`: those holding something besides
        // their owner and dates (the forms fill due dates in advance) print; a
        // canned line shows its caption in its first column.
        const int blockHeight = twoLines ? TwoLineBlock : perRecord * RowPitch;
        const auto group = [&](int id, int rowsTop, bool cannedLines, int count) -> PrintGroup & {
            QStringList held;
            for (int slot = 1; slot <= perRecord; ++slot)
                for (qsizetype i = 0; i < printed.size(); ++i) {
                    const Printed &p = printed[i];
                    const bool caption = cannedLines && i == 0 && !p.amount;
                    const QString field = caption ? CannedCaption : p.Field(slot);
                    if (!caption && !p.rowCaption && !(named && i == 0) && p.column->cell != GridCell::Owner &&
                        p.column->cell != GridCell::Date)
                        held << (cannedLines ? QStringLiteral("[%1].[%2]").arg(source.table, field)
                                             : QStringLiteral("[%1]").arg(field));
                    const int top = rowsTop + (p.line ? SecondLine : 0) + (slot - 1) * RowPitch;
                    const QString beside = p.rowCaption ? RowCaption(grid, slot, perRecord) : BesideAmount(printed, i, slot);
                    const int layout = p.line ? TopAligned : SingleLine;
                    AddItem(page, id, field, caption ? QString() : beside, p.token, layout | (p.amount ? AlignRight : 0),
                            p.left, top, p.right, top + (p.line ? DetailLines : 1) * LineHeight, 9, 400, p.line > 0);
                }
            PrintGroup &added = AddGroup(page, id, source.table, Both(source.criteria, Filled(held)), count, blockHeight);
            added.groupName = source.groupName;
            if (grid.formNumber)
                added.formNumber = QString::number(grid.formNumber);
            return added;
        };
        int rowsTop = ruleTop + (twoLines || paired ? 80 : 120);
        if (canned > 0) {
            group(1, rowsTop, true, 1).cannedFieldName = CannedCaption;
            // The client's own lines under the grid's heading.
            rowsTop += (canned + 1) * RowPitch;
            QList<PrintInstruction::Head> own;
            for (const Printed &p : printed)
                for (int slot = 1; slot <= perRecord; ++slot)
                    own << PrintInstruction::Head{rowsGroup, p.Field(slot)};
            AddFreeRowsHeading(page, grid.tag, own, printed.first().left, printed.first().right, rowsTop);
            rowsTop += RowPitch;
        }
        // A record's rows fill the grid's rows at most; single rows as many as the page takes.
        group(rowsGroup, rowsTop, false, perRecord > 1 ? grid.rows / perRecord : (BodyBottom - rowsTop) / blockHeight);
    };

    // The columns of a row's second line are its details (kept in hidden
    // columns the row's button opens): a row prints on a line of its own,
    // and its details on a page of their own, each row's under its first
    // column, headed by the button's column.
    QList<Printed> rows, details;
    for (const Printed &p : printed)
        (p.line ? details : rows) << p;
    const PageKey page = PageKey::Named(grid.print.page);
    layOut(page, title, rows, false);
    if (details.isEmpty())
        return;
    const auto button = std::find_if(grid.columns.begin(), grid.columns.end(),
                                     [](const GridColumnSpec &c) { return c.cell == GridCell::Detail; });
    layOut(page.Details(), button == grid.columns.end() ? title : title + QStringLiteral(" - ") + button->header,
           QList<Printed>{rows.first()} + details, true);
}

// A grid printed among its panel's boxes (where the boxes print none of its
// rows): its rows that fill a shown amount, a line each, numbered as the
// screen numbers them, each column headed as the screen heads it above a
// value printed in it. The columns of an owner the screen shows only for
// some print in a group of their own over the same rows.
void PrintDefinitionGenerator::AddGridAmongBoxes(PageState &page, const GridSpec &grid, const Link *link, int top)
{
    Source rows = SourceOf(grid.print.source.isEmpty() ? grid.table : grid.print.source);
    const QString itemCriteria = link ? WithOpenerNumbers(grid.criteria, link->parentForm, link->attachmentCode) : grid.criteria;
    if (link)
        rows.itemField = ItemField(itemCriteria, &rows.openerField);
    const QList<Printed> printed =
        PrintedColumns(grid, *m_forms, [&](const QString &field) { return FieldType(rows.table, field); });
    QStringList filledAmounts;
    for (const Printed &p : printed)
        if (p.amount)
            filledAmounts << Both(OwnerShown(grid, p.column->owner), HoldingAny(QString(), {p.field}));
    if (filledAmounts.isEmpty())
        return;
    const QString filledRows = AnyOf(filledAmounts);
    // The rows printed; the opener's item's condition last, taken off as the page selects the item's rows.
    const QString printedRows = Both(rows.criteria, filledRows);
    const int rowsTop = top + LineHeight + RowGap + 200;
    for (qsizetype i = 0; i < printed.size(); ++i) {
        const Printed &p = printed[i];
        const GridColumnSpec &column = *p.column;
        const bool caption = column.cell == GridCell::Caption, date = column.cell == GridCell::Date;
        const QString amount = AmountOf(printed, i, 1);
        Source own = rows;
        own.criteria = Both(Both(printedRows, OwnerShown(grid, column.owner)), itemCriteria);
        const int id = GroupFor(page, own, true);
        page.lines.insert(id, {std::max(1, (BodyBottom - rowsTop) / RowPitch), RowPitch});
        AddItem(page.key, id, caption ? ItemField(grid.criteria) : p.field,
                caption ? RowCaption(grid) : BesideAmount(printed, i, 1),
                p.token, p.amount ? AlignRight : 0, p.left, rowsTop, p.right, rowsTop + LineHeight);
        if (!link || rows.itemField.isEmpty())
            continue;
        // Its heading in a group of its own: the item's row, where a row fills the column.
        const QString filled = Both(caption ? filledRows : Both(OwnerShown(grid, column.owner), HoldingAny(QString(), {amount})),
                                    date ? HoldingAny(QString(), {p.field}) : QString());
        const QString opener = OpenerKey(*link, rows.openerField);
        const QString filling = ItemSubquery({rows.table, rows.groupName, Both(printedRows, filled), rows.itemField, opener});
        const Source heading{link->rows.table, link->rows.groupName, Both(link->rows.criteria, filling), opener, opener};
        AddItem(page.key, GroupFor(page, heading, false), opener, caption ? column.header : QString(),
                caption ? p.token : OwnerHeadings(grid, column), p.amount ? AlignRight : 0, p.left, top + 200, p.right,
                top + 200 + LineHeight, 9, 700);
    }
}
