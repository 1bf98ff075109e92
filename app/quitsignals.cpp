/*
 * Turns SIGTERM, SIGINT and SIGHUP into an orderly quit: the handler writes the signal number as
 * one byte into a socket pair, and a notifier on the other end runs readSignal in the event loop,
 * which kills all runs, emits quitting and quits the application.
 */
#include "app/quitsignals.h"

#include "tools/runner.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int pipeEnds[2] = {-1, -1};

void onSignal(int signal)
{
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}
} // namespace

const int QuitSignals::kSignals[3] = {SIGTERM, SIGINT, SIGHUP};

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    // The pair is made once per process and reused by later instances; if socketpair fails, no
    // handler is installed at all.
    if (pipeEnds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignal);
    for (int signal : kSignals) {
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

QuitSignals::~QuitSignals()
{
    for (int signal : kSignals)
        ::signal(signal, SIG_DFL);
}

void QuitSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(pipeEnds[0], &byte, 1) != 1)
        return;
    Runner::killAll();
    emit quitting(byte);
    QCoreApplication::quit();
}
