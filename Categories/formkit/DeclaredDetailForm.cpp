#include "Categories/formkit/DeclaredDetailForm.h"

#include "Categories/protocol/ShellState.h"
#include "KivControls/ChkCombo.h"
#include "KivControls/KivControl.h"
#include "KivControls/PicCommand.h"
#include "KivControls/VbKeys.h"
#include "KivControls/YesNo.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/StoredControls.h"
#include "PLGlobal/clientdata/Utility.h"
#include "PLGlobal/utilities/CNotes.h"
#include "PLGlobal/utilities/FormsCollection.h"
#include "PLGlobal/clientdata/Resources.h"
#include "PLGlobal/utilities/Utilities.h"
#include "platform/dao/Data.h"
#include "platform/dao/DataBindable.h"
#include "platform/ui/EntryGate.h"
#include "platform/spread/Spread.h"

#include "Categories/formkit/DeclaredGrid.h"
#include "Categories/formkit/RepeatedList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace FormKit {


DeclaredDetailForm::DeclaredDetailForm(const FormSpec &spec, QWidget *parent) : DeclaredForm(spec, parent)
{
    setWindowFlags(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_notesRow = new QHBoxLayout;
    m_notesRow->addStretch();
    m_notesRow->addWidget(NotesButton());
    layout->addLayout(m_notesRow);
    m_scroll = PanelView(this);
    m_page = new QWidget(this);
    if (!spec.panels.empty())
        BuildPanel(spec.panels.front(), m_page);
    m_scroll->setWidget(m_page);
    m_page->installEventFilter(this);
    layout->addWidget(m_scroll, 1);
    auto *buttons = new QHBoxLayout;
    m_tools = new QPushButton(QStringLiteral("Tools"), this);
    m_tools->setObjectName(QStringLiteral("cmdTools"));
    buttons->addWidget(m_tools);
    AddControl(m_tools);
    if (!spec.completionPicture.isEmpty()) {
        // As large as its widest picture, so that nothing moves as it shows.
        auto *picture = new QLabel(this);
        picture->setObjectName(spec.completionPicture);
        picture->setFixedSize(Resources::Picture(Resources::AllRecordsComplete).deviceIndependentSize().toSize()
                                  .expandedTo(QSize(128, 16)));
        buttons->addWidget(picture);
    }
    buttons->addStretch();
    if (spec.ok.closeOnly) {
        m_ok = new QPushButton(QStringLiteral("Close"), this);
        m_ok->setObjectName(QStringLiteral("cmdClose"));
    } else {
        m_ok = new QPushButton(QStringLiteral("OK"), this);
        m_ok->setObjectName(QStringLiteral("cmdOK"));
    }
    m_ok->setDefault(true);
    // OK checks the entry (a box or a grid's cell) itself; Cancel keeps nothing.
    EntryGate::JudgesEntryItself(m_ok);
    buttons->addWidget(m_ok);
    AddControl(m_ok);
    if (!spec.ok.closeOnly) {
        m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
        m_cancel->setObjectName(QStringLiteral("cmdCancel"));
        EntryGate::JudgesEntryItself(m_cancel);
        OpenedEdits::CancelKeepsTheFocus(m_cancel);
        buttons->addWidget(m_cancel);
        AddControl(m_cancel);
        connect(m_cancel, &QPushButton::clicked, this, [this] { Guarded("cmdCancel_Click", [this] { Cancel(); }); });
    }
    layout->addLayout(buttons);
    BuildGrids();
    connect(m_ok, &QPushButton::clicked, this, [this] { Guarded("cmdOK_Click", [this] { OK(); }); });
    connect(m_tools, &QPushButton::clicked, this, [this] { ShowToolsMenu(m_tools->mapToGlobal(QPoint(0, m_tools->height()))); });
    // The last item of a list removed: the rows declared to go with it go,
    // and the form hands back -1 and closes.
    for (const ListSpec &list : spec.lists)
        List(list.list)->Emptied = [this, takes = list.onDetailForm.lastItemTakes] {
            for (const QString &data : takes)
                ClientData().DeleteDataRecord(DataControl(data));
            HandBackStatus(DetailLastItemRemoved);
            m_closing = true;
            close();
        };
}

void DeclaredDetailForm::ShowToolsMenu(const QPoint &at) { Shell::PopupToolsMenu(at); }

// A release of the right button on the form shows the Tools menu.
void DeclaredDetailForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        ShowToolsMenu(event->globalPosition().toPoint());
        return;
    }
    DeclaredForm::mouseReleaseEvent(event);
}

void DeclaredDetailForm::ShowName(const QString &name)
{
    const QString title = Opener().settings.title.isEmpty() ? Spec().caption : Opener().settings.title;
    setWindowTitle(WithName(title, name));
    for (const ControlSpec *spec : Spec().Controls())
        if (spec->caption.contains(QLatin1String("%1")))
            if (QLabel *label = Label(ControlKey(*spec)))
                label->setText(WithName(spec->caption, name));
    for (const PanelSpec &panel : Spec().panels)
        for (const FrameSpec &frame : panel.frames)
            if (frame.caption.contains(QLatin1String("%1")))
                if (auto *box = qobject_cast<QGroupBox *>(Frame(frame.name)))
                    box->setTitle(WithName(frame.caption, name));
}

DetailForm::HandBack DeclaredDetailForm::HandBackKind() const
{
    return Spec().handBack.value_or(HandBack::PublicStatus);
}

QWidget *DeclaredDetailForm::picNotes() { return NotesButton(); }

QWidget *DeclaredDetailForm::cmdTools() { return m_tools; }

void DeclaredDetailForm::Display()
{
    Load();
    // Held rows are marked once the form's class has loaded too (its row
    // moved, its values read), and the controls follow the answers given.
    if (MarkHeldDetailsOffLists())
        ApplyConditions();
    QEventLoop loop;
    m_loop = &loop;
    m_closing = false;
    FormsCollection *forms = Shell::gFormsCollection();
    if (forms)
        forms->Add(this);
    FitToScreen();
    // Every detail form opens in the middle of the screen's free area, whole.
    Utility::CenterFormInWorkArea(this);
    show();
    // The form takes the keyboard as it opens (a window manager may not give
    // it), typing starting in its declared first control or its list's.
    activateWindow();
    if (QWidget *start = StartingControl())
        Library().SafeFocusChange(start);
    ShowNotesState();
    m_opened.Take();
    loop.exec();
    m_loop = nullptr;
    hide(); // the window it was opened from takes the keyboard back (KeyboardHandBack)
    if (forms)
        forms->Remove(this);
}

QWidget *DeclaredDetailForm::StartingControl()
{
    QWidget *start = nullptr;
    if (const PanelSpec *panel = Spec().Panel(0))
        start = Control(panel->focus);
    for (const ListSpec &list : Spec().lists)
        if (list.panel == 0 && List(list.list)->Count() > 0)
            if (QWidget *listFocus = ListFocus(*List(list.list)))
                start = listFocus;
    // Else the page's first shown control that takes the keyboard, also one
    // the form's class made (a grid built after the form's buttons).
    const auto takesKeys = [this](const QWidget *control) {
        const QWidget *target = control->focusProxy() ? control->focusProxy() : control;
        return m_page->isAncestorOf(control) && control->isVisibleTo(this) && control->isEnabled() &&
               (target->focusPolicy() & Qt::TabFocus);
    };
    for (QWidget *control : Controls())
        if (!start && takesKeys(control))
            start = control;
    return start;
}

// As wide as the panel wants and as high as its rows need at that width,
// within the screen's work area; beyond that the panel scrolls.
void DeclaredDetailForm::FitToScreen()
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect room = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
    // Parts the form's class built or changed after its layouts first
    // measured them (a hand-made grid) are measured afresh.
    for (QWidget *part : findChildren<QWidget *>())
        part->updateGeometry();
    layout()->activate();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    // The panel's view fills the window's width within its layout's margins
    // (measured so before the window was ever laid out at its width).
    const QMargins margins = layout()->contentsMargins();
    const int chromeWidth = margins.left() + margins.right() + m_scroll->frameWidth() * 2;
    const int width = std::min(m_page->sizeHint().width() + chromeWidth + scrollBar, room.width() * 9 / 10);
    const int chromeHeight = layout()->sizeHint().height() - m_scroll->sizeHint().height();
    const int pageHeight = PageHeight(width - chromeWidth);
    m_fittedPageWidth = width - chromeWidth;
    m_fittedPageHeight = pageHeight;
    const int frameHeight = frameGeometry().height() - geometry().height();
    const int roomHeight = room.height() * 9 / 10 - frameHeight;
    const int height = std::min(chromeHeight + pageHeight, roomHeight);
    // A page the window holds whole shows no scroll bar (the view would keep
    // one it needed while the window was still being fitted).
    const bool whole = chromeHeight + pageHeight <= roomHeight &&
                       m_page->minimumSizeHint().width() <= width - chromeWidth;
    m_scroll->setVerticalScrollBarPolicy(whole ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // A form placed before it shows (centred as it loads) keeps its centre;
    // one on screen keeps its corner. Either stays within the free area.
    const QSize before = isVisible() || testAttribute(Qt::WA_Resized) ? frameGeometry().size() : sizeHint();
    const QPoint centre = pos() + QPoint(before.width() / 2, before.height() / 2);
    resize(width, height);
    if (!isVisible())
        move(centre - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    Utility::KeepOnScreen(this);
}

void DeclaredDetailForm::PlaceNotesIn(QBoxLayout &row)
{
    if (row.indexOf(NotesButton()) >= 0)
        return;
    // Its own row, left with its stretch alone, takes no room.
    m_notesRow->removeWidget(NotesButton());
    row.addWidget(NotesButton());
}

// Rows shown or hidden while the form is open (a follow-up question, a
// "check if complete" box) fit the window to them again.
bool DeclaredDetailForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::LayoutRequest && isVisible() && !m_refitPending &&
        PageHeight(m_fittedPageWidth) != m_fittedPageHeight) {
        m_refitPending = true;
        QTimer::singleShot(0, this, [this] {
            m_refitPending = false;
            if (isVisible())
                FitToScreen();
        });
    }
    return DeclaredForm::eventFilter(watched, event);
}

// The height the page's shown rows need at that width (a page of
// fixed-height parts, such as a hand-made grid, has no height for width).
int DeclaredDetailForm::PageHeight(int width) const
{
    return m_page->hasHeightForWidth() ? m_page->heightForWidth(width) : m_page->sizeHint().height();
}

// The opener's settings, data controls, lists, values kept per item of the
// opener's list, the name in the captions, the complete box, conditions.
void DeclaredDetailForm::Load()
{
    const OpenSettings &settings = Opener().settings;
    if (settings.detailNumber)
        NotesButton()->SetTag(QString::number(settings.detailNumber));
    if (settings.helpId)
        setProperty("HelpContextID", settings.helpId);
    InitializeDataControls();
    if (KeepsFormValues())
        ClientData().LoadCmpYNStatus(this);
    // A list that would open empty gets its first item, unless the form
    // adds its items itself.
    for (const ListSpec &list : Spec().lists)
        if (List(list.list)->Fill() == 0 && !list.onDetailForm.opensEmpty)
            List(list.list)->Add();
    if (Opener().item >= 0)
        LoadOpenerItemValues();
    if (Opener().button)
        ShowName(Opener().itemText);
    if (auto *box = qobject_cast<QCheckBox *>(Control(Spec().completeBox)))
        box->setChecked(DetailStatus() == DetailComplete);
    LoadGridRow();
    for (const GridSpec &spec : Spec().grids) {
        DeclaredGrid *grid = Grid(spec.name);
        if (spec.Stored())
            grid->Load();
        if (grid->CompleteBox())
            grid->CompleteBox()->setChecked(DetailStatus() == DetailComplete);
    }
    ApplyConditions();
}

bool DeclaredDetailForm::LeftBlank()
{
    std::optional<int> items;
    for (const ListSpec &list : Spec().lists)
        if (list.onDetailForm.closeCountsItems)
            items = List(list.list)->Count();
    if (!Library().IsPanelBlank(this, 0, items))
        return false;
    if (!Spec().priorYear.notBlank)
        return true;
    return !(Spec().priorYear.zeroCounts ? HoldsPriorYear(0) : MarksPriorYear(0));
}

int DeclaredDetailForm::CloseStatus()
{
    // A form of grids alone: blank without data or a note, complete when ticked.
    if (!Spec().grids.empty() && Spec().data.empty() && Spec().lists.empty()) {
        bool held = false;
        bool ticked = false;
        for (const GridSpec &spec : Spec().grids) {
            DeclaredGrid *grid = Grid(spec.name);
            held = held || (grid->Shown() && grid->HoldsData());
            ticked = ticked || (grid->CompleteBox() && grid->CompleteBox()->isChecked());
        }
        CNotes *notes = Library().Notes();
        if (!held && !(notes && notes->Status(this)))
            return DetailBlank;
        return ticked ? DetailComplete : DetailPartial;
    }
    const bool blank = LeftBlank();
    if (auto *box = qobject_cast<QCheckBox *>(Control(Spec().completeBox)))
        return box->isChecked() ? int(DetailComplete) : blank ? int(DetailBlank) : int(DetailPartial);
    return DetailCloseStatus(blank, Library().IsComplete(this));
}

// Values kept once per form ("*") live in [Cmp/YN] under the form's Tag.
bool DeclaredDetailForm::KeepsFormValues() const
{
    for (const ControlSpec *control : Spec().Controls())
        if (control->field == QLatin1String("*"))
            return true;
    return false;
}

bool DeclaredDetailForm::OkAllowed() { return true; }

void DeclaredDetailForm::Saved(int) {}

void DeclaredDetailForm::Accepted(int) {}

void DeclaredDetailForm::Cancelled() {}

bool DeclaredDetailForm::OwnsRows() const
{
    for (const DataControlSpec &data : Spec().data)
        if (data.checkRecord || data.blankDeletesRow)
            return true;
    return false;
}

bool DeclaredDetailForm::DeletesBlankItem() const
{
    for (const ListSpec &list : Spec().lists)
        if (list.onDetailForm.blankDeletesRow)
            return true;
    return false;
}

void DeclaredDetailForm::DeleteOwnRows()
{
    for (const DataControlSpec &spec : Spec().data)
        if (spec.checkRecord || spec.blankDeletesRow)
            ClientData().DeleteDataRecord(DataControl(spec.name));
    for (const ListSpec &spec : Spec().lists) {
        RepeatedList *list = List(spec.list);
        if (!spec.onDetailForm.blankDeletesRow || list->Current() < 0)
            continue;
        ClientData().DeleteRptInfo(this, spec.panel, list->Current());
        ClientData().DeleteDataRecord(list->DataControl());
    }
}

void DeclaredDetailForm::OK()
{
    // The entry the client left for OK (a grid's cell or a box) is checked
    // first: a refused one is never stored, nor does it make the form read
    // blank; the form stays.
    if (!EntryGate::MayLeave(this))
        return;
    for (const QString &name : Spec().ok.checks)
        if (!EntryGate::MayLeaveEntry(Control(name)))
            return;
    if (!OkAllowed())
        return;
    const int status = CloseStatus();
    // What cannot be stored (a full disk) keeps the form open with it.
    Store(status);
    Accepted(status);
    HandBackStatus(status);
    m_closing = true;
    close();
}

void DeclaredDetailForm::Store(int status)
{
    if (status == DetailBlank && (OwnsRows() || DeletesBlankItem())) {
        DeleteOwnRows();
        SaveGrids(status);
    } else {
        for (const ListSpec &list : Spec().lists)
            List(list.list)->Save();
        SaveDataControls();
        if (Opener().item >= 0)
            SaveOpenerItemValues();
        for (const ListSpec &list : Spec().lists)
            if (list.onDetailForm.closeSavesItem)
                SaveClosedItem(*List(list.list), status);
        SaveGrids(status);
        Saved(status);
    }
    SaveGridRow();
    if (KeepsFormValues())
        ClientData().SaveCmpYNStatus(this);
}

void DeclaredDetailForm::SaveClosedItem(RepeatedList &list, int status)
{
    Data *data = list.DataControl();
    if (status != DetailBlank)
        ClientData().UpdateRptCompletion(list.Combo(), data);
    else if (data && data->Recordset() && data->Recordset()->AbsolutePosition() >= 0)
        list.DeleteCurrentRow();
}

void DeclaredDetailForm::SaveGrids(int status)
{
    for (const GridSpec &spec : Spec().grids) {
        DeclaredGrid *grid = Grid(spec.name);
        if (!spec.Stored() || !grid->Shown())
            continue;
        if (status == DetailBlank)
            grid->Clear();
        grid->Save();
    }
}

QStringList DeclaredDetailForm::HeldEdits() const
{
    QStringList held;
    for (const GridSpec &spec : Spec().grids)
        if (DeclaredGrid *grid = Grid(spec.name))
            held << OpenedEdits::GridText(*grid->Grid());
    for (QWidget *widget : findChildren<QWidget *>())
        if (const auto *bound = dynamic_cast<const DataBindable *>(widget))
            held << OpenedEdits::EditedText(*bound);
    if (m_rowGrid)
        for (const ControlSpec *spec : Spec().Controls())
            if (QWidget *control = spec->rowColumn > 0 ? Control(ControlKey(*spec)) : nullptr)
                held << RowCellText(control);
    return held;
}

// Changes made since the form opened are thrown away only once the client
// says so.
void DeclaredDetailForm::Cancel()
{
    if (!m_opened.MayDiscard(windowTitle()))
        return;
    DiscardEdits();
    if (OwnsRows() && Library().IsPanelBlank(this, 0))
        DeleteOwnRows();
    if (KeepsFormValues())
        ClientData().SaveCmpYNStatus(this);
    Cancelled();
    m_closing = true;
    close();
}

// A form writing its opener's button writes Blank for -1 (the last item
// removed) and keeps the -1 for the opener to read.
void DeclaredDetailForm::HandBackStatus(int status)
{
    if (HandBackKind() == HandBack::WritesOpenerButton && OpenerButton)
        StoredControls::SetValue(OpenerButton, Variant(status == DetailLastItemRemoved ? int(DetailBlank) : status));
    SetDetailStatus(status);
}

// Enter in a box, a list (a list of items too) or an answer presses the
// default button (OK); buttons, grids and detail buttons keep it.
bool DeclaredDetailForm::EnterPressesOk(const QWidget *focused) const
{
    if (!focused || !isAncestorOf(focused))
        return false;
    for (const QWidget *w = focused; w && w != this; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const PicCommand *>(w))
            return false;
    return qobject_cast<const QLineEdit *>(focused) || qobject_cast<const QComboBox *>(focused) ||
           qobject_cast<const ChkCombo *>(focused) || qobject_cast<const YesNo *>(focused) || qobject_cast<const QCheckBox *>(focused) ||
           qobject_cast<const QRadioButton *>(focused);
}

void DeclaredDetailForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && m_ok->isEnabled() &&
        EnterPressesOk(QApplication::focusWidget())) {
        event->accept();
        // As a click on it: the focus leaves the box for the button first.
        m_ok->setFocus(Qt::OtherFocusReason);
        m_ok->click();
        return;
    }
    // Esc is Cancel, as on every dialog; on a form with only Close, Close
    // (Esc right after a box's refusal puts back what the box held: the gate's).
    QPushButton *escape = m_cancel ? m_cancel : m_ok;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && escape->isEnabled()) {
        event->accept();
        escape->click();
        return;
    }
    Shell::CtlKeyForward(VbKeyCode(event), VbShiftState(event), false);
    DeclaredForm::keyPressEvent(event);
}

// Closing the window is Cancel, or Close on a form with only Close (which
// its rules may refuse: the window stays). Their own close() from within
// this event is ignored, so the event itself closes the window.
void DeclaredDetailForm::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        if (m_cancel)
            Cancel();
        else
            m_ok->click();
    }
    if (!m_closing) {
        event->ignore();
        return;
    }
    if (m_loop)
        m_loop->quit();
    event->accept();
}

} // namespace FormKit
