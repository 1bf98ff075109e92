#include "output/hitdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTreeWidgetItem>

namespace {
constexpr int kNear = 60;        // a hit ending within this many characters shows from the start
constexpr int kContext = 24;     // characters shown before a hit further on
constexpr int kShown = 400;      // characters shown in all, at most
const QString kElided = QStringLiteral("\u2026");
} // namespace

void HitDelegate::setHit(QTreeWidgetItem *item, int line, const QString &text, int start, int length)
{
    const QString number = QString::number(line) + QStringLiteral(": ");
    // A hit near the line's start shows with the whole start; one further on with a little
    // of what comes before it.
    const int from = start + length > kNear ? start - kContext : 0;
    QString shown = text.mid(from, std::max(kShown, start - from + length + kContext));
    if (from + shown.size() < text.size())
        shown += kElided;
    const QString lead = from > 0 ? kElided : QString();
    item->setText(0, number + lead + shown);
    item->setData(0, kStartRole, int(number.size() + lead.size()) + start - from);
    item->setData(0, kLengthRole, length);
    item->setData(0, kLineTextRole, text);
    item->setData(0, Qt::AccessibleTextRole, number + text);
}

QString HitDelegate::lineText(const QTreeWidgetItem *item)
{
    return item->data(0, kLineTextRole).toString();
}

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
