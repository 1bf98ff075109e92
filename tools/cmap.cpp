/*
 * Builds the spot command lines the cmap browser runs and picks out the rows of spot's subtable
 * list. Each builder hands its tool and its arguments, ending in a space, to commandLine, which
 * adds the font or the member.
 */
#include "tools/cmap.h"

#include "tools/lineendings.h"

namespace Cmap {

ReportCommand listReport()
{
    return {QStringLiteral("spot"), QStringLiteral("-t cmap=11 "), QStringLiteral("[cmap] ")};
}

QString listCommand(const FontTarget &target)
{
    const ReportCommand list = listReport();
    return commandLine(list.tool, list.arguments, target);
}

QString showCommand(const FontTarget &target, int n)
{
    return commandLine(QStringLiteral("spot"),
                       QStringLiteral("-t cmap=7 -C") + QString::number(n) + QLatin1Char(' '), target);
}

QStringList rows(const QString &listing)
{
    QStringList result;
    // toLF comes first, so a CRLF listing leaves no "\r" on the rows returned.
    const QStringList lines = toLF(listing).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            result.append(line);
    }
    return result;
}

QString title(const QString &row, const FontTarget &target)
{
    return QStringLiteral("cmap (") + row + QStringLiteral(") ") + target.name();
}

} // namespace Cmap
