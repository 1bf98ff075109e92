/*
 * Shows a panel over a window while a Runner or a BatchRunner works. Both public constructors
 * delegate to the private one, which lays out the panel, hides it and starts the delay; each then
 * sets m_job and the figures function and ties Cancel and the job's end to the panel. When the
 * delay fires, appear() shows the panel if the job still exists, and a 250 ms ticker refreshes the
 * figures.
 */
#include "ui/runprogress.h"

#include "base/texts.h"
#include "tools/batchrunner.h"
#include "tools/runner.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The panel covers the window's content, so nothing under it can be clicked meanwhile.
QWidget *hostOf(QWidget *window)
{
    // A main window is covered only in its central widget; any other window is covered whole.
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}
} // namespace

RunProgress::RunProgress(const QString &what, QWidget *window)
    : QFrame(hostOf(window)), m_what(new QLabel(this)), m_figures(new QLabel(this)),
      m_cancel(new QPushButton(Localized::Cancel(), this))
{
    setObjectName(QStringLiteral("RunProgress"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
    m_what->setText(what);
    m_what->setAlignment(Qt::AlignCenter);
    m_what->setWordWrap(true);
    m_what->setTextInteractionFlags(Qt::NoTextInteraction);
    m_figures->setAlignment(Qt::AlignCenter);
    m_cancel->setObjectName(QStringLiteral("RunCancel"));
    // Reached with Tab and by a screen reader; Escape in the window cancels too.
    m_cancel->setFocusPolicy(Qt::TabFocus);
    m_cancel->setAccessibleDescription(what);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_what);
    layout->addWidget(m_figures);
    layout->addWidget(m_cancel, 0, Qt::AlignCenter);
    layout->addStretch();
    // Hidden until the delay fires: a run that ends within kDelayMs deletes the panel before it is
    // ever shown.
    hide();
    parentWidget()->installEventFilter(this);
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, &RunProgress::appear);
    m_delay.start(kDelayMs);
    m_ticker.setInterval(250);
    // m_figuresNow is set by the delegating constructors after this body runs; the ticker starts
    // only in appear(), which returns early without m_job, so the empty function is never called.
    connect(&m_ticker, &QTimer::timeout, this, [this] { m_figures->setText(m_figuresNow()); });
}

RunProgress::RunProgress(Runner &runner, QWidget *window) : RunProgress(runner.description(), window)
{
    m_job = &runner;
    m_figuresNow = [&runner] { return figures(runner.bytesReceived(), runner.elapsedMs()); };
    connect(m_cancel, &QPushButton::clicked, &runner, &Runner::cancel);
    // Either the run's end or the runner's destruction schedules the panel's deletion.
    connect(&runner, &Runner::finished, this, &QObject::deleteLater);
    connect(&runner, &QObject::destroyed, this, &QObject::deleteLater);
}

RunProgress::RunProgress(BatchRunner &batch, const QString &what, QWidget *window) : RunProgress(what, window)
{
    m_job = &batch;
    m_figuresNow = [&batch] { return batchFigures(batch.doneCount(), batch.count(), batch.elapsedMs()); };
    connect(m_cancel, &QPushButton::clicked, &batch, &BatchRunner::stop);
    connect(&batch, &BatchRunner::finished, this, &QObject::deleteLater);
    connect(&batch, &QObject::destroyed, this, &QObject::deleteLater);
}

QString RunProgress::figures(qint64 bytes, qint64 elapsedMs)
{
    // e.g. 65400 ms gives 65 s, shown as "1:05"; the C locale with SI units and one decimal turns
    // 1200000 bytes into "1.2 MB".
    const qint64 seconds = elapsedMs / 1000;
    const QString time = QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return time + QStringLiteral(" · ") + QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString RunProgress::batchFigures(int done, int count, qint64 elapsedMs)
{
    // Keeps only the time before the first " · " of figures(), dropping the bytes: done 3 of 14
    // after 5 s gives "0:05 · 3 / 14".
    return figures(0, elapsedMs).section(QStringLiteral(" · "), 0, 0) + QStringLiteral(" · %1 / %2").arg(done).arg(count);
}

bool RunProgress::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the panel covering its host as the host is resized; the event is always passed on.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}

void RunProgress::appear()
{
    // m_job is a QPointer, so it is null when the job was deleted before the delay ended.
    if (!m_job)
        return;
    m_figures->setText(m_figuresNow());
    m_ticker.start();
    setGeometry(parentWidget()->rect());
    raise();
    show();
}
