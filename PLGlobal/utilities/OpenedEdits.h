#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// What a window's Cancel throws away: the cells of its grids and the values
// of its other parts as they stood when it opened (a check box's tick, a
// box's text), and what a control bound to a data control holds that its
// current row does not (an item shown and left unchanged, or already saved
// as the list moved on, is no change). Esc and Cancel ask before throwing
// changes away; with none they close at once.
class OpenedEdits {
public:
    // Takes the parts' state as the window opens.
    void Take(const QList<QWidget *> &parts);
    // Any part holds a change Cancel would throw away.
    bool Changed() const;
    // True when Cancel may go on: nothing changed, or the client answered
    // Yes to "Discard the changes to <caption>?" (No the default).
    bool MayDiscard(const QString &caption) const;

private:
    // A part's state as text: a grid's filled rows (trailing empty rows,
    // which the grid adds and trims as the cursor moves, left out).
    static QString StateOf(QWidget *part);
    // A bound control's value differs from its row's (it was edited).
    static bool EditedOffItsRow(QWidget *part);

    QList<QPointer<QWidget>> m_parts;
    QStringList m_taken;
};
