#include "ui/memberface.h"

#include <QFile>
#include <QString>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <functional>

namespace MemberFace {

namespace {

quint32 read32(const QByteArray &data, qint64 at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

void append32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

bool isSfntVersion(quint32 version)
{
    return version == 0x00010000 || version == 0x4F54544F /* OTTO */ || version == 0x74727565 /* true */;
}

struct Table {
    quint32 tag;
    quint32 checksum;
    quint32 offset;
    quint32 length;
};

// Reads `length` bytes at `offset` of a font file into `into`; false when they are not all there.
using ReadAt = std::function<bool(qint64 offset, qint64 length, char *into)>;

// The standalone font of the member whose table directory starts at `directoryOffset` in a
// source of `size` bytes, its tables read straight into place.
QByteArray standalone(qint64 size, quint32 directoryOffset, const ReadAt &readAt)
{
    const qint64 at = directoryOffset;
    char header[12];
    if (at + 12 > size || !readAt(at, 12, header) || !isSfntVersion(qFromBigEndian<quint32>(header)))
        return QByteArray();
    const int count = qFromBigEndian<quint16>(header + 4);
    QByteArray directory(16 * qint64(count), Qt::Uninitialized);
    if (count == 0 || at + 12 + directory.size() > size || !readAt(at + 12, directory.size(), directory.data()))
        return QByteArray();
    QVector<Table> tables;
    qint64 total = 12 + directory.size();
    for (int i = 0; i < count; ++i) {
        const Table t{read32(directory, 16 * i), read32(directory, 16 * i + 4), read32(directory, 16 * i + 8),
                      read32(directory, 16 * i + 12)};
        if (qint64(t.offset) + t.length > size)
            return QByteArray();
        tables.append(t);
        total += (qint64(t.length) + 3) & ~qint64(3);
    }
    QByteArray out;
    out.reserve(total);
    out.append(header, 12); // version, table count and search fields
    quint32 next = quint32(12 + 16 * count);
    for (const Table &t : tables) {
        append32(out, t.tag);
        append32(out, t.checksum);
        append32(out, next);
        append32(out, t.length);
        next += (t.length + 3) & ~quint32(3);
    }
    // Each table read into its place (a CJK member's outlines are megabytes): no second copy.
    qint64 place = out.size();
    out.resize(total);
    for (const Table &t : tables) {
        if (!readAt(t.offset, t.length, out.data() + place))
            return QByteArray();
        const qint64 padded = (qint64(t.length) + 3) & ~qint64(3);
        std::fill(out.data() + place + t.length, out.data() + place + padded, '\0');
        place += padded;
    }
    return out;
}

} // namespace

QByteArray extract(const QByteArray &collection, quint32 directoryOffset)
{
    return standalone(collection.size(), directoryOffset, [&collection](qint64 offset, qint64 length, char *into) {
        if (offset < 0 || offset + length > collection.size())
            return false;
        std::copy_n(collection.constData() + offset, length, into);
        return true;
    });
}

bool parseOffset(const QString &text, quint32 *offset)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    if (ok && offset)
        *offset = value;
    return ok && !digits.isEmpty();
}

QByteArray read(const QString &path, const QString &memberOffset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    quint32 offset = 0;
    if (memberOffset.isEmpty() || !parseOffset(memberOffset, &offset))
        return file.readAll();
    // Only the member's own tables are read, each straight into its place.
    return standalone(file.size(), offset, [&file](qint64 at, qint64 length, char *into) {
        return file.seek(at) && file.read(into, length) == length;
    });
}

} // namespace MemberFace
