/*
 * Sets up the tests' outside world: a temporary configuration folder, a Dialogs implementation
 * that records each request and answers at once from queues the test fills, and a resources folder
 * of shell scripts that play spot and tx. RecordingDialogs and FakeTools install themselves in
 * their constructors and undo that in their destructors, so they take effect only for the scope a
 * test gives them. waitForRuns runs the event loop until Runner reports no runs for several rounds
 * in a row. The remaining functions return fixed font paths, recorded tool output, placeholder
 * font files and targets built by asking the real tools about a collection.
 */
#include "support/testsupport.h"

#include "tools/afdko.h"
#include "tools/runner.h"
#include "tools/shell.h"

#include <QDeadlineTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
// Set before any test runs: settings written by the program under test go to a temporary
// folder that lives as long as the test program.
struct TemporaryConfig {
    // Members are built before the constructor body runs, so QTemporaryDir has already made the
    // folder and dir.path() is set by the time XDG_CONFIG_HOME is exported.
    TemporaryConfig() { qputenv("XDG_CONFIG_HOME", dir.path().toUtf8()); }
    QTemporaryDir dir;
};
TemporaryConfig &temporaryConfig()
{
    // A function-local static is built on first use and destroyed at program exit, so the folder
    // outlives every test.
    static TemporaryConfig config;
    return config;
}
// Initializing this namespace-scope bool calls temporaryConfig() before main, so the variable is
// set before any test runs; the bool itself is never read, hence maybe_unused.
[[maybe_unused]] const bool configIsTemporary = !temporaryConfig().dir.path().isEmpty();
} // namespace

bool waitForRuns(int timeoutMs)
{
    // The deadline is absolute, so time spent in earlier rounds counts against timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    // A run's end may start the next one (a collection's second listing, a proof's conversion).
    for (int quiet = 0; quiet < 3; ) {
        // Checked at the top of each round, so a timeout of 0 returns false before any events are
        // processed.
        if (deadline.hasExpired())
            return false;
        // Not QTest::qWait: windows closed meanwhile stay until the test flushes deletions.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
        // Any round with a run going resets the count, so success needs three rounds in a row with
        // runningCount() at zero; a run started by another's end during those rounds starts the
        // count over.
        quiet = Runner::runningCount() == 0 ? quiet + 1 : 0;
    }
    return true;
}

QString configFolder()
{
    return temporaryConfig().dir.path();
}

RecordingDialogs::RecordingDialogs()
{
    // The destructor sets the dialogs back to nullptr, so the registration lasts only as long as
    // this object.
    General::setDialogs(this);
}

RecordingDialogs::~RecordingDialogs()
{
    General::setDialogs(nullptr);
}

void RecordingDialogs::alert(const QString &message, const QString &explanation, const QString &button,
                             const std::function<void()> &closed)
{
    // Example: alert("Error", "Error Code: 2", "OK") is stored as "Error|Error Code: 2|OK", one
    // string per alert for QCOMPARE.
    alerts.append(message + QLatin1Char('|') + explanation + QLatin1Char('|') + button);
    if (onAlert)
        onAlert();
    // closed defaults to an empty function, so it is called only when the caller passed one.
    if (closed)
        closed();
}

void RecordingDialogs::message(const QString &text)
{
    messages.append(text);
}

void RecordingDialogs::chooseItem(const QString &question, const QStringList &items, int current,
                                  const Answer<int> &chosen)
{
    // Example: question "Which?" with items a and b records "Which?|a,b"; the answer is the next
    // queued choice, or -1 once the queue is empty.
    questions << question + QLatin1Char('|') + items.join(QLatin1Char(','));
    offered << current;
    chosen(choices.isEmpty() ? -1 : choices.takeFirst());
}

void RecordingDialogs::confirm(const QString &question, const QString &explanation, const QString &button,
                               const Answer<bool> &answer)
{
    confirmations << question + QLatin1Char('|') + explanation + QLatin1Char('|') + button;
    // The && short-circuits, so an empty queue answers false without calling takeFirst on an empty
    // list.
    answer(!confirmAnswers.isEmpty() && confirmAnswers.takeFirst());
}

void RecordingDialogs::askSearch(const QString &, bool,
                                 const std::function<void(const QString &, bool)> &answer)
{
    // The text and pattern flag the program offers are ignored; the answer is the next queued
    // pair, or an empty text with false.
    const auto given = searches.isEmpty() ? qMakePair(QString(), false) : searches.takeFirst();
    answer(given.first, given.second);
}

void RecordingDialogs::savePanel(const QString &suggestedName, const Answer<const QString &> &chosen)
{
    suggestedNames.append(suggestedName);
    // Each call consumes one queued path; suggestedNames keeps the requests in order so a test can
    // pair each name with its answer.
    chosen(answers.isEmpty() ? QString() : answers.takeFirst());
}

void RecordingDialogs::openPanel(const QString &folder, const Answer<const QStringList &> &chosen)
{
    openFolders.append(folder);
    chosen(openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst());
}

FakeTools::FakeTools()
{
    // Scripts written later through write() land in this folder; the destructor resets the folder
    // to an empty string.
    AFDKO::setResourcesFolder(m_dir.path());
}

FakeTools::~FakeTools()
{
    AFDKO::setResourcesFolder(QString());
}

void FakeTools::write(const QString &name, const QString &body)
{
    // Truncate lets a test overwrite a tool it already wrote, as recordArgumentsOnCollection does
    // with spot.
    QFile script(m_dir.filePath(name));
    script.open(QIODevice::WriteOnly | QIODevice::Truncate);
    script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The file that holds what `tool` prints (a script would have to quote it); its path.
static QString writeOutput(const QTemporaryDir &dir, const QString &tool, const QString &text)
{
    // Example: tool "spot" gives "spot.out", the name recordArgumentsOnCollection later passes to
    // its own spot script.
    QFile out(dir.filePath(tool + QStringLiteral(".out")));
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(text.toUtf8());
    return out.fileName();
}

void FakeTools::recordArguments(const QString &tool, const QString &output, int status)
{
    // printf writes each argument on its own line into args.txt, replacing the previous run's
    // list; the two-string arg() fills %1 and %2 in one pass, so a path containing "%2" is not
    // substituted again, and the second arg() fills %3.
    write(tool, QStringLiteral("printf '%s\\n' \"$@\" > '%1'\ncat '%2'\nexit %3")
                    .arg(m_dir.filePath(QStringLiteral("args.txt")), writeOutput(m_dir, tool, output))
                    .arg(status));
}

void FakeTools::writePrinting(const QString &tool, const QString &text, int status)
{
    write(tool, QStringLiteral("cat '%1'\nexit %2").arg(writeOutput(m_dir, tool, text)).arg(status));
}

void FakeTools::writeHanging(const QString &tool, const QString &pidFile, const QString &text)
{
    // exec replaces the shell with sleep in the same process, so the pid that echo $$ records is
    // the one a test has to kill.
    QString body = QStringLiteral("cat '%1'\n").arg(writeOutput(m_dir, tool, text));
    if (!pidFile.isEmpty())
        body += QStringLiteral("echo $$ >> %1\n").arg(Shell::quote(pidFile));
    write(tool, body + QStringLiteral("exec sleep 600"));
}

void FakeTools::writeStubborn(const QString &tool, const QString &pidFile)
{
    // An empty trap action makes the shell ignore those signals; the pid file gets the shell's own
    // pid, and the loop keeps it alive.
    write(tool, QStringLiteral("trap '' TERM HUP INT\necho $$ >> %1\nwhile :; do sleep 1; done")
                    .arg(Shell::quote(pidFile)));
}

void FakeTools::writeCollectionSpot()
{
    // The for loop leaves the last argument, the font path, in $last; the first case picks one or
    // two members by that path, and the second answers the -tttcf header and name=3 dump with one
    // name block per member.
    write(QStringLiteral("spot"), QStringLiteral(R"(
for last; do :; done
case "$last" in */ab*) two=1; first='Alpha Sans' ;; *) two=; first='Gamma Serif' ;; esac
case "$*" in
*-tttcf*) echo '### [ttcf] (00000000)'; echo '--- TableDirectory[index]=offset'
          if [ -n "$two" ]; then echo '[0]=0000000c [1]=00000a0f '; else echo '[0]=000001b2 '; fi ;;
*name=3*) echo '### [name] '; echo "[ 4]={ 3, 1, 409,   4,  20,0000} [0000]=<$first>"
          if [ -n "$two" ]; then echo '### [name] '; echo '[ 4]={ 3, 1, 409,   4,  18,0000} [0000]=<Beta Sans>'; fi ;;
*) echo report ;;
esac)"));
}

void FakeTools::recordArgumentsOnCollection(const QString &output, int status)
{
    recordArguments(QStringLiteral("spot"), output, status);
    // The header lists two members and names.txt holds one name block per member, so both listings
    // agree on two.
    QFile header(m_dir.filePath(QStringLiteral("ttcf.txt")));
    header.open(QIODevice::WriteOnly | QIODevice::Truncate);
    header.write("### [ttcf] (00000000)\n"
                 "TTCTag        =ttcf (74746366)\n"
                 "Version       =1.0 (00010000)\n"
                 "DirectoryCount=2\n"
                 "--- TableDirectory[index]=offset\n"
                 "[0]=00000014 [1]=00000160 \n");
    header.close();
    QFile names(m_dir.filePath(QStringLiteral("names.txt")));
    names.open(QIODevice::WriteOnly | QIODevice::Truncate);
    names.write("### [name] \n"
                "[ 1]={ 3, 1, 409,   1,  22,0000} [0000]=<Sample Sans>\n"
                "[ 4]={ 3, 1, 409,   4,  22,0016} [0016]=<Sample Sans>\n"
                "### [name] \n"
                "[ 1]={ 3, 1, 409,   1,  22,0000} [0000]=<Sample Sans>\n"
                "[ 4]={ 3, 1, 409,   4,  32,0016} [0016]=<Sample Sans Mono>\n");
    names.close();
    // The name dump of a whole collection is "-t name=3 <path>.ttc"; a member's has "-o…" first.
    write(QStringLiteral("spot"),
          QStringLiteral("if [ \"$1\" = -tttcf ]; then cat '%1'; exit 0; fi\n"
                         "case \"$#:$1 $2:$3\" in 3:\"-t name=3\":*.ttc) cat '%2'; exit 0;; esac\n"
                         "printf '%s\\n' \"$@\" > '%3'\ncat '%4'\nexit %5")
              .arg(header.fileName(), names.fileName(), m_dir.filePath(QStringLiteral("args.txt")),
                   m_dir.filePath(QStringLiteral("spot.out")))
              .arg(status));
}

QStringList FakeTools::recordedArguments() const
{
    // An empty list when no recorded run has written args.txt yet.
    QFile in(m_dir.filePath(QStringLiteral("args.txt")));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(in.readAll());
    // printf ends every argument with a line break, so chopping one avoids an empty last entry; a
    // run with no arguments still writes one line break and reads back as a single empty string.
    text.chop(1); // the last line break
    return text.split(QLatin1Char('\n'));
}

RealTools::RealTools()
{
    // The links are in place before AFDKO::Get searches the folder; found records whether Get
    // succeeded.
    AFDKO::setResourcesFolder(realToolsFolder());
    found = AFDKO::Get();
}

RealTools::~RealTools()
{
    AFDKO::setResourcesFolder(QString());
}

QString realToolsFolder()
{
    // One folder for the whole program: each call links again into it and returns the same path.
    static QTemporaryDir dir;
    QFile::link(QStringLiteral("/usr/libexec/afdko/spot"), dir.filePath(QStringLiteral("spot")));
    QFile::link(QStringLiteral("/usr/libexec/afdko/tx"), dir.filePath(QStringLiteral("tx")));
    return dir.path();
}

QString dejaVuSans()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

QString cantarell()
{
    return QStringLiteral("/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf");
}

QString wqyMicroHei()
{
    return QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

QString notoSansCjk()
{
    return QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
}

QString inter()
{
    return QStringLiteral("/usr/share/fonts/opentype/inter/Inter-Regular.otf");
}

QString testData(const QString &name)
{
    // FONTLENS_TEST_DATA is joined with "/" by literal concatenation; a file that cannot be opened
    // reads as an empty string.
    QFile file(QStringLiteral(FONTLENS_TEST_DATA "/") + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString fakeFont(const QTemporaryDir &dir, const QString &name)
{
    QFile file(dir.filePath(name));
    // An existing file is left untouched, so a second call with the same name returns the same
    // path; a new one holds four bytes.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write("font");
    return file.fileName();
}

FontTarget realTarget(const QString &font, int member)
{
    // completeBaseName drops only the last suffix, so "wqy-microhei.ttc" gives "wqy-microhei"; a
    // negative member returns the whole-file target.
    FontTarget target{font, QFileInfo(font).completeBaseName(), false, {}};
    if (member < 0)
        return target;
    // A member index at or past the count the tools report leaves the target as the whole file.
    const AFDKO::Directory directory = AFDKO::MakeDictionaryTCC(font);
    if (directory.count() > member) {
        target.isMember = true;
        target.member = directory.members().at(member);
    }
    return target;
}
