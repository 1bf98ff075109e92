#include "app/instance.h"

#include "app/unixsocket.h"
#include "tools/nativepath.h"
#include "tools/shell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace Instance {
namespace {
const QByteArray kMagic = QByteArrayLiteral("fontlens-open 2\n");
const QByteArray kTaken = QByteArrayLiteral("ok\n");
// How long a launch keeps asking a busy running copy, and how long it waits between asks.
constexpr int kHandOffMs = 8000;
constexpr int kRetryPauseMs = 300;
const QByteArray kTokenField = QByteArrayLiteral("activation ");

bool isPrintableToken(const QByteArray &token)
{
    if (token.isEmpty() || token.size() > kMaxToken)
        return false;
    return std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 127; });
}

// True once `message` holds its end: the empty name after the last one.
bool isWhole(const QByteArray &message)
{
    if (message.size() <= kMagic.size())
        return false;
    return message.size() == kMagic.size() + 1 ? message.endsWith('\0') : message.contains(QByteArrayView("\0\0", 2));
}

// True when `path` has a server answering on it (or one too busy to take us now, or a socket
// we may not touch).
bool isLive(const QString &path)
{
    UnixSocket::Descriptor probe;
    return UnixSocket::connectTo(path, &probe) != UnixSocket::Reach::Nobody;
}

// Runs `handler` from the event loop, once no tool run is being waited for: never inside the
// socket's own handling (a question it asks must not hold the sender's answer back).
void deliver(QObject *context, const std::function<void(const QStringList &)> &handler, const QStringList &files)
{
    QTimer::singleShot(Shell::isBusy() ? 100 : 0, context, [context, handler, files] {
        if (Shell::isBusy())
            deliver(context, handler, files);
        else
            handler(files);
    });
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

// Collects one message until its end, answers it and hangs up. A sender that is silent too
// long, too slow, too long or that does not speak the protocol is cut off at once and its
// message dropped. Goes away with its socket.
class Receiver : public QObject
{
    Q_OBJECT
public:
    Receiver(int fd, QObject *parent) : QObject(parent), m_socket(new UnixSocket::Stream(fd, this))
    {
        connect(m_socket, &UnixSocket::Stream::readyRead, this, &Receiver::read);
        connect(m_socket, &UnixSocket::Stream::closed, this, [this] {
            read();
            finish();
        });
        connect(&m_timer, &QTimer::timeout, this, &Receiver::finish);
        m_timer.setSingleShot(true);
        m_timer.start(Server::kTimeoutMs);
        // Silence: checked once more before the cut, in case the bytes are there unread.
        connect(&m_silence, &QTimer::timeout, this, [this] {
            if (!read())
                finish();
        });
        m_silence.setSingleShot(true);
        m_silence.start(Server::kSilenceMs);
    }

signals:
    void received(const QList<QByteArray> &files, const QByteArray &activationToken);

private:
    // Takes what has come; true when anything had.
    bool read()
    {
        if (m_done)
            return false;
        const QByteArray chunk = m_socket->read(Server::kMaxMessage + 1 - m_message.size());
        if (chunk.isEmpty())
            return false;
        m_message += chunk;
        m_silence.start(Server::kSilenceMs);
        const qsizetype head = std::min(m_message.size(), kMagic.size());
        if (m_message.size() > Server::kMaxMessage || !kMagic.startsWith(m_message.left(head)))
            finish(); // too long, or no message of ours
        else if (isWhole(m_message))
            answer();
        return true;
    }

    // A whole message: a well-formed one is taken and answered, anything else dropped.
    void answer()
    {
        QList<QByteArray> files;
        QByteArray token;
        if (!decode(m_message, &files, &token)) {
            finish();
            return;
        }
        // Answered first: the sender must not ask again while the files open.
        m_socket->write(kTaken);
        finish();
        emit received(files, token);
    }

    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        m_timer.stop();
        m_silence.stop();
        m_message.clear();
        m_socket->close();
        deleteLater();
    }

    UnixSocket::Stream *m_socket;
    QByteArray m_message;
    QTimer m_timer;
    QTimer m_silence;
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
    return message + '\0';
}

bool decode(const QByteArray &message, QList<QByteArray> *files, QByteArray *activationToken)
{
    if (!message.startsWith(kMagic) || message.size() > Server::kMaxMessage)
        return false;
    QList<QByteArray> names = message.mid(kMagic.size()).split('\0');
    // The end: the empty name, and nothing after its NUL.
    if (names.size() < 2 || !names.constLast().isEmpty() || !names.at(names.size() - 2).isEmpty())
        return false;
    names.resize(names.size() - 2);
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

HandOff handOff(const QList<QByteArray> &files, const QByteArray &activationToken)
{
    const QByteArray message = encode(files, activationToken);
    const QDeadlineTimer deadline(kHandOffMs);
    for (bool first = true; first || !deadline.hasExpired(); first = false) {
        if (!first)
            QThread::msleep(kRetryPauseMs);
        UnixSocket::Descriptor socket;
        const UnixSocket::Reach reach = UnixSocket::connectTo(socketPath(), &socket);
        if (reach == UnixSocket::Reach::Nobody)
            return HandOff::NoServer; // nobody, or a file a crashed run left
        if (reach != UnixSocket::Reach::Connected)
            continue; // its queue is full: ask again
        if (message.size() > Server::kMaxMessage)
            return HandOff::TooLong;
        if (UnixSocket::writeAll(socket.get(), message, Server::kTimeoutMs)
            && UnixSocket::readUpTo(socket.get(), kTaken.size(), Server::kTimeoutMs) == kTaken)
            return HandOff::Taken;
    }
    return HandOff::Refused;
}

Server::Server(std::function<void(const QStringList &)> onRequest, QObject *parent)
    : QObject(parent), m_server(new UnixSocket::Listener(this)), m_onRequest(std::move(onRequest))
{
    // A running copy that did not take this launch's files still owns the socket: later
    // launches go on finding it. Only a file nobody answers on is stale and replaced.
    if (isLive(socketPath()))
        return;
    if (m_server->listen(socketPath(), kMaxClients))
        connect(m_server, &UnixSocket::Listener::accepted, this, &Server::receive);
}

bool Server::isListening() const
{
    return m_server->isListening();
}

void Server::receive(int fd)
{
    if (m_clients >= kMaxClients) {
        UnixSocket::Descriptor refused(fd);
        return;
    }
    ++m_clients;
    auto *receiver = new Receiver(fd, this);
    connect(receiver, &QObject::destroyed, this, [this] { --m_clients; });
    connect(receiver, &Receiver::received, this, [this](const QList<QByteArray> &files, const QByteArray &token) {
        QStringList paths;
        for (const QByteArray &file : files)
            paths << NativePath::openable(file);
        paths.removeAll(QString());
        deliver(this, withToken(m_onRequest, token), paths);
    });
}

} // namespace Instance

#include "instance.moc"
