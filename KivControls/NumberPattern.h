#pragma once

#include "KivControls/EditState.h"

#include <QString>

// The entry rules of a number box: the blank pattern of each style, the keys a
// patterned entry takes, and whether a text is a complete entry.
class NumberPattern {
public:
    // Styles as NumberFormatEnums numbers them.
    enum Style { SSN = 0, FederalId = 1, Routing = 2, Custom = 3 };
    static constexpr int kRoutingLength = 9;

    // Applies the style; a style outside 0 to 3 keeps the pattern and returns false.
    bool setStyle(int style);
    int style() const { return m_style; }
    bool isPatterned() const { return m_style == SSN || m_style == FederalId; }
    const QString &emptyMask() const { return m_emptyMask; }
    // Maximum length a style gives the number text box (0: left as it is).
    int styleMaxLength() const;
    // Custom style: a new maximum length blanks the pattern.
    void clearMask() { m_emptyMask.clear(); }

    // Whether entry is a complete entry of the style; numberMaxLength is the
    // maximum length of the number text box (styles 0, 1 and 3).
    bool isValidEntry(const QString &entry, int numberMaxLength) const;

    // The entry as text: empty for the blank pattern, else blanks as spaces, trimmed.
    QString textOf(const QString &boxText) const;

    // A typed character (after the host saw it). In the patterned styles the key
    // is worked on s and consumed; keyAscii ends 0 when the text box must not see it.
    // A digit past the pattern's end is refused in words, returned ("%1" for
    // the entry as it would be).
    QString keyPress(EditState &s, int &keyAscii) const;
    // Delete in the patterned styles: worked on s and consumed.
    void keyDown(EditState &s, int &keyCode) const;

private:
    int m_style = SSN;
    QString m_emptyMask = QStringLiteral("___-__-____");
};
