/*
 * Runs the calculator as a separate program and talks to it in lines over its standard input and
 * output. Show starts the program if needed and forwards the keys typed while its window is coming
 * up; readEvents turns its answers into signals and key counts. When the program ends, Ended uses
 * those counts to decide whether to start it once more or to report it closed.
 */
#include "PLGlobal/utilities/Calculator.h"

#include "platform/com/CalcProtocol.h"
#include "platform/ui/TypeAhead.h"
#include "platform/values/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <dlfcn.h>

namespace {

// How long the program may take to unload its window and end.
constexpr int EndTimeoutMs = 5000;

// Exists only for its address, from which dladdr tells the file this code was loaded from; the
// program is looked for beside that file.
void anchor() {}

}

QString Calculator::programPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&anchor), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteDir().filePath(
        QStringLiteral("plcalc"));
}

Calculator::Calculator(QObject *parent) : Calculator(QStringList(), parent) {}

Calculator::Calculator(const QStringList &arguments, QObject *parent) : QObject(parent), m_arguments(arguments)
{
    // Error output goes straight through, so standard output carries only protocol lines.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &Calculator::readEvents);
    // Started again from the event loop, once the process is done with.
    connect(&m_process, &QProcess::finished, this, [this] { QTimer::singleShot(0, this, &Calculator::Ended); });
    Start();
}

void Calculator::Start()
{
    m_window = 0;
    m_process.start(programPath(), m_arguments);
    if (!m_process.waitForStarted())
        throw VbError(429, QStringLiteral("ActiveX component can't create object"));
    // A newly started program knows nothing of an earlier setting, so a help file that was set is
    // sent at each start.
    if (!m_helpFile.isNull())
        m_process.write(CalcProtocol::helpFile(m_helpFile));
}

Calculator::~Calculator()
{
    // Must come first, or the program's end would lead to Ended and a new start during
    // destruction.
    disconnect(&m_process, nullptr, this, nullptr);
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Closing its input tells the program to end; it is killed if it is still running after 5000
    // ms.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(EndTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void Calculator::Show()
{
    // A program that has ended (killed, crashed) starts again.
    if (m_process.state() != QProcess::Running)
        Start();
    m_process.write(CalcProtocol::show(TypeAhead::LastTime()));
    // The key functions may be called after this object is gone, so they hold a guarded pointer
    // and check it.
    const QPointer<Calculator> self = this;
    m_startedAgain = false;
    m_keysSent = m_keysTyping = m_keysTook = 0;
    m_keysGoing = TypeAhead::OtherProgramShowing({
        [self](quint32 typed) {
            if (!self)
                return;
            // m_keysSent counts every key passed, m_keysTyping is the number of the last one that
            // typed something. For a, 0, b, 0 these are 4 and 3.
            ++self->m_keysSent;
            if (typed)
                self->m_keysTyping = self->m_keysSent;
            if (self->m_process.state() == QProcess::Running)
                self->m_process.write(CalcProtocol::key(typed));
        },
        [self] {
            if (!self)
                return;
            self->m_keysGoing = false;
            self->m_process.write(CalcProtocol::typed());
        },
        [self] {
            if (!self)
                return;
            self->m_keysGoing = false;
            self->m_process.write(CalcProtocol::drop());
            emit self->NotShown();
        },
    });
    // No keys are being held for the window, so the program is told at once that none will follow.
    if (!m_keysGoing)
        m_process.write(CalcProtocol::typed());
}

void Calculator::setHelpFile(const QString &path)
{
    m_helpFile = path;
    m_process.write(CalcProtocol::helpFile(path));
}

// The program ended: before it used the keys typed for it, it starts again
// once for them; else the keyboard it may have had is no one's.
void Calculator::Ended()
{
    // This runs later from the event loop, and Show may have started the program again in the
    // meantime.
    if (m_process.state() != QProcess::NotRunning)
        return;
    // With the last typing key at 3, a program that took 2 has lost one and is started again; one
    // that took 3 has not. m_startedAgain limits this to one restart per Show.
    if ((m_keysGoing || m_keysTyping > m_keysTook) && !m_startedAgain) {
        m_startedAgain = true;
        try {
            Start();
            m_process.write(CalcProtocol::show(TypeAhead::LastTime()));
            m_keysSent = m_keysTyping = m_keysTook = 0;
            TypeAhead::OtherProgramStartedAgain();
            return;
        } catch (const VbError &) {
            // Told as a window that never came.
        }
    }
    TypeAhead::OtherProgramGone();
    if (!m_keysGoing)
        emit Closed(m_window);
}

void Calculator::readEvents()
{
    // A line that has arrived only in part waits for the next signal.
    while (m_process.canReadLine()) {
        const CalcProtocol::Message message = CalcProtocol::parse(m_process.readLine());
        switch (message.kind) {
        case CalcProtocol::Kind::Shown:
            m_window = message.window;
            if (m_keysGoing)
                TypeAhead::OtherProgramShown();
            break;
        case CalcProtocol::Kind::Took:
            m_keysTook = message.count;
            TypeAhead::OtherProgramTook(message.count);
            break;
        case CalcProtocol::Kind::Closed:
            m_keysGoing = false;
            m_keysSent = m_keysTyping = m_keysTook = 0;
            TypeAhead::OtherProgramClosed();
            emit Closed(m_window);
            break;
        case CalcProtocol::Kind::Apply:
            emit Apply(Currency::fromRaw(message.rawValue));
            // Sent after the signal's directly connected handlers have returned, so the program
            // hears back once the value is dealt with.
            m_process.write(CalcProtocol::ack());
            break;
        default:
            break;
        }
    }
}
