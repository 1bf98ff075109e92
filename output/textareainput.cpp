// The result text's keyboard, mouse, input method and edit commands.
#include "output/textarea.h"

#include "base/texts.h"
#include "output/findbar.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace {
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
} // namespace

void myTextArea::keyPressEvent(QKeyEvent *event)
{
    // With nothing else to take the focus, Qt would hand the Tab back to us to type it.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (handleMoveKey(event) || handleEditKey(event)) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    // Ctrl with a key is a command; Ctrl+Alt may be how a keyboard types a character.
    const Qt::KeyboardModifiers command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (printable && command != Qt::ControlModifier) {
        insertText(typed, true);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool myTextArea::handleMoveKey(QKeyEvent *event)
{
    using K = QKeySequence;
    static const struct {
        K::StandardKey move, select;
        Move where;
    } rows[] = {
        {K::MoveToNextChar, K::SelectNextChar, Move::Right},
        {K::MoveToPreviousChar, K::SelectPreviousChar, Move::Left},
        {K::MoveToNextLine, K::SelectNextLine, Move::Down},
        {K::MoveToPreviousLine, K::SelectPreviousLine, Move::Up},
        {K::MoveToNextPage, K::SelectNextPage, Move::PageDown},
        {K::MoveToPreviousPage, K::SelectPreviousPage, Move::PageUp},
        {K::MoveToStartOfLine, K::SelectStartOfLine, Move::RowStart},
        {K::MoveToEndOfLine, K::SelectEndOfLine, Move::RowEnd},
        {K::MoveToStartOfDocument, K::SelectStartOfDocument, Move::Start},
        {K::MoveToEndOfDocument, K::SelectEndOfDocument, Move::End},
        {K::MoveToNextWord, K::SelectNextWord, Move::WordRight},
        {K::MoveToPreviousWord, K::SelectPreviousWord, Move::WordLeft},
    };
    for (const auto &row : rows) {
        const bool select = event->matches(row.select);
        if (!select && !event->matches(row.move))
            continue;
        const bool vertical = row.where == Move::Up || row.where == Move::Down
            || row.where == Move::PageUp || row.where == Move::PageDown;
        qsizetype to = moved(row.where);
        // Left and Right without Shift end a selection at its own edge.
        if (!select && hasSelection() && row.where == Move::Left)
            to = selectionStart();
        else if (!select && hasSelection() && row.where == Move::Right)
            to = selectionEnd();
        const double goal = m_goalColumn;
        setSelection(select ? m_anchor : to, to);
        m_goalColumn = vertical ? goal : -1;
        return true;
    }
    return false;
}

bool myTextArea::handleEditKey(QKeyEvent *event)
{
    using K = QKeySequence;
    if (event->matches(K::SelectAll))
        selectAll();
    else if (event->matches(K::Copy))
        copy();
    else if (event->matches(K::Cut))
        cut();
    else if (event->matches(K::Paste))
        paste();
    else if (event->matches(K::Undo))
        undo();
    else if (event->matches(K::Redo))
        redo();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        insertText(QStringLiteral("\n"));
    else if (event->matches(K::DeleteStartOfWord) || event->matches(K::DeleteEndOfWord)) {
        if (!hasSelection())
            m_anchor = moved(event->matches(K::DeleteStartOfWord) ? Move::WordLeft : Move::WordRight);
        del();
    } else if (event->key() == Qt::Key_Backspace || event->matches(K::Delete)) {
        if (!hasSelection())
            m_anchor = moved(event->key() == Qt::Key_Backspace ? Move::Left : Move::Right);
        del();
    } else {
        return false;
    }
    return true;
}

qsizetype myTextArea::moved(Move move)
{
    const QString &t = text();
    const LineIndex &lines = m_buffer.lines();
    qsizetype p = m_position;
    const int row = lines.rowOf(t, p);
    const auto [rowStart, rowEnd] = lines.rowRange(t, row);
    if (m_goalColumn < 0)
        m_goalColumn = TextCells::columnOf(QStringView(t).mid(rowStart, rowEnd - rowStart), p - rowStart);
    const int page = std::max(1, viewport()->height() / m_rowHeight - 1);
    const auto toRow = [&](int target) -> qsizetype {
        if (target < 0)
            return 0;
        if (target >= rowCount())
            return t.size();
        return positionInRow(target, m_goalColumn);
    };
    switch (move) {
    case Move::Left:
        return p > 1 && t.at(p - 1).isLowSurrogate() && t.at(p - 2).isHighSurrogate() ? p - 2 : std::max<qsizetype>(0, p - 1);
    case Move::Right:
        return p + 1 < t.size() && t.at(p).isHighSurrogate() && t.at(p + 1).isLowSurrogate() ? p + 2 : std::min(t.size(), p + 1);
    case Move::Up:
        return toRow(row - 1);
    case Move::Down:
        return toRow(row + 1);
    case Move::PageUp:
        verticalScrollBar()->setValue(verticalScrollBar()->value() - page * m_rowHeight);
        return toRow(std::max(0, row - page));
    case Move::PageDown:
        verticalScrollBar()->setValue(verticalScrollBar()->value() + page * m_rowHeight);
        return toRow(std::min(rowCount() - 1, row + page));
    case Move::RowStart:
        return rowStart;
    case Move::RowEnd:
        return rowEnd < lines.lineEnd(t, lines.lineOfRow(row)) && rowEnd > rowStart ? rowEnd - 1 : rowEnd;
    case Move::Start:
        return 0;
    case Move::End:
        return t.size();
    case Move::WordRight:
        while (p < t.size() && isWordCharacter(t.at(p)))
            ++p;
        while (p < t.size() && !isWordCharacter(t.at(p)))
            ++p;
        return p;
    case Move::WordLeft:
        while (p > 0 && !isWordCharacter(t.at(p - 1)))
            --p;
        while (p > 0 && isWordCharacter(t.at(p - 1)))
            --p;
        return p;
    }
    return p;
}

void myTextArea::mousePressEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        // The desktop's own paste: what was last selected anywhere goes where the click is.
        const qsizetype at = positionAt(event->position().toPoint());
        setSelection(at, at);
        const QString selected = clipboard->text(QClipboard::Selection);
        if (!selected.isEmpty())
            insertText(selected);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const qsizetype at = positionAt(event->position().toPoint());
    setSelection(event->modifiers() & Qt::ShiftModifier ? m_anchor : at, at);
    m_goalColumn = -1;
}

void myTextArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_lastDrag = event->position().toPoint();
    setSelection(m_anchor, positionAt(m_lastDrag));
    // Dragging past the top or bottom keeps scrolling while the button is held.
    if (viewport()->rect().contains(m_lastDrag))
        m_dragScroll.stop();
    else if (!m_dragScroll.isActive())
        m_dragScroll.start(50, this);
}

void myTextArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragScroll.stop();
    if (event->button() == Qt::LeftButton)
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
    const QString &t = text();
    qsizetype start = positionAt(event->position().toPoint());
    qsizetype end = start;
    while (start > 0 && isWordCharacter(t.at(start - 1)))
        --start;
    while (end < t.size() && isWordCharacter(t.at(end)))
        ++end;
    setSelection(start, end);
    offerSelection();
}

void myTextArea::contextMenuEvent(QContextMenuEvent *event)
{
    using namespace LocalizedMenu;
    QMenu menu;
    const struct {
        QString text;
        void (myTextArea::*run)();
        bool enabled;
    } rows[] = {
        {QStringLiteral("Undo"), &myTextArea::undo, m_buffer.canUndo()},
        {QStringLiteral("Redo"), &myTextArea::redo, m_buffer.canRedo()},
        {QString(), nullptr, false},
        {kCut(), &myTextArea::cut, hasSelection()},
        {kCopy(), &myTextArea::copy, hasSelection()},
        {kPaste(), &myTextArea::paste, !QApplication::clipboard()->text().isEmpty()},
        {kDelete(), &myTextArea::del, hasSelection()},
        {QString(), nullptr, false},
        {kSelectAll(), &myTextArea::selectAll, !text().isEmpty()},
    };
    for (const auto &row : rows) {
        if (!row.run) {
            menu.addSeparator();
            continue;
        }
        QAction *action = menu.addAction(row.text, this, row.run);
        action->setEnabled(row.enabled);
    }
    menu.exec(event->globalPos());
}

void myTextArea::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    // A window that opens with a selection (a search hit, an Overview fact) may become active
    // only after its first paint, with no activation change of its own to show the selection.
    viewport()->update();
}

void myTextArea::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    viewport()->update();
}

void myTextArea::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        viewport()->update();
}

void myTextArea::restartBlink()
{
    m_caretOn = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void myTextArea::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretOn = !m_caretOn;
        viewport()->update(caretRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == m_dragScroll.timerId()) {
        QScrollBar *bar = verticalScrollBar();
        bar->setValue(bar->value() + (m_lastDrag.y() < 0 ? -m_rowHeight : m_rowHeight));
        setSelection(m_anchor, positionAt(m_lastDrag));
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void myTextArea::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        insertText(event->commitString(), true);
    // What the input method is composing shows at the caret until it is committed.
    m_preedit = event->preeditString();
    viewport()->update();
    event->accept();
}

QVariant myTextArea::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return caretRect().translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

bool myTextArea::respondsTo(const QString &action) const
{
    return action == QLatin1String("selectAll:") || action == QLatin1String("performFindPanelAction:");
}

bool myTextArea::validate(const QString &action, int tag) const
{
    if (action == QLatin1String("performFindPanelAction:"))
        return tag == 1 && m_findBar;
    return true;
}

void myTextArea::perform(const QString &action, int tag)
{
    if (action == QLatin1String("selectAll:"))
        selectAll();
    else if (tag == 1 && m_findBar)
        m_findBar->open();
}

void myTextArea::selectAll()
{
    m_anchor = 0;
    m_position = text().size();
    viewport()->update();
}

void myTextArea::copy()
{
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

void myTextArea::cut()
{
    copy();
    del();
}

void myTextArea::paste()
{
    const QString pasted = QApplication::clipboard()->text();
    if (!pasted.isEmpty())
        insertText(pasted);
}

void myTextArea::del()
{
    if (hasSelection())
        insertText(QString());
}

void myTextArea::undo()
{
    if (!m_buffer.canUndo())
        return;
    const auto [start, end] = m_buffer.undo();
    afterEdit(start, end);
}

void myTextArea::redo()
{
    if (!m_buffer.canRedo())
        return;
    const auto [start, end] = m_buffer.redo();
    afterEdit(end, end);
}
