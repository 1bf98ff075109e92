#pragma once
#include <QPointF>
#include <QRectF>

// Where glyphs are drawn: cell sizes and the placement of a glyph in a cell or in the large
// drawing. Plain arithmetic in font units and pixels.
namespace GlyphGeometry {

constexpr int kMinCell = 24;
constexpr int kMaxCell = 160;
constexpr int kDefaultCell = 64;
// Cells at least this large show their glyph ID, name and code point under the glyph.
constexpr int kLabelledCell = 48;

// The cell size `steps` zoom steps away (negative: smaller), within kMinCell … kMaxCell.
int zoomed(int cell, int steps);

// The font's vertical extent in font units: ascent above the baseline, descent below it
// (positive), and its units per em.
struct Frame {
    qreal ascent = 800;
    qreal descent = 200;
    qreal unitsPerEm = 1000;
};

// How a glyph is drawn: pixels per font unit, and where its origin (on the baseline) lies.
struct Placement {
    qreal scale = 1;
    QPointF origin;
};

// A glyph of `advance` in a square `box`: the font's ascent-to-descent fills 80 % of the height
// and the advance is centred (a glyph without advance is centred on its box's middle, `inkMiddle`).
Placement inCell(const QRectF &box, const Frame &frame, qreal advance, qreal inkMiddle);

// The large drawing: everything that is marked (origin, advance, ascent, descent and the
// bounding box `ink`, y up) fits `area` with a margin, centred.
Placement inDetail(const QRectF &area, const Frame &frame, qreal advance, const QRectF &ink);

} // namespace GlyphGeometry
