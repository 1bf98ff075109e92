// The pattern functions with hostile patterns: the input is "pattern NUL replacement NUL
// source", the first byte choosing the start position and the letter case.
#include "fuzzsupport.h"
#include "tools/regexutil.h"

#include <QByteArrayList>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    installSilentDialogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int start = int(data[0] & 0x3f) - 8; // before, at and after the text's start
    const bool caseSensitive = data[0] & 0x40;
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).split('\0');
    const QString pattern = QString::fromUtf8(parts.value(0));
    const QString replacement = QString::fromUtf8(parts.value(1));
    const QString source = QString::fromUtf8(parts.value(2));

    const bool found = RegExUtil::Mach(source, pattern, start, caseSensitive);
    const QString match = RegExUtil::MachStr(source, pattern, start, caseSensitive);
    const QString replaced = RegExUtil::Replace(source, pattern, replacement, start, caseSensitive);
    // What was found can be found in the source; without a match nothing is replaced.
    FUZZ_CHECK(match.isEmpty() || (found && source.contains(match)));
    if (!found && !pattern.isEmpty() && pattern != QLatin1String("^") && pattern != QLatin1String("$")
        && pattern != QLatin1String("\\b"))
        FUZZ_CHECK(replaced == source || replaced.isEmpty());
    return 0;
}
