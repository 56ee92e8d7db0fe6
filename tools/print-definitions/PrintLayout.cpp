#include "tools/print-definitions/PrintLayout.h"

#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/FilingStatus.h"
#include "platform/gdi/GdiFont.h"
#include "tools/print-definitions/RecordSource.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace FormKit;

namespace PrintLayout {

// The bracketed form is removed first, along with a dash before it, so "Income - [%1]" becomes
// "Income". Replacing "%1" first would leave "[this person]" in the caption. A bare "%1" with the
// name field "First Name" becomes "{[First Name]}".
QString PrintedCaption(const QString &caption, const QString &nameField)
{
    static const QRegularExpression bracketed(QStringLiteral("\\s*-?\\s*\\[%1\\]"));
    return QString(caption).remove(bracketed).replace(
        QLatin1String("%1"), nameField.isEmpty() ? QStringLiteral("this person") : QStringLiteral("{[%1]}").arg(nameField));
}

namespace {

Gdi::TextMetrics PrintMetrics(double size, int weight, bool italic)
{
    Gdi::LOGFONT font;
    // Negative, because a GDI font height below zero gives the character height rather than that
    // of the whole cell. Nine points become -180. One font unit is thus one twip, and measured
    // widths compare directly with the page geometry.
    font.lfHeight = -int(std::lround(size * 20)); // points to twips, as the print-out reads Size
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    font.setFaceName(FontName);
    return Gdi::TextMetrics(font, 0);
}

// A caption with the longest text each name the print-out fills in can be.
QString WithLongestNames(const QString &caption)
{
    // Matches "{T}", "{S}", "{J}" and "{TJ}", each with optional words after a "|", and a field
    // such as "{[First Name]}". Capture 1 is the code and capture 2 the words; a field leaves both
    // empty and so is measured as a name.
    static const QRegularExpression named(QStringLiteral("\\{(?:(TJ|T|S|J)(?:\\|([^}]*))?|\\[[^\\]]+\\])\\}"));
    // A first name as long as the client's header keeps one, in a name's widest letters.
    static const QString name = QLatin1Char('M') + QString(ClientHeaderRecord::FirstNameWidth - 1, QLatin1Char('m'));
    QString text;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : named.globalMatch(caption)) {
        const QString code = m.captured(1);
        // A person's first name ("Joint" for both), or the words for a client
        // who is not married; a row's field naming its item.
        QString longest = code == QLatin1String("J")    ? QStringLiteral("Joint")
                          : code == QLatin1String("TJ") ? name + QStringLiteral("/Joint")
                                                        : name;
        // The words for an unmarried client may be longer than the name, and whichever is longer
        // decides the room reserved.
        if (m.captured(2).size() > longest.size())
            longest = m.captured(2);
        text += caption.mid(from, m.capturedStart() - from) + longest;
        from = m.capturedEnd();
    }
    return text + caption.mid(from);
}

} // namespace

int RowHeight(const QString &caption, int right)
{
    return PrintedLines(WithLongestNames(caption), right - CaptionLeft, 9, 400) * LineHeight + RowGap;
}

// Empty text still counts as one line, so a row never collapses to its gap. DT_NOPREFIX keeps an
// "&" as a printed character instead of an underline mark.
int PrintedLines(const QString &text, int width, double size, int weight, bool italic)
{
    const Gdi::TextMetrics metrics = PrintMetrics(size, weight, italic);
    return std::max(1, int(Gdi::LayoutText(metrics, text, Gdi::DT_WORDBREAK | Gdi::DT_NOPREFIX, width).size()));
}

// The declared maximum length wins over the box's size in characters. As an example, 40 characters
// of 100 twips in a column 1940 wide need 4000 / 1940, about 2.06, which rounds up to 3 lines.
int TextLines(const ControlSpec &control, int width)
{
    const int length = control.maxLength > 0 ? control.maxLength : control.chars;
    if (length <= 0)
        return 2;
    // A text as long as the box takes, in the character the screen sizes
    // its boxes by: the font's average character, or a digit where wider.
    const Gdi::TextMetrics metrics = PrintMetrics(9, 400, false);
    const double character = std::max(QFontMetricsF(metrics.font()).averageCharWidth(),
                                      double(metrics.width(QStringLiteral("0"))));
    // A width of zero or less is taken as 1 to keep the division valid; the result then stops at
    // the limit of three.
    return std::clamp(int(std::ceil(length * character / std::max(1, width))), 1, 3);
}

// Only a form with a category of zero or more can have such a question. Gate names are compared
// without case, and the first panel that matches wins.
int GatedPanel(const FormSpec &form, const ControlSpec &control)
{
    if (form.category < 0 || control.kind != Kind::YesNo)
        return -1;
    for (const PanelSpec &panel : form.panels)
        if (!panel.gate.isEmpty() && panel.gate.compare(control.name, Qt::CaseInsensitive) == 0)
            return panel.index;
    return -1;
}

QString AnswerGiven(const QString &column, const YesNoTexts &texts)
{
    // Joining '' to the column turns Null into empty text, so an unanswered row compares as false
    // instead of Null.
    return QStringLiteral("(%1 & '') IN (%2, %3)").arg(column, Quoted(texts.yes), Quoted(texts.no));
}

QString Answered(const FormSpec &form, const ControlSpec &question, const std::optional<QString> &answer)
{
    // With an answer given the test is for exactly that text; without one, either of the
    // question's own two answers will do. The row is found by the form's tag, not its name.
    const QString given = answer ? QStringLiteral("[YesNo] = ") + Quoted(*answer) : AnswerGiven(QStringLiteral("[YesNo]"), question.yesNo);
    return RecordSource::AnyRow(QStringLiteral("Cmp/YN"), QStringLiteral("[Form Name] = %1 AND [Control Name] = %2 AND %3")
                                                              .arg(Quoted(form.tag), Quoted(question.name), given));
}

bool IsPrintedValue(const ControlSpec &control)
{
    if (control.kind == Kind::Detail || control.kind == Kind::Label)
        return false;
    // This must come before the field test below, which rejects the "*" such a question has as its
    // field.
    if (IsYesNoStoredAnswer(control))
        return true;
    // A bound value, or a question its form's class keeps, printed from a field of the rows it stands among.
    return !control.data.isEmpty() && ((!control.printed.from.isEmpty() && !control.printed.with.isEmpty()) ||
                                       (!control.field.isEmpty() && control.field != QLatin1String("*") && !control.ItemPanel()));
}

// NOT is put before the whole condition only when there is one. A flag with no condition here
// returns empty text for either value of `holds`, so a lone "NOT" is never produced.
QString FactCondition(Flag flag, bool holds)
{
    const auto filingStatus = [](std::initializer_list<int> statuses) {
        return RecordSource::AnyRow(QStringLiteral("Form 101"),
                                    QStringLiteral("[Group Name] = 'Taxpayer' AND [Filing Status] IN (%1)")
                                        .arg(FilingStatus::SqlList(statuses)));
    };
    const QString fact = flag == Flag::Married             ? filingStatus(FilingStatus::MarriedCodes)
                         : flag == Flag::MarriedSeparately ? filingStatus(FilingStatus::MarriedSeparatelyCodes)
                         : flag == Flag::HeadOfHousehold   ? filingStatus(FilingStatus::HeadOfHouseholdCodes)
                         : flag == Flag::FirmAllowsELF
                             ? RecordSource::AnyRow(QStringLiteral("Firm Info"), QStringLiteral("[Allow ELF] IN ('X', 'x')"))
                             : QString();
    return fact.isEmpty() || holds ? fact : QStringLiteral("NOT ") + fact;
}

// One entry can add both a fact and an answer, and all parts must hold together. An answer kept
// once per form is looked up in its own table, while one kept in a field is named directly, which
// works only when question and control share a data control. Other entries add nothing, so the
// result may be empty.
QString ShownCondition(const FormSpec &form, const ControlSpec &control, const std::vector<Condition> &conditions)
{
    QStringList parts;
    for (const Condition &c : conditions) {
        // A fact (one the file tells), or a question's answer.
        if (const QString fact = FactCondition(c.flag, c.holds); !fact.isEmpty())
            parts << fact;
        const ControlSpec *question = c.control.isEmpty() ? nullptr : form.Control(c.control);
        if (!question || question->kind != Kind::YesNo || c.answer == Answer::Neither)
            continue;
        const QString &answer = c.answer == Answer::Yes ? question->yesNo.yes : question->yesNo.no;
        if (IsYesNoStoredAnswer(*question))
            parts << Answered(form, *question, answer);
        else if (!question->data.isEmpty() && question->data == control.data && !question->field.isEmpty())
            parts << QStringLiteral("[%1] = %2").arg(question->field, Quoted(answer));
    }
    return parts.join(QStringLiteral(" AND "));
}

// A number of zero means not known, and its placeholder then stays in the text. With parent form
// 8, "{ParentForm}" becomes "8".
QString WithOpenerNumbers(QString criteria, int parentForm, int attachmentCode)
{
    if (parentForm)
        criteria.replace(QLatin1String("{ParentForm}"), QString::number(parentForm));
    if (attachmentCode)
        criteria.replace(QLatin1String("{AttachmentCode}"), QString::number(attachmentCode));
    return criteria;
}

QString SheetTable(const SheetSpec &sheet)
{
    const QString table = Unbracketed(sheet.tableName);
    return table.isEmpty() ? QStringLiteral("Form %1").arg(sheet.formNumber) : table;
}

// When either side is empty the concatenation is simply the other one. Otherwise both are
// bracketed, because an OR inside either would bind more loosely than the AND.
QString Both(const QString &a, const QString &b)
{
    return a.isEmpty() || b.isEmpty() ? a + b : QStringLiteral("(%1) AND (%2)").arg(a, b);
}

QString AnyOf(const QStringList &conditions)
{
    // `value(0)` gives empty text for an empty list, where indexing would be out of range.
    return conditions.size() < 2 ? conditions.value(0) : QStringLiteral("(%1)").arg(conditions.join(QStringLiteral(" OR ")));
}

// Needs at least one column. For [A] and [B] it yields "([A] & [B] & '') <> ''", where a Null
// column counts as empty text.
QString Filled(const QStringList &columns)
{
    return QLatin1Char('(') + columns.join(QStringLiteral(" & ")) + QStringLiteral(" & '') <> ''");
}

// For criteria "[Entity] = 1" and fields A and B this gives "([Entity] = 1) AND (([A] & '') <> ''
// OR ([B] & '') <> '')". If `printing` holds a set for A, its part becomes "([A] & '') IN" and
// that set, which must bring its own brackets.
QString HoldingAny(const QString &criteria, const QStringList &fields, const QString &table,
                   const QHash<QString, QString> &printing)
{
    QStringList held;
    for (const QString &field : fields) {
        const QString column = QStringLiteral("%1[%2]").arg(table.isEmpty() ? QString() : QStringLiteral("[%1].").arg(table), field);
        const QString set = printing.value(field.toLower());
        held << (set.isEmpty() ? Filled({column}) : QStringLiteral("(%1 & '') IN %2").arg(column, set));
    }
    const QString any = AnyOf(held);
    return criteria.isEmpty() || any.isEmpty() ? criteria + any : QStringLiteral("(%1) AND %2").arg(criteria, any);
}

// Commas separate the entries of the token, so one inside a text would shift every pair after it.
// Yes and No give "Y,Yes,N,No" for the stored answers Y and N. The values themselves go in
// unchanged and must hold no comma.
QString PairsToken(const ValueTexts &pairs)
{
    QStringList token;
    for (const auto &[value, text] : pairs)
        token << value << QString(text).replace(QLatin1Char(','), QLatin1Char('|'));
    return token.join(QLatin1Char(','));
}

QStringList PrintingValues(const ControlSpec &control)
{
    QStringList values;
    for (const auto &[value, text] : PrintedValues(control).value_or(ValueTexts()))
        values << value;
    return values;
}

QString PrintingSet(const PanelSpec &panel, const ControlSpec &control)
{
    // A dependent's number prints as the first name of the dependent it names.
    if (control.printed.dependent)
        return QStringLiteral("(SELECT [Dependent Number] & '' FROM [Form 101] WHERE [Group Name] = 'Dependents' AND %1)")
            .arg(Filled({QStringLiteral("[First Name]")}));
    // A coded check box is handled before the general case, since PrintedValues gives any check
    // box the plain tick values rather than its code. Members with a null code are left out. A
    // check box without a code yields the set of 1, -1, True and X, each quoted.
    QStringList values;
    if (control.kind == Kind::Check && control.code) {
        for (const ControlSpec &member : panel.controls)
            if (SameCheckGroup(member, control) && !member.code->isNull())
                values << *member.code;
    } else {
        values = PrintingValues(control);
    }
    for (QString &value : values)
        value = SqlQuoteText(value);
    return values.isEmpty() ? QString() : QStringLiteral("(%1)").arg(values.join(QStringLiteral(", ")));
}

// Both boxes must have a code, which is what lets callers dereference a member's code once this
// returns true.
bool SameCheckGroup(const ControlSpec &a, const ControlSpec &b)
{
    return a.kind == Kind::Check && b.kind == Kind::Check && a.code && b.code &&
           a.data.compare(b.data, Qt::CaseInsensitive) == 0 && a.field.compare(b.field, Qt::CaseInsensitive) == 0;
}

QString CheckGroupToken(const PanelSpec &panel, const ControlSpec &box)
{
    ValueTexts pairs;
    for (const ControlSpec &member : panel.controls)
        if (SameCheckGroup(member, box) && !member.code->isNull())
            pairs.append({*member.code, member.caption});
    return PairsToken(pairs);
}

// Items and codes are matched by position and the loop stops at the shorter list. Entries with an
// empty code are skipped.
ValueTexts CodePairs(const ControlSpec &control)
{
    const ComboEntries &entries = control.entries;
    ValueTexts pairs;
    for (int i = 0; i < entries.items.size() && i < entries.codes.size(); ++i)
        if (!entries.codes[i].isEmpty())
            pairs.append({entries.codes[i], entries.items[i]});
    return pairs;
}

// No value means the control does not print by pairs, so its stored value needs another token or
// prints for any content. A combo or options control qualifies only when its entries are declared
// as items.
std::optional<ValueTexts> PrintedValues(const ControlSpec &control)
{
    if (control.kind == Kind::YesNo)
        return ValueTexts{{control.yesNo.yes, QStringLiteral("Yes")}, {control.yesNo.no, QStringLiteral("No")}};
    if (control.printed.dependent)
        return std::nullopt;
    if (control.kind == Kind::Combo || control.kind == Kind::Options) {
        if (control.entries.fill != ComboFill::Items)
            return std::nullopt;
        const ComboEntries &entries = control.entries;
        // An entry "2000" with code "00" and number 3 gives three pairs, from "00", "2000" and
        // "3", all printing "2000". An entry's own text is left out as a value if it has a comma,
        // which would break the token, or if it equals a code, which already has its own meaning.
        ValueTexts pairs = CodePairs(control);
        // A value stored as an entry's own text (the accountant's "2000"
        // beside the code "00") prints as it is.
        for (int i = 0; i < entries.items.size() && i < entries.codes.size(); ++i)
            if (!entries.codes[i].isEmpty() && !entries.items[i].isEmpty() && !entries.items[i].contains(QLatin1Char(',')) &&
                !entries.codes.contains(entries.items[i]))
                pairs.append({entries.items[i], entries.items[i]});
        // A blank entry's number (-1) is no choice: it prints nothing.
        for (int i = 0; i < entries.items.size() && i < entries.itemData.size(); ++i)
            if (!entries.items[i].isEmpty())
                pairs.append({QString::number(entries.itemData[i]), entries.items[i]});
        return pairs;
    }
    // A check box prints its mark where the client ticked it (its stored 1,
    // -1, True or X), and nothing where it is not ticked: it asks nothing.
    if (control.kind == Kind::Check)
        return ValueTexts{{QStringLiteral("1"), QStringLiteral("X")},
                          {QStringLiteral("-1"), QStringLiteral("X")},
                          {QStringLiteral("True"), QStringLiteral("X")},
                          {QStringLiteral("X"), QStringLiteral("X")}};
    return std::nullopt;
}

// Both captions are compared as printed, so "Wages - [%1]" on the form and "wages" on the panel
// give just "Wages".
QString PanelTitle(const FormSpec &form, const PanelSpec &panel)
{
    QString title = PrintedCaption(form.caption);
    if (const QString caption = PrintedCaption(panel.caption); caption.compare(title, Qt::CaseInsensitive) != 0)
        title += QStringLiteral(" - ") + caption;
    return title;
}

const FormSpec *FindForm(const QList<const FormSpec *> &forms, const QString &name)
{
    for (const FormSpec *form : forms)
        if (form->name.compare(name, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

// Splits at the first dot: "frmInvestmt.cmdIntInc" looks for cmdIntInc on frmInvestmt. A name
// without a dot, or with an unknown form, gives null.
const ControlSpec *FindControl(const QList<const FormSpec *> &forms, const QString &qualified)
{
    const qsizetype dot = qualified.indexOf(QLatin1Char('.'));
    const FormSpec *form = dot < 0 ? nullptr : FindForm(forms, qualified.left(dot));
    return form ? form->Control(qualified.mid(dot + 1)) : nullptr;
}

} // namespace PrintLayout
