/*
 * Turns form specifications into print definition rows and merges those rows with tables laid out
 * by hand. The constructor indexes the master template under lower-case names, and the lookups for
 * types, columns, form numbers and chosen captions answer from those indexes. AddForm sends a
 * form's panels, sheets and grids to be laid out as pages, while AddItem and AddGroup collect the
 * results in m_pages. Record sources and conditions are parsed on first use and kept in caches.
 * MergePrintDefinitions comes last, because it copies whatever rows the generator holds by then.
 */
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "tools/print-definitions/PrintLayout.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace FormKit;
using namespace PrintLayout;

// Tables whose names differ only in case share one entry: their column types are merged, while the
// first column and the reference rows come from the later table. Only a table with rows is kept
// for reference.
PrintDefinitionGenerator::PrintDefinitionGenerator(const QList<TemplateTable> &masterTemplate)
{
    for (const TemplateTable &table : masterTemplate) {
        ClientTable &client = m_tables[Lower(table.name)];
        for (const TemplateTable::Column &column : table.columns)
            client.types.insert(Lower(column.name), column.type);
        // A table without columns gets an empty name here, because value(0) falls back to a
        // default column.
        client.firstColumn = table.columns.value(0).name;
        if (!table.rows.isEmpty())
            m_referenceRows.insert(Lower(table.name), table);
        if (table.name.compare(QLatin1String("Form Info"), Qt::CaseInsensitive) != 0)
            continue;
        for (const QStringList &row : table.rows) {
            // A column the rows do not give is Null.
            const auto cell = [&](const char *column) { return row.value(table.rowColumns.indexOf(QLatin1String(column))); };
            // GroupOf builds the same key from a table name, so the two must stay in step: form
            // number 12 with group "Income" is kept as "12|income".
            const QString key = Lower(cell("Form Number") + QLatin1Char('|') + cell("Group Name"));
            if (const QString caption = cell("Caption");
                !caption.isEmpty() && !caption.startsWith(QLatin1Char('*')) && !caption.startsWith(QLatin1Char('!'))) {
                // Captions that are empty or start with * or ! are neither counted nor measured.
                // Of two equally long captions the first stays, since only a longer one replaces
                // it.
                ++m_cannedRows[key];
                if (caption.size() > m_longestCanned.value(key).size())
                    m_longestCanned[key] = caption;
            }
            // The test is for Null, not for empty text: a row that gives an empty repeater line is
            // passed over, while one that leaves the column out counts. When several rows of a
            // group qualify, the last one's Group ID stays.
            if (const QString repeater = cell("Repeater Line #"); repeater.isNull() || repeater == QLatin1String("101"))
                m_formInfo.insert(key, cell("Group ID").toInt());
        }
    }
}

namespace {

// The print forms (lower case) that the sources' table of that name has rows of.
QSet<QString> NamedPrintForms(const QList<TemplateTable> &tables, const QString &name)
{
    QSet<QString> names;
    for (const TemplateTable &table : tables) {
        // A table whose rows do not name the column adds nothing. Where the column is named, each
        // row must be long enough to reach it, because row[at] is not checked.
        const qsizetype at = table.rowColumns.indexOf(QStringLiteral("Print Form"));
        if (at >= 0 && table.name.compare(name, Qt::CaseInsensitive) == 0)
            for (const QStringList &row : table.rows)
                names.insert(Lower(row[at]));
    }
    return names;
}

// Adds the generated rows to the hand-written table of that name, which the sources must declare.
void Append(QList<TemplateTable> &tables, const QString &name, const QList<PrintDefinitionGenerator::Row> &rows,
            const QSet<QString> &skipForms)
{
    const auto found = std::find_if(tables.begin(), tables.end(),
                                    [&](const TemplateTable &t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
    // The table must exist even when there are no generated rows to add.
    if (found == tables.end())
        throw TemplateSourceError(QStringLiteral("the print definition sources must declare [%1]").arg(name).toStdString());
    TemplateTable &table = *found;
    // The hand-written rows name only the columns they fill; a generated
    // row may fill any column of the table.
    for (const TemplateTable::Column &column : table.columns)
        if (!table.rowColumns.contains(column.name)) {
            // The column name and the cells are extended together, because cells are matched to
            // columns by position alone. A row of three cells under three columns gets a fourth,
            // Null cell.
            table.rowColumns << column.name;
            for (QStringList &cells : table.rows)
                cells << QString();
        }
    for (const PrintDefinitionGenerator::Row &row : rows) {
        // NamedPrintForms returns lower-case names, so the form's name is lowered before the
        // lookup.
        if (skipForms.contains(Lower(row.value(QStringLiteral("Print Form")))))
            continue;
        // Cells follow the table's column order, not the row's. A column the generated row lacks
        // becomes Null, and a value is carried over only if its key matches the column name
        // exactly.
        QStringList cells;
        for (const QString &column : table.rowColumns)
            cells << row.value(column);
        table.rows << cells;
    }
}

} // namespace

void PrintDefinitionGenerator::NoteHandWrittenPages(const QList<TemplateTable> &printSources)
{
    for (const QString &name : NamedPrintForms(printSources, QStringLiteral("Print Parameters")))
        m_handWritten.insert(PageKey::Named(name));
}

// Without a captions table the printed captions are returned as they stand. Otherwise each chosen
// reference row gives its value followed by the first caption, and the remaining captions come
// once at the end: captions X, Y with chosen rows A, B give A, X, B, X, Y.
QStringList PrintDefinitionGenerator::ChosenCaptions(const PrintedAnswer &printed) const
{
    if (printed.captionsBy.table.isEmpty())
        return printed.captions;
    const TemplateTable table = m_referenceRows.value(Lower(printed.captionsBy.table));
    const qsizetype value = table.rowColumns.indexOf(printed.captionBy);
    const qsizetype set = table.rowColumns.indexOf(printed.captionsBy.column);
    // A table without rows in the template was never indexed, so it fails here just as a missing
    // column does.
    if (value < 0 || set < 0)
        throw TemplateSourceError(QStringLiteral("captions are chosen by [%1].[%2] by [%3], which the template's rows do not give")
                                      .arg(printed.captionsBy.table, printed.captionsBy.column, printed.captionBy)
                                      .toStdString());
    QStringList captions;
    // A row is chosen by any nonzero whole number, so -1 counts as well as 1; Null or text that is
    // no number reads as 0 and leaves the row out.
    for (const QStringList &row : table.rows)
        if (row[set].toInt() != 0)
            captions << row[value] << printed.captions.value(0);
    return captions + printed.captions.mid(1);
}

// The key is the exact text, so two spellings of one source are read separately. If reading
// throws, nothing is stored and the next call tries again. The returned reference points into the
// cache.
const DeclaredSource &PrintDefinitionGenerator::Declared(const QString &recordSource) const
{
    const auto read = m_declared.find(recordSource);
    return read != m_declared.end() ? read->second : m_declared.emplace(recordSource, DeclaredSource::Read(recordSource)).first->second;
}

const SqlCondition &PrintDefinitionGenerator::ReadCondition(const QString &criteria) const
{
    const auto read = m_conditions.find(criteria);
    return read != m_conditions.end() ? read->second : m_conditions.emplace(criteria, SqlCondition::Parse(criteria)).first->second;
}

// Criteria without opener values come back exactly as written, which matters because GroupFor
// compares criteria character by character.
QString PrintDefinitionGenerator::WithoutOpenerValues(const QString &criteria) const
{
    const SqlCondition &condition = ReadCondition(criteria);
    const bool opener = std::any_of(condition.parts.begin(), condition.parts.end(), [](const auto &p) { return p.opener; });
    return opener ? condition.WithoutOpenerValues() : criteria;
}

// The token of a list whose entries come from the accountant's enumerations:
// "EnumTable:" & state & "/" & table for a query of [Enum Tables] naming both
// (no other table has both columns).
static QString EnumTableToken(const SqlCondition &where)
{
    QString state, table;
    for (const SqlCondition::Part &part : where.parts) {
        // The first part that gives a value wins. State Code 'XX' with Table Name 'Colors' gives
        // "EnumTable:XX/Colors"; if either is missing, the token is empty.
        state = state.isEmpty() ? part.Text(QStringLiteral("State Code")) : state;
        table = table.isEmpty() ? part.Text(QStringLiteral("Table Name")) : table;
    }
    return !state.isEmpty() && !table.isEmpty() ? QStringLiteral("EnumTable:") + state + QLatin1Char('/') + table : QString();
}

// The order of the tests decides the result: fixed value pairs come before the dependent, then the
// kind of control, and the column's type only at the end. An empty result means that no token
// applies.
QString PrintDefinitionGenerator::ValueToken(const ControlSpec &control, DataTypeEnum type) const
{
    if (const std::optional<ValueTexts> pairs = PrintedValues(control))
        return PairsToken(*pairs);
    // A dependent's number prints as the dependent's first name.
    if (control.printed.dependent)
        return QStringLiteral("DepCode");
    if (control.kind == Kind::Combo || control.kind == Kind::Options) {
        switch (control.entries.fill) {
        case ComboFill::Items: // by its pairs
            return QString();
        case ComboFill::Taxpayer:
        case ComboFill::TaxpayerBlank:
        case ComboFill::TaxpayerJoint:
            return QStringLiteral("TSJCode");
        case ComboFill::Query:
            // A query that does not name both a state and a table gives an empty token and goes no
            // further, so the date test below is not reached for it.
            return EnumTableToken(Declared(control.entries.itemsFrom).where);
        case ComboFill::StateCodes: // the code is what the list shows
            return QString();
        }
    }
    if (control.kind == Kind::State)
        return QStringLiteral("StateCode");
    if (control.kind == Kind::Percent) // kept as a fraction (or its complement), printed as the box shows what was typed
        return control.complement ? QStringLiteral("PercentComplement") : QStringLiteral("Percent");
    // Only controls that no earlier case answered get here, so a date column shown in a combo with
    // one of the fills above does not take the date token.
    if (type == dbDate)
        return DateToken;
    return QString();
}

QString PrintDefinitionGenerator::ReadableSource(const QString &recordSource) const
{
    return Declared(recordSource).Readable() ? recordSource.trimmed() : QString();
}

// Splits a leading group name from the rest of the condition: "[Group Name] = 'A' AND [Line] = 2"
// gives group A and criteria "[Line] = 2". The group is recognized only as the first part.
PrintDefinitionGenerator::Source PrintDefinitionGenerator::SourceOf(const DeclaredSource &declared, SqlCondition *criteria)
{
    const RecordSource &parsed = declared.source;
    SqlCondition where = declared.where;
    const QString group = where.parts.isEmpty() ? QString() : where.parts[0].Text(QStringLiteral("Group Name"));
    if (!group.isEmpty()) {
        where.parts.removeFirst();
        QStringList rest;
        for (const SqlCondition::Part &part : where.parts)
            rest << part.text;
        // The caller receives the same remaining parts that make up the criteria text, without the
        // group name.
        if (criteria)
            *criteria = where;
        return Source{parsed.table, group, rest.join(QStringLiteral(" AND ")), QString(), QString()};
    }
    // Rows of one of several groups ("[Group Name] = 'A' OR [Group Name] = 'B'")
    // are selected by the whole condition, one part in brackets.
    const bool several = !where.parts.isEmpty() && !where.parts[0].anyOf.empty() &&
                         where.parts[0].anyOf[0].Text(QStringLiteral("Group Name")) != QString();
    // The bracketed condition is handed out as an empty SqlCondition, since its alternatives
    // cannot be taken as separate parts. The brackets keep it whole if more is joined on: in "A OR
    // B AND C" the AND would bind first.
    if (criteria)
        *criteria = several ? SqlCondition() : where;
    return Source{parsed.table, QString(), several ? QLatin1Char('(') + parsed.where + QLatin1Char(')') : parsed.where, QString(),
                  QString()};
}

// Splits a join into the table that holds the items and the table that holds their lines. On
// false, both outputs are left untouched.
bool PrintDefinitionGenerator::ReadJoin(const DeclaredSource &declared, Source &items, Source &lines) const
{
    const RecordSource &source = declared.source;
    if (!source.join || !m_tables.contains(Lower(source.table)) || !m_tables.contains(Lower(source.join->table)))
        return false;
    const RecordSource::Join &join = *source.join;
    const auto of = [](const RecordSource::Column &column, const QString &table) { return Lower(column.table) == Lower(table); };
    const bool inOrder = of(join.left, source.table) && of(join.right, join.table);
    // The join may be written either way round, but each table must supply one side of it.
    if (!inOrder && !(of(join.left, join.table) && of(join.right, source.table)))
        return false;
    items = SourceOf(declared);
    // For table P joined to Q on Q.x = P.y, the sides are reversed: the items get y and the lines
    // get x. The whole condition stays with the items, so the lines carry no criteria.
    items.itemField = inOrder ? join.left.field : join.right.field;
    lines = Source{join.table, QString(), QString(), inOrder ? join.right.field : join.left.field, QString()};
    return true;
}

// A control without a data control, or with one that reads no join, passes at once. For a join,
// only the success of ReadJoin matters and the two sources are discarded.
bool PrintDefinitionGenerator::SelectsRows(const FormSpec &form, const ControlSpec &control) const
{
    const DataControlSpec *data = form.DataControl(control.data);
    if (!data || !Declared(data->source).source.join)
        return true;
    Source items, lines;
    return ReadJoin(Declared(data->source), items, lines);
}

// An unknown table or column reads as text, so this result cannot show whether the column exists;
// HasColumn can.
DataTypeEnum PrintDefinitionGenerator::FieldType(const QString &table, const QString &field) const
{
    return m_tables.value(Lower(table)).types.value(Lower(field), dbText);
}

bool PrintDefinitionGenerator::HasColumn(const QString &table, const QString &field) const
{
    return m_tables.value(Lower(table)).types.contains(Lower(field));
}

// Returns the group's number on the page, counted from 1, and reuses an equal group. Table and
// group names ignore case, but criteria and fields must match exactly, and a repeated group is
// never shared with an unrepeated one.
int PrintDefinitionGenerator::GroupFor(PageState &page, const Source &source, bool repeated)
{
    for (int i = 0; i < page.groups.size(); ++i) {
        const Source &g = page.groups[i];
        if (Lower(g.table) == Lower(source.table) && Lower(g.groupName) == Lower(source.groupName) &&
            g.criteria == source.criteria && g.itemField == source.itemField && g.openerField == source.openerField &&
            page.repeated[i] == repeated)
            return i + 1;
    }
    // The two lists run in parallel and must grow together, since the search above reads both at
    // the same index.
    page.groups.append(source);
    page.repeated.append(repeated);
    return int(page.groups.size());
}

void PrintDefinitionGenerator::AddItem(const PageKey &page, int group, const QString &field, const QString &caption,
                                       const PrintInstruction &instruction, int controlType, int left, int top, int right,
                                       int bottom, double size, int weight, bool italic)
{
    // The values are given by position, so their order must follow the members of PrintItem.
    m_pages.Page(page).items << PrintPages::PrintItem{group, field, caption, instruction, controlType, left, top, right, bottom, size, weight, italic};
}

void PrintDefinitionGenerator::AddFreeRowsHeading(const PageKey &page, const QString &text,
                                                   const QList<PrintInstruction::Head> &heads, int left, int right, int top)
{
    // Group 0 ties the heading to no source, because GroupFor numbers groups from 1. The box is
    // exactly one line high.
    AddItem(page, 0, QString(), text, PrintPages::CaptionInstruction(0, {.heads = heads}), SingleLine, left, top, right,
            top + LineHeight, 9, 700);
}

QList<PrintDefinitionGenerator::Row> PrintDefinitionGenerator::orderRows() const
{
    QList<Row> rows;
    for (const PrintPages::PrintOrder &order : m_order)
        rows << PrintPages::OrderRow(order);
    return rows;
}

// The form number is filled only when the table is named "Form" plus digits and the template has
// that group: "Form 12" with group "Income" looks up "12|income". The source's criteria are not
// carried over.
PrintPages::PrintGroup PrintDefinitionGenerator::GroupOf(int id, const Source &source) const
{
    PrintPages::PrintGroup group{.id = id, .table = source.table, .groupName = source.groupName};
    static const QRegularExpression formTable(QStringLiteral("^Form (\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto m = formTable.match(source.table);
        m.hasMatch() && m_formInfo.contains(Lower(m.captured(1) + QLatin1Char('|') + source.groupName)))
        group.formNumber = m.captured(1);
    return group;
}

PrintPages::PrintGroup &PrintDefinitionGenerator::AddGroup(const PageKey &page, int id, const QString &table,
                                                           const QString &criteria, int lines, int spacing)
{
    QList<PrintPages::PrintGroup> &groups = m_pages.Page(page).groups;
    groups << PrintPages::PrintGroup{.id = id, .table = table, .criteria = criteria, .lines = lines, .spacing = spacing};
    // The reference points into the page's list, so finish with it before adding another group to
    // the same page, which may move the entries.
    return groups.last();
}

void PrintDefinitionGenerator::AddForm(const FormSpec &form, const QList<const FormSpec *> &allForms)
{
    // Only the address is kept, so the caller's list must outlive every later use of m_forms.
    m_forms = &allForms;
    for (const PanelSpec &panel : form.panels)
        if (PanelPrints(form, panel))
            AddPanelPage(form, panel);
    for (const SheetSpec &sheet : form.sheets)
        AddSheetPage(form, sheet);
    // A grid gets a page of its own only if it names one and is not printed among the boxes.
    for (const GridSpec &grid : form.grids)
        if (!grid.print.page.isEmpty() && !grid.print.amongBoxes)
            AddGridPage(form, grid);
    // A negative category means the form gets no section.
    if (form.category >= 0)
        AddSection(form);
}

// A page laid out by hand names a question's answer in its criteria as
// "{Answered:[Column]}": the one test of an answer every page uses.
static void PutAnswerTests(QList<TemplateTable> &tables)
{
    static const QRegularExpression token(QStringLiteral("\\{Answered:(\\[[^\\]]+\\])\\}"));
    // The search starts afresh after each replacement, because the new text shifts the positions.
    // "{Answered:[A]} AND {Answered:[B]}" takes two turns, each passing the column with its
    // brackets. The loop ends only because AnswerGiven's text holds no such token itself.
    for (TemplateTable &table : tables)
        for (QStringList &row : table.rows)
            for (QString &cell : row)
                for (auto m = token.match(cell); m.hasMatch(); m = token.match(cell))
                    cell.replace(m.capturedStart(), m.capturedLength(), AnswerGiven(m.captured(1)));
}

QList<TemplateTable> MergePrintDefinitions(const QList<TemplateTable> &handWritten, const PrintDefinitionGenerator &generated)
{
    QList<TemplateTable> tables = handWritten;
    PutAnswerTests(tables);
    const QString groups = QStringLiteral("Group Info");
    const QString items = QStringLiteral("Print Parameters");
    const QString order = QStringLiteral("Print Order");
    // A form with hand-written rows in either table loses its generated rows in both, so generated
    // items never point at hand-numbered groups. The names are read from handWritten, because
    // tables also holds generated forms after the first Append.
    const QSet<QString> laidOut = NamedPrintForms(handWritten, groups) | NamedPrintForms(handWritten, items);
    Append(tables, groups, generated.groupRows(), laidOut);
    Append(tables, items, generated.itemRows(), laidOut);
    // The order is judged by its own table: a form laid out by hand still gets its generated order
    // row unless a hand-written order row names it.
    Append(tables, order, generated.orderRows(), NamedPrintForms(handWritten, order));
    return tables;
}
