// The Glyphs window on a member of Noto Sans CJK (65,535 glyphs), against the tool alone:
//   glyphsbench FONT MEMBER RUNS
// prints the rows of bench.sh's table: the first screen of cells against the member's `tx -mtx`
// run (started, run and read), the memory with the window open and after closing it, and the
// paint of one page scrolled. Each run measures the tool alone and the window in turn.
#include "bench/benchutil.h"
#include "app/app.h"
#include "glyphs/glyphgrid.h"
#include "glyphs/glyphswindow.h"
#include "tools/afdko.h"
#include "tools/glyphmetrics.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using BenchUtil::median;
using BenchUtil::residentMB;
using BenchUtil::settle;

// Runs until `widget` has painted; the time then, on `clock`.
qint64 waitForPaint(QWidget *widget, const QElapsedTimer &clock)
{
    struct Watcher : QObject {
        const QElapsedTimer *clock = nullptr;
        qint64 at = -1;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && at < 0)
                QTimer::singleShot(0, this, [this] { at = clock->nsecsElapsed(); });
            return false;
        }
    } watcher;
    watcher.clock = &clock;
    widget->installEventFilter(&watcher);
    while (watcher.at < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    widget->removeEventFilter(&watcher);
    return watcher.at;
}

// The member's `tx -mtx` alone: started, run to its end and its output read, in ms.
double toolAlone(const FontTarget &target)
{
    QElapsedTimer clock;
    clock.start();
    QProcess tx;
    tx.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), AFDKO::withExecutable(GlyphMetricsList::command(target))});
    tx.waitForFinished(-1);
    const QByteArray listing = tx.readAllStandardOutput();
    return listing.isEmpty() ? -1 : double(clock.nsecsElapsed()) / 1e6;
}

struct WindowFigures {
    double firstScreenMs = 0;
    double pageMs = 0;
    double pageBackMs = 0;
    double openMB = 0;
    double closedMB = 0;
};

// Opens the window, waits for its first screen of cells, scrolls a page at a time as the scroll
// bar does (down, then back up), closes it.
WindowFigures windowRun(const FontTarget &target, double restMB)
{
    WindowFigures f;
    QElapsedTimer clock;
    clock.start();
    auto *window = new GlyphsWindow(target);
    window->show();
    bool shown = false;
    QObject::connect(window, &GlyphsWindow::glyphsShown, window, [&shown] { shown = true; });
    while (!shown)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    f.firstScreenMs = double(waitForPaint(window->grid()->viewport(), clock)) / 1e6;
    settle(300);
    std::vector<double> pages;
    window->grid()->setFocus();
    for (int i = 0; i < 10; ++i) {
        clock.restart();
        window->grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        pages.push_back(double(waitForPaint(window->grid()->viewport(), clock)) / 1e6);
    }
    f.pageMs = median(pages);
    // Back up the same pages: the font engine has drawn these glyphs before.
    pages.clear();
    for (int i = 0; i < 10; ++i) {
        clock.restart();
        window->grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        pages.push_back(double(waitForPaint(window->grid()->viewport(), clock)) / 1e6);
    }
    f.pageBackMs = median(pages);
    while (window->isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle(300);
    f.openMB = residentMB() - restMB;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle(500);
    f.closedMB = residentMB() - restMB;
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: glyphsbench FONT MEMBER RUNS\n");
        return 2;
    }
    App app;
    if (!AFDKO::Get())
        return 1;
    const AFDKO::Directory directory = AFDKO::MakeDictionaryTCC(args.at(1));
    const int member = args.at(2).toInt();
    if (directory.count() <= member)
        return 1;
    const FontTarget target{args.at(1), QStringLiteral("Bench"), true, directory.members().at(member)};
    settle(300);
    const double restMB = residentMB();
    std::vector<double> tool, screen, page, back, open, closed;
    for (int run = 0; run < std::max(1, args.at(3).toInt()); ++run) {
        std::fprintf(stderr, "glyphs run %d\n", run + 1);
        // Alternate which goes first, so that neither always finds the caches warm.
        const bool toolFirst = run % 2 == 0;
        if (toolFirst)
            tool.push_back(toolAlone(target));
        const WindowFigures f = windowRun(target, restMB);
        if (!toolFirst)
            tool.push_back(toolAlone(target));
        screen.push_back(f.firstScreenMs);
        page.push_back(f.pageMs);
        back.push_back(f.pageBackMs);
        open.push_back(f.openMB);
        closed.push_back(f.closedMB);
    }
    const double t = median(tool), s = median(screen), p = median(page), b = median(back), o = median(open),
                 c = median(closed);
    std::printf("| Glyphs window, first screen of a Noto Sans CJK member (65,535 glyphs) | %.0f ms | %.0f ms (its tx -mtx alone) | %.2f | <= 1.3 x tx | %s | - |\n",
                s, t, t > 0 ? s / t : 0, s <= 1.3 * t ? "yes" : "NO");
    std::printf("| Glyphs window, one page scrolled and painted (glyphs new to the font engine) | %.1f ms | 16.0 ms (a frame at 60 Hz) | %.2f | <= 16 ms | %s | - |\n",
                p, p / 16, p <= 16 ? "yes" : "NO");
    std::printf("| Glyphs window, one page scrolled back and painted (glyphs drawn before) | %.1f ms | 16.0 ms (a frame at 60 Hz) | %.2f | <= 16 ms | %s | - |\n",
                b, b / 16, b <= 16 ? "yes" : "NO");
    std::printf("| memory with the Glyphs window open, above the program at rest | %.1f MB | 150.0 MB (the budget) | %.2f | <= 150 MB | %s | - |\n",
                o, o / 150, o <= 150 ? "yes" : "NO");
    std::printf("| memory after closing the Glyphs window, above the program at rest | %.1f MB | %.1f MB (while open) | %.2f | most of it given back | %s | - |\n",
                c, o, o > 0 ? c / o : 0, c <= 0.25 * o + 5 ? "yes" : "NO");
    return 0;
}
