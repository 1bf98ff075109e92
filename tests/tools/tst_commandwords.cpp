// Which command lines start their tool without a shell, and with which arguments: the shell's
// own splitting of each line is the measure.
#include "tools/commandwords.h"
#include "tools/shell.h"

#include <QProcess>
#include <QtTest>

// Each row pairs a command line with the words commandWords must give for it, and every line it
// accepts is then split by /bin/sh as well, so both splits must agree.
class Test_commandwords : public QObject
{
    Q_OBJECT
private slots:
    void words_data();
    void words();
};

void Test_commandwords::words_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words"); // empty: the line is the shell's to run

    // The path has spaces and apostrophes, so Shell::quote must escape them, and the word that
    // comes back is the path unchanged.
    const QString font = QStringLiteral("/home/me/My Fonts/Cantarell 'Bold'.otf");
    QTest::newRow("plain") << "/usr/libexec/afdko/spot -t GSUB=7 /f.otf"
                           << QStringList{"/usr/libexec/afdko/spot", "-t", "GSUB=7", "/f.otf"};
    QTest::newRow("quoted as the program quotes")
        << "'/usr/libexec/afdko/spot' -o'0x1b2' -t name=3,head,OS/2 " + Shell::quote(font)
        << QStringList{"/usr/libexec/afdko/spot", "-o0x1b2", "-t", "name=3,head,OS/2", font};
    QTest::newRow("spaces and tabs around") << "  tx\t-mtx   '' x  " << QStringList{"tx", "-mtx", "", "x"};
    QTest::newRow("signs the shell leaves alone") << "tx -a,b:c+d@e%f" << QStringList{"tx", "-a,b:c+d@e%f"};
    // Traced: a, then the quoted "b c", then d, then the escaped apostrophe, then e, all joined
    // into the one word "ab cd'e".
    QTest::newRow("quotes within a word") << "a'b c'd\\'e" << QStringList{"ab cd'e"};
    QTest::newRow("newline quoted") << "echo 'a\nb'" << QStringList{"echo", "a\nb"};
    // Each line here either uses something the shell would act on (redirection, pipe, expansion,
    // globbing, comment, assignment, separator, background job, double quotes, backslash before a
    // space, newline) or is unclosed or holds no word, and each must give no value.
    for (const char *line : {"spot -T f > out.txt", "spot -T f | head", "spot -T f 2>&1", "spot -T $HOME/f",
                             "spot -T `f`", "spot -T *.otf", "spot -T ~/f", "spot -T f # note", "spot -T \"f\"",
                             "A=1 spot -T f", "spot -T f; rm f", "spot -T f &", "spot 'unclosed", "spot -T f\\ g",
                             "spot -T f\nrm f", "", "   "})
        QTest::newRow(line) << QString::fromLatin1(line) << QStringList();
}

void Test_commandwords::words()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    const std::optional<QStringList> split = commandWords(line);
    if (words.isEmpty()) {
        // On failure the message lists the words that came back, joined by '|'.
        QVERIFY2(!split, qPrintable(split ? split->join(QLatin1Char('|')) : QString()));
        return;
    }
    QVERIFY(split);
    QCOMPARE(*split, words);
    // The shell splits the line the same way.
    QProcess shell;
    // printf repeats its format for every argument, so each word the shell makes is printed with a
    // NUL after it; this keeps empty words and words holding newlines apart. The line is appended
    // unquoted so that the shell itself splits it.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + line});
    QVERIFY(shell.waitForFinished());
    QStringList shells = QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\0'));
    // For "tx -mtx '' x" the output is tx, -mtx, an empty word and x, each ended by NUL, and
    // splitting leaves one extra empty string at the end.
    shells.removeLast(); // after the last word's NUL
    QCOMPARE(shells, words);
}

QTEST_GUILESS_MAIN(Test_commandwords)
#include "tst_commandwords.moc"
