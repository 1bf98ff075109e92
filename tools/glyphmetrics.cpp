#include "tools/glyphmetrics.h"

#include <algorithm>

QString GlyphMetrics::displayName() const
{
    return cid >= 0 ? QStringLiteral("cid") + QString::number(cid) : name;
}

namespace GlyphMetricsList {

QString command(const FontTarget &target)
{
    return commandLine(QStringLiteral("tx"), QStringLiteral("-mtx "), target);
}

QString outlineCommand(const FontTarget &target, int glyphId)
{
    return commandLine(QStringLiteral("tx"),
                       QStringLiteral("-dump -6 -g ") + QString::number(glyphId) + QLatin1Char(' '),
                       target);
}

namespace {

// A cursor over one line; every read moves past what it read and fails on anything unexpected.
struct Cursor {
    const char *p;
    const char *end;

    bool take(char c)
    {
        if (p == end || *p != c)
            return false;
        ++p;
        return true;
    }
    // A decimal number; tx prints whole numbers, but a fraction is rounded rather than refused.
    bool number(int &out)
    {
        const char *start = p;
        bool negative = take('-');
        long long value = 0;
        int digits = 0;
        while (p != end && *p >= '0' && *p <= '9' && digits < 10) {
            value = value * 10 + (*p++ - '0');
            ++digits;
        }
        if (digits == 0) {
            p = start;
            return false;
        }
        if (take('.')) {
            const bool up = p != end && *p >= '5' && *p <= '9';
            while (p != end && *p >= '0' && *p <= '9')
                ++p;
            value += up ? 1 : 0;
        }
        out = int(negative ? -value : value);
        return true;
    }
    // Everything up to the next comma (a glyph name holds none).
    QByteArray field()
    {
        const char *start = p;
        while (p != end && *p != ',')
            ++p;
        return QByteArray(start, int(p - start));
    }
};

// "glyph[36] {A,0x0041,1401,{16,0,1384,1493}}" or, CID-keyed, "glyph[1] {1,14,224,{0,0,0,0}}".
bool parseLine(const char *begin, const char *end, bool cidKeyed, GlyphMetrics &g)
{
    static const char prefix[] = "glyph[";
    const int prefixLength = int(sizeof prefix) - 1;
    if (end - begin < prefixLength || !std::equal(prefix, prefix + prefixLength, begin))
        return false;
    Cursor c{begin + prefixLength, end};
    if (!c.number(g.id) || g.id < 0 || !c.take(']') || !c.take(' ') || !c.take('{'))
        return false;
    if (cidKeyed) {
        if (!c.number(g.cid) || !c.take(',') || !c.number(g.fd) || !c.take(','))
            return false;
    } else {
        const QByteArray name = c.field();
        if (name.isEmpty() || !c.take(','))
            return false;
        g.name = QString::fromUtf8(name);
        c.field(); // the encoding tx knows; the cmap gives every code point instead
        if (!c.take(','))
            return false;
    }
    return c.number(g.advance) && c.take(',') && c.take('{') && c.number(g.left) && c.take(',')
        && c.number(g.bottom) && c.take(',') && c.number(g.right) && c.take(',')
        && c.number(g.top) && c.take('}') && c.take('}');
}

} // namespace

QVector<GlyphMetrics> parse(const QByteArray &listing, bool *isCidKeyed)
{
    QVector<GlyphMetrics> glyphs;
    bool cidKeyed = false;
    const char *p = listing.constData();
    const char *end = p + listing.size();
    while (p < end) {
        const char *lineEnd = std::find_if(p, end, [](char c) { return c == '\n' || c == '\r'; });
        if (*p == '#') {
            // "### glyph[tag] {cid,fd,width,…}" heads the listing of a CID-keyed font.
            cidKeyed = QByteArray::fromRawData(p, int(lineEnd - p)).contains("{cid,fd,");
        } else {
            GlyphMetrics g;
            if (parseLine(p, lineEnd, cidKeyed, g))
                glyphs.append(std::move(g));
        }
        p = lineEnd + 1;
    }
    // tx lists glyphs in ID order; keep that order promised even for a listing that is not.
    if (!std::is_sorted(glyphs.cbegin(), glyphs.cend(),
                        [](const GlyphMetrics &a, const GlyphMetrics &b) { return a.id < b.id; }))
        std::stable_sort(glyphs.begin(), glyphs.end(),
                         [](const GlyphMetrics &a, const GlyphMetrics &b) { return a.id < b.id; });
    if (isCidKeyed)
        *isCidKeyed = cidKeyed;
    return glyphs;
}

} // namespace GlyphMetricsList
