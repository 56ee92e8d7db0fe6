/*
 * Cuts the bytes read from a descriptor into lines, through one buffer that two readers share. The
 * notifier leads to onReadable and emitLines; readLine blocks instead, and may be called from
 * within a lineReceived handler. Lines one reader leaves in the buffer go to the other in order.
 */
#include "PLCalc/LineChannel.h"

#include <QMetaObject>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

LineChannel::LineChannel(int inputFd, int outputFd, QObject *parent)
    : QObject(parent), m_inputFd(inputFd), m_outputFd(outputFd),
      m_notifier(inputFd, QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &LineChannel::onReadable);
}

bool LineChannel::send(const QByteArray &line)
{
    // Nothing is appended: the line must bring its own line end. A write may take only part of it,
    // hence the loop.
    const char *data = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(m_outputFd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

bool LineChannel::fill()
{
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(m_inputFd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            markEnd();
            return false;
        }
        m_buffer.append(chunk, n);
        return true;
    }
}

bool LineChannel::takeLine(QByteArray &line)
{
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0)
        return false;
    line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

bool LineChannel::readLine(QByteArray &line)
{
    while (!takeLine(line)) {
        // Lines still buffered are handed out even after the end of input.
        if (m_atEnd || !fill())
            return false;
    }
    // Lines read with it go out from the event loop.
    if (m_buffer.contains('\n'))
        QMetaObject::invokeMethod(this, &LineChannel::emitLines, Qt::QueuedConnection);
    return true;
}

// What is there now, never waiting: readLine may have read it already.
void LineChannel::onReadable()
{
    pollfd ready{m_inputFd, POLLIN, 0};
    int polled = 0;
    do
        polled = ::poll(&ready, 1, 0);
    while (polled < 0 && errno == EINTR);
    if (polled > 0 && !fill())
        return;
    emitLines();
}

void LineChannel::emitLines()
{
    QByteArray line;
    // The line has left the buffer before the signal, so a handler that calls readLine gets the
    // next one.
    while (takeLine(line))
        emit lineReceived(line);
}

void LineChannel::markEnd()
{
    if (m_atEnd)
        return;
    m_atEnd = true;
    // A descriptor at its end stays readable and would fire the notifier without pause.
    m_notifier.setEnabled(false);
    // Told from the event loop, so that a click waiting on the client ends first.
    QMetaObject::invokeMethod(this, &LineChannel::closed, Qt::QueuedConnection);
}
