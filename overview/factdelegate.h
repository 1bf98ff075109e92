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

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // `text` as a cell `width` pixels wide shows it: whole when it fits, else cut with an
    // ellipsis at the end. `pitch` as fixedPitch() gives it.
    static QString shownText(const QString &text, const QFontMetrics &metrics, int width, qreal pitch = 0);
    // How wide `text` is drawn, in pixels. `pitch` is a fixed-pitch font's advance (0 for any
    // other font): printable ASCII in it is as wide as its length, and needs no shaping.
    static int textWidth(const QString &text, const QFontMetrics &metrics, qreal pitch);
    // The advance of every ASCII character of a fixed-pitch `font`; 0 for any other font.
    static qreal fixedPitch(const QFont &font);

    // fixedPitch() of `font`, worked out once per font and delegate.
    qreal pitchOf(const QFont &font) const;

private:
    mutable QList<QPair<QFont, qreal>> m_pitches;
    mutable QFont m_heightFont; // the font m_rowHeight was measured in
    mutable int m_rowHeight = 0;
};
