#include "platform/ui/TabFolder.h"

#include <QApplication>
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

namespace {

// A strip too narrow for one row of tabs takes more rows: every tab keeps the
// width its caption needs, inside the strip, and the pages start below it.
TEST(TabFolder, ANarrowStripWrapsItsTabsAndCutsNoCaption)
{
    const QStringList captions{"Personal",   "Employment", "Deductions", "Real Estate", "Investments",
                               "Retirement", "Foreign",    "Miscellaneous", "States"};
    for (const int width : {2000, 420, 160}) {
        TabFolder folder;
        for (const QString &caption : captions)
            folder.AddTab(caption);
        folder.resize(width, 300);
        folder.show();
        QApplication::processEvents();
        const QFontMetrics metrics = folder.fontMetrics();
        const QRect strip = folder.StripGeometry();
        for (int i = 0; i < captions.size(); ++i) {
            const QRect tab = folder.TabRect(i);
            EXPECT_GE(tab.width(), metrics.horizontalAdvance(captions[i]) + 4) << width << " " << i;
            EXPECT_TRUE(strip.contains(tab)) << width << " " << i;
        }
        EXPECT_EQ(strip.height() > folder.TabRect(0).height(), width < 2000) << width;
        EXPECT_GE(folder.Page(0)->mapTo(&folder, QPoint(0, 0)).y(), strip.bottom()) << width;
    }
}

// Caption widths are kept between strips and fits; a folder given another
// type (or another folder in it) still sizes every tab for its caption.
TEST(TabFolder, TabsFollowTheTypeOfTheirFolder)
{
    const QStringList captions{"Personal", "Employment", "Miscellaneous", "States"};
    TabFolder first;
    for (const QString &caption : captions)
        first.AddTab(caption);
    first.resize(2000, 300);
    first.show();
    QApplication::processEvents();
    QFont larger = first.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.6);
    TabFolder second;
    second.setFont(larger);
    for (const QString &caption : captions)
        second.AddTab(caption);
    second.resize(2000, 300);
    second.show();
    first.setFont(larger);
    QApplication::processEvents();
    for (TabFolder *folder : {&first, &second}) {
        const QFontMetrics metrics(larger);
        for (int i = 0; i < captions.size(); ++i) {
            EXPECT_GE(folder->TabRect(i).width(), metrics.horizontalAdvance(captions[i]) + 4) << i;
            EXPECT_TRUE(folder->StripGeometry().contains(folder->TabRect(i))) << i;
        }
    }
}

// A new caption refits the strip; colours, states and pictures leave the
// tabs where they are.
TEST(TabFolder, OnlyACaptionMovesTheTabs)
{
    TabFolder folder;
    for (const char *caption : {"Personal", "Employment", "Deductions", "Investments", "States"})
        folder.AddTab(QString::fromLatin1(caption));
    // As wide as the longer caption alone needs, and a little more.
    const QString longer = QStringLiteral("Employment, wages, salaries and other earned income");
    folder.resize(folder.fontMetrics().horizontalAdvance(longer) + 40, 300);
    folder.show();
    QApplication::processEvents();
    const QRect before = folder.TabRect(2);
    folder.SetTabBackColor(1, Qt::yellow);
    folder.SetTabForeColor(1, Qt::blue);
    folder.SetTabState(1, 1);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    folder.SetTabPicture(1, picture);
    QApplication::processEvents();
    EXPECT_EQ(folder.TabRect(2), before);
    // Too long to share one row with the others: the strip takes rows.
    folder.SetTabCaption(1, longer);
    QApplication::processEvents();
    EXPECT_GT(folder.StripGeometry().height(), before.height());
    for (int i = 0; i < folder.TabCount(); ++i)
        EXPECT_TRUE(folder.StripGeometry().contains(folder.TabRect(i))) << i;
}

// A tab whose caption is shortened while it shows (and given back after)
// keeps the strip's type: the other captions do not change size.
TEST(TabFolder, AShortenedCaptionKeepsTheType)
{
    const QStringList captions{"General Information", "Employment (W-2)", "Business Income", "Farm Income",
                               "Employee Business Expenses", "Moving Expenses", "Child Care"};
    TabFolder folder;
    for (const QString &caption : captions)
        folder.AddTab(caption);
    // A little narrower than the captions need in full type: the type is made smaller.
    int full = 0;
    for (const QString &caption : captions)
        full += folder.fontMetrics().horizontalAdvance(caption) + 22;
    folder.resize(full * 92 / 100, 300);
    folder.show();
    QApplication::processEvents();
    QWidget *strip = folder.findChild<QWidget *>(QStringLiteral("tabStrip"));
    ASSERT_NE(strip, nullptr);
    const QFont type = strip->font();
    ASSERT_LT(type.pointSizeF(), folder.font().pointSizeF());
    folder.SetTabCaption(4, QStringLiteral("Employee Business Exp."));
    QApplication::processEvents();
    EXPECT_EQ(strip->font(), type);
    folder.SetTabCaption(4, captions[4]);
    QApplication::processEvents();
    EXPECT_EQ(strip->font(), type);
    for (int i = 0; i < folder.TabCount(); ++i)
        EXPECT_TRUE(folder.StripGeometry().contains(folder.TabRect(i))) << i;
}

} // namespace
