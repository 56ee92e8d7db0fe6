/*
 * Computes the rectangles of a month's title, weekday names and days, and finds the day under a
 * point from those same rectangles.
 */
#include "platform/ui/MonthGrid.h"

namespace {

// A 31-day month that starts on Saturday needs 6 + 31 = 37 slots, more than five weeks hold.
constexpr int Weeks = 6;

} // namespace

// The line count and the offset are worked out from members initialized before them, so the
// declaration order matters. Sunday is 7 in Qt and becomes column 0.
MonthGrid::MonthGrid(const QRect &area, int year, int month, bool withTitle)
    : m_area(area), m_first(year, month, 1), m_firstLine(withTitle ? 1 : 0), m_lines(m_firstLine + 1 + Weeks),
      m_offset(m_first.isValid() ? m_first.dayOfWeek() % 7 : 0)
{
}

QRect MonthGrid::Cell(int line, int column) const
{
    // Edges by proportion, so that cells share their borders without gaps.
    const auto x = [&](int c) { return m_area.left() + c * m_area.width() / 7; };
    const auto y = [&](int l) { return m_area.top() + l * m_area.height() / m_lines; };
    // A cell ends one pixel before the next begins: at a width of 100 the edges fall at 0, 14, 28,
    // 42, 57, so column 3 is 15 wide and column 0 is 14.
    return QRect(QPoint(x(column), y(line)), QPoint(x(column + 1) - 1, y(line + 1) - 1));
}

QRect MonthGrid::TitleRect() const
{
    if (m_firstLine == 0)
        return {};
    return QRect(Cell(0, 0).topLeft(), Cell(0, 6).bottomRight());
}

QRect MonthGrid::WeekdayRect(int column) const { return Cell(m_firstLine, column); }

QRect MonthGrid::DayRect(int day) const
{
    if (!m_first.isValid() || day < 1 || day > m_first.daysInMonth())
        return {};
    // In a month starting on Wednesday (offset 3) the 15th has slot 17: third week, column 3.
    const int slot = m_offset + day - 1;
    return Cell(m_firstLine + 1 + slot / 7, slot % 7);
}

int MonthGrid::DayAt(const QPoint &point) const
{
    if (!m_first.isValid() || !m_area.contains(point))
        return 0;
    for (int day = 1; day <= m_first.daysInMonth(); ++day)
        if (DayRect(day).contains(point))
            return day;
    return 0;
}
