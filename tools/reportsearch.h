#pragma once
#include <QString>
#include <QVector>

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

} // namespace ReportSearch
