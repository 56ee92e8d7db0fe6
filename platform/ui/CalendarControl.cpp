/*
 * Keeps the values of single days in a hash by date and moves a focused day through a limited
 * range. CalendarDay handles read through Values, which adds nothing, and write through ValuesFor,
 * which creates the entry. Moves by program, by key or by a changed range go through SetFocusDate,
 * which clamps, repaints and signals. The derived view supplies the geometry through FirstShown,
 * LastShown and DayRect, and the focused day decides what is shown.
 */
#include "platform/ui/CalendarControl.h"

#include <QKeyEvent>
#include <QPainter>

QString CalendarDay::DateText() const { return m_date.toString(QStringLiteral("M/d/yyyy")); }

// Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
int CalendarDay::WeekDay() const { return m_date.dayOfWeek() % 7 + 1; }

QString CalendarDay::Caption() const { return m_control->CaptionOf(m_date); }

void CalendarDay::SetCaption(const QString &caption)
{
    m_control->ValuesFor(m_date).caption = caption;
    m_control->Changed(m_date);
}

std::optional<int> CalendarDay::TagVariant() const
{
    const auto *values = m_control->Values(m_date);
    return values ? values->tag : std::nullopt;
}

// PaintCell does not use the tag, so no repaint is asked for.
void CalendarDay::SetTagVariant(std::optional<int> tag) { m_control->ValuesFor(m_date).tag = tag; }

QString CalendarDay::StyleSet() const
{
    const auto *values = m_control->Values(m_date);
    return values ? values->style : QString();
}

void CalendarDay::SetStyleSet(const QString &style)
{
    m_control->ValuesFor(m_date).style = style;
    m_control->Changed(m_date);
}

bool CalendarDay::Selected() const
{
    const auto *values = m_control->Values(m_date);
    return values && values->selected;
}

void CalendarDay::SetSelected(bool selected)
{
    // An unchanged flag adds no entry and sends no signal. Otherwise the value is stored before
    // the signal, so a listener reads the new state.
    if (Selected() == selected)
        return;
    m_control->ValuesFor(m_date).selected = selected;
    m_control->Changed(m_date);
    emit m_control->SelectionChanged(m_date, selected);
}

CalendarControl::CalendarControl(QWidget *parent) : QWidget(parent), m_focus(QDate::currentDate())
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so the derived view must fill its whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CalendarControl::~CalendarControl() = default;

// Null for a day with nothing stored. The pointer must not be kept across a call to ValuesFor,
// which may move the hash's entries.
const CalendarControl::DayValues *CalendarControl::Values(const QDate &date) const
{
    const auto it = m_days.constFind(date);
    return it == m_days.cend() ? nullptr : &it.value();
}

CalendarControl::DayValues &CalendarControl::ValuesFor(const QDate &date) { return m_days[date]; }

void CalendarControl::Changed(const QDate &date)
{
    const QRect cell = DayRect(date);
    if (!cell.isEmpty())
        update(cell);
}

// qBound needs m_min <= m_max; SetMinDate and SetMaxDate keep that by refusing a crossing date.
QDate CalendarControl::Clamp(const QDate &date) const { return qBound(m_min, date, m_max); }

void CalendarControl::SetDate(const QDate &date) { SetFocusDate(date); }

void CalendarControl::SetFocusDate(const QDate &date)
{
    if (!date.isValid())
        return;
    const QDate focus = Clamp(date);
    // Compared after clamping: with the focus on a highest date of 12/31/9998, Right asks for
    // 1/1/9999, gets 12/31/9998 back and signals nothing.
    if (focus == m_focus)
        return;
    const bool sameView = FirstShown(focus) == FirstShown(m_focus);
    // Taken before m_focus changes. An equal first day means the view stays put, so the old and
    // new cells are all that need repainting.
    const QRect before = DayRect(m_focus);
    m_focus = focus;
    if (sameView) {
        update(before);
        update(DayRect(m_focus));
    } else {
        update();
    }
    emit FocusChanged(m_focus);
}

bool CalendarControl::SetMinDate(const QDate &date)
{
    if (!date.isValid() || date > m_max)
        return false;
    // The limit is stored first because SetFocusDate clamps against it. The full update follows
    // since days may have entered or left the range, which changes their text colour.
    m_min = date;
    if (m_focus < m_min)
        SetFocusDate(m_min);
    update();
    return true;
}

bool CalendarControl::SetMaxDate(const QDate &date)
{
    if (!date.isValid() || date < m_min)
        return false;
    m_max = date;
    if (m_focus > m_max)
        SetFocusDate(m_max);
    update();
    return true;
}

QDate CalendarControl::DayAt(const QPoint &point) const
{
    for (QDate day = FirstShown(m_focus); day <= LastShown(m_focus); day = day.addDays(1))
        if (DayRect(day).contains(point))
            return InRange(day) ? day : QDate();
    return {};
}

// Null when no style has the name. The pointer goes into m_styles, so adding a style can
// invalidate it.
const DayStyle *CalendarControl::Style(const QString &name) const
{
    for (const DayStyle &style : m_styles)
        if (style.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &style;
    return nullptr;
}

void CalendarControl::SetStyle(const QString &name, const QColor &backColor, const QColor &foreColor)
{
    for (DayStyle &style : m_styles) {
        if (style.Name.compare(name, Qt::CaseInsensitive) == 0) {
            style.BackColor = backColor;
            style.ForeColor = foreColor;
            // Days refer to styles by name, so any shown cell may use this one and the whole view
            // is repainted.
            update();
            return;
        }
    }
    m_styles.append({name, backColor, foreColor});
    update();
}

QString CalendarControl::CaptionOf(const QDate &date) const
{
    const auto *values = Values(date);
    return values ? values->caption : QString();
}

QColor CalendarControl::BackColorOf(const QDate &date) const
{
    const auto *values = Values(date);
    const DayStyle *style = values ? Style(values->style) : nullptr;
    return style && style->BackColor.isValid() ? style->BackColor : palette().color(QPalette::Base);
}

QColor CalendarControl::ForeColorOf(const QDate &date) const
{
    // The range comes before the style: a day outside it gets the disabled text colour, though
    // BackColorOf still gives its style's back colour.
    if (!InRange(date))
        return palette().color(QPalette::Disabled, QPalette::Text);
    const auto *values = Values(date);
    const DayStyle *style = values ? Style(values->style) : nullptr;
    return style && style->ForeColor.isValid() ? style->ForeColor : palette().color(QPalette::Text);
}

void CalendarControl::PaintCell(QPainter &painter, const QDate &date, const QRect &cell) const
{
    painter.fillRect(cell, BackColorOf(date));
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel past the rectangle's width, hence the -1: a cell 20
    // wide is outlined over pixels 0 to 19. The selection and focus frames are inset further so
    // the border stays apart from them.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    const auto *values = Values(date);
    if (values && values->selected) {
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }
    if (date == m_focus && hasFocus()) {
        QPen pen(palette().color(QPalette::Text));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(cell.adjusted(2, 2, -3, -3));
    }
}

void CalendarControl::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    QDate target;
    switch (event->key()) {
    case Qt::Key_Left: target = m_focus.addDays(-1); break;
    case Qt::Key_Right: target = m_focus.addDays(1); break;
    case Qt::Key_Up: target = m_focus.addDays(-7); break;
    case Qt::Key_Down: target = m_focus.addDays(7); break;
    // Qt falls back to the month's last day where the day is missing: Page Up from 3/31 lands on
    // 2/28, or 2/29 in a leap year.
    case Qt::Key_PageUp: target = ctrl ? m_focus.addYears(-1) : m_focus.addMonths(-1); break;
    case Qt::Key_PageDown: target = ctrl ? m_focus.addYears(1) : m_focus.addMonths(1); break;
    case Qt::Key_Home: target = QDate(m_focus.year(), m_focus.month(), 1); break;
    case Qt::Key_End: target = QDate(m_focus.year(), m_focus.month(), m_focus.daysInMonth()); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A copy, because a listener to SelectionChanged may move the focus; DayActivated still
        // names the day the key was pressed on. It is sent even when the day was already selected.
        const QDate day = m_focus;
        Day(day).SetSelected(true);
        emit DayActivated(day);
        event->accept();
        return;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    SetFocusDate(target);
    event->accept();
}

void CalendarControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // PaintCell draws the dotted frame while the control has focus, so gaining or losing it
    // changes just this cell.
    update(DayRect(m_focus));
}

void CalendarControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update(DayRect(m_focus));
}
