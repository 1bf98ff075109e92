// The comparison window: its title, the count and marks of the differences, moving between
// them with F8 and Shift+F8 with both sides in step, saving the unified diff, and two real
// reports of DejaVu Sans and Serif.
#include "app/app.h"
#include "output/compareview.h"
#include "output/comparewindow.h"
#include "output/findbar.h"
#include "support/appfixture.h"

#include <QtTest>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QFontDatabase>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Returns the file's bytes, or a visible marker when it cannot be opened, so a failed comparison
// shows that value instead of an empty array.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True only when the file opens for writing and every byte is written; a short write counts as a
// failure.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Delivers pending deferred deletions at once, so a QPointer to a window that was scheduled for
// deletion reads null straight afterwards; the save tests use this to tell a closed window from a
// kept one.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "line 1" … "line <count>", with the lines named in `replaced` given other texts.
QString numberedLines(int count, const QHash<int, QString> &replaced = {})
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << replaced.value(i, QStringLiteral("line %1").arg(i));
    return lines.join(QLatin1Char('\n'));
}

// Runs the spot tool on one table of a font file and returns its standard output. It returns an
// empty string when the tool cannot start, runs past sixty seconds or exits non-zero, and callers
// skip the test on empty.
QString runSpot(const QString &table, const QString &font)
{
    QProcess spot;
    spot.start(QStringLiteral("/usr/libexec/afdko/spot"), {QStringLiteral("-t"), table, font});
    if (!spot.waitForFinished(60000) || spot.exitCode() != 0)
        return QString();
    return QString::fromUtf8(spot.readAllStandardOutput());
}

} // namespace

// Drives CompareWindow through its accessors and through real key and mouse events, each test
// against a freshly started AppFixture.
class Test_comparewindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void title_data();
    void title();
    void countsAndMarks();
    void fixedPitchFont();
    void navigation();
    void sidesScrollTogether();
    void saves_data();
    void saves();
    void cancelKeepsTheWindow();
    void failedSaveKeepsTheWindow();
    void diskFillingUpSaysWhy();
    void realHeadReports();
    void longReportsInTheBackground();
    void cancelledComparison();
    void selectCopyAndFind();
    void keysScroll();
    void readBySideByScreenReader();

private:
    // The defaults give the names and "[head] " prefix used by most tests; the window is shown at
    // once so tests can wait for it to be exposed or active.
    CompareWindow *make(const QString &left, const QString &right,
                        const QString &leftName = QStringLiteral("DejaVu Sans"),
                        const QString &rightName = QStringLiteral("DejaVu Serif"),
                        const QString &prefix = QStringLiteral("[head] "));

    // Its dialogs() feed queued answers to the save panel and record suggested file names and
    // alerts, which the save tests inspect.
    AppFixture m_app;
};

void Test_comparewindow::init()
{
    // A fixture that fails to start aborts the test before any window is made.
    QVERIFY(m_app.start());
}

void Test_comparewindow::cleanup()
{
    // Stopping is checked too, so a test that leaves the app unable to shut down fails.
    QVERIFY(m_app.stop());
}

CompareWindow *Test_comparewindow::make(const QString &left, const QString &right, const QString &leftName,
                                        const QString &rightName, const QString &prefix)
{
    auto *window = new CompareWindow(left, right, leftName, rightName, prefix);
    window->showCentred(nullptr);
    return window;
}

// The third row shows the slash of a tag like OS/2 kept in the title but replaced by an underscore
// in the file name, since a slash cannot be part of one.
void Test_comparewindow::title_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("leftFile");

    QTest::newRow("two fonts") << "[head] " << "DejaVu Sans" << "DejaVu Serif"
                               << "[head] DejaVu Sans \u2194 DejaVu Serif" << "[head] DejaVu Sans.txt";
    QTest::newRow("two members") << "[GSUB] " << "Noto Sans CJK JP" << "Noto Sans CJK KR"
                                 << "[GSUB] Noto Sans CJK JP \u2194 Noto Sans CJK KR"
                                 << "[GSUB] Noto Sans CJK JP.txt";
    QTest::newRow("a slash in the tag") << "[OS/2] " << "A" << "B" << "[OS/2] A \u2194 B" << "[OS_2] A.txt";
}

void Test_comparewindow::title()
{
    QFETCH(QString, prefix);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, title);
    QFETCH(QString, leftFile);

    // The free functions are checked on their own and then against the window. Its title carries
    // the prefix, while the two side headers show the bare names.
    QCOMPARE(compareTitle(prefix, left, right), title);
    QCOMPARE(reportFileName(prefix, left), leftFile);
    CompareWindow *window = make(QStringLiteral("a"), QStringLiteral("b"), left, right, prefix);
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->view()->leftHeader()->text(), left);
    QCOMPARE(window->view()->rightHeader()->text(), right);
}

void Test_comparewindow::countsAndMarks()
{
    // The header lines differ only in the table's offset: shown, not counted.
    CompareWindow *window = make(testData(QStringLiteral("spot-3.6.2/DejaVuSans-head.txt")),
                                 testData(QStringLiteral("spot-3.6.2/DejaVuSerif-head.txt")));
    // Two differences although more rows differ: row 0, the header with the offset, is marked
    // Ignored and not counted.
    QCOMPARE(window->countLabel()->text(), QStringLiteral("Differences: 2"));
    const ReportDiff::Result &result = window->result();
    QCOMPARE(result.rows.at(0).kind, ReportDiff::Kind::Ignored);
    QCOMPARE(result.rows.at(3).kind, ReportDiff::Kind::Changed); // checkSumAdjustment
    QCOMPARE(result.rows.at(6).kind, ReportDiff::Kind::Same);    // unitsPerEm
    // A non-null grab shows the view paints with these marks without failing.
    QVERIFY(!window->view()->grab().isNull());

    // Trimmed like a result window: the blank lines around do not count.
    window = make(QStringLiteral("\n\na\nwidth=1\n\n"), QStringLiteral("a\nwidth=2"));
    // Both sides reduce to "a" and a width line, so two rows remain: one the same and one changed.
    QCOMPARE(window->countLabel()->text(), QStringLiteral("Differences: 1"));
    QCOMPARE(window->result().rows.size(), 2);
    QCOMPARE(window->result().rows.at(1).kind, ReportDiff::Kind::Changed);

    // A trailing newline alone is not a difference; with zero differences both navigation actions
    // stay disabled.
    window = make(QStringLiteral("same"), QStringLiteral("same\n"));
    QCOMPARE(window->countLabel()->text(), QStringLiteral("Differences: 0"));
    QVERIFY(!window->nextAction()->isEnabled());
    QVERIFY(!window->previousAction()->isEnabled());
}

void Test_comparewindow::fixedPitchFont()
{
    CompareWindow *window = make(QStringLiteral("a"), QStringLiteral("b"));
    const QFont font = window->view()->viewport()->font();
    // Its properties, not its name: which face serves depends on the machine's fonts.
    QCOMPARE(font.pixelSize(), 12);
    const QFontMetrics metrics(font);
    // Equal advances for four narrow and four wide letters prove a fixed-pitch face whatever
    // family the machine supplies.
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("MMMM")));
}

void Test_comparewindow::navigation()
{
    // Differences at lines 100, 200 and 300 of 400.
    CompareWindow *window = make(numberedLines(400),
                                 numberedLines(400, {{100, "one"}, {200, "two"}, {300, "three"}}));
    QVERIFY(QTest::qWaitForWindowActive(window));
    CompareView *view = window->view();
    // -1 means no difference is current yet, so only Next is enabled.
    QCOMPARE(window->currentDifference(), -1);
    QVERIFY(window->nextAction()->isEnabled());
    QVERIFY(!window->previousAction()->isEnabled());

    // True when the given zero-based row lies between the first visible row and the last fully
    // counted one.
    const auto shows = [view](int row) {
        return row >= view->firstVisibleRow() && row < view->firstVisibleRow() + view->visibleRowCount();
    };
    const struct {
        QKeyCombination key;
        int difference;
        int row;
        bool next;
        bool previous;
    } steps[] = {
        {QKeyCombination(Qt::Key_F8), 0, 99, true, false},
        {QKeyCombination(Qt::Key_F8), 1, 199, true, true},
        {QKeyCombination(Qt::Key_F8), 2, 299, false, true},
        {QKeyCombination(Qt::Key_F8), 2, 299, false, true}, // the last one stays
        {QKeyCombination(Qt::SHIFT | Qt::Key_F8), 1, 199, true, true},
        {QKeyCombination(Qt::SHIFT | Qt::Key_F8), 0, 99, true, false},
        {QKeyCombination(Qt::SHIFT | Qt::Key_F8), 0, 99, true, false}, // the first one stays
    };
    for (const auto &step : steps) {
        // Keys go to the view, so the window's F8 and Shift+F8 actions must be reachable while the
        // view has focus.
        QTest::keyClick(view, step.key.key(), step.key.keyboardModifiers());
        QCOMPARE(window->currentDifference(), step.difference);
        QVERIFY2(shows(step.row), qPrintable(QString::number(view->firstVisibleRow())));
        QCOMPARE(window->nextAction()->isEnabled(), step.next);
        QCOMPARE(window->previousAction()->isEnabled(), step.previous);
    }
}

void Test_comparewindow::sidesScrollTogether()
{
    // Ten lines more on the right before line 200: the sides' line numbers drift apart, and
    // the rows keep line 200 of the left beside line 210 of the right.
    QStringList right = numberedLines(400).split(QLatin1Char('\n'));
    for (int i = 0; i < 10; ++i)
        right.insert(150, QStringLiteral("inserted %1").arg(i));
    right[209] = QStringLiteral("line 200 changed");
    CompareWindow *window = make(numberedLines(400), right.join(QLatin1Char('\n')));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    CompareView *view = window->view();
    window->goToNextDifference();
    window->goToNextDifference();
    const ReportDiff::Result &result = window->result();
    const ReportDiff::Row &top = result.rows.at(view->firstVisibleRow());
    // Left index 196 and right index 206 share the top row, so the offset of ten between the sides
    // holds in the rows.
    QCOMPARE(result.left.at(top.left).toString(), QStringLiteral("line 197"));
    QCOMPARE(result.right.at(top.right).toString(), QStringLiteral("line 197"));
    QCOMPARE(top.right - top.left, 10);

    // Scrolling moves both sides: there is one scroll bar for the two.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 50);
    const ReportDiff::Row &later = result.rows.at(view->firstVisibleRow());
    QCOMPARE(result.left.at(later.left).toString(), QStringLiteral("line 247"));
    QCOMPARE(result.right.at(later.right).toString(), QStringLiteral("line 247"));
}

void Test_comparewindow::saves_data()
{
    // The suggested name is the window title plus ".diff". The headers name the two report files
    // in quotes, with the same slash replacement.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QByteArray>("headers");

    QTest::newRow("head") << "[head] " << "[head] DejaVu Sans \u2194 DejaVu Serif.diff"
                          << QByteArray("--- \"[head] DejaVu Sans.txt\"\n+++ \"[head] DejaVu Serif.txt\"\n");
    QTest::newRow("slash in the tag") << "[OS/2] " << "[OS_2] DejaVu Sans \u2194 DejaVu Serif.diff"
                                      << QByteArray("--- \"[OS_2] DejaVu Sans.txt\"\n+++ \"[OS_2] DejaVu Serif.txt\"\n");
}

void Test_comparewindow::saves()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suggested);
    QFETCH(QByteArray, headers);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The save panel takes this queued path as the user's answer.
    m_app.dialogs().answers << dir.filePath(QStringLiteral("saved.diff"));
    const QString left = testData(QStringLiteral("spot-3.6.2/DejaVuSans-head.txt"));
    const QString right = testData(QStringLiteral("spot-3.6.2/DejaVuSerif-head.txt"));
    QPointer<CompareWindow> window = make(left, right, QStringLiteral("DejaVu Sans"),
                                          QStringLiteral("DejaVu Serif"), prefix);

    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->view(), Qt::Key_S, Qt::ControlModifier);
    // Exactly one save panel opened, and it offered the expected name.
    QCOMPARE(m_app.dialogs().suggestedNames, QStringList{suggested});
    flushDeletes();
    QVERIFY(!window); // a saved comparison closes

    const QByteArray diff = readAll(dir.filePath(QStringLiteral("saved.diff")));
    // The diff begins with the file headers and one hunk over all sixteen lines. The header line
    // whose offset differs still appears as a change in the saved diff, though the window does not
    // count it.
    QVERIFY(diff.startsWith(headers + "@@ -1,16 +1,16 @@\n-### [head] (00095f0c)\n+### [head] (0004954c)\n"));
    QVERIFY(diff.contains("\n-checkSumAdjustment=bab402eb\n+checkSumAdjustment=3af3fbb3\n"));
    QVERIFY(diff.contains("\n unitsPerEm        =2048\n"));
    // Line endings are LF only, as patch expects on this platform.
    QVERIFY(!diff.contains('\r'));

    // patch turns the saved left report into the saved right one.
    const QString patch = QStandardPaths::findExecutable(QStringLiteral("patch"));
    if (patch.isEmpty())
        QSKIP("patch is not installed");
    const QString leftFile = dir.filePath(QStringLiteral("left.txt"));
    const QString patched = dir.filePath(QStringLiteral("patched.txt"));
    // The left report is written trimmed, as the window compares it, so the hunk's line numbers
    // match the file.
    QVERIFY(writeAll(leftFile, left.trimmed().toUtf8()));
    QProcess dryRun;
    // The dry run checks that the diff applies without writing anything. The real run writes to a
    // separate file via -o, so the result can be compared with the trimmed right report.
    dryRun.start(patch, {QStringLiteral("--dry-run"), QStringLiteral("-i"), dir.filePath(QStringLiteral("saved.diff")), leftFile});
    QVERIFY(dryRun.waitForFinished());
    QCOMPARE(dryRun.exitCode(), 0);
    QProcess apply;
    apply.start(patch, {QStringLiteral("-o"), patched, QStringLiteral("-i"), dir.filePath(QStringLiteral("saved.diff")), leftFile});
    QVERIFY(apply.waitForFinished());
    QCOMPARE(apply.exitCode(), 0);
    QCOMPARE(readAll(patched), right.trimmed().toUtf8());
}

void Test_comparewindow::cancelKeepsTheWindow()
{
    // The save panel gets no answer: it is cancelled.
    QPointer<CompareWindow> window = make(QStringLiteral("a"), QStringLiteral("b"));
    // The save action is called directly; with no queued answer, the recording dialogs report a
    // cancelled panel.
    window->_FileSave_Action();
    flushDeletes();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(m_app.dialogs().alerts, QStringList());
}

void Test_comparewindow::failedSaveKeepsTheWindow()
{
    QTemporaryDir dir;
    // The folder does not exist, so opening the file must fail.
    m_app.dialogs().answers << dir.filePath(QStringLiteral("no such folder/saved.diff"));
    QPointer<CompareWindow> window = make(QStringLiteral("a"), QStringLiteral("b"));
    window->_FileSave_Action();
    flushDeletes();
    QVERIFY(window);
    QCOMPARE(m_app.dialogs().alerts.size(), 1);
    // The single alert carries the "Error|" kind, and no file appears under the missing folder.
    QVERIFY(m_app.dialogs().alerts.first().startsWith(QLatin1String("Error|")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no such folder/saved.diff"))));
}

// A disk that fills in the middle of the write: the alert gives the system's reason.
void Test_comparewindow::diskFillingUpSaysWhy()
{
    // The geteuid check runs first, since mounting needs root and the test skips otherwise.
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                         QStringLiteral("size=64k"), QStringLiteral("tmpfs"), dir.path()}),
             0);
    // The guard unmounts on every exit, including a failed QVERIFY that returns early, so no tmpfs
    // stays mounted.
    const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {dir.path()}); });
    m_app.dialogs().answers << dir.filePath(QStringLiteral("saved.diff"));
    // Every other line changed: a diff of several hundred kilobytes, far past the disk's room.
    QHash<int, QString> changed;
    // Every odd line changes, 10000 changes in all, each giving a removed and an added line in the
    // diff.
    for (int i = 1; i <= 20000; i += 2)
        changed.insert(i, QStringLiteral("changed %1").arg(i));
    QPointer<CompareWindow> window = make(numberedLines(20000), numberedLines(20000, changed));
    // A comparison this long runs in the background, so the save waits until the result exists.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isComparing(), 60000);

    window->_FileSave_Action();
    flushDeletes();

    QVERIFY(window);
    QCOMPARE(m_app.dialogs().alerts.size(), 1);
    QVERIFY2(m_app.dialogs().alerts.first().contains(QLatin1String("No space left on device")),
             qPrintable(m_app.dialogs().alerts.first()));
    // Neither the diff nor any hidden partial file is left on the full disk.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void Test_comparewindow::realHeadReports()
{
    const QString sans = runSpot(QStringLiteral("head"), dejaVuSans());
    const QString serif = runSpot(QStringLiteral("head"), QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
    if (sans.isEmpty() || serif.isEmpty())
        QSKIP("spot or the DejaVu fonts are not installed");
    CompareWindow *window = make(sans, serif);
    QCOMPARE(window->windowTitle(), QStringLiteral("[head] DejaVu Sans \u2194 DejaVu Serif"));
    // checkSumAdjustment, and the bounding box; not the offset in the header.
    QCOMPARE(window->countLabel()->text(), QStringLiteral("Differences: 2"));
    window->goToNextDifference();
    const ReportDiff::Result &result = window->result();
    const ReportDiff::Difference &first = result.differences.at(window->currentDifference());
    // The first difference starts at the left row holding checkSumAdjustment. The second starts at
    // xMin and spans four rows, which is the head table's bounding box of xMin, yMin, xMax and
    // yMax.
    QVERIFY(result.left.at(result.rows.at(first.firstRow).left).startsWith(QLatin1String("checkSumAdjustment=")));
    window->goToNextDifference();
    const ReportDiff::Difference &second = result.differences.at(window->currentDifference());
    QVERIFY(result.left.at(result.rows.at(second.firstRow).left).startsWith(QLatin1String("xMin")));
    QCOMPARE(second.rowCount, 4);
}

// Long reports: the window shows at once with the comparison's progress and Cancel, and the rows
// come when the worker is done; the window answers meanwhile.
void Test_comparewindow::longReportsInTheBackground()
{
    const QString left = numberedLines(40000);
    const QString right = numberedLines(40000, {{5, QStringLiteral("line 5x")}, {39999, QStringLiteral("line 39999x")}});
    QPointer<CompareWindow> window = make(left, right);
    QSignalSpy compared(window.data(), &CompareWindow::compared);
    // Right after make returns, progress and Cancel already show and Next is off, because no
    // result exists yet.
    QVERIFY(window->progressBar()->isVisibleTo(window));
    QVERIFY(window->cancelButton()->isVisibleTo(window));
    QVERIFY(!window->nextAction()->isEnabled());
    QVERIFY(compared.wait(60000));
    QVERIFY(!window->isComparing());
    QVERIFY(!window->progressBar()->isVisibleTo(window));
    QCOMPARE(window->countLabel()->text(), QStringLiteral("Differences: 2"));
    QCOMPARE(window->result().rows.size(), 40000);
    QCOMPARE(window->result().rows.at(4).kind, ReportDiff::Kind::Changed);
    QCOMPARE(window->result().rows.at(39998).kind, ReportDiff::Kind::Changed);
    QVERIFY(window->nextAction()->isEnabled());
}

// Cancel, clicked in the window, closes it and stops the worker: no rows ever come.
void Test_comparewindow::cancelledComparison()
{
    // One line in seven changes, over 57000 changes, so the comparison is still running when
    // Cancel is clicked.
    QHash<int, QString> replaced;
    for (int i = 1; i <= 400000; i += 7)
        replaced.insert(i, QStringLiteral("other %1").arg(i));
    QPointer<CompareWindow> window = make(numberedLines(400000), numberedLines(400000, replaced));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSignalSpy compared(window.data(), &CompareWindow::compared);
    QPushButton *cancel = window->cancelButton();
    QVERIFY(cancel->isVisible());
    // The click goes through the window handle at the button's centre, mapped to window
    // coordinates, as a person's click would.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(window, cancel->rect().center()));
    flushDeletes();
    // The window is accepted either deleted or merely hidden.
    QVERIFY(!window || !window->isVisible());
    // After the thread pool drains, processEvents delivers any queued signal, so a zero count
    // shows no result was ever emitted.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::processEvents();
    QCOMPARE(compared.count(), 0);
}

// Either side is selected with the mouse (through the window, as a person clicks), copied with
// Ctrl+C and searched with the find bar, which goes on into the other side.
void Test_comparewindow::selectCopyAndFind()
{
    CompareWindow *window = make(QStringLiteral("alpha\nbeta gamma\ndelta"),
                                 QStringLiteral("alpha\nbeta gamma2\nepsilon"));
    QVERIFY(QTest::qWaitForWindowActive(window));
    CompareView *view = window->view();
    view->setFocus();
    QWindow *handle = window->windowHandle();
    // Maps a character offset on a side (0 left, 1 right) to window coordinates. Offsets run over
    // the side's whole text including newlines: "alpha\n" is six characters, so "gamma2" spans
    // offsets 11 to 16.
    const auto at = [&](int side, int offset) {
        return window->mapFromGlobal(view->characterRect(side, offset).center());
    };
    // "gamma2" on the right, dragged over from its first character to its end.
    QTest::mousePress(handle, Qt::LeftButton, {}, at(1, 11));
    // Releasing four pixels past the centre of offset 16 takes in the last character "2".
    QTest::mouseMove(handle, at(1, 16) + QPoint(4, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at(1, 16) + QPoint(4, 0));
    QCOMPARE(view->selectionSide(), 1);
    QCOMPARE(view->selectedText(), QStringLiteral("gamma2"));
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("gamma2"));
    // A double-click at offset 1 selects the whole word "alpha" and moves the selection to the
    // left side.
    QTest::mouseDClick(handle, Qt::LeftButton, {}, at(0, 1));
    QCOMPARE(view->selectionSide(), 0);
    QCOMPARE(view->selectedText(), QStringLiteral("alpha"));

    QTest::keySequence(view, QKeySequence::Find);
    QVERIFY(window->findBar()->isVisible());
    // The search ignores case: "GAMMA" finds "gamma" at offset 11 on the left. Each Return moves
    // to the next match, on the right side and then around to the left.
    QTest::keyClicks(window->findBar()->field(), QStringLiteral("GAMMA"));
    QCOMPARE(view->selectionSide(), 0);
    QCOMPARE(view->selectionStart(), 11);
    QTest::keyClick(window->findBar()->field(), Qt::Key_Return);
    QCOMPARE(view->selectionSide(), 1);
    QCOMPARE(view->selectionStart(), 11);
    QTest::keyClick(window->findBar()->field(), Qt::Key_Return); // around to the left again
    QCOMPARE(view->selectionSide(), 0);
    QTest::keyClick(window->findBar()->field(), Qt::Key_Escape);
    // Escape closes the find bar and returns focus to the view.
    QVERIFY(view->hasFocus());
    QTest::keySequence(view, QKeySequence::SelectAll);
    // Select All takes only the side holding the selection, here the left.
    QCOMPARE(view->selectedText(), QStringLiteral("alpha\nbeta gamma\ndelta"));
}

// Home, End, Page Up and Page Down scroll the comparison; F8 says which difference shows.
void Test_comparewindow::keysScroll()
{
    // Two differences among 400 lines give enough rows for the keys to have room to scroll.
    CompareWindow *window = make(numberedLines(400), numberedLines(400, {{100, "line 100x"}, {300, "line 300x"}}));
    QVERIFY(QTest::qWaitForWindowActive(window));
    CompareView *view = window->view();
    view->setFocus();
    QScrollBar *bar = view->verticalScrollBar();
    // Ctrl+End and plain End both reach the bar's maximum, and Page Down moves exactly one page
    // step from the top.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(view, Qt::Key_PageDown);
    QCOMPARE(bar->value(), bar->pageStep());
    QTest::keyClick(view, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(window->countLabel()->text(), QStringLiteral("Differences: 2"));
    QTest::keyClick(view, Qt::Key_F8);
    // The label numbers the current difference from 1, while currentDifference counts from 0.
    QCOMPARE(window->countLabel()->text(), QStringLiteral("Differences: 2 \u2014 difference 1 of 2"));
}

// A screen reader reads each side as a text named after its report, with the selection on
// the side that holds it.
void Test_comparewindow::readBySideByScreenReader()
{
    CompareWindow *window = make(QStringLiteral("alpha\nbeta"), QStringLiteral("alpha\nbeta2\ngamma"));
    QVERIFY(QTest::qWaitForWindowActive(window));
    CompareView *view = window->view();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
    QVERIFY(face);
    // The view exposes two children, one per side, each with its own text interface.
    QCOMPARE(face->childCount(), 2);
    QAccessibleInterface *left = face->child(0);
    QAccessibleInterface *right = face->child(1);
    QVERIFY(left && right && left->textInterface() && right->textInterface());
    QCOMPARE(left->text(QAccessible::Name), QStringLiteral("DejaVu Sans"));
    QCOMPARE(right->text(QAccessible::Name), QStringLiteral("DejaVu Serif"));
    QCOMPARE(right->parent()->object(), view);
    QCOMPARE(face->indexOfChild(right), 1);
    QAccessibleTextInterface *text = right->textInterface();
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("alpha\nbeta2\ngamma"));
    int start = 0, end = 0;
    // Offset 8 lies inside "beta2", offsets 6 to 10, so the line at that offset is returned
    // without its newline.
    QCOMPARE(text->textAtOffset(8, QAccessible::LineBoundary, &start, &end), QStringLiteral("beta2"));
    // Selecting offsets 6 to 11 on the right holds "beta2"; the left side then reports no
    // selection.
    view->select(1, 6, 11);
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(6, 11));
    QCOMPARE(left->textInterface()->selectionCount(), 0);
    // Setting a selection through the left side's interface moves the view's selection to the
    // left.
    left->textInterface()->setSelection(0, 0, 5);
    QCOMPARE(view->selectionSide(), 0);
    QCOMPARE(view->selectedText(), QStringLiteral("alpha"));
    QVERIFY(right->textInterface()->characterRect(0).isValid());
}

// QTEST_MAIN creates the application and runs every private slot as a test, with init and cleanup
// around each.
QTEST_MAIN(Test_comparewindow)
#include "tst_comparewindow.moc"
