/*
 * Locates the spot and tx tools in a resources folder, rewrites command lines so they call the
 * tools by path, runs them, and turns a failing exit status and its error output into an alert.
 * The file-scope strings are shared state. resourcesOverride, set through setResourcesFolder, wins
 * over the FONTLENS_RESOURCES variable and over the default folder beside the program. spot and tx
 * stay empty until Get has found both, so withExecutable and Run depend on Get having succeeded
 * first. Run starts a Runner, waits for it, and hands it to resultOf, which also accepts a run
 * that was started elsewhere.
 */
#include "tools/afdko.h"

#include "base/general.h"
#include "base/texts.h"
#include "tools/regexutil.h"
#include "tools/runner.h"
#include "tools/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace AFDKO {
namespace {
// Empty means no override is in force.
QString resourcesOverride;
QString spot;
QString tx;

// The tool's file in the resources folder, links followed; empty when there is none, or when
// what is there is no file that could run (a folder, a file without the execute permission).
QString locate(const QString &name)
{
    const QFileInfo info(QDir(resourcesFolder()).filePath(name));
    // isFile follows links, so a link to an executable file is accepted.
    if (!info.exists() || !info.isFile() || !info.isExecutable())
        return QString();
    // The canonical path resolves links, so the stored path names the real file.
    return info.canonicalFilePath();
}

QString rewritePrefix(const QString &command, const QString &word, const QString &bin)
{
    // The check is anchored with '^', so a command that does not begin with `word` comes back
    // unchanged.
    if (!RegExUtil::Mach(command, QLatin1Char('^') + word))
        return command;
    QString rewritten = command;
    // The word's trailing space is replaced along with it, hence the added space. For example, "tx
    // -dump a.otf" becomes tx's shell path followed by " -dump a.otf".
    return rewritten.replace(rewritten.indexOf(word), word.size(),
                             Shell::shellPath(bin) + QLatin1Char(' '));
}
// Names the file that is missing (the link's target when the resources folder holds a link)
// and the package that provides it.
QString installHint(const QString &name)
{
    const QFileInfo entry(QDir(resourcesFolder()).filePath(name));
    // For a link, the hint names its target, the file the package would provide.
    const QString path = entry.isSymLink() ? entry.symLinkTarget() : entry.absoluteFilePath();
    return Localized::Tool_missing_install_afdko_bin().arg(QDir::toNativeSeparators(path));
}
} // namespace

QString resourcesFolder()
{
    if (!resourcesOverride.isEmpty())
        return resourcesOverride;
    const QString fromEnv = qEnvironmentVariable("FONTLENS_RESOURCES");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
}

void setResourcesFolder(const QString &folder)
{
    resourcesOverride = folder;
}

bool Get()
{
    spot = locate(QStringLiteral("spot"));
    // tx is cleared before spot is checked, so a failed spot leaves both executables empty.
    tx.clear();
    if (spot.isEmpty()) {
        General::ShowAlertQuit(Localized::spot_not_found(), installHint(QStringLiteral("spot")));
        return false;
    }
    tx = locate(QStringLiteral("tx"));
    if (tx.isEmpty()) {
        General::ShowAlertQuit(Localized::tx_not_found(), installHint(QStringLiteral("tx")));
        return false;
    }
    return true;
}

QString spotBin()
{
    return spot;
}

QString txBin()
{
    return tx;
}

QString withExecutable(const QString &command)
{
    // The spot rewrite comes first; a rewritten line no longer starts with "tx ".
    const QString once = rewritePrefix(command, QStringLiteral("spot "), spot);
    return rewritePrefix(once, QStringLiteral("tx "), tx);
}

QString lastErrorLines(const QString &errorOutput, int count)
{
    // With count 4, "a\n  \nb\nc\nd\ne" splits into six lines; the blank line trims to nothing and
    // is removed, leaving a to e, and mid(1) keeps b to e. Lines that are blank after trimming
    // never count toward `count`.
    QStringList lines = errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // qMax keeps the start at 0 when there are fewer lines than `count`.
    return lines.mid(qMax(0, int(lines.size()) - count)).join(QLatin1Char('\n'));
}

void alertExitStatus(int status, const QString &errorOutput, const QString &step)
{
    QString explanation = QStringLiteral("Error Code: ") + QString::number(status);
    if (!step.isEmpty())
        explanation += QLatin1Char('\n') + step;
    const QString said = lastErrorLines(errorOutput);
    if (!said.isEmpty())
        explanation += QStringLiteral("\n\n") + said;
    General::ShowAlertOK(QStringLiteral("Error"), explanation);
}

QString Run(const QString &command, RunDetails *details)
{
    Runner runner;
    runner.start(withExecutable(command));
    runner.waitForFinished();
    return resultOf(runner, details);
}

QString resultOf(Runner &runner, RunDetails *details)
{
    Shell::Result result;
    result.output = QString::fromUtf8(runner.takeStandardOutput());
    result.errorOutput = QString::fromUtf8(runner.standardError());
    result.errorCode = runner.exitStatus();
    // A run stopped because its sink failed does not count as cancelled, so its status is still
    // checked and can raise an alert.
    result.cancelled = runner.wasCancelled() && !runner.sinkFailed();
    if (details) {
        details->errorOutput = result.errorOutput;
        details->cancelled = result.cancelled;
    }
    // A cancel returns before the status check, so it never produces an alert.
    if (result.cancelled)
        return QString();
    if (result.errorCode != 0) {
        alertExitStatus(result.errorCode, result.errorOutput);
        return QString();
    }
    return result.output;
}

bool isFontFileName(const QString &name)
{
    // A name shorter than four characters is compared whole; "a.OTF" becomes ".otf" and matches.
    const QString suffix = name.right(4).toLower();
    return suffix == QLatin1String(".otf") || suffix == QLatin1String(".ttf")
        || suffix == QLatin1String(".ttc");
}

bool isCollectionName(const QString &name)
{
    return name.right(4).toLower() == QLatin1String(".ttc");
}

bool refuseIrregularFile(const QString &path)
{
    const QFileInfo info(path);
    // A missing path, or a regular file or a link to one, gives false without an alert.
    if (!info.exists() || info.isFile())
        return false;
    General::ShowAlertOK(Localized::Not_a_regular_file(), info.fileName());
    return true;
}

} // namespace AFDKO

