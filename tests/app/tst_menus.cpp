/*
 * Qt Test cases drive the application's menus through AppFixture and check enabling, titles,
 * marks, Open Recent and many-file launches. Each test starts a fresh app in init and stops it in
 * cleanup, but the files made in m_dir stay for the whole run. Menus and actions are found by
 * object name. The helpers read the Window and Open Recent menus only after emitting aboutToShow,
 * because those menus are rebuilt only when they open. Dialogs are scripted: answers are queued in
 * m_app.dialogs() beforehand, and what the app asked for is read back from the same object.
 */
#include "app/app.h"
#include "ui/recentfiles.h"
#include "base/texts.h"
#include "ui/windowmenu.h"
#include "fontwindow/window1.h"
#include "output/findbar.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "support/appfixture.h"
#include "tools/nativepath.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QtTest>

#include <unistd.h>

class Test_menus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuTable_data();
    void menuTable();
    void sharedByEveryWindow();
    void aboutTitle();
    void enablingByFrontWindow();
    void showInFinderNeedsTheFile();
    void selectAllAndFindReachTheText();
    void editCommandsActOnTheFocusedText_data();
    void editCommandsActOnTheFocusedText();
    void entriesFollowTitles();
    void checkmarkFollowsActivation();
    void diamondOnMinimize();
    void resultWindowInFrontLeavesNoCheckmark();
    void openFillsEmptyFrontWindow_data();
    void openFillsEmptyFrontWindow();
    void closingRemovesEntry();
    void openPanelOpensEachChosenFont();
    void openPanelStartsWhereTheLastFontWas();
    void ctrlOAsksForFonts();
    void everyWayOfOpeningIsRemembered();
    void openRecentListsExistingFontsNewestFirst();
    void openRecentEntryOpensItsFont();
    void clearMenuForgetsEverything();
    void manyFontsAskFirst_data();
    void manyFontsAskFirst();
    void manyFontsOpenInBatches();
    void openingLeavesOtherEntriesAlone();
    void fontWindowBehindAResultStillCounts();
    void handEditedRecentListShowsTen();
    void recentNameThatIsNotUtf8();

private:
    // Creates or truncates a file of that name in m_dir, writes four bytes and returns its full
    // path. Calling it again for an existing name rewrites the same content, so tests also use it
    // just to get a path.
    QString font(const QString &name);
    // Looks up an action of the shared menus by object name; the name must be Latin-1.
    QAction *item(const char *name) const { return m_app->menus().item(QString::fromLatin1(name)); }
    QStringList entries() const;
    QStringList marks() const;
    QStringList recentMenu() const;
    // Raises the window and waits until it is active. QVERIFY inside a helper returns only from
    // the helper, so a failure here is reported but the calling test keeps running.
    void activate(QWidget *window);

    // Folder for every file made by font(). It lives for the whole test case, so files persist
    // from one test to the next.
    QTemporaryDir m_dir;
    // Serves as XDG_DATA_HOME; openPanelStartsWhereTheLastFontWas creates and removes a fonts
    // folder inside it.
    QTemporaryDir m_data;
    // Used with '.' for fixture services (start, stop, tools, dialogs) and with '->' for the
    // running App itself.
    AppFixture m_app;
};

void Test_menus::initTestCase()
{
    // Set once, before any app is started, so every start in every test sees the same data folder.
    qputenv("XDG_DATA_HOME", m_data.path().toUtf8()); // holds the user's fonts folder
}

void Test_menus::init()
{
    // A new app for every test, so windows and menu state never carry over.
    QVERIFY(m_app.start());
    m_app.tools().writePrinting(QStringLiteral("spot"), QStringLiteral("report\n"));
    m_app.tools().writePrinting(QStringLiteral("tx"), QStringLiteral("tx\n"));
    // The recent list outlives the app in settings; clearing it lets each test start with an empty
    // Open Recent menu, which openRecentListsExistingFontsNewestFirst checks first.
    RecentFiles().clear();
}

void Test_menus::cleanup()
{
    // A failed stop fails the test that has just run.
    QVERIFY(m_app.stop());
}

QString Test_menus::font(const QString &name)
{
    QFile file(m_dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write("font");
    return file.fileName();
}

QStringList Test_menus::entries() const
{
    QStringList texts;
    QMenu *menu = m_app->menus().menu(QStringLiteral("WindowMenu"));
    emit menu->aboutToShow(); // the menu is brought up to date as it opens
    const QList<QAction *> actions = menu->actions();
    // Skips the fixed items at indices 0 to windowMenuDefaultUbound (0 to 4, as menuTable checks),
    // so only one text per window entry is collected.
    for (qsizetype i = m_app->windowMenuDefaultUbound + 1; i < actions.size(); ++i)
        texts << actions.at(i)->text();
    return texts;
}

// One letter per entry: v checkmark, d diamond, - off.
QStringList Test_menus::marks() const
{
    QStringList result;
    QMenu *menu = m_app->menus().menu(QStringLiteral("WindowMenu"));
    emit menu->aboutToShow(); // the menu is brought up to date as it opens
    const QList<QAction *> actions = menu->actions();
    for (qsizetype i = m_app->windowMenuDefaultUbound + 1; i < actions.size(); ++i) {
        // Every action after the fixed items is taken to be a WindowMenuItem.
        auto *entry = qobject_cast<WindowMenuItem *>(actions.at(i));
        // The icon is what the user actually sees. Comparing it with isOn catches a mark that is
        // out of step with the state, and that "?" makes any expected list fail.
        const bool shown = !entry->icon().isNull();
        if (shown != entry->isOn())
            result << QStringLiteral("?"); // a mark shown while off, or none while on
        else
            result << (!entry->isOn() ? "-" : entry->mark() == WindowMenuItem::Checkmark ? "v" : "d");
    }
    return result;
}

void Test_menus::activate(QWidget *window)
{
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void Test_menus::menuTable_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    // Each string is object name, then text (or "-" for a separator), then shortcut text. An item
    // without a shortcut keeps a trailing space, for example "WindowZoom Zoom ".
    QTest::newRow("File") << "FileMenu" << "File"
                          << QStringList{"FileNew New Ctrl+N", "FileOpen Open… Ctrl+O",
                                         "FileOpenRecent Open Recent ", "FileSave Save Ctrl+S",
                                         "FileClose Close Ctrl+W", "FileSeparator1 - ",
                                         "UntitledSeparator1 - ",
                                         "FileShowInFinder Show in File Manager Ctrl+R",
                                         "AppAbout About tst_menus ", "FileQuit Quit Ctrl+Q"};
    QTest::newRow("Edit") << "EditMenu" << "Edit"
                          << QStringList{"EditUndo &Undo Ctrl+Z", "EditRedo Redo Ctrl+Shift+Z",
                                         "EditSeparator1 - ", "EditCut Cut Ctrl+X",
                                         "EditCopy Copy Ctrl+C", "EditPaste Paste Ctrl+V",
                                         "EditClear Delete ", "EditSelectAll Select All Ctrl+A",
                                         "UntitledSeparator - ", "EditFind Find Ctrl+F"};
    QTest::newRow("Window") << "WindowMenu" << "Window"
                            << QStringList{"WindowMinimize Minimize Ctrl+M", "WindowZoom Zoom ",
                                           "WindowSeparator1 - ",
                                           "WindowBringAlltoFront Bring All to Front ",
                                           "UntitledSeparator0 - "};
    // The Help menu has a title but no items.
    QTest::newRow("Help") << "HelpMenu" << "Help" << QStringList{};
}

void Test_menus::menuTable()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    QMenu *m = m_app->menus().menu(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), title);
    QStringList actual;
    for (QAction *a : m->actions())
        actual << a->objectName() + QLatin1Char(' ') + (a->isSeparator() ? QStringLiteral("-") : a->text())
                      + QLatin1Char(' ') + a->shortcut().toString();
    QCOMPARE(actual, items);
    // Five fixed Window items make the last fixed index 4; entries(), marks() and the index 6 used
    // in checkmarkFollowsActivation all rely on it.
    QCOMPARE(m_app->windowMenuDefaultUbound, 4);
}

void Test_menus::sharedByEveryWindow()
{
    // A font window and a result window are compared to show that both kinds carry the same menu
    // bar.
    Window1 *font = m_app->createNewWindow();
    WindowRes *result = m_app->MakeResWindow(QStringLiteral("text"), QStringLiteral("[head] X"));
    for (QMainWindow *w : {static_cast<QMainWindow *>(font), static_cast<QMainWindow *>(result)}) {
        QStringList titles;
        for (QAction *a : w->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, QStringList({"File", "Edit", "Report", "Window", "Help"}));
        // Index 3 of the menu bar is the Window menu, and it is the very QMenu object kept by the
        // app, not a per-window copy.
        QCOMPARE(w->menuBar()->actions().at(3)->menu(), m_app->menus().menu(QStringLiteral("WindowMenu")));
    }
    // The menus outlive the windows that show them.
    font->close();
    result->close();
    // Runs the pending deleteLater calls so that the closed windows are really destroyed before
    // counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Five actions means only the fixed items are left: the menu survives, and the entries of the
    // destroyed windows are gone.
    QCOMPARE(m_app->menus().menu(QStringLiteral("WindowMenu"))->actions().size(), 5);
}

void Test_menus::aboutTitle()
{
    QCOMPARE(item("AppAbout")->text(), QStringLiteral("About tst_menus"));
    // The fixture records each About request as "title|body" in abouts.
    item("AppAbout")->trigger();
    QCOMPARE(m_app.dialogs().abouts.size(), 1);
    QVERIFY(m_app.dialogs().abouts.first().startsWith(QLatin1String("About tst_menus|<b>fontlens</b><p>Version 5.2.0</p>")));
    QVERIFY(m_app.dialogs().abouts.first().contains(QLatin1String("Apache License, Version 2.0")));
    QTranslator japanese;
    // Loads the Japanese translation and installs it before a second App is built, so that app's
    // menu texts come out translated.
    QVERIFY(Texts::loadTranslation(japanese, QLocale(QLocale::Japanese, QLocale::Japan)));
    QCoreApplication::installTranslator(&japanese);
    App japaneseApp;
    QVERIFY(japaneseApp.open());
    QCOMPARE(japaneseApp.menus().item(QStringLiteral("AppAbout"))->text(),
             QStringLiteral("tst_menus について"));
    // Removed again so the tests that follow see English texts; japaneseApp itself is destroyed
    // only when the function returns.
    QCoreApplication::removeTranslator(&japanese);
}

void Test_menus::enablingByFrontWindow()
{
    // The call runs with no window open at all and must simply not crash.
    m_app->updateMenus(); // no window: nothing to decide, nothing breaks
    Window1 *font = m_app->createNewWindow(this->font(QStringLiteral("A.otf")));
    activate(font);
    m_app->updateMenus();
    QVERIFY(item("FileClose")->isEnabled());
    QVERIFY(item("WindowMinimize")->isEnabled());
    // Zoom is off with a font window in front, but on with a result window in front.
    QVERIFY(!item("WindowZoom")->isEnabled());
    QVERIFY(item("WindowBringAlltoFront")->isEnabled());
    // Save is off for a font window and on for a result window; Show in File Manager behaves the
    // other way round.
    QVERIFY(!item("FileSave")->isEnabled());
    QVERIFY(item("FileShowInFinder")->isEnabled());

    WindowRes *result = m_app->MakeResWindow(QStringLiteral("text"), QStringLiteral("[head] A"));
    activate(result);
    m_app->updateMenus();
    QVERIFY(item("FileClose")->isEnabled());
    QVERIFY(item("WindowMinimize")->isEnabled());
    QVERIFY(item("WindowZoom")->isEnabled());
    QVERIFY(item("FileSave")->isEnabled());
    QVERIFY(!item("FileShowInFinder")->isEnabled());

    // Close goes to the front window itself.
    item("FileClose")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once deletion is flushed, the front document window is either none or the font window, so
    // Close acted on the result window only.
    QVERIFY(!m_app->frontmostDocumentWindow() || m_app->frontmostDocumentWindow() == font);
}

void Test_menus::showInFinderNeedsTheFile()
{
    const QString path = font(QStringLiteral("Deleted.otf"));
    Window1 *w = m_app->createNewWindow(path);
    activate(w);
    // The file is removed after the window opened it, so only a fresh updateMenus pass can notice
    // it is gone.
    QFile::remove(path);
    m_app->updateMenus();
    QVERIFY(!item("FileShowInFinder")->isEnabled());
    // The shortcut of a disabled item does nothing: no alert, no file manager.
    QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
    item("FileShowInFinder")->setEnabled(true); // as if the pass had not yet run
    item("FileShowInFinder")->trigger();
    // Neither the key press nor the forced trigger may raise an alert.
    QVERIFY(m_app.dialogs().alerts.isEmpty());
}

void Test_menus::selectAllAndFindReachTheText()
{
    WindowRes *result = m_app->MakeResWindow(QStringLiteral("alpha\nbeta"), QStringLiteral("[post] A"));
    activate(result);
    // Focus goes to the text area because the Edit commands act on the focused text.
    result->textArea()->setFocus();
    m_app->updateMenus();
    QVERIFY(item("EditSelectAll")->isEnabled());
    item("EditSelectAll")->trigger();
    QCOMPARE(result->textArea()->selectedText(), QStringLiteral("alpha\nbeta"));
    QVERIFY(item("EditFind")->isEnabled());
    item("EditFind")->trigger();
    QVERIFY(result->findBar()->isVisible());

    // A font window in front has no text to select.
    Window1 *font = m_app->createNewWindow();
    activate(font);
    m_app->updateMenus();
    QVERIFY(!item("EditSelectAll")->isEnabled());
    QVERIFY(!item("EditFind")->isEnabled());
}

void Test_menus::editCommandsActOnTheFocusedText_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("text");
    // Each row lists the commands in order and the text expected afterwards. For example, "cut,
    // paste twice" selects "word", cuts it to leave "", then pastes twice to give "wordword".
    QTest::newRow("cut") << QStringList{"EditCut"} << "";
    QTest::newRow("cut, paste twice") << QStringList{"EditCut", "EditPaste", "EditPaste"} << "wordword";
    QTest::newRow("copy, paste") << QStringList{"EditCopy", "EditPaste"} << "word";
    QTest::newRow("delete") << QStringList{"EditClear"} << "";
    QTest::newRow("delete, undo") << QStringList{"EditClear", "EditUndo"} << "word";
    QTest::newRow("delete, undo, redo") << QStringList{"EditClear", "EditUndo", "EditRedo"} << "";
}

void Test_menus::editCommandsActOnTheFocusedText()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, text);
    WindowRes *result = m_app->MakeResWindow(QStringLiteral("word"), QStringLiteral("[head] A"));
    activate(result);
    result->textArea()->setFocus();
    result->textArea()->selectAll();
    for (const QString &name : commands) {
        // Enabling depends on the current selection and undo state, so menus are updated before
        // every command; after a cut, Paste must already be on.
        m_app->updateMenus();
        QVERIFY(m_app->menus().item(name)->isEnabled());
        m_app->menus().item(name)->trigger();
    }
    QCOMPARE(result->textArea()->toPlainText(), text);
}

void Test_menus::entriesFollowTitles()
{
    Window1 *first = m_app->createNewWindow();
    m_app->createNewWindow();
    // New empty windows are numbered: "Untitled", then "Untitled 2".
    QCOMPARE(entries(), QStringList({"Untitled", "Untitled 2"}));
    first->setFontFile(font(QStringLiteral("Named.otf")));
    // The title change shows up because entries() rebuilds the menu as it opens.
    QCOMPARE(entries(), QStringList({"Named", "Untitled 2"}));
    // Two fonts of the same name in different folders: each entry says its folder.
    const QString elsewhere = font(QStringLiteral("Named.otf")).replace(QStringLiteral("Named.otf"), QStringLiteral("sub/Named.otf"));
    QVERIFY(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
    QVERIFY(QFile::copy(font(QStringLiteral("Named.otf")), elsewhere));
    m_app->createNewWindow(elsewhere);
    const QString folder = QFileInfo(font(QStringLiteral("Named.otf"))).absolutePath();
    // Two fonts with the same base name both get " — folder" appended: the first shows m_dir, the
    // third shows m_dir/sub. "Untitled 2" has no such clash and stays plain.
    QCOMPARE(entries(), QStringList({"Named \u2014 " + folder, "Untitled 2", "Named \u2014 " + folder + "/sub"}));
}

void Test_menus::checkmarkFollowsActivation()
{
    Window1 *a = m_app->createNewWindow();
    Window1 *b = m_app->createNewWindow();
    activate(b);
    QCOMPARE(marks(), QStringList({"-", "v"}));
    activate(a);
    QCOMPARE(marks(), QStringList({"v", "-"}));
    // Choosing an entry brings its window to the front.
    m_app->menus().menu(QStringLiteral("WindowMenu"))->actions().at(6)->trigger();
    QVERIFY(QTest::qWaitForWindowActive(b));
    QCOMPARE(marks(), QStringList({"-", "v"}));
}

void Test_menus::diamondOnMinimize()
{
    Window1 *a = m_app->createNewWindow();
    Window1 *b = m_app->createNewWindow();
    activate(b);
    b->showMinimized();
    QTRY_VERIFY(b->isMinimized());
    // A minimized front window shows a diamond rather than a checkmark.
    QCOMPARE(marks().at(1), QStringLiteral("d"));
    activate(a);
    // Activating a gives it the checkmark, while b keeps its diamond.
    QCOMPARE(marks(), QStringList({"v", "d"}));
}

void Test_menus::resultWindowInFrontLeavesNoCheckmark()
{
    m_app->createNewWindow();
    Window1 *b = m_app->createNewWindow();
    activate(b);
    WindowRes *result = m_app->MakeResWindow(QStringLiteral("x"), QStringLiteral("[head] x"));
    activate(result);
    b->showMinimized();
    QTRY_VERIFY(b->isMinimized());
    // The result window has no entry of its own, so with it in front no entry gets a checkmark;
    // the minimized b still shows its diamond.
    QCOMPARE(marks(), QStringList({"-", "d"}));
}

void Test_menus::openFillsEmptyFrontWindow_data()
{
    QTest::addColumn<bool>("frontHasFont");
    QTest::addColumn<bool>("fontDeleted");
    QTest::addColumn<bool>("minimizedAbove");
    QTest::addColumn<QStringList>("titles");
    // Columns: whether the front window already holds a font, whether that font was deleted,
    // whether an empty minimized window was made first, and the entries expected after the open.
    QTest::newRow("empty front window is filled") << false << false << false << QStringList{"Opened"};
    QTest::newRow("front window with a font: new window")
        << true << false << false << QStringList{"Shown", "Opened"};
    QTest::newRow("front font deleted from disk: still a new window")
        << true << true << false << QStringList{"Shown", "Opened"};
    // The minimized empty window comes first in the list and is the one that gets filled, ahead of
    // the front window that shows a font.
    QTest::newRow("minimized empty window listed above is filled")
        << true << false << true << QStringList{"Opened", "Shown"};
}

void Test_menus::openFillsEmptyFrontWindow()
{
    QFETCH(bool, frontHasFont);
    QFETCH(bool, fontDeleted);
    QFETCH(bool, minimizedAbove);
    QFETCH(QStringList, titles);
    if (minimizedAbove) {
        Window1 *empty = m_app->createNewWindow();
        empty->showMinimized();
        QTRY_VERIFY(empty->isMinimized());
    }
    const QString shown = font(QStringLiteral("Shown.otf"));
    Window1 *front = m_app->createNewWindow(frontHasFont ? shown : QString());
    activate(front);
    if (fontDeleted)
        QFile::remove(shown);
    const qint64 counter = m_app->windowCounter;
    m_app->openDocument(font(QStringLiteral("Opened.otf")));
    QCOMPARE(entries(), titles);
    // Existing comment covers it; QTRY waits because showing the window again happens
    // asynchronously.
    if (minimizedAbove) // the file went into the minimized window: it is shown again
        QTRY_VERIFY(!m_app->frontmostWindow1()->isMinimized());
    // The counter rises by one only if a new window was made, that is when there are more entries
    // than windows before the open (2 with the minimized window, else 1). Row "new window": 2 > 1,
    // so +1. Row "minimized": 2 > 2 is false, so +0.
    QCOMPARE(m_app->windowCounter, counter + (titles.size() > (minimizedAbove ? 2 : 1) ? 1 : 0));
}

void Test_menus::closingRemovesEntry()
{
    Window1 *a = m_app->createNewWindow();
    m_app->createNewWindow();
    Window1 *c = m_app->createNewWindow();
    WindowRes *result = m_app->MakeResWindow(QStringLiteral("x"), QStringLiteral("[head] x"));
    m_app->closeThisWindow(result); // no entry: nothing happens
    QVERIFY(result->isVisible());
    // The result window is not listed, so only the three font windows count.
    QCOMPARE(entries().size(), 3);
    a->close();
    // The remaining windows keep their numbers; titles are not renumbered after a close.
    QCOMPARE(entries(), QStringList({"Untitled 2", "Untitled 3"}));
    c->close();
    QCOMPARE(entries(), QStringList({"Untitled 2"}));
}

// The Open Recent menu as it opens: one text per item, "-" for the separator, "(off)" after a
// disabled item.
QStringList Test_menus::recentMenu() const
{
    // The Open Recent submenu has its own object name and is found like a top-level menu.
    QMenu *menu = m_app->menus().menu(QStringLiteral("FileOpenRecent"));
    // The submenu is rebuilt from the recent list only when it opens.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text())
                     + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
    return texts;
}

void Test_menus::openPanelOpensEachChosenFont()
{
    activate(m_app->createNewWindow());
    // Each queued list answers one showing of the open panel.
    m_app.dialogs().openAnswers << QStringList{font(QStringLiteral("A.otf")), font(QStringLiteral("notes.txt")),
                                               font(QStringLiteral("B.ttf"))};
    item("FileOpen")->trigger();
    // One entry in openFolders means the panel was shown exactly once.
    QCOMPARE(m_app.dialogs().openFolders.size(), 1);
    // The empty window takes the first font, the next gets a window of its own, text is ignored.
    QCOMPARE(entries(), QStringList({"A", "B"}));
    // Two windows in all: the one made before the panel, now holding A, and one more for B.
    QCOMPARE(m_app->windowCounter, 2);
    // Nothing is left in the queue, so this second showing counts as a cancel.
    item("FileOpen")->trigger(); // cancelled: nothing opens
    QCOMPARE(entries(), QStringList({"A", "B"}));
    QVERIFY(m_app.dialogs().alerts.isEmpty());
}

void Test_menus::openPanelStartsWhereTheLastFontWas()
{
    const QString home = QDir::homePath();
    // With no fonts folder yet and nothing opened, the panel starts in the home folder.
    item("FileOpen")->trigger();
    const QString fonts = m_data.filePath(QStringLiteral("fonts"));
    QVERIFY(QDir().mkpath(fonts));
    // Once the user's fonts folder exists under XDG_DATA_HOME, the panel starts there.
    item("FileOpen")->trigger();
    QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
    // The sub folder must exist before font() can write into it.
    m_app->openDocument(font(QStringLiteral("sub/A.otf")));
    // After a font has been opened, the panel starts in that font's folder.
    item("FileOpen")->trigger();
    QCOMPARE(m_app.dialogs().openFolders, QStringList({home, fonts, m_dir.filePath(QStringLiteral("sub"))}));
    // Removed so later tests, which share m_data, start again without a fonts folder.
    QDir(fonts).removeRecursively();
}

void Test_menus::ctrlOAsksForFonts()
{
    // The shortcut is the platform's standard Open key sequence, not a hard-coded key.
    QCOMPARE(item("FileOpen")->shortcut(), QKeySequence(QKeySequence::Open));
    Window1 *window = m_app->createNewWindow();
    activate(window);
    m_app.dialogs().openAnswers << QStringList{font(QStringLiteral("Keyed.otf"))};
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_app.dialogs().openFolders.size(), 1);
    QCOMPARE(entries(), QStringList({"Keyed"}));
}

void Test_menus::everyWayOfOpeningIsRemembered()
{
    m_app->openDocument(font(QStringLiteral("Launched.otf"))); // a launch or a hand-off
    Window1 *window = m_app->createNewWindow();
    window->DropObject({QUrl::fromLocalFile(font(QStringLiteral("Dropped.ttf")))});
    m_app.dialogs().openAnswers << QStringList{font(QStringLiteral("Chosen.ttc"))};
    item("FileOpen")->trigger();
    m_app->openDocument(font(QStringLiteral("notes.txt"))); // not a font: not remembered
    // The list runs newest first, the text file is absent, and a drop is recorded just like a
    // launch or the panel.
    QCOMPARE(RecentFiles().files(), QStringList({m_dir.filePath(QStringLiteral("Chosen.ttc")),
                                                 m_dir.filePath(QStringLiteral("Dropped.ttf")),
                                                 m_dir.filePath(QStringLiteral("Launched.otf"))}));
}

void Test_menus::openRecentListsExistingFontsNewestFirst()
{
    // With an empty list only Clear Menu remains, disabled, with no separator.
    QCOMPARE(recentMenu(), QStringList({"Clear Menu (off)"}));
    for (const char *name : {"A.otf", "B.otf", "C.otf"})
        m_app->openDocument(font(QString::fromLatin1(name)));
    QCOMPARE(recentMenu(), QStringList({"C.otf", "B.otf", "A.otf", "-", "Clear Menu"}));
    QFile::remove(m_dir.filePath(QStringLiteral("B.otf")));
    // A file missing from disk is left out when the menu is built, though it is not removed from
    // the list.
    QCOMPARE(recentMenu(), QStringList({"C.otf", "A.otf", "-", "Clear Menu"}));
}

void Test_menus::openRecentEntryOpensItsFont()
{
    m_app->openDocument(font(QStringLiteral("A.otf")));
    // Closes the document windows; an empty window is then made and activated to receive the font.
    m_app->deleteDocumentWindows();
    activate(m_app->createNewWindow());
    // Builds the submenu so that its first action is the entry for A.
    recentMenu();
    m_app->menus().menu(QStringLiteral("FileOpenRecent"))->actions().first()->trigger();
    QCOMPARE(entries(), QStringList({"A"})); // into the empty window, as any opened file
    QCOMPARE(m_app->frontmostWindow1()->fontFile(), m_dir.filePath(QStringLiteral("A.otf")));
}

void Test_menus::clearMenuForgetsEverything()
{
    m_app->openDocument(font(QStringLiteral("A.otf")));
    // One font, the separator and Clear Menu.
    QCOMPARE(recentMenu().size(), 3);
    item("FileOpenRecentClear")->trigger();
    // The stored list is emptied, not just the menu.
    QVERIFY(RecentFiles().files().isEmpty());
    QCOMPARE(recentMenu(), QStringList({"Clear Menu (off)"}));
}

void Test_menus::manyFontsAskFirst_data()
{
    QTest::addColumn<int>("fonts");
    // Non-font files are passed along with the fonts but do not count toward the threshold.
    QTest::addColumn<int>("others");    // files that are no fonts, given with them
    // Queued answers to the confirmation; an empty list means no answer is ever needed.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("windows");   // font windows in the end
    // 50 fonts open without a question; 51 is the first count that asks, and declining leaves a
    // single empty window.
    QTest::newRow("50 fonts: no question") << 50 << 0 << QList<bool>{} << false << 50;
    QTest::newRow("50 fonts among 70 files: no question") << 50 << 20 << QList<bool>{} << false << 50;
    QTest::newRow("51 fonts, declined: an empty window") << 51 << 0 << QList<bool>{false} << true << 1;
    QTest::newRow("51 fonts, all opened") << 51 << 0 << QList<bool>{true} << true << 51;
}

// A launch (or a hand-off) of many fonts asks before it opens a window for each.
void Test_menus::manyFontsAskFirst()
{
    QFETCH(int, fonts);
    QFETCH(int, others);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, asked);
    QFETCH(int, windows);
    QStringList paths;
    for (int i = 0; i < fonts; ++i)
        paths << font(QStringLiteral("F%1.otf").arg(i));
    for (int i = 0; i < others; ++i)
        paths << font(QStringLiteral("notes%1.txt").arg(i));
    m_app.dialogs().confirmAnswers = answers;

    m_app->openLaunchFiles(paths);

    // Each confirmation is recorded as "title|text|button"; for 51 fonts the title reads "Open 51
    // fonts?".
    QCOMPARE(m_app.dialogs().confirmations,
             asked ? QStringList{QStringLiteral("Open %1 fonts?|Each font opens in a window of its own.|Open All").arg(fonts)}
                   : QStringList());
    // Windows open in batches, so the test waits for the count to be reached.
    QTRY_COMPARE(entries().size(), windows);
    // Waits a little longer and counts again to show that no window arrives late.
    QTest::qWait(50);
    QCOMPARE(entries().size(), windows);
}

// Many fonts open a batch at a time: between batches the event loop runs, so windows paint
// and the program answers while the rest open.
void Test_menus::manyFontsOpenInBatches()
{
    QStringList paths;
    for (int i = 0; i < 30; ++i)
        paths << font(QStringLiteral("F%1.otf").arg(i));
    m_app->openLaunchFiles(paths);
    // Read right after openLaunchFiles returns: only the first batch exists at that point.
    const int first = int(entries().size());
    // With 30 fonts, some but not all windows must already be open, so the count lies between 1
    // and 29.
    QVERIFY2(first > 0 && first < 30, qPrintable(QString::number(first)));
    QTRY_COMPARE(entries().size(), 30);
    // Batches keep the given order: F0 comes first and F29 last.
    QCOMPARE(entries().first(), QStringLiteral("F0"));
    QCOMPARE(entries().last(), QStringLiteral("F29"));
}

// Opening a window touches no other entry of the Window menu: titles and marks are brought up to
// date once, when the menu opens.
void Test_menus::openingLeavesOtherEntriesAlone()
{
    Window1 *first = m_app->createNewWindow(font(QStringLiteral("First.otf")));
    activate(first);
    QMenu *menu = m_app->menus().menu(QStringLiteral("WindowMenu"));
    // The first window entry sits just past the fixed items.
    auto *entry = qobject_cast<WindowMenuItem *>(menu->actions().at(m_app->windowMenuDefaultUbound + 1));
    QVERIFY(entry);
    // Counts every change signal the first entry emits while more windows open.
    QSignalSpy changed(entry, &QAction::changed);
    for (int i = 0; i < 20; ++i)
        m_app->createNewWindow(font(QStringLiteral("F%1.otf").arg(i)));
    // Twenty more windows, yet the first entry never changed.
    QCOMPARE(changed.count(), 0);
    // When the menu opens, all 21 entries are present: First and the twenty new windows.
    QCOMPARE(marks().size(), 21);
    QCOMPARE(entries().first(), QStringLiteral("First"));
}

// A result window in front does not hide the font window it came from: a file opened now still
// goes into that window when it is empty.
void Test_menus::fontWindowBehindAResultStillCounts()
{
    m_app->createNewWindow(font(QStringLiteral("Other.otf")));
    Window1 *empty = m_app->createNewWindow();
    activate(empty);
    activate(m_app->MakeResWindow(QStringLiteral("x"), QStringLiteral("[head] x")));
    // The front window for opening purposes is still the empty font window, even with the result
    // window above it.
    QCOMPARE(m_app->frontmostWindow1(), empty);
    m_app->openDocument(font(QStringLiteral("Opened.otf")));
    // The empty window took the file, so no third window was made.
    QCOMPARE(entries(), QStringList({"Other", "Opened"}));
}

void Test_menus::handEditedRecentListShowsTen()
{
    QStringList list;
    // 2000 paths cycling through 30 names (i % 30) make a long list full of repeats.
    for (int i = 0; i < 2000; ++i)
        list << font(QStringLiteral("F%1.otf").arg(i % 30));
    // Written straight into the settings key that RecentFiles reads, as if the list had been
    // edited by hand.
    QSettings(QStringLiteral("fontlens"), QStringLiteral("fontlens")).setValue(QStringLiteral("RecentFiles"), list);
    const QStringList shown = recentMenu();
    // However long or repetitive the stored list is, the menu shows RecentFiles::kLimit fonts plus
    // the separator and Clear Menu.
    QCOMPARE(shown.size(), RecentFiles::kLimit + 2); // ten fonts, the separator, Clear Menu
    QCOMPARE(shown.last(), QStringLiteral("Clear Menu"));
}

// A font whose name is no valid UTF-8 opens through a stand-in of this run; Open Recent keeps
// the file's own name, not the stand-in's, which goes at quit and may name another file later.
void Test_menus::recentNameThatIsNotUtf8()
{
    // The path is built as raw bytes because a QString cannot carry a name that is not valid
    // UTF-8.
    const QByteArray name = QFile::encodeName(m_dir.path()) + "/Caf\xff.otf";
    FILE *file = fopen(name.constData(), "w");
    QVERIFY(file);
    fputs("the font", file);
    fclose(file);
    // Deletes the file when the function leaves, including an early return from a failed QVERIFY.
    const struct Unlink {
        QByteArray name;
        ~Unlink() { ::unlink(name.constData()); }
    } unlink{name};
    // NativePath::openable gives a path, as a QString, that the app can open for these raw bytes.
    const QString standIn = NativePath::openable(name);
    QVERIFY(!standIn.isEmpty());
    m_app->openDocument(standIn);
    QCOMPARE(RecentFiles().files().size(), 1);
    // The recorded entry does not lie in the folder of that returned path.
    QVERIFY(!RecentFiles().files().first().contains(QFileInfo(standIn).absolutePath()));

    // The stand-in's place now holds another file: the menu still leads to the font.
    QVERIFY(QFile::remove(standIn));
    QFile impostor(standIn);
    QVERIFY(impostor.open(QIODevice::WriteOnly) && impostor.write("another file") > 0);
    impostor.close();
    // Closes the document windows; a new empty window then receives the reopened font.
    m_app->deleteDocumentWindows();
    activate(m_app->createNewWindow());
    QCOMPARE(recentMenu().size(), 3);
    m_app->menus().menu(QStringLiteral("FileOpenRecent"))->actions().first()->trigger();
    QFile opened(m_app->frontmostWindow1()->fontFile());
    QVERIFY(opened.open(QIODevice::ReadOnly));
    // The content read back is the font's own, so the entry led to the file with the non-UTF-8
    // name.
    QCOMPARE(opened.readAll(), QByteArray("the font"));
}

// Creates the QApplication the widgets need and runs every private slot as a test; the moc include
// is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(Test_menus)
#include "tst_menus.moc"
