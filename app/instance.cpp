#include "app/instance.h"

#include "tools/nativepath.h"
#include "tools/shell.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

namespace Instance {
namespace {
const QByteArray kMagic = QByteArrayLiteral("fontlens-open 1\n");
const QByteArray kTokenField = QByteArrayLiteral("activation ");

bool isPrintableToken(const QByteArray &token)
{
    if (token.isEmpty() || token.size() > kMaxToken)
        return false;
    return std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 127; });
}

// Runs `request` now, or once the running tool has ended.
void deliver(const std::function<void(const QStringList &)> &handler, const QStringList &files)
{
    if (Shell::isBusy()) {
        QTimer::singleShot(100, [handler, files] { deliver(handler, files); });
        return;
    }
    handler(files);
}

// `handler` with `token` in the environment while it runs: a token serves one request only.
std::function<void(const QStringList &)> withToken(const std::function<void(const QStringList &)> &handler,
                                                   const QByteArray &token)
{
    if (token.isEmpty())
        return handler;
    return [handler, token](const QStringList &files) {
        qputenv(kTokenVariable, token);
        handler(files);
        qunsetenv(kTokenVariable);
    };
}
} // namespace

// Collects one message until the sender hangs up; too long or too slow a sender is cut off
// and its message dropped. Goes away with its socket.
class Receiver : public QObject
{
    Q_OBJECT
public:
    Receiver(QLocalSocket *socket, QObject *parent) : QObject(parent), m_socket(socket)
    {
        socket->setParent(this);
        connect(socket, &QLocalSocket::readyRead, this, &Receiver::read);
        connect(socket, &QLocalSocket::disconnected, this, [this] {
            read();
            finish(true);
        });
        connect(&m_timer, &QTimer::timeout, this, [this] { finish(false); });
        m_timer.setSingleShot(true);
        m_timer.start(Server::kTimeoutMs);
        read();
    }

signals:
    void received(const QList<QByteArray> &files, const QByteArray &activationToken);

private:
    void read()
    {
        if (m_done)
            return;
        m_message += m_socket->read(Server::kMaxMessage + 1 - m_message.size());
        if (m_message.size() > Server::kMaxMessage)
            finish(false);
    }

    void finish(bool complete)
    {
        if (m_done)
            return;
        m_done = true;
        m_timer.stop();
        QList<QByteArray> files;
        QByteArray token;
        if (complete && decode(m_message, &files, &token))
            emit received(files, token);
        m_message.clear();
        m_socket->abort();
        deleteLater();
    }

    QLocalSocket *m_socket;
    QByteArray m_message;
    QTimer m_timer;
    bool m_done = false;
};

QString socketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/fontlens.socket");
}

QByteArray encode(const QList<QByteArray> &files, const QByteArray &activationToken)
{
    QByteArray message = kMagic;
    if (isPrintableToken(activationToken))
        message += kTokenField + activationToken + '\0';
    for (const QByteArray &file : files)
        message += file + '\0';
    return message;
}

bool decode(const QByteArray &message, QList<QByteArray> *files, QByteArray *activationToken)
{
    if (!message.startsWith(kMagic) || message.size() > Server::kMaxMessage)
        return false;
    const QByteArray body = message.mid(kMagic.size());
    if (!body.isEmpty() && !body.endsWith('\0'))
        return false; // cut short
    QList<QByteArray> names = body.split('\0');
    names.removeLast(); // after the last NUL
    QByteArray token;
    if (!names.isEmpty() && names.constFirst().startsWith(kTokenField))
        token = names.takeFirst().mid(kTokenField.size());
    for (const QByteArray &name : names) {
        if (!name.startsWith('/'))
            return false;
    }
    *files = names;
    if (activationToken)
        *activationToken = isPrintableToken(token) ? token : QByteArray();
    return true;
}

bool handOff(const QList<QByteArray> &files, const QByteArray &activationToken)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(encode(files, activationToken));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(Server::kTimeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(2000);
}

Server::Server(std::function<void(const QStringList &)> onRequest, QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this)), m_onRequest(std::move(onRequest))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(kMaxClients);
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
        if (m_clients >= kMaxClients) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        receive(socket);
    }
}

void Server::receive(QLocalSocket *socket)
{
    ++m_clients;
    auto *receiver = new Receiver(socket, this);
    connect(receiver, &QObject::destroyed, this, [this] { --m_clients; });
    connect(receiver, &Receiver::received, this, [this](const QList<QByteArray> &files, const QByteArray &token) {
        QStringList paths;
        for (const QByteArray &file : files)
            paths << NativePath::openable(file);
        paths.removeAll(QString());
        deliver(withToken(m_onRequest, token), paths);
    });
}

} // namespace Instance

#include "instance.moc"
