#pragma once
#include "overview/sampleface.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class SampleLine;

// The font drawn by the desktop's font engine from the file itself: an editable sample line in
// a waterfall of sizes. Nothing else in the Overview depends on it.
class OverviewPreview : public QWidget
{
    Q_OBJECT
public:
    explicit OverviewPreview(QWidget *parent = nullptr);
    ~OverviewPreview() override;

    // The sizes of the waterfall, in logical pixels.
    static const QVector<int> &sizes();
    // Loads `path` (for a collection, the member at `memberOffset`) and shows its face; false
    // (and says so in its place) when the engine cannot load it.
    bool load(const QString &path, const QString &memberOffset = QString());
    // The same, reading the file on a worker thread: a collection member's tables are copied
    // out of a file of many megabytes. loaded() follows.
    void loadInBackground(const QString &path, const QString &memberOffset = QString());
    bool isLoaded() const { return !m_family.isEmpty(); }
    // Whether the face asked for is shown, or its place says it cannot be.
    bool isSettled() const { return !m_reading; }
    QString family() const { return m_family; }

    // Shows `text` as the sample, unless the user has typed one.
    void suggestSample(const QString &text);
    QString sample() const;
    QLineEdit *sampleEdit() const { return m_edit; }
    SampleLine *line(int index) const { return m_lines.value(index); }
    QLabel *message() const { return m_message; }

signals:
    // The face read by loadInBackground() is shown, or its place says it cannot be.
    void loaded();

private:
    bool showFace(const QByteArray &data);
    void showSample(const QString &text);

    QLineEdit *m_edit = nullptr;
    QLabel *m_message = nullptr;
    QVector<SampleLine *> m_lines;
    SampleFace m_face;
    QString m_family;
    bool m_edited = false;
    bool m_reading = false;
};
