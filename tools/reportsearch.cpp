#include "tools/reportsearch.h"

#include "tools/regexutil.h"

namespace ReportSearch {
namespace {

// Where the needle is in one line: start and length, or start -1.
using Matcher = std::function<QPair<qsizetype, qsizetype>(QStringView line)>;

Matcher matcherFor(const QString &needle, bool pattern)
{
    if (!pattern) {
        return [needle](QStringView line) {
            return qMakePair(line.indexOf(needle, 0, Qt::CaseInsensitive), qsizetype(needle.size()));
        };
    }
    const QRegularExpression re = RegExUtil::compile(needle, false);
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

} // namespace

QVector<Hit> find(const QString &text, const QString &needle, bool pattern, bool *more)
{
    QVector<Hit> hits;
    if (more)
        *more = false;
    if (needle.isEmpty() || text.isEmpty())
        return hits;
    const Matcher match = matcherFor(needle, pattern);
    if (!match)
        return hits;
    const QStringView all(text);
    qsizetype from = 0;
    for (int number = 1; from <= all.size(); ++number) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = all.size();
        QStringView line = all.mid(from, end - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const auto [start, length] = match(line);
        if (start >= 0) {
            if (hits.size() == kMostHits) {
                if (more)
                    *more = true;
                break;
            }
            hits.append({number, int(start), int(length), line.toString()});
        }
        from = end + 1;
    }
    return hits;
}

} // namespace ReportSearch
