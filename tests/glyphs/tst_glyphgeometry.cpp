#include "glyphs/glyphgeometry.h"

#include <QtTest>

// Where glyphs are drawn: zooming stays within 24 to 160 pixels, a cell centres its glyph's
// advance with the font's height filling four fifths, and the large drawing holds every mark.
class Test_glyphgeometry : public QObject
{
    Q_OBJECT
private slots:
    void zoom_data();
    void zoom();
    void cell();
    void detailHoldsEveryMark_data();
    void detailHoldsEveryMark();
};

void Test_glyphgeometry::zoom_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<int>("atMost");

    QTest::newRow("in") << 64 << 1 << 65 << 80;
    QTest::newRow("out") << 64 << -1 << 48 << 63;
    QTest::newRow("in from the smallest") << 24 << 1 << 25 << 30;
    QTest::newRow("in at the largest") << 160 << 1 << 160 << 160;
    QTest::newRow("out at the smallest") << 24 << -1 << 24 << 24;
    QTest::newRow("far in") << 64 << 50 << 160 << 160;
    QTest::newRow("far out") << 64 << -50 << 24 << 24;
    QTest::newRow("out of range to begin with") << 500 << 0 << 160 << 160;
}

void Test_glyphgeometry::zoom()
{
    QFETCH(int, cell);
    QFETCH(int, steps);
    QFETCH(int, atLeast);
    QFETCH(int, atMost);
    const int size = GlyphGeometry::zoomed(cell, steps);
    QVERIFY2(size >= atLeast && size <= atMost, qPrintable(QString::number(size)));
}

void Test_glyphgeometry::cell()
{
    // DejaVu Sans: ascent 1901, descent 483 on 2048 units; "A" advances 1401.
    const GlyphGeometry::Frame frame{1901, 483, 2048};
    const QRectF box(10, 20, 100, 100);
    const GlyphGeometry::Placement p = GlyphGeometry::inCell(box, frame, 1401, 700);
    QVERIFY(qAbs((1901 + 483) * p.scale - 80) < 0.01);
    QVERIFY(qAbs(p.origin.x() + 1401 / 2.0 * p.scale - 60) < 0.01);     // the advance is centred
    QVERIFY(qAbs(p.origin.y() - 1901 * p.scale - 30) < 0.01);           // 10 % above the ascent
    QVERIFY(qAbs(p.origin.y() + 483 * p.scale - 110) < 0.01);           // and below the descent
    // A mark without advance is centred on its ink.
    const GlyphGeometry::Placement mark = GlyphGeometry::inCell(box, frame, 0, -300);
    QVERIFY(qAbs(mark.origin.x() - 300 * mark.scale - 60) < 0.01);
}

void Test_glyphgeometry::detailHoldsEveryMark_data()
{
    QTest::addColumn<qreal>("advance");
    QTest::addColumn<QRectF>("ink"); // y up, as tx's bounding box

    QTest::newRow("A") << 1401.0 << QRectF(QPointF(16, 0), QPointF(1384, 1493));
    QTest::newRow("space") << 651.0 << QRectF();
    QTest::newRow("ink left of the origin and above the ascent") << 500.0
                                                                 << QRectF(QPointF(-700, -948), QPointF(1344, 2600));
    QTest::newRow("combining mark without advance") << 0.0 << QRectF(QPointF(-500, 1200), QPointF(-100, 1500));
}

void Test_glyphgeometry::detailHoldsEveryMark()
{
    QFETCH(qreal, advance);
    QFETCH(QRectF, ink);
    const GlyphGeometry::Frame frame{1901, 483, 2048};
    const QRectF area(0, 0, 300, 200);
    const GlyphGeometry::Placement p = GlyphGeometry::inDetail(area, frame, advance, ink);
    const auto at = [&p](qreal x, qreal y) { return QPointF(p.origin.x() + x * p.scale, p.origin.y() - y * p.scale); };
    QVector<QPointF> marks = {at(0, 0), at(advance, 0), at(0, 1901), at(0, -483)};
    if (ink.isValid())
        marks << at(ink.left(), ink.top()) << at(ink.right(), ink.bottom());
    qreal left = area.right(), right = area.left(), top = area.bottom(), bottom = area.top();
    for (const QPointF &mark : marks) {
        QVERIFY2(area.contains(mark), qPrintable(QStringLiteral("%1,%2").arg(mark.x()).arg(mark.y())));
        left = qMin(left, mark.x());
        right = qMax(right, mark.x());
        top = qMin(top, mark.y());
        bottom = qMax(bottom, mark.y());
    }
    // And it is not drawn small: it fills the area across or up.
    QVERIFY(right - left >= 0.8 * area.width() || bottom - top >= 0.8 * area.height());
}

QTEST_GUILESS_MAIN(Test_glyphgeometry)
#include "tst_glyphgeometry.moc"
