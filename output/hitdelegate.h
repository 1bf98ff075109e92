#pragma once
#include <QStyledItemDelegate>

// Paints a row of text with one stretch of it marked, as a find marks a hit: the stretch
// comes from the item's data (start and length, in characters).
class HitDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kStartRole = Qt::UserRole;
    static constexpr int kLengthRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
