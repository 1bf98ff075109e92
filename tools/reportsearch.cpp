/*
 * Searches a report's lines for a literal needle or a regular expression, both ignoring letter
 * case. matcherFor turns the needle into a per-line matcher, and scan walks the text line by line,
 * dropping a trailing carriage return, and records the first hit in each line with its number from
 * 1. find runs the whole scan and alerts on a bad pattern; findBounded compiles without alerting
 * and asks before each line whether the stop flag or the deadline has ended it.
 */
#include "tools/reportsearch.h"

#include "tools/regexutil.h"

#include <QDeadlineTimer>

namespace ReportSearch {
namespace {

// Where the needle is in one line: start and length, or start -1.
using Matcher = std::function<QPair<qsizetype, qsizetype>(QStringView line)>;

// An invalid pattern gives an empty Matcher, which both callers test before scanning; `quietly`
// only picks the compile that never alerts.
Matcher matcherFor(const QString &needle, bool pattern, bool quietly = false)
{
    if (!pattern) {
        return [needle](QStringView line) {
            // indexOf gives -1 when the needle is absent, which is the no-hit start the Matcher
            // contract uses.
            return qMakePair(line.indexOf(needle, 0, Qt::CaseInsensitive), qsizetype(needle.size()));
        };
    }
    const QRegularExpression re = quietly ? RegExUtil::compileQuietly(needle, false)
                                          : RegExUtil::compile(needle, false);
    if (!re.isValid())
        return {};
    return [re](QStringView line) {
        const QRegularExpressionMatch m = re.match(line);
        // An empty match marks nothing a user could see: not a hit.
        if (!m.hasMatch() || m.capturedLength() == 0)
            return qMakePair(qsizetype(-1), qsizetype(0));
        return qMakePair(m.capturedStart(), m.capturedLength());
    };
}

// The hits of `match` in the lines of `text`, until `goOn` says otherwise before a line.
Found scan(const QString &text, const Matcher &match, const std::function<bool()> &goOn)
{
    Found found;
    const QStringView all(text);
    qsizetype from = 0;
    for (int number = 1; from <= all.size(); ++number) {
        // Asked before every line, the first included, so an already set stop gives `cut` with no
        // hits.
        if (goOn && !goOn()) {
            found.cut = true;
            break;
        }
        qsizetype end = all.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = all.size();
        QStringView line = all.mid(from, end - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const auto [start, length] = match(line);
        if (start >= 0) {
            // Checked only on a further hit, so exactly kMostHits hits leave `more` false.
            if (found.hits.size() == kMostHits) {
                found.more = true;
                break;
            }
            found.hits.append({number, int(start), int(length), line.toString()});
        }
        from = end + 1;
    }
    return found;
}

} // namespace

QVector<Hit> find(const QString &text, const QString &needle, bool pattern, bool *more)
{
    if (more)
        *more = false;
    if (needle.isEmpty() || text.isEmpty())
        return {};
    const Matcher match = matcherFor(needle, pattern);
    if (!match)
        return {};
    Found found = scan(text, match, {});
    if (more)
        *more = found.more;
    return std::move(found.hits);
}

Found findBounded(const QString &text, const QString &needle, bool pattern, const std::atomic<bool> &stop,
                  int budgetMs)
{
    if (needle.isEmpty() || text.isEmpty())
        return {};
    const Matcher match = matcherFor(needle, pattern, true);
    if (!match)
        return {};
    const QDeadlineTimer deadline(budgetMs);
    return scan(text, match, [&] { return !stop.load(std::memory_order_relaxed) && !deadline.hasExpired(); });
}

} // namespace ReportSearch
