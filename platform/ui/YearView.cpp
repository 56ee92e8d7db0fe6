/*
 * Paints a caption band and, below it, twelve month grids for the year of m_date, with that day
 * highlighted. SetDate and SetCaption store their value and schedule a repaint; paintEvent then
 * shares out the space and hands each month's rectangle to PaintMonth. One painter serves all the
 * months, so PaintMonth relies on the font and pen set by paintEvent and must leave them as it
 * found them.
 */
#include "platform/ui/YearView.h"

#include "platform/ui/MonthGrid.h"

#include <QLocale>
#include <QPainter>


YearView::YearView(QWidget *parent) : QWidget(parent)
{
    // Qt then does not clear the background first, so paintEvent has to fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void YearView::SetDate(const QDate &date)
{
    // Refusing invalid dates keeps m_date valid for painting. Stopping at an equal date keeps two
    // linked properties from notifying each other without end.
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    update();
    emit DateChanged(m_date);
}

void YearView::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

QSize YearView::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int cell = metrics.horizontalAdvance(QStringLiteral("00")) + 4;
    const int line = metrics.height() + 2;
    // The two extra lines are the caption band, which paintEvent takes off the top before dividing
    // the height.
    return {MonthGrid::YearColumns * (7 * cell + 8), line * 2 + MonthGrid::YearRows * (8 * line + 8)};
}

void YearView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    const int line = fontMetrics().height() + 2;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(0, 0, width(), line * 2), Qt::AlignCenter, m_caption);
    painter.setFont(font());
    const int top = line * 2;
    const int w = width() / MonthGrid::YearColumns;
    const int h = (height() - top) / MonthGrid::YearRows;
    for (int month = 1; month <= 12; ++month) {
        const int column = (month - 1) % MonthGrid::YearColumns;
        const int row = (month - 1) / MonthGrid::YearColumns;
        PaintMonth(painter, QRect(column * w + 4, top + row * h + 4, w - 8, h - 8), month);
    }
}

void YearView::PaintMonth(QPainter &painter, const QRect &area, int month) const
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const MonthGrid grid(area, m_date.year(), month, true);
    painter.drawText(grid.TitleRect(), Qt::AlignCenter, locale.standaloneMonthName(month));
    // Column 0 is Sunday, which QLocale numbers 7.
    for (int day = 0; day < 7; ++day)
        painter.drawText(grid.WeekdayRect(day), Qt::AlignCenter, locale.dayName(day == 0 ? 7 : day, QLocale::NarrowFormat));
    const QDate first(m_date.year(), month, 1);
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const QRect box = grid.DayRect(day);
        const bool marked = month == m_date.month() && day == m_date.day();
        if (marked) {
            painter.fillRect(box, palette().highlight());
            painter.setPen(palette().highlightedText().color());
        }
        painter.drawText(box, Qt::AlignCenter, QString::number(day));
        // Without this the days after the marked one would be drawn in the highlight's text
        // colour.
        if (marked)
            painter.setPen(palette().text().color());
    }
}
