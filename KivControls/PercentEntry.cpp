/*
 * Turns the text of a percentage box into a stored value and back, and judges keys and texts
 * against limits on digits, decimals and range. A typed key goes through keyPress, which looks
 * only at room; the finished text is judged by refusal, on which isValidText and value rest, and
 * textToValue then scales, complements and formats the number. editTextFor runs the same
 * arithmetic backwards. setMaxValue and setMinValue each check against the other limit as it
 * stands, so the order of those two calls matters, while restore assigns everything at once.
 */
#include "KivControls/PercentEntry.h"

#include "KivControls/ControlError.h"
#include "KivControls/KeyCodes.h"
#include "KivControls/NumberEntryText.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbFunctions.h"

namespace {

// A single-precision number as text, plainly (0, 100, 33.3).
QString singleText(float value)
{
    // Seven significant digits hide the noise of widening a float: 33.3 held as float is about
    // 33.2999992 as a double, yet comes out as 33.3.
    return QString::number(double(value), 'g', 7);
}

QString hashes(int n)
{
    // restore accepts any digit count, so a caller's m_maxDigits - 1 can be negative; that gives
    // an empty run.
    return QString(std::max(n, 0), QLatin1Char('#'));
}

} // namespace

void PercentEntry::setMaxDigits(int digits)
{
    if (digits < 1 || digits > 6)
        RaiseControlError(ControlError::InvalidPropertyValue);
    m_maxDigits = digits;
}

void PercentEntry::setMaxDecimals(int decimals)
{
    if (decimals < 0 || decimals > 6)
        RaiseControlError(ControlError::InvalidPropertyValue);
    m_maxDecimals = decimals;
}

void PercentEntry::setMaxValue(float value)
{
    // The maximum must stay strictly above the minimum and its integer part must fit the digits.
    // To move a range of 0 to 50 up to 60 to 80, set the maximum first, because a minimum of 60 is
    // refused while the maximum is 50.
    if (value <= m_minValue || value > 100 || integerPartLength(singleText(value)) > m_maxDigits)
        RaiseControlError(ControlError::InvalidPropertyValue);
    m_maxValue = value;
}

void PercentEntry::setMinValue(float value)
{
    if (value >= m_maxValue || value < 0 || integerPartLength(singleText(value)) > m_maxDigits)
        RaiseControlError(ControlError::InvalidPropertyValue);
    m_minValue = value;
}

void PercentEntry::restore(bool complement, bool displayPercent, int maxDigits, int maxDecimals,
                           float maxValue, float minValue)
{
    m_complement = complement;
    m_displayPercent = displayPercent;
    m_maxDigits = maxDigits;
    m_maxDecimals = maxDecimals;
    m_maxValue = maxValue;
    m_minValue = minValue;
}

int PercentEntry::loadedMaxLength() const
{
    // With the default members this is 3 + 4 + 1 + 0 = 8. The place for a sign arises only from
    // restore, since setMinValue refuses negatives.
    return m_maxDigits + m_maxDecimals + (m_maxDecimals > 0 ? 1 : 0) + (m_minValue < 0 ? 1 : 0);
}

QString PercentEntry::refusal(const QString &text) const
{
    if (text.isEmpty() || text == QLatin1String("."))
        return {};
    const TypedNumber typed = ReadTypedNumber(text, TypedKind::Number);
    if (!typed.refusal.isEmpty())
        return typed.refusal;
    // Compared as float because the limits are floats. As a double, 33.3 would lie just above a
    // maximum of 33.3f and be refused.
    const float number = float(DecimalToDouble(typed.number));
    return typed.blank || (number >= m_minValue && number <= m_maxValue) ? QString() : rangeMessage();
}

bool PercentEntry::isValidText(QString &text) const
{
    if (text == QLatin1String(".")) {
        text.clear();
        return true;
    }
    return refusal(text).isEmpty();
}

Variant PercentEntry::textToValue(const QString &text) const
{
    const TypedNumber typed = ReadTypedNumber(text, TypedKind::Number);
    if (!typed.read())
        return Variant::null();
    double x = DecimalToDouble(typed.number);
    QString picture = QStringLiteral("0.");
    if (m_displayPercent) {
        x *= 0.01;
        // Dividing by 100 moves the digits two places right, so two more places are needed to keep
        // them: 33.3333 becomes 0.333333.
        picture += hashes(m_maxDecimals + 2);
    } else {
        picture += hashes(m_maxDecimals);
    }
    // The complement is taken from 1 in both modes, as x is a fraction by now: a percentage of 25
    // gives 0.75.
    return Variant(Format(Variant(m_complement ? 1 - x : x), picture));
}

Variant PercentEntry::value(const QString &editText) const
{
    QString text = editText;
    // The empty test comes second because isValidText turns a lone "." into an empty text.
    if (!isValidText(text) || text.isEmpty())
        return Variant::null();
    return textToValue(text);
}

QString PercentEntry::editTextFor(const Variant &value) const
{
    if (value.isEmpty() || !IsNumeric(value))
        return QString();
    const double v = CDbl(value);
    double shown;
    // Undoes textToValue: a stored 0.75 with complement and percent on shows 100 - 75 = 25.
    if (m_displayPercent)
        shown = m_complement ? 100 - v * 100 : v * 100;
    else
        shown = m_complement ? 1 - v : v;
    const QString picture = hashes(m_maxDigits - 1) + QStringLiteral("0.") + hashes(m_maxDecimals);
    // The picture always carries a point, so a whole number can come out as "25."; plainNumberText
    // takes the point off again.
    return plainNumberText(Format(Variant(shown), picture));
}

QString PercentEntry::plainNumberText(const QString &text)
{
    // An entry the typed rule does not read stays as typed, to be refused.
    const TypedNumber typed = ReadTypedNumber(text, TypedKind::Number);
    if (!typed.read())
        return text;
    return DoubleToText(DecimalToDouble(typed.number));
}

QString PercentEntry::rangeMessage() const
{
    return QStringLiteral("Please enter a value within the range ") + singleText(m_minValue) +
           QStringLiteral(" to ") + singleText(m_maxValue) + QLatin1Char('.');
}

int PercentEntry::against(const QString &text) const
{
    // Val reads just the leading number, so "12abc" counts as 12 and a text without a number as 0.
    const float lead = float(Val(text));
    return lead > m_maxValue ? 1 : lead < m_minValue ? -1 : 0;
}

QString PercentEntry::limitText(float limit)
{
    return singleText(limit);
}

QString PercentEntry::placesRefusal(const QString &number) const
{
    // Rewriting the number first keeps trailing zeros from counting: "1.50000" has one decimal
    // place here, not five.
    if (decimalPlaces(plainNumberText(number)) <= m_maxDecimals)
        return {};
    return QLatin1Char('\'') + number +
           QStringLiteral("' has more decimal places than this field takes (%1).").arg(m_maxDecimals);
}

QString PercentEntry::keyPress(EditState &s, int &keyAscii) const
{
    const auto deleteSelection = [](EditState &e) {
        e.text.remove(e.selStart, e.selLength);
        e.selLength = 0;
    };
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.') {
        // The edit is tried on a copy so that a refusal for want of room can leave the text and
        // selection as they were.
        EditState after = s;
        deleteSelection(after);
        // The selection is already gone from the copy, so a point typed over the old point is
        // accepted. A surplus point is swallowed but still deletes the selection.
        if (keyAscii == '.' && (m_maxDecimals == 0 || after.text.contains(QLatin1Char('.')))) {
            s = after;
            keyAscii = 0;
            return {};
        }
        // Refused for want of room, the selection kept.
        const QString wouldBe = QString(after.text).insert(after.selStart, QChar(keyAscii));
        // With three digits allowed, a 5 typed after "100" would make "1005" and is refused; typed
        // over a selected "100" it makes "5" and passes.
        const QString room = digitsBeforePoint(wouldBe) > m_maxDigits ? moreDigitsRefusal(m_maxDigits)
                             : digitsAfterPoint(wouldBe) > m_maxDecimals ? morePlacesRefusal(m_maxDecimals)
                                                                         : QString();
        if (!room.isEmpty()) {
            keyAscii = 0;
            return room;
        }
        // Just the deletion is stored. The character is not inserted here: keyAscii stays set, and
        // the edit box adds it.
        s = after;
    } else if (keyAscii == KeyAscii::Backspace) {
        // Over a selection, Backspace deletes the selection and nothing more.
        if (s.selLength > 0) {
            deleteSelection(s);
            keyAscii = 0;
        }
    } else if (keyAscii < ' ' && keyAscii != KeyAscii::CtrlC && keyAscii != KeyAscii::CtrlV &&
               keyAscii != KeyAscii::CtrlX) {
        keyAscii = 0;
    }
    // Every other character (a sign, brackets, a comma, a letter) is taken
    // as typed: the whole entry is judged by the typed numbers' rule as it
    // is left, never changed, so nothing typed is dropped unseen.
    return {};
}
