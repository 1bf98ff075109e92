#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QTimer>
#include <functional>

// One tool run, driven by signals: starts a shell command line, collects standard output and
// standard error apart, reports progress, and can be cancelled at any time. The command runs
// in a process group of its own, so a cancel ends the shell and every tool it started at once,
// and under an address-space limit, so a tool that grows without bound dies instead of the
// machine swapping.
class Runner : public QObject
{
    Q_OBJECT
public:
    // Receives standard output as it arrives instead of keeping it; false stops the run.
    using Sink = std::function<bool(const QByteArray &chunk)>;

    explicit Runner(QObject *parent = nullptr);
    // A run still going is cancelled: no tool outlives its runner. Nothing is emitted from here:
    // whoever listened may be going away too.
    ~Runner() override;

    // Runs `commandLine` as /bin/sh -c would; a line of plain and quoted words only starts its
    // tool without a shell in between. `description` is what the user is shown.
    void start(const QString &commandLine, const QString &description = QString());
    // Streams standard output into `sink` instead of keeping it (set before start).
    void setSink(Sink sink) { m_sink = std::move(sink); }
    // Ends the whole command at once; finished() follows.
    void cancel();

    bool isRunning() const { return m_running; }
    bool wasCancelled() const { return m_cancelled; }
    // False when the sink refused a chunk (a write failed).
    bool sinkFailed() const { return m_sinkFailed; }
    // The exit status: the command's own, 127 when it did not start, 128 + N after signal N.
    int exitStatus() const { return m_status; }
    QByteArray takeStandardOutput() { return std::exchange(m_output, QByteArray()); }
    // The end of what the command wrote on standard error: its last 64 KiB.
    const QByteArray &standardError() const { return m_error; }
    qint64 bytesReceived() const { return m_bytes; }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }
    QString description() const { return m_description; }

    // Blocks in a local event loop until the run has finished; windows keep painting. For tests
    // and command-line callers only: the program's windows listen to finished() instead.
    void waitForFinished();

    // How many runs are going now, in every runner of the program.
    static int runningCount();
    // Kills every run going now, the whole process group of each (the program is ending); their
    // finished() follows from the event loop, if it still runs.
    static void killAll();

    // The address-space limit of every tool run, in bytes (0: none).
    static void setMemoryLimit(qint64 bytes);
    static qint64 memoryLimit();

signals:
    // Every few hundred milliseconds while the command runs, and whenever output arrives.
    void progress(qint64 bytesReceived, qint64 elapsedMs);
    // The run has ended: by itself, by a failure to start, or by cancel.
    void finished();

private:
    void readOutput();
    void readError();
    void end();

    QProcess m_process;
    QTimer m_ticker;
    QElapsedTimer m_clock;
    Sink m_sink;
    QByteArray m_output;
    QByteArray m_error;
    QString m_description;
    qint64 m_bytes = 0;
    qint64 m_pid = 0;
    int m_status = 0;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_sinkFailed = false;
    bool m_direct = false; // started without a shell in between
};

// What the user is shown for a command line: quoted paths cut to their file names, so
// "'/usr/libexec/afdko/spot' -t GSUB=8 '/home/me/A.otf'" reads "spot -t GSUB=8 A.otf".
QString describeCommand(const QString &commandLine);
