#include "tools/commandline.h"

#include "tools/shell.h"

QString commandLine(const QString &tool, const QString &arguments, const FontTarget &target)
{
    const QString path = Shell::shellPath(target.path);
    if (!target.isMember)
        return tool + QLatin1Char(' ') + arguments + path;
    if (tool == QLatin1String("tx"))
        return tool + QLatin1Char(' ') + arguments + QStringLiteral("-i ")
            + QString::number(target.member.index) + QLatin1Char(' ') + path;
    return tool + QStringLiteral(" -o") + target.member.offset + QLatin1Char(' ') + arguments + path;
}
