#include "app/instance.h"

#include "tools/shell.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace Instance {
namespace {
// Runs `request` now, or once the running tool has ended.
void deliver(const std::function<void(const QStringList &)> &handler, const QStringList &files)
{
    if (Shell::isBusy()) {
        QTimer::singleShot(100, [handler, files] { deliver(handler, files); });
        return;
    }
    handler(files);
}
} // namespace

QString socketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/fontlens.socket");
}

bool handOff(const QStringList &files)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(1000))
        return false;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << files;
    socket.write(data);
    if (!socket.waitForBytesWritten(2000))
        return false;
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(2000);
}

Server::Server(std::function<void(const QStringList &)> onRequest, QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this)), m_onRequest(std::move(onRequest))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nobody answered on the socket (handOff failed first), so a file left there is stale.
    QLocalServer::removeServer(socketPath());
    m_server->listen(socketPath());
    connect(m_server, &QLocalServer::newConnection, this, &Server::accept);
}

bool Server::isListening() const
{
    return m_server->isListening();
}

void Server::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
            QByteArray data = socket->readAll();
            QStringList files;
            QDataStream in(&data, QIODevice::ReadOnly);
            in >> files;
            socket->deleteLater();
            deliver(m_onRequest, files);
        });
    }
}

} // namespace Instance
