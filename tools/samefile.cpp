/*
 * Tells whether two paths name one file, by device and inode when stat succeeds for both, else by
 * comparing paths; writesOverFont tries every destination against every font.
 */
#include "tools/samefile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace SameFile {

bool isSameFile(const QString &path, const QString &other)
{
    if (path.isEmpty() || other.isEmpty())
        return false;
    // stat follows links: a link to the font, however deep, lands on the font's inode.
    struct stat a, b;
    if (::stat(QFile::encodeName(path).constData(), &a) == 0
        && ::stat(QFile::encodeName(other).constData(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // Reached when either stat fails, as for a destination not yet created: an existing path
    // compares by its canonical form, a missing one by its absolute path.
    const QFileInfo x(path), y(other);
    const QString left = x.exists() ? x.canonicalFilePath() : x.absoluteFilePath();
    const QString right = y.exists() ? y.canonicalFilePath() : y.absoluteFilePath();
    return left == right;
}

bool writesOverFont(const QStringList &destinations, const QStringList &fonts)
{
    for (const QString &destination : destinations) {
        for (const QString &font : fonts) {
            if (isSameFile(destination, font))
                return true;
        }
    }
    return false;
}

} // namespace SameFile
