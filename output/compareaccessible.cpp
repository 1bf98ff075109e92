/*
 * Presents a side-by-side comparison to screen readers as a grouping with two read-only text
 * children, one for each side. A factory maps the class names CompareView and CompareSide to their
 * accessible wrappers, and it is installed once, the first time a view creates its side objects.
 * Each CompareSide answers the text interface by forwarding to its view with its own side index,
 * so its text, caret, selection and geometry all come from the view's state.
 */
#include "output/compareaccessible.h"

#include "output/compareview.h"

#include <QLabel>
#include <QScrollBar>

namespace {
// Qt calls installed factories with an object's class name. Returning nullptr leaves every other
// class to other factories or to the default handling. The static_cast relies on the name matching
// the object's real class.
QAccessibleInterface *compareFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CompareView"))
        return new CompareViewAccessible(static_cast<CompareView *>(object));
    if (className == QLatin1String("CompareSide"))
        return new CompareSideAccessible(static_cast<CompareSide *>(object));
    return nullptr;
}
} // namespace

// Parented to the view, so the Qt object tree deletes both side objects along with it.
CompareSide::CompareSide(CompareView *view, int side) : QObject(view), m_view(view), m_side(side)
{
}

const QString &CompareSide::sourceText() const
{
    return m_view->sideText(m_side);
}

qsizetype CompareSide::sourceCaret() const
{
    // Only one side holds the view's selection at a time. The other side reports caret and anchor
    // 0, which reads as an empty selection at its start.
    return m_view->selectionSide() == m_side ? m_view->caret() : 0;
}

qsizetype CompareSide::sourceAnchor() const
{
    return m_view->selectionSide() == m_side ? m_view->anchor() : 0;
}

void CompareSide::sourceSelect(qsizetype anchor, qsizetype position)
{
    m_view->select(m_side, anchor, position);
}

QRect CompareSide::sourceCharacterRect(qsizetype offset) const
{
    return m_view->characterRect(m_side, offset);
}

qsizetype CompareSide::sourceOffsetAt(const QPoint &global) const
{
    // The view returns -1 for a point outside the viewport or on the other side, so each side
    // answers only for its own half.
    return m_view->offsetAtGlobal(m_side, global);
}

CompareSideAccessible::CompareSideAccessible(CompareSide *side)
    : QAccessibleObject(side), AccessibleText(side), m_sideObject(side)
{
}

void *CompareSideAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the text interface is offered; any other interface type gets nullptr.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return nullptr;
}

QAccessibleInterface *CompareSideAccessible::parent() const
{
    // Looked up through the factory, so this parent is the CompareViewAccessible whose child()
    // returns this side.
    return QAccessible::queryAccessibleInterface(m_sideObject->view());
}

QString CompareSideAccessible::text(QAccessible::Text t) const
{
    // Named after the report it shows, as the header above it.
    if (t != QAccessible::Name)
        return {};
    CompareView *view = m_sideObject->view();
    return (m_sideObject->side() == 0 ? view->leftHeader() : view->rightHeader())->text();
}

QRect CompareSideAccessible::rect() const
{
    const QWidget *viewport = m_sideObject->view()->viewport();
    // Half the viewport in global coordinates; with an odd width the right side takes the extra
    // pixel. For example, width 801 gives the left side 400 pixels and the right side 401 pixels
    // starting at 400.
    const int half = viewport->width() / 2;
    const QRect area = m_sideObject->side() == 0 ? QRect(0, 0, half, viewport->height())
                                                 : QRect(half, 0, viewport->width() - half, viewport->height());
    return QRect(viewport->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::State CompareSideAccessible::state() const
{
    QAccessible::State state;
    CompareView *view = m_sideObject->view();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    // While the view has focus, only the side holding the selection reads as focused.
    state.focused = view->hasFocus() && view->selectionSide() == m_sideObject->side();
    state.invisible = !view->isVisible();
    return state;
}

CompareViewAccessible::CompareViewAccessible(CompareView *view) : QAccessibleWidget(view, QAccessible::Grouping)
{
}

CompareView *CompareViewAccessible::view() const
{
    return static_cast<CompareView *>(widget());
}

QAccessibleInterface *CompareViewAccessible::child(int index) const
{
    // Only indices 0 and 1 exist, matching childCount() of 2.
    if (index < 0 || index > 1)
        return nullptr;
    return QAccessible::queryAccessibleInterface(view()->sideObject(index));
}

int CompareViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int side : {0, 1}) {
        // Compares the wrapped QObject, so any interface over a side object matches; a null or
        // foreign child gives -1.
        if (child && child->object() == view()->sideObject(side))
            return side;
    }
    return -1;
}

QAccessibleInterface *CompareViewAccessible::focusChild() const
{
    return view()->hasFocus() ? child(view()->selectionSide()) : nullptr;
}

void CompareView::createSideObjects()
{
    // The static initialiser runs once per process, on the first view constructed, so later views
    // do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(compareFactory);
        return true;
    }();
    Q_UNUSED(installed);
    for (int side : {0, 1})
        m_sideObjects[side] = new CompareSide(this, side);
}

QObject *CompareView::sideObject(int side) const
{
    return m_sideObjects[side];
}

CompareView::~CompareView() = default;

QRect CompareView::characterRect(int side, qsizetype offset) const
{
    // Returns an empty rect when there is no comparison or the offset lies outside the side's
    // text.
    if (!m_result || offset < 0 || offset >= sideText(side).size())
        return {};
    const int line = lineAt(side, offset);
    const SideIndex &index = sideIndex(side);
    const QStringView text = (side == 0 ? m_result->left : m_result->right).at(line);
    // The column is the offset less the start of its line; for example, offset 105 on a line
    // starting at 100 is column 5.
    const int column = int(offset - index.starts[size_t(line)]);
    // The text's left edge is the side's start (0, or half the width plus the 2-pixel separator),
    // then the gutter and the 4-pixel pad, less the horizontal scroll. These are the same steps
    // the painting takes.
    const int left = (side == 0 ? 0 : halfWidth() + 2) + gutterWidth() + 4 - horizontalScrollBar()->value();
    const int x1 = left + int(textX(text, column));
    const int x2 = left + int(textX(text, column + 1));
    // The line's row, counted from the first visible row. For example, row 40 with row 30 at the
    // top and rows 16 high gives y 160.
    const int y = (index.rows[size_t(line)] - firstVisibleRow()) * rowHeight();
    // The width is at least 1, so a character of zero advance still has a box.
    return QRect(viewport()->mapToGlobal(QPoint(x1, y)), QSize(std::max(1, x2 - x1), rowHeight()));
}

qsizetype CompareView::offsetAtGlobal(int side, const QPoint &global) const
{
    const QPoint point = viewport()->mapFromGlobal(global);
    const auto [at, offset] = offsetAt(point);
    return viewport()->rect().contains(point) && at == side ? offset : -1;
}
