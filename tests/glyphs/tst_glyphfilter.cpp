/*
 * Checks GlyphFilter::match against table-driven rows, each pairing typed find text with the glyph
 * IDs expected, in order. match returns positions in the glyph list it was given, and the tests
 * turn them back into IDs by indexing that same list. The small cases use a ten-glyph list and a
 * hand-made code-point map built here, and also require that matching records no alert. The
 * recorded cases parse stored tx metrics and spot cmap listings, with one extra glyph inserted.
 */
#include "glyphs/glyphfilter.h"
#include "support/testsupport.h"

#include <QtTest>

// What the Glyphs window's find field keeps: code points (with and without "U+", and ranges),
// glyph IDs and ranges, typed characters, Unicode blocks and names (substrings and patterns),
// on a small font of its own and on recorded output of a CID-keyed Noto Sans CJK member.
class Test_glyphfilter : public QObject
{
    Q_OBJECT
private slots:
    void small_data();
    void small();
    void recordedCjk_data();
    void recordedCjk();
};

namespace {

// Only id and name are set, so every other GlyphMetrics field keeps its default; the name is
// decoded as UTF-8 so non-ASCII names survive.
GlyphMetrics glyph(int id, const char *name)
{
    GlyphMetrics g;
    g.id = id;
    g.name = QString::fromUtf8(name);
    return g;
}

const QVector<GlyphMetrics> &smallFont()
{
    // A function-local static, built once and returned by reference, so small() indexes the very
    // list that match saw. Each ID equals its position. Glyphs 0, 5 and 9 get no code point in
    // smallMap, so only an ID or a name can find them.
    static const QVector<GlyphMetrics> glyphs = {
        glyph(0, ".notdef"), glyph(1, "space"), glyph(2, "A"), glyph(3, "B"), glyph(4, "a"),
        glyph(5, "a.sc"), glyph(6, "uni0431"), glyph(7, "uni4E00"), glyph(8, "Adieresis"), glyph(9, "g9"),
    };
    return glyphs;
}

CharMap smallMap()
{
    // Code point to glyph ID pairs. Both 0x20 and 0xA0 lead to glyph 1, so searching either one
    // finds glyph 1 only once.
    return CharMap({{0x20, 1}, {0xA0, 1}, {0x41, 2}, {0x42, 3}, {0x61, 4}, {0x431, 6}, {0x4E00, 7}, {0xC4, 8}});
}

} // namespace

void Test_glyphfilter::small_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("ids");

    // Empty or whitespace-only text keeps every glyph, in list order.
    QTest::newRow("nothing typed") << "" << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("spaces only") << "   " << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("U+") << "U+0431" << QVector<int>{6};
    QTest::newRow("u+ in small letters") << "u+4e00" << QVector<int>{7};
    QTest::newRow("U+ and spaces around") << "  U+0041  " << QVector<int>{2};
    QTest::newRow("U+ of two glyphs' code point") << "U+00A0" << QVector<int>{1};
    QTest::newRow("U+ range") << "U+0041-U+0042" << QVector<int>{2, 3};
    // The range reaches from 0x40 to 0x61: 0x40 itself is unmapped, while 0x41, 0x42 and 0x61 give
    // glyphs 2, 3 and 4.
    QTest::newRow("U+ range, second bare") << "U+0040 - 0061" << QVector<int>{2, 3, 4};
    QTest::newRow("U+ unmapped") << "U+0062" << QVector<int>();
    // 0x110000 lies past U+10FFFF, the last Unicode code point, so nothing matches.
    QTest::newRow("U+ beyond Unicode") << "U+110000" << QVector<int>();
    QTest::newRow("bare hex code point") << "4E00" << QVector<int>{7};
    // Read as hex, "0431" is U+0431, which gives glyph 6; read as a decimal ID it is 431, past the
    // last glyph, so only 6 remains.
    QTest::newRow("bare digits as code point and ID") << "0431" << QVector<int>{6};
    QTest::newRow("glyph ID") << "5" << QVector<int>{5};
    QTest::newRow("glyph ID 0") << "0" << QVector<int>{0};
    QTest::newRow("glyph ID range") << "2-4" << QVector<int>{2, 3, 4};
    QTest::newRow("glyph ID range backwards") << "4 - 2" << QVector<int>{2, 3, 4};
    // ID 10 is one past the last glyph, and U+0010 is unmapped, so neither reading finds anything.
    QTest::newRow("glyph ID past the end") << "10" << QVector<int>();
    // A single typed character that the map knows finds only its glyph, not the names that contain
    // it (Adieresis, a, a.sc).
    QTest::newRow("typed capital") << "A" << QVector<int>{2};
    QTest::newRow("typed small letter") << "a" << QVector<int>{4};
    QTest::newRow("typed Cyrillic") << "б" << QVector<int>{6};
    QTest::newRow("typed ideograph") << "一" << QVector<int>{7};
    // Results come back in glyph order (6 before 7), not in typed order.
    QTest::newRow("typed characters") << "一б" << QVector<int>{6, 7};
    QTest::newRow("typed no-break space") << QString(QChar(0xA0)) << QVector<int>{1};
    // A lone space counts as a typed character, unlike the three spaces above, which show
    // everything.
    QTest::newRow("typed space") << " " << QVector<int>{1};
    QTest::newRow("block") << "Cyrillic" << QVector<int>{6};
    // Basic Latin is U+0000 to U+007F, which holds 0x20, 0x41, 0x42 and 0x61, so glyphs 1 to 4.
    QTest::newRow("block in any case") << "basic latin" << QVector<int>{1, 2, 3, 4};
    // Latin-1 Supplement is U+0080 to U+00FF, which holds 0xA0 (glyph 1) and 0xC4 (glyph 8).
    QTest::newRow("block with a hyphen") << "Latin-1 Supplement" << QVector<int>{1, 8};
    QTest::newRow("name substring") << "sc" << QVector<int>{5};
    QTest::newRow("name in any case") << "ADIER" << QVector<int>{8};
    QTest::newRow("name prefix") << "uni" << QVector<int>{6, 7};
    // The pattern ignores case, so A, a, a.sc and Adieresis all begin with a.
    QTest::newRow("pattern") << "^a" << QVector<int>{2, 4, 5, 8};
    QTest::newRow("pattern anchored") << "^a\\.sc$" << QVector<int>{5};
    QTest::newRow("pattern alternatives") << "^(B|g9)$" << QVector<int>{3, 9};
    QTest::newRow("pattern half typed") << "[a" << QVector<int>();
    QTest::newRow("no such name") << "zzz" << QVector<int>();
}

void Test_glyphfilter::small()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, ids);
    // Created before match so that any alert raised during matching lands in dialogs.alerts.
    RecordingDialogs dialogs;

    const QVector<int> positions = GlyphFilter::match(text, smallFont(), smallMap());
    QVector<int> found;
    for (int p : positions)
        found.append(smallFont().at(p).id);
    QCOMPARE(found, ids);
    QCOMPARE(dialogs.alerts, QStringList()); // no alert while typing, even for a broken pattern
}

void Test_glyphfilter::recordedCjk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("ids");

    QTest::newRow("U+4E00") << "U+4E00" << QVector<int>{9481};
    QTest::newRow("typed ideograph") << "一" << QVector<int>{9481};
    QTest::newRow("filler of three code points") << "U+FFA0" << QVector<int>{468};
    QTest::newRow("CID name") << "cid9481" << QVector<int>{9481};
    QTest::newRow("glyph ID") << "9482" << QVector<int>{9482};
    QTest::newRow("ID range") << "1-3" << QVector<int>{1, 2, 3};
    QTest::newRow("block") << "CJK Unified Ideographs" << QVector<int>{9481, 9482};
}

void Test_glyphfilter::recordedCjk()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, ids);

    // IDs come from the recorded tx listing; the CID name and the glyph-ID rows depend on it.
    const QVector<GlyphMetrics> glyphs = GlyphMetricsList::parse(testData(QStringLiteral("tx-1.2.3/NotoSansCJK-SC-mtx.txt")).toUtf8());
    QVector<GlyphMetrics> withFiller = glyphs;
    GlyphMetrics filler;
    filler.id = 468;
    filler.cid = 468;
    // Placing glyph 468 between glyphs 18 and 9478 keeps the list in ID order, so the IDs found
    // come out ascending. The filler has only id and cid set, so only its code point can find it.
    withFiller.insert(19, filler); // the excerpt jumps from glyph 18 to 9478
    const CharMap map(CharMap::parseMappings(testData(QStringLiteral("spot-3.6.2/NotoSansCJK-SC-cmap5-C5.txt")).toUtf8()));
    QVector<int> found;
    for (int p : GlyphFilter::match(text, withFiller, map))
        found.append(withFiller.at(p).id);
    QCOMPARE(found, ids);
}

QTEST_MAIN(Test_glyphfilter)
#include "tst_glyphfilter.moc"
