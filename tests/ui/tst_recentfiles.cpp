/*
 * Tests the list of recently opened files: where it is stored, its order and its cap of ten, one
 * entry per file however the file is named, files left out while missing, clearing, the folder an
 * open panel starts in, and the texts a menu shows. Separate RecentFiles objects see the same
 * stored list, so each test starts from the list that init clears, and a fresh object can check
 * what another one saved.
 */
#include "ui/recentfiles.h"
#include "support/testsupport.h"

#include <QSettings>
#include <QtTest>

class Test_recentfiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void storedUnderTheProgramsName();
    void newestFirstAndAtMostTen();
    void openingAgainMovesToTheFront();
    void missingFilesLeftOut();
    void clearing();
    void startFolder_data();
    void startFolder();
    void menuTexts_data();
    void menuTexts();

private:
    QString file(const QString &name);

    // Created once for the whole test object, so files made by earlier test functions are still
    // there in later ones.
    QTemporaryDir m_dir;
};

// A temporary object is enough to empty the list, because the list lives in the shared settings
// store and not in the object.
void Test_recentfiles::init()
{
    RecentFiles().clear();
}

// Opening for writing creates an empty file (or truncates one), and that is all the tests need.
// The path returned is m_dir's absolute path joined with the name.
QString Test_recentfiles::file(const QString &name)
{
    QFile f(m_dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    return f.fileName();
}

void Test_recentfiles::storedUnderTheProgramsName()
{
    // Whatever this executable is called, the list lives in fontlens's own settings.
    RecentFiles().add(file(QStringLiteral("A.otf")));
    // Reads the ini file directly instead of going through RecentFiles, so the test checks the
    // on-disk key itself.
    const QString stored = configFolder() + QStringLiteral("/fontlens/fontlens.conf");
    QSettings settings(stored, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("RecentFiles")).toStringList(),
             QStringList{m_dir.filePath(QStringLiteral("A.otf"))});
}

void Test_recentfiles::newestFirstAndAtMostTen()
{
    RecentFiles recent;
    QStringList expected;
    // Twelve adds, with each path prepended as it is added. resize(10) then drops F1 and F2, so
    // the list runs from F12 down to F3.
    for (int i = 1; i <= 12; ++i) {
        recent.add(file(QStringLiteral("F%1.ttf").arg(i)));
        expected.prepend(m_dir.filePath(QStringLiteral("F%1.ttf").arg(i)));
    }
    expected.resize(10);
    QCOMPARE(recent.files(), expected);
    QCOMPARE(recent.files().first(), m_dir.filePath(QStringLiteral("F12.ttf")));
    QCOMPARE(recent.files().last(), m_dir.filePath(QStringLiteral("F3.ttf")));
}

void Test_recentfiles::openingAgainMovesToTheFront()
{
    RecentFiles recent;
    const QString a = file(QStringLiteral("A.otf"));
    recent.add(a);
    recent.add(file(QStringLiteral("B.otf")));
    // The same file by a relative name is one entry.
    QDir::setCurrent(m_dir.path());
    // With the working folder set to m_dir, "A.otf" resolves to a. The expected two-entry list
    // shows that the existing entry moved to the front and no third entry was added.
    recent.add(QStringLiteral("A.otf"));
    QCOMPARE(recent.files(), QStringList({a, m_dir.filePath(QStringLiteral("B.otf"))}));
}

void Test_recentfiles::missingFilesLeftOut()
{
    RecentFiles recent;
    const QString a = file(QStringLiteral("A.otf"));
    const QString b = file(QStringLiteral("B.otf"));
    const QString c = file(QStringLiteral("C.otf"));
    for (const QString &path : {a, b, c})
        recent.add(path);
    QFile::remove(b);
    // Entries are kept while their file is missing and filtered out on each call. That is why B
    // returns in its old place once it is recreated.
    QCOMPARE(recent.existing(), QStringList({c, a}));
    // A file that comes back (a disk mounted again) shows again.
    file(QStringLiteral("B.otf"));
    QCOMPARE(recent.existing(), QStringList({c, b, a}));
}

void Test_recentfiles::clearing()
{
    RecentFiles recent;
    recent.add(file(QStringLiteral("A.otf")));
    recent.clear();
    QVERIFY(recent.files().isEmpty());
    // A fresh object is also empty, so clear reached the stored list and not just this object.
    QVERIFY(RecentFiles().existing().isEmpty());
}

void Test_recentfiles::startFolder_data()
{
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<bool>("fontsExist");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder of the newest file") << QStringList{"dir1/A.otf", "dir2/B.otf"} << true << "dir1";
    QTest::newRow("newest folder gone: the next one") << QStringList{"gone/A.otf", "dir2/B.otf"} << true << "dir2";
    QTest::newRow("nothing opened yet: the fonts folder") << QStringList{} << true << "fonts";
    QTest::newRow("no fonts folder: home") << QStringList{} << false << "home";
    QTest::newRow("only gone folders, no fonts folder: home") << QStringList{"gone/A.otf"} << false << "home";
}

void Test_recentfiles::startFolder()
{
    QFETCH(QStringList, recent);
    QFETCH(bool, fontsExist);
    QFETCH(QString, expected);
    // Entries are paths relative to a fresh root. "gone" is never created, "home" always is, and
    // "fonts" only when fontsExist.
    QTemporaryDir root;
    for (const char *name : {"dir1", "dir2", "home"})
        QDir(root.path()).mkdir(QString::fromLatin1(name));
    if (fontsExist)
        QDir(root.path()).mkdir(QStringLiteral("fonts"));
    for (QString &path : recent)
        path = root.filePath(path);
    QCOMPARE(RecentFiles::startFolder(recent, root.filePath(QStringLiteral("fonts")),
                                      root.filePath(QStringLiteral("home"))),
             root.filePath(expected));
}

void Test_recentfiles::menuTexts_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("file names") << QStringList{"/f/A.otf", "/g/B.ttc"} << QStringList{"A.otf", "B.ttc"};
    QTest::newRow("same name twice: the folder tells them apart")
        << QStringList{"/f/A.otf", "/g/B.ttc", "/g/h/A.otf"}
        << QStringList{"A.otf — /f", "B.ttc", "A.otf — /g/h"};
    // The ampersand is doubled so that a menu does not take it as a shortcut marker.
    QTest::newRow("an ampersand shows") << QStringList{"/f/Q&A.otf"} << QStringList{"Q&&A.otf"};
    const QString longName = QStringLiteral("A").repeated(40) + QStringLiteral("B").repeated(40) + ".otf";
    // 40 A's, 40 B's and ".otf" make 84 characters. The result keeps 29 A's, an ellipsis, 26 B's
    // and ".otf", which is 60 characters.
    QTest::newRow("a long name shortened in its middle")
        << QStringList{"/f/" + longName} << QStringList{QStringLiteral("A").repeated(29) + "\u2026" + QStringLiteral("B").repeated(26) + ".otf"};
    const QString deep = QStringLiteral("/very/deep/folder/of/fonts/kept/for/a/long/time/now");
    // deep is 51 characters long. The folder shown is an ellipsis followed by its last 39
    // characters, so the first 12 are dropped.
    QTest::newRow("a long folder shortened at its start")
        << QStringList{deep + "/A.otf", "/g/A.otf"} << QStringList{"A.otf — \u2026" + deep.right(39), "A.otf — /g"};
}

void Test_recentfiles::menuTexts()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, texts);
    QCOMPARE(RecentFiles::menuTexts(paths), texts);
}

QTEST_GUILESS_MAIN(Test_recentfiles)
#include "tst_recentfiles.moc"
