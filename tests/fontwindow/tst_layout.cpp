// The font window's layout as the user meets it: every control at its designed place and on
// its page, true sizes at any scale factor and desktop font, long names, the Tab order and the
// page shortcuts. The designed numbers are written out here, not read from the product.
#include "app/app.h"
#include "base/texts.h"
#include "fontwindow/layout.h"
#include "fontwindow/window1.h"
#include "support/appfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>


// Each test function gets an application started afresh in init and stopped in cleanup, so windows
// made by one test do not reach into the next. m_dir is one temporary folder shared by all tests
// of the run, and font() writes its files there.
class Test_layout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void designedLayout_data();
    void designedLayout();
    void pagesShowTheirButtons();
    void trueSizes_data();
    void trueSizes();
    void checkBoxRoom_data();
    void checkBoxRoom();
    void japaneseCheckBox();
    void longNamesAreElided_data();
    void longNamesAreElided();
    void tabFollowsTheLayout_data();
    void tabFollowsTheLayout();
    void pageShortcuts_data();
    void pageShortcuts();

private:
    QString font(const QString &name);
    void activate(QWidget *w);

    QTemporaryDir m_dir;
    AppFixture m_app;
};

// If the start fails, QVERIFY returns from init before the tool set-up, and QtTest then skips the
// test function. The tools are prepared before any window is made, so a window opened with a file
// already finds them in place.
void Test_layout::init()
{
    QVERIFY(m_app.start());
    m_app.tools().writeCollectionSpot();
    m_app.tools().writePrinting(QStringLiteral("tx"), QStringLiteral("tx\n"));
}

void Test_layout::cleanup()
{
    QVERIFY(m_app.stop());
}

// Writes the bytes "font" into a file of that name in m_dir and returns the file's full path.
// Opening with WriteOnly truncates, so a name used twice in one run simply overwrites the earlier
// file.
QString Test_layout::font(const QString &name)
{
    QFile file(m_dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("font");
    return file.fileName();
}

// Each row is one control: its object name, its rectangle in central-widget coordinates, the title
// of the page that shows it, and its caption (empty for controls without text). Negative numbers
// place a control partly or wholly outside the window: the tab widget starts 10 pixels left of the
// edge, and the popup at y -100 lies above it.
void Test_layout::designedLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("page"); // empty: on the window itself
    QTest::addColumn<QString>("caption");

    // The control's object name doubles as the row name, so a failing row names the control it
    // checked.
    auto row = [](const char *name, int left, int top, int width, int height, const char *page,
                  const char *caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height)
                            << QString::fromLatin1(page) << QString::fromLatin1(caption);
    };
    row("CanvasFontFile", 20, 14, 46, 46, "", "");
    row("LabelFontName", 20, 14, 357, 46, "", "Drop Font File");
    row("TabPanel1", -10, 65, 416, 120, "", "");
    row("PushButton6", 20, 113, 110, 20, "Meta", "head");
    row("PushButton7", 266, 113, 110, 20, "Meta", "OS/2");
    row("PushButton10", 20, 145, 110, 20, "Meta", "post");
    row("PushButton23", 142, 113, 110, 20, "Meta", "name");
    row("PushButton11", 20, 128, 110, 20, "Horizontal", "hhea");
    row("PushButton12", 143, 128, 110, 20, "Horizontal", "hmtx");
    row("PushButton13", 20, 128, 110, 20, "Vertical", "vhea");
    row("PushButton14", 143, 128, 110, 20, "Vertical", "vmtx");
    row("PushButton17", 266, 128, 110, 20, "Vertical", "VORG");
    row("PushButton1", 143, 145, 110, 20, "Other", "dump");
    row("PushButton2", 20, 113, 110, 20, "Other", "cmap");
    row("PushButton18", 266, 113, 110, 20, "Other", "GPOS");
    row("PushButton3", 143, 113, 110, 20, "Other", "GSUB");
    row("PushButton19", 20, 145, 110, 20, "Other", "BASE");
    row("PushButtonProofAllGlyphs", 20, 145, 110, 20, "Proof", "All Glyphs");
    row("PushButton8", 143, 113, 110, 20, "Proof", "GSUB");
    row("PushButton21", 266, 113, 110, 20, "Proof", "GPOS");
    row("PushButton22", 20, 113, 110, 20, "Proof", "VORG");
    // At least its designed width: it grows to the right when its caption needs more.
    row("CheckBox2PDF", 235, 149, 150, 20, "Proof", "Convert PS file to PDF");
    // This parked position, y -100, is the one the other tests read back as popupTop() whenever no
    // collection is shown.
    row("PopupMenu1", 70, -100, 307, 20, "", "");
}

void Test_layout::designedLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, page);
    QFETCH(QString, caption);
    Window1 *w = m_app->createNewWindow();
    // findChild searches the whole tree, so the next check also requires the control to be a
    // direct child of the central widget. The controls are not inside the tab widget's pages, and
    // whether they show on a page is therefore the window's own doing, tested at the end.
    auto *control = w->centralWidget()->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), w->centralWidget());
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("TabPanel1"));
    // The control's page is made current before anything is measured. For a control of the window
    // itself the page is empty, no tab title matches, and the first page stays current.
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == page)
            tabs->setCurrentIndex(i); // as the user sees it: on its page
    }
    // The check box is tested before the general button case because a QCheckBox is also a
    // QAbstractButton. Its expected width becomes the larger of the designed width and its size
    // hint: a 170-pixel hint expects 170, a 140-pixel hint keeps 150.
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        geometry.setWidth(qMax(geometry.width(), box->sizeHint().width()));
        QCOMPARE(box->text(), caption);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QCOMPARE(button->text(), caption);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        // Controls of other kinds, the tab widget and the popup, have no caption to check and fall
        // through all three branches.
        QCOMPARE(label->text(), caption);
    }
    QCOMPARE(control->geometry(), geometry);
    // An empty window's buttons wait for a font (tested with the window); all else is live.
    QVERIFY(control->isEnabled() || qobject_cast<QPushButton *>(control));

    // Shown on its own page only; a control of the window itself shows on every page (the
    // popup and the canvas hide by other means: off the window, and without a picture).
    for (int i = 0; i < tabs->count(); ++i) {
        // Every page is visited in turn. A control with a page must be visible on that page and
        // hidden on the other four; one with an empty page must be visible on all five.
        tabs->setCurrentIndex(i);
        QCOMPARE(control->isVisible(), page.isEmpty() || tabs->tabText(i) == page);
    }
}

void Test_layout::pagesShowTheirButtons()
{
    // The expected lists follow the order in which findChildren returns the central widget's
    // direct children, not the order on screen: the Vertical page lists vhea last although vhea
    // stands at the left. The check box counts here because it is a QAbstractButton.
    Window1 *w = m_app->createNewWindow();
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("TabPanel1"));
    const QStringList expected[] = {{"head", "OS/2", "post", "name"},
                                    {"hhea", "hmtx"},
                                    {"vmtx", "VORG", "vhea"},
                                    {"dump", "cmap", "GPOS", "GSUB", "BASE"},
                                    {"All Glyphs", "GSUB", "GPOS", "VORG", "Convert PS file to PDF"}};
    // The loop covers pages 0 to 4, the five tabs, and takes the expected list for each page by
    // the same index.
    for (int page = 0; page < 5; ++page) {
        tabs->setCurrentIndex(page);
        QStringList shown;
        for (QAbstractButton *button : w->centralWidget()->findChildren<QAbstractButton *>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (button->isVisible())
                shown << button->text();
        }
        QCOMPARE(shown, expected[page]);
    }
}

void Test_layout::trueSizes_data()
{
    // The larger rows set 13 and 16 points; 0 keeps the application font exactly as found.
    QTest::addColumn<qreal>("appFont"); // the desktop font's size in points; 0: as it is
    QTest::newRow("desktop font") << 0.0;
    QTest::newRow("larger desktop font") << 13.0;
    QTest::newRow("much larger desktop font") << 16.0;
}

void Test_layout::trueSizes()
{
    QFETCH(qreal, appFont);
    // The application font is changed only while the window is created and is put back immediately
    // afterwards, so later rows and tests start from the saved font.
    const QFont saved = QApplication::font();
    QFont font = saved;
    if (appFont > 0)
        font.setPointSizeF(appFont);
    QApplication::setFont(font);
    Window1 *w = m_app->createNewWindow();
    QApplication::setFont(saved);

    // Under QT_SCALE_FACTOR the same logical sizes hold; the factor only adds pixels.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(w->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    // Whatever the desktop font, the central widget and the name label keep their designed pixel
    // sizes. fontInfo() checks that the font actually resolved to 15 pixels, not only that 15 was
    // asked for.
    QCOMPARE(w->centralWidget()->size(), QSize(396, 205));
    auto *label = w->findChild<QLabel *>(QStringLiteral("LabelFontName"));
    QCOMPARE(label->font().pixelSize(), 15);
    QCOMPARE(label->fontInfo().pixelSize(), 15);
    // The check box caption is never clipped: it has the room it needs, inside the window, once
    // its page shows.
    w->findChild<QTabWidget *>(QStringLiteral("TabPanel1"))->setCurrentIndex(4);
    auto *box = w->findChild<QCheckBox *>(QStringLiteral("CheckBox2PDF"));
    // On failure the message shows the box's width against the width it needs.
    QVERIFY2(box->width() >= box->sizeHint().width(),
             qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(box->sizeHint().width())));
    QVERIFY(box->height() >= box->sizeHint().height());
    QVERIFY(box->geometry().right() < 396);
    QCOMPARE(box->y(), 149);
    // Its left edge moves only for a caption too wide for the room right of it.
    QCOMPARE(box->x(), 235 + box->width() <= 396 ? 235 : 396 - box->width());
    // A push button keeps its designed rectangle at every desktop font size.
    QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->geometry(),
             QRect(20, 113, 110, 20));
}

void Test_layout::checkBoxRoom_data()
{
    // Each row pairs the size the caption needs with the rectangle expected for it. The box never
    // shrinks below 150 by 20, grows right while it stays within 396, then moves left: 189 gives x
    // 207. The left edge stops at 143, the middle column's x, so 300 gives x 143 even though that
    // runs past 396.
    QTest::addColumn<QSize>("needed");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("smaller than designed") << QSize(135, 18) << QRect(235, 149, 150, 20);
    QTest::newRow("designed") << QSize(150, 20) << QRect(235, 149, 150, 20);
    QTest::newRow("wider, room to the right") << QSize(161, 20) << QRect(235, 149, 161, 20);
    QTest::newRow("taller") << QSize(150, 24) << QRect(235, 149, 150, 24);
    QTest::newRow("wider than the room") << QSize(189, 24) << QRect(207, 149, 189, 24);
    QTest::newRow("never over the middle column") << QSize(300, 27) << QRect(143, 149, 300, 27);
}

void Test_layout::checkBoxRoom()
{
    QFETCH(QSize, needed);
    QFETCH(QRect, geometry);
    // The geometry rule is called directly with a needed size, without making a window.
    QCOMPARE(Layout::checkBoxGeometry(needed), geometry);
}

void Test_layout::longNamesAreElided_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("elided");
    // The collection column is true exactly for the .ttc names, whose window also shows the member
    // popup.
    QTest::addColumn<bool>("collection");
    const QString longName = QStringLiteral("A Font Family With A Rather Long Name Condensed Extra Bold Italic.otf");
    QTest::newRow("short name") << "Short.otf" << false << false;
    QTest::newRow("long name") << longName << true << false;
    QTest::newRow("long name without blanks")
        << "AFontFamilyWithARatherLongNameCondensedExtraBoldItalicNumberTwo.ttf" << true << false;
    QTest::newRow("collection, short name") << "ab.ttc" << false << true;
    QTest::newRow("collection, long name")
        << "ab Collection Of Several Members With A Rather Long File Name.ttc" << true << true;
}

void Test_layout::longNamesAreElided()
{
    QFETCH(QString, name);
    QFETCH(bool, elided);
    QFETCH(bool, collection);
    // The window is created with a real file of that name in m_dir, so both the label text and the
    // title come from the name.
    Window1 *w = m_app->createNewWindow(font(name));
    QVERIFY(waitForRuns());
    // A collection moves the popup into the window at y 38; any other font leaves it parked at
    // -100.
    QCOMPARE(w->popupTop(), collection ? 38 : -100);
    auto *label = w->findChild<QLabel *>(QStringLiteral("LabelFontName"));
    const QFontMetrics metrics(label->font());
    // With a font shown, the label starts at 72, right of the 46-pixel icon at 20, and keeps its
    // right edge where it was when empty: 20 + 357 = 72 + 305 = 377.
    QCOMPARE(label->geometry(), QRect(72, 14, 305, 46));
    // One line that fits the label: whole, or cut with "…" and whole in the tooltip.
    QVERIFY(metrics.horizontalAdvance(label->text()) <= 305);
    if (elided) {
        QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
        // chopped(1) removes the ellipsis, and what is left must be the start of the full name.
        // This holds for the name without blanks as well as for the long name with them.
        QVERIFY(name.startsWith(label->text().chopped(1)));
        QCOMPARE(label->toolTip(), name);
    } else {
        QCOMPARE(label->text(), name);
        QCOMPARE(label->toolTip(), QString());
    }
    // In a collection the name sits at the top, its line ending above the popup.
    if (collection) {
        QVERIFY(label->alignment() & Qt::AlignTop);
        // The label's top plus one line height must not pass the popup's top, 38, so the name
        // never runs under the popup.
        QVERIFY(label->y() + metrics.height() <= w->popupTop());
    }
    // A drop takes the tooltip away with the name.
    w->DropObject({QUrl::fromLocalFile(font(QStringLiteral("notes.txt")))});
    // A text file empties the window, and the tooltip must be cleared along with the name.
    QCOMPARE(label->toolTip(), QString());
}

void Test_layout::activate(QWidget *w)
{
    // The window is raised and made active, and the test waits until the platform reports it
    // active. Key clicks and QApplication::focusWidget() depend on an active window.
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void Test_layout::tabFollowsTheLayout_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("page");
    // The list starts and ends at the tab bar, so its final entry shows that Tab wraps back to the
    // tabs after the page's last control.
    QTest::addColumn<QStringList>("order"); // from the tabs on, round to the tabs again

    // Left to right, top to bottom as the controls stand; the popup comes before the tabs
    // while a collection shows it.
    QTest::newRow("Meta") << "a.otf" << 0 << QStringList{"tabs", "head", "name", "OS/2", "post", "tabs"};
    QTest::newRow("Horizontal") << "a.otf" << 1 << QStringList{"tabs", "hhea", "hmtx", "tabs"};
    QTest::newRow("Vertical") << "a.otf" << 2 << QStringList{"tabs", "vhea", "vmtx", "VORG", "tabs"};
    QTest::newRow("Other") << "a.otf" << 3
                           << QStringList{"tabs", "cmap", "GSUB", "GPOS", "BASE", "dump", "tabs"};
    QTest::newRow("Proof") << "a.otf" << 4
                           << QStringList{"tabs", "VORG", "GSUB", "GPOS", "All Glyphs",
                                          "Convert PS file to PDF", "tabs"};
    // In a collection the popup joins the order just before the tabs. On the Proof page "All
    // Glyphs" drops out: that button is disabled for a collection, and a disabled widget takes no
    // focus.
    QTest::newRow("Meta, collection") << "ab.ttc" << 0
                                      << QStringList{"tabs", "head", "name", "OS/2", "post",
                                                     "popup", "tabs"};
    QTest::newRow("Proof, collection") << "ab.ttc" << 4
                                       << QStringList{"tabs", "VORG", "GSUB", "GPOS",
                                                      "Convert PS file to PDF", "popup", "tabs"};
}

void Test_layout::tabFollowsTheLayout()
{
    QFETCH(QString, file);
    QFETCH(int, page);
    QFETCH(QStringList, order);
    // An empty file column would open a window without a font; every row given here names a file.
    Window1 *w = m_app->createNewWindow(file.isEmpty() ? QString() : font(file));
    QVERIFY(waitForRuns());
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("TabPanel1"));
    tabs->setCurrentIndex(page);
    activate(w);
    // Focus is put on the tab bar with TabFocusReason, as if it had been reached by Tab, which is
    // where each expected list starts.
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Each pass records the focused widget and then presses Tab once, so a list of n names checks
    // n - 1 moves. Push buttons and the check box are recorded by caption, anything else by object
    // name.
    for (int i = 0; i < order.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (focus == tabs->tabBar())
            visited << QStringLiteral("tabs");
        else if (focus == w->memberPopup())
            visited << QStringLiteral("popup");
        else if (auto *button = qobject_cast<QAbstractButton *>(focus))
            visited << button->text();
        else
            visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
}

void Test_layout::pageShortcuts_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    // The keys and modifiers are stored as ints and cast back in the test. Both directions wrap
    // around the five pages: forward from 4 goes to 0, and back from 0 goes to 4.
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << 0 << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+Tab on the last page") << 4 << int(Qt::Key_Tab) << ctrl << 0;
    // Qt delivers Shift+Tab as Key_Backtab, so this row sends Backtab with both Ctrl and Shift
    // held.
    QTest::newRow("Ctrl+Shift+Tab") << 2 << int(Qt::Key_Backtab) << ctrlShift << 1;
    QTest::newRow("Ctrl+Page Down") << 1 << int(Qt::Key_PageDown) << ctrl << 2;
    QTest::newRow("Ctrl+Page Down on the last page") << 4 << int(Qt::Key_PageDown) << ctrl << 0;
    QTest::newRow("Ctrl+Page Up") << 3 << int(Qt::Key_PageUp) << ctrl << 2;
    QTest::newRow("Ctrl+Page Up on the first page") << 0 << int(Qt::Key_PageUp) << ctrl << 4;
}

void Test_layout::pageShortcuts()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    Window1 *w = m_app->createNewWindow();
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("TabPanel1"));
    tabs->setCurrentIndex(from);
    activate(w);
    // From a button of the page, as after clicking one.
    QAbstractButton *onPage = nullptr;
    // findChildren searches the whole tree and returns children in order, and the first visible
    // button wins. Every page shows at least one button, as pagesShowTheirButtons requires, so
    // onPage is set on each row.
    for (QAbstractButton *button : w->centralWidget()->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !onPage)
            onPage = button;
    }
    QVERIFY(onPage);
    onPage->setFocus();
    QTest::keyClick(onPage, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tabs->currentIndex(), to);
}

void Test_layout::japaneseCheckBox()
{
    // The Japanese translator is installed only while the window is created and is removed
    // straight after. The captions checked below were therefore fixed at creation and do not
    // depend on the translator staying installed.
    QTranslator japanese;
    QVERIFY(Texts::loadTranslation(japanese, QLocale(QLocale::Japanese, QLocale::Japan)));
    QCoreApplication::installTranslator(&japanese);
    Window1 *w = m_app->createNewWindow();
    QCoreApplication::removeTranslator(&japanese);
    // The caption in Japanese, whole: the box keeps its left edge and takes the width it needs.
    w->findChild<QTabWidget *>(QStringLiteral("TabPanel1"))->setCurrentIndex(4);
    auto *box = w->findChild<QCheckBox *>(QStringLiteral("CheckBox2PDF"));
    QCOMPARE(box->text(), QStringLiteral("PS ファイルを PDF に変換"));
    // The translated caption fits within 396 from 235, so the box keeps its left edge and only
    // widens, never below the designed 150.
    QCOMPARE(box->x(), 235);
    QVERIFY(box->width() >= qMax(150, box->sizeHint().width()));
    QVERIFY(box->geometry().right() < 396);
    QCOMPARE(w->windowTitle(), QStringLiteral("名称未設定"));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("TabPanel1"));
    QCOMPARE(tabs->tabText(4), QStringLiteral("プルーフ"));
    QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs"))->text(),
             QStringLiteral("全グリフ"));
}

QTEST_MAIN(Test_layout)
#include "tst_layout.moc"
