#include "output/hitdelegate.h"

#include <QApplication>
#include <QPainter>

void HitDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant start = index.data(kStartRole);
    const int length = index.data(kLengthRole).toInt();
    if (!start.isValid() || length <= 0)
        return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QFontMetrics metrics(opt.font);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QString text = opt.text;
    const int x = textRect.left() + margin + metrics.horizontalAdvance(text.left(start.toInt()));
    const int w = metrics.horizontalAdvance(text.mid(start.toInt(), length));
    const QRect mark(x, textRect.top() + 1, w, textRect.height() - 2);
    painter->save();
    QColor colour = option.palette.color(QPalette::Highlight);
    colour.setAlpha(90);
    painter->fillRect(mark.intersected(textRect), colour);
    painter->restore();
}
