// The result text's mouse: clicks, drags by characters, words and lines, and the middle
// button's paste.
#include "output/textarea.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

#include <algorithm>

namespace {
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
} // namespace

void myTextArea::mousePressEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QApplication::clipboard();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        // The desktop's own paste: what was last selected anywhere goes where the click is.
        const qsizetype at = positionAt(point);
        setSelection(at, at);
        const QString selected = clipboard->text(QClipboard::Selection);
        if (!selected.isEmpty())
            insertText(selected);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const qsizetype at = positionAt(point);
    m_goalColumn = -1;
    const bool third = m_tripleClick.isActive()
        && (point - m_tripleClickPoint).manhattanLength() < QApplication::startDragDistance();
    m_tripleClick.stop();
    if (third) {
        m_unit = Unit::Line;
        m_unitRange = unitAt(at, Unit::Line);
        setSelection(m_unitRange.first, m_unitRange.second);
        return;
    }
    m_unit = Unit::Character;
    // A press on the selection may start dragging it away; a click there places the caret.
    m_dragStart = hasSelection() && at >= selectionStart() && at < selectionEnd()
            && !(event->modifiers() & Qt::ShiftModifier) ? point : QPoint(-1, -1);
    if (m_dragStart.x() < 0)
        setSelection(event->modifiers() & Qt::ShiftModifier ? m_anchor : at, at);
}

void myTextArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_lastDrag = event->position().toPoint();
    if (m_dragStart.x() >= 0) {
        if ((m_lastDrag - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
            dragSelection();
        return;
    }
    extendByUnit(m_lastDrag);
    // Dragging past the top or bottom keeps scrolling while the button is held.
    if (viewport()->rect().contains(m_lastDrag))
        m_dragScroll.stop();
    else if (!m_dragScroll.isActive())
        m_dragScroll.start(50, this);
}

std::pair<qsizetype, qsizetype> myTextArea::unitAt(qsizetype position, Unit unit) const
{
    const QString &t = text();
    qsizetype start = position;
    qsizetype end = position;
    if (unit == Unit::Line) {
        const LineIndex &lines = m_buffer.lines();
        const int line = lines.lineAt(position);
        // The line with its line break, as the editor selects it.
        return {lines.lineStart(line), std::min(t.size(), lines.lineEnd(t, line) + 1)};
    }
    if (unit == Unit::Word) {
        while (start > 0 && isWordCharacter(t.at(start - 1)))
            --start;
        while (end < t.size() && isWordCharacter(t.at(end)))
            ++end;
    }
    return {start, end};
}

void myTextArea::extendByUnit(const QPoint &point)
{
    const qsizetype at = positionAt(point);
    if (m_unit == Unit::Character) {
        setSelection(m_anchor, at);
        return;
    }
    const auto [first, last] = m_unitRange;
    if (at >= first && at <= last) {
        setSelection(first, last);
        return;
    }
    const auto [start, end] = unitAt(at, m_unit);
    // Like the editor: a word is taken from the nearer of its edges, a line whole.
    const bool before = at < first;
    qsizetype to = before ? start : end;
    if (m_unit == Unit::Word)
        to = at - start < end - at ? start : end;
    setSelection(before ? last : first, to);
}

void myTextArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragScroll.stop();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragStart.x() >= 0) {
        const qsizetype at = positionAt(event->position().toPoint());
        m_dragStart = QPoint(-1, -1);
        setSelection(at, at);
    }
    offerSelection();
}

void myTextArea::offerSelection()
{
    QClipboard *clipboard = QApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void myTextArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragStart = QPoint(-1, -1); // a double click on the selection selects, it does not drag
    m_unit = Unit::Word;
    m_unitRange = unitAt(positionAt(event->position().toPoint()), Unit::Word);
    setSelection(m_unitRange.first, m_unitRange.second);
    offerSelection();
    m_tripleClickPoint = event->position().toPoint();
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
}
