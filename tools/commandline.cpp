#include "tools/commandline.h"

#include "tools/shell.h"

QString commandLine(const QString &tool, const QString &arguments, const FontTarget &target)
{
    const QString path = Shell::shellPath(target.path);
    if (!target.isMember)
        return tool + QLatin1Char(' ') + arguments + path;
    // The member's offset and index come from tool output: quoted, they stay one plain word.
    if (tool == QLatin1String("tx"))
        return tool + QLatin1Char(' ') + arguments + QStringLiteral("-i ")
            + Shell::quote(QString::number(target.member.index)) + QLatin1Char(' ') + path;
    return tool + QStringLiteral(" -o") + Shell::quote(target.member.offset) + QLatin1Char(' ')
        + arguments + path;
}
