#pragma once

// Real-key checks of a category's forms under an X display (scripts/xvfb-check):
// a window's picture saved, its layout faults and where its focus starts,
// typing through the X keyboard where it starts, and Esc closing it.

#include "Categories/formkit/DeclaredDetailForm.h"
#include "KivControls/CurrencyBox.h"
#include "KivControls/PicCommand.h"
#include "platform/spread/Spread.h"
#include "tests/Categories/formkit/EngineTestSupport.h"
#include "tests/support/LayoutFaults.h"
#include "tests/support/ScreenShots.h"
#include "tests/support/X11Keys.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace ScreenChecks {

// A widget's place in its window, by names ("nothing" for none).
inline QString Path(const QWidget *widget)
{
    QStringList names;
    for (; widget && !widget->isWindow(); widget = widget->parentWidget())
        names.prepend(widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className())
                                                     : widget->objectName());
    return names.isEmpty() ? QStringLiteral("nothing") : names.join(QLatin1Char('/'));
}

// Whether the focus is in `start` (or a box it holds).
inline void ExpectFocusIn(QWidget *start, const QString &where)
{
    ASSERT_NE(start, nullptr) << where.toStdString();
    QWidget *focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && (focused == start || start->isAncestorOf(focused)))
        << where.toStdString() << ": the focus is in " << Path(focused).toStdString();
}

// What a window shows once it has the keyboard: its picture saved in the
// test output folder, no layout fault, the focus in `start`.
inline void LookAt(QWidget &window, const QString &shot, QWidget *start)
{
    ASSERT_TRUE(X11Keys::WaitForKeyboard(&window)) << shot.toStdString() << " never took the keyboard";
    Settle(&window);
    window.grab().save(ShotName(QStringLiteral(PELORY_TEST_OUTPUT), shot, &window));
    EXPECT_EQ(LayoutFaults(&window), QStringList()) << shot.toStdString();
    // A dialog stands wholly on the free screen area, its buttons too.
    if ((window.windowFlags() & Qt::WindowType_Mask) == Qt::Dialog) {
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(window.screen()->availableGeometry().contains(frame))
            << shot.toStdString() << " stands at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height();
    }
    // A detail form that the screen has room for shows its panel whole,
    // without a scroll bar.
    if (qobject_cast<FormKit::DeclaredDetailForm *>(&window)) {
        if (auto *view = window.findChild<QScrollArea *>();
            view && window.frameGeometry().height() < window.screen()->availableGeometry().height() * 85 / 100) {
            EXPECT_EQ(view->verticalScrollBar()->maximum(), 0)
                << shot.toStdString() << " hides part of its panel behind a scroll bar (page "
                << view->widget()->height() << " high, " << view->viewport()->height() << " shown)";
        }
    }
    ExpectFocusIn(start, shot);
}

// The grid's canned lines (the leading rows whose first column is locked)
// show whole, wrapped within their rows; at least one needs more than a line.
inline void ExpectCannedLinesWhole(Spread &grid)
{
    const QFontMetrics metrics(grid.font());
    // The text's room in a cell: its column less the grid line and the text margins.
    const int room = grid.columnWidth(0) - (grid.showGrid() ? 1 : 0) -
                     2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    int longLines = 0;
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        grid.SetRow(row);
        grid.SetCol(1);
        if (!grid.Lock())
            break;
        const QString text = grid.Text();
        const QRect lines = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::AlignLeft | Qt::TextWordWrap, text);
        longLines += metrics.horizontalAdvance(text) > room;
        EXPECT_LE(lines.height(), grid.rowHeight(row - 1)) << text.toStdString();
    }
    EXPECT_GT(longLines, 0);
}

// Esc closes the window (once it has the keyboard again); false when it stays.
inline bool Escape(QWidget &window)
{
    EXPECT_TRUE(X11Keys::WaitForKeyboard(&window)) << window.objectName().toStdString() << " does not have the keyboard";
    EXPECT_TRUE(X11Keys::Press(X11Keys::Escape));
    const bool closed = QTest::qWaitFor([&window] { return !window.isVisible(); }, 1000);
    EXPECT_TRUE(closed) << window.objectName().toStdString() << " stays open after Esc";
    return closed;
}

// Once a window it opened closed, `opener` has the keyboard again.
inline void ExpectKeyboardBack(QWidget &opener, const char *closed)
{
    EXPECT_TRUE(X11Keys::WaitForKeyboard(&opener))
        << opener.objectName().toStdString() << " does not have the keyboard back after " << closed;
}

// What a text or amount box of a form shows.
inline QString TextOf(FormKit::DeclaredForm &form, const char *box)
{
    if (auto *amount = form.ControlAs<CurrencyBox>(QLatin1String(box)))
        return amount->EditTextBox()->text();
    auto *text = form.ControlAs<QLineEdit>(QLatin1String(box));
    return text ? text->text() : QStringLiteral("(no box %1)").arg(QLatin1String(box));
}

// Opens the detail form `name` from `button`, looks at it with its focus in
// `focus`, types `typed` there and checks it arrived (`typedInto` shows it),
// then closes it with Esc.
inline void TypeAndEscape(PicCommand *button, const char *name, const char *focus, const QString &typed,
                          std::function<QString(FormKit::DeclaredDetailForm &)> typedInto)
{
    ASSERT_NE(button, nullptr) << name;
    bool seen = false;
    EngineTest::WhenShown(QLatin1String(name), [&](FormKit::DeclaredDetailForm &form) {
        seen = true;
        LookAt(form, QLatin1String(name), form.Control(QLatin1String(focus)));
        ASSERT_TRUE(TypeThroughX11(typed));
        EXPECT_EQ(typedInto(form), typed) << name;
        Escape(form);
    });
    button->SetValue(true);
    EXPECT_TRUE(seen) << name;
    ExpectKeyboardBack(*button->window(), name);
}

} // namespace ScreenChecks
