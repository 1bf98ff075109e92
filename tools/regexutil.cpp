/*
 * Wraps QRegularExpression for callers that pass pattern strings. Mach tests for a match, MachStr
 * returns the matched text, and Replace substitutes the first match using \0–\9 references. All
 * three start at a clamped offset and share makeRegEx's small cache, which alerts on an invalid
 * pattern; compileQuietly uses neither the cache nor the alert.
 */
#include "tools/regexutil.h"

#include "base/general.h"
#include "base/texts.h"

#include <QHash>
#include <QRegularExpression>

namespace RegExUtil {
namespace {

// An expression set up afresh for every call, so no option carries over from one call to the
// next. The compiled form of the last few patterns is kept: parsing a listing calls with the
// same patterns for every line, and compiling anew each time costs more than the matching.
QRegularExpression makeRegEx(const QString &pattern, bool caseSensitive)
{
    // Keyed by pattern and case flag, with at most eight entries; a ninth new pattern clears the
    // whole cache instead of evicting one. Invalid patterns are stored too, so the alert below
    // repeats on every call that uses one.
    static QHash<QPair<QString, bool>, QRegularExpression> compiled;
    const QPair<QString, bool> key(pattern, caseSensitive);
    auto found = compiled.constFind(key);
    if (found == compiled.constEnd()) {
        if (compiled.size() >= 8)
            compiled.clear();
        found = compiled.insert(key, QRegularExpression(pattern, caseSensitive
                                    ? QRegularExpression::NoPatternOption
                                    : QRegularExpression::CaseInsensitiveOption));
    }
    const QRegularExpression re = *found;
    if (!re.isValid())
        General::ShowAlertOK(QStringLiteral("Error"),
                             QStringLiteral("RegEx error: \n") + re.errorString());
    return re;
}

QRegularExpressionMatch firstMatch(const QString &source, const QRegularExpression &re, int start)
{
    // The start is clamped to 0..size, so an offset of -3 searches from 0, and an offset past the
    // end searches from the end.
    return re.match(source, qBound(0, start, int(source.size())));
}

// Expands \0 … \9 and \\ in a replacement text against one match.
QString expand(const QString &replacement, const QRegularExpressionMatch &match)
{
    QString out;
    for (int i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c == QLatin1Char('\\') && i + 1 < replacement.size()) {
            const QChar next = replacement.at(i + 1);
            if (next.isDigit()) {
                // A reference to a group the pattern lacks adds nothing. Example: on "xab",
                // pattern "(a)(b)" with replacement "\2\1" gives "xba".
                out += match.captured(next.digitValue());
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                out += next;
                ++i;
                continue;
            }
        }
        // Any other backslash, including one at the very end, is copied as it is.
        out += c;
    }
    return out;
}

} // namespace

QRegularExpression compile(const QString &pattern, bool caseSensitive)
{
    return makeRegEx(pattern, caseSensitive);
}

QRegularExpression compileQuietly(const QString &pattern, bool caseSensitive)
{
    // An invalid pattern comes back without an alert; the caller sees it only through isValid().
    return QRegularExpression(pattern, caseSensitive ? QRegularExpression::NoPatternOption
                                                     : QRegularExpression::CaseInsensitiveOption);
}

QString kAlert_Metacharacters()
{
    return Texts::lookup("RegExUtil.kAlert_Metacharacters",
                         "Metacharacters ^ $ \\b cannot be used alone.");
}

bool Mach(const QString &source, const QString &pattern, int start, bool caseSensitive)
{
    if (source.isEmpty() || pattern.isEmpty())
        return false;
    const QRegularExpression re = makeRegEx(pattern, caseSensitive);
    return re.isValid() && firstMatch(source, re, start).hasMatch();
}

QString MachStr(const QString &source, const QString &pattern, int start, bool caseSensitive)
{
    if (source.isEmpty() || pattern.isEmpty())
        return QString();
    const QRegularExpression re = makeRegEx(pattern, caseSensitive);
    if (!re.isValid())
        return QString();
    return firstMatch(source, re, start).captured(0);
}

QString Replace(const QString &source, const QString &pattern, const QString &replacement,
                int start, bool caseSensitive)
{
    if (source.isEmpty() || pattern.isEmpty())
        return source;
    // These three match only a position, never text, and are refused with a message; the source
    // comes back unchanged.
    if (pattern == QLatin1String("^") || pattern == QLatin1String("$")
        || pattern == QLatin1String("\\b")) {
        General::ShowMessage(kAlert_Metacharacters());
        return source;
    }
    const QRegularExpression re = makeRegEx(pattern, caseSensitive);
    // An invalid pattern gives an empty string, while no match gives the source back.
    if (!re.isValid())
        return QString();
    const QRegularExpressionMatch match = firstMatch(source, re, start);
    if (!match.hasMatch())
        return source;
    QString result = source;
    // Only the first match at or after start is replaced.
    result.replace(match.capturedStart(0), match.capturedLength(0), expand(replacement, match));
    return result;
}

} // namespace RegExUtil
