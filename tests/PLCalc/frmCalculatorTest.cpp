/*
 * Drives a real calculator window with simulated keys and mouse clicks and checks the results a
 * user would notice: layout, display, focus, message boxes, help requests and the stored window
 * position. Tests that type call open() first, since keys are sent to whichever widget has the
 * focus. Beeps are counted through a signal spy that lives as long as the window, and message
 * boxes are answered from a script queued beforehand.
 */
#include "PLCalc/frmCalculator.h"
#include "platform/registry/PrivateProfile.h"
#include "platform/ui/HelpTopic.h"
#include "tests/support/DialogScriptGTest.h"

#include "tests/support/QtTestMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString Section = QStringLiteral("Calculator Position");

class CalculatorWindow : public testing::Test {
protected:
    // showCalculator() takes the position from this file, so one left by an earlier test would
    // move the window. Removing it here is early enough although the window member is already
    // constructed.
    void SetUp() override { QFile::remove(frmCalculator::iniFileName()); }

    void open()
    {
        // Waits for activation because QApplication::focusWidget(), the target of type(), is null
        // while no widget of the program has the focus.
        window.showCalculator();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QPushButton *button(const char *name) { return window.findChild<QPushButton *>(name); }

    // The digit buttons share one object name and are told apart by their Index property; the
    // result is null if no button has the digit.
    QPushButton *digit(int d)
    {
        for (QPushButton *b : window.findChildren<QPushButton *>(QStringLiteral("cmdNumber")))
            if (b->property("Index").toInt() == d)
                return b;
        return nullptr;
    }

    QString display() { return window.findChild<QLabel *>(QStringLiteral("pnlVal"))->text(); }

    // Keys go where the keyboard focus is, as typed.
    void type(const char *keys)
    {
        // The focus widget is looked up again for each key, as an earlier key may have moved the
        // focus.
        for (const char *k = keys; *k; ++k)
            QTest::keyClick(QApplication::focusWidget(), *k);
    }

    QString stored(const char *key)
    {
        // The default text makes an absent key distinguishable from one stored empty.
        return GetPrivateProfileString(Section, QLatin1String(key), QStringLiteral("missing"),
                                       frmCalculator::iniFileName());
    }

    frmCalculator window;
    // Declared after window because members are initialised in order and the spy connects to it.
    QSignalSpy beeps{&window, &frmCalculator::Beep};
};

TEST_F(CalculatorWindow, LayoutInPixelsFromTwips)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Marlune Calculator"));
    EXPECT_EQ(window.size(), QSize(244, 240));
    EXPECT_EQ(button("cmdEquals")->geometry(), QRect(196, 158, 41, 75));
    EXPECT_EQ(digit(0)->geometry(), QRect(56, 198, 86, 35));
    EXPECT_EQ(digit(8)->geometry(), QRect(103, 78, 41, 35));
    EXPECT_EQ(button("cmdApply")->text(), QStringLiteral("Apply"));
    // The focus holder lies below the client area.
    EXPECT_GE(button("cmdDummy")->y(), window.height());
}

TEST_F(CalculatorWindow, KeysDriveTheCalculator)
{
    open();
    EXPECT_EQ(QApplication::focusWidget(), button("cmdDummy"));
    // The cases run on one window, so state carries over unless a case begins with c (clear). The
    // third needs none, as a digit after = starts a new entry. In the last, 8 becomes -8 through
    // p, e clears the entry after +, and -8 + 4 gives -4.
    const struct {
        const char *keys;
        const char *display;
    } cases[] = {
        {"12+3=", "15."},
        {"c7*6\r", "42."},
        {"9\b5+1=", "6."},
        {"200+10%", "200.1"},
        {"c8p+e4=", "-4."},
    };
    for (const auto &c : cases) {
        type(c.keys);
        EXPECT_EQ(display(), QLatin1String(c.display)) << c.keys;
    }
    EXPECT_EQ(beeps.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), button("cmdDummy"));

    // A key without a function beeps once; the count was still 0 after the valid keys above.
    type("x");
    EXPECT_EQ(beeps.count(), 1);
}

TEST_F(CalculatorWindow, ApplyRunsWithThePressedLook)
{
    open();
    QList<Currency> applied;
    bool downDuringApply = false;
    QObject::connect(&window, &frmCalculator::Apply, [&](Currency value) {
        applied.append(value);
        // The slot runs inside the emission of Apply, so this samples the button while the signal
        // is being handled; after type() returns it must be up again.
        downDuringApply = button("cmdApply")->isDown();
    });

    type("1/3=a");
    ASSERT_EQ(applied.size(), 1);
    // Currency keeps four decimals: 0.3333 is raw 3333, while the display goes on showing fifteen
    // digits.
    EXPECT_EQ(applied[0].raw(), 3333);
    EXPECT_TRUE(downDuringApply);
    EXPECT_FALSE(button("cmdApply")->isDown());
    EXPECT_EQ(display(), QStringLiteral("0.333333333333333"));

    // The mouse does the same; the window stays open.
    QTest::mouseClick(digit(7), Qt::LeftButton);
    QTest::mouseClick(button("cmdApply"), Qt::LeftButton);
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(applied[1].raw(), 70000);
    EXPECT_TRUE(window.isVisible());
    // Clicking other buttons must leave the focus on cmdDummy, or later keys would go to the
    // clicked button.
    EXPECT_EQ(QApplication::focusWidget(), button("cmdDummy"));
}

TEST_F(CalculatorWindow, F1AsksForTheWindowsTopic)
{
    open();
    // Requests are recorded outside the fixture, so those of earlier tests are dropped before
    // counting.
    clearHelpRequests();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_TRUE(helpRequests().isEmpty()); // no help file yet

    window.setHelpFile(QStringLiteral("/opt/pelory/plcalc.hlp"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(helpRequests().size(), 1);
    EXPECT_EQ(helpRequests()[0].helpFile, QStringLiteral("/opt/pelory/plcalc.hlp"));
    EXPECT_EQ(helpRequests()[0].context, 1500);
    EXPECT_EQ(beeps.count(), 0);
}

TEST_F(CalculatorWindow, SpaceOnTheFocusHolderIsEqualsAndBeeps)
{
    open();
    // The focus is on cmdDummy, a QPushButton, where Qt takes Space for a click. Both effects of
    // the key are checked: the sum is completed, and there is one beep.
    type("2+3 ");
    EXPECT_EQ(display(), QStringLiteral("5."));
    EXPECT_EQ(beeps.count(), 1);
}

TEST_F(CalculatorWindow, EngineMessagesAreMessageBoxes)
{
    open();
    DialogScript script;
    // The answers are queued before typing because each message box opens while a key is still
    // being handled.
    script.answer(vbOK).answer(vbOK).answer(vbOK);
    type("5/0=");
    type("900000000000000*2=");
    type("777777777777777+0.5=");
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Attempt to divide by 0, operation not performed."));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("PLCalc"));
    EXPECT_EQ(script.shown()[0].buttons, vbOKOnly);
    EXPECT_EQ(script.shown()[0].icon, 0);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("The result of the operation overflowed the display."));
    EXPECT_EQ(script.shown()[1].icon, vbExclamation);
    EXPECT_EQ(script.shown()[2].text, QStringLiteral("The result of the operation has more digits than the display "
                                                     "can show, operation not performed."));
    EXPECT_EQ(script.shown()[2].icon, vbExclamation);
    // The refused sum keeps its running value, unlike the overflow before it, which resets the
    // display.
    EXPECT_EQ(display(), QStringLiteral("777777777777777."));
}

TEST_F(CalculatorWindow, EscapeClosesSavesThePositionAndBeeps)
{
    open();
    window.move(30, 45);
    type("12+");
    type("\x1b");
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(beeps.count(), 1);
    // Positions are stored in twips, 15 to the pixel: 30 * 15 = 450 and 45 * 15 = 675.
    EXPECT_EQ(stored("Left"), QStringLiteral("450"));
    EXPECT_EQ(stored("Top"), QStringLiteral("675"));

    // Shown again: loaded afresh, where it was.
    open();
    EXPECT_EQ(display(), QStringLiteral("0."));
    EXPECT_EQ(window.pos(), QPoint(30, 45));
    // An addition left pending from the 12+ typed before closing would come to light here.
    type("=");
    EXPECT_EQ(display(), QStringLiteral("0."));
}

TEST_F(CalculatorWindow, PositionFromTheFile)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Creates the native window before the first show, so that frameGeometry() can be asked for
    // the size used below.
    window.winId();
    // The spare width and height are the furthest position at which the whole frame still fits on
    // the screen; half of each centres it.
    const int spareX = screen.width() - window.frameGeometry().width();
    const int spareY = screen.height() - window.frameGeometry().height();
    // Stored values are twips: 300 and 150 give pixel 20 and 10. 32000 fits in 16 bits and is
    // clamped to the edge, whereas 99990 does not and counts as no position, so the window is
    // centred.
    const struct {
        const char *left;
        const char *top;
        QPoint expected;
    } cases[] = {
        {nullptr, nullptr, QPoint(spareX / 2, spareY / 2)},
        {"300", "150", QPoint(20, 10)},
        {"-300", "-45", QPoint(0, 0)},                      // kept within the screen
        {"-300", "-720", QPoint(0, 0)},
        {"99990", "99990", QPoint(spareX / 2, spareY / 2)}, // beyond 16 bits
        {"32000", "32000", QPoint(spareX, spareY)},         // pulled back to the edges
    };
    for (const auto &c : cases) {
        QFile::remove(frmCalculator::iniFileName());
        if (c.left) {
            WritePrivateProfileString(Section, QStringLiteral("Left"), QLatin1String(c.left),
                                      frmCalculator::iniFileName());
            WritePrivateProfileString(Section, QStringLiteral("Top"), QLatin1String(c.top),
                                      frmCalculator::iniFileName());
        }
        window.showCalculator();
        EXPECT_EQ(window.pos(), c.expected) << (c.left ? c.left : "no file");
        window.close();
    }
}

TEST_F(CalculatorWindow, MinimizedOrMaximizedCloseKeepsTheFile)
{
    // Only Left is written beforehand. Had closing stored the position, Left would no longer be 15
    // and Top would exist.
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        WritePrivateProfileString(Section, QStringLiteral("Left"), QStringLiteral("15"),
                                  frmCalculator::iniFileName());
        window.showCalculator();
        window.move(100, 100);
        window.setWindowState(state);
        window.close();
        EXPECT_EQ(stored("Left"), QStringLiteral("15"));
        EXPECT_EQ(stored("Top"), QStringLiteral("missing"));
    }
}

}

int main(int argc, char **argv)
{
    // Qt needs a QApplication before any widget is constructed, and the fixture holds one as a
    // member.
    return runQtTests(argc, argv);
}
