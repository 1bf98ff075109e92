// Dragging the selection out of the result text, and dropping text into it, as in Qt's editor:
// a drop on the text moves what was dragged from it, or copies it with Ctrl held.
#include "output/textarea.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

void myTextArea::dragSelection()
{
    m_dragStart = QPoint(-1, -1);
    const qsizetype start = selectionStart();
    const qsizetype end = selectionEnd();
    auto *data = new QMimeData;
    data->setText(selectedText());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    m_droppedHere = false;
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // Moved elsewhere: the text leaves here. A drop here has moved it already.
    if (action == Qt::MoveAction && !m_droppedHere) {
        setSelection(start, end);
        del();
    }
}

void myTextArea::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasText())
        return event->ignore();
    event->acceptProposedAction();
}

void myTextArea::dragMoveEvent(QDragMoveEvent *event)
{
    const qsizetype at = positionAt(event->position().toPoint());
    // Not onto the text being dragged.
    const bool self = event->source() == this && at > selectionStart() && at < selectionEnd();
    m_dropAt = self ? -1 : at;
    viewport()->update();
    if (self)
        event->ignore();
    else
        event->acceptProposedAction();
}

void myTextArea::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropAt = -1;
    viewport()->update();
}

void myTextArea::dropEvent(QDropEvent *event)
{
    m_dropAt = -1;
    qsizetype at = positionAt(event->position().toPoint());
    const QString text = event->mimeData()->text();
    const bool moveHere = event->source() == this && event->dropAction() == Qt::MoveAction;
    if (moveHere) {
        const qsizetype start = selectionStart();
        const qsizetype end = selectionEnd();
        if (at >= start && at <= end)
            return event->ignore();
        // The text leaves its place first; a drop after it lands that much earlier.
        del();
        if (at > end)
            at -= end - start;
        m_droppedHere = true;
    }
    setSelection(at, at);
    insertText(text);
    event->acceptProposedAction();
    setFocus();
}
