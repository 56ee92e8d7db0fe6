#include "PLGlobal/utilities/Calculator.h"
#include "platform/registry/ConfigFolder.h"
#include "platform/registry/PrivateProfile.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/X11Keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

QString storedPosition(const char *key)
{
    return GetPrivateProfileString(QStringLiteral("Calculator Position"), QLatin1String(key),
                                   QString(), windowsDirectory() + QStringLiteral("/Pelrik99.ini"));
}

// Long enough for a loaded machine; the waits end early when the program does.
constexpr int kWaitMs = 20000;

// The real program, offscreen: the keys typed into its window apply 15, then
// 5. The second Apply can only come once the client has acknowledged the
// first, since the calculator's click waits for it; a Show sent from inside
// the handler is served during that wait.
TEST(Calculator, AppliedValuesReachTheClientWhichAcknowledges)
{
    ASSERT_TRUE(QFileInfo(Calculator::programPath()).isExecutable());
    QList<qint64> applied;
    {
        Calculator calculator({QStringLiteral("--keys"), QStringLiteral("12+3=a5a")});
        QObject::connect(&calculator, &Calculator::Apply, [&](Currency value) {
            applied.append(value.raw());
            calculator.Show();
        });
        calculator.setHelpFile(QStringLiteral("/no such folder/calc.hlp"));
        calculator.Show();
        // Until both values came or the program ended, whichever is first.
        (void)QTest::qWaitFor([&] { return applied.size() >= 2 || calculator.processId() == 0; }, kWaitMs);
        EXPECT_TRUE(storedPosition("Left").isEmpty());
    }
    EXPECT_EQ(applied, (QList<qint64>{150000, 50000}));
    // The client went away: the program unloaded its window, keeping its
    // position, and ended.
    EXPECT_FALSE(storedPosition("Left").isEmpty());
    EXPECT_FALSE(storedPosition("Top").isEmpty());
}


// Under X11 (the Xvfb runs): keys typed right after Show, while the program
// starts and its window comes up, go to the calculator's window in the
// order typed, none to the window that had the keyboard: 12+3= and Apply
// give 15, and the box typed into before keeps its text.
TEST(Calculator, KeysTypedAsItShowsGoToItsWindow)
{
    if (!X11Keys::Keyboard::open().display)
        GTEST_SKIP() << "keys typed through the X server need X11";
    QLineEdit box;
    box.setText(QStringLiteral("Bob"));
    box.show();
    box.activateWindow();
    ASSERT_TRUE(X11Keys::WaitForKeyboard(&box));
    QList<qint64> applied;
    Calculator calculator;
    QObject::connect(&calculator, &Calculator::Apply, [&](Currency value) { applied.append(value.raw()); });
    calculator.Show();
    constexpr X11Keys::KeySym add = 0xffab; // the keypad's +
    ASSERT_TRUE(X11Keys::Send({{0, '1'}, {0, '2'}, {0, add}, {0, '3'}, {0, '='}, {0, 'a'}}));
    (void)QTest::qWaitFor([&] { return !applied.isEmpty(); }, kWaitMs);
    EXPECT_EQ(applied, QList<qint64>{150000});
    EXPECT_EQ(box.text(), QStringLiteral("Bob"));
}

}

int main(int argc, char **argv)
{
    return runQtTests(argc, argv);
}
