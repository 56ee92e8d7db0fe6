/*
 * Drives the print status window through its shared instance and checks its text, progress blocks
 * and cancel flag. A non-empty status shows the window and an empty one unloads it, so the tests
 * end with an empty status to keep progress and Abort from reaching the next one. Progress is read
 * both from litBlocks() and, in the last test, from the block frames, which may follow later.
 */
#include "PLPrint/PrintStatus.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QList<bool> Lit(std::initializer_list<int> blocks)
{
    QList<bool> lit(10, false);
    for (int b : blocks)
        lit[b] = true;
    return lit;
}

} // namespace

TEST(PrintStatus, ShowsTheTextAndCyclesTheProgressBlocks)
{
    PrintStatus::Shared().SetStatus(QString());
    ASSERT_FALSE(PrintStatus::IsLoaded());

    PrintStatus::Shared().SetStatus(QStringLiteral("Starting print."));
    PrintStatus &status = PrintStatus::Shared();
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Printing..."));
    EXPECT_EQ(status.statusText(), QStringLiteral("Starting print."));
    EXPECT_EQ(status.litBlocks(), Lit({0}));

    status.AdvanceProgress();
    EXPECT_EQ(status.litBlocks(), Lit({0}));
    // Call n lights n blocks up to ten, the first finding its block already lit; the eleventh
    // starts over at one block, not at none.
    for (int i = 0; i < 9; ++i)
        status.AdvanceProgress();
    EXPECT_EQ(status.litBlocks(), Lit({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    status.AdvanceProgress(); // the eleventh
    EXPECT_EQ(status.litBlocks(), Lit({0}));
    status.AdvanceProgress(); // the twelfth
    EXPECT_EQ(status.litBlocks(), Lit({0, 1}));

    PrintStatus::Shared().SetStatus(QString());
    EXPECT_FALSE(PrintStatus::IsLoaded());
}

TEST(PrintStatus, CancelAbortsUntilTheWindowIsUnloaded)
{
    PrintStatus::Shared().SetStatus(QStringLiteral("Printing Personal..."));
    auto *cancel = PrintStatus::Shared().findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(PrintStatus::Shared().Abort());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(PrintStatus::Shared().Abort());
    EXPECT_EQ(PrintStatus::Shared().statusText(), QStringLiteral("Aborting print at user request."));

    PrintStatus::Shared().SetStatus(QString());
    // Shared() after the unload begins a new load, hence the second empty status below.
    EXPECT_FALSE(PrintStatus::Shared().Abort()) << "a new load starts without Abort";
    PrintStatus::Shared().SetStatus(QString());
}

TEST(PrintStatus, BlocksShownCatchUpWithQuickProgress)
{
    PrintStatus::Shared().SetStatus(QStringLiteral("Printing Personal..."));
    PrintStatus &status = PrintStatus::Shared();
    const auto shown = [&status] {
        QList<bool> blocks;
        // isHidden() reads each frame's own hidden flag, whether or not the window itself is on
        // screen.
        for (int i = 0; i < 10; ++i)
            blocks.append(!status.findChild<QFrame *>(QStringLiteral("shpProgress%1").arg(i))->isHidden());
        return blocks;
    };
    for (int i = 0; i < 13; ++i) // faster than the blocks are shown
        status.AdvanceProgress();
    EXPECT_EQ(status.litBlocks(), Lit({0, 1, 2}));
    // qWaitFor keeps events running while it polls, so delayed block updates can arrive; 13 calls
    // leave three blocks, 16 leave six.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == Lit({0, 1, 2}); }, 3000)) << "the last progress is shown";
    for (int i = 0; i < 3; ++i)
        status.AdvanceProgress();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == Lit({0, 1, 2, 3, 4, 5}); }, 3000));
    PrintStatus::Shared().SetStatus(QString());
}
