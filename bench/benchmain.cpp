// The result-window and start-up benchmark: each figure measured for fontlens and for its
// comparison in the same run, interleaved, the median of several runs and their ratio.
//   fontlens_bench --data FOLDER [--runs N]
// FOLDER holds the texts bench.sh makes from real spot dumps: gsub.txt (one GSUB dump),
// 10k.txt, 1m.txt, 20m.txt (ending in the line "bench marker") and line5m.txt (one line).
#include "bench/benchutil.h"
#include "probes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {
using Samples = std::map<QString, std::vector<std::vector<double>>>;

using BenchUtil::median;

// Runs one probe in a process of its own and reads the figures it prints.
std::vector<double> probe(const QStringList &args)
{
    // The probe is this same executable started again with "--probe" first; main sends that to
    // Probes::run. Its standard error passes straight through to this process's, so its messages
    // show as it runs.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--probe")} + args);
    // -1 means no time limit, so a probe that never ends holds up the whole benchmark.
    child.waitForFinished(-1);
    std::vector<double> figures;
    // The probe prints its figures on standard output, separated by white space. simplified()
    // trims the text and folds runs of spaces and newlines into one space, so split gives one
    // field per figure. A field that is not a number becomes 0, and empty output gives a single 0.
    for (const QByteArray &field : child.readAllStandardOutput().simplified().split(' '))
        figures.push_back(field.toDouble());
    // A failed probe is reported, but its figures are still returned and collected, so the rows it
    // feeds show whatever it printed.
    if (child.exitCode() != 0)
        std::fprintf(stderr, "probe %s failed\n", qPrintable(args.join(QLatin1Char(' '))));
    return figures;
}

// From starting `program` to its end (it ends once its first window has painted), in ms.
double startup(const QString &program, const QProcessEnvironment &environment, const QStringList &arguments = {})
{
    // The time spans process creation, the program's whole run and its exit, not only the moment
    // of its first paint.
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    child.waitForFinished(-1);
    // Nanoseconds over 1e6 give milliseconds with a fraction: 123456789 ns is 123.456789 ms.
    return double(timer.nsecsElapsed()) / 1e6;
}

// Gives the programs started by the benchmark a resources folder holding executable scripts named
// spot and tx, and a runtime folder that only the owner may read, write or enter, which is what
// the XDG base directory rules ask of a runtime folder. Both lie inside `scratch`, so the
// environment is only good while `scratch` lives.
QProcessEnvironment startupEnvironment(const QTemporaryDir &scratch)
{
    QDir(scratch.path()).mkpath(QStringLiteral("resources"));
    QDir(scratch.path()).mkpath(QStringLiteral("runtime"));
    for (const char *tool : {"spot", "tx"}) {
        QFile script(scratch.filePath(QStringLiteral("resources/") + QLatin1String(tool)));
        script.open(QIODevice::WriteOnly);
        // Each script holds only its shell line, so running it does nothing and exits with 0.
        script.write("#!/bin/sh\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QFile::setPermissions(scratch.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTLENS_RESOURCES"), scratch.filePath(QStringLiteral("resources")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.filePath(QStringLiteral("runtime")));
    return environment;
}

// Starts of each program per run.
constexpr int kStartsPerRun = 8;

// Figure i of a probe's output goes to column i under `key`, one sample per call. The columns grow
// to the longest output yet seen, so a probe that once printed fewer figures leaves its later
// columns with fewer samples than the first ones.
void collect(Samples &samples, const QString &key, const std::vector<double> &figures)
{
    auto &columns = samples[key];
    columns.resize(std::max(columns.size(), figures.size()));
    for (size_t i = 0; i < figures.size(); ++i)
        columns[i].push_back(figures[i]);
}

// The median of that column, or 0 when no probe under `key` ever printed that many figures.
// samples[key] creates an empty entry for an unknown key, which is why `samples` is taken as
// non-const.
double figure(Samples &samples, const QString &key, size_t column)
{
    return column < samples[key].size() ? median(samples[key][column]) : 0;
}

// One line of the printed table: fontlens's median and the comparison's median in the same unit,
// what the comparison is, the goal as text, whether it was met, and the figure given as before.
struct Row {
    const char *figure;
    double fontlens;
    double comparison;
    const char *unit;
    const char *against;
    const char *goal;
    bool met;
    const char *before;
};

void print(const std::vector<Row> &rows, int runs)
{
    std::printf("\nMedians of %d runs; the comparison is measured in the same run, interleaved.\n\n", runs);
    std::printf("| figure | fontlens | comparison | ratio | goal | met | before |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Row &row : rows) {
        // A comparison of 0, such as a figure no probe printed, shows a ratio of 0. Otherwise 12.0
        // against 8.0 prints 1.50.
        const double ratio = row.comparison > 0 ? row.fontlens / row.comparison : 0;
        std::printf("| %s | %.1f %s | %.1f %s (%s) | %.2f | %s | %s | %s |\n", row.figure, row.fontlens,
                    row.unit, row.comparison, row.unit, row.against, ratio, row.goal,
                    row.met ? "yes" : "NO", row.before);
    }
}

// Runs every probe and every start-up `runs` times, gathering each figure under a key, then turns
// the medians into rows and prints them. Each column number read below has to match the place at
// which its probe prints that figure.
int orchestrate(const QString &data, int runs)
{
    const auto file = [&data](const char *name) { return QDir(data).filePath(QLatin1String(name)); };
    // Removed with everything in it when orchestrate returns, after every probe and start-up has
    // ended.
    QTemporaryDir scratch;
    const QProcessEnvironment environment = startupEnvironment(scratch);
    // The probes run in the same private runtime folder as the start-up.
    qputenv("XDG_RUNTIME_DIR", environment.value(QStringLiteral("XDG_RUNTIME_DIR")).toLocal8Bit());
    const QString folder = QCoreApplication::applicationDirPath();
    Samples s;
    for (int run = 0; run < runs; ++run) {
        std::fprintf(stderr, "run %d of %d\n", run + 1, runs);
        for (const char *name : {"gsub.txt", "10k.txt", "1m.txt", "20m.txt", "line5m.txt"})
            collect(s, QLatin1String(name), probe({QStringLiteral("show"), file(name)}));
        collect(s, QStringLiteral("memory"), probe({QStringLiteral("memory"), file("20m.txt")}));
        collect(s, QStringLiteral("find"), probe({QStringLiteral("find"), file("20m.txt"), QStringLiteral("bench marker")}));
        collect(s, QStringLiteral("save"), probe({QStringLiteral("save"), file("20m.txt"), scratch.path()}));
        for (const char *name : {"1m.txt", "20m.txt", "200m.txt"})
            collect(s, QStringLiteral("stream ") + QLatin1String(name), probe({QStringLiteral("stream"), file(name)}));
        collect(s, QStringLiteral("compare"), probe({QStringLiteral("compare"), file("20m.txt"), file("20m2.txt")}));
        // Rotate which program starts first, so that none always finds the caches warm: fontlens,
        // the empty minimal window, and the minimal window with a line of text.
        const QString fontlens = folder + QStringLiteral("/fontlens_startup");
        const QString minimal = folder + QStringLiteral("/minimal_window");
        const QList<QStringList> programs = {{fontlens}, {minimal}, {minimal, QStringLiteral("--text")}};
        // One start swings by tens of percent from the next: each run starts every program
        // several times over, so that the medians rest on dozens of starts.
        for (int round = 0; round < kStartsPerRun; ++round) {
            // Indexed by program, not by starting order, so the start-up columns stay fontlens,
            // minimal window, minimal window with text.
            std::vector<double> times(programs.size());
            for (int k = 0; k < programs.size(); ++k) {
                // With three programs, run 0 round 0 starts them in the order 0, 1, 2 and round 1
                // in the order 1, 2, 0, so each program goes first in a third of the rounds.
                const int which = (run + round + k) % int(programs.size());
                times[size_t(which)] = startup(programs.at(which).first(), environment, programs.at(which).mid(1));
            }
            // Adds one sample to each start-up column per round, which makes kStartsPerRun samples
            // per column per run.
            collect(s, QStringLiteral("startup"), times);
        }
    }
    // The memory probe's four figures are taken as the memory before opening, while the report is
    // shown, after it is closed, and the text's own size. The first row below subtracts the first
    // from the second.
    const double before = figure(s, QStringLiteral("memory"), 0);
    const double shown = figure(s, QStringLiteral("memory"), 1);
    const double closed = figure(s, QStringLiteral("memory"), 2);
    const double text = figure(s, QStringLiteral("memory"), 3);
    const auto shownRow = [&s](const char *label, const char *name, double goal, const char *goalText, const char *was) {
        const double ms = figure(s, QLatin1String(name), 0);
        // Column 1 of each show probe is the time to receive and decode only. A goal of 0 or less
        // means there is no goal, and the row always counts as met.
        return Row{label, ms, figure(s, QLatin1String(name), 1), "ms", "received and decoded only", goalText,
                   goal <= 0 || ms <= goal, was};
    };
    std::vector<Row> rows = {
        shownRow("tool's end to text painted, 1.3 MB GSUB", "gsub.txt", 30, "<= 30 ms", "about 160 ms"),
        shownRow("report shown, 10 KB", "10k.txt", 0, "-", "-"),
        shownRow("report shown, 1 MB", "1m.txt", 40, "<= 40 ms", "about 160 ms"),
        shownRow("report shown, 20 MB", "20m.txt", 300, "<= 300 ms", "about 3.3 s"),
        shownRow("one 5 MB line, shown", "line5m.txt", 500, "<= 500 ms", "over 400 s"),
        {"memory while a 20 MB report is shown", shown - before, text, "MB", "the text", "<= 3 x the text",
         shown - before <= 3 * text, "about 19 x (390 MB)"},
        {"memory after closing it", closed, before, "MB", "before opening", "within 10 % of before",
         closed <= before * 1.1, "230 MB stay"},
        {"find per keystroke, 20 MB, match at the end", figure(s, QStringLiteral("find"), 0),
         figure(s, QStringLiteral("find"), 2), "ms", "QString::indexOf, case-sensitive", "<= 50 ms",
         figure(s, QStringLiteral("find"), 0) <= 50, "0.5-0.9 s"},
        {"find per keystroke, 20 MB, not found", figure(s, QStringLiteral("find"), 1),
         figure(s, QStringLiteral("find"), 3), "ms", "QString::indexOf, case-sensitive", "<= 50 ms",
         figure(s, QStringLiteral("find"), 1) <= 50, "1.3-2.0 s"},
        {"save 20 MB", figure(s, QStringLiteral("save"), 0), figure(s, QStringLiteral("save"), 1), "ms",
         "cat of the same bytes", "<= 2 x cat",
         figure(s, QStringLiteral("save"), 0) <= 2 * figure(s, QStringLiteral("save"), 1), "about 11 x cat"},
        {"save 20 MB (it syncs the data before replacing the file)", figure(s, QStringLiteral("save"), 0),
         figure(s, QStringLiteral("save"), 2), "ms", "dd conv=fdatasync of the same bytes", "<= 1.3 x dd",
         figure(s, QStringLiteral("save"), 0) <= 1.3 * figure(s, QStringLiteral("save"), 2), "2.9-4.3 x cat"},
        {"save 20 MB, against a synced copy", figure(s, QStringLiteral("save"), 0),
         figure(s, QStringLiteral("save"), 3), "ms", "cp, then sync -d of the copy", "-", true, "-"},
        {"start to first font window painted", figure(s, QStringLiteral("startup"), 0),
         figure(s, QStringLiteral("startup"), 1), "ms", "minimal Qt Widgets window", "<= 1.25 x minimal",
         figure(s, QStringLiteral("startup"), 0) <= 1.25 * figure(s, QStringLiteral("startup"), 1),
         "1.37 x minimal"},
        {"start to first font window painted, against a window with text", figure(s, QStringLiteral("startup"), 0),
         figure(s, QStringLiteral("startup"), 2), "ms", "minimal window with one line of text", "<= 1.25 x minimal",
         figure(s, QStringLiteral("startup"), 0) <= 1.25 * figure(s, QStringLiteral("startup"), 2), "-"},
    };
    // The stream probe's columns as read below: 0 is the first screen, 1 the whole report shown, 2
    // the whole report received and decoded, 3 the memory peak and 4 the text's size.
    const auto streamed = [&s](const char *name, size_t column) {
        return figure(s, QStringLiteral("stream ") + QLatin1String(name), column);
    };
    for (const auto &[name, label] : {std::pair{"1m.txt", "report's first screen after its first bytes, 1 MB"},
                                      std::pair{"20m.txt", "report's first screen after its first bytes, 20 MB"},
                                      std::pair{"200m.txt", "report's first screen after its first bytes, 200 MB"}})
        rows.push_back({label, streamed(name, 0), streamed(name, 2), "ms", "the whole received and decoded",
                        "<= 100 ms", streamed(name, 0) <= 100, "after the tool's end"});
    rows.push_back({"200 MB report shown whole, from the tool's start", streamed("200m.txt", 1),
                    streamed("200m.txt", 2), "ms", "received and decoded only", "<= 1.2 x",
                    streamed("200m.txt", 1) <= 1.2 * streamed("200m.txt", 2), "2.9 s"});
    rows.push_back({"memory peak while a 20 MB report streams in", streamed("20m.txt", 3), streamed("20m.txt", 4),
                    "MB", "the text", "<= 2.2 x the text", streamed("20m.txt", 3) <= 2.2 * streamed("20m.txt", 4),
                    "3.0 x"});
    rows.push_back({"memory peak while a 200 MB report streams in", streamed("200m.txt", 3),
                    streamed("200m.txt", 4), "MB", "the text", "<= 2.6 x the text",
                    streamed("200m.txt", 3) <= 2.6 * streamed("200m.txt", 4), "3.0 x"});
    const double longest = figure(s, QStringLiteral("compare"), 1);
    // The comparison column holds the goal itself, so the ratio printed is the longest wait
    // divided by 50 ms.
    rows.push_back({"longest wait of a click in another window while two 20 MB reports are compared", longest,
                    50, "ms", "the goal", "<= 50 ms", longest <= 50, "blocked 19.7 s"});
    rows.push_back({"memory after closing that comparison", figure(s, QStringLiteral("compare"), 3),
                    figure(s, QStringLiteral("compare"), 2), "MB", "before it opened", "within 10 % of before",
                    figure(s, QStringLiteral("compare"), 3) <= 1.1 * figure(s, QStringLiteral("compare"), 2),
                    "150 MB stay"});
    print(rows, runs);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // Checked on the raw argv before any application object exists, so only a probe gets a
    // QApplication with widgets, while the orchestrating process makes do with a QCoreApplication.
    // mid(2) drops the program's path and "--probe".
    if (argc > 1 && qstrcmp(argv[1], "--probe") == 0) {
        QApplication app(argc, argv);
        return Probes::run(QApplication::arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int dataAt = int(args.indexOf(QStringLiteral("--data")));
    const int runsAt = int(args.indexOf(QStringLiteral("--runs")));
    // "--data" needs a value after it; when it is absent or is the last argument, the usage line
    // is printed and the exit code is 2.
    if (dataAt < 0 || dataAt + 1 >= args.size()) {
        std::fprintf(stderr, "usage: fontlens_bench --data FOLDER [--runs N]\n");
        return 2;
    }
    // Without "--runs" there are 5 runs. A value that is missing, not a number or below 1 gives 1
    // run, because toInt returns 0 for anything that is not a number.
    const int runs = runsAt >= 0 ? std::max(1, args.value(runsAt + 1).toInt()) : 5;
    return orchestrate(args.at(dataAt + 1), runs);
}
