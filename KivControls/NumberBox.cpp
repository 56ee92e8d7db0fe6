/*
 * Runs one entry field on two text boxes, one for routing numbers and one for the other styles,
 * with m_current pointing at the box in use. The rules of each style sit in m_pattern: keys,
 * pastes and assigned values are put to it, and accepted text goes to m_current. A blank entry is
 * the pattern's empty mask, which is an empty string in the routing and custom styles. m_style,
 * m_pattern and m_current change together in SetStyle, and a custom length can be set only once
 * that style is in force.
 */
#include "KivControls/NumberBox.h"

#include "KivControls/ControlError.h"
#include "KivControls/ControlMessage.h"
#include "KivControls/NumberEntryText.h"

#include <QResizeEvent>

#include <algorithm>

// Starts in the SSN state that m_style and m_pattern default to, so the box is usable before
// SetStyle runs; the limit of 11 is the length of "___-__-____". Both boxes are watched for text
// changes, but only the current one is hooked here; SetStyle hooks the routing box when it takes
// over.
NumberBox::NumberBox(QWidget *parent)
    : EditBoxControl(parent), m_txtNumber(new TextBox(this)), m_txtRTN(new TextBox(this)),
      m_current(m_txtNumber), m_backColor(kDefaultBackColor), m_foreColor(kDefaultForeColor)
{
    m_txtNumber->setObjectName(QStringLiteral("txtNumber"));
    m_txtRTN->setObjectName(QStringLiteral("txtRTN"));
    m_txtRTN->hide();
    m_txtNumber->SetMaxLength(11);
    m_txtNumber->setText(m_pattern.emptyMask());
    setFocusProxy(m_txtNumber);
    WatchText(m_txtNumber);
    WatchText(m_txtRTN);
    HookBox(m_current);
    for (TextBox *box : {m_txtNumber, m_txtRTN})
        SetRoleColors(box, QPalette::Base, m_backColor, QPalette::Text, m_foreColor);
}

// Guards the getters that read the entry: while AmbientUserMode is false, Text and Value raise
// ReadOnly.
void NumberBox::CheckRunMode() const
{
    if (!AmbientUserMode())
        RaiseControlError(ControlError::ReadOnly);
}

void NumberBox::SetBackColor(OleColor color)
{
    m_backColor = color;
    // The hidden box is coloured too, so a later change of style shows it in the right colours.
    for (TextBox *box : {m_txtNumber, m_txtRTN})
        SetRoleColor(box, QPalette::Base, color);
    NotifyPropertyChanged(QStringLiteral("BackColor"));
}

void NumberBox::SetForeColor(OleColor color)
{
    m_foreColor = color;
    for (TextBox *box : {m_txtNumber, m_txtRTN})
        SetRoleColor(box, QPalette::Text, color);
    NotifyPropertyChanged(QStringLiteral("ForeColor"));
}

// Setting a style blanks the entry, even when it is the style already in force.
void NumberBox::SetStyle(int style)
{
    TextBox *previous = m_current;
    m_style = style;
    if (m_pattern.setStyle(style)) {
        if (style == NumberPattern::Routing) {
            // The number box gets the limit as well because MaxLength reads that box in every
            // style, so the property gives 9 here.
            m_txtNumber->SetMaxLength(NumberPattern::kRoutingLength);
            m_txtRTN->SetMaxLength(NumberPattern::kRoutingLength);
            m_current = m_txtRTN;
        } else {
            // Custom gives 0 and keeps the limit the last style left, 11 after SSN or 9 after
            // Routing, until SetMaxLength changes it.
            if (m_pattern.styleMaxLength() > 0)
                m_txtNumber->SetMaxLength(m_pattern.styleMaxLength());
            m_current = m_txtNumber;
        }
    }
    NotifyPropertyChanged(QStringLiteral("Style"));
    // Comes after the limits are set, so that the 11 characters of an SSN mask do not meet the
    // limit of 10 left by a Federal ID.
    m_current->setText(m_pattern.emptyMask());
    if (m_current != previous) {
        previous->hide();
        m_current->show();
        setFocusProxy(m_current);
        HookBox(m_current);
    }
}

int NumberBox::MaxLength() const
{
    return m_txtNumber->MaxLength();
}

void NumberBox::SetMaxLength(int length)
{
    // The other styles fix their own length, so the call is ignored there and no change is
    // announced.
    if (m_style != NumberPattern::Custom)
        return;
    m_txtNumber->SetMaxLength(length);
    m_pattern.clearMask();
    m_txtNumber->setText(QString());
    NotifyPropertyChanged(QStringLiteral("MaxLength"));
}

bool NumberBox::IsValidNumberEntry(const QString &entry) const
{
    return m_pattern.isValidEntry(entry, m_txtNumber->MaxLength());
}

QString NumberBox::Text() const
{
    CheckRunMode();
    return m_pattern.textOf(m_current->text());
}

void NumberBox::SetText(const QString &text)
{
    SetValue(Variant(text));
}

Variant NumberBox::Value() const
{
    CheckRunMode();
    const QString text = m_current->text();
    // The blank mask counts as a valid entry, so it needs a test of its own to come out as Null.
    // In the unpatterned styles the mask is "", and the same test catches an empty box.
    if (text == m_pattern.emptyMask() || !IsValidNumberEntry(text))
        return Variant::null();
    return Variant(text);
}

void NumberBox::SetValue(const Variant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.isEmpty()) {
        m_current->setText(m_pattern.emptyMask());
    } else {
        if (!IsValidNumberEntry(text))
            RaiseControlError(ControlError::InvalidPropertyValue);
        m_current->setText(text);
    }
    KeepEntry();
    NotifyPropertyChanged(QStringLiteral("Value"));
}

// Accepts a blank entry but not a half-filled one: "___-__-____" passes and "12_-__-____" fails.
// Value gives Null for both, so it cannot tell them apart.
bool NumberBox::TakesEntry() const
{
    const QString text = m_current->text();
    return text.isEmpty() || IsValidNumberEntry(text);
}

QString NumberBox::EntryRefusal()
{
    return TakesEntry() ? QString() : IncompleteRefusal();
}

QString NumberBox::IncompleteRefusal() const
{
    if (m_style == NumberPattern::Routing)
        return QStringLiteral("Please enter a valid RTN.\nA valid RTN is a nine digit number in "
                              "which the first two digits are 01 through 12 or 21 through 32.");
    return QStringLiteral("Please enter all digits in this field.");
}

void NumberBox::KeyDownRule(int &keyCode, int &)
{
    ApplyRule([&](EditState &s) { m_pattern.keyDown(s, keyCode); });
}

// The pattern sets keyAscii to 0 for a key the text box must not see; the returned text is empty
// unless a digit was refused for want of room.
QString NumberBox::KeyPressRule(int &keyAscii)
{
    QString room;
    ApplyRule([&](EditState &s) { room = m_pattern.keyPress(s, keyAscii); });
    return room;
}

// A paste is taken only whole: a number that fits the box and completes
// its pattern.
QString NumberBox::PasteRefusal(const QString &text) const
{
    // The dashes count towards the room, 11 characters for an SSN; a limit of 0 or less skips the
    // length test.
    const int room = m_pattern.isPatterned() ? int(m_pattern.emptyMask().size()) : m_current->MaxLength();
    const QString quoted = QLatin1Char('\'') + text + QLatin1Char('\'');
    if (room > 0 && text.size() > room)
        return quoted + QStringLiteral(" is longer than this field takes (%1 characters).").arg(room);
    const bool dashes = m_pattern.isPatterned();
    // Only tells text that is no number from a number that does not fit. "123-45-6789" is not
    // numeric but passes through the dash rule, and "12.5" passes as numeric and is refused by the
    // next test.
    if (!isNumberText(text) &&
        !std::all_of(text.begin(), text.end(), [dashes](QChar c) { return c.isDigit() || (dashes && c == QLatin1Char('-')); }))
        return quoted + QStringLiteral(" is not a number.");
    // Dashes are not added for the user: "123456789" is refused for an SSN because its fourth
    // character is not a dash.
    if (!IsValidNumberEntry(text))
        return IncompleteRefusal();
    return {};
}

void NumberBox::TakePaste(const QString &text) { m_current->setText(text); }

void NumberBox::CutRequest()
{
    // Copies first, because the whole entry is then blanked, whatever part of it was selected.
    CopySelection();
    m_current->setText(m_pattern.emptyMask());
}

void NumberBox::ClearRequest()
{
    m_current->setText(m_pattern.emptyMask());
}

void NumberBox::FocusEntered()
{
    m_current->SelectAll();
}

void NumberBox::TextChanged()
{
    NotifyPropertyChanged(QStringLiteral("Value"));
    emit Change();
}

void NumberBox::InitProperties()
{
    KivControl::InitProperties();
    SetStyle(NumberPattern::SSN);
}

void NumberBox::ReadProperties(const PropertyBag &bag)
{
    SetBackColor(bag.ReadProperty(QStringLiteral("BackColor"), kDefaultBackColor).toUInt());
    SetForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), kDefaultForeColor).toUInt());
    SetEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    ReadFontProperty(bag);
    // Style has to be read before MaxLength: SetMaxLength does nothing outside the custom style,
    // and SetStyle would overwrite the limit for the others.
    SetStyle(bag.ReadProperty(QStringLiteral("Style"), NumberPattern::SSN).toInt());
    if (m_style == NumberPattern::Custom)
        SetMaxLength(bag.ReadProperty(QStringLiteral("MaxLength"), m_txtNumber->MaxLength()).toInt());
}

void NumberBox::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, QVariant(kDefaultBackColor));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), QVariant(true));
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, QVariant(kDefaultForeColor));
    bag.WriteProperty(QStringLiteral("Style"), m_style, QVariant(int(NumberPattern::SSN)));
    // Stored for the custom style alone, since SetStyle derives the length of the others.
    if (m_style == NumberPattern::Custom)
        bag.WriteProperty(QStringLiteral("MaxLength"), m_txtNumber->MaxLength());
    WriteFontProperty(bag, font(), AmbientFont());
}

void NumberBox::changeEvent(QEvent *event)
{
    EditBoxControl::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Layout();
}

void NumberBox::resizeEvent(QResizeEvent *event)
{
    EditBoxControl::resizeEvent(event);
    Layout();
}

void NumberBox::Layout()
{
    // The hidden box is laid out too, because SetStyle shows it without calling Layout.
    FillWithBoxes({m_txtNumber, m_txtRTN});
}
