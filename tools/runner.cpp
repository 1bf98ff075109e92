#include "tools/runner.h"

#include "tools/commandwords.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr int kTickMs = 250;
// Only the end of a tool's complaints is shown; a tool that floods standard error must not
// fill our memory.
constexpr qsizetype kErrorKept = 64 * 1024;
// Output is handed on in pieces of this size at most: a sink that takes each piece in turn
// never holds a whole burst of a fast tool's output a second time.
constexpr qint64 kOutputPiece = 256 * 1024;

// Half the machine's memory, between 1 and 4 GiB: far above what spot, tx or Ghostscript need
// on real fonts, far below what lets a runaway tool push the desktop into swap.
qint64 defaultMemoryLimit()
{
    const qint64 physical = qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE);
    const qint64 gib = qint64(1) << 30;
    return qBound(gib, physical / 2, 4 * gib);
}

qint64 &limit()
{
    static qint64 bytes = defaultMemoryLimit();
    return bytes;
}

// A program the kernel starts itself: an executable file, compiled or with a "#!" line. Any
// other file the shell would run as a script of its own.
bool startsWithoutShell(const QString &program)
{
    if (!program.startsWith(QLatin1Char('/')))
        return false;
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile file(program);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.startsWith("#!") || head == "\x7f" "ELF";
}

// Every run going, by runner, with its process group, so that the program can end them all
// when it ends. Batches run theirs on threads of their own, hence the lock.
QMutex runningLock;
QHash<const Runner *, qint64> &running()
{
    static QHash<const Runner *, qint64> groups;
    return groups;
}

void noteRunning(const Runner *runner, qint64 group)
{
    const QMutexLocker locker(&runningLock);
    running().insert(runner, group);
}

void noteEnded(const Runner *runner)
{
    const QMutexLocker locker(&runningLock);
    running().remove(runner);
}
} // namespace

Runner::Runner(QObject *parent) : QObject(parent)
{
    m_ticker.setInterval(kTickMs);
    connect(&m_ticker, &QTimer::timeout, this, [this] { emit progress(m_bytes, elapsedMs()); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &Runner::readOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &Runner::readError);
    connect(&m_process, &QProcess::finished, this, &Runner::end);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end();
    });
}

Runner::~Runner()
{
    noteEnded(this);
    if (m_running) {
        blockSignals(true);
        m_process.disconnect(this);
        cancel();
        m_process.waitForFinished(1000);
    }
}

void Runner::start(const QString &commandLine, const QString &description)
{
    m_output.clear();
    m_error.clear();
    m_bytes = 0;
    m_status = 0;
    m_cancelled = m_sinkFailed = false;
    m_description = description.isEmpty() ? describeCommand(commandLine) : description;
    const rlim_t bytes = rlim_t(limit());
    const pid_t parent = getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls belong here.
    m_process.setChildProcessModifier([bytes, parent] {
        setpgid(0, 0);
        // The shell dies with the program even when the program is killed outright; if the
        // program is already gone, the shell never starts.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        // A larger pipe than the default 64 KiB, so a report arrives in fewer reads; not larger,
        // as each read is held whole for a moment before it is handed on.
        fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 18);
        if (bytes > 0) {
            const struct rlimit as = {bytes, bytes};
            setrlimit(RLIMIT_AS, &as);
        }
    });
    m_pid = 0;
    m_running = true;
    m_clock.start();
    m_ticker.start();
    // A line that needs no shell starts its tool directly: a shell in between is a process
    // start more for every run.
    const std::optional<QStringList> words = commandWords(commandLine);
    m_direct = words && startsWithoutShell(words->first());
    if (m_direct)
        m_process.start(words->first(), words->mid(1));
    else
        m_process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
    m_pid = m_process.processId();
    if (m_running) // a run that could not start has ended already
        noteRunning(this, m_pid);
}

void Runner::cancel()
{
    if (!m_running || m_cancelled)
        return;
    m_cancelled = true;
    const qint64 pid = m_pid;
    // The whole group: the shell, the tool it started and anything after it in a pipe.
    // SIGKILL, since a tool that ignores SIGTERM must not keep running in the background.
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    m_process.kill();
}

void Runner::readOutput()
{
    const qint64 before = m_bytes;
    while (m_process.bytesAvailable() > 0) {
        const QByteArray chunk = m_process.read(std::min(kOutputPiece, m_process.bytesAvailable()));
        if (chunk.isEmpty())
            break;
        m_bytes += chunk.size();
        if (!m_sink)
            m_output += chunk;
        else if (!m_sinkFailed && !m_sink(chunk)) {
            m_sinkFailed = true;
            cancel();
        }
    }
    if (m_bytes > before)
        emit progress(m_bytes, elapsedMs());
}

void Runner::readError()
{
    m_error += m_process.readAllStandardError();
    if (m_error.size() > kErrorKept)
        m_error.remove(0, m_error.size() - kErrorKept);
}

void Runner::end()
{
    if (!m_running)
        return;
    readOutput();
    readError();
    if (m_process.error() == QProcess::FailedToStart)
        m_status = 127;
    else if (m_process.exitStatus() == QProcess::CrashExit) {
        const int signal = m_process.exitCode() ? m_process.exitCode() : SIGKILL;
        m_status = 128 + signal;
        // What the shell would have said of a tool it started ("Segmentation fault").
        if (m_direct && !m_cancelled && signal != SIGPIPE && signal != SIGINT)
            m_error += QByteArray(strsignal(signal)) + '\n';
    }
    else
        m_status = m_process.exitCode();
    // The shell may have gone while something it started still runs: end the group too.
    if (m_pid > 0)
        ::kill(-pid_t(m_pid), SIGKILL);
    m_running = false;
    noteEnded(this);
    m_ticker.stop();
    emit finished();
}

void Runner::waitForFinished()
{
    if (!m_running)
        return;
    QEventLoop loop;
    connect(this, &Runner::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

int Runner::runningCount()
{
    const QMutexLocker locker(&runningLock);
    return int(running().size());
}

void Runner::killAll()
{
    const QMutexLocker locker(&runningLock);
    for (const qint64 group : std::as_const(running())) {
        if (group > 0)
            ::kill(-pid_t(group), SIGKILL);
    }
}

void Runner::setMemoryLimit(qint64 bytes)
{
    limit() = bytes < 0 ? defaultMemoryLimit() : bytes;
}

qint64 Runner::memoryLimit()
{
    return limit();
}

QString describeCommand(const QString &commandLine)
{
    // A quoted word as Shell::quote writes it: '…', with '\'' for a quote inside.
    static const QRegularExpression quoted(QStringLiteral("'((?:[^']|'\\\\'')*)'"));
    QString out;
    qsizetype last = 0;
    auto it = quoted.globalMatch(commandLine);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += commandLine.mid(last, m.capturedStart() - last);
        QString word = m.captured(1);
        word.replace(QLatin1String("'\\''"), QLatin1String("'"));
        out += QFileInfo(word).fileName().isEmpty() ? word : QFileInfo(word).fileName();
        last = m.capturedEnd();
    }
    out += commandLine.mid(last);
    return out.simplified();
}
