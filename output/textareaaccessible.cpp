// The result text as a screen reader reads it: Qt's text interfaces over the view's text,
// caret and selection.
#include "output/textarea.h"

#include <QScrollBar>

namespace {
// Qt offers each object's class name to this factory; any other class gets nullptr.
QAccessibleInterface *textAreaFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("myTextArea")) {
        auto *area = static_cast<myTextArea *>(object);
        // The third argument marks the interface editable, since isReadOnly returns false.
        return new TextWidgetAccessible(area, area, !area->isReadOnly());
    }
    return nullptr;
}
} // namespace

void myTextArea::installAccessibility()
{
    // A function-local static runs its initializer once, so the factory is installed only once
    // however many areas are built.
    static const bool installed = [] {
        QAccessible::installFactory(textAreaFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QRect myTextArea::sourceCharacterRect(qsizetype offset) const
{
    // An offset at the text's end or beyond has no character and gets an empty rect.
    if (offset < 0 || offset >= text().size())
        return {};
    const LineIndex &lines = m_buffer.lines();
    const int row = lines.rowOf(text(), offset);
    const auto [start, end] = lines.rowRange(text(), row);
    const QStringView cells = QStringView(text()).mid(start, end - start);
    const int column = TextCells::columnOf(cells, offset - start);
    // A character takes at least one cell, and a wide one takes two.
    const int width = std::max(1, TextCells::columnOf(cells, offset - start + 1) - column);
    const QRect area(int(kMarginX + column * m_cell), kMarginY + row * m_rowHeight - verticalScrollBar()->value(),
                     int(width * m_cell), m_rowHeight);
    return QRect(viewport()->mapToGlobal(area.topLeft()), area.size());
}

qsizetype myTextArea::sourceOffsetAt(const QPoint &global) const
{
    const QPoint point = viewport()->mapFromGlobal(global);
    // Points outside the viewport give -1.
    return viewport()->rect().contains(point) ? positionAt(point) : -1;
}

bool myTextArea::sourceReplace(qsizetype start, qsizetype end, const QString &with)
{
    if (isReadOnly())
        return false;
    // setSelection clamps the range before insertText replaces it as one edit.
    setSelection(start, end);
    insertText(with);
    return true;
}
