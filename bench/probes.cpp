#include "probes.h"

#include "app/app.h"
#include "base/general.h"
#include "fontwindow/window1.h"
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

double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Alerts are counted, and the save panel answers with a path chosen beforehand.
class BenchDialogs : public Dialogs
{
public:
    void alert(const QString &message, const QString &explanation, const QString &) override
    {
        std::fprintf(stderr, "alert: %s %s\n", qPrintable(message), qPrintable(explanation));
        ++alerts;
    }
    void message(const QString &) override {}
    QString savePanel(const QString &) override { return answer; }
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
        write(QStringLiteral("spot"), QStringLiteral("cat '%1'\ndate +%s%N > '%2'\n").arg(data, stampPath()));
        write(QStringLiteral("tx"), QString());
        QFile font(fontPath());
        font.open(QIODevice::WriteOnly);
        AFDKO::setResourcesFolder(m_dir.path());
        AFDKO::Get();
    }
    QString fontPath() const { return m_dir.filePath(QStringLiteral("Bench.otf")); }
    QString stampPath() const { return m_dir.filePath(QStringLiteral("stamp")); }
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

// The report of the GSUB button, from the tool's end to the text painted, in milliseconds. The
// report runs in the font window's runs, so its window opens some events after the click: the
// first paint of any report text is watched for from the click on.
double showReport(Window1 *window, const FakeSpot &spot)
{
    struct Watcher : QObject {
        qint64 at = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && at == 0 && qobject_cast<myTextArea *>(watched->parent()))
                QTimer::singleShot(0, this, [this] { at = nowNs(); });
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    window->findChild<QPushButton *>(QStringLiteral("PushButton3"))->click();
    while (watcher.at == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    qApp->removeEventFilter(&watcher);
    return double(watcher.at - spot.endedNs()) / 1e6;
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
    std::printf("%.2f %.2f %.2f\n", dialogs.alerts ? -1.0 : saved, copied, synced);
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
