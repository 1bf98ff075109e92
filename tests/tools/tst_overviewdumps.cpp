/*
 * Checks the parsers that turn spot's text dumps into data: TableDump reads fields with their line
 * numbers, splits a run of several tables into per-table text, and reads the table directory,
 * dates and fsType permissions; NameDump finds English name records and decodes their escapes;
 * LayoutDump reads scripts, language systems, features, feature names and fvar axes and instances;
 * OpenTypeTags names registered tags. Inputs are recorded dumps loaded through data() or literal
 * text, and no tool is run. Line numbers counted from 1 are checked against the dump's own lines,
 * with 0 expected where a row has nothing to find.
 */
#include "support/testsupport.h"
#include "tools/layoutdump.h"
#include "tools/namedump.h"
#include "tools/opentypetags.h"
#include "tools/tabledump.h"

#include <QtTest>

// What the Overview reads from spot's dumps, on recorded output of TrueType (DejaVu Sans), CFF
// (Cantarell), collection members (Noto Sans CJK JP, WenQuanYi Micro Hei), a GSUB without
// features, and fvar as spot prints it; and the names of OpenType tags.
class Test_overviewdumps : public QObject
{
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void continuedFields();
    void dates();
    void split();
    void directory_data();
    void directory();
    void permissions_data();
    void permissions();
    void names_data();
    void names();
    void decode_data();
    void decode();
    void layout_data();
    void layout();
    void featureNames_data();
    void featureNames();
    void variations();
    void tagNames_data();
    void tagNames();
};

namespace {
// Loads a recorded dump by file name from the spot folder of the test data.
QString data(const char *name)
{
    return testData(QStringLiteral("spot-3.6.2/") + QLatin1String(name));
}
} // namespace

// plain is the value's leading part and note the extra text spot prints with it, empty when there
// is none, as for unitsPerEm; line counts from 1.
void Test_overviewdumps::fields_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("line");

    QTest::newRow("head version") << data("DejaVuSans-head.txt") << "fontRevision" << "2.370" << "00025eb8" << 3;
    QTest::newRow("head em") << data("Cantarell-head.txt") << "unitsPerEm" << "1000" << "" << 7;
    QTest::newRow("head yMin") << data("DejaVuSans-head.txt") << "yMin" << "-948" << "" << 11;
    QTest::newRow("hhea descender") << data("NotoSansCJK-JP-hhea.txt") << "descender" << "-288" << "" << 4;
    QTest::newRow("OS/2 weight") << data("wqy-microhei-OS2.txt") << "weightClass" << "400" << "Normal/Regular" << 4;
    QTest::newRow("OS/2 width") << data("Cantarell-OS2.txt") << "widthClass" << "5"
                                << "Medium/Normal (100% of normal)" << 5;
    QTest::newRow("OS/2 fsType") << data("wqy-microhei-OS2.txt") << "type" << "0008" << "" << 6;
    QTest::newRow("OS/2 vendor") << data("NotoSansCJK-JP-OS2.txt") << "vendor" << "GOOG" << "" << 54;
    QTest::newRow("OS/2 selection") << data("Cantarell-OS2.txt") << "selection" << "0040" << "REGULAR" << 53;
    QTest::newRow("OS/2 typo ascender") << data("Cantarell-OS2.txt") << "TypoAscender" << "739" << "" << 56;
    QTest::newRow("OS/2 cap height") << data("NotoSansCJK-JP-OS2.txt") << "capHeight" << "733" << "" << 75;
    QTest::newRow("post angle") << data("Cantarell-post.txt") << "italicAngle" << "0.000" << "00000000" << 3;
    QTest::newRow("post underline") << data("wqy-microhei-post.txt") << "underlinePosition" << "-256" << "" << 4;
    QTest::newRow("maxp glyphs") << data("NotoSansCJK-JP-maxp.txt") << "numGlyphs" << "65535" << "" << 3;
}

void Test_overviewdumps::fields()
{
    QFETCH(QString, dump);
    QFETCH(QString, key);
    const QVector<TableDump::Field> fields = TableDump::fields(dump);
    const TableDump::Field *field = TableDump::find(fields, key);
    QVERIFY2(field, qPrintable(key));
    // QTEST compares with the current row's column of that name, so the column's type has to
    // match.
    QTEST(TableDump::plain(field->value), "plain");
    QTEST(TableDump::note(field->value), "note");
    QTEST(field->line, "line");
    // Each field's line is the line that names it in the dump.
    QVERIFY(dump.split(QLatin1Char('\n')).at(field->line - 1).startsWith(key));
}

void Test_overviewdumps::continuedFields()
{
    // OS/2's indented lists belong to their field and never make fields of their own.
    const QVector<TableDump::Field> fields = TableDump::fields(data("DejaVuSans-OS2.txt"));
    // The panose field must keep its indented lines, since its family kind is read from that
    // value.
    const TableDump::Field *panose = TableDump::find(fields, QStringLiteral("panose"));
    QVERIFY(panose);
    QCOMPARE(TableDump::panoseFamilyKind(panose->value), QStringLiteral("Text & Display"));
    // An indented panose line must not turn into a field.
    QVERIFY(!TableDump::find(fields, QStringLiteral("Serif Style      (b)")));
    const TableDump::Field *pages = TableDump::find(fields, QStringLiteral("codePageRange1"));
    // The code-page list spans several lines and is kept in its field's value, joined by newlines.
    QVERIFY(pages && pages->value.contains(QStringLiteral("\nTurkish (1254)\n")));
    // vendor, after the indented lists, is still read as its own field with a plain value.
    QCOMPARE(TableDump::find(fields, QStringLiteral("vendor"))->value, QStringLiteral("PfEd"));
    const QVector<TableDump::Field> cantarell = TableDump::fields(data("Cantarell-OS2.txt"));
    const TableDump::Field *any = TableDump::find(cantarell, QStringLiteral("panose"));
    QCOMPARE(TableDump::panoseFamilyKind(any->value), QStringLiteral("Any"));
}

void Test_overviewdumps::dates()
{
    const QVector<TableDump::Field> fields = TableDump::fields(data("Cantarell-head.txt"));
    // The date spot writes is read as UTC.
    QCOMPARE(TableDump::date(TableDump::find(fields, QStringLiteral("created"))->value),
             QDateTime(QDate(2009, 3, 13), QTime(21, 44, 13), Qt::UTC));
    // A single-digit day, as spot pads it.
    QCOMPARE(TableDump::date(QStringLiteral("0000e0309c57 (Fri Mar  3 08:35:35 2023)")).date(), QDate(2023, 3, 3));
    // A bare hex value with no written date gives an invalid QDateTime.
    QVERIFY(!TableDump::date(QStringLiteral("00000000")).isValid());
}

void Test_overviewdumps::split()
{
    // One run of several tables: each part is what spot prints for that table alone, whatever
    // order spot dumps them in.
    const QByteArray head = testData(QStringLiteral("spot-3.6.2/Cantarell-head.txt")).toUtf8();
    const QByteArray name = testData(QStringLiteral("spot-3.6.2/Cantarell-name3.txt")).toUtf8();
    const QByteArray os2 = testData(QStringLiteral("spot-3.6.2/Cantarell-OS2.txt")).toUtf8();
    // The tables are joined as OS/2, head, name, and each part must come back byte for byte under
    // its tag.
    const QHash<QString, QByteArray> parts = TableDump::split(os2 + head + name);
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts.value(QStringLiteral("OS/2")), os2);
    QCOMPARE(parts.value(QStringLiteral("head")), head);
    QCOMPARE(parts.value(QStringLiteral("name")), name);
    // A warning line without any table header gives no part at all.
    QVERIFY(TableDump::split("spot [WARNING]: sfnt can't read fvar because table missing\n").isEmpty());
}

void Test_overviewdumps::directory_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("outlines");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("line");

    // For TrueType outlines both version and outline format read "TrueType"; for CFF the version
    // reads "OpenType".
    QTest::newRow("TrueType") << data("DejaVuSans-sfnt.txt") << "TrueType" << "TrueType" << 20 << "glyf"
                              << qint64(0x881c4) << 19;
    QTest::newRow("CFF") << data("Cantarell-sfnt.txt") << "OpenType" << "CFF" << 12 << "CFF "
                         << qint64(0x11fe1) << 9;
    // A member: the collection's header comes first and is no table of the member.
    QTest::newRow("CFF member") << data("NotoSansCJK-JP-sfnt.txt") << "OpenType" << "CFF" << 16 << "name"
                                << qint64(0x862) << 27;
    QTest::newRow("TrueType member") << data("wqy-microhei-sfnt.txt") << "TrueType" << "TrueType" << 20 << "vmtx"
                                     << qint64(0x182fe) << 34;
}

void Test_overviewdumps::directory()
{
    QFETCH(QString, dump);
    QFETCH(QString, tag);
    const TableDump::Directory directory = TableDump::directory(dump);
    QTEST(directory.version, "version");
    QTEST(TableDump::outlineFormat(directory), "outlines");
    // Cast to int so that it matches the column's type.
    QTEST(int(directory.tables.size()), "count");
    QVERIFY(directory.has(tag));
    // has(tag) passed above, so this loop meets at least one table and checks that table's length
    // and line.
    for (const TableDump::Table &table : directory.tables) {
        if (table.tag == tag) {
            QTEST(table.length, "length");
            QTEST(table.line, "line");
        }
    }
    // No directory here may list the collection's ttcf header as a table.
    QVERIFY(!directory.has(QStringLiteral("ttcf")));
}

void Test_overviewdumps::permissions_data()
{
    using P = TableDump::Permission;
    QTest::addColumn<int>("fsType");
    QTest::addColumn<QVector<P>>("expected");
    // With no bits set the font is installable.
    QTest::newRow("0000") << 0 << QVector<P>{P::Installable};
    QTest::newRow("0002") << 2 << QVector<P>{P::RestrictedLicence};
    QTest::newRow("0004") << 4 << QVector<P>{P::PreviewPrint};
    QTest::newRow("0008 (WenQuanYi)") << 8 << QVector<P>{P::Editable};
    // The flags add to the licence level in this order, and QVector's comparison holds the order
    // as well.
    QTest::newRow("0104") << 0x104 << QVector<P>{P::PreviewPrint, P::NoSubsetting};
    // 0x300 sets no licence bit, so the level stays Installable and the two flags follow it.
    QTest::newRow("0300") << 0x300 << QVector<P>{P::Installable, P::NoSubsetting, P::BitmapOnly};
    // 0xc sets both 4 and 8, and only Editable is expected, the more permissive of the two.
    QTest::newRow("000c: the most permissive") << 0xc << QVector<P>{P::Editable};
}

void Test_overviewdumps::permissions()
{
    QFETCH(int, fsType);
    // Cast to quint16, the type permissions takes, since the column holds an int.
    QTEST(TableDump::permissions(quint16(fsType)), "expected");
}

void Test_overviewdumps::names_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<int>("nameId");
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("line");

    // english must pick the Windows record when both platforms carry ID 5, and line is that
    // record's line.
    QTest::newRow("DejaVu version: Windows before Macintosh") << data("DejaVuSans-name3.txt") << 5 << "Version 2.37" << 21;
    QTest::newRow("DejaVu licence URL") << data("DejaVuSans-name3.txt") << 14
                                        << "http://dejavu.sourceforge.net/wiki/index.php/License" << 26;
    QTest::newRow("Cantarell licence") << data("Cantarell-name3.txt") << 13
                                       << "This Font Software is licensed under the SIL Open Font License, Version 1.1. "
                                          "This license is available with a FAQ at: http://scripts.sil.org/OFL"
                                       << 11;
    QTest::newRow("Cantarell has no trademark") << data("Cantarell-name3.txt") << 7 << "" << 0;
    QTest::newRow("Noto copyright sign") << data("NotoSansCJK-JP-name3.txt") << 0
                                         << "\u00a9 2014-2021 Adobe (http://www.adobe.com/)." << 3;
    QTest::newRow("Noto family") << data("NotoSansCJK-JP-name3.txt") << 1 << "Noto Sans CJK JP" << 4;
}

void Test_overviewdumps::names()
{
    QFETCH(QString, dump);
    QFETCH(int, nameId);
    QFETCH(QString, english);
    const QVector<NameDump::Record> records = NameDump::records(dump);
    const NameDump::Record *record = NameDump::english(records, nameId);
    QCOMPARE(record ? record->text : QString(), english);
    QTEST(record ? record->line : 0, "line");
}

void Test_overviewdumps::decode_data()
{
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<int>("platform");
    QTest::addColumn<QString>("text");
    // On platform 3 each escape has four hex digits, so \000a is a line break between a and b.
    QTest::newRow("Windows line break") << "a\\000ab" << 3 << "a\nb";
    // On platform 1 an escape has two hex digits, so \0a is the line break.
    QTest::newRow("Macintosh line break") << "a\\0ab" << 1 << "a\nb";
    QTest::newRow("kanji") << "NISHIZUKA \\897f\\585a" << 3 << "NISHIZUKA \u897f\u585a";
    // Two escaped surrogates must join into one code point outside the first plane.
    QTest::newRow("surrogate pair") << "\\d83d\\de00" << 3 << "\U0001F600";
    QTest::newRow("a backslash without hex") << "C:\\x" << 3 << "C:\\x";
    // On platform 3 only two hex digits follow the backslash, so the text is kept as it is.
    QTest::newRow("cut short") << "end\\00" << 3 << "end\\00";
}

void Test_overviewdumps::decode()
{
    QFETCH(QString, escaped);
    QFETCH(int, platform);
    QTEST(NameDump::decode(escaped, platform), "text");
}

// scripts is the number of scripts in the dump, an empty language means the default language
// system, and a languageLine of 0 leaves its line unchecked.
void Test_overviewdumps::layout_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<int>("scripts");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<int>("languageLine");

    QTest::newRow("Cantarell latn TRK") << data("Cantarell-GSUB5.txt") << 2 << "latn" << "TRK"
                                        << QStringList{"aalt", "case", "ccmp", "dnom", "frac", "liga", "lnum", "locl",
                                                       "numr", "onum", "ordn", "pnum", "salt", "sinf", "ss01", "subs",
                                                       "sups", "tnum", "zero"}
                                        << 0;
    QTest::newRow("DejaVu cyrl SRB") << data("DejaVuSans-GSUB5.txt") << 20 << "cyrl" << "SRB"
                                     << QStringList{"ccmp", "locl"} << 0;
    QTest::newRow("DejaVu GPOS latn default") << data("DejaVuSans-GPOS5.txt") << 20 << "latn" << ""
                                              << QStringList{"kern", "mark", "mkmk"} << 0;
    // This row's feature list is expected empty because layout() only checks it for vert, as its
    // line cannot be listed whole here.
    QTest::newRow("Noto member hani JAN") << data("NotoSansCJK-JP-GSUB5.txt") << 7 << "hani" << "JAN"
                                          << QStringList() << 0;
    QTest::newRow("WenQuanYi: no features") << data("wqy-microhei-GSUB5.txt") << 1 << "latn" << ""
                                            << QStringList() << 3;
    // An empty dump gives no scripts, and the empty script makes layout() return after the count.
    QTest::newRow("no GSUB at all") << QString() << 0 << "" << "" << QStringList() << 0;
}

void Test_overviewdumps::layout()
{
    QFETCH(QString, dump);
    QFETCH(QString, script);
    QFETCH(QString, language);
    QFETCH(QStringList, features);
    QFETCH(int, languageLine);
    const QVector<LayoutDump::Script> scripts = LayoutDump::scripts(dump);
    QTEST(int(scripts.size()), "scripts");
    if (script.isEmpty())
        return;
    const QStringList lines = dump.split(QLatin1Char('\n'));
    for (const LayoutDump::Script &s : scripts) {
        if (s.tag != script)
            continue;
        // A script's line is the "Script 'tag'" line, counted from 1.
        QCOMPARE(lines.at(s.line - 1), QStringLiteral("Script '%1'").arg(script));
        for (const LayoutDump::LanguageSystem &l : s.languages) {
            if (l.tag != language)
                continue;
            if (languageLine)
                QCOMPARE(l.line, languageLine);
            QStringList tags;
            for (const LayoutDump::Feature &f : l.features) {
                tags << f.tag;
                // Each feature's line must carry its tag in quotes.
                QVERIFY(lines.at(f.line - 1).contains(QStringLiteral("'%1'").arg(f.tag)));
            }
            // Only the hani row has an empty list while its script is not empty, and for it the
            // presence of vert is enough.
            if (!features.isEmpty() || script != QLatin1String("hani"))
                QCOMPARE(tags, features);
            else
                QVERIFY(tags.contains(QStringLiteral("vert")));
            return;
        }
    }
    // Reached only when no script or language system of the row matched.
    QFAIL("script or language system not found");
}

// line is where the feature's name ID is given in the dump.
void Test_overviewdumps::featureNames_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("nameId"); // 0: none
    QTest::addColumn<int>("line");

    // Inter names its stylistic sets and character variants; Cantarell's ss01 has no name.
    QTest::newRow("Inter ss01") << data("Inter-GSUB2-start.txt") << "ss01" << 256 << 272;
    QTest::newRow("Inter ss04") << data("Inter-GSUB2-start.txt") << "ss04" << 259 << 293;
    QTest::newRow("Inter cv01") << data("Inter-GSUB2-start.txt") << "cv01" << 260 << 85;
    QTest::newRow("Inter cv11") << data("Inter-GSUB2-start.txt") << "cv11" << 270 << 205;
    QTest::newRow("Inter aalt: no parameters") << data("Inter-GSUB2-start.txt") << "aalt" << 0 << 0;
    QTest::newRow("Cantarell ss01 without a name") << data("Cantarell-GSUB2-start.txt") << "ss01" << 0 << 0;
    QTest::newRow("no GSUB") << QString() << "ss01" << 0 << 0;
}

void Test_overviewdumps::featureNames()
{
    QFETCH(QString, dump);
    QFETCH(QString, tag);
    // value() on a tag that is absent gives a default FeatureName, and the rows without a name
    // expect 0 for both fields from it.
    const LayoutDump::FeatureName name = LayoutDump::featureNames(dump).value(tag);
    QTEST(name.nameId, "nameId");
    QTEST(name.line, "line");
    // Only what may carry a name of the font's own asks for the feature tables.
    QCOMPARE(LayoutDump::hasNamedFeatures({QStringLiteral("liga"), tag}),
             tag.startsWith(QLatin1String("ss")) || tag.startsWith(QLatin1String("cv")));
    // ss21, cv00 and ss1 fall outside the stylistic sets and character variants, so even together
    // they ask for nothing.
    QVERIFY(!LayoutDump::hasNamedFeatures({QStringLiteral("ss21"), QStringLiteral("cv00"), QStringLiteral("ss1")}));
}

void Test_overviewdumps::variations()
{
    // spot's fvar dump, in the shape its source prints (no Debian font has an fvar table).
    const QString dump = QStringLiteral(
        "### [fvar] (0000f1c8)\n"
        "version       =1.0 (00010000)\n"
        "offsetToData  =00000010\n"
        "countSizePairs=2\n"
        "axisCount     =2\n"
        "axisSize      =20\n"
        "instanceCount =2\n"
        "instanceSize  =12\n"
        "--- axis[0]\n"
        "axisTag     ='wght'\n"
        "minValue    =100.000 (00640000)\n"
        "defaultValue=400.000 (01900000)\n"
        "maxValue    =900.000 (03840000)\n"
        "flags       =0000\n"
        "nameId      =256\n"
        "--- axis[1]\n"
        "axisTag     ='wdth'\n"
        "minValue    =75.000 (004b0000)\n"
        "defaultValue=100.000 (00640000)\n"
        "maxValue    =100.000 (00640000)\n"
        "flags       =0000\n"
        "nameId      =257\n"
        "--- instance[0]\n"
        "nameId=258\n"
        "flags= 0000\n"
        "coord[0]=00640000 (100.000)\n"
        "coord[1]=00640000 (100.000)\n"
        "--- instance[1]\n"
        "nameId=259\n"
        "flags= 0000\n"
        "coord[0]=02bc0000 (700.000)\n"
        "coord[1]=004b0000 (75.000)\n");
    // Traced through the text: "--- axis[1]" is the 16th line and "--- instance[1]" the 28th, so
    // an axis or instance takes the line of its own header.
    const LayoutDump::Variations v = LayoutDump::variations(dump);
    QCOMPARE(v.axes.size(), 2);
    QCOMPARE(v.axes.at(0).tag, QStringLiteral("wght"));
    QCOMPARE(v.axes.at(0).minimum, 100.0);
    QCOMPARE(v.axes.at(0).defaultValue, 400.0);
    QCOMPARE(v.axes.at(0).maximum, 900.0);
    QCOMPARE(v.axes.at(1).minimum, 75.0);
    QCOMPARE(v.axes.at(1).nameId, 257);
    QCOMPARE(v.axes.at(1).line, 16);
    QCOMPARE(v.instances.size(), 2);
    QCOMPARE(v.instances.at(1).nameId, 259);
    // Coordinates are read as decimal values in axis order, 700.0 for the first axis and 75.0 for
    // the second.
    QCOMPARE(v.instances.at(1).coordinates, (QVector<double>{700.0, 75.0}));
    QCOMPARE(v.instances.at(1).line, 28);
    // spot's warning for a font without the table, alone on standard output or not at all.
    QVERIFY(LayoutDump::variations(QString()).axes.isEmpty());
}

// An empty name means no registered name: DFLT, unknown languages, ss21, cv00 and a tag of the
// font's own all give one.
void Test_overviewdumps::tagNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::newRow("latn") << "script" << "latn" << "Latin";
    QTest::newRow("cyrl") << "script" << "cyrl" << "Cyrillic";
    QTest::newRow("arab") << "script" << "arab" << "Arabic";
    QTest::newRow("kana") << "script" << "kana" << "Katakana";
    QTest::newRow("DFLT") << "script" << "DFLT" << "";
    QTest::newRow("TRK") << "language" << "TRK" << "Turkish";
    // spot pads language tags to four characters, and the padded tag must give the same name.
    QTest::newRow("TRK with spot's padding") << "language" << "TRK " << "Turkish";
    QTest::newRow("JAN") << "language" << "JAN" << "Japanese";
    QTest::newRow("KOR") << "language" << "KOR" << "Korean";
    QTest::newRow("VIT") << "language" << "VIT" << "Vietnamese";
    // A language tag that stands for a region of another language is named with the region in
    // parentheses.
    QTest::newRow("MOL: a region of ROM") << "language" << "MOL" << "Romanian (Moldova)";
    QTest::newRow("ROM") << "language" << "ROM" << "Romanian";
    QTest::newRow("ZHS: a writing") << "language" << "ZHS" << "Chinese (Simplified Han)";
    QTest::newRow("ZHT") << "language" << "ZHT" << "Chinese (Traditional Han)";
    QTest::newRow("ZHH: a region") << "language" << "ZHH" << "Chinese (Hong Kong)";
    QTest::newRow("unknown language") << "language" << "QQQ" << "";
    QTest::newRow("liga") << "feature" << "liga" << "Standard Ligatures";
    QTest::newRow("smcp") << "feature" << "smcp" << "Small Capitals";
    QTest::newRow("kern") << "feature" << "kern" << "Kerning";
    QTest::newRow("vrt2") << "feature" << "vrt2" << "Vertical Alternates and Rotation";
    // Stylistic sets ss01 to ss20 and character variants cv01 to cv99 are named by their number.
    QTest::newRow("ss01") << "feature" << "ss01" << "Stylistic Set 1";
    QTest::newRow("ss20") << "feature" << "ss20" << "Stylistic Set 20";
    QTest::newRow("ss21 is not registered") << "feature" << "ss21" << "";
    QTest::newRow("cv99") << "feature" << "cv99" << "Character Variant 99";
    QTest::newRow("cv00 is not registered") << "feature" << "cv00" << "";
    QTest::newRow("a font's own tag") << "feature" << "xyzw" << "";
}

void Test_overviewdumps::tagNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, tag);
    // Any kind other than script or language goes to featureName.
    const QString name = kind == QLatin1String("script")     ? OpenTypeTags::scriptName(tag)
                         : kind == QLatin1String("language") ? OpenTypeTags::languageName(tag)
                                                             : OpenTypeTags::featureName(tag);
    QTEST(name, "name");
}

QTEST_GUILESS_MAIN(Test_overviewdumps)
#include "tst_overviewdumps.moc"
