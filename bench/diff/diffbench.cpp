// Times the difference of two large reports: by default the GSUB dumps (about 1.3 MB each) of
// the first two members of Noto Sans CJK, or of two report files given on the command line.
// Prints one line and exits with 1 when the comparison takes a second or more.
#include "tools/reportdiff.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <cstdio>

namespace {

const char *const kCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr qint64 kGoalMs = 1000;

QString gsubDump(const QString &offset)
{
    QProcess spot;
    spot.start(QStringLiteral(DIFFBENCH_SPOT),
               {QStringLiteral("-o") + offset, QStringLiteral("-t"), QStringLiteral("GSUB=7"),
                QString::fromLatin1(kCollection)});
    if (!spot.waitForFinished(120000) || spot.exitCode() != 0)
        return QString();
    return QString::fromUtf8(spot.readAllStandardOutput()).trimmed();
}

// The file is mapped, not read into a copy of its bytes: only the decoded text is the report's.
QString readReport(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return QString();
    const uchar *bytes = file.map(0, file.size());
    if (!bytes)
        return QString::fromUtf8(file.readAll()).trimmed();
    return QString::fromUtf8(QByteArrayView(bytes, file.size())).trimmed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // --compare-only: the comparison alone, as the comparison window runs it in its worker.
    const bool compareOnly = args.removeAll(QStringLiteral("--compare-only")) > 0;
    const QString left = args.size() == 2 ? readReport(args.at(0)) : gsubDump(QStringLiteral("0x34"));
    const QString right = args.size() == 2 ? readReport(args.at(1)) : gsubDump(QStringLiteral("0x140"));
    if (left.isEmpty() || right.isEmpty()) {
        std::fprintf(stderr, "diffbench: no reports to compare (spot or %s missing?)\n", kCollection);
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    const ReportDiff::Result result = ReportDiff::compare(left, right);
    const qint64 compareMs = timer.elapsed();
    if (compareOnly) {
        QTextStream(stdout) << QStringLiteral("compare (%1 and %2 lines): %3 ms, %4 differences\n")
                                   .arg(result.left.size())
                                   .arg(result.right.size())
                                   .arg(compareMs)
                                   .arg(result.differences.size());
        return 0;
    }
    // What the window adds for the rows a screen shows: the characters of changed pairs.
    int changedPairs = 0;
    for (const ReportDiff::Row &row : result.rows) {
        if (row.kind == ReportDiff::Kind::Changed && changedPairs++ < 100)
            ReportDiff::changedCharacters(result.left.at(row.left), result.right.at(row.right));
    }
    const qint64 charactersMs = timer.elapsed() - compareMs;
    const QByteArray diff = ReportDiff::unifiedDiff(result, QStringLiteral("left.txt"), QStringLiteral("right.txt"));
    const qint64 unifiedMs = timer.elapsed() - compareMs - charactersMs;

    QTextStream(stdout) << QStringLiteral("compare %1 KB with %2 KB (%3 and %4 lines): %5 ms, %6 differences; "
                                          "first 100 changed lines' characters %7 ms; unified diff (%8 KB) %9 ms; "
                                          "goal under %10 ms: %11\n")
                               .arg(left.toUtf8().size() / 1024)
                               .arg(right.toUtf8().size() / 1024)
                               .arg(result.left.size())
                               .arg(result.right.size())
                               .arg(compareMs)
                               .arg(result.differences.size())
                               .arg(charactersMs)
                               .arg(diff.size() / 1024)
                               .arg(unifiedMs)
                               .arg(kGoalMs)
                               .arg(compareMs < kGoalMs ? QStringLiteral("ok") : QStringLiteral("SLOW"));
    return compareMs < kGoalMs ? 0 : 1;
}
