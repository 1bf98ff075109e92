// Proof files: the tool's output goes to a temporary file beside the chosen one and takes its
// place only when the tool has ended, so a cancelled or failing run, or a full disk, never
// destroys a good file of that name.
#include "base/general.h"
#include "base/texts.h"
#include "tools/afdko.h"
#include "tools/proof.h"
#include "tools/regexutil.h"
#include "tools/samefile.h"
#include "tools/shell.h"
#include "tools/writeall.h"

#include <QFileInfo>
#include <QSaveFile>

namespace AFDKO {
namespace {

enum class Outcome { Written, Failed, Cancelled };

void alertWriteError(const QSaveFile &file)
{
    General::ShowAlertOK(QStringLiteral("Error"), file.fileName() + QStringLiteral("\n") + file.errorString());
}

// Runs `line` with its standard output written to `destination`. A failed run still leaves
// what the tool wrote, unless a file of that name was there before: that one is kept.
Outcome writeOutput(const QString &line, const QString &destination, bool postScript,
                    const QString &step)
{
    QSaveFile file(destination);
    // Unbuffered, so that a failed write is seen at once and the old file is never replaced
    // by a short one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        alertWriteError(file);
        return Outcome::Failed;
    }
    WarningComments comments;
    const Shell::Result result = Shell::run(line, [&](const QByteArray &chunk) {
        const QByteArray data = postScript ? comments.feed(chunk) : chunk;
        return WriteAll::write(file, data);
    });
    if (result.cancelled) {
        file.cancelWriting();
        return Outcome::Cancelled;
    }
    if (result.sinkFailed) {
        alertWriteError(file);
        file.cancelWriting();
        return Outcome::Failed;
    }
    if (result.errorCode != 0) {
        alertExitStatus(result.errorCode, result.errorOutput, step);
        if (QFileInfo::exists(destination)) {
            file.cancelWriting();
            return Outcome::Failed;
        }
    }
    if (!file.commit()) {
        alertWriteError(file);
        return Outcome::Failed;
    }
    return result.errorCode == 0 ? Outcome::Written : Outcome::Failed;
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

QStringList SaveFile(const QString &command, const QString &suggestedName, bool toPdf,
                     const QString &fontPath)
{
    const QString line = withExecutable(command);
    // A PostScript proof that may become a PDF: its name leaves room for ".pdf".
    const QString chosen = General::ShowSavePanel(
        toPdf ? General::fitFileName(suggestedName, 254) : suggestedName);
    if (chosen.isEmpty())
        return {};
    const QString pdf = toPdf ? pdfPathFor(chosen) : QString();
    // Both files are checked before either is written: the PDF's name may be a link to the font.
    if (SameFile::writesOverFont({chosen, pdf}, {fontPath})) {
        General::ShowAlertOK(QStringLiteral("Error"), Localized::A_proof_cannot_replace_its_font());
        return {};
    }
    const bool postScript = line.startsWith(withExecutable(QStringLiteral("spot ")));
    const Outcome proof = writeOutput(line, chosen, postScript, Localized::The_tool_failed());
    if (proof == Outcome::Cancelled)
        return {};
    QStringList written;
    if (proof == Outcome::Written)
        written << chosen;
    if (pdf.isEmpty() || !QFileInfo::exists(chosen))
        return written;
    const QString convert = QStringLiteral("ps2pdf ") + Shell::shellPath(chosen) + QStringLiteral(" -");
    if (writeOutput(convert, pdf, false, Localized::The_conversion_failed()) == Outcome::Written)
        written << pdf;
    return written;
}

} // namespace AFDKO
