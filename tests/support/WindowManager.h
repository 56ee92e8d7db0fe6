#pragma once

// A window manager for the X tests that run under one: the program that
// PELORY_TEST_WINDOW_MANAGER names (openbox), started on the test program's
// display and waited for until it frames a window; it ends with the test
// program, also one that aborts or is killed. Without the variable there is
// none.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMargins>
#include <QProcess>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <sys/prctl.h>

#include <csignal>

class WindowManager {
public:
    WindowManager()
    {
        const QString program = qEnvironmentVariable("PELORY_TEST_WINDOW_MANAGER");
        if (program.isEmpty())
            return;
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            m_failure = QStringLiteral("a window manager needs an X display");
            return;
        }
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(program, QStringList());
        if (!m_process.waitForStarted(5000)) {
            m_failure = program + QStringLiteral(" did not start");
            return;
        }
        // It manages the display once it frames a window shown on it.
        QWidget probe;
        probe.resize(40, 40);
        probe.show();
        const QDeadlineTimer deadline(10000);
        while (probe.windowHandle()->frameMargins() == QMargins() && !deadline.hasExpired() &&
               m_process.state() == QProcess::Running)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (probe.windowHandle()->frameMargins() == QMargins())
            m_failure = program + QStringLiteral(" framed no window");
    }
    ~WindowManager()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // Why the window manager asked for is not there; empty when it is, or
    // none was asked for.
    const QString &failure() const { return m_failure; }

private:
    QProcess m_process;
    QString m_failure;
};
