/*
 * Tests the program's command-line handling in two ways: in process, through Arguments::parse and
 * Arguments::windowSystemCount, and by launching the built executable. The parse cases check
 * whether the program would go on to run, its exit status, the start of the text it prints and the
 * font files it collects, in order. The process cases start the executable with no display while
 * an Instance::Server listens. They check that help, version and errors are answered without
 * contacting that server, and that files after "--" reach it as absolute paths. initTestCase
 * points XDG_RUNTIME_DIR at a temporary folder, so the test's servers and the launched copies meet
 * at a socket there.
 */
#include "app/arguments.h"
#include "app/instance.h"

#include <QProcess>
#include <QtTest>

class Test_arguments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void helpNamesTheOptions();
    void program_data();
    void program();
    void filesGoToTheRunningCopy_data();
    void filesGoToTheRunningCopy();
    void windowSystemCount();

private:
    // Builds a child's environment from this process's own: it adds the shared runtime folder and
    // the given Qt platform, and it drops DISPLAY and WAYLAND_DISPLAY so no real window system can
    // be reached.
    QProcessEnvironment environment(const QString &platform) const;

    // Shared as XDG_RUNTIME_DIR by this process and every launched child, so the socket a child
    // looks for is the one the test's server listens on; it is removed with the test object.
    QTemporaryDir m_runtime;
};

void Test_arguments::initTestCase()
{
    // Set before any Instance::Server is made, so the socket path resolves inside the temporary
    // folder.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    QVERIFY(QFileInfo(QStringLiteral(FONTLENS_EXECUTABLE)).isExecutable());
}

void Test_arguments::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("status");
    // Empty means the result's text must be empty; otherwise only this prefix is required, since
    // help text goes on past it.
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("no arguments: an empty window") << QStringList{"fontlens"} << true << 0 << "" << QStringList{};
    QTest::newRow("files in order") << QStringList{"fontlens", "a.otf", "/f/b c.ttc"} << true << 0 << ""
                                    << QStringList{"a.otf", "/f/b c.ttc"};
    // Help ends the parse even though a file follows: that file is not collected.
    QTest::newRow("--help") << QStringList{"fontlens", "--help", "a.otf"} << false << 0
                            << "Usage: fontlens [options] [FONT…]" << QStringList{};
    QTest::newRow("-h") << QStringList{"fontlens", "-h"} << false << 0 << "Usage: fontlens" << QStringList{};
    QTest::newRow("--version") << QStringList{"fontlens", "--version"} << false << 0 << "fontlens 5.2.0\n"
                               << QStringList{};
    QTest::newRow("-v") << QStringList{"fontlens", "-v"} << false << 0 << "fontlens 5.2.0\n" << QStringList{};
    // Status 2 and no files; the option is named without its leading dashes, so "--bogus" is
    // reported as 'bogus'.
    QTest::newRow("unknown long option") << QStringList{"fontlens", "--bogus", "a.otf"} << false << 2
                                         << "fontlens: Unknown option 'bogus'.\n" << QStringList{};
    // A name starting with a single dash counts as an option, not a file, unless it comes after
    // "--".
    QTest::newRow("a file named like an option") << QStringList{"fontlens", "-x.otf"} << false << 2
                                                 << "fontlens: Unknown option 'x.otf'.\n" << QStringList{};
    // After "--", even "--help" is a file name; "--" itself is dropped and the order is kept.
    QTest::newRow("-- ends the options") << QStringList{"fontlens", "a.otf", "--", "-x.otf", "--help"} << true
                                         << 0 << "" << QStringList{"a.otf", "-x.otf", "--help"};
    // Qt's window system options and their values are passed over, neither collected nor refused,
    // leaving only a.ttf.
    QTest::newRow("window system options pass") << QStringList{"fontlens", "-platform", "xcb", "-style", "Fusion",
                                                               "-reverse", "a.ttf"}
                                                << true << 0 << "" << QStringList{"a.ttf"};
}

void Test_arguments::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, run);
    QFETCH(int, status);
    QFETCH(QString, textStart);
    QFETCH(QStringList, files);
    const Arguments::Result result = Arguments::parse(arguments);
    QCOMPARE(result.run, run);
    QCOMPARE(result.exitStatus, status);
    QVERIFY2(textStart.isEmpty() ? result.text.isEmpty() : result.text.startsWith(textStart),
             qPrintable(result.text));
    QCOMPARE(result.files, files);
}

void Test_arguments::helpNamesTheOptions()
{
    const QString help = Arguments::parse({QStringLiteral("fontlens"), QStringLiteral("--help")}).text;
    for (const char *line : {"-h, --help", "-v, --version", "FONT", ".otf, .ttf, .ttc"})
        QVERIFY2(help.contains(QLatin1String(line)), line);
    // Qt's own options are accepted but not listed in the help.
    QVERIFY(!help.contains(QLatin1String("platform")));
}

QProcessEnvironment Test_arguments::environment(const QString &platform) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

void Test_arguments::program_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: fontlens [options] [FONT…]" << "";
    // The version answer wins over a following file, and that file is never handed to the server.
    QTest::newRow("--version") << QStringList{"--version", "a.otf"} << 0 << "fontlens 5.2.0\n" << "";
    // On the real stderr the message is followed by a hint line; the whole text is compared
    // exactly.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "fontlens: Unknown option 'bogus'.\nTry 'fontlens --help' for more information.\n";
}

// Without a display, a window system that cannot start, and a running copy listening: the
// program must answer from the command line alone and ask the running copy nothing.
void Test_arguments::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QVERIFY(server.isListening());
    QProcess process;
    // With DISPLAY removed, "xcb" cannot start, so an exit status of 0 shows the answer came
    // before any window system was needed.
    process.setProcessEnvironment(environment(QStringLiteral("xcb")));
    process.start(QStringLiteral(FONTLENS_EXECUTABLE), arguments);
    // Polling runs the event loop, which lets the server accept a connection if the launch makes
    // one.
    QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 20000);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    const QString stdOut = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), err);
    // Gives a late hand-off time to arrive before checking that none did.
    QTest::qWait(200);
    QVERIFY(received.isEmpty());
}

void Test_arguments::filesGoToTheRunningCopy_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files"); // relative to the working folder
    QTest::newRow("a file named like an option") << QStringList{"A.otf", "--", "-x.otf"}
                                                 << QStringList{"A.otf", "-x.otf"};
    // Qt knows no "--": given these, it would abort or load a plugin from the folder.
    QTest::newRow("-display after --") << QStringList{"--", "-display", "A.otf"}
                                       << QStringList{"-display", "A.otf"};
    // Each Qt option after "--" is taken as a file name, and so are the values that would have
    // followed it.
    QTest::newRow("-platform after --") << QStringList{"--", "-platform", "A.otf"}
                                        << QStringList{"-platform", "A.otf"};
    QTest::newRow("-platformpluginpath after --")
        << QStringList{"--", "-platformpluginpath", "plugins", "-platform", "evil", "A.otf"}
        << QStringList{"-platformpluginpath", "plugins", "-platform", "evil", "A.otf"};
}

void Test_arguments::filesGoToTheRunningCopy()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QTemporaryDir work;
    QProcess process;
    // "offscreen" starts without a display, so the launch gets as far as the hand-off.
    process.setProcessEnvironment(environment(QStringLiteral("offscreen")));
    // Relative names are made absolute against this folder, as the expected list built below
    // assumes.
    process.setWorkingDirectory(work.path());
    process.start(QStringLiteral(FONTLENS_EXECUTABLE), arguments);
    QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 20000);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Exactly one hand-off per launch.
    QTRY_COMPARE(received.size(), 1);
    QStringList expected;
    for (const QString &file : files)
        expected << work.filePath(file);
    QCOMPARE(received.first(), expected);
}

void Test_arguments::windowSystemCount()
{
    // Only arguments before the first "--" are counted: all four here, three in the next case
    // ("fontlens", "-style", "Fusion"), and just the program name in the last.
    QCOMPARE(Arguments::windowSystemCount({"fontlens", "-platform", "xcb", "a.otf"}), 4);
    QCOMPARE(Arguments::windowSystemCount({"fontlens", "-style", "Fusion", "--", "-platform", "x"}), 3);
    QCOMPARE(Arguments::windowSystemCount({"fontlens", "--", "--"}), 1);
}

// A QCoreApplication is enough, since every window this test needs is in a child process.
QTEST_GUILESS_MAIN(Test_arguments)
#include "tst_arguments.moc"
