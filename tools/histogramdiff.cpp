#include "tools/histogramdiff.h"

#include <algorithm>

namespace HistogramDiff {
namespace {

// Lines that occur more often than this in a region are no anchors (git's limit too).
constexpr int kMaxChain = 64;
// How many settled lines pass between two calls of the progress callback.
constexpr long long kProgressStep = 1 << 14;

struct Region {
    int aBegin, aEnd, bBegin, bEnd;
};

class Matcher
{
public:
    Matcher(const std::vector<int> &a, const std::vector<int> &b, int idCount, std::vector<Match> &matches)
        : m_a(a), m_b(b), m_head(size_t(idCount), -1), m_count(size_t(idCount), 0), m_next(a.size(), -1),
          m_matches(matches)
    {
    }

    bool run(const Fallback &fallback, const Progress &progress)
    {
        std::vector<Region> work{{0, int(m_a.size()), 0, int(m_b.size())}};
        long long reported = 0;
        while (!work.empty()) {
            Region r = work.back();
            work.pop_back();
            trim(r);
            if (r.aBegin == r.aEnd || r.bBegin == r.bEnd) {
                settle(r);
            } else {
                const Region lcs = longestRare(r);
                if (lcs.aEnd > lcs.aBegin) {
                    for (int i = 0; i < lcs.aEnd - lcs.aBegin; ++i)
                        m_matches.emplace_back(lcs.aBegin + i, lcs.bBegin + i);
                    m_settled += 2LL * (lcs.aEnd - lcs.aBegin);
                    work.push_back({lcs.aEnd, r.aEnd, lcs.bEnd, r.bEnd});
                    work.push_back({r.aBegin, lcs.aBegin, r.bBegin, lcs.bBegin});
                } else {
                    if (m_hasCommon && fallback)
                        fallback(r.aBegin, r.aEnd, r.bBegin, r.bEnd, m_matches);
                    settle(r);
                }
            }
            if (progress && m_settled - reported >= kProgressStep) {
                reported = m_settled;
                if (!progress(m_settled))
                    return false;
            }
        }
        // Regions were matched in any order; matches never cross, so each left line's partner
        // puts them in place, with no sort.
        std::vector<int> partner(m_a.size(), -1);
        for (const auto &[left, right] : m_matches)
            partner[size_t(left)] = right;
        m_matches.clear();
        for (size_t left = 0; left < partner.size(); ++left) {
            if (partner[left] >= 0)
                m_matches.emplace_back(int(left), partner[left]);
        }
        return true;
    }

private:
    // Lines equal at the start and at the end of a region are matched at once.
    void trim(Region &r)
    {
        while (r.aBegin < r.aEnd && r.bBegin < r.bEnd && m_a[size_t(r.aBegin)] == m_b[size_t(r.bBegin)]) {
            m_matches.emplace_back(r.aBegin++, r.bBegin++);
            m_settled += 2;
        }
        while (r.aBegin < r.aEnd && r.bBegin < r.bEnd && m_a[size_t(r.aEnd) - 1] == m_b[size_t(r.bEnd) - 1]) {
            m_matches.emplace_back(--r.aEnd, --r.bEnd);
            m_settled += 2;
        }
    }

    void settle(const Region &r) { m_settled += (r.aEnd - r.aBegin) + (r.bEnd - r.bBegin); }

    // The longest run of equal lines around the rarest line common to both sides of `r`; an
    // empty region when no common line is rare enough (m_hasCommon tells whether any was).
    Region longestRare(const Region &r)
    {
        for (int i = r.aEnd - 1; i >= r.aBegin; --i) {
            const size_t id = size_t(m_a[size_t(i)]);
            m_next[size_t(i)] = m_head[id];
            m_head[id] = i;
            ++m_count[id];
        }
        m_lcs = {0, 0, 0, 0};
        m_best = kMaxChain + 1;
        m_hasCommon = false;
        for (int bPos = r.bBegin; bPos < r.bEnd;)
            bPos = tryAnchor(r, bPos);
        for (int i = r.aBegin; i < r.aEnd; ++i) {
            m_head[size_t(m_a[size_t(i)])] = -1;
            m_count[size_t(m_a[size_t(i)])] = 0;
        }
        return m_lcs;
    }

    // The run of equal lines through the left line `as` and the right line `bPos`, as far as
    // the region goes both ways; `rarity` comes down to the fewest occurrences of its lines.
    Region runThrough(const Region &r, int as, int bPos, int &rarity) const
    {
        const int *a = m_a.data();
        const int *b = m_b.data();
        const int *count = m_count.data();
        const int backLimit = std::min(as - r.aBegin, bPos - r.bBegin);
        int back = 0;
        while (back < backLimit && a[as - back - 1] == b[bPos - back - 1]) {
            ++back;
            rarity = std::min(rarity, count[a[as - back]]);
        }
        const int onLimit = std::min(r.aEnd - as, r.bEnd - bPos) - 1;
        int on = 0;
        while (on < onLimit && a[as + on + 1] == b[bPos + on + 1]) {
            ++on;
            rarity = std::min(rarity, count[a[as + on]]);
        }
        return {as - back, as + on + 1, bPos - back, bPos + on + 1};
    }

    // Tries each occurrence on the left of the line at `bPos` as an anchor; where to go on.
    int tryAnchor(const Region &r, int bPos)
    {
        int bNext = bPos + 1;
        const size_t id = size_t(m_b[size_t(bPos)]);
        const int occurrences = m_count[id];
        if (occurrences == 0)
            return bNext;
        m_hasCommon = true;
        if (occurrences > m_best)
            return bNext;
        for (int as = m_head[id]; as >= 0;) {
            int rarity = occurrences;
            const Region run = runThrough(r, as, bPos, rarity);
            bNext = std::max(bNext, run.bEnd);
            if (run.aEnd - run.aBegin > m_lcs.aEnd - m_lcs.aBegin || rarity < m_best) {
                m_lcs = run;
                m_best = rarity;
            }
            // The next occurrence past this run.
            int next = m_next[size_t(as)];
            while (next >= 0 && next < run.aEnd)
                next = m_next[size_t(next)];
            as = next;
        }
        return bNext;
    }

    const std::vector<int> &m_a;
    const std::vector<int> &m_b;
    std::vector<int> m_head;  // per line number: its first occurrence in the region, or -1
    std::vector<int> m_count; // per line number: its occurrences in the region
    std::vector<int> m_next;  // per left line: the next occurrence of the same number, or -1
    std::vector<Match> &m_matches;
    Region m_lcs{0, 0, 0, 0};
    int m_best = kMaxChain + 1;
    bool m_hasCommon = false;
    long long m_settled = 0;
};

} // namespace

bool match(const std::vector<int> &a, const std::vector<int> &b, int idCount, std::vector<Match> &matches,
           const Fallback &fallback, const Progress &progress)
{
    matches.clear();
    Matcher matcher(a, b, idCount, matches);
    if (matcher.run(fallback, progress))
        return true;
    matches.clear();
    return false;
}

} // namespace HistogramDiff
