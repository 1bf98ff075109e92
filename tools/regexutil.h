#pragma once
#include <QRegularExpression>
#include <QString>

// One-call pattern functions on Perl-compatible expressions: `.` stops at a line break,
// look-behind and lazy quantifiers work, and replacements refer to groups as \1.
// An invalid pattern alerts "Error" / "RegEx error:" with the engine's message.
namespace RegExUtil {

// The compiled `pattern`, as the functions below use it; an invalid one is alerted (and comes
// back invalid). For callers that need more than the first match.
QRegularExpression compile(const QString &pattern, bool caseSensitive = true);
// The same, compiled afresh and never alerted: for a search on another thread, once the
// pattern has been checked (and any error shown) with compile() on the GUI thread.
QRegularExpression compileQuietly(const QString &pattern, bool caseSensitive = true);

// True when `pattern` matches somewhere at or after character `start`.
bool Mach(const QString &source, const QString &pattern, int start = 0, bool caseSensitive = true);

// The text of the first match, or the empty text.
QString MachStr(const QString &source, const QString &pattern, int start = 0,
                bool caseSensitive = true);

// `source` with its first match replaced; \1 … \9 in `replacement` name captured groups.
// A bare "^", "$" or "\b" is refused with a message, since it would only insert text.
QString Replace(const QString &source, const QString &pattern, const QString &replacement,
                int start = 0, bool caseSensitive = true);

// "Metacharacters ^ $ \b cannot be used alone.", in the user's language.
QString kAlert_Metacharacters();

} // namespace RegExUtil
