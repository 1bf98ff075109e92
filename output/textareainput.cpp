// The result text's keyboard, focus, caret blinking and input method.
#include "output/textarea.h"

#include "base/texts.h"
#include "output/findbar.h"
#include "output/textmotion.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

// Keys are tried in order: Tab for focus, movement keys, edit keys, printable text, then the base
// class.
void myTextArea::keyPressEvent(QKeyEvent *event)
{
    // With nothing else to take the focus, Qt would hand the Tab back to us to type it.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // With Ctrl or Alt, Tab goes on to the checks below. It is not printable, so it ends in the
    // base class.
    if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Plain Tab moves focus forward, and Shift+Tab or Backtab moves it back.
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
        // As Typing, consecutive keystrokes join one undo step.
        insertText(typed, TextBuffer::Run::Typing);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool myTextArea::handleMoveKey(QKeyEvent *event)
{
    using K = QKeySequence;
    // Each row pairs a plain move, which collapses the selection, with its Select variant, which
    // keeps the anchor.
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
        // moved() fills m_goalColumn when it is −1, and page moves also scroll.
        qsizetype to = moved(row.where);
        // Left and Right without Shift end a selection at its own edge.
        if (!select && hasSelection() && row.where == Move::Left)
            to = selectionStart();
        else if (!select && hasSelection() && row.where == Move::Right)
            to = selectionEnd();
        // The goal column is read after moved() set it and restored after setSelection only for
        // vertical moves. That way a run of Up and Down keeps the first column, and any other move
        // clears it so the next vertical move measures afresh.
        const double goal = m_goalColumn;
        setSelection(select ? m_anchor : to, to);
        m_goalColumn = vertical ? goal : -1;
        if (select)
            offerSelection();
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
        // With no selection, the anchor goes to the word edge, so del removes from the caret to
        // there. An existing selection is removed instead.
        if (!hasSelection())
            m_anchor = moved(event->matches(K::DeleteStartOfWord) ? Move::WordLeft : Move::WordRight);
        del();
    } else if (event->key() == Qt::Key_Backspace || event->matches(K::Delete)) {
        // As in Qt's editor, Backspace takes one code point (a combining mark alone), Delete
        // a whole character.
        const QString &t = text();
        const qsizetype p = m_position;
        const bool back = event->key() == Qt::Key_Backspace;
        // If the caret follows a surrogate pair, say at 3 after "a" and a character stored as two
        // UTF-16 units, Backspace sets the anchor to 1, so no lone half is left.
        const bool pair = p > 1 && t.at(p - 1).isLowSurrogate() && t.at(p - 2).isHighSurrogate();
        if (hasSelection()) {
            del();
        } else {
            // At position 0 Backspace clamps the anchor to 0, equal to the caret, so hasSelection
            // is false and no empty step is recorded.
            m_anchor = back ? std::max<qsizetype>(0, p - (pair ? 2 : 1)) : moved(Move::Right);
            if (hasSelection())
                insertText(QString(), back ? TextBuffer::Run::Backspace : TextBuffer::Run::Delete);
        }
    } else {
        return false;
    }
    return true;
}

// Computes where a move would put the caret without moving it, except that page moves scroll the
// view.
qsizetype myTextArea::moved(Move move)
{
    const QString &t = text();
    const LineIndex &lines = m_buffer.lines();
    qsizetype p = m_position;
    const int row = lines.rowOf(t, p);
    const auto [rowStart, rowEnd] = lines.rowRange(t, row);
    if (m_goalColumn < 0)
        m_goalColumn = TextCells::columnOf(QStringView(t).mid(rowStart, rowEnd - rowStart), p - rowStart);
    // A page is the visible rows minus one and at least 1: a 400 px viewport with 20 px rows gives
    // 19.
    const int page = std::max(1, viewport()->height() / m_rowHeight - 1);
    const auto toRow = [&](int target) -> qsizetype {
        // Above the first row lands at the text's start, and past the last row at its end.
        if (target < 0)
            return 0;
        if (target >= rowCount())
            return t.size();
        return positionInRow(target, m_goalColumn);
    };
    switch (move) {
    case Move::Left:
        return TextMotion::previousCharacter(t, p);
    case Move::Right:
        return TextMotion::nextCharacter(t, p);
    case Move::Up:
        return toRow(row - 1);
    case Move::Down:
        return toRow(row + 1);
    case Move::PageUp:
        // The view scrolls by the same page before the caret lands in the target row.
        verticalScrollBar()->setValue(verticalScrollBar()->value() - page * m_rowHeight);
        return toRow(std::max(0, row - page));
    case Move::PageDown:
        verticalScrollBar()->setValue(verticalScrollBar()->value() + page * m_rowHeight);
        // Clamped to the last row, so PageDown near the end lands in that row at the goal column.
        return toRow(std::min(rowCount() - 1, row + page));
    case Move::RowStart:
        return rowStart;
    case Move::RowEnd:
        // As in the editor: before the space a wrapped row ends with, else at the row's end.
        return rowEnd < lines.lineEnd(t, lines.lineOfRow(row)) && rowEnd > rowStart && t.at(rowEnd - 1).isSpace()
            ? rowEnd - 1 : rowEnd;
    case Move::Start:
        return 0;
    case Move::End:
        return t.size();
    case Move::WordRight:
        return TextMotion::nextWord(t, p);
    case Move::WordLeft:
        return TextMotion::previousWord(t, p);
    }
    // Any value not listed leaves the caret where it is.
    return p;
}

void myTextArea::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The caret shows at once and blinking starts anew on gaining focus.
    restartBlink();
    // A window that opens with a selection (a search hit, an Overview fact) may become active
    // only after its first paint, with no activation change of its own to show the selection.
    viewport()->update();
}

void myTextArea::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Without focus nothing toggles the caret, and the repaint drops the focused look.
    m_blink.stop();
    viewport()->update();
}

bool myTextArea::event(QEvent *event)
{
    // The selection shows only in the active window. Only the window itself hears of its
    // activation as an ActivationChange; every widget in it gets these two.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        viewport()->update();
    // The activation events still reach the base class after the repaint is scheduled.
    return QAbstractScrollArea::event(event);
}

void myTextArea::restartBlink()
{
    // Qt's flash time is a full on-off cycle, so 1000 ms toggles every 500 ms. A flash time of 0
    // stops the timer and leaves the caret on.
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
        // Only the caret's rectangle, widened by a pixel on each side, is repainted.
        viewport()->update(caretRect().adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == m_dragScroll.timerId()) {
        QScrollBar *bar = verticalScrollBar();
        // Each tick scrolls one row, up when the pointer is above the viewport and otherwise down.
        // The selection is then extended so it follows the newly shown text.
        bar->setValue(bar->value() + (m_lastDrag.y() < 0 ? -m_rowHeight : m_rowHeight));
        extendByUnit(m_lastDrag);
    } else if (event->timerId() == m_tripleClick.timerId()) {
        // Stopping ends the window for a third click, so a later press is an ordinary click.
        m_tripleClick.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void myTextArea::inputMethodEvent(QInputMethodEvent *event)
{
    // Committed text is typing, so it joins the undo step of keys typed before it.
    if (!event->commitString().isEmpty())
        insertText(event->commitString(), TextBuffer::Run::Typing);
    // What the input method is composing shows at the caret until it is committed.
    m_preedit = event->preeditString();
    m_preeditAttributes = event->attributes();
    // By default the preedit caret sits at the preedit's end and is visible. A Cursor attribute
    // overrides this, clamped to the preedit, and its length 0 hides the caret.
    m_preeditCursor = int(m_preedit.size());
    m_preeditCaretShown = true;
    for (const QInputMethodEvent::Attribute &a : m_preeditAttributes) {
        if (a.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = std::clamp(a.start, 0, int(m_preedit.size()));
            m_preeditCaretShown = a.length != 0;
        }
    }
    viewport()->update();
    event->accept();
}

QVariant myTextArea::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // The caret rectangles are in viewport coordinates; the input method wants widget
        // coordinates, hence the shift by the viewport's position.
        return (m_preedit.isEmpty() ? caretRect() : preeditCaretRect()).translated(viewport()->pos());
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        // Tells the input method that the text may hold several lines.
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
