#include "ui/memberface.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QtTest>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

// A collection member drawn by the font engine: its tables copied out into a standalone font,
// found by the offset spot lists; damaged collections give nothing rather than a wrong face.
class Test_memberface : public QObject
{
    Q_OBJECT
private slots:
    void members_data();
    void members();
    void damaged_data();
    void damaged();
    void parseOffset_data();
    void parseOffset();
};

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void Test_memberface::members_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("offset"); // as spot lists it
    QTest::addColumn<QString>("family");

    QTest::newRow("WenQuanYi member 0") << wqyMicroHei() << "0x14" << "WenQuanYi Micro Hei";
    QTest::newRow("WenQuanYi member 1") << wqyMicroHei() << "0x160" << "WenQuanYi Micro Hei Mono";
    QTest::newRow("Noto Sans CJK member 2 (CFF)") << notoSansCjk() << "0x24c" << "Noto Sans CJK SC";
}

void Test_memberface::members()
{
    QFETCH(QString, font);
    QFETCH(QString, offset);
    QFETCH(QString, family);
    const QByteArray data = readAll(font);
    if (data.isEmpty())
        QSKIP("font package not installed");

    quint32 at = 0;
    QVERIFY(MemberFace::parseOffset(offset, &at));
    const QByteArray face = MemberFace::extract(data, at);
    QVERIFY(!face.isEmpty());
    QVERIFY(face.size() < data.size());
    // Read from the file, table by table, it is the same font.
    QCOMPARE(MemberFace::read(font, offset), face);
    const QRawFont raw(face, 20);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), family);
    // Every table of the directory came along: the face draws its glyphs.
    QVERIFY(!raw.pathForGlyph(raw.glyphIndexesForString(QStringLiteral("A")).value(0)).isEmpty());
}

void Test_memberface::damaged_data()
{
    QTest::addColumn<int>("cut");       // bytes kept of the collection (-1: all)
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<int>("patchAt");   // a 32-bit value written at this offset (-1: none)
    QTest::addColumn<quint32>("patch");

    QTest::newRow("offset past the end") << -1 << 0x7fffffffu << -1 << 0u;
    QTest::newRow("offset into the header") << -1 << 0x0u << -1 << 0u; // "ttcf" is no sfnt version
    QTest::newRow("directory cut short") << 0x170 << 0x160u << -1 << 0u;
    QTest::newRow("table cut short") << 0x2000 << 0x160u << -1 << 0u;
    QTest::newRow("table offset past the end") << -1 << 0x160u << 0x160 + 12 + 8 << 0xfffffff0u;
    QTest::newRow("table length past the end") << -1 << 0x160u << 0x160 + 12 + 12 << 0xfffffff0u;
}

void Test_memberface::damaged()
{
    QFETCH(int, cut);
    QFETCH(quint32, offset);
    QFETCH(int, patchAt);
    QFETCH(quint32, patch);
    QByteArray data = readAll(wqyMicroHei());
    if (data.isEmpty())
        QSKIP("font package not installed");
    if (cut >= 0)
        data.truncate(cut);
    if (patchAt >= 0)
        qToBigEndian(patch, data.data() + patchAt);
    QCOMPARE(MemberFace::extract(data, offset), QByteArray());
    // The same damage in a file.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("damaged.ttc")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
    file.close();
    QCOMPARE(MemberFace::read(file.fileName(), QStringLiteral("0x%1").arg(offset, 0, 16)), QByteArray());
}

void Test_memberface::parseOffset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("offset");

    QTest::newRow("0x") << "0x160" << true << 0x160u;
    QTest::newRow("0X and capitals") << "0X24C" << true << 0x24cu;
    QTest::newRow("digits only") << "00000160" << true << 0x160u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("bare 0x") << "0x" << false << 0u;
    QTest::newRow("not hexadecimal") << "0xzz" << false << 0u;
}

void Test_memberface::parseOffset()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(quint32, offset);
    quint32 got = 0;
    QCOMPARE(MemberFace::parseOffset(text, &got), ok);
    if (ok)
        QCOMPARE(got, offset);
}

QTEST_MAIN(Test_memberface)
#include "tst_memberface.moc"
