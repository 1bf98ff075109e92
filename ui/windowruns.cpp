/*
 * Ties a window's tool jobs (single runs, batches and proof jobs) to that window. Each job is
 * parented to this object, added to m_jobs by begin and removed by end when it finishes. The first
 * begin and the last end switch the Escape action, the busy cursor and busyChanged. cancel asks
 * every live job to stop so that its finished handler runs later, while abandon deletes the jobs
 * outright.
 */
#include "ui/windowruns.h"

#include "tools/batchrunner.h"
#include "tools/proofjob.h"
#include "tools/runner.h"
#include "ui/runprogress.h"

#include <QAction>
#include <QWidget>

WindowRuns::WindowRuns(QWidget *window) : QObject(window), m_window(window), m_escape(new QAction(window))
{
    m_escape->setObjectName(QStringLiteral("CancelRun"));
    m_escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // With WindowShortcut, Escape cancels only this window's runs; it stays disabled until the
    // first job begins.
    m_escape->setShortcutContext(Qt::WindowShortcut);
    m_escape->setEnabled(false);
    window->addAction(m_escape);
    connect(m_escape, &QAction::triggered, this, &WindowRuns::cancel);
}

WindowRuns::~WindowRuns()
{
    abandon();
}

Runner *WindowRuns::start(const QString &commandLine, std::function<void(Runner &)> done)
{
    auto *runner = new Runner(this);
    connect(runner, &Runner::finished, this, [this, runner, done] {
        // Deletion is deferred, so `done` can still read the runner. end runs first, so a handler
        // that starts another run goes through begin afresh.
        runner->deleteLater();
        end(runner);
        done(*runner);
    });
    begin(runner); // first: a run that cannot start ends within start()
    runner->start(commandLine);
    // showProgress skips a runner that has already ended.
    showProgress(runner);
    return runner;
}

BatchRunner *WindowRuns::startBatch(const QStringList &commands, int atOnce, const QString &what,
                                    std::function<void(const BatchRunner::Done &)> ended,
                                    std::function<void(BatchRunner &)> done)
{
    auto *batch = new BatchRunner(commands, atOnce, this);
    connect(batch, &BatchRunner::ended, this, ended);
    connect(batch, &BatchRunner::finished, this, [this, batch, done] {
        batch->deleteLater();
        end(batch);
        done(*batch);
    });
    begin(batch);
    new RunProgress(*batch, what, m_window);
    batch->start();
    return batch;
}

void WindowRuns::track(ProofJob *job)
{
    // With this object as parent, the job is deleted together with the window's runs.
    job->setParent(this);
    connect(job, &ProofJob::stepStarted, this, &WindowRuns::showProgress);
    connect(job, &ProofJob::finished, this, [this, job] {
        job->deleteLater();
        end(job);
    });
    begin(job);
}

void WindowRuns::showProgress(Runner *runner)
{
    if (runner->isRunning())
        new RunProgress(*runner, m_window);
}

void WindowRuns::begin(QObject *job)
{
    m_jobs.append(job);
    // Only the first job changes state; starting a second one leaves the cursor and the signal
    // alone.
    if (m_jobs.size() > 1)
        return;
    m_escape->setEnabled(true);
    m_window->setCursor(Qt::BusyCursor);
    emit busyChanged(true);
}

void WindowRuns::end(QObject *job)
{
    m_jobs.removeAll(job);
    // This also drops entries whose job has already been destroyed.
    m_jobs.removeAll(nullptr);
    if (!m_jobs.isEmpty())
        return;
    m_escape->setEnabled(false);
    m_window->unsetCursor();
    emit busyChanged(false);
}

void WindowRuns::cancel()
{
    // The loop walks a copy, so end removing jobs while they are cancelled cannot disturb it; null
    // entries match no cast.
    for (const QPointer<QObject> &job : QList<QPointer<QObject>>(m_jobs)) {
        if (auto *runner = qobject_cast<Runner *>(job))
            runner->cancel();
        else if (auto *batch = qobject_cast<BatchRunner *>(job))
            batch->stop();
        else if (auto *proof = qobject_cast<ProofJob *>(job))
            proof->cancel();
    }
}

void WindowRuns::abandon()
{
    // m_jobs is emptied first, and disconnecting this object drops the finished lambdas, so
    // neither end nor any handler runs for these jobs.
    const QList<QPointer<QObject>> jobs = std::exchange(m_jobs, {});
    for (const QPointer<QObject> &job : jobs) {
        if (job) {
            job->disconnect(this);
            delete job.data(); // each kills its process group and says nothing
        }
    }
    m_escape->setEnabled(false);
}
