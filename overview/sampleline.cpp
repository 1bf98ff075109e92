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

void SampleLine::paintEvent(QPaintEvent *)
{
    if (m_run.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    // Centred in its row and clipped at the right, as the label would show it.
    const qreal top = area.top() + (area.height() - (m_ascent + m_descent)) / 2;
    painter.drawGlyphRun(QPointF(area.left(), top + m_ascent), m_run);
}
