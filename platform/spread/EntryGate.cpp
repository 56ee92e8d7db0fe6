/*
 * Judges every move of the focus out of a grid or box, and the queries made before a command,
 * through one method, Refuses. FocusChanged maps the old and new widgets to entries with EntryOf;
 * a refused move returns the focus and mutes the mouse on the target, one that stands updates the
 * window's active entry and emits FocusMoved. All state sits in the single instance. m_refused and
 * m_ignored decide whether the application-wide event filter is needed, so each assignment to
 * either must be followed by Watch.
 */
#include "platform/spread/EntryGate.h"

#include "platform/spread/Spread.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace {

bool Holds(const QWidget *outer, const QWidget *widget)
{
    return outer && widget && (outer == widget || outer->isAncestorOf(widget));
}

QSet<const QObject *> &OwnJudges()
{
    static QSet<const QObject *> judges;
    return judges;
}

} // namespace

EntryGate &EntryGate::Instance()
{
    // A QPointer, so that a gate deleted together with its parent qApp reads as null and the next
    // call makes a new one.
    static QPointer<EntryGate> gate;
    if (!gate)
        gate = new EntryGate(qApp);
    return *gate;
}

EntryGate::EntryGate(QObject *parent) : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &EntryGate::FocusChanged);
}

void EntryGate::JudgesEntryItself(QWidget *control)
{
    OwnJudges().insert(control);
    // With a filter on the control itself, its FocusIn reaches eventFilter even while Watch keeps
    // the application-wide filter off.
    control->installEventFilter(&Instance());
    // The address must leave the set, or a later widget allocated at the same place would count as
    // marked.
    QObject::connect(control, &QObject::destroyed, [](QObject *gone) { OwnJudges().remove(gone); });
}

bool EntryGate::JudgesEntry(const QWidget *control) { return OwnJudges().contains(control); }

void EntryGate::JudgeBoxes(QWidget *part, std::function<QWidget *(QWidget *)> boxOf,
                           std::function<Refusal(QWidget *)> judge, std::function<bool(QWidget *)> putBack)
{
    QList<BoxJudge> &boxes = Instance().m_boxes;
    // Registering a part again replaces its judge; entries whose part was destroyed are dropped on
    // the way.
    boxes.removeIf([part](const BoxJudge &judge) { return !judge.part || judge.part == part; });
    boxes.append({part, std::move(boxOf), std::move(judge), std::move(putBack)});
}

const EntryGate::BoxJudge *EntryGate::JudgeOf(const QWidget *widget) const
{
    const BoxJudge *innermost = nullptr;
    // With nested parts, a match replaces the one held only when it lies inside it, so the order
    // of registration does not matter.
    for (const BoxJudge &judge : m_boxes)
        if (Holds(judge.part, widget) && (!innermost || innermost->part->isAncestorOf(judge.part)))
            innermost = &judge;
    return innermost;
}

QWidget *EntryGate::EntryOf(QWidget *widget) const
{
    if (!widget)
        return nullptr;
    if (Spread *grid = Spread::Holding(widget))
        return grid;
    const BoxJudge *judge = JudgeOf(widget);
    return judge ? judge->boxOf(widget) : nullptr;
}

// The window's own focus first, whether or not the window system has made
// the window active yet.
QWidget *EntryGate::ActiveEntry(const QWidget *window)
{
    const EntryGate &gate = Instance();
    QWidget *entry = window ? gate.EntryOf(window->focusWidget()) : nullptr;
    if (!entry)
        entry = gate.m_active.value(window);
    // A remembered entry may since have been hidden or moved to another window; it then counts as
    // none.
    return entry && entry->window() == window && entry->isVisible() ? entry : nullptr;
}

bool EntryGate::MayLeave(const QWidget *window)
{
    return MayLeaveEntry(ActiveEntry(window));
}

bool EntryGate::MayLeaveEntry(QWidget *entry)
{
    return !entry || !Instance().Refuses(entry);
}

bool EntryGate::Refuses(QWidget *entry)
{
    if (auto *grid = qobject_cast<Spread *>(entry)) {
        if (grid->MayLeaveCell())
            return false;
        // A hidden grid, or one without a text, still refuses, but silently.
        if (!grid->LeaveRefusal().isEmpty() && grid->isVisible())
            Tell(grid, {grid->LeaveRefusal(), {}});
        return true;
    }
    const BoxJudge *judge = JudgeOf(entry);
    const Refusal refusal = judge ? judge->judge(entry) : Refusal();
    const bool refused = !refusal.text.isEmpty();
    // Without a putBack, Esc has nothing to restore, so such a box is not remembered.
    if (refused && judge->putBack)
        m_refused = entry;
    else if (m_refused == entry)
        m_refused.clear();
    Watch();
    if (refused)
        Tell(entry, refusal);
    return refused;
}

void EntryGate::Tell(QWidget *box, const Refusal &refusal)
{
    if (!Holds(box, QApplication::focusWidget()))
        box->setFocus(Qt::OtherFocusReason);
    // The focus widget is read again here because setFocus above may have changed it.
    if (auto *entry = qobject_cast<QLineEdit *>(QApplication::focusWidget()); entry && Holds(box, entry))
        entry->selectAll();
    MsgBox(refusal.text, vbOKOnly | vbExclamation, refusal.title);
}

// The refused box still the client's: the focus in it, or on a button
// that judges it itself, and the window's active entry.
bool EntryGate::PutBackRefused(const QWidget *on)
{
    QWidget *box = m_refused;
    QWidget *focus = QApplication::focusWidget();
    if (!box || !on || on->window() != box->window() || !focus || ActiveEntry(box->window()) != box ||
        !(Holds(box, focus) || JudgesEntry(focus)))
        return false;
    // Cleared before putBack runs, so one refusal gets one try and the next Esc passes through.
    m_refused.clear();
    Watch();
    const BoxJudge *judge = JudgeOf(box);
    if (!judge || !judge->putBack || !judge->putBack(box))
        return false;
    if (!Holds(box, QApplication::focusWidget()))
        box->setFocus(Qt::OtherFocusReason);
    return true;
}

void EntryGate::FocusChanged(QWidget *old, QWidget *now)
{
    if (m_judging)
        return;
    QWidget *left = EntryOf(old);
    QWidget *entered = EntryOf(now);
    // The one rule of a move out of an entry.
    if (left && left != entered && now && now->window() == left->window() && left->window()->isVisible() &&
        left->isVisible() && (!JudgesEntry(now) || m_tabbedTo == now)) {
        bool refused = false;
        {
            const QScopedValueRollback judging(m_judging, true);
            refused = Refuses(left);
            // A grid that refuses without a text is not handed to Tell, so its focus is taken back
            // here.
            if (refused && !Holds(left, QApplication::focusWidget()))
                left->setFocus(Qt::OtherFocusReason);
        }
        if (refused) {
            Ignore(now);
            return;
        }
    }
    // Moving to a control that is no entry leaves the former record in place; ActiveEntry falls
    // back on it.
    if (entered)
        m_active.insert(entered->window(), entered);
    emit FocusMoved(old, now);
}

// A refused move: the press that moved the focus goes nowhere until its
// button is released; a key moves with no button down.
void EntryGate::Ignore(QWidget *widget)
{
    IgnoreUntilRelease(widget);
    QTimer::singleShot(0, this, [this, ignored = QPointer<QWidget>(widget)] {
        // A mouse press would still hold its button at this point. With none down, no release will
        // come to end the muting, so it ends here. The comparison spares a widget ignored since.
        if (m_ignored == ignored && QGuiApplication::mouseButtons() == Qt::NoButton)
            IgnoreUntilRelease(nullptr);
    });
}

void EntryGate::IgnoreUntilRelease(QWidget *widget)
{
    EntryGate &gate = Instance();
    gate.m_ignored = widget;
    gate.Watch();
}

// Safe to repeat: installing a filter already installed does not make it run twice.
void EntryGate::Watch()
{
    if (m_ignored || m_refused)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// The mouse on the ignored widget or on a part of it (a grid's cells).
bool EntryGate::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Qt sends FocusIn before it emits focusChanged, so FocusChanged finds m_tabbedTo already set
    // for the same move.
    if (type == QEvent::FocusIn && OwnJudges().contains(watched)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        m_tabbedTo = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                         ? static_cast<QWidget *>(watched)
                         : nullptr;
    }
    if (type == QEvent::KeyPress && m_refused && watched->isWidgetType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            PutBackRefused(static_cast<QWidget *>(watched)))
            return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    // The filter may be on for m_refused alone, or the ignored widget may be destroyed; this call
    // lets Watch decide again.
    if (!m_ignored) {
        IgnoreUntilRelease(nullptr);
        return QObject::eventFilter(watched, event);
    }
    if (!watched->isWidgetType() || !Holds(m_ignored, static_cast<QWidget *>(watched)))
        return QObject::eventFilter(watched, event);
    // The release ends the muting but is swallowed too, so the widget sees no release without its
    // press.
    if (type == QEvent::MouseButtonRelease)
        IgnoreUntilRelease(nullptr);
    return true;
}
