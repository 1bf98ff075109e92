#include "tools/lineendings.h"

QString toLF(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text; // shared, not copied: reports are large and rarely have a CR
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}
