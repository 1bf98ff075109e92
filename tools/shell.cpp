/*
 * Runs a command line and blocks until it ends, keeping each waited-for Runner in a module-wide
 * list. A WaitScope adds it to the list and tells the wait handler; isBusy and runningNow read the
 * list.
 */
#include "tools/shell.h"

#include <QFileInfo>

namespace Shell {
namespace {
QList<Runner *> waiting; // runs can nest: a hand-over or a timer may start one while another waits

WaitHandler &waitHandler()
{
    static WaitHandler handler;
    return handler;
}

// Registers a run for as long as its caller waits for it.
struct WaitScope {
    explicit WaitScope(Runner &r) : runner(r)
    {
        waiting.append(&runner);
        if (waitHandler())
            waitHandler()(runner, true);
    }
    ~WaitScope()
    {
        waiting.removeOne(&runner);
        if (waitHandler())
            waitHandler()(runner, false);
    }
    Runner &runner;
};
} // namespace

Result run(const QString &commandLine, Runner::Sink sink)
{
    Runner runner;
    runner.setSink(std::move(sink));
    {
        // The scope opens after start(), so the handler sees a run already going. It closes before
        // the results are read.
        runner.start(commandLine);
        WaitScope scope(runner);
        runner.waitForFinished();
    }
    Result result;
    result.output = QString::fromUtf8(runner.takeStandardOutput());
    result.errorOutput = QString::fromUtf8(runner.standardError());
    result.errorCode = runner.exitStatus();
    // A run stopped because the sink refused output counts only as sinkFailed, never also as
    // cancelled.
    result.cancelled = runner.wasCancelled() && !runner.sinkFailed();
    result.sinkFailed = runner.sinkFailed();
    return result;
}

QString quote(const QString &path)
{
    QString quoted = path;
    // Each quote becomes '\'' (close, escaped quote, reopen): it's gives 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString shellPath(const QString &path)
{
    return quote(QFileInfo(path).absoluteFilePath());
}

bool isBusy()
{
    return !waiting.isEmpty();
}

void setWaitHandler(WaitHandler handler)
{
    waitHandler() = std::move(handler);
}

QList<Runner *> runningNow()
{
    return waiting;
}

} // namespace Shell
