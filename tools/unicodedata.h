#pragma once
#include <QString>
#include <QVector>

// Unicode character data from Debian's unicode-data package (/usr/share/unicode): the block and
// the script of a code point, the list of blocks, and character names. Each file is read the
// first time it is needed; the names file is indexed, not decoded, so a lookup costs a binary
// search and one line. Everything here runs on one thread.
namespace UnicodeData {

// One block of Blocks.txt.
struct Block {
    char32_t first = 0;
    char32_t last = 0;
    QString name; // "Basic Latin"
    // How many code points it spans.
    int size() const { return int(last - first) + 1; }
};

// The folder of the data files: /usr/share/unicode, or FONTLENS_UNICODE_DATA when set.
QString folder();
// Reads the data from another folder from now on (an empty text restores the default);
// what was loaded is dropped.
void setFolder(const QString &folder);

// Every block, in code point order; empty when Blocks.txt cannot be read.
const QVector<Block> &blocks();
// The block that holds `codePoint`, or nullptr ("No_Block").
const Block *blockOf(char32_t codePoint);
// The block named `name`, compared as Unicode compares property values: ignoring case, spaces,
// hyphens and underscores ("latin-1 supplement" finds "Latin-1 Supplement"). nullptr: none.
const Block *findBlock(const QString &name);

// The script of `codePoint` ("Latin", "Han", "Common"); "Unknown" when Scripts.txt lists none.
QString scriptOf(char32_t codePoint);
// The same, and in `last` the last code point of the same script from there: a caller going
// through code points in order looks again only past it.
QString scriptOf(char32_t codePoint, char32_t *last);

// The character's name ("LATIN CAPITAL LETTER A", "CJK UNIFIED IDEOGRAPH-4E00",
// "HANGUL SYLLABLE GA"); a control character's old name in angle brackets ("<NULL>"), else
// "<control>"; empty for an unassigned code point, a private-use one or a surrogate.
QString characterName(char32_t codePoint);

} // namespace UnicodeData
