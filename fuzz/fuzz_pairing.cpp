// Pairing offsets with names: the input holds both listings, split at the first NUL byte, so
// that the two parsers and the directory see related text.
#include "fuzzsupport.h"
#include "tools/afdko.h"

#include <QSet>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    installSilentDialogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray header = split < 0 ? bytes : bytes.left(split);
    const QByteArray dump = split < 0 ? QByteArray() : bytes.mid(split + 1);
    const QStringList offsets = AFDKO::parseOffsets(QString::fromUtf8(header));
    const QStringList names = AFDKO::parseNames(QString::fromUtf8(dump));

    const AFDKO::Directory directory = AFDKO::pairMembers(offsets, names);

    if (offsets.size() != names.size()) {
        FUZZ_CHECK(directory.isEmpty());
        return 0;
    }
    // One entry per distinct offset, in collection order, each index a place in the listing.
    FUZZ_CHECK(directory.count() == QSet<QString>(offsets.begin(), offsets.end()).size());
    int previous = -1;
    for (const AFDKO::Member &member : directory.members()) {
        FUZZ_CHECK(member.index > previous && member.index < offsets.size());
        FUZZ_CHECK(offsets.at(member.index) == member.offset);
        FUZZ_CHECK(offsets.lastIndexOf(member.offset) < names.size());
        FUZZ_CHECK(names.at(offsets.lastIndexOf(member.offset)) == member.name);
        previous = member.index;
    }
    return 0;
}
