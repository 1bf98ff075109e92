#pragma once
#include "tools/runner.h"

#include <QString>
#include <functional>

// Runs one command line through /bin/sh and waits for it in a local event loop: the waiting
// form, kept for tests and for code with no window. The program's windows never wait: they
// start a Runner and listen to it.
namespace Shell {

struct Result {
    int errorCode = 0;    // the exit status; a crash or a failed start counts as non-zero
    QString output;       // everything the command wrote to standard output (unless sunk)
    QString errorOutput;  // the end of what it wrote to standard error, kept apart
    bool cancelled = false;
    bool sinkFailed = false; // the sink refused output: a write failed
};

// Runs `commandLine` with `sh -c` and waits for it. Standard error never mixes into the
// output. With a `sink`, standard output goes there as it arrives instead of into the result.
Result run(const QString &commandLine, Runner::Sink sink = {});

// Writes `path` so that the shell reads it as one word and expands nothing in it.
QString quote(const QString &path);

// The shell path of a file: its absolute path, quoted.
QString shellPath(const QString &path);

// True while a caller waits in run().
bool isBusy();

// The user interface's part in a wait: called with true when a run begins (to show a busy
// cursor and, for a long run, its progress and Cancel) and with false when it has ended.
using WaitHandler = std::function<void(Runner &runner, bool begins)>;
void setWaitHandler(WaitHandler handler);

// The runs being waited for, innermost last (runs nest when a wait lets another start).
QList<Runner *> runningNow();

} // namespace Shell
