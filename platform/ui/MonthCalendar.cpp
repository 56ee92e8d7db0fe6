/*
 * Draws one month as a grid of days and turns mouse events into signals with widget positions. The
 * MonthGrid is built anew from the current size and date whenever it is needed, so no layout is
 * stored that a resize or a change of month could make stale. A press takes the focus and selects
 * the day before it is reported; moves and releases are only reported.
 */
#include "platform/ui/MonthCalendar.h"

#include "platform/ui/MonthGrid.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

// Without tracking, moves arrive only while a button is held, which is what dragging needs.
MonthCalendar::MonthCalendar(QWidget *parent) : CalendarControl(parent) { setMouseTracking(false); }

MonthGrid MonthCalendar::Grid() const
{
    return MonthGrid(rect(), Date().year(), Date().month(), false);
}

QDate MonthCalendar::FirstShown(const QDate &date) const { return QDate(date.year(), date.month(), 1); }

QDate MonthCalendar::LastShown(const QDate &date) const
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

QRect MonthCalendar::DayRect(const QDate &date) const
{
    // The grid knows days by number alone: without this test the 5th of another month would get
    // the cell of this month's 5th.
    if (date.year() != Date().year() || date.month() != Date().month())
        return {};
    return Grid().DayRect(date.day());
}

QSize MonthCalendar::sizeHint() const
{
    // A cell holds a caption of seven letters and two dots.
    const QFontMetrics metrics(font());
    const int cell = metrics.horizontalAdvance(QStringLiteral("Wwwwwww..")) + 8;
    // Seven lines, the weekday names and six weeks, each two text lines high plus 10 pixels: a
    // font height of 16 gives 42 a line, 294 in all.
    return {7 * cell, (metrics.height() * 2 + 10) * 7};
}

QSize MonthCalendar::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {7 * (metrics.horizontalAdvance(QStringLiteral("Www..")) + 4), (metrics.height() * 2 + 4) * 7};
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // A fixed locale, so the weekday names do not follow the system's language.
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const MonthGrid grid = Grid();
    painter.setPen(palette().color(QPalette::WindowText));
    // QLocale counts Monday as 1 and Sunday as 7, so column 0 asks for 7 and the others match
    // their number.
    for (int column = 0; column < 7; ++column)
        painter.drawText(grid.WeekdayRect(column), Qt::AlignCenter,
                         locale.dayName(column == 0 ? 7 : column, QLocale::ShortFormat));

    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    const QDate first = FirstShown(Date());
    for (QDate day = first; day <= LastShown(Date()); day = day.addDays(1)) {
        const QRect cell = grid.DayRect(day.day());
        // Painted first, so that the number and the caption lie on top.
        PaintCell(painter, day, cell);
        painter.setPen(ForeColorOf(day));
        const QRect inner = cell.adjusted(3, 2, -3, -2);
        painter.setFont(small);
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QString::number(day.day()));
        // Back to the full font before the caption is measured, so that it is shortened by the
        // width it is drawn with.
        painter.setFont(font());
        const QString caption = CaptionOf(day);
        if (!caption.isEmpty()) {
            const QString shown = painter.fontMetrics().elidedText(caption, Qt::ElideRight, inner.width());
            painter.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom, shown);
        }
    }
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    const QDate day = DayAt(at);
    if (day.isValid()) {
        SetFocusDate(day);
        Day(day).SetSelected(true);
    }
    // Sent last, after the day is selected, and also for a press that hits no day.
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void MonthCalendar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A move has no button of its own, so the buttons held are passed.
    emit MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
}
