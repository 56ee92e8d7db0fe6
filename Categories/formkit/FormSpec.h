#pragma once

#include "Categories/shell/protocol/DetailHandBack.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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
};

// Yes/no texts stored in a bound field (or [Cmp/YN]).
struct YesNoTexts {
    QString yes = QStringLiteral("Y");
    QString no = QStringLiteral("N");
};
inline const YesNoTexts XMark{QStringLiteral("X"), QStringLiteral(" ")};

// Answer of a yes/no control that makes another control visible.
enum class Answer { Neither = 0, Yes = 1, No = 2 };

struct ShownWhen {
    QString control = {}; // a yes/no control of the form
    Answer answer = Answer::Yes;
};

struct DateLimits {
    QString min = {}; // "mm/dd/yyyy"; empty: no limit
    QString max = {};
};

struct AmountLimits {
    std::optional<double> min;
    std::optional<double> max;
};

struct ControlSpec {
    QString name = {}; // objectName, as the form's tables name it
    Kind kind = Kind::Text;
    QString frame = {};   // name of the frame it sits in; empty: on the page
    QString data = {};    // data control; empty: not bound to a record
    // Bound column of `data`; "*" keeps one value per form in [Cmp/YN];
    // "rpt" & panel keeps one value per list item in [RptInfo].
    QString field = {};
    QString tag = {};     // completion Tag ("I0", "M0_frmDisabled", "N2_")
    QString caption = {}; // question text or label text
    QString label = {};   // name of the caption label; empty: "lbl" & name without its prefix
    // The form's own class moves the value (a combo kept as a code, say);
    // `field` then only names where it goes.
    bool manual = false;
    YesNoTexts yesNo = {};
    DateLimits dates = {};
    AmountLimits amounts = {};
    bool wholeDollars = false;
    int numberStyle = 0; // NumberBox style: 0 Social Security Number, 1 federal ID
    int maxLength = 0;
    QStringList items = {};     // combo entries, in order
    QList<int> itemData = {};   // item data of the entries, when they carry any
    QString prior = {};              // prior-year twin field ("F - P")
    ShownWhen shownWhen = {};   // empty control: always shown
    QString opens = {};              // detail form or sheet opened by a detail button
    int helpId = 0;
};

struct FrameSpec {
    QString name = {};
    QString caption = {};
};

struct PanelSpec {
    int index = 0;
    QString caption = {}; // tab caption
    // The yes/no control that switches the panel on; empty: the panel
    // follows its stored answer (or a rule of the form's own).
    QString gate = {};
    int helpId = 0;
    QString focus = {}; // control that gets the focus when the panel is shown
    QList<FrameSpec> frames = {};
    std::vector<ControlSpec> controls = {};
};

struct DataControlSpec {
    QString name = {};
    QString source = {};           // RecordSource exactly as the form's table gives it
    bool checkRecord = false; // a first row is made when the group has none
};

// A list of repeated items (ChkCombo) over a data control.
struct ListSpec {
    int panel = 0;
    QString list = {};        // the ChkCombo ("rpt4")
    QString tag = {};         // its completion Tag ("R4_")
    QString data = {};        // its data control
    QString defaultName = {}; // "Dependent": items are named "Dependent 1", ...
    QString nameField = {};   // field whose text names an item ("[First Name]")
    QString nameBox = {};     // text box whose typing renames the current item
    QString listLabel = {};   // caption shown with the list
    QString listCaption = {};
    QString addButton = {};
    QString addCaption = {};
    QString removeButton = {};
    QString removeCaption = {};
    // New rows: the field numbered GetNextNumber(form, field); [Flag] is set.
    int numberForm = 0;
    QString numberField = {};
    // Removing is refused while one of these detail buttons holds data.
    QStringList refuseWhileHeld = {};
    QString refusalText = {};
    // "... %1 ..." with the item's text.
    QString confirmText = {};
    // Per-item values of these detail forms' Tags (panel 0) are renumbered too.
    QStringList detailTags = {};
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
};

// A spreadsheet shown through the spreadsheet dialog from a detail button.
struct SheetSpec {
    QString name = {}; // the detail button's `opens`
    QString caption = {};
    int formNumber = 0;
    QString groups = {};
    QString fields = {};
    QString criteria = {};
    int detailNumber = 0;
    int helpId = 0;
    QString prompt = {};
    QString nonCannedDescr = {}; // the free row's description below canned rows
    QString lockedColumns = {};  // columns locked on pro forma rows ("2,3")
    bool hideCanned = false;
    std::vector<SheetColumn> columns = {};
};

struct FormSpec {
    QString name = {};    // "frmPersonal"
    QString caption = {}; // window or category caption
    QString tag = {};     // key of the form's rows in [Cmp/YN] and [RptInfo]
    int category = -1; // category index of a category form; -1 for a detail form
    // How a detail form hands its status back; none for a category form.
    std::optional<DetailHandBack> handBack = std::nullopt;
    int helpId = 0;
    // A detail form's number in its notes' spot (its notes button's Tag).
    int detailNumber = 0;
    std::vector<DataControlSpec> data = {};
    std::vector<PanelSpec> panels = {};
    std::vector<ListSpec> lists = {};
    std::vector<SheetSpec> sheets = {};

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

// The caption label's name of a control: its `label`, else "lbl" & the name
// without its lower-case prefix ("oppDependents" gives "lblDependents").
QString LabelName(const ControlSpec &control);

// A caption with "%1" standing for a name ("Was %1 disabled during 2001?").
QString WithName(const QString &caption, const QString &name);

} // namespace FormKit
