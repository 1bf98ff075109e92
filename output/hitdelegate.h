#pragma once
#include <QStyledItemDelegate>

class QTreeWidgetItem;

// Paints a row of text with one stretch of it marked, as a find marks a hit: the stretch
// comes from the item's data (start and length, in characters).
class HitDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kStartRole = Qt::UserRole;
    static constexpr int kLengthRole = Qt::UserRole + 1;
    static constexpr int kLineTextRole = Qt::UserRole + 10; // the whole line, for copying

    // Shows the hit at `start` (`length` characters) of line `line` (from 1) on `item`: the
    // line number, then the line from a little before the hit, so that a hit far along a long
    // line is in view; a screen reader reads the line whole.
    static void setHit(QTreeWidgetItem *item, int line, const QString &text, int start, int length);
    // The hit's whole line, as the report has it.
    static QString lineText(const QTreeWidgetItem *item);

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
