// The unified diff of a comparison, written the way GNU diff writes it, so that patch takes it.
#include "tools/reportdiff.h"

#include <algorithm>
#include <vector>

namespace ReportDiff {

namespace {

// A file name as GNU diff writes it: in double quotes with C escapes when it holds blanks,
// quotes or backslashes, so that patch reads it whole.
QByteArray quotedName(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    if (!std::any_of(utf8.begin(), utf8.end(), [](char c) { return c == ' ' || c == '"' || c == '\\' || uchar(c) < 0x20; }))
        return utf8;
    QByteArray out("\"");
    for (const char c : utf8) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

// The unified diff's view of the rows: which rows change the text, and each side's lines.
class HunkWriter
{
public:
    HunkWriter(const Result &result, QByteArray &out) : m_result(result), m_out(out)
    {
        m_changes.reserve(result.rows.size());
        for (const Row &row : result.rows)
            m_changes.push_back(changesText(row));
    }

    bool changes(int row) const { return m_changes.at(row); }

    // Writes the hunk of rows [begin, end); `leftBefore` and `rightBefore` count the lines
    // of each side in the rows before it.
    void write(int begin, int end, int leftBefore, int rightBefore)
    {
        int leftCount = 0;
        int rightCount = 0;
        for (int r = begin; r < end; ++r) {
            leftCount += m_result.rows.at(r).left >= 0;
            rightCount += m_result.rows.at(r).right >= 0;
        }
        m_out += "@@ -" + range(leftBefore, leftCount) + " +" + range(rightBefore, rightCount) + " @@\n";
        for (int r = begin; r < end;) {
            if (!changes(r)) {
                line(' ', m_result.left, m_result.rows.at(r).left);
                ++r;
                continue;
            }
            int runEnd = r;
            while (runEnd < end && changes(runEnd))
                ++runEnd;
            for (int k = r; k < runEnd; ++k)
                line('-', m_result.left, m_result.rows.at(k).left);
            for (int k = r; k < runEnd; ++k)
                line('+', m_result.right, m_result.rows.at(k).right);
            r = runEnd;
        }
    }

private:
    static bool endsUnterminated(const Lines &lines, int index)
    {
        return index == lines.size() - 1 && !lines.finalNewline();
    }

    bool changesText(const Row &row) const
    {
        if (row.kind != Kind::Same)
            return true;
        // A last line without a line break is not the same as one with it.
        return endsUnterminated(m_result.left, row.left) != endsUnterminated(m_result.right, row.right);
    }

    // "l,n" as GNU diff writes it: an empty range names the line before it, ",1" is left out.
    static QByteArray range(int before, int count)
    {
        const QByteArray start = QByteArray::number(count == 0 ? before : before + 1);
        return count == 1 ? start : start + ',' + QByteArray::number(count);
    }

    void line(char mark, const Lines &lines, int index)
    {
        if (index < 0)
            return;
        m_out += mark;
        m_out += lines.at(index).toUtf8();
        m_out += '\n';
        if (endsUnterminated(lines, index))
            m_out += "\\ No newline at end of file\n";
    }

    const Result &m_result;
    QByteArray &m_out;
    std::vector<bool> m_changes;
};

} // namespace

QByteArray unifiedDiff(const Result &result, const QString &leftFile, const QString &rightFile,
                       int context)
{
    QByteArray out;
    HunkWriter hunks(result, out);
    const int rowCount = int(result.rows.size());
    int leftBefore = 0;  // left lines in the rows before `row`
    int rightBefore = 0; // right lines in the rows before `row`
    int row = 0;
    const auto advanceTo = [&](int target) {
        for (; row < target; ++row) {
            leftBefore += result.rows.at(row).left >= 0;
            rightBefore += result.rows.at(row).right >= 0;
        }
    };
    for (int first = 0; first < rowCount; ++first) {
        if (!hunks.changes(first))
            continue;
        if (out.isEmpty())
            out = "--- " + quotedName(leftFile) + "\n+++ " + quotedName(rightFile) + '\n';
        // Changes closer than twice the context share one hunk.
        int last = first;
        for (int next = first + 1; next < rowCount && next - last <= 2 * context + 1; ++next) {
            if (hunks.changes(next))
                last = next;
        }
        const int begin = std::max(row, first - context);
        const int end = std::min(rowCount, last + 1 + context);
        advanceTo(begin);
        hunks.write(begin, end, leftBefore, rightBefore);
        advanceTo(end);
        first = end - 1;
    }
    return out;
}

} // namespace ReportDiff
