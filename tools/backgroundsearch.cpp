/*
 * Runs ReportSearch::findBounded on the object's own pool of two threads. A QFutureWatcher owned
 * by the object delivers each result, so found() is emitted on the object's thread. m_running
 * counts the searches that have started but not yet reported.
 */
#include "tools/backgroundsearch.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

BackgroundSearch::BackgroundSearch(const QString &needle, bool pattern, QObject *parent)
    : QObject(parent), m_needle(needle), m_pattern(pattern)
{
    m_pool.setMaxThreadCount(2);
}

BackgroundSearch::~BackgroundSearch()
{
    // The tasks read m_stop: they must be over before it goes.
    m_stop = true;
    // waitForDone blocks until every task, including those still queued, has finished; m_stop is
    // set first so they end early.
    m_pool.waitForDone();
}

void BackgroundSearch::search(int index, const QString &text)
{
    auto *watcher = new QFutureWatcher<ReportSearch::Found>(this);
    ++m_running;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, index] {
        --m_running;
        const ReportSearch::Found result = watcher->result();
        watcher->deleteLater();
        emit found(index, result);
    });
    // The needle and pattern are copied into the task, while m_stop is read through `this`.
    watcher->setFuture(QtConcurrent::run(&m_pool, [this, text, needle = m_needle, pattern = m_pattern] {
        return ReportSearch::findBounded(text, needle, pattern, m_stop, kBudgetMs);
    }));
}

void BackgroundSearch::stop()
{
    m_stop = true;
}
