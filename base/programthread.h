#pragma once
#include <QString>

class QThread;

// Threads that live as long as the application, one for each kind of background work: an object
// that must stay on one thread (a font engine's face, a tool's process) lives on one of these
// without paying a new thread's start, a millisecond or more on a busy machine, each time.
namespace ProgramThread {
// The thread named `name`, started on first use and ended with the application.
QThread *named(const QString &name);
} // namespace ProgramThread
