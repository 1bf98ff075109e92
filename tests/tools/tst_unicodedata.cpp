/*
 * Tests UnicodeData's static lookups: a code point's character name, block and script, the block
 * list, block search by loosely written name, and the fallback when the data folder is empty.
 * Ideograph and Hangul syllable names are checked inside their ranges, not only at the first code
 * point, because the standard names them from the code point. Code points that are unassigned,
 * private-use, surrogates or past 0x10FFFF get no name and the script "Unknown". setFolder changes
 * the source for every later call, so missingData restores the default at its end.
 */
#include "support/testsupport.h"
#include "tools/unicodedata.h"

#include <QtTest>

// Unicode blocks, scripts and character names from Debian's unicode-data, as the Unicode
// standard gives them, and what is left when the data files are missing.
class Test_unicodedata : public QObject
{
    Q_OBJECT
private slots:
    void characters_data();
    void characters();
    void scriptRanges_data();
    void scriptRanges();
    void blockList();
    void findBlock_data();
    void findBlock();
    void missingData();
};

void Test_unicodedata::characters_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("block");  // empty: no block
    QTest::addColumn<QString>("script");

    QTest::newRow("A") << 0x41u << "LATIN CAPITAL LETTER A" << "Basic Latin" << "Latin";
    QTest::newRow("be") << 0x431u << "CYRILLIC SMALL LETTER BE" << "Cyrillic" << "Cyrillic";
    QTest::newRow("space") << 0x20u << "SPACE" << "Basic Latin" << "Common";
    QTest::newRow("combining grave") << 0x300u << "COMBINING GRAVE ACCENT" << "Combining Diacritical Marks"
                                     << "Inherited";
    // A control character with an old name shows it in angle brackets, and one without shows
    // "<control>".
    QTest::newRow("control with an old name") << 0x0u << "<NULL>" << "Basic Latin" << "Common";
    QTest::newRow("control without one") << 0x80u << "<control>" << "Latin-1 Supplement" << "Common";
    QTest::newRow("first ideograph") << 0x4E00u << "CJK UNIFIED IDEOGRAPH-4E00" << "CJK Unified Ideographs" << "Han";
    QTest::newRow("inside the ideograph range") << 0x6587u << "CJK UNIFIED IDEOGRAPH-6587"
                                                << "CJK Unified Ideographs" << "Han";
    QTest::newRow("extension B") << 0x2000Bu << "CJK UNIFIED IDEOGRAPH-2000B"
                                 << "CJK Unified Ideographs Extension B" << "Han";
    QTest::newRow("compatibility ideograph") << 0xF900u << "CJK COMPATIBILITY IDEOGRAPH-F900"
                                             << "CJK Compatibility Ideographs" << "Han";
    QTest::newRow("first syllable") << 0xAC00u << "HANGUL SYLLABLE GA" << "Hangul Syllables" << "Hangul";
    // A syllable name joins lead, vowel and tail parts. 0xAC01 is 0xAC00 plus one tail step, which
    // gives GA + G = GAG.
    QTest::newRow("syllable with a tail") << 0xAC01u << "HANGUL SYLLABLE GAG" << "Hangul Syllables" << "Hangul";
    // 0xC544 - 0xAC00 = 6468 = 11 × 588 with remainder 0. That picks lead 11, which is spelled
    // with no letters, plus vowel 0 and no tail, leaving "A".
    QTest::newRow("syllable without a lead sound") << 0xC544u << "HANGUL SYLLABLE A" << "Hangul Syllables"
                                                   << "Hangul";
    // 0xD7A3 - 0xAC00 = 11171 gives lead 18 (H), vowel 20 (I) and tail 27 (H).
    QTest::newRow("last syllable") << 0xD7A3u << "HANGUL SYLLABLE HIH" << "Hangul Syllables" << "Hangul";
    QTest::newRow("Tangut") << 0x17000u << "TANGUT IDEOGRAPH-17000" << "Tangut" << "Tangut";
    QTest::newRow("emoji") << 0x1F643u << "UPSIDE-DOWN FACE" << "Emoticons" << "Common";
    QTest::newRow("private use") << 0xE000u << "" << "Private Use Area" << "Unknown";
    QTest::newRow("surrogate") << 0xD800u << "" << "High Surrogates" << "Unknown";
    QTest::newRow("unassigned") << 0x378u << "" << "Greek and Coptic" << "Unknown";
    // 0x2FE0 lies in a gap between two blocks, so blockOf gives null.
    QTest::newRow("outside every block") << 0x2FE0u << "" << "" << "Unknown";
    QTest::newRow("last code point") << 0x10FFFFu << "" << "Supplementary Private Use Area-B" << "Unknown";
    // 0x110000 is past the last code point and belongs to no block.
    QTest::newRow("past the last") << 0x110000u << "" << "" << "Unknown";
}

void Test_unicodedata::characters()
{
    QFETCH(uint, codePoint);
    QFETCH(QString, name);
    QFETCH(QString, block);
    QFETCH(QString, script);

    QCOMPARE(UnicodeData::characterName(codePoint), name);
    const UnicodeData::Block *b = UnicodeData::blockOf(codePoint);
    // A null block compares as an empty name.
    QCOMPARE(b ? b->name : QString(), block);
    QCOMPARE(UnicodeData::scriptOf(codePoint), script);
}

void Test_unicodedata::scriptRanges_data()
{
    // The end of each script's range, as Scripts.txt lists it.
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<QString>("script");
    QTest::addColumn<uint>("last");
    QTest::newRow("capital letters") << 0x41u << "Latin" << 0x5Au;
    QTest::newRow("last of them") << 0x5Au << "Latin" << 0x5Au;
    QTest::newRow("CJK ideographs") << 0x4E00u << "Han" << 0x9FFFu;
    // Space has a range of its own, because Scripts.txt lists 0x21 on a separate Common line and
    // the end stops at the listed line.
    QTest::newRow("space alone") << 0x20u << "Common" << 0x20u;
    // For a code point in no listed range, the end reported is the code point itself, even though
    // 0x379 is unassigned too.
    QTest::newRow("unassigned") << 0x378u << "Unknown" << 0x378u;
}

void Test_unicodedata::scriptRanges()
{
    QFETCH(uint, codePoint);
    QFETCH(QString, script);
    QFETCH(uint, last);
    char32_t end = 0;
    QCOMPARE(UnicodeData::scriptOf(codePoint, &end), script);
    QCOMPARE(uint(end), last);
}

void Test_unicodedata::blockList()
{
    const QVector<UnicodeData::Block> &blocks = UnicodeData::blocks();
    QVERIFY(blocks.size() >= 327); // Unicode 15.0 has 327 blocks
    QCOMPARE(blocks.first().name, QStringLiteral("Basic Latin"));
    QCOMPARE(blocks.first().size(), 128);
    QCOMPARE(blocks.last().name, QStringLiteral("Supplementary Private Use Area-B"));
    QCOMPARE(uint(blocks.last().last), 0x10FFFFu);
    // Blocks are sorted by first code point and never overlap.
    for (int i = 1; i < blocks.size(); ++i)
        QVERIFY(blocks.at(i - 1).last < blocks.at(i).first);
    const UnicodeData::Block *cjk = UnicodeData::blockOf(0x4E00);
    QVERIFY(cjk);
    QCOMPARE(uint(cjk->first), 0x4E00u);
    QCOMPARE(uint(cjk->last), 0x9FFFu);
    // Size counts both ends: 0x9FFF - 0x4E00 + 1 = 20992.
    QCOMPARE(cjk->size(), 20992);
}

void Test_unicodedata::findBlock_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("block");

    QTest::newRow("as written") << "Cyrillic" << "Cyrillic";
    // Matching ignores case, and treats spaces, hyphens and underscores as the same.
    QTest::newRow("any case, spaces and hyphens") << "latin 1 supplement" << "Latin-1 Supplement";
    QTest::newRow("underscores") << "CJK_Unified_Ideographs" << "CJK Unified Ideographs";
    // The whole block name must match; a leading part is not enough.
    QTest::newRow("not a prefix") << "CJK Unified" << "";
    QTest::newRow("not a block") << "Latin" << "";
    QTest::newRow("empty") << "" << "";
}

void Test_unicodedata::findBlock()
{
    QFETCH(QString, name);
    QFETCH(QString, block);
    const UnicodeData::Block *b = UnicodeData::findBlock(name);
    QCOMPARE(b ? b->name : QString(), block);
}

void Test_unicodedata::missingData()
{
    QTemporaryDir empty;
    // An empty folder stands for data files that are missing.
    UnicodeData::setFolder(empty.path());
    QVERIFY(UnicodeData::blocks().isEmpty());
    QVERIFY(!UnicodeData::blockOf(0x41));
    QCOMPARE(UnicodeData::characterName(0x41), QString());
    // Without the data files even syllable names, which follow from the code point, are empty.
    QCOMPARE(UnicodeData::characterName(0xAC00), QString());
    QCOMPARE(UnicodeData::scriptOf(0x41), QStringLiteral("Unknown"));
    // An empty string brings back the default folder for later lookups.
    UnicodeData::setFolder(QString());
    QCOMPARE(UnicodeData::characterName(0x41), QStringLiteral("LATIN CAPITAL LETTER A"));
}

QTEST_GUILESS_MAIN(Test_unicodedata)
#include "tst_unicodedata.moc"
