#include "app/unixsocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace UnixSocket {
namespace {
// How long a listener that could not take a connection waits before it tries again.
constexpr int kRetryMs = 100;

// The address of `path`; false when the name does not fit one.
bool addressOf(const QString &path, sockaddr_un *address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address->sun_path) || name.contains('\0'))
        return false;
    std::memcpy(address->sun_path, name.constData(), size_t(name.size()));
    return true;
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// Waits until `fd` is ready for `events` or `deadline` passes; true when ready.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd one{fd, events, 0};
        const int ready = ::poll(&one, 1, int(deadline.remainingTime()));
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}
} // namespace

void Descriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

Reach connectTo(const QString &path, Descriptor *connection)
{
    sockaddr_un address;
    if (!addressOf(path, &address))
        return Reach::Nobody; // nobody can listen on a name that long
    connection->reset(newSocket());
    if (!connection->isValid())
        return Reach::Refused;
    int result;
    do
        result = ::connect(connection->get(), reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Reach::Connected;
    const int error = errno;
    connection->reset();
    switch (error) {
    case ENOENT:
    case ECONNREFUSED: // a file a crashed run left, or no socket at all
        return Reach::Nobody;
    case EAGAIN:
        return Reach::Busy;
    default:
        return Reach::Refused;
    }
}

bool writeAll(int fd, const QByteArray &data, int timeoutMs)
{
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (written > 0)
            done += written;
        else if (errno == EAGAIN) {
            if (!waitFor(fd, POLLOUT, QDeadlineTimer(timeoutMs)))
                return false;
        } else if (errno != EINTR)
            return false;
    }
    return true;
}

QByteArray readUpTo(int fd, qsizetype count, int timeoutMs)
{
    QByteArray got;
    char chunk[256];
    while (got.size() < count) {
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, size_t(count - got.size())));
        if (n > 0)
            got.append(chunk, n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            break; // hung up
        else if (errno == EAGAIN && !waitFor(fd, POLLIN, QDeadlineTimer(timeoutMs)))
            break;
    }
    return got;
}

Stream::Stream(int fd, QObject *parent)
    : QObject(parent), m_fd(fd), m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &Stream::receive);
}

// One read per turn of the event loop: a sender that floods fills no more than a chunk ahead
// of what the reader takes.
void Stream::receive()
{
    char chunk[64 * 1024];
    const ssize_t n = ::read(m_fd.get(), chunk, sizeof chunk);
    if (n > 0) {
        m_buffer.append(chunk, n);
        emit readyRead();
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        close();
        emit closed();
    }
}

QByteArray Stream::read(qsizetype max)
{
    const QByteArray taken = m_buffer.left(max);
    m_buffer.remove(0, taken.size());
    return taken;
}

void Stream::write(const QByteArray &data)
{
    if (isOpen())
        ::send(m_fd.get(), data.constData(), size_t(data.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void Stream::close()
{
    m_notifier->setEnabled(false);
    m_fd.reset();
}

bool Stream::isOpen() const
{
    return m_fd.isValid();
}

bool Listener::listen(const QString &path, int backlog)
{
    // Bound under a name of its own and made private there, then moved into place: the
    // socket never shows at `path` open to others.
    const QString fresh = path + QStringLiteral(".%1").arg(::getpid());
    sockaddr_un address;
    Descriptor fd(newSocket());
    // Both names must fit a socket's address; the socket is bound under the second.
    if (!fd.isValid() || !addressOf(path, &address) || !addressOf(fresh, &address))
        return false;
    const QByteArray freshName = QFile::encodeName(fresh);
    ::unlink(freshName.constData());
    if (::bind(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return false;
    if (::chmod(freshName.constData(), S_IRWXU) != 0 || ::listen(fd.get(), backlog) != 0
        || ::rename(freshName.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(freshName.constData());
        return false;
    }
    m_fd.reset(fd.release());
    m_path = QFile::encodeName(path);
    m_notifier = new QSocketNotifier(m_fd.get(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &Listener::acceptAll);
    return true;
}

Listener::~Listener()
{
    if (isListening())
        ::unlink(m_path.constData());
}

bool Listener::isListening() const
{
    return m_fd.isValid();
}

void Listener::acceptAll()
{
    for (;;) {
        const int fd = ::accept4(m_fd.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            emit accepted(fd);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return; // none waiting
        } else if (errno != EINTR && errno != ECONNABORTED) {
            // No descriptor or memory to spare: the connection stays queued, and the socket
            // is looked at again in a moment rather than at once, over and over.
            m_notifier->setEnabled(false);
            QTimer::singleShot(kRetryMs, this, [this] { m_notifier->setEnabled(true); });
            return;
        }
    }
}

} // namespace UnixSocket
