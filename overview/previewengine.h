#pragma once
#include "overview/sampleface.h"
#include "overview/sampleline.h"

#include <QObject>

#include <atomic>
#include <memory>

// The preview's font engine work, on a thread of its own: it reads the font (for a collection,
// the member's tables) and draws the sample with it there. The face never leaves that thread;
// the lines' drawings are images, handed over by queued signals.
class PreviewEngine : public QObject
{
    Q_OBJECT
public:
    // `latest` is the newest sample's number: drawings for older ones are not worth making.
    explicit PreviewEngine(std::shared_ptr<const std::atomic<int>> latest);

    // Both run on the engine's thread; call them by queued calls.
    void load(const QString &path, const QString &memberOffset);
    void draw(int sample, const QString &text, const SampleLine::Request &request);

signals:
    // The face's family, or nothing when the engine cannot load the font.
    void loaded(const QString &family);
    void drawn(int sample, int pixelSize, const SampleLine::Drawing &drawing);

private:
    std::shared_ptr<const std::atomic<int>> m_latest;
    SampleFace m_face;
};
