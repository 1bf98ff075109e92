#include "tools/reportdiff.h"

#include "tools/histogramdiff.h"
#include "tools/lineendings.h"
#include "tools/linenumbering.h"
#include "tools/linepairing.h"

#include <QHash>
#include <QRegularExpression>

#include <dtl/dtl.hpp>

#include <algorithm>
#include <functional>
#include <vector>

namespace ReportDiff {

namespace {

// What only names the file, as the tools print it. The pattern's match is replaced in the
// comparison key; the shown and saved text keep the line as it is.
struct Normalisation {
    QRegularExpression pattern;
    QString replacement;
};

const QVector<Normalisation> &normalisations()
{
    static const QVector<Normalisation> table = {
        // spot's table header gives the table's offset in the file: "### [head] (00095f0c)".
        {QRegularExpression(QStringLiteral(R"(^(###\s*\[[^\]]*\]\s*)\([0-9A-Fa-f]+\)\s*$)")),
         QStringLiteral("\\1(offset)")},
        // tx's dump starts with the path of the font file: "## Filename /usr/share/…".
        {QRegularExpression(QStringLiteral(R"(^## Filename .*$)")), QStringLiteral("## Filename")},
    };
    return table;
}

// Myers' diff takes time up to the product of the two lengths when the lines have little in
// common: middles are compared character by character, else word by word, while that product
// stays within this budget (a few tenths of a second at worst); past it they are marked whole.
constexpr qint64 kBudget = 100'000'000;

bool withinBudget(qint64 a, qint64 b)
{
    return a * b <= kBudget;
}

// Whether a line may be one whose comparison key leaves something out: the keys of all other
// lines are the lines themselves. Checked on every line, so without a call into the library.
bool mayShorten(QStringView line)
{
    return line.size() >= 2 && line[0] == u'#' && line[1] == u'#';
}

enum class Edit { Common, Delete, Add };

// Runs dtl's Myers diff on two sequences and reports each step with its indexes (from 0; -1
// where a step has no element on that side).
template <typename T>
void diffSequences(const std::vector<T> &a, const std::vector<T> &b,
                   const std::function<void(Edit, int, int)> &step)
{
    if (a.empty() || b.empty()) {
        for (int i = 0; i < int(a.size()); ++i)
            step(Edit::Delete, i, -1);
        for (int j = 0; j < int(b.size()); ++j)
            step(Edit::Add, -1, j);
        return;
    }
    dtl::Diff<T, std::vector<T>> diff(a, b);
    diff.compose();
    for (const auto &element : diff.getSes().getSequence()) {
        const dtl::elemInfo &info = element.second;
        if (info.type == dtl::SES_COMMON)
            step(Edit::Common, int(info.beforeIdx - 1), int(info.afterIdx - 1));
        else if (info.type == dtl::SES_DELETE)
            step(Edit::Delete, int(info.beforeIdx - 1), -1);
        else
            step(Edit::Add, -1, int(info.afterIdx - 1));
    }
}

// Collects the lines of one run of deletions and additions, then lays them out as rows:
// the first lines of both sides side by side as changes, the rest removed or added.
class RowBuilder
{
public:
    explicit RowBuilder(Result &result) : m_result(result) {}

    void common(int left, int right)
    {
        flush();
        // Equal keys are equal lines, but for the header lines that the keys shorten.
        const QStringView line = m_result.left.at(left);
        const bool sameText = !mayShorten(line) || line == m_result.right.at(right);
        m_result.rows.append({sameText ? Kind::Same : Kind::Ignored, left, right});
    }
    void removed(int left) { m_removed.append(left); }
    void added(int right) { m_added.append(right); }

    void flush()
    {
        if (m_removed.isEmpty() && m_added.isEmpty())
            return;
        const int first = int(m_result.rows.size());
        // Lines that are alike show side by side as changed; the rest as removed and added,
        // in order around them.
        QList<QStringView> removed, added;
        removed.reserve(m_removed.size());
        added.reserve(m_added.size());
        for (int line : std::as_const(m_removed))
            removed << m_result.left.at(line);
        for (int line : std::as_const(m_added))
            added << m_result.right.at(line);
        QVector<QPair<int, int>> pairs = LinePairing::pairAlike(removed, added);
        pairs.append({int(m_removed.size()), int(m_added.size())}); // the end of the run
        int i = 0, j = 0;
        for (const auto &[pi, pj] : std::as_const(pairs)) {
            for (; i < pi; ++i)
                m_result.rows.append({Kind::Removed, m_removed.at(i), -1});
            for (; j < pj; ++j)
                m_result.rows.append({Kind::Added, -1, m_added.at(j)});
            if (i < m_removed.size() && j < m_added.size())
                m_result.rows.append({Kind::Changed, m_removed.at(i++), m_added.at(j++)});
        }
        m_result.differences.append({first, int(m_result.rows.size()) - first});
        m_removed.clear();
        m_added.clear();
    }

private:
    Result &m_result;
    QVector<int> m_removed;
    QVector<int> m_added;
};

// The number of `key`, numbering keys in the order they first come.
template <typename Key>
int idOf(QHash<Key, int> &ids, const Key &key)
{
    auto found = ids.constFind(key);
    if (found == ids.constEnd())
        found = ids.insert(key, int(ids.size()));
    return found.value();
}

// How many lines pass between two progress reports while lines are numbered.
constexpr int kLinesPerReport = 1 << 14;

// How many lines ahead of the one numbered the next lines are hashed and their slots fetched:
// numbering waits on memory far more than it computes.
constexpr int kAhead = 8;

// Numbers each distinct key, so that the diff compares integers; false when `progress` stopped.
// Keys are the lines themselves, but for the header lines that keys shorten: `owned` keeps
// those (a list's strings keep their characters in place as it grows).
bool keyIds(const Lines &lines, LineNumbering &ids, QStringList &owned, std::vector<int> &out,
            const std::function<bool(int done)> &progress)
{
    const int count = lines.size();
    out.resize(size_t(count));
    QStringView keys[kAhead];
    quint64 hashes[kAhead];
    for (int i = 0; i < count + kAhead; ++i) {
        const int line = i - kAhead;
        if (line >= 0) {
            out[size_t(line)] = ids.number(keys[line % kAhead], hashes[line % kAhead]);
            if ((line + 1) % kLinesPerReport == 0 && progress && !progress(line + 1))
                return false;
        }
        if (i < count) {
            QStringView key = lines.at(i);
            if (mayShorten(key)) {
                owned.append(comparisonKey(key));
                key = owned.constLast();
            }
            keys[i % kAhead] = key;
            hashes[i % kAhead] = LineNumbering::hash(key);
            ids.prefetch(hashes[i % kAhead]);
        }
    }
    return true;
}

// Myers' diff of one region that the histogram diff could not anchor, when it is small
// enough; otherwise the region stays changed as a whole.
void myersRegion(const std::vector<int> &a, const std::vector<int> &b, int aBegin, int aEnd, int bBegin,
                 int bEnd, std::vector<HistogramDiff::Match> &matches)
{
    if (!withinBudget(aEnd - aBegin, bEnd - bBegin))
        return;
    const std::vector<int> left(a.begin() + aBegin, a.begin() + aEnd);
    const std::vector<int> right(b.begin() + bBegin, b.begin() + bEnd);
    diffSequences<int>(left, right, [&](Edit edit, int i, int j) {
        if (edit == Edit::Common)
            matches.emplace_back(aBegin + i, bBegin + j);
    });
}

// Words (runs of non-blank characters) and the blanks between them, as start offsets.
QVector<int> wordStarts(QStringView text)
{
    QVector<int> starts;
    for (int i = 0; i < text.size(); ++i) {
        if (i == 0 || text.at(i).isSpace() != text.at(i - 1).isSpace())
            starts.append(i);
    }
    return starts;
}

// Appends [start, start + length) to `ranges`, joining it to a range it touches.
void addRange(QVector<Range> &ranges, int start, int length)
{
    if (!ranges.isEmpty() && ranges.last().start + ranges.last().length == start)
        ranges.last().length += length;
    else
        ranges.append({start, length});
}

CharChanges compareCharacters(QStringView left, QStringView right)
{
    const std::vector<char16_t> a(left.utf16(), left.utf16() + left.size());
    const std::vector<char16_t> b(right.utf16(), right.utf16() + right.size());
    CharChanges changes;
    diffSequences<char16_t>(a, b, [&](Edit edit, int i, int j) {
        if (edit == Edit::Delete)
            addRange(changes.left, i, 1);
        else if (edit == Edit::Add)
            addRange(changes.right, j, 1);
    });
    return changes;
}

CharChanges compareWords(QStringView left, QStringView right, const QVector<int> &leftStarts,
                         const QVector<int> &rightStarts)
{
    QHash<QStringView, int> ids;
    const auto words = [&ids](QStringView text, const QVector<int> &starts) {
        std::vector<int> out;
        for (int k = 0; k < starts.size(); ++k) {
            const int end = k + 1 < starts.size() ? starts.at(k + 1) : int(text.size());
            out.push_back(idOf(ids, text.mid(starts.at(k), end - starts.at(k))));
        }
        return out;
    };
    const auto extent = [](const QVector<int> &starts, int k, int size) {
        return (k + 1 < starts.size() ? starts.at(k + 1) : size) - starts.at(k);
    };
    const std::vector<int> a = words(left, leftStarts);
    const std::vector<int> b = words(right, rightStarts);
    CharChanges changes;
    diffSequences<int>(a, b, [&](Edit edit, int i, int j) {
        if (edit == Edit::Delete)
            addRange(changes.left, leftStarts.at(i), extent(leftStarts, i, int(left.size())));
        else if (edit == Edit::Add)
            addRange(changes.right, rightStarts.at(j), extent(rightStarts, j, int(right.size())));
    });
    return changes;
}

void shift(QVector<Range> &ranges, int offset)
{
    for (Range &range : ranges)
        range.start += offset;
}

} // namespace

Lines::Lines(const QString &text) : m_text(text)
{
    if (m_text.isEmpty())
        return;
    if (!lineStarts(m_text, m_starts)) {
        m_text = toLF(text);
        m_starts.clear();
        lineStarts(m_text, m_starts);
    }
    m_finalNewline = m_text.endsWith(QLatin1Char('\n'));
    if (!m_finalNewline)
        m_starts.append(int(m_text.size()) + 1); // as if a line break followed
}

QString comparisonKey(QStringView line)
{
    QString key = line.toString();
    for (const Normalisation &row : normalisations())
        key.replace(row.pattern, row.replacement);
    return key;
}

Result compare(const QString &left, const QString &right, const Progress &progress, bool *stopped)
{
    if (stopped)
        *stopped = false;
    const auto stop = [stopped] {
        if (stopped)
            *stopped = true;
        return Result();
    };
    Result result;
    result.left = Lines(left);
    result.right = Lines(right);
    // Numbering the lines takes about a third of the time, matching them the rest.
    const qint64 total = std::max<qint64>(1, result.left.size() + result.right.size());
    const auto report = [&progress](qint64 done, qint64 of, int from, int span) {
        return !progress || progress(from + int(span * done / std::max<qint64>(1, of)));
    };
    LineNumbering ids;
    QStringList ownedKeys;
    std::vector<int> a;
    std::vector<int> b;
    if (!keyIds(result.left, ids, ownedKeys, a, [&](int done) { return report(done, total, 0, 35); })
        || !keyIds(result.right, ids, ownedKeys, b,
                   [&](int done) { return report(result.left.size() + done, total, 0, 35); }))
        return stop();
    std::vector<HistogramDiff::Match> matches;
    const auto fallback = [&a, &b](int aBegin, int aEnd, int bBegin, int bEnd, std::vector<HistogramDiff::Match> &out) {
        myersRegion(a, b, aBegin, aEnd, bBegin, bEnd, out);
    };
    if (!HistogramDiff::match(a, b, ids.count(), matches, fallback,
                              [&](long long settled) { return report(settled, total, 35, 65); }))
        return stop();
    ids = {};
    ownedKeys = {};
    // At most a row per line: reserved at once, not copied as it grows (untouched pages cost
    // no memory).
    result.rows.reserve(qsizetype(a.size() + b.size()));
    RowBuilder rows(result);
    int i = 0;
    int j = 0;
    for (const auto &[leftLine, rightLine] : matches) {
        for (; i < leftLine; ++i)
            rows.removed(i);
        for (; j < rightLine; ++j)
            rows.added(j);
        rows.common(i++, j++);
    }
    for (; i < int(a.size()); ++i)
        rows.removed(i);
    for (; j < int(b.size()); ++j)
        rows.added(j);
    rows.flush();
    return result;
}

CharChanges changedCharacters(QStringView left, QStringView right)
{
    // What both lines start and end with is left out before comparing the middles.
    const int shorter = int(std::min(left.size(), right.size()));
    int prefix = 0;
    while (prefix < shorter && left.at(prefix) == right.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix
           && left.at(left.size() - 1 - suffix) == right.at(right.size() - 1 - suffix))
        ++suffix;
    const QStringView a = left.mid(prefix, left.size() - prefix - suffix);
    const QStringView b = right.mid(prefix, right.size() - prefix - suffix);

    CharChanges changes;
    if (a.isEmpty() || b.isEmpty()) {
        if (!a.isEmpty())
            changes.left.append({0, int(a.size())});
        if (!b.isEmpty())
            changes.right.append({0, int(b.size())});
    } else if (withinBudget(a.size(), b.size())) {
        changes = compareCharacters(a, b);
    } else {
        const QVector<int> leftStarts = wordStarts(a);
        const QVector<int> rightStarts = wordStarts(b);
        if (withinBudget(leftStarts.size(), rightStarts.size())) {
            changes = compareWords(a, b, leftStarts, rightStarts);
        } else {
            changes.left.append({0, int(a.size())});
            changes.right.append({0, int(b.size())});
        }
    }
    shift(changes.left, prefix);
    shift(changes.right, prefix);
    return changes;
}

} // namespace ReportDiff
