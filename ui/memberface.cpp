#include "ui/memberface.h"

#include <QFile>

#include <QString>
#include <QVector>
#include <QtEndian>

namespace MemberFace {

namespace {

quint32 read32(const QByteArray &data, qint64 at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

quint16 read16(const QByteArray &data, qint64 at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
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

} // namespace

QByteArray extract(const QByteArray &collection, quint32 directoryOffset)
{
    const qint64 size = collection.size();
    const qint64 at = directoryOffset;
    if (at + 12 > size || !isSfntVersion(read32(collection, at)))
        return QByteArray();
    const int count = read16(collection, at + 4);
    if (count == 0 || at + 12 + 16 * qint64(count) > size)
        return QByteArray();
    QVector<Table> tables;
    qint64 total = 12 + 16 * qint64(count);
    for (int i = 0; i < count; ++i) {
        const qint64 record = at + 12 + 16 * qint64(i);
        const Table t{read32(collection, record), read32(collection, record + 4),
                      read32(collection, record + 8), read32(collection, record + 12)};
        if (qint64(t.offset) + t.length > size)
            return QByteArray();
        tables.append(t);
        total += (qint64(t.length) + 3) & ~qint64(3);
    }
    QByteArray out;
    out.reserve(total);
    out.append(collection.constData() + at, 12); // version, table count and search fields
    quint32 next = quint32(12 + 16 * count);
    for (const Table &t : tables) {
        append32(out, t.tag);
        append32(out, t.checksum);
        append32(out, next);
        append32(out, t.length);
        next += (t.length + 3) & ~quint32(3);
    }
    for (const Table &t : tables) {
        out.append(collection.constData() + t.offset, t.length);
        out.append(QByteArray((4 - t.length % 4) % 4, '\0'));
    }
    return out;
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
    // A collection is read in place; only the member's own tables are copied out.
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return extract(file.readAll(), offset);
    const QByteArray face = extract(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file.size()), offset);
    file.unmap(const_cast<uchar *>(mapped));
    return face;
}

} // namespace MemberFace
