#pragma once
#include <QByteArray>
#include <QString>

// The font engine draws only a file's first face from data, so a collection member is drawn
// from a standalone font made of that member's tables, copied out of the collection.
namespace MemberFace {

// The standalone font of the member whose table directory starts at `directoryOffset` in
// `collection` (the offset spot lists for it). Empty when the directory or a table lies outside
// the data or the directory is not an sfnt one.
QByteArray extract(const QByteArray &collection, quint32 directoryOffset);

// The member offset as spot writes it ("0x160", "00000160"); false when it is not one.
bool parseOffset(const QString &text, quint32 *offset);

// The font data the font engine draws for `path`: the file's, or for a collection member (its
// table directory's offset as spot lists it) a standalone font of its tables; empty when the
// file cannot be read.
QByteArray read(const QString &path, const QString &memberOffset = QString());

} // namespace MemberFace
