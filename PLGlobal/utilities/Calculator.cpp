#include "PLGlobal/utilities/Calculator.h"

#include "platform/com/CalcProtocol.h"
#include "platform/ui/TypeAhead.h"
#include "platform/values/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <dlfcn.h>

namespace {

// How long the program may take to unload its window and end.
constexpr int EndTimeoutMs = 5000;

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
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &Calculator::readEvents);
    Start();
}

void Calculator::Start()
{
    m_process.start(programPath(), m_arguments);
    if (!m_process.waitForStarted())
        throw VbError(429, QStringLiteral("ActiveX component can't create object"));
    if (!m_helpFile.isNull())
        m_process.write(CalcProtocol::helpFile(m_helpFile));
}

Calculator::~Calculator()
{
    disconnect(&m_process, nullptr, this, nullptr);
    if (m_process.state() == QProcess::NotRunning)
        return;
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
    // The keys typed from now on are the calculator's.
    TypeAhead::OtherProgramShowing([shown = QPointer<Calculator>(this)] {
        if (shown)
            emit shown->NotShown();
    });
    m_process.write(CalcProtocol::show());
}

void Calculator::setHelpFile(const QString &path)
{
    m_helpFile = path;
    m_process.write(CalcProtocol::helpFile(path));
}

void Calculator::readEvents()
{
    while (m_process.canReadLine()) {
        const CalcProtocol::Message message = CalcProtocol::parse(m_process.readLine());
        if (message.kind == CalcProtocol::Kind::Shown)
            TypeAhead::OtherProgramShown(quint32(message.window));
        if (message.kind != CalcProtocol::Kind::Apply)
            continue;
        emit Apply(Currency::fromRaw(message.rawValue));
        m_process.write(CalcProtocol::ack());
    }
}
