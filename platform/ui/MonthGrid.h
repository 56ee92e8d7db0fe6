#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>

// The cells of one month laid out Sunday first in a rectangle: an optional
// title line, a line of weekday names, then six lines of weeks. Painting
// and hit testing of every calendar go through it, so both always agree.
class MonthGrid {
public:
    // A year's twelve months lie in these many columns and rows.
    static constexpr int YearColumns = 4;
    static constexpr int YearRows = 3;

    MonthGrid(const QRect &area, int year, int month, bool withTitle);

    QRect TitleRect() const;
    // Column 0 is Sunday.
    QRect WeekdayRect(int column) const;
    // The cell of a day of this month (1 to its last day); empty otherwise.
    QRect DayRect(int day) const;
    // The day of this month whose cell holds the point; 0 when none.
    int DayAt(const QPoint &point) const;

    int Year() const { return m_first.year(); }
    int Month() const { return m_first.month(); }

private:
    QRect Cell(int line, int column) const;

    QRect m_area;
    QDate m_first;
    int m_firstLine;  // the line of the weekday names
    int m_lines;      // every line of the grid
    int m_offset;     // the column of the first day
};
