#include "PLCalc/CalculatorServer.h"
#include "PLCalc/LineChannel.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <unistd.h>

// plcalc                serves one client over standard input and output;
//                       ends when the client closes its end
// plcalc --standalone   shows the calculator without a client; ends when the
//                       window closes
// --keys <text>         types the text into the window once it is first
//                       shown (scripted runs)
int main(int argc, char *argv[])
{
    // A client that has gone shows as a failed write, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PLCalc"));
    Dialogs::setApplicationTitle(QStringLiteral("PLCalc"));

    const QStringList arguments = app.arguments();
    const qsizetype keysAt = arguments.indexOf(QStringLiteral("--keys"));
    const QString keys = keysAt > 0 ? arguments.value(keysAt + 1) : QString();
    bool keysTyped = keys.isEmpty();
    auto typeKeysOnceShown = [&](CalculatorServer &calculator) {
        if (keysTyped || !calculator.window().isLoaded())
            return;
        keysTyped = true;
        QTimer::singleShot(0, &calculator, [&] { calculator.window().typeKeys(keys); });
    };

    if (arguments.contains(QStringLiteral("--standalone"))) {
        CalculatorServer calculator(nullptr);
        calculator.Show();
        typeKeysOnceShown(calculator);
        return app.exec();
    }

    QApplication::setQuitOnLastWindowClosed(false);
    LineChannel channel(STDIN_FILENO, STDOUT_FILENO);
    // Leaving the event loop also ends a message box that is open; the
    // window unloads when the calculator goes, after the loop.
    CalculatorServer calculator(&channel);
    QObject::connect(&channel, &LineChannel::closed, &app, &QApplication::quit);
    QObject::connect(&channel, &LineChannel::lineReceived, &calculator,
                     [&] { typeKeysOnceShown(calculator); });
    return app.exec();
}
