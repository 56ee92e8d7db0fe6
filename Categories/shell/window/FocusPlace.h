#pragma once

#include <QList>
#include <QString>

#include <utility>

class QWidget;

// Where the focus stands in a form, kept by the names of the widgets from the
// form down to the focused one (a box's inner editor under its box, an item's
// box under its panel), so that the same control is found again in the form
// built anew: File Save unloads the category forms and loads them again.
class FocusPlace {
public:
    // The place of the window's focus in `form`; none when it is elsewhere.
    static FocusPlace Of(QWidget *form);
    // The widget at this place in `form`; null when the form has none there.
    QWidget *In(QWidget *form) const;
    // Gives the focus to the widget at this place in `form` with the caret
    // and the selection it had (a box would select its whole text).
    void Enter(QWidget *form) const;

private:
    // Each named widget on the way: its name, and which of the widgets of
    // that name inside the widget before it (they may share a name).
    QList<std::pair<QString, int>> m_steps;
    // A text editor's caret, and its selection (start -1: none).
    int m_caret = -1;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
};
