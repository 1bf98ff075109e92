#pragma once
#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>

class SampleFace;

// One line of the waterfall: the sample drawn in the font at one size. It keeps the text as a
// label does, so that a screen reader reads it, and draws the glyphs the face chose for it.
class SampleLine : public QLabel
{
    Q_OBJECT
public:
    SampleLine(int pixelSize, QWidget *parent = nullptr);

    // Draws `text` in `face` (none: nothing is drawn); the face must outlive its use here.
    void setSample(const SampleFace *face, const QString &text);
    int pixelSize() const { return m_pixelSize; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal shownWidth() const;
    void renderEarly();
    void render();
    bool renderedForNow() const;

    // Qt's raster engine draws glyphs from this size up as outlines, not from its glyph cache.
    static constexpr int kOutlinedFrom = 64;
    int m_pixelSize;
    QGlyphRun m_run;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    // The glyphs drawn once, on the line's ground, when the sample is set: the font engine
    // draws glyphs new to it slowly at the larger sizes, and a paint then only copies them.
    QImage m_rendered;
    QColor m_ground;
    QColor m_ink;
};
