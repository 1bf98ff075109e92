#include "overview/sampleline.h"

#include "overview/sampleface.h"

#include <QPainter>

#include <cmath>

SampleLine::SampleLine(int pixelSize, QWidget *parent) : QLabel(parent), m_pixelSize(pixelSize)
{
    setTextFormat(Qt::PlainText);
}

SampleLine::Drawing SampleLine::draw(const SampleFace &face, const QString &text, const Request &request)
{
    Drawing drawing;
    drawing.ground = request.ground;
    drawing.ink = request.ink;
    const QGlyphRun run = face.shape(text, request.pixelSize);
    if (run.isEmpty())
        return drawing;
    drawing.ascent = run.rawFont().ascent();
    drawing.descent = run.rawFont().descent();
    drawing.advance = run.boundingRect().right();
    // Only as wide as the line is shown: glyphs past the window's edge are never seen, and the
    // engine draws the largest sizes as outlines, at a cost that grows with the width.
    const qreal width = std::min(drawing.advance, std::max<qreal>(request.width, 1));
    const QSize pixels(int(std::ceil(width * request.ratio)),
                       int(std::ceil((drawing.ascent + drawing.descent) * request.ratio)) + 1);
    drawing.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    drawing.image.setDevicePixelRatio(request.ratio);
    // On the line's own ground, so that the engine smooths the glyphs as it would on screen.
    drawing.image.fill(request.ground);
    QPainter painter(&drawing.image);
    painter.setPen(request.ink);
    painter.drawGlyphRun(QPointF(0, drawing.ascent), run);
    return drawing;
}

void SampleLine::setSample(const QString &text, bool drawingAsked)
{
    setText(text); // what a screen reader reads; the glyphs are painted below
    m_stale = true;
    m_asked = drawingAsked;
    update();
}

void SampleLine::setDrawing(const Drawing &drawing)
{
    const bool resized = drawing.advance != m_drawing.advance
        || drawing.ascent + drawing.descent != m_drawing.ascent + m_drawing.descent;
    m_drawing = drawing;
    m_stale = false;
    m_asked = false;
    if (resized)
        updateGeometry();
    update();
}

SampleLine::Request SampleLine::request() const
{
    // Shown, the line's own width; before its window first shows, the window's (the layout may
    // have placed the line already, in a window not yet grown to its size).
    const int room = isVisible() ? contentsRect().width() : window()->width();
    return {m_pixelSize, qreal(std::max(room, 1)), devicePixelRatioF(), palette().color(backgroundRole()),
            palette().color(foregroundRole())};
}

bool SampleLine::isDrawnForNow() const
{
    if (text().isEmpty())
        return true; // nothing to draw
    if (m_stale)
        return false;
    const Request now = request();
    const QImage &image = m_drawing.image;
    return m_drawing.advance <= 0
        || (!image.isNull() && image.devicePixelRatio() == now.ratio
            && image.deviceIndependentSize().width() >= std::floor(std::min(m_drawing.advance, now.width))
            && m_drawing.ground == now.ground && m_drawing.ink == now.ink);
}

QSize SampleLine::sizeHint() const
{
    // The sample's own extent: the label's text in its own font would measure another face.
    const QMargins margins = contentsMargins();
    // A line and a half of its size holds most fonts: the waterfall keeps its layout when the
    // font comes in, and only a taller face makes room for itself.
    const int height = int(std::ceil(std::max<qreal>(m_pixelSize * 1.5, m_drawing.ascent + m_drawing.descent)));
    return {int(std::ceil(m_drawing.advance)) + margins.left() + margins.right(),
            height + 2 + margins.top() + margins.bottom()};
}

QSize SampleLine::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void SampleLine::paintEvent(QPaintEvent *)
{
    if (!m_asked && !isDrawnForNow()) {
        m_asked = true;
        emit drawingWanted();
    }
    if (m_drawing.image.isNull())
        return; // the last sample's glyphs stay until the new ones come: no blinking as one types
    QPainter painter(this);
    const QRect area = contentsRect();
    // Centred in its row and clipped at the right, as the label would show it.
    const qreal top = area.top() + (area.height() - (m_drawing.ascent + m_drawing.descent)) / 2;
    painter.setClipRect(area);
    painter.drawImage(QPointF(area.left(), top), m_drawing.image);
}
