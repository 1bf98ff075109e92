#pragma once
#include "tools/commandline.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// One glyph as `tx -mtx` prints it: its glyph ID, its name (or, in a CID-keyed font, its CID and
// font dictionary), its advance width and its bounding box in font units.
struct GlyphMetrics {
    int id = 0;
    QString name;      // the glyph name; empty in a CID-keyed font
    int cid = -1;      // CID-keyed fonts only
    int fd = -1;       // the CID's font dictionary, CID-keyed fonts only
    int advance = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    // The name to show and to search: the glyph name, or "cid" and the CID ("cid9481").
    QString displayName() const;
    // A glyph that draws nothing (a space): tx prints its box as all zeros.
    bool isBlank() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    // Left side bearing: where the box starts after the origin.
    int leftSideBearing() const { return left; }
};

// The glyphs of a font, from `tx -mtx`.
namespace GlyphMetricsList {

// "tx -mtx …" for the font or the chosen collection member (tx's -i option).
QString command(const FontTarget &target);

// Every glyph line of a `tx -mtx` listing, in glyph ID order. Lines that are not a glyph line
// (the header, what tx warns about) are passed over. `isCidKeyed` is set from the header.
QVector<GlyphMetrics> parse(const QByteArray &listing, bool *isCidKeyed = nullptr);

// "tx -dump -6 -g ID …": the outline of one glyph, as tx prints it.
QString outlineCommand(const FontTarget &target, int glyphId);

} // namespace GlyphMetricsList
