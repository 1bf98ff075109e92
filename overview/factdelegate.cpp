#include "overview/factdelegate.h"

#include <QApplication>
#include <QPainter>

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
    // A licence shown on one line runs to thousands of characters: only as many as could ever
    // fit are laid out.
    const qsizetype room = 4 * area.width() / qMax(1, metrics.averageCharWidth()) + 16;
    const bool cut = item.text.size() > room;
    QString text = cut ? item.text.left(room) : item.text;
    if (cut || metrics.horizontalAdvance(text) > area.width()) {
        const QString elided = metrics.elidedText(text, Qt::ElideRight, area.width());
        text = elided == text ? text + QChar(0x2026) : elided;
    }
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
