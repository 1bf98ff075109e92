/*
 * Checks the character-map support against recorded spot output and the installed tools. Subtable
 * listings are parsed into records of index, platform, script and format. bestSubtable picks one
 * of them by format and platform rules. The dump of the chosen subtable is parsed into a CharMap,
 * which is queried by code point and by glyph. The real tests run the listing, the choice and the
 * dump in that order, and cross-check the glyph against the cmap browser's dump of the same
 * subtable.
 */
#include "support/testsupport.h"
#include "tools/afdko.h"
#include "tools/charmap.h"
#include "tools/cmap.h"

#include <QtTest>

// The character map as every code point and its glyph: the subtable formats of spot's cmap=2
// listing, the choice of the subtable a font inspector reads, the mappings of spot's cmap=5
// dump (every code point of a glyph, not only the first), and the installed spot.
class Test_charmap : public QObject
{
    Q_OBJECT
private slots:
    void subtables_data();
    void subtables();
    void best_data();
    void best();
    void mappings_data();
    void mappings();
    void malformed();
    void commands();
    void codePointText_data();
    void codePointText();
    void real_data();
    void real();
};

using Subtables = QVector<QVector<int>>; // platform, script, format per encoding
using Codes = QVector<uint>;

// Each row pairs a recorded listing with its platform, script and format triples in listing order,
// and with the index bestSubtable should return; in DejaVu Sans the fifth entry, {3, 10, 12},
// wins, so best is 4.
void Test_charmap::subtables_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Subtables>("expected");
    QTest::addColumn<int>("best");

    QTest::newRow("DejaVu Sans") << "spot-3.6.2/DejaVuSans-cmap2.txt"
        << Subtables{{0, 3, 4}, {0, 4, 12}, {1, 0, 6}, {3, 1, 4}, {3, 10, 12}} << 4;
    QTest::newRow("Cantarell, one shared subtable") << "spot-3.6.2/Cantarell-cmap2.txt"
        << Subtables{{0, 3, 4}, {3, 1, 4}} << 1;
    QTest::newRow("Noto Sans CJK SC, with variation sequences") << "spot-3.6.2/NotoSansCJK-SC-cmap2.txt"
        << Subtables{{0, 3, 4}, {0, 4, 12}, {0, 5, 14}, {1, 25, 6}, {3, 1, 4}, {3, 10, 12}} << 5;
}

void Test_charmap::subtables()
{
    QFETCH(QString, file);
    QFETCH(Subtables, expected);
    QFETCH(int, best);

    // parseSubtables takes UTF-8 bytes, so the recorded text is encoded again before parsing.
    const QVector<CharMap::Subtable> parsed = CharMap::parseSubtables(testData(file).toUtf8());
    Subtables got;
    for (int i = 0; i < parsed.size(); ++i) {
        // Each record's index must equal its position in the listing, because the chosen index
        // later becomes the -C argument of mappingCommand, as in -C4.
        QCOMPARE(parsed.at(i).index, i);
        got.append({parsed.at(i).platform, parsed.at(i).script, parsed.at(i).format});
    }
    QCOMPARE(got, expected);
    QCOMPARE(CharMap::bestSubtable(parsed), best);
}

// Each row isolates one choice rule. Format 12 beats format 4 whatever the order or platform,
// Windows beats the Unicode platform on equal format, and format 14 is never taken. Symbol wins
// only when no Unicode subtable exists. -1 means nothing usable, which covers an empty list,
// Macintosh Roman alone and an unknown format.
void Test_charmap::best_data()
{
    QTest::addColumn<Subtables>("subtables");
    QTest::addColumn<int>("best");

    QTest::newRow("format 12 over format 4, whatever the order") << Subtables{{3, 10, 12}, {3, 1, 4}} << 0;
    QTest::newRow("Unicode platform's format 12 over Windows format 4") << Subtables{{3, 1, 4}, {0, 4, 12}} << 1;
    QTest::newRow("Windows over Unicode platform on a tie") << Subtables{{0, 3, 4}, {3, 1, 4}} << 1;
    QTest::newRow("never the variation sequences") << Subtables{{0, 5, 14}, {0, 3, 4}} << 1;
    QTest::newRow("Macintosh Roman is not Unicode") << Subtables{{1, 0, 6}} << -1;
    QTest::newRow("Symbol only when nothing else") << Subtables{{3, 0, 4}, {1, 0, 0}} << 0;
    QTest::newRow("Unicode over Symbol") << Subtables{{3, 0, 12}, {0, 3, 4}} << 1;
    QTest::newRow("unknown format") << Subtables{{3, 1, -1}} << -1;
    QTest::newRow("none") << Subtables() << -1;
}

void Test_charmap::best()
{
    QFETCH(Subtables, subtables);
    QFETCH(int, best);

    QVector<CharMap::Subtable> list;
    for (const QVector<int> &s : subtables)
        list.append(CharMap::Subtable{int(list.size()), s.at(0), s.at(1), s.at(2)});
    QCOMPARE(CharMap::bestSubtable(list), best);
}

// Each row gives a dump excerpt, a code point, its glyph (-1 when unmapped) and the code points of
// that glyph in the order codePointsOf returns them; the C4 excerpt has no A, so the first row
// checks a miss.
void Test_charmap::mappings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<Codes>("allOfGlyph"); // every code point of that glyph in the excerpt

    QTest::newRow("DejaVu Sans A") << "spot-3.6.2/DejaVuSans-cmap5-C4.txt" << 0x41u << -1 << Codes();
    QTest::newRow("DejaVu Sans space") << "spot-3.6.2/DejaVuSans-cmap5-C4.txt" << 0x20u << 3 << Codes{0x20};
    QTest::newRow("DejaVu Sans, beyond the BMP") << "spot-3.6.2/DejaVuSans-cmap5-C4.txt" << 0x1F643u << 5920
                                                << Codes{0x1F643};
    QTest::newRow("Cantarell, BMP subtable") << "spot-3.6.2/Cantarell-cmap5-C1.txt" << 0x21u << 1063
                                             << Codes{0x21};
    QTest::newRow("Noto CJK SC space and no-break space") << "spot-3.6.2/NotoSansCJK-SC-cmap5-C5.txt"
        << 0xA0u << 1 << Codes{0x20, 0xA0};
    QTest::newRow("Noto CJK SC hyphens") << "spot-3.6.2/NotoSansCJK-SC-cmap5-C5.txt" << 0x2011u << 14
                                         << Codes{0x2D, 0xAD, 0x2011};
    QTest::newRow("Noto CJK SC, three fillers") << "spot-3.6.2/NotoSansCJK-SC-cmap5-C5.txt" << 0x3164u
                                                << 468 << Codes{0x1160, 0x3164, 0xFFA0};
    QTest::newRow("Noto CJK SC be") << "spot-3.6.2/NotoSansCJK-SC-cmap5-C5.txt" << 0x431u << 340 << Codes{0x431};
    QTest::newRow("Noto CJK SC one") << "spot-3.6.2/NotoSansCJK-SC-cmap5-C5.txt" << 0x4E00u << 9481 << Codes{0x4E00};
    QTest::newRow("Noto CJK SC ga") << "spot-3.6.2/NotoSansCJK-SC-cmap5-C5.txt" << 0xAC00u << 47611 << Codes{0xAC00};
    QTest::newRow("Noto CJK SC, plane 2") << "spot-3.6.2/NotoSansCJK-SC-cmap5-C5.txt" << 0x2000Bu << 59477
                                          << Codes{0x2000B};
    QTest::newRow("Noto CJK SC, the last") << "spot-3.6.2/NotoSansCJK-SC-cmap5-C5.txt" << 0x3106Cu << 61861
                                           << Codes{0x3106C};
}

void Test_charmap::mappings()
{
    QFETCH(QString, file);
    QFETCH(uint, codePoint);
    QFETCH(int, glyph);
    QFETCH(Codes, allOfGlyph);

    // A non-empty map shows the excerpt's format was recognised before any single lookup is
    // trusted.
    const CharMap map(CharMap::parseMappings(testData(file).toUtf8()));
    QVERIFY(!map.isEmpty());
    QCOMPARE(map.glyphFor(codePoint), glyph);
    // An unmapped code point has no glyph to look up in reverse, so the reverse queries are
    // skipped.
    if (glyph < 0)
        return;
    Codes got;
    for (char32_t c : map.codePointsOf(glyph))
        got.append(c);
    QCOMPARE(got, allOfGlyph);
    bool found = false;
    // firstCodePointOf must agree with the first entry of codePointsOf: for glyph 14 that is 0x2D,
    // although 0x2011 was the code point looked up.
    QCOMPARE(uint(map.firstCodePointOf(glyph, &found)), allOfGlyph.first());
    QVERIFY(found);
}

void Test_charmap::malformed()
{
    // Accepted lines are mixed with lines the parser must drop. The eight-digit 00000041, the CR
    // LF ending, trailing spaces and a last line without a break are all accepted. The 110000 line
    // lies past the Unicode range. The empty glyph, the non-hex code and the negative glyph are
    // rejected, and the second 0041 is a duplicate. Of eight mapping lines only 0041, 0042 and
    // 0045 remain, hence a count of 3.
    const QByteArray dump = "--- encoding[4]\nplatformId=3\n--- [code]=glyphId\n[00000041]=36 \r\n"
                            "[0042]=37\n[110000]=1 \n[0043]=\n[zz]=3 \n[0044]=-2 \n[0041]=99 \n"
                            "[0045]=38"; // no final line break
    const CharMap map(CharMap::parseMappings(dump));
    QCOMPARE(map.count(), 3);
    QCOMPARE(map.glyphFor(0x41), 36); // a repeated code point keeps its first glyph
    QCOMPARE(map.glyphFor(0x42), 37);
    QCOMPARE(map.glyphFor(0x45), 38);
    // The 0043 line had no glyph, so it was never stored and the lookup returns the miss value -1.
    QCOMPARE(map.glyphFor(0x43), -1);
    // Glyph 99 appeared only on the duplicate 0041 line, which was dropped, so nothing maps to it.
    QCOMPARE(map.codePointsOf(99), QVector<char32_t>());
    bool found = true;
    // found starts true so the call is seen to clear it; a missing glyph also yields code point 0.
    QCOMPARE(uint(map.firstCodePointOf(7, &found)), 0u);
    QVERIFY(!found);
    // Text without a recognisable encoding entry gives no subtables at all, not a partial record.
    QVERIFY(CharMap::parseSubtables("nonsense\n--- mapping[zz]\nformat=4\n").isEmpty());
}

// The path holds an apostrophe, so it is wrapped in single quotes with the apostrophe written as
// '\''. The -o option with the member's offset comes before the table option, and only once
// isMember is set.
void Test_charmap::commands()
{
    const QString p = QStringLiteral("'/fonts/it'\\''s.ttc'");
    FontTarget target{QStringLiteral("/fonts/it's.ttc"), QStringLiteral("it's"), false,
                      AFDKO::Member{QStringLiteral("0xc"), QStringLiteral("Member Sans"), 2}};
    QCOMPARE(CharMap::formatsCommand(target), "spot -t cmap=2 " + p);
    QCOMPARE(CharMap::mappingCommand(target, 4), "spot -t cmap=5 -C4 " + p);
    target.isMember = true;
    QCOMPARE(CharMap::formatsCommand(target), "spot -o'0xc' -t cmap=2 " + p);
    QCOMPARE(CharMap::mappingCommand(target, 4), "spot -o'0xc' -t cmap=5 -C4 " + p);
}

// The text is U+ followed by at least four upper-case hex digits, growing to five or six above the
// BMP.
void Test_charmap::codePointText_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0u << "U+0000";
    QTest::newRow("BMP") << 0x4e00u << "U+4E00";
    QTest::newRow("plane 1") << 0x1f643u << "U+1F643";
    QTest::newRow("plane 16") << 0x10fffdu << "U+10FFFD";
}

void Test_charmap::codePointText()
{
    QFETCH(uint, codePoint);
    QFETCH(QString, text);
    QCOMPARE(::codePointText(codePoint), text);
}

// Expectations for installed fonts: member -1 is the whole file, best is the chosen subtable
// index, and count is the number of mappings in its dump. browserLine names the same glyph the way
// the browser shows it, as name and id, a bare name, or a backslash and a number.
void Test_charmap::real_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("best");
    QTest::addColumn<int>("count");  // mapped code points of that subtable
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<QString>("browserLine"); // the cmap browser's line for that code point

    QTest::newRow("DejaVu Sans") << dejaVuSans() << -1 << 4 << 5918 << 0x431u << 966
                                 << "[00000431]=<uni0431@966>";
    QTest::newRow("Cantarell") << cantarell() << -1 << 1 << 1223 << 0x41u << 1 << "[0041]=<A>";
    QTest::newRow("Noto Sans CJK member 2") << notoSansCjk() << 2 << 5 << 44810 << 0x4E00u << 9481
                                            << "[00004E00]=<\\9481>";
}

void Test_charmap::real()
{
    QFETCH(QString, font);
    QFETCH(int, member);
    QFETCH(int, best);
    QFETCH(int, count);
    QFETCH(uint, codePoint);
    QFETCH(int, glyph);
    QFETCH(QString, browserLine);
    // Fonts come from system packages, so a machine without them skips the row instead of failing.
    if (!QFileInfo::exists(font))
        QSKIP("font package not installed");
    // Alerts raised by the tools are recorded and must still be empty at the end.
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);

    const FontTarget target = realTarget(font, member);
    // A member index must produce a member target, so that the -o option is part of the commands.
    QVERIFY(member < 0 || target.isMember);
    const auto subtables = CharMap::parseSubtables(AFDKO::Run(CharMap::formatsCommand(target)).toUtf8());
    QCOMPARE(CharMap::bestSubtable(subtables), best);
    // The chosen index is passed straight on as the subtable to dump.
    const QString dump = AFDKO::Run(CharMap::mappingCommand(target, best));
    const CharMap map(CharMap::parseMappings(dump.toUtf8()));
    QCOMPARE(map.count(), count);
    QCOMPARE(map.glyphFor(codePoint), glyph);
    // The same glyph as the cmap browser's dump of that subtable names.
    const QString shown = AFDKO::Run(Cmap::showCommand(target, best));
    // The space after the entry makes the match end where the browser's entry ends, so a longer
    // entry sharing the prefix does not count.
    QVERIFY2(shown.contains(browserLine + QLatin1Char(' ')), qPrintable(browserLine));
    QVERIFY(dialogs.alerts.isEmpty());
}

QTEST_GUILESS_MAIN(Test_charmap)
#include "tst_charmap.moc"
