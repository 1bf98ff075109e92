// spot's name-table dump of a whole collection: one full name per member.
#include "fuzzsupport.h"
#include "tools/afdko.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    installSilentDialogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString dump = textOf(data, size);
    const QStringList names = AFDKO::parseNames(dump);
    // At most one name per "### [name]" section.
    FUZZ_CHECK(names.size() <= dump.count(QStringLiteral("### [name]")));
    return 0;
}
