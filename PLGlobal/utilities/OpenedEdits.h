#pragma once

#include <QString>
#include <QStringList>

class DataBindable;
class QAbstractButton;
class Spread;

// The one question before a window throws typed work away. A window that
// takes typing says what it holds (HeldEdits); what it held as it opened is
// taken, and Esc, Cancel or its close box go on at once while it holds the
// same, else only once the client answers Yes to "Discard the changes to
// <caption>?" (No the default, which keeps the window and what was typed).
class OpenedEdits {
public:
    // A window that takes typing: what Cancel would throw away, as texts
    // (a grid's rows, a box's text, an answer's choice).
    class Window {
    public:
        virtual QStringList HeldEdits() const = 0;

    protected:
        ~Window() = default;
    };

    explicit OpenedEdits(const Window &window) : m_window(window) {}

    // Takes what the window holds as it opens (or once it stored it).
    void Take();
    // The window holds a change Cancel would throw away.
    bool Changed() const;
    // True when Cancel may go on: nothing changed, or the client answered
    // Yes to "Discard the changes to <caption>?" (No the default); also
    // with no one to answer (Dialogs unattended).
    bool MayDiscard(const QString &caption) const;

    // A button that throws typed work away (Cancel, Delete All Entries, a
    // note's Delete) takes no focus from a click: after No, or once the
    // typing is gone, the keys go on where they went before it, a cell's
    // open edit included.
    static void CancelKeepsTheFocus(QAbstractButton *cancel);

    // What a grid holds: its filled rows (trailing empty rows, which the
    // grid adds and trims as the cursor moves, left out).
    static QString GridText(Spread &grid);
    // What a bound control holds that its current row does not: its value
    // when edited off its row (an item shown and left unchanged, or already
    // saved as the list moved on, is no change), else nothing.
    static QString EditedText(const DataBindable &bound);

private:
    const Window &m_window;
    QStringList m_taken;
};
