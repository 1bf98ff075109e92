/*
 * Moves a caret through LF-separated text by one grapheme cluster or one word. Character steps run
 * a QTextBoundaryFinder over a window of at most kReach characters on each side of the caret, cut
 * off at the caret's line, so their cost does not grow with the line. Word steps scan the
 * characters themselves, and a run of separators and a run of other non-space characters count as
 * different words. A line break is only ever crossed as a step of its own.
 */
#include "output/textmotion.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace TextMotion {
namespace {
// Characters on either side of the caret within which a grapheme cluster is looked for.
constexpr qsizetype kReach = 64;

// The punctuation at which Qt's editor ends a word.
bool isSeparator(QChar c)
{
    // A word ends where a run of these meets other non-space characters, so "don't" takes three
    // steps: "don", the apostrophe, then "t".
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

bool isSpace(QChar c)
{
    return c != u'\n' && c.isSpace();
}

// The grapheme boundaries around `pos` within its line, no further than kReach away.
QTextBoundaryFinder clustersAround(QStringView text, qsizetype pos, qsizetype *from)
{
    qsizetype start = pos;
    while (start > 0 && pos - start < kReach && text.at(start - 1) != u'\n')
        --start;
    qsizetype end = pos;
    while (end < text.size() && end - pos < kReach && text.at(end) != u'\n')
        ++end;
    *from = start;
    // The finder gets its own copy of the window, and its positions count from `from`: the caller
    // takes `from` off before asking and adds it back to the answer.
    return QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text.mid(start, end - start).toString());
}
} // namespace

qsizetype nextCharacter(QStringView text, qsizetype pos)
{
    if (pos >= text.size())
        return text.size();
    if (text.at(pos) == u'\n')
        return pos + 1;
    qsizetype from = 0;
    QTextBoundaryFinder finder = clustersAround(text, pos, &from);
    finder.setPosition(pos - from);
    const qsizetype next = finder.toNextBoundary();
    // With no boundary in the window, the caret moves one code unit. For "a" followed by a
    // combining accent and "b", from 0 the boundary is 2, and the accent is never stopped inside.
    return next < 0 ? pos + 1 : from + next;
}

qsizetype previousCharacter(QStringView text, qsizetype pos)
{
    if (pos <= 0)
        return 0;
    if (text.at(pos - 1) == u'\n')
        return pos - 1;
    qsizetype from = 0;
    QTextBoundaryFinder finder = clustersAround(text, pos, &from);
    finder.setPosition(pos - from);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? pos - 1 : from + previous;
}

qsizetype nextWord(QStringView text, qsizetype pos)
{
    const qsizetype size = text.size();
    if (pos >= size)
        return size;
    if (text.at(pos) == u'\n')
        return pos + 1;
    const auto inLine = [&](qsizetype p) { return p < size && text.at(p) != u'\n'; };
    if (isSeparator(text.at(pos))) {
        while (inLine(pos) && isSeparator(text.at(pos)))
            ++pos;
    } else {
        while (inLine(pos) && !isSpace(text.at(pos)) && !isSeparator(text.at(pos)))
            ++pos;
    }
    // Trailing spaces are taken along, so from 0 in "foo  bar" the caret lands on 5, at the start
    // of "bar".
    while (inLine(pos) && isSpace(text.at(pos)))
        ++pos;
    return pos;
}

qsizetype previousWord(QStringView text, qsizetype pos)
{
    if (pos <= 0)
        return 0;
    if (text.at(pos - 1) == u'\n')
        return pos - 1;
    const auto inLine = [&](qsizetype p) { return p > 0 && text.at(p - 1) != u'\n'; };
    // Spaces are skipped first, then one run: from 5 in "foo  bar" it goes back over the two
    // spaces to 3, then over "foo" to 0.
    while (inLine(pos) && isSpace(text.at(pos - 1)))
        --pos;
    if (inLine(pos) && isSeparator(text.at(pos - 1))) {
        while (inLine(pos) && isSeparator(text.at(pos - 1)))
            --pos;
    } else {
        while (inLine(pos) && !isSpace(text.at(pos - 1)) && !isSeparator(text.at(pos - 1)))
            --pos;
    }
    return pos;
}
} // namespace TextMotion
