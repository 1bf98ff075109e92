#include "app/instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <sys/resource.h>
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

// Hands `files` over from another thread, as a second launch would, while this thread serves.
Instance::HandOff handOffAside(const QList<QByteArray> &files, const QByteArray &token = QByteArray())
{
    QFuture<Instance::HandOff> done = QtConcurrent::run([files, token] { return Instance::handOff(files, token); });
    while (!done.isFinished())
        QTest::qWait(10);
    return done.result();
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
    void runtimeFolderTooDeepForASocket();
    void secondLaunchHandsOverAndEnds();
    void nameThatIsNotUtf8();
    void commandLineNameThatIsNotUtf8();
    void activationTokenGoesWithTheFiles_data();
    void activationTokenGoesWithTheFiles();
    void malformedMessagesOpenNothing_data();
    void malformedMessagesOpenNothing();
    void unfinishedMessageIsCutOff();
    void floodIsCutOff();
    void floodIsCutBeforeAnEarlierTimeOut();
    void heldConnectionsOpenNothing();
    void socketIsPrivate();
    void outOfDescriptorsForAWhile();
    void silentSendersAreCutOff();
    void foreignSenderIsCutOffAtOnce();
    void busyServerIsAskedAgain();
    void liveSocketIsNeverReplaced();
    void slowHandlerOpensOnce();
    void tooLongListIsRefused();
    void tooLongCommandLineSaysSo();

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
    QCOMPARE(Instance::handOff({"/tmp/a.otf"}), Instance::HandOff::NoServer);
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
    QCOMPARE(handOffAside(names(files)), Instance::HandOff::Taken);
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first(), files);
}

void Test_instance::staleSocketDoesNotStopTheNextStart()
{
    // A crashed run leaves its socket file behind with nobody listening.
    QFile stale(Instance::socketPath());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    QCOMPARE(Instance::handOff({}), Instance::HandOff::NoServer);
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QVERIFY(server.isListening());
    QCOMPARE(handOffAside({"/x.otf"}), Instance::HandOff::Taken);
    QTRY_COMPARE(received.size(), 1);
}

// A socket's name has room for about a hundred bytes: in a folder deeper than that, every
// launch starts at once on its own, as it would without a running copy.
void Test_instance::runtimeFolderTooDeepForASocket()
{
    const QString deep = m_runtime.filePath(QString(120, QLatin1Char('d')));
    QVERIFY(QDir().mkpath(deep));
    QVERIFY(QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(deep));
    const auto restore = qScopeGuard([this] { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path())); });
    QVERIFY(Instance::socketPath().startsWith(deep));
    Instance::Server server([](const QStringList &) {});
    QVERIFY(!server.isListening());
    QCOMPARE(Instance::handOff({"/x.otf"}), Instance::HandOff::NoServer);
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

    QCOMPARE(handOffAside({name}), Instance::HandOff::Taken);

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
    // This test's event loop answers the launch: it must run while the launch waits.
    QTRY_COMPARE_WITH_TIMEOUT(launch.state(), QProcess::NotRunning, 20000);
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

    const QByteArray magic("fontlens-open 2\n");
    QTest::newRow("Wayland token with a file")
        << magic + "activation wl-token_1.x" + '\0' + "/a.otf" + '\0' + '\0' << QStringList{"/a.otf"}
        << QByteArray("wl-token_1.x");
    QTest::newRow("X11 startup id, new window")
        << magic + "activation kwin-1234-5_TIME987" + '\0' + '\0' << QStringList() << QByteArray("kwin-1234-5_TIME987");
    QTest::newRow("no token") << magic + "/a.otf" + '\0' + '\0' << QStringList{"/a.otf"} << QByteArray();
    QTest::newRow("token with a space: files only")
        << magic + "activation bad token" + '\0' + "/a.otf" + '\0' + '\0' << QStringList{"/a.otf"} << QByteArray();
    QTest::newRow("token with a control character: files only")
        << magic + "activation a\x1b[2J" + '\0' + "/a.otf" + '\0' + '\0' << QStringList{"/a.otf"} << QByteArray();
    QTest::newRow("token too long: files only")
        << magic + "activation " + QByteArray(Instance::kMaxToken + 1, 'x') + '\0' + "/a.otf" + '\0' + '\0'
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
        QCOMPARE(handOffAside(names(files), token), Instance::HandOff::Taken);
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
    QTest::newRow("another version") << QByteArray("fontlens-open 3\n/a.otf") + '\0' + '\0';
    QTest::newRow("the version before") << QByteArray("fontlens-open 1\n/a.otf") + '\0';
    QTest::newRow("no end") << magic.chopped(1) + "/a.otf" + '\0';
    QTest::newRow("bytes after the end") << Instance::encode({"/a.otf"}) + "/b.otf" + '\0';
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
    QCOMPARE(handOffAside({"/b.otf"}), Instance::HandOff::Taken);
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
    socket.write(Instance::encode({"/a.otf"}).chopped(1)); // all but its end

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

// The server cuts a flood for its size, not for taking too long: a connection opened before
// it and left silent, which the server cuts at its time-out, is still open when the flood is cut.
void Test_instance::floodIsCutBeforeAnEarlierTimeOut()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QLocalSocket silent;
    silent.connectToServer(Instance::socketPath());
    QVERIFY(silent.waitForConnected(1000));
    QLocalSocket flood;
    flood.connectToServer(Instance::socketPath());
    QVERIFY(flood.waitForConnected(1000));
    const QByteArray chunk(64 * 1024, 'x');
    QElapsedTimer guard; // only ends the loop should the server never hang up
    guard.start();
    while (flood.state() == QLocalSocket::ConnectedState && silent.state() == QLocalSocket::ConnectedState
           && guard.elapsed() < 4 * Instance::Server::kTimeoutMs) {
        if (flood.bytesToWrite() < 1024 * 1024)
            flood.write(chunk);
        QTest::qWait(1);
    }
    QCOMPARE(flood.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(silent.state(), QLocalSocket::ConnectedState);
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
    QCOMPARE(handOffAside({}), Instance::HandOff::Taken);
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

// A running copy with no descriptor to spare for a launch keeps listening, and takes the
// launch's files once it has one again.
void Test_instance::outOfDescriptorsForAWhile()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QLocalSocket early;
    early.connectToServer(Instance::socketPath());
    QVERIFY(early.waitForConnected(1000));
    early.write(Instance::encode({"/early.otf"}));
    QVERIFY(early.waitForBytesWritten(1000));
    // No descriptor above those open now: the server cannot take the connection meanwhile.
    struct rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    const struct rlimit tight = {rlim_t(lowestFree), saved.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    QTest::qWait(300);
    QVERIFY(received.isEmpty());
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    QTRY_COMPARE(received, QList<QStringList>{QStringList{"/early.otf"}});
    QVERIFY(server.isListening());
}

namespace {
// `count` connections, each with nothing said yet.
std::vector<std::unique_ptr<QLocalSocket>> connectMany(int count)
{
    std::vector<std::unique_ptr<QLocalSocket>> sockets;
    for (int i = 0; i < count; ++i) {
        sockets.push_back(std::make_unique<QLocalSocket>());
        sockets.back()->connectToServer(Instance::socketPath());
        sockets.back()->waitForConnected(1000);
    }
    return sockets;
}

bool allCutOff(const std::vector<std::unique_ptr<QLocalSocket>> &sockets)
{
    for (const auto &socket : sockets) {
        if (socket->state() != QLocalSocket::UnconnectedState)
            return false;
    }
    return true;
}
} // namespace

// Senders that connect and say nothing give their slots back well before the time a message
// may take, and a launch then hands over.
void Test_instance::silentSendersAreCutOff()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    const auto silent = connectMany(Instance::Server::kMaxClients);
    QTRY_VERIFY_WITH_TIMEOUT(allCutOff(silent), Instance::Server::kTimeoutMs - 500);
    QCOMPARE(handOffAside({"/x.otf"}), Instance::HandOff::Taken);
    // The answer comes first; the files open once the event loop has turned.
    QTRY_COMPARE(received, QList<QStringList>{QStringList{"/x.otf"}});
}

// A sender that does not speak the protocol is cut off at its first bytes, however busily it
// goes on writing.
void Test_instance::foreignSenderIsCutOffAtOnce()
{
    Instance::Server server([](const QStringList &) {});
    QLocalSocket socket;
    socket.connectToServer(Instance::socketPath());
    QVERIFY(socket.waitForConnected(1000));
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QLocalSocket::ConnectedState && clock.elapsed() < Instance::Server::kTimeoutMs - 1000) {
        socket.write("GET / HTTP/1.0\r\n");
        QTest::qWait(50);
    }
    QCOMPARE(socket.state(), QLocalSocket::UnconnectedState);
}

// Every slot taken by senders that are slow but not silent: a launch asks again until one is
// free, instead of starting a second copy.
void Test_instance::busyServerIsAskedAgain()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    auto slow = connectMany(Instance::Server::kMaxClients);
    QByteArray message = Instance::encode({"/slow.otf"});
    QTimer drip;
    int sent = 0;
    connect(&drip, &QTimer::timeout, this, [&] {
        for (const auto &socket : slow) {
            if (socket->state() == QLocalSocket::ConnectedState && sent < message.size() - 1)
                socket->write(message.mid(sent, 1));
        }
        ++sent;
    });
    drip.start(100);
    QTest::qWait(300);

    QCOMPARE(handOffAside({"/x.otf"}), Instance::HandOff::Taken);
    // The answer comes first; the files open once the event loop has turned.
    QTRY_COMPARE(received, QList<QStringList>{QStringList{"/x.otf"}});
}

// A second server never takes the socket from one that answers on it: later launches still
// reach the first.
void Test_instance::liveSocketIsNeverReplaced()
{
    QList<QStringList> first, second;
    Instance::Server running([&](const QStringList &paths) { first << paths; });
    QVERIFY(running.isListening());
    {
        Instance::Server another([&](const QStringList &paths) { second << paths; });
        QVERIFY(!another.isListening());
    }
    QCOMPARE(handOffAside({"/x.otf"}), Instance::HandOff::Taken);
    QCOMPARE(first, QList<QStringList>{QStringList{"/x.otf"}});
    QVERIFY(second.isEmpty());
}

// The running copy asks a question before it opens many files (a dialog of its own, with its
// own event loop): the launch has had its answer already and does not send the files again.
void Test_instance::slowHandlerOpensOnce()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) {
        received << paths;
        QTest::qWait(Instance::Server::kTimeoutMs + 1000);
    });
    QCOMPARE(handOffAside({"/x.otf"}), Instance::HandOff::Taken);
    QTest::qWait(Instance::Server::kTimeoutMs + 1500);
    QCOMPARE(received, QList<QStringList>{QStringList{"/x.otf"}});
}

void Test_instance::tooLongListIsRefused()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    const QList<QByteArray> files(Instance::Server::kMaxMessage / 1000 + 1, "/" + QByteArray(999, 'f'));
    QCOMPARE(handOffAside(files), Instance::HandOff::TooLong);
    QTest::qWait(100);
    QVERIFY(received.isEmpty());
}

// From the command line: names made absolute in a deep folder pass the limit. The launch says
// so and fails, instead of ending as if the running copy had them.
void Test_instance::tooLongCommandLineSaysSo()
{
    QList<QStringList> received;
    Instance::Server server([&](const QStringList &paths) { received << paths; });
    QTemporaryDir dir;
    QString deep = dir.path();
    while (deep.size() < 3800)
        deep += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(deep));
    QStringList arguments;
    for (qint64 bytes = 0; bytes <= Instance::Server::kMaxMessage; bytes += deep.size() + 7)
        arguments << QStringLiteral("a.otf");
    QProcess launch;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    launch.setProcessEnvironment(env);
    launch.setWorkingDirectory(deep);
    launch.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../fontlens"), arguments);
    QTRY_COMPARE_WITH_TIMEOUT(launch.state(), QProcess::NotRunning, 20000);
    QCOMPARE(launch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launch.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(launch.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("is too long to hand to the running fontlens")), qPrintable(said));
    QVERIFY(received.isEmpty());
}

QTEST_MAIN(Test_instance)
#include "tst_instance.moc"
