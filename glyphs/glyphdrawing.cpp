/*
 * Draws one glyph large. setFace keeps the face and derives the ascent, descent and units-per-em
 * frame from it, setGlyph copies the glyph's metrics, and both ask for a repaint. paintEvent gets
 * a scale and origin from placement() that fit the origin, advance, ascender, descender and ink
 * box into the widget. It draws the guides in widget pixels through paintGuides, then fills the
 * glyph's outline in font units under a translate-and-scale transform. Only the background is
 * painted until a glyph is set and the face is valid.
 */
#include "glyphs/glyphdrawing.h"

#include "base/texts.h"

#include <QPainter>
#include <QPainterPath>

GlyphDrawing::GlyphDrawing(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(160, 140);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void GlyphDrawing::setFace(const QRawFont &face)
{
    m_face = face;
    // An invalid face leaves the previous frame in place, which at first is Frame's default of
    // 800, 200 and 1000.
    if (m_face.isValid())
        m_frame = GlyphGeometry::Frame{m_face.ascent(), m_face.descent(), qreal(m_face.unitsPerEm())};
    update();
}

void GlyphDrawing::setGlyph(const GlyphMetrics *glyph)
{
    m_hasGlyph = glyph != nullptr;
    // A null glyph keeps the last metrics in m_glyph; only m_hasGlyph stops them from being drawn.
    if (glyph)
        m_glyph = *glyph;
    update();
}

GlyphGeometry::Placement GlyphDrawing::placement() const
{
    // Bottom is the first corner and top the second, so in inDetail's y-up units the box has a
    // positive height: bottom -10 and top 700 give a rectangle 710 high.
    const QRectF ink(QPointF(m_glyph.left, m_glyph.bottom), QPointF(m_glyph.right, m_glyph.top));
    return GlyphGeometry::inDetail(QRectF(rect()), m_frame, m_glyph.advance,
                                   m_glyph.isBlank() ? QRectF() : ink);
}

void GlyphDrawing::paintGuides(QPainter &painter, const GlyphGeometry::Placement &p) const
{
    // Both lambdas turn font units into widget pixels, and y subtracts because font units grow
    // upward. With origin y 200 and scale 0.2, the ascender at 800 lands at 200 - 160 = 40.
    const auto x = [&p](qreal units) { return p.origin.x() + units * p.scale; };
    const auto y = [&p](qreal units) { return p.origin.y() - units * p.scale; };
    QColor guide = palette().color(QPalette::Text);
    guide.setAlphaF(0.45);
    QColor accent = palette().color(QPalette::Highlight);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const struct { qreal units; QString label; } rows[] = {
        {m_frame.ascent, Localized::Ascender()},
        {0, Localized::Baseline()},
        {-m_frame.descent, Localized::Descender()},
    };
    for (const auto &row : rows) {
        // The baseline (0 units) gets the full text colour, while ascender and descender get the
        // guide colour at 45 % opacity.
        painter.setPen(QPen(row.units == 0 ? palette().color(QPalette::Text) : guide, 1));
        painter.drawLine(QPointF(0, y(row.units)), QPointF(width(), y(row.units)));
        // The ascender's name goes under its line, where the drawing has room.
        const qreal under = row.units > 0 ? metrics.ascent() + 3 : -3;
        painter.drawText(QPointF(4, y(row.units) + under), row.label);
    }
    painter.setPen(QPen(guide, 1, Qt::DashLine));
    // Dashed verticals mark the origin at x(0) and the advance, and they span the whole height.
    painter.drawLine(QPointF(x(0), 0), QPointF(x(0), height()));
    painter.drawLine(QPointF(x(m_glyph.advance), 0), QPointF(x(m_glyph.advance), height()));
    const QString advance = Localized::Advance() + QLatin1Char(' ') + QString::number(m_glyph.advance);
    // The advance label ends 3 px left of the advance line and sits just above the bottom edge.
    painter.drawText(QPointF(x(m_glyph.advance) - metrics.horizontalAdvance(advance) - 3,
                             height() - metrics.descent() - 2), advance);
    if (!m_glyph.isBlank()) {
        painter.setPen(QPen(accent, 1, Qt::DotLine));
        painter.drawRect(QRectF(QPointF(x(m_glyph.left), y(m_glyph.top)),
                                QPointF(x(m_glyph.right), y(m_glyph.bottom))));
    }
}

void GlyphDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // Without a glyph or a valid face, only the background is painted.
    if (!m_hasGlyph || !m_face.isValid())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const GlyphGeometry::Placement p = placement();
    paintGuides(painter, p);
    // The face is at its units per em: the path is in font units, y down from the baseline.
    QPainterPath path = m_face.pathForGlyph(quint32(m_glyph.id));
    // Translate comes before scale, so a path point of u font units lands at origin + u × scale.
    // Because the path already runs y-down, no flip is needed here, unlike the guides' y lambda.
    painter.translate(p.origin);
    painter.scale(p.scale, p.scale);
    painter.fillPath(path, palette().color(QPalette::Text));
}
