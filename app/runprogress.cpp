/*
 * Builds a panel that covers a window's content while a Runner works, showing the run's
 * description, the time so far, the bytes received and a Cancel button. It starts hidden, and a
 * single-shot timer shows it after kDelayMs only if the run is still going. The runner's progress
 * signal refreshes the figures, and the panel deletes itself when the run finishes or the runner
 * is destroyed. An event filter on the host keeps the panel the same size as the host.
 */
#include "app/runprogress.h"

#include "base/texts.h"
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
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget())
        return main->centralWidget();
    return window;
}
} // namespace

RunProgress::RunProgress(Runner &runner, QWidget *window)
    : QFrame(hostOf(window)), m_runner(&runner), m_what(new QLabel(this)),
      m_figures(new QLabel(this)), m_cancel(new QPushButton(Localized::Cancel(), this))
{
    setObjectName(QStringLiteral("RunProgress"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);
    m_what->setText(runner.description());
    m_what->setAlignment(Qt::AlignCenter);
    m_what->setWordWrap(true);
    m_what->setTextInteractionFlags(Qt::NoTextInteraction);
    m_figures->setAlignment(Qt::AlignCenter);
    m_cancel->setObjectName(QStringLiteral("RunCancel"));
    m_cancel->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_what);
    layout->addWidget(m_figures);
    layout->addWidget(m_cancel, 0, Qt::AlignCenter);
    layout->addStretch();
    hide();

    connect(m_cancel, &QPushButton::clicked, &runner, &Runner::cancel);
    connect(&runner, &Runner::progress, this, &RunProgress::update);
    connect(&runner, &Runner::finished, this, &QObject::deleteLater);
    connect(&runner, &QObject::destroyed, this, &QObject::deleteLater);
    parentWidget()->installEventFilter(this);
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, &RunProgress::appear);
    m_delay.start(kDelayMs);
}

QString RunProgress::figures(qint64 bytes, qint64 elapsedMs)
{
    const qint64 seconds = elapsedMs / 1000;
    // Minutes are never wrapped into hours: 3725000 ms gives 3725 s, which shows as 62:05.
    const QString time = QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // The C locale and SI units keep the text the same in every language; for example, 1200000
    // bytes shows as 1.2 MB.
    return time + QStringLiteral(" · ") + QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

bool RunProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}

void RunProgress::update(qint64 bytes, qint64 elapsedMs)
{
    m_figures->setText(figures(bytes, elapsedMs));
}

void RunProgress::appear()
{
    // m_runner is a QPointer, so a runner that is already gone reads as null here; a run that
    // ended before the delay is never shown.
    if (!m_runner || !m_runner->isRunning())
        return;
    update(m_runner->bytesReceived(), m_runner->elapsedMs());
    setGeometry(parentWidget()->rect());
    raise();
    show();
}
