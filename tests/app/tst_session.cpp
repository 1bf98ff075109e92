// What a new user does first, under whichever window system runs the test: offscreen, X11
// (Xvfb) or Wayland (a headless compositor; tests/session.sh starts them). A report from its
// button, the cmap browser inside its window, an alert tied to its window, a slow run. Under a
// real window system Qt says nothing meanwhile: any warning fails the test.
#include "app/app.h"
#include "fontwindow/window1.h"
#include "output/cmaplist.h"
#include "output/listbox.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"
#include "ui/desktop.h"
#include "ui/dialogs.h"
#include "ui/runprogress.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

class Test_session : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void reportOverItsWindow();
    void cmapBrowserInsideItsWindow();
    void alertOverItsWindow();
    void slowRun();

private:
    // A shown font window on a file the fake tools take for a font.
    Window1 *fontWindow();
    // Clicks `name`, on whichever page of the window's tab panel it is, as a person would.
    void click(Window1 *window, const char *name);

    QTemporaryDir m_dir;
    AppFixture m_app;
    WidgetDialogs m_dialogs;
};

void Test_session::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // In a Wayland session Qt runs on Wayland itself, not through XWayland.
    const QString session = qEnvironmentVariable("XDG_SESSION_TYPE");
    if (session == QLatin1String("wayland"))
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    else if (session == QLatin1String("x11"))
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void Test_session::cleanupTestCase()
{
    General::setDialogs(nullptr);
}

void Test_session::init()
{
    // Offscreen, Qt tells what its stand-in window system cannot do; a real one must be quiet.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY(m_app.start());
    General::setDialogs(&m_dialogs); // the desktop's own alerts, answered below
    m_app.tools().writePrinting(QStringLiteral("spot"), QStringLiteral("[ 0]={Unicode,UTF-16 BMP,Default}\n"));
    m_app.tools().writePrinting(QStringLiteral("tx"), QStringLiteral("tx\n"));
}

void Test_session::cleanup()
{
    QVERIFY(waitForRuns()); // every run ended by itself or by Cancel
    QVERIFY(m_app.stop());
}

Window1 *Test_session::fontWindow()
{
    QFile file(m_dir.filePath(QStringLiteral("Sample.otf")));
    if (!file.open(QIODevice::WriteOnly) || file.write("font") <= 0)
        return nullptr;
    file.close();
    Window1 *window = m_app->createNewWindow(file.fileName());
    window->move(150, 100);
    window->show();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

void Test_session::click(Window1 *window, const char *name)
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY(button);
    auto *tabs = window->findChild<QTabWidget *>();
    for (int i = 0; i < tabs->count() && !button->isVisible(); ++i)
        tabs->setCurrentIndex(i);
    QVERIFY(button->isVisible());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
}

void Test_session::reportOverItsWindow()
{
    Window1 *window = fontWindow();
    QVERIFY(window);
    click(window, "PushButton6"); // "head"
    QVERIFY(waitForRuns());
    QCOMPARE(resultWindows().size(), 1);
    WindowRes *result = resultWindows().constFirst();
    QCOMPARE(result->windowTitle(), QStringLiteral("[head] Sample"));
    QVERIFY(QTest::qWaitForWindowExposed(result));
    // Where a program places its windows, the report opens centred over the window that asked.
    if (Desktop::placesWindows()) {
        const QPoint offset = result->frameGeometry().center() - window->frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    }
}

void Test_session::cmapBrowserInsideItsWindow()
{
    Window1 *window = fontWindow();
    QVERIFY(window);
    click(window, "PushButton2"); // "cmap"
    CmapListWindow *browser = CmapListWindow::current();
    QVERIFY(browser);
    QTRY_COMPARE(browser->list()->count(), 1);
    QVERIFY(!browser->isWindow());
    QCOMPARE(browser->window(), window);
    QVERIFY(browser->isVisible());
    const QWidget *content = window->centralWidget();
    QCOMPARE(browser->mapTo(window, QPoint(0, 0)), content->mapTo(window, QPoint((content->width() - 396) / 2, 0)));

    // Escape, pressed in the font window, closes it.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!CmapListWindow::current());
    QVERIFY(window->isVisible());
}

void Test_session::alertOverItsWindow()
{
    Window1 *window = fontWindow();
    QVERIFY(window);
    m_app.tools().writePrinting(QStringLiteral("spot"), QString(), 3);
    QPointer<QMessageBox> box;
    QWindow *transientParent = nullptr;
    QString text;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        poll.stop();
        transientParent = box->windowHandle()->transientParent();
        text = box->text() + QLatin1Char('|') + box->informativeText();
        box->done(0);
    });
    poll.start(50);
    click(window, "PushButton6");
    QVERIFY(waitForRuns());
    QTRY_VERIFY(!poll.isActive());
    QCOMPARE(text, QStringLiteral("Error|Error Code: 3"));
    // Its window is its parent, which Qt hands to the window system as its transient parent.
    QCOMPARE(transientParent, window->windowHandle());
}

void Test_session::slowRun()
{
    Window1 *window = fontWindow();
    QVERIFY(window);
    // A run that prints a line now and then and would go on for half a minute.
    m_app.tools().write(QStringLiteral("spot"),
                   QStringLiteral("i=0; while [ $i -lt 300 ]; do echo line $i; sleep 0.1; i=$((i+1)); done"));
    click(window, "PushButton6");
    QVERIFY(window->isBusy());
    // Its progress shows over the window, the busy cursor with it; Cancel ends it.
    RunProgress *progress = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((progress = window->findChild<RunProgress *>()) && progress->isVisible(), 20000);
    QVERIFY(window->isBusy());
    QPushButton *cancel = progress->cancelButton();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(window, cancel->rect().center()));
    QVERIFY(waitForRuns());
    QVERIFY(!window->isBusy());
    QVERIFY(window->isVisible());
}

QTEST_MAIN(Test_session)
#include "tst_session.moc"
