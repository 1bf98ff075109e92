#pragma once
#include <QFrame>

class QLabel;
class QPushButton;

// The strip under a report that still comes in: what runs, the time so far and the bytes
// received, and a Cancel that ends the run; after a cancel, a note that the report is incomplete.
class ReceivingBar : public QFrame
{
    Q_OBJECT
public:
    ReceivingBar(const QString &what, QWidget *parent = nullptr);

    // The time so far and the bytes received.
    void showFigures(qint64 bytes, qint64 elapsedMs);
    // The run was cancelled: the note replaces the figures and Cancel goes.
    void showCancelled();
    QString text() const;
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void cancelClicked();

private:
    QString m_what;
    QLabel *m_label = nullptr;
    QPushButton *m_cancel = nullptr;
};
