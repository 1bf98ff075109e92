// A result text's content, its line endings and its undo steps, without widgets.
#include "output/textbuffer.h"

#include <QtTest>

// Each slot drives a TextBuffer directly, and each _data slot supplies the rows for the slot of
// the same name without the suffix.
class Test_textbuffer : public QObject
{
    Q_OBJECT
private slots:
    void lineEndingsInPlace_data();
    void lineEndingsInPlace();
    void takesTheTextWithoutCopying();
    void undoAndRedo();
    void typingIsOneStep();
    void pastedLineEndings();
    void appendsChunks_data();
    void appendsChunks();
    void appendingKeepsEdits();
};

// A CR LF pair and a lone CR each become one LF. So CR CR LF gives two line breaks: a lone CR,
// then a pair. LF CR also gives two, because a CR after an LF is not joined to it.
void Test_textbuffer::lineEndingsInPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LF kept") << "a\nb\n" << "a\nb\n";
    QTest::newRow("CR LF") << "a\r\nb\r\n" << "a\nb\n";
    QTest::newRow("lone CR") << "a\rb\r" << "a\nb\n";
    QTest::newRow("CR CR LF") << "a\r\r\nb" << "a\n\nb";
    QTest::newRow("LF CR") << "a\n\rb" << "a\n\nb";
    QTest::newRow("empty") << "" << "";
}

void Test_textbuffer::lineEndingsInPlace()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // toLFInPlace changes the string it is given instead of returning a new one, so the fetched
    // variable itself is compared afterwards.
    TextBuffer::toLFInPlace(text);
    QCOMPARE(text, expected);
}

void Test_textbuffer::takesTheTextWithoutCopying()
{
    QString text = QStringLiteral("one\ntwo\r\nthree");
    // detach gives the string a buffer of its own, so the pointer taken next belongs to this
    // string alone and not to the literal's data.
    text.detach();
    const QChar *data = text.constData();
    TextBuffer buffer;
    buffer.setText(std::move(text));
    QCOMPARE(buffer.text(), QStringLiteral("one\ntwo\nthree"));
    // The buffer holds the very characters that were moved in: setText converted "two\r\n" to
    // "two\n" inside that same storage.
    QCOMPARE(buffer.text().constData(), data);
    QCOMPARE(buffer.lines().lineCount(), 3);
    // Setting the whole text is not an undoable step.
    QVERIFY(!buffer.canUndo());
}

void Test_textbuffer::undoAndRedo()
{
    TextBuffer buffer;
    buffer.setText(QStringLiteral("alpha\nbeta"));
    // replace takes a position, a length and the new text: the 5 characters of "alpha" become "A",
    // and "beta", which then starts at 2, becomes "B\nC".
    buffer.replace(0, 5, QStringLiteral("A"));
    buffer.replace(2, 4, QStringLiteral("B\nC"));
    QCOMPARE(buffer.text(), QStringLiteral("A\nB\nC"));
    QCOMPARE(buffer.lines().lineCount(), 3);

    // undo returns the start and end of the text it put back: "beta" at 2..6 for the second edit,
    // then "alpha" at 0..5 for the first.
    QCOMPARE(buffer.undo(), std::make_pair(qsizetype(2), qsizetype(6)));
    QCOMPARE(buffer.text(), QStringLiteral("A\nbeta"));
    QCOMPARE(buffer.undo(), std::make_pair(qsizetype(0), qsizetype(5)));
    QCOMPARE(buffer.text(), QStringLiteral("alpha\nbeta"));
    QVERIFY(!buffer.canUndo());
    // redo returns the range of what it put back again, here the single "A" at 0..1, and the line
    // index follows the text back to two lines.
    QCOMPARE(buffer.redo(), std::make_pair(qsizetype(0), qsizetype(1)));
    QCOMPARE(buffer.text(), QStringLiteral("A\nbeta"));
    QCOMPARE(buffer.lines().lineCount(), 2);

    // A new edit drops what could be redone.
    buffer.replace(0, 0, QStringLiteral(">"));
    QVERIFY(!buffer.canRedo());
    QCOMPARE(buffer.text(), QStringLiteral(">A\nbeta"));
}

void Test_textbuffer::typingIsOneStep()
{
    TextBuffer buffer;
    buffer.setText(QStringLiteral("x"));
    // With Run::Typing, one-character inserts that follow each other merge into one undo step, so
    // "abc" is undone at once.
    for (const QString &c : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        buffer.replace(buffer.text().size(), 0, c, TextBuffer::Run::Typing);
    buffer.replace(buffer.text().size(), 0, QStringLiteral("\n"), TextBuffer::Run::Typing); // a new line starts a new step
    buffer.replace(buffer.text().size(), 0, QStringLiteral("d"), TextBuffer::Run::Typing);
    QCOMPARE(buffer.text(), QStringLiteral("xabc\nd"));
    // Three undos: first the "d", then the line break as a step of its own, then "abc" as one
    // step.
    buffer.undo();
    QCOMPARE(buffer.text(), QStringLiteral("xabc\n"));
    buffer.undo();
    QCOMPARE(buffer.text(), QStringLiteral("xabc"));
    buffer.undo();
    QCOMPARE(buffer.text(), QStringLiteral("x"));
}

void Test_textbuffer::pastedLineEndings()
{
    TextBuffer buffer;
    buffer.setText(QStringLiteral("ab"));
    // Inserted text has its line endings converted too: "1\r\n2\r3" goes in as "1\n2\n3", so the
    // buffer counts three lines.
    buffer.replace(1, 0, QStringLiteral("1\r\n2\r3"));
    QCOMPARE(buffer.text(), QStringLiteral("a1\n2\n3b"));
    QCOMPARE(buffer.lines().lineCount(), 3);
}

// Bytes as a tool writes them, cut between two reads at every place in turn and also read
// byte by byte: the text and its index are those of the whole output decoded at once.
void Test_textbuffer::appendsChunks_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("expected");
    // The expected text is what the whole byte string decodes to at once; the splits must not
    // change it.
    QTest::newRow("UTF-8 sequences split") << QByteArray("\xe6\xba\x90\xe3\x83\x8e x\n\xf0\x9f\x98\x80\n")
                                           << QStringLiteral("源ノ x\n\U0001F600\n");
    QTest::newRow("lines split") << QByteArray("first line\nsecond\tline\n\nlast") << "first line\nsecond\tline\n\nlast";
    QTest::newRow("CR LF split") << QByteArray("a\r\nb\r\n\r\nc") << "a\nb\n\nc";
    // A lone CR before a CR LF pair is a line break of its own, and a CR at the very end still
    // becomes an LF.
    QTest::newRow("lone CRs") << QByteArray("a\rb\r\r\nc\r") << "a\nb\n\nc\n";
    QTest::newRow("CR LF, then an empty line") << QByteArray("a\r\n\nb") << "a\n\nb";
    // A sequence cut off at the end of the output leaves one U+FFFD, and an invalid byte is
    // replaced by one as well.
    QTest::newRow("cut sequence at the end") << QByteArray("ok\n\xe6\xba") << QStringLiteral("ok\n\uFFFD");
    QTest::newRow("invalid byte") << QByteArray("a\xff" "b\n") << QStringLiteral("a\uFFFDb\n");
}

void Test_textbuffer::appendsChunks()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, expected);
    // Compares the text, then the buffer's line index against a LineIndex built from the expected
    // text in one go, line by line, so an index kept up chunk by chunk must equal one built whole.
    const auto check = [&](const TextBuffer &buffer) {
        QCOMPARE(buffer.text(), expected);
        LineIndex fresh;
        fresh.build(expected);
        QCOMPARE(buffer.lines().lineCount(), fresh.lineCount());
        QCOMPARE(buffer.lines().rowCount(), fresh.rowCount());
        for (int line = 0; line < fresh.lineCount(); ++line) {
            QCOMPARE(buffer.lines().lineStart(line), fresh.lineStart(line));
            QCOMPARE(buffer.lines().rowsOf(line), fresh.rowsOf(line));
        }
    };
    // Each cut from 0 to the full size gives one split; cut 0 and cut size give an empty first or
    // second chunk.
    for (qsizetype cut = 0; cut <= output.size(); ++cut) {
        TextBuffer buffer;
        // appendUtf8 returns where the decoded chunk starts in the text, which on a fresh buffer
        // is 0 whatever the chunk holds.
        QCOMPARE(buffer.appendUtf8(output.left(cut)), 0);
        buffer.appendUtf8(output.mid(cut));
        // finishAppending ends the output, so bytes whose meaning depends on what follows, such as
        // a final CR or a cut sequence, are settled.
        buffer.finishAppending();
        check(buffer);
    }
    TextBuffer bytewise;
    // Fed one byte at a time, every multi-byte sequence and every CR LF pair is split.
    for (const char byte : output)
        bytewise.appendUtf8(QByteArrayView(&byte, 1));
    bytewise.finishAppending();
    check(bytewise);
}

// Text typed while the tool still writes stays where it was typed and can be undone.
void Test_textbuffer::appendingKeepsEdits()
{
    TextBuffer buffer;
    buffer.appendUtf8("one\ntw");
    // A ">" typed at the start while output is still arriving, as one undo step.
    buffer.replace(0, 0, QStringLiteral(">"), TextBuffer::Run::Typing);
    // 7 is the length of ">one\ntw": the new output lands at the end, after the typed character.
    QCOMPARE(buffer.appendUtf8("o\nthree"), 7);
    buffer.finishAppending();
    QCOMPARE(buffer.text(), QStringLiteral(">one\ntwo\nthree"));
    QCOMPARE(buffer.lines().lineCount(), 3);
    // Undo removes only the typed ">", not the appended output, and the index shifts back: in
    // "one\ntwo\nthree" the third line starts at 4 + 4 = 8.
    buffer.undo();
    QCOMPARE(buffer.text(), QStringLiteral("one\ntwo\nthree"));
    QCOMPARE(buffer.lines().lineStart(2), 8);
}

// Builds main without a QApplication; the buffer needs no event loop or widgets.
QTEST_APPLESS_MAIN(Test_textbuffer)
#include "tst_textbuffer.moc"
