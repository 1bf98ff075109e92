// A long tool run as the user sees it: its progress in the window that started it, Cancel and
// Escape, input dropped meanwhile, and what a cancel leaves behind (nothing).
#include "app/app.h"
#include "ui/runprogress.h"
#include "fontwindow/proofnotice.h"
#include "fontwindow/window1.h"
#include "support/resultwindows.h"
#include "support/testsupport.h"
#include "tools/afdko.h"
#include "tools/runner.h"
#include "tools/shell.h"

#include <QtTest>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

class Test_runprogress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void figures_data();
    void figures();
    void cancelledReportOpensNothing_data();
    void cancelledReportOpensNothing();
    void inputDuringARunIsDropped();
    void cancelledProofLeavesTheOldFile();
    void collectionThatNeverAnswers();
    void runawayToolGetsTheAlert();
    void savedProofIsNoticed();

private:
    Window1 *fontWindow(const QString &name);
    QTemporaryDir m_runtime;
    QTemporaryDir m_fonts;
    App *m_app = nullptr;
    FakeTools *m_tools = nullptr;
    RecordingDialogs *m_dialogs = nullptr;
};

namespace {
// Calls `action` once the run has shown its progress (after its one-second delay).
void whenShown(Window1 *window, std::function<void(RunProgress *)> action)
{
    QTimer::singleShot(RunProgress::kDelayMs + 300, window, [window, action] {
        action(window->findChild<RunProgress *>());
    });
}

QString labelsOf(QWidget *widget)
{
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}

void showPageOf(Window1 *window, const char *button)
{
    auto *tabs = window->findChild<QTabWidget *>();
    auto *b = window->findChild<QPushButton *>(QLatin1String(button));
    for (int i = 0; i < tabs->count() && !b->isVisible(); ++i)
        tabs->setCurrentIndex(i);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void Test_runprogress::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    m_app = new App;
}

void Test_runprogress::cleanupTestCase()
{
    delete m_app;
}

void Test_runprogress::init()
{
    m_dialogs = new RecordingDialogs;
    m_tools = new FakeTools;
    m_tools->write(QStringLiteral("spot"), QStringLiteral("exit 0"));
    m_tools->write(QStringLiteral("tx"), QStringLiteral("exit 0"));
    QVERIFY(AFDKO::Get());
}

void Test_runprogress::cleanup()
{
    m_app->deleteDocumentWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_tools;
    delete m_dialogs;
}

Window1 *Test_runprogress::fontWindow(const QString &name)
{
    return m_app->createNewWindow(fakeFont(m_fonts, name));
}

void Test_runprogress::figures_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("shown");

    QTest::newRow("start") << qint64(0) << qint64(0) << "0:00 · 0 bytes";
    QTest::newRow("a minute") << qint64(1234567) << qint64(65400) << "1:05 · 1.2 MB";
    QTest::newRow("long") << qint64(20 * 1000 * 1000) << qint64(3600 * 1000) << "60:00 · 20.0 MB";
}

void Test_runprogress::figures()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, ms);
    QFETCH(QString, shown);
    QCOMPARE(RunProgress::figures(bytes, ms), shown);
}

void Test_runprogress::cancelledReportOpensNothing_data()
{
    QTest::addColumn<bool>("escape"); // cancel with Escape rather than the button
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void Test_runprogress::cancelledReportOpensNothing()
{
    QFETCH(bool, escape);
    const QString pidFile = m_tools->file(QStringLiteral("pid"));
    m_tools->write(QStringLiteral("spot"),
                   QStringLiteral("trap '' TERM; echo $$ > %1; while :; do sleep 1; done").arg(Shell::quote(pidFile)));
    Window1 *w = fontWindow(QStringLiteral("Slow Font.otf"));
    bool shown = false;
    QString labels;
    whenShown(w, [&](RunProgress *progress) {
        shown = progress && progress->isVisible();
        labels = progress ? labelsOf(progress) : QString();
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else if (progress)
            QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    });
    w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();

    QVERIFY(shown);
    // What runs, the time so far (a second or a little more) and the bytes received.
    QVERIFY2(QRegularExpression(QStringLiteral("^spot -t head Slow Font\\.otf\\|0:0[1-9] · 0 bytes$"))
                 .match(labels).hasMatch(),
             qPrintable(labels));
    QVERIFY(!Shell::isBusy());
    QVERIFY(resultWindows().isEmpty());
    QVERIFY(m_dialogs->alerts.isEmpty());
    const qint64 pid = readAll(pidFile).trimmed().toLongLong();
    QVERIFY(pid > 0);
    QTRY_VERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1/cmdline").arg(pid))
                || readAll(QStringLiteral("/proc/%1/cmdline").arg(pid)).isEmpty());
    QTRY_VERIFY(!w->findChild<RunProgress *>());
}

void Test_runprogress::inputDuringARunIsDropped()
{
    const QString log = m_tools->file(QStringLiteral("runs.log"));
    m_tools->write(QStringLiteral("spot"),
                   QStringLiteral("echo \"$2\" >> %1; sleep 1; echo done").arg(Shell::quote(log)));
    Window1 *w = fontWindow(QStringLiteral("Font.otf"));
    Window1 *other = fontWindow(QStringLiteral("Other.otf"));
    auto *tabs = other->findChild<QTabWidget *>();
    const qint64 windows = m_app->windowCounter;
    QTimer::singleShot(300, w, [&] {
        // A second click on the same button, a click on another, a page change elsewhere and
        // a shortcut: none of them may happen, now or after the run.
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButton6")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButton7")), Qt::LeftButton);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(3).center());
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    });
    w->findChild<QPushButton *>(QStringLiteral("PushButton6"))->click();
    QTest::qWait(200);

    QCOMPARE(readAll(log), QByteArray("head\n"));
    QCOMPARE(resultWindows().size(), 1);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(m_app->windowCounter, windows);
}

void Test_runprogress::cancelledProofLeavesTheOldFile()
{
    m_tools->write(QStringLiteral("spot"), QStringLiteral("printf '%!PS partial'; exec sleep 600"));
    QTemporaryDir out;
    const QString ps = out.filePath(QStringLiteral("proof.ps"));
    const QString pdf = out.filePath(QStringLiteral("proof.pdf"));
    for (const QString &path : {ps, pdf}) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("good old file");
    }
    m_dialogs->answers = QStringList{ps};
    Window1 *w = fontWindow(QStringLiteral("Font.otf"));
    showPageOf(w, "PushButton8");
    bool shown = false;
    whenShown(w, [&](RunProgress *progress) {
        shown = progress && progress->isVisible();
        if (progress)
            QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButton8")), Qt::LeftButton);

    QVERIFY(shown);
    QVERIFY(m_dialogs->alerts.isEmpty());
    QCOMPARE(readAll(ps), QByteArray("good old file"));
    QCOMPARE(readAll(pdf), QByteArray("good old file"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("proof.pdf"), QStringLiteral("proof.ps")}));
}

void Test_runprogress::collectionThatNeverAnswers()
{
    m_tools->write(QStringLiteral("spot"), QStringLiteral("exec sleep 600"));
    bool windowShown = false;
    bool progressShown = false;
    QTimer::singleShot(RunProgress::kDelayMs + 300, this, [&] {
        Window1 *w = m_app->frontmostWindow1();
        windowShown = w && w->isVisible() && w->windowTitle() == QLatin1String("Never");
        RunProgress *progress = w ? w->findChild<RunProgress *>() : nullptr;
        progressShown = progress && progress->isVisible();
        if (progress)
            progress->cancelButton()->click();
    });
    Window1 *w = fontWindow(QStringLiteral("Never.ttc"));

    QVERIFY(windowShown);
    QVERIFY(progressShown);
    QVERIFY(!Shell::isBusy());
    QVERIFY(w->popupTop() < 0); // no directory: the window stays as for a single font
    QVERIFY(m_dialogs->alerts.isEmpty());
}

void Test_runprogress::runawayToolGetsTheAlert()
{
    if (QStandardPaths::findExecutable(QStringLiteral("perl")).isEmpty())
        QSKIP("perl not installed");
    m_tools->write(QStringLiteral("spot"), QStringLiteral("exec perl -e '$x = \"a\" x (1 << 30); print length $x'"));
    Runner::setMemoryLimit(256 << 20);
    const QString output = AFDKO::Run(QStringLiteral("spot -t GSUB=7 x"));
    Runner::setMemoryLimit(-1);
    QVERIFY(output.isEmpty());
    QCOMPARE(m_dialogs->alerts.size(), 1);
    QVERIFY2(m_dialogs->alerts.first().startsWith(QLatin1String("Error|Error Code: ")),
             qPrintable(m_dialogs->alerts.first()));
}

// A proof that worked says so quietly, with links to open it and to show it; one that failed
// takes the notice away.
void Test_runprogress::savedProofIsNoticed()
{
    m_tools->write(QStringLiteral("tx"), QStringLiteral("printf '%%PDF-1.4'"));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("glyphs <1>.pdf"));
    m_dialogs->answers = QStringList{pdf};
    Window1 *w = fontWindow(QStringLiteral("Font.otf"));
    auto *notice = w->findChild<ProofNotice *>();
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    showPageOf(w, "PushButtonProofAllGlyphs");
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs")), Qt::LeftButton);

    QVERIFY(m_dialogs->alerts.isEmpty());
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->path(), pdf);
    QVERIFY2(notice->text().contains(QLatin1String("glyphs &lt;1&gt;.pdf")), qPrintable(notice->text()));
    QVERIFY(notice->text().contains(QLatin1String("href=\"open\"")));
    QVERIFY(notice->text().contains(QLatin1String("href=\"show\"")));
    QVERIFY(notice->geometry().top() >= 185); // under the tab panel, covering no button

    m_tools->write(QStringLiteral("tx"), QStringLiteral("exit 1"));
    m_dialogs->answers = QStringList{out.filePath(QStringLiteral("other.pdf"))};
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs")), Qt::LeftButton);
    QCOMPARE(m_dialogs->alerts.size(), 1);
    QVERIFY(!notice->isVisible());
}

QTEST_MAIN(Test_runprogress)
#include "tst_runprogress.moc"
