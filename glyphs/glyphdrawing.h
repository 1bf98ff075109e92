#pragma once
#include "glyphs/glyphgeometry.h"
#include "tools/glyphmetrics.h"

#include <QRawFont>
#include <QWidget>

// The selected glyph drawn large, with its baseline, origin and advance, the font's ascender
// and descender, and its bounding box as tx gives it.
class GlyphDrawing : public QWidget
{
    Q_OBJECT
public:
    explicit GlyphDrawing(QWidget *parent = nullptr);

    // The face, loaded at a pixel size of its units per em.
    void setFace(const QRawFont &face);
    // The glyph to draw; nothing when `glyph` is null.
    void setGlyph(const GlyphMetrics *glyph);
    // Where the glyph's origin and scale are now, for tests.
    GlyphGeometry::Placement placement() const;

    QSize sizeHint() const override { return QSize(320, 280); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGuides(QPainter &painter, const GlyphGeometry::Placement &p) const;

    QRawFont m_face;
    GlyphGeometry::Frame m_frame;
    bool m_hasGlyph = false;
    GlyphMetrics m_glyph;
};
