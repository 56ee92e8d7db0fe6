#pragma once

#include "platform/ui/CalendarControl.h"

// A year calendar: the twelve months of the shown date's year, each day in
// its style's colours. A click selects the day under the pointer and is
// reported (Click); the owner decides what it means.
class YearCalendar : public CalendarControl {
    Q_OBJECT

public:
    explicit YearCalendar(QWidget *parent = nullptr);

    QRect DayRect(const QDate &date) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Click();

protected:
    QDate FirstShown(const QDate &date) const override;
    QDate LastShown(const QDate &date) const override;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    class MonthGrid Grid(int month) const;
};
