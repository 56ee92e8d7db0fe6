/*
 * Ties the percentage text box and the label that mirrors it to m_entry, which holds the settings
 * and does the conversions and checks. The box shows display text while Value and SetValue deal in
 * stored values, so text passes through m_entry both ways. Keys and pastes are put to m_entry
 * before they are taken, and a text change is copied to the label and then announced.
 * InitProperties and ReadProperties hand over the settings in a single restore call.
 */
#include "KivControls/PercentBox.h"

#include "KivControls/ControlMessage.h"
#include "platform/values/NumberText.h"

#include <QLabel>

PercentBox::PercentBox(QWidget *parent) : LabelledEditControl(parent, 1005, 300, false)
{
    m_txtLeft->SetMaxLength(14);
}

void PercentBox::SetComplement(bool on)
{
    m_entry.setComplement(on);
    NotifyPropertyChanged(QStringLiteral("Complement"));
}

void PercentBox::SetDisplayPercent(bool on)
{
    m_entry.setDisplayPercent(on);
    NotifyPropertyChanged(QStringLiteral("DisplayPercent"));
}

void PercentBox::SetMaxDigits(int digits)
{
    m_entry.setMaxDigits(digits);
    NotifyPropertyChanged(QStringLiteral("MaxDigits"));
}

void PercentBox::SetMaxDecimals(int decimals)
{
    m_entry.setMaxDecimals(decimals);
    NotifyPropertyChanged(QStringLiteral("MaxDecimals"));
}

void PercentBox::SetMaxValue(float value)
{
    m_entry.setMaxValue(value);
    NotifyPropertyChanged(QStringLiteral("MaxValue"));
}

void PercentBox::SetMinValue(float value)
{
    m_entry.setMinValue(value);
    NotifyPropertyChanged(QStringLiteral("MinValue"));
}

QString PercentBox::Text() const
{
    return m_lblRight->text();
}

Variant PercentBox::Value() const
{
    return m_entry.value(m_txtLeft->text());
}

// Expects the stored value, not what the user sees; editTextFor turns it into the display text
// under the current Complement and DisplayPercent settings.
void PercentBox::SetValue(const Variant &value)
{
    m_txtLeft->setText(m_entry.editTextFor(value));
    KeepEntry();
    NotifyPropertyChanged(QStringLiteral("Value"));
}

bool PercentBox::TakesEntry() const
{
    // Works on a local copy, so nothing done to the text during the check reaches the box.
    QString text = m_txtLeft->text();
    return m_entry.isValidText(text);
}

QString PercentBox::EntryRefusal() { return m_entry.refusal(m_txtLeft->text()); }

QString PercentBox::KeyPressRule(int &keyAscii)
{
    QString room;
    ApplyRule([&](EditState &s) { room = m_entry.keyPress(s, keyAscii); });
    return room;
}

// A pasted number is taken whole or not at all: none of its places is
// rounded away.
QString PercentBox::PasteRefusal(const QString &text) const
{
    // Text that does not read as a typed number stops here with its own message, so the later
    // tests only see numbers. The decimal places are judged last, once the base class has no
    // objection.
    if (const TypedNumber typed = ReadTypedNumber(text, TypedKind::Number); !typed.refusal.isEmpty())
        return typed.refusal;
    const QString refusal = LabelledEditControl::PasteRefusal(text);
    return refusal.isEmpty() ? m_entry.placesRefusal(text) : refusal;
}

EditBoxControl::Against PercentBox::AgainstLimits(const QString &number) const
{
    const int side = m_entry.against(number);
    // The sign picks the limit to name: above zero gives MaxValue, below zero gives MinValue, and
    // zero, within the limits, gives no text.
    return {side, side > 0 ? PercentEntry::limitText(MaxValue()) : side < 0 ? PercentEntry::limitText(MinValue()) : QString()};
}

// The pasted text is in display units, so it is converted to a stored value first; SetValue then
// shows it in the same form as a value set by the program.
void PercentBox::TakePaste(const QString &text) { SetValue(m_entry.textToValue(text)); }

// The entry is not tested on leaving: one outside the limits shows too.
QString PercentBox::ExitText(const QString &text) const { return PercentEntry::plainNumberText(text); }

QString PercentBox::LabelText() const { return m_txtLeft->text(); }

void PercentBox::TextChanged()
{
    // The label is set before Change goes out, because Text reads the label and a handler would
    // otherwise get the previous entry.
    SetLabelText(m_txtLeft->text());
    emit Change();
    NotifyPropertyChanged(QStringLiteral("Value"));
}

void PercentBox::InitProperties()
{
    SetBackColor(SysColor::Ole(SysColor::Window));
    setEnabled(true);
    SetForeColor(SysColor::Ole(SysColor::WindowText));
    // Complement off, percent display on, 3 digits, 4 decimals, then the maximum of 100 before the
    // minimum of 0. The same values are the fallbacks in ReadProperties and the defaults in
    // WriteProperties, so a change here belongs in all three.
    m_entry.restore(false, true, 3, 4, 100, 0);
    KivControl::InitProperties();
}

void PercentBox::ReadProperties(const PropertyBag &bag)
{
    SetBackColor(bag.ReadProperty(QStringLiteral("BackColor"), SysColor::Ole(SysColor::Window)).toUInt());
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    ReadFontProperty(bag);
    SetForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), SysColor::Ole(SysColor::WindowText)).toUInt());
    m_entry.restore(bag.ReadProperty(QStringLiteral("Complement"), false).toBool(),
                    bag.ReadProperty(QStringLiteral("DisplayPercent"), true).toBool(),
                    bag.ReadProperty(QStringLiteral("MaxDigits"), 3).toInt(),
                    bag.ReadProperty(QStringLiteral("MaxDecimals"), 4).toInt(),
                    bag.ReadProperty(QStringLiteral("MaxValue"), 100.0f).toFloat(),
                    bag.ReadProperty(QStringLiteral("MinValue"), 0.0f).toFloat());
    // Replaces the constructor's limit of 14, and is asked of m_entry only after restore has given
    // it the loaded settings.
    m_txtLeft->SetMaxLength(m_entry.loadedMaxLength());
}

// Each default matches the fallback in ReadProperties, so a property absent from the bag loads as
// the value it stood for.
void PercentBox::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("BackColor"), BackColor(), QVariant(SysColor::Ole(SysColor::Window)));
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), QVariant(true));
    bag.WriteProperty(QStringLiteral("ForeColor"), ForeColor(), QVariant(SysColor::Ole(SysColor::WindowText)));
    bag.WriteProperty(QStringLiteral("Complement"), Complement(), QVariant(false));
    bag.WriteProperty(QStringLiteral("DisplayPercent"), DisplayPercent(), QVariant(true));
    bag.WriteProperty(QStringLiteral("MaxDigits"), MaxDigits(), QVariant(3));
    bag.WriteProperty(QStringLiteral("MaxDecimals"), MaxDecimals(), QVariant(4));
    bag.WriteProperty(QStringLiteral("MaxValue"), MaxValue(), QVariant(100.0f));
    bag.WriteProperty(QStringLiteral("MinValue"), MinValue(), QVariant(0.0f));
    WriteFontProperty(bag, font(), AmbientFont());
}
