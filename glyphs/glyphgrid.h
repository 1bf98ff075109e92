#pragma once
#include <QListView>

class GlyphModel;
class GlyphDelegate;

// The grid of glyphs: a list view laid out left to right in rows of equal cells. Only the cells
// on screen are painted; arrow keys, Page Up/Down and Home/End move the selection. Copy puts the
// selected glyphs' characters on the clipboard, Copy Names their names.
class GlyphGrid : public QListView
{
    Q_OBJECT
public:
    explicit GlyphGrid(QWidget *parent = nullptr);

    void setGlyphModel(GlyphModel *model);
    GlyphModel *glyphModel() const { return m_model; }
    GlyphDelegate *glyphDelegate() const { return m_delegate; }

    // The size of a glyph square, kept within GlyphGeometry::kMinCell … kMaxCell.
    void setCellSize(int side);
    int cellSize() const;
    // The selected rows, in order.
    QVector<int> selectedRows() const;

public slots:
    // The selected glyphs' characters (what Edit > Copy and Ctrl+C run here).
    void copy();
    void copyNames();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateGrid();

    GlyphModel *m_model = nullptr;
    GlyphDelegate *m_delegate = nullptr;
};
