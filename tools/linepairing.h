#pragma once
#include <QPair>
#include <QStringList>
#include <QVector>

// Which lines of a run of removed lines and of the run of added lines that replaced it are
// one line changed, as diff tools' word-diff modes pair them: only lines that are alike, in
// order; the others are shown as removed and as added.
namespace LinePairing {

// How alike two lines are, from 0 (no pair of adjacent characters in common) to 1 (the same):
// the share of their character pairs they have in common.
double similarity(QStringView a, QStringView b);

// The least similarity at which two lines count as one line changed.
constexpr double kAlike = 0.5;

// The pairs (index into `removed`, index into `added`), both increasing, that make the most
// alike pairing. Runs too long to weigh every pair are paired line for line where alike.
QVector<QPair<int, int>> pairAlike(const QStringList &removed, const QStringList &added);
// The same, for lines that stay where they are (views into the compared texts).
QVector<QPair<int, int>> pairAlike(const QList<QStringView> &removed, const QList<QStringView> &added);

} // namespace LinePairing
