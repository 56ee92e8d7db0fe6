// The boundary where events enter the program (the application's event
// dispatch): a failed store raised while any event is handled is told there
// once, by the handling that entered, with what the program noted as it
// entered; nothing is thrown back through Qt, the program takes the next
// event, and every other error passes.

#include "platform/ui/EventBoundary.h"
#include "platform/ui/TabFolder.h"
#include "platform/values/VbError.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The program's part, recorded: a note that counts the handlings entered,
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

    static void Full() { throw StoreFailure(3026, QStringLiteral("Not enough space on disk."), QStringLiteral("/d/a.pl1")); }

    // The told failures' procedures.
    QStringList Procedures() const
    {
        QStringList names;
        for (const QString &line : told)
            names << line.section(QLatin1Char(' '), 1, 1);
        return names;
    }

    int entered = 0;
    QStringList told;
};

// A click, a key, a timer and a queued call whose handling fails: each told
// once, named by its procedure or its control, nothing thrown out of the
// event (a timer and a queued call caught at the dispatch itself), and the
// next event taken.
TEST_F(ToldFailures, EveryEventsFailedStoreIsToldOnceAndTheNextEventIsTaken)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *box = new QLineEdit(&window);
    layout->addWidget(ok);
    layout->addWidget(box);
    int clicks = 0;
    bool fails = true;
    QObject::connect(ok, &QPushButton::clicked, [&] {
        EventBoundary::Run("cmdOK_Click", [&] {
            ++clicks;
            if (fails)
                Full();
        });
    });
    QObject::connect(box, &QLineEdit::returnPressed, [] { EventBoundary::Run("txtName_KeyPress", [] { Full(); }); });
    window.show();
    QApplication::setActiveWindow(&window);

    EXPECT_NO_THROW(QTest::mouseClick(ok, Qt::LeftButton));
    ok->setFocus();
    EXPECT_NO_THROW(QTest::keyClick(ok, Qt::Key_Space));
    box->setFocus();
    EXPECT_NO_THROW(QTest::keyClick(box, Qt::Key_Return));
    QTimer::singleShot(0, [] {
        const EventBoundary::Procedure named("tmrCompletion_Timer");
        Full();
    });
    QMetaObject::invokeMethod(&window, [] { Full(); }, Qt::QueuedConnection);
    EXPECT_NO_THROW(QTest::qWait(20));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Procedures(), (QStringList{"cmdOK_Click", "cmdOK_Click", "txtName_KeyPress", "tmrCompletion_Timer",
                                         "Form"}));
    EXPECT_TRUE(told.value(0).endsWith(QLatin1String(" 3026 /d/a.pl1")));
    // The next click is taken as any click.
    fails = false;
    told.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(told.isEmpty());
}

// An event the handling sends (a close, a focus change) is part of it: its
// failure ends there, the window asked to close stays, and the handling
// that entered tells it once, with its outermost procedure, as it ends.
TEST_F(ToldFailures, AFailureInAnEventTheHandlingSendsIsToldOnceByTheHandlingThatEntered)
{
    class Unclosable : public QWidget {
    protected:
        void closeEvent(QCloseEvent *) override { Full(); }
    };
    Unclosable form;
    form.setObjectName(QStringLiteral("frmDetail"));
    form.show();
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    close->show();
    bool after = false;
    QObject::connect(close, &QPushButton::clicked, [&] {
        EventBoundary::Run("cmdClose_Click", [&] {
            EXPECT_FALSE(form.close());
            after = true;
            Full(); // a second failure of the same handling is not told again
        });
    });
    EXPECT_NO_THROW(QTest::mouseClick(close, Qt::LeftButton));
    EXPECT_TRUE(after);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Procedures(), QStringList{"cmdClose_Click"});
    // The close box: told as the form's, the form kept.
    told.clear();
    QCloseEvent closing;
    QApplication::sendEvent(&form, &closing);
    EXPECT_FALSE(closing.isAccepted());
    EXPECT_EQ(Procedures(), QStringList{"Form_QueryUnload"});
    delete close;
}

// A handling run in a window's own event loop tells its failure while the
// window stands; the handling that opened the window sees it handled.
TEST_F(ToldFailures, AModalWindowsFailureIsToldInItsOwnLoopAndTheOpenerGoesOn)
{
    QPushButton opener(QStringLiteral("Details"));
    opener.setObjectName(QStringLiteral("cmdDetails"));
    opener.show();
    bool openerEnded = false;
    QStringList toldWhileOpen;
    QObject::connect(&opener, &QPushButton::clicked, [&] {
        EventBoundary::Run("cmdDetails_Click", [&] {
            QDialog dialog;
            auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
            QObject::connect(ok, &QPushButton::clicked, [] { EventBoundary::Run("cmdOK_Click", [] { Full(); }); });
            QTimer::singleShot(0, &dialog, [&] {
                QTest::mouseClick(ok, Qt::LeftButton);
                toldWhileOpen = Procedures();
                dialog.accept();
            });
            dialog.exec();
            openerEnded = true;
        });
    });
    QTest::mouseClick(&opener, Qt::LeftButton);
    EXPECT_EQ(toldWhileOpen, QStringList{"cmdOK_Click"});
    EXPECT_TRUE(openerEnded);
    EXPECT_EQ(Procedures(), QStringList{"cmdOK_Click"});
}

// A Run within the program's own steps (a form's load inside a tab's
// change) lets the failure pass: the whole handling ends, told once with
// its outermost name, and the step after the inner one does not run.
TEST_F(ToldFailures, ARunWithinTheProgramsOwnStepsEndsTheWholeHandling)
{
    QPushButton tab(QStringLiteral("Tab"));
    tab.show();
    bool innerGoesOn = false;
    bool outerGoesOn = false;
    QObject::connect(&tab, &QPushButton::clicked, [&] {
        EventBoundary::Run("TabActivate", [&] {
            EXPECT_THROW(EventBoundary::Run("Form_Load", [&] {
                             Full();
                             innerGoesOn = true;
                         }),
                         StoreFailure);
            Full();
            outerGoesOn = true;
        });
    });
    QTest::mouseClick(&tab, Qt::LeftButton);
    EXPECT_FALSE(innerGoesOn);
    EXPECT_FALSE(outerGoesOn);
    EXPECT_EQ(Procedures(), QStringList{"TabActivate"});
}

TEST_F(ToldFailures, EveryOtherErrorPasses)
{
    const VbError noRecord(3021, QStringLiteral("No current record."));
    EXPECT_FALSE(noRecord.isStoreFailure());
    EXPECT_THROW(EventBoundary::Run(QStringLiteral("ProcessEntry"), [&] { throw noRecord; }), VbError);
    EXPECT_TRUE(told.isEmpty());
    // Work no event brings is handled as an event is.
    EXPECT_FALSE(EventBoundary::Run(QStringLiteral("ProcessEntry"), [] { Full(); }));
    EXPECT_TRUE(EventBoundary::Run(QStringLiteral("ProcessEntry"), [] {}));
    EXPECT_EQ(Procedures(), QStringList{"ProcessEntry"});
}

// What a handling changed is put back as a failure passes, and only then.
TEST_F(ToldFailures, WhatAFailedHandlingChangedIsPutBackOnItsWayOut)
{
    int shown = 0;
    const auto handling = [&shown](bool fails) {
        ++shown;
        const EventBoundary::OnFailure back([&shown] { --shown; });
        if (fails)
            Full();
    };
    EXPECT_TRUE(EventBoundary::Run(QStringLiteral("cmdOK_Click"), [&] { handling(false); }));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(EventBoundary::Run(QStringLiteral("cmdOK_Click"), [&] { handling(true); }));
    EXPECT_EQ(shown, 1);
}

// A click that failed leaves the keys where they went before its press:
// words typed after the box go on into the box typed in.
TEST_F(ToldFailures, AFailedClickLeavesTheFocusWhereItWasBeforeThePress)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *text = new QLineEdit(&window);
    auto *ok = new QPushButton(QStringLiteral("OK"), &window);
    layout->addWidget(text);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, [] { EventBoundary::Run("cmdOK_Click", [] { Full(); }); });
    window.show();
    QApplication::setActiveWindow(&window);
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Ask"));
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), text);
}

// A tab's click and a key on the tabs meeting a failed store: told, nothing
// thrown, the tab not changed.
TEST_F(ToldFailures, ATabWhoseShowingFailsStaysAsItWas)
{
    TabFolder folder;
    folder.resize(400, 200);
    for (int i = 0; i < 2; ++i)
        folder.AddTab(QStringLiteral("Tab %1").arg(i));
    folder.SetActiveTab(0);
    QObject::connect(&folder, &TabFolder::TabActivate, [](int *) { Full(); });
    folder.show();
    QWidget *strip = folder.childAt(folder.StripGeometry().center());
    ASSERT_NE(strip, nullptr);
    EXPECT_NO_THROW(QTest::mouseClick(strip, Qt::LeftButton, {}, folder.TabRect(1).center() - strip->pos()));
    EXPECT_EQ(folder.ActiveTab(), 0);
    folder.setFocus();
    EXPECT_NO_THROW(QTest::keyClick(&folder, Qt::Key_Right));
    EXPECT_EQ(folder.ActiveTab(), 0);
    EXPECT_EQ(Procedures(), (QStringList{"TabActivate", "TabActivate"}));
}

} // namespace
