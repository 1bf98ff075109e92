#pragma once
#include <QColor>
#include <QImage>
#include <QLabel>

class SampleFace;

// One line of the waterfall: the sample drawn in the font at one size. It keeps the text as a
// label does, so that a screen reader reads it, and shows the glyphs drawn for it off the
// window's thread (see OverviewPreview): the font engine draws glyphs new to it slowly.
class SampleLine : public QLabel
{
    Q_OBJECT
public:
    // What a drawing for a line takes: its size, the width it shows, the screen's scale and the
    // line's colours.
    struct Request {
        int pixelSize = 0;
        qreal width = 1;
        qreal ratio = 1;
        QColor ground;
        QColor ink;
    };
    // The glyphs drawn once, on the line's ground, and what placing them takes.
    struct Drawing {
        QImage image;      // null: nothing to draw
        qreal ascent = 0;
        qreal descent = 0;
        qreal advance = 0; // the whole sample's width, shown or not
        QColor ground;
        QColor ink;
    };

    SampleLine(int pixelSize, QWidget *parent = nullptr);

    // `text` shaped by `face` and drawn as `request` asks, only as wide as the line shows it;
    // any thread may call it with a face of its own.
    static Drawing draw(const SampleFace &face, const QString &text, const Request &request);

    int pixelSize() const { return m_pixelSize; }
    // Shows `text` (for a screen reader at once); its glyphs follow with setDrawing(). Unless
    // `drawingAsked`, the line asks for them when it is first painted.
    void setSample(const QString &text, bool drawingAsked = false);
    // The glyphs of the sample, drawn for request().
    void setDrawing(const Drawing &drawing);
    // What a drawing for the line as it is now takes.
    Request request() const;
    // Whether the glyphs shown are the sample's, drawn for the line as it is now.
    bool isDrawnForNow() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The line is painted without a drawing that fits: a new sample, a new width, another
    // screen's scale or palette. Asked once until the next drawing comes.
    void drawingWanted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pixelSize;
    Drawing m_drawing;
    bool m_stale = false; // the drawing is of an earlier sample
    bool m_asked = false;
};
