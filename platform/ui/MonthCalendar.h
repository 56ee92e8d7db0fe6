#pragma once

#include "platform/ui/CalendarControl.h"

// A month calendar: the shown date's month as a grid of weeks, each day with
// its number, its caption and its style's colours. A press selects the day
// under the pointer; the pointer's press, moves and release are reported
// with the button, the modifier keys and the position, so that the owner
// can mark days by dragging (DayAt finds the day under the position).
class MonthCalendar : public CalendarControl {
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget *parent = nullptr);

    QRect DayRect(const QDate &date) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    QDate FirstShown(const QDate &date) const override;
    QDate LastShown(const QDate &date) const override;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    class MonthGrid Grid() const;
};
