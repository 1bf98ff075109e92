// The comparison's selection, keys, mouse, copying and finding.
#include "output/compareaccessible.h"
#include "output/compareview.h"
#include "output/textsearch.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

const CompareView::SideIndex &CompareView::sideIndex(int side) const
{
    SideIndex &index = m_index[side];
    if (!m_indexed[side]) {
        // Built the first time a side is selected, searched or read, not for every comparison.
        const ReportDiff::Lines &lines = side == 0 ? m_result->left : m_result->right;
        index.starts.clear();
        index.rows.assign(size_t(lines.size()), 0);
        qsizetype start = 0;
        for (int i = 0; i < lines.size(); ++i) {
            index.starts.push_back(start);
            start += lines.at(i).size() + 1;
        }
        index.text.reserve(std::max<qsizetype>(0, start - 1));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                index.text += QLatin1Char('\n');
            index.text += lines.at(i);
        }
        for (int row = 0; row < m_result->rows.size(); ++row) {
            const int line = side == 0 ? m_result->rows.at(row).left : m_result->rows.at(row).right;
            if (line >= 0)
                index.rows[size_t(line)] = row;
        }
        m_indexed[side] = true;
    }
    return index;
}

const QString &CompareView::sideText(int side) const
{
    static const QString none;
    return m_result ? sideIndex(side).text : none;
}

int CompareView::lineAt(int side, qsizetype offset) const
{
    const std::vector<qsizetype> &starts = sideIndex(side).starts;
    const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
    return std::max(0, int(it - starts.begin()) - 1);
}

QString CompareView::selectedText() const
{
    return m_result ? sideText(m_side).mid(selectionStart(), selectionEnd() - selectionStart()) : QString();
}

void CompareView::select(int side, qsizetype anchor, qsizetype position)
{
    if (!m_result)
        return;
    const qsizetype size = sideText(side).size();
    m_side = side;
    m_anchor = std::clamp<qsizetype>(anchor, 0, size);
    m_caret = std::clamp<qsizetype>(position, 0, size);
    ensureVisible(side, m_caret);
    viewport()->update();
    announceCaret(m_sideObjects[side], m_caret, selectionStart(), selectionEnd());
}

void CompareView::ensureVisible(int side, qsizetype offset)
{
    const SideIndex &index = sideIndex(side);
    if (index.rows.empty())
        return;
    const int line = lineAt(side, offset);
    const int row = index.rows[size_t(line)];
    QScrollBar *bar = verticalScrollBar();
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + visibleRowCount())
        bar->setValue(row - visibleRowCount() + 1);
    // The caret's column in view too, for long lines.
    const QStringView text = (side == 0 ? m_result->left : m_result->right).at(line);
    const int x = int(textX(text, int(offset - index.starts[size_t(line)])));
    const int width = std::max(1, halfWidth() - gutterWidth() - 2 * 4);
    QScrollBar *across = horizontalScrollBar();
    if (x < across->value() || x > across->value() + width)
        across->setValue(std::max(0, x - width / 2));
}

void CompareView::copy()
{
    if (selectionStart() != selectionEnd())
        QApplication::clipboard()->setText(selectedText());
}

void CompareView::selectAll()
{
    if (!m_result)
        return;
    m_anchor = 0;
    m_caret = sideText(m_side).size();
    viewport()->update();
    announceCaret(m_sideObjects[m_side], m_caret, 0, m_caret);
}

bool CompareView::find(const QString &needle, bool backward)
{
    if (!m_result || needle.isEmpty())
        return false;
    // On along the selection's side, then through the other side, then around to the start.
    const qsizetype here = TextSearch::next(sideText(m_side), needle, selectionStart(), selectionEnd(), backward);
    const bool wrapped = backward ? here >= selectionStart() : here < selectionEnd();
    if (here >= 0 && !wrapped) {
        select(m_side, here, here + needle.size());
        return true;
    }
    const int other = 1 - m_side;
    const QString &text = sideText(other);
    const qsizetype there = backward ? TextSearch::backward(text, needle, 0, text.size())
                                     : TextSearch::forward(text, needle, 0, text.size());
    if (there >= 0) {
        select(other, there, there + needle.size());
        return true;
    }
    if (here < 0)
        return false;
    select(m_side, here, here + needle.size());
    return true;
}

std::pair<int, qsizetype> CompareView::offsetAt(const QPoint &point) const
{
    const int side = point.x() < halfWidth() ? 0 : 1;
    if (!m_result || m_result->rows.isEmpty())
        return {side, 0};
    const SideIndex &index = sideIndex(side);
    int row = std::clamp(firstVisibleRow() + point.y() / rowHeight(), 0, int(m_result->rows.size()) - 1);
    // A row with no line on this side stands for the start of the next line that side has.
    for (; row < m_result->rows.size(); ++row) {
        const ReportDiff::Row &r = m_result->rows.at(row);
        const int line = side == 0 ? r.left : r.right;
        if (line < 0)
            continue;
        const QStringView text = (side == 0 ? m_result->left : m_result->right).at(line);
        const int left = (side == 0 ? 0 : halfWidth() + 2) + gutterWidth() + 4;
        return {side, index.starts[size_t(line)] + columnAt(text, point.x() - left + horizontalScrollBar()->value())};
    }
    return {side, index.text.size()};
}

int CompareView::columnAt(QStringView line, qreal x) const
{
    if (x <= 0)
        return 0;
    if (line.size() > 1000)
        return int(std::min<qreal>(line.size(), std::round(x / m_charWidth)));
    const QFontMetricsF metrics(viewport()->font());
    qreal at = 0;
    for (int i = 0; i < line.size(); ++i) {
        const qreal w = metrics.horizontalAdvance(line.at(i));
        if (x < at + w / 2)
            return i;
        at += w;
    }
    return int(line.size());
}

void CompareView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const auto [side, offset] = offsetAt(event->position().toPoint());
    const bool extend = event->modifiers() & Qt::ShiftModifier && side == m_side;
    select(side, extend ? m_anchor : offset, offset);
}

void CompareView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    QPoint point = event->position().toPoint();
    // A drag stays on the side it started on.
    const int middle = halfWidth();
    point.setX(m_side == 0 ? std::min(point.x(), middle - 1) : std::max(point.x(), middle + 2));
    select(m_side, m_anchor, offsetAt(point).second);
}

void CompareView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const auto [side, offset] = offsetAt(event->position().toPoint());
    const QString &text = sideText(side);
    const auto word = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    qsizetype start = offset, end = offset;
    while (start > 0 && word(text.at(start - 1)))
        --start;
    while (end < text.size() && word(text.at(end)))
        ++end;
    select(side, start, end);
}

void CompareView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *down = verticalScrollBar();
    QScrollBar *across = horizontalScrollBar();
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::SelectAll))
        selectAll();
    else if (event->key() == Qt::Key_Home)
        down->setValue(down->minimum());
    else if (event->key() == Qt::Key_End)
        down->setValue(down->maximum());
    else if (event->key() == Qt::Key_PageUp)
        down->triggerAction(QAbstractSlider::SliderPageStepSub);
    else if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Space)
        down->triggerAction(QAbstractSlider::SliderPageStepAdd);
    else if (event->key() == Qt::Key_Up)
        down->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (event->key() == Qt::Key_Down)
        down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (event->key() == Qt::Key_Left)
        across->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (event->key() == Qt::Key_Right)
        across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else
        return QAbstractScrollArea::keyPressEvent(event);
    event->accept();
}

bool CompareView::event(QEvent *event)
{
    // The selection shows only in the active window (see myTextArea::event).
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        viewport()->update();
    return QAbstractScrollArea::event(event);
}
