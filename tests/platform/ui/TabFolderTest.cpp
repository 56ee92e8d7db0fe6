#include "platform/ui/TabFolder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TabFolder, AHandlerCanRefuseATabChange)
{
    TabFolder folder;
    for (int i = 0; i < 3; ++i)
        folder.AddTab(QStringLiteral("Tab %1").arg(i));
    folder.SetActiveTab(0);
    bool refuse = true;
    QObject::connect(&folder, &TabFolder::TabActivate, [&](int *target) {
        if (refuse)
            *target = -1;
    });
    QSignalSpy shown(&folder, &TabFolder::TabPageShown);
    EXPECT_FALSE(folder.RequestActiveTab(2));
    EXPECT_EQ(folder.ActiveTab(), 0);
    EXPECT_EQ(shown.count(), 0);
    refuse = false;
    EXPECT_TRUE(folder.RequestActiveTab(2));
    EXPECT_EQ(folder.ActiveTab(), 2);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toInt(), 2);
}

TEST(TabFolder, NeighboursInUseWrapAndSkipTabsNotInUse)
{
    TabFolder folder;
    for (int i = 0; i < 5; ++i)
        folder.AddTab(QStringLiteral("Tab %1").arg(i));
    folder.SetTabState(1, 1);
    folder.SetTabState(3, 1);
    EXPECT_EQ(folder.NeighbourInUse(4, 1), 0);
    EXPECT_EQ(folder.NeighbourInUse(0, -1), 4);
    EXPECT_EQ(folder.NeighbourInUse(0, 1), 2);
    for (int i : {0, 2, 4})
        folder.SetTabState(i, i == 2 ? 0 : 1);
    EXPECT_EQ(folder.NeighbourInUse(2, 1), -1); // the only tab in use
}

TEST(TabFolder, AClickOnATabNotInUseDoesNothing)
{
    TabFolder folder;
    folder.resize(400, 200);
    for (int i = 0; i < 2; ++i)
        folder.AddTab(QStringLiteral("Tab %1").arg(i));
    folder.SetActiveTab(0);
    folder.SetTabState(1, 1);
    folder.show();
    QWidget *strip = folder.childAt(folder.StripGeometry().center());
    ASSERT_NE(strip, nullptr);
    const QPoint second = folder.TabRect(1).center() - strip->pos();
    QTest::mouseClick(strip, Qt::LeftButton, {}, second);
    EXPECT_EQ(folder.ActiveTab(), 0);
    folder.SetTabState(1, 0);
    QTest::mouseClick(strip, Qt::LeftButton, {}, second);
    EXPECT_EQ(folder.ActiveTab(), 1);
}

} // namespace
