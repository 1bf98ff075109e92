#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QVector>

class Runner;

// Runs a list of tool command lines, a few at a time, and reports each as it ends, in the
// order they end. Nobody waits for it: the caller listens, and can stop it at any time.
class BatchRunner : public QObject
{
    Q_OBJECT
public:
    // One ended run.
    struct Done {
        int index = 0;         // its place in the list
        int status = 0;        // exit status, as Runner gives it
        QByteArray output;     // standard output
        QString errorOutput;   // standard error
    };

    // `commands` are full command lines (executables already in place).
    explicit BatchRunner(const QStringList &commands, int atOnce = 2, QObject *parent = nullptr);
    // Cancels what still runs, silently.
    ~BatchRunner() override;

    void start();
    // Cancels what runs and starts nothing more; finished() follows.
    void stop();
    bool isRunning() const { return !m_running.isEmpty() || (m_started && m_next < m_commands.size() && !m_stopped); }
    int doneCount() const { return m_done; }
    int count() const { return int(m_commands.size()); }
    // How long the batch has run, in milliseconds.
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }
    bool wasStopped() const { return m_stopped; }

signals:
    void ended(const BatchRunner::Done &done);
    void finished();

private:
    void startNext();

    QStringList m_commands;
    QElapsedTimer m_clock;
    QVector<Runner *> m_running;
    int m_atOnce = 2;
    int m_next = 0;
    int m_done = 0;
    bool m_started = false;
    bool m_stopped = false;
};
