#pragma once
#include <QString>
#include <QStringList>

// Whether a file about to be written is the font itself, however it is named.
namespace SameFile {

// True when `path` and `other` name one file: the same device and inode (a hard link, a
// symbolic link or a stand-in link to it), or, when either does not exist, the same absolute
// path. Empty paths are no file.
bool isSameFile(const QString &path, const QString &other);

// True when any of `destinations` is one of `fonts` (see isSameFile).
bool writesOverFont(const QStringList &destinations, const QStringList &fonts);

} // namespace SameFile
