// A panel's page: its questions' captions and answers, a list's items as
// repeated blocks.
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "platform/values/TaxYear.h"
#include "tools/print-definitions/PrintLayout.h"

#include <QSet>

#include <algorithm>
#include <functional>

using namespace FormKit;
using namespace PrintLayout;
using namespace PrintPages;

bool PrintDefinitionGenerator::PanelPrints(const FormSpec &form, const PanelSpec &panel) const
{
    // Whether the panel lists items whose rows the print-out reads as the form does.
    const auto listedItems = [&] {
        for (const ListSpec &list : form.lists)
            if (list.panel == panel.index)
                if (const DataControlSpec *data = form.DataControl(list.data))
                    return Declared(data->source).Readable();
        return false;
    };
    return std::any_of(panel.controls.begin(), panel.controls.end(), [&](const ControlSpec &c) {
        return !c.hidden && ((IsPrintedValue(c) && SelectsRows(form, c)) || GatedPanel(form, c) >= 0 ||
                             (IsPerItemQuestion(c) && listedItems()));
    });
}

// A panel whose form's class builds what it shows (a grid) prints the
// page laid out by hand under the panel's name, or its grid's page.
bool PrintDefinitionGenerator::HasPage(const FormSpec &form, const PanelSpec &panel) const
{
    const PageKey page = PageKey::Panel(form.name, panel.index);
    return PanelPrints(form, panel) || m_handWritten.contains(page) ||
           std::any_of(form.grids.begin(), form.grids.end(),
                       [&](const GridSpec &grid) { return PageKey::Named(grid.print.page) == page; });
}

// The control in view after a label (with `boxes`, the first such that is no label); null when none is.
static const ControlSpec *NextShown(const PanelSpec &panel, const ControlSpec &label, bool boxes)
{
    const auto next = std::find_if(panel.controls.begin() + (&label - panel.controls.data()) + 1, panel.controls.end(),
                                   [&](const ControlSpec &c) { return !c.hidden && !(boxes && c.kind == Kind::Label); });
    return next == panel.controls.end() ? nullptr : &*next;
}

// A panel as it prints: a question printed from the rows of another data
// control stands among that control's boxes; a frame's boxes stand together
// under its one heading, frames in the order they are first met; a question
// the form keeps once on the page itself stands before the frames, which it
// is not one of.
static PanelSpec AsPrinted(const PanelSpec &declared)
{
    PanelSpec panel = declared;
    for (FrameSpec &frame : panel.frames)
        if (!frame.printed.isEmpty())
            frame.caption = frame.printed;
    // Each box right after its frame's boxes placed so far; a box on the page itself, or its frame's first, at
    // the end, but such a question before the first frame's boxes.
    std::vector<ControlSpec> placed;
    for (ControlSpec &control : panel.controls) {
        if (!control.printed.with.isEmpty())
            control.data = control.printed.with;
        if (!control.printed.caption.isEmpty())
            control.caption = control.printed.caption;
        const bool pageQuestion = control.frame.isEmpty() && IsYesNoStoredAnswer(control);
        const auto sameFrame = [&](const ControlSpec &c) {
            return control.frame.isEmpty() ? pageQuestion && c.frame.isEmpty() && IsYesNoStoredAnswer(c) : c.frame == control.frame;
        };
        const auto last = std::find_if(placed.rbegin(), placed.rend(), sameFrame);
        const auto framed = std::find_if(placed.begin(), placed.end(), [](const ControlSpec &c) { return !c.frame.isEmpty(); });
        placed.insert(last != placed.rend() ? last.base() : pageQuestion ? framed : placed.end(), std::move(control));
    }
    panel.controls = std::move(placed);
    return panel;
}

// A panel page as it is laid out: what it prints from, and how far down the
// page the layout has come.
class PrintDefinitionGenerator::PanelPageLayout {
public:
    PanelPageLayout(PrintDefinitionGenerator &generator, const FormSpec &form, const PanelSpec &declared, const Link *link)
        : g(generator), form(form), panel(AsPrinted(declared)), link(link)
    {
    }

    PageKey LayOutPage()
    {
        if (Start()) {
            FindSources();
            LayOutControls();
            const int listTop = depth;
            LayOutList();
            // A grid printed among the panel's boxes (GridPages.cpp), below them.
            for (const GridSpec &grid : form.grids)
                if (grid.print.amongBoxes && grid.panel == panel.index)
                    g.AddGridAmongBoxes(page, grid, link, listTop);
            AddGroupRows();
            // This year's and last year's columns are headed above their values.
            const auto twin = [&](const QString &field, bool prior) {
                return std::any_of(panel.controls.begin(), panel.controls.end(), [&](const ControlSpec &c) {
                    return !c.prior.isEmpty() && (prior ? c.prior : c.field) == field;
                });
            };
            // This year's is printed only beside last year's: a year alone names no column.
            const qsizetype current = currentHeading, prior = priorHeading;
            CloseHeading(currentHeading, [&](const QString &field) { return twin(field, false); });
            CloseHeading(priorHeading, [&](const QString &field) { return twin(field, true); });
            if (current >= 0 && prior >= 0 && prior < Items().size())
                Items()[current].instruction.besides = Items()[prior].instruction.heads;
        }
        return page.key;
    }

private:
    bool Start();
    void FindSources();
    int LayOut(const ControlSpec &control, int group, int top, int captionGroup);
    int LayOutLine(const ControlSpec &control, int group, int top, int captionGroup);
    QString CaptionText(const ControlSpec &control, int captionGroup) const;
    void LayOutItemAnswer(const ControlSpec &control, int group, const QString &caption, int top, int height);
    static QString ItemPlace(const QString &listSource);
    Captioned CaptionedValues(const ControlSpec &control, int captionGroup) const;
    QString ValueTokenOf(const ControlSpec &control, int group) const;
    int LayOutValue(const ControlSpec &control, int group, int top);
    int LayOutBeside(const ControlSpec &control, int group, int top, int captionGroup);
    void LayOutControls();
    std::pair<int, int> ControlGroup(const ControlSpec &control, bool itemAnswer, bool conditional, const QString &shown);
    void LayOutList();
    QString FilledListsItemKey() const;
    void AddGroupRows();
    void CloseHeading(qsizetype &heading, const std::function<bool(const QString &)> &counts = {});
    void CloseNamedHeadings(bool all);

    const FrameSpec *Frame(const QString &name) const
    {
        const auto f = std::find_if(panel.frames.begin(), panel.frames.end(), [&](const FrameSpec &f) { return f.name == name; });
        return f == panel.frames.end() ? nullptr : &*f;
    }
    // The conditions under which a control shows: its own and its frame's.
    std::vector<Condition> ShownConditions(const ControlSpec &control) const
    {
        std::vector<Condition> all = control.shownWhen.Conditions();
        if (const FrameSpec *frame = control.frame.isEmpty() ? nullptr : Frame(control.frame))
            all.insert(all.end(), frame->shownWhen.Conditions().begin(), frame->shownWhen.Conditions().end());
        return all;
    }
    // A group of the [Panel Status] rows that meet `criteria`; an anchor group: of the row that is always
    // there, where `condition` holds.
    int PanelStatusGroup(const QString &criteria)
    {
        return g.GroupFor(page, Source{QStringLiteral("Panel Status"), QString(), criteria, QString(), QString()}, false);
    }
    int AnchorGroup(const QString &condition) { return PanelStatusGroup(Both(AnchorCriteria, condition)); }
    // The first column of a group's table, which every row has.
    QString FirstColumn(int group) const { return g.m_tables.value(Lower(page.groups[group - 1].table)).firstColumn; }
    QList<PrintItem> &Items() { return g.m_pages.Page(page.key).items; }
    // A caption in the caption column, its row `height` deep.
    void AddCaption(int group, const QString &field, const QString &caption, const PrintInstruction &token, int top, int height,
                    int right = CaptionRight)
    {
        g.AddItem(page.key, group, field, caption, token, TopAligned, CaptionLeft, top, right, top + height - RowGap);
    }
    // A value in the value column, a line deep.
    void AddValue(int group, const QString &field, const PrintInstruction &token, int top, int right = ValueRight)
    {
        g.AddItem(page.key, group, field, QString(), token, 0, ValueLeft, top, right, top + LineHeight);
    }

    PrintDefinitionGenerator &g;
    const FormSpec &form;
    const PanelSpec panel;
    const Link *link;
    // A linked page's answers kept per item: a condition that any was given
    // (which item's answer it is the print-out finds by the item's place).
    QStringList itemAnswers;
    // The list's answers kept per item: a condition each that the row's item gave it.
    QStringList listAnswers;
    PageState page;
    // Rows kept in owners' lists print one set of pages per owner: group 1
    // is the owner's row, headed by the owner.
    const DataControlSpec *owner = nullptr;
    // A panel reading two joined tables prints one set of pages per item:
    // group 1 the first table's rows (the linked records), group 2 the
    // second's rows of the item.
    QString joinData;
    // The panel's list, whose controls repeat as one block per item.
    QString listData, listName;
    // Questions kept once per item print in the item's block, or on a page
    // printed for an opener's item beside its name.
    QString listSource, itemSource;
    // The amount a grid's date column is the date of: the date prints only beside it.
    QString besideField;
    // The fields of the boxes a label in an item's block heads.
    QStringList headedFields;
    int depth = BodyTop;
    QList<const ControlSpec *> listControls;
    QHash<int, QStringList> groupFields;
    // Per group, a field (lower case) -> the set of values it prints (HoldingAny; empty: any value).
    QHash<int, QHash<QString, QString>> printing;
    // A field counts in its group's rows holding something where it holds a value of `set`.
    void Counts(int group, const QString &field, const QString &set)
    {
        groupFields[group] << field;
        QHash<QString, QString> &sets = printing[group];
        const QString key = field.toLower();
        // One field two controls print by other values counts by any value.
        sets.insert(key, sets.contains(key) && sets.value(key) != set ? QString() : set);
    }
    // Groups of an item's one-row data (no list walks it, it follows no
    // opener's row): the form shows the item's first row, and so does the page.
    QSet<int> firstRowGroups;
    int blockHeight = 0;
    int listGroup = 0;
    // The group of the questions kept once per form (0: none yet), and how many it prints.
    int yesNoGroup = 0, yesNoItems = 0;
    // The control laid out last, and where.
    const ControlSpec *previous = nullptr;
    int previousTop = 0;
    // The headings of this year's and last year's columns (-1: none).
    qsizetype currentHeading = -1, priorHeading = -1;
    // The caption of the page's own laid out last, heading its line (-1: none); a label's heads the boxes after it.
    qsizetype lineHeading = -1, labelHeading = -1;
    qsizetype previousHeading = -1; // the caption of the page's own laid out by `previous`
    // Open label headings of boxes they name, the innermost last: the boxes
    // they have yet to head, and the fields of those laid out.
    struct NamedHeading {
        qsizetype item;
        QStringList boxes, fields;
    };
    std::vector<NamedHeading> namedHeadings;
};

// A heading heads the items laid out after it (with `counts`, the values of
// the fields it counts): a heading among them what that one heads, another
// text of the page's own what always prints.
void PrintDefinitionGenerator::PanelPageLayout::CloseHeading(qsizetype &heading, const std::function<bool(const QString &)> &counts)
{
    if (heading < 0)
        return;
    QList<PrintItem> &items = Items();
    QList<PrintInstruction::Head> heads;
    bool always = false;
    for (qsizetype i = heading + 1; i < items.size(); ++i) {
        const PrintItem &item = items[i];
        if (counts && (item.group == 0 || !counts(item.field)))
            continue;
        if (item.group != 0)
            AddHead(heads, {item.group, item.field});
        else if (item.instruction.role == Role::Heading && !item.instruction.heads.isEmpty())
            for (const PrintInstruction::Head &head : item.instruction.heads)
                AddHead(heads, head);
        else
            always = always || !item.caption.isEmpty();
    }
    // One that heads nothing laid out (a label with no box after it) is not printed.
    if (heads.isEmpty() && !always && heading == items.size() - 1) {
        items.removeLast();
        heading = -1;
        return;
    }
    items[heading].instruction.heads = always ? QList<PrintInstruction::Head>() : heads;
    heading = -1;
}

PageKey PrintDefinitionGenerator::AddPanelPage(const FormSpec &form, const PanelSpec &panel, const Link *link)
{
    return PanelPageLayout(*this, form, panel, link).LayOutPage();
}

const DataControlSpec *PrintDefinitionGenerator::KindOwner(const FormSpec &form)
{
    for (const DataControlSpec &data : form.data)
        if (!data.ownerOf.isEmpty() && !data.keys.ownerKind.isEmpty())
            return &data;
    return nullptr;
}

bool PrintDefinitionGenerator::PanelPageLayout::Start()
{
    page.key = PageKey::Panel(form.name, panel.index);
    // The kind of owner (attachment code) a page of owners' rows prints alone; 0 all.
    int ownerKind = 0;
    if (link) {
        const bool linked = std::any_of(panel.controls.begin(), panel.controls.end(), [&](const ControlSpec &c) {
            if (c.hidden || !IsPrintedValue(c) || IsYesNoStoredAnswer(c) || !g.SelectsRows(form, c))
                return false;
            const Source source = g.GroupSource(*form.DataControl(c.data), link);
            return !source.itemField.isEmpty() && g.HasColumn(link->rows.table, OpenerKey(*link, source.openerField));
        });
        // Rows kept in owners of several kinds (a vehicle list's business,
        // farm, rental or occupation): an opener of one kind prints the
        // owners of its kind alone.
        if (!linked && (!link->attachmentCode || !g.KindOwner(form)))
            return false;
        ownerKind = linked ? 0 : link->attachmentCode;
        page.key = linked ? page.key.PrintedFor(link->key) : page.key.OfKind(ownerKind);
        if (g.m_pages.Find(page.key))
            return false;
        g.m_pages.Page(page.key);
        if (linked)
            g.GroupFor(page, link->rows, false);
        else
            link = nullptr;
    }
    for (const DataControlSpec &data : form.data)
        if (!link && !data.ownerOf.isEmpty() &&
            std::any_of(panel.controls.begin(), panel.controls.end(), [&](const ControlSpec &c) {
                return !c.hidden && c.data == data.ownerOf && IsPrintedValue(c);
            }))
            owner = &data;
    if (owner) {
        Source owners = g.GroupSource(*owner, nullptr);
        if (ownerKind)
            owners.criteria = Both(owners.criteria, QStringLiteral("[%1] = %2").arg(owner->keys.ownerKind).arg(ownerKind));
        g.GroupFor(page, owners, false);
        g.AddItemHeading(page.key, 1, owner->keys.entity, QStringLiteral("ListOwner"));
    }

    g.AddItem(page.key, 0, QString(), PanelTitle(form, panel), Role::Title, AlignCenter, CaptionLeft,
              TitleTop, PriorRight, TitleBottom, 12, 700);
    return true;
}

void PrintDefinitionGenerator::PanelPageLayout::FindSources()
{
    Source joinItems, joinLines;
    if (!link)
        for (const ControlSpec &c : panel.controls)
            if (const DataControlSpec *data = form.DataControl(c.data);
                joinData.isEmpty() && !c.hidden && IsPrintedValue(c) && data && g.ReadJoin(g.Declared(data->source), joinItems, joinLines)) {
                joinData = c.data;
                page.groups << joinItems << joinLines;
                page.repeated << false << false;
            }

    // An item of a joined source has its own pages.
    for (const ListSpec &list : form.lists)
        if (list.panel == panel.index && list.data != joinData) {
            listData = list.data;
            listName = Unbracketed(list.nameField);
        }
    // A grid its form's class builds shows every row of its data control.
    if (listData.isEmpty() && joinData.isEmpty() && !panel.handMade.isEmpty())
        for (const ControlSpec &c : panel.controls)
            if (listData.isEmpty() && !c.hidden && IsPrintedValue(c) && !IsYesNoStoredAnswer(c))
                listData = c.data;
    listSource = listData.isEmpty() ? QString() : g.ReadableSource(form.DataControl(listData)->source);
    itemSource = listData.isEmpty() && link ? link->listSource : QString();
    // A list of joined rows (a K-1 and its lines): its items are the first
    // table's rows, in the list's order.
    for (const ListSpec &list : form.lists)
        if (list.panel == panel.index && !joinData.isEmpty() && list.data == joinData && listData.isEmpty())
            if (const DeclaredSource &joined = g.Declared(form.DataControl(joinData)->source);
                joined.Readable() && !joined.source.columns.isEmpty()) {
                RecordSource items = joined.source;
                items.columns = QStringLiteral("[%1].*").arg(joinItems.table);
                itemSource = items.Text();
            }

    if (std::any_of(panel.controls.begin(), panel.controls.end(), [](const ControlSpec &c) { return !c.prior.isEmpty(); })) {
        g.AddItem(page.key, 0, QString(), YearCaption(), CaptionInstruction(0, {.column = true}), AlignRight,
                  ValueLeft, HeadingTop, ValueRight, HeadingTop + 240, 9, 700);
        currentHeading = Items().size() - 1;
        g.AddItem(page.key, 0, QString(), YearCaption(1), CaptionInstruction(0, {.column = true}), AlignRight,
                  PriorLeft, HeadingTop, PriorRight, HeadingTop + 240, 9, 700);
        priorHeading = Items().size() - 1;
    }
}

// Lays out one control at a depth on the page or in a group's block;
// returns the depth below it. A caption prints only beside what it names: in
// a group (captionGroup above 0) beside a row of it that fills the value (or
// last year's), so that lines no item fills and questions never shown stay
// empty; on the page above the line's values printed (a label's: the boxes
// after it).
int PrintDefinitionGenerator::PanelPageLayout::LayOut(const ControlSpec &control, int group, int top, int captionGroup)
{
    const int bottom = LayOutLine(control, group, top, captionGroup);
    if (control.kind != Kind::Label)
        CloseHeading(lineHeading);
    return bottom;
}

int PrintDefinitionGenerator::PanelPageLayout::LayOutLine(const ControlSpec &control, int group, int top, int captionGroup)
{
    const QString caption = CaptionText(control, captionGroup);
    // A caption its row chooses prints in the chosen words.
    const bool chosenByRow = captionGroup > 0 && !control.printed.captionBy.isEmpty();
    const QStringList chosen = chosenByRow ? g.ChosenCaptions(control.printed) : QStringList();
    const int captionRight = control.kind == Kind::Label ? PriorRight : CaptionRight;
    int height = RowHeight(caption, captionRight);
    for (const QString &words : chosen)
        height = std::max(height, RowHeight(PrintedCaption(words), captionRight));
    const bool perItem = IsPerItemQuestion(control);
    if (perItem || (IsYesNoStoredAnswer(control) && listGroup > 0 && group == listGroup)) {
        LayOutItemAnswer(control, group, caption, top, height);
        return top + height;
    }
    if (chosenByRow) {
        // The caption its form's class shows for the row's value, beside a filled value.
        QStringList captions;
        for (const QString &words : chosen)
            captions << PrintedCaption(words).replace(QLatin1Char(','), QLatin1Char('|'));
        AddCaption(captionGroup, control.printed.captionBy,
                   besideField.isEmpty() ? PrintInstruction::Caption(Beside::CaptionOf, control.field)
                                         : PrintInstruction::Caption(Beside::FilledField, besideField),
                   captions.join(QLatin1Char(',')), top, height, captionRight);
    } else if (captionGroup > 0 && control.kind == Kind::Label && control.printed.heads) {
        // A label heading an item's boxes prints beside an item filling one of them.
        if (headedFields.isEmpty())
            return top;
        AddCaption(captionGroup, headedFields.first(), caption, CaptionInstruction(captionGroup, {.fields = headedFields}), top,
                   height, captionRight);
    } else if (captionGroup > 0 && !caption.isEmpty()) {
        const Captioned captioned = CaptionedValues(control, captionGroup);
        AddCaption(captionGroup, captioned.fields.value(0, FirstColumn(captionGroup)), caption,
                   CaptionInstruction(captionGroup, captioned), top, height, captionRight);
    } else {
        // A label heads the boxes after it where it says so; another prints where it shows.
        const bool heading = !caption.isEmpty() && (control.kind != Kind::Label || control.printed.heads);
        if (heading)
            lineHeading = Items().size();
        AddCaption(0, QString(), caption, heading ? CaptionInstruction(0, {}) : PrintInstruction(), top, height, captionRight);
    }
    if (control.kind == Kind::Label)
        return top + height;
    return std::max(top + height, LayOutValue(control, group, top));
}

// A caption as printed: a group of coded check boxes stands under its
// frame's heading, or is captioned by its boxes' captions; a caption naming
// the item beside a row of the item names it as the screen does.
QString PrintDefinitionGenerator::PanelPageLayout::CaptionText(const ControlSpec &control, int captionGroup) const
{
    if (control.kind == Kind::Check && control.code) {
        QStringList captions;
        for (const ControlSpec &member : panel.controls)
            if (SameCheckGroup(member, control))
                captions << PrintedCaption(member.caption);
        const FrameSpec *frame = Frame(control.frame);
        return frame && !frame->caption.isEmpty() ? QString() : captions.join(QStringLiteral(" / "));
    }
    if (captionGroup > 0 && control.caption.contains(QLatin1String("%1")))
        if (const QString name = g.ListNameField(form, page.groups[captionGroup - 1]); !name.isEmpty())
            return PrintedCaption(control.caption, name);
    return PrintedCaption(control.caption);
}

// A question's caption and answer printed once it is answered: one kept
// once per form, asked beside each item, in each item's block; one kept per
// item by the field naming the list's rows, whose positions number its
// items, under the panel its field names.
void PrintDefinitionGenerator::PanelPageLayout::LayOutItemAnswer(const ControlSpec &control, int group, const QString &caption,
                                                                 int top, int height)
{
    const bool perItem = IsPerItemQuestion(control);
    const QString field = !perItem ? FirstColumn(group) : group == 1 && !itemSource.isEmpty() ? itemSource : listSource;
    const QString token = !perItem ? QStringLiteral("FormAnswer:%1/%2").arg(form.tag, control.name)
                                   : QStringLiteral("RptInfo:%1/%2/%3/%4/%5")
                                         .arg(form.tag, QString::number(control.ItemPanel().value_or(0)), control.name,
                                              control.yesNo.yes, control.yesNo.no);
    AddCaption(group, field, caption, token, top, height);
    AddValue(group, field, token, top);
    if (!perItem)
        return;
    // Some item answered it (an item's by its place among the list's rows).
    const auto answered = [&](const QString &place) {
        return RecordSource::AnyRow(QStringLiteral("RptInfo"),
                                    QStringLiteral("[Form Name] = %1 AND [Panel #] = %2 AND [Control Name] = %3 AND %4")
                                            .arg(Quoted(form.tag), QString::number(control.ItemPanel().value_or(0)),
                                                 Quoted(control.name), AnswerGiven(QStringLiteral("[YesNo]"), control.yesNo)) +
                                        (place.isEmpty() ? QString() : QStringLiteral(" AND [RptIndex] = ") + place));
    };
    if (link && group == 1)
        itemAnswers << answered(QString());
    else if (const QString place = ItemPlace(field); group == listGroup && listGroup > 0 && !place.isEmpty())
        listAnswers << answered(place);
}

// The place (from 0) of a row of the group's table among the rows of a
// list's source, as the list numbers its items: the rows before it in stored
// order; empty for a source whose rows come in another order.
QString PrintDefinitionGenerator::PanelPageLayout::ItemPlace(const QString &listSource)
{
    const RecordSource source = RecordSource::Parse(listSource);
    if (source.columns.isEmpty() || source.join || !source.orderBy.isEmpty())
        return QString();
    RecordSource before = RecordSource::Rows(QStringLiteral("COUNT(*)"), source.table,
                                             Both(source.where, QStringLiteral("o.rowid < [%1].rowid").arg(source.table)));
    before.alias = QStringLiteral("o");
    return QStringLiteral("(%1)").arg(before.Text());
}

// The values a caption of a group prints beside: where its value prints (a
// question printed from its print field where that holds an answer, a check
// box where it is ticked, a value printed by its token where the token names
// it: a stored value no answer or entry names prints nothing), or last
// year's twin or the person printed in a dependent's place is filled; none
// for a caption of a question kept elsewhere.
Captioned PrintDefinitionGenerator::PanelPageLayout::CaptionedValues(const ControlSpec &control, int captionGroup) const
{
    if (!IsPrintedValue(control) || IsYesNoStoredAnswer(control) || GatedPanel(form, control) >= 0)
        return {};
    Captioned captioned;
    const auto beside = [&](const QString &field, const QString &token) {
        if (!field.isEmpty()) {
            captioned.fields << field;
            captioned.tokens << token;
        }
    };
    QString own = ValueTokenOf(control, captionGroup);
    if (IsFormatToken(own)) // a format prints every value
        own.clear();
    beside(control.printed.from.isEmpty() ? control.field : control.printed.from, own);
    beside(control.prior, QString());
    if (const DataControlSpec *data = form.DataControl(control.data); data && control.printed.dependent) {
        beside(data->keys.person, QStringLiteral("TSJCode"));
        beside(control.printed.otherName, QString());
    }
    return captioned;
}

// What a control's value prints by in a group: an answer printed from its
// print field as the question keeps it, a coded check box's group by its
// boxes' captions, another by its field's type.
QString PrintDefinitionGenerator::PanelPageLayout::ValueTokenOf(const ControlSpec &control, int group) const
{
    if (!control.printed.from.isEmpty())
        return g.ValueToken(control, dbText);
    if (control.kind == Kind::Check && control.code)
        return CheckGroupToken(panel, control);
    return g.ValueToken(control, g.FieldType(page.groups[group - 1].table, control.field));
}

// A control's value (and last year's twin, or the person printed in a
// dependent's place) in the value columns; returns the depth below it.
int PrintDefinitionGenerator::PanelPageLayout::LayOutValue(const ControlSpec &control, int group, int top)
{
    // A panel's question keeps its answer in the panel's [Panel Status]
    // row, a question kept once per form by its form and name; an answer
    // printed from its print field prints as the question keeps it ("A",
    // not asked, prints nothing).
    const bool gated = GatedPanel(form, control) >= 0, kept = !gated && IsYesNoStoredAnswer(control);
    if (gated || kept || !control.printed.from.isEmpty()) {
        const QString field = gated ? QStringLiteral("Answer") : kept ? form.tag + QLatin1Char(',') + control.name
                                                                     : control.printed.from;
        AddValue(group, field, kept ? QString() : gated ? g.ValueToken(control, dbText) : ValueTokenOf(control, group), top);
        return top;
    }
    const DataTypeEnum type = g.FieldType(page.groups[group - 1].table, control.field);
    const bool amount = control.kind == Kind::Currency || type == dbCurrency;
    // A list entry's text and a typed one (a name, an address) take the prior-year column when it is
    // free, and wrap onto the lines they need (a typed text's by its length) rather than shrinking.
    const bool text = control.kind == Kind::Text && control.entries.items.isEmpty() && type != dbDate && !amount;
    const int right = control.prior.isEmpty() && (!control.entries.items.isEmpty() || text) ? PriorRight : ValueRight;
    int lines = text ? TextLines(control, right - ValueLeft) : 1;
    for (const QString &entry : control.entries.items)
        lines = std::max(lines, PrintedLines(entry, right - ValueLeft, 9, 400));
    const int valueHeight = lines * LineHeight;
    g.AddItem(page.key, group, control.field,
              PrintInstruction::Caption(besideField.isEmpty() ? Beside::Always : Beside::FilledField, besideField),
              ValueTokenOf(control, group), (amount ? AlignRight : 0) | (valueHeight > LineHeight ? TopAligned : 0), ValueLeft,
              top, right, top + valueHeight);
    if (!control.prior.isEmpty())
        g.AddItem(page.key, group, control.prior, QString(), QString(), AlignRight, PriorLeft, top, PriorRight,
                  top + LineHeight);
    // A person list its form fills keeps a person who is no dependent
    // (the taxpayer or spouse, a non-dependent) in the row's other
    // fields, left empty beside a dependent's number: they print in its place.
    if (control.printed.dependent) {
        if (const QString &person = form.DataControl(control.data)->keys.person; !person.isEmpty())
            AddValue(group, person, QStringLiteral("TSJCode"), top, right);
        if (!control.printed.otherName.isEmpty())
            AddValue(group, control.printed.otherName, QString(), top, right);
    }
    return top + valueHeight + RowGap;
}

// Two boxes of one question that the form shows one at a time (by an
// answer its class reads) print on one line under one caption.
int PrintDefinitionGenerator::PanelPageLayout::LayOutBeside(const ControlSpec &control, int group, int top, int captionGroup)
{
    const bool twin = previous && previous->caption == control.caption && previous->data == control.data &&
                      previous->frame == control.frame && !control.caption.isEmpty() && IsPrintedValue(*previous) &&
                      IsPrintedValue(control);
    previous = &control;
    if (!twin) {
        previousTop = top;
        previousHeading = captionGroup > 0 ? -1 : Items().size();
        return LayOut(control, group, top, captionGroup);
    }
    // A caption printed beside a filled value stands beside the box that
    // was shown; one of the page's own is printed once, by the first box,
    // above either box's values.
    ControlSpec uncaptioned = control;
    if (captionGroup <= 0)
        uncaptioned.caption.clear();
    const int bottom = std::max(top, LayOut(uncaptioned, group, previousTop, captionGroup));
    if (captionGroup <= 0 && previousHeading >= 0 && previousHeading < Items().size() &&
        Items()[previousHeading].instruction.role == Role::Heading) {
        qsizetype heading = previousHeading;
        CloseHeading(heading);
    }
    return bottom;
}

void PrintDefinitionGenerator::PanelPageLayout::LayOutControls()
{
    QString frame;
    qsizetype frameHeading = -1; // the heading of the frame being laid out (-1: none)
    for (const ControlSpec &control : panel.controls) {
        // A value the form keeps out of view is not the client's to see on paper either; a group of
        // coded check boxes prints once, by its first box in view.
        const auto sameGroup = [&](const ControlSpec &c) { return !c.hidden && SameCheckGroup(c, control); };
        if (control.hidden || std::any_of(panel.controls.data(), &control, sameGroup))
            continue;
        // In each item's block print the list's boxes, a question kept per item, one kept once per form in
        // the frame of the list's boxes, and a label standing among them (the next box in view is the list's).
        const bool perItem = IsPerItemQuestion(control);
        const auto listBox = [&](const ControlSpec *c) { return c && c->data == listData && IsPrintedValue(*c); };
        const auto inFrame = [&](const ControlSpec &c) { return !c.hidden && listBox(&c) && c.frame == control.frame; };
        const bool inList = !listData.isEmpty() &&
                            (listBox(&control) || (perItem && !listSource.isEmpty()) ||
                             (IsYesNoStoredAnswer(control) && !control.frame.isEmpty() &&
                              std::any_of(panel.controls.begin(), panel.controls.end(), inFrame)) ||
                             (control.kind == Kind::Label && listBox(NextShown(panel, control, /*boxes=*/true))));
        if (inList) {
            listControls << &control;
            continue;
        }
        const bool itemAnswer = perItem && !itemSource.isEmpty();
        if (!IsPrintedValue(control) && !itemAnswer && GatedPanel(form, control) < 0 && control.kind != Kind::Label)
            continue;
        // A frame of labels alone dresses the screen (a W-2's "Wage and Tax Statement / W-2 / 2001"): it
        // names no answer and prints nothing.
        const auto labelOrOutside = [&](const ControlSpec &c) { return c.frame != control.frame || c.kind == Kind::Label; };
        if (control.kind == Kind::Label && !control.frame.isEmpty() &&
            std::all_of(panel.controls.begin(), panel.controls.end(), labelOrOutside))
            continue;
        // A label asking for a detail button's information (the next control in view, in its frame) prints
        // apart, with the button's pages.
        if (const ControlSpec *next = control.kind == Kind::Label ? NextShown(panel, control, /*boxes=*/false) : nullptr;
            next && next->kind == Kind::Detail && next->frame == control.frame)
            continue;

        if (control.frame != frame) {
            CloseHeading(labelHeading);
            CloseNamedHeadings(true);
            CloseHeading(frameHeading);
            frame = control.frame;
            // A frame naming the whole panel is headed by the page's title.
            if (const FrameSpec *f = Frame(frame); f && !f->caption.isEmpty() && !f->pageTitle) {
                // Printed only above something the frame prints.
                g.AddItem(page.key, 0, QString(), PrintedCaption(f->caption), CaptionInstruction(0, {}), 0, CaptionLeft,
                          depth, PriorRight, depth + 240, 10, 700);
                frameHeading = Items().size() - 1;
                depth += 320;
            }
        }
        // A control shown under conditions prints only where they hold (as
        // far as the client's rows tell) and it holds a value or an answer.
        const std::vector<Condition> conditions = ShownConditions(control);
        // A question printed from its print field: that field tells where it was asked.
        const bool conditional = (!conditions.empty() || control.shownByForm) && control.printed.from.isEmpty();
        const QString shown = conditional ? ShownCondition(form, control, conditions) : QString();
        // A question kept once per form asked in other words under a fact
        // prints in those words there.
        const QString alternate = IsYesNoStoredAnswer(control) && !control.alternateCaption.caption.isEmpty()
                                      ? ShownCondition(form, control, control.alternateCaption.when.Conditions())
                                      : QString();
        const auto [group, captionGroup] = ControlGroup(
            control, itemAnswer, conditional, alternate.isEmpty() ? shown : Both(shown, QStringLiteral("NOT (%1)").arg(alternate)));
        const int top = depth;
        // A label heading boxes heads those it names, or those after it up to the next label or frame.
        if (control.kind == Kind::Label)
            CloseHeading(labelHeading);
        depth = LayOutBeside(control, group, depth, captionGroup);
        if (control.kind == Kind::Label && !control.printed.headsBoxes.isEmpty() && lineHeading >= 0) {
            namedHeadings.push_back({lineHeading, control.printed.headsBoxes, {}});
            lineHeading = -1;
        } else if (control.kind == Kind::Label) {
            std::swap(labelHeading, lineHeading);
        } else if (IsPrintedValue(control)) {
            for (NamedHeading &named : namedHeadings)
                if (named.boxes.removeAll(ControlKey(control)) > 0)
                    named.fields << (control.printed.from.isEmpty() ? control.field : control.printed.from) << control.prior;
            CloseNamedHeadings(false);
        }
        if (!alternate.isEmpty()) {
            const QString caption = PrintedCaption(control.alternateCaption.caption);
            const int anchor = AnchorGroup(Both(Answered(form, control), Both(shown, alternate)));
            AddCaption(anchor, FirstColumn(anchor), caption, CaptionInstruction(anchor, {}), top, RowHeight(caption));
            depth = std::max(depth, top + RowHeight(caption));
        }
    }
    CloseHeading(labelHeading);
    CloseNamedHeadings(true);
    CloseHeading(frameHeading);
}

// Closes the label headings of boxes they name that have had them all (all
// with `all`), the innermost first: each heads the values of its boxes.
void PrintDefinitionGenerator::PanelPageLayout::CloseNamedHeadings(bool all)
{
    while (!namedHeadings.empty() && (all || namedHeadings.back().boxes.isEmpty())) {
        const QStringList fields = namedHeadings.back().fields;
        CloseHeading(namedHeadings.back().item, [&](const QString &field) { return fields.contains(field, Qt::CaseInsensitive); });
        namedHeadings.pop_back();
    }
}

// The group a control prints in, and the group its caption prints in (0: the page).
std::pair<int, int> PrintDefinitionGenerator::PanelPageLayout::ControlGroup(const ControlSpec &control, bool itemAnswer,
                                                                           bool conditional, const QString &shown)
{
    if (const int gated = GatedPanel(form, control); gated >= 0) {
        // A panel's question keeps its answer in the panel's [Panel Status] row, and prints where it is
        // answered: Yes or No (an answer of blanks, as an older file keeps an unanswered one, is none).
        const QString answered = QStringLiteral("[Category #] = %1 AND [Panel #] = %2 AND %3")
                                     .arg(form.category)
                                     .arg(gated)
                                     .arg(AnswerGiven(QStringLiteral("[Answer]"), control.yesNo));
        const int status = PanelStatusGroup(Both(answered, shown));
        return {status, status};
    }
    if (IsYesNoStoredAnswer(control)) {
        if (yesNoGroup == 0)
            yesNoGroup = g.GroupFor(page, Source{QStringLiteral("Cmp/YN"), QString(), QString(), QString(), QString()}, false);
        ++yesNoItems;
        return {yesNoGroup, AnchorGroup(Both(Answered(form, control), shown))};
    }
    if (itemAnswer)
        return {1, 1}; // the opener's item the page is printed for
    if (control.kind == Kind::Label) // one heading boxes prints where they show
        return {0, shown.isEmpty() || control.printed.heads ? 0 : AnchorGroup(shown)};
    const bool joined = control.data == joinData;
    int group = 0;
    if (joined) {
        group = g.HasColumn(page.groups[0].table, control.field) ? 1 : 2; // the first table's rows, or the second's
    } else {
        const DataControlSpec &data = *form.DataControl(control.data);
        Source source = g.GroupSource(data, link);
        if (conditional) // its own group: its rows that fill it, where it shows
            source.criteria = Both(source.criteria, Both(shown, HoldingAny(QString(), {control.field})));
        group = g.GroupFor(page, source, false);
        if (link && control.data != listData && data.follows.isEmpty() && data.ownerOf.isEmpty())
            firstRowGroups.insert(group);
    }
    // A field holds something where it holds a value that prints (an answer printed from its print
    // field, a code its list names, a dependent's number naming a dependent).
    const QString &from = control.printed.from;
    Counts(group, !from.isEmpty() && !IsYesNoStoredAnswer(control) ? from : control.field, PrintingSet(panel, control));
    // A caption stands beside its row's value (one shown under conditions, or chosen by the row's value
    // too); a row of amounts beside their prior-year twins is captioned as a line of the page.
    const bool besideValue =
        conditional || control.kind == Kind::YesNo || !control.printed.captionBy.isEmpty() || (control.prior.isEmpty() && !joined);
    return {group, besideValue ? group : 0};
}

void PrintDefinitionGenerator::PanelPageLayout::LayOutList()
{
    if (listControls.isEmpty())
        return;
    listGroup = g.GroupFor(page, g.GroupSource(*form.DataControl(listData), link), true);
    depth += 120;
    int top = depth + 80;
    // Each item's block is headed by its name when no control shows it,
    // where something of the item prints.
    const bool named = std::any_of(listControls.begin(), listControls.end(), [&](const ControlSpec *c) {
        return c->field.compare(listName, Qt::CaseInsensitive) == 0;
    });
    if (!named && g.HasColumn(page.groups[listGroup - 1].table, listName)) {
        g.AddItem(page.key, listGroup, listName, QString(), Role::RowHeading, 0, CaptionLeft, top, PriorRight, top + LineHeight,
                  9, 700);
        top += LineHeight + RowGap;
    }
    previous = nullptr;
    for (qsizetype i = 0; i < listControls.size(); ++i) {
        const ControlSpec *control = listControls[i];
        // A label heading boxes heads the item's boxes after it it names, or those up to the next label.
        headedFields.clear();
        const QStringList &named = control->printed.headsBoxes;
        for (qsizetype j = i + 1; control->kind == Kind::Label && control->printed.heads && j < listControls.size() &&
                                  (!named.isEmpty() || listControls[j]->kind != Kind::Label);
             ++j)
            if (const ControlSpec *box = listControls[j];
                IsPrintedValue(*box) && !IsPerItemQuestion(*box) && !IsYesNoStoredAnswer(*box) &&
                (named.isEmpty() || named.contains(ControlKey(*box))))
                headedFields << (box->field.isEmpty() ? box->printed.from : box->field) << box->prior;
        headedFields.removeAll(QString());
        // A column a grid shows only for some (the spouse's, the joint
        // payments) is captioned beside the rows that fill it; its date
        // column beside the rows that fill its amount.
        const auto columnLike = [](const ControlSpec *c) { return c && !c->printed.captionBy.isEmpty(); };
        const bool dated = columnLike(control) && control->kind == Kind::Date && columnLike(previous) &&
                           previous->kind == Kind::Currency && previous->data == control->data;
        besideField = dated ? previous->field : QString();
        top = LayOutBeside(*control, listGroup, top, listGroup);
        if (!IsPerItemQuestion(*control) && !IsYesNoStoredAnswer(*control) && control->kind != Kind::Label)
            Counts(listGroup, control->field.isEmpty() ? control->printed.from : control->field, PrintingSet(panel, *control));
    }
    besideField.clear();
    headedFields.clear();
    blockHeight = top - depth + 80;
}

// The key of the items of a list its form's class fills (a detail button's
// items, such as the persons) when the page's first group reads their rows:
// the page then prints once per item, each of its groups the item's rows.
// Empty for any other page.
QString PrintDefinitionGenerator::PanelPageLayout::FilledListsItemKey() const
{
    if (link || owner || !joinData.isEmpty() || !listData.isEmpty() || page.groups.isEmpty() || yesNoGroup == 1)
        return QString();
    for (const ControlSpec &c : panel.controls)
        if (const DataControlSpec *items = c.kind == Kind::Detail ? form.DataControl(c.detail.items) : nullptr) {
            const Source source = g.SourceOf(items->source);
            if (Lower(source.table) == Lower(page.groups[0].table) &&
                source.groupName.compare(page.groups[0].groupName, Qt::CaseInsensitive) == 0 && !items->keys.entity.isEmpty())
                return items->keys.entity;
        }
    return QString();
}

void PrintDefinitionGenerator::PanelPageLayout::AddGroupRows()
{
    QList<PrintGroup> &groups = g.m_pages.Page(page.key).groups;
    page.firstGroupRow = groups.size();
    // The owners some of whose listed rows print (ownedGroup: the group of those rows).
    int ownedGroup = 0;
    QString ownersWithRows;
    for (int i = 1; owner && !ownedGroup && i < page.groups.size(); ++i)
        if (Lower(page.groups[i].table) == Lower(page.groups[0].table) &&
            g.SourceOf(form.DataControl(owner->ownerOf)->source).groupName.compare(page.groups[i].groupName,
                                                                                   Qt::CaseInsensitive) == 0) {
            ownedGroup = i + 1;
            const Source &owned = page.groups[i];
            const QString rows = Both(g.WithoutOpenerValues(owned.criteria),
                                      HoldingAny(QString(), groupFields.value(ownedGroup), QString(), printing.value(ownedGroup)));
            ownersWithRows = g.ItemSubquery(Source{owned.table, owned.groupName, rows, owner->keys.entity, owner->keys.entity});
        }
    const QString itemKey = FilledListsItemKey();
    const bool perItem = !itemKey.isEmpty();
    if (perItem && !page.groups[0].keys.person.isEmpty())
        g.AddItemHeading(page.key, 1, page.groups[0].keys.person, QStringLiteral("TSJCode"));
    // Such an item prints where it holds something, in its own row or in the item's rows of the other groups.
    QStringList itemHolds;
    for (int i = 0; perItem && i < page.groups.size(); ++i) {
        const Source &source = page.groups[i];
        const QString holding = HoldingAny(QString(), groupFields.value(i + 1), QString(), printing.value(i + 1));
        if (i == 0 && !holding.isEmpty())
            itemHolds << holding;
        else if (i + 1 != yesNoGroup && !holding.isEmpty() && g.HasColumn(source.table, itemKey))
            itemHolds << g.ItemSubquery(Source{source.table, source.groupName, Both(g.WithoutOpenerValues(source.criteria), holding),
                                               itemKey, itemKey});
    }
    QStringList itemRows; // the item conditions of a linked page's groups
    // A page prints per value of one field of the opener's rows, that of its
    // first linked group; a group tied to the item by another field follows
    // it through its own field of that name (none: it is left unlinked).
    QString openerField;
    for (int i = 1; link && i < page.groups.size() && openerField.isNull(); ++i)
        if (!page.groups[i].itemField.isEmpty())
            openerField = OpenerKey(*link, page.groups[i].openerField);
    bool headed = false; // a page of an item of another form's list
    for (int i = link ? 1 : 0; i < page.groups.size(); ++i) {
        const int id = i + 1;
        Source source = page.groups[i];
        if (!source.itemField.isEmpty() && link && Lower(OpenerKey(*link, source.openerField)) != Lower(openerField)) {
            source.itemField = g.HasColumn(source.table, openerField) ? openerField : QString();
            source.openerField = openerField;
        }
        PrintGroup group = g.GroupOf(id, source);
        if (id == yesNoGroup) {
            group.lines = yesNoItems;
            groups << group;
            continue;
        }
        // A detail form of an item of another form's list prints the item's row
        // a page: each page is headed by the item's name, as the form's caption is.
        if (!headed && !link && !owner && joinData.isEmpty() && !page.repeated[i])
            if (const QString name = g.ListNameField(form, source); !name.isEmpty()) {
                headed = true;
                if (!groupFields.value(id).contains(name, Qt::CaseInsensitive))
                    g.AddItemHeading(page.key, id, name, QString(), source.keys.person, QStringLiteral("TSJCode"));
            }
        // Only rows holding something print: an empty row made for the form is left out.
        const QString rows = g.WithoutOpenerValues(source.criteria);
        // The list's item prints where it holds something, in its row or among the answers kept per item.
        QStringList listHolds{HoldingAny(QString(), groupFields.value(id), QString(), printing.value(id))};
        listHolds << listAnswers;
        listHolds.removeAll(QString());
        QString criteria = owner && id == 1                          ? Both(rows, ownersWithRows)
                           : perItem && id == 1                      ? Both(rows, AnyOf(itemHolds))
                           : id == listGroup && !listAnswers.isEmpty() ? Both(rows, AnyOf(listHolds))
                                                                     : HoldingAny(rows, groupFields.value(id), QString(), printing.value(id));
        if (firstRowGroups.contains(id) && !source.itemField.isEmpty() && !source.keys.sortId.isEmpty()) {
            // Added after the group's own conditions (its fields' holding a value), which lead.
            RecordSource firstRow = RecordSource::Rows(QStringLiteral("MIN(o.[%1])").arg(source.keys.sortId), source.table,
                                                       QStringLiteral("o.[Group Name] = [%1].[Group Name] AND o.[%2] = [%1].[%2]")
                                                           .arg(source.table, source.itemField));
            firstRow.alias = QStringLiteral("o");
            const QString sortId = QStringLiteral("[%1].[%2]").arg(source.table, source.keys.sortId);
            criteria += QStringLiteral(" AND (%1)").arg(firstRow.IsValueOf(sortId));
        }
        group.criteria = criteria;
        if (perItem && id == 1)
            g.m_itemPages.insert(page.key, {groups.size(), rows, itemHolds});
        if ((owner || perItem) && id == 1) {
            group.parentEntityField = owner ? owner->keys.entity : itemKey;
        } else if (owner && id == ownedGroup) {
            group.childEntityField = owner->keys.entity;
        } else if (!joinData.isEmpty() && id == 1) {
            group.parentEntityField = source.itemField;
        } else if (!source.itemField.isEmpty()) {
            group.childEntityField = source.itemField;
            if (link)
                itemRows << g.ItemSubquery(
                    Source{source.table, source.groupName, criteria, source.itemField, OpenerKey(*link, source.openerField)});
        }
        // A repeated group's lines a sheet and their spacing: its own, or its block's.
        const QPair<int, int> lines = page.lines.contains(id) ? page.lines.value(id)
                                      : page.repeated[i] ? qMakePair(std::max(1, (BodyBottom - depth) / blockHeight), blockHeight)
                                                         : qMakePair(1, 0);
        group.lines = lines.first;
        group.spacing = lines.second;
        groups << group;
    }
    if (link)
        g.AddLinkGroup(page, *link, itemRows + itemAnswers, openerField);
}
