/*
 * Table-driven QtTest cases for the regex helpers Replace, Mach and MachStr. Each `_data` slot
 * feeds rows to its test slot, which calls a helper while a RecordingDialogs object collects the
 * alerts and messages raised during the call. The rows establish several rules. Replace changes
 * only the first match. A dot stops at a line break. A start offset moves the search but not the
 * meaning of ^ or look-behind. A bare ^, $ or \b is refused with a message. An invalid pattern
 * raises one alert per call and yields an empty string.
 */
#include "support/testsupport.h"
#include "tools/regexutil.h"

#include <QtTest>

// The collection directory and the PDF name are built on these three calls, so their
// first-match, line-break and refusal rules are pinned down here.
class Test_regexutil : public QObject
{
    Q_OBJECT
private slots:
    void replace_data();
    void replace();
    void matchStr_data();
    void matchStr();
    void startAndCase_data();
    void startAndCase();
    void replaceFromStartAndCase_data();
    void replaceFromStartAndCase();
    void bareMetacharactersRefused_data();
    void bareMetacharactersRefused();
    void invalidPatternAlerts();
};

void Test_regexutil::replace_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    // ^0+ takes the "00" of "007", so the result is "0x" followed by the untouched "7".
    QTest::newRow("first match only") << "007" << "^0+" << "0x" << "0x7";
    QTest::newRow("all zeros") << "00000000" << "^0+" << "0x" << "0x";
    // Replace is not global: of the three digits only the "1" becomes "#".
    QTest::newRow("only the first of several") << "a1b2c3" << "\\d" << "#" << "a#b2c3";
    QTest::newRow("suffix") << "/tmp/some dir/[GSUB] Font.ps" << "\\.ps$" << ".pdf"
                            << "/tmp/some dir/[GSUB] Font.pdf";
    // ".+<(.+?)>" consumes "a<b>", and \1 puts back "b"; the unmatched tail "c" stays, giving
    // "bc".
    QTest::newRow("group reference") << "a<b>c" << ".+<(.+?)>" << "\\1" << "bc";
    // The C++ literal holds two backslashes, an escaped backslash in the replacement, so "b"
    // becomes one backslash.
    QTest::newRow("escaped backslash") << "abc" << "b" << "\\\\" << "a\\c";
    QTest::newRow("no match keeps source") << "abc" << "x+" << "y" << "abc";
    // An empty pattern returns the source without any dialog, unlike a bare metacharacter, which
    // adds a message.
    QTest::newRow("empty pattern keeps source") << "abc" << "" << "y" << "abc";
    QTest::newRow("empty source") << "" << "^0+" << "0x" << "";
}

void Test_regexutil::replace()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    // The recorder is created before the call so that anything raised during it is captured; every
    // valid row must leave both lists empty.
    RecordingDialogs dialogs;

    QCOMPARE(RegExUtil::Replace(source, pattern, replacement), expected);
    QVERIFY(dialogs.alerts.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

void Test_regexutil::matchStr_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<QString>("text");

    // The match begins just after "]=" and .+ runs to the end of the text.
    QTest::newRow("look-behind") << "[0]=00000010" << "(?<=\\d]=).+" << true << "00000010";
    // .+ stops at the first \n, so only the first value is returned, not the rest of the text.
    QTest::newRow("dot stops at line break")
        << "[0]=00000010\n[1]=00000160\n" << "(?<=\\d]=).+" << true << "00000010";
    // MachStr returns the whole match, not the group: the lazy +? stops at the first ">", giving
    // "<a>" rather than "<a> <b>".
    QTest::newRow("lazy group") << "x=<a> <b>" << "<(.+?)>" << true << "<a>";
    QTest::newRow("anchored prefix") << "spot -t head" << "^spot " << true << "spot ";
    // ^ anchors to the start; it is not searched for further on, so a leading space means no
    // match.
    QTest::newRow("anchor is not searched for") << " spot -t head" << "^spot " << false << "";
    QTest::newRow("case matters") << "Spot " << "^spot " << false << "";
    // These two rows show that an empty pattern, and a pattern matching only the empty string,
    // both count as no match.
    QTest::newRow("empty pattern") << "abc" << "" << false << "";
    QTest::newRow("empty source") << "" << "a*" << false << "";
}

void Test_regexutil::matchStr()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QFETCH(QString, text);
    RecordingDialogs dialogs;

    // Both helpers run on the same row, so the boolean and the returned text must agree.
    QCOMPARE(RegExUtil::Mach(source, pattern), matches);
    QCOMPARE(RegExUtil::MachStr(source, pattern), text);
    QVERIFY(dialogs.alerts.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

void Test_regexutil::startAndCase_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("text"); // empty: no match

    // Start 3 skips the "1" at index 2, so the first digit seen is the "2" at index 5.
    QTest::newRow("search starts at start") << "ab1cd2" << "\\d" << 3 << true << "2";
    QTest::newRow("a match before start is not seen") << "ab1cd" << "\\d" << 3 << true << "";
    QTest::newRow("match right at start") << "ab1cd2" << "\\d" << 2 << true << "1";
    // Start counts QChar units: indices 0 and 1 are the accented letters, 2 is "1" and 3 is "x",
    // so start 3 finds the "2".
    QTest::newRow("start counts characters, not bytes") << "\u00e9\u00e91x2" << "\\d" << 3 << true << "2";
    // With start 1, ^ still means index 0 of the text, so "spot " at index 1 does not match.
    QTest::newRow("^ is the text's start, not start's") << "xspot -t" << "^spot " << 1 << true << "";
    // The look-behind reads "]=" at indices 2 and 3, before start 4, and .+ then returns "7".
    QTest::newRow("look-behind sees text before start") << "[0]=7" << "(?<=\\d]=).+" << 4 << true << "7";
    QTest::newRow("case sensitive") << "SPOT spot" << "spot" << 0 << true << "spot";
    // Case-insensitive matching finds "SPOT" at index 0 before "spot".
    QTest::newRow("case insensitive") << "SPOT spot" << "spot" << 0 << false << "SPOT";
    QTest::newRow("case insensitive, no match") << "SPOT" << "spots" << 0 << false << "";
    QTest::newRow("$ at the end only") << "a.ps.txt" << "\\.ps$" << 0 << true << "";
    QTest::newRow("$ at the end") << "a.txt.ps" << "\\.ps$" << 0 << true << ".ps";
}

void Test_regexutil::startAndCase()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(int, start);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, text);
    RecordingDialogs dialogs;

    // An empty text column means no match, so rows can never expect an empty match.
    QCOMPARE(RegExUtil::Mach(source, pattern, start, caseSensitive), !text.isEmpty());
    QCOMPARE(RegExUtil::MachStr(source, pattern, start, caseSensitive), text);
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_regexutil::replaceFromStartAndCase_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");

    // The digits sit at indices 1, 3 and 5; the first at or after start 2 is the "2" at index 3.
    QTest::newRow("first match at or after start") << "a1b2c3" << "\\d" << "#" << 2 << true << "a1b#c3";
    QTest::newRow("nothing after start") << "a1b" << "\\d" << "#" << 2 << true << "a1b";
    QTest::newRow("case insensitive") << "Head head" << "head" << "x" << 0 << false << "x head";
    QTest::newRow("case sensitive") << "Head head" << "head" << "x" << 0 << true << "Head x";
    // Both groups can be referenced and reordered in one replacement.
    QTest::newRow("two groups") << "key=value" << "(\\w+)=(\\w+)" << "\\2:\\1" << 0 << true
                                << "value:key";
    // Start 3 is the second "<", so the group is "b"; the text before start is kept as it was.
    QTest::newRow("group from start on") << "<a><b>" << "<(.+?)>" << "[\\1]" << 3 << true
                                         << "<a>[b]";
}

void Test_regexutil::replaceFromStartAndCase()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(int, start);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, expected);
    RecordingDialogs dialogs;

    QCOMPARE(RegExUtil::Replace(source, pattern, replacement, start, caseSensitive), expected);
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_regexutil::bareMetacharactersRefused_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("refused");

    // A refused pattern leaves the result equal to the source and adds exactly one message with
    // this wording.
    QTest::newRow("^") << "^" << true;
    QTest::newRow("$") << "$" << true;
    QTest::newRow("\\b") << "\\b" << true;
    // A metacharacter joined with other pattern text is not refused; only the absence of a message
    // is checked, not the result.
    QTest::newRow("^0+") << "^0+" << false;
    QTest::newRow("x$") << "x$" << false;
    QTest::newRow("\\bx") << "\\bx" << false;
}

void Test_regexutil::bareMetacharactersRefused()
{
    QFETCH(QString, pattern);
    QFETCH(bool, refused);
    RecordingDialogs dialogs;

    const QString source = QStringLiteral("x00x");
    const QString result = RegExUtil::Replace(source, pattern, QStringLiteral("!"));
    if (refused) {
        QCOMPARE(result, source);
        QCOMPARE(dialogs.messages,
                 QStringList{QStringLiteral("Metacharacters ^ $ \\b cannot be used alone.")});
    } else {
        QVERIFY(dialogs.messages.isEmpty());
    }
    QVERIFY(dialogs.alerts.isEmpty());
}

void Test_regexutil::invalidPatternAlerts()
{
    // The unclosed group makes the pattern invalid for all three helpers.
    const QString unclosed = QStringLiteral("(abc");
    const QString prefix = QStringLiteral("Error|RegEx error: \n");
    RecordingDialogs dialogs;

    QCOMPARE(RegExUtil::Mach(QStringLiteral("abc"), unclosed), false);
    QCOMPARE(RegExUtil::MachStr(QStringLiteral("abc"), unclosed), QString());
    // An invalid pattern makes Replace return an empty string, not the source as a refusal does.
    QCOMPARE(RegExUtil::Replace(QStringLiteral("abc"), unclosed, QStringLiteral("x")), QString());

    // One alert per call, three in all.
    QCOMPARE(dialogs.alerts.size(), 3);
    for (const QString &alert : std::as_const(dialogs.alerts)) {
        QVERIFY2(alert.startsWith(prefix), qPrintable(alert));
        QVERIFY2(alert.endsWith(QLatin1String("|OK")), qPrintable(alert));
        // The engine's own words follow the prefix.
        QVERIFY(alert.size() > prefix.size() + 3);
    }
    QVERIFY(dialogs.messages.isEmpty());
}

QTEST_GUILESS_MAIN(Test_regexutil)
#include "tst_regexutil.moc"
