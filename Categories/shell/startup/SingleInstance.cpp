#include "Categories/shell/startup/SingleInstance.h"

#include "platform/registry/ConfigFolder.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

const QByteArray RaiseRequest = "raise\n";

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerName()
{
    const QByteArray folder =
        QCryptographicHash::hash(registryDirectory().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("pelory-2001-%1-%2").arg(getuid()).arg(QString::fromLatin1(folder));
}

bool SingleInstance::RaiseRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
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
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(ServerName())) {
        // A socket left behind by an instance that ended without closing it.
        QLocalServer::removeServer(ServerName());
        if (!m_server->listen(ServerName()))
            return false;
    }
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
