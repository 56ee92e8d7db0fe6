/*
 * Turns the text typed into an amount box into a Currency value and back, and decides which keys
 * and amounts are acceptable. AmountOf is the common reader behind the label text, the value and
 * the rounding on exit, so these agree on what counts as an amount. During typing, keyPress only
 * looks after room and the decimal point; range and comma placement are judged on the whole entry
 * by refusal, on which isValid rests. The digit counts and the two limits are separate state:
 * changing a count leaves the limits alone until resetLimits is called.
 */
#include "KivControls/AmountEntry.h"

#include "KivControls/ControlError.h"
#include "KivControls/KeyCodes.h"
#include "KivControls/NumberEntryText.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <optional>

// The sign is stripped before counting, so it takes no digit's room: with three integer digits
// -999 passes, while 1000 and -1000 are refused.
void AmountEntry::checkLimit(Currency value) const
{
    const qint64 magnitude = value.raw() < 0 ? -value.raw() : value.raw();
    const QString digits = value.toString().remove(QLatin1Char('-'));
    if (magnitude > kLargestRaw || integerPartLength(digits) > m_numIntDigits)
        RaiseControlError(ControlError::InvalidPropertyValue);
}

void AmountEntry::setMaxValue(Currency value)
{
    // Equality is refused too, so the checked setters keep the minimum strictly below the maximum.
    // Both checks come before the store, which is why a refusal changes nothing.
    if (value <= m_minValue)
        RaiseControlError(ControlError::InvalidPropertyValue);
    checkLimit(value);
    m_maxValue = value;
}

void AmountEntry::setMinValue(Currency value)
{
    if (value >= m_maxValue)
        RaiseControlError(ControlError::InvalidPropertyValue);
    checkLimit(value);
    m_minValue = value;
}

void AmountEntry::setNumDecDigits(int digits)
{
    // Currency holds four decimal places, so a fifth could never be stored.
    if (digits < 0 || digits > 4)
        RaiseControlError(ControlError::InvalidPropertyValue);
    m_numDecDigits = digits;
}

void AmountEntry::setNumIntDigits(int digits)
{
    // Fourteen is the number of integer digits in kLargestRaw.
    if (digits < 1 || digits > 14)
        RaiseControlError(ControlError::InvalidPropertyValue);
    m_numIntDigits = digits;
}

void AmountEntry::resetLimits()
{
    // Three integer and two decimal digits give "999.99", hence limits of 999.99 and -999.99.
    QString nines = QString(m_numIntDigits, QLatin1Char('9'));
    if (m_numDecDigits > 0)
        nines += QLatin1Char('.') + QString(m_numDecDigits, QLatin1Char('9'));
    const Currency widest = CCur(Variant(nines));
    // Stored ahead of the checks. setMaxValue can still refuse it: with a minimum of 5000, a new
    // maximum of 999.99 is not above it.
    m_maxValue = widest;
    setMaxValue(widest);
    setMinValue(-widest);
}

void AmountEntry::restore(bool allowRounding, int numDecDigits, int numIntDigits, Currency maxValue,
                          Currency minValue)
{
    m_allowRounding = allowRounding;
    m_numDecDigits = numDecDigits;
    m_numIntDigits = numIntDigits;
    m_maxValue = maxValue;
    m_minValue = minValue;
}

namespace {

// The amount an edit text gives, read by the typed amounts' rule (a comma
// only between groups of three digits, brackets for a negative amount);
// none for any other text.
std::optional<Currency> AmountOf(const QString &editText)
{
    const TypedNumber typed = ReadTypedNumber(editText, TypedKind::Amount);
    Currency amount;
    // Two cases give none: text that does not read as a number, and a number that does not convert
    // to Currency.
    if (!typed.read() || !DecimalToCurrency(typed.number, amount))
        return std::nullopt;
    return amount;
}

} // namespace

QString AmountEntry::displayText(const QString &editText) const
{
    const std::optional<Currency> amount = AmountOf(editText);
    if (!amount)
        return QString();
    const Variant number(*amount);
    // A whole amount has no point in its plain text. With two decimal digits 1234.5 therefore
    // shows as "1,234.50" but 1234 as "1,234".
    const bool fractional = DoubleToText(CDbl(number)).contains(QLatin1Char('.'));
    if (fractional && m_numDecDigits > 0)
        return Format(number, QStringLiteral("#,###.") + QString(m_numDecDigits, QLatin1Char('0')));
    return Format(number, QStringLiteral("#,##0"));
}

Variant AmountEntry::value(const QString &editText) const
{
    const std::optional<Currency> amount = AmountOf(editText);
    return amount ? Variant(*amount) : Variant::null();
}

QString AmountEntry::editTextFor(const Variant &value) const
{
    if (value.isEmpty() || !IsNumeric(value))
        return QString();
    // Whole units are written when rounding is on, even if decimal digits are set. Otherwise the
    // decimals are padded: with two of them, 12 becomes "12.00".
    if (m_numDecDigits == 0 || m_allowRounding)
        return Format(value, QStringLiteral("0"));
    return Format(value, QStringLiteral("#.") + QString(m_numDecDigits, QLatin1Char('0')));
}

bool AmountEntry::isValid(const QString &editText) const
{
    return refusal(editText).isEmpty();
}

QString AmountEntry::refusal(const QString &editText) const
{
    if (const TypedNumber typed = ReadTypedNumber(editText, TypedKind::Amount); !typed.refusal.isEmpty())
        return typed.refusal;
    const Variant v = value(editText);
    // Blank or unreadable text has no amount to compare, so it is not refused here.
    if (v.isNull())
        return {};
    const Currency amount = v.toCurrency();
    return m_minValue <= amount && amount <= m_maxValue ? QString() : rangeMessage();
}

QString AmountEntry::rangeMessage() const
{
    return QStringLiteral("Please enter a value between ") + m_minValue.toString() +
           QStringLiteral(" and ") + m_maxValue.toString();
}

QString AmountEntry::roundedForExit(const QString &editText) const
{
    const std::optional<Currency> amount = AmountOf(editText);
    // Text that gives no amount is handed back as typed rather than blanked. A rounded entry loses
    // its grouping commas: "1,234.6" becomes "1235".
    if (editText.isEmpty() || !m_allowRounding || !amount)
        return editText;
    return Format(Variant(*amount), QStringLiteral("0"));
}

int AmountEntry::against(const QString &number) const
{
    // An entry as it is being typed: its grouping commas not judged yet,
    // brackets a negative amount.
    const QString plain = QString(number).remove(QLatin1Char(',')).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
    // The brackets go before Val reads the digits, and the sign is put back afterwards. A
    // half-typed "(1,250" thus counts as -1250, which is below a minimum of -1000.
    double value = Val(QString(plain).remove(QLatin1Char('(')).remove(QLatin1Char(')')));
    if (plain.startsWith(QLatin1Char('(')))
        value = -value;
    return value > m_maxValue.toDouble() ? 1 : value < m_minValue.toDouble() ? -1 : 0;
}

QString AmountEntry::keyPress(EditState &s, int &keyAscii) const
{
    const auto empty = [&s] { s = EditState{}; };
    // A selection this long is taken as the whole entry being replaced. Emptying s first lets the
    // room check below start from zero, so a digit typed over a selected, full entry is not
    // refused.
    if (s.selLength >= m_numIntDigits)
        empty();
    if (s.text.contains(QLatin1Char('.')) && s.selLength == m_numDecDigits + 1)
        empty();

    QString room;
    if (keyAscii >= '0' && keyAscii <= '9') {
        const int point = int(s.text.indexOf(QLatin1Char('.')));
        // Digits and a minus sign take a digit's room; brackets, "$" and
        // grouping commas do not: they are judged as the entry is left.
        const int taken = digitsBeforePoint(s.text) + int(s.text.count(QLatin1Char('-')));
        // Once the text has a point, only the places after it count: with two decimal digits,
        // "12.34" takes no further digit but "12.3" does. Without a point, "-99" already fills
        // three integer digits.
        if (point >= 0 ? digitsAfterPoint(s.text) >= m_numDecDigits : taken >= m_numIntDigits) {
            keyAscii = 0;
            room = point >= 0 ? morePlacesRefusal(m_numDecDigits) : moreDigitsRefusal(m_numIntDigits);
        }
    } else if (keyAscii == '.') {
        if (m_numDecDigits == 0) {
            keyAscii = 0;
            return {};
        }
        if (s.selLength == m_numDecDigits + 1)
            empty();
        // An entry takes one point only; s may have been emptied just above, and then the new
        // point is accepted.
        if (s.text.contains(QLatin1Char('.')))
            keyAscii = 0;
    } else if (keyAscii < ' ' && keyAscii != KeyAscii::Backspace && keyAscii != KeyAscii::CtrlC &&
               keyAscii != KeyAscii::CtrlV && keyAscii != KeyAscii::CtrlX) {
        keyAscii = 0;
    }
    // Every other character (a sign, brackets, "$", a comma, a letter) is
    // taken as typed: the whole entry is judged by the typed amounts' rule
    // as it is left, never changed, so nothing typed is dropped unseen.
    return room;
}

void AmountEntry::keyDown(int &keyCode, int &shift)
{
    // Both arguments are references, so the caller sees the key gone; other keys pass through
    // untouched.
    if (keyCode == KeyCode::Up || keyCode == KeyCode::Down) {
        keyCode = 0;
        shift = 0;
    }
}
