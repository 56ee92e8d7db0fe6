// A grid's page, printed for the button that opens it or as its panel's.
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "tools/print-definitions/PrintLayout.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <cmath>

using namespace FormKit;
using namespace PrintLayout;

namespace {

// A row's lines: where their captions stand above the rule, and where
// they stand below it, all in the page's 9-point type. One line a row takes
// its captions in one line, and a record's rows a line each; two lines a
// row take them in two rows of captions (the second line's in italics), as
// many lines deep as their longest caption wraps to; columns headed in pairs
// take the pairs' captions above their own.
struct BlockLine {
    int headerTop, headerBottom;
    double headerSize;
    int headerWeight;
    int belowRule, height; // the line's top below the rule, its height
    double size;
    bool italic;
};
constexpr BlockLine OneLine[] = {{BodyTop, BodyTop + 240, 9, 700, 120, 220, 9, false}};
constexpr BlockLine Paired[] = {{BodyTop, BodyTop + 440, 9, 700, 80, 220, 9, false}};
constexpr BlockLine TwoLines[] = {{BodyTop, BodyTop + 420, 9, 700, 80, 220, 9, false},
                                  {BodyTop + 460, BodyTop + 880, 9, 400, 320, 220, 9, true}};
constexpr int RowPitch = 260, TwoLineBlock = 560, ColumnGap = 100;

// A category form's panel is titled as its other pages; a detail form's
// by its opener's caption and the name it opens the grid under.
QString GridTitle(const FormSpec &form, const GridSpec &grid, const QList<const FormSpec *> &allForms)
{
    const QString &page = grid.print.page;
    QString title;
    if (page.compare(PrintDefinitionGenerator::PageName(form.name, grid.panel), Qt::CaseInsensitive) != 0) {
        const FormSpec *opener = FindForm(allForms, page.left(page.indexOf(QLatin1Char('.'))));
        const ControlSpec *button = FindControl(allForms, page);
        title = opener ? PrintedCaption(opener->caption) : QString();
        if (button && !button->refusalName.isEmpty())
            title += QStringLiteral(" - ") + button->refusalName;
    } else if (const PanelSpec *panel = form.Panel(grid.panel); panel && form.category >= 0) {
        title = PanelTitle(form, *panel);
    } else {
        for (const FormSpec *opener : allForms)
            for (const ControlSpec *control : opener->Controls())
                if (title.isEmpty() && control->kind == Kind::Detail &&
                    control->opens.compare(form.name, Qt::CaseInsensitive) == 0)
                    title = PrintedCaption(opener->caption) + QStringLiteral(" - ") + PrintedCaption(form.caption);
    }
    return title;
}

struct Printed {
    const GridColumnSpec *column;
    QString field; // "%1" for the row's place in its record
    int right;
    bool amount;
};

QString FieldAt(const Printed &p, int slot) { return QString(p.field).replace(QLatin1String("%1"), QString::number(slot)); }

// The printed columns of each line, left to right; the rule under their
// captions spans them all.
void PrintColumns(const GridSpec &grid, int lineCount, const std::function<DataTypeEnum(const QString &)> &fieldType,
                  QList<Printed> (&lines)[2], int &ruleLeft, int &ruleRight)
{
    for (int l = 0; l < lineCount; ++l) {
        QList<Printed> &printed = lines[l];
        for (const GridColumnSpec &column : grid.columns)
            if (column.print.line == l + 1) {
                Printed p{&column, column.print.field.isEmpty() ? Unbracketed(column.field) : column.print.field, PriorRight,
                          false};
                p.amount = fieldType(FieldAt(p, 1)) == dbCurrency;
                printed << p;
            }
        std::sort(printed.begin(), printed.end(),
                  [](const Printed &a, const Printed &b) { return a.column->print.left < b.column->print.left; });
        for (int i = 0; i < printed.size(); ++i) {
            Printed &p = printed[i];
            if (p.column->print.right)
                p.right = p.column->print.right;
            else if (i + 1 < printed.size())
                p.right = printed[i + 1].column->print.left - ColumnGap;
            ruleLeft = std::min(ruleLeft, p.column->print.left);
            ruleRight = std::max(ruleRight, p.right);
        }
    }
}

// A column's caption: a pair's this year's or prior year's, else its own.
QString ColumnCaption(const GridSpec &grid, const GridColumnSpec &column)
{
    if (!column.print.caption.isEmpty())
        return column.print.caption;
    QSet<int> priorColumns, currentColumns; // by position in the grid, from 1
    for (const QString &pair : grid.prior.pairs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        currentColumns << pair.section(QLatin1Char('/'), 0, 0).toInt();
        priorColumns << pair.section(QLatin1Char('/'), 1, 1).toInt();
    }
    const int position = int(&column - grid.columns.data()) + 1;
    if (priorColumns.contains(position) || (!grid.prior.field.isEmpty() && column.field == grid.prior.field))
        return QStringLiteral("2000");
    return currentColumns.contains(position) ? QStringLiteral("2001") : column.header;
}

} // namespace

void PrintDefinitionGenerator::AddGridPage(const FormSpec &form, const GridSpec &grid,
                                           const QList<const FormSpec *> &allForms)
{
    const bool twoLines = std::any_of(grid.columns.begin(), grid.columns.end(),
                                      [](const GridColumnSpec &c) { return c.print.line == 2; });
    const bool paired = std::any_of(grid.columns.begin(), grid.columns.end(),
                                    [](const GridColumnSpec &c) { return !c.print.over.isEmpty(); });
    const int lineCount = twoLines ? 2 : 1;
    const BlockLine *declared = twoLines ? TwoLines : paired ? Paired : OneLine;
    BlockLine lines[2] = {declared[0], declared[lineCount - 1]};
    int ruleTop = paired ? BodyTop + 520 : lines[lineCount - 1].headerBottom + 40;
    const int perRecord = std::max(1, grid.print.rowsPerRecord);
    const int blockHeight = twoLines ? TwoLineBlock : perRecord * RowPitch;

    const QString page = grid.print.page;
    Source source;
    if (grid.alias.form)
        source = Source{QStringLiteral("Form %1").arg(grid.alias.form), grid.alias.group, QString(), QString(), QString()};
    else
        source = ParseSource(grid.print.source.isEmpty() ? grid.table : grid.print.source);
    source.table = Unbracketed(source.table);
    if (grid.formNumber)
        source.groupName = grid.groups;
    // The group's canned lines, each with its caption, come first.
    const int canned = grid.formNumber ? m_cannedRows.value(Lower(QString::number(grid.formNumber) + QLatin1Char('|') + grid.groups)) : 0;

    AddItem(page, 0, QString(), GridTitle(form, grid, allForms), PrintInstruction::Token(Role::Title), AlignCenter, CaptionLeft, TitleTop,
            PriorRight, TitleBottom, 12, 700);

    QList<Printed> printed[2];
    int ruleLeft = PriorRight, ruleRight = CaptionLeft;
    PrintColumns(grid, lineCount, [&](const QString &field) { return FieldType(source.table, field); }, printed, ruleLeft,
                 ruleRight);

    // The columns' captions: a pair's caption over both and this year's and
    // the prior year's under it; else its own.
    if (lineCount == 2) {
        // Each row of captions as deep as its longest caption wraps to.
        int top = BodyTop;
        for (int l = 0; l < lineCount; ++l) {
            int deepest = 1;
            for (const Printed &p : printed[l])
                deepest = std::max(deepest, PrintedLines(ColumnCaption(grid, *p.column), p.right - p.column->print.left,
                                                         lines[l].headerSize, lines[l].headerWeight, lines[l].italic));
            lines[l].headerTop = top;
            lines[l].headerBottom = top + deepest * LineHeight + 20;
            top = lines[l].headerBottom + 40;
        }
        ruleTop = lines[1].headerBottom + 40;
    }
    const auto italic = [&] { m_items.last()[QStringLiteral("Italic")] = QStringLiteral("True"); };
    QList<const Printed *> paired2;
    for (int l = 0; l < lineCount; ++l)
        for (int i = 0; i < printed[l].size(); ++i) {
            const Printed &p = printed[l][i];
            if (!p.column->print.over.isEmpty() && i + 1 < printed[l].size()) {
                AddItem(page, 0, QString(), p.column->print.over, QString(), AlignCenter, p.column->print.left,
                        lines[l].headerTop, printed[l][i + 1].right, lines[l].headerTop + 220, lines[l].headerSize,
                        lines[l].headerWeight);
                paired2 << &p << &printed[l][++i];
                continue;
            }
            AddItem(page, 0, QString(), ColumnCaption(grid, *p.column), QString(), TopAligned | (p.amount ? AlignRight : 0),
                    p.column->print.left, lines[l].headerTop, p.right, lines[l].headerBottom, lines[l].headerSize,
                    lines[l].headerWeight);
            if (lines[l].italic)
                italic();
        }
    for (const Printed *p : std::as_const(paired2))
        AddItem(page, 0, QString(), ColumnCaption(grid, *p->column), QString(), p->amount ? AlignRight : 0, p->column->print.left,
                BodyTop + 240, p->right, BodyTop + 460, 9, 700);
    AddItem(page, 0, QString(), QStringLiteral("1"), QString(), Line, ruleLeft, ruleTop, ruleRight, ruleTop);

    // A group's items: the rows holding something besides their owner and
    // dates (the forms fill due dates in advance) print; a canned line shows
    // its caption in its first column.
    const auto rowItems = [&](int id, int rowsTop, bool cannedLine, bool qualified) {
        QStringList held;
        for (int slot = 1; slot <= perRecord; ++slot)
            for (int l = 0; l < lineCount; ++l)
                for (int i = 0; i < printed[l].size(); ++i) {
                    const Printed &p = printed[l][i];
                    const bool caption = cannedLine && l == 0 && i == 0 && !p.amount;
                    const QString field = caption ? CannedCaption : FieldAt(p, slot);
                    QString token;
                    if (p.column->cell == GridCell::Owner)
                        token = QStringLiteral("TSJCode");
                    else if (p.column->cell == GridCell::Date)
                        token = DateToken;
                    else if (!caption)
                        held << (qualified ? QStringLiteral("[%1].[%2]").arg(source.table, field) : QStringLiteral("[%1]").arg(field));
                    if (const ControlSpec *list = FindControl(allForms, p.column->print.codesOf))
                        token = CodePairs(*list).join(QLatin1Char(','));
                    const int top = rowsTop + lines[l].belowRule - lines[0].belowRule + (slot - 1) * RowPitch;
                    AddItem(page, id, field, QString(), token, SingleLine | (p.amount ? AlignRight : 0), p.column->print.left,
                            top, p.right, top + lines[l].height, lines[l].size);
                    if (lines[l].italic)
                        italic();
                }
        return Both(source.criteria, QLatin1Char('(') + held.join(QStringLiteral(" & ")) + QStringLiteral(" & '') <> ''"));
    };
    const auto group = [&](int id, const QString &criteria, int count) -> Row & {
        Row &row = AddGroup(page, id, source.table, criteria, count, blockHeight);
        if (!source.groupName.isEmpty())
            row.insert(QStringLiteral("Group Name"), source.groupName);
        if (grid.formNumber)
            row.insert(QStringLiteral("Form Number"), QString::number(grid.formNumber));
        return row;
    };
    int rowsTop = ruleTop + lines[0].belowRule;
    int id = 1;
    if (canned > 0) {
        group(id, rowItems(id, rowsTop, true, true), 1).insert(QStringLiteral("Canned Field Name"), CannedCaption);
        ++id;
        // The client's own lines under the grid's heading.
        rowsTop += (canned + 1) * RowPitch;
        const Printed &first = printed[0].first();
        AddItem(page, 0, QString(), grid.tag, QString(), SingleLine, first.column->print.left, rowsTop, first.right,
                rowsTop + lines[0].height, 9, 700);
        rowsTop += RowPitch;
    }
    // A record's rows fill the grid's rows at most; single rows as many as the page takes.
    group(id, rowItems(id, rowsTop, false, false), perRecord > 1 ? grid.rows / perRecord : (BodyBottom - rowsTop) / blockHeight);
}
