#include "tools/linenumbering.h"

#include <QtTest>

// Numbering a comparison's lines: equal lines share a number, different lines never do, even
// when their hashes clash, and the hash sees every code unit of a line.
class Test_linenumbering : public QObject
{
    Q_OBJECT
private slots:
    void numbersInTheOrderLinesCome();
    void clashingHashesKeepLinesApart_data();
    void clashingHashesKeepLinesApart();
    void everyUnitCounts_data();
    void everyUnitCounts();
};

void Test_linenumbering::numbersInTheOrderLinesCome()
{
    const QStringList lines = {"sub a by b;", "", "sub a by c;", "sub a by b;", "", "# end"};
    LineNumbering numbering;
    QList<int> got;
    for (const QString &line : lines)
        got << numbering.number(line, LineNumbering::hash(line));
    QCOMPARE(got, (QList<int>{0, 1, 2, 0, 1, 3}));
    QCOMPARE(numbering.count(), 4);
}

void Test_linenumbering::clashingHashesKeepLinesApart_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("numbers");

    QTest::newRow("different lines") << QStringList{"alpha", "beta", "alpha", "beta"} << QList<int>{0, 1, 0, 1};
    QTest::newRow("same length, other order") << QStringList{"ab", "ba", "ba"} << QList<int>{0, 1, 1};
    QTest::newRow("one the start of the other") << QStringList{"ab", "abc", "", "abc"} << QList<int>{0, 1, 2, 1};
    QTest::newRow("differing only in the last unit")
        << QStringList{"sub \\47611 \\47612 \\47613 by \\1;", "sub \\47611 \\47612 \\47613 by \\2;"}
        << QList<int>{0, 1};
}

// Every line is given the same hash: only the text tells lines apart.
void Test_linenumbering::clashingHashesKeepLinesApart()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, numbers);
    LineNumbering numbering;
    QList<int> got;
    for (const QString &line : lines)
        got << numbering.number(line, 42);
    QCOMPARE(got, numbers);

    // Past many growths of the table, all in one cluster of slots.
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many << QStringLiteral("line %1").arg(i);
    LineNumbering crowded;
    for (int i = 0; i < many.size(); ++i)
        QCOMPARE(crowded.number(many.at(i), 7), i);
    for (int i = many.size() - 1; i >= 0; i -= 97)
        QCOMPARE(crowded.number(many.at(i), 7), i);
    QCOMPARE(crowded.count(), 3000);
}

void Test_linenumbering::everyUnitCounts_data()
{
    QTest::addColumn<int>("length");
    // Around the hash's steps of 4 and 8 units.
    for (int length : {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 15, 16, 17, 40})
        QTest::addRow("%d units", length) << length;
}

// A line's hash changes with any one of its units, and with a zero unit added at its end.
void Test_linenumbering::everyUnitCounts()
{
    QFETCH(int, length);
    const QString line(length, QLatin1Char('x'));
    const quint64 hash = LineNumbering::hash(line);
    for (int i = 0; i < length; ++i) {
        QString other = line;
        other[i] = QLatin1Char('y');
        QVERIFY2(LineNumbering::hash(other) != hash, qPrintable(other));
        other[i] = QChar(0x0178); // 'x' with its other byte changed
        QVERIFY2(LineNumbering::hash(other) != hash, qPrintable(QString::number(i)));
    }
    QVERIFY(LineNumbering::hash(line + QChar(0)) != hash);
    QVERIFY(LineNumbering::hash(line.left(length - 1)) != hash);
    QVERIFY(LineNumbering::hash(QString()) != LineNumbering::hash(QString(1, QChar(0))));
}

QTEST_GUILESS_MAIN(Test_linenumbering)
#include "tst_linenumbering.moc"
