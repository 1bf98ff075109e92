#include "overview/sampleface.h"

#include <hb.h>

#include <QPointF>
#include <QRectF>
#include <QVector>

bool SampleFace::load(const QByteArray &data)
{
    m_data = data;
    m_raw = QRawFont(m_data, 12, QFont::PreferNoHinting);
    m_sized.clear();
    m_face.reset();
    if (!m_raw.isValid())
        return false;
    // The blob reads the bytes in place: this object keeps them for the face's life.
    hb_blob_t *blob = hb_blob_create(m_data.constData(), uint(m_data.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    m_face.reset(hb_face_create(blob, 0), hb_face_destroy);
    hb_blob_destroy(blob);
    return true;
}

QGlyphRun SampleFace::shape(const QString &text, int pixelSize) const
{
    QGlyphRun run;
    if (!isValid() || text.isEmpty())
        return run;
    auto sized = m_sized.find(pixelSize);
    if (sized == m_sized.end()) {
        sized = m_sized.insert(pixelSize, m_raw);
        sized->setPixelSize(pixelSize);
    }
    const QRawFont &raw = *sized;
    // HarfBuzz works in 26.6 fixed point at this scale: positions come back in 1/64 pixel.
    hb_font_t *font = hb_font_create(m_face.get());
    hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
    hb_buffer_t *buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
    QVector<quint32> glyphs(count);
    QVector<QPointF> points(count);
    qreal x = 0;
    qreal y = 0;
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i] = infos[i].codepoint;
        points[i] = QPointF(x + positions[i].x_offset / 64.0, y - positions[i].y_offset / 64.0);
        x += positions[i].x_advance / 64.0;
        y -= positions[i].y_advance / 64.0;
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(points);
    // The run's extent from its advances: left to itself, the run would load every glyph's
    // outline to measure it.
    run.setBoundingRect(QRectF(0, -raw.ascent(), x, raw.ascent() + raw.descent()));
    return run;
}
