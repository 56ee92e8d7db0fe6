#include "Categories/shell/startup/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray RaiseRequest = "raise\n";

QString CanonicalFolder(const QString &folder)
{
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
}

// The program folder the holder of the lock file wrote into it; empty
// when it wrote none that is a folder's absolute path.
QString HolderFolder(int fd)
{
    char text[4096];
    const ssize_t n = ::pread(fd, text, sizeof text, 0);
    if (n <= 0 || size_t(n) == sizeof text)
        return {};
    const QString folder = QFile::decodeName(QByteArray(text, int(n)));
    for (const QChar c : folder)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return {};
    return QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

} // namespace

SingleInstance::SingleInstance(const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_programFolder(programFolder)
{
}

SingleInstance::~SingleInstance()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::ServerName(const QString &programFolder)
{
    const QByteArray folder =
        QCryptographicHash::hash(CanonicalFolder(programFolder).toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return QStringLiteral("pelory-2001-%1").arg(QString::fromLatin1(folder));
}

QString SingleInstance::LockFile(const QString &programFolder)
{
    return CanonicalFolder(programFolder) + QStringLiteral("/database/.pelory-instance.lock");
}

bool SingleInstance::Lock()
{
    const QString file = LockFile(m_programFolder);
    QDir().mkpath(QFileInfo(file).path());
    // Not handed to programs this one starts: the lock ends with this
    // process. A link at the name is never followed (no file is made where
    // it points): the start then goes on without the lock, as where the
    // folder takes none.
    const QByteArray name = QFile::encodeName(file);
    m_lockFd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool writable = m_lockFd >= 0;
    if (!writable)
        m_lockFd = ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_lockFd < 0)
        return !RaiseRunningInstance();
    int result = 0;
    do
        result = ::flock(m_lockFd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        // The holder's program folder, for a start from another program
        // folder sharing this data folder to name and raise.
        const QByteArray folder = QFile::encodeName(CanonicalFolder(m_programFolder));
        if (writable && ::ftruncate(m_lockFd, 0) == 0 && ::pwrite(m_lockFd, folder.constData(), size_t(folder.size()), 0) < 0)
            (void)::ftruncate(m_lockFd, 0);
        return true;
    }
    const bool held = errno == EWOULDBLOCK;
    if (held)
        m_runningFolder = HolderFolder(m_lockFd);
    ::close(m_lockFd);
    m_lockFd = -1;
    return !held;
}

QString SingleInstance::RunningFolder() const
{
    return m_runningFolder.isEmpty() ? CanonicalFolder(m_programFolder) : m_runningFolder;
}

bool SingleInstance::RaiseRunningInstance() const
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(ServerName(RunningFolder()));
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!m_server->listen(ServerName(m_programFolder)))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            auto read = [this, socket] {
                if (socket->readAll().contains(RaiseRequest.trimmed()))
                    emit RaiseRequested();
            };
            connect(socket, &QLocalSocket::readyRead, this, read);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->bytesAvailable() > 0)
                read();
        }
    });
    return true;
}
