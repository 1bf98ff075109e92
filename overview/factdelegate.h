#pragma once
#include <QStyledItemDelegate>

// Draws a fact's caption or value on one line, elided at the right when it does not fit.
// The style's own item drawing lays each cell's text out several times over to place and
// elide it; the Overview repaints its rows as every run ends, so its cells take the short way.
class FactDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // `text` as a cell `width` pixels wide shows it: whole when it fits, else cut with an
    // ellipsis at the end.
    static QString shownText(const QString &text, const QFontMetrics &metrics, int width);
};
