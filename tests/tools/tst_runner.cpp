/*
 * Tests the Runner class, which starts a command line and collects its results, together with
 * Shell::run and describeCommand. Each slot starts a Runner, waits in waitForFinished (or, for
 * cancel, polls with QTRY until the finished signal), then reads standard output, standard error,
 * exit status, byte count and the cancel flag. The cancel checks cannot see the tool directly.
 * Instead the tool writes its own pid to a file, and the test then watches that pid in /proc until
 * it is gone. The memory limit is static, so its test sets it back with -1 straight after its one
 * run.
 */
#include "support/testsupport.h"
#include "tools/runner.h"
#include "tools/shell.h"

#include <QtTest>

#include <csignal>

// The one runner behind every tool run: output and standard error apart, progress, cancel of
// the whole command (also of a tool that ignores SIGTERM), the memory limit, and what the
// user is shown of a command line.
class Test_runner : public QObject
{
    Q_OBJECT
private slots:
    void outputAndErrorApart();
    void standardErrorKeepsItsEnd();
    void exitStatus_data();
    void exitStatus();
    void progressCountsBytes();
    void plainLinesNeedNoShell_data();
    void plainLinesNeedNoShell();
    void cancelEndsTheWholeCommand_data();
    void cancelEndsTheWholeCommand();
    void memoryLimitStopsARunawayTool();
    void sinkTakesTheOutput();
    void failingSinkStopsTheRun();
    void describeCommand_data();
    void describeCommand();
};

namespace {
// A process that still runs: it exists and is no zombie waiting to be reaped.
bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A non-positive pid, or a missing /proc entry because the process is gone, counts as not
    // running.
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The command name in the second field is in parentheses and may itself hold ')' or spaces, so
    // the state letter is taken from after the last ')': "1234 (sleep) S" gives close = 11 and the
    // state 'S' at 13.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) != "Z";
}

qint64 readPid(const QString &path)
{
    QFile file(path);
    // Gives 0 while the file is missing or still empty, so callers can poll it until the tool has
    // written its pid.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}
} // namespace

void Test_runner::outputAndErrorApart()
{
    Runner runner;
    // The closing printf adds no line break, so standard output must end in "more" with nothing
    // after it.
    runner.start(QStringLiteral("echo out; echo err >&2; printf 'more'"));
    runner.waitForFinished();
    QCOMPARE(runner.takeStandardOutput(), QByteArray("out\nmore"));
    QCOMPARE(runner.standardError(), QByteArray("err\n"));
    QCOMPARE(runner.exitStatus(), 0);
    // Only standard output is counted: "out\n" (4 bytes) plus "more" (4 bytes) gives 8, and
    // "err\n" adds nothing.
    QCOMPARE(runner.bytesReceived(), qint64(8));
    QVERIFY(!runner.wasCancelled());
}

// A tool that writes more on standard error than is kept: the end stays (the alert shows the
// last lines), whole and in order, and no more than 64 KiB of it.
void Test_runner::standardErrorKeepsItsEnd()
{
    Runner runner;
    // For 1 to 100000, seq writes 588,895 bytes to standard error, far past what is kept.
    runner.start(QStringLiteral("seq 1 100000 >&2; echo out"));
    runner.waitForFinished();
    QByteArray all;
    for (int i = 1; i <= 100000; ++i)
        all += QByteArray::number(i) + '\n';
    // The expected value is exactly the last 65,536 bytes of that stream, byte for byte.
    QCOMPARE(runner.standardError(), all.right(64 * 1024));
    QCOMPARE(runner.takeStandardOutput(), QByteArray("out\n"));
    QCOMPARE(runner.exitStatus(), 0);
}

void Test_runner::exitStatus_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");

    QTest::newRow("0") << "true" << 0;
    QTest::newRow("2") << "exit 2" << 2;
    // 127 and 126 are the shell's statuses for a command that is not found and for a file that is
    // found but cannot be executed.
    QTest::newRow("not found") << "/nonexistent/tool" << 127;
    QTest::newRow("not executable") << "/dev/null" << 126;
    // A shell that dies of a signal reports 128 plus the signal number, as in $?: SIGKILL (9)
    // gives 137.
    QTest::newRow("killed") << "kill -KILL $$" << 128 + SIGKILL;
    QTest::newRow("terminated") << "kill -TERM $$" << 128 + SIGTERM;
}

void Test_runner::exitStatus()
{
    QFETCH(QString, command);
    QFETCH(int, status);
    Runner runner;
    runner.start(command);
    runner.waitForFinished();
    QCOMPARE(runner.exitStatus(), status);
}

void Test_runner::plainLinesNeedNoShell_data()
{
    QTest::addColumn<QString>("body");        // the tool's script; "" for one without a "#!" line
    QTest::addColumn<QString>("after");       // what follows the tool's quoted path
    QTest::addColumn<bool>("direct");         // started by the program itself, no shell between
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("error");

    // Quoted words with no shell syntax are run directly, so the tool's $PPID is this test
    // process. A redirection needs a shell, and that shell then becomes the parent.
    QTest::newRow("quoted path and words") << "echo $PPID" << " -t 'GSUB=7' x" << true << 0 << QByteArray();
    QTest::newRow("redirection") << "echo $PPID" << " 2>/dev/null" << false << 0 << QByteArray();
    // A script without a "#!" line goes through a shell even though the line itself is plain.
    QTest::newRow("a script without #!") << "" << "" << false << 0 << QByteArray();
    // The shell's words for a tool that died of a signal, as the shell would have said them.
    QTest::newRow("crashed") << "echo $PPID; kill -SEGV $$" << "" << true << 128 + SIGSEGV
                             << QByteArray("Segmentation fault\n");
    QTest::newRow("killed") << "echo $PPID; kill -KILL $$" << "" << true << 128 + SIGKILL << QByteArray("Killed\n");
    // A tool ended by SIGPIPE gets no message, yet its status still carries 128 + SIGPIPE.
    QTest::newRow("broken pipe: nothing said") << "echo $PPID; kill -PIPE $$" << "" << true << 128 + SIGPIPE
                                               << QByteArray();
}

void Test_runner::plainLinesNeedNoShell()
{
    QFETCH(QString, body);
    QFETCH(QString, after);
    QFETCH(bool, direct);
    QFETCH(int, status);
    QFETCH(QByteArray, error);
    FakeTools tools;
    // An empty body writes the script here, with no "#!" line, and makes it readable and
    // executable by the owner only.
    if (body.isEmpty()) {
        QFile script(tools.file(QStringLiteral("tool")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("echo $PPID\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    } else {
        tools.write(QStringLiteral("tool"), body);
    }
    Runner runner;
    runner.start(Shell::quote(tools.file(QStringLiteral("tool"))) + after);
    runner.waitForFinished();
    // The tool prints its parent's pid. That equals this process only when the Runner started the
    // tool itself.
    const qint64 parent = runner.takeStandardOutput().trimmed().toLongLong();
    QCOMPARE(parent == QCoreApplication::applicationPid(), direct);
    QCOMPARE(runner.exitStatus(), status);
    QCOMPARE(runner.standardError(), error);
}

void Test_runner::progressCountsBytes()
{
    Runner runner;
    QList<qint64> seen;
    connect(&runner, &Runner::progress, this, [&](qint64 bytes, qint64) { seen << bytes; });
    // The 0.6 s pause lets the first 100,000 bytes be reported before the next 50,000 arrive, and
    // it is why elapsedMs must reach 500.
    runner.start(QStringLiteral("head -c 100000 /dev/zero; sleep 0.6; head -c 50000 /dev/zero"));
    runner.waitForFinished();
    QVERIFY(!seen.isEmpty());
    // Reported counts may repeat but never go down.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(seen.contains(100000)); // reported while the command still ran, between the two
    QCOMPARE(seen.last(), qint64(150000));
    QVERIFY(runner.elapsedMs() >= 500);
}

void Test_runner::cancelEndsTheWholeCommand_data()
{
    QTest::addColumn<QString>("tool"); // the script's body; it writes its pid to $1

    // exec replaces the script's shell with sleep, so the recorded pid is the pid of sleep itself.
    QTest::newRow("plain") << "echo $$ > \"$1\"; exec sleep 600";
    // The trap makes the script ignore SIGTERM and the loop keeps it alive, so the test passes
    // only if cancel ends it some other way.
    QTest::newRow("ignores SIGTERM") << "trap '' TERM; echo $$ > \"$1\"; while :; do sleep 1; done";
    // The same script as "plain"; for this tag the slot appends " | cat", which puts the tool on
    // one side of a pipeline.
    QTest::newRow("in a pipe") << "echo $$ > \"$1\"; exec sleep 600";
}

void Test_runner::cancelEndsTheWholeCommand()
{
    QFETCH(QString, tool);
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("tool"));
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The "#!/bin/sh" line lets the script be started as a program.
        file.write("#!/bin/sh\n" + tool.toUtf8() + '\n');
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString line = Shell::quote(script) + QLatin1Char(' ') + Shell::quote(pidFile);
    if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("in a pipe"))
        line += QStringLiteral(" | cat");

    Runner runner;
    bool finished = false;
    connect(&runner, &Runner::finished, this, [&] { finished = true; });
    runner.start(line);
    // Once a pid is in the file, the command is surely running and can be cancelled.
    QTRY_VERIFY(readPid(pidFile) > 0);
    const qint64 pid = readPid(pidFile);
    QVERIFY(alive(pid));

    runner.cancel();
    // Cancel must lead to the finished signal within 2 s, even for the tool that ignores SIGTERM.
    QTRY_VERIFY_WITH_TIMEOUT(finished, 2000);
    QVERIFY(runner.wasCancelled());
    QVERIFY(!runner.isRunning());
    // Nothing of the command keeps running in the background.
    QTRY_VERIFY_WITH_TIMEOUT(!alive(pid), 1000);
}

void Test_runner::memoryLimitStopsARunawayTool()
{
    if (QStandardPaths::findExecutable(QStringLiteral("perl")).isEmpty())
        QSKIP("perl not installed");
    // 1 GiB of string: fine without a limit, impossible under 256 MiB.
    const QString grow = QStringLiteral("perl -e '$x = \"a\" x (1 << 30); print length $x'");
    // 256 << 20 is 256 MiB, set before the Runner is built and started.
    Runner::setMemoryLimit(256 << 20);
    Runner limited;
    limited.start(grow);
    limited.waitForFinished();
    // Reset at once, before any check that could end the slot early. Passing -1 leaves a default
    // limit, which the two checks below require to lie between 1 GiB and 4 GiB.
    Runner::setMemoryLimit(-1);
    QVERIFY(limited.exitStatus() != 0);
    // Perl stops before its print, so no length is written.
    QVERIFY(limited.takeStandardOutput().isEmpty());

    QVERIFY(Runner::memoryLimit() >= qint64(1) << 30);
    QVERIFY(Runner::memoryLimit() <= qint64(4) << 30);
}

void Test_runner::sinkTakesTheOutput()
{
    QByteArray sunk;
    // With a sink, each output chunk goes to the callback and result.output stays empty, while
    // standard error still reaches errorOutput as text.
    const Shell::Result result = Shell::run(QStringLiteral("printf 'a\\nb'; echo oops >&2"),
                                            [&](const QByteArray &chunk) {
                                                sunk += chunk;
                                                return true;
                                            });
    QCOMPARE(sunk, QByteArray("a\nb"));
    QVERIFY(result.output.isEmpty());
    QCOMPARE(result.errorOutput, QStringLiteral("oops\n"));
    QVERIFY(!result.cancelled);
    QVERIFY(!result.sinkFailed);
}

void Test_runner::failingSinkStopsTheRun()
{
    // The sink refuses the very first chunk, so the run has to stop without waiting out the 600 s
    // sleep.
    const Shell::Result result = Shell::run(QStringLiteral("echo first; sleep 600"),
                                            [](const QByteArray &) { return false; });
    QVERIFY(result.sinkFailed);
    QVERIFY(!result.cancelled); // a failed write is a failure for the caller to report
    // Nothing of the command is left running once run returns.
    QVERIFY(!Shell::isBusy());
}

void Test_runner::describeCommand_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");

    // Quoted paths are shown by file name alone, and other words stay as written.
    QTest::newRow("report") << "'/usr/libexec/afdko/spot' -t GSUB=8 '/home/me/My Fonts/A.otf'"
                            << "spot -t GSUB=8 A.otf";
    QTest::newRow("member") << "'/r/spot' -o0x1a4 -t head '/f/N.ttc'" << "spot -o0x1a4 -t head N.ttc";
    // '\'' is how a shell puts a quote inside single quotes, and the shown name joins it back into
    // "it's".
    QTest::newRow("quote inside") << "'/r/tx' -dump '/f/it'\\''s.otf'" << "tx -dump it's.otf";
    // An unquoted program name stays as written, and a quoted path with spaces and brackets is
    // reduced to its file name.
    QTest::newRow("conversion") << "ps2pdf '/t/[GSUB] A.ps' -" << "ps2pdf [GSUB] A.ps -";
    QTest::newRow("unquoted") << "true" << "true";
}

void Test_runner::describeCommand()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(::describeCommand(line), shown);
}

QTEST_GUILESS_MAIN(Test_runner)
#include "tst_runner.moc"
