#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The difference of two report texts, line by line, laid out for showing side by side, and
// written as a unified diff. Lines are compared by a key that leaves out what only names the
// file (the dump's file name line, table offsets in headers), so two fonts' reports differ
// only where the fonts do.
namespace ReportDiff {

enum class Kind {
    Same,    // the same line on both sides
    Ignored, // differs only where it names the file: shown, not counted
    Removed, // only on the left
    Added,   // only on the right
    Changed, // a left line replaced by a right line
};

// One row of the side-by-side view; a line index is -1 where that side has no line.
struct Row {
    Kind kind = Kind::Same;
    int left = -1;
    int right = -1;
};

// A run of rows that differ (removed, added or changed): one difference.
struct Difference {
    int firstRow = 0;
    int rowCount = 0;
};

// A range of UTF-16 code units within a line.
struct Range {
    int start = 0;
    int length = 0;
    bool operator==(const Range &other) const { return start == other.start && length == other.length; }
};

// A text split into lines. The text is kept whole with where each line starts, not as a string
// per line: a large report's lines would cost more than its text.
class Lines
{
public:
    Lines() = default;
    // Splits LF-separated text ("" has none; a final line break ends the last line).
    explicit Lines(const QString &text);
    int size() const { return m_starts.isEmpty() ? 0 : int(m_starts.size()) - 1; }
    // Line `i`, without its line break; valid while this lives.
    QStringView at(int i) const
    {
        return QStringView(m_text).mid(m_starts[i], m_starts[i + 1] - 1 - m_starts[i]);
    }
    // Whether the text ended in a line break.
    bool finalNewline() const { return m_finalNewline; }

private:
    QString m_text;
    QVector<int> m_starts; // one per line, then one past the end of the last line's break
    bool m_finalNewline = false;
};

struct Result {
    Lines left;
    Lines right;
    QVector<Row> rows;
    QVector<Difference> differences;
};

// The characters that changed within a pair of changed lines, on each side.
struct CharChanges {
    QVector<Range> left;
    QVector<Range> right;
};

// What two lines are compared by: the line with what only names the file taken out.
QString comparisonKey(QStringView line);

// Told how far a comparison has come, from 0 to 100; false stops it.
using Progress = std::function<bool(int percent)>;

// The difference of two texts with LF line endings: lines are numbered by their comparison
// key and matched as a histogram diff does, with Myers' diff where no line is rare enough to
// anchor on. When `progress` stopped it, `*stopped` is set and the result is empty.
Result compare(const QString &left, const QString &right, const Progress &progress = {},
               bool *stopped = nullptr);

// Where a changed pair of lines differs. Very long lines are compared word by word, and past
// that their differing middles are marked whole, so that a huge line never stalls the caller.
CharChanges changedCharacters(QStringView left, QStringView right);

// The unified diff ("--- ", "+++ ", "@@ -l,n +l,n @@", `context` lines around each change),
// UTF-8 with LF, that turns the left text into the right one exactly, under the file names
// given. Lines that differ only in naming the file are changes here: the patch must give the
// right text back.
QByteArray unifiedDiff(const Result &result, const QString &leftFile, const QString &rightFile,
                       int context = 3);

} // namespace ReportDiff
