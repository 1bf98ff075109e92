// Bad input at the font window: files that are no fonts, or no regular files at all, names that
// are not UTF-8, and fonts that change under an open window. Whatever comes, the window gives an
// alert or a report and never crashes, and nothing but a regular file reaches a tool.
#include "app/app.h"
#include "app/unixsocket.h"
#include "fontwindow/window1.h"
#include "output/textarea.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"
#include "tools/afdko.h"
#include "tools/nativepath.h"
#include "tools/shell.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The report buttons, spot's and tx's.
const QStringList kButtons = {"PushButton6",  "PushButton7",  "PushButton10", "PushButton23",
                              "PushButton11", "PushButton12", "PushButton13", "PushButton14",
                              "PushButton17", "PushButton3",  "PushButton18", "PushButton19",
                              "PushButton1"};

// Clicks a button by object name the way a user would reach it: tab pages are stepped through
// until the button shows, because a button on a hidden page takes no click. It then waits for the
// run the click started, so the caller checks finished results. QVERIFY2 returns only from this
// helper.
void clickButton(Window1 *window, const QString &name)
{
    auto *button = window->findChild<QPushButton *>(name);
    QVERIFY2(button, qPrintable(name));
    auto *tabs = window->findChild<QTabWidget *>();
    // Stops at the first page that shows the button; if no page does, the last page stays current.
    for (int i = 0; i < tabs->count() && !button->isVisible(); ++i)
        tabs->setCurrentIndex(i);
    QTest::mouseClick(button, Qt::LeftButton);
    waitForRuns();
}

// Returns an empty array when the file cannot be opened, so a missing runs.log reads as no runs at
// all.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate matters where a path is rewritten: shorter bytes must not leave the old tail
    // behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Big-endian order, most significant byte first; e.g. 0x10000 gives the bytes 00 01 00 00. The
// char casts keep only the low byte of each shift.
QByteArray be32(quint32 v)
{
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

// A collection header: "ttcf", version 1.0, `count` members, then `offsets`.
QByteArray ttcHeader(quint32 count, const QList<quint32> &offsets)
{
    // Twelve bytes plus four per offset: ttcHeader(2, {0, 0}) is 20 bytes, with no member data
    // after it.
    QByteArray header = "ttcf" + be32(0x10000) + be32(count);
    for (quint32 offset : offsets)
        header += be32(offset);
    return header;
}

// A fixed seed gives a row the same bytes on every run, so a failure can be repeated; bounded(256)
// yields 0 to 255.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

enum class Irregular { Fifo, Device, Socket };
// ReplacedAfterOpening opens a regular file first and puts the irregular one at its path
// afterwards.
enum class Via { Open, Drop, ReplacedAfterOpening };
} // namespace
// Registering the enums as metatypes lets them serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Irregular)
Q_DECLARE_METATYPE(Via)

class Test_badinput : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void irregularFilesAreRefused_data();
    void irregularFilesAreRefused();
    void folderNamedLikeAFontStaysIgnored();
    void nameThatIsNotUtf8_data();
    void nameThatIsNotUtf8();
    void badFontsOnTheRealTools_data();
    void badFontsOnTheRealTools();

private:
    QString makeIrregular(Irregular kind, const QString &name);
    QStringList toolRuns() const;

    // Created in init and deleted in cleanup, so each row starts in an empty folder and no FIFO or
    // socket carries over to the next row.
    QTemporaryDir *m_files = nullptr; // one folder per test row
    AppFixture m_app;
    // Set only for the socket kind; cleanup deletes it and resets it to null for the next row.
    UnixSocket::Listener *m_socket = nullptr;
};

void Test_badinput::init()
{
    m_files = new QTemporaryDir;
    QVERIFY(m_app.start());
    // Both tools log each run and print the font they were given.
    for (const QString &tool : {QStringLiteral("spot"), QStringLiteral("tx")})
        m_app.tools().write(tool, QStringLiteral("echo \"$*\" >> %1\nfor last; do :; done\ncat \"$last\"")
                                      .arg(Shell::quote(m_app.tools().file(QStringLiteral("runs.log")))));
}

void Test_badinput::cleanup()
{
    // The socket is closed before the application stops and its folder is removed.
    delete m_socket;
    m_socket = nullptr;
    QVERIFY(m_app.stop());
    delete m_files;
}

QStringList Test_badinput::toolRuns() const
{
    // One entry per logged run; SkipEmptyParts turns both a missing and an empty log into an empty
    // list.
    return QString::fromUtf8(bytesOf(m_app.tools().file(QStringLiteral("runs.log"))))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Puts a FIFO, a link to a device or a listening socket at `name` and returns its path, or an
// empty string when it cannot. Any existing entry is removed first, because mkfifo, link and
// listen fail on a taken path; in the replaced-after-opening rows that entry is the regular font.
QString Test_badinput::makeIrregular(Irregular kind, const QString &name)
{
    const QString path = m_files->filePath(name);
    QFile::remove(path);
    switch (kind) {
    case Irregular::Fifo:
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            return QString();
        break;
    case Irregular::Device:
        // An endless device: a tool reading it would never end.
        if (!QFile::link(QStringLiteral("/dev/zero"), path))
            return QString();
        break;
    case Irregular::Socket:
        m_socket = new UnixSocket::Listener;
        if (!m_socket->listen(path, 1))
            return QString();
        break;
    }
    return path;
}

void Test_badinput::irregularFilesAreRefused_data()
{
    QTest::addColumn<Irregular>("kind");
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("name");
    const QList<QPair<const char *, Irregular>> kinds = {
        {"FIFO", Irregular::Fifo}, {"device", Irregular::Device}, {"socket", Irregular::Socket}};
    // Three kinds, each reached in three ways, make nine rows, and each way uses its own suffix.
    for (const auto &kind : kinds) {
        QTest::addRow("%s opened", kind.first) << kind.second << Via::Open << "Pipe.otf";
        QTest::addRow("%s dropped", kind.first) << kind.second << Via::Drop << "Pipe.ttc";
        QTest::addRow("%s in place of an open font", kind.first)
            << kind.second << Via::ReplacedAfterOpening << "Pipe.ttf";
    }
}

void Test_badinput::irregularFilesAreRefused()
{
    QFETCH(Irregular, kind);
    QFETCH(Via, via);
    QFETCH(QString, name);
    // An alert as the fixture records it: its text, informative text and button, joined by '|'.
    const QString alert = QStringLiteral("Not a regular file.|%1|OK").arg(name);

    if (via == Via::ReplacedAfterOpening) {
        const QString path = m_files->filePath(name);
        writeBytes(path, "font");
        m_app->openDocument(path);
        waitForRuns();
        Window1 *w = m_app->frontmostWindow1();
        QVERIFY(w && w->hasFontFile());
        QVERIFY(!makeIrregular(kind, name).isEmpty());
        clickButton(w, QStringLiteral("PushButton6"));
        clickButton(w, QStringLiteral("PushButton1"));
        // Each of the two clicks gives its own alert, and neither opens a result window.
        QCOMPARE(m_app.dialogs().alerts, (QStringList{alert, alert}));
        QVERIFY(resultWindows().isEmpty());
    } else {
        const QString path = makeIrregular(kind, name);
        QVERIFY(!path.isEmpty());
        Window1 *w = nullptr;
        if (via == Via::Open) {
            m_app->openDocument(path);
            waitForRuns();
            // A refused file leaves no font window open.
            QVERIFY(!m_app->frontmostWindow1());
        } else {
            w = m_app->createNewWindow();
            waitForRuns();
            w->DropObject({QUrl::fromLocalFile(path)});
            waitForRuns();
            QVERIFY(!w->hasFontFile());
            // The window keeps its empty state, with the placeholder label.
            QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LabelFontName"))->text(),
                     QStringLiteral("Drop Font File"));
        }
        QCOMPARE(m_app.dialogs().alerts, QStringList{alert});
    }
    // In every row, runs.log stays empty: no tool ran.
    QCOMPARE(toolRuns(), QStringList());
}

// A folder whose name ends in a font suffix is passed over without any message, whether it is
// opened or dropped: no window, no alert, no tool run.
void Test_badinput::folderNamedLikeAFontStaysIgnored()
{
    const QString folder = m_files->filePath(QStringLiteral("Folder.ttc"));
    QVERIFY(QDir().mkpath(folder));
    m_app->openDocument(folder);
    waitForRuns();
    QVERIFY(!m_app->frontmostWindow1());
    Window1 *w = m_app->createNewWindow();
    waitForRuns();
    w->DropObject({QUrl::fromLocalFile(folder)});
    waitForRuns();
    QVERIFY(!w->hasFontFile());
    QVERIFY(m_app.dialogs().alerts.isEmpty());
    QCOMPARE(toolRuns(), QStringList());
}

void Test_badinput::nameThatIsNotUtf8_data()
{
    QTest::addColumn<Via>("via");
    QTest::newRow("opened") << Via::Open;
    QTest::newRow("dropped") << Via::Drop;
}

void Test_badinput::nameThatIsNotUtf8()
{
    QFETCH(Via, via);
    // Byte 0xff is never UTF-8: the file manager passes such a name as bytes (or %FF in a URL).
    const QByteArray name = QFile::encodeName(m_files->path()) + "/Caf\xff Sans.otf";
    // stdio takes the raw bytes, which a QString could not hold.
    FILE *file = fopen(name.constData(), "w");
    QVERIFY(file);
    fputs("the font's own bytes", file);
    fclose(file);
    // Qt cannot list such a name, so the temporary folder cannot remove it by itself.
    const struct Unlink {
        QByteArray name;
        ~Unlink() { ::unlink(name.constData()); }
    } unlink{name};

    Window1 *w = nullptr;
    if (via == Via::Open) {
        m_app->openDocument(NativePath::openable(name));
        waitForRuns();
        w = m_app->frontmostWindow1();
    } else {
        w = m_app->createNewWindow();
        waitForRuns();
        // '/' is kept out of the encoding so that it still separates folders, while 0xff becomes
        // %FF; the encoded result is plain ASCII, so fromLatin1 loses nothing.
        w->DropObject({QUrl(QStringLiteral("file://") + QString::fromLatin1(name.toPercentEncoding("/")))});
        waitForRuns();
    }
    QVERIFY(w && w->hasFontFile());
    // The name as far as it can be read, the unreadable byte shown as a replacement character.
    const QString shown = QStringLiteral("Caf\uFFFD Sans");
    QCOMPARE(w->windowTitle(), shown);
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LabelFontName"))->text(), shown + ".otf");
    // The tools read the very file.
    clickButton(w, QStringLiteral("PushButton6"));
    QCOMPARE(resultWindows().size(), 1);
    // The fake tool prints the file it was given, so equal text proves that it read the file with
    // the non-UTF-8 name.
    QCOMPARE(resultWindows().first()->textArea()->toPlainText(), QStringLiteral("the font's own bytes"));
    QVERIFY(m_app.dialogs().alerts.isEmpty());
}

void Test_badinput::badFontsOnTheRealTools_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // The rows cover real fonts cut short, random bytes, forged collection headers, and good fonts
    // that are deleted or locked once their window is open.
    QTest::addColumn<QString>("afterOpening"); // "", "delete" or "unreadable"

    const QByteArray dejaVu = bytesOf(dejaVuSans());
    const QByteArray wqy = bytesOf(wqyMicroHei());
    QTest::newRow("empty .otf") << "Empty.otf" << QByteArray() << "";
    QTest::newRow("empty .ttc") << "Empty.ttc" << QByteArray() << "";
    // DejaVu is cut after as few as 1 byte and as many as all but its last byte.
    for (int length : {1, 4, 12, 100, 1000, int(dejaVu.size() / 2), int(dejaVu.size() - 1)})
        QTest::addRow("DejaVu cut at %d", length) << "Cut.ttf" << dejaVu.left(length) << "";
    for (int length : {12, 16, 300, 10000, int(wqy.size() / 2)})
        QTest::addRow("WenQuanYi cut at %d", length) << "Cut.ttc" << wqy.left(length) << "";
    for (const char *suffix : {".otf", ".ttf", ".ttc"})
        QTest::addRow("random bytes %s", suffix) << QStringLiteral("Noise") + suffix << randomBytes(5000, 13) << "";
    QTest::newRow("random bytes after a ttcf tag") << "Noise.ttc" << "ttcf" + randomBytes(5000, 7) << "";
    QTest::newRow("a single font named .ttc") << "Single.ttc" << dejaVu << "";
    // The header claims 0xFFFFFFFF members but gives only two offsets.
    QTest::newRow("0xFFFFFFFF members") << "Huge.ttc" << ttcHeader(0xFFFFFFFFu, {12, 0x10000}) << "";
    // The file is 84 bytes (a 20-byte header plus 64 zeros), while both offsets point near the top
    // of the 32-bit range.
    QTest::newRow("offsets past the end")
        << "Past.ttc" << ttcHeader(2, {0x7ffffff0, 0xFFFFFFF0}) + QByteArray(64, '\0') << "";
    // Both members point at offset 0, that is, back at the ttcf header itself.
    QTest::newRow("members pointing at the header") << "Loop.ttc" << ttcHeader(2, {0, 0}) << "";
    QTest::newRow("deleted after opening") << "Gone.otf" << dejaVu << "delete";
    QTest::newRow("collection deleted after opening") << "Gone.ttc" << wqy << "delete";
    QTest::newRow("unreadable after opening") << "Locked.otf" << dejaVu << "unreadable";
}

void Test_badinput::badFontsOnTheRealTools()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, afterOpening);
    // Runs the real tools, not the fake scripts; if they are not found, the row fails here.
    RealTools tools;
    QVERIFY(tools.found);
    const QString path = m_files->filePath(name);
    writeBytes(path, bytes);

    m_app->openDocument(path);
    waitForRuns();
    Window1 *w = m_app->frontmostWindow1();
    QVERIFY(w && w->hasFontFile());
    QVERIFY(m_app.dialogs().alerts.isEmpty()); // a collection that cannot be listed is a single font
    if (afterOpening == QLatin1String("delete"))
        QVERIFY(QFile::remove(path));
    else if (afterOpening == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));

    // Each of the 13 report buttons is clicked in turn, and each click waits for its run.
    for (const QString &button : kButtons)
        clickButton(w, button);

    // Every click answers: an alert the user can read, a result window, or both.
    // (The tool's own message may follow the status.)
    const QRegularExpression known(
        QStringLiteral("^(Error\\|Error Code: \\d+(\n\n.+)?|There is no font file\\.\\|)\\|OK$"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const QString &alert : qAsConst(m_app.dialogs().alerts))
        QVERIFY2(known.match(alert).hasMatch(), qPrintable(alert));
    if (afterOpening == QLatin1String("delete")) {
        // With the file gone, each button gives exactly one alert and opens no result window.
        QCOMPARE(m_app.dialogs().alerts.size(), kButtons.size());
        QVERIFY(resultWindows().isEmpty());
    } else {
        // A failed report still opens its (empty) result window.
        QCOMPARE(resultWindows().size(), kButtons.size());
    }
    // Gives the owner read and write again; this runs for every row, and where the file was
    // deleted there is nothing left to change.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QTEST_MAIN(Test_badinput)
#include "tst_badinput.moc"
