/*
 * Turns spot's cmap dumps into a CharMap. The subtable listing becomes Subtables, and bestSubtable
 * ranks them to choose the -C number for mappingCommand. parseMappings then reads that dump into
 * code point and glyph pairs. The constructor keeps the pairs sorted twice, by code point and by
 * glyph, so each lookup is a binary search. Lines the parsers cannot read are passed over and
 * never reported.
 */
#include "tools/charmap.h"

#include <charconv>
#include <cstring>

#include <QByteArrayView>
#include <QHash>

#include <algorithm>

QString CharMap::formatsCommand(const FontTarget &target)
{
    return commandLine(QStringLiteral("spot"), QStringLiteral("-t cmap=2 "), target);
}

QString CharMap::mappingCommand(const FontTarget &target, int subtable)
{
    return commandLine(QStringLiteral("spot"),
                       QStringLiteral("-t cmap=5 -C") + QString::number(subtable) + QLatin1Char(' '),
                       target);
}

namespace {

// The number after "=" on a line "name   =value", or -1.
int valueOf(const QByteArray &line, int base = 10)
{
    const int eq = line.indexOf('=');
    if (eq < 0)
        return -1;
    bool ok = false;
    // A missing "=" gives -1, and so does a value that is not wholly a number in `base`; that is
    // the same value a field gets when the listing leaves it out.
    const int value = line.mid(eq + 1).trimmed().toInt(&ok, base);
    return ok ? value : -1;
}

// The key of a "key   =value" line, without its padding.
QByteArray keyOf(const QByteArray &line)
{
    const int eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.left(eq).trimmed();
}

} // namespace

QVector<CharMap::Subtable> CharMap::parseSubtables(const QByteArray &listing)
{
    // "--- encoding[i]" blocks give platform, script and the subtable's offset;
    // "--- mapping[offset]" blocks then give each offset's format.
    QVector<Subtable> subtables;
    // offsets runs parallel to subtables, one slot per encoding block. formats maps a mapping
    // block's offset to its format, because formats are listed apart from the encodings that point
    // at them.
    QVector<int> offsets;
    QHash<int, int> formats;
    enum { None, Encoding, Mapping } block = None;
    int mappingOffset = -1;
    const QList<QByteArray> lines = listing.split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.startsWith("--- encoding[")) {
            block = Encoding;
            subtables.append(Subtable{int(subtables.size()), -1, -1, -1});
            offsets.append(-1);
        } else if (line.startsWith("--- mapping[")) {
            block = Mapping;
            bool ok = false;
            // "--- mapping[" is 12 characters, so what follows up to "]" is the hexadecimal
            // offset: "--- mapping[1c]" gives 28.
            mappingOffset = line.mid(12, line.indexOf(']') - 12).toInt(&ok, 16);
            if (!ok)
                mappingOffset = -1;
        } else if (line.startsWith("---") || line.startsWith("###")) {
            block = None;
        } else if (block == Encoding) {
            const QByteArray key = keyOf(line);
            if (key == "platformId")
                subtables.last().platform = valueOf(line);
            else if (key == "scriptId")
                subtables.last().script = valueOf(line);
            else if (key == "offset")
                offsets.last() = valueOf(line, 16);
        } else if (block == Mapping && keyOf(line) == "format" && mappingOffset >= 0) {
            formats.insert(mappingOffset, valueOf(line));
        }
    }
    // Formats are joined only once the whole listing is read, so the order of the blocks does not
    // matter. An encoding whose offset is unknown or unmatched keeps format -1.
    for (int i = 0; i < subtables.size(); ++i)
        subtables[i].format = formats.value(offsets.at(i), -1);
    return subtables;
}

namespace {

// How good a subtable is for Unicode code points; 0: not a Unicode character map at all.
int rank(const CharMap::Subtable &s)
{
    const bool windowsUnicode = s.platform == 3 && (s.script == 1 || s.script == 10);
    const bool unicode = s.platform == 0 && s.script != 5; // 0.5 holds variation sequences
    const bool symbol = s.platform == 3 && s.script == 0;
    if (!windowsUnicode && !unicode && !symbol)
        return 0;
    int byFormat = 0;
    switch (s.format) {
    case 12: byFormat = 6; break;
    case 13: byFormat = 5; break;
    case 10: byFormat = 4; break;
    case 4: byFormat = 3; break;
    case 6: byFormat = 2; break;
    case 0: byFormat = 1; break;
    // Format 14, and a format the listing did not give, rank 0 and are never chosen.
    default: return 0;
    }
    if (symbol)
        return byFormat; // below every Unicode subtable
    // Any Unicode subtable scores above 100 and so beats every Symbol one. The format counts twice
    // and Windows adds one to break ties: Windows format 12 gives 100 + 12 + 1 = 113,
    // Unicode-platform format 12 gives 112, and Windows format 4 gives 107.
    return 100 + byFormat * 2 + (windowsUnicode ? 1 : 0);
}

} // namespace

int CharMap::bestSubtable(const QVector<Subtable> &subtables)
{
    int best = -1;
    // Starting at 0 leaves rank-0 subtables unchosen, so an empty or unusable list returns -1. The
    // strict > keeps the earlier of two equal ranks.
    int bestRank = 0;
    for (const Subtable &s : subtables) {
        const int r = rank(s);
        if (r > bestRank) {
            bestRank = r;
            best = s.index;
        }
    }
    return best;
}

namespace {
// The number written in [first, last) in `base`; false unless every character is one of its
// digits and it fits.
bool readNumber(const char *first, const char *last, int base, quint64 *value)
{
    const std::from_chars_result read = std::from_chars(first, last, *value, base);
    // ptr == last refuses trailing text, and first != last refuses an empty field. A sign, a
    // prefix or a value beyond quint64 makes from_chars fail.
    return first != last && read.ec == std::errc() && read.ptr == last;
}
} // namespace

QVector<CharMap::Mapping> CharMap::parseMappings(const QByteArray &dump, QVector<int> *lines)
{
    // "[00004E00]=9481 " (or "[0041]=36 " in a BMP subtable), one a line. A CJK font has tens
    // of thousands: the numbers are read in place, without Qt's locale-aware number parsing.
    QVector<Mapping> mappings;
    // A line such as "[0041]=36" with its newline takes ten bytes, so for such lines this reserve
    // holds every mapping in one allocation.
    const qsizetype count = dump.size() / 10 + 1; // a line holds ten bytes at least
    mappings.reserve(count);
    if (lines)
        lines->reserve(count);
    const char *p = dump.constData();
    const char *end = p + dump.size();
    // line counts every line, kept or not, so `lines` gives the dump's own line numbers.
    for (int line = 1; p < end; ++line) {
        const char *lineEnd = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        const char *close = static_cast<const char *>(memchr(p, ']', size_t(lineEnd - p)));
        quint64 code = 0;
        quint64 glyph = 0;
        if (*p == '[' && close && close - p > 1 && close + 1 < lineEnd && close[1] == '='
            && readNumber(p + 1, close, 16, &code)) {
            const char *last = lineEnd;
            // Trailing blanks and the "\r" of CRLF output are cut, so the glyph number must end
            // the line.
            while (last > close + 2 && (last[-1] == ' ' || last[-1] == '\t' || last[-1] == '\r'))
                --last;
            // Larger code points and glyph IDs are refused, so the casts below cannot wrap.
            if (readNumber(close + 2, last, 10, &glyph) && code <= 0x10FFFF && glyph <= 0x7fffffff) {
                mappings.append(Mapping{char32_t(code), int(glyph)});
                if (lines)
                    lines->append(line);
            }
        }
        p = lineEnd + 1;
    }
    return mappings;
}

CharMap::CharMap(QVector<Mapping> mappings)
    : m_byCode(std::move(mappings))
{
    // Stable sorting keeps equal code points in dump order, so unique below keeps the one spot
    // printed first.
    const auto byCode = [](const Mapping &a, const Mapping &b) { return a.codePoint < b.codePoint; };
    if (!std::is_sorted(m_byCode.begin(), m_byCode.end(), byCode)) // spot prints them in order
        std::stable_sort(m_byCode.begin(), m_byCode.end(), byCode);
    // A code point listed twice keeps its first glyph.
    m_byCode.erase(std::unique(m_byCode.begin(), m_byCode.end(),
                               [](const Mapping &a, const Mapping &b) { return a.codePoint == b.codePoint; }),
                   m_byCode.end());
    // The copy is already in code point order, and stable-sorting it by glyph keeps the code
    // points of one glyph ascending. That lets codePointsOf list them smallest first and
    // firstCodePointOf take the lower bound.
    m_byGlyph = m_byCode;
    std::stable_sort(m_byGlyph.begin(), m_byGlyph.end(),
                     [](const Mapping &a, const Mapping &b) { return a.glyph < b.glyph; });
}

int CharMap::glyphFor(char32_t codePoint) const
{
    const auto it = std::lower_bound(m_byCode.cbegin(), m_byCode.cend(), codePoint,
                                     [](const Mapping &m, char32_t c) { return m.codePoint < c; });
    return it != m_byCode.cend() && it->codePoint == codePoint ? it->glyph : -1;
}

QVector<char32_t> CharMap::codePointsOf(int glyph) const
{
    QVector<char32_t> result;
    auto it = std::lower_bound(m_byGlyph.cbegin(), m_byGlyph.cend(), glyph,
                               [](const Mapping &m, int g) { return m.glyph < g; });
    for (; it != m_byGlyph.cend() && it->glyph == glyph; ++it)
        result.append(it->codePoint);
    return result;
}

char32_t CharMap::firstCodePointOf(int glyph, bool *found) const
{
    const auto it = std::lower_bound(m_byGlyph.cbegin(), m_byGlyph.cend(), glyph,
                                     [](const Mapping &m, int g) { return m.glyph < g; });
    const bool ok = it != m_byGlyph.cend() && it->glyph == glyph;
    if (found)
        *found = ok;
    // 0 is also U+0000, so a caller that must tell the two apart passes `found`.
    return ok ? it->codePoint : 0;
}

QString codePointText(char32_t codePoint)
{
    // Width 4 pads with zeros only up to four digits: 0x41 gives "U+0041", and 0x1F600 gives
    // "U+1F600".
    return QStringLiteral("U+%1").arg(uint(codePoint), 4, 16, QLatin1Char('0')).toUpper();
}
