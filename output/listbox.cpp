/*
 * A single-selection list whose delegate paints a stripe and a bottom hairline behind each
 * unselected row and fixes the row height at kRowHeight. Row items order by FinderCompare. The
 * colour helpers decide light or dark from the palette at each paint, so a palette change shows at
 * the next repaint.
 */
#include "output/listbox.h"

#include <QCollator>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kRowHeight = 21;

class StripeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // A selected row keeps the list's own highlight.
        if (!(option.state & QStyle::State_Selected)) {
            const bool dark = myListBox::isDark(option.palette); // read at every paint
            const QRect cell = option.rect;
            // Stripe first, then the hairline along the cell's bottom edge, then the base paint
            // draws the text on top.
            painter->fillRect(cell, myListBox::rowColour(index.row(), dark));
            painter->setPen(myListBox::lineColour(dark));
            painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width comes from the style; the height is always kRowHeight, in keeping with
        // setUniformItemSizes.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight);
    }
};

// Rows compare as file managers compare names, should the list ever be sorted.
class Row : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem &other) const override
    {
        return myListBox::FinderCompare(text(), other.text()) < 0;
    }
};

} // namespace

myListBox::myListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new StripeDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
}

int myListBox::FinderCompare(const QString &a, const QString &b)
{
    QLocale locale;
    // A C locale is replaced by US English before the collator is built.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const int order = collator.compare(a, b);
    // Folds the collator's result to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool myListBox::isDark(const QPalette &palette)
{
    // Dark when the window background is less light than its text, as with light text on a
    // near-black window.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor myListBox::rowColour(int row, bool dark)
{
    // Odd rows get a faint translucent white over the view; even rows get an opaque grey chosen by
    // appearance.
    if (row % 2 == 1)
        return QColor(255, 255, 255, 12);
    return dark ? QColor(22, 22, 22) : QColor(241, 242, 242);
}

QColor myListBox::lineColour(bool dark)
{
    return dark ? QColor(51, 51, 51) : QColor(213, 213, 213);
}
