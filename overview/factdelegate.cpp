#include "overview/factdelegate.h"

#include <QApplication>
#include <QPainter>

QString FactDelegate::shownText(const QString &text, const QFontMetrics &metrics, int width)
{
    // A licence shown on one line runs to thousands of characters: only as many as could ever
    // fit are laid out.
    const qsizetype room = 4 * width / qMax(1, metrics.averageCharWidth()) + 16;
    const bool cut = text.size() > room;
    const QString kept = cut ? text.left(room) : text;
    if (!cut && metrics.horizontalAdvance(kept) <= width)
        return kept;
    const QString elided = metrics.elidedText(kept, Qt::ElideRight, width);
    return elided == kept ? kept + QChar(0x2026) : elided;
}

void FactDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QWidget *widget = item.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The selection and hover ground as the style draws it.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);

    const bool enabled = item.state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = !enabled ? QPalette::Disabled
        : (item.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
    const bool selected = item.state & QStyle::State_Selected;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = item.rect.adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(item.font);
    const QString text = shownText(item.text, metrics, area.width());
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    painter->restore();

    if (item.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(item);
        focus.rect = item.rect;
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = item.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}
