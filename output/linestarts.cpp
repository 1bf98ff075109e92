/*
 * Keeps each line's start as a one-byte distance to the next line's start. Distances of kLong or
 * more are stored whole in m_longSteps, sorted by line, and the start of every kBlock-th line is
 * kept whole in m_blockStarts. start() adds at most kBlock - 1 distances to a block start, and
 * lineAt() binary-searches the blocks and then walks distances. push() appends lines in order, and
 * replace() splices distances, then shifts or re-sums the later block starts; m_lastStart is set
 * again after each change.
 */
#include "output/linestarts.h"

#include <algorithm>

namespace {
using LongStep = std::pair<int, qsizetype>;
} // namespace

qsizetype LineStarts::step(int line) const
{
    // A byte equal to kLong marks a distance kept whole. Each line has at most one entry in
    // m_longSteps and pairs compare by line first, so lower_bound with (line, 0) lands on this
    // line's entry.
    const quint8 step = m_steps[size_t(line)];
    if (step != kLong)
        return step;
    return std::lower_bound(m_longSteps.begin(), m_longSteps.end(), LongStep(line, 0))->second;
}

qsizetype LineStarts::start(int line) const
{
    const int block = line / kBlock;
    qsizetype start = m_blockStarts[size_t(block)];
    for (int before = block * kBlock; before < line; ++before)
        start += step(before);
    return start;
}

int LineStarts::lineAt(qsizetype pos) const
{
    if (pos <= 0)
        return 0;
    // m_blockStarts[0] is 0 and pos is positive here, so the block before upper_bound's result
    // always exists and is the last one starting at or before pos.
    const auto it = std::upper_bound(m_blockStarts.begin(), m_blockStarts.end(), pos);
    int line = int(it - m_blockStarts.begin() - 1) * kBlock;
    qsizetype start = m_blockStarts[size_t(line / kBlock)];
    // Walks at most one block's distances and stops at the last line, which has no distance of its
    // own.
    while (line + 1 < count()) {
        const qsizetype next = start + step(line);
        if (next > pos)
            break;
        start = next;
        ++line;
    }
    return line;
}

void LineStarts::clear()
{
    m_steps.clear();
    m_longSteps.clear();
    // One block start at 0 stays, so start(0) and lineAt() work with a single line.
    m_blockStarts.assign(1, 0);
    m_lastStart = 0;
}

void LineStarts::push(qsizetype start)
{
    // Before the push_back, count() - 1 is the old last line, and this distance belongs to it.
    const qsizetype step = start - m_lastStart;
    if (step >= kLong)
        m_longSteps.emplace_back(count() - 1, step);
    m_steps.push_back(quint8(std::min<qsizetype>(step, kLong)));
    m_lastStart = start;
    if ((count() - 1) % kBlock == 0)
        m_blockStarts.push_back(start);
}

void LineStarts::replace(int line, int count, const std::vector<qsizetype> &steps)
{
    const auto at = m_steps.begin() + line;
    // The old distances are subtracted before the erase, as step() reads m_steps and m_longSteps.
    qsizetype delta = 0;
    for (int k = line; k < line + count; ++k)
        delta -= step(k);
    m_steps.erase(at, at + count);
    std::vector<quint8> packed(steps.size());
    std::vector<LongStep> added;
    for (size_t k = 0; k < steps.size(); ++k) {
        packed[k] = quint8(std::min<qsizetype>(steps[k], kLong));
        if (steps[k] >= kLong)
            added.emplace_back(line + int(k), steps[k]);
        delta += steps[k];
    }
    m_steps.insert(m_steps.begin() + line, packed.begin(), packed.end());
    // The long ones of the replaced lines go, those after them move by the lines' difference.
    const auto first = std::lower_bound(m_longSteps.begin(), m_longSteps.end(), LongStep(line, 0));
    const auto last = std::lower_bound(first, m_longSteps.end(), LongStep(line + count, 0));
    for (auto it = last; it != m_longSteps.end(); ++it)
        it->first += int(steps.size()) - count;
    // erase returns the position where the replaced entries stood, so the added ones go in line
    // order.
    m_longSteps.insert(m_longSteps.erase(first, last), added.begin(), added.end());

    if (count <= 1 && int(steps.size()) == count) {
        // One line changed, as typing changes it: the blocks after it move as a whole.
        for (size_t block = size_t(line / kBlock) + 1; block < m_blockStarts.size(); ++block)
            m_blockStarts[block] += delta;
        // The last start is summed again from the shifted block starts.
        m_lastStart = start(this->count() - 1);
    } else {
        // When lines are added or removed, the later blocks hold other lines, so their starts are
        // summed again.
        rebase(line);
    }
}

void LineStarts::rebase(int line)
{
    const size_t blocks = size_t((count() + kBlock - 1) / kBlock);
    m_blockStarts.resize(blocks);
    // One walk over the distances, the long ones met in turn: a report of millions of lines
    // is summed again in milliseconds.
    int k = (line / kBlock) * kBlock;
    auto step = m_steps.cbegin() + k;
    auto longStep = std::lower_bound(m_longSteps.cbegin(), m_longSteps.cend(), LongStep(k, 0));
    // The block holding `line` starts at or before it and keeps its start; summing goes on from
    // there.
    qsizetype start = m_blockStarts[size_t(line / kBlock)];
    for (size_t block = size_t(line / kBlock) + 1; block < blocks; ++block) {
        for (const int end = int(block) * kBlock; k < end; ++k, ++step)
            start += *step != kLong ? *step : (longStep++)->second;
        m_blockStarts[block] = start;
    }
    m_lastStart = this->start(count() - 1);
}
