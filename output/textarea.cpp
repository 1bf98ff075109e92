/*
 * Shows one text buffer as fixed-width, wrapped rows inside a scroll area, and lays out and paints
 * only the rows on screen. Text comes in whole through setPlainText, or in UTF-8 chunks through
 * appendUtf8 and then finishAppending; a 50 ms single-shot timer groups the later chunks into one
 * showAppended pass. Edits go through insertText and afterEdit, which decide whether the scroll
 * bar must appear or go, then set the selection, scroll to the caret and tell a listening screen
 * reader. relayout rewraps the buffer to the view's width and keeps the top row's text in place.
 * Rows with right-to-left text are painted by paintBidiRow, and all other rows by drawCells, one
 * m_cell per column.
 */
#include "output/textarea.h"

#include "output/reportfont.h"

#include "output/findbar.h"
#include "output/textsearch.h"

#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// A text is large once it holds more than 1 << 20 = 1,048,576 UTF-16 code units;
// releaseFreedMemory runs only past this size, after the text is loaded, replaced, rewrapped or
// destroyed.
constexpr qsizetype kLargeText = 1 << 20;

// Gives freed memory back to the system at once: after a large text came in, the buffers that
// received and decoded it; after it went, the text itself.
void releaseFreedMemory()
{
#ifdef __GLIBC__
    // A pad of 0 keeps no spare room at the top of the heap; without glibc this function does
    // nothing.
    malloc_trim(0);
#endif
}

} // namespace

myTextArea::myTextArea(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The bar starts hidden; relayout switches the policy to AlwaysOn only when the rows overflow,
    // and afterEdit and showAppended read the policy back as the record of that choice.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute no composing text reaches inputMethodEvent.
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setFont(reportFont());
    const QFontMetricsF metrics(font());
    // Every one-cell character is as wide as 'M'; columns are counted from this, e.g. a 600-pixel
    // view with a 7.2-pixel cell holds (600 - 6) / 7.2 = 82 columns.
    m_cell = metrics.horizontalAdvance(QLatin1Char('M'));
    // Leading is left out and the height is rounded up: an ascent of 11.4 and a descent of 3.2
    // give rows of 15 pixels.
    m_rowHeight = qCeil(metrics.ascent() + metrics.descent());
    m_ascent = qCeil(metrics.ascent());
    // One arrow click or wheel step scrolls exactly one row.
    verticalScrollBar()->setSingleStep(m_rowHeight);
    m_appended.setSingleShot(true);
    m_appended.setInterval(50);
    connect(&m_appended, &QTimer::timeout, this, &myTextArea::showAppended);
    installAccessibility();
}

myTextArea::~myTextArea()
{
    // The size is read before clearing, because afterwards it is 0.
    const bool large = m_buffer.text().size() > kLargeText;
    m_buffer.clear();
    if (large)
        releaseFreedMemory();
}

void myTextArea::setPlainText(QString text)
{
    // The old text is kept only when a screen reader listens, so announceEdit can say what was
    // replaced; otherwise it gets an empty string.
    const QString before = screenReaderListens() ? m_buffer.text() : QString();
    m_buffer.setText(std::move(text));
    announceEdit(this, 0, before, m_buffer.text());
    if (m_buffer.text().size() > kLargeText)
        releaseFreedMemory();
    // The old caret and anchor offsets mean nothing in the new text.
    m_anchor = m_position = 0;
    // Rewrap first, because relayout sets its own scroll value; the setValue(0) after it then puts
    // the view back at the top.
    relayout();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void myTextArea::appendUtf8(QByteArrayView chunk)
{
    // Whether the text was empty before this chunk; only such a first chunk is painted at once.
    const bool first = text().isEmpty();
    // This stays true until finishAppending clears it.
    m_growing = true;
    m_buffer.appendUtf8(chunk);
    // Painting every chunk would cost more than receiving it.
    if (first)
        showAppended();
    else if (!m_appended.isActive())
        m_appended.start();
}

void myTextArea::finishAppending()
{
    // The decoder's held bytes are added before trimming, so that trimming sees the real end of
    // the text.
    m_buffer.finishAppending();
    m_buffer.trimEnds();
    m_growing = false;
    // Trimming can shorten the text: a caret at 1000 in a text trimmed to 990 moves to 990.
    m_anchor = std::min(m_anchor, text().size());
    m_position = std::min(m_position, text().size());
    // This also stops any pending timer and shows the final text now.
    showAppended();
    if (text().size() > kLargeText)
        releaseFreedMemory();
}

void myTextArea::showAppended()
{
    // A direct call makes the pending timed pass redundant.
    m_appended.stop();
    // The scroll range changes only here: a view at its end has not been moved since.
    QScrollBar *bar = verticalScrollBar();
    // Example: with the bar at its maximum of 400 and three new 16-pixel rows, the maximum becomes
    // 448 and the view moves there; at 380, or with a selection, it stays where it is.
    const bool follow = bar->value() >= bar->maximum() && !hasSelection();
    // Text only grows: the scroll bar comes once, when the rows first overflow the view.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn && contentHeight() > contentsRect().height())
        relayout();
    else
        updateScrollRange();
    if (follow)
        bar->setValue(bar->maximum());
    viewport()->update();
}

void myTextArea::setPlaceholderText(const QString &text)
{
    m_placeholder = text;
    viewport()->update();
}

QString myTextArea::selectedText() const
{
    // The result is empty when there is no selection, because start equals end.
    return text().mid(selectionStart(), selectionEnd() - selectionStart());
}

void myTextArea::setSelection(qsizetype anchor, qsizetype position)
{
    const qsizetype size = text().size();
    // Out-of-range offsets are clamped: setSelection(-5, 500) on a text of 100 gives anchor 0 and
    // position 100.
    m_anchor = std::clamp<qsizetype>(anchor, 0, size);
    m_position = std::clamp<qsizetype>(position, 0, size);
    // The view scrolls to the caret end, not to the anchor.
    ensureVisible(m_position);
    // The caret is shown lit right after it moves, instead of in the middle of a blink.
    restartBlink();
    viewport()->update();
    // Each call is announced, even when the offsets did not change.
    announceSelection();
}

void myTextArea::insertText(const QString &inserted, TextBuffer::Run run)
{
    const qsizetype start = selectionStart();
    // kept is the length outside the selection, so after replace, text().size() - kept is what
    // actually went in. Example: text 100, selection 10..20 and "ab\r\n" inserted with its CR
    // dropped: the size becomes 93, 93 - 90 = 3, and the caret goes to 13.
    const qsizetype kept = text().size() - (selectionEnd() - start);
    // The removed text is read before replace overwrites it, and only for a screen reader.
    const QString removed = screenReaderListens() ? selectedText() : QString();
    m_buffer.replace(start, selectionEnd() - start, inserted, run);
    announceEdit(this, start, removed, text().mid(start, text().size() - kept));
    // The inserted text may have lost CRs on the way in: the caret goes after what stands.
    const qsizetype caret = start + text().size() - kept;
    afterEdit(caret, caret);
}

void myTextArea::afterEdit(qsizetype anchor, qsizetype position)
{
    // The next Up or Down measures its column from the new caret.
    m_goalColumn = -1;
    const bool wasNeeded = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const bool needed = contentHeight() > contentsRect().height();
    // Only a change in whether the bar is needed changes the wrap width, so only then is a full
    // relayout paid for.
    if (needed != wasNeeded)
        relayout();
    else
        updateScrollRange();
    // A negative anchor leaves the selection where it is and does not scroll.
    if (anchor >= 0)
        setSelection(anchor, position);
    viewport()->update();
}

bool myTextArea::find(const QString &needle, bool backward)
{
    // The selection bounds are passed so that the search starts beyond the current match instead
    // of finding it again.
    const qsizetype found = TextSearch::next(text(), needle, selectionStart(), selectionEnd(), backward);
    if (found < 0)
        return false;
    // Far jumps put the match in the middle of the view; near ones scroll no more than needed.
    const int row = m_buffer.lines().rowOf(text(), found);
    // This counts whole rows only: a 500-pixel view with 16-pixel rows shows 31.
    const int visible = viewport()->height() / m_rowHeight;
    if (row < firstVisibleRow() || row >= firstVisibleRow() + visible)
        centerOn(found);
    // The anchor goes at the match start and the caret after it; setSelection then scrolls only if
    // centerOn did not.
    setSelection(found, found + needle.size());
    return true;
}

void myTextArea::centerOn(qsizetype position)
{
    const int row = m_buffer.lines().rowOf(text(), position);
    // Example: margin 10, row 100, 16-pixel rows and a 500-pixel view give 10 + 1600 - 242 = 1368;
    // the scroll bar clamps values outside its range.
    verticalScrollBar()->setValue(kMarginY + row * m_rowHeight - (viewport()->height() - m_rowHeight) / 2);
}

int myTextArea::firstVisibleRow() const
{
    // A value of 26 gives row (26 - 10) / 16 = 1; max keeps the result at 0 or above.
    return std::max(0, (verticalScrollBar()->value() - kMarginY) / m_rowHeight);
}

int myTextArea::contentHeight() const
{
    // Three rows of 16 pixels take 20 + 48 = 68 pixels.
    return 2 * kMarginY + rowCount() * m_rowHeight;
}

void myTextArea::relayout()
{
    // Changing the bar's policy resizes the viewport, which can lead back here through
    // resizeEvent; this flag stops that nested pass, and ensureVisible checks it too.
    if (m_inLayout)
        return;
    m_inLayout = true;
    // Keep the text at the top of the view in place while the rows change.
    const qsizetype top = rowCount() > 0 ? m_buffer.lines().rowRange(text(), firstVisibleRow()).first : 0;
    const QSize full = contentsRect().size(); // the view's room without a scroll bar
    // Cell counts truncate: 600 pixels minus 6 of margin at 7.2 pixels per cell give 82 columns.
    const auto columnsFor = [this](int width) { return int((width - 2 * kMarginX) / m_cell); };
    // Without a scroll bar when everything fits; cheap to tell when the lines alone overflow.
    bool needed = 2 * kMarginY + m_buffer.lines().lineCount() * m_rowHeight > full.height();
    // Only when the unwrapped lines fit is a wrap at full width tried, to see whether the wrapped
    // rows still fit.
    if (!needed) {
        m_buffer.wrap(columnsFor(full.width()));
        needed = contentHeight() > full.height();
    }
    // The rows overflow, so they are wrapped again to the width left beside the bar.
    if (needed)
        m_buffer.wrap(columnsFor(full.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    setVerticalScrollBarPolicy(needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    updateScrollRange();
    // The top offset's new row is scrolled to the top; for offset 0 the margin is subtracted so
    // the value is 0 and the top margin shows.
    verticalScrollBar()->setValue(kMarginY + m_buffer.lines().rowOf(text(), top) * m_rowHeight
                                  - (top == 0 ? kMarginY : 0));
    m_inLayout = false;
    // A narrower view (as the area is before its window first shows) may have wrapped most lines
    // of a large text: the rows they took go back to the system.
    if (text().size() > kLargeText)
        releaseFreedMemory();
}

void myTextArea::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    // Page Up, Page Down and clicks on the track move one view height.
    bar->setPageStep(viewport()->height());
    // Content 1000 pixels tall in a 500-pixel view scrolls over 0..500; shorter content gets the
    // range 0..0.
    bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
}

void myTextArea::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width means new wrapping.
    relayout();
}

void myTextArea::scrollContentsBy(int, int)
{
    // Painting computes every row's position from the scroll value, so the whole viewport is
    // repainted and dx and dy are not used.
    viewport()->update();
}

void myTextArea::ensureVisible(qsizetype position)
{
    // relayout sets the scroll value itself after it rewraps.
    if (m_inLayout)
        return;
    const int y = kMarginY + m_buffer.lines().rowOf(text(), position) * m_rowHeight;
    QScrollBar *bar = verticalScrollBar();
    // A row above the view is scrolled to its top, or the first row to 0 so its margin shows; a
    // row below is scrolled up to the bottom edge. Example: a row at y 810 with value 300 in a
    // 500-pixel view gives 826 > 800, so the value becomes 326.
    if (y < bar->value())
        bar->setValue(y - (y == kMarginY ? kMarginY : 0));
    else if (y + m_rowHeight > bar->value() + viewport()->height())
        bar->setValue(y + m_rowHeight - viewport()->height());
}

void myTextArea::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(font());
    if (text().isEmpty() && !m_placeholder.isEmpty()) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        // The placeholder is centred, word-wrapped and drawn in the disabled text colour.
        painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, m_placeholder);
    } else {
        const int scroll = verticalScrollBar()->value();
        // Painting starts at the first visible row and stops at the first row that begins below
        // the viewport.
        for (int row = firstVisibleRow(); row < rowCount(); ++row) {
            const int y = kMarginY + row * m_rowHeight - scroll;
            if (y >= viewport()->height())
                break;
            paintRow(painter, row, y);
        }
    }
    // The composing text is drawn over the row at the caret.
    if (!m_preedit.isEmpty())
        paintPreedit(painter);
    // While an input method composes, the caret stands where it says within its text.
    if (m_dropAt >= 0) {
        // caretRect reads m_position, so the drop point is put there for one call and the caret is
        // restored at once.
        const qsizetype caret = m_position;
        m_position = m_dropAt; // where the drop would land, drawn as a caret
        painter.fillRect(caretRect(), palette().color(QPalette::Text));
        m_position = caret;
    }
    // The caret is drawn only with focus and in the lit half of the blink; while an input method
    // composes, it stands at its own cursor and only if the input method shows it.
    if (hasFocus() && m_caretOn && (m_preedit.isEmpty() || m_preeditCaretShown))
        painter.fillRect(m_preedit.isEmpty() ? caretRect() : preeditCaretRect(), palette().color(QPalette::Text));
}

void myTextArea::paintPreedit(QPainter &painter)
{
    const QRect caret = caretRect();
    // x turns an offset into the composing text into pixels, counting its columns from the caret's
    // left edge.
    const auto x = [&](int offset) { return int(caret.left() + TextCells::columnOf(m_preedit, offset) * m_cell); };
    // One pixel is added for the caret; filling with the base colour hides the row's text
    // underneath.
    const QRect whole(caret.left(), caret.top(), x(int(m_preedit.size())) - caret.left() + 1, m_rowHeight);
    painter.fillRect(whole, palette().color(QPalette::Base));
    QFont underlined = font();
    underlined.setUnderline(true);
    // save and restore bring back the pen, font and clip for the caret painted after this.
    painter.save();
    painter.setFont(underlined);
    // The segments the input method marks (the one being converted, above all) in its colours;
    // the rest in the text's own.
    QRegion plain(whole);
    for (const QInputMethodEvent::Attribute &a : m_preeditAttributes) {
        // Only text-format attributes that cover at least one unit are painted.
        if (a.type != QInputMethodEvent::TextFormat || a.length <= 0)
            continue;
        const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
        const QRect segment(x(a.start), caret.top(), x(a.start + a.length) - x(a.start), m_rowHeight);
        // The whole composing text is drawn under this clip, so only the part inside the segment
        // shows in its colours.
        painter.setClipRect(segment);
        painter.fillRect(segment, format.background().style() != Qt::NoBrush ? format.background() : palette().base());
        const bool coloured = format.foreground().style() != Qt::NoBrush;
        painter.setPen(coloured ? format.foreground().color() : palette().color(QPalette::Text));
        drawCells(painter, m_preedit, caret.left(), caret.top() + m_ascent);
        plain -= segment;
    }
    // The region left after every marked segment was subtracted is drawn in the text colour.
    painter.setClipRegion(plain);
    painter.setPen(palette().color(QPalette::Text));
    drawCells(painter, m_preedit, caret.left(), caret.top() + m_ascent);
    painter.restore();
}

QRect myTextArea::preeditCaretRect() const
{
    // The rect is shifted right by the columns of the composing text before its cursor.
    return caretRect().translated(int(TextCells::columnOf(m_preedit, m_preeditCursor) * m_cell), 0);
}

void myTextArea::paintRow(QPainter &painter, int row, int y)
{
    // Rows with right-to-left text are painted by their text layout; any other row falls through
    // to the cells below.
    if (paintBidiRow(painter, row, y))
        return;
    const auto [start, end] = m_buffer.lines().rowRange(text(), row);
    const QStringView cells = QStringView(text()).mid(start, end - start);
    const int baseline = y + m_ascent;
    painter.setPen(palette().color(QPalette::Text));
    drawCells(painter, cells, kMarginX, baseline);
    // The selection is shown only while the window is the active one.
    const qsizetype from = std::max(selectionStart(), start);
    const qsizetype to = std::min(selectionEnd(), end);
    // A selected line break shows as one more cell.
    const bool lineBreak = selectionStart() <= end && selectionEnd() > end && end < text().size()
        && text().at(end) == u'\n';
    // Example: a selection 5..12 on row 0..10 with '\n' at 10 gives from 5, to 10 and a line
    // break, so columns 5 to 11 are highlighted; touching the row only at one offset without a
    // line break paints nothing.
    if (!isActiveWindow() || !hasSelection() || from > to || (from == to && !lineBreak))
        return;
    const double x1 = kMarginX + TextCells::columnOf(cells, from - start) * m_cell;
    const double x2 = kMarginX + (TextCells::columnOf(cells, to - start) + (lineBreak ? 1 : 0)) * m_cell;
    const QRectF area(x1, y, x2 - x1, m_rowHeight);
    painter.fillRect(area, palette().color(QPalette::Highlight));
    painter.save();
    // The text is drawn again, clipped to the highlight, in the highlighted colour.
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::HighlightedText));
    drawCells(painter, cells, kMarginX, baseline);
    painter.restore();
}

void myTextArea::drawCells(QPainter &painter, QStringView cells, double x, int baseline)
{
    // When TextCells::isPlain holds, the row is drawn as one string from x.
    if (TextCells::isPlain(cells)) {
        painter.drawText(QPointF(x, baseline), cells.toString());
        return;
    }
    // Runs of one-cell characters go in one piece; wide ones each start at their own cell.
    qsizetype runStart = 0;
    int runColumn = 0;
    // The loop goes one step past the end, and that step flushes the last run.
    for (qsizetype i = 0; i <= cells.size();) {
        const bool end = i == cells.size();
        char32_t c = end ? U' ' : cells.at(i).unicode();
        int units = 1;
        // A surrogate pair counts as one character of two units; a lone surrogate stays one unit.
        if (!end && QChar::isHighSurrogate(c) && i + 1 < cells.size() && cells.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), cells.at(i + 1).unicode());
            units = 2;
        }
        // A tab ends a run and is not drawn; the next run starts at the column TextCells assigns
        // after it.
        const bool tab = c == U'\t';
        const bool wide = !end && !tab && TextCells::width(c) == 2;
        if (end || tab || wide) {
            if (i > runStart)
                painter.drawText(QPointF(x + runColumn * m_cell, baseline), cells.mid(runStart, i - runStart).toString());
            if (wide)
                painter.drawText(QPointF(x + TextCells::columnOf(cells, i) * m_cell, baseline), cells.mid(i, units).toString());
            // Example: in "ab漢c", "ab" is drawn at column 0, 漢 at column 2, and the run "c" starts
            // at column 4.
            runStart = i + units;
            runColumn = TextCells::columnOf(cells, runStart);
        }
        i += end ? 1 : units;
    }
}

QRect myTextArea::caretRect() const
{
    const int row = m_buffer.lines().rowOf(text(), m_position);
    const auto [start, end] = m_buffer.lines().rowRange(text(), row);
    const int column = TextCells::columnOf(QStringView(text()).mid(start, end - start), m_position - start);
    const int y = kMarginY + row * m_rowHeight - verticalScrollBar()->value();
    // bidiX gives -1 for rows without right-to-left text, and the cell column is used instead.
    const double bidi = bidiX(row, m_position - start);
    return QRect(int(kMarginX + (bidi >= 0 ? bidi : column * m_cell)), y, 1, m_rowHeight);
}

qsizetype myTextArea::positionInRow(int row, double column) const
{
    const LineIndex &lines = m_buffer.lines();
    row = std::clamp(row, 0, rowCount() - 1);
    const auto [start, end] = lines.rowRange(text(), row);
    // The bidi lookup takes pixels, so the column is scaled by the cell width.
    const qsizetype bidi = bidiOffsetAt(row, column * m_cell);
    qsizetype offset = bidi >= 0 ? bidi : TextCells::offsetAt(QStringView(text()).mid(start, end - start), column);
    // The end of a wrapped row is the start of the next one: stay on this row.
    const int line = lines.lineOfRow(row);
    // Example: "abcdefghij" wrapped at 5 columns: a click past the end of row 0 gives offset 5,
    // the start of row 1, so it steps back to 4; on the line's last row the caret may stand after
    // the last character.
    if (start + offset == end && end < lines.lineEnd(text(), line) && offset > 0)
        --offset;
    return start + offset;
}

qsizetype myTextArea::positionAt(const QPoint &point) const
{
    // y is measured from the top of the first row, in content pixels.
    const int y = point.y() + verticalScrollBar()->value() - kMarginY;
    if (y < 0)
        return 0;
    // Points above the rows map to 0, and points below them to the end of the text.
    if (y >= rowCount() * m_rowHeight)
        return text().size();
    // The column may be fractional: x 40 with a 3-pixel margin and 7.2-pixel cells gives 5.14.
    return positionInRow(y / m_rowHeight, (point.x() - kMarginX) / m_cell);
}
