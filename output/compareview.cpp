/*
 * Draws two texts side by side, one row per diff row. Each side has line numbers in a gutter and a
 * background tint by the row's kind, and changed rows also get marks on the characters that
 * differ. setComparison keeps a pointer to the diff result rather than a copy, resets the
 * selection, current difference and caches, and sizes the scroll bars from the row count and the
 * longest line. Vertical scrolling goes by whole rows and horizontal scrolling by pixels. A
 * viewport resize moves the two header labels and refits the scroll bars. Changed rows' character
 * ranges are worked out on first paint and cached per row. Horizontal positions come from textX,
 * which measures short lines with the font and long lines by a fixed character width.
 */
#include "output/compareview.h"

#include "output/reportfont.h"

#include <QFontDatabase>
#include <QLabel>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

using ReportDiff::Kind;

namespace {

constexpr int kSeparator = 2; // between the two sides
constexpr int kPad = 4;       // between the line numbers and the text
// The strip at each side's left edge that marks the current difference's rows; it is also counted
// in the gutter width.
constexpr int kMarkerWidth = 3;
// Longer lines are drawn from the first column on screen, counting columns of equal width:
// laying out 100 000 characters on every paint would make scrolling crawl.
constexpr int kLongLine = 1000;

// All tints are translucent, so they shade the base colour, and the changed-character mark is
// painted over the changed-row tint.
const QColor kRemoved(230, 60, 60, 60);
const QColor kAdded(60, 190, 60, 60);
const QColor kChanged(240, 190, 0, 50);
const QColor kChangedMark(240, 120, 0, 120);
const QColor kIgnored(90, 140, 255, 25); // differs only in naming the file
const QColor kMissing(128, 128, 128, 30); // no line on this side

} // namespace

CompareView::CompareView(QWidget *parent) : QAbstractScrollArea(parent)
{
    const QFont font = reportFont();
    viewport()->setFont(font);
    // Fractional: a rounded width drifts by whole characters across a long line.
    m_charWidth = std::max(1.0, QFontMetricsF(font).horizontalAdvance(QLatin1Char('M')));
    m_leftHeader = new QLabel(this);
    m_rightHeader = new QLabel(this);
    for (QLabel *header : {m_leftHeader, m_rightHeader}) {
        header->setTextFormat(Qt::PlainText);
        header->setContentsMargins(kPad, 0, kPad, 0);
    }
    // The top margin leaves a strip above the viewport for the header labels, and fitToViewport
    // places them in it.
    setViewportMargins(0, m_leftHeader->sizeHint().height() + 4, 0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    createSideObjects();
}

void CompareView::setComparison(const ReportDiff::Result *result, const QString &leftName,
                                const QString &rightName)
{
    // `result` must not be null, since its lines are read at once below. The change cache and the
    // per-side index flags are cleared because they were worked out from the previous result.
    m_result = result;
    m_changes.clear();
    m_current = -1;
    m_indexed[0] = m_indexed[1] = false;
    m_side = 0;
    m_anchor = m_caret = 0;
    m_longestLine = 0;
    // The longest line over both sides, counted in characters, sets the horizontal scroll range.
    for (const ReportDiff::Lines *lines : {&result->left, &result->right}) {
        for (int i = 0; i < lines->size(); ++i)
            m_longestLine = std::max(m_longestLine, int(lines->at(i).size()));
    }
    m_leftHeader->setText(leftName);
    m_rightHeader->setText(rightName);
    updateScrollBars();
    viewport()->update();
}

void CompareView::showDifference(int index)
{
    // Stored even when out of range; paintRow then simply shows no marker.
    m_current = index;
    if (m_result && index >= 0 && index < m_result->differences.size()) {
        // A few rows above the difference show where it sits.
        verticalScrollBar()->setValue(std::max(0, m_result->differences.at(index).firstRow - 3));
        horizontalScrollBar()->setValue(0);
    }
    viewport()->update();
}

int CompareView::rowHeight() const
{
    return viewport()->fontMetrics().height();
}

int CompareView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

int CompareView::visibleRowCount() const
{
    // At least 1, so the page step stays positive in a tiny viewport.
    return std::max(1, viewport()->height() / rowHeight());
}

int CompareView::halfWidth() const
{
    // For example, a viewport 803 wide gives (803 - 2) / 2 = 400 for the left side, and the right
    // side gets the remaining 401.
    return std::max(0, (viewport()->width() - kSeparator) / 2);
}

int CompareView::gutterWidth() const
{
    const int lines = m_result ? int(std::max(m_result->left.size(), m_result->right.size())) : 0;
    // The width of the largest line number (at least one digit, via 9), plus the marker and the
    // pad. With 1234 lines this is the advance of "1234" plus 7.
    return viewport()->fontMetrics().horizontalAdvance(QString::number(std::max(lines, 9))) + kMarkerWidth + kPad;
}

void CompareView::updateScrollBars()
{
    const int rows = m_result ? int(m_result->rows.size()) : 0;
    const int visible = visibleRowCount();
    // Counted in rows: with 500 rows and 40 visible, the range ends at 460, which puts the last
    // row at the bottom.
    verticalScrollBar()->setRange(0, std::max(0, rows - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    const int textWidth = std::max(1, halfWidth() - gutterWidth());
    // Counted in pixels: the longest line's width plus a pad on each side, less the text area. For
    // example, 200 characters at 7.5 pixels on a 600-pixel text area gives 1500 + 8 - 600 = 908.
    horizontalScrollBar()->setRange(0, std::max(0, int(m_longestLine * m_charWidth) + 2 * kPad - textWidth));
    horizontalScrollBar()->setPageStep(textWidth);
    horizontalScrollBar()->setSingleStep(int(2 * m_charWidth));
}

bool CompareView::viewportEvent(QEvent *event)
{
    // The viewport also changes size when a scroll bar comes or goes.
    if (event->type() == QEvent::Resize)
        fitToViewport();
    return QAbstractScrollArea::viewportEvent(event);
}

void CompareView::fitToViewport()
{
    const QRect area = viewport()->geometry();
    const int half = halfWidth();
    // The headers fill the strip above the viewport, whose top edge gives their height. The right
    // header starts past the separator, as the right side does in paintRow.
    const int height = area.top();
    m_leftHeader->setGeometry(area.left(), 0, half, height);
    m_rightHeader->setGeometry(area.left() + half + kSeparator, 0, area.width() - half - kSeparator, height);
    updateScrollBars();
}

void CompareView::scrollContentsBy(int, int)
{
    // Painting reads the scroll bar values itself, so a scroll only needs a repaint.
    viewport()->update();
}

void CompareView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    if (!m_result)
        return;
    const int rows = int(m_result->rows.size());
    const int height = rowHeight();
    // Rows are painted from the first visible row until past the bottom or out of rows; the last
    // row may be cut off.
    for (int row = firstVisibleRow(), y = 0; row < rows && y < viewport()->height(); ++row, y += height)
        paintRow(painter, row, y);
    // paintSide leaves a clip rect on the last text area, so clipping must be turned off before
    // the separator is drawn across the full height.
    painter.setClipping(false);
    painter.fillRect(QRect(halfWidth(), 0, kSeparator, viewport()->height()), palette().mid());
}

const ReportDiff::CharChanges &CompareView::changes(int row)
{
    // Only called for Changed rows, which index a line on both sides. The result is computed on
    // first use and reused by later paints of the same row.
    auto found = m_changes.constFind(row);
    if (found == m_changes.constEnd()) {
        const ReportDiff::Row &r = m_result->rows.at(row);
        found = m_changes.insert(row, ReportDiff::changedCharacters(m_result->left.at(r.left),
                                                                     m_result->right.at(r.right)));
    }
    return found.value();
}

void CompareView::paintRow(QPainter &painter, int row, int y)
{
    const ReportDiff::Row &r = m_result->rows.at(row);
    const int half = halfWidth();
    // Each side's line index comes from the row and is negative when the row has no line there; an
    // unchanged row keeps no tint.
    Side left{0, &m_result->left, r.left, QRect(0, y, half, rowHeight()), QColor(), QColor(), nullptr};
    Side right{1, &m_result->right, r.right, QRect(half + kSeparator, y, viewport()->width() - half - kSeparator, rowHeight()),
               QColor(), QColor(), nullptr};
    switch (r.kind) {
    case Kind::Same:
        break;
    case Kind::Ignored:
        left.background = right.background = kIgnored;
        break;
    case Kind::Removed:
        left.background = kRemoved;
        right.background = kMissing;
        break;
    case Kind::Added:
        left.background = kMissing;
        right.background = kAdded;
        break;
    case Kind::Changed: {
        const ReportDiff::CharChanges &marks = changes(row);
        left.background = right.background = kChanged;
        left.mark = right.mark = kChangedMark;
        left.ranges = &marks.left;
        right.ranges = &marks.right;
        break;
    }
    }
    paintSide(painter, left);
    paintSide(painter, right);
    if (m_current >= 0 && m_current < m_result->differences.size()) {
        const ReportDiff::Difference &d = m_result->differences.at(m_current);
        if (row >= d.firstRow && row < d.firstRow + d.rowCount) {
            // The right side's clip rect is still set, so clipping is turned off to keep the left
            // marker from being cut away.
            painter.setClipping(false);
            painter.fillRect(QRect(left.area.left(), y, kMarkerWidth, rowHeight()), palette().highlight());
            painter.fillRect(QRect(right.area.left(), y, kMarkerWidth, rowHeight()), palette().highlight());
        }
    }
}

void CompareView::paintSelection(QPainter &painter, const Side &side, const QRect &text, qreal x0)
{
    // As in a result window, the selection shows only while the window is the active one.
    if (side.index != m_side || m_anchor == m_caret || !isActiveWindow())
        return;
    const qsizetype start = sideIndex(side.index).starts[size_t(side.line)];
    const QStringView line = side.lines->at(side.line);
    const qsizetype from = std::max(selectionStart(), start);
    const qsizetype to = std::min(selectionEnd(), start + line.size());
    // Offsets are positions in the whole side's text, and lineBreak means the selection runs past
    // this line's end. For example, on a 10-character line starting at 100, a selection of 105–120
    // paints columns 5–10 plus one character width, 110–120 paints just that width, and 112–120
    // paints nothing.
    const bool lineBreak = selectionEnd() > start + line.size() && selectionStart() <= start + line.size();
    if (from > to || (from == to && !lineBreak))
        return;
    const qreal x1 = x0 + textX(line, int(from - start));
    const qreal x2 = x0 + textX(line, int(to - start)) + (lineBreak ? m_charWidth : 0);
    painter.fillRect(QRectF(x1, text.top(), x2 - x1, text.height()), palette().highlight());
}

void CompareView::paintSide(QPainter &painter, const Side &side)
{
    // Clipped to its own half, so tints and text never spill onto the other side.
    painter.setClipRect(side.area);
    if (side.background.isValid())
        painter.fillRect(side.area, side.background);
    // A side with no line in this row shows only its tint, with no number or text.
    if (side.line < 0)
        return;
    const QFontMetrics metrics = viewport()->fontMetrics();
    const int gutter = gutterWidth();
    const int baseline = side.area.top() + metrics.ascent();
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRect(side.area.left(), side.area.top(), gutter - kPad, side.area.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(side.line + 1));

    const QRect text(side.area.left() + gutter, side.area.top(), side.area.width() - gutter, side.area.height());
    painter.setClipRect(text);
    const QStringView line = side.lines->at(side.line);
    // Where column 0 lies after horizontal scrolling; it may be far left of the clip. Marks and
    // selection are painted before the text so the text stays on top.
    const int x0 = text.left() + kPad - horizontalScrollBar()->value();
    if (side.ranges) {
        for (const ReportDiff::Range &range : *side.ranges) {
            const qreal from = x0 + textX(line, range.start);
            const qreal to = x0 + textX(line, range.start + range.length);
            // At least 2 pixels wide, so an empty range still shows.
            painter.fillRect(QRectF(from, text.top(), std::max(2.0, to - from), text.height()), side.mark);
        }
    }
    paintSelection(painter, side, text, x0);
    painter.setPen(palette().color(QPalette::Text));
    if (line.size() <= kLongLine) {
        painter.drawText(x0, baseline, line.toString());
        return;
    }
    // Only the slice on screen is drawn: from one column before the first visible column, with 3
    // columns of slack. For example, a scroll of 750 at 7.5 pixels per character starts at column
    // 99.
    const int column = std::max(0, int(horizontalScrollBar()->value() / m_charWidth) - 1);
    const int columns = int(text.width() / m_charWidth) + 3;
    painter.drawText(QPointF(x0 + column * m_charWidth, baseline), line.mid(column, columns).toString());
}

qreal CompareView::textX(QStringView line, int column) const
{
    // Short lines are measured with the same font they are drawn in, so the marks and selection
    // line up with the text. Long lines use column times the character width, matching the slice
    // drawn above.
    if (line.size() <= kLongLine)
        return QFontMetricsF(viewport()->font()).horizontalAdvance(line.left(column).toString());
    return column * m_charWidth;
}
