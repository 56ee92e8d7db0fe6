// A sheet's page: its rows as a table.
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include "tools/print-definitions/PrintLayout.h"

#include <algorithm>
#include <numeric>

using namespace FormKit;
using namespace PrintLayout;
using namespace PrintPages;

QList<PrintDefinitionGenerator::SheetField> PrintDefinitionGenerator::SheetFields(const SheetSpec &sheet) const
{
    const QString table = SheetTable(sheet);
    QList<SheetField> fields;
    for (const SheetColumn &column : sheet.columns) {
        const QString name = Unbracketed(column.field);
        const auto same = [&](const SheetField &f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; };
        // A column shown in two ways (married or not) prints once.
        if (!HasColumn(table, name) || std::any_of(fields.cbegin(), fields.cend(), same))
            continue;
        const DataTypeEnum dataType = FieldType(table, name);
        const bool date = dataType == dbDate || column.type == QLatin1String("M/D/Y"); // a date column may keep text
        // A person column shown on a joint return alone names the people of a married client alone.
        const bool married = std::any_of(column.when.Conditions().begin(), column.when.Conditions().end(),
                                         [](const Condition &c) { return c.flag == Flag::Married && c.holds; });
        const QString person = married ? QStringLiteral("T,{T},S,{S},J,{J}") : QStringLiteral("TSJCode");
        const QString token = column.type == QLatin1String("TSJ") ? person : date ? DateToken : QString();
        fields << SheetField{name, column.header.isEmpty() ? name : column.header, token, column.width > 0 ? column.width : 1,
                             dataType == dbCurrency || column.type == QLatin1String("Amount")};
    }
    return fields;
}

PageKey PrintDefinitionGenerator::AddSheetPage(const FormSpec &form, const SheetSpec &sheet, const Link *link)
{
    PageKey page = SheetPage(form, sheet);
    const QList<SheetField> fields = SheetFields(sheet);
    if (fields.isEmpty())
        return page; // nothing of the client's to print
    const QString openerCriteria =
        link ? WithOpenerNumbers(sheet.criteria, link->parentForm, link->attachmentCode) : sheet.criteria;
    QString openerField;
    const QString itemField = link ? ItemField(openerCriteria, &openerField) : QString();
    if (link) {
        if (itemField.isEmpty())
            return page;
        openerField = OpenerKey(*link, openerField);
        if (!HasColumn(link->rows.table, openerField))
            return page;
        page = page.PrintedFor(link->key);
        if (m_pages.Find(page))
            return page;
        m_pages.Page(page);
    }
    const QString table = SheetTable(sheet);
    AddItem(page, 0, QString(), PrintedCaption(sheet.caption), Role::Title, AlignCenter, CaptionLeft, TitleTop,
            PriorRight, TitleBottom, 12, 700);

    // Columns across the page in the sheet's proportions. Headers wrap within
    // their columns (bold 9-point text); the rows start below the deepest.
    const double total = std::accumulate(fields.begin(), fields.end(), 0.0, [](double t, const SheetField &f) { return t + f.width; });
    QList<QPair<int, int>> spans;
    QStringList names;
    double left = CaptionLeft;
    int headerLines = 1;
    for (const SheetField &field : fields) {
        const double width = (PriorRight - CaptionLeft) * field.width / total;
        spans.append({int(left), int(left + width) - 200});
        headerLines = std::max(headerLines, PrintedLines(field.header, spans.last().second - spans.last().first, 9, 700));
        names << field.name;
        left += width;
    }
    const int rowsTop = BodyTop + headerLines * LineHeight + 100;
    // Only rows holding something print.
    const QString criteria = HoldingAny(WithoutOpenerValues(openerCriteria), names, table);

    const auto key = [&](const QString &groupName) { return Lower(QString::number(sheet.formNumber) + QLatin1Char('|') + groupName); };
    // A fixed row's caption wraps in its column onto the lines the group's
    // longest caption needs, in the page's own type.
    const auto captionLines = [&](const QString &groupName) {
        return PrintedLines(m_longestCanned.value(key(groupName)), spans[0].second - spans[0].first, 9, 400);
    };
    const auto cannedPitch = [&](const QString &groupName) { return 260 + (captionLines(groupName) - 1) * LineHeight; };

    // The sheet's groups (TAB between two; a name may hold a comma; none: one
    // unnamed). A group of fixed rows ([Form Info] captions) prints them all,
    // filled or not; free rows follow the fixed ones, sharing the rest of the page.
    QStringList groupNames;
    for (const QString &name : sheet.groups.split(QLatin1Char('\t')))
        if (!name.trimmed().isEmpty())
            groupNames << name.trimmed();
    QList<QPair<QString, int>> parts; // group name, fixed rows (0: its free rows)
    int top = rowsTop; // below the fixed rows
    for (const QString &name : groupNames.isEmpty() ? QStringList{QString()} : groupNames) {
        const int cannedRows = sheet.hideCanned ? 0 : m_cannedRows.value(key(name));
        if (cannedRows > 0)
            parts.append({name, cannedRows});
        if (cannedRows == 0 || m_formInfo.contains(key(name)))
            parts.append({name, 0});
        top += cannedRows > 0 ? cannedRows * cannedPitch(name) + 260 : 0;
    }
    const qsizetype freeParts = std::count_if(parts.begin(), parts.end(), [](const auto &p) { return p.second == 0; });
    const int freeLines = freeParts ? std::max(1, int((BodyBottom - top) / 260 / freeParts)) : 0;

    // A column is headed above its values printed (a fixed row's caption among them).
    const int firstId = link ? 2 : 1;
    for (int i = 0; i < fields.size(); ++i) {
        QList<PrintInstruction::Head> heads;
        for (int id = firstId; id < firstId + parts.size(); ++id) {
            heads << PrintInstruction::Head{id, fields[i].name};
            if (i == 0)
                heads << PrintInstruction::Head{id, CannedCaption};
        }
        AddItem(page, 0, QString(), fields[i].header, CaptionInstruction(0, {.heads = heads, .column = true}),
                (fields[i].amount ? AlignRight : 0) | TopAligned, spans[i].first, BodyTop, spans[i].second,
                BodyTop + headerLines * LineHeight + 20, 9, 700);
    }
    top = rowsTop;
    PageState linked{page, {}, {}, m_pages.Page(page).groups.size(), {}};
    int id = firstId;
    QStringList itemRows;
    for (const auto &[name, cannedRows] : std::as_const(parts)) {
        const bool canned = cannedRows > 0;
        // The free rows after fixed ones are headed by the line the sheet shows
        // between them ("Other rental income (describe below):").
        if (!canned && id > firstId && parts[id - firstId - 1].second > 0 && !sheet.nonCannedDescr.isEmpty()) {
            QList<PrintInstruction::Head> heads;
            for (const SheetField &field : fields)
                heads << PrintInstruction::Head{id, field.name};
            AddFreeRowsHeading(page, sheet.nonCannedDescr, heads, spans[0].first, spans[0].second, top - 260);
        }
        const int pitch = canned ? cannedPitch(name) : 260;
        PrintGroup &group = AddGroup(page, id, table, criteria, canned ? 1 : freeLines, pitch);
        group.groupName = name;
        if (!itemField.isEmpty()) {
            group.childEntityField = itemField;
            itemRows << ItemSubquery(Source{table, name, criteria, itemField, openerField});
        }
        if (m_formInfo.contains(key(name)) || canned)
            group.formNumber = QString::number(sheet.formNumber);
        if (canned)
            group.cannedFieldName = CannedCaption;
        for (int i = 0; i < fields.size(); ++i) {
            // A fixed row shows its caption where a free row shows its description.
            const bool caption = canned && i == 0 && !fields[i].amount;
            AddItem(page, id, caption ? CannedCaption : fields[i].name, QString(), caption ? QString() : fields[i].token,
                    (fields[i].amount ? AlignRight : 0) | (caption ? TopAligned : 0), spans[i].first, top, spans[i].second,
                    top + (caption ? captionLines(name) : 1) * LineHeight);
        }
        ++id;
        top += canned ? cannedRows * pitch + 260 : freeLines * 260;
    }
    if (link)
        AddLinkGroup(linked, *link, itemRows, openerField);
    return page;
}
