// The report buttons of the font window: the command each one runs, the result window it
// opens, and what happens when the tool or the font file lets it down.
#include "app/app.h"
#include "fontwindow/window1.h"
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

// What each button should run, written out here rather than read from the product's table.
struct Expected {
    // button is the object name to click, tool the program the click must start, and prefix the
    // start of the result window's title, which ends with the font's name.
    const char *button;
    const char *tool;
    QStringList arguments; // before the file (spot) or before "-i n" and the file (tx)
    const char *prefix;
};

// The table is a function-local static, built once on first use and shared by
// runsTheRowsCommand_data and realToolsOnWholeFonts_data. It covers 13 report buttons and leaves
// out cmap and the proof buttons.
const QVector<Expected> &expectedReports()
{
    // Where an argument carries '=' and a number after the table tag, the test expects exactly
    // that text to reach spot.
    static const QVector<Expected> table = {
        {"PushButton6", "spot", {"-t", "head"}, "[head] "},
        {"PushButton7", "spot", {"-t", "OS/2"}, "[OS/2] "},
        {"PushButton10", "spot", {"-t", "post"}, "[post] "},
        {"PushButton23", "spot", {"-t", "name=3"}, "[name] "},
        {"PushButton11", "spot", {"-t", "hhea"}, "[hhea] "},
        {"PushButton12", "spot", {"-t", "hmtx"}, "[hmtx] "},
        {"PushButton13", "spot", {"-t", "vhea"}, "[vhea] "},
        {"PushButton14", "spot", {"-t", "vmtx"}, "[vmtx] "},
        {"PushButton17", "spot", {"-t", "VORG=4"}, "[VORG] "},
        {"PushButton3", "spot", {"-t", "GSUB=7"}, "[GSUB] "},
        {"PushButton18", "spot", {"-t", "GPOS=7"}, "[GPOS] "},
        {"PushButton19", "spot", {"-t", "BASE=5"}, "[BASE] "},
        {"PushButton1", "tx", {"-dump"}, "[dump] "},
    };
    return table;
}

QString textOf(WindowRes *window)
{
    // Returns the whole plain text of the result window's text area; the tests compare it exactly
    // or search it for a fact.
    return window->textArea()->toPlainText();
}

// Clicks a button the way a user does: its tab page first, then the button itself.
void clickButton(Window1 *window, const QString &name)
{
    // The tab pages are tried from the first until the button shows, stopping at the first page
    // that shows it. A QVERIFY failure here returns only from this helper; the calling test then
    // carries on, and its later checks fail in turn.
    auto *button = window->findChild<QPushButton *>(name);
    QVERIFY2(button, qPrintable(name));
    auto *tabs = window->findChild<QTabWidget *>();
    QVERIFY(tabs);
    for (int i = 0; i < tabs->count() && !button->isVisible(); ++i)
        tabs->setCurrentIndex(i);
    QVERIFY2(button->isVisible(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
    waitForRuns();
}

// QVERIFY fails the test but returns only from this helper. The open truncates, so the file holds
// exactly the written text.
void writeFile(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not really a font");
}

} // namespace

// m_fonts is created once for the class and checked in initTestCase; each test function gets a
// freshly started application from init.
class Test_reports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runsTheRowsCommand_data();
    void runsTheRowsCommand();
    void popupAtTopZeroIsNotAMember_data();
    void popupAtTopZeroIsNotAMember();
    void failingToolAlertsAndKeepsWhatItPrinted();
    void eachClickOpensItsOwnWindow();
    void missingFontFileRunsNothing();

    void realToolsOnWholeFonts_data();
    void realToolsOnWholeFonts();
    void realToolsOnCollectionMember_data();
    void realToolsOnCollectionMember();

private:
    QTemporaryDir m_fonts;
    AppFixture m_app;
};

void Test_reports::initTestCase()
{
    QVERIFY(m_fonts.isValid());
}

void Test_reports::init()
{
    QVERIFY(m_app.start());
}

void Test_reports::cleanup()
{
    QVERIFY(m_app.stop());
}

void Test_reports::runsTheRowsCommand_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");

    // A collection window shows its first member; the tests choose the second, so that neither
    // the offset nor the index could come out right by accident.
    for (const Expected &row : expectedReports()) {
        // Each table entry yields three rows: a plain name with inner dots, a path with a
        // subfolder, spaces and quotes, and the second member of a collection. The title drops
        // only the last suffix, so "Sample.Font.otf" gives "[head] Sample.Font".
        QTest::addRow("%s plain", row.button)
            << "Sample.Font.otf" << row.button << row.tool << row.arguments
            << row.prefix + QStringLiteral("Sample.Font");
        QTest::addRow("%s spaces", row.button)
            << "with spaces/Sample 'Font'.ttf" << row.button << row.tool << row.arguments
            << row.prefix + QStringLiteral("Sample 'Font'");
        // For a member, tx gets "-i 1" after its own arguments, while spot gets the member's
        // offset before them. For example, head on the member becomes "-o0x160 -t head" followed
        // by the path.
        QStringList member = row.arguments;
        if (QLatin1String(row.tool) == QLatin1String("tx"))
            member << QStringLiteral("-i") << QStringLiteral("1");
        else
            member.prepend(QStringLiteral("-o0x160"));
        QTest::addRow("%s member", row.button)
            << "Sample.ttc" << row.button << row.tool << member
            << row.prefix + QStringLiteral("Sample Sans Mono");
    }
}

void Test_reports::runsTheRowsCommand()
{
    QFETCH(QString, fileName);
    QFETCH(QString, button);
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);

    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    // The tools answer with text framed by blank lines, which the result window must drop, as the
    // check on its text shows.
    tools.recordArgumentsOnCollection(QStringLiteral("\n\nfrom spot\n\n"));
    tools.recordArguments(QStringLiteral("tx"), QStringLiteral("from tx\n"));

    const QString path = m_fonts.filePath(fileName);
    // mkpath creates the "with spaces" subfolder that the second kind of row needs. It succeeds as
    // well when the folder already exists.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    writeFile(path);
    auto *window = new Window1(path);
    waitForRuns();
    // A collection window lists two members and starts on the first; choosing index 1 makes the
    // offset, index and title all depend on the choice.
    if (fileName.endsWith(QLatin1String(".ttc"))) {
        QCOMPARE(window->memberPopup()->count(), 2);
        window->memberPopup()->setCurrentIndex(1);
    }

    clickButton(window, button);

    // The font's path always comes last, after every other argument.
    QCOMPARE(tools.recordedArguments(), arguments + QStringList{path});
    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first()->windowTitle(), title);
    // The text tells which tool ran; the blank lines around it are gone.
    QCOMPARE(textOf(results.first()), QStringLiteral("from ") + tool);
    QCOMPARE(dialogs.alerts, QStringList());
}

void Test_reports::popupAtTopZeroIsNotAMember_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");

    // At top 0 the button runs on the whole file and the title is the file name; at top 1 it runs
    // on the shown member, with its offset and its member name.
    QTest::newRow("top 0: the whole file") << 0 << QStringList{"-t", "head"}
                                           << QStringLiteral("[head] Sample");
    QTest::newRow("top 1: the member") << 1 << QStringList{"-o0x14", "-t", "head"}
                                       << QStringLiteral("[head] Sample Sans");
}

void Test_reports::popupAtTopZeroIsNotAMember()
{
    QFETCH(int, top);
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);

    FakeTools &tools = m_app.tools();
    tools.recordArgumentsOnCollection(QStringLiteral("head"));
    tools.recordArguments(QStringLiteral("tx"));
    const QString path = m_fonts.filePath(QStringLiteral("Sample.ttc"));
    writeFile(path);
    auto *window = new Window1(path);
    waitForRuns();
    // A shown collection has its popup below y 0 (38 in tst_layout). Moving it to 0 or 1 is
    // therefore the only difference between the two rows.
    QVERIFY(window->popupTop() > 0);
    QComboBox *popup = window->memberPopup();
    popup->move(popup->x(), top);
    QCOMPARE(window->popupTop(), top);

    clickButton(window, QStringLiteral("PushButton6"));

    QCOMPARE(tools.recordedArguments(), arguments + QStringList{path});
    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first()->windowTitle(), title);
}

void Test_reports::failingToolAlertsAndKeepsWhatItPrinted()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    // spot prints part of a report and exits with status 3.
    tools.recordArguments(QStringLiteral("spot"), QStringLiteral("half a report\n"), 3);
    tools.recordArguments(QStringLiteral("tx"));
    const QString path = m_fonts.filePath(QStringLiteral("Sample.Font.otf"));
    writeFile(path);
    auto *window = new Window1(path);
    waitForRuns();

    clickButton(window, QStringLiteral("PushButton6"));

    // Exactly one alert, carrying the exit status 3, and no other alert.
    QCOMPARE(dialogs.alerts, QStringList{QStringLiteral("Error|Error Code: 3|OK")});
    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first()->windowTitle(), QStringLiteral("[head] Sample.Font"));
    // What the tool printed before it failed stays to be read.
    QCOMPARE(textOf(results.first()), QStringLiteral("half a report"));
}

void Test_reports::eachClickOpensItsOwnWindow()
{
    FakeTools &tools = m_app.tools();
    tools.recordArguments(QStringLiteral("spot"), QStringLiteral("hhea"));
    tools.recordArguments(QStringLiteral("tx"));
    const QString path = m_fonts.filePath(QStringLiteral("Sample.Font.otf"));
    writeFile(path);
    auto *window = new Window1(path);
    waitForRuns();

    // Two clicks on the same button each open a window of their own, rather than the second one
    // reusing the first.
    clickButton(window, QStringLiteral("PushButton11"));
    clickButton(window, QStringLiteral("PushButton11"));

    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 2);
    QVERIFY(results.at(0) != results.at(1));
    for (WindowRes *result : results) {
        QCOMPARE(result->windowTitle(), QStringLiteral("[hhea] Sample.Font"));
        QCOMPARE(textOf(result), QStringLiteral("hhea"));
    }
}

void Test_reports::missingFontFileRunsNothing()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    FakeTools &tools = m_app.tools();
    tools.recordArguments(QStringLiteral("spot"), QStringLiteral("head"));
    tools.recordArguments(QStringLiteral("tx"), QStringLiteral("dump"));
    const QString path = m_fonts.filePath(QStringLiteral("Gone.otf"));
    writeFile(path);
    auto *window = new Window1(path);
    waitForRuns();
    // The file is removed after the window has opened it, so the window still shows a font when
    // the buttons are clicked.
    QVERIFY(QFile::remove(path));

    clickButton(window, QStringLiteral("PushButton6"));
    clickButton(window, QStringLiteral("PushButton1"));

    // One alert for each click, from both a spot button and the tx button. No result window opens,
    // and no args.txt is left in the tools' folder.
    QCOMPARE(dialogs.alerts, QStringList(2, QStringLiteral("There is no font file.||OK")));
    QVERIFY(!QFile::exists(tools.file(QStringLiteral("args.txt"))));
    QCOMPARE(resultWindows().size(), 0);
}

void Test_reports::realToolsOnWholeFonts_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hasTable");

    // Neither font has vertical metrics, VORG or BASE: spot then writes its warning on standard
    // error only, and the window opens empty without an alert.
    const QStringList absent = {"PushButton13", "PushButton14", "PushButton17", "PushButton19"};
    // Row names join the font's base name and the table prefix, such as a font name followed by
    // "[head] ".
    for (const QString &font : {dejaVuSans(), cantarell()}) {
        const QByteArray name = QFileInfo(font).baseName().toLatin1();
        for (const Expected &row : expectedReports())
            QTest::addRow("%s %s", name.constData(), row.prefix)
                << font << row.button << !absent.contains(QLatin1String(row.button));
    }
}

void Test_reports::realToolsOnWholeFonts()
{
    QFETCH(QString, font);
    QFETCH(QString, button);
    QFETCH(bool, hasTable);
    // A font missing from this machine skips the row instead of failing it.
    if (!QFileInfo::exists(font))
        QSKIP("font not installed");

    RecordingDialogs &dialogs = m_app.dialogs();
    AFDKO::setResourcesFolder(realToolsFolder());
    QVERIFY(AFDKO::Get());
    auto *window = new Window1(font);
    waitForRuns();

    clickButton(window, button);
    // The real tools folder is cleared before any comparison, because a failing QCOMPARE returns
    // at once and would otherwise leave it set for later rows.
    AFDKO::setResourcesFolder(QString());

    QCOMPARE(dialogs.alerts, QStringList());
    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 1);
    QCOMPARE(textOf(results.first()).isEmpty(), !hasTable);
}

void Test_reports::realToolsOnCollectionMember_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fact");

    // Each row pairs a button with a piece of text that must appear in its report on the
    // collection's second member.
    QTest::newRow("vhea") << "PushButton13" << "### [vhea]";
    QTest::newRow("vmtx") << "PushButton14" << "### [vmtx]";
    QTest::newRow("VORG") << "PushButton17" << "### [VORG]";
    QTest::newRow("BASE") << "PushButton19" << "BaseTagList";
    QTest::newRow("dump") << "PushButton1" << "## Top Dict";
}

void Test_reports::realToolsOnCollectionMember()
{
    QFETCH(QString, button);
    QFETCH(QString, fact);
    if (!QFileInfo::exists(notoSansCjk()))
        QSKIP("Noto Sans CJK not installed");

    RecordingDialogs &dialogs = m_app.dialogs();
    AFDKO::setResourcesFolder(realToolsFolder());
    QVERIFY(AFDKO::Get());
    auto *window = new Window1(notoSansCjk());
    waitForRuns();
    QComboBox *popup = window->memberPopup();
    // At least two members are required so that index 1 exists. The member's name is read back
    // from the popup and compared with the window title's end.
    QVERIFY(popup->count() > 1);
    popup->setCurrentIndex(1);
    const QString member = popup->currentText();
    QVERIFY(!member.isEmpty());

    clickButton(window, button);
    AFDKO::setResourcesFolder(QString());

    QCOMPARE(dialogs.alerts, QStringList());
    const QList<WindowRes *> results = resultWindows();
    QCOMPARE(results.size(), 1);
    QVERIFY(results.first()->windowTitle().endsWith(QLatin1String("] ") + member));
    // On failure, the first 200 characters of the report are printed.
    QVERIFY2(textOf(results.first()).contains(fact), qPrintable(textOf(results.first()).left(200)));
}

QTEST_MAIN(Test_reports)
#include "tst_reports.moc"
