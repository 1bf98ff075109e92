// Working across reports as the user does: Find in All Reports lists the hits of every report
// (and says which failed or were empty) and opens a hit in its report; Run on All Members puts
// every member's report in one window, a section each.
#include "app/app.h"
#include "fontwindow/window1.h"
#include "output/findallwindow.h"
#include "output/hitdelegate.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"
#include "tools/shell.h"

#include <QtTest>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

class Test_findall : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listsHitsOfEveryReport();
    void hitOpensItsReport();
    void stopEndsTheSearch();
    void runawayPatternCanBeStopped();
    void closingWhileSearchingIsSafe();
    void invalidPatternAlertsOnce();
    void everyMemberAtOnce();
    void everyMemberTwoAtATime();
    void realFontGlyphName();
    void hitsByKeys();

private:
    // The search window of `needle`, once its runs have ended unless `settle` is false.
    FindAllWindow *search(Window1 *window, const QString &needle, bool pattern = false, bool settle = true);
    QStringList reportRows(FindAllWindow *window) const;
    QTemporaryDir m_fonts;
    AppFixture m_app;
};

namespace {
// A spot and a tx that answer each report in their own way, noting starts and ends.
void writeTools(FakeTools &tools)
{
    const QString log = Shell::quote(tools.file(QStringLiteral("runs.log")));
    tools.write(QStringLiteral("spot"), QStringLiteral(
        "echo \"+$2\" >> %1; sleep 0.05\n"
        "case \"$2\" in\n"
        "  head) echo 'unitsPerEm=2048';;\n"
        "  GSUB=7) printf 'lookup 1\\n  sub a by uni0431;\\nx\\n  uni0431.alt UNI0431\\n';;\n"
        "  vhea) echo \"spot: sfnt can't read vhea because table missing\" >&2; echo \"-$2\" >> %1; exit 1;;\n"
        "  VORG=4) ;;\n"
        "  *) echo 'nothing here';;\n"
        "esac\n"
        "echo \"-$2\" >> %1").arg(log));
    tools.write(QStringLiteral("tx"), QStringLiteral("printf '## glyph[1] {uni0431}\\n'"));
}

} // namespace

void Test_findall::init()
{
    QVERIFY(m_app.start());
}

void Test_findall::cleanup()
{
    QVERIFY(m_app.stop());
}

FindAllWindow *Test_findall::search(Window1 *window, const QString &needle, bool pattern, bool settle)
{
    RecordingDialogs &dialogs = m_app.dialogs();
    dialogs.searches = {{needle, pattern}};
    window->handleMenu(QStringLiteral("ReportFindAll"));
    if (settle)
        waitForRuns();
    const QList<FindAllWindow *> windows = shownWindows<FindAllWindow>();
    return windows.isEmpty() ? nullptr : windows.first();
}

QStringList Test_findall::reportRows(FindAllWindow *window) const
{
    QStringList rows;
    for (int i = 0; i < window->results()->topLevelItemCount(); ++i)
        rows << window->results()->topLevelItem(i)->text(0);
    rows.sort();
    return rows;
}

void Test_findall::listsHitsOfEveryReport()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    writeTools(tools);
    Window1 *w = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Sample.otf")));
    waitForRuns();
    FindAllWindow *found = search(w, QStringLiteral("uni0431"));
    QVERIFY(found);
    QCOMPARE(found->windowTitle(), QStringLiteral("Find “uni0431” in Sample"));
    QTRY_VERIFY_WITH_TIMEOUT(!found->isSearching(), 10000);

    const QString nothing = QStringLiteral(" — 0 hits");
    QStringList expected;
    for (const char *prefix : {"[OS/2]", "[post]", "[name]", "[hhea]", "[hmtx]", "[vmtx]", "[GPOS]",
                               "[BASE]", "[cmap]", "[head]"})
        expected << QLatin1String(prefix) + QStringLiteral(" Sample") + nothing;
    expected << QStringLiteral("[GSUB] Sample — 2 hits") << QStringLiteral("[dump] Sample — 1 hit")
             << QStringLiteral("[VORG] Sample — The report is empty.")
             << QStringLiteral("[vhea] Sample — failed, Error Code: 1 (spot: sfnt can't read vhea because table missing)");
    expected.sort();
    QCOMPARE(reportRows(found), expected);
    // Listed in the font window's order of its buttons, whatever order the reports ended in.
    QStringList order;
    for (int i = 0; i < found->results()->topLevelItemCount(); ++i)
        order << found->results()->topLevelItem(i)->text(0).section(QLatin1Char(']'), 0, 0) + QLatin1Char(']');
    QCOMPARE(order, QStringList({"[head]", "[OS/2]", "[post]", "[name]", "[hhea]", "[hmtx]", "[vhea]", "[vmtx]",
                                 "[VORG]", "[GSUB]", "[GPOS]", "[BASE]", "[dump]", "[cmap]"}));
    QCOMPARE(found->findChild<QLabel *>(QStringLiteral("FindAllStatus"))->text(), QStringLiteral("3 hits in 14 reports"));

    QTreeWidgetItem *gsub = found->results()->findItems(QStringLiteral("[GSUB] Sample — 2 hits"), Qt::MatchExactly).value(0);
    QVERIFY(gsub);
    QCOMPARE(gsub->childCount(), 2);
    QCOMPARE(gsub->child(0)->text(0), QStringLiteral("2:   sub a by uni0431;"));
    QCOMPARE(gsub->child(1)->text(0), QStringLiteral("4:   uni0431.alt UNI0431"));
    QVERIFY(dialogs.alerts.isEmpty());

    // Never more than two tools at a time.
    QFile log(tools.file(QStringLiteral("runs.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    int running = 0, most = 0, runs = 0;
    for (const QByteArray &line : log.readAll().split('\n')) {
        runs += line.startsWith('+');
        running += line.startsWith('+') ? 1 : line.startsWith('-') ? -1 : 0;
        most = qMax(most, running);
    }
    QCOMPARE(runs, 13); // twelve spot reports and the cmap list; tx does not log
    QVERIFY(most <= 2);
}

void Test_findall::hitOpensItsReport()
{
    writeTools(m_app.tools());
    Window1 *w = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Sample.otf")));
    waitForRuns();
    FindAllWindow *found = search(w, QStringLiteral("uni04\\d+\\.alt"), true);
    QVERIFY(found);
    QTRY_VERIFY_WITH_TIMEOUT(!found->isSearching(), 10000);
    QTreeWidgetItem *gsub = found->results()->findItems(QStringLiteral("[GSUB] Sample — 1 hit"), Qt::MatchExactly).value(0);
    QVERIFY(gsub);

    found->openHit(gsub->child(0));
    found->openHit(gsub->child(0)); // the second time brings the same window to the front
    const QList<WindowRes *> windows = resultWindows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first()->windowTitle(), QStringLiteral("[GSUB] Sample"));
    // It can be compared like a report opened from its button.
    QCOMPARE(windows.first()->reportCommand().arguments, QStringLiteral("-t GSUB=7 "));
    QCOMPARE(windows.first()->reportCommand().prefix, QStringLiteral("[GSUB] "));
    QCOMPARE(windows.first()->textArea()->selectedText(), QStringLiteral("uni0431.alt"));
    // The hit shows selected once its window is the active one, not as a bare caret.
    QVERIFY(QTest::qWaitForWindowActive(windows.first()));
    myTextArea *text = windows.first()->textArea();
    QTRY_VERIFY(shownPixels(text->viewport(), text->palette().color(QPalette::Highlight)) > 0);
}

void Test_findall::stopEndsTheSearch()
{
    FakeTools &tools = m_app.tools();
    tools.writeHanging(QStringLiteral("spot"));
    tools.writeHanging(QStringLiteral("tx"));
    Window1 *w = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Sample.otf")));
    waitForRuns();
    FindAllWindow *found = search(w, QStringLiteral("x"), false, false); // the tools hang
    QVERIFY(found);
    QVERIFY(found->isSearching());
    QTest::mouseClick(found->findChild<QPushButton *>(QStringLiteral("FindAllStop")), Qt::LeftButton);
    waitForRuns();
    QTRY_VERIFY_WITH_TIMEOUT(!found->isSearching(), 2000);
    QCOMPARE(found->results()->topLevelItemCount(), 0);
    QCOMPARE(found->findChild<QLabel *>(QStringLiteral("FindAllStatus"))->text(),
             QStringLiteral("Stopped: 0 hits in 0 of 14 reports"));
}

namespace {
// Tools whose every report is long lines on which "(a+)+$" backtracks without end.
void writeRunawayTools(FakeTools &tools)
{
    const QString line = QStringLiteral("a").repeated(4000) + QLatin1Char('!');
    const QString body = QStringLiteral("i=0; while [ $i -lt 400 ]; do echo %1; i=$((i+1)); done").arg(line);
    tools.write(QStringLiteral("spot"), body);
    tools.write(QStringLiteral("tx"), body);
}

// A row whose tool has ended and whose text is still being searched: the title alone.
bool searchingARow(FindAllWindow *window)
{
    for (int i = 0; i < window->results()->topLevelItemCount(); ++i) {
        if (!window->results()->topLevelItem(i)->text(0).contains(QStringLiteral(" — ")))
            return true;
    }
    return false;
}

void clickThroughTheWindow(QWidget *window, QWidget *button)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(window, button->rect().center()));
}
} // namespace

// A pattern that takes ages on every line: the window keeps answering while the reports are
// searched, and Stop ends the search at once, keeping what was found.
void Test_findall::runawayPatternCanBeStopped()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    writeRunawayTools(m_app.tools());
    Window1 *w = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Sample.otf")));
    FindAllWindow *found = search(w, QStringLiteral("(a+)+$"), true);
    QVERIFY(found);
    QVERIFY(QTest::qWaitForWindowExposed(found));
    // Reports are in and being searched while the event loop goes on.
    QTRY_VERIFY_WITH_TIMEOUT(searchingARow(found), 30000);
    auto *stop = found->findChild<QPushButton *>(QStringLiteral("FindAllStop"));

    clickThroughTheWindow(found, stop);

    QVERIFY(found->findChild<QLabel *>(QStringLiteral("FindAllStatus"))->text().startsWith(QLatin1String("Stopped: ")));
    QVERIFY(!stop->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!found->isSearching(), 30000);
    QVERIFY(!searchingARow(found));
    QVERIFY(reportRows(found).filter(QStringLiteral(" — 0 hits +")).size() >= 1);
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_findall::closingWhileSearchingIsSafe()
{
    writeRunawayTools(m_app.tools());
    Window1 *w = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Sample.otf")));
    QPointer<FindAllWindow> found = search(w, QStringLiteral("(a+)+$"), true);
    QVERIFY(found);
    QTRY_VERIFY_WITH_TIMEOUT(searchingARow(found), 30000);

    found->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!found);
    QTest::qWait(100); // nothing comes back to the closed window
    QVERIFY(!Shell::isBusy());
}

void Test_findall::invalidPatternAlertsOnce()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    writeTools(tools);
    Window1 *w = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Sample.otf")));
    FindAllWindow *found = search(w, QStringLiteral("uni(04"), true);
    QVERIFY(!found); // nothing to search with: no window, no tool run
    QTest::qWait(200);
    QCOMPARE(dialogs.alerts.size(), 1);
    QVERIFY(dialogs.alerts.first().startsWith(QLatin1String("Error|RegEx error: \n")));
    QVERIFY(!QFileInfo::exists(tools.file(QStringLiteral("runs.log"))));
}

void Test_findall::everyMemberAtOnce()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    tools.recordArgumentsOnCollection();
    // Each member answers with its own offset, except that the two give the same GPOS.
    QFile script(tools.file(QStringLiteral("spot")));
    QVERIFY(script.open(QIODevice::ReadOnly));
    QString body = QString::fromUtf8(script.readAll()).section(QLatin1Char('\n'), 1);
    script.close();
    body.replace(QRegularExpression(QStringLiteral("cat '[^']*spot.out'")),
                 QStringLiteral("if [ \"$3\" = GPOS=7 ]; then echo same; else echo \"member $1\"; fi"));
    tools.write(QStringLiteral("spot"), body);
    Window1 *w = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Family.ttc")));
    waitForRuns();
    QVERIFY(w->popupTop() > 0);
    // While it is on, the window says so beside the font's name.
    QLabel *name = w->findChild<QLabel *>(QStringLiteral("LabelFontName"));
    QVERIFY(name);
    QVERIFY(!name->text().endsWith(QStringLiteral("all members")));
    w->handleMenu(QStringLiteral("ReportAllMembers"));
    QCOMPARE(name->text(), QStringLiteral("Family.ttc \u2014 all members"));
    waitForRuns();

    w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();
    waitForRuns();
    w->findChild<QPushButton *>(QStringLiteral("PushButton18"))->click();
    waitForRuns();

    QList<WindowRes *> windows = resultWindows();
    std::sort(windows.begin(), windows.end(), [](auto *a, auto *b) { return a->windowTitle() > b->windowTitle(); });
    QCOMPARE(windows.at(0)->windowTitle(), QStringLiteral("[head] Family"));
    QCOMPARE(windows.at(0)->textArea()->toPlainText(),
             QStringLiteral("===== Sample Sans =====\nmember -o0x14\n\n===== Sample Sans Mono =====\nmember -o0x160"));
    QCOMPARE(windows.at(1)->windowTitle(), QStringLiteral("[GPOS] Family"));
    QCOMPARE(windows.at(1)->textArea()->toPlainText(),
             QStringLiteral("===== Sample Sans =====\nsame\n\n===== Sample Sans Mono =====\nIdentical to Sample Sans."));

    // Turned off again, a button runs on the chosen member only.
    w->handleMenu(QStringLiteral("ReportAllMembers"));
    waitForRuns();
    QCOMPARE(name->text(), QStringLiteral("Family.ttc"));
    w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();
    waitForRuns();
    QVERIFY(resultWindows().size() == 3);
    QVERIFY(dialogs.alerts.isEmpty());
}

// The members' runs go two at a time: each run here waits until the other has started too,
// and gives up (exit 3) if it never does, as happens when they go one after the other.
void Test_findall::everyMemberTwoAtATime()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    tools.recordArgumentsOnCollection();
    QFile script(tools.file(QStringLiteral("spot")));
    QVERIFY(script.open(QIODevice::ReadOnly));
    QString body = QString::fromUtf8(script.readAll()).section(QLatin1Char('\n'), 1);
    script.close();
    const QString started = Shell::quote(tools.file(QStringLiteral("started")));
    body.replace(QRegularExpression(QStringLiteral("cat '[^']*spot.out'")),
                 QStringLiteral("echo \"$1\" >> %1; n=0\n"
                                "while [ \"$(wc -l < %1)\" -lt 2 ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n"
                                "[ \"$(wc -l < %1)\" -ge 2 ] || exit 3\n"
                                "echo \"member $1\"").arg(started));
    tools.write(QStringLiteral("spot"), body);
    Window1 *w = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Family.ttc")));
    QVERIFY(waitForRuns());
    QVERIFY(w->popupTop() > 0);
    w->handleMenu(QStringLiteral("ReportAllMembers"));
    w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();
    QVERIFY(w->isBusy());
    QVERIFY(waitForRuns());

    QCOMPARE(resultWindows().size(), 1);
    QCOMPARE(resultWindows().first()->textArea()->toPlainText(),
             QStringLiteral("===== Sample Sans =====\nmember -o0x14\n\n===== Sample Sans Mono =====\nmember -o0x160"));
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_findall::realFontGlyphName()
{
    if (!QFileInfo::exists(dejaVuSans()))
        QSKIP("font package not installed");
    RealTools tools;
    QVERIFY(tools.found);
    Window1 *w = m_app->createNewWindow(dejaVuSans());
    waitForRuns();
    FindAllWindow *found = search(w, QStringLiteral("uni0431"));
    QVERIFY(found);
    QTRY_VERIFY_WITH_TIMEOUT(!found->isSearching(), 60000);
    QStringList withHits;
    for (const QString &row : reportRows(found)) {
        if (!row.endsWith(QLatin1String(" 0 hits")) && !row.contains(QLatin1String("empty"))
            && !row.contains(QLatin1String("failed")))
            withHits << row.section(QLatin1Char(' '), 0, 0);
    }
    withHits.sort();
    QCOMPARE(withHits, (QStringList{"[GPOS]", "[GSUB]", "[dump]", "[post]"}));
}

// A hit far along a long line shows with its context; Enter opens the selected hit; Copy
// takes the line as the report has it.
void Test_findall::hitsByKeys()
{
    FakeTools &tools = m_app.tools();
    const QString longLine = QStringLiteral("class @A = [") + QStringLiteral("glyph ").repeated(400)
        + QStringLiteral("uni0431.alt ]");
    tools.write(QStringLiteral("spot"), QStringLiteral("case \"$2\" in GSUB=7) printf 'x\\n%1\\n';; *) echo none;; esac")
                                            .arg(longLine));
    tools.write(QStringLiteral("tx"), QStringLiteral("echo none"));
    Window1 *w = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Sample.otf")));
    FindAllWindow *found = search(w, QStringLiteral("uni0431"));
    QVERIFY(found);
    QTRY_VERIFY_WITH_TIMEOUT(!found->isSearching(), 10000);
    QCOMPARE(found->findChild<QLabel *>(QStringLiteral("FindAllStatus"))->text(), QStringLiteral("1 hit in 14 reports"));
    QTreeWidgetItem *gsub = found->results()->findItems(QStringLiteral("[GSUB] Sample — 1 hit"), Qt::MatchExactly).value(0);
    QVERIFY(gsub);
    QTreeWidgetItem *hit = gsub->child(0);
    // The hit shows within the first few dozen characters of the row, whatever its column.
    const int start = hit->data(0, HitDelegate::kStartRole).toInt();
    QVERIFY2(start < 40, qPrintable(hit->text(0)));
    QCOMPARE(hit->text(0).mid(start, 7), QStringLiteral("uni0431"));
    QVERIFY(hit->text(0).startsWith(QStringLiteral("2: \u2026")));

    QVERIFY(QTest::qWaitForWindowActive(found));
    found->results()->setFocus();
    found->results()->setCurrentItem(hit);
    QTest::keySequence(found->results(), QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), longLine);
    QTest::keyClick(found->results(), Qt::Key_Return);
    QCOMPARE(resultWindows().size(), 1);
    QCOMPARE(resultWindows().first()->textArea()->selectedText(), QStringLiteral("uni0431"));
}

QTEST_MAIN(Test_findall)
#include "tst_findall.moc"
