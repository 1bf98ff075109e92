#include "tools/membersections.h"

#include "base/texts.h"
#include "tools/afdko.h"

#include <QHash>

namespace MemberSections {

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
        const auto same = firstWith.constFind(body);
        if (same != firstWith.constEnd()) {
            out += Localized::Identical_to_member().arg(same.value()) + QLatin1Char('\n');
            continue;
        }
        firstWith.insert(body, part.name);
        out += body.isEmpty() ? Localized::The_report_is_empty() : body;
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace MemberSections
