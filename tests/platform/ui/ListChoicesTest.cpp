// A drop-down list's choice judged before the list takes it.

#include "platform/ui/EntryGate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A refused entry, chosen by a key, a letter, the wheel, a click in the open
// list or its Enter, never becomes the list's: its index stays, nothing is
// announced, the open list closes, and the judge is asked once. An entry
// the judge takes goes in as ever.
TEST(ListChoicesTest, ARefusedChoiceNeverChangesTheList)
{
    QComboBox list;
    list.addItems({"Single", "Married", "Head of household", "Widow"});
    list.setCurrentIndex(1);
    list.show();
    QApplication::setActiveWindow(&list);
    list.setFocus();
    QList<int> asked;
    EntryGate::JudgeChoices(&list, [&asked](int position) {
        asked << position;
        return position != 0 && position != 3;
    });
    QSignalSpy changed(&list, &QComboBox::currentIndexChanged);
    QSignalSpy activated(&list, &QComboBox::activated);
    const auto wheel = [&list](int turn) {
        const QPointF at(list.width() / 2.0, list.height() / 2.0);
        QWheelEvent event(at, list.mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&list, &event);
    };
    const auto open = [&list](int row) {
        list.showPopup();
        QAbstractItemView *view = list.view();
        view->setCurrentIndex(view->model()->index(row, 0));
        return view;
    };
    const struct {
        const char *way;
        int refused;
        std::function<void()> choose;
    } ways[] = {
        {"Up", 0, [&list] { QTest::keyClick(&list, Qt::Key_Up); }},
        {"Home", 0, [&list] { QTest::keyClick(&list, Qt::Key_Home); }},
        {"End", 3, [&list] { QTest::keyClick(&list, Qt::Key_End); }},
        {"a letter", 3, [&list] { QTest::keyClick(&list, Qt::Key_W); }},
        {"the wheel", 0, [&] { wheel(120); }},
        {"a click in the open list",
         0,
         [&] {
             QAbstractItemView *view = open(1);
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
         }},
        {"Enter in the open list", 3, [&] { QTest::keyClick(open(3), Qt::Key_Return); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        asked.clear();
        w.choose();
        EXPECT_EQ(asked, QList<int>{w.refused});
        EXPECT_EQ(list.currentIndex(), 1);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(activated.count(), 0);
        EXPECT_FALSE(list.view()->isVisible());
    }
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex(), 2);
    EXPECT_EQ(activated.count(), 1);
    wheel(120);
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(activated.count(), 2);
}

} // namespace
