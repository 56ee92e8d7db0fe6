#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QWidget;
class Spread;

// Where the client works in a form, kept by the names of the widgets from
// the form down to the focused one (a box's inner editor under its box, an
// item's box under its panel), so that the same control is found again in
// the form built anew (a change of the married status and the memory rule
// unload category forms and load them again; a save leaves them as they
// are): a box's caret and selection, a grid's cursor and the row at its top.
class FocusPlace {
public:
    // The place of the window's focus in `form`, else of `lastActive` (the
    // control the form had last, for a form not in front); none when
    // neither is in `form`.
    static FocusPlace Of(QWidget *form, QWidget *lastActive = nullptr);
    bool IsEmpty() const { return m_steps.isEmpty(); }
    // The widget at this place in `form`; null when the form has none there.
    QWidget *In(QWidget *form) const;
    // Gives the focus to the widget at this place in `form` with the caret
    // and the selection it had (a box would select its whole text), a grid
    // with its cursor on the row it was on.
    void Enter(QWidget *form) const;

private:
    void PutCursorBack(Spread &grid) const;

    // Each named widget on the way: its name, and which of the widgets of
    // that name inside the widget before it (they may share a name).
    QList<std::pair<QString, int>> m_steps;
    // A text editor's caret, and its selection (start -1: none).
    int m_caret = -1;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
    // A grid's cursor (row 0: none), its top row, and the texts of the
    // cursor's row, by which the row is found again where the rows moved
    // up (an empty row is not stored).
    int m_row = 0;
    int m_col = 0;
    int m_topRow = 1;
    QStringList m_rowTexts;
};
