#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

class QLocalServer;

// One fontlens per user session: a second launch hands its files (or a request for a new
// empty window) to the running one through a local socket in the user's runtime folder.
namespace Instance {

// The socket's path.
QString socketPath();

// Sends `files` to a running fontlens; true when it took them (this launch then ends).
bool handOff(const QStringList &files);

// Listens for later launches. `onRequest` gets each launch's absolute file paths
// (an empty list asks for a new empty window).
class Server : public QObject
{
    Q_OBJECT
public:
    explicit Server(std::function<void(const QStringList &)> onRequest, QObject *parent = nullptr);
    bool isListening() const;

private:
    void accept();

    QLocalServer *m_server;
    std::function<void(const QStringList &)> m_onRequest;
};

} // namespace Instance
