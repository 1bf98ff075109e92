/*
 * Tests ReportDiff and LinePairing. ReportDiff aligns two text reports into rows marked same,
 * ignored, changed, removed or added, groups the differing rows, marks changed characters and
 * writes a unified diff. LinePairing decides which removed and added lines inside a change are
 * shown side by side as changed. The local helpers render a Result as compact strings, so one
 * table row states a whole alignment, and find a row by the start of its left line. Tests that
 * need patch, diff, spot or installed fonts skip when these are missing.
 */
#include "support/testsupport.h"
#include "tools/linepairing.h"
#include "tools/reportdiff.h"

#include <QtTest>
#include <QProcess>
#include <QStandardPaths>

// Two reports' difference: the rows and their marks, lines that only name the file, the
// characters that changed within a line, the unified diff that patch takes, and the real
// tools' reports of two fonts.
class Test_reportdiff : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void lines_data();
    void lines();
    void comparisonKey_data();
    void comparisonKey();
    void recordedReports_data();
    void recordedReports();
    void changedCharacters_data();
    void changedCharacters();
    void longLines_data();
    void longLines();
    void unifiedDiffText();
    void patchTakesTheDiff_data();
    void patchTakesTheDiff();
    void realHeadReports_data();
    void realHeadReports();
    void progressAndStop();
    void pairsAlikeLines_data();
    void pairsAlikeLines();
    void similarity_data();
    void similarity();
    void recordedGsubPairing();
};

namespace {

using ReportDiff::Kind;
using ReportDiff::Range;

// Rows as "= 0 0" (same), "~ 0 0" (ignored), "c 1 1" (changed), "- 2 ." and "+ . 3".
QString describe(const ReportDiff::Result &result)
{
    // Rows become "mark left right" joined by "|"; any kind not listed falls to "+", and an index
    // below zero prints as ".".
    QStringList out;
    for (const ReportDiff::Row &row : result.rows) {
        const char mark = row.kind == Kind::Same      ? '='
                        : row.kind == Kind::Ignored   ? '~'
                        : row.kind == Kind::Changed   ? 'c'
                        : row.kind == Kind::Removed   ? '-'
                                                      : '+';
        out << QStringLiteral("%1 %2 %3")
                   .arg(QLatin1Char(mark))
                   .arg(row.left < 0 ? QStringLiteral(".") : QString::number(row.left))
                   .arg(row.right < 0 ? QStringLiteral(".") : QString::number(row.right));
    }
    return out.join(QLatin1Char('|'));
}

// Differences as "first row+row count".
QString describeDifferences(const ReportDiff::Result &result)
{
    QStringList out;
    // "1+3" means a difference that starts at row 1 and spans three rows; indices count rows, not
    // lines.
    for (const ReportDiff::Difference &d : result.differences)
        out << QStringLiteral("%1+%2").arg(d.firstRow).arg(d.rowCount);
    return out.join(QLatin1Char(' '));
}

// The row that shows the left line starting with `start`, or nullptr.
const ReportDiff::Row *rowOfLeft(const ReportDiff::Result &result, const QString &start)
{
    for (const ReportDiff::Row &row : result.rows) {
        // Rows with a negative left index (added lines) are skipped before at(). The pointer
        // returned points into result.rows, so it is only usable while result lives.
        if (row.left >= 0 && result.left.at(row.left).startsWith(start))
            return &row;
    }
    return nullptr;
}

// A report as a result window shows and saves it: trimmed, no final line break.
QString saved(const QString &report)
{
    return report.trimmed();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A failed read yields a marker text, so the later QCOMPARE shows "<unreadable>" instead of
    // quietly comparing empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QString runSpot(const QStringList &arguments)
{
    QProcess spot;
    spot.start(QStringLiteral("/usr/libexec/afdko/spot"), arguments);
    // A timeout after 60 seconds or a nonzero exit gives an empty string, which the caller turns
    // into a skip.
    if (!spot.waitForFinished(60000) || spot.exitCode() != 0)
        return QString();
    return QString::fromUtf8(spot.readAllStandardOutput());
}

QString dejaVuSerif()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
}

} // namespace

void Test_reportdiff::rows_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("differences");

    // Each row gives both texts, the expected rows in describe's form, and the differences in
    // describeDifferences' form.
    QTest::newRow("identical") << "a\nb" << "a\nb" << "= 0 0|= 1 1" << "";
    QTest::newRow("one line changed") << "a\nwidth=500\nc" << "a\nwidth=600\nc" << "= 0 0|c 1 1|= 2 2" << "1+1";
    // x is removed at row 1 and y added at row 4; the two same rows between them keep these as two
    // differences.
    QTest::newRow("removed, then added")
        << "a\nx\nb\nc" << "a\nb\nc\ny" << "= 0 0|- 1 .|= 2 1|= 3 2|+ . 3" << "1+1 4+1";
    // The width lines are alike enough to be paired as changed; the two lines left over are
    // removed, and all three rows form one difference.
    QTest::newRow("three lines for one") << "a\nwidth=500\n2\n3\nb" << "a\nwidth=600\nb"
                                         << "= 0 0|c 1 1|- 2 .|- 3 .|= 4 2" << "1+3";
    QTest::newRow("two lines for three") << "a\nwidth=1\nheight=2\nb" << "a\nwidth=7\nheight=8\nZ\nb"
                                         << "= 0 0|c 1 1|c 2 2|+ . 3|= 3 4" << "1+3";
    // Lines too unlike are shown as removed then added, never as changed.
    QTest::newRow("unlike lines: removed and added") << "a\nlookup 0 'case'\nb" << "a\nsub x by y;\nb"
                                                     << "= 0 0|- 1 .|+ . 1|= 2 2" << "1+2";
    // Pairing looks past an unlike added line to find the alike one, which leaves the unlike line
    // added before it.
    QTest::newRow("the alike line further on") << "a\nwidth=500\nb" << "a\nsomething else\nwidth=600\nb"
                                               << "= 0 0|+ . 1|c 1 2|= 2 3" << "1+2";
    QTest::newRow("nothing on the left") << "" << "a\nb" << "+ . 0|+ . 1" << "0+2";
    QTest::newRow("nothing on the right") << "a\n" << "" << "- 0 ." << "0+1";
    QTest::newRow("nothing on either side") << "" << "" << "" << "";
    // The headers differ only in their hex offset: the row is Ignored and not counted as a
    // difference.
    QTest::newRow("only the header's offset differs")
        << "### [head] (00095f0c)\nunitsPerEm        =2048"
        << "### [head] (0004954c)\nunitsPerEm        =2048" << "~ 0 0|= 1 1" << "";
    QTest::newRow("CR LF like LF") << "a\r\nb\r\n" << "a\nb\n" << "= 0 0|= 1 1" << "";
    // Lines are told apart by their text, however alike their starts and lengths.
    QTest::newRow("lines differing only in their last unit")
        << "lookup 0\nsub [ \\47611 \\47612 \\47613 \\47614 ] by \\1;\nend"
        << "lookup 0\nsub [ \\47611 \\47612 \\47613 \\47614 ] by \\2;\nend" << "= 0 0|c 1 1|= 2 2" << "1+1";
    // A trailing NUL unit still makes the lines unequal.
    QTest::newRow("a line and the same with a unit more")
        << QStringLiteral("a\nsub x by y;\nb") << QStringLiteral("a\nsub x by y;\u0000\nb") << "= 0 0|c 1 1|= 2 2" << "1+1";
}

void Test_reportdiff::rows()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, rows);
    QFETCH(QString, differences);

    const ReportDiff::Result result = ReportDiff::compare(left, right);
    QCOMPARE(describe(result), rows);
    QCOMPARE(describeDifferences(result), differences);
}

void Test_reportdiff::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("finalNewline");
    QTest::newRow("empty") << "" << QStringList() << false;
    QTest::newRow("one line, no break") << "a" << QStringList{"a"} << false;
    QTest::newRow("one line with its break") << "a\n" << QStringList{"a"} << true;
    // A lone break gives one empty line and sets finalNewline.
    QTest::newRow("only a break") << "\n" << QStringList{""} << true;
    QTest::newRow("empty lines kept") << "a\n\n\nb" << QStringList{"a", "", "", "b"} << false;
    // CR LF and a bare CR both end a line, and a final CR LF counts as the final newline, not as
    // an extra empty line.
    QTest::newRow("CR LF and CR made LF") << "a\r\nb\rc\r\n" << QStringList{"a", "b", "c"} << true;
    // Breaks are looked for four units at a time, then one by one in the last few.
    QTest::newRow("a break in each place of four") << "\nab\nc\nde\n\nfgh\nijk"
                                                   << QStringList{"", "ab", "c", "de", "", "fgh", "ijk"} << false;
    QTest::newRow("units alike to a break")
        << QStringLiteral("a\u000b\nb\u0a0a\u800a\u0a00\n\u000bc\u000a\u000b\u8000") // VT, ਊ, 联, ਀
        << QStringList{QStringLiteral("a\u000b"), QStringLiteral("b\u0a0a\u800a\u0a00"), QStringLiteral("\u000bc"),
                       QStringLiteral("\u000b\u8000")}
        << false;
    QTest::newRow("CR far into the text") << "abcdefghij\nklmnopq\r\nrs\rt"
                                          << QStringList{"abcdefghij", "klmnopq", "rs", "t"} << false;
    QTest::newRow("CR in the last units") << "abcdefgh\r" << QStringList{"abcdefgh"} << true;
    // Going by the row names, these units only resemble CR or LF; the expected lines split only at
    // the real \n breaks.
    QTest::newRow("units alike to a CR") << QStringLiteral("ab\u000ecd\u0d0d\n\u0d00")
                                         << QStringList{QStringLiteral("ab\u000ecd\u0d0d"), QStringLiteral("\u0d00")} << false;
}

// A text's lines, as views into the one text kept.
void Test_reportdiff::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(bool, finalNewline);
    // Lines is built from the text once; each at(i) is a view whose toString gives the line.
    const ReportDiff::Lines split(text);
    text.fill(QLatin1Char('x')); // the caller's text may change: the lines keep their own
    QStringList got;
    for (int i = 0; i < split.size(); ++i)
        got << split.at(i).toString();
    QCOMPARE(got, lines);
    QCOMPARE(split.finalNewline(), finalNewline);
}

void Test_reportdiff::comparisonKey_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    // Spot table headers that differ only in the hex offset share a comparison key.
    QTest::newRow("spot header offsets") << "### [head] (00095f0c)" << "### [head] (0004954c)" << true;
    QTest::newRow("spot header of another table") << "### [head] (00095f0c)" << "### [hhea] (00095f0c)"
                                                  << false;
    // Lines naming the input file share a key whatever path they carry.
    QTest::newRow("tx file name") << "## Filename /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
                                  << "## Filename /home/me/build/DejaVuSans.ttf" << true;
    // Parenthesised values elsewhere are not stripped: only the bare table header loses its
    // offset.
    QTest::newRow("values in parentheses") << "version           =1.0 (00010000)"
                                           << "version           =1.1 (00011000)" << false;
    // Any text after the header keeps the offset in the key.
    QTest::newRow("text after the header") << "### [head] (00095f0c) x" << "### [head] (0004954c) x"
                                           << false;
    QTest::newRow("other dump headers") << "## Top Dict" << "## FontDict[0]" << false;
}

void Test_reportdiff::comparisonKey()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(ReportDiff::comparisonKey(a) == ReportDiff::comparisonKey(b), same);
    // compare must agree with the key: equal keys mean no differences.
    QCOMPARE(ReportDiff::compare(a, b).differences.isEmpty(), same);
}

void Test_reportdiff::recordedReports_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("differences");
    QTest::addColumn<QString>("ignored"); // the left line that differs only in naming the file
    QTest::addColumn<QString>("same");    // a left line that the right has too
    QTest::addColumn<QString>("changed"); // a left line that the right replaces
    QTest::addColumn<QString>("removed"); // a left line that the right lacks, if any

    // The last four columns hold the starts of the left lines checked for each kind; an empty
    // removed column means no row is checked for removal.
    QTest::newRow("head, DejaVu Sans and Serif")
        << "spot-3.6.2/DejaVuSans-head.txt" << "spot-3.6.2/DejaVuSerif-head.txt" << "3+1 9+4"
        << "### [head] (00095f0c)" << "unitsPerEm" << "checkSumAdjustment=bab402eb" << "";
    QTest::newRow("head, two Noto Sans CJK members")
        << "spot-3.6.2/NotoSansCJK-JP-head.txt" << "spot-3.6.2/NotoSansCJK-KR-head.txt" << "3+1 7+2"
        << "### [head] (0120fc6c)" << "fontRevision" << "created" << "";
    QTest::newRow("start of the dump, DejaVu Sans and Serif")
        << "tx-1.2.3/DejaVuSans-dump-start.txt" << "tx-1.2.3/DejaVuSerif-dump-start.txt"
        << "4+1 7+2 12+1 16+1 18+1" << "## Filename /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
        << "sup.UnitsPerEm" << "FontBBox" << "Copyright (c) 2006 by Tavmjong Bah.";
}

void Test_reportdiff::recordedReports()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, differences);
    QFETCH(QString, ignored);
    QFETCH(QString, same);
    QFETCH(QString, changed);
    QFETCH(QString, removed);

    // Recorded reports are trimmed the same way a result window saves them.
    const QString leftText = saved(testData(left));
    const QString rightText = saved(testData(right));
    QVERIFY(!leftText.isEmpty() && !rightText.isEmpty());
    const ReportDiff::Result result = ReportDiff::compare(leftText, rightText);
    QCOMPARE(describeDifferences(result), differences);

    const ReportDiff::Row *row = rowOfLeft(result, ignored);
    QVERIFY(row);
    QCOMPARE(row->kind, Kind::Ignored);
    // An Ignored row still joins two lines with different texts; only their keys are equal.
    QVERIFY(result.left.at(row->left) != result.right.at(row->right));
    QVERIFY((row = rowOfLeft(result, same)));
    QCOMPARE(row->kind, Kind::Same);
    QVERIFY((row = rowOfLeft(result, changed)));
    QCOMPARE(row->kind, Kind::Changed);
    if (!removed.isEmpty()) {
        QVERIFY((row = rowOfLeft(result, removed)));
        QCOMPARE(row->kind, Kind::Removed);
        // A removed row has no right line, shown by -1.
        QCOMPARE(row->right, -1);
    }
}

void Test_reportdiff::changedCharacters_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QVector<Range>>("leftRanges");
    QTest::addColumn<QVector<Range>>("rightRanges");

    // Ranges are {start, length}: the shared "-" stays unmarked and only the four digits from
    // index 20 are marked.
    QTest::newRow("value replaced") << "xMin              =-2090" << "xMin              =-1576"
                                    << QVector<Range>{{20, 4}} << QVector<Range>{{20, 4}};
    // After the shared part of the names, the three left characters and four right characters
    // differ, both from index 28.
    QTest::newRow("name lengthened") << "FontName            \"DejaVuSans\""
                                     << "FontName            \"DejaVuSerif\""
                                     << QVector<Range>{{28, 3}} << QVector<Range>{{28, 4}};
    // The shared "x" between the changes splits the marks into two ranges on each side.
    QTest::newRow("common character between changes") << "a1x2b" << "a3x4b"
                                                      << QVector<Range>{{1, 1}, {3, 1}}
                                                      << QVector<Range>{{1, 1}, {3, 1}};
    // Pure insertion leaves the left list empty.
    QTest::newRow("inserted only") << "ab" << "aXYb" << QVector<Range>{} << QVector<Range>{{1, 2}};
    QTest::newRow("removed at the end") << "unitsPerEm=2048" << "unitsPerEm=20"
                                        << QVector<Range>{{13, 2}} << QVector<Range>{};
    QTest::newRow("equal") << "same" << "same" << QVector<Range>{} << QVector<Range>{};
}

void Test_reportdiff::changedCharacters()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QVector<Range>, leftRanges);
    QFETCH(QVector<Range>, rightRanges);

    const ReportDiff::CharChanges changes = ReportDiff::changedCharacters(left, right);
    QCOMPARE(changes.left, leftRanges);
    QCOMPARE(changes.right, rightRanges);
}

void Test_reportdiff::longLines_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<bool>("wordByWord");

    // Like spot's one-line class definitions in a GSUB dump, which run to 170 000 characters.
    QTest::newRow("3000 glyphs: word by word") << 3000 << true;
    // With 30000 glyphs everything from the first change to the end of the last is marked as one
    // range.
    QTest::newRow("30000 glyphs: the middle whole") << 30000 << false;
}

void Test_reportdiff::longLines()
{
    QFETCH(int, words);
    QFETCH(bool, wordByWord);

    QStringList glyphs;
    // Each glyph is a backslash and five digits, so each word is six characters.
    for (int i = 0; i < words; ++i)
        glyphs << QStringLiteral("\\%1").arg(47000 + i);
    const QString left = QStringLiteral("sub [ ") + glyphs.join(QLatin1Char(' ')) + QStringLiteral(" ];");
    QString right = left;
    // The trailing space keeps each replacement to one whole glyph. The second change is the tenth
    // glyph from the end, e.g. \49990 when there are 3000 glyphs.
    right.replace(QStringLiteral("\\47010 "), QStringLiteral("\\99999 "));
    right.replace(QStringLiteral("\\%1 ").arg(47000 + words - 10), QStringLiteral("\\88888 "));

    const int first = int(left.indexOf(QStringLiteral("\\47010")));
    const int second = int(left.indexOf(QStringLiteral("\\%1").arg(47000 + words - 10)));
    const ReportDiff::CharChanges changes = ReportDiff::changedCharacters(left, right);
    if (wordByWord) {
        // Only the two glyphs that differ: the first past the backslash the lines share.
        QCOMPARE(changes.left, (QVector<Range>{{first + 1, 5}, {second, 6}}));
        QCOMPARE(changes.right, (QVector<Range>{{first + 1, 5}, {second, 6}}));
    } else {
        // One range from just past the first glyph's backslash to the end of the second glyph: its
        // length is second + 6 - (first + 1).
        QCOMPARE(changes.left, (QVector<Range>{{first + 1, second + 6 - first - 1}}));
        QCOMPARE(changes.right, (QVector<Range>{{first + 1, second + 6 - first - 1}}));
    }
}

void Test_reportdiff::unifiedDiffText()
{
    const ReportDiff::Result result = ReportDiff::compare(QStringLiteral("a\nb\nc"),
                                                          QStringLiteral("a\nB\nc"));
    QCOMPARE(ReportDiff::unifiedDiff(result, QStringLiteral("[head] Sans.txt"),
                                     QStringLiteral("[OS_2] 源ノ角.txt")),
             QByteArray("--- \"[head] Sans.txt\"\n"
                        "+++ \"[OS_2] \xe6\xba\x90\xe3\x83\x8e\xe8\xa7\x92.txt\"\n"
                        "@@ -1,3 +1,3 @@\n"
                        " a\n"
                        "-b\n"
                        "+B\n"
                        " c\n"
                        "\\ No newline at end of file\n"));
    // Nothing to change, nothing to write, as diff does.
    QCOMPARE(ReportDiff::unifiedDiff(ReportDiff::compare(QStringLiteral("a"), QStringLiteral("a")),
                                     QStringLiteral("l"), QStringLiteral("r")),
             QByteArray());
}

void Test_reportdiff::patchTakesTheDiff_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    // Twenty lines "1" to "20". farApart changes indices 1 and 14, too far apart for the three
    // context lines of diff -u to merge, so it gives two hunks. close changes indices 1 and 8,
    // with six unchanged lines between, so it gives one hunk.
    QStringList twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << QString::number(i);
    QStringList farApart = twenty;
    farApart[1] = QStringLiteral("two");
    farApart[14] = QStringLiteral("fifteen");
    QStringList close = twenty;
    close[1] = QStringLiteral("two");
    close[8] = QStringLiteral("nine");

    QTest::newRow("head, DejaVu Sans and Serif") << saved(testData(QStringLiteral("spot-3.6.2/DejaVuSans-head.txt")))
                                                 << saved(testData(QStringLiteral("spot-3.6.2/DejaVuSerif-head.txt")));
    QTest::newRow("start of the dump") << saved(testData(QStringLiteral("tx-1.2.3/DejaVuSans-dump-start.txt")))
                                       << saved(testData(QStringLiteral("tx-1.2.3/DejaVuSerif-dump-start.txt")));
    QTest::newRow("two hunks") << twenty.join(QLatin1Char('\n')) << farApart.join(QLatin1Char('\n'));
    QTest::newRow("one hunk for changes six lines apart") << twenty.join(QLatin1Char('\n'))
                                                          << close.join(QLatin1Char('\n'));
    QTest::newRow("last line changed") << "a\nb\nc" << "a\nb\nC";
    QTest::newRow("line added at the end") << "a\nb" << "a\nb\nc";
    QTest::newRow("line removed at the end") << "a\nb\nc" << "a\nb";
    // Only the final line break differs, so the diff must express a change to the last line's
    // newline alone.
    QTest::newRow("only the final line break differs") << "a\nb" << "a\nb\n";
    QTest::newRow("from nothing") << "" << "a\nb";
    QTest::newRow("to nothing") << "a\nb" << "";
    QTest::newRow("UTF-8") << QStringLiteral("[ 4]=<源ノ角ゴシック>\nx") << QStringLiteral("[ 4]=<思源黑体>\nx");
}

void Test_reportdiff::patchTakesTheDiff()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    const QString patch = QStandardPaths::findExecutable(QStringLiteral("patch"));
    // The test cannot run without patch, so it skips.
    if (patch.isEmpty())
        QSKIP("patch is not installed");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The brackets and spaces in the name force the quoted header form.
    const QString leftFile = dir.filePath(QStringLiteral("[head] Left Font.txt"));
    const QString diffFile = dir.filePath(QStringLiteral("compare.diff"));
    const QString outFile = dir.filePath(QStringLiteral("patched.txt"));
    QVERIFY(writeFile(leftFile, left.toUtf8()));
    const QByteArray diff = ReportDiff::unifiedDiff(ReportDiff::compare(left, right),
                                                    QStringLiteral("[head] Left Font.txt"),
                                                    QStringLiteral("[head] Right Font.txt"));
    QVERIFY(!diff.isEmpty());
    QVERIFY(diff.startsWith("--- \"[head] Left Font.txt\"\n+++ \"[head] Right Font.txt\"\n@@ -"));
    QVERIFY(writeFile(diffFile, diff));

    QProcess dryRun;
    dryRun.setWorkingDirectory(dir.path());
    // The dry run, with -p0 in the temporary directory, checks that patch finds the left file by
    // the name written in the --- header.
    dryRun.start(patch, {QStringLiteral("--dry-run"), QStringLiteral("-p0"), QStringLiteral("-i"), diffFile});
    QVERIFY(dryRun.waitForFinished());
    const QByteArray checked = dryRun.readAllStandardOutput() + dryRun.readAllStandardError();
    QVERIFY2(dryRun.exitCode() == 0, checked.constData());
    QVERIFY2(checked.contains("checking file '[head] Left Font.txt'"), checked.constData());

    QProcess apply;
    // The patch is applied explicitly to the left file, writing to outFile; the output must equal
    // the right text exactly, final newline included.
    apply.start(patch, {QStringLiteral("-o"), outFile, QStringLiteral("-i"), diffFile, leftFile});
    QVERIFY(apply.waitForFinished());
    QVERIFY2(apply.exitCode() == 0, (apply.readAllStandardOutput() + apply.readAllStandardError()).constData());
    QCOMPARE(QString::fromUtf8(readFile(outFile)), right);

    // The hunks are the ones GNU diff writes.
    const QString diffTool = QStandardPaths::findExecutable(QStringLiteral("diff"));
    // Without diff, only the patch round trip is checked.
    if (diffTool.isEmpty())
        return;
    const QString rightFile = dir.filePath(QStringLiteral("right.txt"));
    QVERIFY(writeFile(rightFile, right.toUtf8()));
    QProcess gnu;
    gnu.start(diffTool, {QStringLiteral("-u"), leftFile, rightFile});
    QVERIFY(gnu.waitForFinished());
    // The first two lines, the --- and +++ headers that carry the file names, are dropped, so only
    // the hunks are compared.
    const QByteArray gnuHunks = gnu.readAllStandardOutput().split('\n').mid(2).join('\n');
    QCOMPARE(diff.split('\n').mid(2).join('\n'), gnuHunks);
}

void Test_reportdiff::realHeadReports_data()
{
    QTest::addColumn<QStringList>("left");  // spot's arguments
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QString>("alsoChanged"); // a left line besides checkSumAdjustment

    // Each side's arguments are passed to spot as they are.
    QTest::newRow("DejaVu Sans and Serif") << QStringList{"-t", "head", dejaVuSans()}
                                           << QStringList{"-t", "head", dejaVuSerif()} << "xMin";
    QTest::newRow("Noto Sans CJK JP and KR")
        << QStringList{"-o0x34", "-t", "head", notoSansCjk()}
        << QStringList{"-o0x140", "-t", "head", notoSansCjk()} << "created";
}

void Test_reportdiff::realHeadReports()
{
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    QFETCH(QString, alsoChanged);
    const QString leftReport = runSpot(left);
    const QString rightReport = runSpot(right);
    // runSpot returns an empty string when the tool fails, times out or has no font to read.
    if (leftReport.isEmpty() || rightReport.isEmpty())
        QSKIP("spot or the fonts are not installed");

    const ReportDiff::Result result = ReportDiff::compare(saved(leftReport), saved(rightReport));
    const ReportDiff::Row *row = rowOfLeft(result, QStringLiteral("unitsPerEm"));
    QVERIFY(row);
    QCOMPARE(row->kind, Kind::Same);
    QVERIFY((row = rowOfLeft(result, QStringLiteral("checkSumAdjustment"))));
    QCOMPARE(row->kind, Kind::Changed);
    QVERIFY(result.right.at(row->right).startsWith(QLatin1String("checkSumAdjustment=")));
    QVERIFY((row = rowOfLeft(result, alsoChanged)));
    QCOMPARE(row->kind, Kind::Changed);
    // The tables sit at other offsets; that does not count.
    QVERIFY((row = rowOfLeft(result, QStringLiteral("### [head] ("))));
    QCOMPARE(row->kind, Kind::Ignored);
    // Exactly two differences: the offset-only header row is not counted.
    QCOMPARE(result.differences.size(), 2);
}

// The comparison reports rising progress up to 100 and stops at once when told to.
void Test_reportdiff::progressAndStop()
{
    QStringList left;
    QStringList right;
    // 100000 lines, with every tenth (i % 10 == 0) replaced, give 10000 one-line differences
    // separated by nine same lines.
    for (int i = 0; i < 100000; ++i) {
        left << QStringLiteral("line %1").arg(i);
        right << (i % 10 ? left.last() : QStringLiteral("other %1").arg(i));
    }
    QVector<int> seen;
    // stopped starts as true, so the check after the call shows that compare clears it.
    bool stopped = true;
    const ReportDiff::Result whole = ReportDiff::compare(left.join(u'\n'), right.join(u'\n'), [&seen](int percent) {
        seen << percent;
        return true;
    }, &stopped);
    QVERIFY(!stopped);
    QCOMPARE(whole.differences.size(), 10000);
    QVERIFY(seen.size() > 2);
    // Progress never falls and stays within 0 to 100.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(seen.first() >= 0 && seen.last() <= 100);

    int calls = 0;
    // A callback that returns false ends the comparison after its first call, with stopped set and
    // no rows.
    const ReportDiff::Result none = ReportDiff::compare(left.join(u'\n'), right.join(u'\n'), [&calls](int) {
        ++calls;
        return false;
    }, &stopped);
    QVERIFY(stopped);
    QCOMPARE(calls, 1);
    QVERIFY(none.rows.isEmpty());
}

void Test_reportdiff::pairsAlikeLines_data()
{
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("pairs");
    const QStringList lookups = {"# Printing lookup 0 in feature 'case' for script 'DFLT' language 'dflt'.",
                                 "  sub [a b c] by [A B C];"};
    // Pairs print as "removed-added" index pairs; an empty string means no pair.
    QTest::newRow("the same lines") << lookups << lookups << "0-0 1-1";
    QTest::newRow("unlike lines are not paired")
        << QStringList{" sub exclamdown@99 by exclamdown.case@6213;", "# --- End Lookup [0])"}
        << QStringList{" sub A by ordfeminine;", "# Printing lookup 4 in feature 'ccmp' for script 'DFLT' language 'dflt'."}
        << "";
    QTest::newRow("a value changed") << QStringList{"FontBBox            {-2090,-948,3673,2524}"}
                                     << QStringList{"FontBBox            {-1576,-710,4312,2272}"} << "0-0";
    QTest::newRow("each with its like, in order")
        << QStringList{"unitsPerEm=1000", "xMin=-100", "lookup 3"}
        << QStringList{"totally new line here", "xMin=-120", "lookup 4", "yMax=9"} << "1-1 2-2";
    // The two crossing pairs cannot both be kept; the expected result keeps only 1-0.
    QTest::newRow("order kept over a better match behind") << QStringList{"aaaa bbbb", "cccc dddd"}
                                                        << QStringList{"cccc dddx", "aaaa bbbx"} << "1-0";
    QTest::newRow("empty lines pair with empty lines") << QStringList{""} << QStringList{""} << "0-0";
    QTest::newRow("nothing added") << QStringList{"a"} << QStringList{} << "";
    // "ab" has one pair, "abab" three (ab, ba, ab): one in common, 2 x 1 / (1 + 3), alike enough.
    QTest::newRow("as alike as lengths this far apart can be") << QStringList{"ab"} << QStringList{"abab"}
                                                                << "0-0";
    // "ababa" has four pairs, so the best score is 2 x 1 / (1 + 4) = 0.4, which this row shows is
    // not enough, while 0.5 is.
    QTest::newRow("lengths too far apart") << QStringList{"ab"} << QStringList{"ababa"} << "";
}

// Lines within a change are paired only with lines that are alike, in order.
void Test_reportdiff::pairsAlikeLines()
{
    QFETCH(QStringList, removed);
    QFETCH(QStringList, added);
    QFETCH(QString, pairs);
    QStringList got;
    // pairAlike yields index pairs in order of the removed lines.
    for (const auto &[i, j] : LinePairing::pairAlike(removed, added))
        got << QStringLiteral("%1-%2").arg(i).arg(j);
    QCOMPARE(got.join(QLatin1Char(' ')), pairs);
}

void Test_reportdiff::similarity_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("expected");

    // Lines of more than 256 units count their character pairs in a table, shorter ones by
    // sorting: both ways, and the two mixed, count the same.
    QString han; // 2000 distinct characters, so 1999 distinct pairs
    // 2000 consecutive code points starting at 0x4e00, all distinct.
    for (char16_t c = 0x4e00; c < 0x4e00 + 2000; ++c)
        han += QChar(c);
    QString changed = han;
    // The "x" breaks the pairs (999, 1000) and (1000, 1001), leaving 1997 of the 1999 pairs in
    // common.
    changed[1000] = QLatin1Char('x'); // two pairs fewer in common
    QString reversed = han;
    // Reversing the text reverses every pair, so no pair is shared.
    std::reverse(reversed.begin(), reversed.end());

    QTest::newRow("short lines") << "ab" << "abab" << 2.0 * 1 / (1 + 3);
    // 300 and 600 "x" characters give 299 and 599 copies of one pair; the common count is the
    // smaller, 299, and both lines are over 256 units.
    QTest::newRow("repeated pair, long lines") << QString(300, QLatin1Char('x')) << QString(600, QLatin1Char('x'))
                                               << 2.0 * 299 / (299 + 599);
    // 200 units against 301 mixes the sorting path with the table path.
    QTest::newRow("repeated pair, short and long") << QString(200, QLatin1Char('x')) << QString(301, QLatin1Char('x'))
                                                   << 2.0 * 199 / (199 + 300);
    QTest::newRow("many distinct pairs") << han << changed << 2.0 * 1997 / (1999 + 1999);
    QTest::newRow("no pair in common") << han << reversed << 0.0;
    QTest::newRow("a short start of a long line") << han.left(200) << han.left(300) << 2.0 * 199 / (199 + 299);
    // Two empty lines, and two equal single characters, have no pairs but score 1.0.
    QTest::newRow("empty lines") << "" << "" << 1.0;
    QTest::newRow("one character each") << "a" << "a" << 1.0;
}

// The share of character pairs two lines have in common.
void Test_reportdiff::similarity()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, expected);
    QCOMPARE(LinePairing::similarity(a, b), expected);
    // The score must not depend on argument order.
    QCOMPARE(LinePairing::similarity(b, a), expected);
}

// Two recorded GSUB dumps (DejaVu Sans and Cantarell, spot -t GSUB=7): no pair of lines shown
// as changed has most of its characters marked, and every line still shows once.
void Test_reportdiff::recordedGsubPairing()
{
    // Trimmed like saved, so both sides match what a result window shows.
    const QString left = testData(QStringLiteral("spot-3.6.2/DejaVuSans-GSUB.txt")).trimmed();
    const QString right = testData(QStringLiteral("spot-3.6.2/Cantarell-GSUB.txt")).trimmed();
    QVERIFY(!left.isEmpty() && !right.isEmpty());
    const ReportDiff::Result result = ReportDiff::compare(left, right);
    int changed = 0;
    for (const ReportDiff::Row &row : result.rows) {
        if (row.kind != Kind::Changed)
            continue;
        ++changed;
        const QString a = result.left.at(row.left).toString();
        const QString b = result.right.at(row.right).toString();
        const ReportDiff::CharChanges marks = ReportDiff::changedCharacters(a, b);
        int markedLeft = 0, markedRight = 0;
        for (const Range &r : marks.left)
            markedLeft += r.length;
        for (const Range &r : marks.right)
            markedRight += r.length;
        // At least one side of each changed pair must have no more than half of its characters
        // marked.
        QVERIFY2(markedLeft * 2 <= a.size() || markedRight * 2 <= b.size(), qPrintable(a + QStringLiteral(" | ") + b));
    }
    QVERIFY(changed > 0);
    // Every line is still shown once on its side.
    int leftLines = 0, rightLines = 0;
    for (const ReportDiff::Row &row : result.rows) {
        // Each row shows at most one line per side, and the comparison bool adds 0 or 1.
        leftLines += row.left >= 0;
        rightLines += row.right >= 0;
    }
    QCOMPARE(leftLines, result.left.size());
    QCOMPARE(rightLines, result.right.size());
}

QTEST_GUILESS_MAIN(Test_reportdiff)
#include "tst_reportdiff.moc"
