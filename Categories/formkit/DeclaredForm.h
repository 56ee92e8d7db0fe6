#pragma once

#include "Categories/formkit/FormSpec.h"
#include "Categories/formkit/OpenerContext.h"
#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/FormControls.h"
#include "platform/ui/EventBoundary.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

#include <memory>
#include <vector>

class BoundCheckCodes;
class CClientData;
class CGenericSS;
class Data;
class QLabel;
class QScrollArea;
class PicCommand;
class QVBoxLayout;
class Utilities;
class YesNo;

namespace FormKit {

class RepeatedList;
class DeclaredDetailForm;
class DeclaredGrid;
class PanelRows;

// A form built from its declaration: the widgets of every panel, in
// declaration order, with their captions, frames and bindings, and the
// behaviours every form shares: "shown when" controls, detail buttons that
// open their detail forms and take their status back, repeated-item lists,
// prior-year marks. A form's own class derives from DeclaredCategoryForm or
// DeclaredDetailForm and overrides the hooks below for its special rules.
class DeclaredForm : public QWidget, public IFormControls {
    Q_OBJECT

public:
    explicit DeclaredForm(const FormSpec &spec, QWidget *parent = nullptr);
    ~DeclaredForm() override;

    const FormSpec &Spec() const { return m_spec; }

    // A control by its declared name (any case; an array's member as
    // "sicrWages(3)"); null when there is none.
    QWidget *Control(const QString &name) const;
    template <typename T>
    T *ControlAs(const QString &name) const
    {
        return qobject_cast<T *>(Control(name));
    }
    // The caption label of a control (or a label control by its own name).
    QLabel *Label(const QString &name) const;
    QWidget *Frame(const QString &name) const;
    // The part of a panel its declaration leaves to the form's class
    // (`handMade`); null when the panel has none.
    QWidget *HandMade(int panel) const { return m_handMade.value(panel); }
    Data *DataControl(const QString &name) const;
    RepeatedList *List(const QString &name) const;
    // A declared grid by its name; null when there is none.
    DeclaredGrid *Grid(const QString &name) const;
    // Every control in the order the form made them.
    QList<QWidget *> Controls() const override { return m_order; }

    // Runs what a user's action asks, named as the member that handles it
    // (EventBoundary::Run): an error is reported in the library's error
    // prompt, titled with the member's name; a store that failed (a full
    // disk) ends the event's handling, told where its event entered.
    template <typename Action>
    static void Guarded(const char *member, Action &&action)
    {
        EventBoundary::Run(member, [&] {
            GuardedSteps guard(QString::fromLatin1(member));
            guard(1, std::forward<Action>(action));
        });
    }

    // The client data store of the open file and the library's root object.
    static CClientData &ClientData();
    static Utilities &Library();

    // True when the panel's inputs, or its list, hold data (notes aside).
    // Read from the controls themselves, so a value typed a moment ago counts.
    bool PanelHoldsData(int panel);

    // A list selected another item; the form's own class may act on it.
    void ListItemShown(RepeatedList &list) { ItemShown(list); }
    void ListItemAdded(RepeatedList &list) { ItemAdded(list); }
    bool ListItemFirstShown(RepeatedList &list) { return ItemFirstShown(list); }

    // A control the form made at run time joins the form's controls.
    void AddControl(QWidget *control);

    // The notes button: shown while the form's spot has a note (checked once
    // the form shows); a click opens the note (without a currency).
    PicCommand *NotesButton() const { return m_notesButton; }
    void ShowNotesState();

    // Makes every control and frame follow its conditions: shown (with its
    // caption) and enabled while they hold; first, a value found under an
    // unanswered question (answersQuestion) answers it.
    void ApplyConditions();
    // Shows or hides a control with its caption label.
    void SetShown(const QString &name, bool shown);
    // True when every condition holds; a row's fact reads `dataControl`.
    bool Holds(const When &when, const QString &dataControl = {}) const;
    // Shows a panel's prior-year caption pair while a box of the panel
    // marks a prior-year value of its row (run whenever its rows move; a
    // form's own rule may set the pair's visibility after it).
    void ShowPriorPair(int panel);
    // True when a box of the panel marks a prior-year value of its row.
    bool MarksPriorYear(int panel) const;
    // True when a box of the panel has a prior-year value on its pro forma
    // ([Proformaed]) row, a value of 0 counting too.
    bool HoldsPriorYear(int panel) const;
    // Detail buttons of the panel whose `held` rows or fields exist (for
    // the list's current row) show Partial and answer their question: the
    // rules checked at an item's first showing, or the others. True when
    // the panel declares such rules; `marked` is set when a button was marked.
    bool MarkHeldDetails(int panel, const RepeatedList *list = nullptr, bool firstShowing = false,
                         bool *marked = nullptr);
    // The same for the buttons of every panel without a list, as the form
    // loads; true when a button was marked.
    bool MarkHeldDetailsOffLists();
    // The prior-year value of a box with a prior-year twin, "#,###"; empty
    // when it holds none (or 0).
    QString PriorYearText(const ControlSpec &box) const;
    // Empties a control's value as the user would (a yes/no goes to Neither).
    static void ClearValue(QWidget *control);

    // The opener of a detail form (empty for a category form).
    const OpenerContext &Opener() const { return m_opener; }
    void SetOpener(const OpenerContext &opener) { m_opener = opener; }
    // What a detail button hands the form it opens.
    OpenerContext ContextFor(const ControlSpec &button);

protected:
    // Builds the widgets of one panel into the page (its layout is made here).
    void BuildPanel(const PanelSpec &panel, QWidget *page);
    // As the form first shows (its class's own parts built too), Tab goes
    // through each panel in the order its controls stand.
    void showEvent(QShowEvent *event) override;
    // Builds the declared grids into their panels' hand-made parts (after
    // the form's own buttons, so that they follow them in creation order).
    void BuildGrids();
    // The scrolling view a panel's page is shown in: no frame, the page as
    // wide as the view, and no focus of its own (typing starts in the panel).
    static QScrollArea *PanelView(QWidget *parent);
    // Makes each data control's record source ready on the open file, in
    // declaration order, with the first row where CheckRecord asks for it.
    void InitializeDataControls();
    // Saves the pending edits of every data control.
    void SaveDataControls();
    // Reloads every data control's controls from its row, dropping edits.
    void DiscardEdits();
    // Where typing starts in a list's panel: with one item its
    // `oneItemFocus` (else its name box), with several the list itself.
    QWidget *ListFocus(RepeatedList &list) const;

    // Hooks of the form's own class.
    // A detail button was pressed: false stops the opening.
    virtual bool DetailOpening(const ControlSpec &button);
    // The condition on the rows a sheet shows (usually the parent row's
    // entity), its "?" marks' values in values: the sheet's own criteria
    // with the button's opener values bound, unless the form says otherwise.
    virtual QString SheetCriteria(const ControlSpec &button, const SheetSpec &sheet, QList<Variant> &values);
    // The detail form is made: set what it needs before it shows.
    virtual void PrepareDetail(const ControlSpec &button, DeclaredDetailForm &form);
    // The detail form closed and handed back status.
    virtual void DetailClosed(const ControlSpec &button, int status);
    // A repeated-item list selected another item (after its values loaded).
    virtual void ItemShown(RepeatedList &list);
    // A new row of the list has its number and declared values, before it
    // is saved: set further fields on the data control's recordset.
    virtual void ItemAdded(RepeatedList &list);
    // An item shown for the first time (an imported row, [Flag] not yet
    // set): answer its questions. True when the form set the detail
    // buttons itself; the list then marks the row visited and saves its
    // per-item values either way.
    virtual bool ItemFirstShown(RepeatedList &list);

    // A question whose Yes shows a detail button turns away from Yes: True
    // (after its message) refuses it while the button holds data.
    virtual bool RefuseDetailChange(const ControlSpec &button);
    // The user answered a question (a click the form took), after its value
    // changed; never for a value a row being shown or a rule sets.
    virtual void QuestionAnswered(const QString &question);

    // The form's detail forms, made by name (null when none is supplied).
    virtual std::unique_ptr<DeclaredDetailForm> MakeDetailForm(const QString &name);

    // The spreadsheet dialog sheets are shown in (the library's).
    virtual CGenericSS *SheetDialog();
    // The panel shown now (its notes' currency choice).
    virtual int ShownPanel() const { return 0; }
    // Fills the combos whose entries come from the file (owners, queries).
    void FillCombos();
    // The stored values of controls kept per item of the opener's list.
    void LoadOpenerItemValues();
    void SaveOpenerItemValues();

private:
    void AddRow(PanelRows *rows, const ControlSpec &spec, QWidget *control, const ControlSpec *previous);
    void Bind(const ControlSpec &spec, QWidget *control);
    void WireConditions(const ControlSpec &spec);
    // Inputs with answersQuestion holding a value answer their unanswered questions.
    void AnswerFromValues();
    void WireFrameConditions(const FrameSpec &frame);
    void WatchQuestion(const QString &name);
    // A question's changes: the user's answers and the values shown or set.
    void WireAnswers(const QString &name, YesNo *question);
    // A check box and the others keeping the same field as a code.
    QStringList CheckGroupOf(const QString &name) const;
    void QuestionChanged(const QString &question, bool byUser);
    bool HoldsFlag(const Condition &condition, const QString &dataControl) const;
    void WireDetailButton(const ControlSpec &spec, QWidget *button);
    void WirePriorYear(const ControlSpec &spec, QWidget *control);
    // V in a date box that takes the various date enters it.
    void WireVariousDate(QWidget *control);
    void BuildPriorPair(const PanelSpec &panel, PanelRows *rows, QWidget *page);
    void PriorFocusChanged(QWidget *old, QWidget *now);
    bool HeldRowsExist(const ControlSpec &button, const RepeatedList *list);
    void OpenDetail(const ControlSpec &spec, QWidget *button);

    const FormSpec &m_spec;
    PicCommand *m_notesButton = nullptr;
    QList<QWidget *> m_order;
    QHash<QString, QWidget *> m_controls; // lower-case name
    QHash<QString, QLabel *> m_labels;
    QHash<QString, QWidget *> m_frames;
    QHash<QString, Data *> m_data;
    QHash<int, QWidget *> m_handMade; // by panel
    QList<QWidget *> m_pages;         // the panels' pages
    bool m_tabsOrdered = false;
    // Boxes with a prior-year twin on a panel with a caption pair, and the
    // pair's value label.
    QHash<QWidget *, std::pair<const ControlSpec *, QLabel *>> m_priorBoxes;
    QHash<QString, BoundCheckCodes *> m_checkCodes; // by data control and field, lower case
    std::vector<std::unique_ptr<RepeatedList>> m_lists;
    QList<DeclaredGrid *> m_grids; // children of the form
    OpenerContext m_opener;
    QSet<QString> m_watched;  // questions whose changes re-apply conditions
    QString m_userChange;     // the question the user is answering
};

} // namespace FormKit
