#include "Categories/formkit/DeclaredCategoryForm.h"

#include "Categories/formkit/DeclaredGrid.h"
#include "Categories/formkit/RepeatedList.h"
#include "Categories/protocol/Category.h"
#include "Categories/protocol/CategoryFormDuties.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/protocol/TabPictures.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/PicCommand.h"
#include "KivControls/VbKeys.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Data.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/EntryGate.h"
#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace FormKit {


DeclaredCategoryForm::DeclaredCategoryForm(const FormSpec &spec, QWidget *parent) : DeclaredForm(spec, parent)
{
    auto *layout = new QVBoxLayout(this);
    m_tabs = new TabFolder(this);
    m_tabs->setObjectName(QStringLiteral("tabCategory"));
    AddControl(m_tabs);
    layout->addWidget(NotesButton(), 0, Qt::AlignRight);
    layout->addWidget(m_tabs, 1);
    for (const PanelSpec &panel : spec.panels) {
        const int index = m_tabs->AddTab(panel.caption);
        QScrollArea *scroll = PanelView(m_tabs->Page(index));
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("page%1").arg(panel.index));
        // The view takes the page while it is empty: a page is laid out
        // when it is first shown, not for each hidden panel now.
        scroll->setWidget(content);
        BuildPanel(panel, content);
        (new QVBoxLayout(m_tabs->Page(index)))->addWidget(scroll);
    }
    for (const PanelSpec &panel : spec.panels)
        WireGate(panel);
    for (const ListSpec &list : spec.lists) {
        RepeatedList *owner = List(list.list);
        owner->Emptied = [this, panel = list.panel, owner] {
            Library().BlankPanel(this, panel);
            owner->DataControl()->Refresh();
            Shell::gCategories().SetPanelCompletion(this, panel, 0);
            m_tabs->RequestActiveTab(0);
            if (auto *gate = ControlAs<YesNo>(Spec().Panel(panel)->gate))
                gate->SetValue(KivControls::No);
        };
    }
    BuildGrids();
    connect(m_tabs, &TabFolder::TabActivate, this, &DeclaredCategoryForm::TabActivating);
    connect(m_tabs, &TabFolder::TabPageShown, this, &DeclaredCategoryForm::TabShown);
    connect(&EntryGate::Instance(), &EntryGate::FocusMoved, this, &DeclaredCategoryForm::FocusMoved);
    m_tabs->installEventFilter(this);
    // Ctrl+Page Up and Down move between the panels whatever control has the
    // focus: a list or a grid never takes them as its own keys.
    for (const auto &[key, code] : {std::pair{Qt::Key_PageUp, 33}, std::pair{Qt::Key_PageDown, 34}}) {
        auto *move = new QShortcut(QKeySequence(Qt::ControlModifier | key), this);
        move->setContext(Qt::WidgetWithChildrenShortcut);
        connect(move, &QShortcut::activated, this, [code] { Shell::CtlKeyForward(code, 2, true); });
    }
}

// The Tab key on the tabs moves into the shown panel as showing it does.
bool DeclaredCategoryForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabs && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab && m_tabs->ActiveTab() >= 0) {
        EventBoundary::Run("TabActivate", [this] { TabShown(m_tabs->ActiveTab()); });
        return true;
    }
    return DeclaredForm::eventFilter(watched, event);
}

// Closing the window moves the focus while the base classes are torn down:
// the focus watch goes first.
DeclaredCategoryForm::~DeclaredCategoryForm()
{
    disconnect(&EntryGate::Instance(), &EntryGate::FocusMoved, this, &DeclaredCategoryForm::FocusMoved);
}

QWidget *DeclaredCategoryForm::picNotes() { return NotesButton(); }

void DeclaredCategoryForm::Load()
{
    CategoryFormDuties::OnLoad(*this);
    InitializeDataControls();
    for (const ListSpec &spec : Spec().lists) {
        const int count = List(spec.list)->Fill();
        if (count > 0)
            if (auto *gate = ControlAs<YesNo>(Spec().Panel(spec.panel)->gate))
                gate->SetValue(KivControls::Yes);
    }
    MarkHeldDetailsOffLists();
    ApplyConditions();
    for (const GridSpec &spec : Spec().grids)
        if (spec.Stored())
            Grid(spec.name)->Load();
    AfterLoad();
    // The panel the form loads on (the one it was left on) shows with it:
    // the form's own steps for a shown panel (its captions) run for it too.
    if (m_tabs->ActiveTab() >= 0)
        PanelShown(m_tabs->ActiveTab());
    // The shown panel's focus control takes the focus when the shell shows
    // the form; on a list's panel its item's box (or the list, with several).
    if (const PanelSpec *spec = Spec().Panel(m_tabs->ActiveTab())) {
        QWidget *focus = Control(spec->focus);
        for (const ListSpec &list : Spec().lists)
            if (list.panel == spec->index && List(list.list)->Count() > 0)
                if (QWidget *listFocus = ListFocus(*List(list.list)))
                    focus = listFocus;
        if (focus)
            RealActiveControl = focus;
    }
}

void DeclaredCategoryForm::Activated()
{
    CategoryFormDuties::OnActivate(*this);
    ShowNotesState();
}

void DeclaredCategoryForm::UpdateData(bool refresh)
{
    BeforeSave();
    for (const GridSpec &spec : Spec().grids)
        if (spec.Stored())
            Grid(spec.name)->Save();
    if (refresh) {
        SaveDataControls();
    } else {
        for (const ListSpec &spec : Spec().lists)
            List(spec.list)->Save();
    }
    CategoryFormDuties::OnUpdateData(*this);
}

// Pending edits are kept, as a data control keeps them when its form goes.
void DeclaredCategoryForm::Unload()
{
    SaveDataControls();
    CategoryFormDuties::OnUnload(*this);
}

void DeclaredCategoryForm::TakeAnswers()
{
    SaveDataControls();
    UpdateData(false);
}

bool DeclaredCategoryForm::ShowPanel(int panel) { return m_tabs->RequestActiveTab(panel); }

void DeclaredCategoryForm::AfterLoad() {}

void DeclaredCategoryForm::PanelShown(int) {}

void DeclaredCategoryForm::BeforeSave() {}

QString DeclaredCategoryForm::GateRefusal(int panel) const
{
    if (const PanelSpec *spec = Spec().Panel(panel); spec && !spec->refusal.isEmpty())
        return spec->refusal;
    return QStringLiteral("Please go to the ") + m_tabs->TabCaption(panel) +
           QStringLiteral(" panel and delete all data before changing this answer.");
}

bool DeclaredCategoryForm::PanelInUse(int panel)
{
    return PanelHoldsData(panel) || Shell::gCategories().GetPanelCompletion(CategoryIndex(), panel) != 0;
}

void DeclaredCategoryForm::SetPanelAnswer(int panel, const QString &answer)
{
    CategoryFormDuties::OnAnswerChanged(*this, panel, answer);
}

void DeclaredCategoryForm::WireGate(const PanelSpec &panel)
{
    auto *gate = ControlAs<YesNo>(panel.gate);
    if (!gate)
        return;
    const int index = panel.index;
    connect(gate, &YesNo::Change, this, [this, gate, index] {
        SetPanelAnswer(index, gate->Text().isNull() ? QString() : gate->Text().toString());
    });
    // The completion the model holds may be a second old: the panel's own
    // controls are read too before anything is deleted.
    // An error refuses the change.
    connect(gate, &YesNo::Click, this, [this, gate, index](bool *cancel) {
        if (gate->Value() == KivControls::Yes)
            return;
        *cancel = true;
        Guarded("Gate_Click", [&] {
            if (PanelInUse(index)) {
                MsgBox(GateRefusal(index), vbExclamation);
                return;
            }
            // The lists' rows go whole or not at all (a full disk), and the
            // lists are emptied on screen only once they went.
            QList<RepeatedList *> emptied;
            Transaction whole(DBEngine::Default().Workspaces(0));
            for (const ListSpec &spec : Spec().lists)
                if (spec.panel == index && List(spec.list)->Count() > 0) {
                    List(spec.list)->DeleteCurrentRecord();
                    emptied << List(spec.list);
                }
            whole.Commit();
            for (RepeatedList *list : emptied)
                list->ClearShown();
            *cancel = false;
        });
    });
}

void DeclaredCategoryForm::TabActivating(int *target)
{
    if (!EntryGate::MayLeave(window())) {
        *target = -1;
        return;
    }
    if (*target < 0)
        return;
    // The panel being left is rated now: the completion timer rates only
    // the panel in front, so an answer given just before leaving would
    // keep the panel's old mark.
    if (const int leaving = m_tabs->ActiveTab(); leaving >= 0 && leaving != *target)
        if (const int completion = Library().GetPanelCompletion(this); completion >= 0)
            Shell::gCategories().SetPanelCompletion(this, leaving, completion);
    m_panelLeft = m_tabs->ActiveTab();
    SetTabPicture(m_tabs, *target);
}

void DeclaredCategoryForm::TabShown(int panel)
{
    // A panel whose first records cannot be stored (a full disk) is not
    // shown: the panel left is in front again.
    const int left = std::exchange(m_panelLeft, -1);
    const EventBoundary::OnFailure kept([this, left, panel, had = RealActiveControl] {
        if (left < 0 || left == panel)
            return;
        m_tabs->SetActiveTab(left);
        SetOnlyTabPictureActive(m_tabs, left);
        if (const PanelSpec *spec = Spec().Panel(left))
            m_tabs->SetHelpContextID(spec->helpId);
        RealActiveControl = had;
    });
    // The panel shown before may have been changed without this form's
    // knowing (a form loading on its remembered panel): every other tab
    // drawn active is painted inactive.
    SetOnlyTabPictureActive(m_tabs, panel);
    QWidget *declared = nullptr;
    if (const PanelSpec *spec = Spec().Panel(panel)) {
        m_tabs->SetHelpContextID(spec->helpId);
        for (const QString &name : spec->singleRows)
            ClientData().AddDataRecord(DataControl(name), true, true);
        ApplyConditions();
        declared = Control(spec->focus);
        if (declared)
            Library().SafeFocusChange(declared);
        for (const ListSpec &list : Spec().lists)
            if (list.panel == panel)
                if (QWidget *listFocus = ListPanelShown(*List(list.list)))
                    declared = listFocus;
    }
    PanelShown(panel);
    // A form not shown yet keeps the panel's first control for its showing.
    QWidget *focus = QApplication::focusWidget();
    RealActiveControl = focus && isAncestorOf(focus) ? focus : declared;
    ShowNotesState();
}

// A list panel shown: an empty list gets its first item, a single item
// its name box the focus, several items the list. Returns the control
// meant to have the focus.
QWidget *DeclaredCategoryForm::ListPanelShown(RepeatedList &list)
{
    if (list.Count() == 0) {
        list.Add();
        return Control(list.Spec().nameBox);
    }
    QWidget *focus = ListFocus(list);
    if (focus)
        Library().SafeFocusChange(focus);
    return focus;
}

int DeclaredCategoryForm::ShownPanel() const { return m_tabs->ActiveTab(); }

// The focus came to a control of the form (a move the entry gate let stand).
void DeclaredCategoryForm::FocusMoved(QWidget *, QWidget *now)
{
    if (!now || !isAncestorOf(now))
        return;
    RealActiveControl = now;
}

void DeclaredCategoryForm::keyPressEvent(QKeyEvent *event)
{
    Shell::CtlKeyForward(VbKeyCode(event), VbShiftState(event), true);
    DeclaredForm::keyPressEvent(event);
}

} // namespace FormKit
