#pragma once
#include "tools/reportsearch.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>

// Searches reports for a text or a pattern on worker threads, two at a time, so that a pattern
// that backtracks badly never freezes a window. Each search reads its stop flag between lines
// and ends once it has used its time budget. Deleting the object stops its searches and waits
// for them: no signal comes after.
class BackgroundSearch : public QObject
{
    Q_OBJECT
public:
    // How long one report's search may take; past it, what was found so far is its result.
    static constexpr int kBudgetMs = 10000;

    // `needle` is a text, or (with `pattern`) a regular expression already checked with
    // RegExUtil::compile.
    BackgroundSearch(const QString &needle, bool pattern, QObject *parent = nullptr);
    ~BackgroundSearch() override;

    // Starts searching `text`, the report numbered `index`; found() gives the result.
    void search(int index, const QString &text);
    // Ends every search after the line it is on; each still gives its found(), cut short.
    void stop();
    // True while a search has not given its result yet.
    bool isBusy() const { return m_running > 0; }

signals:
    void found(int index, const ReportSearch::Found &result);

private:
    QString m_needle;
    bool m_pattern = false;
    std::atomic<bool> m_stop{false};
    QThreadPool m_pool;
    int m_running = 0;
};
