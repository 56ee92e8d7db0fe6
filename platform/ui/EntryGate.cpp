/*
 * Keeps the keyboard focus in an entry whose content is refused. Each focus change of the
 * application reaches FocusChanged, which has Refuses judge the entry being left; on a refusal the
 * focus goes back, the reason is shown, and eventFilter swallows the mouse press that caused the
 * move. One gate serves all windows and remembers the active and the refused entry of each.
 * Entries are gated only inside a part registered with JudgeEntriesIn, and the filter stays on the
 * application only while a refusal or an ignored widget is pending.
 */
#include "platform/ui/EntryGate.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSet>
#include <QMenuBar>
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
    // The control's own filter reports its FocusIn even while the application-wide filter is off,
    // which m_tabbedTo depends on.
    control->installEventFilter(&Instance());
    // The set holds bare addresses, so a destroyed control must leave it before another object can
    // get the same address.
    QObject::connect(control, &QObject::destroyed, [](QObject *gone) { OwnJudges().remove(gone); });
}

bool EntryGate::JudgesEntry(const QWidget *control) { return OwnJudges().contains(control); }

void EntryGate::JudgeEntriesIn(QWidget *part, EntryJudge judge)
{
    QList<Part> &parts = Instance().m_parts;
    // Registering a part again replaces its judge; parts whose widget is gone are dropped on the
    // way.
    parts.removeIf([part](const Part &known) { return !known.part || known.part == part; });
    parts.append({part, std::move(judge)});
}

const EntryGate::Part *EntryGate::PartOf(const QWidget *widget) const
{
    const Part *innermost = nullptr;
    // Parts holding the same widget lie inside one another, so a part replaces the candidate when
    // the candidate is its ancestor. The result points into m_parts and holds until that list
    // changes.
    for (const Part &part : m_parts)
        if (Holds(part.part, widget) && (!innermost || innermost->part->isAncestorOf(part.part)))
            innermost = &part;
    return innermost;
}

// The innermost entry holding the widget that a part judges.
QWidget *EntryGate::EntryOf(QWidget *widget) const
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (dynamic_cast<GatedEntry *>(w) && PartOf(w))
            return w;
    return nullptr;
}

// The window's own focus first, whether or not the window system has made
// the window active yet.
QWidget *EntryGate::ActiveEntry(const QWidget *window)
{
    const EntryGate &gate = Instance();
    QWidget *entry = window ? gate.EntryOf(window->focusWidget()) : nullptr;
    if (!entry)
        entry = gate.m_active.value(window);
    // A remembered entry counts only while it is visible and still in this window, as it may have
    // been hidden or moved since.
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

// Judges the entry by the part's judge, or by its own Judge() when the part has none, and records
// the verdict for its window. An accepted entry clears only its own refusal, not that of another
// entry in the window.
bool EntryGate::Refuses(QWidget *entry)
{
    auto *gated = dynamic_cast<GatedEntry *>(entry);
    if (!gated)
        return false;
    const Part *part = PartOf(entry);
    const GatedEntry::Refusal refusal = part && part->judge ? part->judge(entry, *gated) : gated->Judge();
    if (refusal.refused)
        m_refused.insert(entry->window(), entry);
    else if (m_refused.value(entry->window()) == entry)
        m_refused.remove(entry->window());
    Watch();
    // A refusal without a text still refuses, but silently.
    if (refusal.refused && !refusal.text.isEmpty() && entry->isVisible())
        Tell(entry, refusal);
    return refusal.refused;
}

void EntryGate::Tell(QWidget *entry, const GatedEntry::Refusal &refusal)
{
    const bool back = !Holds(entry, QApplication::focusWidget());
    if (back)
        entry->setFocus(Qt::OtherFocusReason);
    // Asked again after setFocus(), as the focus may now be in a line edit inside the entry.
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    const auto *gated = dynamic_cast<const GatedEntry *>(entry);
    if (edit && Holds(entry, edit) && gated && gated->SelectsRefused())
        edit->selectAll();
    else if (EntryGate &gate = Instance(); edit && back && edit == gate.m_leftEdit)
        edit->setCursorPosition(gate.m_leftCaret);
    MsgBox(refusal.text, vbOKOnly | vbExclamation, refusal.title);
}

// The refused entry still the client's: the focus in it, or on a button
// that judges it itself, and the window's active entry.
bool EntryGate::PutBackRefused(const QWidget *on)
{
    QWidget *entry = on ? m_refused.value(on->window()).data() : nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (!entry || on->window() != entry->window() || !focus || ActiveEntry(entry->window()) != entry ||
        !(Holds(entry, focus) || JudgesEntry(focus)))
        return false;
    // The refusal is forgotten before the entry is asked to put its value back, so it is gone even
    // when PutBack() declines.
    m_refused.remove(on->window());
    Watch();
    auto *gated = dynamic_cast<GatedEntry *>(entry);
    if (!gated || !gated->PutBack())
        return false;
    if (!Holds(entry, QApplication::focusWidget()))
        entry->setFocus(Qt::OtherFocusReason);
    return true;
}

void EntryGate::FocusChanged(QWidget *old, QWidget *now)
{
    // Putting the focus back and showing the message box change the focus too; judging those
    // changes would start the refusal over again.
    if (m_judging)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(old)) {
        m_leftEdit = edit;
        m_leftCaret = edit->cursorPosition();
    }
    QWidget *left = EntryOf(old);
    QWidget *entered = EntryOf(now);
    // The one rule of a move out of an entry. The menu bar taking the focus
    // for its menus (Alt and a letter) is none: its command finds the entry
    // as the client left it, and the focus comes back to it.
    if (left && left != entered && now && !qobject_cast<QMenuBar *>(now) && now->window() == left->window() &&
        left->window()->isVisible() &&
        left->isVisible() && (!JudgesEntry(now) || m_tabbedTo == now)) {
        bool refused = false;
        {
            const QScopedValueRollback judging(m_judging, true);
            refused = Refuses(left);
            // Tell() has moved the focus back only if it ran; a silent refusal needs it done here.
            if (refused && !Holds(left, QApplication::focusWidget()))
                left->setFocus(Qt::OtherFocusReason);
        }
        if (refused) {
            // A refused move leaves m_active as it was and emits no FocusMoved, so listeners do
            // not hear of it.
            Ignore(now);
            return;
        }
    }
    if (entered)
        m_active.insert(entered->window(), entered);
    emit FocusMoved(old, now);
}

// A refused move: the press that moved the focus goes nowhere until its
// button is released; a key moves with no button down.
void EntryGate::Ignore(QWidget *widget)
{
    IgnoreUntilRelease(widget);
    // Checked once the events in hand are done: with no button down the move came from a key, and
    // no release would ever end the ignoring. The comparison leaves a newer refusal's widget
    // alone.
    QTimer::singleShot(0, this, [this, ignored = QPointer<QWidget>(widget)] {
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

QWidget *EntryGate::RefusedEntry(const QWidget *window)
{
    QWidget *entry = window ? Instance().m_refused.value(window).data() : nullptr;
    return entry && entry->isVisible() ? entry : nullptr;
}

void EntryGate::Watch()
{
    // Entries destroyed since leave an empty pointer and must not keep the filter installed.
    // Installing a filter twice is harmless, as Qt keeps it once.
    m_refused.removeIf([](const auto &refused) { return !refused.value(); });
    if (m_ignored || !m_refused.isEmpty())
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// The mouse on the ignored widget or on a part of it (a grid's cells).
bool EntryGate::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && OwnJudges().contains(watched)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        m_tabbedTo = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                         ? static_cast<QWidget *>(watched)
                         : nullptr;
    }
    if (type == QEvent::KeyPress && !m_refused.isEmpty() && watched->isWidgetType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A plain Escape is swallowed only if the refused entry took its value back; otherwise it
        // goes on to the widget.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            PutBackRefused(static_cast<QWidget *>(watched)))
            return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    if (!m_ignored) {
        // The ignored widget may have been destroyed, or the filter runs for a refusal only; this
        // lets Watch() remove it when neither is left.
        IgnoreUntilRelease(nullptr);
        return QObject::eventFilter(watched, event);
    }
    if (!watched->isWidgetType() || !Holds(m_ignored, static_cast<QWidget *>(watched)))
        return QObject::eventFilter(watched, event);
    // The release ends the ignoring but is swallowed too, so the widget does not see a release
    // without its press.
    if (type == QEvent::MouseButtonRelease)
        IgnoreUntilRelease(nullptr);
    return true;
}
