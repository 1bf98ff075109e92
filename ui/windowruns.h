#pragma once
#include "tools/batchrunner.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class ProofJob;
class QAction;
class QWidget;
class Runner;

// The tool runs of one window. Nothing waits for them: a run starts and returns, and its
// handler is called when it ends, in this window and only while this window lives. Meanwhile
// the window shows it (its progress after a second, with Cancel; Escape cancels too) and is
// busy; every other window stays free. A closed window's runs are abandoned: killed, their
// handlers never called.
class WindowRuns : public QObject
{
    Q_OBJECT
public:
    explicit WindowRuns(QWidget *window);
    // Abandons what still runs.
    ~WindowRuns() override;

    // Runs `commandLine` (executables already in place); `done` gets the ended runner, cancelled
    // or not.
    Runner *start(const QString &commandLine, std::function<void(Runner &runner)> done);
    // Runs `commands`, `atOnce` at a time, shown as `what`; `ended` gets each ended run, `done`
    // the batch once it has finished or stopped.
    BatchRunner *startBatch(const QStringList &commands, int atOnce, const QString &what,
                            std::function<void(const BatchRunner::Done &one)> ended,
                            std::function<void(BatchRunner &batch)> done);
    // Shows and counts a proof job of this window (the window's runs own it from now on).
    void track(ProofJob *job);

    bool isBusy() const { return !m_jobs.isEmpty(); }
    // Cancels every run; their handlers follow as each ends.
    void cancel();
    // Kills every run at once and forgets it: no handler is called any more, nothing emitted.
    void abandon();

signals:
    // The window became busy, or free again.
    void busyChanged(bool busy);

private:
    void begin(QObject *job);
    void end(QObject *job);
    void showProgress(Runner *runner);

    QWidget *m_window;
    QAction *m_escape;
    QList<QPointer<QObject>> m_jobs;
};
