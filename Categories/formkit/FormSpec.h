#pragma once

#include "Categories/protocol/DetailHandBack.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CClientData;
class Recordset;

// A form written down as data: its header, panels with their controls, data
// controls, repeated-item lists and sheets, one line per row of the form's
// tables. The form engine builds the working form from it; the schema test,
// the print-out and the completion rules read the same declaration.
//
// Written with designated initializers, so members are given in the order
// they are declared here.
namespace FormKit {

enum class Kind {
    Text,      // text box (QLineEdit)
    YesNo,     // yes/no question
    Date,      // DateBox
    Number,    // NumberBox (Social Security or employer number)
    Currency,  // CurrencyBox
    Percent,   // PercentBox
    Combo,     // drop-down list
    State,     // drop-down list of the states, bound to a state code
    EditCombo, // editable combo: a list of suggestions
    Detail,    // detail button (PicCommand) opening a detail form or a sheet
    Check,     // check box
    Label,     // fixed text
    Options,   // option buttons, one per entry of `entries.items`, storing the entry's code (`entries.itemData`)
};

// Yes/no texts stored in a bound field (or [Cmp/YN]).
struct YesNoTexts {
    QString yes = QStringLiteral("Y");
    QString no = QStringLiteral("N");
};
inline const YesNoTexts XMark{QStringLiteral("X"), QStringLiteral(" ")};

// The icon of a list's refusal or removal question.
enum class Icon { Exclamation, Information, None, Question };

// Answer of a yes/no control.
enum class Answer { Neither = 0, Yes = 1, No = 2 };

// Run-time facts a control's visibility or enabling can depend on.
enum class Flag {
    None,
    FirmAllowsELF,     // the firm allows electronic filing
    FirmShowsDetail,   // the firm wants detail forms
    FederalELF,        // the return is filed electronically
    AccountantSystem,  // the program serves the accountant's system
    EditMode,          // started to edit a file for the accountant
    PreProformaMode,   // started to prepare a pro forma
    Married,           // a joint return (filing status 2)
    MarriedSeparately, // filing status 5, 6 or 7
    HeadOfHousehold,   // filing status 3
    Proforma,          // the file holds the accountant's pro forma (prior-year) data
    ProformaRow,       // the current row of the control's data control came from the prior year
};

// One condition: a yes/no control holding an answer (any other input:
// Yes when it holds a value, No when empty), or a run-time fact.
struct Condition {
    QString control = {};
    Answer answer = Answer::Yes;
    Flag flag = Flag::None;
    bool holds = true; // false: the fact must not hold
};

// Conditions that must all hold; none: always. Written as the question
// alone ({"oppX"}), a question and answer ({"oppX", Answer::No}), a fact
// ({Flag::Married}, {Flag::AccountantSystem, false}) or several of these
// ({{"oppX"}, {Flag::Married}}).
class When {
public:
    When() = default;
    When(const char *control, Answer answer = Answer::Yes) : m_all{{QString::fromUtf8(control), answer}} {}
    When(const QString &control, Answer answer = Answer::Yes) : m_all{{control, answer}} {}
    When(Flag flag, bool holds = true) : m_all{{{}, Answer::Yes, flag, holds}} {}
    When(std::initializer_list<When> all)
    {
        for (const When &part : all)
            m_all.insert(m_all.end(), part.m_all.begin(), part.m_all.end());
    }

    const std::vector<Condition> &Conditions() const { return m_all; }
    bool IsEmpty() const { return m_all.empty(); }
    // The first yes/no control it names; empty when none.
    QString Question() const
    {
        for (const Condition &c : m_all)
            if (!c.control.isEmpty())
                return c.control;
        return {};
    }
    Answer QuestionAnswer() const
    {
        for (const Condition &c : m_all)
            if (!c.control.isEmpty())
                return c.answer;
        return Answer::Yes;
    }

private:
    std::vector<Condition> m_all;
};

struct DateLimits {
    QString min = {}; // "mm/dd/yyyy"; empty: no limit
    QString max = {};
};

struct AmountLimits {
    std::optional<double> min;
    std::optional<double> max;
};

// What an amount box takes: the amounts (`limits`), whole dollars only, and
// the digits before the point (`integerDigits`; 0: any).
struct AmountBox {
    AmountLimits limits = {};
    bool wholeDollars = false;
    int integerDigits = 0;
};

// How a combo gets its entries.
enum class ComboFill {
    Items,          // `items` (with `itemData` or `codes` when they carry codes)
    Query,          // `itemsFrom`: a query whose first column is the text, the second the code
    Taxpayer,       // the taxpayer's name; on a joint return the spouse's (code T or S)
    TaxpayerBlank,  // as Taxpayer, with an empty entry
    TaxpayerJoint,  // as Taxpayer, with "Joint" (J) and an empty entry
    StateCodes,     // the states' two-letter codes, bound to the code
};

// A combo's (or option buttons') entries. A bound combo with codes
// (`itemData`, a query or an owner fill) stores the code: the empty entry
// with -1 stores Null.
struct ComboEntries {
    ComboFill fill = ComboFill::Items;
    QStringList items = {};
    QList<int> itemData = {};
    // Text codes of `items` ("MSL", "1231"): a bound combo stores the chosen
    // entry's code (an empty code stores Null); a combo its form's class
    // fills gets them as item data, and the print-out prints each code as
    // its entry's text.
    QStringList codes = {};
    QString itemsFrom = {}; // ComboFill::Query
};

// What a detail button opens in place of its own `opens` (a sheet or
// another form) while any of `whenAny` holds: by default the firm shows
// detail, the accountant's system.
struct OpenInstead {
    QString opens = {};
    QList<Flag> whenAny = {Flag::FirmShowsDetail, Flag::AccountantSystem};
};

// What a detail button hands the detail form it opens. "%1" in the title
// stands for the text of the list item the button belongs to; the entity
// is the [Entity] of the current row of the button's data control (or of
// its panel's list).
struct OpenSettings {
    QString title = {};
    int detailNumber = 0;
    int helpId = 0;
    int parentForm = 0; // 12000 business, 20127 farm, 20016 rental, 20142 occupation
    int attachmentCode = 0;
    // A form handing back -1 (its last item removed) answers the button's
    // question No, unless this is set.
    bool keepAnswer = false;
    OpenInstead instead = {};
    // Forms (or sheets) the form's class opens in place of `opens` by a
    // choice made at run time (a disposal sold on installment, a royalty's
    // depletion): the print-out attaches their pages beside those of `opens`.
    QStringList alternatives = {};
    // Shown but opening nothing (what it is to show is not settled): it stays
    // Blank, and the completion rules pass it by.
    bool opensNothing = false;
    // The data control whose rows, in order, are the items of a list the
    // form's class fills itself (a person list): the print-out prints the
    // opened form's pages once per row, its per-item answers by the row's place.
    QString items = {};
};

// A range of a row's fields, first to last in the table's order.
struct FieldRange {
    QString first = {};
    QString last = {};
};

// The rows that show a detail button's form holds data before the client
// opened it (an imported or prior-year row), or fields of the shown row
// holding a value: found, the button shows Partial and its question is
// answered (Yes unless `answer` says otherwise). Checked as the form loads
// (on a detail form after its class's own load), and for a button on a
// list's panel each time an item shows.
struct HeldRows {
    // "[Table] WHERE ..." as the rows' test, the opener's numbers bound as a
    // source's are ({Entity}, ...), {[Field]} taking that field of the
    // list's current row (else of the opener's row).
    QString rows = {};
    QString question = {}; // answered Yes with the mark; empty: none
    // Checked while the question is unanswered; else while the button is Blank.
    bool whileUnanswered = false;
    // Checked only as an item of the panel's list shows for the first time
    // (its row not yet marked visited); the list's own guess at its buttons'
    // statuses then stays out.
    bool firstShowing = false;
    // Ranges of fields of the shown row (the list's current row on a list's
    // panel, else the row of the button's data control, else of the form's
    // first), any of them holding a value (FieldsExist): held as the rows are.
    std::vector<FieldRange> fields = {};
    Answer answer = Answer::Yes; // the question's answer with the mark
    // A category's data rule tested on the shown row (as `fields` finds it),
    // for data no single "[Table] WHERE ..." finds: held as the rows are.
    bool (*dataRule)(CClientData &clientData, Recordset &row) = nullptr;
};

// A control's Tag while `when` holds (an optional ZIP code once a foreign
// country is given: {"txtCounty"}).
struct AlternateTag {
    QString tag = {};
    When when = {};
};

// Another caption while the conditions hold ("Were you (or your spouse) ...?"
// for a married client).
struct AlternateCaption {
    QString caption = {};
    When when = {};
};

// Where the print-out finds a question's answer. `from`: the field its
// form's class writes the answer's text into ("A" where it did not ask the
// question): the print-out prints the question from that field, and not
// where it was not asked. `with`: the data control whose rows hold `from`
// when not the control's own (a business's answer the form copies into
// each vehicle's row).
struct PrintedAnswer {
    QString from = {};
    QString with = {};
    // A caption its form's class sets by a value of the row (a state's
    // payments): that field, and pairs of its value and the caption, with
    // a last lone caption for any other value. A caption naming the
    // client's people ("{TJ} estimated tax payment:") is a married client's.
    QString captionBy = {};
    QStringList captions = {};
    // Captions its form's class chooses by a reference table of the
    // template: a value of `captionBy` whose row there has `column` set
    // takes the first of `captions`, any other value the lone one after it
    // ({"State Form Info", "Extension-S Box"}: a state whose return has a
    // spouse's box, as the form reads it).
    struct ByTable {
        QString table = {}, column = {};
    } captionsBy = {};
    // The caption printed where its form's class names the client's people
    // in it: each by its code in braces ("Is {S} considered ...?", "{T}:").
    QString caption = {};
    // A dependent's number, printed as the dependent's first name. A row of
    // a person who is no dependent keeps none: the person its data control
    // keeps (`RowKeys::person`) and the name in `otherName` print instead.
    bool dependent = false;
    QString otherName = {};
    // A label heading the boxes after it (up to the next label or frame):
    // printed above them, where one of them prints.
    bool heads = false;
    // With `heads`: the boxes it heads, by name ("sicrCashDown"; an array's
    // member by its index, "sicrOrdInc(5)"), labels among them heading theirs
    // within it (none: those up to the next label or frame).
    QStringList headsBoxes = {};
};

// mm/dd/yyyy, mm/dd/yy, mm/yy, and mm/dd/yy taking the "various" date.
enum class DateStyle { Full, Short, MonthYear, Various };

struct ControlSpec {
    QString name = {}; // objectName, as the form's tables name it
    // Index in a control array ("sicrWages(3)": name "sicrWages", index 3);
    // -1: no array. Reached by the name with its index in brackets.
    int index = -1;
    Kind kind = Kind::Text;
    QString frame = {};   // name of the frame it sits in; empty: on the page
    QString data = {};    // data control; empty: not bound to a record
    // Bound column of `data`; "*" keeps one value per form in [Cmp/YN];
    // "rpt" & panel keeps one value per list item in [RptInfo].
    QString field = {};
    // On a detail form opened for a row of its opener's grid: the column of
    // that row the control reads as the form loads and writes back on OK
    // (an empty cell leaves it empty; a check box keeps "1" or nothing);
    // 0: none.
    int rowColumn = 0;
    QString tag = {};     // completion Tag ("I0", "M0_frmDisabled", "N2_")
    QString caption = {}; // question text or label text
    QString label = {};   // name of the caption label; empty: "lbl" & name without its prefix
    QString labelTag = {}; // Tag of the caption label
    AlternateTag alternateTag = {};
    AlternateCaption alternateCaption = {};
    // The form's own class moves the value; `field` then only names where it goes.
    bool manual = false;
    bool hidden = false;  // never shown; the form sets it (a value kept for the row)
    YesNoTexts yesNo = {};
    DateLimits dates = {};
    DateStyle dateStyle = DateStyle::Full;
    AmountBox amount = {};
    // A percentage box keeping the complement of what is typed (75 typed
    // keeps 0.25) and showing the kept value's complement.
    bool complement = false;
    int numberStyle = 0;   // NumberBox style: 0 Social Security Number, 1 federal ID
    int maxLength = 0;
    // A text box whose caret returns to the start as the focus leaves it, so
    // that a long text shows its beginning.
    bool caretHome = false;
    // A text box's width in characters (0: its maxLength, else about a
    // name's); for a list the form fills itself, its entries' width.
    int chars = 0;
    // A text box of a phone number: a letter or sign no phone number is
    // written with, typed or pasted, is refused in words.
    bool phone = false;
    ComboEntries entries = {};
    // A check box bound to `field` with a code: the boxes of one data control
    // and field keep it as a code, one checked at a time ("1", "X", " "; a
    // null QString writes Null). The row's value checks the box of its code.
    std::optional<QString> code = std::nullopt;
    QString prior = {};     // prior-year twin field ("F - P")
    // Shown (with its caption) while all hold. Hidden by a question's change,
    // an input's value is cleared (a yes/no goes back to Neither) unless
    // keepWhenHidden. A detail button shown by questions makes each of
    // them refuse to leave its answer while the button holds data.
    When shownWhen = {};
    bool keepWhenHidden = false;
    // Shown and hidden by its form's class, by a rule no declaration states
    // (and emptied when hidden): the print-out prints it beside a value only.
    bool shownByForm = false;
    PrintedAnswer printed = {};
    // A value found while the question that shows it is unanswered (a row
    // from the file) answers the question the way that shows it.
    bool answersQuestion = false;
    When enabledWhen = {}; // enabled while all hold
    // Refusal of the question that shows this detail button: the whole
    // text (exclamation icon), or the name the shared refusal uses
    // ("Please go to the " & name & " detail form ..."); neither: the
    // detail form's title.
    QString refusal = {};
    QString refusalName = {};
    QString opens = {}; // detail form or sheet opened by a detail button
    OpenSettings detail = {};
    int helpId = 0;
    std::optional<HeldRows> held = std::nullopt; // a detail button's rows held elsewhere

    // The panel whose list items keep the control's value ([RptInfo]):
    // field "rpt" panel 0, "rpt" & n panel n; none for any other field.
    std::optional<int> ItemPanel() const;
};

struct FrameSpec {
    QString name = {};
    QString caption = {};
    When shownWhen = {}; // shown while all hold
    QString tag = {};
    // The caption printed, as `PrintedAnswer::caption` ("{S} Information").
    QString printed = {};
    // Its caption names the whole panel: printed, the page's title heads
    // its boxes, and the frame prints no heading of its own.
    bool pageTitle = false;
};

// A panel's prior-year caption pair: a caption (`caption`, its label named
// `label` & "lbl") and the value label `label`, after the panel's last box
// with a prior-year twin. Shown while a box of the panel marks a prior-year
// value of its row; while such a box has the focus the value label shows its
// prior-year value ("#,###").
struct PanelPrior {
    QString caption = {};
    QString label = {};
};

struct PanelSpec {
    int index = 0;
    QString caption = {}; // tab caption
    // The yes/no control that switches the panel on; empty: the panel
    // follows its stored answer (or a rule of the form's own).
    QString gate = {};
    // Its name in the topic search ([List Caption]); empty: no topic.
    QString topic = {};
    // Its state in a new file: in use (answered Yes), and the category
    // form's panel in front.
    bool inUse = false;
    bool active = false;
    int helpId = 0;
    QString focus = {}; // control that gets the focus when the panel is shown
    // Refusal of the gate turned away from Yes while the panel holds data;
    // empty: "Please go to the " & caption & " panel and delete all data
    // before changing this answer."
    QString refusal = {};
    // Data controls whose one row is made when the panel shows.
    QStringList singleRows = {};
    bool notesCurrency = false; // its notes ask for an amount
    PanelPrior prior = {};
    // A part of the page the form's class builds itself (its own rows or
    // fixed geometry): a widget of this name atop the panel, with an empty
    // QVBoxLayout for what the form adds.
    QString handMade = {};
    QList<FrameSpec> frames = {};
    std::vector<ControlSpec> controls = {};
};

// The fields a data control's rows keep their keys in; empty: none.
struct RowKeys {
    QString entity = {}; // the item a row belongs to ("Entity")
    QString sortId = {}; // a row's own key among the rows of its item ("Sort ID")
    QString person = {}; // the person a row is kept for ("TS", "TSJ")
    // The kind of owner the row is kept for, in an owner's list of rows of
    // owners of several kinds (an attachment code: a business's, rental's,
    // farm's or occupation's list).
    QString ownerKind = {};
};

struct DataControlSpec {
    QString name = {};
    // RecordSource exactly as the form's table gives it. In a detail form,
    // {Entity}, {ParentForm} and {AttachmentCode} take the opener's values.
    QString source = {};
    bool checkRecord = false; // a first row is made when the group has none
    // In a detail form: its current row, made by the form's class, is
    // deleted when the form is left blank.
    bool blankDeletesRow = false;
    // In a detail form: the opener's data control whose source and current
    // row this one takes.
    QString follows = {};
    // In a detail form: a condition added to the source by the opener's
    // parent form ("[Sch F Entity] = {Entity}" for a farm's homes); an
    // entry with parentForm 0 serves any other parent form.
    struct ParentCriterion {
        int parentForm = 0;
        QString criterion = {};
    };
    QList<ParentCriterion> parentCriteria = {};
    // In a detail form serving several owners: this control's one row is
    // an owner's list of the rows of the named data control, which share
    // its [Entity]. The print-out prints each owner's rows on pages of
    // their own, headed by the owner.
    QString ownerOf = {};
    // The keys its rows keep (`RowKeys`), by which the print-out tells its
    // rows and items apart.
    RowKeys keys = {};

    // The condition for the opener's parent form; empty when none is declared.
    QString CriterionFor(int parentForm) const;
    // The source with that condition added.
    QString SourceFor(int parentForm) const;
};

// A value a new list row gets: a constant, or a miscellaneous entry.
struct NewValue {
    QString field = {};
    QString value = {};
    QString miscEntry = {}; // GetMiscEntry(miscEntry) instead of `value`
};

// What a list's new row gets: `numberField` numbered
// GetNextNumber(numberForm, numberField), the `values`, and `visitedField`
// set; then `sql` runs after the row is saved, {Entity} being its number.
struct ListNewRows {
    int numberForm = 0;
    QString numberField = {};
    std::vector<NewValue> values = {};
    QString sql = {};
};

// A control the engine makes beside a list: its name and caption.
struct ListControl {
    QString name = {};
    QString caption = {};
};

// Removing a list's item is refused while one of the detail buttons
// `whileHeld` holds data, with the first such button's own text in `texts`,
// or else `text`, asked with `icon`; the focus then goes to `focus` (empty:
// it stays).
struct ListRefusal {
    QStringList whileHeld = {};
    QString text = {};
    QStringList texts = {};
    Icon icon = Icon::Exclamation;
    QString focus = {};
};

// The question asked before a list's item goes: "... %1 ..." with the
// item's text, asked with `icon`; declined, the focus goes to
// `declinedFocus` (unset: the list's `nameBox`; empty: it stays).
struct ListConfirm {
    QString text = {};
    Icon icon = Icon::Question;
    std::optional<QString> declinedFocus = {};
};

// How a list on a detail form opens, closes and loses its last item.
struct ListOnDetailForm {
    // Closed blank, the form deletes the list's current row and that item's
    // per-item values.
    bool blankDeletesRow = false;
    // The blank test on closing counts the list's items (none: blank; two
    // or more: not blank; one: its inputs decide).
    bool closeCountsItems = false;
    // Closed with OK: left blank, the list's current row is deleted as
    // Remove deletes it (`removeSql` first; its per-item values stay);
    // otherwise the row's [Check Mark] takes the item's completion
    // (UpdateRptCompletion).
    bool closeSavesItem = false;
    // The form's class adds the items (from a pick list), so the list opens
    // empty instead of with a first item.
    bool opensEmpty = false;
    // The current rows of these data controls (a totals row kept beside the
    // items) are deleted with the list's last item.
    QStringList lastItemTakes = {};
};

// A list of repeated items (ChkCombo) over a data control.
// A list's items printed again, each on a page of its own for every row of
// a reference table of the template naming it by the list's name field (a
// state's forms in "State Form Info"): the pages the `buttons`' forms print
// for the item, one below another. The page is named by the row's
// "Form Number" (`page`: "State.%1"), by which a section finds it, and
// titled by the item's name (`title`: "States - %1").
struct ListFormPages {
    QString table = {};
    QString page = {};
    QString title = {};
    QStringList buttons = {};
};

struct ListSpec {
    int panel = 0;
    QString list = {};        // the ChkCombo ("rpt4")
    QString tag = {};         // its completion Tag ("R4_")
    QString data = {};        // its data control
    QString defaultName = {}; // "Dependent": items are named "Dependent 1", ...
    QString nameField = {};   // field whose text names an item ("[First Name]"); without a `nameBox` a new
                              // item's row keeps there the name the list gives it ("Home 2")
    QString nameBox = {};     // text box whose typing renames the current item
    ListControl label = {};   // the caption shown with the list
    ListControl add = {};     // Add Another
    ListControl remove = {};  // Remove This
    ListNewRows newRows = {};
    ListRefusal refusal = {};
    ListConfirm confirm = {};
    // Per-item values of these detail forms' Tags (panel 0) are renumbered too.
    QStringList detailTags = {};
    // Run before the row goes, {Entity} being its number.
    QString removeSql = {};
    When removableWhen = {}; // Remove is enabled while all hold for the current row
    // The panel shown: no item adds one; one item focuses this box (empty:
    // `nameBox`); several focus the list.
    QString oneItemFocus = {};
    // Tools > Graphs is enabled while the list shows (the form's ShowGraph
    // graphs its items).
    bool graphs = false;
    // The Yes/No column new rows set True; a row whose column is not True
    // is shown for the first time (ItemFirstShown) and then marked, whatever
    // ItemFirstShown answers. Empty:
    // the list keeps no such mark.
    QString visitedField = QStringLiteral("Flag");
    ListOnDetailForm onDetailForm = {};
    ListFormPages formPages = {};
};

// A column of a sheet, as the spreadsheet dialog describes one: its kind
// ("Text30", "Amount", "TSJ", "X Box", ...), header and bracketed field,
// then the optional width, lock, two-year graph legend and kind extras.
struct SheetColumn {
    QString type = {};
    QString header = {};
    QString field = {};
    float width = 0;
    bool locked = false;
    QString graphLegend = {};
    QString other = {};
    // Shown while all hold (Flag::ProformaRow reads the opener's row).
    When when = {};
};

// The spreadsheet dialog's special request, only while `when` holds.
struct SheetSpecial {
    int request = 0;
    When when = {};
};

// A spreadsheet shown through the spreadsheet dialog from a detail button.
struct SheetSpec {
    QString name = {}; // the detail button's `opens`
    QString caption = {}; // "%1": the item text of the button's list
    int formNumber = 0;
    QString groups = {};
    // {Entity}, {ParentForm}: the opener's values.
    QString criteria = {};
    int detailNumber = 0;
    int helpId = 0;
    QString prompt = {};
    // The style of its date cells ("yy": a year alone is a date, written "  /  /99").
    QString dateStyle = {};
    QString nonCannedDescr = {}; // the free row's description below canned rows
    QString lockedColumns = {};  // columns locked on pro forma rows ("2,3")
    bool hideCanned = false;
    QString tableName = {};
    int headerHeight = 0;
    SheetSpecial special = {};
    std::vector<SheetColumn> columns = {};
};

// The kind of a declared grid's column.
enum class GridCell {
    Caption, // the row's locked description ("Payment %1": the row number)
    Text,
    Amount,  // whole dollars, thousands separated: cents typed are rounded
             // away as the cell is left (an amount cell of every sheet)
    Date,
    Owner,   // the return's owners to choose from (taxpayer, spouse, joint)
    Check,   // a check box
    Detail,  // a button opening the row's detail, pictured by the row's
             // status in the column just before it ("1", "2"; empty: blank)
};

// A column of a declared grid: its kind, header, width in characters and
// bracketed field. `owner` ("T", "S", "J") makes it one person's column of
// the taxpayer/spouse/joint pivot: shown while the grid shows that owner,
// and, with several owners shown, an amount column is headed by its person
// (the taxpayer's first name, with "/Joint" when the joint column is not
// shown; the spouse's; "Joint") instead of `header`.
// A column's width and header while `when` holds (0 or empty: the column's
// own).
struct GridColumnLook {
    When when = {};
    double width = 0;
    QString header = {};
};

// Where a grid's column prints on the page of the grid's rows
// (`GridSpec::print`): on each row's line (1), or as one of the row's
// details (2: on the page of the rows' details, below the row's first
// column; 0: not printed), from `left` (twips) to the next printed column
// of its line (the page's right margin for the last), headed by `caption`
// (empty: the column's header). An amount of the
// client's table prints right-aligned, an `Owner` column the person;
// `codesOf` ("frmAddIntInfo.cmbSpecialInterestType") names the list whose
// `entries.codes` the column keeps: the chosen entry's text prints (or the
// question whose stored answer it keeps: Yes or No prints).
// `field` prints in place of the column's own ("Payment %1": the row's place in its
// record, `GridPrint::rowsPerRecord`); `right` ends the column there instead.
// `over` ("Joint") heads this column and the next together, above their
// own captions (this year's and the prior year's by `prior.pairs`).
struct GridColumnPrint {
    int line = 0;
    int left = 0;
    QString caption = {};
    QString codesOf = {};
    QString field = {};
    int right = 0;
    QString over = {};
};

struct GridColumnSpec {
    GridCell cell = GridCell::Text;
    QString header = {};
    double width = 0;
    QString field = {};
    QString owner = {};
    // Shown while all hold; hidden, the column keeps its field (loaded and
    // saved). "{TpFirst}" and "{SpFirst}" in a header of such a column or of
    // a look take the first names.
    When shownWhen = {};
    // The first look that holds gives the width and header.
    std::vector<GridColumnLook> looks = {};
    // Kept in the grid (loaded and saved with the row) but not shown.
    bool hidden = false;
    // Takes no typing (a prior-year column).
    bool locked = false;
    GridColumnPrint print = {};
};

// Cells of one column, rows first to last.
struct GridCells {
    int column = 0;
    int firstRow = 0;
    int lastRow = 0;
};

// A grid's prior-year pair: a label below the grid showing the prior-year
// value of the active row (the text of the column of `field`), captioned by
// the label `label` & "Lbl"; the form shows the pair (`ShowPrior`).
struct GridPrior {
    QString field = {};
    QString label = {};
    QString caption = {};
    // Instead of `field`, pairs of this year's and the prior year's column
    // ("2/3,4/5"): while `when` holds, cells with a prior-year amount are
    // marked at load, the pair shows while any is, and the label shows the
    // entered cell's prior-year amount ("#,###").
    QString pairs = {};
    When when = {};
    // The pair to the right of Delete All Entries, in its row.
    bool besideRemove = false;
};

// Rows of a form table's group as one list (LoadSSWithAlias,
// SaveSSWithAlias) in place of a grid's `table`: the form number, the group,
// and the miscellaneous entry holding the group ID of added rows (none: the
// group's own).
struct GridAlias {
    int form = 0;
    QString group = {};
    QString addedGroupEntry = {};
};

// Where a grid's rows print. `page`: the detail button
// ("frmInvestmt.cmdIntInc") whose form's class opens the grid: the rows
// print on a page of that name, attached where the button's form prints it
// and titled by that form's caption and the button's `refusalName`; or the
// grid's own panel page ("frmFedEstPayments.0"), titled by the caption of
// the form whose button opens it and its own form's caption. The columns'
// captions head the page, each row holding a printed value other than its
// owner or a date prints as a line, its details on a page of their own
// (`GridColumnPrint`). `source`: the rows that page reads when the form's
// class moves the grid's rows (neither `table` nor `alias`): "SELECT * FROM
// [Form 332] WHERE [Group Name] = 'Federal Tax Payments'"; with
// `rowsPerRecord` each record keeps that many of the grid's rows, printed
// one a line.
struct GridPrint {
    QString page = {};
    QString source = {};
    int rowsPerRecord = 1;
    bool amongBoxes = false; // on its panel's page, below the boxes the panel prints
};

// A grid's "check if complete" box below it: its name, caption and Tag.
struct GridCompleteBox {
    QString box = {};
    QString caption = QStringLiteral(" Check if complete");
    QString tag = {}; // the box's Tag ("I0_0.10")
};

// A grid's Delete All Entries button: its name, caption, Tag and the
// confirmation it asks first ("%1": the name the form gives).
struct GridRemoveAll {
    QString button = {};
    QString caption = QStringLiteral("Delete All Entries");
    QString tag = {};
    QString text = {};
};

// Owners' columns a grid's form shows for some items only, while a fact
// holds (a state's spouse's and joint payments, for a married client): the
// field naming the item, and each such owner with its items. The other
// owners' columns show for every item.
struct GridOwnersShown {
    Flag fact = Flag::None;
    QString by = {};
    std::vector<std::pair<QString, QStringList>> owners = {};
};

// A grid the engine builds in a panel's hand-made part: a prompt above it,
// its "check if complete" box and its Delete All Entries button below it.
// With a table the engine loads and saves its rows (LoadSS, SaveSS) by
// `criteria`, whose {[Field]} take the opener's row and {Entity} the
// opener's entity as bound values; without one the form's class moves them.
struct GridSpec {
    int panel = 0;
    QString name = {};        // the grid's objectName ("ss")
    QString tag = {};         // its Tag ("I")
    QString frame = {};       // the part holding prompt, grid and buttons
    bool boxed = false;       // that part drawn as a group box
    QString prompt = {};
    QString promptLabel = {};
    std::vector<GridColumnSpec> columns = {};
    QString table = {};       // "[State Estimated Payments]"
    QString criteria = {};
    // With a form number and its group: the group's canned lines first,
    // their descriptions locked; with a heading in `tag`, an empty line and
    // the heading follow, locked whole; then the client's own lines.
    int formNumber = 0;
    QString groups = {};
    int rows = 0;             // rows, each with its Caption column locked
    // A growing grid: never fewer rows, and one empty row kept below the
    // last filled one as the cursor moves (AdjustRowCount).
    int minRows = 0;
    QString rowCaption = {};  // "Payment %1": the row's number
    int shownRows = 8;        // rows shown without scrolling
    GridCompleteBox complete = {};
    GridRemoveAll removeAll = {};
    // The columns whose data enables Delete All Entries, as blocks from 1
    // ("1-6,9-14,16"); empty: the amount columns, else every data column.
    QString dataColumns = {};
    GridAlias alias = {};

    GridPrior prior = {};
    // The grid's height in pixels in place of `shownRows`; its part gives
    // the width.
    int height = 0;
    // Cells locked before the rows load (those of the canned lines are
    // locked as they load).
    GridCells lockedBeforeLoad = {};
    GridPrint print = {};
    GridOwnersShown ownersShown = {};

    // The rows are loaded and saved by the engine.
    bool Stored() const { return !table.isEmpty() || alias.form != 0; }
};

// How prior-year values count when a detail form closes.
struct FormPriorYear {
    // A box marking a prior-year value of its row keeps the form from
    // Blank (Partial at least).
    bool notBlank = false;
    // With notBlank: any prior-year value of a pro forma row ([Proformaed])
    // keeps the form, a value of 0 too.
    bool zeroCounts = false;
};

// A detail form's OK button and what it checks before the form closes.
struct FormOk {
    // One Close button (as OK) instead of OK and Cancel.
    bool closeOnly = false;
    // OK (Close) first checks these date, number, percent or amount boxes in turn,
    // wherever the focus is: the first invalid one shows its message, takes
    // the focus and keeps the form open.
    QStringList checks = {};
};

struct FormSpec {
    QString name = {};    // "frmPersonal"
    QString caption = {}; // window or category caption
    QString title = {};   // what refusals call a detail form ("Donated Property"); empty: the caption
    QString tag = {};     // key of the form's rows in [Cmp/YN] and [RptInfo]
    int category = -1; // category index of a category form; -1 for a detail form
    // How a detail form hands its status back; none for a category form.
    std::optional<DetailHandBack> handBack = std::nullopt;
    int helpId = 0;
    // A detail form's number in its notes' spot (its notes button's Tag).
    int detailNumber = 0;
    FormOk ok = {};
    // Its "check if complete" box: checked, the form is complete; it shows
    // checked when the status handed in is complete.
    QString completeBox = {};
    // Its completion picture box ("pch", "pchFGenInfo"): the completion
    // rules show Complete there (All Records Complete on a form with a list)
    // while the form is complete.
    QString completionPicture = {};
    FormPriorYear priorYear = {};
    std::vector<DataControlSpec> data = {};
    std::vector<PanelSpec> panels = {};
    std::vector<ListSpec> lists = {};
    std::vector<SheetSpec> sheets = {};
    std::vector<GridSpec> grids = {};

    // Lookups; null when the form has none of that name (case ignored).
    const ControlSpec *Control(const QString &controlName) const;
    const PanelSpec *Panel(int panelIndex) const;
    const DataControlSpec *DataControl(const QString &dataName) const;
    const ListSpec *List(const QString &listName) const;
    const SheetSpec *Sheet(const QString &sheetName) const;
    // The panel a control sits on; -1 when the form has no such control.
    int PanelOf(const QString &controlName) const;
    // Every control in declaration order (the creation order of the form).
    QList<const ControlSpec *> Controls() const;
};

// The name a control is reached by: "sicrWages(3)" for an array's member.
QString ControlKey(const ControlSpec &control);

// The caption label's name of a control: its `label`, else "lbl" & the name
// without its lower-case prefix ("oppDependents" gives "lblDependents").
QString LabelName(const ControlSpec &control);

// A caption with "%1" standing for a name ("Was %1 disabled during 2001?").
QString WithName(const QString &caption, const QString &name);

} // namespace FormKit
