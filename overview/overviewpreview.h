#pragma once
#include "overview/sampleline.h"

#include <QVector>
#include <QWidget>

#include <atomic>
#include <memory>

class PreviewEngine;
class QLabel;
class QLineEdit;

// The font drawn by the desktop's font engine from the file itself: an editable sample line in
// a waterfall of sizes. Nothing else in the Overview depends on it. The engine reads and draws
// on a thread of its own, so that the window goes on while it does.
class OverviewPreview : public QWidget
{
    Q_OBJECT
public:
    explicit OverviewPreview(QWidget *parent = nullptr);
    ~OverviewPreview() override;

    // The sizes of the waterfall, in logical pixels.
    static const QVector<int> &sizes();
    // Loads `path` (for a collection, the member at `memberOffset`: its tables are copied out of
    // a file of many megabytes) and draws the sample with its face; a font the engine cannot
    // load says so in its place.
    void load(const QString &path, const QString &memberOffset = QString());
    bool isLoaded() const { return !m_family.isEmpty(); }
    // Whether the face asked for is in (or its place says it cannot be), and every line asked
    // for is drawn.
    bool isSettled() const { return !m_reading && m_pending == 0; }
    QString family() const { return m_family; }

    // Shows `text` as the sample, unless the user has typed one.
    void suggestSample(const QString &text);
    QString sample() const;
    QLineEdit *sampleEdit() const { return m_edit; }
    SampleLine *line(int index) const { return m_lines.value(index); }
    QLabel *message() const { return m_message; }

private:
    void showSample(const QString &text);
    void askDrawing(SampleLine *line);
    void faceLoaded(const QString &family);
    void lineDrawn(int sample, int pixelSize, const SampleLine::Drawing &drawing);

    QLineEdit *m_edit = nullptr;
    QLabel *m_message = nullptr;
    QVector<SampleLine *> m_lines;
    PreviewEngine *m_engine = nullptr;
    // The sample's number, counted up with each new one; the engine reads it.
    std::shared_ptr<std::atomic<int>> m_sample = std::make_shared<std::atomic<int>>(0);
    int m_pending = 0; // lines asked for and not yet drawn, of this sample
    QString m_family;
    bool m_edited = false;
    bool m_reading = false;
};
