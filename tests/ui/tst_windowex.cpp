/*
 * Data-driven rows feed frames and asking-window rectangles through WindowEx's placement
 * functions, all against the one fixed area kArea, whose bottom edge is 25 + 775 = 800. The
 * remaining tests check the sizes Icon::Get produces, that Desktop calls stay silent on missing or
 * empty paths, and how Desktop decides whether a session bus exists. The folder and session-bus
 * tests set process environment variables, and the session-bus test also sets an application
 * attribute; those changes outlast each test and later tests see them.
 */
#include "ui/desktop.h"
#include "ui/icon.h"
#include "ui/windowex.h"

#include "support/testsupport.h"

#include <QtTest>
#include <QDesktopServices>

using WindowEx::Frame;

class Test_windowex : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void centredOver_data();
    void centredOver();
    void iconAtOneAndTwoTimes();
    void missingFilesAreQuiet();
    void folderShownWhereNoFileManagerAnswers();
    void sessionBus_data();
    void sessionBus();
};

// The available area: below a 25-point panel on a 1280 × 800 screen.
static const QRect kArea(0, 25, 1280, 775);

void Test_windowex::placement_data()
{
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<bool>("resizable");
    // The rectangles placeWithin returns; an empty list means the frame is left where it is.
    QTest::addColumn<QList<QRect>>("changes");

    QTest::newRow("inside: untouched") << QRectF(100, 100, 400, 300) << true << QList<QRect>{};
    // y 10 is above the area's top of 25, so the frame moves down to 25; its height of 300 still
    // fits, since 25 + 300 < 800.
    QTest::newRow("above the top") << QRectF(100, 10, 400, 300) << false
                                   << QList<QRect>{{100, 25, 400, 300}};
    // A height of 900 is more than the area's 775, so y becomes 25 and the height is cut to 775.
    QTest::newRow("above the top and below the bottom: full height")
        << QRectF(100, 10, 400, 900) << false << QList<QRect>{{100, 25, 400, 775}};
    QTest::newRow("left of the area and wider: full width")
        << QRectF(-50, 100, 1400, 300) << false << QList<QRect>{{0, 100, 1280, 300}};
    // 910 + 400 = 1310, which is 30 past the right edge at 1280, so x becomes 880.
    QTest::newRow("30 over the right: moved left by 30")
        << QRectF(910, 100, 400, 300) << false << QList<QRect>{{880, 100, 400, 300}};
    QTest::newRow("over the right and too wide: left edge, full width")
        << QRectF(100, 100, 1300, 300) << false << QList<QRect>{{0, 100, 1280, 300}};
    // 600 + 300 = 900, which is 100 below the bottom at 800, so y becomes 500.
    QTest::newRow("100 below the bottom: moved up by 100")
        << QRectF(100, 600, 400, 300) << false << QList<QRect>{{100, 500, 400, 300}};
    QTest::newRow("below the bottom and too tall: top edge, full height")
        << QRectF(100, 100, 400, 900) << false << QList<QRect>{{100, 25, 400, 775}};
    // x 10.7 becomes 10, width 400.9 becomes 400 and height 300.5 becomes 300; y 10.2 is above the
    // top, so it becomes 25.
    QTest::newRow("fractions truncate toward zero")
        << QRectF(10.7, 10.2, 400.9, 300.5) << false << QList<QRect>{{10, 25, 400, 300}};
    // A width of 50 is under the 64 × 64 minimum that placement() passes, so the width is raised
    // to 64; nothing else changes, because the frame lies inside the area.
    QTest::newRow("resizable below its minimum is widened first")
        << QRectF(100, 100, 50, 300) << true << QList<QRect>{{100, 100, 64, 300}};
    QTest::newRow("fixed size below the minimum keeps its size")
        << QRectF(100, 100, 50, 300) << false << QList<QRect>{};
}

void Test_windowex::placement()
{
    QFETCH(QRectF, frame);
    QFETCH(bool, resizable);
    QFETCH(QList<QRect>, changes);
    // The frame is built from the floating-point rectangle so that fractional values reach
    // placeWithin as they are.
    const Frame f{frame.x(), frame.y(), frame.width(), frame.height()};
    QCOMPARE(WindowEx::placeWithin(f, kArea, resizable, QSize(64, 64)), changes);
}

void Test_windowex::centredOver_data()
{
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QPoint>("place");

    // A 500 × 400 result window over the window that asked for it, in kArea.
    QTest::newRow("centred on the asking window") << QRect(200, 100, 700, 600) << QPoint(300, 200);
    // The asking window's centre is (550, 400), the same as in the first row, so centring the 500
    // × 400 window gives (300, 200) again.
    QTest::newRow("asking window smaller: still centred") << QRect(400, 300, 300, 200) << QPoint(300, 200);
    // Centring gives x = 1200 − 250 = 950, but the right edge would then be 1450, so x is pulled
    // back to 1280 − 500 = 780.
    QTest::newRow("near the right edge: pushed left") << QRect(1000, 100, 400, 400) << QPoint(780, 100);
    // Centring gives y = 50 − 200 = −150, which is clamped to the area's top of 25.
    QTest::newRow("near the top: below the panel") << QRect(100, 0, 500, 100) << QPoint(100, 25);
    // Centring gives y = 650, putting the bottom at 1050; the window is pushed up to 800 − 400 =
    // 400.
    QTest::newRow("near the bottom: pushed up") << QRect(100, 700, 500, 300) << QPoint(100, 400);
    // Centring gives x = −650, which is clamped to the area's left edge at 0.
    QTest::newRow("off the left: at the left edge") << QRect(-600, 200, 400, 400) << QPoint(0, 200);
}

void Test_windowex::centredOver()
{
    QFETCH(QRect, over);
    QFETCH(QPoint, place);
    QCOMPARE(WindowEx::centredOver(QSize(500, 400), over, kArea), place);
}

void Test_windowex::iconAtOneAndTwoTimes()
{
    // The test relies on this font file being present on the machine; asking for 64 yields 64 and
    // 128, one and two times the size.
    const QIcon icon = Icon::Get(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 64);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(64, 64), QSize(128, 128)}));
}

void Test_windowex::missingFilesAreQuiet()
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone.otf"));
    // Both a path that was never created and an empty path give a null icon.
    QVERIFY(Icon::Get(gone, 46).isNull());
    QVERIFY(Icon::Get(QString(), 46).isNull());
    Desktop::ShowInFinder(gone); // nothing to show, nothing said
    Desktop::ShowInFinder(QString());
}

// Stands for the desktop's handler of file addresses.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the handler, in the order it arrived.
    QList<QUrl> opened;
public slots:
    // It must be a slot, because setUrlHandler invokes it by the name "open".
    void open(const QUrl &url) { opened << url; }
};

// Where no file manager answers (no session bus here), the file's folder opens instead.
void Test_windowex::folderShownWhereNoFileManagerAnswers()
{
    // Collects the alerts shown during the test; at the end the test requires that there were
    // none.
    RecordingDialogs dialogs;
    QTemporaryDir dir;
    const QString font = dir.filePath(QStringLiteral("Sample.otf"));
    QFile file(font);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An empty file is enough; it only has to exist.
    file.close();
    UrlRecorder desktop;
    // From here on, file URLs go to the recorder instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    // The address names a socket path that does not exist in the temporary folder, so no file
    // manager can answer.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("no-bus"))));
    Desktop::ShowInFinder(font);
    // The handler is removed before the comparison, because a failing QCOMPARE returns at once and
    // would leave the destroyed recorder registered.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Exactly one URL must have been opened, and it is the folder that holds the file, not the
    // file itself.
    QCOMPARE(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(dir.path())}));
    QVERIFY(dialogs.alerts.isEmpty());
}

// A session without a bus must not be handed one: asking would start a daemon.
void Test_windowex::sessionBus_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("runtimeFolder");
    QTest::addColumn<bool>("busInIt");
    QTest::addColumn<bool>("expected");
    QTest::newRow("address named") << QByteArray("unix:path=/run/user/1000/bus") << true << false << true;
    QTest::newRow("user bus in the runtime folder") << QByteArray() << true << true << true;
    QTest::newRow("runtime folder without a bus") << QByteArray() << true << false << false;
    QTest::newRow("no runtime folder") << QByteArray() << false << false << false;
}

void Test_windowex::sessionBus()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, runtimeFolder);
    QFETCH(bool, busInIt);
    QFETCH(bool, expected);
    QTemporaryDir dir;
    // An empty file named "bus" stands for the user bus; it is closed when the QFile goes out of
    // scope.
    if (busInIt) {
        QFile bus(dir.filePath(QStringLiteral("bus")));
        QVERIFY(bus.open(QIODevice::WriteOnly));
    }
    // The explicit form is tried first; the same case then goes through the environment, and both
    // forms must give the same answer.
    QCOMPARE(Desktop::hasSessionBus(address, runtimeFolder ? dir.path() : QString()), expected);
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // Without a runtime folder the variable is set to an empty value rather than removed.
    qputenv("XDG_RUNTIME_DIR", runtimeFolder ? QFile::encodeName(dir.path()) : QByteArray());
    QCOMPARE(Desktop::hasSessionBus(), expected);
    // Menu bars stay in the windows unless there is a bus to find a global menu on.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
    Desktop::noGlobalMenuWithoutBus();
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar), !expected);
}

QTEST_MAIN(Test_windowex)
#include "tst_windowex.moc"
