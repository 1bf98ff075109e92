// Proof files: the tool's output goes to a temporary file beside the chosen one and takes its
// place only when the tool has ended, so a cancelled or failing run, or a full disk, never
// destroys a good file of that name.
#include "base/general.h"
#include "base/texts.h"
#include "tools/afdko.h"
#include "tools/proof.h"
#include "tools/regexutil.h"
#include "tools/proofjob.h"
#include "tools/samefile.h"
#include "tools/shell.h"
#include "tools/writeall.h"

#include <QEventLoop>
#include <memory>

#include <QFileInfo>

namespace AFDKO {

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

void prepareProof(const QString &command, const QString &suggestedName, bool toPdf, const QString &fontPath,
                  QObject *parent, const std::function<void(ProofJob *)> &ready)
{
    const QString line = withExecutable(command);
    const QPointer<QObject> owner(parent);
    const bool owned = parent != nullptr;
    // A PostScript proof that may become a PDF: its name leaves room for ".pdf".
    const QString name = toPdf ? General::fitFileName(suggestedName, 254) : suggestedName;
    General::ShowSavePanel(name, [=](const QString &chosen) {
        if (chosen.isEmpty() || (owned && !owner))
            return;
        // Both files are checked before either is written: the PDF's name may be a link to the font.
        if (SameFile::writesOverFont({chosen, toPdf ? pdfPathFor(chosen) : QString()}, {fontPath})) {
            General::ShowAlertOK(QStringLiteral("Error"), Localized::A_proof_cannot_replace_its_font());
            return;
        }
        const bool postScript = line.startsWith(withExecutable(QStringLiteral("spot ")));
        ready(new ProofJob(line, chosen, toPdf ? pdfPathFor(chosen) : QString(), postScript, owner));
    });
}

QStringList SaveFile(const QString &command, const QString &suggestedName, bool toPdf,
                     const QString &fontPath)
{
    // The dialogs that tests install answer at once.
    std::unique_ptr<ProofJob> job;
    prepareProof(command, suggestedName, toPdf, fontPath, nullptr, [&job](ProofJob *made) { job.reset(made); });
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
