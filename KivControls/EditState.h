#pragma once

#include <QString>

// What a single-line text box holds: its text, the caret (selection start) and the
// length of the selection. The input boxes work their key rules on this and hand
// the result back to the text box.
struct EditState {
    QString text;
    int selStart = 0;
    int selLength = 0;

    QString selectedText() const { return text.mid(selStart, selLength); }
    bool operator==(const EditState &) const = default;
};
