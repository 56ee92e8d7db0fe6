// The boundary where events enter the program: a failed store raised while
// an event is handled is told there once, with what the program noted as
// the event entered, and nothing is thrown back through Qt; every other
// error passes.

#include "platform/ui/EventBoundary.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbError.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The program's part, recorded: a note that counts the events entered,
// and each failure told.
class ToldFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        EventBoundary::SetProgram({[this] { return ++entered; },
                                   [this](int note, const QString &procedure, const VbError &error) {
                                       told << QStringLiteral("%1 %2 %3 %4")
                                                   .arg(note)
                                                   .arg(procedure)
                                                   .arg(error.number())
                                                   .arg(error.file());
                                   }});
    }
    void TearDown() override { EventBoundary::SetProgram({}); }

    static VbError Full() { return VbError(3026, QStringLiteral("Not enough space on disk."), QStringLiteral("/d/a.pl1")); }

    int entered = 0;
    QStringList told;
};

TEST_F(ToldFailures, AFailedStoreEndsTheHandlingAndIsToldOnceWhereTheEventEntered)
{
    bool after = false;
    EXPECT_FALSE(EventBoundary::Enter(QStringLiteral("cmdOK_Click"), [&] {
        // An inner event of the same handling enters too: told where it entered.
        EXPECT_FALSE(EventBoundary::Enter(QStringLiteral("inner"), [] { throw Full(); }));
        throw Full();
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_EQ(told, (QStringList{"2 inner 3026 /d/a.pl1", "1 cmdOK_Click 3026 /d/a.pl1"}));
    EXPECT_TRUE(EventBoundary::Enter(QStringLiteral("cmdOK_Click"), [] {}));
    EXPECT_EQ(told.size(), 2);
}

TEST_F(ToldFailures, EveryOtherErrorPasses)
{
    const VbError noRecord(3021, QStringLiteral("No current record."));
    EXPECT_FALSE(noRecord.isStoreFailure());
    EXPECT_THROW(EventBoundary::Enter(QStringLiteral("cmdOK_Click"), [&] { throw noRecord; }), VbError);
    EXPECT_TRUE(told.isEmpty());
}

// What a handling changed is put back as a failure passes, and only then.
TEST_F(ToldFailures, WhatAFailedHandlingChangedIsPutBackOnItsWayOut)
{
    int shown = 0;
    const auto handling = [&shown](bool fails) {
        ++shown;
        const EventBoundary::OnFailure back([&shown] { --shown; });
        if (fails)
            throw Full();
    };
    EXPECT_TRUE(EventBoundary::Enter(QStringLiteral("cmdOK_Click"), [&] { handling(false); }));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(EventBoundary::Enter(QStringLiteral("cmdOK_Click"), [&] { handling(true); }));
    EXPECT_EQ(shown, 1);
}

// A button's click and a tab's click meeting a failed store: told, nothing
// thrown out of the click, the tab not changed.
TEST_F(ToldFailures, AClickWhoseHandlingFailsIsToldAndThrowsNothing)
{
    QPushButton button;
    int clicks = 0;
    EventBoundary::Connect(&button, &QPushButton::clicked, &button, "cmdOK_Click", [&clicks] {
        ++clicks;
        throw Full();
    });
    button.show();
    EXPECT_NO_THROW(QTest::mouseClick(&button, Qt::LeftButton));
    EXPECT_EQ(clicks, 1);

    TabFolder folder;
    folder.resize(400, 200);
    for (int i = 0; i < 2; ++i)
        folder.AddTab(QStringLiteral("Tab %1").arg(i));
    folder.SetActiveTab(0);
    QObject::connect(&folder, &TabFolder::TabActivate, [](int *) { throw Full(); });
    folder.show();
    QWidget *strip = folder.childAt(folder.StripGeometry().center());
    ASSERT_NE(strip, nullptr);
    EXPECT_NO_THROW(QTest::mouseClick(strip, Qt::LeftButton, {}, folder.TabRect(1).center() - strip->pos()));
    EXPECT_EQ(folder.ActiveTab(), 0);
    folder.setFocus();
    EXPECT_NO_THROW(QTest::keyClick(&folder, Qt::Key_Right));
    EXPECT_EQ(folder.ActiveTab(), 0);
    EXPECT_EQ(told, (QStringList{"1 cmdOK_Click 3026 /d/a.pl1", "2 TabActivate 3026 /d/a.pl1",
                                 "3 TabActivate 3026 /d/a.pl1"}));
}

} // namespace
