#include "output/reportstream.h"

#include "output/textarea.h"
#include "output/windowres.h"
#include "tools/afdko.h"
#include "tools/runner.h"

#include <QEvent>
#include <QTimer>

namespace {
// What is held back for the first paint at most: more would only cost memory.
constexpr qsizetype kHeldAtMost = 4 << 20;
} // namespace

ReportStream::ReportStream(Runner &runner, const QString &title, std::function<void(WindowRes *)> opened)
    : QObject(&runner), m_runner(runner), m_title(title), m_opened(std::move(opened))
{
    runner.setSink([this](const QByteArray &chunk) { return receive(chunk); });
    connect(&runner, &Runner::progress, this, [this](qint64 bytes, qint64 elapsedMs) {
        if (m_window)
            m_window->showProgress(bytes, elapsedMs);
    });
}

ReportStream::~ReportStream()
{
    if (m_window && !m_finished)
        m_window->endReceiving(true);
}

void ReportStream::open()
{
    m_window = WindowRes::open(QString(), m_title);
    m_window->beginReceiving(m_runner.description());
    connect(m_window, &WindowRes::cancelRequested, &m_runner, &Runner::cancel);
    // Closing the window ends the run that writes into it.
    connect(m_window, &QObject::destroyed, this, [this] {
        m_closed = true;
        m_runner.cancel();
    });
    if (m_opened)
        m_opened(m_window);
    m_window->textArea()->viewport()->installEventFilter(this);
}

bool ReportStream::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &ReportStream::flush);
    }
    return false;
}

bool ReportStream::receive(const QByteArray &chunk)
{
    if (m_closed)
        return true;
    if (!m_window) {
        open();
        m_window->receive(chunk); // the first screen
    } else if (!m_painted && m_held.size() < kHeldAtMost) {
        m_held += chunk;
    } else {
        flush();
        m_window->receive(chunk);
    }
    return true;
}

void ReportStream::flush()
{
    if (m_window && !m_held.isEmpty())
        m_window->receive(std::exchange(m_held, QByteArray()));
}

void ReportStream::finish(Runner &runner)
{
    m_finished = true;
    if (m_closed)
        return;
    flush();
    const bool cancelled = runner.wasCancelled();
    if (cancelled) {
        if (m_window)
            m_window->endReceiving(true);
        return;
    }
    const QString errors = QString::fromUtf8(runner.standardError());
    if (!m_window)
        open(); // nothing printed: the window says the report is empty
    m_window->endReceiving(false);
    m_window->setToolMessages(errors);
    m_window->raise();
    // The alert last: it returns at once, and what is shown last comes in front, so it is read
    // before the window with what was printed and that window never hides it.
    if (runner.exitStatus() != 0)
        AFDKO::alertExitStatus(runner.exitStatus(), errors);
}
