#include "base/programthread.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QThread>

namespace {
QMutex lock;
QHash<QString, QThread *> threads;

void endAll()
{
    // A running thread must not outlive the application. What still lives on one goes with it
    // (Qt deletes what was left to delete later), and what lived on one has no thread after.
    const QMutexLocker locked(&lock);
    for (QThread *thread : std::as_const(threads)) {
        thread->quit();
        thread->wait();
        delete thread;
    }
    threads.clear();
}
} // namespace

namespace ProgramThread {

QThread *named(const QString &name)
{
    const QMutexLocker locked(&lock);
    QThread *&thread = threads[name];
    if (!thread) {
        if (threads.size() == 1)
            qAddPostRoutine(endAll);
        thread = new QThread;
        thread->setObjectName(name);
        thread->start();
    }
    return thread;
}

} // namespace ProgramThread
