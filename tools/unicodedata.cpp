/*
 * Looks up Unicode properties in the data folder's text files, each loaded into one shared Data
 * the first time it is needed. Blocks and scripts become sorted range lists searched by
 * upper_bound. UnicodeData.txt stays raw, with an index of code point and line offset searched by
 * lower_bound; only the line found is split. setFolder replaces the whole Data, so every file is
 * read again from the new folder.
 */
#include "tools/unicodedata.h"

#include <QFile>

#include <algorithm>

namespace UnicodeData {

namespace {

// A range of code points with a value: a script, or a named range of UnicodeData.txt.
struct Range {
    char32_t first;
    char32_t last;
    QString value;
};

// One line of UnicodeData.txt: its code point and where the line starts in the file.
struct NameEntry {
    char32_t codePoint;
    int offset;
};

// Each flag is set before its file is read, so a missing file is tried once and leaves an empty
// list until setFolder.
struct Data {
    QString folder;
    bool blocksRead = false;
    QVector<Block> blocks;
    bool scriptsRead = false;
    QVector<Range> scripts;
    bool namesRead = false;
    QByteArray names;            // UnicodeData.txt, as it is
    QVector<NameEntry> nameIndex; // by code point
    QVector<Range> nameRanges;    // "<CJK Ideograph, First>" … "<…, Last>" pairs
};

Data &data()
{
    static Data d;
    return d;
}

QByteArray readFile(const QString &name)
{
    QFile file(folder() + QLatin1Char('/') + name);
    // A file that cannot be opened reads as empty, which the parsers turn into no entries.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The code point range of "0041..005A" or "0041", or false.
bool parseRange(const QByteArray &text, char32_t &first, char32_t &last)
{
    bool ok1 = false;
    bool ok2 = true;
    const int dots = text.indexOf("..");
    // Without "..", first and last are the one code point; "0041..005A" gives 0x41 and 0x5A. A
    // range out of order or past 0x10FFFF is rejected.
    first = text.left(dots < 0 ? text.size() : dots).trimmed().toUInt(&ok1, 16);
    last = dots < 0 ? first : text.mid(dots + 2).trimmed().toUInt(&ok2, 16);
    return ok1 && ok2 && first <= last && last <= 0x10FFFF;
}

// "range ; value # comment" lines, comments and blank lines passed over, sorted by range.
QVector<Range> readRanges(const QString &fileName)
{
    QVector<Range> ranges;
    const QList<QByteArray> lines = readFile(fileName).split('\n');
    for (const QByteArray &raw : lines) {
        // The comment is cut off before the ';' is searched for, so a semicolon inside a comment
        // is ignored.
        const int hash = raw.indexOf('#');
        const QByteArray line = hash < 0 ? raw : raw.left(hash);
        const int semicolon = line.indexOf(';');
        Range r;
        if (semicolon < 0 || !parseRange(line.left(semicolon), r.first, r.last))
            continue;
        r.value = QString::fromUtf8(line.mid(semicolon + 1).trimmed());
        ranges.append(r);
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const Range &a, const Range &b) { return a.first < b.first; });
    return ranges;
}

const Range *rangeOf(const QVector<Range> &ranges, char32_t codePoint)
{
    // upper_bound finds the first range starting after the code point, so only the range before it
    // can hold it. With 0041..005A and 0061..007A, 0x5F lands on the first range but is past its
    // last, giving nullptr.
    auto it = std::upper_bound(ranges.cbegin(), ranges.cend(), codePoint,
                               [](char32_t c, const Range &r) { return c < r.first; });
    if (it == ranges.cbegin())
        return nullptr;
    --it;
    return codePoint <= it->last ? &*it : nullptr;
}

// Indexes UnicodeData.txt: a code point and a line offset per line, and its named ranges.
void readNames(Data &d)
{
    d.namesRead = true;
    d.names = readFile(QStringLiteral("UnicodeData.txt"));
    const char *begin = d.names.constData();
    const char *end = begin + d.names.size();
    d.nameIndex.reserve(d.names.size() / 40);
    for (const char *p = begin; p < end;) {
        const char *lineEnd = std::find(p, end, '\n');
        const char *semicolon = std::find(p, lineEnd, ';');
        bool ok = false;
        // The text before the first ';' is the code point; a line with no ';' or no readable
        // number stays out of the index. A last line without '\n' is still read, as lineEnd is
        // then end.
        const uint code = QByteArray::fromRawData(p, int(semicolon - p)).toUInt(&ok, 16);
        if (ok && semicolon != lineEnd && code <= 0x10FFFF)
            d.nameIndex.append(NameEntry{char32_t(code), int(p - begin)});
        p = lineEnd + 1;
    }
    // Ranges are written as two lines, "<CJK Ideograph, First>" and "<CJK Ideograph, Last>".
    for (int i = 0; i + 1 < d.nameIndex.size(); ++i) {
        const char *line = begin + d.nameIndex.at(i).offset;
        const char *lineEnd = std::find(line, end, '\n');
        const QByteArray text = QByteArray::fromRawData(line, int(lineEnd - line));
        // A First line and the next indexed line bound the range, whose value is the First line's
        // name field, such as "<CJK Ideograph, First>".
        if (text.contains(", First>;"))
            d.nameRanges.append(Range{d.nameIndex.at(i).codePoint, d.nameIndex.at(i + 1).codePoint,
                                      QString::fromUtf8(text.split(';').value(1))});
    }
}

// The name of a Hangul syllable, made from its jamo as the Unicode standard prescribes.
QString hangulSyllableName(char32_t codePoint)
{
    static const char *const leads[] = {"G", "GG", "N", "D", "DD", "R", "M", "B", "BB", "S",
                                        "SS", "", "J", "JJ", "C", "K", "T", "P", "H"};
    static const char *const vowels[] = {"A", "AE", "YA", "YAE", "EO", "E", "YEO", "YE", "O",
                                         "WA", "WAE", "OE", "YO", "U", "WEO", "WE", "WI", "YU",
                                         "EU", "YI", "I"};
    static const char *const tails[] = {"", "G", "GG", "GS", "N", "NJ", "NH", "D", "L", "LG",
                                        "LM", "LB", "LS", "LT", "LP", "LH", "M", "B", "BS", "S",
                                        "SS", "NG", "J", "C", "K", "T", "P", "H"};
    // s is the offset from U+AC00, split as 21 vowels times 28 tails per lead. U+AC01: s=1, lead
    // G, vowel A, tail G, giving "HANGUL SYLLABLE GAG".
    const int s = int(codePoint) - 0xAC00;
    return QStringLiteral("HANGUL SYLLABLE ") + QLatin1String(leads[s / (21 * 28)])
        + QLatin1String(vowels[(s % (21 * 28)) / 28]) + QLatin1String(tails[s % 28]);
}

// A name for a code point inside a named range, or empty for ranges whose code points have none
// (private use, surrogates).
QString rangeName(const QString &range, char32_t codePoint)
{
    // Upper-case hex without leading zeros: U+4E00 gives "CJK UNIFIED IDEOGRAPH-4E00".
    const QString hex = QString::number(uint(codePoint), 16).toUpper();
    if (range.startsWith(QLatin1String("<Hangul Syllable")))
        return hangulSyllableName(codePoint);
    if (range.startsWith(QLatin1String("<CJK Ideograph")))
        return QStringLiteral("CJK UNIFIED IDEOGRAPH-") + hex;
    if (range.startsWith(QLatin1String("<Tangut Ideograph")))
        return QStringLiteral("TANGUT IDEOGRAPH-") + hex;
    return QString();
}

QString normalizedBlockName(const QString &name)
{
    QString result;
    for (const QChar c : name) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            result.append(c.toLower());
    }
    return result;
}

} // namespace

QString folder()
{
    if (!data().folder.isEmpty())
        return data().folder;
    // A folder set by setFolder wins; otherwise the environment variable is read again on each
    // call.
    const QString fromEnvironment = qEnvironmentVariable("FONTLENS_UNICODE_DATA");
    return fromEnvironment.isEmpty() ? QStringLiteral("/usr/share/unicode") : fromEnvironment;
}

void setFolder(const QString &folder)
{
    // Resetting Data drops every loaded list with its read flag; an empty folder makes folder()
    // fall back to the default.
    data() = Data();
    data().folder = folder;
}

const QVector<Block> &blocks()
{
    Data &d = data();
    if (!d.blocksRead) {
        d.blocksRead = true;
        const QVector<Range> ranges = readRanges(QStringLiteral("Blocks.txt"));
        for (const Range &r : ranges)
            d.blocks.append(Block{r.first, r.last, r.value});
    }
    return d.blocks;
}

const Block *blockOf(char32_t codePoint)
{
    const QVector<Block> &all = blocks();
    auto it = std::upper_bound(all.cbegin(), all.cend(), codePoint,
                               [](char32_t c, const Block &b) { return c < b.first; });
    if (it == all.cbegin())
        return nullptr;
    --it;
    return codePoint <= it->last ? &*it : nullptr;
}

const Block *findBlock(const QString &name)
{
    const QString wanted = normalizedBlockName(name);
    if (wanted.isEmpty())
        return nullptr;
    for (const Block &b : blocks()) {
        if (normalizedBlockName(b.name) == wanted)
            return &b;
    }
    return nullptr;
}

QString scriptOf(char32_t codePoint)
{
    char32_t last = 0;
    return scriptOf(codePoint, &last);
}

QString scriptOf(char32_t codePoint, char32_t *last)
{
    Data &d = data();
    if (!d.scriptsRead) {
        d.scriptsRead = true;
        d.scripts = readRanges(QStringLiteral("Scripts.txt"));
    }
    const Range *r = rangeOf(d.scripts, codePoint);
    *last = r ? r->last : codePoint;
    return r ? r->value : QStringLiteral("Unknown");
}

QString characterName(char32_t codePoint)
{
    Data &d = data();
    if (!d.namesRead)
        readNames(d);
    // The index keeps file order, and lower_bound relies on that order being code point order.
    const auto it = std::lower_bound(d.nameIndex.cbegin(), d.nameIndex.cend(), codePoint,
                                     [](const NameEntry &e, char32_t c) { return e.codePoint < c; });
    if (it != d.nameIndex.cend() && it->codePoint == codePoint) {
        const char *line = d.names.constData() + it->offset;
        const char *end = d.names.constData() + d.names.size();
        const QList<QByteArray> fields =
            QByteArray::fromRawData(line, int(std::find(line, end, '\n') - line)).split(';');
        const QString name = QString::fromUtf8(fields.value(1));
        // A control character shows field 10 in angle brackets; with that field empty it stays
        // "<control>".
        if (name == QLatin1String("<control>")) {
            const QByteArray oldName = fields.value(10);
            return oldName.isEmpty() ? name : QLatin1Char('<') + QString::fromUtf8(oldName) + QLatin1Char('>');
        }
        // Other bracketed names, such as a range's First and Last lines, fall through to the range
        // lookup.
        if (!name.startsWith(QLatin1Char('<')))
            return name;
    }
    const Range *r = rangeOf(d.nameRanges, codePoint);
    // A code point inside a named range has no line of its own, so the range's name decides how it
    // is named.
    return r ? rangeName(r->value, codePoint) : QString();
}

} // namespace UnicodeData
