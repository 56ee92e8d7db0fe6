#pragma once

#include "KivControls/EditState.h"

#include <QChar>
#include <QString>

// Key rules of a patterned entry such as "___-__-____" or "__/__/__": digits
// overwrite the blanks in place, the separators stay where they are, and a
// cleared place shows its blank again. Shared by the number and date boxes.
class MaskedEntry {
public:
    MaskedEntry(QString emptyMask, QChar separator);

    const QString &emptyMask() const { return m_mask; }

    // The text with its blanks as spaces, leading and trailing spaces removed.
    static QString blanksTrimmed(const QString &text);

    // The pattern's character at p, or a null QChar at or past its end.
    QChar maskAt(int p) const;

    // Puts the pattern's characters back over the selected places, leaves the
    // caret at the selection's start; returns whether anything was selected.
    bool clearSelection(EditState &s) const;

    // Backspace: blanks the place before the caret and moves the caret onto it
    // (nothing when a selection was cleared or the caret is at the start).
    void backspace(EditState &s) const;

    // A digit (or '_' to blank a place): jumps a separator under the caret, then
    // overwrites the blank place there and ends after it; nothing at the end.
    void type(EditState &s, QChar c) const;

    // As type, but at the pattern's end a digit goes on after the filled last
    // place, up to limit characters (the century of a two-digit year).
    void typeBeyond(EditState &s, QChar c, int limit) const;

    // Delete key: blanks the place after the caret; before a separator it blanks
    // the place in front of the separator instead. The caret stays before it.
    void deleteForward(EditState &s) const;

    // The separator key: the caret goes just past the next separator at or after
    // it, else to maxLength.
    void skipPastSeparator(EditState &s, int maxLength) const;

private:
    void replaceAt(EditState &s, int p, QChar c) const;

    QString m_mask;
    QChar m_separator;
};
