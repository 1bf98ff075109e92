// The cmap browser: the subtables it lists, the result windows it opens, its buttons and keys,
// the one-browser rule across font windows, and its list's stripes and order.
#include "app/app.h"
#include "fontwindow/window1.h"
#include "output/cmaplist.h"
#include "output/listbox.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"
#include "tools/afdko.h"

#include <QtTest>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The five subtable rows the fake listing holds, in order; the tests compare the browser's whole
// list with exactly these, so every other line of the listing must stay out of it.
const QStringList kRows = {
    QStringLiteral("[ 0]={Unicode,UTF-16 BMP,Default}"),
    QStringLiteral("[ 1]={Unicode,UTF-32,Default}"),
    QStringLiteral("[ 2]={Macintosh,Roman,Unspecific}"),
    QStringLiteral("[ 3]={Microsoft,Unicode BMP only,--vers--}"),
    QStringLiteral("[ 4]={Microsoft,Unicode UCS-4,--vers--}"),
};

// spot's subtable list with lines that are no rows around and between the rows.
QString listing(const QString &lineEnd)
{
    // Around and between the rows sit two "---" header lines, an indented line that only resembles
    // a row, and an empty line. The browser must drop all four.
    const QStringList lines = {
        QStringLiteral("--- encoding[index]={platform,script,language}"),
        kRows.at(0),
        kRows.at(1),
        QStringLiteral(" [indented]=not a row"),
        kRows.at(2),
        QString(),
        kRows.at(3),
        QStringLiteral("--- [code]=<name/CID>"),
        kRows.at(4),
    };
    // A line end follows every line, the last included. With "\r\n", the rows must still come out
    // equal to kRows, with no stray carriage return.
    return lines.join(lineEnd) + lineEnd;
}

// Collects the item texts in display order, so a whole list can be checked against kRows in one
// QCOMPARE.
QStringList rowsOf(const myListBox *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

// Gives the centre of the row's rectangle in viewport coordinates, which is what the mouse events
// sent to list->viewport() expect.
QPoint rowCentre(myListBox *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

// Delivers pending deleteLater events at once. QPointer checks after a close can then tell whether
// the widget is really gone, without waiting for the event loop.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// spot prints `output` (and exits with `status`) and records its arguments; tx does nothing.
bool useFakeSpot(FakeTools &tools, const QString &output, int status = 0)
{
    // The fake spot prints the listing for every run, including the runs that show a subtable, so
    // result windows get the same text.
    tools.recordArguments(QStringLiteral("spot"), output, status);
    tools.recordArguments(QStringLiteral("tx"));
    // Callers QVERIFY this result, which comes from AFDKO::Get() after both fakes are set up.
    return AFDKO::Get();
}

// The file only has to exist with some content; it is no font, and the fakes never read it.
// Returns false if opening or writing fails.
bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("not really a font") > 0;
}

} // namespace

// Qt runs init before, and cleanup after, every test function and every data row. Each case
// therefore starts with fresh fake tools and recorded dialogs.
class Test_cmaplist : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsTheSubtableRows_data();
    void listsTheSubtableRows();
    void getSelectionFollowsTheSelection();
    void doubleClickShowsTheRow();
    void getSelectionShowsTheRowAndCloses();
    void returnGetsTheSelection();
    void closes_data();
    void closes();
    void designedLayout_data();
    void designedLayout();
    void sheetOnItsFontWindow();
    void failingListRun();
    void memberForm();
    void movesToAnotherFontWindow();

    void stripes_data();
    void stripes();
    void appearanceFromPalette();
    void finderCompare_data();
    void finderCompare();

    void realTools();

private:
    // Writes the file under m_fonts and opens a font window on it. Returns nullptr only if the
    // file can't be written.
    Window1 *fontWindow(const QString &fileName);

    // Shared by all tests. A name written again is truncated by WriteOnly and rewritten, so tests
    // may reuse "Sample.otf".
    QTemporaryDir m_fonts;
    AppFixture m_app;
};

void Test_cmaplist::initTestCase()
{
    QVERIFY(m_fonts.isValid());
}

void Test_cmaplist::init()
{
    // A fresh application state for each case: tools, dialogs and result windows recorded from
    // zero.
    QVERIFY(m_app.start());
}

void Test_cmaplist::cleanup()
{
    // finderCompare may make the C locale the default. Resetting here keeps that setting from
    // leaking into later tests.
    QLocale::setDefault(QLocale::system());
    QVERIFY(m_app.stop());
}

Window1 *Test_cmaplist::fontWindow(const QString &fileName)
{
    const QString path = m_fonts.filePath(fileName);
    if (!writeFile(path))
        return nullptr;
    auto *window = new Window1(path);
    // Lets the runs that a new font window starts finish first, so the arguments a test checks
    // belong to its own step.
    waitForRuns();
    return window;
}

void Test_cmaplist::listsTheSubtableRows_data()
{
    QTest::addColumn<QString>("lineEnd");
    // The same test runs once with LF and once with CR LF listings.
    QTest::newRow("LF") << "\n";
    QTest::newRow("CR LF") << "\r\n";
}

void Test_cmaplist::listsTheSubtableRows()
{
    QFETCH(QString, lineEnd);
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    QVERIFY(useFakeSpot(tools, listing(lineEnd)));
    Window1 *window = fontWindow(QStringLiteral("Sample.Font.otf"));
    QVERIFY(window);

    // The window's cmap button, as the user opens it.
    auto *cmap = window->findChild<QPushButton *>(QStringLiteral("PushButton2"));
    auto *tabs = window->findChild<QTabWidget *>();
    // Switches tabs until the cmap button shows, stopping at the first tab where it does, because
    // a click on a hidden button would not reach it.
    for (int i = 0; i < tabs->count() && !cmap->isVisible(); ++i)
        tabs->setCurrentIndex(i);
    QTest::mouseClick(cmap, Qt::LeftButton);
    waitForRuns();

    CmapListWindow *browser = CmapListWindow::current();
    QVERIFY(browser);
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->fontWindow(), window);
    // The listing run: "-t cmap=11" and the font path. recordedArguments holds the latest run
    // only, as the later tests rely on.
    QCOMPARE(tools.recordedArguments(),
             (QStringList{"-t", "cmap=11", m_fonts.filePath("Sample.Font.otf")}));
    QCOMPARE(rowsOf(browser->list()), kRows);
    QCOMPARE(browser->windowTitle(), QStringLiteral("cmap list"));
    // Size, minimum and maximum are equal, so the browser can't be resized.
    QCOMPARE(browser->size(), QSize(396, 210));
    QCOMPARE(browser->minimumSize(), QSize(396, 210));
    QCOMPARE(browser->maximumSize(), QSize(396, 210));
    // Nothing is selected yet, so Get Selection starts disabled.
    QVERIFY(!browser->getSelection()->isEnabled());
    QCOMPARE(browser->getSelection()->objectName(), QStringLiteral("PushButton1"));
    QCOMPARE(dialogs.alerts, QStringList());
    // Listing alone opens no result window.
    QCOMPARE(resultWindows().size(), 0);
}

void Test_cmaplist::getSelectionFollowsTheSelection()
{
    QVERIFY(useFakeSpot(m_app.tools(), listing(QStringLiteral("\n"))));
    Window1 *window = fontWindow(QStringLiteral("Sample.otf"));
    CmapListWindow *browser = CmapListWindow::openFor(window);
    waitForRuns();
    myListBox *list = browser->list();
    QPushButton *get = browser->getSelection();
    QVERIFY(!get->isEnabled());

    // A real click on row 1 selects it and enables Get Selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    waitForRuns();
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(get->isEnabled());

    // Clearing by code, with no mouse involved, disables the button again. The button follows the
    // selection itself, not only clicks.
    list->clearSelection();
    QVERIFY(!get->isEnabled());

    // Listing again (the browser asked for once more) starts without a selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 3));
    waitForRuns();
    QVERIFY(get->isEnabled());
    // openFor on the same font window returns the browser that is already open. It lists again,
    // refilling the five rows and leaving Get Selection disabled.
    QCOMPARE(CmapListWindow::openFor(window), browser);
    waitForRuns();
    QCOMPARE(list->count(), kRows.size());
    QVERIFY(!get->isEnabled());
    QCOMPARE(resultWindows().size(), 0);
}

void Test_cmaplist::doubleClickShowsTheRow()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    QVERIFY(useFakeSpot(tools, listing(QStringLiteral("\n"))));
    Window1 *window = fontWindow(QStringLiteral("Sample.Font.otf"));
    QPointer<CmapListWindow> browser = CmapListWindow::openFor(window);
    waitForRuns();
    myListBox *list = browser->list();

    // What a double click delivers: press, release, double click, release.
    const QPoint at = rowCentre(list, 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    waitForRuns();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    waitForRuns();
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);

    // The show run swaps "cmap=11" for "cmap=7" and adds "-C2" for row 2, whose text starts "[
    // 2]".
    QCOMPARE(tools.recordedArguments(),
             (QStringList{"-t", "cmap=7", "-C2", m_fonts.filePath("Sample.Font.otf")}));
    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 1);
    // The title is "cmap (", the row text, then ") Sample.Font". Only the last suffix ".otf" is
    // dropped from "Sample.Font.otf".
    QCOMPARE(results.first()->windowTitle(),
             QStringLiteral("cmap (") + kRows.at(2) + QStringLiteral(") Sample.Font"));
    // The result text is the fake spot's output, the same listing, so it starts with its first
    // header.
    QVERIFY(results.first()->textArea()->toPlainText().startsWith(QLatin1String("--- encoding")));
    flushDeletes();
    // Unlike Get Selection, a double click leaves the browser open, visible and current.
    QVERIFY(browser);
    QVERIFY(browser->isVisible());
    QCOMPARE(CmapListWindow::current(), browser.data());
    QCOMPARE(dialogs.alerts, QStringList());
}

void Test_cmaplist::getSelectionShowsTheRowAndCloses()
{
    FakeTools &tools = m_app.tools();
    QVERIFY(useFakeSpot(tools, listing(QStringLiteral("\n"))));
    Window1 *window = fontWindow(QStringLiteral("Sample.Font.otf"));
    QPointer<CmapListWindow> browser = CmapListWindow::openFor(window);
    waitForRuns();
    myListBox *list = browser->list();
    // Row 4 is the last one; the show run must carry "-C4".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 4));
    waitForRuns();

    QTest::mouseClick(browser->getSelection(), Qt::LeftButton);
    waitForRuns();

    QCOMPARE(tools.recordedArguments(),
             (QStringList{"-t", "cmap=7", "-C4", m_fonts.filePath("Sample.Font.otf")}));
    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first()->windowTitle(),
             QStringLiteral("cmap (") + kRows.at(4) + QStringLiteral(") Sample.Font"));
    flushDeletes();
    // After Get Selection, the browser is deleted once deferred deletes are flushed, and no
    // browser is current.
    QVERIFY(browser.isNull());
    QVERIFY(!CmapListWindow::current());
}

void Test_cmaplist::returnGetsTheSelection()
{
    FakeTools &tools = m_app.tools();
    QVERIFY(useFakeSpot(tools, listing(QStringLiteral("\n"))));
    Window1 *window = fontWindow(QStringLiteral("Sample.otf"));
    QPointer<CmapListWindow> browser = CmapListWindow::openFor(window);
    waitForRuns();
    // Get Selection is the default button, so Return in the list goes to it.
    QVERIFY(browser->getSelection()->isDefault());
    // Return without a selection does nothing: the default button is disabled.
    QTest::keyClick(browser->list(), Qt::Key_Return);
    waitForRuns();
    QVERIFY(browser);
    QVERIFY(browser->isVisible());
    QCOMPARE(resultWindows().size(), 0);

    QTest::mouseClick(browser->list()->viewport(), Qt::LeftButton, {}, rowCentre(browser->list(), 1));
    waitForRuns();
    // With row 1 selected, Return behaves like Get Selection: it runs "-C1", opens one result
    // window and closes the browser.
    QTest::keyClick(browser->list(), Qt::Key_Return);
    waitForRuns();

    QCOMPARE(tools.recordedArguments(),
             (QStringList{"-t", "cmap=7", "-C1", m_fonts.filePath("Sample.otf")}));
    QCOMPARE(resultWindows().size(), 1);
    flushDeletes();
    QVERIFY(browser.isNull());
}

void Test_cmaplist::designedLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // Geometry in the browser's own coordinates. The list spans x 20 to 376 and y 14 to 158,
    // leaving 20-pixel margins in the 396 width.
    QTest::newRow("list") << "Listbox1" << QRect(20, 14, 356, 144) << "";
    // Get Selection's right edge is 262 + 114 = 376, flush with the list. Its top, 170, is 12
    // below the list, and its bottom, 190, is 20 above the 210 height.
    QTest::newRow("Get Selection") << "PushButton1" << QRect(262, 170, 114, 20) << "Get Selection";
    // Close ends at 170 + 80 = 250, 12 pixels left of Get Selection.
    QTest::newRow("Close") << "PushButton2" << QRect(170, 170, 80, 20) << "Close";
}

void Test_cmaplist::designedLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QVERIFY(useFakeSpot(m_app.tools(), listing(QStringLiteral("\n"))));
    CmapListWindow *browser = CmapListWindow::openFor(fontWindow(QStringLiteral("Sample.otf")));
    waitForRuns();
    auto *control = browser->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // Only buttons have a caption to check; the list's empty caption is never compared.
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), caption);
}

void Test_cmaplist::sheetOnItsFontWindow()
{
    FakeTools &tools = m_app.tools();
    QVERIFY(useFakeSpot(tools, listing(QStringLiteral("\n"))));
    Window1 *window = fontWindow(QStringLiteral("Sample.otf"));
    // A known place, so that after the move by 57 and 31 the window must stand at 197, 121.
    window->move(140, 90);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    CmapListWindow *browser = CmapListWindow::openFor(window);
    waitForRuns();
    QCOMPARE(browser->list()->count(), kRows.size());

    // Part of its font window, not a window of its own: no frame, nothing for a window manager
    // or a compositor to place elsewhere.
    QVERIFY(!browser->isWindow());
    QCOMPARE(browser->parentWidget(), window);
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->size(), QSize(396, 210));

    // At the top of the font window's content, centred on it, and with it wherever it goes.
    const QWidget *content = window->centralWidget();
    // Left edge is half the spare width in from the content's left, at its top. Content 600 wide
    // gives (600 − 396) / 2 = 102. It is computed afresh at each call, so it follows the window.
    auto sheetPlace = [content] { return content->mapToGlobal(QPoint((content->width() - 396) / 2, 0)); };
    QCOMPARE(browser->mapToGlobal(QPoint(0, 0)), sheetPlace());
    window->move(window->x() + 57, window->y() + 31);
    // QTRY because the window system may apply the move after move() returns.
    QTRY_COMPARE(window->pos(), QPoint(197, 121));
    QCOMPARE(browser->mapToGlobal(QPoint(0, 0)), sheetPlace());

    // While it shows, the content under it takes no clicks: a click where "head" is runs nothing.
    auto *report = window->findChild<QPushButton *>(QStringLiteral("PushButton6"));
    QVERIFY(report && report->isVisible() && report->isEnabled());
    // The fake tools write args.txt on each run. With it removed, its absence after the click
    // proves no run started.
    QVERIFY(QFile::remove(tools.file(QStringLiteral("args.txt"))));
    // The click goes to the window at the button's position, not to the button itself, so whatever
    // lies on top there receives it, as with a real click.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, report->mapTo(window, report->rect().center()));
    QCoreApplication::processEvents();
    QVERIFY(!window->isBusy());
    QVERIFY(!QFile::exists(tools.file(QStringLiteral("args.txt"))));

    // Tab goes the way the controls stand, round the sheet only: the list, "Close",
    // "Get Selection", the list; Backtab the other way.
    QTest::mouseClick(browser->list()->viewport(), Qt::LeftButton, {}, rowCentre(browser->list(), 0));
    waitForRuns();
    // Focus and key events need the font window active.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    browser->list()->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Records the focused control before each of four Tabs. The fourth entry shows focus wrapping
    // back to the list rather than leaving the sheet.
    for (int i = 0; i < 4; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        waitForRuns();
    }
    QCOMPARE(visited, QStringList({"Listbox1", "PushButton2", "PushButton1", "Listbox1"}));
    visited.clear();
    // Records after each Backtab: the list, then Get Selection, then Close.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"Listbox1", "PushButton1", "PushButton2"}));

    // Closed, it gives the content back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    flushDeletes();
    QVERIFY(!CmapListWindow::current());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, report->mapTo(window, report->rect().center()));
    QTRY_VERIFY(QFile::exists(tools.file(QStringLiteral("args.txt"))));
}

void Test_cmaplist::closes_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Close") << false;
    QTest::newRow("Escape") << true;
}

void Test_cmaplist::closes()
{
    QFETCH(bool, escape);
    FakeTools &tools = m_app.tools();
    QVERIFY(useFakeSpot(tools, listing(QStringLiteral("\n"))));
    Window1 *window = fontWindow(QStringLiteral("Sample.otf"));
    QPointer<CmapListWindow> browser = CmapListWindow::openFor(window);
    waitForRuns();
    // A selected row is not shown by closing.
    QTest::mouseClick(browser->list()->viewport(), Qt::LeftButton, {}, rowCentre(browser->list(), 0));
    waitForRuns();
    // Removed after the selection, so any run that closing starts would show up below.
    QVERIFY(QFile::remove(tools.file(QStringLiteral("args.txt"))));

    if (escape) {
        QTest::keyClick(browser->list(), Qt::Key_Escape);
    } else {
        auto *close = browser->findChild<QPushButton *>(QStringLiteral("PushButton2"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Close"));
        QTest::mouseClick(close, Qt::LeftButton);
    }

    // Hidden at once; actual deletion waits for the deferred delete flushed next.
    QVERIFY(!browser->isVisible());
    flushDeletes();
    QVERIFY(browser.isNull());
    QVERIFY(!CmapListWindow::current());
    QVERIFY(!QFile::exists(tools.file(QStringLiteral("args.txt"))));
    QCOMPARE(resultWindows().size(), 0);
    QVERIFY(window->isVisible());
}

void Test_cmaplist::failingListRun()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    // The fake spot exits with status 3 yet still prints the five rows.
    QVERIFY(useFakeSpot(m_app.tools(), listing(QStringLiteral("\n")), 3));
    Window1 *window = fontWindow(QStringLiteral("Sample.otf"));

    CmapListWindow *browser = CmapListWindow::openFor(window);
    waitForRuns();

    // One alert carrying the exit status 3. The browser stays, but its list stays empty, so none
    // of the printed rows are taken.
    QCOMPARE(dialogs.alerts, QStringList{QStringLiteral("Error|Error Code: 3|OK")});
    QVERIFY(browser);
    QCOMPARE(browser->list()->count(), 0);
    QVERIFY(!browser->getSelection()->isEnabled());
    QCOMPARE(resultWindows().size(), 0);
}

void Test_cmaplist::memberForm()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    // The listing here uses CR LF line ends, for a font collection.
    tools.recordArgumentsOnCollection(listing(QStringLiteral("\r\n")));
    tools.recordArguments(QStringLiteral("tx"));
    Window1 *window = fontWindow(QStringLiteral("Sample.ttc"));
    QVERIFY(window);
    // The collection offers two members; choosing the second adds "-o0x160" ahead of the other
    // arguments in every run.
    QCOMPARE(window->memberPopup()->count(), 2);
    window->memberPopup()->setCurrentIndex(1);
    const QString path = m_fonts.filePath(QStringLiteral("Sample.ttc"));

    CmapListWindow *browser = CmapListWindow::openFor(window);
    waitForRuns();
    QCOMPARE(tools.recordedArguments(), (QStringList{"-o0x160", "-t", "cmap=11", path}));
    QCOMPARE(rowsOf(browser->list()), kRows);

    // Shows row 0 directly, with no selection, and checks that the runs finished.
    browser->cmapShow(0);
    QVERIFY(waitForRuns());

    QCOMPARE(tools.recordedArguments(), (QStringList{"-o0x160", "-t", "cmap=7", "-C0", path}));
    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first()->windowTitle(),
             QStringLiteral("cmap (") + kRows.at(0) + QStringLiteral(") Sample Sans Mono"));
    QCOMPARE(dialogs.alerts, QStringList());
}

void Test_cmaplist::movesToAnotherFontWindow()
{
    FakeTools &tools = m_app.tools();
    QVERIFY(useFakeSpot(tools, listing(QStringLiteral("\n"))));
    Window1 *a = fontWindow(QStringLiteral("A.otf"));
    Window1 *b = fontWindow(QStringLiteral("B.otf"));
    QPointer<CmapListWindow> onA = CmapListWindow::openFor(a);
    waitForRuns();
    QCOMPARE(onA->fontWindow(), a);

    // Only one browser exists at a time. Opening for b makes a new browser on b and lists b's font
    // again.
    CmapListWindow *onB = CmapListWindow::openFor(b);
    waitForRuns();

    QCOMPARE(CmapListWindow::current(), onB);
    QCOMPARE(onB->fontWindow(), b);
    QCOMPARE(onB->parentWidget(), b);
    QVERIFY(onB->isVisible());
    QCOMPARE(tools.recordedArguments(), (QStringList{"-t", "cmap=11", m_fonts.filePath("B.otf")}));
    QCOMPARE(onB->list()->count(), kRows.size());
    flushDeletes();
    // The browser on a is deleted after the deferred delete, while a itself stays open.
    QVERIFY(onA.isNull());
    QCOMPARE(CmapListWindow::current(), onB);
    QVERIFY(a->isVisible());
}

void Test_cmaplist::stripes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("colour");

    // Odd rows are white at alpha 12, nearly transparent, in light and dark alike.
    const QColor clear(255, 255, 255, 12);
    // Even rows get an opaque stripe: 241, 242, 242 in light, 22, 22, 22 in dark. Row 2 repeats
    // row 0's colour, and row 7, being odd, is clear.
    QTest::newRow("light 0") << 0 << false << QColor(241, 242, 242);
    QTest::newRow("dark 0") << 0 << true << QColor(22, 22, 22);
    QTest::newRow("light 1") << 1 << false << clear;
    QTest::newRow("dark 1") << 1 << true << clear;
    QTest::newRow("light 2") << 2 << false << QColor(241, 242, 242);
    QTest::newRow("dark 7") << 7 << true << clear;
}

void Test_cmaplist::stripes()
{
    QFETCH(int, row);
    QFETCH(bool, dark);
    QFETCH(QColor, colour);
    QCOMPARE(myListBox::rowColour(row, dark), colour);
    QCOMPARE(myListBox::rowColour(row, dark).alpha(), colour.alpha());
}

void Test_cmaplist::appearanceFromPalette()
{
    // Light and dark each have their own line colour.
    QCOMPARE(myListBox::lineColour(false), QColor(213, 213, 213));
    QCOMPARE(myListBox::lineColour(true), QColor(51, 51, 51));

    // A dark window colour with light text must count as dark; a light window with black text must
    // not.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    QPalette light;
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    light.setColor(QPalette::WindowText, QColor(0, 0, 0));
    QVERIFY(myListBox::isDark(dark));
    QVERIFY(!myListBox::isDark(light));
}

void Test_cmaplist::finderCompare_data()
{
    QTest::addColumn<bool>("cLocale");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    // Every case runs under the default locale and again under the C locale.
    for (bool c : {false, true}) {
        const char *locale = c ? "C locale" : "default locale";
        // Runs of digits compare by value, so 2 comes before 10 even though the character "1"
        // sorts before "2". The result must be exactly −1, 0 or 1.
        QTest::addRow("%s: file2 < file10", locale) << c << "file2" << "file10" << -1;
        QTest::addRow("%s: file10 > file2", locale) << c << "file10" << "file2" << 1;
        QTest::addRow("%s: equal", locale) << c << "file10" << "file10" << 0;
        QTest::addRow("%s: letters first", locale) << c << "alpha" << "beta" << -1;
    }
}

void Test_cmaplist::finderCompare()
{
    QFETCH(bool, cLocale);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    if (cLocale)
        QLocale::setDefault(QLocale::c());
    QCOMPARE(myListBox::FinderCompare(a, b), order);
}

void Test_cmaplist::realTools()
{
    // Needs the real DejaVu Sans file and the real tools; without the font the case is skipped.
    if (!QFileInfo::exists(dejaVuSans()))
        QSKIP("DejaVu Sans not installed");
    RecordingDialogs &dialogs = m_app.dialogs();
    AFDKO::setResourcesFolder(realToolsFolder());
    QVERIFY(AFDKO::Get());
    auto *window = new Window1(dejaVuSans());
    waitForRuns();

    CmapListWindow *browser = CmapListWindow::openFor(window);
    waitForRuns();
    // The real spot lists five subtables for this font, with row 3 on the Microsoft platform.
    QCOMPARE(browser->list()->count(), 5);
    QVERIFY(browser->list()->item(3)->text().startsWith(QLatin1String("[ 3]={Microsoft,")));
    browser->cmapShow(3);
    QVERIFY(waitForRuns());
    // Reset straight after the runs, before the checks. A failing QCOMPARE returns from the test
    // at once and would otherwise skip the reset.
    AFDKO::setResourcesFolder(QString());

    QCOMPARE(dialogs.alerts, QStringList());
    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first()->windowTitle(),
             QStringLiteral("cmap (") + browser->list()->item(3)->text() + QStringLiteral(") DejaVuSans"));
    // The real output for "-C3" holds the header for encoding 3.
    QVERIFY(results.first()->textArea()->toPlainText().contains(QLatin1String("--- encoding[3]")));
}

// QTEST_MAIN creates the application object and runs every slot above. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(Test_cmaplist)
#include "tst_cmaplist.moc"
