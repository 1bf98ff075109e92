#pragma once
#include <QStringView>

#include <vector>

// Numbers distinct lines in the order they first come, so that a diff compares integers. Each
// line is hashed once, by the caller; lines are compared by their text only where their hashes
// are equal, so that two different lines never share a number, whatever their hashes.
class LineNumbering
{
public:
    // A 64-bit hash of the line's UTF-16 code units, fast on the short lines of reports.
    static quint64 hash(QStringView line);

    // The number of `line`, whose hash is `hash`: the number of an equal line numbered before,
    // else the next number. The line's characters must stay in place while this lives.
    int number(QStringView line, quint64 hash);

    // How many distinct lines have been numbered.
    int count() const { return int(m_lines.size()); }

private:
    struct Slot {
        quint64 hash = 0;
        int number = -1; // -1: empty
    };
    void grow();

    std::vector<Slot> m_slots; // open addressing, a power of two long, at most half full
    std::vector<QStringView> m_lines; // per number, its line
};
