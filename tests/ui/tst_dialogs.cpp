// The desktop's dialogs: the window each belongs to, and the folder the save panel opens in and
// how that follows the user's saves.
#include "app/app.h"
#include "ui/dialogs.h"
#include "fontwindow/window1.h"
#include "support/appfixture.h"
#include "support/resultwindows.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class Test_dialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savePanelFolder();
    void dialogsBelongToTheWindowThatAsks();
    void otherWindowsStayUsable();
    void goneWithItsWindow();
    void saveFolderFor_data();
    void saveFolderFor();

private:
    QString font(const QString &folder, const QString &name);
    Window1 *shownWindow(const QString &name);
    // Opens the save panel and answers it: `answer` in the shown folder, or cancel when empty.
    QString save(WidgetDialogs &dialogs, const QString &answer, QString *shownFolder);

    QTemporaryDir m_dir;
    AppFixture m_app;
};

void Test_dialogs::init()
{
    QVERIFY(m_app.start());
    m_app.tools().writePrinting(QStringLiteral("spot"), QStringLiteral("report\n"));
    m_app.tools().writePrinting(QStringLiteral("tx"), QStringLiteral("tx\n"));
}

void Test_dialogs::cleanup()
{
    QVERIFY(m_app.stop());
}

QString Test_dialogs::font(const QString &folder, const QString &name)
{
    QDir().mkpath(m_dir.filePath(folder));
    QFile file(m_dir.filePath(folder + QLatin1Char('/') + name));
    file.open(QIODevice::WriteOnly);
    file.write("font");
    return file.fileName();
}

Window1 *Test_dialogs::shownWindow(const QString &name)
{
    Window1 *window = m_app->createNewWindow(font(QStringLiteral("fonts"), name));
    window->show();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

QString Test_dialogs::save(WidgetDialogs &dialogs, const QString &answer, QString *shownFolder)
{
    bool answered = false;
    QString chosen;
    dialogs.savePanel(QStringLiteral("[head] Name.txt"), [&](const QString &path) {
        answered = true;
        chosen = path;
    });
    // The panel is up and the call has returned.
    auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!panel || answered)
        return QStringLiteral("panel missing, or answered before the user did");
    *shownFolder = panel->directory().absolutePath();
    if (answer.isEmpty()) {
        panel->reject();
    } else {
        panel->selectFile(answer);
        QMetaObject::invokeMethod(panel, "accept");
    }
    return QTest::qWaitFor([&] { return answered; }) ? chosen : QStringLiteral("never answered");
}

void Test_dialogs::savePanelFolder()
{
    QDir::setCurrent(QDir::rootPath()); // the working folder must play no part
    WidgetDialogs dialogs;
    QString shown;

    // No font window: the home folder.
    QCOMPARE(save(dialogs, QString(), &shown), QString());
    QCOMPARE(shown, QDir::homePath());

    // The frontmost font window's folder, as long as nothing was saved.
    m_app->createNewWindow(font(QStringLiteral("fonts a"), QStringLiteral("A.otf")));
    QCOMPARE(save(dialogs, QString(), &shown), QString());
    QCOMPARE(shown, m_dir.filePath(QStringLiteral("fonts a")));

    // A save elsewhere: from then on the panel opens there, whichever font is in front.
    QDir().mkpath(m_dir.filePath(QStringLiteral("reports")));
    const QString target = m_dir.filePath(QStringLiteral("reports/[head] A.txt"));
    QCOMPARE(save(dialogs, target, &shown), target);
    m_app->createNewWindow(font(QStringLiteral("fonts b"), QStringLiteral("B.otf")));
    QCOMPARE(save(dialogs, QString(), &shown), QString());
    QCOMPARE(shown, m_dir.filePath(QStringLiteral("reports")));

    // A cancelled panel changes nothing.
    QCOMPARE(save(dialogs, QString(), &shown), QString());
    QCOMPARE(shown, m_dir.filePath(QStringLiteral("reports")));
}

void Test_dialogs::dialogsBelongToTheWindowThatAsks()
{
    WidgetDialogs dialogs;
    Window1 *a = m_app->createNewWindow(font(QStringLiteral("fonts"), QStringLiteral("A.otf")));
    Window1 *b = m_app->createNewWindow(font(QStringLiteral("fonts"), QStringLiteral("B.otf")));
    for (Window1 *window : {a, b}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    b->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b));

    // Each kind of dialog, answered as soon as it shows; the window it was shown over.
    QWidget *parent = nullptr;
    auto answer = [&parent] {
        QTimer::singleShot(0, [&parent] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            parent = dialog->parentWidget();
            QMetaObject::invokeMethod(dialog, "reject");
        });
    };
    // The dialogs return at once; the answer comes with the event loop.
    auto shown = [&parent] { return QTest::qWaitFor([&parent] { return parent != nullptr; }); };

    // Nobody asks in particular: the active window.
    answer();
    dialogs.alert(QStringLiteral("Error"), QStringLiteral("Error Code: 1"), QStringLiteral("OK"));
    QVERIFY(shown());
    QCOMPARE(parent, b);
    parent = nullptr;

    // The window whose run ended asks, though another one is active.
    {
        const General::AskingWindow asking(a);
        answer();
        dialogs.alert(QStringLiteral("Error"), QStringLiteral("Error Code: 1"), QStringLiteral("OK"));
        QVERIFY(shown());
        QCOMPARE(parent, a);
        parent = nullptr;
        answer();
        dialogs.message(QStringLiteral("Note"));
        QVERIFY(shown());
        QCOMPARE(parent, a);
        parent = nullptr;
        answer();
        dialogs.savePanel(QStringLiteral("[head] A.txt"), [](const QString &) {});
        QVERIFY(shown());
        QCOMPARE(parent, a);
        parent = nullptr;
        answer();
        dialogs.openPanel(m_dir.path(), [](const QStringList &) {});
        QVERIFY(shown());
        QCOMPARE(parent, a);
        parent = nullptr;
        // A part of the window asks: the window.
        const General::AskingWindow inner(a->centralWidget());
        answer();
        dialogs.alert(QStringLiteral("Error"), QString(), QStringLiteral("OK"));
        QVERIFY(shown());
        QCOMPARE(parent, a);
        parent = nullptr;
    }

    // Once that window has gone, the active one again.
    {
        const General::AskingWindow asking(a);
        delete a;
        answer();
        dialogs.alert(QStringLiteral("Error"), QString(), QStringLiteral("OK"));
        QVERIFY(shown());
        QCOMPARE(parent, b);
        parent = nullptr;
    }
}

// A dialog blocks only its own window: a click in another window still starts that window's
// report, and the dialog's question waits meanwhile.
void Test_dialogs::otherWindowsStayUsable()
{
    WidgetDialogs dialogs;
    Window1 *a = shownWindow(QStringLiteral("A.otf"));
    Window1 *b = shownWindow(QStringLiteral("B.otf"));
    QVERIFY(a && b);
    bool answered = false;
    {
        const General::AskingWindow asking(a);
        dialogs.savePanel(QStringLiteral("[head] A.txt"), [&answered](const QString &) { answered = true; });
    }
    auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), a);
    QCOMPARE(panel->windowModality(), Qt::WindowModal);

    auto *head = b->findChild<QPushButton *>(QStringLiteral("PushButton6"));
    QVERIFY(head && head->isVisible());
    QTest::mouseClick(b->windowHandle(), Qt::LeftButton, {}, head->mapTo(b, head->rect().center()));
    QVERIFY(waitForRuns());
    QTRY_COMPARE(resultWindows().size(), 1);
    QCOMPARE(resultWindows().constFirst()->windowTitle(), QStringLiteral("[head] B"));
    QVERIFY(!answered);
    QVERIFY(panel->isVisible());
    panel->reject();
    QTRY_VERIFY(answered);
}

// A question whose window closes before it is answered answers nothing.
void Test_dialogs::goneWithItsWindow()
{
    WidgetDialogs dialogs;
    Window1 *a = shownWindow(QStringLiteral("A.otf"));
    QVERIFY(a);
    int answers = 0;
    {
        const General::AskingWindow asking(a);
        dialogs.confirm(QStringLiteral("Go on?"), QString(), QStringLiteral("Go"), [&answers](bool) { ++answers; });
    }
    QPointer<QWidget> box = QApplication::activeModalWidget();
    QVERIFY(box);
    delete a;
    QVERIFY(!box);
    QTest::qWait(50);
    QCOMPARE(answers, 0);
}

void Test_dialogs::saveFolderFor_data()
{
    QTest::addColumn<QString>("lastSaved");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("expected");
    const QString fonts = QDir::tempPath();
    QTest::newRow("last saved to") << "/srv/reports" << fonts + "/A.otf" << "/srv/reports";
    QTest::newRow("beside the font") << "" << fonts + "/A.otf" << fonts;
    QTest::newRow("not the system's font folder") << "" << dejaVuSans() << "/home/user";
    QTest::newRow("no font") << "" << "" << "/home/user";
}

// Save panels keep their own folder: never the system's font folder a font was opened from.
void Test_dialogs::saveFolderFor()
{
    QFETCH(QString, lastSaved);
    QFETCH(QString, font);
    QFETCH(QString, expected);
    QCOMPARE(WidgetDialogs::saveFolderFor(lastSaved, font, QStringLiteral("/home/user")), expected);
}

QTEST_MAIN(Test_dialogs)
#include "tst_dialogs.moc"
