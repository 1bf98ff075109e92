#include "tools/lineendings.h"

#include <cstring>

QString toLF(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text; // shared, not copied: reports are large and rarely have a CR
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

// Reports rarely have a CR, so one pass over the text looks for both CRs and LFs.
bool lineStarts(QStringView text, QVector<int> &starts)
{
    const char16_t *data = text.utf16();
    const int length = int(text.size());
    starts.append(0);
    // Four code units at a time: a unit is the one looked for where its lane of the word, less
    // that unit, is zero (tested without carries from lane to lane).
    constexpr quint64 kBreaks = 0x000a000a000a000aULL;
    constexpr quint64 kReturns = 0x000d000d000d000dULL;
    constexpr quint64 kLow = 0x7fff7fff7fff7fffULL;
    const auto zeroLanes = [](quint64 x) { return ~(((x & kLow) + kLow) | x) & ~kLow; };
    int at = 0;
    for (; at + 4 <= length; at += 4) {
        quint64 word;
        std::memcpy(&word, data + at, sizeof word);
        if (zeroLanes(word ^ kReturns))
            return false;
        for (quint64 zero = zeroLanes(word ^ kBreaks); zero; zero &= zero - 1)
            starts.append(at + qCountTrailingZeroBits(zero) / 16 + 1);
    }
    for (; at < length; ++at) {
        if (data[at] == u'\r')
            return false;
        if (data[at] == u'\n')
            starts.append(at + 1);
    }
    return true;
}
