/*
 * Edits a single-line text through snapshots: each key method takes state(), changes text, caret
 * and selection in that copy, and hands it to setState, which writes it back into the line edit.
 */
#include "KivControls/TextBox.h"

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    setDragEnabled(false);
}

EditState TextBox::state() const
{
    EditState s;
    s.text = text();
    if (hasSelectedText()) {
        s.selStart = selectionStart();
        s.selLength = int(selectedText().size());
    } else {
        s.selStart = cursorPosition();
    }
    return s;
}

void TextBox::setState(const EditState &s)
{
    if (text() != s.text)
        setText(s.text);
    const int length = int(s.text.size());
    const int start = std::clamp(s.selStart, 0, length);
    // Clamped to the new text: start 8 with length 4 in ten characters selects the last 2.
    const int selected = std::clamp(s.selLength, 0, length - start);
    if (selected > 0)
        setSelection(start, selected);
    else
        setCursorPosition(start);
}

void TextBox::typeCharacter(QChar c)
{
    EditState s = state();
    // Measures the result: limit 5, five characters and two selected give 5 - 2 + 1 = 4, which
    // fits.
    if (m_maxLength > 0 && s.text.size() - s.selLength + 1 > m_maxLength)
        return;
    s.text.replace(s.selStart, s.selLength, c);
    s.selStart += 1;
    s.selLength = 0;
    setState(s);
}

void TextBox::backspaceKey()
{
    EditState s = state();
    if (s.selLength > 0) {
        s.text.remove(s.selStart, s.selLength);
    } else if (s.selStart > 0) {
        s.text.remove(s.selStart - 1, 1);
        --s.selStart;
    }
    s.selLength = 0;
    setState(s);
}
