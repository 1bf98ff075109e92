#include "tools/linenumbering.h"

#include <algorithm>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Wide; // GCC's and Clang's, on 64-bit machines

constexpr quint64 kSeed = 0x243f6a8885a308d3ULL;
constexpr quint64 kOdd = 0x9e3779b97f4a7c15ULL;
constexpr quint64 kOther = 0xbf58476d1ce4e5b9ULL;

// Folds the 128-bit product of two words: every bit of both reaches most bits of the result.
inline quint64 mix(quint64 a, quint64 b)
{
    const Wide product = Wide(a) * b;
    return quint64(product) ^ quint64(product >> 64);
}

inline quint64 load(const char *at)
{
    quint64 word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The last 0 to 3 code units of a line (`bytes` is 0, 2, 4 or 6), zero-padded: copies of
// constant sizes, which compile to loads, not to a library call.
inline quint64 loadShort(const char *at, size_t bytes)
{
    quint64 word = 0;
    int shift = 0;
    if (bytes >= 4) {
        quint32 low;
        std::memcpy(&low, at, sizeof low);
        word = low;
        at += 4;
        bytes -= 4;
        shift = 32;
    }
    if (bytes >= 2) {
        quint16 unit;
        std::memcpy(&unit, at, sizeof unit);
        word |= quint64(unit) << shift;
    }
    return word;
}

} // namespace

quint64 LineNumbering::hash(QStringView line)
{
    const char *at = reinterpret_cast<const char *>(line.utf16());
    size_t left = size_t(line.size()) * sizeof(char16_t);
    quint64 h = kSeed ^ left;
    for (; left >= 16; at += 16, left -= 16)
        h = mix(load(at) ^ kOdd, load(at + 8) ^ h);
    // The last few code units, zero-padded: the length in the seed keeps padding apart.
    quint64 first = 0;
    quint64 second = 0;
    if (left >= 8) {
        first = load(at);
        second = loadShort(at + 8, left - 8);
    } else {
        first = loadShort(at, left);
    }
    h = mix(first ^ kOdd, second ^ h);
    return mix(h ^ kOther, kOdd);
}

int LineNumbering::number(QStringView line, quint64 hash)
{
    if (size_t(m_count + 1) * 2 > m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
        Slot &slot = m_slots[at];
        if (slot.number < 0) {
            slot = {hash, line.utf16(), int(line.size()), m_count++};
            return slot.number;
        }
        if (slot.hash == hash && slot.length == line.size()
            && std::memcmp(slot.text, line.utf16(), size_t(slot.length) * sizeof(char16_t)) == 0)
            return slot.number;
    }
}

void LineNumbering::grow()
{
    std::vector<Slot> old(std::max<size_t>(64, m_slots.size() * 2));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.number < 0)
            continue;
        size_t at = size_t(slot.hash) & mask;
        while (m_slots[at].number >= 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}
