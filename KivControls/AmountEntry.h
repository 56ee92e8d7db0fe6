#pragma once

#include "KivControls/EditState.h"
#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QString>

// The entry rules of an amount box: what keys the edit text takes, how it reads
// as a value and shows in the label, and the limits it is checked against.
class AmountEntry {
public:
    static constexpr int kEditMaxLength = 14;
    static constexpr qint64 kLargestRaw = 999999999999999999LL; // 99,999,999,999,999.9999

    bool allowRounding() const { return m_allowRounding; }
    void setAllowRounding(bool on) { m_allowRounding = on; }
    int numDecDigits() const { return m_numDecDigits; }
    int numIntDigits() const { return m_numIntDigits; }
    Currency maxValue() const { return m_maxValue; }
    Currency minValue() const { return m_minValue; }

    // Checked setters: a refused value raises VbError 380 and changes nothing.
    void setMaxValue(Currency value);
    void setMinValue(Currency value);
    // Checked (380) and stored; the limits are reset apart.
    void setNumDecDigits(int digits);
    void setNumIntDigits(int digits);
    // Both limits become the widest the digit counts allow (MaxValue is stored
    // before its check, so a refusal leaves it changed and MinValue as it was).
    void resetLimits();
    // Stored as read back from a property bag, without checks.
    void restore(bool allowRounding, int numDecDigits, int numIntDigits, Currency maxValue,
                 Currency minValue);

    // The label's text for an edit text: grouped, with the decimals only when the
    // amount has a fraction; "" when the edit text is not a number.
    QString displayText(const QString &editText) const;
    // Currency, or Null when the edit text is not an amount (read as the
    // readers read one: a comma only between groups of three digits).
    Variant value(const QString &editText) const;
    // The edit text a new value gives (not checked against the limits).
    QString editTextFor(const Variant &value) const;
    // Blank, not a number, or within the limits, and no comma but between
    // groups of three digits.
    bool isValid(const QString &editText) const;
    // Why the edit text is refused in words (a comma elsewhere than between
    // groups of three digits, or outside the limits); empty when it is not.
    QString refusal(const QString &editText) const;
    QString rangeMessage() const;

    // The edit text as the focus leaves: rounded to whole units when rounding is on.
    QString roundedForExit(const QString &editText) const;
    // Where a number stands against the limits: 1 above, -1 below, 0 within.
    int against(const QString &number) const;

    // A typed character after the host saw it: may empty s; keyAscii ends 0
    // when the edit box must not take it. A digit refused for want of room
    // (more digits or places than the box takes) is refused in words,
    // returned ("%1" for the entry as it would be); other refusals say nothing.
    QString keyPress(EditState &s, int &keyAscii) const;
    // Up and Down do nothing in the field.
    static void keyDown(int &keyCode, int &shift);

private:
    void checkLimit(Currency value) const;

    bool m_allowRounding = true;
    int m_numDecDigits = 2;
    int m_numIntDigits = 14;
    Currency m_maxValue = Currency::fromLong(99999999999999LL);
    Currency m_minValue = Currency::fromLong(-99999999999999LL);
};
