/*
 * Checks how a font collection's member directory is built. parseOffsets takes hexadecimal offsets
 * from spot's ttcf listing, and parseNames takes one full name per name section. pairMembers zips
 * the two lists by position into members of offset, name and index. MakeDictionaryTCC runs the
 * ttcf listing first and the name dump second, through the tools found by AFDKO::Get, and returns
 * an empty directory when a run fails or the counts differ. FakeTools scripts replace spot and tx
 * to record arguments and exit codes, while the installed tools check real collections, member
 * selection in tx and the handling of offsets that contain shell syntax.
 */
#include "support/testsupport.h"
#include "tools/afdko.h"
#include "tools/proof.h"
#include "tools/shell.h"

#include <QtTest>

// The collection directory: offsets from spot's ttcf listing, full names from one name dump,
// paired by position. Recorded output pins the parsing; the installed tools pin the real thing.
class Test_collection : public QObject
{
    Q_OBJECT
private slots:
    void parseOffsets_data();
    void parseOffsets();
    void parseNames_data();
    void parseNames();
    void pairMembers_data();
    void pairMembers();
    void fakeTools_data();
    void fakeTools();
    void realCollections_data();
    void realCollections();
    void singleFontNamedTtc();
    void memberIndexSelectsFontForTx();
    void memberIndexCoversEveryMember();
    void hundredThousandMembers();
    void hostileOffsetsNeverRun_data();
    void hostileOffsetsNeverRun();
};

namespace {
// One name record the way spot 3.6.2 writes it with -t name=3.
QString record(int index, const QString &language, int nameId, const QString &value)
{
    // record(1, "409", 4, "X") gives "[ 1]={ 3, 1, 409,   4,  38,023a} [023a]=<X>": the index is
    // padded to two places, the language and name ID to four, and the length and offset stay
    // fixed.
    return QStringLiteral("[%1]={ 3, 1,%2,%3,  38,023a} [023a]=<%4>\n")
        .arg(index, 2)
        .arg(language, 4)
        .arg(nameId, 4)
        .arg(value);
}

QString section(const QString &records)
{
    // Prepends the section header and the column legend, so every call starts a new section, and
    // parseNames yields one name for each section.
    return QStringLiteral("### [name] \n--- record[index]={platformId,scriptId,languageId,nameId,"
                          "length,offset} = <name value>\n")
        + records;
}

// Flattens each member into offset|name|index so that a whole directory compares as one string
// list.
QStringList describe(const AFDKO::Directory &directory)
{
    QStringList out;
    for (const AFDKO::Member &member : directory.members())
        out << QStringLiteral("%1|%2|%3").arg(member.offset, member.name).arg(member.index);
    return out;
}

// Points AFDKO at the installed tools for one test.
} // namespace

// An offset is 0x followed by the listed digits without their leading zeros, so 0000000c becomes
// 0xc and an all-zero offset becomes 0x alone. An entry with any non-hex character is dropped
// while the other entries stay, and digits keep their case.
void Test_collection::parseOffsets_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("offsets");

    const QString header = QStringLiteral("### [ttcf] (00000000)\nTTCTag        =ttcf (74746366)\n"
                                          "Version       =1.0 (00010000)\nDirectoryCount=3\n"
                                          "--- TableDirectory[index]=offset\n");
    QTest::newRow("three, in order")
        << header + "[0]=0000000c [1]=00000a0f [2]=000001b2 \n"
        << QStringList{"0xc", "0xa0f", "0x1b2"};
    QTest::newRow("all-zero offset") << header + "[0]=00000000 [1]=00000010 \n"
                                     << QStringList{"0x", "0x10"};
    QTest::newRow("two-digit index") << header + "[9]=00000990 [10]=00000a9c \n"
                                     << QStringList{"0x990", "0xa9c"};
    QTest::newRow("recorded WenQuanYi") << testData("spot-3.6.2/wqy-microhei-tttcf.txt")
                                        << QStringList{"0x14", "0x160"};
    QTest::newRow("header without directory") << header << QStringList();
    // Offsets go into command lines: only hexadecimal digits are taken.
    QTest::newRow("command substitution") << header + "[0]=$(touch x) [1]=00000160 \n"
                                          << QStringList{"0x160"};
    QTest::newRow("semicolon") << header + "[0]=00000014;touch x [1]=00000160 \n"
                               << QStringList{"0x160"};
    // Both entries are dropped: the first holds backquotes and a pipe, and 0000001g ends in a
    // non-hex g.
    QTest::newRow("backquotes and pipes") << header + "[0]=`id`|x [1]=0000001g \n" << QStringList();
    QTest::newRow("upper-case digits kept") << header + "[0]=00000A0F \n" << QStringList{"0xA0F"};
    QTest::newRow("nothing") << "" << QStringList();
}

void Test_collection::parseOffsets()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, offsets);
    // Parsing alone must never raise an alert.
    RecordingDialogs dialogs;

    QCOMPARE(AFDKO::parseOffsets(listing), offsets);
    QVERIFY(dialogs.alerts.isEmpty());
}

// Only name ID 4 counts. A 409 record beats a 0 record in either order, the first 409 wins among
// several, and the last 0 wins among several. A section without a usable record still yields an
// empty name, so positions stay aligned with the offsets. A comma in the value drops that record.
// Without angle brackets the text after the fifth comma is taken, leading space included.
void Test_collection::parseNames_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("recorded WenQuanYi") << testData("spot-3.6.2/wqy-microhei-name3.txt")
                                        << QStringList{"WenQuanYi Micro Hei", "WenQuanYi Micro Hei Mono"};
    QTest::newRow("409 after 0 wins")
        << section(record(1, "0", 4, "Mac") + record(2, "409", 4, "Windows")) << QStringList{"Windows"};
    QTest::newRow("409 before 0 wins")
        << section(record(1, "409", 4, "Windows") + record(2, "0", 4, "Mac")) << QStringList{"Windows"};
    QTest::newRow("two 0 records: the later")
        << section(record(1, "0", 4, "First") + record(2, "0", 4, "Later")) << QStringList{"Later"};
    QTest::newRow("two 409 records: the first")
        << section(record(1, "409", 4, "First") + record(2, "409", 4, "Later")) << QStringList{"First"};
    QTest::newRow("other languages ignored")
        << section(record(1, "804", 4, "Chinese") + record(2, "0", 4, "Mac")) << QStringList{"Mac"};
    QTest::newRow("other name IDs ignored")
        << section(record(1, "409", 1, "Family") + record(2, "409", 6, "PostScript"))
        << QStringList{""};
    QTest::newRow("a comma skips the line")
        << section(record(1, "409", 4, "Comma, Inc") + record(2, "0", 4, "Mac")) << QStringList{"Mac"};
    QTest::newRow("sixth field without angle brackets")
        << section("[ 4]={ 3, 1, 409,   4,  38, Plain Name\n") << QStringList{" Plain Name"};
    QTest::newRow("two sections")
        << section(record(4, "409", 4, "One")) + section(record(4, "409", 4, "Two"))
        << QStringList{"One", "Two"};
    // A trailing header without a line feed adds no name.
    QTest::newRow("section without a line feed")
        << section(record(4, "409", 4, "One")) + "### [name] " << QStringList{"One"};
    // Records before any section header belong to no member and are ignored.
    QTest::newRow("no section") << record(4, "409", 4, "Loose") << QStringList();
}

void Test_collection::parseNames()
{
    QFETCH(QString, dump);
    QFETCH(QStringList, names);
    RecordingDialogs dialogs;

    QCOMPARE(AFDKO::parseNames(dump), names);
    QVERIFY(dialogs.alerts.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

// Pairing needs exactly one name per offset; a count that differs either way gives no members at
// all.
void Test_collection::pairMembers_data()
{
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("members");

    QTest::newRow("in order") << QStringList{"0xc", "0xa0f", "0x1b2"} << QStringList{"A", "B", "C"}
                              << QStringList{"0xc|A|0", "0xa0f|B|1", "0x1b2|C|2"};
    QTest::newRow("one name too many") << QStringList{"0x14", "0x160"} << QStringList{"A", "B", "C"}
                                       << QStringList();
    QTest::newRow("one name too few") << QStringList{"0x14", "0x160"} << QStringList{"A"}
                                      << QStringList();
    // A repeated offset is one font: the first place, the later name, and the places after it
    // still count every directory entry, as tx does.
    QTest::newRow("repeated offset")
        << QStringList{"0x10", "0x20", "0x10", "0x30"} << QStringList{"A", "B", "C", "D"}
        << QStringList{"0x10|C|0", "0x20|B|1", "0x30|D|3"};
    QTest::newRow("nothing") << QStringList() << QStringList() << QStringList();
}

void Test_collection::pairMembers()
{
    QFETCH(QStringList, offsets);
    QFETCH(QStringList, names);
    QFETCH(QStringList, members);

    const AFDKO::Directory directory = AFDKO::pairMembers(offsets, names);
    QCOMPARE(describe(directory), members);
    // count and isEmpty must agree with the member list.
    QCOMPARE(directory.count(), members.size());
    QCOMPARE(directory.isEmpty(), members.isEmpty());
}

// headerStatus and namesStatus are the fake spot's exit codes for the ttcf listing and the name
// dump, and runs is the number of calls it logs; a failing listing stops before the name dump, so
// only one run is logged.
void Test_collection::fakeTools_data()
{
    QTest::addColumn<int>("headerStatus");
    QTest::addColumn<int>("namesStatus");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<int>("runs");

    QTest::newRow("both succeed") << 0 << 0 << QStringList{"0x14|WenQuanYi Micro Hei|0",
                                                           "0x160|WenQuanYi Micro Hei Mono|1"}
                                  << 2;
    QTest::newRow("ttcf listing fails") << 3 << 0 << QStringList() << 1;
    QTest::newRow("name dump fails") << 0 << 4 << QStringList() << 2;
}

void Test_collection::fakeTools()
{
    QFETCH(int, headerStatus);
    QFETCH(int, namesStatus);
    QFETCH(QStringList, members);
    QFETCH(int, runs);
    RecordingDialogs dialogs;
    FakeTools tools;
    QTemporaryDir recorded;
    // The recordings are copied into a temporary folder so the script can cat them by a fixed
    // path.
    QVERIFY(QFile::copy(QStringLiteral(FONTLENS_TEST_DATA "/spot-3.6.2/wqy-microhei-tttcf.txt"),
                        recorded.filePath(QStringLiteral("tttcf"))));
    QVERIFY(QFile::copy(QStringLiteral(FONTLENS_TEST_DATA "/spot-3.6.2/wqy-microhei-name3.txt"),
                        recorded.filePath(QStringLiteral("name3"))));
    const QString log = tools.file(QStringLiteral("runs.log"));
    // The fake spot appends its argument count and its arguments to runs.log. When the first
    // argument is -tttcf it prints the ttcf recording and exits with headerStatus; otherwise it
    // prints the name recording and exits with namesStatus.
    tools.write(QStringLiteral("spot"),
                QStringLiteral("echo \"$#|$*\" >> %1\n"
                               "if [ \"$1\" = -tttcf ]; then cat %2; exit %3; fi\n"
                               "cat %4; exit %5")
                    .arg(Shell::quote(log), Shell::quote(recorded.filePath(QStringLiteral("tttcf"))))
                    .arg(headerStatus)
                    .arg(Shell::quote(recorded.filePath(QStringLiteral("name3"))))
                    .arg(namesStatus));
    tools.write(QStringLiteral("tx"), QStringLiteral("exit 0"));
    // AFDKO::Get must locate the fake tools before MakeDictionaryTCC can run them.
    QVERIFY(AFDKO::Get());
    QTemporaryDir fonts;
    // The font name holds an apostrophe, spaces and $(...), so the log shows whether the path
    // arrived unexpanded.
    const QString font = fonts.filePath(QStringLiteral("it's a $(collection).ttc"));

    const AFDKO::Directory directory = AFDKO::MakeDictionaryTCC(font);

    QCOMPARE(describe(directory), members);
    // The failing rows raise no alert either; they only leave the directory empty.
    QVERIFY(dialogs.alerts.isEmpty());
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // $# in the log counts arguments: 2 for -tttcf and the path, 3 for -t name=3 and the path.
    QCOMPARE(lines.size(), runs);
    // The font path reaches spot as one argument.
    QCOMPARE(lines.at(0), QStringLiteral("2|-tttcf ") + font);
    if (runs > 1)
        QCOMPARE(lines.at(1), QStringLiteral("3|-t name=3 ") + font);
}

// Offsets and names are listed in directory order; the member index must equal the position.
void Test_collection::realCollections_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("WenQuanYi Micro Hei") << wqyMicroHei() << QStringList{"0x14", "0x160"}
                                         << QStringList{"WenQuanYi Micro Hei", "WenQuanYi Micro Hei Mono"};
    QTest::newRow("Noto Sans CJK")
        << notoSansCjk()
        << QStringList{"0x34", "0x140", "0x24c", "0x358", "0x464", "0x570", "0x67c", "0x788", "0x894", "0x9a0"}
        << QStringList{"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC", "Noto Sans CJK TC",
                       "Noto Sans CJK HK", "Noto Sans Mono CJK JP", "Noto Sans Mono CJK KR",
                       "Noto Sans Mono CJK SC", "Noto Sans Mono CJK TC", "Noto Sans Mono CJK HK"};
}

void Test_collection::realCollections()
{
    QFETCH(QString, font);
    QFETCH(QStringList, offsets);
    QFETCH(QStringList, names);
    if (!QFileInfo::exists(font))
        QSKIP("font package not installed");
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);

    const AFDKO::Directory directory = AFDKO::MakeDictionaryTCC(font);

    QCOMPARE(directory.count(), offsets.size());
    for (int i = 0; i < directory.count(); ++i) {
        const AFDKO::Member &member = directory.members().at(i);
        QCOMPARE(member.offset, offsets.at(i));
        QCOMPARE(member.name, names.at(i));
        QCOMPARE(member.index, i);
    }
    QVERIFY(dialogs.alerts.isEmpty());
}

// A single font copied under a .ttc name has no ttcf directory, so the result is empty and no
// alert is raised.
void Test_collection::singleFontNamedTtc()
{
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);
    QTemporaryDir dir;
    const QString font = dir.filePath(QStringLiteral("x.ttc"));
    QVERIFY(QFile::copy(dejaVuSans(), font));

    QVERIFY(AFDKO::MakeDictionaryTCC(font).isEmpty());
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_collection::memberIndexSelectsFontForTx()
{
    // WenQuanYi's members have fonts of their own, so tx's dump names the member it selected.
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);
    const AFDKO::Directory directory = AFDKO::MakeDictionaryTCC(wqyMicroHei());
    QCOMPARE(directory.count(), 2);

    for (const AFDKO::Member &member : directory.members()) {
        const FontTarget target{wqyMicroHei(), QStringLiteral("wqy-microhei"), true, member};
        // commandLine adds the member's selection and the quoted path to tx -dump -0. The dump
        // must give the member's full name, and a font name equal to the full name without spaces.
        const QString dump = AFDKO::Run(commandLine(QStringLiteral("tx"), QStringLiteral("-dump -0 "), target));
        QString fontName = member.name;
        fontName.remove(QLatin1Char(' '));
        QVERIFY2(dump.contains(QStringLiteral("FullName            \"%1\"\n").arg(member.name)), qPrintable(dump));
        QVERIFY2(dump.contains(QStringLiteral("FontName            \"%1\"\n").arg(fontName)), qPrintable(dump));
    }
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_collection::memberIndexCoversEveryMember()
{
    // Noto Sans CJK's members share one CFF table, so only the index range can be checked:
    // every member's index selects a font and the one after the last selects none.
    if (!QFileInfo::exists(notoSansCjk()))
        QSKIP("font package not installed");
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);
    const AFDKO::Directory directory = AFDKO::MakeDictionaryTCC(notoSansCjk());
    QCOMPARE(directory.count(), 10);

    // The copy of the last member keeps its offset and only its index goes up by one, so the index
    // alone decides what tx selects.
    AFDKO::Member past = directory.members().last();
    past.index += 1;
    for (const AFDKO::Member &member : directory.members() + QVector<AFDKO::Member>{past}) {
        const FontTarget target{notoSansCjk(), QStringLiteral("NotoSansCJK-Regular"), true, member};
        const QString dump = AFDKO::Run(commandLine(QStringLiteral("tx"), QStringLiteral("-dump -0 "), target));
        // A Top Dict appears exactly when the index is below the count: for indices 0 to 9, but
        // not for 10.
        QCOMPARE(dump.contains(QLatin1String("## Top Dict")), member.index < directory.count());
    }
    // One alert, for the member past the end, with tx's own reason below.
    QCOMPARE(dialogs.alerts.size(), 1);
    QVERIFY2(dialogs.alerts.first().startsWith(QLatin1String("Error|Error Code: 1\n\ntx: ")),
             qPrintable(dialogs.alerts.first()));
}

void Test_collection::hundredThousandMembers()
{
    // Generated listings of 100,000 members; the last repeats the first one's offset.
    const int count = 100000;
    QString header = QStringLiteral("--- TableDirectory[index]=offset\n");
    QString names;
    for (int i = 0; i < count; ++i) {
        // Member i sits at 0x10 + 0x20 * i, so member 1 is at 0x30; the last reuses 0x10 and
        // pairing merges it into member 0.
        const int offset = i == count - 1 ? 0x10 : 0x10 + 0x20 * i;
        // Offsets are written as eight zero-padded hex digits, the form spot uses in its listing.
        header += QStringLiteral("[%1]=%2 ").arg(i).arg(offset, 8, 16, QLatin1Char('0'));
        // One section per member gives exactly one name per offset.
        names += section(record(4, "409", 4, QStringLiteral("Member %1").arg(i)));
    }
    header += QLatin1Char('\n');
    RecordingDialogs dialogs;

    const QStringList offsets = AFDKO::parseOffsets(header);
    QCOMPARE(offsets.size(), count);
    const AFDKO::Directory directory = AFDKO::pairMembers(offsets, AFDKO::parseNames(names));

    // The duplicate collapses, leaving 99,999 members, and the first member takes the later name,
    // Member 99999.
    QCOMPARE(directory.count(), count - 1);
    const AFDKO::Member &first = directory.members().first();
    QCOMPARE(QStringLiteral("%1|%2|%3").arg(first.offset, first.name).arg(first.index),
             QStringLiteral("0x10|Member 99999|0"));
    // The loop stops before the last entry, which merged into member 0. Offsets come back without
    // leading zeros, so they are compared with unpadded hex. QFAIL fires only on a mismatch, which
    // keeps the passing case from logging 100,000 comparisons.
    for (int i = 1; i < count - 1; ++i) {
        const AFDKO::Member &member = directory.members().at(i);
        if (member.index != i || member.offset != QStringLiteral("0x%1").arg(0x10 + 0x20 * i, 0, 16)
            || member.name != QStringLiteral("Member %1").arg(i))
            QFAIL(qPrintable(QStringLiteral("member %1 is %2|%3|%4").arg(i).arg(member.offset, member.name).arg(member.index)));
    }
    QVERIFY(dialogs.alerts.isEmpty());
}

// Each offset starts with a valid hexadecimal part and then carries shell syntax.
void Test_collection::hostileOffsetsNeverRun_data()
{
    QTest::addColumn<QString>("offset");
    QTest::newRow("command substitution") << "0x14$(touch pwned)";
    QTest::newRow("semicolon") << "0x14;touch pwned";
    QTest::newRow("quote") << "0x14';touch pwned;'";
    QTest::newRow("backquotes") << "0x14`touch pwned`";
}

void Test_collection::hostileOffsetsNeverRun()
{
    QFETCH(QString, offset);
    RecordingDialogs dialogs;
    FakeTools tools;
    QTemporaryDir work;
    // Commands run in the working folder: an injected "touch pwned" would leave its file there.
    struct Folder {
        QString saved = QDir::currentPath();
        ~Folder() { QDir::setCurrent(saved); }
    } restore;
    QVERIFY(QDir::setCurrent(work.path()));
    // A listing with such an offset makes no directory at all…
    tools.write(QStringLiteral("spot"),
                QStringLiteral("cd %1\nif [ \"$1\" = -tttcf ]; then printf '%s\\n' %2; exit 0; fi\n"
                               "printf '%s\\n' '### [name] ' '[ 4]={ 3, 1, 409, 4, 2,0} [0]=<A>'\n"
                               "printf '%s\\n' \"$@\" > args.txt")
                    .arg(Shell::quote(work.path()), Shell::quote(QStringLiteral("[0]=") + offset)));
    tools.write(QStringLiteral("tx"), QStringLiteral("cd %1\nprintf '%s\\n' \"$@\" > args.txt").arg(Shell::quote(work.path())));
    QVERIFY(AFDKO::Get());
    const QString font = work.filePath(QStringLiteral("x.ttc"));
    // parseOffsets drops the offset, so there are no offsets against one name, and pairing yields
    // an empty directory.
    QVERIFY(AFDKO::MakeDictionaryTCC(font).isEmpty());

    // …and one that reaches a command line anyway stays one argument of the tool.
    const FontTarget target{font, QStringLiteral("x"), true, {offset, QStringLiteral("A"), 0}};
    // Here the offset is put into a member target by hand, skipping the parser's filter.
    AFDKO::Run(commandLine(QStringLiteral("spot"), QStringLiteral("-t head "), target));
    QFile args(work.filePath(QStringLiteral("args.txt")));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // args.txt shows -o joined to the unchanged offset as one argument, followed by -t, head and
    // the path.
    QCOMPARE(QString::fromUtf8(args.readAll()), QStringLiteral("-o%1\n-t\nhead\n%2\n").arg(offset, font));
    // No pwned file in the working folder means nothing in the offset was run as a command.
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("pwned"))));
    QVERIFY(dialogs.alerts.isEmpty());
}

QTEST_GUILESS_MAIN(Test_collection)
#include "tst_collection.moc"
