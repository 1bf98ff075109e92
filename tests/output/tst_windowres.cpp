// The result window: what it shows, how it is laid out, saving its text, the find bar and
// Select All.
#include "app/app.h"
#include "base/texts.h"
#include "output/findbar.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "support/appfixture.h"

#include <QtTest>
#include <unistd.h>
#include <QAction>
#include <QFontDatabase>
#include <QLineEdit>
#include <QToolButton>
#include <QTranslator>

namespace {

// An unreadable file yields a marker that no test expects, so a missing file shows up as a failed
// comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Writes `path` until its file system has no room left.
void fillUp(const QString &path)
{
    // Unbuffered, so each block reaches the file system at once and the loop stops on the first
    // short or failed write.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (file.write(block) == block.size()) {
    }
}

// Deletes what closing left for later, so that a closed window is really gone.
void flushDeletes()
{
    // Runs the pending deleteLater requests, so that a QPointer to a closed window becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Menu commands go to the focused widget: the window must be active and the text focused.
bool focusText(WindowRes *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Activation completes asynchronously, so it is awaited; false means the text could not be
    // given focus.
    if (!QTest::qWaitForWindowActive(window))
        return false;
    window->textArea()->setFocus();
    return QApplication::focusWidget() == window->textArea();
}

// How many pixels of the text's view have `color`, or (with `other`) any other color.
int pixels(myTextArea *text, const QColor &color, bool other = false)
{
    const QImage image = text->viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixelColor(x, y) == color) != other;
    }
    return count;
}

} // namespace

// init and cleanup start and stop a fresh application fixture around each test, and windows are
// made through App, so they get its menus and recorded dialogs.
class Test_windowres : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keepsInnerBlankLinesOnly_data();
    void keepsInnerBlankLinesOnly();
    void layout();
    void textArea();
    void tabDoesNotType_data();
    void tabDoesNotType();

    void saves_data();
    void saves();
    void savesTheUsersEdits();
    void replacesAnExistingFileWhole();
    void cancelKeepsTheWindow();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
    void neverOverTheFont_data();
    void neverOverTheFont();

    void findBar_data();
    void findBar();
    void findBarNotFound();
    void selectAll();
    void findInALargeReport();

    void toolMessages();
    void emptyReport();

private:
    WindowRes *make(const QString &text, const QString &title = QStringLiteral("[head] Sample.Font"));

    AppFixture m_app;
};

void Test_windowres::init()
{
    // Runs before each test function and each data row; a failed start fails that test.
    QVERIFY(m_app.start());
}

void Test_windowres::cleanup()
{
    QVERIFY(m_app.stop());
}

WindowRes *Test_windowres::make(const QString &text, const QString &title)
{
    // Makes the window through App, as the application itself does, so it is shown and wired to
    // the menus.
    return App::instance()->MakeResWindow(text, title);
}

// The shown text loses blank or whitespace-only lines at the start and end, keeps inner ones, and
// has CR LF turned into LF; text that is only blank lines shows as empty.
void Test_windowres::keepsInnerBlankLinesOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("blank lines around") << "\n\n  \n### [head]\n\nversion=1\n\n\n"
                                        << "### [head]\n\nversion=1";
    QTest::newRow("CR LF around and inside") << "\r\n\r\nA\r\n\r\nB\r\n" << "A\n\nB";
    QTest::newRow("nothing to trim") << "A\n\n\nB" << "A\n\n\nB";
    QTest::newRow("only blank lines") << "\n \n\t\n" << "";
}

void Test_windowres::keepsInnerBlankLinesOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    WindowRes *window = make(text, QStringLiteral("[post] Sample"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("[post] Sample"));
    QCOMPARE(window->textArea()->toPlainText(), shown);
}

void Test_windowres::layout()
{
    WindowRes *window = make(QStringLiteral("text"));
    QWidget *content = window->centralWidget();
    // Geometry is read only once the window is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *text = content->findChild<myTextArea *>(QStringLiteral("TextArea1"));
    QCOMPARE(text, window->textArea());
    QCOMPARE(content->size(), QSize(500, 400));
    // The text sits at -1,-1 and is 2 wider than the content. It is 387 high, so its bottom row is
    // 385, which leaves 400 - 386 = 14 points below it.
    QCOMPARE(text->geometry(), QRect(-1, -1, 502, 387));

    // The text overhangs three edges by one point; the strip below it stays 14 points high.
    window->resize(window->width() + 173, window->height() + 91);
    // 500 + 173 by 400 + 91: the content follows the window, and the text keeps the same margins
    // at 675 by 491 - 14 + 1.
    QCOMPARE(content->size(), QSize(673, 491));
    QCOMPARE(text->geometry(), QRect(-1, -1, 675, 478));
    QCOMPARE(content->height() - (text->geometry().bottom() + 1), 14);
}

void Test_windowres::textArea()
{
    WindowRes *window = make(QStringLiteral("a\nb"));
    myTextArea *text = window->textArea();
    // 12 logical pixels, whatever the scale factor, in the user's fixed-pitch font if it is one.
    QCOMPARE(text->font().pixelSize(), 12);
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(system).fixedPitch())
        QCOMPARE(text->font().family(), system.family());
    QVERIFY(QFontInfo(text->font()).fixedPitch());
    // Every character takes the same width (fontconfig need not mark the font as monospaced).
    const QFontMetrics metrics(text->font());
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")),
             metrics.horizontalAdvance(QStringLiteral("MMMM")));
    // Not read-only, so the user may edit a report before saving it.
    QVERIFY(!text->isReadOnly());
}

void Test_windowres::tabDoesNotType_data()
{
    QTest::addColumn<bool>("findBarOpen");
    QTest::newRow("find bar closed") << false;
    QTest::newRow("find bar open") << true;
}

void Test_windowres::tabDoesNotType()
{
    QFETCH(bool, findBarOpen);
    WindowRes *window = make(QStringLiteral("a\nb"));
    myTextArea *text = window->textArea();
    // Tab moves the focus instead of inserting a tab character; with the find bar open, the focus
    // leaves the text.
    QVERIFY(text->tabChangesFocus());
    if (findBarOpen)
        window->findBar()->open();
    QVERIFY(focusText(window));

    QTest::keyClick(text, Qt::Key_Tab);

    QCOMPARE(text->toPlainText(), QStringLiteral("a\nb"));
    if (findBarOpen)
        QVERIFY(QApplication::focusWidget() != text);
}

void Test_windowres::saves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("suggested");

    // The saved file has LF line endings, and the suggested name is the window title followed by
    // ".txt".
    QTest::newRow("CR LF and lone CR") << "one\r\ntwo\rthree\r\n\r\nfour" << "[head] Sample.Font"
                                       << QByteArray("one\ntwo\nthree\n\nfour")
                                       << "[head] Sample.Font.txt";
    // The final line break is gone from the saved file, just as trailing blank lines are gone from
    // the shown text.
    QTest::newRow("no final line break") << "last line\n" << "[hhea] A.B.C"
                                         << QByteArray("last line") << "[hhea] A.B.C.txt";
    // A slash cannot stand in a file name: the suggestion would name a folder "[OS".
    QTest::newRow("slash in the title") << "x" << "[OS/2] DejaVuSans" << QByteArray("x")
                                        << "[OS_2] DejaVuSans.txt";
    // Non-ASCII text is saved in UTF-8, and the suggested name keeps its characters.
    QTest::newRow("UTF-8") << QStringLiteral("[ 4]=<Noto Sans CJK JP> 源ノ角ゴシック Ünï ✓")
                           << QStringLiteral("[name] 源ノ角ゴシック")
                           << QStringLiteral("[ 4]=<Noto Sans CJK JP> 源ノ角ゴシック Ünï ✓").toUtf8()
                           << QStringLiteral("[name] 源ノ角ゴシック.txt");
}

void Test_windowres::saves()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QByteArray, saved);
    QFETCH(QString, suggested);

    QTemporaryDir dir;
    RecordingDialogs &dialogs = m_app.dialogs();
    const QString path = dir.filePath(QStringLiteral("result.txt"));
    // The queued answer stands for the file the user picks in the save panel; suggestedNames
    // records the name the panel offered, and alerts records every message shown.
    dialogs.answers << path;
    // A QPointer, because a successful save closes the window and it is deleted later.
    QPointer<WindowRes> window = make(text, title);

    window->_FileSave_Action();

    QCOMPARE(dialogs.suggestedNames, QStringList{suggested});
    QCOMPARE(dialogs.alerts, QStringList());
    QCOMPARE(readAll(path), saved);
    flushDeletes();
    // After a successful save the window is closed and, once deferred deletes have run, gone.
    QVERIFY(window.isNull());
}

void Test_windowres::savesTheUsersEdits()
{
    QTemporaryDir dir;
    RecordingDialogs &dialogs = m_app.dialogs();
    const QString path = dir.filePath(QStringLiteral("edited.txt"));
    dialogs.answers << path;
    WindowRes *window = make(QStringLiteral("first\nsecond"));
    QVERIFY(focusText(window));
    myTextArea *text = window->textArea();
    // Starts typing at the end so the new characters follow "second".
    text->setCursorPosition(text->text().size());
    QTest::keyClick(text, Qt::Key_Space);
    // Sends the key together with its text, so "é" is typed whatever the keyboard layout.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("third"));

    window->_FileSave_Action();

    QCOMPARE(readAll(path), QStringLiteral("first\nsecond é\nthird").toUtf8());
}

void Test_windowres::replacesAnExistingFileWhole()
{
    QTemporaryDir dir;
    RecordingDialogs &dialogs = m_app.dialogs();
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    // The old file is far longer than the new text, so anything short of a full replacement would
    // leave its tail behind.
    QVERIFY(writeAll(path, QByteArray(4096, 'x') + "\nold tail\n"));
    dialogs.answers << path;
    QPointer<WindowRes> window = make(QStringLiteral("short"));

    window->_FileSave_Action();

    QCOMPARE(readAll(path), QByteArray("short"));
    // No other file, temporary or backup, is left beside the saved one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.txt")});
    flushDeletes();
    QVERIFY(window.isNull());
}

void Test_windowres::cancelKeepsTheWindow()
{
    QTemporaryDir dir;
    RecordingDialogs &dialogs = m_app.dialogs(); // no answer: the panel is cancelled
    QPointer<WindowRes> window = make(QStringLiteral("kept"), QStringLiteral("[post] Sample"));

    window->_FileSave_Action();
    flushDeletes();

    // Even a cancelled save offered the name made from the title.
    QCOMPARE(dialogs.suggestedNames, QStringList{QStringLiteral("[post] Sample.txt")});
    QVERIFY(!window.isNull());
    QVERIFY(window->isVisible());
    QCOMPARE(window->textArea()->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(dialogs.alerts, QStringList());
    // Nothing at all was written to the folder.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void Test_windowres::failedSaveKeepsEverything_data()
{
    QTest::addColumn<QString>("target"); // relative to a temporary folder
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("filesystem"); // mounted on the folder: "full" or "read-only"
    QTest::addColumn<int>("size");           // characters in the text saved
    QTest::addColumn<QString>("reason");

    // The reason is matched as a substring of the alert's message, ignoring case.
    const QString denied = QStringLiteral("Permission denied");
    const QString full = QStringLiteral("No space left on device");
    QTest::newRow("read-only folder, new file") << "folder/new.txt" << true << "" << 0 << denied;
    QTest::newRow("read-only folder, existing file") << "folder/existing.txt" << true << "" << 0 << denied;
    QTest::newRow("a folder as the file") << "folder" << false << "" << 0 << "directory";
    QTest::newRow("a missing folder") << "missing/new.txt" << false << "" << 0 << "No such file or directory";
    // Below the size of a write buffer the whole text would go out only when the file closes.
    QTest::newRow("full disk, small text, over a file") << "folder/existing.txt" << false << "full" << 0 << full;
    QTest::newRow("full disk, small text, new file") << "folder/new.txt" << false << "full" << 0 << full;
    QTest::newRow("full disk, large text") << "folder/existing.txt" << false << "full" << 1 << full;
    // The disk fills in the middle of a write, which comes up short and sets no error.
    QTest::newRow("disk fills while writing") << "folder/new.txt" << false << "small" << 1 << full;
    QTest::newRow("read-only file system, over a file") << "folder/existing.txt" << false << "read-only" << 0
                                                        << "not writable";
    QTest::newRow("read-only file system, new file") << "folder/new.txt" << false << "read-only" << 0
                                                     << "Read-only file system";
}

void Test_windowres::failedSaveKeepsEverything()
{
    QFETCH(QString, target);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, filesystem);
    QFETCH(int, size);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    // The folder exists before any skip, so the mount point is ready when the test does run.
    if (!filesystem.isEmpty() && geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    if (!filesystem.isEmpty())
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                             QStringLiteral("-o"), QStringLiteral("size=64k"),
                                                             QStringLiteral("tmpfs"), folder}),
                 0);
    // Declared after the mount, so it unmounts on any exit, failed checks included. Guards run in
    // reverse order, so the permissions are restored before the unmount.
    const auto unmount = qScopeGuard([&] {
        if (!filesystem.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {folder});
    });
    const QByteArray before = "the old text\n";
    QVERIFY(writeAll(folder + QStringLiteral("/existing.txt"), before));
    QStringList entries{QStringLiteral("existing.txt")};
    if (filesystem == QLatin1String("full")) {
        fillUp(folder + QStringLiteral("/filler"));
        entries << QStringLiteral("filler");
    } else if (filesystem == QLatin1String("read-only")) {
        // Remounted read-only only after existing.txt was written, so that an old file is there to
        // be kept.
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}), 0);
    }
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Gives the folder its permissions back however the test ends, so that it can be removed.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Root ignores permission bits, so the read-only folder rows cannot fail as meant.
    if (readOnlyFolder && QFileInfo(folder).isWritable())
        QSKIP("the read-only folder is writable all the same (running as root)");

    RecordingDialogs &dialogs = m_app.dialogs();
    dialogs.answers << dir.filePath(target);
    // A size of 1 gives 1024 * 1024 characters, more than a write buffer holds; 0 gives a short
    // text.
    const QString text = size ? QString(1024 * 1024, QLatin1Char('x')) : QStringLiteral("the new text");
    QPointer<WindowRes> window = make(text);

    window->_FileSave_Action();
    flushDeletes();

    QVERIFY(!window.isNull());
    QVERIFY(window->isVisible());
    QCOMPARE(window->textArea()->toPlainText(), text);
    QCOMPARE(dialogs.alerts.size(), 1);
    // Alerts are recorded as title, message and button joined by "|".
    const QStringList fields = dialogs.alerts.first().split(QLatin1Char('|'));
    QCOMPARE(fields.size(), 3);
    QCOMPARE(fields.at(0), QStringLiteral("Error"));
    QVERIFY2(fields.at(1).contains(reason, Qt::CaseInsensitive), qPrintable(fields.at(1)));
    QCOMPARE(fields.at(2), QStringLiteral("OK"));
    // Nothing was written, not even a temporary file, and the old file is as it was.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
    QCOMPARE(readAll(folder + QStringLiteral("/existing.txt")), before);
    // A failed save into a missing folder does not create that folder.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

void Test_windowres::neverOverTheFont_data()
{
    QTest::addColumn<QString>("how"); // how the chosen name reaches the report's font
    QTest::newRow("the font itself") << "same";
    QTest::newRow("a symbolic link to it") << "link";
    QTest::newRow("a hard link to it") << "hard";
}

// Saving a report, after the usual question about replacing a file, never writes over the
// font it was made from, whatever name reaches it.
void Test_windowres::neverOverTheFont()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString font = dir.filePath(QStringLiteral("Sample.otf"));
    QVERIFY(writeAll(font, "the font's bytes"));
    // The name chosen in the panel is the font's own path, a symbolic link to it, or a hard link
    // to it.
    QString chosen = font;
    if (how == QLatin1String("link")) {
        chosen = dir.filePath(QStringLiteral("report.txt"));
        QVERIFY(QFile::link(font, chosen));
    } else if (how == QLatin1String("hard")) {
        chosen = dir.filePath(QStringLiteral("report.txt"));
        // ::link makes a hard link, the same file under a second name, whereas QFile::link makes a
        // symbolic one.
        QCOMPARE(::link(QFile::encodeName(font).constData(), QFile::encodeName(chosen).constData()), 0);
    }
    RecordingDialogs &dialogs = m_app.dialogs();
    dialogs.answers << chosen;
    QPointer<WindowRes> window = make(QStringLiteral("unitsPerEm=2048"));
    // setReport ties the window to the font file it was made from, which is what the save is
    // checked against.
    window->setReport({QStringLiteral("spot"), QStringLiteral("-t head "), QStringLiteral("[head] ")},
                      FontTarget{font, QStringLiteral("Sample"), false, {}});

    window->_FileSave_Action();
    flushDeletes();

    QVERIFY(window && window->isVisible());
    QCOMPARE(dialogs.alerts, QStringList{QStringLiteral("Error|A report cannot be saved over the font it comes from.|OK")});
    QCOMPARE(readAll(font), QByteArray("the font's bytes"));
    // Read through the link, the chosen name still holds the font's bytes, so nothing was written
    // through it either.
    QCOMPARE(readAll(chosen), QByteArray("the font's bytes"));
}

void Test_windowres::findBar_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Edit > Find") << false;
    QTest::newRow("Ctrl+F") << true;
}

void Test_windowres::findBar()
{
    QFETCH(bool, byKey);
    WindowRes *window = make(QStringLiteral("cab one\ncat two\nfox cat"));
    myTextArea *text = window->textArea();
    FindBar *bar = window->findBar();
    QVERIFY(!bar->isVisible());
    QVERIFY(focusText(window));

    if (byKey)
        QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    else
        App::instance()->menus().item(QStringLiteral("EditFind"))->trigger();
    QVERIFY(bar->isVisible());
    QLineEdit *field = bar->field();
    // Opening the bar puts the focus in its field.
    QCOMPARE(QApplication::focusWidget(), field);
    // The bar sits above the text, which keeps its strip at the bottom.
    QCOMPARE(text->geometry().top(), bar->geometry().bottom());
    // height - 15 as the bottom row leaves the same 14 points below the text as without the bar.
    QCOMPARE(text->geometry().bottom(), window->centralWidget()->height() - 15);

    // Each typed letter refines the match where it stands.
    const auto selection = [text] { return qMakePair(int(text->selectionStart()), text->selectedText()); };
    QTest::keyClick(field, Qt::Key_C);
    QCOMPARE(selection(), qMakePair(0, QStringLiteral("c")));
    QTest::keyClick(field, Qt::Key_A);
    QCOMPARE(selection(), qMakePair(0, QStringLiteral("ca")));
    QTest::keyClick(field, Qt::Key_T);
    // "cab" at 0 no longer matches "cat", so the match moves on to the next one at 8.
    QCOMPARE(selection(), qMakePair(8, QStringLiteral("cat")));
    QCOMPARE(bar->status(), QString());

    // Enter goes forward, Shift+Enter back, both wrapping around.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Where the match must start after the key. From 8: Return gives 20, keypad Enter wraps to
        // 8, and then Shift+Return goes back to 20, 8 and 20 again.
        int start;
    } steps[] = {
        {Qt::Key_Return, Qt::NoModifier, 20},
        {Qt::Key_Enter, Qt::KeypadModifier, 8},
        {Qt::Key_Return, Qt::ShiftModifier, 20},
        {Qt::Key_Return, Qt::ShiftModifier, 8},
        {Qt::Key_Return, Qt::ShiftModifier, 20},
    };
    for (const auto &step : steps) {
        QTest::keyClick(field, step.key, step.modifiers);
        QCOMPARE(selection(), qMakePair(step.start, QStringLiteral("cat")));
        QCOMPARE(QApplication::focusWidget(), field);
    }
    // Searching never changes the text.
    QCOMPARE(text->toPlainText(), QStringLiteral("cab one\ncat two\nfox cat"));

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), text);
    // Once the bar is closed, the text takes back the geometry it had before the bar opened.
    QCOMPARE(text->geometry(), QRect(-1, -1, 502, 387));
}

void Test_windowres::findBarNotFound()
{
    WindowRes *window = make(QStringLiteral("alpha beta"));
    myTextArea *text = window->textArea();
    FindBar *bar = window->findBar();
    bar->open();
    QVERIFY(bar->isVisible());

    QTest::keyClicks(bar->field(), QStringLiteral("beta"));
    QCOMPARE(bar->status(), QString());
    QCOMPARE(text->selectedText(), QStringLiteral("beta"));
    // "betax" matches nothing, and Return keeps the note.
    QTest::keyClicks(bar->field(), QStringLiteral("x"));
    QCOMPARE(bar->status(), QStringLiteral("Not found"));
    QTest::keyClick(bar->field(), Qt::Key_Return);
    QCOMPARE(bar->status(), QStringLiteral("Not found"));

    // Back to a text that matches: the note goes.
    QTest::keyClick(bar->field(), Qt::Key_Backspace);
    QCOMPARE(bar->status(), QString());
    // Backspace brings back "beta", which still matches where it was selected.
    QCOMPARE(text->selectedText(), QStringLiteral("beta"));
}

void Test_windowres::selectAll()
{
    const QString content = QStringLiteral("### [head]\nversion=1\n\nfontRevision=2");
    WindowRes *window = make(content);
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    QVERIFY(!text->hasSelection());

    // The menu command reaches the focused text, which is why focusText came first.
    App::instance()->menus().item(QStringLiteral("EditSelectAll"))->trigger();

    QCOMPARE(text->selectionStart(), 0);
    QCOMPARE(text->selectionEnd(), content.size());
    QCOMPARE(text->selectedText(), content);
}

// How long a search through a 2 MB report takes: the find bar searches at every keystroke.
void Test_windowres::findInALargeReport()
{
    QString text;
    // Numbered lines until the text holds 2 Mi characters, and the needle only at the end, so a
    // search scans the whole report.
    for (int i = 0; text.size() < 2 * 1024 * 1024; ++i)
        text += QStringLiteral("[%1]={3,1,409,4,22,0140} <Sample Sans Bold %1>\n").arg(i, 6, 10, QLatin1Char('0'));
    text += QStringLiteral("needle at the end");
    WindowRes *window = make(text);
    FindBar *bar = window->findBar();
    bar->open();
    bar->field()->setText(QStringLiteral("needle"));
    QBENCHMARK {
        window->textArea()->setCursorPosition(0);
        QVERIFY(bar->find());
    }
    QCOMPARE(window->textArea()->selectedText(), QStringLiteral("needle"));
}

void Test_windowres::toolMessages()
{
    WindowRes *window = make(QStringLiteral("report"));
    myTextArea *text = window->textArea();
    QFrame *bar = window->messageBar();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!bar->isVisible());

    window->setToolMessages(QStringLiteral("spot: sfnt can't read vhea because table missing\n"));
    QVERIFY(bar->isVisible());
    // The trailing line break is dropped from the shown messages.
    QCOMPARE(window->toolMessages(), QStringLiteral("spot: sfnt can't read vhea because table missing"));
    // Above the text, which keeps its strip at the bottom; the find bar goes between them.
    QCOMPARE(bar->geometry().top(), 0);
    QCOMPARE(text->geometry().top(), bar->geometry().bottom());
    QCOMPARE(text->geometry().bottom(), window->centralWidget()->height() - 15);
    window->findBar()->open();
    // The find bar starts on the row just below the message bar.
    QCOMPARE(window->findBar()->geometry().top(), bar->geometry().bottom() + 1);
    QCOMPARE(text->geometry().top(), window->findBar()->geometry().bottom());
    window->findBar()->dismiss();

    // The bar's dismiss button is found by its object name and clicked.
    QTest::mouseClick(bar->findChild<QToolButton *>(QStringLiteral("DismissToolMessages")), Qt::LeftButton);
    QVERIFY(!bar->isVisible());
    QCOMPARE(text->geometry(), QRect(-1, -1, 502, 387));

    window->setToolMessages(QStringLiteral("spot: again"));
    QVERIFY(bar->isVisible());
    // Messages that are only whitespace hide the bar, and the text gets back its full height.
    window->setToolMessages(QStringLiteral(" \n"));
    QVERIFY(!bar->isVisible());
    QCOMPARE(text->geometry(), QRect(-1, -1, 502, 387));
}

void Test_windowres::emptyReport()
{
    WindowRes *window = make(QStringLiteral("\n \n"));
    myTextArea *text = window->textArea();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The report is whitespace only, so it shows as empty and the placeholder appears.
    QCOMPARE(text->placeholderText(), QStringLiteral("The report is empty."));
    // The note is drawn; a report with text shows none.
    const QColor base = text->palette().color(QPalette::Base);
    const QColor note = text->palette().color(QPalette::Disabled, QPalette::Text);
    // Something other than the background is drawn, and part of it is in the note's color.
    QVERIFY(pixels(text, base, true) > 0);
    QVERIFY(pixels(text, note) > 0);
    WindowRes *full = make(QStringLiteral("x"));
    QVERIFY(QTest::qWaitForWindowExposed(full));
    QCOMPARE(pixels(full->textArea(), note), 0);

    QTranslator japanese;
    QVERIFY(Texts::loadTranslation(japanese, QLocale(QLocale::Japanese, QLocale::Japan)));
    QCoreApplication::installTranslator(&japanese);
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&japanese); });
    // The placeholder is taken in the language active when the window is made; the guard removes
    // the translator again so later tests see English.
    QCOMPARE(make(QString())->textArea()->placeholderText(), QStringLiteral("レポートは空です。"));
}

// Builds main with a QApplication, since these tests show real windows.
QTEST_MAIN(Test_windowres)
#include "tst_windowres.moc"
