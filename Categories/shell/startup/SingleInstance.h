#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One interactive organizer per program folder, whatever the temporary
// folder, home, settings folder or display: the first instance holds a lock
// on a file of the program folder's data folder (the system drops it when
// its holder ends, killed or not) and listens on a local socket named after
// the program folder; a later start finds the lock held, asks that instance
// to bring its window to the front and is refused.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // programFolder: the program's folder (gAppPath).
    explicit SingleInstance(const QString &programFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket name for a program folder (in the abstract namespace, so
    // that no temporary folder places it).
    static QString ServerName(const QString &programFolder);
    // The lock file of a program folder.
    static QString LockFile(const QString &programFolder);

    // Takes the lock, held while this object lives; False when another
    // instance holds it. Where the lock file cannot be made (a folder that
    // cannot be written) an instance that answers on the socket refuses.
    bool Lock();
    // The program folder of the instance that holds the lock (another
    // program folder sharing this one's data folder, or this one) once Lock
    // found it held.
    QString RunningFolder() const;
    // Asks the instance that holds the lock to come to the front; True when
    // it answered.
    bool RaiseRunningInstance() const;
    // Starts listening; False when that failed (the program runs anyway).
    bool Listen();

signals:
    // A later start asked this instance to come to the front.
    void RaiseRequested();

private:
    QString m_programFolder;
    int m_lockFd = -1;
    QString m_runningFolder;
    QLocalServer *m_server = nullptr;
};
