/*
 * Lets the user type a date into a masked text box. The box's text is the only store of the entry;
 * m_pattern parses and normalises it for the current style, and Judge adds the test against
 * m_minDate and m_maxDate. EntryRefusal, TakesEntry and SetValue's checks rest on that judgement,
 * while Value, pasting and leaving the field use the parse alone. After any change of m_style,
 * InitStyle must run before the empty mask is used, since the mask comes from the pattern's style.
 */
#include "KivControls/DateBox.h"

#include "KivControls/ControlError.h"
#include "KivControls/ControlMessage.h"
#include "platform/ui/SingleLineBox.h"
#include "platform/values/VbError.h"
#include "platform/values/VbFunctions.h"

#include <QMouseEvent>
#include <QResizeEvent>

namespace {
// The defaults span the same hundred years as FirstWindowYear to LastWindowYear, so a style with
// two year places can show both ends.
const QDate kDefaultMaxDate(2004, 12, 31);
const QDate kDefaultMinDate(1905, 1, 1);

// A stored date: a date, or a date text as the platform reads it.
QDate StoredDate(const PropertyBag &bag, const QString &name, const QDate &fallback)
{
    const QVariant stored = bag.ReadProperty(name);
    if (!stored.isValid())
        return fallback;
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    // IsDate is asked before CDate, so a stored text that reads as no date gives the fallback
    // instead of a conversion error.
    const Variant text(stored.toString());
    return IsDate(text) ? CDate(text).toQDate() : fallback;
}

// The year is written in four places whatever the style, so a refusal shows which century the
// limits lie in.
QString PeriodDate(const QDate &date)
{
    return Format(Variant(date), QStringLiteral("mm/dd/yyyy"));
}
} // namespace

DateBox::DateBox(QWidget *parent)
    : EditBoxControl(parent), m_txtDate(new TextBox(this)), m_maxDate(kDefaultMaxDate),
      m_minDate(kDefaultMinDate), m_backColor(kDefaultBackColor),
      m_foreColor(SysColor::Ole(SysColor::WindowText))
{
    m_txtDate->setObjectName(QStringLiteral("txtDate"));
    setFocusProxy(m_txtDate);
    WatchText(m_txtDate);
    HookBox(m_txtDate);
    // InitStyle comes before the first setText, because it gives the pattern the mask that the box
    // starts with.
    InitStyle();
    m_txtDate->setText(m_pattern.emptyMask());
}

void DateBox::SetAllowVarious(bool allow)
{
    m_allowVarious = allow;
    NotifyPropertyChanged(QStringLiteral("AllowVarious"));
}

void DateBox::SetBackColor(OleColor color)
{
    m_backColor = color;
    SetRoleColor(m_txtDate, QPalette::Base, color);
    NotifyPropertyChanged(QStringLiteral("BackColor"));
}

void DateBox::SetForeColor(OleColor color)
{
    m_foreColor = color;
    SetRoleColor(m_txtDate, QPalette::Text, color);
    NotifyPropertyChanged(QStringLiteral("ForeColor"));
}

void DateBox::SetStyle(int style)
{
    m_style = style;
    InitStyle();
    NotifyPropertyChanged(QStringLiteral("Style"));
}

void DateBox::InitStyle()
{
    m_pattern.setStyle(m_style);
    m_txtDate->SetMaxLength(m_pattern.entryLength());
}

// An invalid QDate is the answer for empty or unreadable text. Judge relies on this for accepted
// entries that stand for no single date.
QDate DateBox::ReadDate(const QString &dateText)
{
    const Variant text(dateText);
    if (dateText.isEmpty() || !IsDate(text))
        return QDate();
    return CDate(text).toQDate();
}

// Brings a limit to the precision of the entries it is compared with. In the mm/yyyy style
// 3/17/2003 is shown as 03/2003 and reads back as 3/1/2003, the same day an entry of 03/2003
// gives. If the picture does not read back, the date is kept unchanged.
QDate DateBox::ReadBack(const QDate &date) const
{
    // The date written with the style's picture, read back as the box reads
    // an entry: what the style does not show is lost.
    QString shown = Format(Variant(date), m_pattern.displayFormat());
    QString dateText;
    if (m_pattern.parse(shown, dateText, false)) {
        const QDate read = ReadDate(dateText);
        if (read.isValid())
            return read;
    }
    return date;
}

// The days two year places can hold: 1905 to 2004.
constexpr int FirstWindowYear = 1905;
constexpr int LastWindowYear = 2004;

// The limit is read back in the style in force at this call; a later SetStyle does not adjust it,
// so the style is set first.
void DateBox::SetMaxDate(const QDate &date)
{
    // A limit beyond what two year places hold ends where they end, not in
    // another century (12/31/2100 would read back as 12/31/2000).
    const QDate last(LastWindowYear, 12, 31);
    m_maxDate = ReadBack(m_pattern.takesCentury() && date > last ? last : date);
    NotifyPropertyChanged(QStringLiteral("MaxDate"));
}

// The mirror of SetMaxDate: with two year places 6/1/1890 becomes 1/1/1905, where reading 90 back
// would give 1990. Styles with four year places skip this bound.
void DateBox::SetMinDate(const QDate &date)
{
    const QDate first(FirstWindowYear, 1, 1);
    m_minDate = ReadBack(m_pattern.takesCentury() && date < first ? first : date);
    NotifyPropertyChanged(QStringLiteral("MinDate"));
}

QString DateBox::Text() const
{
    return m_txtDate->text();
}

// Parsing works on a copy, so the box keeps what was typed while the caller gets the normalised
// text: 3/5/03 in an mm/dd/yy style is returned as 03/05/03. The period plays no part here.
Variant DateBox::Value() const
{
    QString entry = m_txtDate->text();
    if (entry == m_pattern.emptyMask())
        return Variant::null();
    QString dateText;
    if (!m_pattern.parse(entry, dateText, m_allowVarious))
        return Variant::null();
    return Variant(entry);
}

// Null and Empty blank the box. A value that reads as a date is written in the style's format, and
// if the entry check then refuses it, the box goes blank without an error. Other text, such as
// 99/99/99 with AllowVarious, is put in as it stands and raises error 380 when refused; that
// leaves before KeepEntry and the notification.
void DateBox::SetValue(const Variant &value)
{
    if (value.isNull() || value.isEmpty()) {
        m_txtDate->setText(m_pattern.emptyMask());
    } else if (value.type() == Variant::Type::Date || IsDate(value)) {
        m_txtDate->setText(Format(CDate(value), m_pattern.displayFormat()));
        if (!IsValidInput(false))
            m_txtDate->setText(m_pattern.emptyMask());
    } else {
        m_txtDate->setText(value.toString());
        if (!IsValidInput(false))
            RaiseControlError(ControlError::InvalidPropertyValue);
    }
    KeepEntry();
    NotifyPropertyChanged(QStringLiteral("Value"));
}

DateBox::Entry DateBox::Judge(QString &entry) const
{
    const QString text = entry;
    QString dateText;
    if (m_pattern.parse(entry, dateText, m_allowVarious)) {
        const QDate date = ReadDate(dateText);
        // An invalid date here means parse accepted an entry without a single date: blank, all
        // nines or a year alone. Such entries skip the period test. Both limits themselves lie
        // inside the period.
        return date.isValid() && (date < m_minDate || date > m_maxDate) ? Entry::OutOfPeriod : Entry::Accepted;
    }
    // A real date whose year two places cannot hold lies outside the period
    // those places give.
    return ReadDate(m_pattern.yearBeyondPlaces(text)).isValid() ? Entry::OutOfPeriod : Entry::NoDate;
}

// Besides giving the refusal, this writes the normalised entry back to the box when it is
// accepted. A refused entry stays as typed.
QString DateBox::EntryRefusal()
{
    const QString text = m_txtDate->text();
    QString entry = text;
    switch (Judge(entry)) {
    case Entry::Accepted:
        // Rewritten only when judging changed it: the caret stays where it is.
        if (entry != text)
            m_txtDate->setText(entry);
        return {};
    case Entry::OutOfPeriod:
        return QStringLiteral("Please enter a date within the period ") + PeriodDate(m_minDate) +
               QStringLiteral(" - ") + PeriodDate(m_maxDate) + QLatin1Char('.');
    case Entry::NoDate:
        break;
    }
    return QLatin1Char('\'') + text + QStringLiteral("' is not a valid date.");
}

// Judges a copy, so asking never changes the box, unlike EntryRefusal.
bool DateBox::TakesEntry() const
{
    QString entry = m_txtDate->text();
    return Judge(entry) == Entry::Accepted;
}

void DateBox::KeyDownRule(int &keyCode, int &)
{
    ApplyRule([&](EditState &s) { m_pattern.keyDown(s, keyCode); });
}

// Keys that find no place in the mask are dropped without words, so the refusal is always empty;
// keyPress sets keyAscii to 0 for them.
QString DateBox::KeyPressRule(int &keyAscii)
{
    ApplyRule([&](EditState &s) { m_pattern.keyPress(s, keyAscii); });
    return {};
}

// A paste that is no entry of the style is refused in words, as a date
// cell refuses it; one that is, normalised, becomes the entry.
QString DateBox::PasteRefusal(const QString &text) const
{
    QString entry = text;
    QString dateText;
    if (m_pattern.parse(entry, dateText, m_allowVarious))
        return {};
    return QLatin1Char('\'') + NamedPaste(text) + QStringLiteral("' is not a valid date.");
}

// PasteRefusal normalised only its own copy, so the text is parsed again here. The period is not
// tested at this point; EntryRefusal does that.
void DateBox::TakePaste(const QString &text)
{
    QString entry = text;
    QString dateText;
    if (m_pattern.parse(entry, dateText, m_allowVarious))
        m_txtDate->setText(entry);
}

// The selection is copied before setText replaces the text it lies in. The whole entry is then
// blanked, not just the selected part, which keeps the separators in place.
void DateBox::CutRequest()
{
    CopySelection();
    m_txtDate->setText(m_pattern.emptyMask());
}

void DateBox::ClearRequest()
{
    m_txtDate->setText(m_pattern.emptyMask());
}

void DateBox::FocusEntered()
{
    m_txtDate->SelectAll();
}

// Only an entry that parses is rewritten; one that does not stays in view for the user to correct.
void DateBox::FocusLeft()
{
    QString entry = m_txtDate->text();
    QString dateText;
    if (m_pattern.parse(entry, dateText, m_allowVarious))
        m_txtDate->setText(entry);
}

// The text box handles the release first, so Click reaches listeners after it. Returning true then
// ends the handling, since passing the event on to the base class would process it a second time.
bool DateBox::WndProc(QWidget *hwnd, QEvent *event)
{
    if (hwnd == m_txtDate && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        m_txtDate->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        CallWindowProc(hwnd, event);
        emit Click();
        return true;
    }
    return EditBoxControl::WndProc(hwnd, event);
}

void DateBox::InitProperties()
{
    m_allowVarious = false;
    KivControl::InitProperties();
    m_maxDate = kDefaultMaxDate;
    m_style = DatePattern::Date2;
    m_minDate = kDefaultMinDate;
    InitStyle();
}

void DateBox::ReadProperties(const PropertyBag &bag)
{
    m_allowVarious = bag.ReadProperty(QStringLiteral("AllowVarious"), false).toBool();
    SetBackColor(bag.ReadProperty(QStringLiteral("BackColor"), kDefaultBackColor).toUInt());
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    ReadFontProperty(bag);
    SetForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), SysColor::Ole(SysColor::WindowText)).toUInt());
    m_style = bag.ReadProperty(QStringLiteral("Style"), int(DatePattern::Date2)).toInt();
    m_maxDate = StoredDate(bag, QStringLiteral("MaxDate"), kDefaultMaxDate);
    m_minDate = StoredDate(bag, QStringLiteral("MinDate"), kDefaultMinDate);
    // m_style was set directly, so the pattern must catch up before its empty mask fills the box.
    // The limits above are taken as stored, without the read-back of SetMaxDate and SetMinDate.
    InitStyle();
    m_txtDate->setText(m_pattern.emptyMask());
}

// The defaults given here are the same ones ReadProperties falls back to; change them in both
// places. The limits are written as dates, which StoredDate takes without reading text.
void DateBox::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("AllowVarious"), m_allowVarious, QVariant(false));
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, QVariant(kDefaultBackColor));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), QVariant(true));
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, QVariant(SysColor::Ole(SysColor::WindowText)));
    bag.WriteProperty(QStringLiteral("Style"), m_style, QVariant(int(DatePattern::Date2)));
    bag.WriteProperty(QStringLiteral("MaxDate"), m_maxDate, QVariant(kDefaultMaxDate));
    bag.WriteProperty(QStringLiteral("MinDate"), m_minDate, QVariant(kDefaultMinDate));
    WriteFontProperty(bag, font(), AmbientFont());
}

void DateBox::changeEvent(QEvent *event)
{
    EditBoxControl::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Layout();
}

void DateBox::resizeEvent(QResizeEvent *event)
{
    EditBoxControl::resizeEvent(event);
    Layout();
}

void DateBox::Layout()
{
    FillWithBoxes({m_txtDate});
}
