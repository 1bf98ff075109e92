/*
 * Checks GlyphMetricsList on recorded tx listings and on the installed tools. parse must turn each
 * glyph line into a GlyphMetrics with ID, name, CID, FD, advance and box, report through its bool
 * pointer whether the listing was CID-keyed, and skip headers, warnings and lines that are
 * malformed or cut short. command and outlineCommand must build shell lines with the path quoted
 * and a member chosen by its number. The real-tool tests run those lines through AFDKO::Run once
 * RealTools reports found, and compare the parsed count with the numGlyphs that spot prints for
 * maxp.
 */
#include "support/testsupport.h"
#include "tools/afdko.h"
#include "tools/glyphmetrics.h"
#include "tools/shell.h"

#include <QtTest>

// The glyph list of `tx -mtx`: recorded listings of a TrueType font, a CFF font, a collection
// member whose glyphs have no names of their own and a CID-keyed member; lines that are not
// glyphs; the command lines; and the installed tx, whose count must be the font's glyph count.
class Test_glyphmetrics : public QObject
{
    Q_OBJECT
private slots:
    void recorded_data();
    void recorded();
    void otherLines_data();
    void otherLines();
    void commands_data();
    void commands();
    void realCount_data();
    void realCount();
    void realOutline();
};

using Box = QVector<int>; // advance, left, bottom, right, top

// Each row looks at one glyph of a recorded excerpt, while lines and lastId describe the whole
// excerpt; 40 lines with a last ID of 6252 show that the excerpt holds a choice of glyphs, not
// every one.
void Test_glyphmetrics::recorded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("cidKeyed");
    QTest::addColumn<int>("lines");    // glyph lines in the excerpt
    QTest::addColumn<int>("lastId");   // the last line's glyph ID
    QTest::addColumn<int>("id");       // a glyph to look at
    QTest::addColumn<QString>("name"); // its name as shown
    // cid and fd are -1 in every row that is not CID-keyed.
    QTest::addColumn<int>("cid");
    QTest::addColumn<int>("fd");
    QTest::addColumn<Box>("metrics");

    QTest::newRow("DejaVu Sans (TrueType)") << "tx-1.2.3/DejaVuSans-mtx.txt" << false << 40 << 6252
        << 36 << "A" << -1 << -1 << Box{1401, 16, 0, 1384, 1493};
    QTest::newRow("DejaVu Sans, negative box") << "tx-1.2.3/DejaVuSans-mtx.txt" << false << 40 << 6252
        << 0 << ".notdef" << -1 << -1 << Box{1229, 102, -362, 1126, 1444};
    QTest::newRow("DejaVu Sans, last") << "tx-1.2.3/DejaVuSans-mtx.txt" << false << 40 << 6252
        << 6252 << "uni2A1C.display" << -1 << -1 << Box{1508, 151, -948, 1344, 2192};
    QTest::newRow("Cantarell (CFF)") << "tx-1.2.3/Cantarell-mtx.txt" << false << 20 << 1321
        << 1 << "A" << -1 << -1 << Box{626, 7, 0, 619, 694};
    // This member's listing has no glyph names, so the name expected is the one tx writes, and its
    // all-zero box makes the glyph blank.
    QTest::newRow("WenQuanYi member 1, names made by tx") << "tx-1.2.3/wqy-microhei-1-mtx.txt"
        << false << 20 << 49530 << 2 << "g2" << -1 << -1 << Box{1044, 0, 0, 0, 0};
    // In the CID-keyed row the glyph's name field is expected empty and only displayName gives
    // "cid9481"; here the CID equals the glyph ID and the FD is 12.
    QTest::newRow("Noto Sans CJK SC (CID-keyed)") << "tx-1.2.3/NotoSansCJK-SC-mtx.txt" << true << 25
        << 65534 << 9481 << "cid9481" << 9481 << 12 << Box{1000, 44, 349, 960, 431};
}

void Test_glyphmetrics::recorded()
{
    QFETCH(QString, file);
    QFETCH(bool, cidKeyed);
    QFETCH(int, lines);
    QFETCH(int, lastId);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, cid);
    QFETCH(int, fd);
    QFETCH(Box, metrics);

    const QByteArray listing = testData(file).toUtf8();
    QVERIFY(!listing.isEmpty());
    // isCid starts as the opposite of the expected value, so the QCOMPARE below passes only if
    // parse wrote it.
    bool isCid = !cidKeyed;
    const QVector<GlyphMetrics> glyphs = GlyphMetricsList::parse(listing, &isCid);
    QCOMPARE(isCid, cidKeyed);
    QCOMPARE(glyphs.size(), lines);
    // QCOMPARE returns from the test on a mismatch, so last() is only reached once the size
    // matched a count that is never zero in the data.
    QCOMPARE(glyphs.last().id, lastId);
    const auto it = std::find_if(glyphs.cbegin(), glyphs.cend(),
                                 [id](const GlyphMetrics &g) { return g.id == id; });
    QVERIFY(it != glyphs.cend());
    QCOMPARE(it->displayName(), name);
    // For CID-keyed glyphs name stays empty and displayName alone carries the shown name.
    QCOMPARE(it->name, cidKeyed ? QString() : name);
    QCOMPARE(it->cid, cid);
    QCOMPARE(it->fd, fd);
    // The extra parentheses keep the braces' commas from splitting QCOMPARE's macro arguments.
    QCOMPARE((Box{it->advance, it->left, it->bottom, it->right, it->top}), metrics);
    // In every row leftSideBearing equals left, the second value of the box.
    QCOMPARE(it->leftSideBearing(), metrics.at(1));
    // metrics.mid(1) is the four box values and Box(4, 0) is four zeros, so a glyph counts as
    // blank only when its whole box is zero, whatever its advance.
    QCOMPARE(it->isBlank(), metrics.mid(1) == Box(4, 0));
}

void Test_glyphmetrics::otherLines_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QVector<int>>("ids");
    QTest::addColumn<QString>("firstName");

    const QByteArray header = "### glyph[tag] {gname,enc,width,{left,bottom,right,top}}\n";
    // tx's warning lines come before the header and must give no glyph.
    QTest::newRow("tx's warnings around") << "tx: --- x.ttc\ntx: (ttr) post 2.0: invalid name id\n"
        + header + "glyph[3] {space,0x0020,651,{0,0,0,0}}\n" << QVector<int>{3} << "space";
    QTest::newRow("CR LF") << header + "glyph[3] {a,-,1,{0,0,0,0}}\r\nglyph[4] {b,-,1,{0,0,0,0}}\r\n"
                           << QVector<int>{3, 4} << "a";
    QTest::newRow("no final line break") << header + "glyph[7] {a,-,1,{0,0,0,0}}" << QVector<int>{7} << "a";
    // The second line stops inside its box, so only glyph 7 is parsed from it.
    QTest::newRow("cut short") << header + "glyph[7] {a,-,1,{0,0,0,0}}\nglyph[8] {b,-,1,{0,0"
                               << QVector<int>{7} << "a";
    // Expected: 500.5 rounds to an advance of 501 and -1.2 to a left of -1; otherLines checks
    // these by the row's tag.
    QTest::newRow("fraction rounded") << header + "glyph[1] {a,-,500.5,{-1.2,0,1,1}}"
                                      << QVector<int>{1} << "a";
    // The lines come as 2 then 1 and the IDs expected are {1, 2}, so parse orders the glyphs by ID
    // and firstName is "a".
    QTest::newRow("out of order") << header + "glyph[2] {b,-,1,{0,0,0,0}}\nglyph[1] {a,-,1,{0,0,0,0}}"
                                  << QVector<int>{1, 2} << "a";
    QTest::newRow("names with brackets and dots") << header + "glyph[5] {a.sc[1],-,1,{0,0,0,0}}"
                                                  << QVector<int>{5} << "a.sc[1]";
    // Rejected in turn: an ID that is not a number, a negative ID, an empty name and a line with
    // no space before its brace.
    QTest::newRow("nonsense") << QByteArray("glyph[x] {a,-,1,{0,0,0,0}}\nglyph[-1] {a,-,1,{0,0,0,0}}\n"
                                            "glyph[1] {,-,1,{0,0,0,0}}\nglyph[1]{a,-,1,{0,0,0,0}}\n")
                              << QVector<int>() << QString();
    QTest::newRow("nothing") << QByteArray() << QVector<int>() << QString();
}

void Test_glyphmetrics::otherLines()
{
    QFETCH(QByteArray, listing);
    QFETCH(QVector<int>, ids);
    QFETCH(QString, firstName);

    const QVector<GlyphMetrics> glyphs = GlyphMetricsList::parse(listing);
    QVector<int> parsed;
    for (const GlyphMetrics &g : glyphs)
        parsed.append(g.id);
    QCOMPARE(parsed, ids);
    if (!glyphs.isEmpty())
        QCOMPARE(glyphs.first().name, firstName);
    // This data has no metrics column, so the one row with fractions has its rounding checked
    // here.
    if (QTest::currentDataTag() == QLatin1String("fraction rounded")) {
        QCOMPARE(glyphs.first().advance, 501);
        QCOMPARE(glyphs.first().left, -1);
    }
}

void Test_glyphmetrics::commands_data()
{
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("metrics");
    QTest::addColumn<QString>("outline");

    // The apostrophe in it's ends the single quotes, is written as \' and the quotes open again,
    // which is the form the commands below expect.
    const QString p = QStringLiteral("'/fonts/My Fonts/it'\\''s.ttc'");
    QTest::newRow("font") << false << "tx -mtx " + p << "tx -dump -6 -g 36 " + p;
    QTest::newRow("member") << true << "tx -mtx -i '2' " + p << "tx -dump -6 -g 36 -i '2' " + p;
}

void Test_glyphmetrics::commands()
{
    QFETCH(bool, member);
    QFETCH(QString, metrics);
    QFETCH(QString, outline);

    // The member's number 2 shows up after -i only in the "member" row, and its offset "0xc" shows
    // up in neither command.
    const FontTarget target{QStringLiteral("/fonts/My Fonts/it's.ttc"), QStringLiteral("it's"), member,
                            AFDKO::Member{QStringLiteral("0xc"), QStringLiteral("Member Sans"), 2}};
    QCOMPARE(GlyphMetricsList::command(target), metrics);
    QCOMPARE(GlyphMetricsList::outlineCommand(target, 36), outline);
}

void Test_glyphmetrics::realCount_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("member"); // -1: the whole file
    // Each count is one more than the last glyph ID the listing gives, since IDs start at 0.
    QTest::addColumn<int>("glyphs"); // numGlyphs of its maxp table, as spot prints it
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("advance");

    QTest::newRow("DejaVu Sans") << dejaVuSans() << -1 << 6253 << 36 << "A" << 1401;
    QTest::newRow("Cantarell") << cantarell() << -1 << 1322 << 1 << "A" << 626;
    QTest::newRow("WenQuanYi Micro Hei member 1") << wqyMicroHei() << 1 << 49531 << 2 << "g2" << 1044;
    QTest::newRow("Noto Sans CJK member 2") << notoSansCjk() << 2 << 65535 << 9481 << "cid9481" << 1000;
}

void Test_glyphmetrics::realCount()
{
    QFETCH(QString, font);
    QFETCH(int, member);
    QFETCH(int, glyphs);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, advance);
    // The test is skipped, not failed, when the font file is absent.
    if (!QFileInfo::exists(font))
        QSKIP("font package not installed");
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);

    const FontTarget target = realTarget(font, member);
    QVERIFY(member < 0 || target.isMember);
    // For a member, spot is pointed at it with -o and the member's offset; the path goes through
    // Shell::shellPath.
    const QString maxp = AFDKO::Run(QStringLiteral("spot -t maxp ") + (target.isMember
        ? QStringLiteral("-o") + target.member.offset + QLatin1Char(' ') : QString())
        + Shell::shellPath(font));
    // The \b stops a count of 6253 from matching a longer number that starts with the same digits.
    QVERIFY2(maxp.contains(QRegularExpression(QStringLiteral("numGlyphs *=%1\\b").arg(glyphs))),
             qPrintable(maxp));

    const QVector<GlyphMetrics> list = GlyphMetricsList::parse(AFDKO::Run(GlyphMetricsList::command(target)).toUtf8());
    QCOMPARE(list.size(), glyphs);
    QCOMPARE(list.first().id, 0);
    QCOMPARE(list.last().id, glyphs - 1);
    // With the size and both ends checked, the glyph at position id is taken to be the glyph with
    // that ID.
    QCOMPARE(list.at(id).displayName(), name);
    QCOMPARE(list.at(id).advance, advance);
    // Running the tools must raise no alert through the recording dialogs.
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_glyphmetrics::realOutline()
{
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);
    const FontTarget target{dejaVuSans(), QStringLiteral("DejaVuSans"), false, {}};
    const QString outline = AFDKO::Run(GlyphMetricsList::outlineCommand(target, 36));
    QVERIFY2(outline.contains(QLatin1String("glyph[36] {A,U+0041,")), qPrintable(outline));
    QVERIFY2(outline.contains(QLatin1String("1401 width")), qPrintable(outline));
    // Only glyph 36 is dumped, so the next glyph must not appear.
    QVERIFY(!outline.contains(QLatin1String("glyph[37]")));
}

QTEST_GUILESS_MAIN(Test_glyphmetrics)
#include "tst_glyphmetrics.moc"
