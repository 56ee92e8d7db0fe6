/*
 * Turns a form's declaration into live widgets and keeps them in step with its data. The
 * constructor makes the notes button and the data controls; BuildPanel then creates a panel's
 * controls, binds them to those data controls and connects their signals, so it needs the data
 * controls to exist. InitializeDataControls opens the rows, taking source and position from the
 * opener where declared, and ApplyConditions sets what is shown, enabled and tagged from the
 * values. After that a changed question goes through QuestionChanged, and a click on a detail
 * button goes through OpenDetail to a sheet or another detail form. The lookup maps share one
 * lower-cased key, so names match whatever their case.
 */
#include "Categories/formkit/DeclaredForm.h"

#include "Categories/formkit/BoundTextBox.h"
#include "Categories/formkit/DeclaredDetailForm.h"
#include "Categories/formkit/ControlFactory.h"
#include "Categories/formkit/DeclaredGrid.h"
#include "Categories/formkit/DetailForms.h"
#include "Categories/formkit/PanelRows.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/formkit/SheetOpener.h"
#include "Categories/formkit/TabOrder.h"
#include "Categories/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/DateBox.h"
#include "KivControls/OleColor.h"
#include "KivControls/PicCommand.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/RecordHelpers.h"
#include "PLGlobal/utilities/CNotes.h"
#include "PLGlobal/utilities/CVarious.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/ui/EntryGate.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"
#include "platform/values/VbErrors.h"
#include "platform/values/VbFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace FormKit {

namespace {

// Prior-year values colour their box.
constexpr OleColor PriorYearColor = 0x80FFFF;

// Each insert into and lookup in the name maps here goes through this; a raw name used on one side
// would miss its entry as soon as it held a capital.
QString Key(const QString &name) { return name.toLower(); }

// Asked before reading a column that a row source need not have, so that ContextFor can leave the
// matching setting at its default.
bool HasField(const Recordset &rs, const QString &name)
{
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.fieldInfo(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Panels of "rpt" & panel fields in a form with no list on that panel.
QList<int> OpenerItemPanels(const FormSpec &spec)
{
    QList<int> panels;
    for (const ControlSpec *control : spec.Controls()) {
        const std::optional<int> panel = control->ItemPanel();
        if (!panel)
            continue;
        bool listed = false;
        for (const ListSpec &list : spec.lists)
            listed = listed || list.panel == *panel;
        // The contains test lists a panel once however many of its controls are kept per item:
        // three such controls on panel 2 give one load and one save of panel 2.
        if (!listed && !panels.contains(*panel))
            panels.append(*panel);
    }
    return panels;
}

} // namespace

// Opens no recordset: the data controls get only their name and source here, and
// InitializeDataControls does the rest. They are made now because Bind and WirePriorYear look them
// up by name and pass over a control whose data control is not found.
DeclaredForm::DeclaredForm(const FormSpec &spec, QWidget *parent) : QWidget(parent), m_spec(spec)
{
    setObjectName(spec.name);
    setProperty("Tag", spec.tag);
    setWindowTitle(spec.caption);
    m_notesButton = new PicCommand(this);
    m_notesButton->setObjectName(QStringLiteral("picNotes"));
    m_notesButton->SetPictureType(KivControls::Note);
    if (spec.detailNumber)
        m_notesButton->SetTag(QString::number(spec.detailNumber));
    m_notesButton->setVisible(false);
    // The mark keeps its room while hidden: nothing moves when a note is made.
    QSizePolicy notesRoom = m_notesButton->sizePolicy();
    notesRoom.setRetainSizeWhenHidden(true);
    m_notesButton->setSizePolicy(notesRoom);
    AddControl(m_notesButton);
    // Its date, number, percent and amount boxes are judged by the entry
    // gate, as its grids' cells are: each by its own judgement, guarded as
    // the library's field check is.
    EntryGate::JudgeEntriesIn(this, [this](QWidget *, GatedEntry &entry) {
        // Filled inside the guarded call and returned after it, so a judgement that does not
        // finish leaves the default Refusal as the answer.
        GatedEntry::Refusal refusal;
        Guarded("ValidateDateField", [&] { refusal = entry.Judge(); });
        return refusal;
    });
    connect(m_notesButton, &PicCommand::Click, this, [this] {
        Guarded("picNotes_Click", [this] {
            if (CNotes *notes = Library().Notes()) {
                // The panel is looked up at the click, since the one shown may have changed since
                // the form was built. With no panel found the currency flag is false. What Display
                // returns then decides whether the mark stays visible.
                const PanelSpec *panel = m_spec.Panel(ShownPanel());
                m_notesButton->setVisible(notes->Display(this, panel && panel->notesCurrency));
            }
        });
    });
    for (const DataControlSpec &dataSpec : spec.data) {
        auto *data = new Data(this);
        data->setObjectName(dataSpec.name);
        data->setRecordSource(dataSpec.source);
        m_data.insert(Key(dataSpec.name), data);
    }
}

// The widgets go after this object's own parts: nothing they send while
// they go (focus leaving, a last edit) may reach the form any more.
DeclaredForm::~DeclaredForm()
{
    // qApp is null once the application object is gone, and then there is nothing left to
    // disconnect from.
    if (qApp) {
        qApp->disconnect(this);
        EntryGate::Instance().disconnect(this);
    }
    // findChildren goes through all levels, so boxes inside frames and pages are cut off too. The
    // lambdas connected with this form as their context count as its connections, and
    // disconnect(this) removes them.
    for (QObject *child : findChildren<QObject *>()) {
        child->removeEventFilter(this);
        child->disconnect(this);
    }
}

// Throws error 91 when there is no Utilities object, so callers use the reference without a test;
// event handlers reach it inside Guarded.
Utilities &DeclaredForm::Library()
{
    Utilities *utilities = Shell::gUtilities();
    if (!utilities)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *utilities;
}

// Same rule as Library: error 91 instead of a null result.
CClientData &DeclaredForm::ClientData()
{
    CClientData *clientData = Shell::gClientData();
    if (!clientData)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    return *clientData;
}

QWidget *DeclaredForm::Control(const QString &name) const
{
    // An empty name is answered here because findChild, given a null name, returns the first
    // widget it meets, whatever it is called.
    if (name.isEmpty())
        return nullptr;
    if (QWidget *control = m_controls.value(Key(name)))
        return control;
    // A list's declared name stands for its combo box, so conditions and focus settings can name a
    // list as they name a control.
    for (const auto &list : m_lists)
        if (list->Spec().list.compare(name, Qt::CaseInsensitive) == 0)
            return list->Combo();
    // Last resort for widgets that were not filed in the map. This match is on the object name as
    // written, case included, unlike the two lookups above.
    return findChild<QWidget *>(name);
}

QLabel *DeclaredForm::Label(const QString &name) const
{
    // Works with the key of a control, giving the caption beside it, and with the label's own
    // name. Failing both, the control of that name is returned if it is itself a label.
    if (QLabel *label = m_labels.value(Key(name)))
        return label;
    return qobject_cast<QLabel *>(m_controls.value(Key(name)));
}

QWidget *DeclaredForm::Frame(const QString &name) const { return m_frames.value(Key(name)); }

Data *DeclaredForm::DataControl(const QString &name) const { return m_data.value(Key(name)); }

RepeatedList *DeclaredForm::List(const QString &name) const
{
    for (const auto &list : m_lists)
        if (list->Spec().list.compare(name, Qt::CaseInsensitive) == 0)
            return list.get();
    return nullptr;
}

DeclaredGrid *DeclaredForm::Grid(const QString &name) const
{
    for (DeclaredGrid *grid : m_grids)
        if (grid->Spec().name.compare(name, Qt::CaseInsensitive) == 0)
            return grid;
    return nullptr;
}

// Appends without looking at what is there, so it is to be called once per form; a second call
// would make a second set that Grid, which stops at the first match, would not return.
void DeclaredForm::BuildGrids()
{
    for (const GridSpec &grid : m_spec.grids)
        m_grids << new DeclaredGrid(grid, *this);
}

QScrollArea *DeclaredForm::PanelView(QWidget *parent)
{
    auto *view = new QScrollArea(parent);
    // The page follows the view's width, so its rows stretch with the window. The view itself
    // takes no focus, which keeps Tab from stopping on it between controls.
    view->setWidgetResizable(true);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

void DeclaredForm::showEvent(QShowEvent *event)
{
    // Done at the first show, when the pages built so far hold their controls, and once only. A
    // page built after that is not ordered here.
    if (!m_tabsOrdered) {
        m_tabsOrdered = true;
        for (QWidget *page : std::as_const(m_pages))
            OrderTabsAsLaidOut(page);
    }
    QWidget::showEvent(event);
}

// Builds one panel on its page in two passes. The first creates the controls in declared order,
// with their rows, bindings and own signals; the second lines up the columns and wires the
// conditions, which may name a control declared further down.
void DeclaredForm::BuildPanel(const PanelSpec &panel, QWidget *page)
{
    m_pages << page;
    auto *layout = new QVBoxLayout(page);
    for (const ListSpec &list : m_spec.lists)
        if (list.panel == panel.index)
            m_lists.push_back(std::make_unique<RepeatedList>(list, *this, page));
    // An empty named area, placed before the declared rows, for widgets the form adds in code; it
    // is kept under the panel's index.
    if (!panel.handMade.isEmpty()) {
        auto *part = new QWidget(page);
        part->setObjectName(panel.handMade);
        (new QVBoxLayout(part))->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(part);
        m_handMade.insert(panel.index, part);
    }

    PanelRows *loose = nullptr; // rows outside a frame, until the next frame
    PanelRows *priorRows = nullptr; // the rows of the panel's last box with a prior-year twin
    // Each block of rows, loose or framed, is remembered here so that their field columns can be
    // lined up once all rows are known.
    QList<PanelRows *> sections;
    const ControlSpec *previous = nullptr;
    for (const ControlSpec &spec : panel.controls) {
        PanelRows *rows = nullptr;
        // Frameless controls share one block until a new frame is made, which resets loose. Take A
        // without a frame, B in F, C without a frame, D in F: A gets a block, F comes below it, C
        // starts a second block below F, and D joins B inside F.
        if (spec.frame.isEmpty()) {
            if (!loose) {
                loose = new PanelRows;
                layout->addLayout(loose);
                sections << loose;
            }
            rows = loose;
        } else {
            // Frames are looked up across the whole form, not per panel, so a frame's name must be
            // unique among the panels; a repeated one would draw its controls into the earlier
            // box.
            auto *frame = qobject_cast<QGroupBox *>(m_frames.value(Key(spec.frame)));
            if (!frame) {
                QString caption;
                for (const FrameSpec &f : panel.frames)
                    if (f.name == spec.frame)
                        caption = f.caption;
                const FrameSpec *declared = nullptr;
                for (const FrameSpec &f : panel.frames)
                    if (f.name == spec.frame)
                        declared = &f;
                frame = new QGroupBox(caption, page);
                frame->setObjectName(spec.frame);
                if (declared && !declared->tag.isEmpty())
                    frame->setProperty("Tag", declared->tag);
                sections << new PanelRows(frame);
                layout->addWidget(frame);
                m_frames.insert(Key(spec.frame), frame);
                loose = nullptr;
            }
            // The cast is unchecked: the frame's layout has to be the PanelRows made along with
            // it, so no other layout may be installed on a declared frame.
            rows = static_cast<PanelRows *>(frame->layout());
        }
        QWidget *control = CreateControl(spec, page);
        m_order.append(control);
        m_controls.insert(Key(ControlKey(spec)), control);
        // A hidden control gets no row and no caption but is still filed, bound and wired like the
        // others. It leaves previous alone, so a Details button declared after it can still stand
        // beside the question before it.
        if (spec.hidden) {
            control->setVisible(false);
        } else {
            AddRow(rows, spec, control, previous);
            previous = &spec;
            if (!spec.prior.isEmpty())
                priorRows = rows;
        }
        Bind(spec, control);
        if (auto *question = qobject_cast<YesNo *>(control))
            WireAnswers(ControlKey(spec), question);
        WireDetailButton(spec, control);
        WirePriorYear(spec, control);
        WireVariousDate(control);
    }
    // The panel's prior-year pair joins the rows holding the last shown box that has a twin.
    // Without such a box it goes to the current loose block, and failing that to a new block at
    // the bottom.
    if (!panel.prior.label.isEmpty()) {
        if (!priorRows) {
            priorRows = loose ? loose : new PanelRows;
            if (!loose) {
                layout->addLayout(priorRows);
                sections << priorRows;
            }
        }
        BuildPriorPair(panel, priorRows, page);
    }
    layout->addStretch();
    // The fields of the panel's frames start at one column.
    int widest = 0;
    // Two passes, because the widest block may come last: blocks asking for 90 and 140 both end up
    // at 140.
    for (const PanelRows *rows : std::as_const(sections))
        widest = std::max(widest, rows->WidestField());
    for (PanelRows *rows : std::as_const(sections))
        rows->SetFieldColumn(widest);
    // Only now are all of the panel's controls filed. WatchQuestion passes over a name it cannot
    // find, so wiring each control as it was created would lose conditions that name a later one.
    for (const ControlSpec &spec : panel.controls)
        WireConditions(spec);
    for (const FrameSpec &frame : panel.frames)
        WireFrameConditions(frame);
    for (const auto &list : m_lists) {
        if (list->Spec().panel != panel.index)
            continue;
        for (QWidget *control : list->Widgets())
            AddControl(control);
        // textEdited comes from typing and not from setText, so showing another item's name does
        // not write it into the list. Current is negative when the list has no current item, and
        // then there is no entry to rename.
        if (auto *name = qobject_cast<QLineEdit *>(Control(list->Spec().nameBox))) {
            RepeatedList *owner = list.get();
            // The box's text as its own rules left it (a refused character
            // taken out), not the text the edit made.
            connect(name, &QLineEdit::textEdited, owner, [owner, name] {
                if (owner->Current() >= 0)
                    owner->Combo()->SetList(owner->Current(), name->text());
            });
        }
    }
}

// A caption beside its control; notes and check boxes across the width; a
// Details button that its question just above shows stands beside the
// question's Yes and No.
void DeclaredForm::AddRow(PanelRows *rows, const ControlSpec &spec, QWidget *control, const ControlSpec *previous)
{
    const int width = PreferredWidth(spec, control);
    if (spec.kind == Kind::Label || spec.kind == Kind::Check || spec.kind == Kind::Options) {
        rows->AddWide(control);
        return;
    }
    if (spec.kind == Kind::Detail && spec.label.isEmpty()) {
        // Compares with the last control that got a row. A button shown by question Q and declared
        // right after Q in the same frame shares its row; with a visible text box between them it
        // gets a row of its own.
        const bool besideQuestion = previous && previous->kind == Kind::YesNo && previous->frame == spec.frame &&
                                    spec.shownWhen.Question().compare(ControlKey(*previous), Qt::CaseInsensitive) == 0;
        if (besideQuestion)
            rows->AddBeside(control, width);
        else
            rows->AddRow(nullptr, control, width);
        return;
    }
    // A Detail button that declares a label gets one without text, filed like the others so that
    // Label can find it and words can be put in it later.
    auto *label = new QLabel(spec.kind == Kind::Detail ? QString() : spec.caption, control->parentWidget());
    label->setObjectName(LabelName(spec));
    label->setWordWrap(true);
    label->setBuddy(control);
    if (!spec.labelTag.isEmpty())
        label->setProperty("Tag", spec.labelTag);
    // Filed under the control's key, which is how SetShown hides the caption along with its
    // control, and below under the label's own name. In a control array the index is added: index
    // 2 of a label named lblAmount is filed as lblamount(2), since the bare name would be
    // overwritten by each next member.
    m_labels.insert(Key(ControlKey(spec)), label);
    if (spec.index >= 0) {
        label->setProperty("Index", spec.index);
        m_labels.insert(Key(label->objectName() + QLatin1Char('(') + QString::number(spec.index) + QLatin1Char(')')), label);
    } else {
        m_labels.insert(Key(label->objectName()), label);
    }
    rows->AddRow(label, control, width);
}

void DeclaredForm::Bind(const ControlSpec &spec, QWidget *control)
{
    // A manual control is left unbound even if it names a data control; its value is then for the
    // form's own code to load and save.
    if (spec.data.isEmpty() || spec.manual)
        return;
    Data *data = DataControl(spec.data);
    auto *box = qobject_cast<QCheckBox *>(control);
    if (data && box && spec.code) {
        // Check boxes with a code on the same data control and field are bound as one. The
        // reference reaches into the map, so the first box creates and binds the group and later
        // ones only join it: boxes with codes 1, 2 and 3 on one field make three Add calls and one
        // bind.
        BoundCheckCodes *&group = m_checkCodes[Key(spec.data + QLatin1Char('|') + spec.field)];
        if (!group) {
            group = new BoundCheckCodes(this);
            group->SetDataField(spec.field);
            data->bind(group);
        }
        group->Add(box, *spec.code);
        return;
    }
    if (data && box) {
        auto *flag = new BoundCheckFlag(box, box);
        flag->SetDataField(spec.field);
        data->bind(flag);
        return;
    }
    // Other controls are bound through the DataBindable interface; one that does not implement it
    // is left unbound without an error.
    auto *bindable = dynamic_cast<DataBindable *>(control);
    if (data && bindable)
        data->bind(bindable);
}

// Every question a control's conditions name re-applies them when it
// changes. A detail button shown by questions makes each of them refuse to
// leave its answer while the button holds data.
void DeclaredForm::WireConditions(const ControlSpec &spec)
{
    for (const When *when : {&spec.shownWhen, &spec.enabledWhen, &spec.alternateTag.when})
        for (const Condition &condition : when->Conditions())
            WatchQuestion(condition.control);
    if (spec.kind != Kind::Detail)
        return;
    for (const Condition &condition : spec.shownWhen.Conditions()) {
        auto *question = ControlAs<YesNo>(condition.control);
        if (!question)
            continue;
        // Copied into the handler, while spec is held by reference; the declaration must therefore
        // outlive the form and its controls must not move in memory.
        const auto shownAnswer = KivControls::AnswerEnums(int(condition.answer));
        // The cancel flag is set before the guarded call, so an error while checking leaves the
        // click cancelled. For a button shown on Yes, a click that finds the question at No asks
        // RefuseDetailChange, and one that finds it at Yes goes through unasked.
        connect(question, &YesNo::Click, this, [this, question, &spec, shownAnswer](bool *cancel) {
            *cancel = question->Value() != shownAnswer;
            Guarded("YesNo_Click", [&] { *cancel = *cancel && RefuseDetailChange(spec); });
        });
    }
}

void DeclaredForm::WireFrameConditions(const FrameSpec &frame)
{
    for (const Condition &condition : frame.shownWhen.Conditions())
        WatchQuestion(condition.control);
}

// Once per question: its changes re-apply the conditions naming it; a
// change the user makes also clears what it hides.
void DeclaredForm::WatchQuestion(const QString &name)
{
    // Without this test a question named by five conditions would be connected five times and
    // apply them all five times per change.
    if (m_watched.contains(Key(name)))
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(Control(name))) {
        m_watched.insert(Key(name));
        // A text change is not counted as the user's answer, so what it hides keeps its value.
        connect(edit, &QLineEdit::textChanged, this, [this, name] { QuestionChanged(name, false); });
        return;
    }
    if (auto *box = qobject_cast<QCheckBox *>(Control(name))) {
        m_watched.insert(Key(name));
        // toggled follows any change, by code too, and only shows or hides. A user's click sends
        // clicked after toggled, so QuestionChanged runs a second time and then clears what is
        // hidden.
        connect(box, &QCheckBox::toggled, this, [this, name] { QuestionChanged(name, false); });
        // A user's click on it, or on another box of its group (which unchecks it): what it hides loses its value.
        for (const QString &member : CheckGroupOf(name))
            if (auto *clicked = qobject_cast<QCheckBox *>(Control(member)))
                connect(clicked, &QCheckBox::clicked, this, [this, name] { QuestionChanged(name, true); });
        return;
    }
    // Nothing to connect: WireAnswers already listens to each Yes/No control and looks in
    // m_watched when it changes. A name that matches no control is not marked, so a later call can
    // still find it.
    if (ControlAs<YesNo>(name))
        m_watched.insert(Key(name));
}

// A change that follows the user's click on the question is the user's
// answer; any other (a row shown, a rule's value) is not.
void DeclaredForm::WireAnswers(const QString &name, YesNo *question)
{
    // Click comes first and leaves the question's name for the Change that may follow. If none
    // does, because the click was cancelled or the answer stayed the same, the timer clears the
    // name when control returns to the event loop, so a later change by code is not taken for the
    // user's.
    connect(question, &YesNo::Click, this, [this, name](bool *) {
        m_userChange = name;
        QTimer::singleShot(0, this, [this] { m_userChange.clear(); });
    });
    connect(question, &YesNo::Change, this, [this, name] {
        const bool byUser = m_userChange.compare(name, Qt::CaseInsensitive) == 0;
        // Cleared before the handlers run, so that a change they cause in the same question does
        // not count as the user's.
        m_userChange.clear();
        // Conditions come before QuestionAnswered, so an override finds the dependent controls
        // already shown or hidden. QuestionAnswered also runs for a question that no condition
        // names.
        if (m_watched.contains(Key(name)))
            QuestionChanged(name, byUser);
        if (byUser)
            Guarded("YesNo_Click", [&] { QuestionAnswered(name); });
    });
}

// The name itself comes first, followed by the other coded boxes on the same data control and
// field. A box without a code, or a name not declared, is a group of one.
QStringList DeclaredForm::CheckGroupOf(const QString &name) const
{
    QStringList names{name};
    const ControlSpec *box = m_spec.Control(name);
    if (!box || !box->code)
        return names;
    for (const ControlSpec *other : m_spec.Controls())
        if (other != box && other->code && other->data.compare(box->data, Qt::CaseInsensitive) == 0 &&
            other->field.compare(box->field, Qt::CaseInsensitive) == 0)
            names << ControlKey(*other);
    return names;
}

// A question changed: the controls it conditions follow, and an input the
// user's answer hides loses its value.
void DeclaredForm::QuestionChanged(const QString &question, bool byUser)
{
    // Picks the conditions that mention this question; Holds then judges the whole condition,
    // including its other questions. Controls that do not depend on the question are left as they
    // are.
    auto names = [&](const When &when) {
        for (const Condition &c : when.Conditions())
            if (c.control.compare(question, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (const ControlSpec *spec : m_spec.Controls()) {
        QWidget *control = Control(ControlKey(*spec));
        if (!control)
            continue;
        if (names(spec->enabledWhen))
            control->setEnabled(Holds(spec->enabledWhen, spec->data));
        if (names(spec->alternateTag.when))
            control->setProperty("Tag", Holds(spec->alternateTag.when, spec->data) ? spec->alternateTag.tag : spec->tag);
        if (!names(spec->shownWhen))
            continue;
        const bool shown = Holds(spec->shownWhen, spec->data);
        SetShown(ControlKey(*spec), shown);
        // Only a user's answer clears. Detail buttons are left out because their data is guarded
        // by RefuseDetailChange, and labels because they hold no entry.
        if (byUser && !shown && !spec->keepWhenHidden && spec->kind != Kind::Detail && spec->kind != Kind::Label)
            ClearValue(control);
    }
    // Hiding a frame clears nothing by itself; a control inside loses its value only through a
    // shownWhen of its own.
    for (const PanelSpec &panel : m_spec.panels)
        for (const FrameSpec &frame : panel.frames)
            if (names(frame.shownWhen))
                if (QWidget *box = Frame(frame.name))
                    box->setVisible(Holds(frame.shownWhen));
}

void DeclaredForm::QuestionAnswered(const QString &) {}

// True means the question must keep its answer. With a refusal text of its own, the button refuses
// whenever its status is not Blank, and a missing button never refuses; otherwise the library
// decides, given the declared name or the title of the form the button opens.
bool DeclaredForm::RefuseDetailChange(const ControlSpec &button)
{
    QWidget *control = Control(ControlKey(button));
    if (!button.refusal.isEmpty()) {
        auto *detail = qobject_cast<PicCommand *>(control);
        if (!detail || detail->DetailStatus() == KivControls::Blank)
            return false;
        MsgBox(button.refusal, vbExclamation);
        return true;
    }
    const QString name = button.refusalName.isEmpty() ? DetailForms::Title(button.opens) : button.refusalName;
    return Library().ValidateYNChange(control, name);
}

// Files a control that does not come from a ControlSpec. Its object name must be set beforehand,
// as it becomes the key, and a later control with the same name takes over the entry.
void DeclaredForm::AddControl(QWidget *control)
{
    m_order.append(control);
    m_controls.insert(Key(control->objectName()), control);
}

void DeclaredForm::ApplyConditions()
{
    // Runs first, so the conditions below are judged on the answers it leaves. Unlike
    // QuestionChanged, this pass covers all conditions at once and clears no values, which suits a
    // row that has just been loaded.
    AnswerFromValues();
    for (const ControlSpec *spec : m_spec.Controls()) {
        if (!spec->shownWhen.IsEmpty())
            SetShown(ControlKey(*spec), Holds(spec->shownWhen, spec->data));
        QWidget *control = Control(ControlKey(*spec));
        if (control && !spec->enabledWhen.IsEmpty())
            control->setEnabled(Holds(spec->enabledWhen, spec->data));
        if (control && !spec->alternateTag.when.IsEmpty())
            control->setProperty("Tag", Holds(spec->alternateTag.when, spec->data) ? spec->alternateTag.tag : spec->tag);
        // The declared caption is put back when the condition fails; otherwise the alternate one
        // would stay on from the row shown before.
        if (QLabel *label = spec->alternateCaption.when.IsEmpty() ? nullptr : Label(ControlKey(*spec)))
            label->setText(Holds(spec->alternateCaption.when, spec->data) ? spec->alternateCaption.caption : spec->caption);
    }
    for (const PanelSpec &panel : m_spec.panels)
        for (const FrameSpec &frame : panel.frames)
            if (!frame.shownWhen.IsEmpty())
                if (QWidget *box = Frame(frame.name))
                    box->setVisible(Holds(frame.shownWhen));
}

// Takes the control's key, under which the caption is filed too, so the two appear and vanish
// together; either may be missing.
void DeclaredForm::SetShown(const QString &name, bool shown)
{
    if (QWidget *control = Control(name))
        control->setVisible(shown);
    if (QLabel *label = m_labels.value(Key(name)))
        label->setVisible(shown);
}

void DeclaredForm::WireVariousDate(QWidget *control)
{
    auto *box = qobject_cast<DateBox *>(control);
    if (!box)
        return;
    // AllowVarious is read as the key comes: a form may set it after building.
    connect(box, &DateBox::KeyDown, this, [this, box](int *keyCode, int *) {
        if (box->AllowVarious())
            Guarded("Various_Check", [&] {
                if (CVarious *various = Library().Various())
                    various->Check(box, *keyCode);
            });
    });
}

void DeclaredForm::WireDetailButton(const ControlSpec &spec, QWidget *button)
{
    if (spec.kind != Kind::Detail)
        return;
    // A button that opens nothing stays Blank for good: without its Tag the
    // completion rules pass it by, so that it holds no mark down.
    if (spec.detail.opensNothing)
        button->setProperty("Tag", QString());
    // With no target declared, the click is left to the form's own code.
    if (spec.opens.isEmpty())
        return;
    connect(qobject_cast<PicCommand *>(button), &PicCommand::Click, this,
            [this, &spec, button] { Guarded("cmdDetail_Click", [&] { OpenDetail(spec, button); }); });
}

// Gathers what a detail form or sheet needs to know about where it was opened. The row is that of
// the button's own data control, else that of a list on the same panel, which also gives the item
// and its text.
OpenerContext DeclaredForm::ContextFor(const ControlSpec &button)
{
    OpenerContext context;
    context.form = this;
    context.button = &button;
    context.settings = button.detail;
    const int panel = m_spec.PanelOf(ControlKey(button));
    Data *row = DataControl(button.data);
    for (const auto &list : m_lists) {
        if (list->Spec().panel != panel)
            continue;
        context.item = list->Current();
        context.itemText = list->Combo()->Text();
        if (!row)
            row = list->DataControl();
    }
    // A detail form's button with no row or list of its own is there for the
    // item the form was opened for.
    if (!row && context.item < 0 && m_opener.form) {
        // Passes the opener's item on through nested forms: if this form was opened for item 3, a
        // form opened from here is for item 3 too. It returns before rowData is set, as there is
        // no row of its own to name.
        context.item = m_opener.item;
        context.itemText = m_opener.itemText;
        context.entity = m_opener.entity;
        context.proformaRow = m_opener.proformaRow;
        return context;
    }
    if (row)
        context.rowData = row->objectName();
    // A negative position means no current row; entity and proformaRow then keep their defaults.
    if (row && row->Recordset() && row->Recordset()->AbsolutePosition() >= 0) {
        Recordset &rs = *row->Recordset();
        if (HasField(rs, QStringLiteral("Entity")))
            context.entity = qint32(Val(FieldText(rs.value(QStringLiteral("Entity")))));
        if (HasField(rs, QStringLiteral("Proformaed"))) {
            // Null is tested before CBool, so a flag that was not set counts as no.
            const Variant proformaed = rs.value(QStringLiteral("Proformaed"));
            context.proformaRow = !proformaed.isNull() && CBool(proformaed);
        }
    }
    return context;
}

void DeclaredForm::OpenDetail(const ControlSpec &spec, QWidget *button)
{
    // A refusal here stops everything, before any edit is written to the file.
    if (!DetailOpening(spec))
        return;
    const OpenerContext context = ContextFor(spec);
    // The detail form reads the row from the file: the edits typed here go first.
    if (Data *row = DataControl(context.rowData); row && row->Recordset() && row->Recordset()->AbsolutePosition() >= 0)
        row->UpdateRecord();
    // An alternative target replaces the usual one as soon as one of its flags holds.
    QString target = spec.opens;
    if (!spec.detail.instead.opens.isEmpty())
        for (const Flag flag : spec.detail.instead.whenAny)
            if (Holds(flag))
                target = spec.detail.instead.opens;
    int status = DetailBlank;
    // A target declared as a sheet of this form opens in the shared dialog; any other name is made
    // as a detail form. If none is made, the method ends without calling DetailClosed.
    if (const SheetSpec *sheet = m_spec.Sheet(target)) {
        CGenericSS *dialog = SheetDialog();
        if (!dialog)
            RaiseObjectNotSet();
        const auto holds = [this, &context](const When &when) { return Holds(when, context.rowData); };
        QList<Variant> values;
        const QString criteria = SheetCriteria(spec, *sheet, values);
        status = OpenSheet(*dialog, *sheet, {criteria, context.itemText, holds, values}, button);
    } else {
        std::unique_ptr<DeclaredDetailForm> form = MakeDetailForm(target);
        if (!form)
            return;
        // The opener is set first, so PrepareDetail works on a form that already knows its row and
        // item.
        form->SetOpener(context);
        PrepareDetail(spec, *form);
        status = OpenDetailForm(*form, button);
    }
    // Once the last item is gone the question that shows the button goes to No, unless keepAnswer
    // is declared. This precedes DetailClosed, so an override sees the new answer.
    if (status == DetailLastItemRemoved && !spec.detail.keepAnswer)
        if (auto *question = ControlAs<YesNo>(spec.shownWhen.Question()))
            question->SetValue(KivControls::No);
    DetailClosed(spec, status);
}

// A box whose prior-year twin holds a value is coloured and shows that
// value as its tip.
void DeclaredForm::WirePriorYear(const ControlSpec &spec, QWidget *control)
{
    Data *data = DataControl(spec.data);
    if (spec.prior.isEmpty() || !data)
        return;
    // The box is the connection's context, so the connection ends with it. A prior value of 12500
    // colours the box and gives the tip 12,500; zero, Null or no current row restores the window
    // colour and removes the tip, so no mark carries over to the next row.
    connect(data, &Data::Reposition, control, [data, control, prior = spec.prior] {
        Variant value = Variant::null();
        if (data->Recordset() && data->Recordset()->AbsolutePosition() >= 0)
            value = data->Recordset()->value(prior);
        const bool marked = !value.isNull() && Val(value.toString()) != 0;
        control->setProperty("BackColor", marked ? PriorYearColor : SysColor::Ole(SysColor::Window));
        control->setToolTip(marked ? Format(value, QStringLiteral("#,###")) : QString());
    });
}

// A detail form's data control may take its source and row from the
// opener's, or numbers of the opener's row in its source, with the
// condition of the opener's parent form.
void DeclaredForm::InitializeDataControls()
{
    CClientData &clientData = ClientData();
    // Before the rows open, so the code combos have their entries when the first bound value
    // reaches them.
    FillCombos();
    for (const DataControlSpec &spec : m_spec.data) {
        Data *data = DataControl(spec.name);
        // Null when no form opened this one, when nothing is to be followed, or when the opener
        // has no data control of that name; the source's own placeholders are then used.
        Data *followed = m_opener.form && !spec.follows.isEmpty() ? m_opener.form->DataControl(spec.follows) : nullptr;
        if (followed) {
            data->setRecordSource(followed->RecordSource());
            data->setParameters(followed->Parameters());
        }
        else if (spec.source.contains(QLatin1Char('{')) || !spec.parentCriteria.isEmpty()) {
            // Bind fills this list while it makes the source, so the source and its parameters
            // must be set together, before the control is initialized.
            QList<Variant> values;
            data->setRecordSource(m_opener.Bind(spec.SourceFor(m_opener.settings.parentForm), values));
            data->setParameters(values);
        }
        clientData.InitializeDataControl(data, spec.checkRecord);
        // Covers the case where initializing left no recordset open.
        if (!data->Recordset())
            data->Refresh();
        if (followed && followed->Recordset() && data->Recordset()) {
            Recordset &rs = *data->Recordset();
            const int position = followed->Recordset()->AbsolutePosition();
            if (rs.RecordCount() > 0) {
                // A DAO recordset may count only the rows visited so far, so it goes to the end
                // before the position is compared with the count. Positions start at 0: with the
                // opener at 2 and five rows here, the third row becomes current. A position out of
                // range leaves the last row current.
                rs.MoveLast();
                if (position >= 0 && position < rs.RecordCount())
                    rs.setAbsolutePosition(position);
            }
        }
    }
}

void DeclaredForm::FillCombos()
{
    for (const ControlSpec *spec : m_spec.Controls())
        if (auto *combo = qobject_cast<BoundCodeCombo *>(Control(ControlKey(*spec))))
            combo->Fill(*spec, &ClientData());
}

// Controls stored per item ("rpt" & panel) of a detail form whose panel
// has no list of its own take the opener's item.
void DeclaredForm::LoadOpenerItemValues()
{
    for (int panel : OpenerItemPanels(m_spec))
        ClientData().LoadRptInfo(this, panel, m_opener.item);
}

// Writes under the same opener item that LoadOpenerItemValues read from, so the opener must not be
// replaced between the two.
void DeclaredForm::SaveOpenerItemValues()
{
    for (int panel : OpenerItemPanels(m_spec))
        ClientData().SaveRptInfo(this, panel, m_opener.item);
}

void DeclaredForm::SaveDataControls() { ClientData().UpdateAllDataControls(this); }

void DeclaredForm::DiscardEdits()
{
    for (Data *data : std::as_const(m_data))
        if (data->Recordset())
            data->UpdateControls();
}

QWidget *DeclaredForm::ListFocus(RepeatedList &list) const
{
    // With several items the user first chooses one, so the list gets the focus. With one or none
    // it goes to the declared box, or the name box by default.
    if (list.Count() > 1)
        return list.Combo();
    return Control(list.Spec().oneItemFocus.isEmpty() ? list.Spec().nameBox : list.Spec().oneItemFocus);
}

void DeclaredForm::ShowNotesState()
{
    // A form being loaded is not yet among the open forms its spot is found from.
    if (!isVisible())
        return;
    if (CNotes *notes = Library().Notes())
        m_notesButton->setVisible(notes->Status(this));
}

bool DeclaredForm::PanelHoldsData(int panel)
{
    // Stays empty for a panel without a list, which is not the same as a list with 0 items.
    std::optional<int> items;
    for (const auto &list : m_lists)
        if (list->Spec().panel == panel)
            items = list->Count();
    return !Library().IsPanelBlank(this, panel, items, true);
}

// Overridden to veto an opening or to prepare for it; false ends OpenDetail at once.
bool DeclaredForm::DetailOpening(const ControlSpec &) { return true; }

// An override must fill values to match the criteria it returns, since both go to the sheet
// together.
QString DeclaredForm::SheetCriteria(const ControlSpec &button, const SheetSpec &sheet, QList<Variant> &values)
{
    return ContextFor(button).Bind(sheet.criteria, values);
}

// Called for detail forms only, not sheets, after the opener is set and before the form opens.
void DeclaredForm::PrepareDetail(const ControlSpec &, DeclaredDetailForm &) {}

// Called after a sheet or a detail form has closed, with its status, once the question's answer
// has been settled.
void DeclaredForm::DetailClosed(const ControlSpec &, int) {}

void DeclaredForm::ItemShown(RepeatedList &) {}

void DeclaredForm::ItemAdded(RepeatedList &) {}

bool DeclaredForm::ItemFirstShown(RepeatedList &) { return false; }

CGenericSS *DeclaredForm::SheetDialog() { return Library().GenericSS(); }

// May return null, and OpenDetail then opens nothing. The caller owns the form, which is destroyed
// when OpenDetail leaves that branch.
std::unique_ptr<DeclaredDetailForm> DeclaredForm::MakeDetailForm(const QString &name)
{
    return DetailForms::Make(name, this);
}


} // namespace FormKit
