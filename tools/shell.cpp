#include "tools/shell.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace Shell {
namespace {
int depth = 0; // runs can nest: a drop or a timer may start one while another waits
std::function<void(bool)> &busyHandler()
{
    static std::function<void(bool)> handler;
    return handler;
}

struct BusyScope {
    BusyScope()
    {
        if (depth++ == 0 && busyHandler())
            busyHandler()(true);
    }
    ~BusyScope()
    {
        if (--depth == 0 && busyHandler())
            busyHandler()(false);
    }
};
} // namespace

Result run(const QString &commandLine)
{
    BusyScope scope;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray output;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop,
                     [&] { output += process.readAllStandardOutput(); });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    output += process.readAllStandardOutput();

    Result result;
    result.output = QString::fromUtf8(output);
    if (process.error() == QProcess::FailedToStart)
        result.errorCode = 127;
    else if (process.exitStatus() == QProcess::CrashExit)
        result.errorCode = 128 + (process.exitCode() ? process.exitCode() : 1);
    else
        result.errorCode = process.exitCode();
    return result;
}

QString quote(const QString &path)
{
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString shellPath(const QString &path)
{
    return quote(QFileInfo(path).absoluteFilePath());
}

bool isBusy()
{
    return depth > 0;
}

void setBusyHandler(std::function<void(bool)> handler)
{
    busyHandler() = std::move(handler);
}

} // namespace Shell
