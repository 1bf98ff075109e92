#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

namespace UnixSocket {
class Listener;
}

// One fontlens per user session: a second launch hands its files (or a request for a new
// empty window) to the running one through a local socket in the user's runtime folder.
// The socket is the user's own; still, what arrives there is checked before anything opens.
namespace Instance {

// The socket's path.
QString socketPath();

// What became of a launch's files.
enum class HandOff {
    Taken,    // a running fontlens took them: this launch ends
    NoServer, // nobody listens (at most a stale socket file): this launch starts
    Refused,  // a running fontlens did not answer in time, however often asked
    TooLong,  // the list is longer than a message may be: nothing was sent
};

// Sends the absolute file names `files` (as the system's bytes) to a running fontlens and
// waits for its answer. A busy one (every slot taken by other senders) is asked again for a
// few seconds before this gives up. `activationToken`, the token the desktop gave this launch
// (XDG_ACTIVATION_TOKEN on Wayland, DESKTOP_STARTUP_ID on X11), goes with them so that the
// running copy may bring its window to the front.
HandOff handOff(const QList<QByteArray> &files, const QByteArray &activationToken = QByteArray());

// A message: "fontlens-open 2\n", then "activation " and the token followed by a NUL byte when
// there is a token, then each absolute name followed by a NUL byte, then one more NUL byte (an
// empty name) that ends it. The receiver answers "ok\n".
QByteArray encode(const QList<QByteArray> &files, const QByteArray &activationToken = QByteArray());
// The names (and the token, if asked for) of a well-formed, whole message; false for anything
// else. A token that is not printable ASCII or is longer than kMaxToken is left out.
bool decode(const QByteArray &message, QList<QByteArray> *files, QByteArray *activationToken = nullptr);
// The longest activation token taken.
constexpr int kMaxToken = 1024;
// The environment variable through which Qt's Wayland plugin takes an activation token: the
// server puts a request's token there just before handing the request on.
constexpr char kTokenVariable[] = "XDG_ACTIVATION_TOKEN";

// Listens for later launches. `onRequest` gets each well-formed message's files as paths the
// program can open (an empty list asks for a new empty window); a token that came with them is
// in the environment (kTokenVariable) meanwhile, for the window it raises. Malformed, oversized
// and unfinished messages are dropped unanswered, and a sender that says nothing for a while or
// starts with anything but the message's first line is cut off at once, freeing its slot.
// A socket that another running fontlens answers on is never taken over: this one then
// does not listen.
class Server : public QObject
{
    Q_OBJECT
public:
    explicit Server(std::function<void(const QStringList &)> onRequest, QObject *parent = nullptr);
    bool isListening() const;

    // The longest message taken, and how long a sender may take to finish one.
    static constexpr qint64 kMaxMessage = 4 * 1024 * 1024;
    static constexpr int kTimeoutMs = 3000;
    // How long a sender may stay silent before it is cut off.
    static constexpr int kSilenceMs = 1000;
    // Senders served at once; more wait in the system's queue or are turned away.
    static constexpr int kMaxClients = 16;

private:
    void receive(int fd);

    UnixSocket::Listener *m_server;
    std::function<void(const QStringList &)> m_onRequest;
    int m_clients = 0;
};

} // namespace Instance
