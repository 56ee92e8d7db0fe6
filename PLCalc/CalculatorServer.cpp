#include "PLCalc/CalculatorServer.h"

#include "platform/com/CalcProtocol.h"
#include "PLCalc/LineChannel.h"

#include <QEvent>

CalculatorServer::CalculatorServer(LineChannel *channel, QObject *parent)
    : QObject(parent), m_channel(channel)
{
    if (m_channel)
        connect(m_channel, &LineChannel::lineReceived, this, &CalculatorServer::handle);
    connect(&myCalc, &frmCalculator::Apply, this, &CalculatorServer::myCalc_Apply);
    myCalc.installEventFilter(this);
}

CalculatorServer::~CalculatorServer()
{
    if (myCalc.isLoaded())
        myCalc.close();
}

void CalculatorServer::Show()
{
    myCalc.showCalculator();
    m_showing = true;
    ReportShown();
}

bool CalculatorServer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &myCalc && event->type() == QEvent::WindowActivate)
        ReportShown();
    return QObject::eventFilter(watched, event);
}

void CalculatorServer::ReportShown()
{
    if (!m_showing || !m_channel || !myCalc.isActiveWindow())
        return;
    m_showing = false;
    m_channel->send(CalcProtocol::shown(quint64(myCalc.winId())));
}

void CalculatorServer::setHelpFile(const QString &path)
{
    myCalc.setHelpFile(path);
}

void CalculatorServer::handle(const QByteArray &line)
{
    const CalcProtocol::Message message = CalcProtocol::parse(line);
    switch (message.kind) {
    case CalcProtocol::Kind::Show:
        Show();
        break;
    case CalcProtocol::Kind::HelpFile:
        setHelpFile(message.helpFile);
        break;
    default:
        break;
    }
}

void CalculatorServer::myCalc_Apply(Currency value)
{
    if (!m_channel || !m_channel->send(CalcProtocol::apply(value.raw())))
        return;
    // The client's handler runs now; requests it makes meanwhile are served.
    QByteArray line;
    while (m_channel->readLine(line)) {
        if (CalcProtocol::parse(line).kind == CalcProtocol::Kind::Ack)
            return;
        handle(line);
    }
}
