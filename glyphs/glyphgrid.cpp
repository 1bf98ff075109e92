/*
 * A QListView set up as a grid of equal cells painted by a GlyphDelegate. The delegate holds the
 * cell size, and updateGrid turns it into the view's grid size, scroll step and layout. Copy and
 * Copy Names put text on the clipboard that the GlyphModel builds from the sorted selected rows.
 * Ctrl+C goes to copy, and a font change rebuilds the grid.
 */
#include "glyphs/glyphgrid.h"

#include "glyphs/glyphdelegate.h"
#include "glyphs/glyphmodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>

GlyphGrid::GlyphGrid(QWidget *parent) : QListView(parent)
{
    // List mode wrapping left to right lays out cells by arithmetic alone; icon mode would keep
    // every one of 65,535 cells in a tree of rectangles.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Uniform sizes let the view take one size for every item instead of asking each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionRectVisible(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    m_delegate = new GlyphDelegate(this);
    setItemDelegate(m_delegate);
    // This runs once here so the view has a grid size before any model arrives.
    updateGrid();
}

void GlyphGrid::setGlyphModel(GlyphModel *model)
{
    m_model = model;
    // setModel gives the view a new selection model, so anything connected to the old one stops
    // hearing from it.
    setModel(model);
}

void GlyphGrid::setCellSize(int side)
{
    m_delegate->setCellSize(side);
    updateGrid();
}

int GlyphGrid::cellSize() const
{
    return m_delegate->cellSize();
}

void GlyphGrid::updateGrid()
{
    setGridSize(m_delegate->cellSizeHint(font()));
    // The scroll step is a third of a row: a 96 px row scrolls 32 px per step.
    verticalScrollBar()->setSingleStep(gridSize().height() / 3);
    doItemsLayout();
    viewport()->update();
}

QVector<int> GlyphGrid::selectedRows() const
{
    QVector<int> rows;
    // Before a model is set there is no selection model, so the result is empty.
    const QModelIndexList indexes = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    for (const QModelIndex &index : indexes)
        rows.append(index.row());
    // selectedIndexes follows selection order, not row order, so the rows are sorted.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void GlyphGrid::copy()
{
    if (m_model && !selectedRows().isEmpty())
        QGuiApplication::clipboard()->setText(m_model->characters(selectedRows()));
}

void GlyphGrid::copyNames()
{
    if (m_model && !selectedRows().isEmpty())
        QGuiApplication::clipboard()->setText(m_model->names(selectedRows()));
}

void GlyphGrid::keyPressEvent(QKeyEvent *event)
{
    // The view's own Copy would copy one cell's name.
    if (event == QKeySequence::Copy) {
        copy();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void GlyphGrid::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    // The base class handles the change first. The cell size hint depends on the font, so the grid
    // is rebuilt after it.
    if (event->type() == QEvent::FontChange)
        updateGrid();
}
