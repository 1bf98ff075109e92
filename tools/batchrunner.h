#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>

// Runs a list of tool command lines, a few at a time, and reports each as it ends, in the
// order they end. Nobody waits for it: the caller listens, and can stop it at any time.
// The runs are started and collected on a thread of their own, shared by every batch, so that
// the next run starts the moment one ends, however busy the caller's thread is with painting.
class BatchRunner : public QObject
{
    Q_OBJECT
public:
    // One ended run.
    struct Done {
        int index = 0;         // its place in the list; a further run's follows the list's
        int status = 0;        // exit status, as Runner gives it
        QByteArray output;     // standard output
        QString errorOutput;   // standard error
        int after = -1;        // for a further run: the index of the run that asked for it
        bool followedUp = false; // this run asked for a further run
    };
    // The command line of a further run that needs a run's standard output, or nothing. It is
    // called on the runs' thread: it may read only what it is given and what never changes.
    using FollowUp = std::function<QString(const QByteArray &output)>;

    // `commands` are full command lines (executables already in place).
    explicit BatchRunner(const QStringList &commands, int atOnce = 2, QObject *parent = nullptr);
    // Cancels what still runs, silently, and returns once its tools have ended.
    ~BatchRunner() override;

    // Once run `index` has ended with status 0, `followUp` may ask for a further run; it starts
    // before the rest of the list. Set before start().
    void setFollowUp(int index, FollowUp followUp);
    void start();
    // Cancels what runs and starts nothing more; nothing more is reported but finished().
    void stop();
    bool isRunning() const { return m_started && !m_finished && !m_lastEnded; }
    int doneCount() const { return m_done; }
    // The runs of the list and the further runs asked for so far.
    int count() const { return m_count; }
    // How long the batch has run, in milliseconds.
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }
    bool wasStopped() const { return m_stopped; }

signals:
    // A run has ended. While the last one's end is told, isRunning() is false already.
    void ended(const BatchRunner::Done &done);
    void finished();

private:
    class Worker;
    void runEnded(const Done &done, bool last);
    void followUpQueued();
    void workerFinished();

    QStringList m_commands;
    QHash<int, FollowUp> m_followUps;
    Worker *m_worker = nullptr;
    QElapsedTimer m_clock;
    int m_atOnce = 2;
    int m_count = 0;
    int m_done = 0;
    bool m_started = false;
    bool m_stopped = false;
    bool m_finished = false;
    bool m_lastEnded = false; // the last run's end is being told
};
