/*
 * Checks the month and year calendars through their data, their hit testing, their input handling
 * and their painted picture. Most tests give the control its size hint and a date first, because
 * the place of a day depends on both; DayRect then turns a date into a position for the mouse, and
 * DayAt turns a position back into a date. Signal spies are attached after this preparation where
 * signals are counted, so that the counts cover only the steps under test.
 */
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/YearCalendar.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Delivers the event synchronously, so its signals have been recorded when this returns. `button`
// is the one that caused the event and `held` the state after it: a press includes its own button,
// a release no longer does, and a move has no causing button.
void SendMouse(QWidget &widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(CalendarControlTest, DaysHoldCaptionTagStyleAndSelection)
{
    MonthCalendar month;
    CalendarDay day = month.Day(QDate(2001, 3, 5));
    // A day without a tag gives nullopt, which must stay distinct from the tag 0 set further down.
    EXPECT_EQ(day.TagVariant(), std::nullopt);
    EXPECT_EQ(day.Caption(), QString());
    // Days count from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek, where Monday is 1.
    EXPECT_EQ(day.WeekDay(), 2); // a Monday
    EXPECT_EQ(day.DateText(), QStringLiteral("3/5/2001"));
    EXPECT_EQ(month.Day(QDate(2001, 3, 4)).WeekDay(), 1);
    EXPECT_EQ(month.Day(QDate(2001, 3, 10)).WeekDay(), 7);

    day.SetCaption(QStringLiteral("France"));
    day.SetTagVariant(0);
    day.SetStyleSet(QStringLiteral("IW"));
    // Asking for the date again shows what was written through `day`, so the data are kept by the
    // calendar and not just by that object.
    EXPECT_EQ(month.Day(QDate(2001, 3, 5)).Caption(), QStringLiteral("France"));
    EXPECT_EQ(month.Day(QDate(2001, 3, 5)).TagVariant(), 0);
    EXPECT_EQ(month.Day(QDate(2001, 3, 5)).StyleSet(), QStringLiteral("IW"));

    QSignalSpy selection(&month, &CalendarControl::SelectionChanged);
    day.SetSelected(true);
    // Repeating the same state is silent, so three calls give two signals, each with the date and
    // the new state.
    day.SetSelected(true);
    day.SetSelected(false);
    ASSERT_EQ(selection.count(), 2);
    EXPECT_EQ(selection.at(0).at(0).toDate(), QDate(2001, 3, 5));
    EXPECT_TRUE(selection.at(0).at(1).toBool());
    EXPECT_FALSE(selection.at(1).at(1).toBool());
}

TEST(CalendarControlTest, NamedStylesAreFoundWithoutCaseAndChangedInPlace)
{
    YearCalendar year;
    year.SetStyle(QStringLiteral("IW"), QColor(0, 255, 255));
    year.SetStyle(QStringLiteral("ONP"), QColor(128, 255, 128), QColor(128, 128, 128));
    // Matches "IW" without regard to case: the count stays 2 and the entry keeps its first
    // spelling and its position, while the colour is replaced.
    year.SetStyle(QStringLiteral("iw"), QColor(1, 2, 3));
    ASSERT_EQ(year.StyleCount(), 2);
    EXPECT_EQ(year.Style(0).Name, QStringLiteral("IW"));
    EXPECT_EQ(year.Style(QStringLiteral("Iw"))->BackColor, QColor(1, 2, 3));
    // An omitted text colour stays invalid, so a caller can tell it from a chosen one such as
    // black.
    EXPECT_FALSE(year.Style(QStringLiteral("Iw"))->ForeColor.isValid());
    EXPECT_EQ(year.Style(QStringLiteral("ONP"))->ForeColor, QColor(128, 128, 128));
    EXPECT_EQ(year.Style(QStringLiteral("XX")), nullptr);
}

TEST(CalendarControlTest, RangeRefusesCrossedLimitsAndKeepsTheDateInside)
{
    MonthCalendar month;
    month.SetDate(QDate(2001, 6, 15));
    ASSERT_TRUE(month.SetMaxDate(QDate(2002, 12, 31)));
    ASSERT_TRUE(month.SetMinDate(QDate(2001, 1, 1)));
    // A later window: its lowest date is refused until the highest is raised.
    EXPECT_FALSE(month.SetMinDate(QDate(2003, 1, 1)));
    // The refused call changes nothing: 2003 lies above the highest date of 31 December 2002, so
    // the old lowest date stands. To move the window later, the highest date has to be raised
    // first.
    EXPECT_EQ(month.MinDate(), QDate(2001, 1, 1));
    ASSERT_TRUE(month.SetMaxDate(QDate(9998, 12, 31)));
    ASSERT_TRUE(month.SetMinDate(QDate(2003, 1, 1)));
    // The date was 15 June 2001, below the new limit, and is moved up to it. SetDate below holds a
    // date that is too early in the same way.
    EXPECT_EQ(month.Date(), QDate(2003, 1, 1));
    month.SetDate(QDate(2000, 5, 1));
    EXPECT_EQ(month.Date(), QDate(2003, 1, 1));
}

TEST(CalendarControlTest, EveryDayIsFoundUnderItsOwnCell)
{
    MonthCalendar month;
    month.resize(month.sizeHint());
    YearCalendar year;
    year.resize(year.sizeHint());
    year.SetDate(QDate(2001, 1, 1));
    // Months that start on a Sunday (April 2001), a Saturday (September 2001)
    // and that need six lines (December 2001).
    for (const QDate &first : {QDate(2001, 4, 1), QDate(2001, 9, 1), QDate(2001, 12, 1), QDate(2000, 2, 1)}) {
        // December 2001 begins on a Saturday: six empty cells and 31 days make 37, more than the
        // 35 of five lines. February 2000 adds a leap month.
        month.SetDate(first);
        QList<QRect> cells;
        for (QDate day = first; day.month() == first.month(); day = day.addDays(1)) {
            const QRect cell = month.DayRect(day);
            ASSERT_FALSE(cell.isEmpty()) << day.toString().toStdString();
            EXPECT_EQ(month.DayAt(cell.center()), day);
            EXPECT_EQ(month.DayAt(cell.topLeft()), day);
            // QRect's bottomRight is the last pixel inside the rectangle, so both corners must
            // still belong to this day and not to a neighbour.
            EXPECT_EQ(month.DayAt(cell.bottomRight()), day);
            EXPECT_FALSE(cells.contains(cell));
            cells.append(cell);
        }
        // A day of the following month gets an empty rectangle, so callers have to test for that
        // before using its centre.
        EXPECT_TRUE(month.DayRect(first.addMonths(1)).isEmpty());
    }
    for (QDate day(2001, 1, 1); day.year() == 2001; day = day.addDays(1))
        ASSERT_EQ(year.DayAt(year.DayRect(day).center()), day) << day.toString().toStdString();
    // The weekday line and the space below the last week hold no day.
    month.SetDate(QDate(2001, 4, 1));
    // April 2001 starts on a Sunday and its 30 days fill five lines, which leaves the bottom of
    // the view free for the second check.
    EXPECT_FALSE(month.DayAt(QPoint(2, 2)).isValid());
    EXPECT_FALSE(month.DayAt(QPoint(month.width() - 2, month.height() - 2)).isValid());
    // A day outside the range is not under the pointer.
    month.SetMinDate(QDate(2001, 4, 10));
    EXPECT_FALSE(month.DayAt(month.DayRect(QDate(2001, 4, 9)).center()).isValid());
}

TEST(CalendarControlTest, MonthViewReportsPressMoveAndReleaseAndSelects)
{
    MonthCalendar month;
    month.resize(month.sizeHint());
    month.SetDate(QDate(2001, 3, 1));
    QSignalSpy down(&month, &MonthCalendar::MouseDown);
    QSignalSpy move(&month, &MonthCalendar::MouseMove);
    QSignalSpy up(&month, &MonthCalendar::MouseUp);
    QSignalSpy selection(&month, &CalendarControl::SelectionChanged);

    // The pointer is pressed on the 10th and released on the 5th. Only the pressed day is selected
    // and focused; dragging on reports the move but selects nothing more.
    const QPoint from = month.DayRect(QDate(2001, 3, 10)).center();
    const QPoint to = month.DayRect(QDate(2001, 3, 5)).center();
    SendMouse(month, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(month, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(month, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    // Arguments 2 and 3 are the position in the widget's own coordinates, so they can be handed
    // straight to DayAt.
    EXPECT_EQ(month.DayAt(QPoint(down.at(0).at(2).toInt(), down.at(0).at(3).toInt())), QDate(2001, 3, 10));
    ASSERT_EQ(move.count(), 1);
    EXPECT_TRUE(move.at(0).at(0).value<Qt::MouseButtons>() & Qt::LeftButton);
    EXPECT_EQ(month.DayAt(QPoint(move.at(0).at(2).toInt(), move.at(0).at(3).toInt())), QDate(2001, 3, 5));
    ASSERT_EQ(up.count(), 1);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.at(0).at(0).toDate(), QDate(2001, 3, 10));
    EXPECT_EQ(month.FocusDate(), QDate(2001, 3, 10));
}

TEST(CalendarControlTest, KeysMoveTheFocusedDayAndActivateIt)
{
    MonthCalendar month;
    month.resize(month.sizeHint());
    month.SetMinDate(QDate(2001, 1, 1));
    month.SetMaxDate(QDate(2002, 12, 31));
    month.SetDate(QDate(2001, 1, 31));
    QSignalSpy focus(&month, &CalendarControl::FocusChanged);
    QSignalSpy activated(&month, &CalendarControl::DayActivated);

    // The steps build on each other, so their order matters. Page Down from 31 January lands on 28
    // February, the last day of the shorter month; with Ctrl it goes a year ahead, and from 1
    // February 2002 that would pass the highest date, so it stops at 31 December.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDate expected;
    } steps[] = {
        {Qt::Key_Right, Qt::NoModifier, QDate(2001, 2, 1)},  // into the next month
        {Qt::Key_Down, Qt::NoModifier, QDate(2001, 2, 8)},   {Qt::Key_Up, Qt::NoModifier, QDate(2001, 2, 1)},
        {Qt::Key_Left, Qt::NoModifier, QDate(2001, 1, 31)},  {Qt::Key_PageDown, Qt::NoModifier, QDate(2001, 2, 28)},
        {Qt::Key_End, Qt::NoModifier, QDate(2001, 2, 28)},   {Qt::Key_Home, Qt::NoModifier, QDate(2001, 2, 1)},
        {Qt::Key_PageDown, Qt::ControlModifier, QDate(2002, 2, 1)},
        {Qt::Key_PageDown, Qt::ControlModifier, QDate(2002, 12, 31)}, // held at the highest date
        {Qt::Key_Right, Qt::NoModifier, QDate(2002, 12, 31)},
    };
    for (const auto &step : steps) {
        QTest::keyClick(&month, step.key, step.modifiers);
        EXPECT_EQ(month.FocusDate(), step.expected) << int(step.key);
        EXPECT_EQ(month.Date(), step.expected);
    }
    // Ten steps give eight changes: End on 28 February and the final Right leave the day where it
    // is, while the second Ctrl+Page Down still moves it from 1 February to 31 December 2002.
    EXPECT_EQ(focus.count(), 8); // End and the two held steps change nothing
    EXPECT_EQ(focus.last().at(0).toDate(), QDate(2002, 12, 31));

    QTest::keyClick(&month, Qt::Key_Space);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toDate(), QDate(2002, 12, 31));
    EXPECT_TRUE(month.Day(QDate(2002, 12, 31)).Selected());
}

TEST(CalendarControlTest, YearViewClickSelectsAndIsReported)
{
    YearCalendar year;
    year.resize(year.sizeHint());
    year.SetDate(QDate(2001, 1, 1));
    QSignalSpy click(&year, &YearCalendar::Click);
    QSignalSpy selection(&year, &CalendarControl::SelectionChanged);
    // Sends a press and a release, which together must count as one click and one selection.
    QTest::mouseClick(&year, Qt::LeftButton, Qt::NoModifier, year.DayRect(QDate(2001, 7, 4)).center());
    EXPECT_EQ(click.count(), 1);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.at(0).at(0).toDate(), QDate(2001, 7, 4));
}

namespace {

// The month view painted with two styled days, one with a caption; checked
// in device pixels, so that the same test holds at any screen scale.
void CheckMonthPicture()
{
    // The ASSERT macros return from the enclosing function, so this helper has to return void, and
    // a failure there ends only the helper.
    MonthCalendar month;
    month.SetStyle(QStringLiteral("IW"), QColor(0, 255, 255));
    month.SetStyle(QStringLiteral("INP"), QColor(0, 255, 0), QColor(128, 128, 128));
    month.resize(month.sizeHint());
    month.SetDate(QDate(2001, 3, 1));
    const QDate working(2001, 3, 5), resting(2001, 3, 10);
    month.Day(working).SetStyleSet(QStringLiteral("IW"));
    month.Day(working).SetCaption(QStringLiteral("Switzer.."));
    month.Day(resting).SetStyleSet(QStringLiteral("INP"));

    const QPixmap pixmap = month.grab();
    const qreal ratio = pixmap.devicePixelRatio();
    const QImage image = pixmap.toImage();
    ASSERT_EQ(image.width(), qRound(month.width() * ratio));

    // Maps a logical point to the grabbed image: at a ratio of 2, (10, 4) is read at (20, 8).
    const auto colourAt = [&](const QPoint &logical) {
        return image.pixelColor(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
    };
    const QRect cell = month.DayRect(working);
    // Four pixels in from the top right corner only the background is expected, clear of the
    // number at the top left and the caption in the lower half.
    EXPECT_EQ(colourAt(cell.topRight() + QPoint(-4, 4)), QColor(0, 255, 255));
    EXPECT_EQ(colourAt(month.DayRect(resting).topRight() + QPoint(-4, 4)), QColor(0, 255, 0));

    // The caption fits its cell: dark pixels in the lower half, none at the
    // cell's left and right edges.
    const QFontMetrics metrics(month.font());
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Switzer..")), cell.width() - 6);
    // The cyan background has a lightness of about 127, so the limit of 100 counts text pixels
    // alone.
    int dark = 0;
    for (int y = cell.center().y(); y < cell.bottom(); ++y)
        for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
            if (colourAt(QPoint(x, y)).lightness() < 100)
                ++dark;
    EXPECT_GT(dark, 10);
    // The pro forma day's number takes its style's grey.
    bool grey = false;
    // Takes the top left quarter of the cell, inset by two pixels. Red tells the colours apart:
    // the green background has 0, as black text would, and white has 255, so a value between 60
    // and 200 points to the grey of 128.
    const QRect number = month.DayRect(resting).adjusted(2, 2, -month.DayRect(resting).width() / 2,
                                                          -month.DayRect(resting).height() / 2);
    for (int y = number.top(); y < number.bottom() && !grey; ++y)
        for (int x = number.left(); x < number.right() && !grey; ++x)
            grey = colourAt(QPoint(x, y)).red() > 60 && colourAt(QPoint(x, y)).red() < 200;
    EXPECT_TRUE(grey);
}

} // namespace

TEST(CalendarControlTest, MonthPicture) { CheckMonthPicture(); }

// Runs with QT_SCALE_FACTOR=2 (ctest: platform_ui_scale_two).
TEST(CalendarControlTest, MonthPictureAtScaleTwo)
{
    // The ratio is known only from a widget, so one is made just to ask; below 2 the test is
    // skipped, not failed.
    MonthCalendar probe;
    if (probe.devicePixelRatioF() < 2)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    CheckMonthPicture();
}
