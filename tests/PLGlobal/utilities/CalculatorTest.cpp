#include "PLGlobal/utilities/Calculator.h"
#include "platform/registry/ConfigFolder.h"
#include "platform/registry/PrivateProfile.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/X11Keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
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


// Waits until the keyboard is on a window of another program: the
// calculator's, mapped (and framed, under a window manager).
bool WaitForAnotherProgramsWindow(const QWidget *ours)
{
    static void *xlib = dlopen("libX11.so.6", RTLD_NOW);
    using GetFocus = int (*)(Display *, unsigned long *, int *);
    static const auto get = xlib ? reinterpret_cast<GetFocus>(dlsym(xlib, "XGetInputFocus")) : nullptr;
    const X11Keys::Keyboard k = X11Keys::Keyboard::open();
    if (!get || !k.display)
        return false;
    return X11Keys::WaitUntil(
        [&] {
            unsigned long focus = 0;
            int revert = 0;
            get(k.display, &focus, &revert);
            return focus > 1 && focus != ours->winId();
        },
        kWaitMs);
}

// Under a window manager: the calculator opens where it was closed, start
// after start, and a stored position off the screen (above it, past an
// edge) comes back within it.
TEST(Calculator, ItsPositionStaysWithinTheScreenStartAfterStart)
{
    if (!X11Keys::Keyboard::open().display || qEnvironmentVariableIsEmpty("PELORY_TEST_WINDOW_MANAGER"))
        GTEST_SKIP() << "a window's frame needs a window manager";
    const QString ini = windowsDirectory() + QStringLiteral("/Pelrik99.ini");
    QFile::remove(ini);
    QLineEdit box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(X11Keys::WaitForKeyboard(&box));
    auto startAndClose = [&] {
        {
            Calculator calculator;
            calculator.Show();
            EXPECT_TRUE(WaitForAnotherProgramsWindow(&box));
            QTest::qWait(200); // its frame settled
        } // the program unloads its window, keeping its position, and ends
        return QPoint(storedPosition("Left").toInt(), storedPosition("Top").toInt());
    };

    const QPoint first = startAndClose();
    for (int start = 2; start <= 4; ++start) {
        const QPoint again = startAndClose();
        EXPECT_EQ(again, first) << "start " << start << ": " << again.x() << ", " << again.y() << " where the first was "
                                << first.x() << ", " << first.y();
    }

    constexpr int TwipsPerPixel = 15;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize client(3660 / TwipsPerPixel, 3600 / TwipsPerPixel);
    const struct {
        const char *left;
        const char *top;
    } offScreen[] = {{"300", "-720"}, {"30000", "300"}, {"-4000", "30000"}};
    for (const auto &stored : offScreen) {
        WritePrivateProfileString(QStringLiteral("Calculator Position"), QStringLiteral("Left"),
                                  QLatin1String(stored.left), ini);
        WritePrivateProfileString(QStringLiteral("Calculator Position"), QStringLiteral("Top"),
                                  QLatin1String(stored.top), ini);
        const QPoint at = startAndClose() / TwipsPerPixel;
        SCOPED_TRACE(testing::Message() << stored.left << ", " << stored.top << " came back as " << at.x() << ", "
                                        << at.y());
        EXPECT_GE(at.x(), screen.left());
        EXPECT_GE(at.y(), screen.top());
        EXPECT_LE(at.x() + client.width(), screen.right() + 1);
        EXPECT_LE(at.y() + client.height(), screen.bottom() + 1);
    }
}

}

int main(int argc, char **argv)
{
    return runQtTests(argc, argv);
}
