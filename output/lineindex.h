#pragma once
#include "output/linestarts.h"

#include <QStringView>

#include <deque>
#include <utility>
#include <vector>

// Where the lines of a text start and how they wrap into rows of a fixed number of cells. The
// text is drawn in a fixed-pitch font, so rows are counted in cells, not measured: a line of
// plain characters that fits is one row without looking at it, a longer one is looked at only
// near each row's end; only lines with tabs, wide (East Asian) or zero-width characters are
// walked character by character. Rows break between words, as an editor wraps. Row and line
// numbers count from 0.
namespace TextCells {
// How many cells the code point takes: 0 (combining marks, format characters), 2 (East Asian
// wide and full-width characters) or 1. Tabs are handled by their column, not here.
int width(char32_t c);
// True when every cell of the text is a plain one-cell character (no tab, nothing at or above
// U+0300), so that offsets and columns are the same.
bool isPlain(QStringView text);
// Where the rows of `line` start after the first one (offsets into `line`), wrapping at
// `columns` cells after a space (spaces at a row's end hang past its edge) or next to a wide
// character, and inside a word only where the word alone is longer than a row; tabs stop at
// every eighth column of a row.
std::vector<qsizetype> rowBreaks(QStringView line, int columns);
// The same for a line known to be plain, looked at only near each row's end.
std::vector<qsizetype> plainRowBreaks(QStringView line, int columns);
// The cell at which the character at `offset` of one row starts.
int columnOf(QStringView row, qsizetype offset);
// The offset in `row` nearest to `column` (fractional: a click between two cells).
qsizetype offsetAt(QStringView row, double column);
} // namespace TextCells

class LineIndex
{
public:
    // Indexes a whole text; lines are separated by LF.
    void build(QStringView text);
    // Brings the index up to date after `removed` characters at `pos` were replaced by
    // `inserted` ones; `text` is the new text.
    void update(QStringView text, qsizetype pos, qsizetype removed, qsizetype inserted);
    // Extends the index over text appended at `from` (everything before it is unchanged): the
    // last line may go on and new lines follow. Costs what the appended text costs.
    void append(QStringView text, qsizetype from);
    // Wraps every line at `columns` cells (at least 1).
    void wrap(QStringView text, int columns);

    int lineCount() const { return m_starts.count(); }
    qsizetype lineStart(int line) const { return m_starts.start(line); }
    // The end of `line`, before its LF.
    qsizetype lineEnd(QStringView text, int line) const;
    // The line holding the character at `pos` (a position at a line's end belongs to it).
    int lineAt(qsizetype pos) const;

    int columns() const { return m_columns; }
    int rowCount() const { return lineCount() + m_extraRows; }
    // The first row of `line`; of lineCount(), the row count.
    int firstRow(int line) const;
    int rowsOf(int line) const;
    int lineOfRow(int row) const;
    // The text range [start, end) shown on `row`.
    std::pair<qsizetype, qsizetype> rowRange(QStringView text, int row) const;
    // The row on which the caret at `pos` stands: a position where a row wraps belongs to the
    // next row, the end of a line to its last row.
    int rowOf(QStringView text, qsizetype pos) const;

private:
    // The rows of `line`, `length` characters long from `start`.
    int rowsFor(QStringView text, int line, qsizetype start, qsizetype length) const;
    // Adds the line starts in text[from…] and each line's plainness, the line at `from` being
    // `plain` so far; the last line's plainness comes last, as that line may still go on.
    void scanLines(QStringView text, qsizetype from, bool plain);
    // Counts the rows of lines `from` to `to` again: the wrapped list holds none of them and
    // its later entries are numbered as the lines are now.
    void recountRows(QStringView text, int from, int to);
    // The first entry of the wrapped list at or after `line`.
    size_t wrappedFrom(int line) const;
    // The row starts of one line (text[start, end)) that takes more than a row, remembered for
    // the last two asked about (a line and a number of columns each).
    const std::vector<qsizetype> &breaksOf(QStringView text, int line, qsizetype start, qsizetype end) const;
    void forgetBreaks();

    LineStarts m_starts;
    std::vector<bool> m_plain{true};
    // Lines taking more than one row, in line order, with the extra rows of those before
    // them: a report whose lines fit keeps nothing here. A deque, as a narrow view wraps most
    // lines of a large report: it grows and goes by small blocks, never by one large copy.
    struct Wrapped {
        int line;
        int extra;
        int extraBefore;
    };
    std::deque<Wrapped> m_wrapped;
    int m_extraRows = 0;
    int m_columns = 80;
    struct Breaks {
        int line = -1;
        int columns = 0;
        std::vector<qsizetype> starts;
    };
    mutable Breaks m_breaks[2];
    mutable int m_nextBreaks = 0;
};
