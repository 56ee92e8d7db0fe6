#pragma once

#include "Categories/Database/TemplateSource.h"
#include "Categories/formkit/FormSpec.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLPrint/PrintInstructions.h"
#include "platform/dao/SqlQuote.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What every kind of print page is laid out with: the page geometry, the
// tokens the print-out reads, and what a declared control prints as.
namespace PrintLayout {

using namespace FormKit;
using Role = PrintInstruction::Role;
using Beside = PrintInstruction::Beside;

// Page geometry, twips from the page's top left corner.
inline constexpr int TitleTop = 1560, TitleBottom = 1860;
inline constexpr int HeadingTop = 1920;
inline constexpr int BodyTop = 2200, BodyBottom = 14400;
inline constexpr int CaptionLeft = 720, CaptionRight = 7400;
inline constexpr int ValueLeft = 7560, ValueRight = 9500;
inline constexpr int PriorLeft = 9660, PriorRight = 11520;
inline constexpr int LineHeight = 220, RowGap = 80;

inline constexpr int Line = 1, AlignRight = 32, AlignCenter = 64, SingleLine = 128, TopAligned = 256;

// A date as every date of the print-out prints.
inline const QString DateToken = QStringLiteral("Formatmm/dd/yyyy");

// The field name of a sheet's fixed-row caption (a canned group's line text).
inline const QString CannedCaption = QStringLiteral("Canned Caption");

// A row that is always there: the client's first category's status.
inline const QString AnchorCriteria = QStringLiteral("[Category #] = 0 AND [Panel #] = -1");

inline QString Lower(const QString &text) { return text.toLower(); }

// A caption as printed: a "%1" that names the current person or item is
// "this person", or, where the caption prints beside a row naming the item
// by `nameField`, that field of the row ("{[First Name]}", which the
// print-out fills).
QString PrintedCaption(const QString &caption, const QString &nameField = QString());

// The height of a caption's row as the print-out wraps it from the caption
// column's left to `right` (9-point text), each name filled in at print time
// ("{S}", "{[First Name]}") at its longest.
int RowHeight(const QString &caption, int right = CaptionRight);

// The face every generated item prints in.
inline const QString FontName = QStringLiteral("Arial");

// The lines a text takes as the print-out wraps it in a box of that width,
// in the items' face at `size` points.
int PrintedLines(const QString &text, int width, double size, int weight, bool italic = false);

// The lines a text box's longest value takes in a column of that width
// (9-point text of its declared length), at most three; two for a box of
// no declared length.
int TextLines(const ControlSpec &control, int width);

// A question answered once per form ([Cmp/YN]), and one answered once per item of a list ([RptInfo]).
inline bool IsYesNoStoredAnswer(const ControlSpec &c) { return c.kind == Kind::YesNo && c.field == QLatin1String("*"); }
inline bool IsPerItemQuestion(const ControlSpec &c) { return c.kind == Kind::YesNo && c.ItemPanel().has_value(); }

// The panel whose tab a category form's question switches on; -1 when the
// control is no such question.
int GatedPanel(const FormSpec &form, const ControlSpec &control);

inline QString Quoted(const QString &text) { return SqlQuoteText(text); }

// The one test that a question is answered: its column holds one of the
// question's two answers ("Y" or "N"; an older file's blank or single space
// is none), in every criterion of every page.
QString AnswerGiven(const QString &column, const YesNoTexts &texts = {});

// A question kept once per form answered at all, or (given its stored text) answered so.
QString Answered(const FormSpec &form, const ControlSpec &question, const std::optional<QString> &answer = std::nullopt);

bool IsPrintedValue(const ControlSpec &control);

// A run-time fact the client's file tells, as a condition; empty for one it does not.
QString FactCondition(Flag flag, bool holds);

// The answers and facts a control shows under, as a condition on the client's
// rows (those of its own data control may name its fields); facts the file does
// not tell and answers kept elsewhere are left to its value being filled.
QString ShownCondition(const FormSpec &form, const ControlSpec &control, const std::vector<Condition> &conditions);

// A criterion with the numbers a linked page knows put in: the parent form
// and attachment code the opener's button hands its form.
QString WithOpenerNumbers(QString criteria, int parentForm, int attachmentCode);

// The table a sheet's rows are kept in: its own work table, else its form's.
QString SheetTable(const SheetSpec &sheet);

QString Both(const QString &a, const QString &b);

// Conditions of which any holds, as one condition (several in brackets, so
// that a condition added after them with AND binds to all); empty for none.
// Each condition given stands as one already.
QString AnyOf(const QStringList &conditions);

// A condition that one of the columns ("[Amount]", "[Form 1].[Amount]")
// holds something: their texts joined are not empty.
QString Filled(const QStringList &columns);

// Only rows holding something: `criteria` and that any of the fields (of
// `table`, when given) holds a value; `criteria` alone for no fields. A
// field in `printing` (lower case) holds a value of its set there only (an
// SQL list or query, see PrintingSet; empty: any value).
QString HoldingAny(const QString &criteria, const QStringList &fields, const QString &table = QString(),
                   const QHash<QString, QString> &printing = {});

// Stored values, each with the text it prints as.
using ValueTexts = QList<std::pair<QString, QString>>;

// A value token of such pairs ("value,text,..."), a text's commas printed as "|".
QString PairsToken(const ValueTexts &pairs);

// The values a bound control's stored value prints as, where it prints by
// such pairs (a question, a coded list or options, a check box).
std::optional<ValueTexts> PrintedValues(const ControlSpec &control);

// The stored values of a control that print something (none: any value does).
QStringList PrintingValues(const ControlSpec &control);

// The same as a set an SQL IN tests a field's text against: a list of the
// values, or for a dependent's number those naming a dependent; empty where
// any value prints. A coded check box's are its group's codes (on `panel`).
QString PrintingSet(const PanelSpec &panel, const ControlSpec &control);

// Check boxes that keep one field as a code (those of `box`'s data control
// and field) print as one value: the checked box's caption.
bool SameCheckGroup(const ControlSpec &a, const ControlSpec &b);

QString CheckGroupToken(const PanelSpec &panel, const ControlSpec &box);

// A list's coded entries as a code table: each code with its entry's text.
ValueTexts CodePairs(const ControlSpec &control);

// A token that formats a value (a date's, a percentage's) rather than naming it.
inline bool IsFormatToken(const QString &token)
{
    return token.startsWith(QLatin1String("Format"), Qt::CaseInsensitive) ||
           token.startsWith(QLatin1String("-Format"), Qt::CaseInsensitive);
}

// A panel page's title: the form's caption and the panel's, once when they are the same.
QString PanelTitle(const FormSpec &form, const PanelSpec &panel);

// The form of that name (case ignored) among the forms; null when none is.
const FormSpec *FindForm(const QList<const FormSpec *> &forms, const QString &name);

// A control named "frmForm.control"; null when there is none.
const ControlSpec *FindControl(const QList<const FormSpec *> &forms, const QString &qualified);

} // namespace PrintLayout
