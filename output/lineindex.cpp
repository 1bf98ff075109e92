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
    m_starts.assign(1, 0);
    m_plain.clear();
    scanLines(text, 0, true);
    forgetBreaks();
    wrap(text, m_columns);
}

void LineIndex::scanLines(QStringView text, qsizetype from, bool plain)
{
    const char16_t *data = text.utf16();
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = data[i];
        if (c == u'\n') {
            m_plain.push_back(plain);
            m_starts.push_back(i + 1);
            plain = true;
        } else if (c >= 0x300 || c == u'\t') {
            plain = false;
        }
    }
    m_plain.push_back(plain);
}

void LineIndex::append(QStringView text, qsizetype from)
{
    // The last line may go on: its rows are counted again with those of the new lines.
    const size_t last = m_starts.size() - 1;
    const int base = m_firstRow[last];
    m_firstRow.resize(last);
    const bool plain = m_plain.back();
    m_plain.pop_back();
    scanLines(text, from, plain);
    // The last line's kept breaks were of its shorter self.
    for (Breaks &kept : m_breaks) {
        if (kept.line == int(last))
            kept.line = -1;
    }
    for (int line = int(last); line < lineCount(); ++line)
        m_firstRow.push_back(rowsFor(text, line));
    sumRows(last, base);
}

void LineIndex::wrap(QStringView text, int columns)
{
    m_columns = std::max(1, columns);
    m_firstRow.resize(m_starts.size());
    for (int line = 0; line < lineCount(); ++line)
        m_firstRow[size_t(line)] = rowsFor(text, line);
    sumRows(0, 0);
}

void LineIndex::update(QStringView text, qsizetype pos, qsizetype removed, qsizetype inserted)
{
    // Lines that started inside the replaced range are gone; later ones move by the difference.
    const auto low = std::upper_bound(m_starts.begin(), m_starts.end(), pos);
    const auto high = std::upper_bound(low, m_starts.end(), pos + removed);
    const size_t first = size_t(low - m_starts.begin());
    const size_t gone = size_t(high - low);
    // From the line holding `pos` on, m_firstRow holds row counts while lines come and go.
    const size_t changed = first - 1;
    const int base = m_firstRow[changed];
    for (size_t line = changed; line + 1 < m_firstRow.size(); ++line)
        m_firstRow[line] = m_firstRow[line + 1] - m_firstRow[line];
    m_firstRow.pop_back();

    m_starts.erase(low, high);
    m_plain.erase(m_plain.begin() + first, m_plain.begin() + first + gone);
    m_firstRow.erase(m_firstRow.begin() + first, m_firstRow.begin() + first + gone);
    const qsizetype delta = inserted - removed;
    for (size_t j = first; j < m_starts.size(); ++j)
        m_starts[j] += delta;

    std::vector<qsizetype> added;
    const QStringView insertedText = text.mid(pos, inserted);
    for (qsizetype i = insertedText.indexOf(u'\n'); i >= 0; i = insertedText.indexOf(u'\n', i + 1))
        added.push_back(pos + i + 1);
    m_starts.insert(m_starts.begin() + first, added.begin(), added.end());
    m_plain.insert(m_plain.begin() + first, added.size(), 1);
    m_firstRow.insert(m_firstRow.begin() + first, added.size(), 1);

    forgetBreaks();
    const int last = int(changed + added.size());
    markPlain(text, int(changed), last);
    for (int line = int(changed); line <= last; ++line)
        m_firstRow[size_t(line)] = rowsFor(text, line);
    sumRows(changed, base);
}

void LineIndex::markPlain(QStringView text, int first, int last)
{
    for (int line = first; line <= last; ++line) {
        const qsizetype start = lineStart(line);
        m_plain[size_t(line)] = TextCells::isPlain(text.mid(start, lineEnd(text, line) - start));
    }
}

void LineIndex::sumRows(size_t from, int base)
{
    int running = base;
    for (size_t line = from; line < m_firstRow.size(); ++line) {
        const int rows = m_firstRow[line];
        m_firstRow[line] = running;
        running += rows;
    }
    m_firstRow.push_back(running);
}

qsizetype LineIndex::lineEnd(QStringView text, int line) const
{
    return line + 1 < lineCount() ? m_starts[size_t(line) + 1] - 1 : text.size();
}

int LineIndex::lineAt(qsizetype pos) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), pos);
    return std::max(0, int(it - m_starts.begin()) - 1);
}

int LineIndex::lineOfRow(int row) const
{
    const auto end = m_firstRow.begin() + lineCount();
    const auto it = std::upper_bound(m_firstRow.begin(), end, row);
    return std::clamp(int(it - m_firstRow.begin()) - 1, 0, lineCount() - 1);
}

int LineIndex::rowsFor(QStringView text, int line) const
{
    const qsizetype start = lineStart(line);
    const qsizetype length = lineEnd(text, line) - start;
    // A plain line that fits is one row without looking at it.
    if (m_plain[size_t(line)] && length <= m_columns)
        return 1;
    return int(breaksOf(text, line).size()) + 1;
}

void LineIndex::forgetBreaks()
{
    for (Breaks &kept : m_breaks)
        kept.line = -1;
}

const std::vector<qsizetype> &LineIndex::breaksOf(QStringView text, int line) const
{
    for (const Breaks &kept : m_breaks) {
        if (kept.line == line && kept.columns == m_columns)
            return kept.starts;
    }
    // Two kept: a relayout wraps at two widths in turn (with and without the scroll bar).
    Breaks &kept = m_breaks[m_nextBreaks];
    m_nextBreaks = 1 - m_nextBreaks;
    const qsizetype start = lineStart(line);
    const QStringView cells = text.mid(start, lineEnd(text, line) - start);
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
    const std::vector<qsizetype> &breaks = breaksOf(text, line);
    const qsizetype from = sub == 0 ? start : start + breaks[size_t(sub) - 1];
    return {from, size_t(sub) < breaks.size() ? start + breaks[size_t(sub)] : end};
}

int LineIndex::rowOf(QStringView text, qsizetype pos) const
{
    const int line = lineAt(pos);
    const qsizetype offset = pos - lineStart(line);
    if (rowsOf(line) == 1)
        return firstRow(line);
    const std::vector<qsizetype> &breaks = breaksOf(text, line);
    const int sub = int(std::upper_bound(breaks.begin(), breaks.end(), offset) - breaks.begin());
    return firstRow(line) + std::min(sub, rowsOf(line) - 1);
}
