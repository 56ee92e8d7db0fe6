#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

// The entry gate: every way out of an entry (a grid's cell, a box that
// judges its input) is judged here, the focus by one listener for every
// window, commands by MayLeave.
// - A move of the focus out of an entry is judged when it stays inside the
//   entry's shown window and goes to a control that does not judge the
//   entry itself (JudgesEntryItself: OK, Cancel). A message or another
//   window taking the focus, or the entry being hidden, is no move.
// - A grid's cell is judged by the grid (its LeaveCell); a box by the judge
//   of the part of the window it sits in (JudgeBoxes), which tells nothing.
//   Refused, the entry keeps the focus and the control the focus went to
//   ignores the mouse until its button is released: the click that moved
//   the focus goes nowhere. The gate tells the refusal itself, once, the
//   focus back in the box and its entry selected, or back in the grid on
//   its refused cell (the text the grid's LeaveCell gave, SetLeaveRefusal).
// - A move that stands is raised as FocusMoved, after it was judged: rules
//   that follow the focus (a box's LostFocus) connect there. A refused one
//   is not raised.
// - A command (OK, a panel or category change, saving, closing the window)
//   asks MayLeave for the window first.
// - Esc after a box's refusal, the box still the client's and still holding
//   the refused entry, gives the entry up: the box shows again what it kept
//   (its judge's putBack) and keeps the focus. The next Esc is the window's
//   own again. A grid's cell puts back its own.
class EntryGate : public QObject {
    Q_OBJECT

public:
    // The gate, made on first use (a child of the application).
    static EntryGate &Instance();

    // Marks a control as no way out of an entry: moving the focus to it
    // asks nothing (a button that checks the entry itself, or that leaves
    // without keeping anything). One mark for grids and boxes.
    static void JudgesEntryItself(QWidget *control);
    static bool JudgesEntry(const QWidget *control);

    // A box's judgement: the refusal's text (empty: the entry is taken) and
    // the title of its message.
    struct Refusal {
        QString text;
        QString title;
    };
    // The boxes of a part of a window (a form): boxOf gives the box a
    // widget of the part belongs to (null for none); judge judges a box and
    // tells nothing; putBack gives up a refused entry, the box showing again
    // what it kept: false when the box holds none. The innermost part
    // holding a widget judges it.
    static void JudgeBoxes(QWidget *part, std::function<QWidget *(QWidget *)> boxOf,
                           std::function<Refusal(QWidget *)> judge, std::function<bool(QWidget *)> putBack = {});

    // The entry of the window the focus is in, or was last in (the focus
    // since gone to a control that is no entry); null when none is shown.
    static QWidget *ActiveEntry(const QWidget *window);
    // Whether the window's active entry may be left: false, its refusal
    // told and the focus back in it, when it holds what it refuses.
    static bool MayLeave(const QWidget *window);
    // The same for one entry of a window (a box a command checks by name).
    static bool MayLeaveEntry(QWidget *entry);

    // The one state a refused press leaves: the mouse on the widget (and its
    // parts) goes nowhere until its button is released (null: nothing is
    // ignored).
    static void IgnoreUntilRelease(QWidget *widget);

signals:
    // The focus moved (from or to any window) and the move stands.
    void FocusMoved(QWidget *old, QWidget *now);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct BoxJudge {
        QPointer<QWidget> part;
        std::function<QWidget *(QWidget *)> boxOf;
        std::function<Refusal(QWidget *)> judge;
        std::function<bool(QWidget *)> putBack;
    };

    explicit EntryGate(QObject *parent);
    void FocusChanged(QWidget *old, QWidget *now);
    // The entry a widget belongs to; null for none.
    QWidget *EntryOf(QWidget *widget) const;
    const BoxJudge *JudgeOf(const QWidget *widget) const;
    // True when the entry holds what it refuses (its refusal told).
    bool Refuses(QWidget *entry);
    // A refusal told: the box (or grid, its cursor kept on the refused
    // cell) takes the focus back with its entry selected first, so the
    // message stands over the entry it is about.
    static void Tell(QWidget *box, const Refusal &refusal);
    void Ignore(QWidget *widget);
    // Esc on the window of the box last refused: true when it gave the entry up.
    bool PutBackRefused(const QWidget *on);
    // The gate watches the application's events while a press is ignored or
    // a refusal may be given up.
    void Watch();

    QList<BoxJudge> m_boxes;
    QHash<const QWidget *, QPointer<QWidget>> m_active; // by window
    QPointer<QWidget> m_ignored;
    // The box whose refusal was told last, while it may still hold the
    // refused entry.
    QPointer<QWidget> m_refused;
    // The button that judges the entry itself last took the focus by Tab or
    // Shift+Tab: that move leaves the entry like any other.
    QPointer<QWidget> m_tabbedTo;
    // A move is being judged: the focus moves its refusal makes (a message,
    // the entry taking the focus back) are no moves.
    bool m_judging = false;
};
