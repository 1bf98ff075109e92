/*
 * Checks the cmap browser helpers. Cmap::rows extracts the bracketed subtable rows from spot's
 * listing whatever its line endings or surrounding lines, and toLF turns every line break into LF.
 * listCommand, showCommand and title build the two command lines and the result title for a plain
 * font and for a collection member. The real test runs both commands with the installed spot, then
 * checks the row count and one mapping of the shown subtable.
 */
#include "support/testsupport.h"
#include "tools/afdko.h"
#include "tools/cmap.h"
#include "tools/lineendings.h"

#include <QtTest>

// The cmap browser: its two command lines, the subtable rows read from spot's listing, the
// result title, and the installed spot listing and dumping real subtables.
class Test_cmap : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void toLF_data();
    void toLF();
    void commands_data();
    void commands();
    void realListing_data();
    void realListing();
};

namespace {
// The rows of the recorded DejaVu Sans listing, kept verbatim with the space-padded index; the
// commands test uses the fourth as the title's row, and the real test compares the whole-file
// listing against all five.
const QStringList dejaVuRows = {
    QStringLiteral("[ 0]={Unicode,UTF-16 BMP,Default}"),
    QStringLiteral("[ 1]={Unicode,UTF-32,Default}"),
    QStringLiteral("[ 2]={Macintosh,Roman,Unspecific}"),
    QStringLiteral("[ 3]={Microsoft,Unicode BMP only,--vers--}"),
    QStringLiteral("[ 4]={Microsoft,Unicode UCS-4,--vers--}"),
};

} // namespace

// The recording is rewritten with CR LF and bare CR endings and wrapped in unrelated lines, so a
// row must start with [ at the start of a line: an indented bracket or a ### header does not
// count.
void Test_cmap::rows_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("rows");

    const QString recorded = testData(QStringLiteral("spot-3.6.2/DejaVuSans-cmap11.txt"));
    // A missing recording would leave three rows checking empty text, so the data function fails
    // first.
    QVERIFY(!recorded.isEmpty());
    QString crlf = recorded;
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    QString cr = recorded;
    cr.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QTest::newRow("recorded DejaVu Sans") << recorded << dejaVuRows;
    QTest::newRow("CR LF") << crlf << dejaVuRows;
    QTest::newRow("CR") << cr << dejaVuRows;
    QTest::newRow("other lines around")
        << "spot: warning\n" + recorded + "\n  [indented]\n### [cmap] (0000)\n" << dejaVuRows;
    QTest::newRow("no final line break") << "--- x\n[ 0]={a}" << QStringList{"[ 0]={a}"};
    QTest::newRow("nothing") << "" << QStringList();
}

void Test_cmap::rows()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, rows);

    QCOMPARE(Cmap::rows(listing), rows);
}

void Test_cmap::toLF_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("LF") << "a\nb\n" << "a\nb\n";
    QTest::newRow("CR LF") << "a\r\nb\r\n" << "a\nb\n";
    QTest::newRow("CR") << "a\rb\r" << "a\nb\n";
    // A lone CR followed by CR LF gives two breaks, and LF followed by CR gives two as well, since
    // only CR LF in that order is one break.
    QTest::newRow("mixed") << "a\r\r\nb\n\rc" << "a\n\nb\n\nc";
}

void Test_cmap::toLF()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(::toLF(text), expected);
}

// The path holds a space and an apostrophe, so both commands quote it. cmap=11 lists the subtables
// and cmap=7 -C3 shows subtable 3. The title wraps the row in parentheses and then uses the font's
// display name, or for a member its full name.
void Test_cmap::commands_data()
{
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("title");

    const QString p = QStringLiteral("'/fonts/My Fonts/it'\\''s.ttc'");
    const QString row = dejaVuRows.at(3);
    QTest::newRow("plain") << false << "spot -t cmap=11 " + p << "spot -t cmap=7 -C3 " + p
                           << "cmap (" + row + ") it's";
    QTest::newRow("member") << true << "spot -o'0xc' -t cmap=11 " + p << "spot -o'0xc' -t cmap=7 -C3 " + p
                            << "cmap (" + row + ") Member Sans";
}

void Test_cmap::commands()
{
    QFETCH(bool, member);
    QFETCH(QString, list);
    QFETCH(QString, show);
    QFETCH(QString, title);

    FontTarget target{QStringLiteral("/fonts/My Fonts/it's.ttc"), QStringLiteral("it's"), member,
                      AFDKO::Member{QStringLiteral("0xc"), QStringLiteral("Member Sans"), 2}};
    QCOMPARE(Cmap::listCommand(target), list);
    QCOMPARE(Cmap::showCommand(target, 3), show);
    QCOMPARE(Cmap::title(dejaVuRows.at(3), target), title);
}

// subtables is the expected number of listed rows, shown is the subtable dumped, and mapping is
// one entry of that dump; the Noto entry shows a backslash and a number where DejaVu shows a glyph
// name and id.
void Test_cmap::realListing_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("member"); // -1: the whole file
    QTest::addColumn<int>("subtables");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("mapping"); // a line of the shown subtable

    QTest::newRow("DejaVu Sans") << dejaVuSans() << -1 << 5 << 3 << "[0041]=<A@36>";
    QTest::newRow("Noto Sans CJK member 1") << notoSansCjk() << 1 << 6 << 4 << "[0041]=<\\34>";
}

void Test_cmap::realListing()
{
    QFETCH(QString, font);
    QFETCH(int, member);
    QFETCH(int, subtables);
    QFETCH(int, shown);
    QFETCH(QString, mapping);
    if (!QFileInfo::exists(font))
        QSKIP("font package not installed");
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);

    const FontTarget target = realTarget(font, member);
    QVERIFY(member < 0 || target.isMember);

    const QStringList rows = Cmap::rows(AFDKO::Run(Cmap::listCommand(target)));
    QCOMPARE(rows.size(), subtables);
    // Only the whole-file DejaVu run has recorded rows to compare against exactly.
    if (member < 0)
        QCOMPARE(rows, dejaVuRows);
    const QString shownText = AFDKO::Run(Cmap::showCommand(target, shown));
    // The dump must carry the header of the requested encoding; on failure its first 300
    // characters are printed.
    QVERIFY2(shownText.contains(QStringLiteral("--- encoding[%1]\n").arg(shown)), qPrintable(shownText.left(300)));
    QVERIFY2(shownText.contains(mapping), qPrintable(shownText.left(300)));
    QVERIFY(dialogs.alerts.isEmpty());
}

QTEST_GUILESS_MAIN(Test_cmap)
#include "tst_cmap.moc"
