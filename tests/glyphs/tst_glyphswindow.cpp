// The Glyphs window as a user meets it: every glyph the tool lists, with the tools' names, code
// points and metrics; finding by code point, character, ID, block and name; the keyboard, the
// mouse, copying and zooming; what a screen reader reads; failures said in the window; closing
// while the tools still run; Report > Glyphs… and the requests App carries out; and the real
// tools on Debian's fonts.
#include "app/app.h"
#include "fontwindow/window1.h"
#include "glyphs/glyphdelegate.h"
#include "glyphs/glyphdetails.h"
#include "glyphs/glyphgrid.h"
#include "glyphs/glyphmodel.h"
#include "glyphs/glyphswindow.h"
#include "output/findallwindow.h"
#include "output/windowres.h"
#include "support/appfixture.h"
#include "tools/shell.h"

#include <QtTest>
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <csignal>

// Each slot runs with a fresh App started by init and stopped by cleanup; most slots use fake tx
// and spot scripts, while realFonts and darkPaletteDrawsLightInk run the installed tools.
class Test_glyphswindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function; if the fixture cannot start, that test fails.
    void init();
    // Runs after every test function, so windows and tools left by one test do not reach the next.
    void cleanup();

    void showsEveryGlyphWithTheToolsFacts();
    void finds_data();
    void finds();
    void screenReaderReadsEachCell();
    void clickShowsDetailsAndOutline();
    void keysMoveTheSelection();
    void copiesCharactersAndNames();
    void zooms();
    void toolFailureIsSaidInTheWindow();
    void fontWithoutUnicodeMap();
    void closingDuringHungToolsEndsThem();
    void menuAndRequestsReachApp();
    void realFonts_data();
    void realFonts();
    void darkPaletteDrawsLightInk();

private:
    // Returns as soon as the window is shown, while the tools may still be running, so callers
    // wait on isLoading() before reading the model.
    GlyphsWindow *open(const FontTarget &target);
    // Reads IDs row by row from the window's model, so the result reflects both the find filter
    // and the display order.
    QVector<int> shownIds(GlyphsWindow *w) const;
    // txExtra is shell text placed ahead of tx's own script; spotCmap2 is an already quoted path
    // that replaces the recorded cmap=2 listing.
    void writeTools(const QString &txExtra = QString(), const QString &spotCmap2 = QString());

    // Holds the fake font files made by fakeFont; it lives as long as the test object, across all
    // slots.
    QTemporaryDir m_fonts;
    AppFixture m_app;
};

namespace {
// Prefix with a trailing slash, joined to the relative paths of recorded tool output.
const QString kData = QStringLiteral(FONTLENS_TEST_DATA "/");
} // namespace

void Test_glyphswindow::init()
{
    QVERIFY(m_app.start());
}

void Test_glyphswindow::cleanup()
{
    QVERIFY(m_app.stop());
}

// A tx and a spot that answer from DejaVu Sans's recorded output (40 glyphs, code points from
// U+0020). tx's -dump prints an outline naming the glyph it was asked for.
void Test_glyphswindow::writeTools(const QString &txExtra, const QString &spotCmap2)
{
    const QString args = Shell::quote(m_app.tools().file(QStringLiteral("args.txt")));
    // txExtra runs first, so an extra line that exits stops tx before it logs its arguments. Each
    // run then appends "$*" to args.txt. For -dump, $4 is the glyph: given "-dump -6 -g 5", it
    // prints "glyph[5]".
    m_app.tools().write(QStringLiteral("tx"), txExtra + QStringLiteral(
        "echo \"$*\" >> %1\n"
        "case \"$1\" in\n"
        "  -mtx) cat %2;;\n"
        "  -dump) printf '## glyph[tag] {name,encoding,path}\\nglyph[%s] {fake,\\n  100 width\\n  endchar}\\n' \"$4\";;\n"
        "esac\n").arg(args, Shell::quote(kData + QStringLiteral("tx-1.2.3/DejaVuSans-mtx.txt"))));
    // spot picks its listing by whether cmap=2 or cmap=5 appears anywhere in its arguments; any
    // other call prints nothing.
    m_app.tools().write(QStringLiteral("spot"), QStringLiteral(
        "case \"$*\" in\n"
        "  *cmap=2*) cat %1;;\n"
        "  *cmap=5*) cat %2;;\n"
        "esac\n").arg(spotCmap2.isEmpty() ? Shell::quote(kData + QStringLiteral("spot-3.6.2/DejaVuSans-cmap2.txt")) : spotCmap2,
                      Shell::quote(kData + QStringLiteral("spot-3.6.2/DejaVuSans-cmap5-C4.txt"))));
}

GlyphsWindow *Test_glyphswindow::open(const FontTarget &target)
{
    auto *w = new GlyphsWindow(target);
    w->showCentred(nullptr);
    return w;
}

QVector<int> Test_glyphswindow::shownIds(GlyphsWindow *w) const
{
    QVector<int> ids;
    for (int row = 0; row < w->model()->rowCount(); ++row)
        ids.append(w->model()->glyphAt(row).id);
    return ids;
}

void Test_glyphswindow::showsEveryGlyphWithTheToolsFacts()
{
    writeTools();
    // The name "Fake" is what the window title shows as "[Glyphs] Fake".
    const FontTarget target{fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}};
    GlyphsWindow *w = open(target);
    QCOMPARE(w->windowTitle(), QStringLiteral("[Glyphs] Fake"));
    // Loading runs the tools asynchronously, so the test polls for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    QCOMPARE(w->model()->rowCount(), 40);
    QCOMPARE(w->statusText(), QStringLiteral("40 of 40 glyphs"));
    // 40 rows ending at ID 6252 show that the window lists the IDs the tools report, not a run
    // from 0 to 39.
    QCOMPARE(shownIds(w).last(), 6252);
    // The first glyph is selected and shown as tx gives it.
    QCOMPARE(w->details()->field(QStringLiteral("GlyphId")), QStringLiteral("0"));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphName")), QStringLiteral(".notdef"));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphAdvance")), QStringLiteral("1229"));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphLeftSideBearing")), QStringLiteral("102"));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphBoundingBox")), QStringLiteral("102, -362, 1126, 1444"));
    // .notdef has no code point, which the details show as "none".
    QCOMPARE(w->details()->field(QStringLiteral("GlyphCodePoints")), QStringLiteral("none"));
    QVERIFY(w->selectGlyph(4));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphName")), QStringLiteral("exclam"));
    // The field joins the U+ form and the Unicode character name.
    QCOMPARE(w->details()->field(QStringLiteral("GlyphCodePoints")), QStringLiteral("U+0021 EXCLAMATION MARK"));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphAdvance")), QStringLiteral("821"));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphBoundingBox")), QStringLiteral("309, 0, 512, 1493"));
    QVERIFY(w->selectGlyph(36));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphName")), QStringLiteral("A"));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphAdvance")), QStringLiteral("1401"));
    // Reads every command line the fake tx has logged, one per line.
    QStringList runs = QString::fromUtf8([&] { QFile f(m_app.tools().file(QStringLiteral("args.txt"))); f.open(QIODevice::ReadOnly); return f.readAll(); }()).split(QLatin1Char('\n'));
    // The first tx run must be the -mtx listing; any -dump for an outline comes later.
    QVERIFY2(runs.first().startsWith(QStringLiteral("-mtx ")), qPrintable(runs.join(QLatin1Char('|'))));
}

void Test_glyphswindow::finds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("ids");

    QTest::newRow("U+0021") << "U+0021" << QVector<int>{4};
    // "#" is U+0023, which maps to glyph 6.
    QTest::newRow("typed character") << "#" << QVector<int>{6};
    QTest::newRow("name") << "exclam" << QVector<int>{4};
    QTest::newRow("name pattern") << "^paren" << QVector<int>{11, 12};
    QTest::newRow("ID") << "36" << QVector<int>{36};
    QTest::newRow("ID range") << "2-4" << QVector<int>{2, 3, 4};
    // Only glyphs 3 to 17 have code points inside U+0000 to U+007F; the rest of the 40 lie outside
    // it or have no code point.
    QTest::newRow("block") << "Basic Latin" << QVector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    // The recorded DejaVu map has no U+4E00, so the grid ends up empty.
    QTest::newRow("nothing") << "U+4E00" << QVector<int>();
}

void Test_glyphswindow::finds()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, ids);
    writeTools();
    RecordingDialogs &dialogs = m_app.dialogs();
    GlyphsWindow *w = open({fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    w->findField()->setFocus();
    // keyClicks types one character at a time, so the filter also runs on partial text such as
    // "U+00"; the check below shows none of these raised an alert.
    QTest::keyClicks(w->findField(), text);
    QCOMPARE(shownIds(w), ids);
    QCOMPARE(w->statusText(), QStringLiteral("%1 of 40 glyphs").arg(ids.size()));
    // After filtering, the first shown glyph becomes the one in the details.
    if (!ids.isEmpty())
        QCOMPARE(w->details()->field(QStringLiteral("GlyphId")), QString::number(ids.first()));
    QCOMPARE(dialogs.alerts, QStringList());
}

void Test_glyphswindow::screenReaderReadsEachCell()
{
    writeTools();
    GlyphsWindow *w = open({fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    // Filtering to IDs 3 and 4 leaves exactly two cells to read.
    QTest::keyClicks(w->findField(), QStringLiteral("3-4"));
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(w->grid());
    QVERIFY(grid);
    QVERIFY(grid->tableInterface());
    // The product of rows and columns must be 2, whichever way the grid arranges the two cells.
    QCOMPARE(grid->tableInterface()->rowCount() * grid->tableInterface()->columnCount(), 2);
    QStringList cells;
    for (int i = 0; i < grid->childCount(); ++i)
        cells << grid->child(i)->text(QAccessible::Name);
    // Each accessible name reads as the glyph ID, then its name, then its U+ code point.
    QCOMPARE(cells, (QStringList{QStringLiteral("glyph 3, space, U+0020"), QStringLiteral("glyph 4, exclam, U+0021")}));
}

void Test_glyphswindow::clickShowsDetailsAndOutline()
{
    writeTools();
    GlyphsWindow *w = open({fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    // The window must be on screen before visualRect and click coordinates mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect cell = w->grid()->visualRect(w->model()->index(5));
    // Guards against clicking outside the viewport, which would leave the selection unchanged.
    QVERIFY(w->grid()->viewport()->rect().contains(cell.center()));
    // The click goes through the window handle, so the viewport point is mapped into window
    // coordinates.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, w->grid()->viewport()->mapTo(w, cell.center()));
    QCOMPARE(w->grid()->currentIndex().row(), 5);
    QCOMPARE(w->details()->field(QStringLiteral("GlyphName")), QStringLiteral("quotedbl"));
    QCOMPARE(w->details()->field(QStringLiteral("GlyphCodePoints")), QStringLiteral("U+0022 QUOTATION MARK"));
    // The outline comes later from the fake tx -dump, whose header names glyph 5 as echoed from
    // $4.
    QTRY_VERIFY_WITH_TIMEOUT(w->details()->outline().contains(QStringLiteral("glyph[5] {fake,")), 20000);
    QFile args(m_app.tools().file(QStringLiteral("args.txt")));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // Shows the glyph ID reaches tx as the fourth argument, after "-dump -6 -g".
    QVERIFY(args.readAll().contains("-dump -6 -g 5 "));
}

void Test_glyphswindow::keysMoveTheSelection()
{
    writeTools();
    GlyphsWindow *w = open({fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    w->grid()->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_End);
    // End goes to the last row, 39, which holds glyph 6252.
    QCOMPARE(w->grid()->currentIndex().row(), 39);
    QCOMPARE(w->details()->field(QStringLiteral("GlyphId")), QStringLiteral("6252"));
    QTest::keyClick(w->windowHandle(), Qt::Key_Home);
    QCOMPARE(w->grid()->currentIndex().row(), 0);
    QTest::keyClick(w->windowHandle(), Qt::Key_Right);
    QCOMPARE(w->grid()->currentIndex().row(), 1);
    QTest::keyClick(w->windowHandle(), Qt::Key_Down);
    // How far Down moves depends on how many columns fit, so the test only checks that it moved
    // past row 1.
    QVERIFY(w->grid()->currentIndex().row() > 1);
    QTest::keyClick(w->windowHandle(), Qt::Key_Home);
    QTest::keyClick(w->windowHandle(), Qt::Key_PageDown);
    QVERIFY(w->grid()->currentIndex().row() > 1);
}

void Test_glyphswindow::copiesCharactersAndNames()
{
    writeTools();
    GlyphsWindow *w = open({fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    QTest::keyClicks(w->findField(), QStringLiteral("2-6"));
    w->grid()->setFocus();
    // Ctrl+A selects every shown row, which is five after filtering to 2-6.
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w->grid()->selectedRows().size(), 5);
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    // Glyph 2 maps from no code point and adds nothing.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" !\"#"));
    // Ctrl+Shift+C copies names joined by spaces, including glyph 2, which Ctrl+C skipped.
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("nonmarkingreturn space exclam quotedbl numbersign"));
}

void Test_glyphswindow::zooms()
{
    writeTools();
    GlyphsWindow *w = open({fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    const int start = w->grid()->cellSize();
    const QSize grid = w->grid()->gridSize();
    // Zooming in grows both the cell size and the grid's overall width.
    QTest::keyClick(w->windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(w->grid()->cellSize() > start);
    QVERIFY(w->grid()->gridSize().width() > grid.width());
    // Thirty Ctrl+= steps are more than enough to reach the 160-pixel ceiling; Ctrl+= zooms in
    // just as Ctrl++ does.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(w->windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(w->grid()->cellSize(), 160);
    // Forty Ctrl+- steps reach the 24-pixel floor.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(w->windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(w->grid()->cellSize(), 24);
}

void Test_glyphswindow::toolFailureIsSaidInTheWindow()
{
    // tx -mtx writes to stderr and exits with code 2 before logging anything; -dump still works as
    // usual.
    writeTools(QStringLiteral("[ \"$1\" = -mtx ] && { echo 'tx: (cfr) invalid font' >&2; exit 2; }\n"));
    RecordingDialogs &dialogs = m_app.dialogs();
    GlyphsWindow *w = open({fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    QCOMPARE(w->model()->rowCount(), 0);
    // The status shows the exit code together with the tool's stderr.
    QVERIFY2(w->statusText().contains(QStringLiteral("failed, Error Code: 2 (tx: (cfr) invalid font)")),
             qPrintable(w->statusText()));
    // The status begins with the command that failed, naming the font by its file name.
    QVERIFY2(w->statusText().startsWith(QStringLiteral("tx -mtx Fake.ttf")), qPrintable(w->statusText()));
    // The failure is shown in the window; no alert dialog opens.
    QCOMPARE(dialogs.alerts, QStringList());
}

void Test_glyphswindow::fontWithoutUnicodeMap()
{
    QTemporaryDir dir;
    QFile listing(dir.filePath(QStringLiteral("cmap2.txt")));
    QVERIFY(listing.open(QIODevice::WriteOnly));
    // A listing with a single encoding record on platformId 1 and no Unicode record.
    listing.write("--- encoding[0]\nplatformId=1 \nscriptId  =0 \noffset    =0000000c\n"
                  "--- mapping[0000000c]\nformat    =6\n");
    listing.close();
    // Passed as spotCmap2, so spot's cmap=2 call prints this file.
    writeTools(QString(), Shell::quote(listing.fileName()));
    GlyphsWindow *w = open({fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    QCOMPARE(w->model()->rowCount(), 40);
    // All 40 glyphs still come from tx, and the status adds a note about the missing map.
    QCOMPARE(w->statusText(), QStringLiteral("40 of 40 glyphs — The font has no Unicode character map."));
}

namespace {
bool processEnded(qint64 pid)
{
    // kill with signal 0 only checks that the process exists; if the call fails, the process
    // counts as ended.
    if (::kill(pid_t(pid), 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process that has exited but not yet been reaped still exists; its /proc stat shows state
    // Z, which also counts as ended.
    return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
}
} // namespace

void Test_glyphswindow::closingDuringHungToolsEndsThem()
{
    writeTools();
    const QString pids = m_app.tools().file(QStringLiteral("pids"));
    // Both tools hang, and say who they are.
    for (const char *tool : {"tx", "spot"})
        m_app.tools().writeHanging(QLatin1String(tool), pids);
    // QPointer turns null once the window is deleted, which the test checks after close.
    QPointer<GlyphsWindow> w = open({fakeFont(m_fonts, QStringLiteral("Fake.ttf")), QStringLiteral("Fake"), false, {}});
    // The spies are attached before loading can finish, so they would catch any signal sent after
    // the close.
    QSignalSpy shown(w.data(), &GlyphsWindow::glyphsShown);
    QSignalSpy loaded(w.data(), &GlyphsWindow::loaded);
    const auto started = [&pids] {
        QFile file(pids);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().split('\n') : QList<QByteArray>();
    };
    QTRY_COMPARE_WITH_TIMEOUT(started().size(), 2, 20000); // tx -mtx and spot's cmap listing
    QVERIFY(w->isLoading());
    // Closes while both tools still hang, which isLoading() has just confirmed.
    QVERIFY(w->close());
    // Runs pending deferred deletes, so a window closed with deleteLater is actually gone before
    // the null check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    for (const QByteArray &pid : started())
        QTRY_VERIFY_WITH_TIMEOUT(processEnded(pid.toLongLong()), 10000);
    // Gives any late queued signal a moment to arrive before the spies are counted.
    QTest::qWait(50);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(loaded.count(), 0);
}

void Test_glyphswindow::menuAndRequestsReachApp()
{
    writeTools();
    auto *font = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Fake.ttf")));
    QVERIFY(font);
    font->show();
    font->activateWindow();
    // The font window must be active for updateMenus to enable its Report items.
    QVERIFY(QTest::qWaitForWindowActive(font));
    m_app->updateMenus();
    QAction *item = m_app->menus().item(QStringLiteral("ReportGlyphs"));
    QVERIFY(item && item->isEnabled());
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    // The shortcut is pressed in the font window, so App opens the Glyphs window for that font.
    QTest::keyClick(font->windowHandle(), Qt::Key_G, Qt::ControlModifier);
    GlyphsWindow *w = nullptr;
    // Polls the top-level widgets until a GlyphsWindow appears; App opens it, not the test.
    QTRY_VERIFY((w = [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<GlyphsWindow *>(top))
                return g;
        // Cast to GlyphsWindow* so both of the lambda's returns have the same type.
        return static_cast<GlyphsWindow *>(nullptr);
    }()));
    QCOMPARE(w->windowTitle(), QStringLiteral("[Glyphs] Fake"));
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 20000);
    QVERIFY(w->selectGlyph(4));
    // Waits for glyph 4's outline before the detail buttons are used.
    QTRY_VERIFY_WITH_TIMEOUT(!w->details()->outline().isEmpty(), 20000);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    auto click = [w](const char *name) {
        auto *button = w->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button && button->isEnabled());
        w->findChild<QScrollArea *>()->ensureWidgetVisible(button); // as the user scrolls to it
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, button->mapTo(w, button->rect().center()));
    };
    click("GlyphOpenReport");
    WindowRes *report = nullptr;
    // The last WindowRes among the top-level widgets is taken as the report this click opened.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<WindowRes *>(top))
            report = r;
    QVERIFY(report);
    QCOMPARE(report->windowTitle(), QStringLiteral("[Glyph 4] Fake"));

    // Find All searches for the selected glyph's name, exclam, so the title is built from it.
    click("GlyphFindAll");
    FindAllWindow *search = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<FindAllWindow *>(top))
            search = f;
    QVERIFY(search);
    QCOMPARE(search->windowTitle(), FindAllWindow::titleFor(QStringLiteral("exclam"), QStringLiteral("Fake")));
    // Waits for the search to finish, so it does not outlive the test.
    QTRY_VERIFY_WITH_TIMEOUT(!search->isSearching(), 20000);
}

void Test_glyphswindow::realFonts_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("glyphs");  // numGlyphs of the font's maxp table
    QTest::addColumn<int>("be");      // the glyph U+0431 maps to, as the cmap report says
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("box");

    // A member of -1 means the file is opened whole; a collection uses a member index, as the
    // check at 637 expects.
    QTest::newRow("DejaVu Sans") << dejaVuSans() << -1 << 6253 << 966 << "uni0431" << "1263" << "112, -29, 1151, 1591";
    QTest::newRow("Cantarell (CFF)") << cantarell() << -1 << 1322 << 585 << "uni0431" << "549" << "59, -10, 505, 729";
    QTest::newRow("WenQuanYi Micro Hei member 1") << wqyMicroHei() << 1 << 49531 << 49107 << "afii10066"
                                                  << "1229" << "143, -20, 1083, 1571";
    // For this CID-keyed member, the name shown carries the font dictionary in parentheses.
    QTest::newRow("Noto Sans CJK member 2") << notoSansCjk() << 2 << 65535 << 340 << "cid340 (font dictionary 14)"
                                            << "608" << "60, -13, 554, 816";
}

void Test_glyphswindow::realFonts()
{
    QFETCH(QString, font);
    QFETCH(int, member);
    QFETCH(int, glyphs);
    QFETCH(int, be);
    QFETCH(QString, name);
    QFETCH(QString, advance);
    QFETCH(QString, box);
    // Skipped rather than failed when the distribution's font package is absent.
    if (!QFileInfo::exists(font))
        QSKIP("font package not installed");
    RecordingDialogs &dialogs = m_app.dialogs();
    // Uses the installed tx and spot in place of the fake scripts.
    RealTools tools;
    QVERIFY(tools.found);
    const FontTarget target = realTarget(font, member);
    QVERIFY(member < 0 || target.isMember);
    GlyphsWindow *w = open(target);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Large fonts and collections can take a long time with the real tools, hence 120 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 120000);
    QCOMPARE(w->model()->rowCount(), glyphs);
    QCOMPARE(w->statusText(), QStringLiteral("%1 of %1 glyphs").arg(glyphs));
    // The font engine draws the first cells (glyph 0 or 1 has ink in every one of these fonts).
    const QImage shot = w->grid()->viewport()->grab().toImage();
    const QColor base = w->grid()->palette().color(QPalette::Base);
    // The union of the first two cells; the existing comment above says glyph 0 or 1 has ink in
    // each of these fonts.
    const QRect firstCells = w->grid()->visualRect(w->model()->index(0)).united(w->grid()->visualRect(w->model()->index(1)));
    int ink = 0;
    for (int y = firstCells.top(); y < firstCells.top() + w->grid()->cellSize(); ++y)
        for (int x = firstCells.left(); x <= firstCells.right(); ++x)
            ink += qGray(shot.pixel(x * shot.width() / w->grid()->viewport()->width(), y * shot.height() / w->grid()->viewport()->height())) < qGray(base.rgb()) - 100;
    QVERIFY2(ink > 20, qPrintable(QString::number(ink)));

    // Finds one known character, whose expected glyph, name, advance and box come from the data
    // row.
    QTest::keyClicks(w->findField(), QStringLiteral("U+0431"));
    QCOMPARE(shownIds(w), QVector<int>{be});
    QCOMPARE(w->details()->field(QStringLiteral("GlyphName")), name);
    QCOMPARE(w->details()->field(QStringLiteral("GlyphAdvance")), advance);
    QCOMPARE(w->details()->field(QStringLiteral("GlyphBoundingBox")), box);
    // Only the start is checked, since another code point may also map to this glyph.
    QVERIFY(w->details()->field(QStringLiteral("GlyphCodePoints")).startsWith(QStringLiteral("U+0431 CYRILLIC SMALL LETTER BE")));
    // The outline comes from the real tx, whose dump names the glyph ID.
    QTRY_VERIFY_WITH_TIMEOUT(w->details()->outline().contains(QStringLiteral("glyph[%1] {").arg(be)), 60000);
    QCOMPARE(dialogs.alerts, QStringList());
}

void Test_glyphswindow::darkPaletteDrawsLightInk()
{
    if (!QFileInfo::exists(dejaVuSans()))
        QSKIP("font package not installed");
    RealTools tools;
    QVERIFY(tools.found);
    GlyphsWindow *w = open({dejaVuSans(), QStringLiteral("DejaVuSans"), false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(!w->isLoading(), 60000);
    QPalette dark;
    // A dark base and window with light text, so ink drawn in the palette's text colour shows as
    // light.
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    w->setPalette(dark);
    // Selects glyph 0, so cell 6 is drawn unselected and without the selection colour.
    w->grid()->setCurrentIndex(w->model()->index(0));
    const QRect cell = w->grid()->visualRect(w->model()->index(6)); // "#", away from the selection
    // The whole cell must be visible, or the grab would include pixels outside it.
    QVERIFY(w->grid()->viewport()->rect().contains(cell));
    const QImage shot = w->grid()->viewport()->grab(cell).toImage();
    int light = 0, dim = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            (qGray(shot.pixel(x, y)) > 180 ? light : dim)++;
    // Light ink (the glyph and its labels) on the dark base, not dark ink lost on it.
    QVERIFY2(light > 40 && dim > light, qPrintable(QStringLiteral("%1 light, %2 dim").arg(light).arg(dim)));
}

QTEST_MAIN(Test_glyphswindow)
#include "tst_glyphswindow.moc"
