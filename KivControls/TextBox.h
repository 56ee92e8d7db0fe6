#pragma once

#include "KivControls/EditState.h"

#include <QLineEdit>

// The single-line text box inside an input box. Its maximum length limits what
// is typed, as a Windows edit box's limit does, never the text the control sets
// (0 means no limit). Nothing is dropped into it.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }

    EditState state() const;
    // Sets text, caret and selection; the text only when it differs, so that an
    // unchanged text raises no change.
    void setState(const EditState &s);
    void SelectAll() { setSelection(0, int(text().size())); }

    // A typed character at the caret, replacing the selection, within the limit.
    void typeCharacter(QChar c);
    // Backspace: the selection, else the character before the caret.
    void backspaceKey();

private:
    int m_maxLength = 0;
};
