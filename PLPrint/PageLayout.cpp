#include "PLPrint/PageLayout.h"

#include "PLPrint/DrawingPrimitives.h"
#include "PLPrint/ItemAnswers.h"
#include "PLPrint/ItemValues.h"
#include "PLPrint/PageFrame.h"
#include "PLPrint/PageParameters.h"
#include "PLPrint/PrintDefinitions.h"
#include "PLPrint/PrintInstructions.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintText.h"
#include "PLPrint/PrintStatus.h"
#include "platform/dao/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int FieldNotFound = 3265;

using Role = PrintInstruction::Role;
using Beside = PrintInstruction::Beside;

bool IsTotal(const QString &caption)
{
    return caption.startsWith(QLatin1String("TTL")); // upper case exactly
}

// A 16-bit product, as the layout's line offsets are kept, and what the
// rows before grew by.
qint16 Offset(qint32 spacing, qint32 index, qint32 grown = 0)
{
    const qint64 value = qint64(spacing) * index + grown;
    if (value < -32768 || value > 32767)
        RaiseOverflow();
    return qint16(value);
}

// An amount with thousands separators; a 0 the client typed prints as 0
// (only an empty field prints nothing).
QString AmountText(const Variant &value, const QString &text)
{
    const QString formatted = Format(Variant(text), QStringLiteral("#,###"));
    if (formatted.isEmpty() && !value.isNull() && !text.trimmed().isEmpty() && IsNumeric(Variant(text)))
        return QStringLiteral("0");
    return formatted;
}

QString TotalText(Currency sum)
{
    return Format(Variant(sum), QStringLiteral("#,###"));
}

class PageLayout {
public:
    PageLayout(PrintJobState &job, Gdi::DeviceContext &hdc, PageParameters &form, QString &title, QString &identifier,
               Recordset *master)
        : m_job(job), m_hdc(hdc), m_form(form), m_title(title), m_identifier(identifier), m_master(master) {}

    void PrintGroups()
    {
        for (GroupParameters &group : m_form.Groups) {
            if (group.Items.isEmpty())
                continue;
            if (!m_job.NoClientData)
                PrintStatus::Shared().AdvanceProgress();
            PrintGroup(group);
            YieldToWindows();
            if (PrintStatus::Shared().Abort() || m_job.PrintError != 0)
                break;
        }
    }

    void PrintPageItems();

private:
    bool DrawPageItem(PrintItem &item, const QString &caption, const QString &token, Role role);
    bool AtEnd(const GroupParameters &group) const { return !group.Recordset || group.Recordset->Eof(); }
    bool IsMaster(const GroupParameters &group) const { return group.Recordset.get() == m_master && m_master; }

    void PrintGroup(GroupParameters &group)
    {
        for (PrintItem &item : group.Items)
            item.Total = Currency();
        const bool canned = !group.CannedFieldName.isEmpty();
        // How much deeper the rows drawn on this sheet are than their lines.
        qint32 grown = 0;
        for (int line = 1;; ++line) {
            int slot = -1;
            if (!canned) {
                if (group.LinesPerSheet > 0 && line > group.LinesPerSheet)
                    break;
                slot = line - 1;
            } else {
                if (AtEnd(group))
                    break;
                const qint32 id = CLng(group.Recordset->value(QStringLiteral("Group ID")));
                slot = int(group.CannedRows.size());
                for (int i = 0; i < group.CannedRows.size(); ++i) {
                    if (group.CannedRows[i].GroupID == id) {
                        slot = i;
                        break;
                    }
                }
            }
            // A row whose words need more lines than its block moves the
            // rows after it down; one that would then pass the group's last
            // line goes to the next sheet.
            const qint32 growth = canned ? 0 : RowGrowth(group);
            if (slot > 0 && group.LinesPerSheet > 0 && grown + growth > 0 &&
                qint64(slot + 1) * group.LineSpacing + grown + growth > qint64(group.LinesPerSheet) * group.LineSpacing)
                break;
            const qint16 y = Offset(group.LineSpacing, slot, grown);
            const qint16 x = Offset(group.HLineSpacing, slot);
            // A row's heading prints only over a value of the row that prints.
            m_rowPrinted = false;
            for (PrintItem &item : group.Items)
                if (!IsRowHeading(item))
                    DrawGroupItem(group, item, slot, y, x);
            for (PrintItem &item : group.Items)
                if (IsRowHeading(item) && m_rowPrinted)
                    DrawGroupItem(group, item, slot, y, x);
            grown += growth;
            if (!AtEnd(group) && !IsMaster(group))
                group.Recordset->MoveNext();
            // A negative count is taken as one line, as 0 is.
            if (group.LinesPerSheet <= 0)
                break;
        }
        if (!AtEnd(group) && !group.Recordset->Name().contains(QLatin1String("[Cmp/YN]"), Qt::CaseInsensitive) &&
            !IsMaster(group)) {
            m_form.PrintAgain = true;
            return;
        }
        if (!canned)
            return;
        for (int i = 0; i < group.CannedRows.size(); ++i) {
            if (group.CannedRows[i].Count == 0)
                DrawEmptyCannedLine(group, i);
        }
        for (CannedRow &row : group.CannedRows)
            row.Count = 0;
    }

    void Draw(const GroupParameters &group, const PrintItem &item, const QString &text, bool fit, qint16 y, qint16 x)
    {
        Variant value;
        int type = item.ControlType;
        if ((item.ControlType & ControlType::KindMask) == ControlType::Text) {
            value = Variant(text);
            if (IsCannedField(group, item))
                type += ControlType::DotLeader;
        } else {
            value = Variant(Val(item.Caption));
            fit = false;
        }
        if (!text.trimmed().isEmpty())
            m_drawn.insert(PrintInstruction::Key(QString::number(group.DefinitionID), item.FieldName));
        // A text that wraps takes the lines its words need, at its size.
        Gdi::RECT rect = item.Rect;
        if (fit)
            rect.bottom += TextOverflow(m_job, m_hdc, type, text, item.Rect, item.Font);
        DrawControl(m_job, m_hdc, type, value, rect, y, item.Font, fit, x, item.Color);
    }

    // How much deeper than its block the record's values that wrap their
    // words print (a currency's name of three lines in a column of two).
    qint32 RowGrowth(const GroupParameters &group)
    {
        if (AtEnd(group))
            return 0;
        qint32 growth = 0;
        for (const PrintItem &item : group.Items) {
            const Role role = PrintInstruction::Read(item.Enum, item.Caption).role;
            if ((item.ControlType & ControlType::KindMask) != ControlType::Text ||
                (item.ControlType & ControlType::SingleLine) || item.FieldName.isEmpty() || IsPerItemAnswer(item.Enum) ||
                role == Role::Caption || role == Role::FilledCaption || IsCannedField(group, item) ||
                IsNamed(item.Caption, "Identifier"))
                continue;
            Variant value;
            try {
                value = group.Recordset->Fields(item.FieldName).Value();
            } catch (const VbError &) {
                continue; // told as the row is drawn
            }
            const QString text = GetEnumValue(m_job, item.Enum, value.isNull() ? QString() : CStr(value));
            growth = std::max(growth, TextOverflow(m_job, m_hdc, item.ControlType, text, item.Rect, item.Font));
        }
        return growth;
    }

    static bool IsRowHeading(const PrintItem &item)
    {
        return PrintInstruction::Read(item.Enum, item.Caption).role == Role::RowHeading;
    }

    static bool IsCannedField(const GroupParameters &group, const PrintItem &item)
    {
        return !item.FieldName.isEmpty() && item.FieldName.compare(group.CannedFieldName, Qt::CaseInsensitive) == 0;
    }

    void DrawGroupItem(GroupParameters &group, PrintItem &item, int slot, qint16 y, qint16 x)
    {
        if ((item.ControlType & ControlType::KindMask) != ControlType::Text) {
            Draw(group, item, QString(), false, y, x);
            return;
        }
        QString text;
        bool fit = true;
        const PrintInstruction instruction = PrintInstruction::Read(item.Enum, item.Caption);
        if (item.FieldName.isEmpty()) {
            if (group.isYesNo()) {
                fit = false;
                if (group.LinesPerSheet != 0) {
                    text = item.Caption;
                    --group.LinesPerSheet;
                }
            } else if (IsTotal(item.Caption)) {
                text = TotalText(TakeLineTotal(group, item.Caption));
            } else {
                text = item.Caption;
                fit = false;
                if (!Named(text))
                    return;
            }
        } else if (AtEnd(group)) {
            if (!IsNamed(item.Caption, "Identifier"))
                return;
            text = GetEnumValue(m_job, item.Enum, m_identifier);
        } else if (IsPerItemAnswer(item.Enum)) {
            // A question kept once per item of a list (the field names the
            // list's source), or once per form beside each item: its answer,
            // or its caption once it has one.
            text = PerItemAnswer(m_job, *group.Recordset, item.Enum, item.FieldName);
            if (!item.Caption.isEmpty()) {
                if (text.isEmpty())
                    return;
                text = item.Caption;
                fit = false;
                if (!Named(text))
                    return;
            }
        } else if (instruction.role == Role::Caption || instruction.role == Role::FilledCaption) {
            // A caption that belongs to a row: drawn on the lines that have
            // one (a filled caption: one whose field, or one of its others
            // such as last year's twin, holds a value that prints by its
            // value token).
            if (instruction.role == Role::FilledCaption) {
                const auto prints = [&](const QString &field, const QString &token) {
                    PrintItem by = item;
                    by.FieldName = field;
                    Variant value;
                    int type = 0;
                    return ReadColumn(group, by, value, type) && !FieldText(value).isEmpty() &&
                           (token.isEmpty() || !GetEnumValue(m_job, token, FieldText(value)).isEmpty());
                };
                bool printed = prints(item.FieldName, instruction.valueToken);
                for (qsizetype i = 0; !printed && i < instruction.alsoFields.size(); ++i)
                    printed = prints(instruction.alsoFields[i], instruction.alsoTokens.value(i));
                if (!printed)
                    return;
            }
            text = WithRowFields(group, item.Caption);
            fit = false;
            if (!Named(text))
                return;
        } else if (IsCannedField(group, item)) {
            // A row whose Group ID is in no canned line shows no canned text.
            if (slot < group.CannedRows.size()) {
                text = group.CannedRows[slot].Text;
                ++group.CannedRows[slot].Count;
            }
        } else {
            if (!BesideFilled(group, item, instruction) || !CaptionPrints(group, item))
                return;
            Variant value;
            int type = 0;
            if (!ReadColumn(group, item, value, type))
                return;
            const QString raw = value.isNull() ? QString() : CStr(value);
            if (IsNamed(item.Caption, "Identifier")) {
                m_identifier = raw;
                m_job.Drawing.IdentifierLeft = qint16(item.Rect.left);
            }
            text = GetEnumValue(m_job, instruction.role == Role::RowHeading ? instruction.valueToken : item.Enum, raw);
            if (IsTotal(item.Caption))
                item.Total = item.Total + LineAmount(group, text);
            if ((type == dbCurrency || type == dbLong) && !item.Enum.startsWith(QLatin1String("Format"), Qt::CaseInsensitive))
                text = AmountText(value, text);
        }
        if (!item.FieldName.isEmpty() && !text.trimmed().isEmpty())
            m_rowPrinted = true;
        Draw(group, item, text, fit, y, x);
    }

    // A caption naming the client's people: with their names; false when
    // it names them for a married client only and this one is not.
    bool Named(QString &caption) const
    {
        const std::optional<QString> named = NamedText(m_job, caption);
        if (named)
            caption = *named;
        return named.has_value();
    }

    // A caption naming fields of its row in braces ("Was {[First Name]}
    // disabled during 2001?"): each filled with the row's value; a number
    // times a count and plus or minus a number ("Payment {[Row Place]*4-3}":
    // the first payment of the record's four) as it comes out.
    static QString WithRowFields(const GroupParameters &group, const QString &caption)
    {
        static const QRegularExpression field(QStringLiteral("\\{\\[([^\\]]+)\\](?:\\*(\\d+)([+-]\\d+)?)?\\}"));
        if (!caption.contains(field) || !group.Recordset || group.Recordset->Eof())
            return caption;
        QString text;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &m : field.globalMatch(caption)) {
            QString value = FieldText(group.Recordset->value(m.captured(1)));
            if (m.hasCaptured(2) && !value.isEmpty())
                value = QString::number(value.toLongLong() * m.captured(2).toLongLong() + m.captured(3).toLongLong());
            text += caption.mid(from, m.capturedStart() - from) + value;
            from = m.capturedEnd();
        }
        return text + caption.mid(from);
    }

    // A value printed beside another (a payment's date beside its amount),
    // or the caption its row chooses for a value, prints only on rows that
    // fill that one.
    bool BesideFilled(const GroupParameters &group, const PrintItem &item, const PrintInstruction &instruction)
    {
        if (instruction.beside == Beside::Always || instruction.field.isEmpty())
            return true;
        PrintItem other = item;
        other.FieldName = instruction.field;
        Variant value;
        int type = 0;
        return ReadColumn(group, other, value, type) && !FieldText(value).isEmpty();
    }

    // A value whose caption its row chooses prints only where that caption
    // prints: an answer to a question the screen did not ask stays off the page.
    bool CaptionPrints(const GroupParameters &group, const PrintItem &item)
    {
        if (item.FieldName.isEmpty())
            return true;
        for (const PrintItem &caption : group.Items) {
            const PrintInstruction chosen = PrintInstruction::Read(caption.Enum, caption.Caption);
            if (chosen.beside != Beside::CaptionOf || chosen.field.compare(item.FieldName, Qt::CaseInsensitive) != 0)
                continue;
            Variant value;
            int type = 0;
            if (!ReadColumn(group, caption, value, type) ||
                GetEnumValue(m_job, caption.Enum, value.isNull() ? QString() : CStr(value)).isEmpty())
                return false;
        }
        return true;
    }

    // The column's value and type; false when the column is missing and the
    // diagnostic message was shown (the item then has no value).
    bool ReadColumn(const GroupParameters &group, const PrintItem &item, Variant &value, int &type)
    {
        try {
            Field field = group.Recordset->Fields(item.FieldName);
            value = field.Value();
            type = field.Type();
            return true;
        } catch (const VbError &error) {
            if (error.number() != FieldNotFound || !m_job.Diagnostic)
                throw;
            MsgBox(QStringLiteral("This field could not be found in the table specified.\n\nTable: \t%1\nField: \t%2")
                       .arg(group.TableName, item.FieldName),
                   vbExclamation);
            return false;
        }
    }

    // A line's value as it enters a total: rounded to whole units (halves
    // up), times the factor of the row's group.
    Currency LineAmount(const GroupParameters &group, const QString &text) const
    {
        float factor = 1;
        const Variant id = RowGroupId(group);
        for (const TotalQualifier &qualifier : group.TotalQualifiers) {
            if (!id.isNull() && qualifier.GroupID == CLng(id)) {
                factor = qualifier.Factor;
                break;
            }
        }
        return Currency::fromDouble(std::floor(Val(text) + 0.5) * double(factor));
    }

    static Variant RowGroupId(const GroupParameters &group)
    {
        if (group.TotalQualifiers.isEmpty())
            return Variant::null();
        return group.Recordset->value(QStringLiteral("Group ID"));
    }

    // Sums and resets the totals of the group's items named in the list.
    static Currency TakeLineTotal(GroupParameters &group, QString names)
    {
        Currency sum;
        for (const QString &name : names.split(QLatin1Char(','))) {
            for (PrintItem &item : group.Items) {
                if (item.Caption.compare(name, Qt::CaseInsensitive) == 0) {
                    sum = sum + item.Total;
                    item.Total = Currency();
                }
            }
        }
        return sum;
    }

    Currency PageTotal(const QString &names) const
    {
        Currency sum;
        for (const QString &name : names.split(QLatin1Char(',')))
            for (const GroupParameters &group : m_form.Groups)
                for (const PrintItem &item : group.Items)
                    if (item.Caption.compare(name, Qt::CaseInsensitive) == 0)
                        sum = sum + item.Total;
        return sum;
    }

    void DrawEmptyCannedLine(const GroupParameters &group, int slot)
    {
        const qint16 y = Offset(group.LineSpacing, slot);
        const qint16 x = Offset(group.HLineSpacing, slot);
        for (const PrintItem &item : group.Items) {
            QString text;
            if (item.FieldName.isEmpty())
                text = item.Caption;
            else if (IsCannedField(group, item))
                text = group.CannedRows[slot].Text;
            Draw(group, item, text, false, y, x);
        }
    }

    // The items of the groups that drew a text, by their keys: a heading
    // prints only where one of the items it heads did.
    QSet<QString> m_drawn;
    // A value of the row being drawn printed (a row heading then prints).
    bool m_rowPrinted = false;
    PrintJobState &m_job;
    Gdi::DeviceContext &m_hdc;
    PageParameters &m_form;
    QString &m_title;
    QString &m_identifier;
    Recordset *m_master;
};

void PageLayout::PrintPageItems()
{
    auto rows = m_job.printDB().OpenRecordset(
        QStringLiteral("SELECT * FROM [Print Parameters] WHERE [Print Form] = ? AND [Group ID] = 0 ORDER BY [Field Name] DESC"),
        dbOpenSnapshot, {Variant(m_form.PrintForm)});
    struct PageItem {
        PrintItem item;
        QString caption, token;
        PrintInstruction instruction;
    };
    QList<PageItem> items;
    std::optional<PrintItemColumns> columns;
    for (; !rows->Eof(); rows->MoveNext()) {
        if (!columns)
            columns.emplace(*rows);
        PageItem &read = items.emplace_back();
        ReadItemLook(*rows, *columns, read.item);
        const Variant captionValue = rows->value(columns->Caption);
        read.caption = captionValue.isNull() ? QString() : CStr(captionValue);
        const Variant enumValue = rows->value(columns->Enum);
        read.token = enumValue.isNull() ? QString() : CStr(enumValue);
        read.instruction = PrintInstruction::Read(read.token, read.caption);
    }
    rows->Close();
    // A heading prints where one of the items it heads printed (one that
    // heads none: always), and one of those it stands beside, where named.
    const auto anyPrinted = [&](const QList<PrintInstruction::Head> &heads) {
        return std::any_of(heads.begin(), heads.end(), [&](const PrintInstruction::Head &head) { return m_drawn.contains(head.Key()); });
    };
    const auto headsPrinted = [&](const PrintInstruction &heading) {
        return (heading.heads.isEmpty() || anyPrinted(heading.heads)) && (heading.besides.isEmpty() || anyPrinted(heading.besides));
    };
    // A heading of the page's own items (named by their tokens) is drawn after them.
    const auto headsPageItems = [](const PrintInstruction &heading) {
        return std::any_of(heading.heads.begin(), heading.heads.end(), [](const PrintInstruction::Head &head) { return head.group == 0; });
    };
    for (const bool after : {false, true})
        for (PageItem &read : items) {
            const Role role = read.instruction.role;
            const bool heading = role == Role::Heading || role == Role::ColumnHeading;
            if ((heading && headsPageItems(read.instruction)) != after || (heading && !headsPrinted(read.instruction)))
                continue;
            if (DrawPageItem(read.item, read.caption, read.token, role) && !read.token.isEmpty())
                m_drawn.insert(PrintInstruction::Key(QStringLiteral("0"), read.token));
        }
}

// Draws one of the page's own items; false where it prints no text (an empty one is drawn as ever).
bool PageLayout::DrawPageItem(PrintItem &item, const QString &caption, const QString &token, Role role)
{
    Variant value;
    bool fit = false, printed = true;
    if ((item.ControlType & ControlType::KindMask) == ControlType::Text) {
        QString text = caption;
        if (IsTotal(caption)) {
            text = TotalText(PageTotal(caption));
            fit = true;
        } else if (IsNamed(caption, "Identifier")) {
            text = GetEnumValue(m_job, token, m_identifier);
            item.Rect.left = m_job.Drawing.IdentifierLeft;
            fit = true;
        } else if (role == Role::Title) {
            if (!caption.isEmpty())
                m_title = caption;
            text = m_title;
        } else if (role == Role::Heading || role == Role::ColumnHeading) {
            text = caption;
        } else {
            fit = IsNamed(caption, "Resize");
            text = GetEnumValue(m_job, token, caption);
        }
        if (!Named(text))
            return false;
        printed = !text.isEmpty();
        value = Variant(text);
    } else {
        value = Variant(Val(caption));
    }
    DrawControl(m_job, m_hdc, item.ControlType, value, item.Rect, 0, item.Font, fit, 0, item.Color);
    return printed;
}

} // namespace

bool PrintPage(PrintJobState &job, Gdi::DeviceContext &hdc, PageParameters &form, QString &title, QString &identifier,
               Recordset *master)
{
    job.PushContext(QStringLiteral("PrintPage"));
    if (!NewPage(job, hdc)) {
        job.PopContext();
        return false;
    }
    form.PrintAgain = false;
    PageLayout layout(job, hdc, form, title, identifier, master);
    layout.PrintGroups();
    layout.PrintPageItems();
    job.PopContext();
    return form.PrintAgain;
}
