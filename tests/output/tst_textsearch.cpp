// Searching a result text as the find bar does: ignoring case, wrapping around.
#include "output/textsearch.h"

#include <QtTest>

// Checks TextSearch's static functions on plain strings.
class Test_textsearch : public QObject
{
    Q_OBJECT
private slots:
    void next_data();
    void next();
    void ranges();
};

void Test_textsearch::next_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("start"); // the selection
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("found");

    // In this text "cat" starts at 8 and 20, while "cab" at 0 never matches. Going forward from
    // the selection 8..11 finds 20, and from 20..23 it wraps to 8. Going backward mirrors this.
    const QString cats = QStringLiteral("cab one\ncat two\nfox cat");
    QTest::newRow("forward from the start") << cats << "cat" << 0 << 0 << false << 8;
    QTest::newRow("forward after a match") << cats << "cat" << 8 << 11 << false << 20;
    QTest::newRow("forward wraps") << cats << "cat" << 20 << 23 << false << 8;
    QTest::newRow("backward before a match") << cats << "cat" << 20 << 23 << true << 8;
    QTest::newRow("backward wraps") << cats << "cat" << 8 << 11 << true << 20;
    // When the only match is the selection itself, wrapping around finds it again instead of
    // giving -1.
    QTest::newRow("only match is the selection") << "a needle here" << "NEEDLE" << 2 << 8 << false << 2;
    QTest::newRow("upper-case needle") << "lower case" << "CASE" << 0 << 0 << false << 6;
    QTest::newRow("upper-case text") << "LOWER CASE" << "case" << 0 << 0 << false << 6;
    // Searching from 1 skips the "Éclair" at 0, so the match found is "éCLAIR" at 7.
    QTest::newRow("accented letters") << QStringLiteral("Éclair éCLAIR") << QStringLiteral("éclair") << 1 << 1 << false << 7;
    // Case is folded, not just mapped to lower case: U+212A KELVIN SIGN matches "k", and U+017F
    // long s matches "s" further down.
    QTest::newRow("Kelvin sign folds to k") << QStringLiteral("\u212Aelvin") << "kel" << 0 << 0 << false << 0;
    // Positions count UTF-16 units: seven characters and a space come before the match at 8.
    QTest::newRow("Japanese") << QStringLiteral("源ノ角ゴシック 源ノ明朝") << QStringLiteral("源ノ明") << 0 << 0 << false << 8;
    QTest::newRow("not found") << cats << "dog" << 0 << 0 << false << -1;
    QTest::newRow("not found backward") << cats << "dog" << 5 << 5 << true << -1;
    QTest::newRow("needle longer than text") << "ab" << "abc" << 0 << 0 << false << -1;
    QTest::newRow("at the very end") << "xxxxab" << "AB" << 0 << 0 << false << 4;
    // An empty needle finds nothing, not a match at 0.
    QTest::newRow("empty needle") << "abc" << "" << 0 << 0 << false << -1;
    // Long texts are scanned eight characters at a time: matches across those steps.
    const QString dump = QStringLiteral(" sub \\117 by \\1644;\n sub \\245 by \\256;\n");
    // "bE" followed by the dump's leading space is not a match; "BENCH" starts after the second
    // dump, "bE" and "# ", at 2 * size + 4.
    QTest::newRow("long, across a step") << dump + "bE" + dump + "# BENCH marker" << "bench"
                                         << 0 << 0 << false << int(2 * dump.size() + 4);
    QTest::newRow("long, at the very end") << dump + dump + "Xy" << "xY" << 0 << 0 << false << int(2 * dump.size());
    QTest::newRow("long, one character") << dump + dump + "Z" << "z" << 0 << 0 << false << int(2 * dump.size());
    QTest::newRow("long, Kelvin sign") << dump + dump + QStringLiteral("\u212Aey") << "key" << 0 << 0 << false
                                       << int(2 * dump.size());
    QTest::newRow("long, long s second") << dump + dump + QStringLiteral("a\u017F") << "as" << 0 << 0 << false
                                         << int(2 * dump.size());
    QTest::newRow("long, not found") << dump + dump + dump << "bz" << 0 << 0 << false << -1;
    // '@' and '`' differ from 'A'-range and 'a'-range only in the ASCII case bit, so folding by
    // that bit alone would report 0; the expected answer is 1.
    QTest::newRow("punctuation is not a letter") << "@`" << "`" << 0 << 0 << false << 1;
}

void Test_textsearch::next()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, backward);
    QFETCH(int, found);
    // next returns a qsizetype, so the expected int is cast before comparing.
    QCOMPARE(TextSearch::next(text, needle, start, end, backward), qsizetype(found));
}

void Test_textsearch::ranges()
{
    const QString text = QStringLiteral("ab ab ab");
    // The range bounds where a match may start, with the end excluded: no "ab" starts in 1..3, but
    // the one at 3 starts in 1..4 even though it ends at 5.
    QCOMPARE(TextSearch::forward(text, u"ab", 1, 3), qsizetype(-1));
    QCOMPARE(TextSearch::forward(text, u"ab", 1, 4), qsizetype(3));
    // backward gives the last start in 0..6, so 3 and not 0; no match starts in 4..6.
    QCOMPARE(TextSearch::backward(text, u"ab", 0, 6), qsizetype(3));
    QCOMPARE(TextSearch::backward(text, u"ab", 4, 6), qsizetype(-1));
}

QTEST_APPLESS_MAIN(Test_textsearch)
#include "tst_textsearch.moc"
