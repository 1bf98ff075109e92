// A long tool run as the user sees it: its progress in the window that started it, Cancel and
// Escape, input dropped meanwhile, and what a cancel leaves behind (nothing).
#include "app/app.h"
#include "app/comparewith.h"
#include "output/cmaplist.h"
#include "output/comparewindow.h"
#include "output/findallwindow.h"
#include "ui/runprogress.h"
#include "fontwindow/proofnotice.h"
#include "fontwindow/window1.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"
#include "tools/afdko.h"
#include "tools/runner.h"
#include "tools/shell.h"

#include <QtTest>
#include <QAccessible>
#include <csignal>
#include <cerrno>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

// Each test starts the application through the fixture in init and stops it in cleanup. Each test
// also writes the scripts that tool names such as spot and tx run as, through m_app.tools().
class Test_runprogress : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void figures_data();
    void figures();
    void cancelledReportOpensNothing_data();
    void cancelledReportOpensNothing();
    void otherWindowsStayUsable();
    void resultGoesToItsWindow();
    void closingABusyWindowEndsItsRuns_data();
    void closingABusyWindowEndsItsRuns();
    void cancelledProofLeavesTheOldFile();
    void collectionThatNeverAnswers();
    void runawayToolGetsTheAlert();
    void savedProofIsNoticed();

private:
    Window1 *fontWindow(const QString &name);
    // Created once for the test object and shared by every test function, so font files made
    // earlier stay.
    QTemporaryDir m_fonts;
    AppFixture m_app;
};

namespace {
// The process group of a running process, from /proc; 0 when it has gone.
pid_t processGroupOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // "pid (name) state ppid pgrp …": the name may hold spaces, so count from its end.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // Fewer than three fields also gives 0, the same as a process that has gone.
    return fields.size() > 2 ? pid_t(fields.at(2).toLongLong()) : 0;
}

// True while any process of `group` lives (one not yet reaped counts).
bool groupAlive(pid_t group)
{
    // Signal 0 sent to a negative pid only checks whether the group exists. errno is read only
    // when kill fails. Any error other than ESRCH, such as a permission error, still counts as
    // alive.
    return ::kill(-group, 0) == 0 || errno != ESRCH;
}

QString labelsOf(QWidget *widget)
{
    // The labels are joined in findChildren order, and the pattern checked in
    // cancelledReportOpensNothing relies on that order: command first, then figures.
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}

void showPageOf(Window1 *window, const char *button)
{
    auto *tabs = window->findChild<QTabWidget *>();
    auto *b = window->findChild<QPushButton *>(QLatin1String(button));
    // Flips through the tabs and stops at the first page where the button is visible. Both the tab
    // widget and the button must exist, since both are dereferenced.
    for (int i = 0; i < tabs->count() && !b->isVisible(); ++i)
        tabs->setCurrentIndex(i);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void Test_runprogress::init()
{
    QVERIFY(m_app.start());
}

void Test_runprogress::cleanup()
{
    QVERIFY(m_app.stop());
}

Window1 *Test_runprogress::fontWindow(const QString &name)
{
    return m_app->createNewWindow(fakeFont(m_fonts, name));
}

void Test_runprogress::figures_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("shown");

    // Time is shown as minutes and seconds, and minutes do not wrap: 3,600,000 ms gives 60:00.
    // 65,400 ms is 65 s, which gives 1:05 with the 400 ms dropped. 1,234,567 bytes shows as 1.2
    // MB, so a megabyte here is a million bytes, shown with one decimal.
    QTest::newRow("start") << qint64(0) << qint64(0) << "0:00 · 0 bytes";
    QTest::newRow("a minute") << qint64(1234567) << qint64(65400) << "1:05 · 1.2 MB";
    QTest::newRow("long") << qint64(20 * 1000 * 1000) << qint64(3600 * 1000) << "60:00 · 20.0 MB";
}

void Test_runprogress::figures()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, ms);
    QFETCH(QString, shown);
    QCOMPARE(RunProgress::figures(bytes, ms), shown);
}

void Test_runprogress::cancelledReportOpensNothing_data()
{
    QTest::addColumn<QString>("how"); // how the user cancels
    QTest::newRow("mouse on the window") << "mouse";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("screen reader") << "accessible";
}

void Test_runprogress::cancelledReportOpensNothing()
{
    QFETCH(QString, how);
    const QString pidFile = m_app.tools().file(QStringLiteral("pid"));
    // The spot script records its own pid in pidFile, which lets the test find its process group
    // later.
    m_app.tools().writeStubborn(QStringLiteral("spot"), pidFile);
    Window1 *w = fontWindow(QStringLiteral("Slow Font.otf"));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();
    // Busy straight after click, so the run starts within the click and not later in the event
    // loop.
    QVERIFY(w->isBusy());
    QTRY_VERIFY(w->findChild<RunProgress *>() && w->findChild<RunProgress *>()->isVisible());
    RunProgress *progress = w->findChild<RunProgress *>();
    // What runs, the time so far and the bytes received.
    const QString labels = labelsOf(progress);
    // The command line is shown with the font name unquoted. Then come the elapsed time and 0
    // bytes, since the tool has printed nothing yet.
    QVERIFY2(QRegularExpression(QStringLiteral("^spot -t head Slow Font\\.otf\\|\\d+:\\d\\d · 0 bytes$"))
                 .match(labels).hasMatch(),
             qPrintable(labels));
    // Waits until a positive pid has been written, so the process exists before its group is
    // looked up.
    QTRY_VERIFY(QFileInfo::exists(pidFile) && readAll(pidFile).trimmed().toLongLong() > 0);
    const pid_t group = processGroupOf(readAll(pidFile).trimmed().toLongLong());
    QVERIFY(group > 0);
    QPushButton *cancel = progress->cancelButton();
    if (how == QLatin1String("mouse")) {
        // Through the window, as a real click arrives.
        const QPoint at = cancel->mapTo(w, cancel->rect().center());
        // The click is sent to the window's handle at the button's centre, so it travels the same
        // path as a real click instead of calling the button directly.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    } else {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(cancel);
        QVERIFY(button);
        // The button must carry the accessible name "Cancel", and its press action must cancel the
        // run.
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Cancel"));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // A cancel leaves nothing behind: no result window, no alert, no living process of the tool's
    // group, and no progress widget.
    QTRY_VERIFY(!w->isBusy());
    QVERIFY(resultWindows().isEmpty());
    QVERIFY(m_app.dialogs().alerts.isEmpty());
    QTRY_VERIFY(!groupAlive(group));
    QTRY_VERIFY(!w->findChild<RunProgress *>());
}

// While one window's tool runs, another window starts and finishes its own; the busy one only
// refuses what would start a second run of its own.
void Test_runprogress::otherWindowsStayUsable()
{
    const QString log = m_app.tools().file(QStringLiteral("runs.log"));
    // The script logs its second and third arguments ("head" and the font path), one line per run.
    // For a path containing Slow, exec makes sleep replace the shell so the run hangs; any other
    // font finishes at once.
    m_app.tools().write(QStringLiteral("spot"),
                        QStringLiteral("echo \"$2 $3\" >> %1; case \"$3\" in *Slow*) exec sleep 600;; esac; echo done")
                            .arg(Shell::quote(log)));
    Window1 *w = fontWindow(QStringLiteral("Slow.otf"));
    Window1 *other = fontWindow(QStringLiteral("Other.otf"));
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButton6")), Qt::LeftButton);
    // Exactly one line logged, so only the slow run has started so far.
    QTRY_COMPARE(readAll(log), QByteArray("head " + QFile::encodeName(m_fonts.filePath(QStringLiteral("Slow.otf"))) + "\n"));
    QVERIFY(w->isBusy());
    // The busy window's buttons wait; a click on them starts nothing.
    QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("PushButton7"))->isEnabled());
    // This click on the disabled button must start nothing. The log count of 2 at the end of this
    // block proves it: one line for the slow run and one for the other window's run.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButton7")), Qt::LeftButton);

    other->activateWindow();
    QTest::mouseClick(other->findChild<QPushButton *>(QStringLiteral("PushButton7")), Qt::LeftButton);
    QTRY_COMPARE(resultWindows().size(), 1);
    QCOMPARE(resultWindows().first()->windowTitle(), QStringLiteral("[OS/2] Other"));
    QVERIFY(w->isBusy());
    QVERIFY(!other->isBusy());
    QCOMPARE(readAll(log).count('\n'), 2);

    // Closing the busy window ends its run; nothing of it opens later.
    QPointer<Window1> closed = w;
    // close deletes the window, so the QPointer turns null. The result count staying at 1 shows
    // the ended run opened nothing.
    w->close();
    QTRY_VERIFY(!closed);
    QTRY_COMPARE(Runner::runningCount(), 0);
    QCOMPARE(resultWindows().size(), 1);
}

// A result goes to the window that asked for it, whichever window is in front when it comes.
void Test_runprogress::resultGoesToItsWindow()
{
    const QString go = m_app.tools().file(QStringLiteral("go"));
    // The tx script polls until the file go exists and then prints a PDF header. The %% is
    // printf's escape for a single %. This lets the test pick the moment the run ends.
    m_app.tools().write(QStringLiteral("tx"),
                        QStringLiteral("while [ ! -e %1 ]; do sleep 0.05; done; printf '%%PDF-1.4'").arg(Shell::quote(go)));
    QTemporaryDir out;
    // The save panel's answer is queued in the fixture's dialogs, so no real panel is answered.
    m_app.dialogs().answers = QStringList{out.filePath(QStringLiteral("glyphs.pdf"))};
    Window1 *w = fontWindow(QStringLiteral("Font.otf"));
    Window1 *other = fontWindow(QStringLiteral("Other.otf"));
    showPageOf(w, "PushButtonProofAllGlyphs");
    w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs"))->click();
    QVERIFY(w->isBusy());
    other->activateWindow();
    // The other window is made active before the run is released. The notice must still appear in
    // w only.
    QFile(go).open(QIODevice::WriteOnly);
    QTRY_VERIFY(!w->isBusy());
    QVERIFY(w->findChild<ProofNotice *>()->isVisible());
    QCOMPARE(w->findChild<ProofNotice *>()->path(), out.filePath(QStringLiteral("glyphs.pdf")));
    QVERIFY(!other->findChild<ProofNotice *>()->isVisible());
}

void Test_runprogress::closingABusyWindowEndsItsRuns_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("how");
    // Five kinds of window, each closed and deleted, make ten rows. The two Ctrl+W rows bring the
    // total to twelve.
    for (const char *window : {"report", "every member", "find in all", "cmap browser", "compare"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, closed").arg(QLatin1String(window)))) << window << "close";
        QTest::newRow(qPrintable(QStringLiteral("%1, deleted").arg(QLatin1String(window)))) << window << "delete";
    }
    QTest::newRow("report, Ctrl+W") << "report" << "ctrl+w";
    QTest::newRow("find in all, Ctrl+W") << "find in all" << "ctrl+w";
}

// A window closed (or deleted, as quitting does) while its tools run ends them, and no run
// reports to it afterwards: no crash, no sanitizer report, no process of theirs left.
void Test_runprogress::closingABusyWindowEndsItsRuns()
{
    QFETCH(QString, window);
    QFETCH(QString, how);
    const QString pids = m_app.tools().file(QStringLiteral("pids"));
    m_app.tools().recordArgumentsOnCollection(QStringLiteral("report"));
    // The collection's listings answer; every report hangs once it has said who it is.
    m_app.tools().write(QStringLiteral("spot"),
                        QStringLiteral("if [ \"$1\" = -tttcf ]; then cat %1; exit 0; fi\n"
                                       "case \"$#:$1 $2:$3\" in 3:\"-t name=3\":*.ttc) cat %2; exit 0;; esac\n"
                                       "echo $$ >> %3; exec sleep 600")
                            .arg(Shell::quote(m_app.tools().file(QStringLiteral("ttcf.txt"))),
                                 Shell::quote(m_app.tools().file(QStringLiteral("names.txt"))), Shell::quote(pids)));
    // tx hangs too and records its pid in the same file.
    m_app.tools().writeHanging(QStringLiteral("tx"), pids);
    const bool collection = window == QLatin1String("every member");
    Window1 *w = fontWindow(collection ? QStringLiteral("Family.ttc") : QStringLiteral("Font.otf"));
    // The window's opening runs finish first, so every pid recorded afterwards belongs to the run
    // under test.
    QVERIFY(waitForRuns());
    // busy is what gets closed: the font window for reports, otherwise the window the action
    // opened.
    QPointer<QWidget> busy = w;
    if (window == QLatin1String("report") || collection) {
        if (collection)
            w->handleMenu(QStringLiteral("ReportAllMembers"));
        w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();
    } else if (window == QLatin1String("find in all")) {
        m_app.dialogs().searches << qMakePair(QStringLiteral("x"), false);
        w->handleMenu(QStringLiteral("ReportFindAll"));
        busy = shownWindows<FindAllWindow>().value(0);
    } else if (window == QLatin1String("cmap browser")) {
        showPageOf(w, "PushButton2");
        w->findChild<QPushButton *>(QStringLiteral("PushButton2"))->click();
        busy = CmapListWindow::current();
    } else {
        WindowRes *result = WindowRes::open(QStringLiteral("text"), QStringLiteral("[head] Font"));
        FontTarget target;
        target.path = m_fonts.filePath(QStringLiteral("Font.otf"));
        target.title = QStringLiteral("Font");
        // A result window is set up by hand with its report and font, and the open panel is queued
        // to answer with a second font. CompareWith::start then runs from that result window.
        result->setReport({QStringLiteral("spot"), QStringLiteral("-t head "), QStringLiteral("[head] ")}, target);
        m_app.dialogs().openAnswers << QStringList{fakeFont(m_fonts, QStringLiteral("Other.otf"))};
        CompareWith::start(result);
        busy = result;
    }
    QVERIFY(busy);
    const int expected = collection ? 2 : 1;
    // Waits for at least the expected number of hanging processes, 2 for the collection and 1
    // otherwise, before reading their groups.
    QTRY_VERIFY(readAll(pids).count('\n') >= expected);
    QList<pid_t> groups;
    for (const QByteArray &pid : readAll(pids).split('\n')) {
        if (!pid.isEmpty())
            groups << processGroupOf(pid.toLongLong());
    }
    // A 0 would mean a process left before its group was read, and that group could then not be
    // checked.
    QVERIFY(!groups.contains(0));

    if (how == QLatin1String("delete")) {
        delete busy.data();
    } else if (how == QLatin1String("ctrl+w")) {
        QVERIFY(QTest::qWaitForWindowActive(busy));
        QTest::keyClick(busy->windowHandle(), Qt::Key_W, Qt::ControlModifier);
    } else if (auto *browser = qobject_cast<CmapListWindow *>(busy)) {
        // The cmap browser is closed through its own PushButton2.
        browser->findChild<QPushButton *>(QStringLiteral("PushButton2"))->click();
    } else {
        busy->close();
    }
    QTRY_VERIFY(!busy);
    for (pid_t group : qAsConst(groups))
        QTRY_VERIFY(!groupAlive(group));
    QTRY_COMPARE(Runner::runningCount(), 0);
    // The short wait lets late queued events arrive before checking that no compare window opened
    // and no alert came.
    QTest::qWait(50);
    QCOMPARE(shownWindows<CompareWindow>().size(), 0);
    QVERIFY(m_app.dialogs().alerts.isEmpty());
}

void Test_runprogress::cancelledProofLeavesTheOldFile()
{
    // The spot script is written to hang, with "%!PS partial" passed as its output. The checks
    // below show none of it reaches the chosen files.
    m_app.tools().writeHanging(QStringLiteral("spot"), QString(), QStringLiteral("%!PS partial"));
    QTemporaryDir out;
    const QString ps = out.filePath(QStringLiteral("proof.ps"));
    const QString pdf = out.filePath(QStringLiteral("proof.pdf"));
    // Both the .ps and the .pdf start out holding known text. After the cancel, both still hold
    // it.
    for (const QString &path : {ps, pdf}) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("good old file");
    }
    m_app.dialogs().answers = QStringList{ps};
    Window1 *w = fontWindow(QStringLiteral("Font.otf"));
    showPageOf(w, "PushButton8");
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButton8")), Qt::LeftButton);
    QTRY_VERIFY(w->findChild<RunProgress *>() && w->findChild<RunProgress *>()->isVisible());
    QTest::mouseClick(w->findChild<RunProgress *>()->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!w->isBusy());

    QVERIFY(m_app.dialogs().alerts.isEmpty());
    QCOMPARE(readAll(ps), QByteArray("good old file"));
    QCOMPARE(readAll(pdf), QByteArray("good old file"));
    // Hidden and system files are listed too, so a leftover temporary file would fail this check.
    // The names come back sorted, which puts pdf before ps.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("proof.pdf"), QStringLiteral("proof.ps")}));
}

void Test_runprogress::collectionThatNeverAnswers()
{
    m_app.tools().writeHanging(QStringLiteral("spot"));
    Window1 *w = fontWindow(QStringLiteral("Never.ttc"));
    QVERIFY(w->isVisible());
    // The window shows at once, titled with the file's name without its extension, while the
    // listing still runs.
    QCOMPARE(w->windowTitle(), QStringLiteral("Never"));
    QVERIFY(w->isBusy());
    QTRY_VERIFY(w->findChild<RunProgress *>() && w->findChild<RunProgress *>()->isVisible());
    w->findChild<RunProgress *>()->cancelButton()->click();
    QTRY_VERIFY(!w->isBusy());
    QVERIFY(w->popupTop() < 0); // no directory: the window stays as for a single font
    QVERIFY(m_app.dialogs().alerts.isEmpty());
    QVERIFY(w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->isEnabled());
}

void Test_runprogress::runawayToolGetsTheAlert()
{
    if (QStandardPaths::findExecutable(QStringLiteral("perl")).isEmpty())
        QSKIP("perl not installed");
    m_app.tools().write(QStringLiteral("spot"), QStringLiteral("exec perl -e '$x = \"a\" x (1 << 30); print length $x'"));
    // 256 << 20 is 268,435,456 bytes. The script builds a 1 << 30, or 1,073,741,824-byte, string,
    // four times that.
    Runner::setMemoryLimit(256 << 20);
    const QString output = AFDKO::Run(QStringLiteral("spot -t GSUB=7 x"));
    // The limit is set back before any check, so a failing check does not leave it set for later
    // tests.
    Runner::setMemoryLimit(-1);
    QVERIFY(output.isEmpty());
    QCOMPARE(m_app.dialogs().alerts.size(), 1);
    QVERIFY2(m_app.dialogs().alerts.first().startsWith(QLatin1String("Error|Error Code: ")),
             qPrintable(m_app.dialogs().alerts.first()));
}

// A proof that worked says so quietly, with links to open it and to show it; one that failed
// takes the notice away.
void Test_runprogress::savedProofIsNoticed()
{
    m_app.tools().writePrinting(QStringLiteral("tx"), QStringLiteral("%PDF-1.4"));
    QTemporaryDir out;
    // The angle brackets in the file name check that the notice escapes them as &lt; and &gt;.
    const QString pdf = out.filePath(QStringLiteral("glyphs <1>.pdf"));
    m_app.dialogs().answers = QStringList{pdf};
    Window1 *w = fontWindow(QStringLiteral("Font.otf"));
    auto *notice = w->findChild<ProofNotice *>();
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    showPageOf(w, "PushButtonProofAllGlyphs");
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs")), Qt::LeftButton);
    QVERIFY(waitForRuns());

    QVERIFY(m_app.dialogs().alerts.isEmpty());
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->path(), pdf);
    QVERIFY2(notice->text().contains(QLatin1String("glyphs &lt;1&gt;.pdf")), qPrintable(notice->text()));
    QVERIFY(notice->text().contains(QLatin1String("href=\"open\"")));
    QVERIFY(notice->text().contains(QLatin1String("href=\"show\"")));
    QVERIFY(notice->geometry().top() >= 185); // under the tab panel, covering no button

    // The tx script is rewritten to print nothing, with 1 as its third argument. The second proof
    // then ends in exactly one alert, and the notice is hidden.
    m_app.tools().writePrinting(QStringLiteral("tx"), QString(), 1);
    m_app.dialogs().answers = QStringList{out.filePath(QStringLiteral("other.pdf"))};
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs")), Qt::LeftButton);
    QVERIFY(waitForRuns());
    QCOMPARE(m_app.dialogs().alerts.size(), 1);
    QVERIFY(!notice->isVisible());
}

QTEST_MAIN(Test_runprogress)
#include "tst_runprogress.moc"
