#include "overview/sampleline.h"

#include "overview/sampleface.h"

#include <QPainter>

#include <cmath>

SampleLine::SampleLine(int pixelSize, QWidget *parent) : QLabel(parent), m_pixelSize(pixelSize)
{
    setTextFormat(Qt::PlainText);
}

void SampleLine::setSample(const SampleFace *face, const QString &text)
{
    m_run = face ? face->shape(text, m_pixelSize) : QGlyphRun();
    m_ascent = m_run.rawFont().isValid() ? m_run.rawFont().ascent() : 0;
    m_descent = m_run.rawFont().isValid() ? m_run.rawFont().descent() : 0;
    setText(text); // what a screen reader reads; the glyphs are painted below
    renderEarly();
    updateGeometry();
    update();
}

QSize SampleLine::sizeHint() const
{
    // The sample's own extent: the label's text in its own font would measure another face.
    const QMargins margins = contentsMargins();
    // A line and a half of its size holds most fonts: the waterfall keeps its layout when the
    // font comes in, and only a taller face makes room for itself.
    const int height = int(std::ceil(std::max<qreal>(m_pixelSize * 1.5, m_ascent + m_descent)));
    return {int(std::ceil(m_run.isEmpty() ? 0 : m_run.boundingRect().right())) + margins.left() + margins.right(),
            height + 2 + margins.top() + margins.bottom()};
}

QSize SampleLine::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

qreal SampleLine::shownWidth() const
{
    // Laid out, the line's own width; before its window first shows, the window's.
    const int room = testAttribute(Qt::WA_LaidOut) ? contentsRect().width() : window()->width();
    return std::min<qreal>(m_run.boundingRect().right(), std::max(room, 1));
}

void SampleLine::renderEarly()
{
    // Sizes the engine keeps glyph images for are drawn now, while the window waits for its
    // facts; it draws larger ones as outlines, slowly, so those wait for their first paint
    // (the largest line is below the waterfall's fold when a window opens).
    if (m_pixelSize < kOutlinedFrom)
        render();
    else
        m_rendered = QImage();
}

void SampleLine::render()
{
    m_rendered = QImage();
    if (m_run.isEmpty())
        return;
    // Only as wide as the line is shown: glyphs past the window's edge are never seen, and
    // the engine draws the largest sizes as outlines, at a cost that grows with the width.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(int(std::ceil(shownWidth() * ratio)), int(std::ceil((m_ascent + m_descent) * ratio)) + 1);
    m_rendered = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_rendered.setDevicePixelRatio(ratio);
    // On the line's own ground, so that the engine smooths the glyphs as it would on screen.
    m_ground = palette().color(backgroundRole());
    m_ink = palette().color(foregroundRole());
    m_rendered.fill(m_ground);
    QPainter painter(&m_rendered);
    painter.setPen(m_ink);
    painter.drawGlyphRun(QPointF(0, m_ascent), m_run);
}

bool SampleLine::renderedForNow() const
{
    // Drawn for this screen's scale, this width and the palette now (the desktop's dark one
    // may have come in since).
    return !m_rendered.isNull() && m_rendered.devicePixelRatio() == devicePixelRatioF()
        && m_rendered.deviceIndependentSize().width() >= std::floor(shownWidth())
        && m_ground == palette().color(backgroundRole()) && m_ink == palette().color(foregroundRole());
}

void SampleLine::paintEvent(QPaintEvent *)
{
    if (m_run.isEmpty())
        return;
    if (!renderedForNow())
        render();
    QPainter painter(this);
    const QRect area = contentsRect();
    // Centred in its row and clipped at the right, as the label would show it.
    const qreal top = area.top() + (area.height() - (m_ascent + m_descent)) / 2;
    painter.setClipRect(area);
    painter.drawImage(QPointF(area.left(), top), m_rendered);
}
