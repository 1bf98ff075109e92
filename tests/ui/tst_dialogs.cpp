// The desktop's dialogs: the window each belongs to, and the folder the save panel opens in and
// how that follows the user's saves.
#include "app/app.h"
#include "ui/dialogs.h"
#include "fontwindow/window1.h"
#include "support/appfixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QtTest>

class Test_dialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savePanelFolder();
    void dialogsBelongToTheWindowThatAsks();
    void saveFolderFor_data();
    void saveFolderFor();

private:
    QString font(const QString &folder, const QString &name);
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

QString Test_dialogs::save(WidgetDialogs &dialogs, const QString &answer, QString *shownFolder)
{
    QTimer::singleShot(0, [&] {
        auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!panel)
            return;
        *shownFolder = panel->directory().absolutePath();
        if (answer.isEmpty()) {
            panel->reject();
            return;
        }
        panel->selectFile(answer);
        QMetaObject::invokeMethod(panel, "accept");
    });
    return dialogs.savePanel(QStringLiteral("[head] Name.txt"));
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

    // Nobody asks in particular: the active window.
    answer();
    dialogs.alert(QStringLiteral("Error"), QStringLiteral("Error Code: 1"), QStringLiteral("OK"));
    QCOMPARE(parent, b);

    // The window whose run ended asks, though another one is active.
    {
        const General::AskingWindow asking(a);
        answer();
        dialogs.alert(QStringLiteral("Error"), QStringLiteral("Error Code: 1"), QStringLiteral("OK"));
        QCOMPARE(parent, a);
        answer();
        dialogs.message(QStringLiteral("Note"));
        QCOMPARE(parent, a);
        answer();
        dialogs.savePanel(QStringLiteral("[head] A.txt"));
        QCOMPARE(parent, a);
        answer();
        dialogs.openPanel(m_dir.path());
        QCOMPARE(parent, a);
        // A part of the window asks: the window.
        const General::AskingWindow inner(a->centralWidget());
        answer();
        dialogs.alert(QStringLiteral("Error"), QString(), QStringLiteral("OK"));
        QCOMPARE(parent, a);
    }

    // Once that window has gone, the active one again.
    {
        const General::AskingWindow asking(a);
        delete a;
        answer();
        dialogs.alert(QStringLiteral("Error"), QString(), QStringLiteral("OK"));
        QCOMPARE(parent, b);
    }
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
