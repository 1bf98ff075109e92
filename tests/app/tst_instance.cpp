#include "app/instance.h"

#include <QLocalServer>
#include <QProcess>
#include <QtTest>

class Test_instance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nobodyListening();
    void handOff_data();
    void handOff();
    void staleSocketDoesNotStopTheNextStart();
    void secondLaunchHandsOverAndEnds();

private:
    QTemporaryDir m_runtime;
};

void Test_instance::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    QVERIFY(Instance::socketPath().startsWith(m_runtime.path()));
}

void Test_instance::nobodyListening()
{
    QVERIFY(!Instance::handOff({QStringLiteral("/tmp/a.otf")}));
}

void Test_instance::handOff_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::newRow("files are opened") << QStringList{"/fonts/A.otf", "/fonts/with space/B.ttc"};
    QTest::newRow("no files: a new empty window") << QStringList{};
    QTest::newRow("odd names survive") << QStringList{"/f/line\nbreak 'q' $(x).otf"};
}

void Test_instance::handOff()
{
    QFETCH(QStringList, files);
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QVERIFY(server.isListening());
    QVERIFY(Instance::handOff(files));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first(), files);
}

void Test_instance::staleSocketDoesNotStopTheNextStart()
{
    // A crashed run leaves its socket file behind with nobody listening.
    QFile stale(Instance::socketPath());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    QVERIFY(!Instance::handOff({}));
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QVERIFY(server.isListening());
    QVERIFY(Instance::handOff({QStringLiteral("/x.otf")}));
    QTRY_COMPARE(received.size(), 1);
}

void Test_instance::secondLaunchHandsOverAndEnds()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../fontlens");
    QVERIFY(QFileInfo::exists(program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FONTLENS_RESOURCES"), QStringLiteral("/usr/libexec/afdko"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Instance::socketPath()), 10000);
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

QTEST_MAIN(Test_instance)
#include "tst_instance.moc"
