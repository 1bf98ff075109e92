#pragma once
#include <functional>
#include <utility>
#include <vector>

// The line matching of a histogram diff, as git does it: two sequences of numbered lines (equal
// lines share a number) are matched around their rarest common lines, region by region. Its
// cost grows about linearly with the lines on real reports, where Myers' diff grows with the
// product of the length and the number of differences.
namespace HistogramDiff {

// A pair of equal lines kept in common: the index on the left and on the right.
using Match = std::pair<int, int>;
// A region [aBegin, aEnd) x [bBegin, bEnd) whose common lines are all too frequent to anchor
// on: the callback matches what it can in it (appending in any order) or leaves it all changed.
using Fallback = std::function<void(int aBegin, int aEnd, int bBegin, int bEnd, std::vector<Match> &matches)>;
// Told how many lines (of both sides together) are settled so far; false stops the work.
using Progress = std::function<bool(long long settled)>;

// The lines of `a` and `b` (numbers below `idCount`) kept in common, in increasing order on
// both sides. Empty and false when `progress` stopped the work.
bool match(const std::vector<int> &a, const std::vector<int> &b, int idCount, std::vector<Match> &matches,
           const Fallback &fallback = {}, const Progress &progress = {});

} // namespace HistogramDiff
