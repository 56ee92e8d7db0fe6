/*
 * Joins the edit box to an AmountEntry, which holds the digit counts, the rounding switch and the
 * limits. The amount itself has no field: Text, Value and the entry checks work it out from the
 * box's text on every call. Typed keys, pastes and the text on leaving pass through overrides that
 * hand the text to m_entry and return its refusal or result. SetValue is the one path for an
 * amount set by the host or by a paste, and keeps box, label and kept entry in step.
 */
#include "KivControls/CurrencyBox.h"

#include "KivControls/ControlError.h"
#include "KivControls/ControlMessage.h"
#include "platform/values/NumberText.h"
#include "platform/values/VbFunctions.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
// These limits serve a new control, a bag that stores none, and the defaults handed to
// WriteProperty, so all three change together.
const Currency kDefaultMax = Currency::fromLong(99999999999999LL);
const Currency kDefaultMin = Currency::fromLong(-99999999999999LL);

// The limits are stored as text, so they come back through CCur; a name missing from the bag gives
// the fallback.
Currency ReadCurrency(const PropertyBag &bag, const QString &name, Currency fallback)
{
    const QVariant stored = bag.ReadProperty(name);
    return stored.isValid() ? CCur(Variant(stored.toString())) : fallback;
}
} // namespace

CurrencyBox::CurrencyBox(QWidget *parent) : LabelledEditControl(parent, 1605, 300, true)
{
    m_txtLeft->SetMaxLength(AmountEntry::kEditMaxLength);
}

void CurrencyBox::SetAllowRounding(bool on)
{
    m_entry.setAllowRounding(on);
    NotifyPropertyChanged(QStringLiteral("AllowRounding"));
}

// Every change of a digit count also resets the limits, after the new count is in place. A host
// with its own MaxValue and MinValue therefore sets them after both digit counts.
void CurrencyBox::SetNumDecDigits(int digits)
{
    m_entry.setNumDecDigits(digits);
    NotifyPropertyChanged(QStringLiteral("NumDecDigits"));
    m_entry.resetLimits();
    NotifyPropertyChanged(QStringLiteral("MaxValue"));
    NotifyPropertyChanged(QStringLiteral("MinValue"));
}

void CurrencyBox::SetNumIntDigits(int digits)
{
    m_entry.setNumIntDigits(digits);
    NotifyPropertyChanged(QStringLiteral("NumIntDigits"));
    m_entry.resetLimits();
    NotifyPropertyChanged(QStringLiteral("MaxValue"));
    NotifyPropertyChanged(QStringLiteral("MinValue"));
}

void CurrencyBox::SetMaxValue(Currency value)
{
    m_entry.setMaxValue(value);
    NotifyPropertyChanged(QStringLiteral("MaxValue"));
}

void CurrencyBox::SetMinValue(Currency value)
{
    m_entry.setMinValue(value);
    NotifyPropertyChanged(QStringLiteral("MinValue"));
}

QString CurrencyBox::Text() const
{
    return m_entry.displayText(m_txtLeft->text());
}

// Outside user mode reading raises error 383, as EntryRefusal does, while SetValue has no such
// check.
Variant CurrencyBox::Value() const
{
    if (!AmbientUserMode())
        RaiseControlError(ControlError::ReadOnly);
    return m_entry.value(m_txtLeft->text());
}

// The box is filled first because Text() reads it to make the label. Listeners are told last, when
// box, label and kept entry already agree.
void CurrencyBox::SetValue(const Variant &value)
{
    m_txtLeft->setText(m_entry.editTextFor(value));
    SetLabelText(Text());
    KeepEntry();
    NotifyPropertyChanged(QStringLiteral("Value"));
}

bool CurrencyBox::TakesEntry() const
{
    return m_entry.isValid(m_txtLeft->text());
}

QString CurrencyBox::EntryRefusal()
{
    if (!AmbientUserMode())
        RaiseControlError(ControlError::ReadOnly);
    return m_entry.refusal(m_txtLeft->text());
}

void CurrencyBox::KeyDownRule(int &keyCode, int &shift)
{
    AmountEntry::keyDown(keyCode, shift);
}

// The lambda carries the refusal out through room, which stays empty when the key is taken.
// keyAscii goes by reference, so m_entry can change or drop the key.
QString CurrencyBox::KeyPressRule(int &keyAscii)
{
    QString room;
    ApplyRule([&](EditState &s) { room = m_entry.keyPress(s, keyAscii); });
    return room;
}

// The sign of side picks the limit to name: positive gives MaxValue, negative MinValue, and zero
// an empty text because no limit is crossed.
EditBoxControl::Against CurrencyBox::AgainstLimits(const QString &number) const
{
    const int side = m_entry.against(number);
    return {side, side > 0 ? MaxValue().toString() : side < 0 ? MinValue().toString() : QString()};
}

// A pasted amount is judged as a typed one (a comma only between groups
// of three digits, brackets a negative amount).
QString CurrencyBox::PasteRefusal(const QString &text) const
{
    // The number rule speaks first, so text that is no amount gets its own words; only a readable
    // amount goes on to the base class's test.
    if (const TypedNumber typed = ReadTypedNumber(text, TypedKind::Amount); !typed.refusal.isEmpty())
        return typed.refusal;
    return LabelledEditControl::PasteRefusal(text);
}

void CurrencyBox::TakePaste(const QString &text) { SetValue(m_entry.value(text)); }

QString CurrencyBox::ExitText(const QString &text) const { return m_entry.roundedForExit(text); }

// An amount outside the limits stays in view.
bool CurrencyBox::ShowsOnLeaving() { return IsValidInput(false); }

QString CurrencyBox::LabelText() const { return Text(); }

// The mouse stays grabbed while its button is down, so a release can arrive from outside the
// control; the rect test drops it. A release over a child widget does not count as a click on the
// control either.
void CurrencyBox::mouseReleaseEvent(QMouseEvent *event)
{
    LabelledEditControl::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        !childAt(event->position().toPoint()))
        emit Click();
}

void CurrencyBox::InitProperties()
{
    KivControl::InitProperties();
    m_entry.restore(true, 2, 14, kDefaultMax, kDefaultMin);
}

void CurrencyBox::ReadProperties(const PropertyBag &bag)
{
    SetBackColor(bag.ReadProperty(QStringLiteral("BackColor"), SysColor::Ole(SysColor::Window)).toUInt());
    SetEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    SetForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), SysColor::Ole(SysColor::WindowText)).toUInt());
    ReadFontProperty(bag);
    // All five values go in together. Going through SetNumDecDigits and SetNumIntDigits would
    // reset the limits on the way and announce changes. The fallbacks 2 and 14 match those in
    // InitProperties and WriteProperties.
    m_entry.restore(bag.ReadProperty(QStringLiteral("AllowRounding"), true).toBool(),
                    bag.ReadProperty(QStringLiteral("NumDecDigits"), 2).toInt(),
                    bag.ReadProperty(QStringLiteral("NumIntDigits"), 14).toInt(),
                    ReadCurrency(bag, QStringLiteral("MaxValue"), kDefaultMax),
                    ReadCurrency(bag, QStringLiteral("MinValue"), kDefaultMin));
    // Help asked for in the edit box opens the control's topic.
    m_txtLeft->setProperty("HelpContextID", property("HelpContextID"));
}

void CurrencyBox::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("BackColor"), BackColor(), QVariant(SysColor::Ole(SysColor::Window)));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), QVariant(true));
    bag.WriteProperty(QStringLiteral("ForeColor"), ForeColor(), QVariant(SysColor::Ole(SysColor::WindowText)));
    bag.WriteProperty(QStringLiteral("AllowRounding"), AllowRounding(), QVariant(true));
    bag.WriteProperty(QStringLiteral("NumDecDigits"), NumDecDigits(), QVariant(2));
    bag.WriteProperty(QStringLiteral("NumIntDigits"), NumIntDigits(), QVariant(14));
    // Value and default are both given as text, so they compare as the same type, and ReadCurrency
    // turns the text back into an amount.
    bag.WriteProperty(QStringLiteral("MaxValue"), MaxValue().toString(), QVariant(kDefaultMax.toString()));
    bag.WriteProperty(QStringLiteral("MinValue"), MinValue().toString(), QVariant(kDefaultMin.toString()));
    WriteFontProperty(bag, font(), AmbientFont());
}
