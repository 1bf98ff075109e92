#pragma once
#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;

// The font drawn by the desktop's font engine from the file itself: an editable sample line in
// a waterfall of sizes. Nothing else in the Overview depends on it.
class OverviewPreview : public QWidget
{
    Q_OBJECT
public:
    explicit OverviewPreview(QWidget *parent = nullptr);
    // Gives the file back to the engine.
    ~OverviewPreview() override;

    // The sizes of the waterfall, in logical pixels.
    static const QVector<int> &sizes();
    // Of the families a file holds, the one that names `memberName` best (a collection's
    // member); the first when none does.
    static QString chooseFamily(const QStringList &families, const QString &memberName);

    // Loads `path` into the engine and shows its face, for a collection the member named
    // `memberName`; false (and says so in its place) when the engine cannot load it.
    bool load(const QString &path, const QString &memberName = QString());
    bool isLoaded() const { return !m_family.isEmpty(); }
    QString family() const { return m_family; }

    // Shows `text` as the sample, unless the user has typed one.
    void suggestSample(const QString &text);
    QString sample() const;
    QLineEdit *sampleEdit() const { return m_edit; }
    QLabel *line(int index) const { return m_lines.value(index); }
    QLabel *message() const { return m_message; }

private:
    void showSample(const QString &text);

    QLineEdit *m_edit = nullptr;
    QLabel *m_message = nullptr;
    QVector<QLabel *> m_lines;
    QString m_family;
    int m_fontId = -1;
    bool m_edited = false;
};
