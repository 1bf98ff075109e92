#pragma once
#include "tools/proof.h"

#include <QObject>
#include <QSaveFile>
#include <QStringList>
#include <memory>

class Runner;

// A proof written to a file, and then perhaps converted to a PDF beside it: one or two tool runs,
// one after the other, each into a temporary file that takes the chosen name only when its tool
// has ended well. Nobody waits for it: the caller listens and can cancel it at any time.
class ProofJob : public QObject
{
    Q_OBJECT
public:
    // Writes `line`'s output to `chosen` (`postScript`: spot's warning lines become comments),
    // then, when `pdf` is not empty, converts `chosen` into `pdf`.
    ProofJob(const QString &line, const QString &chosen, const QString &pdf, bool postScript,
             QObject *parent = nullptr);
    // A run still going is cancelled and its temporary file removed; nothing is emitted.
    ~ProofJob() override;

    void start();
    // Ends the run going; finished() follows with the files written whole before it.
    void cancel();
    bool isRunning() const { return m_runner != nullptr; }
    bool wasCancelled() const { return m_cancelled; }

signals:
    // A step's run has started: what it runs, for progress and Cancel.
    void stepStarted(Runner *runner);
    // The job has ended: the files written whole (none after a cancel or a failure).
    void finished(const QStringList &written);

private:
    enum class Outcome { Written, Failed, Cancelled };
    void startStep(const QString &line, const QString &destination, bool postScript);
    Outcome stepEnded();
    void next(Outcome outcome);

    QString m_line, m_chosen, m_pdf;
    bool m_postScript = false;
    bool m_converting = false;
    bool m_cancelled = false;
    QStringList m_written;
    Runner *m_runner = nullptr;
    std::unique_ptr<QSaveFile> m_file;
    WarningComments m_comments;
};
