#pragma once
#include "glyphs/glyphgeometry.h"

#include <QRawFont>
#include <QStyledItemDelegate>

// Paints one cell of the glyph grid: the glyph, drawn by the font engine by its index, and
// under it, when the cell is large enough, its glyph ID, name and code point.
class GlyphDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GlyphDelegate(QObject *parent = nullptr);

    // The face to draw from, loaded at a pixel size of its units per em (so that its ascent
    // and descent are in font units), and the size of the glyph square in pixels.
    void setFace(const QRawFont &face);
    void setCellSize(int side);
    int cellSize() const { return m_side; }
    // The whole cell: the glyph square and, for large cells, three lines of label.
    QSize cellSizeHint(const QFont &font) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QFont labelFont(const QFont &base) const;
    void paintGlyph(QPainter *painter, const QRectF &box, const QModelIndex &index) const;

    QRawFont m_face;     // at its units per em
    QRawFont m_drawn;    // at the pixel size cells draw with
    GlyphGeometry::Frame m_frame;
    int m_side = GlyphGeometry::kDefaultCell;
};
