#pragma once
#include <QByteArray>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <memory>

struct hb_face_t;

// A font file's face for the preview, drawn without registering the file with the desktop's
// font database: registering (and unregistering) a font makes every window of the program look
// its fonts up again. HarfBuzz shapes the sample (ligatures, marks, joining scripts) and Qt's
// font engine draws the glyphs it chose.
class SampleFace
{
public:
    SampleFace() = default;
    // Loads the face of a font file's data (for a collection, the member's standalone font);
    // false when the font engine cannot read it.
    bool load(const QByteArray &data);
    bool isValid() const { return m_raw.isValid() && m_face; }
    // The family the face's name table gives.
    QString familyName() const { return m_raw.familyName(); }

    // `text` shaped at `pixelSize`: the glyphs the font chooses, placed on a baseline at y = 0
    // from x = 0. Characters the font lacks take its missing-glyph box.
    QGlyphRun shape(const QString &text, int pixelSize) const;

private:
    QByteArray m_data;
    QRawFont m_raw;
    // The face at each size asked for: a new size is a new font engine, set up through the
    // desktop's font configuration, and the sample is shaped again whenever it changes.
    mutable QHash<int, QRawFont> m_sized;
    std::shared_ptr<hb_face_t> m_face;
};
