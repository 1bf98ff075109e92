#include "tools/batchrunner.h"

#include "base/programthread.h"
#include "tools/runner.h"

#include <QList>
#include <QThread>

// Lives on the runs' thread: starts the runs, collects them as they end and starts the next
// at once. It tells the batch by queued calls, which Qt drops once the batch is gone.
class BatchRunner::Worker : public QObject
{
public:
    Worker(BatchRunner *batch, const QStringList &commands, const QHash<int, FollowUp> &followUps, int atOnce)
        : m_batch(batch), m_commands(commands), m_followUps(followUps), m_atOnce(atOnce)
    {
        for (int i = 0; i < commands.size(); ++i)
            m_queue.append(i);
    }

    ~Worker() override
    {
        m_stopped = true;
        qDeleteAll(m_running); // each cancels its run
    }

    void start()
    {
        startMore();
        if (m_running.isEmpty())
            tell(&BatchRunner::workerFinished);
    }

    void stop()
    {
        m_stopped = true;
        for (Runner *runner : std::as_const(m_running))
            runner->cancel();
        if (m_running.isEmpty())
            tell(&BatchRunner::workerFinished);
    }

private:
    template <typename Call>
    void tell(Call call)
    {
        QMetaObject::invokeMethod(m_batch, call, Qt::QueuedConnection);
    }

    void startMore()
    {
        while (!m_stopped && m_running.size() < m_atOnce && !m_queue.isEmpty())
            startRun(m_queue.takeFirst());
    }

    void startRun(int index)
    {
        auto *runner = new Runner(this);
        m_running.append(runner);
        connect(runner, &Runner::finished, this, [this, runner, index] { runEnded(runner, index); });
        runner->start(m_commands.at(index));
    }

    void runEnded(Runner *runner, int index)
    {
        m_running.removeOne(runner);
        runner->deleteLater();
        bool told = false;
        if (!runner->wasCancelled() && !m_stopped) {
            Done done{index, runner->exitStatus(), runner->takeStandardOutput(),
                      QString::fromUtf8(runner->standardError()), m_after.value(index, -1)};
            done.followedUp = queueFollowUp(done);
            // The last run's end says so itself: the batch is not running while it is told.
            told = m_running.isEmpty() && m_queue.isEmpty();
            BatchRunner *batch = m_batch;
            QMetaObject::invokeMethod(batch, [batch, done, told] { batch->runEnded(done, told); }, Qt::QueuedConnection);
        }
        startMore();
        if (!told && m_running.isEmpty() && (m_stopped || m_queue.isEmpty()))
            tell(&BatchRunner::workerFinished);
    }

    // Whether `done` asked for a further run, which is then next.
    bool queueFollowUp(const Done &done)
    {
        const FollowUp followUp = m_followUps.value(done.index);
        if (done.status != 0 || !followUp)
            return false;
        const QString command = followUp(done.output);
        if (command.isEmpty())
            return false;
        m_commands.append(command);
        m_after.insert(int(m_commands.size()) - 1, done.index);
        m_queue.prepend(int(m_commands.size()) - 1);
        tell(&BatchRunner::followUpQueued);
        return true;
    }

    BatchRunner *m_batch;
    QStringList m_commands;
    QHash<int, FollowUp> m_followUps;
    QHash<int, int> m_after; // a further run's index, and the run that asked for it
    QList<int> m_queue;      // what starts next, in order
    QVector<Runner *> m_running;
    int m_atOnce;
    bool m_stopped = false;
};

BatchRunner::BatchRunner(const QStringList &commands, int atOnce, QObject *parent)
    : QObject(parent), m_commands(commands), m_atOnce(qMax(1, atOnce)), m_count(int(commands.size()))
{
}

BatchRunner::~BatchRunner()
{
    // Nothing is emitted from here: whoever listened may be going away too.
    blockSignals(true);
    m_stopped = true;
    if (!m_worker)
        return;
    // The worker goes on its own thread, and takes its runs with it before this returns.
    Worker *worker = m_worker;
    const QThread *thread = worker->thread();
    if (!thread || thread == QThread::currentThread() || !thread->isRunning())
        delete worker; // here, or with the application gone
    else
        QMetaObject::invokeMethod(worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
}

void BatchRunner::setFollowUp(int index, FollowUp followUp)
{
    m_followUps.insert(index, std::move(followUp));
}

void BatchRunner::start()
{
    m_started = true;
    m_clock.start();
    if (m_stopped || m_commands.isEmpty()) {
        workerFinished();
        return;
    }
    m_worker = new Worker(this, m_commands, m_followUps, m_atOnce);
    // One thread for every batch's runs, for the program's life.
    m_worker->moveToThread(ProgramThread::named(QStringLiteral("Tool runs")));
    QMetaObject::invokeMethod(m_worker, &Worker::start, Qt::QueuedConnection);
}

void BatchRunner::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    if (m_worker && !m_finished)
        QMetaObject::invokeMethod(m_worker, &Worker::stop, Qt::QueuedConnection);
}

void BatchRunner::runEnded(const Done &done, bool last)
{
    if (!m_stopped) { // else it ended while the stop was on its way
        ++m_done;
        m_lastEnded = last;
        emit ended(done);
    }
    if (last)
        workerFinished();
}

void BatchRunner::followUpQueued()
{
    ++m_count;
}

void BatchRunner::workerFinished()
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}
