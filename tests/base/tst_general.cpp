#include "base/general.h"
#include "support/testsupport.h"

#include <QtTest>

// Suggested file names: every save panel gets a name that a file system can hold.
class Test_general : public QObject
{
    Q_OBJECT
private slots:
    void suggestedNamesFit_data();
    void suggestedNamesFit();
};

void Test_general::suggestedNamesFit_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("shown");

    const QString a250 = QString(250, QLatin1Char('A'));
    QTest::newRow("short names stay") << "[GSUB] Sample Sans.ps" << "[GSUB] Sample Sans.ps";
    QTest::newRow("exactly 255 bytes stay") << QString(251, QLatin1Char('x')) + ".txt"
                                            << QString(251, QLatin1Char('x')) + ".txt";
    QTest::newRow("ASCII proof") << "[GSUB] " + a250 + ".ps" << "[GSUB] " + QString(245, QLatin1Char('A')) + ".ps";
    QTest::newRow("ASCII report") << "[head] " + a250 + ".txt" << "[head] " + QString(244, QLatin1Char('A')) + ".txt";
    // Three bytes each: beside "[All Glyphs] " and ".pdf" (17 bytes) 79 of them fit (237 bytes).
    QTest::newRow("Japanese") << "[All Glyphs] " + QString(84, QChar(0x5b57)) + ".pdf"
                              << "[All Glyphs] " + QString(79, QChar(0x5b57)) + ".pdf";
    // Four bytes each, two UTF-16 units, never cut in half: beside 10 bytes, 61 fit (244 bytes).
    QString emoji;
    for (int i = 0; i < 70; ++i)
        emoji += QStringLiteral("\U0001F600");
    QString emojiFit;
    for (int i = 0; i < 61; ++i)
        emojiFit += QStringLiteral("\U0001F600");
    QTest::newRow("outside the basic plane") << "[VORG] " + emoji + ".ps" << "[VORG] " + emojiFit + ".ps";
    QTest::newRow("slash made underscore first") << "[OS/2] " + a250 + ".txt"
                                                 << "[OS_2] " + QString(244, QLatin1Char('A')) + ".txt";
    QTest::newRow("dots inside the name") << "[name] v1.0 " + a250 << "[name] v1.0 " + QString(243, QLatin1Char('A'));
}

void Test_general::suggestedNamesFit()
{
    QFETCH(QString, suggested);
    QFETCH(QString, shown);
    RecordingDialogs dialogs;

    General::ShowSavePanel(suggested, [](const QString &) {});

    QCOMPARE(dialogs.suggestedNames, QStringList{shown});
    QVERIFY(shown.toUtf8().size() <= 255);
}

QTEST_GUILESS_MAIN(Test_general)
#include "tst_general.moc"
