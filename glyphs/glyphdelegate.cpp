/*
 * Draws each glyph-grid cell from a QRawFont held at two sizes: m_face at its units per em
 * supplies the frame (ascent, descent, units per em), and m_drawn, rebuilt by setCellSize whenever
 * the face or side changes, is the engine paint uses. paintGlyph places each glyph by the model's
 * advance and ink middle through GlyphGeometry::inCell, and paint adds the background, a faint
 * square and, for large enough cells, three label lines. cellSizeHint and paint share the 2-pixel
 * margin and the label height, so the grid's spacing matches what is drawn.
 */
#include "glyphs/glyphdelegate.h"

#include "glyphs/glyphmodel.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPainter>

GlyphDelegate::GlyphDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

void GlyphDelegate::setFace(const QRawFont &face)
{
    // An invalid face leaves the previous frame in place; re-applying the current side rebuilds
    // m_drawn for a valid one.
    m_face = face;
    if (m_face.isValid())
        m_frame = GlyphGeometry::Frame{m_face.ascent(), m_face.descent(), qreal(m_face.unitsPerEm())};
    setCellSize(m_side);
}

void GlyphDelegate::setCellSize(int side)
{
    // The side is clamped first, so even without a face cellSize reports a usable value.
    m_side = qBound(GlyphGeometry::kMinCell, side, GlyphGeometry::kMaxCell);
    if (!m_face.isValid())
        return;
    // One engine at the size cells draw with: its glyph cache serves every cell.
    const GlyphGeometry::Placement p = GlyphGeometry::inCell(QRectF(0, 0, m_side, m_side), m_frame, 0, 0);
    m_drawn = m_face;
    m_drawn.setPixelSize(p.scale * m_frame.unitsPerEm);
}

QFont GlyphDelegate::labelFont(const QFont &base) const
{
    QFont font = base;
    // A font set in pixels reports a point size of -1, so it falls back to 8 points; a 10-point
    // base gives 8.
    font.setPointSizeF(base.pointSizeF() > 0 ? base.pointSizeF() * 0.8 : 8);
    return font;
}

QSize GlyphDelegate::cellSizeHint(const QFont &font) const
{
    const int labels = m_side >= GlyphGeometry::kLabelledCell ? 3 * QFontMetrics(labelFont(font)).height() : 0;
    // The 4 pixels are the 2-pixel margin paint trims on each side.
    return QSize(m_side + 4, m_side + labels + 4);
}

QSize GlyphDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return cellSizeHint(option.font);
}

void GlyphDelegate::paintGlyph(QPainter *painter, const QRectF &box, const QModelIndex &index) const
{
    // Nothing is drawn until a valid face has been set.
    if (!m_drawn.isValid())
        return;
    // The glyph is placed by tx's metrics (in font units): the font engine only draws it.
    const GlyphGeometry::Placement p = GlyphGeometry::inCell(box, m_frame, index.data(GlyphModel::AdvanceRole).toInt(),
                                                             index.data(GlyphModel::InkMiddleRole).toReal());
    QGlyphRun run;
    run.setRawFont(m_drawn);
    run.setGlyphIndexes({quint32(index.data(GlyphModel::GlyphIdRole).toInt())});
    run.setPositions({QPointF(0, 0)});
    painter->drawGlyphRun(p.origin, run);
}

void GlyphDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // With the text cleared, the style draws only the panel and selection highlight.
    opt.text.clear(); // the name is drawn below, in its own place
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const QRect cell = option.rect.adjusted(2, 2, -2, -2);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor ink = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    // A faint square shows the cell even for a glyph that draws nothing.
    QColor frame = ink;
    frame.setAlphaF(0.15);
    painter->setPen(frame);
    // The square is centred across the cell and sits at its top, leaving the label lines below it.
    const QRectF square(cell.left() + (cell.width() - m_side) / 2.0, cell.top(), m_side, m_side);
    // The half-pixel inset puts the 1-pixel pen on pixel centres, inside the square.
    painter->drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setPen(ink);
    paintGlyph(painter, square, index);
    if (m_side >= GlyphGeometry::kLabelledCell) {
        painter->setFont(labelFont(option.font));
        const QFontMetrics metrics(painter->font());
        QRect line(cell.left(), int(square.bottom()) + 1, cell.width(), metrics.height());
        // Glyph ID, first code point (if any) and name, a line each.
        const QString lines[] = {index.data(GlyphModel::GlyphIdRole).toString(),
                                 index.data(GlyphModel::CodePointsRole).toString().section(QLatin1Char(' '), 0, 0),
                                 index.data(GlyphModel::NameRole).toString()};
        for (const QString &text : lines) {
            painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(text, Qt::ElideMiddle, line.width()));
            line.translate(0, metrics.height());
        }
    }
    // Pen and font were changed for this cell, so they are restored for the next one.
    painter->restore();
}
