// Ending fontlens from outside while a tool runs: SIGTERM at logout, SIGINT from Ctrl+C in the
// terminal, SIGHUP when that terminal closes. The program ends and takes its tools with it.
#include "support/testsupport.h"

#include <QtTest>

#include <cerrno>
#include <csignal>

class Test_quitsignals : public QObject
{
    Q_OBJECT
private slots:
    void signalEndsProgramAndItsTools_data();
    void signalEndsProgramAndItsTools();
};

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

pid_t processGroupOf(qint64 pid)
{
    const QByteArray text = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 2 ? pid_t(fields.at(2).toLongLong()) : 0;
}
} // namespace

void Test_quitsignals::signalEndsProgramAndItsTools_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void Test_quitsignals::signalEndsProgramAndItsTools()
{
    QFETCH(int, signal);
    FakeTools tools;
    QTemporaryDir runtime;
    QTemporaryDir fonts;
    const QString pidFile = tools.file(QStringLiteral("pid"));
    // Opening a collection runs spot at once; this one never answers and ignores SIGTERM.
    tools.writeStubborn(QStringLiteral("spot"), pidFile);
    tools.writePrinting(QStringLiteral("tx"), QString());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTLENS_RESOURCES"), tools.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(FONTLENS_EXECUTABLE), {fakeFont(fonts, QStringLiteral("Family.ttc"))});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(readAll(pidFile).trimmed().toLongLong() > 0, 20000);
    const pid_t group = processGroupOf(readAll(pidFile).trimmed().toLongLong());
    QVERIFY(group > 0);
    QVERIFY(group != program.processId()); // the tool runs in a group of its own

    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QTRY_VERIFY((::kill(-group, 0) != 0 && errno == ESRCH));
}

QTEST_MAIN(Test_quitsignals)
#include "tst_quitsignals.moc"
