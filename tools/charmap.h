#pragma once
#include "tools/commandline.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The font's character map as every mapped code point and its glyph, read from spot's cmap
// dumps in two steps: the subtable formats (`spot -t cmap=2`), then the mappings of the best
// Unicode subtable (`spot -t cmap=5 -C<n>`).
class CharMap
{
public:
    // One subtable of the cmap table.
    struct Subtable {
        int index = 0;    // its place in the encoding list, as spot's -C option takes it
        int platform = 0;
        int script = 0;   // the platform's encoding ID
        int format = -1;  // -1 when the listing did not say
    };
    // One code point and the glyph it maps to.
    struct Mapping {
        char32_t codePoint = 0;
        int glyph = 0;
    };

    // "spot -t cmap=2 …": the encodings and the format of each subtable.
    static QString formatsCommand(const FontTarget &target);
    // "spot -t cmap=5 -C<n> …": subtable n as code points and glyph IDs.
    static QString mappingCommand(const FontTarget &target, int subtable);

    // The encodings of a `spot -t cmap=2` listing, each with its subtable's format.
    static QVector<Subtable> parseSubtables(const QByteArray &listing);
    // The subtable a font inspector reads: a Unicode one, a full-range format (12, then 13, 10)
    // over the BMP's format 4, then 6 and 0; the Windows platform over the Unicode platform on a
    // tie; the Symbol encoding only when there is nothing else. Variation sequences (format 14)
    // never. -1 when there is none.
    static int bestSubtable(const QVector<Subtable> &subtables);
    // The "[code]=glyphId" lines of a `spot -t cmap=5` dump, in the order spot prints them;
    // with `lines`, also the line (from 1) each came from.
    static QVector<Mapping> parseMappings(const QByteArray &dump, QVector<int> *lines = nullptr);

    CharMap() = default;
    explicit CharMap(QVector<Mapping> mappings);

    bool isEmpty() const { return m_byCode.isEmpty(); }
    // How many code points are mapped.
    int count() const { return int(m_byCode.size()); }
    // Every mapping, by code point.
    const QVector<Mapping> &mappings() const { return m_byCode; }
    // The glyph a code point maps to, or -1.
    int glyphFor(char32_t codePoint) const;
    // Every code point that maps to `glyph`, smallest first.
    QVector<char32_t> codePointsOf(int glyph) const;
    // The smallest code point that maps to `glyph`, or 0 with `found` false.
    char32_t firstCodePointOf(int glyph, bool *found = nullptr) const;

private:
    QVector<Mapping> m_byCode;  // sorted by code point
    QVector<Mapping> m_byGlyph; // sorted by glyph, then code point
};

// "U+0041", at least four hexadecimal digits, as code points are written.
QString codePointText(char32_t codePoint);
