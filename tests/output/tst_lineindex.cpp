// Line starts and wrapped rows of result texts, without widgets.
#include "output/lineindex.h"

#include <QtTest>

#include <random>

using Breaks = std::vector<qsizetype>;

// Exercises LineIndex and TextCells on plain strings. QTEST_APPLESS_MAIN at the end runs them
// without creating an application object.
class Test_lineindex : public QObject
{
    Q_OBJECT
private slots:
    void cellWidths_data();
    void cellWidths();
    void rowBreaks_data();
    void rowBreaks();
    void columnsAndOffsets_data();
    void columnsAndOffsets();
    void linesAndRows();
    void oneLongLine();
    void updatesAsIfBuiltAfresh();
    void appendsAsIfBuiltAfresh();
    void manyAndLongLines_data();
    void manyAndLongLines();
};

namespace {
// Joins lines of x with the given lengths by LF, with no final LF. For example, {2, 0, 3} gives
// "xx\n\nxxx".
QString linesOf(const QList<int> &lengths)
{
    QString text;
    for (int length : lengths)
        text += QString(length, QLatin1Char('x')) + QLatin1Char('\n');
    // Removes the trailing LF, so the last line ends at text.size(); this is where checkLines
    // stops its walk. On an empty list the string stays empty.
    text.chop(1);
    return text;
}

// Every line's start, end and rows as a plain walk over the text finds them, wrapped at
// `columns`: lines of x alone take ceil(length / columns) rows, at least one.
void checkLines(const LineIndex &index, const QString &text, int columns)
{
    int line = 0;
    int row = 0;
    for (qsizetype start = 0;; ++line) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        // The ceiling formula only fits text made of x and LF, as linesOf and the inserted "zz"
        // and "yy" give. A 7-long line at 80 columns takes 1 row, an empty line still takes 1, and
        // a 200000-long line takes 2500.
        const int rows = std::max<int>(1, int((end - start + columns - 1) / columns));
        QVERIFY(line < index.lineCount());
        QCOMPARE(index.lineStart(line), start);
        QCOMPARE(index.lineEnd(text, line), end);
        // Both the line's first offset and its LF offset must map back to this line.
        QCOMPARE(index.lineAt(start), line);
        QCOMPARE(index.lineAt(end), line);
        QCOMPARE(index.firstRow(line), row);
        QCOMPARE(index.rowsOf(line), rows);
        QCOMPARE(index.lineOfRow(row), line);
        QCOMPARE(index.lineOfRow(row + rows - 1), line);
        // A caret at the line's end sits in its last row, not in the row after it.
        QCOMPARE(index.rowOf(text, end), row + rows - 1);
        row += rows;
        if (end == text.size())
            break;
        start = end + 1;
    }
    // After the break, line holds the last line's index, so the count is one more.
    QCOMPARE(index.lineCount(), line + 1);
    QCOMPARE(index.rowCount(), row);
    // One row past the last still resolves to the last line instead of falling off the end.
    QCOMPARE(index.lineOfRow(row), line);
}
} // namespace

Q_DECLARE_METATYPE(QList<int>)

void Test_lineindex::cellWidths_data()
{
    // Code points are passed whole as uint, so the astral emoji and the extension B ideograph are
    // checked as single characters, not as UTF-16 halves.
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("cells");
    QTest::newRow("ASCII") << 0x61u << 1;
    QTest::newRow("Latin-1 letter") << 0xE9u << 1;
    QTest::newRow("Greek") << 0x3B1u << 1;
    QTest::newRow("combining acute") << 0x301u << 0;
    QTest::newRow("zero-width space") << 0x200Bu << 0;
    QTest::newRow("hiragana") << 0x3042u << 2;
    QTest::newRow("CJK ideograph") << 0x6E90u << 2;
    QTest::newRow("hangul") << 0xAC00u << 2;
    QTest::newRow("full-width A") << 0xFF21u << 2;
    QTest::newRow("half-width katakana") << 0xFF71u << 1;
    QTest::newRow("emoji") << 0x1F600u << 2;
    QTest::newRow("CJK extension B") << 0x20000u << 2;
}

void Test_lineindex::cellWidths()
{
    QFETCH(uint, codePoint);
    QFETCH(int, cells);
    QCOMPARE(TextCells::width(codePoint), cells);
}

void Test_lineindex::rowBreaks_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Breaks>("breaks");
    // Each break is the UTF-16 offset where a row after the first begins. A line that fits,
    // including one exactly as wide as the row, has none.
    QTest::newRow("empty") << "" << 4 << Breaks{};
    QTest::newRow("exactly one row") << "abcd" << 4 << Breaks{};
    QTest::newRow("plain") << "abcdefghij" << 4 << Breaks{4, 8};
    // Here the tab runs from column 2 to column 8 and fills the row, so "c" at offset 3 starts the
    // next one.
    QTest::newRow("tab to column 8") << "ab\tc" << 8 << Breaks{3};
    QTest::newRow("tab after a break") << "abcdefgh\tx" << 10 << Breaks{8};
    // Each kana takes 2 cells. Two fill 4 of the 5 columns, and a third would need columns 5 and
    // 6, so it moves to the next row at offset 2.
    QTest::newRow("wide characters") << QStringLiteral("あいうえ") << 5 << Breaks{2};
    QTest::newRow("wide one after narrow") << QStringLiteral("abcあ") << 4 << Breaks{3};
    // "a" and its mark take 1 cell together, so "b" fills the row and the break comes before "c"
    // at offset 3, never between the base and its mark.
    QTest::newRow("combining mark stays") << QStringLiteral("a\u0301bc") << 2 << Breaks{3};
    // The emoji takes offsets 2 and 3 and its 2 cells fill a row of its own, so "c" starts at 4.
    QTest::newRow("surrogate pair whole") << QStringLiteral("ab\U0001F600c") << 2 << Breaks{2, 4};
    // With 3 columns, "ab" leaves one cell, too few for the 2-cell emoji, which moves down. The
    // emoji and "c" then fit together in 3 columns.
    QTest::newRow("wide character to the next row") << QStringLiteral("ab\U0001F600c") << 3 << Breaks{2};
    QTest::newRow("one column") << "abc" << 1 << Breaks{1, 2};
    QTest::newRow("between words") << "lookup magicNumber" << 12 << Breaks{7};
    // The four spaces stay on the first row even past column 5, and the next row starts at the
    // word at offset 8.
    QTest::newRow("spaces hang past the edge") << "abcd    efgh" << 5 << Breaks{8};
    // "ab " takes the first row; the 10-letter word is then cut every 4 columns, at 7 and 11.
    QTest::newRow("a word longer than a row") << "ab abcdefghij" << 4 << Breaks{3, 7, 11};
    // Four ideographs fill 8 of 9 cells, so the break comes at 4 without any space. The second row
    // holds 3 kana (6), the space (1) and one ideograph (2), which is exactly 9.
    QTest::newRow("ideographs break between any two") << QStringLiteral("源ノ角ゴシック 源ノ明朝") << 9 << Breaks{4, 9};
    // The tab reaches column 8, and "cdef" would end past column 10, so the whole word moves to a
    // row starting at offset 3.
    QTest::newRow("after a tab") << "ab\tcdef gh" << 10 << Breaks{3};
}

void Test_lineindex::rowBreaks()
{
    QFETCH(QString, line);
    QFETCH(int, columns);
    QFETCH(Breaks, breaks);
    QCOMPARE(TextCells::rowBreaks(line, columns), breaks);
}

void Test_lineindex::columnsAndOffsets_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("clicked");
    QTest::addColumn<int>("offsetClicked");
    // The clicked column rounds to the nearest character boundary: 2.4 gives offset 2 and 2.6
    // gives offset 3. Clicks past either end clamp to the row's ends.
    QTest::newRow("plain") << "abcdef" << 3 << 3 << 2.4 << 2;
    QTest::newRow("plain, right half of a cell") << "abcdef" << 0 << 0 << 2.6 << 3;
    QTest::newRow("past the end") << "abc" << 3 << 3 << 9.0 << 3;
    QTest::newRow("before the start") << "abc" << 0 << 0 << -2.0 << 0;
    QTest::newRow("after a wide character") << QStringLiteral("aあb") << 2 << 3 << 2.1 << 2;
    // "あ" covers columns 1 to 3, so 1.9 is still left of its middle and the click falls before it.
    QTest::newRow("left half of a wide character") << QStringLiteral("aあb") << 1 << 1 << 1.9 << 1;
    QTest::newRow("after a tab") << "a\tb" << 2 << 8 << 8.2 << 2;
    // The mark has no width, so offset 2 is still column 1. A click at 0.9 lands after the mark,
    // not between "e" and it.
    QTest::newRow("not inside a combining sequence") << QStringLiteral("e\u0301x") << 2 << 1 << 0.9 << 2;
}

void Test_lineindex::columnsAndOffsets()
{
    QFETCH(QString, row);
    QFETCH(int, offset);
    QFETCH(int, column);
    QFETCH(double, clicked);
    QFETCH(int, offsetClicked);
    QCOMPARE(TextCells::columnOf(row, offset), column);
    QCOMPARE(TextCells::offsetAt(row, clicked), qsizetype(offsetClicked));
}

void Test_lineindex::linesAndRows()
{
    // The lines are "ab" (0–2), "cdefg" (3–8), an empty line (9) and "xyz" (10–13). At 3 columns
    // they take 1, 2, 1 and 1 rows, so 5 in all. Row ranges exclude the LF.
    const QString text = QStringLiteral("ab\ncdefg\n\nxyz");
    LineIndex index;
    index.build(text);
    index.wrap(text, 3);
    QCOMPARE(index.lineCount(), 4);
    QCOMPARE(index.lineStart(1), 3);
    QCOMPARE(index.lineEnd(text, 1), 8);
    QCOMPARE(index.lineStart(3), 10);
    QCOMPARE(index.lineEnd(text, 3), 13);
    QCOMPARE(index.rowCount(), 5);
    QCOMPARE(index.rowRange(text, 1), std::make_pair(qsizetype(3), qsizetype(6)));
    QCOMPARE(index.rowRange(text, 2), std::make_pair(qsizetype(6), qsizetype(8)));
    // The empty line's row is the empty range at its own start.
    QCOMPARE(index.rowRange(text, 3), std::make_pair(qsizetype(9), qsizetype(9)));
    QCOMPARE(index.lineOfRow(4), 3);
    QCOMPARE(index.lineAt(8), 1);  // the end of a line belongs to it
    QCOMPARE(index.lineAt(9), 2);
    QCOMPARE(index.rowOf(text, 6), 2); // where a row wraps, the caret starts the next one
    QCOMPARE(index.rowOf(text, 8), 2);
    QCOMPARE(index.rowOf(text, 13), 4);

    // Rewrapping wider must recompute every line's rows: at 80 columns each line takes one row, so
    // 4.
    index.wrap(text, 80);
    QCOMPARE(index.rowCount(), 4);
}

void Test_lineindex::oneLongLine()
{
    const QString text(5 * 1000 * 1000 + 7, QLatin1Char('x'));
    LineIndex index;
    index.build(text);
    index.wrap(text, 66);
    QCOMPARE(index.lineCount(), 1);
    QCOMPARE(index.rowCount(), 75758); // ceil(5,000,007 / 66)
    // The last row starts at 75757 × 66 = 4,999,962 and holds the remaining 45 characters.
    QCOMPARE(index.rowRange(text, 75757), std::make_pair(qsizetype(4999962), text.size()));
    QCOMPARE(index.rowOf(text, text.size()), 75757);
}

// After any edit the index equals one built afresh on the edited text.
void Test_lineindex::updatesAsIfBuiltAfresh()
{
    // Among the pieces are line breaks, a tab, wide characters, a combining sequence and an empty
    // string. The empty string makes an edit a pure deletion.
    const QStringList pieces = {QStringLiteral("a"), QStringLiteral("\n"), QStringLiteral("bcdefgh"),
                                QStringLiteral("\t"), QStringLiteral("源ノ"), QStringLiteral("\n\n"),
                                QStringLiteral("e\u0301"), QString()};
    // A fixed seed makes every run replay the same 400 edits.
    std::mt19937 random(11);
    QString text = QStringLiteral("first line\nsecond\tline\n源ノ角ゴシック\n\nlast");
    LineIndex index;
    index.build(text);
    index.wrap(text, 5);
    for (int step = 0; step < 400; ++step) {
        // The position can equal text.size(), so edits at the very end are tested too.
        const qsizetype pos = qsizetype(random() % (text.size() + 1));
        // From 0 to 3 characters are removed, never past the end of the text.
        const qsizetype removed = std::min<qsizetype>(text.size() - pos, random() % 4);
        const QString inserted = pieces.at(int(random() % pieces.size()));
        text.replace(pos, removed, inserted);
        // update is called after the replace, with the edited text, the edit position, the removed
        // length and the inserted length.
        index.update(text, pos, removed, inserted.size());

        LineIndex fresh;
        fresh.build(text);
        fresh.wrap(text, 5);
        QCOMPARE(index.lineCount(), fresh.lineCount());
        QCOMPARE(index.rowCount(), fresh.rowCount());
        for (int line = 0; line < fresh.lineCount(); ++line) {
            QCOMPARE(index.lineStart(line), fresh.lineStart(line));
            QCOMPARE(index.rowsOf(line), fresh.rowsOf(line));
        }
        for (int row = 0; row < fresh.rowCount(); ++row)
            QCOMPARE(index.rowRange(text, row), fresh.rowRange(text, row));
    }
}

// Text arriving piece by piece, wrapped narrow, indexes as the whole text would.
void Test_lineindex::appendsAsIfBuiltAfresh()
{
    // "tail\nhead" ends one line and starts another within a single piece.
    const QStringList pieces = {QStringLiteral("abcdefgh"), QStringLiteral("\n"), QStringLiteral("\t"),
                                QStringLiteral("源ノ角"), QStringLiteral("\n\n"), QStringLiteral("e\u0301x"),
                                QStringLiteral("tail\nhead")};
    std::mt19937 random(7);
    QString text;
    LineIndex index;
    index.build(text);
    index.wrap(text, 5);
    for (int step = 0; step < 200; ++step) {
        const qsizetype from = text.size();
        text += pieces.at(int(random() % pieces.size()));
        // append gets the whole text so far and the offset where the new piece begins.
        index.append(text, from);
        LineIndex fresh;
        fresh.build(text);
        fresh.wrap(text, 5);
        QCOMPARE(index.lineCount(), fresh.lineCount());
        QCOMPARE(index.rowCount(), fresh.rowCount());
        for (int row = 0; row < fresh.rowCount(); ++row)
            QCOMPARE(index.rowRange(text, row), fresh.rowRange(text, row));
    }
}

// Reports of many lines and of very long ones: built whole, received in pieces that end
// anywhere (also just after a line break), and edited where lines are joined and split.
void Test_lineindex::manyAndLongLines_data()
{
    QTest::addColumn<QList<int>>("lengths"); // of each line, without its LF
    QTest::addColumn<int>("piece");          // characters appended at a time
    const auto many = [](int count, int length) { return QList<int>(count, length); };
    // The line counts sit around 64, and the lengths sit around 255 and 65,535, on both sides of
    // each value.
    QTest::newRow("63 lines") << many(63, 5) << 7;
    // A piece of 6 is one 5-long line plus its LF, so every piece ends just after a break.
    QTest::newRow("64 lines, pieces of whole lines") << many(64, 5) << 6;
    QTest::newRow("65 empty lines") << many(65, 0) << 1;
    // Each line is 2 characters, so a piece of 128 is 64 whole lines.
    QTest::newRow("200 lines, pieces of 64 lines") << many(200, 1) << 128;
    QTest::newRow("lines about 255 long") << QList<int>{252, 253, 254, 255, 256, 1, 300} << 100;
    QTest::newRow("long lines after many short") << many(100, 3) + many(100, 400) + many(10, 3) << 777;
    QTest::newRow("lines about 65,535 long") << QList<int>{65533, 65534, 65535, 65536, 3, 0} << 65536;
    QTest::newRow("a long line closing 64") << many(63, 2) + QList<int>{200000} + many(70, 2) << 4099;
    QTest::newRow("long lines across blocks") << many(130, 66000) << 100000;
}

void Test_lineindex::manyAndLongLines()
{
    QFETCH(QList<int>, lengths);
    QFETCH(int, piece);
    QString text = linesOf(lengths);
    LineIndex built;
    built.build(text);
    built.wrap(text, 80);
    checkLines(built, text, 80);
    // A failed QCOMPARE inside checkLines returns only from checkLines, so the test stops here
    // itself.
    if (QTest::currentTestFailed())
        return;

    LineIndex received;
    // received is never built. It is only given its width, and everything it indexes comes from
    // append.
    received.wrap(QString(), 80);
    for (qsizetype from = 0; from < text.size(); from += piece)
        received.append(QStringView(text).first(std::min(text.size(), from + piece)), from);
    checkLines(received, text, 80);
    if (QTest::currentTestFailed())
        return;

    // Typed into the first line and taken out again, then the middle line joined to the next,
    // then a line break put back into the line before.
    text.insert(0, QStringLiteral("zz"));
    received.update(text, 0, 0, 2);
    checkLines(received, text, 80);
    text.remove(0, 2);
    received.update(text, 0, 2, 0);
    checkLines(received, text, 80);
    const int middle = int(lengths.size()) / 2;
    // built still indexes the text as it was, and the insertion of "zz" was just undone, so its
    // offsets are valid again. Removing the middle line's LF joins it with the next one.
    const qsizetype joined = built.lineEnd(text, middle);
    text.remove(joined, 1);
    received.update(text, joined, 1, 0);
    checkLines(received, text, 80);
    // Line middle − 1 lies before the join, so its start in built is unchanged. The split goes
    // halfway into it; the max and value keep the index and length in range. The four inserted
    // characters add two lines, "yy" among them.
    const qsizetype split = built.lineStart(std::max(0, middle - 1)) + lengths.value(std::max(0, middle - 1)) / 2;
    text.insert(split, QStringLiteral("\nyy\n"));
    received.update(text, split, 0, 4);
    checkLines(received, text, 80);
}

QTEST_APPLESS_MAIN(Test_lineindex)
#include "tst_lineindex.moc"
