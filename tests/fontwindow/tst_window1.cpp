/*
 * Exercises the font window as a document: its titles and the numbering of untitled windows, what
 * a single font, a collection or an unusable file shows, drops, opening and launching files
 * through the application, the busy state while a tool runs, and the program's end with its last
 * window. Every test function starts the application afresh in init, with its tools written before
 * any window exists, and stops it in cleanup. font() writes files or folders into one temporary
 * folder, and popupRows() flattens the member popup into comparable strings. Most steps are
 * followed by waitForRuns(), so the checks see the state after any runs the step began.
 */
#include "app/app.h"
#include "fontwindow/window1.h"
#include "output/windowres.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"
#include "tools/afdko.h"
#include "tools/shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTabWidget>
#include <QtTest>

class Test_window1 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newWindowLayout();
    void untitledNumbering();
    void singleFont();
    void collection();
    void collectionWithoutDirectory();
    void drops_data();
    void drops();
    void dropEventFromTheFileManager();
    void buttonsNeedAFont();
    void missingFontFile();
    void openDocumentFilters_data();
    void openDocumentFilters();
    void launchFiles_data();
    void launchFiles();
    void windowsStayAliveWhileAToolRuns();
    void closingTheLastWindowEndsTheProgram();

private:
    QString font(const QString &name);
    QStringList popupRows(Window1 *w) const;

    QTemporaryDir m_dir;
    AppFixture m_app;
};

void Test_window1::init()
{
    QVERIFY(m_app.start());
    m_app.tools().writeCollectionSpot();
    m_app.tools().writePrinting(QStringLiteral("tx"), QStringLiteral("tx\n"));
}

void Test_window1::cleanup()
{
    QVERIFY(m_app.stop());
}

QString Test_window1::font(const QString &name)
{
    // A name ending in '/' makes a folder of that name instead of a file; this is how the drop,
    // open and launch tests get a folder named like a font.
    const QString path = m_dir.filePath(name);
    if (name.endsWith(QLatin1Char('/'))) {
        QDir().mkpath(path);
        return path;
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("font");
    return path;
}

QStringList Test_window1::popupRows(Window1 *w) const
{
    // Each row reads "text=data", with the item's string list joined by '#'. For example, "Alpha
    // Sans=0xc#0" is a member with offset 0xc at index 0.
    QStringList rows;
    for (int i = 0; i < w->memberPopup()->count(); ++i)
        rows << w->memberPopup()->itemText(i) + QLatin1Char('=') + w->memberPopup()->itemData(i).toStringList().join(QLatin1Char('#'));
    return rows;
}

void Test_window1::newWindowLayout()
{
    // A window made without a file: fixed 396 by 205, with no maximize button, not resizable, and
    // the prompt in a 15-pixel font. The icon is empty, the popup is parked at -100, the check box
    // is ticked, and five pages are shown with Meta current.
    Window1 *w = m_app->createNewWindow();
    waitForRuns();
    QCOMPARE(w->windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(w->centralWidget()->size(), QSize(396, 205));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!w->isResizable());
    auto *label = w->findChild<QLabel *>(QStringLiteral("LabelFontName"));
    QCOMPARE(label->text(), QStringLiteral("Drop Font File"));
    QCOMPARE(label->font().pixelSize(), 15);
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("CanvasFontFile"))->pixmap().isNull());
    QCOMPARE(w->popupTop(), -100);
    QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("CheckBox2PDF"))->isChecked());
    QCOMPARE(w->findChild<QCheckBox *>(QStringLiteral("CheckBox2PDF"))->text(),
             QStringLiteral("Convert PS file to PDF"));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("TabPanel1"));
    QCOMPARE(tabs->currentIndex(), 0);
    QStringList tabTexts;
    for (int i = 0; i < tabs->count(); ++i)
        tabTexts << tabs->tabText(i);
    QCOMPARE(tabTexts, QStringList({"Meta", "Horizontal", "Vertical", "Other", "Proof"}));
}

void Test_window1::untitledNumbering()
{
    // The first window holds a font and is titled by it, yet it uses up a number: the next empty
    // window is "Untitled 2".
    Window1 *first = m_app->createNewWindow(font(QStringLiteral("Sample.otf")));
    waitForRuns();
    QCOMPARE(first->windowTitle(), QStringLiteral("Sample"));
    QCOMPARE(m_app->createNewWindow()->windowTitle(), QStringLiteral("Untitled 2"));
    waitForRuns();
    Window1 *third = m_app->createNewWindow();
    waitForRuns();
    QCOMPARE(third->windowTitle(), QStringLiteral("Untitled 3"));
    first->close();
    third->close();
    // Pending deferred deletions are carried out now, so windows deleted later on close are gone
    // before the next document is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app->newDocument();
    // Closing windows 1 and 3 frees no numbers: the next one is 4, not the lowest free number.
    QCOMPARE(m_app->frontmostWindow1()->windowTitle(), QStringLiteral("Untitled 4"));
}

void Test_window1::singleFont()
{
    // The title drops only the last suffix. The label keeps the full file name and moves right of
    // the icon.
    Window1 *w = m_app->createNewWindow(font(QStringLiteral("Font.Regular.otf")));
    waitForRuns();
    QCOMPARE(w->windowTitle(), QStringLiteral("Font.Regular"));
    auto *label = w->findChild<QLabel *>(QStringLiteral("LabelFontName"));
    QCOMPARE(label->text(), QStringLiteral("Font.Regular.otf"));
    QCOMPARE(label->geometry(), QRect(72, 14, 305, 46));
    QVERIFY(!w->findChild<QLabel *>(QStringLiteral("CanvasFontFile"))->pixmap().isNull());
    QCOMPARE(w->popupTop(), -100);
    QVERIFY(!w->target().isMember);
    QVERIFY(w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs"))->isEnabled());
}

void Test_window1::collection()
{
    // A collection shows the popup at 38 with its members and selects the first. The label wraps,
    // All Glyphs is disabled, and the target is the first member at offset 0xc.
    Window1 *w = m_app->createNewWindow(font(QStringLiteral("ab.ttc")));
    waitForRuns();
    QCOMPARE(w->popupTop(), 38);
    QCOMPARE(popupRows(w), QStringList({"Alpha Sans=0xc#0", "Beta Sans=0xa0f#1"}));
    QCOMPARE(w->memberPopup()->currentIndex(), 0);
    QVERIFY(w->findChild<QLabel *>(QStringLiteral("LabelFontName"))->wordWrap());
    QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs"))->isEnabled());
    const FontTarget target = w->target();
    QVERIFY(target.isMember);
    QCOMPARE(target.member.offset, QStringLiteral("0xc"));
    QCOMPARE(target.name(), QStringLiteral("Alpha Sans"));
    QVERIFY(m_app.dialogs().alerts.isEmpty());
}

void Test_window1::collectionWithoutDirectory()
{
    // Here spot prints nothing and exits with status 1. The .ttc then opens as a single font:
    // titled by its name, with the popup parked, All Glyphs enabled and no alert.
    m_app.tools().writePrinting(QStringLiteral("spot"), QString(), 1);
    Window1 *w = m_app->createNewWindow(font(QStringLiteral("single.ttc")));
    waitForRuns();
    QCOMPARE(w->windowTitle(), QStringLiteral("single"));
    QCOMPARE(w->popupTop(), -100);
    QVERIFY(w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs"))->isEnabled());
    QVERIFY(m_app.dialogs().alerts.isEmpty());
}

void Test_window1::drops_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");

    // before is the file the window starts with (empty for none), and dropped lists what is
    // dropped. The other columns are the expected label, title and popup rows afterwards.
    QTest::newRow("text file empties a font window, title kept")
        << "Old.otf" << QStringList{"notes.txt"} << "Drop Font File" << "Old" << QStringList{};
    QTest::newRow("only the first of several files counts")
        << "" << QStringList{"First.ttf", "Second.otf"} << "First.ttf" << "First" << QStringList{};
    QTest::newRow("a folder named like a font is ignored")
        << "Old.otf" << QStringList{"Folder.otf/"} << "Drop Font File" << "Old" << QStringList{};
    QTest::newRow("suffix in capitals is a font")
        << "" << QStringList{"LOUD.OTF"} << "LOUD.OTF" << "LOUD" << QStringList{};
    QTest::newRow("a collection replaces another's rows")
        << "ab.ttc" << QStringList{"other.ttc"} << "other.ttc" << "other"
        << QStringList{"Gamma Serif=0x1b2#0"};
    QTest::newRow("a font after a collection parks the popup")
        << "ab.ttc" << QStringList{"Plain.otf"} << "Plain.otf" << "Plain" << QStringList{};
    QTest::newRow("a drag without a file empties the window")
        << "Old.otf" << QStringList{"https://example.invalid/x.otf"} << "Drop Font File" << "Old"
        << QStringList{};
}

void Test_window1::drops()
{
    QFETCH(QString, before);
    QFETCH(QStringList, dropped);
    QFETCH(QString, label);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);
    Window1 *w = m_app->createNewWindow(before.isEmpty() ? QString() : font(before));
    waitForRuns();
    QList<QUrl> urls;
    for (const QString &name : dropped)
        urls << (name.startsWith(QLatin1String("https:")) ? QUrl(name) : QUrl::fromLocalFile(font(name)));
    w->DropObject(urls);
    waitForRuns();
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LabelFontName"))->text(), label);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(popupRows(w), rows);
    // The popup comes into the window only while member rows exist.
    QCOMPARE(w->popupTop(), rows.isEmpty() ? -100 : 38);
    const bool shown = label != QLatin1String("Drop Font File");
    // All Glyphs is enabled only for a shown font that is not a collection.
    QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs"))->isEnabled(),
             shown && rows.isEmpty());
    QCOMPARE(w->hasFontFile(), shown);
    // An emptied window keeps nothing of the old font: no icon, the prompt across the top.
    auto *nameLabel = w->findChild<QLabel *>(QStringLiteral("LabelFontName"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("CanvasFontFile"))->pixmap().isNull(), !shown);
    // An emptied window puts the prompt back across the full 357 pixels from x 20. A shown font's
    // name starts at 72, after the icon.
    QCOMPARE(nameLabel->geometry(), shown ? QRect(72, 14, 305, 46) : QRect(20, 14, 357, 46));
    QCOMPARE(nameLabel->wordWrap(), !rows.isEmpty());
    QVERIFY(m_app.dialogs().alerts.isEmpty());
}

void Test_window1::dropEventFromTheFileManager()
{
    Window1 *w = m_app->createNewWindow();
    waitForRuns();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(font(QStringLiteral("Dropped.ttf")))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Real drag-enter and drop events are sent here, rather than a call to DropObject, so the
    // window's event handling is what gets tested.
    QCoreApplication::sendEvent(w, &enter);
    waitForRuns();
    // The enter event must be accepted, since a drop follows only an accepted enter.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &drop);
    waitForRuns();
    QCOMPARE(w->windowTitle(), QStringLiteral("Dropped"));
    // The newest entry of the window menu carries the window's new title.
    QCOMPARE(m_app->menus().menu(QStringLiteral("WindowMenu"))->actions().last()->text(),
             QStringLiteral("Dropped"));
}

void Test_window1::missingFontFile()
{
    Window1 *empty = m_app->createNewWindow();
    waitForRuns();
    // With no font at all, IsNotFontExists() is true and raises no alert.
    QVERIFY(empty->IsNotFontExists());
    QVERIFY(m_app.dialogs().alerts.isEmpty());

    const QString path = font(QStringLiteral("Gone.otf"));
    Window1 *w = m_app->createNewWindow(path);
    waitForRuns();
    QVERIFY(!w->IsNotFontExists());
    QFile::remove(path);
    w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();
    waitForRuns();
    QCOMPARE(m_app.dialogs().alerts, QStringList{"There is no font file.||OK"});
    // The window keeps its look and asks again next time.
    QCOMPARE(w->windowTitle(), QStringLiteral("Gone"));
    // The check alerts each time it finds the file gone: the button's click gave the first alert,
    // and this call adds a second.
    QVERIFY(w->IsNotFontExists());
    QCOMPARE(m_app.dialogs().alerts.size(), 2);
}

void Test_window1::openDocumentFilters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::newRow("otf") << "A.otf" << true;
    QTest::newRow("ttf in capitals") << "B.TTF" << true;
    QTest::newRow("text file") << "notes.txt" << false;
    QTest::newRow("folder named like a font") << "Dir.ttf/" << false;
    // The "missing:" prefix marks a path inside m_dir that is never written.
    QTest::newRow("missing file") << "missing:Gone.otf" << false;
}

void Test_window1::openDocumentFilters()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    // mid(8) strips the eight characters of "missing:", which leaves the name of a file that does
    // not exist.
    m_app->openDocument(name.startsWith(QLatin1String("missing:")) ? m_dir.filePath(name.mid(8))
                                                                    : font(name));
    Window1 *front = m_app->frontmostWindow1();
    QCOMPARE(front != nullptr, opens);
    // The window count is 1 only when the open made a window, and stays 0 for any file it refuses.
    QCOMPARE(m_app->windowCounter, opens ? 1 : 0);
}

void Test_window1::launchFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("windows"); // the font windows' titles afterwards

    QTest::newRow("no files") << QStringList() << QStringList{"Untitled"};
    QTest::newRow("one font") << QStringList{"A.otf"} << QStringList{"A"};
    QTest::newRow("two fonts") << QStringList{"A.otf", "B.ttc"} << QStringList{"A", "B"};
    QTest::newRow("no font among them") << QStringList{"notes.txt", "Dir.ttf/"} << QStringList{"Untitled"};
    // When none of the files is a font, one empty window opens; the files that are not fonts are
    // skipped without a window.
    QTest::newRow("a font among others") << QStringList{"notes.txt", "A.otf"} << QStringList{"A"};
}

// What a launch does with the files it is given: a window per font, else one empty window.
void Test_window1::launchFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, windows);
    QStringList paths;
    for (const QString &file : files)
        paths << font(file);
    m_app->openLaunchFiles(paths);
    waitForRuns();
    QStringList titles;
    // Only visible font windows are counted. The titles are sorted because topLevelWidgets()
    // returns the windows in no fixed order.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<Window1 *>(w) && w->isVisible())
            titles << w->windowTitle();
    }
    titles.sort();
    QCOMPARE(titles, windows);
}

void Test_window1::windowsStayAliveWhileAToolRuns()
{
    // This spot takes a second before it answers, so the window can be checked while the tool is
    // still running.
    m_app.tools().write(QStringLiteral("spot"), QStringLiteral("sleep 1; echo done"));
    Window1 *w = m_app->createNewWindow(font(QStringLiteral("Slow.otf")));
    waitForRuns();
    // The QPointer becomes null if the window is deleted while the tool runs. The check after the
    // wait requires it to survive.
    QPointer<Window1> guard(w);
    w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();
    // The click has returned while the tool runs: the window shows that it is busy, with a
    // busy cursor of its own (no program-wide one), and refuses a drop that would pull its
    // font away.
    QVERIFY(w->isBusy());
    QCOMPARE(w->cursor().shape(), Qt::BusyCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(font(QStringLiteral("Other.otf")))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QVERIFY(!enter.isAccepted());
    // Once the run has ended, the window is no longer busy, one result window exists and the arrow
    // cursor is back.
    QVERIFY(waitForRuns());
    QVERIFY(guard);
    QVERIFY(!w->isBusy());
    QCOMPARE(resultWindows().size(), 1);
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
}

void Test_window1::buttonsNeedAFont()
{
    // Collects the captions of the enabled push buttons anywhere in the window.
    auto enabledButtons = [](Window1 *w) {
        QStringList names;
        for (QPushButton *button : w->findChildren<QPushButton *>()) {
            if (button->isEnabled())
                names << button->text();
        }
        return names;
    };
    Window1 *w = m_app->createNewWindow();
    waitForRuns();
    QCOMPARE(enabledButtons(w), QStringList());
    // The check box stays enabled even while every push button waits for a font.
    QVERIFY(w->findChild<QCheckBox *>()->isEnabled());
    w->setFontFile(font(QStringLiteral("A.otf")));
    waitForRuns();
    QCOMPARE(enabledButtons(w).size(), 18); // 13 reports, cmap, 4 proofs
    for (const char *caption : {"head", "cmap", "All Glyphs", "VORG"})
        QVERIFY(enabledButtons(w).contains(QLatin1String(caption)));
    // Dropping a text file empties the window, and every push button is disabled again.
    w->DropObject({QUrl::fromLocalFile(font(QStringLiteral("notes.txt")))});
    waitForRuns();
    QCOMPARE(enabledButtons(w), QStringList());
}

void Test_window1::closingTheLastWindowEndsTheProgram()
{
    // Without a window there is no menu bar to quit from: the last window closed ends the run.
    Window1 *empty = m_app->createNewWindow();
    waitForRuns();
    Window1 *shown = m_app->createNewWindow(font(QStringLiteral("Kept.otf")));
    waitForRuns();
    // A result window opened in between must not end the program when it closes, because a font
    // window is still open then.
    WindowRes *result = m_app->MakeResWindow(QStringLiteral("text"), QStringLiteral("[head] Kept"));
    QStringList steps;
    // The timers fire inside exec() after 0, 50 and 100 ms, closing the empty font window, then
    // the result window, then the last font window.
    QTimer::singleShot(0, [&] { steps << "font window"; empty->close(); });
    QTimer::singleShot(50, [&] { steps << "result window"; result->close(); });
    QTimer::singleShot(100, [&] { steps << "last window"; shown->close(); });
    // If closing the last window does not end the loop, this timer ends it after 5 seconds with
    // 99. exec() must instead return 0, and the steps list shows which closes happened before the
    // end.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(steps, QStringList({"font window", "result window", "last window"}));
}

QTEST_MAIN(Test_window1)
#include "tst_window1.moc"
