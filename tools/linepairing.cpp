#include "tools/linepairing.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace LinePairing {
namespace {
// Runs of more line pairs than this are paired line for line, not weighed pair by pair.
constexpr qint64 kMostPairs = 40'000;

// Lines with more character pairs than this have them sorted by counting, not by comparing.
constexpr size_t kCountingSort = 256;

// Sorts by counting, a byte at a time from the lowest: linear in the values, where comparing
// takes many times longer on the long class definition lines of layout dumps (170 000
// characters). A byte that all values share takes no pass.
void countingSort(std::vector<quint32> &values)
{
    std::vector<quint32> scratch(values.size());
    for (int shift = 0; shift < 32; shift += 8) {
        size_t counts[256] = {};
        for (quint32 value : values)
            ++counts[(value >> shift) & 0xff];
        if (counts[(values.front() >> shift) & 0xff] == values.size())
            continue;
        size_t sum = 0;
        for (size_t &count : counts)
            sum += std::exchange(count, sum);
        for (quint32 value : values)
            scratch[counts[(value >> shift) & 0xff]++] = value;
        values.swap(scratch);
    }
}

// The character pairs of a line, sorted, so that two lines' common pairs are counted by a merge.
std::vector<quint32> bigrams(QStringView line)
{
    std::vector<quint32> out;
    if (line.size() == 1)
        out.push_back(line.at(0).unicode());
    out.reserve(size_t(std::max<qsizetype>(0, line.size() - 1)));
    for (qsizetype i = 0; i + 1 < line.size(); ++i)
        out.push_back(quint32(line.at(i).unicode()) << 16 | line.at(i + 1).unicode());
    if (out.size() >= kCountingSort)
        countingSort(out);
    else
        std::sort(out.begin(), out.end());
    return out;
}

double dice(const std::vector<quint32> &a, const std::vector<quint32> &b)
{
    if (a.empty() && b.empty())
        return 1;
    size_t common = 0;
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] < b[j]) {
            ++i;
        } else if (b[j] < a[i]) {
            ++j;
        } else {
            ++common;
            ++i;
            ++j;
        }
    }
    return 2.0 * double(common) / double(a.size() + b.size());
}
} // namespace

double similarity(QStringView a, QStringView b)
{
    return dice(bigrams(a), bigrams(b));
}

QVector<QPair<int, int>> pairAlike(const QStringList &removed, const QStringList &added)
{
    return pairAlike(QList<QStringView>(removed.begin(), removed.end()),
                     QList<QStringView>(added.begin(), added.end()));
}

QVector<QPair<int, int>> pairAlike(const QList<QStringView> &removed, const QList<QStringView> &added)
{
    const int n = int(removed.size());
    const int m = int(added.size());
    QVector<QPair<int, int>> pairs;
    if (qint64(n) * m > kMostPairs) {
        for (int i = 0; i < std::min(n, m); ++i) {
            if (similarity(removed.at(i), added.at(i)) >= kAlike)
                pairs.append({i, i});
        }
        return pairs;
    }
    std::vector<std::vector<quint32>> a, b;
    for (QStringView line : removed)
        a.push_back(bigrams(line));
    for (QStringView line : added)
        b.push_back(bigrams(line));
    // best[i][j]: the most similarity pairs of removed[i..] and added[j..] can add up to.
    std::vector<std::vector<double>> best(size_t(n) + 1, std::vector<double>(size_t(m) + 1, 0));
    std::vector<std::vector<double>> alike(size_t(n), std::vector<double>(size_t(m), 0));
    for (int i = n - 1; i >= 0; --i) {
        for (int j = m - 1; j >= 0; --j) {
            const double s = dice(a[size_t(i)], b[size_t(j)]);
            alike[size_t(i)][size_t(j)] = s;
            double value = std::max(best[size_t(i) + 1][size_t(j)], best[size_t(i)][size_t(j) + 1]);
            if (s >= kAlike)
                value = std::max(value, s + best[size_t(i) + 1][size_t(j) + 1]);
            best[size_t(i)][size_t(j)] = value;
        }
    }
    for (int i = 0, j = 0; i < n && j < m;) {
        const double s = alike[size_t(i)][size_t(j)];
        if (s >= kAlike && best[size_t(i)][size_t(j)] == s + best[size_t(i) + 1][size_t(j) + 1]) {
            pairs.append({i, j});
            ++i;
            ++j;
        } else if (best[size_t(i)][size_t(j)] == best[size_t(i) + 1][size_t(j)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

} // namespace LinePairing
