#pragma once

#include "platform/ui/GatedEntry.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// The entry gate: every way out of an entry (a grid's cell, a box that
// judges its input; each a GatedEntry) is judged here, the focus by one
// listener for every window, commands by MayLeave. The gate knows entries
// by that interface alone: an entry is judged inside a part of a window
// that has its entries judged (JudgeEntriesIn; a grid is such a part
// itself, judged wherever it stands).
// - A move of the focus out of an entry is judged when it stays inside the
//   entry's shown window and goes to a control that does not judge the
//   entry itself (JudgesEntryItself: OK, Cancel). A message or another
//   window taking the focus, or the entry being hidden, is no move.
// - The gate asks the entry for its judgement, through its part's judge
//   when the part has one (a grid judges the cell it leaves for no cell),
//   and tells the refusal itself, once, the focus back in
//   the box with the caret where the typing stopped, or back in the grid on
//   its refused cell, the entry selected (GatedEntry::SelectsRefused). Refused, the entry keeps the focus and the control the focus went
//   to ignores the mouse until its button is released: the click that moved
//   the focus goes nowhere. A grid has the gate tell the refusal of a move
//   inside it too (Tell).
// - A move that stands is raised as FocusMoved, after it was judged: rules
//   that follow the focus (a box's LostFocus) connect there. A refused one
//   is not raised.
// - A command (OK, a panel change, saving, closing the file or the window)
//   asks MayLeave for the window first.
// - The gate keeps each window's refused entry while it holds what it
//   refuses (RefusedEntry). Esc after a refusal the gate told, the entry
//   still the client's and still holding the refused entry, gives the entry
//   up (its PutBack): it shows again what it kept and keeps the focus. The
//   next Esc is the window's own again.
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

    // The entries (GatedEntry) inside a part of a window (a form, or a grid
    // as a part of its own) are judged by the gate; judge, when given, runs
    // each judgement of one of them (the part's own guard of it). The
    // innermost part holding an entry judges it.
    using EntryJudge = std::function<GatedEntry::Refusal(QWidget *entry, GatedEntry &gated)>;
    static void JudgeEntriesIn(QWidget *part, EntryJudge judge = {});

    // The entry of the window the focus is in, or was last in (the focus
    // since gone to a control that is no entry); null when none is shown.
    static QWidget *ActiveEntry(const QWidget *window);
    // Whether the window's active entry may be left: false, its refusal
    // told and the focus back in it, when it holds what it refuses.
    static bool MayLeave(const QWidget *window);
    // The same for one entry of a window (a box a command checks by name).
    static bool MayLeaveEntry(QWidget *entry);
    // The window's entry last refused, while it holds what it refuses;
    // null when none is shown.
    static QWidget *RefusedEntry(const QWidget *window);

    // The one state a refused press leaves: the mouse on the widget (and its
    // parts) goes nowhere until its button is released (null: nothing is
    // ignored).
    static void IgnoreUntilRelease(QWidget *widget);

    // A drop-down list's choices are judged before the list takes them, as
    // an entry is before it is left: a key on the closed list (Up, Down,
    // Page Up, Page Down, Home, End, a letter typed ahead), the wheel, and
    // the open list's click and Enter. `takes` says whether the entry at a
    // position may become the list's (telling a refusal itself, once the
    // key's handler has returned); refused, the list's index never changes,
    // nothing is announced and the open list closes.
    static void JudgeChoices(QComboBox *list, std::function<bool(int position)> takes);
    // Whether the list takes the entry at a position (a list without a
    // judge takes every one).
    static bool TakesChoice(const QComboBox *list, int position);

    // Tells a refusal: the entry (a box, or a grid, its cursor kept on the
    // refused cell) takes the focus back first, so the message stands over
    // the entry it is about: a box's caret where the typing stopped as the
    // focus left it, a grid's entry selected.
    static void Tell(QWidget *entry, const GatedEntry::Refusal &refusal);

signals:
    // The focus moved (from or to any window) and the move stands.
    void FocusMoved(QWidget *old, QWidget *now);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Part {
        QPointer<QWidget> part;
        EntryJudge judge;
    };

    explicit EntryGate(QObject *parent);
    void FocusChanged(QWidget *old, QWidget *now);
    // The entry a widget belongs to (the innermost one a part judges); null
    // for none.
    QWidget *EntryOf(QWidget *widget) const;
    // The innermost part holding the widget whose entries are judged.
    const Part *PartOf(const QWidget *widget) const;
    // True when the entry holds what it refuses (its refusal told).
    bool Refuses(QWidget *entry);
    void Ignore(QWidget *widget);
    // Esc on the window of the entry last refused: true when it gave the entry up.
    bool PutBackRefused(const QWidget *on);
    // The gate watches the application's events while a press is ignored or
    // a refusal may be given up.
    void Watch();

    QList<Part> m_parts;
    QHash<const QWidget *, QPointer<QWidget>> m_active; // by window
    QPointer<QWidget> m_ignored;
    // Each window's entry last refused, while it may still hold the refused
    // entry.
    QHash<const QWidget *, QPointer<QWidget>> m_refused;
    // The button that judges the entry itself last took the focus by Tab or
    // Shift+Tab: that move leaves the entry like any other.
    QPointer<QWidget> m_tabbedTo;
    // A move is being judged: the focus moves its refusal makes (a message,
    // the entry taking the focus back) are no moves.
    bool m_judging = false;
    // The text box the focus last left, and its caret then: where the
    // typing stopped, given back with a refusal.
    QPointer<QLineEdit> m_leftEdit;
    int m_leftCaret = 0;
};
