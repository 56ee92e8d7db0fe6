#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running organizer per user: the first instance listens on a local
// socket named after the user (and the settings folder, so that separate
// settings are separate organizers); a later start finds it there and asks
// it to bring its window to the front.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket name for this user.
    static QString ServerName();

    // True when another instance answers; it has been asked to come to the
    // front.
    static bool RaiseRunningInstance();
    // Starts listening; False when that failed (the program runs anyway).
    bool Listen();

signals:
    // A later start asked this instance to come to the front.
    void RaiseRequested();

private:
    QLocalServer *m_server = nullptr;
};
