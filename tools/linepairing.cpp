#include "tools/linepairing.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace LinePairing {
namespace {
// Runs of more line pairs than this are paired line for line, not weighed pair by pair.
constexpr qint64 kMostPairs = 40'000;

// Lines with more character pairs than this have them counted in a table, not sorted.
constexpr qsizetype kCounted = 256;

// A line's character pairs as a multiset: each distinct pair with how often it comes, sorted by
// pair, so that two lines' common pairs are counted by a merge.
struct Bag {
    std::vector<std::pair<quint32, quint32>> counts;
    size_t total = 0;
};

quint32 pairAt(QStringView line, qsizetype i)
{
    return quint32(line[i].unicode()) << 16 | line[i + 1].unicode();
}

bool byPair(const std::pair<quint32, quint32> &a, const std::pair<quint32, quint32> &b)
{
    return a.first < b.first;
}

// Counts the pairs of a long line in an open-addressing table: linear in the line, where
// sorting takes many times longer on the long class definition lines of layout dumps (170 000
// characters, but few distinct pairs). Only the distinct pairs are sorted.
void countLong(QStringView line, Bag &bag)
{
    std::vector<std::pair<quint32, quint32>> table(1024); // (pair, count); count 0: empty
    int bits = 10;
    size_t distinct = 0;
    const auto slot = [&table, &bits](quint32 pair) {
        const size_t mask = table.size() - 1;
        // The product's high bits: its low ones would depend on the second character only.
        size_t at = (pair * 0x9e3779b1u) >> (32 - bits);
        while (table[at].second != 0 && table[at].first != pair)
            at = (at + 1) & mask;
        return at;
    };
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const quint32 pair = pairAt(line, i);
        size_t at = slot(pair);
        if (table[at].second == 0) {
            if (++distinct * 2 > table.size()) {
                std::vector<std::pair<quint32, quint32>> old(table.size() * 2);
                old.swap(table);
                ++bits;
                for (const auto &entry : old) {
                    if (entry.second != 0)
                        table[slot(entry.first)] = entry;
                }
                at = slot(pair);
            }
            table[at].first = pair;
        }
        ++table[at].second;
    }
    for (const auto &entry : table) {
        if (entry.second != 0)
            bag.counts.push_back(entry);
    }
    std::sort(bag.counts.begin(), bag.counts.end(), byPair);
}

// How many character pairs a line has, as its bag counts them.
size_t pairCount(QStringView line)
{
    return line.size() == 1 ? 1 : size_t(std::max<qsizetype>(0, line.size() - 1));
}

// The character pairs of a line, counted.
Bag bigrams(QStringView line)
{
    Bag bag;
    if (line.size() == 1) {
        bag.counts.push_back({line[0].unicode(), 1});
        bag.total = 1;
        return bag;
    }
    bag.total = pairCount(line);
    if (line.size() > kCounted) {
        countLong(line, bag);
        return bag;
    }
    // Sorted as plain numbers, then equal pairs, now side by side, become one with their count.
    quint32 pairs[kCounted];
    const size_t count = bag.total;
    for (size_t i = 0; i < count; ++i)
        pairs[i] = pairAt(line, qsizetype(i));
    std::sort(pairs, pairs + count);
    bag.counts.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && pairs[i - 1] == pairs[i])
            ++bag.counts.back().second;
        else
            bag.counts.push_back({pairs[i], 1});
    }
    return bag;
}

double dice(const Bag &a, const Bag &b)
{
    if (a.total == 0 && b.total == 0)
        return 1;
    size_t common = 0;
    for (size_t i = 0, j = 0; i < a.counts.size() && j < b.counts.size();) {
        if (a.counts[i].first < b.counts[j].first) {
            ++i;
        } else if (b.counts[j].first < a.counts[i].first) {
            ++j;
        } else {
            common += std::min(a.counts[i].second, b.counts[j].second);
            ++i;
            ++j;
        }
    }
    return 2.0 * double(common) / double(a.total + b.total);
}

// Whether two lines' lengths let them be alike at all: their similarity is at most twice the
// smaller count of pairs over both counts, so lines far apart in length need no counting.
bool mayBeAlike(QStringView a, QStringView b)
{
    const size_t na = pairCount(a);
    const size_t nb = pairCount(b);
    return na + nb == 0 || 2.0 * double(std::min(na, nb)) / double(na + nb) >= kAlike;
}

// The lines' bags, counted when first asked for: lines too long or short for any partner
// never are.
class Bags
{
public:
    explicit Bags(const QList<QStringView> &lines) : m_lines(lines), m_bags(size_t(lines.size())) {}
    const Bag &at(int i)
    {
        std::optional<Bag> &bag = m_bags[size_t(i)];
        if (!bag)
            bag = bigrams(m_lines.at(i));
        return *bag;
    }

private:
    const QList<QStringView> &m_lines;
    std::vector<std::optional<Bag>> m_bags;
};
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
    if (n == 0 || m == 0)
        return pairs;
    if (qint64(n) * m > kMostPairs) {
        for (int i = 0; i < std::min(n, m); ++i) {
            if (mayBeAlike(removed.at(i), added.at(i)) && similarity(removed.at(i), added.at(i)) >= kAlike)
                pairs.append({i, i});
        }
        return pairs;
    }
    Bags a(removed), b(added);
    // best(i, j): the most similarity pairs of removed[i..] and added[j..] can add up to;
    // alike(i, j): the similarity of removed[i] and added[j] where it may reach kAlike, else 0.
    const size_t columns = size_t(m) + 1;
    std::vector<double> bestValues((size_t(n) + 1) * columns, 0.0);
    std::vector<double> alikeValues(size_t(n) * columns, 0.0);
    const auto best = [&](int i, int j) -> double & { return bestValues[size_t(i) * columns + size_t(j)]; };
    const auto alike = [&](int i, int j) -> double & { return alikeValues[size_t(i) * columns + size_t(j)]; };
    for (int i = n - 1; i >= 0; --i) {
        for (int j = m - 1; j >= 0; --j) {
            const double s = mayBeAlike(removed.at(i), added.at(j)) ? dice(a.at(i), b.at(j)) : 0.0;
            alike(i, j) = s;
            double value = std::max(best(i + 1, j), best(i, j + 1));
            if (s >= kAlike)
                value = std::max(value, s + best(i + 1, j + 1));
            best(i, j) = value;
        }
    }
    for (int i = 0, j = 0; i < n && j < m;) {
        const double s = alike(i, j);
        if (s >= kAlike && best(i, j) == s + best(i + 1, j + 1)) {
            pairs.append({i, j});
            ++i;
            ++j;
        } else if (best(i, j) == best(i + 1, j)) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

} // namespace LinePairing
