// Tools that let the program down: failing, killed, flooding, printing bytes that are not text.
// Each gives the "Error Code" alert or the tool's output, and nothing is lost or garbled beyond
// the bytes that were invalid.
#include "support/testsupport.h"
#include "tools/afdko.h"

#include <QtTest>

class Test_toolfaults : public QObject
{
    Q_OBJECT
private slots:
    void faults_data();
    void faults();
    void fiftyMegabytes_data();
    void fiftyMegabytes();
};

void Test_toolfaults::faults_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("alerts"); // the status, and what the tool said, if anything

    const auto code = [](int status, const QString &said = QString()) {
        return QStringList{QStringLiteral("Error|Error Code: %1").arg(status)
                           + (said.isEmpty() ? QString() : QStringLiteral("\n\n…") + said) + "|OK"};
    };
    QTest::newRow("status 1") << "echo half a report; exit 1" << "" << code(1);
    QTest::newRow("status 2") << "exit 2" << "" << code(2);
    QTest::newRow("command not found") << "no-such-command-anywhere" << ""
                                       << code(127, "no-such-command-anywhere: not found");
    QTest::newRow("found but not executable") << "/dev/null" << "" << code(126, "/dev/null: Permission denied");
    // A tool killed by a signal shows the shell's 128 + the signal.
    QTest::newRow("tool killed by SIGKILL") << "echo x; sh -c 'kill -KILL $$'" << "" << code(137, "Killed");
    QTest::newRow("tool crashed (SIGSEGV)") << "sh -c 'kill -SEGV $$'" << "" << code(139, "Segmentation fault");
    QTest::newRow("runner shell killed") << "kill -TERM $$" << "" << code(143, "Terminated");
    QTest::newRow("only standard error") << "echo 'spot [FATAL]: bad' >&2" << "" << QStringList();
    QTest::newRow("only standard error, failing") << "echo 'spot [FATAL]: bad' >&2; exit 1" << ""
                                                  << code(1, "spot [FATAL]: bad");
    // Each invalid byte becomes a replacement character; everything around them stays.
    QTest::newRow("invalid UTF-8") << "printf 'a\\377b\\300\\n\\342\\202c\\n'"
                                   << "a\uFFFDb\uFFFD\n\uFFFD\uFFFDc\n" << QStringList();
    QTest::newRow("NUL bytes") << "printf 'a\\000b\\000\\000c\\n'" << QString::fromUtf8("a\0b\0\0c\n", 7)
                               << QStringList();
    QTest::newRow("no final line break") << "printf 'last line'" << "last line" << QStringList();
}

void Test_toolfaults::faults()
{
    QFETCH(QString, body);
    QFETCH(QString, output);
    QFETCH(QStringList, alerts);
    RecordingDialogs dialogs;
    FakeTools tools;
    tools.write(QStringLiteral("spot"), body);
    tools.write(QStringLiteral("tx"), QStringLiteral("exit 0"));
    QVERIFY(AFDKO::Get());

    QCOMPARE(AFDKO::Run(QStringLiteral("spot -t head x")), output);
    // "…" stands for the start of a message that names the temporary script.
    QCOMPARE(dialogs.alerts.size(), alerts.size());
    for (int i = 0; i < alerts.size(); ++i) {
        const QStringList parts = alerts.at(i).split(QStringLiteral("…"));
        QVERIFY2(dialogs.alerts.at(i).startsWith(parts.first()) && dialogs.alerts.at(i).endsWith(parts.last()),
                 qPrintable(dialogs.alerts.at(i)));
    }
}

void Test_toolfaults::fiftyMegabytes_data()
{
    QTest::addColumn<QString>("line"); // repeated until 50 MB (52,428,800 bytes)
    QTest::newRow("ASCII") << "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,.;:-_+*/\n";
    // Two-byte characters: no read may cut one in half.
    QTest::newRow("UTF-8") << QStringLiteral("é字\n");
}

void Test_toolfaults::fiftyMegabytes()
{
    QFETCH(QString, line);
    RecordingDialogs dialogs;
    FakeTools tools;
    const qint64 total = 50 * 1024 * 1024;
    const qint64 lines = total / line.toUtf8().size();
    tools.write(QStringLiteral("tx"), QStringLiteral("yes '%1' | head -n %2").arg(line.chopped(1)).arg(lines));
    tools.write(QStringLiteral("spot"), QStringLiteral("exit 0"));
    QVERIFY(AFDKO::Get());

    const QString output = AFDKO::Run(QStringLiteral("tx -dump x"));

    QCOMPARE(output.size(), lines * line.size());
    QVERIFY(output == line.repeated(lines));
    QVERIFY(dialogs.alerts.isEmpty());
}

QTEST_GUILESS_MAIN(Test_toolfaults)
#include "tst_toolfaults.moc"
