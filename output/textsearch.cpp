#include "output/textsearch.h"

#include <QChar>

#include <algorithm>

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
    for (qsizetype i = std::max<qsizetype>(0, from); i < last; ++i) {
        if (first.matches(data[i]) && matchesAt(data + i, needle))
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
