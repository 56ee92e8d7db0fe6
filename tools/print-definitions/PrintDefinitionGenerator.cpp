#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "Categories/protocol/CategoryCatalog.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace FormKit;

namespace {

// Page geometry, twips from the page's top left corner.
constexpr int TitleTop = 1560, TitleBottom = 1860;
constexpr int HeadingTop = 1920;
constexpr int BodyTop = 2200, BodyBottom = 14400;
constexpr int CaptionLeft = 720, CaptionRight = 7400;
constexpr int ValueLeft = 7560, ValueRight = 9500;
constexpr int PriorLeft = 9660, PriorRight = 11520;
constexpr int LineHeight = 220, RowGap = 80;

constexpr int TextLeft = 0, Line = 1, AlignRight = 32, AlignCenter = 64, SingleLine = 128, TopAligned = 256;
constexpr const char *Navy = "8388608"; // RGB(0, 0, 128)

// A date as every date of the print-out prints.
const QString DateToken = QStringLiteral("Formatmm/dd/yyyy");

// The field name of a sheet's fixed-row caption (a canned group's line text).
const QString CannedCaption = QStringLiteral("Canned Caption");

QString Lower(const QString &text) { return text.toLower(); }

// A caption as printed: a "%1" that names the current person or item is left out.
QString PrintedCaption(const QString &caption)
{
    static const QRegularExpression bracketed(QStringLiteral("\\s*-?\\s*\\[%1\\]"));
    QString text = caption;
    text.remove(bracketed);
    return text.replace(QLatin1String("%1"), QLatin1String("this person"));
}

// The height of a caption's row: its lines as wrapped in the caption column.
int RowHeight(const QString &caption)
{
    const int width = int(caption.size()) * 95; // 9-point text, about 95 twips a character
    const int lines = std::max(1, int(std::ceil(double(width) / (CaptionRight - CaptionLeft))));
    return lines * LineHeight + RowGap;
}

// The lines a list's longest entry takes wrapped at word breaks in a column
// of that width (9-point text, wide letters counted); 1 for a value that is
// no list entry.
// The lines a text takes wrapped at word breaks, `perLine` characters a line.
int WrappedLines(const QString &text, int perLine)
{
    int lines = 1, used = 0;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int needed = used ? used + 1 + int(word.size()) : int(word.size());
        if (used && needed > perLine) {
            ++lines;
            used = int(word.size());
        } else {
            used = needed;
        }
    }
    return lines;
}

int EntryLines(const ControlSpec &control, int width)
{
    const int perLine = std::max(1, width / 105);
    int most = 1;
    for (const QString &entry : control.items)
        most = std::max(most, WrappedLines(entry, perLine));
    return most;
}

// The lines a text box's longest value takes in a column of that width
// (9-point text, wide letters counted), at most three; two for a box of
// no declared length.
int TextLines(const ControlSpec &control, int width)
{
    const int perLine = std::max(1, width / 105);
    const int length = control.maxLength > 0 ? control.maxLength : control.chars;
    return length > 0 ? std::clamp((length + perLine - 1) / perLine, 1, 3) : 2;
}

bool IsYesNoStoredAnswer(const ControlSpec &control)
{
    return control.kind == Kind::YesNo && control.field == QLatin1String("*");
}

// The panel whose tab a category form's question switches on; -1 when the
// control is no such question.
int GatedPanel(const FormSpec &form, const ControlSpec &control)
{
    if (form.category < 0 || control.kind != Kind::YesNo)
        return -1;
    for (const PanelSpec &panel : form.panels)
        if (!panel.gate.isEmpty() && panel.gate.compare(control.name, Qt::CaseInsensitive) == 0)
            return panel.index;
    return -1;
}

// A label that asks for a detail button's information: the next control
// shown in its frame is that button.
bool IntroducesButton(const PanelSpec &panel, const ControlSpec &label)
{
    if (label.kind != Kind::Label)
        return false;
    const auto at = std::find_if(panel.controls.begin(), panel.controls.end(),
                                 [&](const ControlSpec &c) { return &c == &label; });
    const auto next = std::find_if(at + 1, panel.controls.end(), [](const ControlSpec &c) { return !c.hidden; });
    return next != panel.controls.end() && next->kind == Kind::Detail && next->frame == label.frame;
}

QString Quoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The conditions under which a control shows: its own and its frame's.
std::vector<Condition> ShownConditions(const PanelSpec &panel, const ControlSpec &control)
{
    std::vector<Condition> all = control.shownWhen.Conditions();
    for (const FrameSpec &frame : panel.frames)
        if (frame.name == control.frame && !control.frame.isEmpty())
            all.insert(all.end(), frame.shownWhen.Conditions().begin(), frame.shownWhen.Conditions().end());
    return all;
}

// A question kept once per form answered at all.
QString Answered(const FormSpec &form, const ControlSpec &question)
{
    return QStringLiteral("EXISTS (SELECT * FROM [Cmp/YN] WHERE [Form Name] = %1 AND [Control Name] = %2 AND "
                          "([YesNo] & '') <> '')")
        .arg(Quoted(form.tag), Quoted(question.name));
}

// A row that is always there: the client's first category's status.
const QString AnchorCriteria = QStringLiteral("[Category #] = 0 AND [Panel #] = -1");

// A question answered once per item of a list ([RptInfo]).
bool IsPerItemQuestion(const ControlSpec &control)
{
    return control.kind == Kind::YesNo && control.field.startsWith(QLatin1String("rpt"), Qt::CaseInsensitive);
}

// A list source the print-out can read as it stands (no opener's values in it).
QString ReadableSource(const QString &source)
{
    static const QRegularExpression openerValue(QStringLiteral("\\{[^}]*\\}|%\\d"));
    return source.contains(openerValue) ? QString() : source.trimmed();
}

bool IsPrintedValue(const ControlSpec &control)
{
    if (control.kind == Kind::Detail || control.kind == Kind::Label)
        return false;
    if (IsYesNoStoredAnswer(control))
        return true;
    return !control.data.isEmpty() && !control.field.isEmpty() && control.field != QLatin1String("*") &&
           !control.field.startsWith(QLatin1String("rpt"), Qt::CaseInsensitive);
}

// A label standing among a list's boxes: the next box shown after it is one
// of the list's; it prints in each item's block, above that box.
bool HeadsListed(const PanelSpec &panel, const ControlSpec &label, const QString &listData)
{
    const auto at = std::find_if(panel.controls.begin(), panel.controls.end(),
                                 [&](const ControlSpec &c) { return &c == &label; });
    const auto next = std::find_if(at + 1, panel.controls.end(),
                                   [](const ControlSpec &c) { return !c.hidden && c.kind != Kind::Label; });
    return next != panel.controls.end() && next->data == listData && IsPrintedValue(*next);
}

// The answers a control shows under, as a condition on the client's rows
// (those of the control's own data control may name its fields); the
// run-time facts and answers kept per item are left to its value being
// filled.
QString ShownCondition(const FormSpec &form, const ControlSpec &control, const std::vector<Condition> &conditions)
{
    QStringList parts;
    for (const Condition &c : conditions) {
        const ControlSpec *question = c.control.isEmpty() ? nullptr : form.Control(c.control);
        if (!question || question->kind != Kind::YesNo || c.answer == Answer::Neither)
            continue;
        const bool yes = c.answer == Answer::Yes;
        if (const int gated = GatedPanel(form, *question); gated >= 0)
            parts << QStringLiteral("EXISTS (SELECT * FROM [Panel Status] WHERE [Category #] = %1 AND [Panel #] = %2 AND "
                                    "[Answer] = '%3')")
                         .arg(form.category)
                         .arg(gated)
                         .arg(yes ? QLatin1Char('Y') : QLatin1Char('N'));
        else if (IsYesNoStoredAnswer(*question))
            parts << QStringLiteral("EXISTS (SELECT * FROM [Cmp/YN] WHERE [Form Name] = %1 AND [Control Name] = %2 AND "
                                    "[YesNo] = %3)")
                         .arg(Quoted(form.tag), Quoted(question->name),
                              Quoted(yes ? question->yesNo.yes : question->yesNo.no));
        else if (!question->data.isEmpty() && question->data == control.data && !question->field.isEmpty())
            parts << QStringLiteral("[%1] = %2").arg(question->field, Quoted(yes ? question->yesNo.yes : question->yesNo.no));
    }
    return parts.join(QStringLiteral(" AND "));
}

// A criterion without the conditions on what the opener hands a form when it
// opens ("[Entity] = {Entity}", "[Entity] = %1"): the print-out selects the
// item's rows by its entity itself. Conditions are the parts joined by AND
// outside brackets and quotes.
QString WithoutOpenerValues(const QString &criteria)
{
    static const QRegularExpression openerValue(QStringLiteral("\\{[A-Za-z]+\\}|\\{\\[[^\\]]+\\]\\}|%\\d"));
    if (!criteria.contains(openerValue))
        return criteria;
    QStringList kept;
    int depth = 0;
    bool quoted = false;
    qsizetype start = 0;
    const auto keep = [&](qsizetype end) {
        const QString part = criteria.mid(start, end - start).trimmed();
        if (!part.isEmpty() && !part.contains(openerValue))
            kept << part;
    };
    for (qsizetype i = 0; i < criteria.size(); ++i) {
        const QChar c = criteria[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('(') || c == QLatin1Char('[')))
            ++depth;
        else if (!quoted && (c == QLatin1Char(')') || c == QLatin1Char(']')))
            --depth;
        else if (!quoted && depth == 0 && criteria.mid(i, 5).compare(QLatin1String(" AND "), Qt::CaseInsensitive) == 0) {
            keep(i);
            start = i + 5;
            i += 4;
        }
    }
    keep(criteria.size());
    return kept.join(QStringLiteral(" AND "));
}

// A criterion with the numbers a linked page knows put in: the parent form
// and attachment code the opener's button hands its form.
QString WithOpenerNumbers(QString criteria, int parentForm, int attachmentCode)
{
    if (parentForm)
        criteria.replace(QLatin1String("{ParentForm}"), QString::number(parentForm));
    if (attachmentCode)
        criteria.replace(QLatin1String("{AttachmentCode}"), QString::number(attachmentCode));
    return criteria;
}

// The field a criterion compares with the opener's item ("[Entity] = {Entity}",
// "[Parent Entity] = %1", "[Like Sale No] = {[Sale Number]}"); empty when
// there is none. `openerField` takes the field of the opener's row it is
// compared with (empty for its entity).
QString ItemField(const QString &criteria, QString *openerField = nullptr)
{
    static const QRegularExpression item(
        QStringLiteral("\\[([^\\]]+)\\]\\s*=\\s*(?:\\{Entity\\}|%1(?!\\d)|\\{\\[([^\\]]+)\\]\\})"));
    const auto m = item.match(criteria);
    if (openerField)
        *openerField = m.captured(2);
    return m.captured(1);
}

// The table a sheet's rows are kept in: its own work table, else its form's.
QString SheetTable(const SheetSpec &sheet)
{
    QString table = sheet.tableName.trimmed();
    if (table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
        table = table.mid(1, table.size() - 2);
    return table.isEmpty() ? QStringLiteral("Form %1").arg(sheet.formNumber) : table;
}

QString EntityOr(const QString &field) { return field.isEmpty() ? QStringLiteral("Entity") : field; }

QString Both(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? b : a;
    return QLatin1Char('(') + a + QStringLiteral(") AND (") + b + QLatin1Char(')');
}

// The token of a list whose entries come from the accountant's enumerations:
// "EnumTable:" & state & "/" & table for a query of [Enum Tables] naming both.
QString EnumTableToken(const QString &query)
{
    static const QRegularExpression enumTables(
        QStringLiteral("FROM\\s+\\[Enum Tables\\].*\\[State Code\\]\\s*=\\s*'([^']*)'.*\\[Table Name\\]\\s*=\\s*'([^']*)'"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = enumTables.match(query);
    return m.hasMatch() ? QStringLiteral("EnumTable:") + m.captured(1) + QLatin1Char('/') + m.captured(2) : QString();
}

// Check boxes that keep one field as a code (those of `box`'s data control
// and field) print as one value: the checked box's caption.
bool SameCheckGroup(const ControlSpec &a, const ControlSpec &b)
{
    return a.kind == Kind::Check && b.kind == Kind::Check && a.code && b.code &&
           a.data.compare(b.data, Qt::CaseInsensitive) == 0 && a.field.compare(b.field, Qt::CaseInsensitive) == 0;
}

QString CheckGroupToken(const PanelSpec &panel, const ControlSpec &box)
{
    QStringList pairs;
    for (const ControlSpec &member : panel.controls)
        if (SameCheckGroup(member, box) && !member.code->isNull())
            pairs << *member.code << QString(member.caption).replace(QLatin1Char(','), QLatin1Char('|'));
    return pairs.join(QLatin1Char(','));
}

QString CodePair(const QString &code, const QString &text)
{
    return code + QLatin1Char(',') + QString(text).replace(QLatin1Char(','), QLatin1Char('|'));
}

// A list's coded entries as a code table: each code with its entry's text.
QStringList CodePairs(const ControlSpec &control)
{
    QStringList pairs;
    for (int i = 0; i < control.items.size() && i < control.codes.size(); ++i)
        if (!control.codes[i].isEmpty())
            pairs << CodePair(control.codes[i], control.items[i]);
    return pairs;
}

// The value token of a bound control: what its stored value prints as. A
// question prints Yes or No for its stored texts; a list or a group of
// options that keeps a code prints the chosen entry's text (its entries'
// codes, numbers or texts, also of a list its form's class fills; the
// taxpayer-spouse-joint codes, an enumeration of the accountant's);
// a state list prints the state's name; a percentage prints as typed
// (a box keeping the complement prints the complement of what it keeps).
QString ValueToken(const ControlSpec &control, DataTypeEnum type)
{
    if (control.kind == Kind::YesNo)
        return CodePair(control.yesNo.yes, QStringLiteral("Yes")) + QLatin1Char(',') +
               CodePair(control.yesNo.no, QStringLiteral("No"));
    // A dependent's number prints as the dependent's first name.
    if (control.field.compare(QLatin1String("Dependent Number"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DepCode");
    if (control.kind == Kind::Combo || control.kind == Kind::Options) {
        switch (control.fill) {
        case ComboFill::Items: {
            QStringList pairs = CodePairs(control);
            // A value stored as an entry's own text (the accountant's "2000"
            // beside the code "00") prints as it is.
            for (int i = 0; i < control.items.size() && i < control.codes.size(); ++i)
                if (!control.codes[i].isEmpty() && !control.items[i].isEmpty() &&
                    !control.items[i].contains(QLatin1Char(',')) && !control.codes.contains(control.items[i]))
                    pairs << CodePair(control.items[i], control.items[i]);
            // A blank entry's number (-1) is no choice: it prints nothing.
            for (int i = 0; i < control.items.size() && i < control.itemData.size(); ++i)
                if (!control.items[i].isEmpty())
                    pairs << CodePair(QString::number(control.itemData[i]), control.items[i]);
            return pairs.join(QLatin1Char(','));
        }
        case ComboFill::Taxpayer:
        case ComboFill::TaxpayerBlank:
        case ComboFill::TaxpayerJoint:
            return QStringLiteral("TSJCode");
        case ComboFill::Query:
            return EnumTableToken(control.itemsFrom);
        case ComboFill::StateCodes: // the code is what the list shows
            return QString();
        }
    }
    // A check box prints Yes where the client checked it, nothing where not
    // (its stored 1, -1 or True is no answer of the client's).
    if (control.kind == Kind::Check)
        return QStringLiteral("1,Yes,-1,Yes,True,Yes,X,Yes");
    if (control.kind == Kind::State)
        return QStringLiteral("StateCode");
    if (control.kind == Kind::Percent) // kept as a fraction (or its complement), typed and shown as a percentage
        return control.complement ? QStringLiteral("-Format0.00##%") : QStringLiteral("Format0.00##%");
    if (type == dbDate)
        return DateToken;
    return QString();
}

} // namespace

struct PrintDefinitionGenerator::PageState {
    QString name;
    QList<Source> groups;      // by Group ID - 1
    QList<bool> repeated;
    int yesNoGroup = 0;        // 0: none yet
    int yesNoItems = 0;
    qsizetype firstGroupRow = 0; // where the page's [Group Info] rows start
};

PrintDefinitionGenerator::PrintDefinitionGenerator(const QList<TemplateTable> &masterTemplate)
{
    for (const TemplateTable &table : masterTemplate) {
        ClientTable client;
        for (const TemplateTable::Column &column : table.columns)
            client.types.insert(Lower(column.name), column.type);
        client.firstColumn = table.columns.isEmpty() ? QString() : table.columns.first().name;
        m_tables.insert(Lower(table.name), client);
        if (table.name.compare(QLatin1String("State Form Info"), Qt::CaseInsensitive) == 0) {
            const qsizetype number = table.rowColumns.indexOf(QStringLiteral("Form Number"));
            const qsizetype name = table.rowColumns.indexOf(QStringLiteral("State Name"));
            if (number >= 0 && name >= 0)
                for (const QStringList &row : table.rows)
                    m_stateForms.append({row[number], row[name]});
        }
        if (table.name.compare(QLatin1String("Form Info"), Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype form = table.rowColumns.indexOf(QStringLiteral("Form Number"));
        const qsizetype group = table.rowColumns.indexOf(QStringLiteral("Group Name"));
        const qsizetype id = table.rowColumns.indexOf(QStringLiteral("Group ID"));
        const qsizetype repeater = table.rowColumns.indexOf(QStringLiteral("Repeater Line #"));
        const qsizetype caption = table.rowColumns.indexOf(QStringLiteral("Caption"));
        for (const QStringList &row : table.rows) {
            if (caption >= 0 && !row[caption].isEmpty() && !row[caption].startsWith(QLatin1Char('*')) &&
                !row[caption].startsWith(QLatin1Char('!')))
                ++m_cannedRows[Lower(row[form] + QLatin1Char('|') + row[group])];
            if (repeater >= 0 && !row[repeater].isNull() && row[repeater] != QLatin1String("101"))
                continue;
            m_formInfo.insert(Lower(row[form] + QLatin1Char('|') + row[group]), row[id].toInt());
        }
    }
}

void PrintDefinitionGenerator::NoteHandWrittenPages(const QList<TemplateTable> &printSources)
{
    for (const TemplateTable &table : printSources) {
        if (table.name.compare(QLatin1String("Print Parameters"), Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype at = table.rowColumns.indexOf(QStringLiteral("Print Form"));
        for (const QStringList &row : table.rows)
            if (at >= 0)
                m_handWritten.insert(Lower(row[at]));
    }
}

QString PrintDefinitionGenerator::PageName(const QString &formName, int panel)
{
    return formName + QLatin1Char('.') + QString::number(panel);
}

QString PrintDefinitionGenerator::SheetPageName(const FormSpec &form, const SheetSpec &sheet)
{
    return form.name + QLatin1Char('.') + sheet.name;
}

PrintDefinitionGenerator::Source PrintDefinitionGenerator::ParseSource(const QString &recordSource) const
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s.*?\\sFROM\\s+\\[([^\\]]+)\\](.*)$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression groupName(QStringLiteral("\\[Group Name\\]\\s*=\\s*'([^']*)'\\s*(AND\\s+)?"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orderBy(QStringLiteral("\\sORDER\\s+BY\\s.*$"), QRegularExpression::CaseInsensitiveOption);
    Source source;
    const auto m = select.match(recordSource);
    if (!m.hasMatch()) {
        source.table = recordSource.trimmed(); // a table name
        return source;
    }
    source.table = m.captured(1);
    QString where = m.captured(2);
    where.remove(orderBy);
    where = where.trimmed();
    if (where.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive))
        where = where.mid(5).trimmed();
    if (const auto g = groupName.match(where); g.hasMatch()) {
        const QString rest = QString(where).remove(g.capturedStart(), g.capturedLength()).trimmed();
        // Rows of one of several groups ("[Group Name] = 'A' OR [Group Name] = 'B'")
        // are selected by the whole condition.
        if (rest.startsWith(QLatin1String("OR "), Qt::CaseInsensitive)) {
            source.criteria = QLatin1Char('(') + where + QLatin1Char(')');
            return source;
        }
        source.groupName = g.captured(1);
        where = rest;
    }
    where = where.trimmed();
    if (where.startsWith(QLatin1String("AND "), Qt::CaseInsensitive))
        where = where.mid(4).trimmed();
    source.criteria = where;
    return source;
}

bool PrintDefinitionGenerator::ParseJoin(const QString &recordSource, Source &items, Source &lines) const
{
    // A qualified column: [Table].Field or [Table].[Field].
    const QString column = QStringLiteral("\\[([^\\]]+)\\]\\.(?:\\[([^\\]]+)\\]|(\\w+))");
    static const QRegularExpression join(
        QStringLiteral("^\\s*SELECT\\s.*?\\sFROM\\s+\\[([^\\]]+)\\]\\s+INNER\\s+JOIN\\s+\\[([^\\]]+)\\]\\s+ON\\s+") + column +
            QStringLiteral("\\s*=\\s*") + column + QStringLiteral("(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = join.match(recordSource);
    if (!m.hasMatch() || !m_tables.contains(Lower(m.captured(1))) || !m_tables.contains(Lower(m.captured(2))))
        return false;
    const QString leftTable = Lower(m.captured(3)), rightTable = Lower(m.captured(6));
    const QString leftField = m.captured(4) + m.captured(5), rightField = m.captured(7) + m.captured(8);
    const bool inOrder = leftTable == Lower(m.captured(1)) && rightTable == Lower(m.captured(2));
    if (!inOrder && !(leftTable == Lower(m.captured(2)) && rightTable == Lower(m.captured(1))))
        return false;
    items = ParseSource(QStringLiteral("SELECT * FROM [") + m.captured(1) + QLatin1Char(']') + m.captured(9));
    items.itemField = inOrder ? leftField : rightField;
    lines = Source{m.captured(2), QString(), QString(), inOrder ? rightField : leftField, QString()};
    return true;
}

bool PrintDefinitionGenerator::SelectsRows(const FormSpec &form, const ControlSpec &control) const
{
    const DataControlSpec *data = form.DataControl(control.data);
    if (!data || !data->source.contains(QLatin1String(" JOIN "), Qt::CaseInsensitive))
        return true;
    Source items, lines;
    return ParseJoin(data->source, items, lines);
}

DataTypeEnum PrintDefinitionGenerator::FieldType(const QString &table, const QString &field) const
{
    const auto t = m_tables.constFind(Lower(table));
    if (t == m_tables.constEnd())
        return dbText;
    return t->types.value(Lower(field), dbText);
}

PrintDefinitionGenerator::Source PrintDefinitionGenerator::GroupSource(const DataControlSpec &data, const Link *link) const
{
    if (!link)
        return ParseSource(data.source);
    // With the condition the form adds for its opener's parent form.
    Source source = ParseSource(data.SourceFor(link->parentForm));
    source.criteria = WithOpenerNumbers(source.criteria, link->parentForm, link->attachmentCode);
    source.itemField = ItemField(source.criteria, &source.openerField);
    // A form taking its opener's row reads the item's own row.
    if (source.itemField.isEmpty() && !data.follows.isEmpty() &&
        m_tables.value(Lower(source.table)).types.contains(QStringLiteral("entity")))
        source.itemField = QStringLiteral("Entity");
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
// opener's rows.
// Whether the opener's rows hold the field its items are told by ([Entity] when none is named).
bool PrintDefinitionGenerator::OpenerHolds(const Link &link, const QString &openerField) const
{
    return m_tables.value(Lower(link.rows.table)).types.contains(Lower(EntityOr(openerField)));
}

QString PrintDefinitionGenerator::ItemSubquery(const Source &source) const
{
    QString where;
    if (!source.groupName.isEmpty() &&
        m_tables.value(Lower(source.table)).firstColumn.compare(QLatin1String("Group Name"), Qt::CaseInsensitive) == 0)
        where = QStringLiteral("[Group Name] = '") + QString(source.groupName).replace(QLatin1Char('\''), QStringLiteral("''")) +
                QLatin1Char('\'');
    where = Both(where, source.criteria);
    return QStringLiteral("[%1] IN (SELECT [%2] FROM [%3]%4)")
        .arg(EntityOr(source.openerField), source.itemField, source.table,
             where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

// Group 1 of a linked page: the opener's items that have rows here, one set
// of pages each, headed by the item's name.
void PrintDefinitionGenerator::AddLinkGroup(PageState &page, const Link &link, const QStringList &itemRows,
                                            const QString &openerField)
{
    Row row;
    row.insert(QStringLiteral("Print Form"), page.name);
    row.insert(QStringLiteral("Group ID"), QStringLiteral("1"));
    row.insert(QStringLiteral("Table Name"), link.rows.table);
    if (!link.rows.groupName.isEmpty())
        row.insert(QStringLiteral("Group Name"), link.rows.groupName);
    static const QRegularExpression formTable(QStringLiteral("^Form (\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto m = formTable.match(link.rows.table);
        m.hasMatch() && m_formInfo.contains(Lower(m.captured(1) + QLatin1Char('|') + link.rows.groupName)))
        row.insert(QStringLiteral("Form Number"), m.captured(1));
    const QString criteria = Both(link.rows.criteria, itemRows.join(QStringLiteral(" OR ")));
    if (!criteria.isEmpty())
        row.insert(QStringLiteral("Other Criteria"), criteria);
    row.insert(QStringLiteral("Parent Entity Field"), EntityOr(openerField));
    row.insert(QStringLiteral("Lines/Sheet"), QStringLiteral("1"));
    m_groups.insert(page.firstGroupRow, row);
    if (!link.nameField.isEmpty() && m_tables.value(Lower(link.rows.table)).types.contains(Lower(link.nameField)))
        AddItem(page.name, 1, link.nameField, QString(), QString(), 0, CaptionLeft, HeadingTop, CaptionRight,
                HeadingTop + 260, 10, 700);
}

int PrintDefinitionGenerator::GroupFor(PageState &page, const Source &source, bool repeated)
{
    for (int i = 0; i < page.groups.size(); ++i) {
        const Source &g = page.groups[i];
        if (Lower(g.table) == Lower(source.table) && Lower(g.groupName) == Lower(source.groupName) &&
            g.criteria == source.criteria && g.itemField == source.itemField && g.openerField == source.openerField &&
            page.repeated[i] == repeated)
            return i + 1;
    }
    page.groups.append(source);
    page.repeated.append(repeated);
    return int(page.groups.size());
}

void PrintDefinitionGenerator::AddItem(const QString &page, int group, const QString &field, const QString &caption,
                                       const QString &token, int controlType, int left, int top, int right, int bottom,
                                       double size, int weight)
{
    Row row;
    row.insert(QStringLiteral("Print Form"), page);
    row.insert(QStringLiteral("Group ID"), QString::number(group));
    if (!field.isEmpty())
        row.insert(QStringLiteral("Field Name"), field);
    if (!caption.isEmpty())
        row.insert(QStringLiteral("Caption"), caption);
    if (!token.isEmpty())
        row.insert(QStringLiteral("Enum"), token);
    row.insert(QStringLiteral("Control Type"), QString::number(controlType));
    row.insert(QStringLiteral("Left"), QString::number(left));
    row.insert(QStringLiteral("Top"), QString::number(top));
    row.insert(QStringLiteral("Right"), QString::number(right));
    row.insert(QStringLiteral("Bottom"), QString::number(bottom));
    row.insert(QStringLiteral("Size"), QString::number(size));
    row.insert(QStringLiteral("Weight"), QString::number(weight));
    row.insert(QStringLiteral("Italic"), QStringLiteral("False"));
    row.insert(QStringLiteral("Underline"), QStringLiteral("False"));
    row.insert(QStringLiteral("Character Set"), QStringLiteral("0"));
    row.insert(QStringLiteral("Font Name"), QStringLiteral("Arial"));
    row.insert(QStringLiteral("Color"), QStringLiteral("0"));
    m_items.append(row);
}

PrintDefinitionGenerator::Row &PrintDefinitionGenerator::AddGroup(const QString &page, int id, const QString &table,
                                                                   const QString &criteria, int lines, int spacing)
{
    Row row;
    row.insert(QStringLiteral("Print Form"), page);
    row.insert(QStringLiteral("Group ID"), QString::number(id));
    row.insert(QStringLiteral("Table Name"), table);
    if (!criteria.isEmpty())
        row.insert(QStringLiteral("Other Criteria"), criteria);
    row.insert(QStringLiteral("Lines/Sheet"), QString::number(lines));
    if (spacing)
        row.insert(QStringLiteral("Line Spacing"), QString::number(spacing));
    m_groups.append(row);
    return m_groups.last();
}

// A panel page's title: the form's caption and the panel's, once when they are the same.
static QString PanelTitle(const FormSpec &form, const PanelSpec &panel)
{
    QString title = PrintedCaption(form.caption);
    if (const QString caption = PrintedCaption(panel.caption); caption.compare(title, Qt::CaseInsensitive) != 0)
        title += QStringLiteral(" - ") + caption;
    return title;
}

// Whether the panel lists items whose rows the print-out reads as the form does.
static bool ListedItems(const FormSpec &form, const PanelSpec &panel)
{
    for (const ListSpec &list : form.lists)
        if (list.panel == panel.index)
            if (const DataControlSpec *data = form.DataControl(list.data))
                return !ReadableSource(data->source).isEmpty();
    return false;
}

bool PrintDefinitionGenerator::PanelPrints(const FormSpec &form, const PanelSpec &panel) const
{
    return std::any_of(panel.controls.begin(), panel.controls.end(),
                       [&](const ControlSpec &c) {
                           return !c.hidden && ((IsPrintedValue(c) && SelectsRows(form, c)) || GatedPanel(form, c) >= 0 ||
                                                (IsPerItemQuestion(c) && ListedItems(form, panel)));
                       });
}

// A panel whose form's class builds what it shows (a grid) prints the
// page laid out by hand under the panel's name, or its grid's page.
bool PrintDefinitionGenerator::HasPage(const FormSpec &form, const PanelSpec &panel) const
{
    const QString page = PageName(form.name, panel.index);
    return PanelPrints(form, panel) || m_handWritten.contains(Lower(page)) ||
           std::any_of(form.grids.begin(), form.grids.end(),
                       [&](const GridSpec &grid) { return grid.printedFor.compare(page, Qt::CaseInsensitive) == 0; });
}

QString PrintDefinitionGenerator::ListNameField(const FormSpec &form, const Source &source) const
{
    if (!m_forms)
        return QString();
    for (const FormSpec *opener : *m_forms) {
        if (opener->name == form.name)
            continue;
        for (const ListSpec &list : opener->lists) {
            const DataControlSpec *data = opener->DataControl(list.data);
            if (!data)
                continue;
            const Source rows = ParseSource(data->source);
            const QString name = QString(list.nameField).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            if (Lower(rows.table) == Lower(source.table) && Lower(rows.groupName) == Lower(source.groupName) &&
                !name.isEmpty() && m_tables.value(Lower(source.table)).types.contains(Lower(name)))
                return name;
        }
    }
    return QString();
}

void PrintDefinitionGenerator::AddItemHeading(const QString &page, int group, const QString &table, const QString &nameField)
{
    const QHash<QString, DataTypeEnum> &columns = m_tables.value(Lower(table)).types;
    const QString owner = columns.contains(QStringLiteral("ts"))    ? QStringLiteral("TS")
                          : columns.contains(QStringLiteral("tsj")) ? QStringLiteral("TSJ")
                                                                    : QString();
    constexpr int OwnerLeft = 4700;
    AddItem(page, group, nameField, QString(), QString(), 0, CaptionLeft, HeadingTop,
            owner.isEmpty() ? CaptionRight : OwnerLeft - 100, HeadingTop + 260, 10, 700);
    if (!owner.isEmpty())
        AddItem(page, group, owner, QString(), QStringLiteral("TSJCode"), 0, OwnerLeft, HeadingTop, CaptionRight,
                HeadingTop + 260, 10, 700);
}

void PrintDefinitionGenerator::AddForm(const FormSpec &form, const QList<const FormSpec *> &allForms)
{
    m_forms = &allForms;
    for (const PanelSpec &panel : form.panels) {
        if (PanelPrints(form, panel))
            AddPanelPage(form, panel);
    }
    for (const SheetSpec &sheet : form.sheets)
        AddSheetPage(form, sheet);
    for (const GridSpec &grid : form.grids)
        if (!grid.printedFor.isEmpty())
            AddGridPage(form, grid, allForms);
    if (form.category >= 0)
        AddSection(form, allForms);
}

// A panel as it prints: a question printed from the rows of another data
// control stands among that control's boxes.
static PanelSpec AsPrinted(const PanelSpec &declared)
{
    PanelSpec panel = declared;
    for (ControlSpec &control : panel.controls)
        if (!control.printedWith.isEmpty())
            control.data = control.printedWith;
    return panel;
}

QString PrintDefinitionGenerator::AddPanelPage(const FormSpec &form, const PanelSpec &declared, const Link *link)
{
    const PanelSpec panel = AsPrinted(declared);
    PageState page;
    page.name = PageName(form.name, panel.index);
    if (link) {
        const bool linked = std::any_of(panel.controls.begin(), panel.controls.end(), [&](const ControlSpec &c) {
            if (c.hidden || !IsPrintedValue(c) || IsYesNoStoredAnswer(c) || !SelectsRows(form, c))
                return false;
            const Source source = GroupSource(*form.DataControl(c.data), link);
            return !source.itemField.isEmpty() && OpenerHolds(*link, source.openerField);
        });
        if (!linked)
            return page.name;
        page.name += QLatin1Char('@') + link->key;
        if (m_linkedPages.contains(Lower(page.name)))
            return page.name;
        m_linkedPages.insert(Lower(page.name));
        page.groups.append(link->rows);
        page.repeated.append(false);
    }
    // Rows kept in owners' lists print one set of pages per owner: group 1
    // is the owner's row, headed by the owner.
    const DataControlSpec *owner = nullptr;
    for (const DataControlSpec &data : form.data)
        if (!link && !data.ownerOf.isEmpty() &&
            std::any_of(panel.controls.begin(), panel.controls.end(), [&](const ControlSpec &c) {
                return !c.hidden && c.data == data.ownerOf && IsPrintedValue(c);
            }))
            owner = &data;
    if (owner) {
        page.groups << GroupSource(*owner, nullptr);
        page.repeated << false;
        AddItem(page.name, 1, QStringLiteral("Entity"), QString(), QStringLiteral("ListOwner"), 0, CaptionLeft, HeadingTop,
                CaptionRight, HeadingTop + 260, 10, 700);
    }

    AddItem(page.name, 0, QString(), PanelTitle(form, panel), QStringLiteral("Title"), AlignCenter, CaptionLeft, TitleTop, PriorRight,
            TitleBottom, 12, 700);

    // A panel reading two joined tables prints one set of pages per item:
    // group 1 the first table's rows (the linked records), group 2 the
    // second's rows of the item.
    QString joinData;
    Source joinItems, joinLines;
    if (!link)
        for (const ControlSpec &c : panel.controls)
            if (const DataControlSpec *data = form.DataControl(c.data);
                joinData.isEmpty() && !c.hidden && IsPrintedValue(c) && data && ParseJoin(data->source, joinItems, joinLines)) {
                joinData = c.data;
                page.groups << joinItems << joinLines;
                page.repeated << false << false;
            }
    const auto joinGroup = [&](const QString &field) {
        return m_tables.value(Lower(joinItems.table)).types.contains(Lower(field)) ? 1 : 2;
    };

    // The panel's list, whose controls repeat as one block per item (an
    // item of a joined source has its own pages).
    QString listData, listName;
    for (const ListSpec &list : form.lists)
        if (list.panel == panel.index && list.data != joinData) {
            listData = list.data;
            listName = QString(list.nameField).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        }
    // A grid its form's class builds shows every row of its data control.
    if (listData.isEmpty() && joinData.isEmpty() && !panel.handMade.isEmpty())
        for (const ControlSpec &c : panel.controls)
            if (listData.isEmpty() && !c.hidden && IsPrintedValue(c) && !IsYesNoStoredAnswer(c))
                listData = c.data;
    // Questions kept once per item print in the item's block, or on a page
    // printed for an opener's item beside its name.
    const QString listSource =
        listData.isEmpty() ? QString() : ReadableSource(form.DataControl(listData)->source);
    const QString itemSource = listData.isEmpty() && link ? link->listSource : QString();

    const bool hasPrior = std::any_of(panel.controls.begin(), panel.controls.end(),
                                      [](const ControlSpec &c) { return !c.prior.isEmpty(); });
    if (hasPrior) {
        AddItem(page.name, 0, QString(), QStringLiteral("2001"), QString(), AlignRight, ValueLeft, HeadingTop, ValueRight,
                HeadingTop + 240, 9, 700);
        AddItem(page.name, 0, QString(), QStringLiteral("2000"), QString(), AlignRight, PriorLeft, HeadingTop, PriorRight,
                HeadingTop + 240, 9, 700);
    }

    const auto frameCaption = [&](const QString &frame) {
        for (const FrameSpec &f : panel.frames)
            if (f.name == frame)
                return PrintedCaption(f.caption);
        return QString();
    };

    // Lays out one control at a depth on the page or in a group's block;
    // returns the depth below it.
    QSet<QString> requiredFields;
    // The amount a grid's date column is the date of: the date prints only beside it.
    QString besideField;
    // A caption in a group (captionGroup above 0) is drawn only beside a
    // row of it, so that lines no item fills and questions never shown stay
    // empty; with `whenFilled` only beside a row that fills the control.
    const auto layOut = [&](const ControlSpec &control, int group, int top, int captionGroup, bool whenFilled = false) {
        // A group of coded check boxes stands under its frame's heading, or
        // is captioned by its boxes' captions.
        QString caption = PrintedCaption(control.caption);
        if (control.kind == Kind::Check && control.code) {
            QStringList captions;
            for (const ControlSpec &member : panel.controls)
                if (SameCheckGroup(member, control))
                    captions << PrintedCaption(member.caption);
            caption = frameCaption(control.frame).isEmpty() ? captions.join(QStringLiteral(" / ")) : QString();
        }
        const int height = RowHeight(caption);
        const int captionRight = control.kind == Kind::Label ? PriorRight : CaptionRight;
        if (captionGroup > 0 && !IsPerItemQuestion(control)) {
            const bool filled = whenFilled && IsPrintedValue(control) && !IsYesNoStoredAnswer(control) &&
                                GatedPanel(form, control) < 0 && group == captionGroup;
            const QString key = filled ? (!besideField.isEmpty()          ? besideField
                                          : !control.printedFrom.isEmpty() ? control.printedFrom
                                                                           : control.field)
                                       : m_tables.value(Lower(page.groups[captionGroup - 1].table)).firstColumn;
            // A question printed from its print field prints where that holds an answer.
            const QString token = !filled                          ? QStringLiteral("Caption")
                                  : control.printedFrom.isEmpty() ? QStringLiteral("FilledCaption")
                                                                   : QStringLiteral("FilledCaption:") + ValueToken(control, dbText);
            AddItem(page.name, captionGroup, key, caption, token, TopAligned, CaptionLeft, top, captionRight,
                    top + height - RowGap);
        } else if (!IsPerItemQuestion(control)) {
            AddItem(page.name, 0, QString(), caption, QString(), TopAligned, CaptionLeft, top, captionRight,
                    top + height - RowGap);
        }
        if (control.kind == Kind::Label)
            return top + height;
        if (IsPerItemQuestion(control)) {
            // Caption and answer print once the item's question is answered;
            // the field names the list's rows, whose positions number its items.
            const QString rows = group == 1 && link ? itemSource : listSource;
            const QString token = QStringLiteral("RptInfo:%1/%2/%3/%4/%5")
                                      .arg(form.tag)
                                      .arg(panel.index)
                                      .arg(control.name, control.yesNo.yes, control.yesNo.no);
            AddItem(page.name, group, rows, caption, token, TopAligned, CaptionLeft, top, CaptionRight, top + height - RowGap);
            AddItem(page.name, group, rows, QString(), token, 0, ValueLeft, top, ValueRight, top + LineHeight);
            return top + height;
        }
        if (GatedPanel(form, control) >= 0) {
            AddItem(page.name, group, QStringLiteral("Answer"), QString(), ValueToken(control, dbText), 0, ValueLeft, top,
                    ValueRight, top + LineHeight);
            return top + height;
        }
        if (IsYesNoStoredAnswer(control)) {
            AddItem(page.name, group, form.tag + QLatin1Char(',') + control.name, QString(), QString(), 0, ValueLeft, top,
                    ValueRight, top + LineHeight);
            return top + height;
        }
        const Source source = ParseSource(form.DataControl(control.data)->source);
        const DataTypeEnum type = FieldType(control.data != joinData ? source.table
                                            : joinGroup(control.field) == 1 ? joinItems.table
                                                                            : joinLines.table,
                                            control.field);
        const bool amount = control.kind == Kind::Currency || type == dbCurrency;
        const int align = amount ? AlignRight : 0;
        const QString token = control.kind == Kind::Check && control.code ? CheckGroupToken(panel, control)
                                                                           : ValueToken(control, type);
        // A list entry's text takes the prior-year column when it is free,
        // and wraps onto the lines it needs rather than shrinking.
        // So does a typed text (a name, an address) by the length it takes.
        const bool text = control.kind == Kind::Text && control.items.isEmpty() && type != dbDate && !amount;
        if (!control.printedFrom.isEmpty()) {
            // The answer's text as the question keeps it; "A" (not asked) prints nothing.
            AddItem(page.name, group, control.printedFrom, QString(), ValueToken(control, dbText), 0, ValueLeft, top,
                    ValueRight, top + LineHeight);
            return top + height;
        }
        const int right = control.prior.isEmpty() && (!control.items.isEmpty() || text) ? PriorRight : ValueRight;
        const int valueHeight = (text ? TextLines(control, right - ValueLeft) : EntryLines(control, right - ValueLeft)) * LineHeight;
        AddItem(page.name, group, control.field, besideField.isEmpty() ? QString() : QStringLiteral("Beside:") + besideField,
                token, valueHeight > LineHeight ? align | TopAligned : align, ValueLeft, top, right, top + valueHeight);
        if (!control.prior.isEmpty())
            AddItem(page.name, group, control.prior, QString(), QString(), AlignRight, PriorLeft, top, PriorRight,
                    top + LineHeight);
        // A person list its form fills keeps a person who is no dependent
        // (the taxpayer or spouse, a non-dependent) in the row's other
        // fields, left empty beside a dependent's number: they print in its place.
        if (control.manual && control.field.compare(QLatin1String("Dependent Number"), Qt::CaseInsensitive) == 0) {
            const QHash<QString, DataTypeEnum> &columns = m_tables.value(Lower(source.table)).types;
            if (columns.contains(QStringLiteral("tsj")))
                AddItem(page.name, group, QStringLiteral("TSJ"), QString(), QStringLiteral("TSJCode"), 0, ValueLeft, top,
                        right, top + LineHeight);
            if (columns.contains(QStringLiteral("first name")))
                AddItem(page.name, group, QStringLiteral("First Name"), QString(), QString(), 0, ValueLeft, top, right,
                        top + LineHeight);
        }
        return top + std::max(height, valueHeight + RowGap);
    };

    // Two boxes of one question that the form shows one at a time (by an
    // answer its class reads) print on one line under one caption.
    const auto layOutBeside = [&](const ControlSpec *&previous, int &previousTop, const ControlSpec &control, int group,
                                  int top, int captionGroup, bool whenFilled) {
        const bool twin = previous && previous->caption == control.caption && previous->data == control.data &&
                          previous->frame == control.frame && !control.caption.isEmpty() && IsPrintedValue(*previous) &&
                          IsPrintedValue(control);
        previous = &control;
        if (!twin) {
            previousTop = top;
            return layOut(control, group, top, captionGroup, whenFilled);
        }
        ControlSpec uncaptioned = control;
        uncaptioned.caption.clear();
        return std::max(top, layOut(uncaptioned, group, previousTop, captionGroup, whenFilled));
    };

    int depth = BodyTop;
    QString frame;
    QList<const ControlSpec *> listControls;
    QHash<int, QStringList> groupFields;
    QList<const ControlSpec *> printedGroups; // the first box of each coded check-box group
    const ControlSpec *previous = nullptr;    // the control laid out last, and where
    int previousTop = 0;
    for (const ControlSpec &control : panel.controls) {
        // A value the form keeps out of view is not the client's to see on paper either.
        if (control.hidden)
            continue;
        if (control.kind == Kind::Check && control.code) {
            const auto printed = [&](const ControlSpec *first) { return SameCheckGroup(*first, control); };
            if (std::any_of(printedGroups.begin(), printedGroups.end(), printed))
                continue;
            printedGroups << &control;
        }
        const bool perItem = IsPerItemQuestion(control);
        const bool inList = !listData.isEmpty() &&
                            ((control.data == listData && IsPrintedValue(control)) || (perItem && !listSource.isEmpty()) ||
                             (control.kind == Kind::Label && HeadsListed(panel, control, listData)));
        if (inList) {
            listControls << &control;
            continue;
        }
        const bool itemAnswer = perItem && !itemSource.isEmpty();
        if (!IsPrintedValue(control) && !itemAnswer && GatedPanel(form, control) < 0 && control.kind != Kind::Label)
            continue;
        if (IntroducesButton(panel, control))
            continue; // the button's pages print apart

        if (depth > BodyBottom - 600)
            break; // the page is full
        if (control.frame != frame) {
            frame = control.frame;
            if (const QString heading = frameCaption(frame); !heading.isEmpty()) {
                AddItem(page.name, 0, QString(), heading, QString(), 0, CaptionLeft, depth, PriorRight, depth + 240, 10, 700);
                depth += 320;
            }
        }
        // A control shown under conditions prints only where they hold (as
        // far as the client's rows tell) and it holds a value or an answer.
        const std::vector<Condition> conditions = ShownConditions(panel, control);
        // A question printed from its print field: that field tells where it was asked.
        const bool conditional = (!conditions.empty() || control.shownByForm) && control.printedFrom.isEmpty();
        const QString shown = conditional ? ShownCondition(form, control, conditions) : QString();
        const auto anchor = [&](const QString &condition) {
            return GroupFor(page, Source{QStringLiteral("Panel Status"), QString(), Both(AnchorCriteria, condition), QString(), QString()},
                            false);
        };
        int group = 0;
        int captionGroup = itemAnswer ? 1 : 0;
        if (const int gated = GatedPanel(form, control); gated >= 0) {
            // A panel's question keeps its answer in the panel's [Panel Status] row.
            group = GroupFor(page,
                             Source{QStringLiteral("Panel Status"), QString(),
                                    QStringLiteral("[Category #] = %1 AND [Panel #] = %2 AND ([Answer] & '') <> ''")
                                        .arg(form.category)
                                        .arg(gated),
                                    QString(), QString()},
                             false);
            captionGroup = group; // a question prints where it is answered
        } else if (IsYesNoStoredAnswer(control)) {
            if (page.yesNoGroup == 0) {
                page.groups.append(Source{QStringLiteral("Cmp/YN"), QString(), QString(), QString(), QString()});
                page.repeated.append(false);
                page.yesNoGroup = int(page.groups.size());
            }
            group = page.yesNoGroup;
            ++page.yesNoItems;
            captionGroup = anchor(Both(Answered(form, control), shown));
        } else if (itemAnswer) {
            group = 1; // the opener's item the page is printed for
        } else if (control.kind == Kind::Label) {
            if (!shown.isEmpty())
                captionGroup = anchor(shown);
        } else {
            Source source = control.data == joinData ? page.groups[joinGroup(control.field) - 1]
                                                     : GroupSource(*form.DataControl(control.data), link);
            if (conditional && control.data != joinData) {
                // Its own group: its rows that fill it, where it shows.
                source.criteria = Both(source.criteria, Both(shown, QStringLiteral("([%1] & '') <> ''").arg(control.field)));
                group = GroupFor(page, source, false);
                captionGroup = group;
            } else {
                group = control.data == joinData ? joinGroup(control.field) : GroupFor(page, source, false);
                if (control.kind == Kind::YesNo || conditional)
                    captionGroup = group;
            }
            groupFields[group] << control.field;
        }
        // A question's caption prints beside its answer only, and so does a
        // box the form shows under conditions: one never answered (or never
        // shown) leaves no line.
        depth = layOutBeside(previous, previousTop, control, group, depth, captionGroup,
                             control.kind == Kind::YesNo || (conditional && control.data == joinData));
    }

    int blockHeight = 0;
    int listGroup = 0;
    if (!listControls.isEmpty()) {
        listGroup = GroupFor(page, GroupSource(*form.DataControl(listData), link), true);
        depth += 120;
        int top = depth + 80;
        // Each item's block is headed by its name when no control shows it.
        const bool named = std::any_of(listControls.begin(), listControls.end(), [&](const ControlSpec *c) {
            return c->field.compare(listName, Qt::CaseInsensitive) == 0;
        });
        if (!listName.isEmpty() && !named &&
            m_tables.value(Lower(page.groups[listGroup - 1].table)).types.contains(Lower(listName))) {
            AddItem(page.name, listGroup, listName, QString(), QString(), 0, CaptionLeft, top, PriorRight, top + LineHeight, 9,
                    700);
            top += LineHeight + RowGap;
        }
        const ControlSpec *previousInBlock = nullptr;
        int previousInBlockTop = 0;
        for (const ControlSpec *control : listControls) {
            // A column a grid shows only for some (the spouse's, the joint
            // payments) is captioned beside the rows that fill it; its date
            // column beside the rows that fill its amount.
            const ControlSpec *amount = previousInBlock;
            besideField = control->gridColumn && control->kind == Kind::Date && amount && amount->gridColumn &&
                                  amount->kind == Kind::Currency && amount->data == control->data
                              ? amount->field
                              : QString();
            top = layOutBeside(previousInBlock, previousInBlockTop, *control, listGroup, top, listGroup,
                               !ShownConditions(panel, *control).empty() || control->shownByForm || control->gridColumn ||
                                   control->kind == Kind::YesNo);
            if (!IsPerItemQuestion(*control) && control->kind != Kind::Label)
                groupFields[listGroup] << control->field;
        }
        besideField.clear();
        blockHeight = top - depth + 80;
    }

    page.firstGroupRow = m_groups.size();
    // The owners some of whose listed rows print.
    QString ownersWithRows;
    int ownedGroup = 0;
    if (owner)
        for (int i = 1; i < page.groups.size(); ++i)
            if (Lower(page.groups[i].table) == Lower(page.groups[0].table) &&
                ParseSource(form.DataControl(owner->ownerOf)->source).groupName.compare(page.groups[i].groupName,
                                                                                       Qt::CaseInsensitive) == 0) {
                ownedGroup = i + 1;
                QStringList held;
                for (const QString &field : groupFields.value(ownedGroup))
                    held << QStringLiteral("([%1] & '') <> ''").arg(field);
                Source owned = page.groups[i];
                owned.criteria = Both(WithoutOpenerValues(owned.criteria),
                                      held.isEmpty() ? QString() : QLatin1Char('(') + held.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
                owned.itemField = QStringLiteral("Entity");
                owned.openerField.clear();
                ownersWithRows = ItemSubquery(owned);
                break;
            }
    QStringList itemRows; // the item conditions of a linked page's groups
    // A page prints per value of one field of the opener's rows, that of its
    // first linked group; a group tied to the item by another field follows
    // it through its own field of that name (none: it is left unlinked).
    QString openerField;
    for (int i = 1; link && i < page.groups.size() && openerField.isNull(); ++i)
        if (!page.groups[i].itemField.isEmpty())
            openerField = EntityOr(page.groups[i].openerField);
    for (int i = link ? 1 : 0; i < page.groups.size(); ++i) {
        const int id = i + 1;
        Source source = page.groups[i];
        if (!source.itemField.isEmpty() && link && Lower(EntityOr(source.openerField)) != Lower(openerField)) {
            const bool holds = m_tables.value(Lower(source.table)).types.contains(Lower(openerField));
            source.itemField = holds ? openerField : QString();
            source.openerField = openerField;
        }
        Row row;
        row.insert(QStringLiteral("Print Form"), page.name);
        row.insert(QStringLiteral("Group ID"), QString::number(id));
        row.insert(QStringLiteral("Table Name"), source.table);
        if (id == page.yesNoGroup) {
            row.insert(QStringLiteral("Lines/Sheet"), QString::number(page.yesNoItems));
            m_groups.append(row);
            continue;
        }
        if (!source.groupName.isEmpty())
            row.insert(QStringLiteral("Group Name"), source.groupName);
        static const QRegularExpression formTable(QStringLiteral("^Form (\\d+)$"), QRegularExpression::CaseInsensitiveOption);
        if (const auto m = formTable.match(source.table); m.hasMatch() &&
            m_formInfo.contains(Lower(m.captured(1) + QLatin1Char('|') + source.groupName)))
            row.insert(QStringLiteral("Form Number"), m.captured(1));
        // Only rows holding something print: an empty row made for the form is left out.
        QStringList held;
        for (const QString &field : groupFields.value(id))
            held << QStringLiteral("([%1] & '') <> ''").arg(field);
        QString criteria = WithoutOpenerValues(source.criteria);
        if (!held.isEmpty()) {
            const QString any = QLatin1Char('(') + held.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            criteria = criteria.isEmpty() ? any : QLatin1Char('(') + criteria + QStringLiteral(") AND ") + any;
        }
        if (owner && id == 1)
            criteria = Both(WithoutOpenerValues(source.criteria), ownersWithRows);
        if (!criteria.isEmpty())
            row.insert(QStringLiteral("Other Criteria"), criteria);
        if (owner && id == 1) {
            row.insert(QStringLiteral("Parent Entity Field"), QStringLiteral("Entity"));
        } else if (owner && id == ownedGroup) {
            row.insert(QStringLiteral("Child Entity Field"), QStringLiteral("Entity"));
        } else if (!joinData.isEmpty() && id == 1) {
            row.insert(QStringLiteral("Parent Entity Field"), source.itemField);
        } else if (!source.itemField.isEmpty()) {
            row.insert(QStringLiteral("Child Entity Field"), source.itemField);
            itemRows << ItemSubquery(Source{source.table, source.groupName, criteria, source.itemField, source.openerField});
        }
        if (page.repeated[i]) {
            row.insert(QStringLiteral("Lines/Sheet"), QString::number(std::max(1, (BodyBottom - depth) / blockHeight)));
            row.insert(QStringLiteral("Line Spacing"), QString::number(blockHeight));
        } else {
            row.insert(QStringLiteral("Lines/Sheet"), QStringLiteral("1"));
        }
        m_groups.append(row);
    }
    if (link)
        AddLinkGroup(page, *link, itemRows, openerField);
    // A detail form of an item of another form's list prints the item's row
    // a page: each page is headed by the item's name, as the form's caption is.
    for (int i = 0; !link && !owner && joinData.isEmpty() && i < page.groups.size(); ++i) {
        const int id = i + 1;
        if (id == page.yesNoGroup || id == listGroup || page.repeated[i])
            continue;
        const QString name = ListNameField(form, page.groups[i]);
        if (name.isEmpty())
            continue;
        if (!groupFields.value(id).contains(name, Qt::CaseInsensitive))
            AddItemHeading(page.name, id, page.groups[i].table, name);
        break;
    }
    return page.name;
}

QList<PrintDefinitionGenerator::SheetField> PrintDefinitionGenerator::SheetFields(const SheetSpec &sheet) const
{
    const QString table = SheetTable(sheet);
    QList<SheetField> fields;
    const auto add = [&](const QString &name, const QString &header, const QString &type, double width) {
        for (const SheetField &f : std::as_const(fields))
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return; // a column shown in two ways (married or not) prints once
        SheetField field{name, header.isEmpty() ? name : header, width, QString(), false};
        const DataTypeEnum dataType = FieldType(table, name);
        field.amount = dataType == dbCurrency || type == QLatin1String("Amount");
        if (type == QLatin1String("TSJ"))
            field.token = QStringLiteral("TSJCode");
        else if (dataType == dbDate || type == QLatin1String("M/D/Y")) // a date column may keep text
            field.token = DateToken;
        fields << field;
    };
    for (const QString &name : sheet.fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
        add(name.trimmed(), QString(), QString(), 1);
    for (const SheetColumn &column : sheet.columns) {
        QString name = column.field.trimmed();
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        if (!name.isEmpty() && m_tables.value(Lower(table)).types.contains(Lower(name)))
            add(name, column.header, column.type, column.width > 0 ? column.width : 1);
    }
    return fields;
}

QString PrintDefinitionGenerator::AddSheetPage(const FormSpec &form, const SheetSpec &sheet, const Link *link)
{
    QString page = SheetPageName(form, sheet);
    const QList<SheetField> fields = SheetFields(sheet);
    if (fields.isEmpty())
        return page; // nothing of the client's to print
    const QString openerCriteria =
        link ? WithOpenerNumbers(sheet.criteria, link->parentForm, link->attachmentCode) : sheet.criteria;
    QString openerField;
    const QString itemField = link ? ItemField(openerCriteria, &openerField) : QString();
    if (link) {
        if (itemField.isEmpty() || !OpenerHolds(*link, openerField))
            return page;
        page += QLatin1Char('@') + link->key;
        if (m_linkedPages.contains(Lower(page)))
            return page;
        m_linkedPages.insert(Lower(page));
    }
    const QString table = SheetTable(sheet);
    AddItem(page, 0, QString(), PrintedCaption(sheet.caption), QStringLiteral("Title"), AlignCenter, CaptionLeft, TitleTop,
            PriorRight, TitleBottom, 12, 700);

    // Columns across the page in the sheet's proportions.
    double total = 0;
    for (const SheetField &field : fields)
        total += field.width;
    QList<QPair<int, int>> spans;
    double left = CaptionLeft;
    for (const SheetField &field : fields) {
        const double width = (PriorRight - CaptionLeft) * field.width / total;
        spans.append({int(left), int(left + width) - 200});
        left += width;
    }
    // Headers wrap within their columns (bold 9-point text, about 110 twips
    // a character); the rows start below the deepest.
    int headerLines = 1;
    for (int i = 0; i < fields.size(); ++i)
        headerLines = std::max(headerLines, WrappedLines(fields[i].header, std::max(1, (spans[i].second - spans[i].first) / 110)));
    for (int i = 0; i < fields.size(); ++i)
        AddItem(page, 0, QString(), fields[i].header, QString(), (fields[i].amount ? AlignRight : 0) | TopAligned,
                spans[i].first, BodyTop, spans[i].second, BodyTop + headerLines * LineHeight + 20, 9, 700);
    const int rowsTop = BodyTop + headerLines * LineHeight + 100;

    // Only rows holding something print.
    QStringList held;
    for (const SheetField &field : fields)
        held << QStringLiteral("([%1].[%2] & '') <> ''").arg(table, field.name);
    QString criteria = WithoutOpenerValues(openerCriteria);
    const QString any = QLatin1Char('(') + held.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    criteria = criteria.isEmpty() ? any : QLatin1Char('(') + criteria + QStringLiteral(") AND ") + any;

    const auto key = [&](const QString &groupName) { return Lower(QString::number(sheet.formNumber) + QLatin1Char('|') + groupName); };
    QStringList itemRows;
    const auto group = [&](int id, const QString &groupName, int lines, const QString &canned) {
        Row &row = AddGroup(page, id, table, criteria, lines, 260);
        if (!groupName.isEmpty())
            row.insert(QStringLiteral("Group Name"), groupName);
        if (!itemField.isEmpty()) {
            row.insert(QStringLiteral("Child Entity Field"), itemField);
            itemRows << ItemSubquery(Source{table, groupName, criteria, itemField, openerField});
        }
        if (m_formInfo.contains(key(groupName)) || !canned.isEmpty())
            row.insert(QStringLiteral("Form Number"), QString::number(sheet.formNumber));
        if (!canned.isEmpty())
            row.insert(QStringLiteral("Canned Field Name"), canned);
    };
    const auto rowItems = [&](int id, int top, bool canned) {
        for (int i = 0; i < fields.size(); ++i) {
            // A fixed row shows its caption where a free row shows its description.
            const QString field = canned && i == 0 && !fields[i].amount ? CannedCaption : fields[i].name;
            AddItem(page, id, field, QString(), field == CannedCaption ? QString() : fields[i].token,
                    fields[i].amount ? AlignRight : 0, spans[i].first, top, spans[i].second, top + LineHeight);
        }
    };

    // The sheet's groups (TAB between two; a name may hold a comma). A group
    // of fixed rows ([Form Info] captions) prints them all, filled or not;
    // free rows follow the fixed ones, sharing the rest of the page.
    QStringList groupNames;
    for (const QString &name : sheet.groups.split(QLatin1Char('\t')))
        if (!name.trimmed().isEmpty())
            groupNames << name.trimmed();
    if (groupNames.isEmpty())
        groupNames << QString();
    QList<QPair<QString, int>> parts; // group name, fixed rows (0: its free rows)
    for (const QString &name : std::as_const(groupNames)) {
        const int cannedRows = sheet.hideCanned ? 0 : m_cannedRows.value(key(name));
        if (cannedRows > 0)
            parts.append({name, cannedRows});
        if (cannedRows == 0 || m_formInfo.contains(key(name)))
            parts.append({name, 0});
    }
    int top = rowsTop;
    for (const auto &[name, cannedRows] : std::as_const(parts))
        top += cannedRows > 0 ? (cannedRows + 1) * 260 : 0;
    const qsizetype freeParts = std::count_if(parts.begin(), parts.end(), [](const auto &p) { return p.second == 0; });
    const int freeLines = freeParts ? std::max(1, int((BodyBottom - top) / 260 / freeParts)) : 0;
    top = rowsTop;
    PageState linked;
    linked.name = page;
    linked.firstGroupRow = m_groups.size();
    int id = link ? 2 : 1;
    for (const auto &[name, cannedRows] : std::as_const(parts)) {
        group(id, name, cannedRows > 0 ? 1 : freeLines, cannedRows > 0 ? CannedCaption : QString());
        rowItems(id++, top, cannedRows > 0);
        top += (cannedRows > 0 ? cannedRows + 1 : freeLines) * 260;
    }
    if (link)
        AddLinkGroup(linked, *link, itemRows, openerField);
    return page;
}

namespace {

const FormSpec *FindForm(const QList<const FormSpec *> &forms, const QString &name)
{
    for (const FormSpec *form : forms)
        if (form->name.compare(name, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

// A control named "frmForm.control"; null when there is none.
const ControlSpec *FindControl(const QList<const FormSpec *> &forms, const QString &qualified)
{
    const qsizetype dot = qualified.indexOf(QLatin1Char('.'));
    const FormSpec *form = dot < 0 ? nullptr : FindForm(forms, qualified.left(dot));
    return form ? form->Control(qualified.mid(dot + 1)) : nullptr;
}

// Whether a declared grid prints on the page named after a button.
bool GridPrintedFor(const QList<const FormSpec *> &forms, const QString &page)
{
    for (const FormSpec *form : forms)
        for (const GridSpec &grid : form->grids)
            if (grid.printedFor.compare(page, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QString Unbracketed(const QString &field)
{
    const QString name = field.trimmed();
    return name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')) ? name.mid(1, name.size() - 2) : name;
}

} // namespace

void PrintDefinitionGenerator::AddGridPage(const FormSpec &form, const GridSpec &grid,
                                           const QList<const FormSpec *> &allForms)
{
    // A row's lines: where their captions stand above the rule, and where
    // they stand below it. One line a row takes its captions in one 9-point
    // line, and a record's rows a line each; two lines a row take them in two
    // lines of smaller type; columns headed in pairs take the pairs' captions
    // above their own.
    struct BlockLine {
        int headerTop, headerBottom;
        double headerSize;
        int headerWeight;
        int belowRule, height; // the line's top below the rule, its height
        double size;
        bool italic;
    };
    static constexpr BlockLine OneLine[] = {{BodyTop, BodyTop + 240, 9, 700, 120, 220, 9, false}};
    static constexpr BlockLine Paired[] = {{BodyTop, BodyTop + 440, 9, 700, 80, 220, 9, false}};
    static constexpr BlockLine TwoLines[] = {{BodyTop, BodyTop + 420, 8, 700, 80, 220, 9, false},
                                             {BodyTop + 460, BodyTop + 880, 7, 400, 320, 200, 8, true}};
    constexpr int RowPitch = 260, TwoLineBlock = 560, ColumnGap = 100;
    const bool twoLines = std::any_of(grid.columns.begin(), grid.columns.end(),
                                      [](const GridColumnSpec &c) { return c.print.line == 2; });
    const bool paired = std::any_of(grid.columns.begin(), grid.columns.end(),
                                    [](const GridColumnSpec &c) { return !c.print.over.isEmpty(); });
    const BlockLine *lines = twoLines ? TwoLines : paired ? Paired : OneLine;
    const int lineCount = twoLines ? 2 : 1;
    const int ruleTop = paired ? BodyTop + 520 : lines[lineCount - 1].headerBottom + 40;
    const int perRecord = std::max(1, grid.rowsPerRecord);
    const int blockHeight = twoLines ? TwoLineBlock : perRecord * RowPitch;

    const QString page = grid.printedFor;
    Source source;
    if (grid.aliasForm)
        source = Source{QStringLiteral("Form %1").arg(grid.aliasForm), grid.aliasGroup, QString(), QString(), QString()};
    else
        source = ParseSource(grid.printSource.isEmpty() ? grid.table : grid.printSource);
    source.table = Unbracketed(source.table);
    if (grid.formNumber)
        source.groupName = grid.groups;
    // The group's canned lines, each with its caption, come first.
    const int canned = grid.formNumber ? m_cannedRows.value(Lower(QString::number(grid.formNumber) + QLatin1Char('|') + grid.groups)) : 0;

    // A category form's panel is titled as its other pages; a detail form's
    // by its opener's caption and the name it opens the grid under.
    QString title;
    if (page.compare(PageName(form.name, grid.panel), Qt::CaseInsensitive) != 0) {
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
    AddItem(page, 0, QString(), title, QStringLiteral("Title"), AlignCenter, CaptionLeft, TitleTop, PriorRight, TitleBottom,
            12, 700);

    struct Printed {
        const GridColumnSpec *column;
        QString field; // "%1" for the row's place in its record
        int right;
        bool amount;
    };
    QList<Printed> printed[2];
    const auto fieldAt = [](const Printed &p, int slot) { return QString(p.field).replace(QLatin1String("%1"), QString::number(slot)); };
    int ruleLeft = PriorRight, ruleRight = CaptionLeft;
    for (int l = 0; l < lineCount; ++l) {
        for (const GridColumnSpec &column : grid.columns)
            if (column.print.line == l + 1) {
                Printed p{&column, column.print.field.isEmpty() ? Unbracketed(column.field) : column.print.field, PriorRight,
                          false};
                p.amount = FieldType(source.table, fieldAt(p, 1)) == dbCurrency;
                printed[l] << p;
            }
        std::sort(printed[l].begin(), printed[l].end(),
                  [](const Printed &a, const Printed &b) { return a.column->print.left < b.column->print.left; });
        for (int i = 0; i < printed[l].size(); ++i) {
            Printed &p = printed[l][i];
            if (p.column->print.right)
                p.right = p.column->print.right;
            else if (i + 1 < printed[l].size())
                p.right = printed[l][i + 1].column->print.left - ColumnGap;
            ruleLeft = std::min(ruleLeft, p.column->print.left);
            ruleRight = std::max(ruleRight, p.right);
        }
    }

    // The columns' captions: a pair's caption over both and this year's and
    // the prior year's under it; else its own.
    QSet<int> priorColumns, currentColumns; // by position in the grid, from 1
    for (const QString &pair : grid.priorPairs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        currentColumns << pair.section(QLatin1Char('/'), 0, 0).toInt();
        priorColumns << pair.section(QLatin1Char('/'), 1, 1).toInt();
    }
    const auto captionOf = [&](const GridColumnSpec &column) {
        if (!column.print.caption.isEmpty())
            return column.print.caption;
        const int position = int(&column - grid.columns.data()) + 1;
        if (priorColumns.contains(position) || (!grid.priorField.isEmpty() && column.field == grid.priorField))
            return QStringLiteral("2000");
        return currentColumns.contains(position) ? QStringLiteral("2001") : column.header;
    };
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
            AddItem(page, 0, QString(), captionOf(*p.column), QString(), TopAligned | (p.amount ? AlignRight : 0),
                    p.column->print.left, lines[l].headerTop, p.right, lines[l].headerBottom, lines[l].headerSize,
                    lines[l].headerWeight);
            if (lines[l].italic)
                italic();
        }
    for (const Printed *p : std::as_const(paired2))
        AddItem(page, 0, QString(), captionOf(*p->column), QString(), p->amount ? AlignRight : 0, p->column->print.left,
                BodyTop + 240, p->right, BodyTop + 460, 8, 700);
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
                    const QString field = caption ? CannedCaption : fieldAt(p, slot);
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

void PrintDefinitionGenerator::AddStatePages()
{
    const int paymentsTop = BodyTop + 4 * (LineHeight + RowGap) + 360;
    const int columnWidth = 1200; // an amount or a date as mm/dd/yyyy
    const int firstColumn = PriorRight - 6 * columnWidth;
    for (const auto &[number, state] : std::as_const(m_stateForms)) {
        const QString page = QStringLiteral("State.") + number;
        const QString quoted = QLatin1Char('\'') + QString(state).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        AddItem(page, 0, QString(), QStringLiteral("States - ") + state, QStringLiteral("Title"), AlignCenter, CaptionLeft,
                TitleTop, PriorRight, TitleBottom, 12, 700);

        // The extension payment: captions on the page, values from the state's row.
        struct Value {
            QString caption, field;
            bool date;
        };
        const QList<Value> extension{{QStringLiteral("Extension payment:"), QStringLiteral("Extension"), false},
                                     {QStringLiteral("Date paid:"), QStringLiteral("Extension Date"), true},
                                     {QStringLiteral("Spouse's extension payment:"), QStringLiteral("Extension-S"), false},
                                     {QStringLiteral("Spouse's date paid:"), QStringLiteral("Extension Date-S"), true}};
        int top = BodyTop;
        for (const auto &[caption, field, date] : extension) {
            AddItem(page, 0, QString(), caption, QString(), TopAligned, CaptionLeft, top, CaptionRight, top + LineHeight);
            AddItem(page, 1, field, QString(), date ? DateToken : QString(), date ? 0 : AlignRight, ValueLeft, top, ValueRight,
                    top + LineHeight);
            top += LineHeight + RowGap;
        }

        // The estimated payments, one line each, per person.
        AddItem(page, 0, QString(), QStringLiteral("Estimated tax payments"), QString(), 0, CaptionLeft, paymentsTop - 320,
                CaptionRight, paymentsTop - 320 + LineHeight, 9, 700);
        const QStringList headers{QStringLiteral("Taxpayer"), QStringLiteral("Date"), QStringLiteral("Spouse"),
                                  QStringLiteral("Date"), QStringLiteral("Joint"), QStringLiteral("Date")};
        const QStringList fields{QStringLiteral("Amount - T"), QStringLiteral("Date - T"), QStringLiteral("Amount - S"),
                                 QStringLiteral("Date - S"), QStringLiteral("Amount - J"), QStringLiteral("Date - J")};
        for (int c = 0; c < fields.size(); ++c) {
            const int left = firstColumn + c * columnWidth;
            const int align = c % 2 == 0 ? AlignRight : 0;
            AddItem(page, 0, QString(), headers[c], QString(), align, left, paymentsTop - 40, left + columnWidth - 120,
                    paymentsTop - 40 + LineHeight, 9, 700);
            AddItem(page, 2, fields[c], QString(), c % 2 == 1 ? DateToken : QString(), align, left, paymentsTop + 260,
                    left + columnWidth - 120, paymentsTop + 260 + LineHeight);
        }

        const auto group = [&](int id, const QString &table, const QString &criteria, int lines, int spacing) {
            return &AddGroup(page, id, table, criteria, lines, spacing);
        };
        group(1, QStringLiteral("State Tax Info"), QStringLiteral("[State Name] = ") + quoted, 1, 0);
        group(2, QStringLiteral("State Estimated Payments"),
              QStringLiteral("[State Name] = ") + quoted +
                  QStringLiteral(" AND ([Amount - T] & [Amount - S] & [Amount - J] & '') <> ''"),
              (BodyBottom - paymentsTop - 260) / 260, 260);
        // The form number by which the States section finds the page sits on
        // a yes/no group without items: the state tables have no [Form Info]
        // groups, and a yes/no group is never looked up there.
        group(3, QStringLiteral("Cmp/YN"), QString(), 0, 0)->insert(QStringLiteral("Form Number"), number);
    }
}

void PrintDefinitionGenerator::AddSection(const FormSpec &form, const QList<const FormSpec *> &allForms)
{
    const QString category = CategoryCatalog::DefaultCaption(form.category);
    // A detail form is attached to the first page that opens it, once per
    // opener's list whose items it is printed for.
    QSet<QString> seen{Lower(form.name)};
    QSet<QString> attached; // a page printed for every item at once is attached once
    for (const PanelSpec &panel : form.panels) {
        const QString page = PageName(form.name, panel.index);
        if (!HasPage(form, panel))
            continue;
        int position = 1;
        // Selection mask: 1 a run without detail, 2 with the firm's detail, 4 filed electronically.
        const auto order = [&](const QString &attachment, int mask = 7) {
            if (!attachment.isEmpty() && Lower(attachment) != Lower(page) && attached.contains(Lower(attachment)))
                return;
            attached.insert(Lower(attachment));
            Row row;
            row.insert(QStringLiteral("Category"), category);
            row.insert(QStringLiteral("Form Position"), QString::number(100 + panel.index * 10));
            row.insert(QStringLiteral("Print Form"), page);
            row.insert(QStringLiteral("Attachment Position"), QString::number(position++));
            if (!attachment.isEmpty())
                row.insert(QStringLiteral("Attachment"), attachment);
            row.insert(QStringLiteral("Selection Mask"), QString::number(mask));
            m_order.append(row);
        };
        order(QString());
        // The pages of the detail forms and sheets the panel's buttons open, depth first.
        // A form opened from a detail form prints on the runs its opener prints on.
        std::function<void(const FormSpec &, const PanelSpec &, const Link *, int)> attach;
        const auto attachTarget = [&](const FormSpec &owner, const QString &target, int mask, const Link *link) {
            for (const SheetSpec &sheet : owner.sheets)
                if (sheet.name.compare(target, Qt::CaseInsensitive) == 0 && !SheetFields(sheet).isEmpty())
                    order(link ? AddSheetPage(owner, sheet, link) : SheetPageName(owner, sheet), mask);
            const FormSpec *detail = FindForm(allForms, target);
            const QString key = detail ? Lower(detail->name) + (link ? QLatin1Char('@') + Lower(link->key) : QString()) : QString();
            if (!detail || seen.contains(key))
                return;
            seen.insert(key);
            for (const PanelSpec &detailPanel : detail->panels) {
                if (HasPage(*detail, detailPanel))
                    order(link ? AddPanelPage(*detail, detailPanel, link) : PageName(detail->name, detailPanel.index), mask);
                attach(*detail, detailPanel, link, mask);
            }
        };
        attach = [&](const FormSpec &owner, const PanelSpec &p, const Link *inherited, int openerMask) {
            for (const ControlSpec &control : p.controls) {
                if (control.kind != Kind::Detail)
                    continue;
                if (control.opens.isEmpty()) {
                    if (const QString page = owner.name + QLatin1Char('.') + control.name;
                        m_handWritten.contains(Lower(page)) || GridPrintedFor(allForms, page))
                        order(page, openerMask);
                    continue;
                }
                // The item the button opens its form for: its row, or the
                // current item of its panel's list, or the item its own
                // form was opened for.
                Link link;
                const DataControlSpec *rows = owner.DataControl(control.data);
                const ListSpec *list = nullptr;
                for (const ListSpec &l : owner.lists)
                    if (l.panel == p.index)
                        list = &l;
                if (!rows && list)
                    rows = owner.DataControl(list->data);
                bool linked = false;
                if (rows) {
                    link.key = PageName(owner.name, p.index);
                    link.rows = ParseSource(rows->source);
                    link.rows.criteria = WithoutOpenerValues(link.rows.criteria);
                    if (list && list->data == rows->name) {
                        link.nameField = QString(list->nameField).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
                        link.listSource = ReadableSource(rows->source);
                    }
                    linked = m_tables.contains(Lower(link.rows.table));
                } else if (inherited) {
                    link = *inherited;
                    linked = true;
                }
                link.parentForm = control.detail.parentForm ? control.detail.parentForm : link.parentForm;
                link.attachmentCode = control.detail.attachmentCode ? control.detail.attachmentCode : link.attachmentCode;
                link.shownAs = nullptr;
                const Link *opener = linked ? &link : nullptr;
                // A button opening another form on detailed or electronic
                // returns prints that one on those runs, its own on the others.
                int instead = 0;
                if (!control.detail.instead.isEmpty())
                    for (const Flag flag : control.detail.insteadWhenAny)
                        instead |= flag == Flag::FederalELF ? 4 : flag == Flag::FirmShowsDetail || flag == Flag::AccountantSystem ? 2 : 0;
                const int ownMask = openerMask & (instead ? 7 & ~instead : 7);
                attachTarget(owner, control.opens, ownMask, opener);
                // Forms its form's class may open in its place print beside it.
                for (const QString &alternative : control.detail.alternatives)
                    attachTarget(owner, alternative, ownMask, opener);
                if (instead) {
                    Link shown = link;
                    shown.shownAs = owner.Sheet(control.opens);
                    attachTarget(owner, control.detail.instead, openerMask & instead, linked ? &shown : nullptr);
                }
            }
        };
        attach(form, panel, nullptr, 7);
    }
}

namespace {

TemplateTable *FindTable(QList<TemplateTable> &tables, const QString &name)
{
    for (TemplateTable &table : tables)
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

QSet<QString> NamedPrintForms(const TemplateTable *table, const QString &column)
{
    QSet<QString> names;
    if (!table)
        return names;
    const qsizetype at = table->rowColumns.indexOf(column);
    for (const QStringList &row : table->rows)
        if (at >= 0)
            names.insert(Lower(row[at]));
    return names;
}

void Append(TemplateTable &table, const QList<PrintDefinitionGenerator::Row> &rows, const QSet<QString> &skipForms)
{
    // The hand-written rows name only the columns they fill; a generated
    // row may fill any column of the table.
    for (const TemplateTable::Column &column : table.columns) {
        if (table.rowColumns.contains(column.name))
            continue;
        table.rowColumns << column.name;
        for (QStringList &cells : table.rows)
            cells << QString();
    }
    for (const PrintDefinitionGenerator::Row &row : rows) {
        if (skipForms.contains(Lower(row.value(QStringLiteral("Print Form")))))
            continue;
        QStringList cells;
        for (const QString &column : table.rowColumns)
            cells << (row.contains(column) ? row.value(column) : QString());
        table.rows << cells;
    }
}

} // namespace

QList<TemplateTable> MergePrintDefinitions(const QList<TemplateTable> &handWritten, const PrintDefinitionGenerator &generated)
{
    QList<TemplateTable> tables = handWritten;
    TemplateTable *groups = FindTable(tables, QStringLiteral("Group Info"));
    TemplateTable *items = FindTable(tables, QStringLiteral("Print Parameters"));
    TemplateTable *order = FindTable(tables, QStringLiteral("Print Order"));
    if (!groups || !items || !order)
        throw TemplateSourceError("the print definition sources must declare [Group Info], [Print Parameters] and [Print Order]");
    const QSet<QString> laidOut =
        NamedPrintForms(groups, QStringLiteral("Print Form")) | NamedPrintForms(items, QStringLiteral("Print Form"));
    const QSet<QString> ordered = NamedPrintForms(order, QStringLiteral("Print Form"));
    Append(*groups, generated.groupRows(), laidOut);
    Append(*items, generated.itemRows(), laidOut);
    Append(*order, generated.orderRows(), ordered);
    return tables;
}
