/*
 * Loads a font into the engine's face and draws sample lines with it, skipping samples that are
 * already out of date.
 */
#include "overview/previewengine.h"

#include "ui/memberface.h"

PreviewEngine::PreviewEngine(std::shared_ptr<const std::atomic<int>> latest) : m_latest(std::move(latest))
{
}

void PreviewEngine::load(const QString &path, const QString &memberOffset)
{
    m_face.load(MemberFace::read(path, memberOffset));
    emit loaded(m_face.isValid() ? m_face.familyName() : QString());
}

void PreviewEngine::draw(int sample, const QString &text, const SampleLine::Request &request)
{
    // For example, with the latest number at 5, a queued draw for sample 3 returns before any
    // shaping, while sample 5 draws.
    if (sample < m_latest->load())
        return; // typed over already
    emit drawn(sample, request.pixelSize, SampleLine::draw(m_face, text, request));
}
