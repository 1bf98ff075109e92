// Proof files: the tool's output goes to a temporary file beside the chosen one and takes its
// place only when the tool has ended, so a cancelled or failing run, or a full disk, never
// destroys a good file of that name.
#include "base/general.h"
#include "base/texts.h"
#include "tools/afdko.h"
#include "tools/proof.h"
#include "tools/regexutil.h"
#include "tools/proofjob.h"
#include "tools/shell.h"

#include <QEventLoop>
#include <memory>

#include <QFileInfo>

namespace AFDKO {
namespace {

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo x(a), y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return x.absoluteFilePath() == y.absoluteFilePath();
}

} // namespace

QString pdfPathFor(const QString &psPath)
{
    if (!psPath.endsWith(QLatin1String(".ps")))
        return QString();
    const QString pdf = RegExUtil::Replace(psPath, QStringLiteral("\\.ps$"), QStringLiteral(".pdf"));
    // Never write the PDF over the PostScript file itself.
    if (pdf.isEmpty() || QFileInfo(pdf).absoluteFilePath() == QFileInfo(psPath).absoluteFilePath())
        return QString();
    return pdf;
}

ProofJob *prepareProof(const QString &command, const QString &suggestedName, bool toPdf,
                     const QString &fontPath, QObject *parent)
{
    const QString line = withExecutable(command);
    const QString chosen = General::ShowSavePanel(suggestedName);
    if (chosen.isEmpty())
        return nullptr;
    if (!fontPath.isEmpty() && sameFile(chosen, fontPath)) {
        General::ShowAlertOK(QStringLiteral("Error"), Localized::A_proof_cannot_replace_its_font());
        return nullptr;
    }
    const bool postScript = line.startsWith(withExecutable(QStringLiteral("spot ")));
    return new ProofJob(line, chosen, toPdf ? pdfPathFor(chosen) : QString(), postScript, parent);
}

QStringList SaveFile(const QString &command, const QString &suggestedName, bool toPdf,
                     const QString &fontPath)
{
    std::unique_ptr<ProofJob> job(prepareProof(command, suggestedName, toPdf, fontPath));
    if (!job)
        return {};
    QStringList written;
    QEventLoop loop;
    QObject::connect(job.get(), &ProofJob::finished, &loop, [&](const QStringList &files) {
        written = files;
        loop.quit();
    });
    job->start();
    if (job->isRunning())
        loop.exec();
    return written;
}

} // namespace AFDKO
