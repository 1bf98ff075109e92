// A parser's results remembered by the identity of the text they came from.
#include "tools/textmemo.h"

#include <QtTest>

class Test_textmemo : public QObject
{
    Q_OBJECT
private slots:
    void parsesEachTextOnce();
};

void Test_textmemo::parsesEachTextOnce()
{
    int parses = 0;
    const auto length = [&parses](const QString &text) {
        ++parses;
        return int(text.size());
    };
    TextMemo<int, 2> memo;
    const QString a = QStringLiteral("first dump").repeated(2);
    const QString copyOfA = a;
    QCOMPARE(memo.get(a, length), 20);
    QCOMPARE(memo.get(copyOfA, length), 20); // the same characters: not parsed again
    QCOMPARE(parses, 1);

    // Equal text in other characters is another text; a changed copy is too.
    QString b = QStringLiteral("first dump").repeated(2);
    QCOMPARE(memo.get(b, length), 20);
    QCOMPARE(parses, 2);
    b.append(QStringLiteral("!"));
    QCOMPARE(memo.get(b, length), 21);
    QCOMPARE(parses, 3);

    // Only the last two are kept: the first is parsed again.
    QCOMPARE(memo.get(a, length), 20);
    QCOMPARE(parses, 4);
}

QTEST_MAIN(Test_textmemo)
#include "tst_textmemo.moc"
