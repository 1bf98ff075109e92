#pragma once
#include <QString>
#include <functional>

// Runs one command line through /bin/sh. Every run is a new process; the caller waits for it,
// while the event loop keeps painting windows (user input is held back until the tool ends).
namespace Shell {

struct Result {
    int errorCode = 0;   // the exit status; a crash or a failed start counts as non-zero
    QString output;      // everything the command wrote to standard output
};

// Runs `commandLine` with `sh -c` and waits for it. Standard error is not captured: it goes to
// our own standard error, so a tool's warnings never mix into reports or parsed listings.
Result run(const QString &commandLine);

// Writes `path` so that the shell reads it as one word and expands nothing in it.
QString quote(const QString &path);

// The shell path of a file: its absolute path, quoted.
QString shellPath(const QString &path);

// True while a command runs: windows must not close and no other command may start.
bool isBusy();

// Called with true when a run starts and false when it ends (the GUI shows a busy cursor).
void setBusyHandler(std::function<void(bool)> handler);

} // namespace Shell
