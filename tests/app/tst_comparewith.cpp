// "Compare With…" as the user uses it: from a report's window, pick another font (and, in a
// collection, a member); the same report runs on it and the two show side by side.
#include "app/app.h"
#include "app/comparewith.h"
#include "fontwindow/window1.h"
#include "output/comparewindow.h"
#include "output/windowres.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"
#include "tools/shell.h"

#include <QtTest>
#include <QAction>
#include <QPushButton>

class Test_comparewith : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void comparesTheSameReport_data();
    void comparesTheSameReport();
    void onlyReportWindowsCompare();
    void failedOtherSideComparesNothing();
    void savingNeverReplacesEitherFont_data();
    void savingNeverReplacesEitherFont();
    void anotherMemberOffered();
    void realDejaVuSansAndSerif();

private:
    // Opens a window on the font, clicks the button that starts its report, waits for both runs,
    // and returns the newest result window, which is taken to be that report's.
    WindowRes *headOf(const QString &font);
    // Holds the fake fonts each case creates, so their names are under one folder for the test's
    // life.
    QTemporaryDir m_fonts;
    AppFixture m_app;
};

void Test_comparewith::init()
{
    // Each case gets a freshly started app with its own recording dialogs and fake tools.
    QVERIFY(m_app.start());
}

void Test_comparewith::cleanup()
{
    QVERIFY(m_app.stop());
}

WindowRes *Test_comparewith::headOf(const QString &font)
{
    // Runs go on in their window: the collection's members are read, then the report runs.
    Window1 *w = m_app->createNewWindow(font);
    waitForRuns();
    w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();
    waitForRuns();
    const QList<WindowRes *> windows = resultWindows();
    return windows.last();
}

void Test_comparewith::comparesTheSameReport_data()
{
    QTest::addColumn<QString>("other");      // the font picked; empty: the panel is cancelled
    QTest::addColumn<QList<int>>("choices"); // the member picked, for a collection
    QTest::addColumn<QString>("title");      // the comparison's title; empty: none opens
    QTest::addColumn<QString>("ran");        // the other side's spot arguments
    // Expected alert as its parts joined by '|'; empty means no alert at all.
    QTest::addColumn<QString>("alert");

    // The logged arguments have their folders stripped by the rewritten fake tool, so
    // "/tmp/…/B.otf" is logged as "B.otf".
    QTest::newRow("a font") << "B.otf" << QList<int>{} << "[head] A ↔ B" << "-t head B.otf" << "";
    // Picking member 1 puts an extra option ahead of the report's own arguments, and the title
    // names that member.
    QTest::newRow("a member") << "Family.ttc" << QList<int>{1} << "[head] A ↔ Sample Sans Mono"
                              << "-o0x160 -t head Family.ttc" << "";
    // No choice queued: the member question is cancelled, so nothing runs and no window opens.
    QTest::newRow("member cancelled") << "Family.ttc" << QList<int>{} << "" << "" << "";
    QTest::newRow("panel cancelled") << "" << QList<int>{} << "" << "" << "";
    QTest::newRow("not a font") << "notes.txt" << QList<int>{} << "" << ""
                                << "There is no font file.|notes.txt|OK";
}

void Test_comparewith::comparesTheSameReport()
{
    QFETCH(QString, other);
    QFETCH(QList<int>, choices);
    QFETCH(QString, title);
    QFETCH(QString, ran);
    QFETCH(QString, alert);
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    tools.recordArgumentsOnCollection();
    // Every report names the last word of its command line, so the two sides differ there.
    QFile script(tools.file(QStringLiteral("spot")));
    QVERIFY(script.open(QIODevice::ReadOnly));
    // Keeps everything after the script's first line, which is the part edited below.
    QString body = QString::fromUtf8(script.readAll()).section(QLatin1Char('\n'), 1);
    script.close();
    const QString log = tools.file(QStringLiteral("runs.log"));
    // The tool's canned output is replaced: it logs its arguments with any "/dir/" parts removed
    // and prints font= followed by the base name of its last argument. For "-t head /x/B.otf" it
    // logs "-t head B.otf" and prints "font=B.otf".
    body.replace(QRegularExpression(QStringLiteral("cat '[^']*spot.out'")),
                 QStringLiteral("for a; do last=$a; done; echo \"$*\" | sed 's#/[^ ]*/##g' >> %1; "
                                "printf 'unitsPerEm=1000\\nfont=%s\\n' \"${last##*/}\"")
                     .arg(Shell::quote(log)));
    tools.write(QStringLiteral("spot"), body);
    WindowRes *head = headOf(fakeFont(m_fonts, QStringLiteral("A.otf")));
    QVERIFY(head);
    // Drops the log of the head's own run, so only the other side's run is compared.
    QFile::remove(log);
    if (!other.isEmpty())
        dialogs.openAnswers = {{fakeFont(m_fonts, other)}};
    dialogs.choices = choices;

    CompareWith::start(head);
    waitForRuns();

    const QList<CompareWindow *> windows = shownWindows<CompareWindow>();
    QCOMPARE(windows.size(), title.isEmpty() ? 0 : 1);
    QFile runs(log);
    // A missing log means nothing ran and compares as empty.
    const QString runLines = runs.open(QIODevice::ReadOnly) ? QString::fromUtf8(runs.readAll()).trimmed() : QString();
    QCOMPARE(runLines, ran);
    QCOMPARE(dialogs.alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
    if (other.endsWith(QLatin1String(".ttc")))
        QCOMPARE(dialogs.questions, QStringList{"Compare with which member?|Sample Sans,Sample Sans Mono"});
    if (title.isEmpty())
        return;
    QCOMPARE(windows.first()->windowTitle(), title);
    QCOMPARE(windows.first()->result().differences.size(), 1); // the font= line, nothing else
}

// Comparing a member's report within its own collection offers the next member first.
void Test_comparewith::anotherMemberOffered()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    // The fake tool prints only this line, so the report's text is the same whoever runs it.
    tools.recordArgumentsOnCollection(QStringLiteral("unitsPerEm=1000"));
    const QString family = fakeFont(m_fonts, QStringLiteral("Family.ttc"));
    WindowRes *head = headOf(family);
    QVERIFY(head);
    QVERIFY(head->reportTarget().isMember);
    QCOMPARE(head->reportTarget().member.name, QStringLiteral("Sample Sans"));
    // Answers for two comparisons in turn: first the same collection, then a different one.
    dialogs.openAnswers = {{family}, {fakeFont(m_fonts, QStringLiteral("Other.ttc"))}};
    CompareWith::start(head);
    // The head shows member 0, "Sample Sans", so the panel opens with member 1 selected.
    QTRY_COMPARE(dialogs.offered, QList<int>({1}));
    // The second start waits until the first comparison's run has finished.
    QTRY_VERIFY(!head->isBusy());
    CompareWith::start(head);
    QTRY_COMPARE(dialogs.offered, QList<int>({1, 0})); // another collection: its first member
}

void Test_comparewith::onlyReportWindowsCompare()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    tools.writePrinting(QStringLiteral("spot"), QStringLiteral("report\n"));
    WindowRes *head = headOf(fakeFont(m_fonts, QStringLiteral("A.otf")));
    QVERIFY(head->hasReport());
    // The arguments keep their trailing space, and the prefix is the one comparison titles start
    // with.
    QCOMPARE(head->reportCommand().arguments, QStringLiteral("-t head "));
    QCOMPARE(head->reportCommand().prefix, QStringLiteral("[head] "));
    WindowRes *plain = m_app->MakeResWindow(QStringLiteral("text"), QStringLiteral("notes"));
    QVERIFY(!plain->hasReport());
    CompareWith::start(plain); // nothing to run again: nothing asked, nothing opened
    // No folder was asked for, so no file panel opened.
    QVERIFY(dialogs.openFolders.isEmpty());
    QVERIFY(shownWindows<CompareWindow>().isEmpty());
}

void Test_comparewith::failedOtherSideComparesNothing()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    // The fake tool exits with status 3 and a message on stderr for any command ending in B.otf;
    // every other command gets one report line.
    tools.write(QStringLiteral("spot"), QStringLiteral(
        "case \"$*\" in *B.otf) echo 'spot: not a font' >&2; exit 3;; *) echo unitsPerEm=1000;; esac"));
    WindowRes *head = headOf(fakeFont(m_fonts, QStringLiteral("A.otf")));
    QVERIFY(head);
    dialogs.openAnswers = {{fakeFont(m_fonts, QStringLiteral("B.otf"))}};

    CompareWith::start(head);
    QVERIFY(waitForRuns());

    // The failure is said once, and there is no comparison against an empty text.
    QCOMPARE(dialogs.alerts, QStringList{QStringLiteral("Error|Error Code: 3\n\nspot: not a font|OK")});
    QVERIFY(shownWindows<CompareWindow>().isEmpty());
}

void Test_comparewith::savingNeverReplacesEitherFont_data()
{
    QTest::addColumn<QString>("side"); // the font the chosen name reaches
    QTest::newRow("this report's font") << "A.otf";
    QTest::newRow("the other font") << "B.otf";
}

void Test_comparewith::savingNeverReplacesEitherFont()
{
    QFETCH(QString, side);
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    // Each side prints its own font= line, so the comparison has something to save.
    tools.write(QStringLiteral("spot"), QStringLiteral("for a; do last=$a; done; echo \"font=${last##*/}\""));
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("A.otf"));
    const QString b = dir.filePath(QStringLiteral("B.otf"));
    for (const QString &font : {a, b}) {
        QFile file(font);
        // Both fonts get known bytes, so any overwrite would show in the check below.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the font's bytes") > 0);
    }
    WindowRes *head = headOf(a);
    QVERIFY(head);
    dialogs.openAnswers = {{b}};
    CompareWith::start(head);
    QVERIFY(waitForRuns());
    const QList<CompareWindow *> windows = shownWindows<CompareWindow>();
    QCOMPARE(windows.size(), 1);
    const QString link = dir.filePath(QStringLiteral("diff.diff"));
    // The save name is a link to one of the fonts: a check on the name alone would miss that
    // writing there reaches a font.
    QVERIFY(QFile::link(dir.filePath(side), link));
    dialogs.answers = QStringList{link};

    // Calls the save slot directly; the save dialog answers with the link's name.
    windows.first()->_FileSave_Action();

    QCOMPARE(dialogs.alerts, QStringList{QStringLiteral("Error|A report cannot be saved over the font it comes from.|OK")});
    // Neither font's bytes changed, whichever one the link reached.
    for (const QString &font : {a, b}) {
        QFile file(font);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the font's bytes"));
    }
}

void Test_comparewith::realDejaVuSansAndSerif()
{
    const QString serif = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    // Needs the installed DejaVu fonts; the case is skipped where they are missing.
    if (!QFileInfo::exists(dejaVuSans()) || !QFileInfo::exists(serif))
        QSKIP("font package not installed");
    RecordingDialogs &dialogs = m_app.dialogs();
    // Uses the real tools instead of the fakes; found must be true for the run to mean anything.
    RealTools tools;
    QVERIFY(tools.found);
    WindowRes *head = headOf(dejaVuSans());
    QVERIFY(head);
    dialogs.openAnswers = {{serif}};
    CompareWith::start(head);
    waitForRuns();
    const QList<CompareWindow *> windows = shownWindows<CompareWindow>();
    QCOMPARE(windows.first()->windowTitle(), QStringLiteral("[head] DejaVuSans ↔ DejaVuSerif"));
    // Two different real fonts must give at least one difference and raise no alert.
    QVERIFY(!windows.first()->result().differences.isEmpty());
    QVERIFY(dialogs.alerts.isEmpty());
}

QTEST_MAIN(Test_comparewith)
#include "tst_comparewith.moc"
