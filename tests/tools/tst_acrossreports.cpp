// Working across reports without windows: hits in a report's lines, a section per member of
// a collection, and a batch of runs, two at a time.
#include "support/testsupport.h"
#include "tools/batchrunner.h"
#include "tools/membersections.h"
#include "tools/backgroundsearch.h"
#include "tools/reportsearch.h"
#include "tools/shell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <signal.h>

class Test_acrossreports : public QObject
{
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void findInvalidPatternAlerts();
    void findStopsAtTheMostHits();
    void boundedFindStops();
    void backgroundSearchStopsAtOnce();
    void memberSections();
    void batchRunsTwoAtATime();
    void batchStops();
    void batchGoesOnWhileItsCallerIsBusy();
    void batchFollowUps();
    void batchEndsItsToolsWhenDestroyed();
};

void Test_acrossreports::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("pattern");
    QTest::addColumn<QStringList>("hits"); // "line:start:length:text"

    const QString report = QStringLiteral("glyph uni0431\n  Uni0431 again\r\nnothing\nend uni0431");
    QTest::newRow("plain, any case") << report << "uni0431" << false
                                     << QStringList{"1:6:7:glyph uni0431", "2:2:7:  Uni0431 again",
                                                    "4:4:7:end uni0431"};
    QTest::newRow("first hit of a line") << "aXbXc" << "x" << false << QStringList{"1:1:1:aXbXc"};
    QTest::newRow("pattern") << report << "uni04[0-9]+\\s+again" << true
                             << QStringList{"2:2:13:  Uni0431 again"};
    QTest::newRow("pattern characters taken as text") << "a.b\naxb" << "a.b" << false << QStringList{"1:0:3:a.b"};
    QTest::newRow("look-behind") << "[0]=00000010\n[1]=20" << "(?<=\\d]=).+" << true
                                 << QStringList{"1:4:8:[0]=00000010", "2:4:2:[1]=20"};
    QTest::newRow("empty matches are no hits") << "abc\ndef" << "x*" << true << QStringList();
    QTest::newRow("nothing") << report << "GSUB" << false << QStringList();
    QTest::newRow("empty needle") << report << "" << false << QStringList();
}

void Test_acrossreports::find()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, pattern);
    QFETCH(QStringList, hits);
    RecordingDialogs dialogs;
    QStringList found;
    for (const ReportSearch::Hit &hit : ReportSearch::find(text, needle, pattern))
        found << QStringLiteral("%1:%2:%3:%4").arg(hit.line).arg(hit.start).arg(hit.length).arg(hit.text);
    QCOMPARE(found, hits);
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_acrossreports::findInvalidPatternAlerts()
{
    RecordingDialogs dialogs;
    QVERIFY(ReportSearch::find(QStringLiteral("a(b"), QStringLiteral("a(b"), true).isEmpty());
    QCOMPARE(dialogs.alerts.size(), 1);
    QVERIFY(dialogs.alerts.first().startsWith(QLatin1String("Error|RegEx error: \n")));
}

void Test_acrossreports::findStopsAtTheMostHits()
{
    const QString text = QStringLiteral("hit\n").repeated(ReportSearch::kMostHits + 5);
    bool more = false;
    const QVector<ReportSearch::Hit> hits = ReportSearch::find(text, QStringLiteral("hit"), false, &more);
    QCOMPARE(hits.size(), 2000);
    QVERIFY(more);
    ReportSearch::find(QStringLiteral("hit"), QStringLiteral("hit"), false, &more);
    QVERIFY(!more);
}

// The bounded form finds what find() finds, alerts nothing even for an invalid pattern, and
// ends before the next line once stopped or out of time.
void Test_acrossreports::boundedFindStops()
{
    RecordingDialogs dialogs;
    const QString text = QStringLiteral("one hit\nnone\nhit again");
    std::atomic<bool> stop{false};
    ReportSearch::Found found = ReportSearch::findBounded(text, QStringLiteral("h.t"), true, stop, 60000);
    QCOMPARE(found.hits.size(), 2);
    QCOMPARE(found.hits.at(1).line, 3);
    QVERIFY(!found.cut && !found.more);
    QVERIFY(ReportSearch::findBounded(text, QStringLiteral("a(b"), true, stop, 60000).hits.isEmpty());
    QVERIFY(dialogs.alerts.isEmpty());
    found = ReportSearch::findBounded(text, QStringLiteral("hit"), false, stop, 0);
    QVERIFY(found.cut);
    QVERIFY(found.hits.isEmpty());
    stop = true;
    found = ReportSearch::findBounded(text, QStringLiteral("hit"), false, stop, 60000);
    QVERIFY(found.cut);
    QVERIFY(found.hits.isEmpty());
}

// A pattern that backtracks without end on long lines: the search runs beside the event loop
// and a stop ends it after the line it is on, long before the lines are through.
void Test_acrossreports::backgroundSearchStopsAtOnce()
{
    const QString text = (QString(4000, QLatin1Char('a')) + QStringLiteral("!\n")).repeated(5000);
    QList<ReportSearch::Found> results;
    auto *search = new BackgroundSearch(QStringLiteral("(a+)+$"), true);
    connect(search, &BackgroundSearch::found, this, [&](int, const ReportSearch::Found &found) { results << found; });
    search->search(0, text);
    search->search(1, text);
    QVERIFY(search->isBusy()); // the call came back while the lines are searched
    search->stop();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 30000);
    QVERIFY(!search->isBusy());
    QVERIFY(results.at(0).cut && results.at(1).cut);
    // Deleting a search that runs waits for it, and nothing comes after.
    search->search(2, text);
    delete search;
    QCoreApplication::processEvents();
    QCOMPARE(results.size(), 2);
}

void Test_acrossreports::memberSections()
{
    const QString joined = MemberSections::join({
        {QStringLiteral("Sample Sans"), 0, QStringLiteral("\nunitsPerEm=1000\n\n"), QString()},
        {QStringLiteral("Sample Mono"), 0, QStringLiteral("unitsPerEm=2048\n"), QString()},
        {QStringLiteral("Sample Sans Bold"), 0, QStringLiteral("unitsPerEm=1000"), QString()},
        // Another table offset in spot's header line: still the same table.
        {QStringLiteral("Sample Sans Light"), 0, QStringLiteral("### [head] (0120fca4)\nunitsPerEm=1000"), QString()},
        {QStringLiteral("Sample Sans Thin"), 0, QStringLiteral("### [head] (0120fc6c)\nunitsPerEm=1000"), QString()},
        {QStringLiteral("Sample Broken"), 1, QString(), QStringLiteral("spot: bad table\n")},
        {QStringLiteral("Sample Empty"), 0, QStringLiteral("  \n"), QString()},
    });
    QCOMPARE(joined, QStringLiteral("===== Sample Sans =====\nunitsPerEm=1000\n\n"
                                    "===== Sample Mono =====\nunitsPerEm=2048\n\n"
                                    "===== Sample Sans Bold =====\nIdentical to Sample Sans.\n\n"
                                    "===== Sample Sans Light =====\n### [head] (0120fca4)\nunitsPerEm=1000\n\n"
                                    "===== Sample Sans Thin =====\nIdentical to Sample Sans Light.\n\n"
                                    "===== Sample Broken =====\nError Code: 1\nspot: bad table\n\n"
                                    "===== Sample Empty =====\nThe report is empty.\n"));
}

void Test_acrossreports::batchRunsTwoAtATime()
{
    QTemporaryDir dir;
    const QString log = Shell::quote(dir.filePath(QStringLiteral("log")));
    // Each run notes its start and end; the longest first, so that the ends come out of order.
    QStringList commands;
    const QList<double> pauses{1.5, 0.1, 0.1, 0.1, 0.0};
    for (int i = 0; i < pauses.size(); ++i)
        commands << QStringLiteral("echo +%1 >> %2; sleep %3; echo -%1 >> %2; echo out%1; exit %1")
                        .arg(i).arg(log).arg(pauses.at(i));
    BatchRunner batch(commands, 2);
    QList<int> order;
    QStringList outputs;
    QList<bool> stillRunning;
    bool finished = false;
    connect(&batch, &BatchRunner::ended, this, [&](const BatchRunner::Done &done) {
        order << done.index;
        stillRunning << batch.isRunning();
        outputs << QString::fromUtf8(done.output).trimmed() + QLatin1Char('/') + QString::number(done.status);
    });
    connect(&batch, &BatchRunner::finished, this, [&] { finished = true; });
    batch.start();
    QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);

    QCOMPARE(order.size(), 5);
    QCOMPARE(order.first(), 1);  // listed as they end, not in the order given
    QCOMPARE(order.last(), 0);
    // Running until the last run's end, which a listener hears as the batch's end.
    QCOMPARE(stillRunning, (QList<bool>{true, true, true, true, false}));
    outputs.sort();
    QCOMPARE(outputs, (QStringList{"out0/0", "out1/1", "out2/2", "out3/3", "out4/4"}));
    QFile file(dir.filePath(QStringLiteral("log")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    int running = 0, most = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        running += line.startsWith('+') ? 1 : line.startsWith('-') ? -1 : 0;
        most = qMax(most, running);
    }
    QCOMPARE(most, 2);
}

void Test_acrossreports::batchStops()
{
    BatchRunner batch({QStringLiteral("sleep 600"), QStringLiteral("sleep 600"), QStringLiteral("echo never")}, 2);
    int ended = 0;
    bool finished = false;
    connect(&batch, &BatchRunner::ended, this, [&] { ++ended; });
    connect(&batch, &BatchRunner::finished, this, [&] { finished = true; });
    batch.start();
    QTest::qWait(100);
    batch.stop();
    QTRY_VERIFY_WITH_TIMEOUT(finished, 2000);
    QCOMPARE(ended, 0); // what was stopped is not reported, and nothing more started
    QVERIFY(batch.wasStopped());
    QVERIFY(!batch.isRunning());
}

void Test_acrossreports::batchEndsItsToolsWhenDestroyed()
{
    // Destroying a batch ends the tools it runs before it returns: nothing outlives the window
    // that asked for it.
    QTemporaryDir dir;
    const QString pids = dir.filePath(QStringLiteral("pids"));
    const QString command = QStringLiteral("echo $$ >> %1; exec sleep 600").arg(Shell::quote(pids));
    auto *batch = new BatchRunner({command, command, command}, 2);
    batch->start();
    QByteArray written;
    const auto started = [&] {
        QFile file(pids);
        written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return written.count('\n') == 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(started(), 5000);
    delete batch;
    for (const QByteArray &pid : written.trimmed().split('\n'))
        QVERIFY2(::kill(pid.toInt(), 0) != 0, pid.constData());
}

void Test_acrossreports::batchGoesOnWhileItsCallerIsBusy()
{
    // The next run starts when one ends, even while the thread that started the batch is busy
    // and does not look at its events (a window painting).
    QTemporaryDir dir;
    const QString log = Shell::quote(dir.filePath(QStringLiteral("log")));
    QStringList commands;
    for (int i = 0; i < 4; ++i)
        commands << QStringLiteral("echo %1 >> %2").arg(i).arg(log);
    BatchRunner batch(commands, 1);
    bool finished = false;
    connect(&batch, &BatchRunner::finished, this, [&] { finished = true; });
    batch.start();
    QElapsedTimer busy;
    busy.start();
    QByteArray written;
    while (written.count('\n') < 4 && busy.elapsed() < 10000) {
        QThread::msleep(10);
        QFile file(dir.filePath(QStringLiteral("log")));
        if (file.open(QIODevice::ReadOnly))
            written = file.readAll();
    }
    QCOMPARE(written, QByteArray("0\n1\n2\n3\n"));
    QVERIFY(!finished); // told only once the caller looks again
    QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);
}

void Test_acrossreports::batchFollowUps()
{
    // A run that needs another's output starts from it, before the rest of the list, and is
    // reported with the run that asked for it; a run that failed asks for nothing.
    QTemporaryDir dir;
    const QString log = Shell::quote(dir.filePath(QStringLiteral("log")));
    const QStringList commands = {
        QStringLiteral("echo first >> %1; echo 'next: second'").arg(log),
        QStringLiteral("echo failing >> %1; echo 'next: never'; exit 3").arg(log),
        QStringLiteral("echo last >> %1").arg(log),
    };
    BatchRunner batch(commands, 1);
    const auto followUp = [log](const QByteArray &output) {
        const QByteArray next = output.trimmed().mid(6);
        return QStringLiteral("echo %1 >> %2; echo done %1").arg(QString::fromLatin1(next), log);
    };
    batch.setFollowUp(0, followUp);
    batch.setFollowUp(1, followUp);
    QList<BatchRunner::Done> ended;
    bool finished = false;
    connect(&batch, &BatchRunner::ended, this, [&](const BatchRunner::Done &done) { ended << done; });
    connect(&batch, &BatchRunner::finished, this, [&] { finished = true; });
    batch.start();
    QTRY_VERIFY_WITH_TIMEOUT(finished, 5000);

    QFile file(dir.filePath(QStringLiteral("log")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("first\nsecond\nfailing\nlast\n"));
    QCOMPARE(ended.size(), 4);
    QCOMPARE(batch.count(), 4);
    QCOMPARE(batch.doneCount(), 4);
    const BatchRunner::Done &second = ended.at(1);
    QCOMPARE(second.index, 3); // after the list's own
    QCOMPARE(second.after, 0);
    QCOMPARE(second.output, QByteArray("done second\n"));
    for (const BatchRunner::Done &done : {ended.at(0), ended.at(2), ended.at(3)})
        QCOMPARE(done.after, -1);
    QCOMPARE(ended.at(2).status, 3);
    // Which runs asked for a further one: the first only, not the failing one.
    QCOMPARE((QList<bool>{ended.at(0).followedUp, ended.at(1).followedUp, ended.at(2).followedUp, ended.at(3).followedUp}),
             (QList<bool>{true, false, false, false}));
}

QTEST_GUILESS_MAIN(Test_acrossreports)
#include "tst_acrossreports.moc"
