/*
 * Turns a client's lines into actions on the calculator window and the window's signals into lines
 * back. After a Show two streams of keys meet: the client's, queued by handle and typed by
 * TypeSent, and the window system's, held by eventFilter until EndSent releases them. The client's
 * stream ends with Typed, with Drop or with the window closing. An Apply reads the channel in a
 * nested loop inside the button's click, so handle can run there while TypeSent holds back.
 */
#include "PLCalc/CalculatorServer.h"

#include "platform/com/CalcProtocol.h"
#include "platform/ui/KeyboardTaken.h"
#include "PLCalc/LineChannel.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWindow>

namespace {

// How often a Show not yet answered looks whether the window has the keyboard.
constexpr int ShowingCheckMs = 50;

} // namespace

CalculatorServer::CalculatorServer(LineChannel *channel, QObject *parent)
    : QObject(parent), m_channel(channel)
{
    if (m_channel)
        connect(m_channel, &LineChannel::lineReceived, this, &CalculatorServer::handle);
    connect(&myCalc, &frmCalculator::Apply, this, &CalculatorServer::myCalc_Apply);
    connect(&myCalc, &frmCalculator::Unloaded, this, &CalculatorServer::myCalc_Unloaded);
    m_showingCheck.setInterval(ShowingCheckMs);
    connect(&m_showingCheck, &QTimer::timeout, this, &CalculatorServer::ReportShown);
    qApp->installEventFilter(this);
}

CalculatorServer::~CalculatorServer()
{
    // The application object may already be gone when the server is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
    // Closed while the members still exist, so that Unloaded reaches myCalc_Unloaded.
    if (myCalc.isLoaded())
        myCalc.close();
}

void CalculatorServer::Show(quint32 time)
{
    // The window's own keys held so far were typed before this Show's.
    EndSent();
    // Without a channel no Typed could ever come, and the window's own keys would wait for good.
    m_keysComing = m_channel != nullptr;
    m_allSent = false;
    m_closedOnThem = false;
    m_sent.clear();
    m_took = 0;
    myCalc.showCalculator(time);
    m_showing = true;
    m_showingCheck.start();
    ReportShown();
}

bool CalculatorServer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == &myCalc && type == QEvent::WindowActivate)
        ReportShown();
    // The window's own keys come from the window system to its window first;
    // while the client's are on their way they wait.
    if (m_keysComing && (type == QEvent::KeyPress || type == QEvent::KeyRelease) && event->spontaneous() &&
        watched->isWindowType()) {
        // The event ends with its delivery, so a clone is kept. Keys sent by typeKey and EndSent
        // are not spontaneous and pass.
        m_own.emplace_back(static_cast<QKeyEvent *>(event)->clone());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Once the server says the keyboard is the window's.
void CalculatorServer::ReportShown()
{
    if (!m_showing || !myCalc.isLoaded() || !KeyboardTaken::Has(&myCalc))
        return;
    m_showing = false;
    m_showingCheck.stop();
    if (m_channel)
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
        Show(quint32(message.time));
        break;
    case CalcProtocol::Kind::HelpFile:
        setHelpFile(message.helpFile);
        break;
    case CalcProtocol::Kind::Key:
        if (m_keysComing && !m_closedOnThem) {
            m_sent.push_back(quint32(message.count));
            TypeSent();
        }
        break;
    case CalcProtocol::Kind::Typed:
        if (m_keysComing) {
            m_allSent = true;
            TypeSent();
        }
        break;
    case CalcProtocol::Kind::Drop:
        if (m_keysComing) {
            // Keys not yet typed are discarded; the count reported then covers only those typed.
            m_sent.clear();
            m_allSent = true;
            TypeSent();
        }
        break;
    default:
        break;
    }
}

void CalculatorServer::TypeSent()
{
    if (m_applying)
        return;
    while (!m_sent.empty() && !m_applying && !m_closedOnThem) {
        const quint32 typed = m_sent.front();
        // Taken off and counted before it is typed, because the key itself may raise an Apply or
        // close the window, and both report m_took: with "5" then "a" sent, the Apply reports 2.
        m_sent.pop_front();
        ++m_took;
        myCalc.typeKey(typed);
    }
    if (m_keysComing && m_allSent && m_sent.empty() && !m_applying) {
        m_channel->send(CalcProtocol::took(m_took));
        EndSent();
    }
}

void CalculatorServer::EndSent()
{
    m_keysComing = false;
    m_allSent = false;
    std::vector<std::unique_ptr<QKeyEvent>> own;
    // Swapped out first: a released Esc closes the window, and myCalc_Unloaded clears m_own during
    // this loop.
    own.swap(m_own);
    for (const std::unique_ptr<QKeyEvent> &key : own) {
        // Looked up for each key, since the one before may have opened a message box or closed the
        // window.
        QWidget *modal = QApplication::activeModalWidget();
        QWidget *to = modal ? modal : QApplication::activeWindow();
        if (to && to->windowHandle())
            QCoreApplication::sendEvent(to->windowHandle(), key.get());
    }
}

void CalculatorServer::myCalc_Unloaded()
{
    m_showing = false;
    m_showingCheck.stop();
    if (m_channel && m_keysComing) {
        // Stops the loop in TypeSent when one of its own keys closed the window.
        m_closedOnThem = true;
        m_sent.clear();
        m_channel->send(CalcProtocol::took(m_took));
    }
    m_keysComing = false;
    m_allSent = false;
    m_own.clear();
    if (m_channel)
        m_channel->send(CalcProtocol::closed());
}

void CalculatorServer::myCalc_Apply(Currency value)
{
    if (!m_channel)
        return;
    if (m_keysComing)
        m_channel->send(CalcProtocol::took(m_took));
    if (!m_channel->send(CalcProtocol::apply(value.raw())))
        return;
    // The client's handler runs now; requests it makes meanwhile are served,
    // the keys kept for after it.
    m_applying = true;
    QByteArray line;
    // Also ends when the input does, so a client that has gone cannot hold the click.
    while (m_channel->readLine(line)) {
        if (CalcProtocol::parse(line).kind == CalcProtocol::Kind::Ack)
            break;
        handle(line);
    }
    m_applying = false;
    // Keys that came during the wait are typed from the event loop, after the click has ended.
    QMetaObject::invokeMethod(this, &CalculatorServer::TypeSent, Qt::QueuedConnection);
}
