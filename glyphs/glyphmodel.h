#pragma once
#include "tools/charmap.h"
#include "tools/glyphmetrics.h"

#include <QAbstractListModel>
#include <QVector>

// The glyphs of one font for the grid: every glyph from tx, the code points from the character
// map, and the rows the find field keeps (positions in the glyph list, in ID order).
class GlyphModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        GlyphIdRole = Qt::UserRole + 1, // int
        NameRole,                       // the name to show ("A", "cid9481")
        CodePointsRole,                 // "U+0020 U+00A0", empty when unmapped
        AdvanceRole,                    // int, font units, as tx gives it
        InkMiddleRole,                  // qreal: the middle of the bounding box across, font units
    };

    explicit GlyphModel(QObject *parent = nullptr);

    // Shows every glyph of `glyphs` (sorted by ID, as tx lists them).
    void setGlyphs(QVector<GlyphMetrics> glyphs);
    // The code points, when the character map comes in.
    void setCharMap(CharMap map);
    // Keeps only the glyphs at `positions` (see GlyphFilter::match).
    void setRows(QVector<int> positions);

    const QVector<GlyphMetrics> &glyphs() const { return m_glyphs; }
    const CharMap &charMap() const { return m_map; }
    // The glyph shown in `row`.
    const GlyphMetrics &glyphAt(int row) const { return m_glyphs.at(m_rows.at(row)); }
    // The row that shows glyph `id`, or -1 when it is filtered out or absent.
    int rowOfGlyph(int id) const;

    // What a screen reader says for a cell: "glyph 36, A, U+0041".
    QString accessibleText(int row) const;
    // The characters of the glyphs in `rows`, in ID order (each glyph's first code point;
    // unmapped glyphs add nothing).
    QString characters(QVector<int> rows) const;
    // Their names, in ID order, one space apart.
    QString names(QVector<int> rows) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString codePointsText(int glyphId) const;

    QVector<GlyphMetrics> m_glyphs;
    CharMap m_map;
    QVector<int> m_rows;
};
