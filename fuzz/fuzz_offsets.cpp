// spot's collection header listing: the member offsets that go into command lines.
#include "fuzzsupport.h"
#include "tools/afdko.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    installSilentDialogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QRegularExpression offset(QStringLiteral("\\A(0x)?[0-9a-fA-F]*\\z"));
    const QStringList offsets = AFDKO::parseOffsets(textOf(data, size));
    for (const QString &key : offsets) {
        // Nothing but "0x" and hexadecimal digits may ever reach a command line.
        FUZZ_CHECK(!key.isEmpty());
        FUZZ_CHECK(offset.match(key).hasMatch());
    }
    return 0;
}
