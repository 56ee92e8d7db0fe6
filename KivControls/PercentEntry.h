#pragma once

#include "KivControls/EditState.h"
#include "platform/values/Variant.h"

#include <QString>

// The entry rules of a percentage box: the edit text is a number in display
// units (a percentage, or a fraction, or their complement); the stored value is
// derived from it as text.
class PercentEntry {
public:
    bool complement() const { return m_complement; }
    void setComplement(bool on) { m_complement = on; }
    bool displayPercent() const { return m_displayPercent; }
    void setDisplayPercent(bool on) { m_displayPercent = on; }
    int maxDigits() const { return m_maxDigits; }
    int maxDecimals() const { return m_maxDecimals; }
    float maxValue() const { return m_maxValue; }
    float minValue() const { return m_minValue; }

    // Checked setters: a refused value raises VbError 380 and changes nothing.
    void setMaxDigits(int digits);
    void setMaxDecimals(int decimals);
    void setMaxValue(float value);
    void setMinValue(float value);
    // Stored as read back from a property bag, without checks.
    void restore(bool complement, bool displayPercent, int maxDigits, int maxDecimals,
                 float maxValue, float minValue);
    // The edit box's length once the properties are loaded: digits, decimals,
    // the point and a sign.
    int loadedMaxLength() const;

    // Blank, a lone "." (which it empties), or a number by the typed
    // numbers' rule (ReadTypedNumber) within the limits.
    bool isValidText(QString &text) const;
    // Why an edit text is refused in words (no number as typed, or outside
    // the limits); empty when it is taken.
    QString refusal(const QString &text) const;
    // The stored value of a display text: Null for "", else the fraction as text.
    Variant textToValue(const QString &text) const;
    // Value as read from an edit text: Null when blank or outside the limits.
    Variant value(const QString &editText) const;
    // The edit text a new value gives (not checked against the limits).
    QString editTextFor(const Variant &value) const;
    // A numeric text written plainly ("25." and "25.0" become "25"); others unchanged.
    static QString plainNumberText(const QString &text);
    QString rangeMessage() const;

    // Where a text's leading value stands against the limits: 1 above,
    // -1 below, 0 within.
    int against(const QString &text) const;
    // A limit as the range message writes it (0, 100, 33.3).
    static QString limitText(float limit);

    // A typed character after the host saw it: may delete the selection; keyAscii
    // ends 0 when the edit box must not take it. A digit or point that would
    // give the entry more digits or decimal places than the box takes is
    // refused in words, returned ("%1" for the entry as it would be), the
    // entry as it was; other refusals say nothing.
    QString keyPress(EditState &s, int &keyAscii) const;
    // A pasted number with more decimal places than the box takes, in words;
    // empty when it has none too many.
    QString placesRefusal(const QString &number) const;

private:
    bool m_complement = false;
    bool m_displayPercent = true;
    int m_maxDigits = 3;
    int m_maxDecimals = 4;
    float m_maxValue = 100;
    float m_minValue = 0;
};
