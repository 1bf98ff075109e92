// A report shown while its tool still writes: the window opens at the first output and grows,
// the view follows the end unless the user scrolled or selected, Find works on what has
// arrived, Cancel in that window ends the run, a failing tool alerts and then shows what it
// printed, and an empty report says so.
#include "app/app.h"
#include "fontwindow/window1.h"
#include "output/findbar.h"
#include "output/receivingbar.h"
#include "output/textarea.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"

#include <QtTest>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {
// Clicks `widget` as the user does: a press and release sent to its window.
void click(QWidget *widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

QString numbered(int from, int to)
{
    QString text;
    for (int i = from; i <= to; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text;
}
} // namespace

class Test_reportstream : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensAtTheFirstOutput();
    void cancelFromTheReportWindow();
    void failingToolAlertsThenShows();
    void endsEmpty_data();
    void endsEmpty();
    void viewFollowsTheEnd();
    void findAndSaveWhileGrowing();

private:
    // A font window on a fake font whose head button runs the fake spot.
    Window1 *fontWindow();
    // The head report, clicked; the result window once it shows.
    WindowRes *clickHead(Window1 *window);

    QTemporaryDir m_fonts;
    AppFixture m_app;
};

void Test_reportstream::init()
{
    QVERIFY(m_app.start());
}

void Test_reportstream::cleanup()
{
    QVERIFY(m_app.stop());
}

Window1 *Test_reportstream::fontWindow()
{
    const QString font = m_fonts.filePath(QStringLiteral("Sample.otf"));
    QFile file(font);
    file.open(QIODevice::WriteOnly);
    Window1 *window = m_app->createNewWindow(font);
    window->show();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

WindowRes *Test_reportstream::clickHead(Window1 *window)
{
    click(window->findChild<QPushButton *>(QStringLiteral("PushButton6")));
    if (!QTest::qWaitFor([] { return !resultWindows().isEmpty(); }, 20000))
        return nullptr;
    return resultWindows().constFirst();
}

// The first lines show while the tool still runs; the rest follow, and the strip goes at the end.
void Test_reportstream::opensAtTheFirstOutput()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    const QString go = m_app.tools().file(QStringLiteral("go"));
    m_app.tools().write(QStringLiteral("spot"), QStringLiteral("printf '\\n  first line\\n'\n"
                                                               "while [ ! -e '%1' ]; do sleep 0.05; done\n"
                                                               "printf 'second line\\n\\n'\n").arg(go));
    Window1 *window = fontWindow();
    QVERIFY(window);
    WindowRes *report = clickHead(window);
    QVERIFY(report);
    QTRY_VERIFY(report->text().contains(QLatin1String("first line")));
    QVERIFY(window->isBusy());
    QVERIFY(report->isReceiving());
    QVERIFY(report->receivingBar()->isVisible());
    QVERIFY(report->receivingBar()->text().startsWith(QLatin1String("spot -t head Sample.otf")));
    QCOMPARE(report->windowTitle(), QStringLiteral("[head] Sample"));
    QVERIFY(report->hasReport());

    QFile(go).open(QIODevice::WriteOnly);
    QVERIFY(waitForRuns());
    QCOMPARE(report->text(), QStringLiteral("first line\nsecond line")); // trimmed as a finished report
    QVERIFY(!report->isReceiving());
    QVERIFY(!report->receivingBar());
    QCOMPARE(resultWindows().size(), 1);
    QVERIFY(dialogs.alerts.isEmpty());
}

// Cancel under the report ends the tool; what arrived stays, marked incomplete, and can be saved.
void Test_reportstream::cancelFromTheReportWindow()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    m_app.tools().writeHanging(QStringLiteral("spot"), QString(), QStringLiteral("first line\n"));
    Window1 *window = fontWindow();
    WindowRes *report = clickHead(window);
    QVERIFY(report);
    QTRY_VERIFY(report->text().contains(QLatin1String("first line")));
    QVERIFY(QTest::qWaitForWindowExposed(report));
    click(report->receivingBar()->cancelButton());
    QVERIFY(waitForRuns(10000));
    QVERIFY(!window->isBusy());
    QCOMPARE(report->text(), QStringLiteral("first line"));
    QCOMPARE(report->receivingBar()->text(), QStringLiteral("Cancelled: the report is incomplete."));
    QVERIFY(!report->isReceiving());
    QVERIFY(dialogs.alerts.isEmpty());

    QTemporaryDir dir;
    dialogs.answers << dir.filePath(QStringLiteral("partial.txt"));
    report->_FileSave_Action();
    QFile saved(dir.filePath(QStringLiteral("partial.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("first line"));
}

// A failing tool: the alert, then the window with what it printed and its messages.
void Test_reportstream::failingToolAlertsThenShows()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    m_app.tools().write(QStringLiteral("spot"), QStringLiteral("printf 'partial\\n'\necho 'spot: broken table' >&2\nexit 3\n"));
    Window1 *window = fontWindow();
    WindowRes *report = clickHead(window);
    QVERIFY(report);
    QVERIFY(waitForRuns());
    QCOMPARE(dialogs.alerts, QStringList{QStringLiteral("Error|Error Code: 3\n\nspot: broken table|OK")});
    QCOMPARE(report->text(), QStringLiteral("partial"));
    QCOMPARE(report->toolMessages(), QStringLiteral("spot: broken table"));
    QCOMPARE(resultWindows().size(), 1);
}

void Test_reportstream::endsEmpty_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("alert");
    QTest::newRow("nothing printed") << "exit 0" << "";
    QTest::newRow("white space only") << "printf '\\n  \\n\\t\\n'" << "";
    QTest::newRow("failed, nothing printed") << "exit 2" << "Error|Error Code: 2|OK";
}

// A report that ends empty opens a window that says so.
void Test_reportstream::endsEmpty()
{
    QFETCH(QString, script);
    QFETCH(QString, alert);
    RecordingDialogs &dialogs = m_app.dialogs();
    // The alert comes after the window is up, so that it shows in front of it.
    QList<int> windowsAtAlert;
    dialogs.onAlert = [&windowsAtAlert] { windowsAtAlert << int(resultWindows().size()); };
    m_app.tools().write(QStringLiteral("spot"), script);
    WindowRes *report = clickHead(fontWindow());
    QVERIFY(report);
    QVERIFY(waitForRuns());
    QCOMPARE(windowsAtAlert, alert.isEmpty() ? QList<int>() : QList<int>{1});
    QCOMPARE(report->text(), QString());
    QCOMPARE(report->textArea()->placeholderText(), QStringLiteral("The report is empty."));
    QVERIFY(!report->isReceiving());
    QCOMPARE(dialogs.alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
}

// The view keeps the newest text in view until the user scrolls up or selects.
void Test_reportstream::viewFollowsTheEnd()
{
    WindowRes report(QString(), QStringLiteral("[GSUB] Sample"));
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    report.beginReceiving(QStringLiteral("spot -t GSUB=7 Sample.otf"));
    QScrollBar *bar = report.textArea()->verticalScrollBar();
    // New text shows a few times a second: the scroll range grows when it does.
    const auto receive = [&report, bar](int from, int to) {
        const int range = bar->maximum();
        report.receive(numbered(from, to).toUtf8());
        return QTest::qWaitFor([bar, range] { return bar->maximum() > range; });
    };
    report.receive(numbered(1, 1).toUtf8());
    QVERIFY(receive(2, 300));
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(receive(301, 600));
    QCOMPARE(bar->value(), bar->maximum());

    // Scrolled up with the wheel: new text comes below without moving the view.
    QWheelEvent wheel(QPointF(50, 50), report.textArea()->viewport()->mapToGlobal(QPointF(50, 50)), {},
                      QPoint(0, 120 * 10), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(report.textArea()->viewport(), &wheel);
    const int scrolled = bar->value();
    QVERIFY(scrolled < bar->maximum());
    QVERIFY(receive(601, 900));
    QCOMPARE(bar->value(), scrolled);

    // Back at the end it follows again; a selection stops it.
    bar->setValue(bar->maximum());
    QVERIFY(receive(901, 950));
    QCOMPARE(bar->value(), bar->maximum());
    report.textArea()->setSelection(report.textArea()->text().size() - 5, report.textArea()->text().size());
    const int selected = bar->value();
    QVERIFY(receive(951, 1200));
    QCOMPARE(bar->value(), selected);
    QVERIFY(selected < bar->maximum());
    report.endReceiving(false);
    QCOMPARE(report.textArea()->lines().lineCount(), 1200);
}

// Find searches what has arrived and says when a miss may still come; Save waits and says so.
void Test_reportstream::findAndSaveWhileGrowing()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    WindowRes report(QString(), QStringLiteral("[GSUB] Sample"));
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    report.beginReceiving(QStringLiteral("spot -t GSUB=7 Sample.otf"));
    report.receive("alpha\nbeta\n");
    report.findBar()->open();
    QTest::keyClicks(report.findBar()->field(), QStringLiteral("omega"));
    QCOMPARE(report.findBar()->status(), QStringLiteral("Not found so far"));
    report.receive("gamma omeg");
    report.receive("a\n");
    QTest::keyClick(report.findBar()->field(), Qt::Key_Return);
    QCOMPARE(report.textArea()->selectedText(), QStringLiteral("omega"));
    QCOMPARE(report.findBar()->status(), QString());

    QTemporaryDir dir;
    dialogs.answers << dir.filePath(QStringLiteral("saved.txt"));
    report._FileSave_Action();
    QCOMPARE(dialogs.alerts, QStringList{QStringLiteral("The report is still arriving.|Save it once the tool has "
                                                        "ended, or cancel the run to save what has arrived.|OK")});
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("saved.txt"))));

    report.endReceiving(false);
    QTest::keyClicks(report.findBar()->field(), QStringLiteral("x"));
    QCOMPARE(report.findBar()->status(), QStringLiteral("Not found"));
}

QTEST_MAIN(Test_reportstream)
#include "tst_reportstream.moc"
