/*
 * Runs a proof as a chain of at most two asynchronous Runner steps. startStep() opens a QSaveFile
 * and streams the runner's output into it. The runner's finished signal calls stepEnded(), which
 * commits or discards the file and classifies the outcome. next() then either starts the ps2pdf
 * step or emits finished(). m_runner and m_file are set only while a step runs, and m_converting
 * tells the two steps apart.
 */
#include "tools/proofjob.h"

#include "base/general.h"
#include "base/texts.h"
#include "tools/afdko.h"
#include "tools/runner.h"
#include "tools/shell.h"

#include <QFileInfo>

namespace {
void alertWriteError(const QSaveFile &file)
{
    General::ShowAlertOK(QStringLiteral("Error"), file.fileName() + QStringLiteral("\n") + file.errorString());
}
} // namespace

ProofJob::ProofJob(const QString &line, const QString &chosen, const QString &pdf, bool postScript,
                   QObject *parent)
    : QObject(parent), m_line(line), m_chosen(chosen), m_pdf(pdf), m_postScript(postScript)
{
}

ProofJob::~ProofJob()
{
    // Blocked first, so that deleting a live runner neither reaches next() nor emits finished()
    // from a job being destroyed.
    blockSignals(true);
    delete m_runner; // cancels silently
    if (m_file)
        m_file->cancelWriting();
}

void ProofJob::start()
{
    startStep(m_line, m_chosen, m_postScript);
}

void ProofJob::cancel()
{
    // Only asks the runner to stop; stepEnded() then reports Cancelled, unless a write had already
    // failed.
    if (m_runner)
        m_runner->cancel();
}

void ProofJob::startStep(const QString &line, const QString &destination, bool postScript)
{
    m_file = std::make_unique<QSaveFile>(destination);
    // Unbuffered, so that a failed write is seen at once and the old file is never replaced
    // by a short one.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        alertWriteError(*m_file);
        m_file.reset();
        emit finished(m_written);
        return;
    }
    // Reset so that the line-start state left by the first step does not carry into the second.
    m_comments = WarningComments();
    m_runner = new Runner(this);
    m_runner->setSink([this, postScript](const QByteArray &chunk) {
        const QByteArray data = postScript ? m_comments.feed(chunk) : chunk;
        // Returns whether every byte was written, so a short write ends the step as a sink
        // failure.
        return m_file->write(data) == data.size();
    });
    connect(m_runner, &Runner::finished, this, [this] { next(stepEnded()); });
    m_runner->start(line);
    emit stepStarted(m_runner);
}

// What Shell's callers did with a run into a file: a failed run still leaves what the tool
// wrote, unless a file of that name was there before: that one is kept.
ProofJob::Outcome ProofJob::stepEnded()
{
    // Cleared first, so isRunning() is false from here on; deleteLater is used because this runs
    // from the runner's own signal.
    Runner *runner = std::exchange(m_runner, nullptr);
    runner->deleteLater();
    std::unique_ptr<QSaveFile> file = std::move(m_file);
    if (runner->wasCancelled() && !runner->sinkFailed()) {
        file->cancelWriting();
        return Outcome::Cancelled;
    }
    if (runner->sinkFailed()) {
        alertWriteError(*file);
        file->cancelWriting();
        return Outcome::Failed;
    }
    const int status = runner->exitStatus();
    if (status != 0) {
        AFDKO::alertExitStatus(status, QString::fromUtf8(runner->standardError()),
                               m_converting ? Localized::The_conversion_failed() : Localized::The_tool_failed());
        // When the tool fails and a file already exists at the name, that file is kept. With none
        // there, what the tool wrote is committed, but the step still counts as Failed.
        if (QFileInfo::exists(file->fileName())) {
            file->cancelWriting();
            return Outcome::Failed;
        }
    }
    if (!file->commit()) {
        alertWriteError(*file);
        return Outcome::Failed;
    }
    return status == 0 ? Outcome::Written : Outcome::Failed;
}

void ProofJob::next(Outcome outcome)
{
    if (outcome == Outcome::Cancelled) {
        // Cancelling the PDF step keeps the proof already written; cancelling the first step
        // reports nothing.
        m_cancelled = true;
        if (!m_converting)
            m_written.clear();
        emit finished(m_converting ? m_written : QStringList());
        return;
    }
    if (outcome == Outcome::Written)
        m_written << (m_converting ? m_pdf : m_chosen);
    // Converts only after the first step, and only when a PDF was asked for and the proof exists.
    if (m_converting || m_pdf.isEmpty() || !QFileInfo::exists(m_chosen)) {
        emit finished(m_written);
        return;
    }
    m_converting = true;
    // ps2pdf writes to standard output ("-"), which flows through the same sink into m_pdf,
    // unfiltered.
    startStep(QStringLiteral("ps2pdf ") + Shell::shellPath(m_chosen) + QStringLiteral(" -"), m_pdf, false);
}
