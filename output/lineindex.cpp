#include "output/lineindex.h"

#include <QChar>

#include <algorithm>

namespace TextCells {
namespace {
constexpr int kTabStop = 8;

bool isTab(char32_t c)
{
    return c == U'\t';
}

// The code point at `i` and how many UTF-16 units it takes.
char32_t codePointAt(QStringView text, qsizetype i, int *units)
{
    const char16_t c = text.utf16()[i];
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.utf16()[i + 1])) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text.utf16()[i + 1]);
    }
    *units = 1;
    return c;
}

int widthAt(char32_t c, int column)
{
    return isTab(c) ? kTabStop - column % kTabStop : width(c);
}
} // namespace

int width(char32_t c)
{
    if (c < 0x300)
        return 1;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return 0;
    default:
        break;
    }
    static const struct {
        char32_t first, last;
    } wide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
    };
    for (const auto &range : wide) {
        if (c >= range.first && c <= range.last)
            return 2;
    }
    return 1;
}

bool isPlain(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x300 || c == u'\t')
            return false;
    }
    return true;
}

std::vector<qsizetype> plainRowBreaks(QStringView line, int columns)
{
    std::vector<qsizetype> breaks;
    const qsizetype size = line.size();
    for (qsizetype start = 0; start + columns < size;) {
        qsizetype at = start + columns;
        if (line.at(at) == u' ') {
            // Spaces at a row's end hang past its edge; the next row starts after them.
            while (at < size && line.at(at) == u' ')
                ++at;
            if (at == size)
                break;
        } else {
            qsizetype space = at;
            while (space > start && line.at(space - 1) != u' ')
                --space;
            if (space > start)
                at = space;
        }
        breaks.push_back(at);
        start = at;
    }
    return breaks;
}

namespace {
// Whether a row may start at `i`: after a space or tab, or next to a wide (East Asian)
// character, as lines break between ideographs.
bool mayBreakBefore(QStringView line, qsizetype i, char32_t c)
{
    if (c == U' ')
        return false;
    char16_t before = line.utf16()[i - 1];
    char32_t previous = before;
    if (QChar::isLowSurrogate(before) && i > 1 && QChar::isHighSurrogate(line.utf16()[i - 2]))
        previous = QChar::surrogateToUcs4(line.utf16()[i - 2], before);
    return previous == U' ' || isTab(previous) || width(previous) == 2 || width(c) == 2;
}
} // namespace

std::vector<qsizetype> rowBreaks(QStringView line, int columns)
{
    if (isPlain(line))
        return plainRowBreaks(line, columns);
    std::vector<qsizetype> breaks;
    qsizetype rowStart = 0;
    qsizetype opportunity = 0; // the last place in this row where the next may start
    int column = 0;
    for (qsizetype i = 0; i < line.size();) {
        int units = 1;
        const char32_t c = codePointAt(line, i, &units);
        const int w = widthAt(c, column);
        if (i > rowStart && mayBreakBefore(line, i, c))
            opportunity = i;
        // A word longer than a row still breaks where the row is full.
        if (column > 0 && column + w > columns && c != U' ') {
            const qsizetype at = opportunity > rowStart ? opportunity : i;
            breaks.push_back(at);
            rowStart = opportunity = i = at;
            column = 0;
            continue;
        }
        column += w;
        i += units;
    }
    return breaks;
}

int columnOf(QStringView row, qsizetype offset)
{
    int column = 0;
    for (qsizetype i = 0; i < offset && i < row.size();) {
        int units = 1;
        const char32_t c = codePointAt(row, i, &units);
        column += widthAt(c, column);
        i += units;
    }
    return column;
}

qsizetype offsetAt(QStringView row, double column)
{
    int start = 0;
    for (qsizetype i = 0; i < row.size();) {
        int units = 1;
        const char32_t c = codePointAt(row, i, &units);
        const int w = widthAt(c, start);
        if (w > 0 && column < start + w / 2.0)
            return i;
        start += w;
        i += units;
    }
    return row.size();
}
} // namespace TextCells

void LineIndex::build(QStringView text)
{
    m_starts.clear();
    m_plain.clear();
    scanLines(text, 0, true);
    forgetBreaks();
    wrap(text, m_columns);
}

void LineIndex::scanLines(QStringView text, qsizetype from, bool plain)
{
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    // Eight code units at a time: most hold neither a line break nor anything that takes a
    // line off the plain path, and the test of all eight compiles to a few vector instructions.
    constexpr qsizetype kBlock = 8;
    qsizetype i = from;
    while (i < size) {
        if (i + kBlock <= size) {
            bool special = false;
            for (qsizetype k = 0; k < kBlock; ++k) {
                const char16_t c = data[i + k];
                special |= (c == u'\n') | (c == u'\t') | (c >= 0x300);
            }
            if (!special) {
                i += kBlock;
                continue;
            }
        }
        for (const qsizetype end = std::min(size, i + kBlock); i < end; ++i) {
            const char16_t c = data[i];
            if (c == u'\n') {
                m_plain.push_back(plain);
                m_starts.push(i + 1);
                plain = true;
            } else if (c >= 0x300 || c == u'\t') {
                plain = false;
            }
        }
    }
    m_plain.push_back(plain);
}

void LineIndex::append(QStringView text, qsizetype from)
{
    // The last line may go on: its rows are counted again with those of the new lines.
    const int last = lineCount() - 1;
    const bool plain = m_plain.back();
    m_plain.pop_back();
    scanLines(text, from, plain);
    // The last line's kept breaks were of its shorter self.
    for (Breaks &kept : m_breaks) {
        if (kept.line == last)
            kept.line = -1;
    }
    m_wrapped.erase(m_wrapped.begin() + qsizetype(wrappedFrom(last)), m_wrapped.end());
    recountRows(text, last, lineCount() - 1);
}

void LineIndex::wrap(QStringView text, int columns)
{
    m_columns = std::max(1, columns);
    m_wrapped.clear();
    recountRows(text, 0, lineCount() - 1);
}

size_t LineIndex::wrappedFrom(int line) const
{
    return size_t(std::lower_bound(m_wrapped.begin(), m_wrapped.end(), line,
                                   [](const Wrapped &w, int l) { return w.line < l; })
                  - m_wrapped.begin());
}

void LineIndex::recountRows(QStringView text, int from, int to)
{
    // Rows counted for lines at the list's end (a whole wrap, appended text) go straight to it.
    const size_t at = wrappedFrom(from);
    std::deque<Wrapped> inside;
    std::deque<Wrapped> &counted = at == m_wrapped.size() ? m_wrapped : inside;
    qsizetype start = lineStart(from);
    for (int line = from; line <= to; ++line) {
        const bool hasNext = line + 1 < lineCount();
        const qsizetype step = hasNext ? m_starts.step(line) : text.size() - start + 1;
        const int rows = rowsFor(text, line, start, step - 1);
        if (rows > 1)
            counted.push_back({line, rows - 1, 0});
        start += step;
    }
    m_wrapped.insert(m_wrapped.begin() + qsizetype(at), inside.begin(), inside.end());
    int extra = at > 0 ? m_wrapped[at - 1].extraBefore + m_wrapped[at - 1].extra : 0;
    for (size_t k = at; k < m_wrapped.size(); ++k) {
        m_wrapped[k].extraBefore = extra;
        extra += m_wrapped[k].extra;
    }
    m_extraRows = extra;
}

namespace {
// The distance from each line of `text` to the next, and each line's plainness.
void readLines(QStringView text, std::vector<qsizetype> &steps, std::vector<bool> &plain)
{
    qsizetype lineBegin = 0;
    bool plainSoFar = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.utf16()[i];
        if (c == u'\n') {
            steps.push_back(i + 1 - lineBegin);
            plain.push_back(plainSoFar);
            lineBegin = i + 1;
            plainSoFar = true;
        } else if (c >= 0x300 || c == u'\t') {
            plainSoFar = false;
        }
    }
    plain.push_back(plainSoFar);
}
} // namespace

void LineIndex::update(QStringView text, qsizetype pos, qsizetype removed, qsizetype inserted)
{
    // The line holding `pos` changes; lines that started inside the replaced range are gone;
    // the first line after it keeps its text, moved by the difference.
    const int changed = lineAt(pos);
    const int next = lineAt(pos + removed) + 1;
    const bool hasNext = next < lineCount();
    const qsizetype start = lineStart(changed);
    const qsizetype end = hasNext ? lineStart(next) + inserted - removed : text.size();

    // The lines in between are read again from the new text.
    std::vector<qsizetype> steps;
    std::vector<bool> plain;
    readLines(text.sliced(start, end - start), steps, plain);
    if (hasNext)
        plain.pop_back(); // the line after keeps its own
    const int oldLines = next - changed;
    const int newLines = int(plain.size());
    m_starts.replace(changed, oldLines - (hasNext ? 0 : 1), steps);
    m_plain.erase(m_plain.begin() + changed, m_plain.begin() + next);
    m_plain.insert(m_plain.begin() + changed, plain.begin(), plain.end());

    const size_t from = wrappedFrom(changed);
    const size_t to = wrappedFrom(next);
    m_wrapped.erase(m_wrapped.begin() + qsizetype(from), m_wrapped.begin() + qsizetype(to));
    for (size_t k = from; k < m_wrapped.size(); ++k)
        m_wrapped[k].line += newLines - oldLines;
    forgetBreaks();
    recountRows(text, changed, changed + newLines - 1);
}

int LineIndex::firstRow(int line) const
{
    const size_t k = wrappedFrom(line);
    return line + (k > 0 ? m_wrapped[k - 1].extraBefore + m_wrapped[k - 1].extra : 0);
}

int LineIndex::rowsOf(int line) const
{
    const size_t k = wrappedFrom(line);
    return k < m_wrapped.size() && m_wrapped[k].line == line ? m_wrapped[k].extra + 1 : 1;
}

qsizetype LineIndex::lineEnd(QStringView text, int line) const
{
    return line + 1 < lineCount() ? lineStart(line) + m_starts.step(line) - 1 : text.size();
}

int LineIndex::lineAt(qsizetype pos) const
{
    return m_starts.lineAt(pos);
}

int LineIndex::lineOfRow(int row) const
{
    // The last wrapped line starting at or before `row`; the lines after it take a row each.
    const auto it = std::upper_bound(m_wrapped.begin(), m_wrapped.end(), row,
                                     [](int r, const Wrapped &w) { return r < w.line + w.extraBefore; });
    int line = row;
    if (it != m_wrapped.begin()) {
        const Wrapped &w = *(it - 1);
        line = row <= w.line + w.extraBefore + w.extra ? w.line : row - w.extraBefore - w.extra;
    }
    return std::clamp(line, 0, lineCount() - 1);
}

int LineIndex::rowsFor(QStringView text, int line, qsizetype start, qsizetype length) const
{
    // A plain line that fits is one row without looking at it.
    if (m_plain[size_t(line)] && length <= m_columns)
        return 1;
    return int(breaksOf(text, line, start, start + length).size()) + 1;
}

void LineIndex::forgetBreaks()
{
    for (Breaks &kept : m_breaks)
        kept.line = -1;
}

const std::vector<qsizetype> &LineIndex::breaksOf(QStringView text, int line, qsizetype start,
                                                   qsizetype end) const
{
    for (const Breaks &kept : m_breaks) {
        if (kept.line == line && kept.columns == m_columns)
            return kept.starts;
    }
    // Two kept: a relayout wraps at two widths in turn (with and without the scroll bar).
    Breaks &kept = m_breaks[m_nextBreaks];
    m_nextBreaks = 1 - m_nextBreaks;
    const QStringView cells = text.mid(start, end - start);
    kept.starts = m_plain[size_t(line)] ? TextCells::plainRowBreaks(cells, m_columns)
                                        : TextCells::rowBreaks(cells, m_columns);
    kept.line = line;
    kept.columns = m_columns;
    return kept.starts;
}

std::pair<qsizetype, qsizetype> LineIndex::rowRange(QStringView text, int row) const
{
    const int line = lineOfRow(row);
    const qsizetype start = lineStart(line);
    const qsizetype end = lineEnd(text, line);
    const int sub = std::clamp(row - firstRow(line), 0, rowsOf(line) - 1);
    if (rowsOf(line) == 1)
        return {start, end};
    const std::vector<qsizetype> &breaks = breaksOf(text, line, start, end);
    const qsizetype from = sub == 0 ? start : start + breaks[size_t(sub) - 1];
    return {from, size_t(sub) < breaks.size() ? start + breaks[size_t(sub)] : end};
}

int LineIndex::rowOf(QStringView text, qsizetype pos) const
{
    const int line = lineAt(pos);
    const qsizetype start = lineStart(line);
    const qsizetype offset = pos - start;
    if (rowsOf(line) == 1)
        return firstRow(line);
    const std::vector<qsizetype> &breaks = breaksOf(text, line, start, lineEnd(text, line));
    const int sub = int(std::upper_bound(breaks.begin(), breaks.end(), offset) - breaks.begin());
    return firstRow(line) + std::min(sub, rowsOf(line) - 1);
}
