#include "overview/overviewpreview.h"

#include "base/programthread.h"
#include "overview/overviewfacts.h"
#include "overview/overviewtexts.h"
#include "overview/previewengine.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Qt's raster engine draws glyphs from this size up as outlines, slowly: those lines are drawn
// when they first show (the largest is below the waterfall's fold when a window opens).
constexpr int kOutlinedFrom = 64;
} // namespace

OverviewPreview::OverviewPreview(QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(OverviewFacts::pangram(), this);
    m_edit->setObjectName(QStringLiteral("OverviewSample"));
    m_edit->setPlaceholderText(OverviewText::Sample_hint());
    m_edit->setAccessibleName(OverviewText::Sample_text());
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("OverviewPreviewMessage"));
    m_message->hide();
    auto *grid = new QGridLayout;
    for (int i = 0; i < sizes().size(); ++i) {
        auto *size = new QLabel(QStringLiteral("%1 px").arg(sizes().at(i)), this);
        size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *line = new SampleLine(sizes().at(i), this);
        line->setAccessibleName(QStringLiteral("%1 px").arg(sizes().at(i)));
        line->setMinimumWidth(0);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        connect(line, &SampleLine::drawingWanted, this, [this, line] { askDrawing(line); });
        grid->addWidget(size, i, 0);
        grid->addWidget(line, i, 1);
        m_lines.append(line);
    }
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(m_message);
    layout->addLayout(grid);
    layout->addStretch(1);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_edited = true;
        showSample(text);
    });

    m_engine = new PreviewEngine(m_sample);
    m_engine->moveToThread(ProgramThread::named(QStringLiteral("Preview")));
    connect(m_engine, &PreviewEngine::loaded, this, &OverviewPreview::faceLoaded);
    connect(m_engine, &PreviewEngine::drawn, this, &OverviewPreview::lineDrawn);
}

OverviewPreview::~OverviewPreview()
{
    // On its own thread, after what it is doing; nothing it says reaches this preview any more.
    m_engine->disconnect(this);
    m_engine->deleteLater();
}

const QVector<int> &OverviewPreview::sizes()
{
    static const QVector<int> list = {12, 18, 24, 36, 48, 72};
    return list;
}

void OverviewPreview::load(const QString &path, const QString &memberOffset)
{
    m_reading = true;
    PreviewEngine *engine = m_engine;
    QMetaObject::invokeMethod(engine, [engine, path, memberOffset] { engine->load(path, memberOffset); });
    // Drawn right after the face is read, without a turn through this thread in between.
    showSample(m_edit->text());
}

void OverviewPreview::faceLoaded(const QString &family)
{
    m_reading = false;
    m_family = family;
    m_message->setText(OverviewText::Cannot_load());
    m_message->setVisible(family.isEmpty());
    if (family.isEmpty()) {
        for (SampleLine *line : std::as_const(m_lines))
            line->setSample(QString()); // nothing drawn, nothing read out
    }
}

void OverviewPreview::suggestSample(const QString &text)
{
    if (m_edited || text.isEmpty() || text == m_edit->text())
        return; // the same sample again: no new drawing
    m_edit->setText(text);
    showSample(text);
}

QString OverviewPreview::sample() const
{
    return m_edit->text();
}

void OverviewPreview::showSample(const QString &text)
{
    ++*m_sample;
    m_pending = 0;
    for (SampleLine *line : std::as_const(m_lines)) {
        const bool now = line->pixelSize() < kOutlinedFrom && (m_reading || isLoaded());
        line->setSample(text, now);
        if (now)
            askDrawing(line);
    }
}

void OverviewPreview::askDrawing(SampleLine *line)
{
    if (!m_reading && !isLoaded())
        return; // no face to draw with
    ++m_pending;
    PreviewEngine *engine = m_engine;
    QMetaObject::invokeMethod(engine, [engine, sample = int(*m_sample), text = line->text(), request = line->request()] {
        engine->draw(sample, text, request);
    });
}

void OverviewPreview::lineDrawn(int sample, int pixelSize, const SampleLine::Drawing &drawing)
{
    if (sample != *m_sample)
        return; // of a sample typed over
    for (SampleLine *line : std::as_const(m_lines)) {
        if (line->pixelSize() == pixelSize)
            line->setDrawing(drawing);
    }
    --m_pending;
}
