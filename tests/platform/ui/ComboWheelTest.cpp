// The mouse wheel over a drop-down list turns its entries only while the
// list has the focus; otherwise the wheel scrolls what holds the list.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

// Delivers an event as the window system does (the application's friend,
// as the test library's own input does): the wheel then gives the focus by
// the widgets' policies and goes on to the parents of one that ignores it.
bool qt_sendSpontaneousEvent(QObject *receiver, QEvent *event);
bool qt_sendSpontaneousEvent(QObject *receiver, QEvent *event)
{
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace {

// A notch of the wheel turned down over the middle of `widget`.
void WheelDown(QWidget *widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    qt_sendSpontaneousEvent(widget, &wheel);
}

TEST(ComboWheelTest, TheWheelTurnsAListOnlyWhileItHasTheFocus)
{
    QScrollArea area;
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *box = new QLineEdit;
    auto *list = new QComboBox;
    list->addItems({"Sending now", "Sent previously", "Not applicable"});
    layout->addWidget(box);
    layout->addWidget(list);
    layout->addSpacing(2000);
    area.setWidget(page);
    area.resize(300, 200);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    // Clicked or tabbed into, never by the wheel.
    EXPECT_EQ(list->focusPolicy(), Qt::StrongFocus);

    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    WheelDown(list);
    EXPECT_EQ(list->currentText(), QStringLiteral("Sending now"));
    EXPECT_TRUE(box->hasFocus()) << "the wheel took the focus";
    EXPECT_GT(area.verticalScrollBar()->value(), 0) << "the page scrolls instead";

    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    WheelDown(list);
    EXPECT_EQ(list->currentText(), QStringLiteral("Sent previously"));
}

} // namespace
