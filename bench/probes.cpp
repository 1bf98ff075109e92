#include "probes.h"

#include "bench/benchutil.h"

#include "app/app.h"
#include "base/general.h"
#include "fontwindow/window1.h"
#include "output/comparewindow.h"
#include "output/findbar.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "tools/afdko.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <unistd.h>

namespace {
qint64 nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

using BenchUtil::median;
using BenchUtil::residentMB;
using BenchUtil::settle;

// Alerts are counted, and the save panel answers with a path chosen beforehand.
class BenchDialogs : public Dialogs
{
public:
    void alert(const QString &message, const QString &explanation, const QString &,
               const std::function<void()> &) override
    {
        std::fprintf(stderr, "alert: %s %s\n", qPrintable(message), qPrintable(explanation));
        ++alerts;
    }
    void message(const QString &) override {}
    void savePanel(const QString &, const Answer<const QString &> &chosen) override { chosen(answer); }
    void quit() override {}
    QString answer;
    int alerts = 0;
};

// A resources folder whose spot prints a prepared text and notes the moment it ended.
class FakeSpot
{
public:
    explicit FakeSpot(const QString &data)
    {
        write(QStringLiteral("spot"), QStringLiteral("date +%s%N > '%3'\ncat '%1'\ndate +%s%N > '%2'\n")
                                          .arg(data, stampPath(), startPath()));
        write(QStringLiteral("tx"), QString());
        QFile font(fontPath());
        font.open(QIODevice::WriteOnly);
        AFDKO::setResourcesFolder(m_dir.path());
        AFDKO::Get();
    }
    QString fontPath() const { return m_dir.filePath(QStringLiteral("Bench.otf")); }
    QString stampPath() const { return m_dir.filePath(QStringLiteral("stamp")); }
    QString startPath() const { return m_dir.filePath(QStringLiteral("start")); }
    // When the tool started writing, in nanoseconds of the real-time clock.
    qint64 startedNs() const
    {
        QFile stamp(startPath());
        return stamp.open(QIODevice::ReadOnly) ? stamp.readAll().trimmed().toLongLong() : 0;
    }
    // When the tool ended, in nanoseconds of the real-time clock.
    qint64 endedNs() const
    {
        QFile stamp(stampPath());
        return stamp.open(QIODevice::ReadOnly) ? stamp.readAll().trimmed().toLongLong() : 0;
    }

private:
    void write(const QString &name, const QString &body)
    {
        QFile script(m_dir.filePath(name));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n" + body.toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir m_dir;
};

// Waits for `widget` to paint; the moment its paint (and the window's flush) ended.
qint64 waitForPaint(QWidget *widget)
{
    struct Watcher : QObject {
        qint64 at = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && at == 0)
                QTimer::singleShot(0, this, [this] { at = nowNs(); });
            return false;
        }
    } watcher;
    widget->installEventFilter(&watcher);
    while (watcher.at == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    widget->removeEventFilter(&watcher);
    return watcher.at;
}

WindowRes *newestResultWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *res = qobject_cast<WindowRes *>(w); res && res->isVisible())
            return res;
    }
    return nullptr;
}

// A font window on the fake font, shown and settled, whose GSUB button runs the fake spot.
Window1 *fontWindow(App &app, const FakeSpot &spot)
{
    Window1 *window = app.createNewWindow(spot.fontPath());
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "the font window was not shown\n");
    settle(200);
    return window;
}

// When a result window first showed (its tool's first bytes had just arrived) and the moments
// its text was painted (after each paint ended).
class PaintClock : public QObject
{
public:
    qint64 shown = 0;
    std::vector<qint64> paints;
    // The first paint at or after `at`, else the last one before it.
    qint64 paintAfter(qint64 at) const
    {
        for (qint64 t : paints) {
            if (t >= at)
                return t;
        }
        return paints.empty() ? 0 : paints.back();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && qobject_cast<WindowRes *>(watched) && shown == 0)
            shown = nowNs();
        if (event->type() == QEvent::Paint && widget && qobject_cast<myTextArea *>(widget->parentWidget()))
            QTimer::singleShot(0, this, [this] { paints.push_back(nowNs()); });
        return false;
    }
};

// The report of the GSUB button, from the tool's end to the text painted, in milliseconds.
double showReport(Window1 *window, const FakeSpot &spot)
{
    PaintClock clock;
    qApp->installEventFilter(&clock);
    window->findChild<QPushButton *>(QStringLiteral("PushButton3"))->click();
    WindowRes *result = nullptr;
    while (!(result = newestResultWindow()) || result->isReceiving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 ended = nowNs();
    settle(300); // the paint of the end, if it has not come yet
    qApp->removeEventFilter(&clock);
    return double(clock.paintAfter(ended) - spot.endedNs()) / 1e6;
}

WindowRes *reportOf(App &app, const QString &data);

// Forgets the peak of the resident memory so far (the kernel's high-water mark).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The peak resident memory since resetPeak, in MB.
double peakMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The report of the GSUB button as it streams: from the tool's first bytes to the first
// screen painted, to the whole text painted, and the peak memory meanwhile.
int stream(const QString &data)
{
    App app;
    BenchDialogs dialogs;
    General::setDialogs(&dialogs);
    FakeSpot spot(data);
    Window1 *window = fontWindow(app, spot);
    PaintClock clock;
    qApp->installEventFilter(&clock);
    const double before = residentMB();
    resetPeak();
    window->findChild<QPushButton *>(QStringLiteral("PushButton3"))->click();
    WindowRes *result = nullptr;
    while (!(result = newestResultWindow()) || result->isReceiving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 ended = nowNs();
    settle(300); // the paint of the end, if it has not come yet
    const double peak = peakMB() - before;
    const qint64 started = spot.startedNs();
    // The same output received through a pipe and decoded whole, from the tool's start.
    QProcess process;
    process.start(AFDKO::spotBin(), {});
    process.waitForFinished(-1);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    const qint64 decoded = nowNs();
    std::printf("%.2f %.2f %.2f %.1f %.1f\n", double(clock.paintAfter(clock.shown) - clock.shown) / 1e6,
                double(clock.paintAfter(ended) - started) / 1e6,
                double(decoded - spot.startedNs()) / 1e6, peak, QFile(data).size() / (1024.0 * 1024.0));
    General::setDialogs(nullptr);
    return text.isEmpty() ? 1 : 0;
}

// The comparison of two reports in its window: its time, the longest the event loop waited
// meanwhile (what a click in another window waits), and the memory before it opened and
// after it closed.
int compare(const QString &leftPath, const QString &rightPath)
{
    App app;
    WindowRes *other = reportOf(app, leftPath);
    QString right;
    {
        QFile file(rightPath);
        file.open(QIODevice::ReadOnly);
        right = QString::fromUtf8(file.readAll());
    }
    settle(200);
    const double before = residentMB();
    QElapsedTimer timer;
    timer.start();
    auto *window = new CompareWindow(other->text(), right, QStringLiteral("A"), QStringLiteral("B"),
                                     QStringLiteral("[GSUB] "));
    window->show();
    bool done = false;
    QObject::connect(window, &CompareWindow::compared, [&done] { done = true; });
    qint64 longest = 0;
    QElapsedTimer tick;
    tick.start();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, tick.elapsed() - 10);
        tick.restart();
    });
    ticker.start(10);
    while (!done && window->isComparing() && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double compared = double(timer.nsecsElapsed()) / 1e6;
    ticker.stop();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle(500);
    std::printf("%.2f %lld %.1f %.1f\n", compared, longest, before, residentMB());
    return 0;
}

// The same tool output received and decoded, and nothing else.
double receiveOnly(const FakeSpot &spot)
{
    QProcess process;
    process.start(AFDKO::spotBin(), {});
    process.waitForFinished(-1);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    const qint64 decoded = nowNs();
    return text.isEmpty() ? -1 : double(decoded - spot.endedNs()) / 1e6;
}

int show(const QString &data)
{
    App app;
    BenchDialogs dialogs;
    General::setDialogs(&dialogs);
    FakeSpot spot(data);
    Window1 *window = fontWindow(app, spot);
    const double shown = showReport(window, spot);
    std::printf("%.2f %.2f\n", shown, receiveOnly(spot));
    General::setDialogs(nullptr);
    return 0;
}

int memory(const QString &data)
{
    App app;
    BenchDialogs dialogs;
    General::setDialogs(&dialogs);
    FakeSpot spot(data);
    Window1 *window = fontWindow(app, spot);
    const double before = residentMB();
    showReport(window, spot);
    settle(300);
    const double shown = residentMB();
    newestResultWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle(300);
    const double closed = residentMB();
    std::printf("%.1f %.1f %.1f %.1f\n", before, shown, closed, QFile(data).size() / (1024.0 * 1024.0));
    General::setDialogs(nullptr);
    return 0;
}

WindowRes *reportOf(App &app, const QString &data)
{
    QFile file(data);
    file.open(QIODevice::ReadOnly);
    WindowRes *result = app.MakeResWindow(QString::fromUtf8(file.readAll()), QStringLiteral("[GSUB] Bench"));
    waitForPaint(result->textArea()->viewport());
    return result;
}

// One keystroke in the find bar that completes `needle`, searching from the start.
double keystroke(WindowRes *result, const QString &needle)
{
    QLineEdit *field = result->findBar()->field();
    result->textArea()->setCursorPosition(0);
    field->setText(needle.chopped(1));
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(field, needle.back().toLatin1());
    return double(timer.nsecsElapsed()) / 1e6;
}

double plainScan(const QString &text, const QString &needle)
{
    QElapsedTimer timer;
    timer.start();
    volatile qsizetype at = text.indexOf(needle);
    Q_UNUSED(at);
    return double(timer.nsecsElapsed()) / 1e6;
}

int find(const QString &data, const QString &needle)
{
    App app;
    WindowRes *result = reportOf(app, data);
    result->findBar()->open();
    const QString missing = QStringLiteral("zqxjv");
    std::vector<double> found, notFound, scanFound, scanNotFound;
    for (int i = 0; i < 5; ++i) {
        found.push_back(keystroke(result, needle));
        if (result->textArea()->selectedText().compare(needle, Qt::CaseInsensitive) != 0)
            return 2;
        notFound.push_back(keystroke(result, missing));
        scanFound.push_back(plainScan(result->textArea()->text(), needle));
        scanNotFound.push_back(plainScan(result->textArea()->text(), missing));
    }
    std::printf("%.2f %.2f %.2f %.2f\n", median(found), median(notFound), median(scanFound),
                median(scanNotFound));
    return 0;
}

int save(const QString &data, const QString &folder)
{
    App app;
    BenchDialogs dialogs;
    General::setDialogs(&dialogs);
    WindowRes *result = reportOf(app, data);
    dialogs.answer = folder + QStringLiteral("/saved.txt");
    QElapsedTimer timer;
    timer.start();
    result->_FileSave_Action();
    const double saved = double(timer.nsecsElapsed()) / 1e6;
    QProcess cat;
    cat.setStandardOutputFile(folder + QStringLiteral("/cat.txt"));
    timer.restart();
    cat.start(QStringLiteral("cat"), {data});
    cat.waitForFinished(-1);
    const double copied = double(timer.nsecsElapsed()) / 1e6;
    // The same copy with the data sync that saving does before it replaces the old file.
    QProcess dd;
    timer.restart();
    dd.start(QStringLiteral("dd"), {QStringLiteral("if=") + data, QStringLiteral("of=") + folder + QStringLiteral("/dd.txt"),
                                     QStringLiteral("bs=1M"), QStringLiteral("conv=fdatasync"),
                                     QStringLiteral("status=none")});
    dd.waitForFinished(-1);
    const double synced = double(timer.nsecsElapsed()) / 1e6;
    // A copy, then its data synced.
    timer.restart();
    QProcess::execute(QStringLiteral("cp"), {data, folder + QStringLiteral("/cp.txt")});
    QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-d"), folder + QStringLiteral("/cp.txt")});
    const double copiedSynced = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%.2f %.2f %.2f %.2f\n", dialogs.alerts ? -1.0 : saved, copied, synced, copiedSynced);
    General::setDialogs(nullptr);
    return 0;
}
// For looking at by hand (not part of the table): a report searched, edited at the match
// and scrolled, the screen saved as `png`, then the report saved beside it as a user would.
int shot(const QString &data, const QString &png, const QString &needle)
{
    App app;
    BenchDialogs dialogs;
    General::setDialogs(&dialogs);
    WindowRes *result = reportOf(app, data);
    result->resize(700, 500);
    result->setToolMessages(QStringLiteral("spot: [WARNING]: a tool message\nspot: another line"));
    result->findBar()->open();
    QTest::keyClicks(result->findBar()->field(), needle);
    QTest::keyClick(result->findBar()->field(), Qt::Key_Escape);
    QTest::keyClick(result->textArea(), Qt::Key_Left);
    QTest::keyClicks(result->textArea(), QStringLiteral("EDITED "));
    QTest::keyClick(result->textArea(), Qt::Key_Down, Qt::ShiftModifier);
    settle(300);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), png});
    dialogs.answer = png + QStringLiteral(".txt");
    QElapsedTimer timer;
    timer.start();
    result->_FileSave_Action();
    std::printf("saved in %lld ms, %d alerts\n", timer.elapsed(), dialogs.alerts);
    General::setDialogs(nullptr);
    return 0;
}
} // namespace

namespace Probes {
int run(const QStringList &args)
{
    const QString probe = args.value(0);
    if (probe == QLatin1String("show"))
        return show(args.value(1));
    if (probe == QLatin1String("stream"))
        return stream(args.value(1));
    if (probe == QLatin1String("compare"))
        return compare(args.value(1), args.value(2));
    if (probe == QLatin1String("memory"))
        return memory(args.value(1));
    if (probe == QLatin1String("find"))
        return find(args.value(1), args.value(2));
    if (probe == QLatin1String("save"))
        return save(args.value(1), args.value(2));
    if (probe == QLatin1String("shot"))
        return shot(args.value(1), args.value(2), args.value(3));
    return 1;
}
} // namespace Probes
