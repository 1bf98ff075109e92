#include "tools/batchrunner.h"

#include "tools/runner.h"

BatchRunner::BatchRunner(const QStringList &commands, int atOnce, QObject *parent)
    : QObject(parent), m_commands(commands), m_atOnce(qMax(1, atOnce))
{
}

BatchRunner::~BatchRunner()
{
    // Nothing is emitted from here: whoever listened may be going away too.
    blockSignals(true);
    m_stopped = true;
    qDeleteAll(m_running); // each cancels its run
}

void BatchRunner::start()
{
    m_started = true;
    m_clock.start();
    while (!m_stopped && m_running.size() < m_atOnce && m_next < m_commands.size())
        startNext();
    if (m_running.isEmpty())
        emit finished();
}

void BatchRunner::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    for (Runner *runner : qAsConst(m_running))
        runner->cancel();
}

void BatchRunner::startNext()
{
    const int index = m_next++;
    auto *runner = new Runner(this);
    m_running.append(runner);
    connect(runner, &Runner::finished, this, [this, runner, index] {
        m_running.removeOne(runner);
        runner->deleteLater();
        if (!runner->wasCancelled()) {
            ++m_done;
            emit ended({index, runner->exitStatus(), runner->takeStandardOutput(),
                        QString::fromUtf8(runner->standardError())});
        }
        if (!m_stopped && m_next < m_commands.size())
            startNext();
        else if (m_running.isEmpty())
            emit finished();
    });
    runner->start(m_commands.at(index));
}
