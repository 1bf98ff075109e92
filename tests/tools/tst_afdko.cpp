/*
 * Tests AFDKO's tool lookup and command running against scripts written into a FakeTools folder,
 * with RecordingDialogs catching every alert and quit. get and linkIsFollowed check which files
 * count as a found tool and which resolved path is kept. withExecutable checks when a command's
 * first word is rewritten into a tool path, and run checks the output, exit codes and alert text.
 * hostileFileNames runs spot on file names full of shell metacharacters and checks that each
 * arrives as one argument and that the folder holds only the fonts afterwards.
 */
#include "support/testsupport.h"
#include "tools/afdko.h"
#include "tools/shell.h"

#include <QtTest>

// Finding the two tools, rewriting a command's leading word into the tool's path, and running
// a command line: what comes back, what is alerted, and that no file name reaches the shell
// as anything but one word.
class Test_afdko : public QObject
{
    Q_OBJECT
private slots:
    void get_data();
    void get();
    void linkIsFollowed();
    void withExecutable_data();
    void withExecutable();
    void run_data();
    void run();
    void hostileFileNames();
};

namespace {
// Script is the one runnable tool; each other value is a way the file fails to be one, and
// provide() makes the matching file.
enum class Presence { Script, Missing, DanglingLink, Folder, NotExecutable, LinkToFolder };

// A failing QVERIFY here returns from provide only; QtTest still records the failure, but the
// calling test goes on.
void provide(FakeTools &tools, const QString &name, Presence presence, const QString &elsewhere)
{
    switch (presence) {
    case Presence::Script:
        tools.write(name, QStringLiteral("exit 0"));
        break;
    case Presence::DanglingLink:
        // The link points at a name in elsewhere that is never created, so it dangles; the
        // expected alert names that target, not the link.
        QVERIFY(QFile::link(QDir(elsewhere).filePath(QStringLiteral("gone-") + name),
                            tools.file(name)));
        break;
    case Presence::Folder:
        // Something exists at the tool's name, but it is a directory and cannot be run.
        QVERIFY(QDir().mkpath(tools.file(name)));
        break;
    case Presence::NotExecutable:
        tools.write(name, QStringLiteral("exit 0"));
        // write() set ExeOwner; this takes it away and keeps only read and write.
        QVERIFY(QFile::setPermissions(tools.file(name), QFile::ReadOwner | QFile::WriteOwner));
        break;
    case Presence::LinkToFolder:
        // The link resolves, but to a folder, so the expected alert names elsewhere itself.
        QVERIFY(QFile::link(elsewhere, tools.file(name)));
        break;
    case Presence::Missing:
        break;
    }
}

// Same as FakeTools::write, but to any path, for scripts outside the resources folder that links
// point to.
void writeScript(const QString &path, const QString &body)
{
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Restores the working directory even when a check fails half-way.
struct CurrentDirectory {
    // saved is initialized from the current path before the body changes it.
    explicit CurrentDirectory(const QString &path) : saved(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    // Runs on scope exit, including the early return a failing QVERIFY makes, so later tests keep
    // the original directory.
    ~CurrentDirectory() { QDir::setCurrent(saved); }
    QString saved;
};
} // namespace
// Lets Presence serve as a QTest column type and be QFETCHed.
Q_DECLARE_METATYPE(Presence)

void Test_afdko::get_data()
{
    QTest::addColumn<Presence>("spot");
    QTest::addColumn<Presence>("tx");
    QTest::addColumn<QString>("alert"); // empty: none, and Get succeeds

    // The explanation names the missing file ({tools}: the resources folder, {elsewhere}: where
    // a dangling link points) and the package that provides it.
    const QString install = QStringLiteral(
        " is missing. It comes with Debian's afdko-bin package (sudo apt install afdko-bin).|Quit");
    QTest::newRow("both present") << Presence::Script << Presence::Script << QString();
    QTest::newRow("spot missing") << Presence::Missing << Presence::Script
                                  << "spot not found.|{tools}/spot" + install;
    QTest::newRow("tx missing") << Presence::Script << Presence::Missing
                                << "tx not found.|{tools}/tx" + install;
    // Same alert as "spot missing" alone: only spot's absence is reported.
    QTest::newRow("both missing") << Presence::Missing << Presence::Missing
                                  << "spot not found.|{tools}/spot" + install;
    QTest::newRow("spot dangling link") << Presence::DanglingLink << Presence::Script
                                        << "spot not found.|{elsewhere}/gone-spot" + install;
    QTest::newRow("tx dangling link") << Presence::Script << Presence::DanglingLink
                                      << "tx not found.|{elsewhere}/gone-tx" + install;
    // A spot or tx that cannot run would fail every button with "Error Code: 126".
    QTest::newRow("spot is a folder") << Presence::Folder << Presence::Script
                                      << "spot not found.|{tools}/spot" + install;
    QTest::newRow("tx is a folder") << Presence::Script << Presence::Folder
                                    << "tx not found.|{tools}/tx" + install;
    // {elsewhere} alone: the link's target is the folder itself, not a file in it.
    QTest::newRow("spot links to a folder") << Presence::LinkToFolder << Presence::Script
                                            << "spot not found.|{elsewhere}" + install;
    QTest::newRow("spot not executable") << Presence::NotExecutable << Presence::Script
                                         << "spot not found.|{tools}/spot" + install;
    QTest::newRow("tx not executable") << Presence::Script << Presence::NotExecutable
                                       << "tx not found.|{tools}/tx" + install;
}

void Test_afdko::get()
{
    QFETCH(Presence, spot);
    QFETCH(Presence, tx);
    QFETCH(QString, alert);
    RecordingDialogs dialogs;
    FakeTools tools;
    QTemporaryDir elsewhere;
    provide(tools, QStringLiteral("spot"), spot, elsewhere.path());
    provide(tools, QStringLiteral("tx"), tx, elsewhere.path());
    // The placeholders can be filled only now, once the temporary paths exist.
    alert.replace(QLatin1String("{tools}"), tools.path());
    alert.replace(QLatin1String("{elsewhere}"), elsewhere.path());

    const bool found = AFDKO::Get();

    QCOMPARE(found, alert.isEmpty());
    if (alert.isEmpty()) {
        QVERIFY(dialogs.alerts.isEmpty());
        QCOMPARE(dialogs.quits, 0);
        // canonicalFilePath resolves links and relative parts, so these pass only if Get stores
        // the resolved path.
        QCOMPARE(AFDKO::spotBin(), QFileInfo(tools.file(QStringLiteral("spot"))).canonicalFilePath());
        QCOMPARE(AFDKO::txBin(), QFileInfo(tools.file(QStringLiteral("tx"))).canonicalFilePath());
    } else {
        // One alert and one quit: a missing spot stops the search before tx.
        QCOMPARE(dialogs.alerts, QStringList{alert});
        QCOMPARE(dialogs.quits, 1);
        // In both failure paths txBin stays empty: either tx was never looked up or its lookup
        // failed.
        QVERIFY(AFDKO::txBin().isEmpty());
    }
}

void Test_afdko::linkIsFollowed()
{
    RecordingDialogs dialogs;
    FakeTools tools;
    QTemporaryDir elsewhere;
    // A folder name the shell would misread if the path were not quoted.
    const QString folder = elsewhere.filePath(QStringLiteral("it's $(tools)"));
    QVERIFY(QDir().mkpath(folder));
    for (const QString &name : {QStringLiteral("spot"), QStringLiteral("tx")}) {
        const QString target = QDir(folder).filePath(name);
        // Each script prints "real" and its name before its arguments, so the output shows which
        // script ran and what it received.
        writeScript(target, QStringLiteral("echo real %1 \"$@\"").arg(name));
        // The link in the tools folder points into the awkwardly named folder, and Get has to
        // follow it.
        QVERIFY(QFile::link(target, tools.file(name)));
    }

    QVERIFY(AFDKO::Get());
    QCOMPARE(AFDKO::spotBin(), QFileInfo(QDir(folder).filePath(QStringLiteral("spot"))).canonicalFilePath());
    QCOMPARE(AFDKO::txBin(), QFileInfo(QDir(folder).filePath(QStringLiteral("tx"))).canonicalFilePath());
    // Run rewrites the leading spot into the resolved path, so the quote and $(...) in that path
    // must reach the shell quoted.
    QCOMPARE(AFDKO::Run(QStringLiteral("spot -t head")), QStringLiteral("real spot -t head\n"));
    QCOMPARE(AFDKO::Run(QStringLiteral("tx -dump")), QStringLiteral("real tx -dump\n"));
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_afdko::withExecutable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("tool"); // whose path replaces the first word; empty: unchanged
    QTest::addColumn<QString>("rest");

    // Only spot or tx followed by a space is rewritten; the rest of the command, later tool names
    // included, is kept as it is.
    QTest::newRow("spot") << "spot -t head x" << "spot" << " -t head x";
    QTest::newRow("spot with member") << "spot -o0x14 -t name=3 x" << "spot" << " -o0x14 -t name=3 x";
    QTest::newRow("spot then tx") << "spot -t head tx -dump" << "spot" << " -t head tx -dump";
    QTest::newRow("tx") << "tx -dump x" << "tx" << " -dump x";
    QTest::newRow("tx then spot") << "tx -dump spot x" << "tx" << " -dump spot x";
    // Rows with an empty tool expect the command unchanged: the bare name, another case, a leading
    // space, a tab, a longer word, or another program.
    QTest::newRow("spot alone") << "spot" << "" << "";
    QTest::newRow("capital Spot") << "Spot " << "" << "";
    QTest::newRow("leading space") << " spot " << "" << "";
    QTest::newRow("tab after spot") << "spot\t-t head" << "" << "";
    QTest::newRow("spot inside a word") << "spotx -t head" << "" << "";
    QTest::newRow("tx alone") << "tx" << "" << "";
    QTest::newRow("other program") << "ps2pdf x.ps" << "" << "";
}

void Test_afdko::withExecutable()
{
    QFETCH(QString, command);
    QFETCH(QString, tool);
    QFETCH(QString, rest);
    RecordingDialogs dialogs;
    FakeTools tools;
    tools.write(QStringLiteral("spot"), QStringLiteral("exit 0"));
    tools.write(QStringLiteral("tx"), QStringLiteral("exit 0"));
    // Get has to succeed first, since withExecutable uses the paths it stored.
    QVERIFY(AFDKO::Get());

    // Example: "tx -dump x" expects shellPath(txBin()) followed by " -dump x".
    QString expected = command;
    if (tool == QLatin1String("spot"))
        expected = Shell::shellPath(AFDKO::spotBin()) + rest;
    else if (tool == QLatin1String("tx"))
        expected = Shell::shellPath(AFDKO::txBin()) + rest;
    QCOMPARE(AFDKO::withExecutable(command), expected);
    QVERIFY(dialogs.alerts.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

void Test_afdko::run_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("alerts");

    // The C++ "\\n" reaches the script as \n, which printf turns into line breaks.
    QTest::newRow("status 0") << "printf 'one\\ntwo\\n'" << "one\ntwo\n" << QStringList();
    // Output printed before a non-zero exit is dropped: the result is empty and the alert carries
    // the exit code.
    QTest::newRow("status 2 with output")
        << "echo partial; exit 2" << "" << QStringList{QStringLiteral("Error|Error Code: 2|OK")};
    // A tool killed by a signal reports it the way the shell does, 128 + the signal, and the
    // shell's word on it comes below.
    QTest::newRow("killed") << "echo partial; kill -KILL $$" << ""
                            << QStringList{QStringLiteral("Error|Error Code: 137\n\nKilled|OK")};
    // The alert keeps its first line and adds the last four lines the tool wrote on standard
    // error, without blank lines or indentation.
    QTest::newRow("status 1 with complaints")
        << "printf 'one\\n\\n  two\\nthree\\nfour\\nfive\\n' >&2; exit 1" << ""
        << QStringList{QStringLiteral("Error|Error Code: 1\n\ntwo\nthree\nfour\nfive|OK")};
    QTest::newRow("status 0, no output") << "exit 0" << "" << QStringList();
    // Standard error belongs to our own standard error, never to a report.
    QTest::newRow("stderr left out") << "echo out; echo err >&2; echo more"
                                     << "out\nmore\n" << QStringList();
    // Checks that the output is decoded as UTF-8.
    QTest::newRow("non-ASCII output") << "printf 'フォント é\\n'" << "フォント é\n" << QStringList();
}

void Test_afdko::run()
{
    QFETCH(QString, body);
    QFETCH(QString, output);
    QFETCH(QStringList, alerts);
    RecordingDialogs dialogs;
    FakeTools tools;
    // spot takes the row's body; tx only has to exist for Get to succeed.
    tools.write(QStringLiteral("spot"), body);
    tools.write(QStringLiteral("tx"), QStringLiteral("exit 0"));
    QVERIFY(AFDKO::Get());

    const QString result = AFDKO::Run(QStringLiteral("spot -t head x"));
    QCOMPARE(result, output);
    QCOMPARE(dialogs.alerts, alerts);
}

void Test_afdko::hostileFileNames()
{
    RecordingDialogs dialogs;
    FakeTools tools;
    // NUL-separated, since one of the names holds a line break.
    const QString argsFile = tools.file(QStringLiteral("args.bin"));
    // Each argument is followed by a NUL byte, which cannot occur inside an argument, so a name
    // with a line break still reads back whole.
    tools.write(QStringLiteral("spot"),
                QStringLiteral("for a in \"$@\"; do printf '%s\\0' \"$a\"; done > %1").arg(Shell::quote(argsFile)));
    tools.write(QStringLiteral("tx"), QStringLiteral("exit 0"));
    QVERIFY(AFDKO::Get());

    // Names with quotes, command substitution, separators, redirection, a glob, variables, a
    // backslash, doubled spaces, a line break, a leading dash and non-ASCII text.
    const QStringList names = {
        QStringLiteral("it's.otf"),
        QStringLiteral("'; touch PWNED; '.otf"),
        QStringLiteral("say \"hi\".otf"),
        QStringLiteral("$(touch PWNED).otf"),
        QStringLiteral("`touch PWNED`.otf"),
        QStringLiteral("a;touch PWNED;.otf"),
        QStringLiteral("a&touch PWNED&.otf"),
        QStringLiteral("a|touch PWNED|.otf"),
        QStringLiteral("a>PWNED.otf"),
        QStringLiteral("*.otf"),
        QStringLiteral("$HOME and ${PATH}.otf"),
        QStringLiteral("back\\slash.otf"),
        QStringLiteral("two  spaces .otf"),
        QStringLiteral("line\nbreak.otf"),
        QStringLiteral("-leading dash.otf"),
        QStringLiteral("フォント é.otf"),
    };
    QTemporaryDir fonts;
    QVERIFY(fonts.isValid());
    for (const QString &name : names) {
        // Opening WriteOnly creates each file empty; a failure message names the file.
        QFile file(QDir(fonts.path()).filePath(name));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(name));
    }

    {
        // Run where an injected "touch PWNED" would leave its mark.
        CurrentDirectory here(fonts.path());
        for (const QString &name : names) {
            // Removed before each run, so a run that writes nothing fails at the open below
            // instead of reading the previous name's arguments.
            QFile::remove(argsFile);
            // A name relative to the working folder: the command gets its absolute path.
            const QString result = AFDKO::Run(QStringLiteral("spot -t head ") + Shell::shellPath(name));
            // The script prints nothing, so an empty result shows the run exited with status 0.
            QVERIFY2(result.isEmpty(), qPrintable(name));

            QFile args(argsFile);
            QVERIFY2(args.open(QIODevice::ReadOnly), qPrintable(name));
            QList<QByteArray> received = args.readAll().split('\0');
            QVERIFY(!received.isEmpty());
            // Example: three arguments give "-t\0head\0path\0", which splits into four parts, the
            // last one empty.
            QVERIFY(received.takeLast().isEmpty()); // after the last terminator
            QCOMPARE(received.size(), 3);
            QCOMPARE(received.at(0), QByteArray("-t"));
            QCOMPARE(received.at(1), QByteArray("head"));
            // The relative name arrives as an absolute path inside fonts, because fonts is the
            // working directory here.
            QCOMPARE(QString::fromUtf8(received.at(2)), QDir(fonts.path()).absoluteFilePath(name));
        }
    }

    QVERIFY(dialogs.alerts.isEmpty());
    QStringList expected = names;
    expected.sort();
    // Hidden and system entries are listed too, so any file a misread name created, PWNED or one
    // made by redirection, makes the lists differ.
    QStringList present = QDir(fonts.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot);
    present.sort();
    QCOMPARE(present, expected);
    QVERIFY(!QFileInfo::exists(tools.file(QStringLiteral("PWNED"))));
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, which is enough to run processes without windows.
QTEST_GUILESS_MAIN(Test_afdko)
#include "tst_afdko.moc"
