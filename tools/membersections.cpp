#include "tools/membersections.h"

#include "base/texts.h"
#include "tools/afdko.h"
#include "tools/reportdiff.h"

#include <QHash>

namespace MemberSections {
namespace {
// What two members' reports are compared by: every line with what only names the file (or
// where in it the member's table sits) taken out, as the comparison of two reports does.
QString sameness(const QString &body)
{
    QStringList lines = body.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = ReportDiff::comparisonKey(line);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

QString join(const QVector<Part> &parts)
{
    QString out;
    QHash<QString, QString> firstWith; // a report's text -> the first member that gave it
    for (const Part &part : parts) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += QStringLiteral("===== ") + part.name + QStringLiteral(" =====\n");
        const QString body = part.output.trimmed();
        if (part.status != 0) {
            out += QStringLiteral("Error Code: ") + QString::number(part.status) + QLatin1Char('\n');
            const QString said = AFDKO::lastErrorLines(part.errorOutput);
            if (!said.isEmpty())
                out += said + QLatin1Char('\n');
            continue;
        }
        const QString key = sameness(body);
        const auto same = firstWith.constFind(key);
        if (same != firstWith.constEnd()) {
            out += Localized::Identical_to_member().arg(same.value()) + QLatin1Char('\n');
            continue;
        }
        firstWith.insert(key, part.name);
        out += body.isEmpty() ? Localized::The_report_is_empty() : body;
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace MemberSections
