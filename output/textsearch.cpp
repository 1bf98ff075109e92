#include "output/textsearch.h"

#include <QChar>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace TextSearch {
namespace {
char16_t fold(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    return QChar::toCaseFolded(c);
}

// What a text character must be to start a match: tested without folding for ASCII, which
// folds only to ASCII, so that the common case costs two comparisons.
struct FirstUnit {
    explicit FirstUnit(char16_t c)
        : folded(fold(c)), lower(folded), upper(folded >= u'a' && folded <= u'z' ? char16_t(folded - 0x20) : folded)
    {
    }
    bool matches(char16_t c) const
    {
        if (c < 0x80)
            return c == lower || c == upper;
        return fold(c) == folded;
    }
    char16_t folded, lower, upper;
};

// Whether a unit can be looked for by its two ASCII cases alone: 'k' and 's' also fold from
// the Kelvin sign and the long s.
bool byCases(const FirstUnit &unit)
{
    return unit.folded < 0x80 && unit.folded != u'k' && unit.folded != u's';
}

// The first place in [from, last) where the text may start a match. When the needle's first
// two units are ASCII, both are looked for eight characters at a time; the rest goes one
// character at a time.
qsizetype nextCandidate(const char16_t *data, qsizetype from, qsizetype last, const FirstUnit &first,
                        const FirstUnit *second)
{
    qsizetype i = from;
#ifdef __SSE2__
    if (second && byCases(first) && byCases(*second)) {
        const __m128i lower1 = _mm_set1_epi16(short(first.lower));
        const __m128i upper1 = _mm_set1_epi16(short(first.upper));
        const __m128i lower2 = _mm_set1_epi16(short(second->lower));
        const __m128i upper2 = _mm_set1_epi16(short(second->upper));
        // The second unit is read one past each start: the needle's length keeps it in the text.
        for (; i + 8 <= last; i += 8) {
            const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
            const __m128i hits = _mm_and_si128(
                _mm_or_si128(_mm_cmpeq_epi16(at, lower1), _mm_cmpeq_epi16(at, upper1)),
                _mm_or_si128(_mm_cmpeq_epi16(next, lower2), _mm_cmpeq_epi16(next, upper2)));
            if (_mm_movemask_epi8(hits))
                break;
        }
    } else if (byCases(first)) {
        const __m128i lower = _mm_set1_epi16(short(first.lower));
        const __m128i upper = _mm_set1_epi16(short(first.upper));
        for (; i + 8 <= last; i += 8) {
            const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(at, lower), _mm_cmpeq_epi16(at, upper))))
                break;
        }
    }
#else
    Q_UNUSED(second);
#endif
    for (; i < last; ++i) {
        if (first.matches(data[i]))
            return i;
    }
    return last;
}

bool matchesAt(const char16_t *text, QStringView needle)
{
    for (qsizetype i = 1; i < needle.size(); ++i) {
        if (text[i] != needle.utf16()[i] && fold(text[i]) != fold(needle.utf16()[i]))
            return false;
    }
    return true;
}

// The range of starts a match can have: it must end inside the text.
qsizetype lastStart(QStringView text, QStringView needle, qsizetype before)
{
    return std::min(before, text.size() - needle.size() + 1);
}
} // namespace

qsizetype forward(QStringView text, QStringView needle, qsizetype from, qsizetype before)
{
    if (needle.isEmpty())
        return -1;
    const FirstUnit first(needle.utf16()[0]);
    const char16_t *data = text.utf16();
    const qsizetype last = lastStart(text, needle, before);
    const FirstUnit secondUnit(needle.size() > 1 ? needle.utf16()[1] : u'\0');
    const FirstUnit *second = needle.size() > 1 ? &secondUnit : nullptr;
    for (qsizetype i = nextCandidate(data, std::max<qsizetype>(0, from), last, first, second); i < last;
         i = nextCandidate(data, i + 1, last, first, second)) {
        if (matchesAt(data + i, needle))
            return i;
    }
    return -1;
}

qsizetype backward(QStringView text, QStringView needle, qsizetype from, qsizetype before)
{
    if (needle.isEmpty())
        return -1;
    const FirstUnit first(needle.utf16()[0]);
    const char16_t *data = text.utf16();
    const qsizetype low = std::max<qsizetype>(0, from);
    for (qsizetype i = lastStart(text, needle, before) - 1; i >= low; --i) {
        if (first.matches(data[i]) && matchesAt(data + i, needle))
            return i;
    }
    return -1;
}

qsizetype next(QStringView text, QStringView needle, qsizetype start, qsizetype end, bool backward)
{
    if (backward) {
        const qsizetype found = TextSearch::backward(text, needle, 0, start);
        return found >= 0 ? found : TextSearch::backward(text, needle, start, text.size());
    }
    const qsizetype found = forward(text, needle, end, text.size());
    return found >= 0 ? found : forward(text, needle, 0, end);
}
} // namespace TextSearch
