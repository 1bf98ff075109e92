#pragma once
#include <QString>
#include <QVector>

#include <atomic>

// Finding a text, or a pattern, in the lines of a report.
namespace ReportSearch {

// One line that holds a hit: its number (from 1), where the first hit in it starts and how
// long it is (in characters of the line), and the line itself.
struct Hit {
    int line = 0;
    int start = 0;
    int length = 0;
    QString text;
};

// How many hits of one report are listed at most; past it, the list says there are more.
constexpr int kMostHits = 2000;

// The lines of `text` that hold `needle`, ignoring letter case; with `pattern` set, `needle`
// is a regular expression as the pattern functions take it (an invalid one alerts, as they
// do, and finds nothing). `more` is set when there were more hits than kMostHits.
QVector<Hit> find(const QString &text, const QString &needle, bool pattern, bool *more = nullptr);

// What a bounded search found: the hits, whether there were more than kMostHits, and whether
// it ended early (stopped, or out of time) with lines left unsearched.
struct Found {
    QVector<Hit> hits;
    bool more = false;
    bool cut = false;
};

// As find(), for another thread: the pattern is compiled without alerting (check it first with
// RegExUtil::compile), `stop` is read between lines, and the search ends once it has run
// `budgetMs` milliseconds. A pattern that backtracks badly thus costs one line's match at most
// after a stop.
Found findBounded(const QString &text, const QString &needle, bool pattern, const std::atomic<bool> &stop,
                  int budgetMs);

} // namespace ReportSearch
