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

    // Asks the processor to fetch the slot where a line of hash `hash` is looked up first.
    void prefetch(quint64 hash) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[size_t(hash) & (m_slots.size() - 1)]);
    }

    // How many distinct lines have been numbered.
    int count() const { return m_count; }

private:
    // The line is kept in its slot, so that a lookup reads one place before the text.
    struct Slot {
        quint64 hash = 0;
        const char16_t *text = nullptr;
        int length = 0;
        int number = -1; // -1: empty
    };
    void grow();

    std::vector<Slot> m_slots; // open addressing, a power of two long, at most half full
    int m_count = 0;
};
