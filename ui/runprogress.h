#pragma once
#include <QFrame>
#include <QPointer>
#include <QTimer>

class BatchRunner;
class QLabel;
class QPushButton;
class Runner;

// A long tool run, shown over the window that started it: what runs, the time so far, the
// bytes received (or the runs done) and a Cancel button. It appears only after a second, so
// quick runs never flash, and it goes away by itself when the run ends.
class RunProgress : public QFrame
{
    Q_OBJECT
public:
    // Follows `runner` over `window`; Cancel cancels the run.
    RunProgress(Runner &runner, QWidget *window);
    // Follows `batch` over `window` under `what`; Cancel stops the batch.
    RunProgress(BatchRunner &batch, const QString &what, QWidget *window);

    // How long a run must last before it is shown.
    static constexpr int kDelayMs = 1000;
    // "0:05 · 1.2 MB": the time so far and the bytes received, as the panel shows them.
    static QString figures(qint64 bytes, qint64 elapsedMs);
    // "0:05 · 3 / 14": the time so far and the runs done of a batch.
    static QString batchFigures(int done, int count, qint64 elapsedMs);

    QPushButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RunProgress(const QString &what, QWidget *window);
    void appear();

    QPointer<QObject> m_job;
    std::function<QString()> m_figuresNow;
    QLabel *m_what = nullptr;
    QLabel *m_figures = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer m_delay;
    QTimer m_ticker;
};
