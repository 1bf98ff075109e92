#pragma once
#include <QFrame>
#include <QPointer>
#include <QTimer>

class QLabel;
class QPushButton;
class Runner;

// A long tool run, shown over the window that started it: what runs, the time so far, the
// bytes received and a Cancel button. It appears only after a second, so quick runs never
// flash, and it goes away by itself when the run ends.
class RunProgress : public QFrame
{
    Q_OBJECT
public:
    RunProgress(Runner &runner, QWidget *window);

    // How long a run must last before it is shown.
    static constexpr int kDelayMs = 1000;
    // "0:05 · 1.2 MB": the time so far and the bytes received, as the panel shows them.
    static QString figures(qint64 bytes, qint64 elapsedMs);

    QPushButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update(qint64 bytes, qint64 elapsedMs);
    void appear();

    QPointer<Runner> m_runner;
    QLabel *m_what = nullptr;
    QLabel *m_figures = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer m_delay;
};
