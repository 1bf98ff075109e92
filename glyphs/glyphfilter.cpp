/*
 * Turns the find field's text into the positions of the glyphs it finds. match trims the text
 * unless it is a single character. It then lets several readers mark glyphs in one shared Marks
 * over the ID-sorted glyph list: hexadecimal code points and ranges, decimal IDs and ranges, typed
 * characters, a Unicode block name, and lastly names, by substring or by regular expression. A
 * glyph is kept when any reader takes it. positions() returns the marked indexes in ascending
 * order, which is ID order. An empty text takes every glyph.
 */
#include "glyphs/glyphfilter.h"

#include "tools/regexutil.h"
#include "tools/unicodedata.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace GlyphFilter {

namespace {

// Marks which glyphs are taken; positions follow the sorted glyph list.
class Marks
{
public:
    // m_glyphs is only a reference, so a Marks must not outlive the vector it was built from.
    // m_taken starts with one false per glyph.
    Marks(const QVector<GlyphMetrics> &glyphs) : m_glyphs(glyphs), m_taken(glyphs.size(), false) {}

    void takeId(qint64 id)
    {
        // The binary search depends on the glyphs being sorted by ID. An ID that no glyph has
        // marks nothing.
        const auto it = std::lower_bound(m_glyphs.cbegin(), m_glyphs.cend(), id,
                                         [](const GlyphMetrics &g, qint64 wanted) { return g.id < wanted; });
        if (it != m_glyphs.cend() && it->id == id)
            m_taken[int(it - m_glyphs.cbegin())] = true;
    }
    void takeIdRange(qint64 first, qint64 last)
    {
        // Both ends of the range are inclusive, and the whole list is scanned.
        for (int i = 0; i < m_glyphs.size(); ++i) {
            if (m_glyphs.at(i).id >= first && m_glyphs.at(i).id <= last)
                m_taken[i] = true;
        }
    }
    void takeCodePoints(const CharMap &map, char32_t first, char32_t last)
    {
        const QVector<CharMap::Mapping> &all = map.mappings();
        // This starts at the first mapping at or above `first` and stops past `last`, so the
        // mappings must be sorted by code point. Several code points that map to one glyph mark it
        // once.
        auto it = std::lower_bound(all.cbegin(), all.cend(), first,
                                   [](const CharMap::Mapping &m, char32_t c) { return m.codePoint < c; });
        for (; it != all.cend() && it->codePoint <= last; ++it)
            takeId(it->glyph);
    }
    template<typename Test>
    void takeWhere(Test test)
    {
        for (int i = 0; i < m_glyphs.size(); ++i) {
            // Glyphs that are already taken are skipped, so a costly test such as a regular
            // expression runs only on the rest.
            if (!m_taken.at(i) && test(m_glyphs.at(i)))
                m_taken[i] = true;
        }
    }
    QVector<int> positions() const
    {
        QVector<int> result;
        for (int i = 0; i < m_taken.size(); ++i) {
            if (m_taken.at(i))
                result.append(i);
        }
        return result;
    }

private:
    const QVector<GlyphMetrics> &m_glyphs;
    QVector<bool> m_taken;
};

const QRegularExpression &codePointRange()
{
    // This accepts an optional "U+", one to six hexadecimal digits, and optionally a dash and a
    // second such value. It ignores case, so "u+4e00" matches.
    static const QRegularExpression re(QStringLiteral(
        "^(?:U\\+)?([0-9A-F]{1,6})(?:\\s*-\\s*(?:U\\+)?([0-9A-F]{1,6}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

void takeCodePointText(const QString &text, Marks &marks, const CharMap &map)
{
    const bool prefixed = text.startsWith(QLatin1String("U+"), Qt::CaseInsensitive);
    const QRegularExpressionMatch m = codePointRange().match(text);
    if (!m.hasMatch())
        return;
    // Without "U+", only four to six digits read as a code point ("41" is a glyph ID).
    if (!prefixed && (m.captured(1).size() < 4 || !m.captured(2).isEmpty()))
        return;
    // Six hexadecimal digits always fit in a uint.
    const uint first = m.captured(1).toUInt(nullptr, 16);
    const uint last = m.captured(2).isEmpty() ? first : m.captured(2).toUInt(nullptr, 16);
    // A reversed range, or a value past 0x10FFFF such as "U+FFFFFF", takes nothing. For example,
    // "U+0400-U+04FF" takes 0x400 through 0x4FF.
    if (first <= last && last <= 0x10FFFF)
        marks.takeCodePoints(map, first, last);
}

void takeIdText(const QString &text, Marks &marks)
{
    // At most nine digits on each side keeps every value well inside qint64. A text like "0041"
    // passes both this reader and the code-point reader, so it takes glyph ID 41 and the glyph of
    // U+0041.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,9})(?:\\s*-\\s*(\\d{1,9}))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return;
    const qint64 first = m.captured(1).toLongLong();
    const qint64 last = m.captured(2).isEmpty() ? first : m.captured(2).toLongLong();
    // A reversed range is put in order, so "200-100" takes IDs 100 to 200.
    if (first == last)
        marks.takeId(first);
    else
        marks.takeIdRange(qMin(first, last), qMax(first, last));
}

// Typed characters, when the text is nothing but characters beyond ASCII or a single one.
void takeCharacters(const QString &text, Marks &marks, const CharMap &map)
{
    // For example, "A" is one code point and is taken. "漢字" is all beyond ASCII, so each character
    // is taken. "ab" is neither and takes nothing here.
    const QList<uint> codes = text.toUcs4();
    const bool beyondAscii = std::all_of(codes.cbegin(), codes.cend(), [](uint c) { return c > 0x7F; });
    if (codes.size() != 1 && !beyondAscii)
        return;
    for (uint c : codes)
        marks.takeCodePoints(map, c, c);
}

void takeNames(const QString &text, Marks &marks)
{
    if (isPattern(text)) {
        // Half-typed patterns are common while typing: a wrong one simply finds no names.
        if (!QRegularExpression(text).isValid())
            return;
        // The text has already passed the validity check above, so the compiled expression can be
        // run on every name.
        const QRegularExpression re = RegExUtil::compile(text, false);
        marks.takeWhere([&re](const GlyphMetrics &g) { return re.match(g.displayName()).hasMatch(); });
        return;
    }
    // Glyphs with a non-negative cid are searched by their display name, the others by their own
    // name.
    marks.takeWhere([&text](const GlyphMetrics &g) {
        return g.cid >= 0 ? g.displayName().contains(text, Qt::CaseInsensitive)
                          : g.name.contains(text, Qt::CaseInsensitive);
    });
}

} // namespace

bool isPattern(const QString &text)
{
    // Any one of these characters makes the text a regular expression.
    static const QString operators = QStringLiteral("^$*+?()[]{}|\\");
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return operators.contains(c); });
}

QVector<int> match(const QString &rawText, const QVector<GlyphMetrics> &glyphs, const CharMap &map)
{
    // One typed character is looked for as it is, even a space.
    const QString text = rawText.toUcs4().size() == 1 ? rawText : rawText.trimmed();
    Marks marks(glyphs);
    if (text.isEmpty()) {
        // The full qint64 range takes every glyph, whatever its ID.
        marks.takeIdRange(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        return marks.positions();
    }
    takeCodePointText(text, marks, map);
    takeIdText(text, marks);
    takeCharacters(text, marks, map);
    // A block name can also match glyph names, so this reader and the name search both run.
    if (const UnicodeData::Block *block = UnicodeData::findBlock(text))
        marks.takeCodePoints(map, block->first, block->last);
    // A "U+…" text or a number asks for code points or IDs, and one character for itself (and
    // a glyph of just that name): neither is looked for inside names.
    static const QRegularExpression number(QStringLiteral("^[\\d\\s-]+$"));
    // A text of digits, spaces and dashes only, such as "100 - 200", is not searched in names.
    if (text.toUcs4().size() == 1)
        marks.takeWhere([&text](const GlyphMetrics &g) { return g.name == text; });
    else if (!text.startsWith(QLatin1String("U+"), Qt::CaseInsensitive) && !number.match(text).hasMatch())
        takeNames(text, marks);
    return marks.positions();
}

} // namespace GlyphFilter
