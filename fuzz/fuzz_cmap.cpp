// spot's list of cmap subtables: the rows the cmap browser offers.
#include "fuzzsupport.h"
#include "tools/cmap.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    installSilentDialogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList rows = Cmap::rows(textOf(data, size));
    for (const QString &row : rows) {
        FUZZ_CHECK(row.startsWith(QLatin1Char('[')));
        FUZZ_CHECK(!row.contains(QLatin1Char('\n')) && !row.contains(QLatin1Char('\r')));
    }
    return 0;
}
