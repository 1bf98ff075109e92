#include "glyphs/glyphgeometry.h"

#include <QtGlobal>
#include <cmath>

namespace GlyphGeometry {

int zoomed(int cell, int steps)
{
    // Steps of an eighth of the size feel even from the smallest cell to the largest.
    qreal size = qBound(kMinCell, cell, kMaxCell);
    for (int i = 0; i < qAbs(steps); ++i)
        size = steps > 0 ? std::ceil(size * 9 / 8) : std::floor(size * 8 / 9);
    return qBound(kMinCell, int(size), kMaxCell);
}

Placement inCell(const QRectF &box, const Frame &frame, qreal advance, qreal inkMiddle)
{
    const qreal height = qMax<qreal>(1, frame.ascent + frame.descent);
    Placement p;
    p.scale = box.height() * 0.8 / height;
    const qreal top = box.top() + (box.height() - height * p.scale) / 2;
    const qreal middle = advance > 0 ? advance / 2 : inkMiddle;
    p.origin = QPointF(box.center().x() - middle * p.scale, top + frame.ascent * p.scale);
    return p;
}

Placement inDetail(const QRectF &area, const Frame &frame, qreal advance, const QRectF &ink)
{
    // The marked extent, y up: origin to advance across, descent to ascent up, and the ink.
    QRectF marked(QPointF(qMin<qreal>(0, advance), -frame.descent),
                  QPointF(qMax<qreal>(0, advance), frame.ascent));
    if (ink.isValid())
        marked = marked.united(ink);
    const qreal margin = 0.08;
    const qreal scale = qMin(area.width() * (1 - 2 * margin) / qMax<qreal>(1, marked.width()),
                             area.height() * (1 - 2 * margin) / qMax<qreal>(1, marked.height()));
    Placement p;
    p.scale = qMax<qreal>(scale, 0.0001);
    p.origin = QPointF(area.center().x() - (marked.center().x()) * p.scale,
                       area.center().y() + (marked.center().y()) * p.scale);
    return p;
}

} // namespace GlyphGeometry
