#pragma once
#include <QLabel>
#include <QTimer>

// A quiet line under the tab panel after a proof was saved: its file name, with links that
// open it in the desktop's viewer or show it in the file manager. It fades out by itself.
class ProofNotice : public QLabel
{
    Q_OBJECT
public:
    explicit ProofNotice(QWidget *parent);

    // Tells that `path` was written; empty: hides the notice.
    void showSaved(const QString &path);
    QString path() const { return m_path; }

    // The notice's text for a saved file, links included (plain, for tests).
    static QString textFor(const QString &fileName);

private:
    void follow(const QString &link);

    QString m_path;
    QTimer m_fade;
};
