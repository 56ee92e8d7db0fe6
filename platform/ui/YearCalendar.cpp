/*
 * Draws the twelve months of Date()'s year in rows and columns and selects the day pressed with
 * the mouse. Grid works out one month's geometry from the widget's present size; painting and
 * DayRect both use it, so a day is drawn where DayRect reports it. The press moves the focus date
 * and the selection, and the release emits Click, so the owner hears of it after the selection has
 * moved.
 */
#include "platform/ui/YearCalendar.h"

#include "platform/ui/MonthGrid.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>


YearCalendar::YearCalendar(QWidget *parent) : CalendarControl(parent) {}

MonthGrid YearCalendar::Grid(int month) const
{
    const int column = (month - 1) % MonthGrid::YearColumns;
    const int row = (month - 1) / MonthGrid::YearColumns;
    const int w = width() / MonthGrid::YearColumns;
    const int h = height() / MonthGrid::YearRows;
    // The margin of 4 pixels on each side is the 8 added per month in the size hints; change them
    // together.
    return MonthGrid(QRect(column * w + 4, row * h + 4, w - 8, h - 8), Date().year(), month, true);
}

QDate YearCalendar::FirstShown(const QDate &date) const { return QDate(date.year(), 1, 1); }

QDate YearCalendar::LastShown(const QDate &date) const { return QDate(date.year(), 12, 31); }

QRect YearCalendar::DayRect(const QDate &date) const
{
    // Another year's day has no cell here, so it gets an empty rectangle.
    if (date.year() != Date().year())
        return {};
    return Grid(date.month()).DayRect(date.day());
}

QSize YearCalendar::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int cell = metrics.horizontalAdvance(QStringLiteral("00")) + 6;
    const int line = metrics.height() + 3;
    // Seven day columns by eight lines a month: the title, the weekday initials and up to six
    // weeks.
    return {MonthGrid::YearColumns * (7 * cell + 8), MonthGrid::YearRows * (8 * line + 8)};
}

QSize YearCalendar::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const int cell = metrics.horizontalAdvance(QStringLiteral("00")) + 2;
    return {MonthGrid::YearColumns * (7 * cell + 8), MonthGrid::YearRows * (8 * metrics.height() + 8)};
}

void YearCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    QFont bold = font();
    bold.setBold(true);
    for (int month = 1; month <= 12; ++month) {
        const MonthGrid grid = Grid(month);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(bold);
        painter.drawText(grid.TitleRect(), Qt::AlignCenter, locale.standaloneMonthName(month));
        painter.setFont(font());
        // QLocale counts Monday as 1 and Sunday as 7, so the Sunday column, 0, asks for 7.
        for (int column = 0; column < 7; ++column)
            painter.drawText(grid.WeekdayRect(column), Qt::AlignCenter,
                             locale.dayName(column == 0 ? 7 : column, QLocale::NarrowFormat));
        const QDate first(Date().year(), month, 1);
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const QDate day(first.year(), month, d);
            const QRect cell = grid.DayRect(d);
            // The cell is painted first so that the number lies on top of it.
            PaintCell(painter, day, cell);
            painter.setPen(ForeColorOf(day));
            painter.drawText(cell, Qt::AlignCenter, QString::number(d));
        }
    }
}

void YearCalendar::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const QDate day = DayAt(event->position().toPoint());
    // A press between the days takes the keyboard focus but leaves the selection alone.
    if (day.isValid()) {
        SetFocusDate(day);
        Day(day).SetSelected(true);
    }
}

void YearCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}
