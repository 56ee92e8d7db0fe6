#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

// Lines read from one file descriptor and written to another: the
// calculator's standard input and output. Lines arrive through lineReceived
// while the event loop runs, or one at a time through readLine, which blocks.
class LineChannel : public QObject {
    Q_OBJECT
public:
    LineChannel(int inputFd, int outputFd, QObject *parent = nullptr);

    // Writes the whole line; false when the other side has gone.
    bool send(const QByteArray &line);
    // Waits for the next line (without its line end); false at the end of input.
    bool readLine(QByteArray &line);
    bool atEnd() const { return m_atEnd; }

signals:
    void lineReceived(const QByteArray &line);
    // The input ended: the client has gone.
    void closed();

private:
    void onReadable();
    void emitLines();
    // Reads what is there (blocking when nothing is); false at the end of input.
    bool fill();
    bool takeLine(QByteArray &line);
    void markEnd();

    int m_inputFd;
    int m_outputFd;
    QSocketNotifier m_notifier;
    QByteArray m_buffer;
    bool m_atEnd = false;
};
