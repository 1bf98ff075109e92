#include "overview/factdelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

qreal FactDelegate::fixedPitch(const QFont &font)
{
    if (!QFontInfo(font).fixedPitch() || font.kerning())
        return 0;
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('M'));
    // A font that only claims a fixed pitch is measured like any other.
    return metrics.horizontalAdvance(QLatin1Char('i')) == advance ? advance : 0;
}

namespace {
bool isPrintableAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}
} // namespace

int FactDelegate::textWidth(const QString &text, const QFontMetrics &metrics, qreal pitch)
{
    if (pitch > 0 && isPrintableAscii(text))
        return qRound(pitch * text.size());
    return metrics.horizontalAdvance(text);
}

QString FactDelegate::shownText(const QString &text, const QFontMetrics &metrics, int width, qreal pitch)
{
    // A licence shown on one line runs to thousands of characters: only as many as could ever
    // fit are laid out.
    const qsizetype room = 4 * width / qMax(1, metrics.averageCharWidth()) + 16;
    const bool cut = text.size() > room;
    const QString kept = cut ? text.left(room) : text;
    if (!cut && textWidth(kept, metrics, pitch) <= width)
        return kept;
    if (pitch > 0 && isPrintableAscii(kept)) {
        // One cell a character: as many as fit beside the ellipsis, without laying them out.
        const qreal space = width - metrics.horizontalAdvance(QChar(0x2026));
        return kept.left(qMax<qsizetype>(0, qsizetype(space / pitch))) + QChar(0x2026);
    }
    const QString elided = metrics.elidedText(kept, Qt::ElideRight, width);
    return elided == kept ? kept + QChar(0x2026) : elided;
}

qreal FactDelegate::pitchOf(const QFont &font) const
{
    // The captions' and the sections' fonts take turns from row to row: each is asked once.
    for (const auto &[known, pitch] : std::as_const(m_pitches)) {
        if (known == font)
            return pitch;
    }
    m_pitches.append({font, fixedPitch(font)});
    return m_pitches.constLast().second;
}

QSize FactDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Every row is one line high: the style's measure of one row serves them all.
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    if (m_rowHeight <= 0 || option.font != m_heightFont) {
        // Measured on one character: the style would lay out the whole of a long value.
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        item.text = QStringLiteral("M");
        m_rowHeight = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget).height();
        m_heightFont = option.font;
    }
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1);
    const QString text = index.data(Qt::DisplayRole).toString();
    return {textWidth(text, QFontMetrics(option.font), pitchOf(option.font)) + margins, m_rowHeight};
}

void FactDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QWidget *widget = item.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The selection and hover ground as the style draws it; a plain cell has none, and asking
    // the style costs as much as drawing the cell's text.
    const bool plain = !(item.state & (QStyle::State_Selected | QStyle::State_MouseOver))
        && item.backgroundBrush.style() == Qt::NoBrush && !(item.features & QStyleOptionViewItem::Alternate);
    if (!plain)
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);

    const bool enabled = item.state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = !enabled ? QPalette::Disabled
        : (item.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
    const bool selected = item.state & QStyle::State_Selected;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = item.rect.adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(item.font);
    const qreal pitch = pitchOf(item.font);
    const QString text = shownText(item.text, metrics, area.width(), pitch);
    painter->save();
    // Printable ASCII in a fixed pitch needs no shaper: each character is its own glyph, one
    // cell wide. Anything else (marks, joining scripts) is shaped as usual.
    QFont font = item.font;
    if (pitch > 0 && isPrintableAscii(text))
        font.setStyleStrategy(QFont::PreferNoShaping);
    painter->setFont(font);
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // Drawn at its baseline, centred in the row: one line needs no layout of lines.
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    painter->drawText(QPoint(area.left(), baseline), text);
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
