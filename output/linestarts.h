#pragma once
#include <QtGlobal>

#include <deque>
#include <utility>
#include <vector>

// Where each line of a text starts, in little more than a byte a line: each line's distance to
// the next in one byte (distances of kLong or more kept whole aside), and the start of every
// kBlock-th line kept whole, so that a report of many short lines costs little beside its text
// and a start is a sum of at most kBlock distances. Lines count from 0; there is always one.
class LineStarts
{
public:
    int count() const { return int(m_steps.size()) + 1; }
    qsizetype start(int line) const;
    qsizetype lastStart() const { return m_lastStart; }
    // How far the start of line + 1 lies from that of `line` (not the last line).
    qsizetype step(int line) const;
    // The last line starting at or before `pos` (the first for a negative one).
    int lineAt(qsizetype pos) const;

    // Back to one line, starting at 0.
    void clear();
    // Adds a line starting at `start`, after the last one.
    void push(qsizetype start);
    // Puts `steps` in place of the `count` distances from `line` on: the lines after line
    // move by what the new distances add up to more than the old.
    void replace(int line, int count, const std::vector<qsizetype> &steps);

private:
    // Sums the distances again into the block starts after the block holding `line`.
    void rebase(int line);

    static constexpr int kBlock = 64;
    static constexpr quint8 kLong = 0xFF;
    std::deque<quint8> m_steps; // one fewer than lines: the last line has no next
    std::vector<std::pair<int, qsizetype>> m_longSteps; // by line, in line order
    std::deque<qsizetype> m_blockStarts{0};
    qsizetype m_lastStart = 0;
};
