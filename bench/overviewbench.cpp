// The Overview's speed: from the command to the whole Overview filled in and painted, against
// running the same tool commands two at a time in a shell; and from the command to the window's
// first paint.
//   overviewbench FONT [MEMBER] [RUNS]
// prints "overview_ms shell_ms first_paint_ms" (medians of RUNS, interleaved).
#include "bench/benchutil.h"
#include "app/app.h"
#include "fontwindow/window1.h"
#include "overview/overviewsources.h"
#include "overview/overviewwindow.h"
#include "tools/afdko.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using BenchUtil::median;

// Notes when the Overview it watches first paints, and whether it has painted with every
// fact in.
class Paints : public QObject
{
public:
    Paints(QElapsedTimer &clock, OverviewWindow *overview) : m_clock(clock), m_overview(overview) {}
    double first = -1;
    bool whole = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_overview) {
            if (first < 0)
                first = double(m_clock.nsecsElapsed()) / 1e6;
            whole |= !m_overview->isRunning();
        }
        return false;
    }

private:
    QElapsedTimer &m_clock;
    OverviewWindow *m_overview;
};

OverviewWindow *newestOverview()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *overview = qobject_cast<OverviewWindow *>(w))
            return overview;
    }
    return nullptr;
}

// The Overview's tool commands, two at a time through the shell, as a person would run them.
double shellRun(const FontTarget &target, int subtable)
{
    QStringList commands;
    for (int run = 0; run < OverviewSources::runs().size(); ++run)
        commands << AFDKO::withExecutable(OverviewSources::runCommand(run, target)) + QStringLiteral(" >/dev/null 2>&1");
    commands << AFDKO::withExecutable(OverviewSources::command(OverviewSources::CmapMappings, target, subtable))
                    + QStringLiteral(" >/dev/null 2>&1");
    QProcess shell;
    QElapsedTimer clock;
    clock.start();
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("xargs -P 2 -d '\\n' -I{} sh -c '{}'")});
    shell.write(commands.join(QLatin1Char('\n')).toUtf8() + '\n');
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    return double(clock.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: overviewbench FONT [MEMBER] [RUNS]\n");
        return 2;
    }
    const int member = args.value(2, QStringLiteral("-1")).toInt();
    const int runs = args.value(3, QStringLiteral("5")).toInt();
    // The real tools, from the build's resources folder beside the program's own.
    if (qEnvironmentVariableIsEmpty("FONTLENS_RESOURCES"))
        qputenv("FONTLENS_RESOURCES", QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/../resources")));
    App app;
    if (!AFDKO::Get())
        return 1;
    Window1 *window = app.createNewWindow(args.at(1));
    if (member >= 0)
        window->memberPopup()->setCurrentIndex(member);
    window->show();
    QTest::qWait(200);
    std::vector<double> ours, theirs, paints;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        window->handleMenu(QStringLiteral("ReportOverview"));
        OverviewWindow *overview = newestOverview();
        Paints paint(clock, overview);
        application.installEventFilter(&paint);
        // Waits for events, looking every millisecond: a loop that polls without waiting would
        // take a core from the tools and the worker it measures.
        QTimer tick;
        tick.start(1);
        // Complete once every fact is in and painted.
        while (!paint.whole)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ours.push_back(double(clock.nsecsElapsed()) / 1e6);
        paints.push_back(paint.first);
        application.removeEventFilter(&paint);
        const int subtable = overview->cmapSubtable();
        delete overview;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        theirs.push_back(shellRun(window->target(), subtable));
    }
    std::printf("%.1f %.1f %.1f\n", median(ours), median(theirs), median(paints));
    app.deleteDocumentWindows();
    return 0;
}
