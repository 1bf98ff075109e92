#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// Local stream sockets through the system's own calls. A launch that hands its files to the
// running copy needs nothing more, and Qt's network module, with the libraries it pulls in,
// would cost every start its loading.
namespace UnixSocket {

// How a connection attempt went.
enum class Reach {
    Connected,
    Nobody,  // no socket file, nobody listens on it any more, or a name no socket can have
    Busy,    // the listener's queue is full
    Refused, // anything else: a file we may not use, no descriptor to spare
};

// An open descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Closes it (if open) and keeps `fd` instead.
    void reset(int fd = -1);
    // Hands the descriptor on, open, and forgets it.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Connects to the socket at `path` without waiting; the descriptor is valid when connected.
Reach connectTo(const QString &path, Descriptor *connection);
// Writes all of `data`, waiting at most `timeoutMs` for room each time; false when it could not.
bool writeAll(int fd, const QByteArray &data, int timeoutMs);
// Reads until `count` bytes have come, the other end hangs up or nothing comes for `timeoutMs`.
QByteArray readUpTo(int fd, qsizetype count, int timeoutMs);

// One end of a connection, served from the event loop.
class Stream : public QObject
{
    Q_OBJECT
public:
    // Takes over the connected, non-blocking descriptor `fd`.
    Stream(int fd, QObject *parent = nullptr);
    // Takes what has come, at most `max` bytes.
    QByteArray read(qsizetype max);
    // Writes what fits without waiting: enough for a short answer.
    void write(const QByteArray &data);
    // Hangs up at once.
    void close();
    bool isOpen() const;

signals:
    void readyRead();
    // The other end hung up (or the connection failed); what came before is still to read.
    void closed();

private:
    void receive();

    Descriptor m_fd;
    QSocketNotifier *m_notifier;
    QByteArray m_buffer;
};

// A socket file that later launches connect to, private to the user.
class Listener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Takes the socket file away with it.
    ~Listener() override;
    // Listens at `path`, taking the place of whatever file is there; at most `backlog`
    // connections wait in the system's queue. False when it cannot.
    bool listen(const QString &path, int backlog);
    bool isListening() const;

signals:
    // A new connection, as a non-blocking descriptor the receiver now owns.
    void accepted(int fd);

private:
    void acceptAll();

    Descriptor m_fd;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_path;
};

} // namespace UnixSocket
