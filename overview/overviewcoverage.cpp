// The Overview's coverage: how many characters the cmap maps, by Unicode block against the
// block's size and by script (Debian's unicode-data), whether the alphabets of a few languages
// are all there, and a sample line in the font's own script.
#include "overview/overviewfacts.h"

#include "overview/overviewtexts.h"
#include "tools/charmap.h"
#include "tools/unicodedata.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace OverviewFacts {

using namespace OverviewSources;

namespace {

// Letters a language's text cannot do without beyond Basic Latin: its alphabet's own letters,
// for Vietnamese with every tone mark on every vowel.
struct LanguageRow {
    QLocale::Language language;
    QString letters;
};
const QVector<LanguageRow> &languageRows()
{
    static const QVector<LanguageRow> rows = [] {
        QString vietnamese = QStringLiteral("ĂăÂâĐđÊêÔôƠơƯưÀÁÃÈÉÌÍÒÓÕÙÚÝàáãèéìíòóõùúýĨĩŨũ");
        for (char16_t c = 0x1EA0; c <= 0x1EF9; ++c)
            vietnamese += QChar(c);
        return QVector<LanguageRow>{
            {QLocale::Turkish, QStringLiteral("ÇçĞğİıÖöŞşÜü")},
            {QLocale::Vietnamese, vietnamese},
        };
    }();
    return rows;
}

// The line of each code point's mapping in the dump ("[0000002A]=13"), from 1.
class Lines
{
public:
    Lines(const QVector<CharMap::Mapping> &mappings, const QVector<int> &lines)
    {
        m_lines.reserve(size_t(mappings.size()));
        for (qsizetype i = 0; i < mappings.size(); ++i)
            m_lines.emplace_back(mappings.at(i).codePoint, lines.at(i));
        // A code point listed twice leads to its first line, as its first glyph is the one kept.
        // spot lists them in order.
        const auto byCode = [](const auto &a, const auto &b) { return a.first < b.first; };
        if (!std::is_sorted(m_lines.begin(), m_lines.end(), byCode))
            std::stable_sort(m_lines.begin(), m_lines.end(), byCode);
    }
    // 0 when the dump has no such line.
    int of(char32_t codePoint) const
    {
        const auto it = std::lower_bound(m_lines.cbegin(), m_lines.cend(), codePoint,
                                         [](const auto &entry, char32_t c) { return entry.first < c; });
        return it != m_lines.cend() && it->first == codePoint ? it->second : 0;
    }

private:
    std::vector<std::pair<char32_t, int>> m_lines;
};

QString number(qsizetype n)
{
    return QLocale().toString(qlonglong(n));
}

QVector<Fact> languageFacts(const CharMap &map, const Lines &lines)
{
    QVector<Fact> facts;
    for (const LanguageRow &row : languageRows()) {
        QString missing;
        char32_t first = 0;
        for (QChar c : row.letters) {
            if (map.glyphFor(c.unicode()) < 0)
                missing += c;
            else if (!first)
                first = c.unicode();
        }
        const QString value = missing.isEmpty()
            ? OverviewText::Covers_all().arg(row.letters.size())
            : OverviewText::Covers_missing().arg(missing.size() > 12 ? missing.left(12) + QStringLiteral("…") : missing);
        facts.append({QLocale::languageToString(row.language), value, CmapMappings, lines.of(first)});
    }
    return facts;
}

// Each script's mapped code points, most first (Common and Inherited last).
QVector<QPair<QString, QVector<char32_t>>> byScript(const CharMap &map)
{
    QHash<QString, QVector<char32_t>> scripts;
    // Neighbouring characters mostly share a script: the table is looked in only past the end
    // of the last one's range, and the list only when the script changes.
    QString last;
    char32_t rangeEnd = 0;
    QVector<char32_t> *points = nullptr;
    for (const CharMap::Mapping &m : map.mappings()) {
        if (!points || m.codePoint > rangeEnd) {
            const QString script = UnicodeData::scriptOf(m.codePoint, &rangeEnd);
            if (!points || script != last) {
                last = script;
                points = &scripts[script];
            }
        }
        points->append(m.codePoint);
    }
    QVector<QPair<QString, QVector<char32_t>>> list;
    for (auto it = scripts.cbegin(); it != scripts.cend(); ++it)
        list.append({it.key(), it.value()});
    auto shared = [](const QString &s) {
        return s == QLatin1String("Common") || s == QLatin1String("Inherited") || s == QLatin1String("Unknown");
    };
    std::sort(list.begin(), list.end(), [&](const auto &a, const auto &b) {
        if (shared(a.first) != shared(b.first))
            return shared(b.first);
        return a.second.size() != b.second.size() ? a.second.size() > b.second.size() : a.first < b.first;
    });
    return list;
}

} // namespace

QString pangram()
{
    return QStringLiteral("The quick brown fox jumps over the lazy dog. 0123456789");
}

namespace {
// Letters of the script the font covers most, from across its range, not only its first few.
QString scriptSample(const QVector<QPair<QString, QVector<char32_t>>> &scripts)
{
    if (scripts.isEmpty())
        return QString();
    const auto &[script, points] = scripts.first();
    if (script == QLatin1String("Common"))
        return pangram();
    QVector<char32_t> letters;
    for (char32_t c : points) {
        if (QChar::isLetter(c))
            letters.append(c);
    }
    QString sample;
    const int most = 24;
    const int step = std::max(1, int(letters.size()) / most);
    for (int i = 0; i < letters.size() && sample.size() < 2 * most; i += step)
        sample += QString::fromUcs4(&letters.at(i), 1);
    return sample;
}
} // namespace

bool mapsBasicLatin(const CharMap &map)
{
    // Every letter of the alphabet in both cases, and the pangram's digits and punctuation:
    // what the pangram needs to show whole.
    QString needed = pangram();
    for (char c = 'A'; c <= 'Z'; ++c)
        needed += QLatin1Char(c) + QChar(QLatin1Char(c)).toLower();
    for (QChar c : needed) {
        if (map.glyphFor(c.unicode()) < 0)
            return false;
    }
    return true;
}

QString suggestedSample(const CharMap &map)
{
    // A font that maps Basic Latin shows the pangram even when another script is its largest
    // (a CJK font with its Latin letters).
    if (map.isEmpty())
        return QString();
    return mapsBasicLatin(map) ? pangram() : scriptSample(byScript(map));
}

QVector<Fact> coverageFacts(const Outputs &outputs, QString *sample)
{
    if (!outputs.contains(CmapMappings))
        return {};
    return coverageFacts(outputs.value(CmapMappings).toUtf8(), sample);
}

QVector<Fact> coverageFacts(const QByteArray &mappingsDump, QString *sample)
{
    QVector<Fact> facts;
    QVector<int> lineNumbers;
    const QVector<CharMap::Mapping> mappings = CharMap::parseMappings(mappingsDump, &lineNumbers);
    const CharMap map(mappings);
    if (map.isEmpty())
        return facts;
    const Lines lines(mappings, lineNumbers);
    facts.append({OverviewText::Characters(), number(map.count()), CmapMappings, lines.of(map.mappings().first().codePoint)});
    facts += languageFacts(map, lines);

    const auto scripts = byScript(map);
    if (sample)
        *sample = suggestedSample(map);
    facts.append({OverviewText::Scripts(), number(scripts.size()), CmapMappings, 0});
    for (const auto &[script, points] : scripts)
        facts.append({script, number(points.size()), CmapMappings, lines.of(points.first()), 1});

    // Blocks in code point order, each against its size.
    QVector<Fact> blocks;
    const UnicodeData::Block *current = nullptr;
    int count = 0;
    auto flush = [&] {
        if (current && count)
            blocks.last().value = number(count) + QStringLiteral(" / ") + number(current->size());
    };
    for (const CharMap::Mapping &m : map.mappings()) {
        // In code point order: the block changes only past the end of the current one.
        const UnicodeData::Block *block =
            current && m.codePoint <= current->last ? current : UnicodeData::blockOf(m.codePoint);
        if (block != current) {
            flush();
            current = block;
            count = 0;
            if (block)
                blocks.append({block->name, QString(), CmapMappings, lines.of(m.codePoint), 1});
        }
        count += block ? 1 : 0;
    }
    flush();
    facts.append({OverviewText::Blocks(), number(blocks.size()), CmapMappings, 0});
    facts += blocks;
    return facts;
}

} // namespace OverviewFacts
