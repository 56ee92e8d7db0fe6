/*
 * Draws and runs a two-option question whose answer can be taken back. Mouse and keyboard handlers
 * turn input into a target answer for UserChange, which lets the Click handlers refuse it before
 * SetValue stores it and raises the notifications; code that sets Value or Text reaches SetValue
 * without a Click. Painting reads m_drawnValue, not m_value, so the two are set together except
 * while Click is judged. MeasureCaptions feeds RecalcLayout, whose two edges serve painting and
 * hit testing alike.
 */
#include "KivControls/YesNo.h"

#include "KivControls/ControlMessage.h"
#include "KivControls/DrawRoutines.h"
#include "KivControls/SharedPictures.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/TextWidths.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QtMath>

using namespace KivControls;

namespace {
constexpr int BoxSize = 14;
constexpr int CaptionFlags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;

// Variant comparison as the text properties need it: exact, Null equals nothing.
bool EqualsText(const Variant &value, const QString &text)
{
    if (value.type() == Variant::Type::String)
        return value.toString() == text;
    return value.isEmpty() && text.isEmpty();
}

// The character code of the key as the Windows ANSI code page numbers it;
// characters outside it count as "?".
int AnsiCode(QChar ch)
{
    const ushort u = ch.unicode();
    return u < 0x80 || (u >= 0xA0 && u < 0x100) ? u : '?';
}
} // namespace

YesNo::YesNo(QWidget *parent) : BoundControl("Text", parent)
{
    if (SharedPicture(QStringLiteral("YNCLEAR")).isNull())
        LoadSharedPictures();
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background with this attribute, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    MeasureCaptions();
    RecalcLayout();
}

void YesNo::SetYesText(const QString &text)
{
    m_yesText = text;
    NotifyPropertyChanged(QStringLiteral("YesText"));
}

void YesNo::SetNoText(const QString &text)
{
    m_noText = text;
    NotifyPropertyChanged(QStringLiteral("NoText"));
}

Variant YesNo::Text() const
{
    switch (m_value) {
    case Yes: return Variant(m_yesText);
    case No: return Variant(m_noText);
    default: return Variant::null();
    }
}

void YesNo::SetText(const Variant &text)
{
    // No is compared first, so it wins when both texts are the same. A text that matches neither
    // option clears the answer.
    if (EqualsText(text, m_noText))
        SetValue(No);
    else if (EqualsText(text, m_yesText))
        SetValue(Yes);
    else if (m_value != Neither)
        SetValue(Neither);
}

void YesNo::SetValue(AnswerEnums value)
{
    // Setting the current answer again raises nothing, which also ends the loop when a Change
    // handler writes the same value back.
    if (value == m_value)
        return;
    // Both fields are set before the notifications, so a handler that reads Value or Text, or
    // forces a repaint, meets the new answer.
    m_value = value;
    m_drawnValue = value;
    NotifyPropertyChanged(QStringLiteral("Value"));
    NotifyPropertyChanged(QStringLiteral("Text"));
    update();
    emit Change();
}

// Offers the new answer to the Click handlers by placing it in m_value for the length of the
// signal, then puts the old one back and lets SetValue make the real change. Without that return
// to the old answer SetValue would find nothing to change and would raise no Change.
void YesNo::UserChange(AnswerEnums value)
{
    const AnswerEnums old = m_value;
    m_value = value;
    // A message a handler shows while it judges the change leaves the old
    // answer on screen.
    m_drawnValue = old;
    bool cancel = false;
    {
        // Also when a handler's store fails (a full disk): the answer stays.
        const auto judged = qScopeGuard([this, old] {
            m_value = old;
            m_drawnValue = old;
        });
        emit Click(&cancel);
    }
    if (cancel) {
        update();
        return;
    }
    if (old != value) {
        // An answer whose handlers could not store it (a full disk) goes
        // back, and they follow it.
        const EventBoundary::OnFailure back(
            [this, old] { EventBoundary::PutBackAfter(this, [this, old] { SetValue(old); }); });
        SetValue(value);
    }
}

void YesNo::DrawFocusState(AnswerEnums target)
{
    if (!AmbientUserMode())
        return;
    if ((target == Yes || target == No) && target != m_focusOption)
        m_focusOption = target;
    update();
}

void YesNo::ShowAboutBox()
{
    ShowControlMessage(QStringLiteral("Yes/No custom control that will let you unselect an option after you have selected it."), 0);
}

void YesNo::MeasureCaptions()
{
    m_yesWidth = KeptTextWidth(font(), *this, QStringLiteral("Yes"));
    m_noWidth = KeptTextWidth(font(), *this, QStringLiteral("No"));
}

void YesNo::RecalcLayout()
{
    // With captions 20 and 15 pixels wide in a control of 120, the Yes area ends at 40 and the No
    // area starts at 120 - 15 - 19 = 86.
    m_yesRight = m_yesWidth + 20;
    m_noLeft = width() - m_noWidth - 19;
}

YesNo::AnswerEnums YesNo::AreaAt(int x) const
{
    // Both edges belong to their areas: with edges 40 and 86, columns 41 to 85 are the gap. Where
    // a narrow control makes the areas overlap, Yes wins.
    if (x <= m_yesRight)
        return Yes;
    if (x >= m_noLeft)
        return No;
    return Neither;
}

void YesNo::InitProperties()
{
    BoundControl::InitProperties();
    m_yesText = QStringLiteral("Y");
    m_noText = QStringLiteral("N");
    m_value = Neither;
    m_drawnValue = Neither;
}

void YesNo::ReadProperties(const PropertyBag &bag)
{
    // Values go straight into the fields, not through the setters, so loading a form raises no
    // Change.
    m_backColor = bag.ReadProperty(QStringLiteral("BackColor"), SysColor::Ole(SysColor::ButtonFace)).toUInt();
    m_foreColor = bag.ReadProperty(QStringLiteral("ForeColor"), SysColor::Ole(SysColor::ButtonText)).toUInt();
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    ReadFontProperty(bag);
    m_yesText = bag.ReadProperty(QStringLiteral("YesText"), QStringLiteral("Y")).toString();
    m_noText = bag.ReadProperty(QStringLiteral("NoText"), QStringLiteral("N")).toString();
    m_value = static_cast<AnswerEnums>(bag.ReadProperty(QStringLiteral("Value"), 0).toInt());
    m_drawnValue = m_value;
    update();
}

void YesNo::WriteProperties(PropertyBag &bag) const
{
    // The last argument of each call is the default that ReadProperties falls back on; change the
    // two together.
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, SysColor::Ole(SysColor::ButtonFace));
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, SysColor::Ole(SysColor::ButtonText));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("YesText"), m_yesText, QStringLiteral("Y"));
    bag.WriteProperty(QStringLiteral("NoText"), m_noText, QStringLiteral("N"));
    bag.WriteProperty(QStringLiteral("Value"), static_cast<int>(m_value), 0);
    WriteFontProperty(bag, font(), AmbientFont());
}

QSize YesNo::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for both areas with a gap of 16: captions of 20 and 15 give 90, so RecalcLayout puts
    // the edges at 40 and 56.
    const int width = m_yesWidth + 20 + 16 + m_noWidth + 19;
    return QSize(width, qMax(BoxSize + 3, metrics.height() + 2));
}

void YesNo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), TranslateColor(m_backColor));
    const int hpx = height(), wpx = width();
    const int top = (hpx - BoxSize) / 2;

    const qreal ratio = painter.device()->devicePixelRatioF();
    // The mask must come first: AND keeps the background where the mask is white and blackens the
    // rest, then OR lays the box picture into the black part.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    const QImage mask = SharedPicture(QStringLiteral("YNMASK"), ratio);
    painter.drawImage(0, top, mask);
    painter.drawImage(m_noLeft, top, mask);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    const QImage set = SharedPicture(QStringLiteral("YNSET"), ratio);
    const QImage clear = SharedPicture(QStringLiteral("YNCLEAR"), ratio);
    painter.drawImage(0, top, m_drawnValue == Yes ? set : clear);
    painter.drawImage(m_noLeft, top, m_drawnValue == No ? set : clear);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    painter.setFont(font());
    painter.setPen(TranslateColor(m_foreColor));
    // Right-aligned to end 2 pixels before the area's edge: a 20-pixel caption in an area of 40
    // starts at 18, which leaves 4 pixels after the box.
    DrawStateText(painter, QStringLiteral("Yes"), GdiRect(0, 0, m_yesRight - 2, hpx), CaptionFlags, Enabled());
    DrawStateText(painter, QStringLiteral("No"), GdiRect(m_noLeft, 0, wpx - 2, hpx), CaptionFlags, Enabled());

    if (hasFocus() && AmbientUserMode()) {
        DrawFocusRect(painter, m_focusOption == Yes ? GdiRect(0, 0, m_yesRight, hpx)
                                                    : GdiRect(m_noLeft, 0, wpx, hpx));
    }
}

void YesNo::resizeEvent(QResizeEvent *event)
{
    RecalcLayout();
    BoundControl::resizeEvent(event);
}

void YesNo::changeEvent(QEvent *event)
{
    // The caption widths are cached for the font, so they are measured anew before the layout that
    // is built on them.
    if (event->type() == QEvent::FontChange) {
        MeasureCaptions();
        RecalcLayout();
        update();
    }
    BoundControl::changeEvent(event);
}

void YesNo::focusInEvent(QFocusEvent *event)
{
    DrawFocusState();
    BoundControl::focusInEvent(event);
}

void YesNo::focusOutEvent(QFocusEvent *event)
{
    DrawFocusState();
    BoundControl::focusOutEvent(event);
}

void YesNo::mousePressEvent(QMouseEvent *event)
{
    // Pressing moves the focus rectangle and leaves the answer alone; the release decides that.
    const AnswerEnums area = AreaAt(qFloor(event->position().x()));
    if (area != Neither)
        DrawFocusState(area);
}

void YesNo::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // Dragging off the control before letting go abandons the click.
    if (!hasFocus() || at.x() < 0 || at.x() > width() || at.y() < 0 || at.y() > height())
        return;
    const AnswerEnums area = AreaAt(qFloor(at.x()));
    if (area == Neither)
        return;
    // The area under the release counts, not the one pressed. Clicking the chosen option clears
    // it.
    UserChange(m_value == area ? Neither : area);
}

void YesNo::keyPressEvent(QKeyEvent *event)
{
    // The arrows move the focus rectangle without answering; Space then acts on the option it
    // marks.
    if (event->key() == Qt::Key_Left) {
        DrawFocusState(Yes);
        return;
    }
    if (event->key() == Qt::Key_Right) {
        DrawFocusState(No);
        return;
    }
    // Alt and Ctrl combinations are commands, never a typed answer.
    const bool typed = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    bool handled = false;
    for (const QChar ch : typed ? event->text() : QString()) {
        const int code = AnsiCode(ch);
        // Masking with 95 drops the bit that sets small letters apart: y is 121 and becomes 89, n
        // is 110 and becomes 78, the codes of Y and N.
        if ((code & 95) == 89 || (code & 95) == 78) {
            const AnswerEnums target = (code & 95) == 89 ? Yes : No;
            DrawFocusState(target);
            // Typing the letter of the current answer keeps it; unlike Space, a letter does not
            // unselect.
            if (m_value != target)
                UserChange(target);
            handled = true;
        } else if (code == 32) {
            UserChange(m_value == m_focusOption ? Neither : m_focusOption);
            handled = true;
        }
    }
    if (!handled)
        BoundControl::keyPressEvent(event);
}
