#include "tools/proof.h"

#include "base/general.h"
#include "tools/regexutil.h"
#include "tools/shell.h"

#include <QFile>
#include <QFileInfo>

namespace Proof {

const QVector<ProofRow> &rows()
{
    static const QVector<ProofRow> table = {
        {"PushButton8", "GSUB", "spot", "-t GSUB=8 ", "[GSUB] ", ".ps", true},
        {"PushButton21", "GPOS", "spot", "-t GPOS=8 ", "[GPOS] ", ".ps", true},
        {"PushButton22", "VORG", "spot", "-t VORG=8 ", "[VORG] ", ".ps", true},
        {"PushButtonProofAllGlyphs", "All Glyphs", "tx", "-pdf -1 ", "[All Glyphs] ", ".pdf", false},
    };
    return table;
}

QString command(const ProofRow &row, const FontTarget &target)
{
    return commandLine(QString::fromLatin1(row.tool), QString::fromLatin1(row.arguments), target);
}

QString suggestedName(const ProofRow &row, const FontTarget &target)
{
    return QString::fromLatin1(row.prefix) + target.name() + QString::fromLatin1(row.extension);
}

} // namespace Proof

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

void SaveFile(const QString &command, const QString &suggestedName, bool toPdf)
{
    const QString line = withExecutable(command);
    const QString chosen = General::ShowSavePanel(suggestedName);
    if (chosen.isEmpty())
        return;
    const Shell::Result proof = Shell::run(line + QStringLiteral(" > ") + Shell::shellPath(chosen));
    if (proof.errorCode != 0)
        alertExitStatus(proof.errorCode);
    if (!toPdf)
        return;
    const QString pdf = pdfPathFor(chosen);
    if (pdf.isEmpty())
        return;
    if (QFileInfo::exists(pdf))
        QFile::remove(pdf);
    const Shell::Result convert = Shell::run(QStringLiteral("ps2pdf ") + Shell::shellPath(chosen)
                                             + QStringLiteral(" - > ") + Shell::shellPath(pdf));
    if (convert.errorCode != 0)
        alertExitStatus(convert.errorCode);
}

} // namespace AFDKO
