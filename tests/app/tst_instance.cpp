#include "app/instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QList<QByteArray> names(const QStringList &files)
{
    QList<QByteArray> out;
    for (const QString &file : files)
        out << QFile::encodeName(file);
    return out;
}

// Sends raw bytes as a client of the socket, then hangs up.
void sendRaw(const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(Instance::socketPath());
    QVERIFY(socket.waitForConnected(1000));
    socket.write(bytes);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(2000)) {
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
}
} // namespace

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
    void nameThatIsNotUtf8();
    void commandLineNameThatIsNotUtf8();
    void activationTokenGoesWithTheFiles_data();
    void activationTokenGoesWithTheFiles();
    void malformedMessagesOpenNothing_data();
    void malformedMessagesOpenNothing();
    void unfinishedMessageIsCutOff();
    void floodIsCutOff();
    void heldConnectionsOpenNothing();
    void socketIsPrivate();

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
    QVERIFY(!Instance::handOff({"/tmp/a.otf"}));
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
    QVERIFY(Instance::handOff(names(files)));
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
    QVERIFY(Instance::handOff({"/x.otf"}));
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

void Test_instance::nameThatIsNotUtf8()
{
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path()) + "/bad\xffname.otf";
    FILE *file = fopen(name.constData(), "w");
    QVERIFY(file);
    fputs("the font's bytes", file);
    fclose(file);
    // Qt cannot list such a name, so the temporary folder cannot remove it by itself.
    const struct Unlink {
        QByteArray name;
        ~Unlink() { ::unlink(name.constData()); }
    } unlink{name};
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });

    QVERIFY(Instance::handOff({name}));

    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().size(), 1);
    // The path given to the program reaches that very file and keeps the name's suffix.
    const QString path = received.first().first();
    QVERIFY(path.endsWith(QStringLiteral(".otf")));
    QFile opened(path);
    QVERIFY(opened.open(QIODevice::ReadOnly));
    QCOMPARE(opened.readAll(), QByteArray("the font's bytes"));
}

void Test_instance::commandLineNameThatIsNotUtf8()
{
    // A launch given such a name (through the shell, which passes the bytes unchanged) hands it
    // to the running copy, here this test, which can read the file through what it gets.
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path()) + "/Caf\xff.otf";
    FILE *file = fopen(name.constData(), "w");
    QVERIFY(file);
    fputs("bytes of the font", file);
    fclose(file);
    // Qt cannot list such a name, so the temporary folder cannot remove it by itself.
    const struct Unlink {
        QByteArray name;
        ~Unlink() { ::unlink(name.constData()); }
    } unlink{name};
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../fontlens");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FONT_DIR"), dir.path());
    QProcess launch;
    launch.setProcessEnvironment(env);
    launch.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("cd \"$FONT_DIR\" && exec \"$0\" \"$(printf 'Caf\\377.otf')\""), program});
    QVERIFY(launch.waitForFinished(10000));
    QCOMPARE(launch.exitCode(), 0);
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().size(), 1);
    QFile opened(received.first().first());
    QVERIFY(opened.open(QIODevice::ReadOnly));
    QCOMPARE(opened.readAll(), QByteArray("bytes of the font"));
}

void Test_instance::activationTokenGoesWithTheFiles_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArray>("token");

    const QByteArray magic("fontlens-open 1\n");
    QTest::newRow("Wayland token with a file")
        << magic + "activation wl-token_1.x" + '\0' + "/a.otf" + '\0' << QStringList{"/a.otf"}
        << QByteArray("wl-token_1.x");
    QTest::newRow("X11 startup id, new window")
        << magic + "activation kwin-1234-5_TIME987" + '\0' << QStringList() << QByteArray("kwin-1234-5_TIME987");
    QTest::newRow("no token") << magic + "/a.otf" + '\0' << QStringList{"/a.otf"} << QByteArray();
    QTest::newRow("token with a space: files only")
        << magic + "activation bad token" + '\0' + "/a.otf" + '\0' << QStringList{"/a.otf"} << QByteArray();
    QTest::newRow("token with a control character: files only")
        << magic + "activation a\x1b[2J" + '\0' + "/a.otf" + '\0' << QStringList{"/a.otf"} << QByteArray();
    QTest::newRow("token too long: files only")
        << magic + "activation " + QByteArray(Instance::kMaxToken + 1, 'x') + '\0' + "/a.otf" + '\0'
        << QStringList{"/a.otf"} << QByteArray();
}

void Test_instance::activationTokenGoesWithTheFiles()
{
    QFETCH(QByteArray, message);
    QFETCH(QStringList, files);
    QFETCH(QByteArray, token);
    // The token is in the environment, where Qt's Wayland plugin takes it, only while the
    // request is handled.
    QList<QStringList> received;
    QList<QByteArray> tokens;
    Instance::Server server([&](const QStringList &paths) {
        received << paths;
        tokens << qgetenv("XDG_ACTIVATION_TOKEN");
    });
    sendRaw(message);
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.constFirst(), files);
    QCOMPARE(tokens.constFirst(), token);
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));

    // A second launch writes what it was given that way.
    if (!token.isEmpty()) {
        QVERIFY(Instance::handOff(names(files), token));
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(tokens.at(1), token);
    }
}

void Test_instance::malformedMessagesOpenNothing_data()
{
    QTest::addColumn<QByteArray>("message");
    const QByteArray magic = Instance::encode({});
    QByteArray oldStyle;
    {
        QDataStream out(&oldStyle, QIODevice::WriteOnly);
        out << QStringList{"/a.otf"};
    }
    QTest::newRow("bare connection") << QByteArray();
    QTest::newRow("garbage") << QByteArray("GET / HTTP/1.0\r\n\r\n");
    QTest::newRow("another version") << QByteArray("fontlens-open 2\n/a.otf") + '\0';
    QTest::newRow("old stream of names") << oldStyle;
    QTest::newRow("cut short") << magic + "/a.otf";
    QTest::newRow("relative name") << magic + "a.otf" + '\0';
    QTest::newRow("empty name") << magic + '\0';
    QTest::newRow("oversized") << magic + QByteArray(Instance::Server::kMaxMessage, '/') + '\0';
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x00\xff\xff\xff\xff", 8);
    QTest::newRow("token after the names") << magic + "/a.otf" + '\0' + "activation t" + '\0';
}

void Test_instance::malformedMessagesOpenNothing()
{
    QFETCH(QByteArray, message);
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });

    sendRaw(message);
    QTest::qWait(200);
    QVERIFY(received.isEmpty());

    // The server goes on serving well-formed messages, one request each.
    QVERIFY(Instance::handOff({"/b.otf"}));
    QTRY_COMPARE(received.size(), 1);
    QTest::qWait(100);
    QCOMPARE(received, QList<QStringList>{QStringList{"/b.otf"}});
}

void Test_instance::unfinishedMessageIsCutOff()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QLocalSocket socket;
    socket.connectToServer(Instance::socketPath());
    QVERIFY(socket.waitForConnected(1000));
    socket.write(Instance::encode({"/a.otf"}));

    // The sender never hangs up: the server does, after its time-out, and opens nothing.
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState,
                              Instance::Server::kTimeoutMs + 5000);
    QTest::qWait(100);
    QVERIFY(received.isEmpty());
}

void Test_instance::floodIsCutOff()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QLocalSocket socket;
    socket.connectToServer(Instance::socketPath());
    QVERIFY(socket.waitForConnected(1000));
    // An endless message: the server stops reading past its limit and hangs up long before
    // the time-out.
    const QByteArray chunk(64 * 1024, 'x');
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QLocalSocket::ConnectedState && clock.elapsed() < 10000) {
        if (socket.bytesToWrite() < 1024 * 1024)
            socket.write(chunk);
        QTest::qWait(1);
    }
    QCOMPARE(socket.state(), QLocalSocket::UnconnectedState);
    QVERIFY(received.isEmpty());
}

void Test_instance::heldConnectionsOpenNothing()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < 200; ++i) {
        held.push_back(std::make_unique<QLocalSocket>());
        held.back()->connectToServer(Instance::socketPath());
    }
    QTest::qWait(300);
    held.clear();
    QTest::qWait(300);
    QVERIFY(received.isEmpty());
    QVERIFY(Instance::handOff({}));
    QTRY_COMPARE(received.size(), 1);
    QTest::qWait(100);
    QCOMPARE(received, QList<QStringList>{QStringList{}});
}

void Test_instance::socketIsPrivate()
{
    Instance::Server server([](const QStringList &) {});
    QVERIFY(server.isListening());
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(Instance::socketPath()).constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
}

QTEST_MAIN(Test_instance)
#include "tst_instance.moc"
