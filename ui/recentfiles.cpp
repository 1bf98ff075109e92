#include "ui/recentfiles.h"

#include "tools/nativepath.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {
const QString kKey = QStringLiteral("RecentFiles");

// The settings of the program's own name, whatever name the running executable has.
QSettings settings()
{
    return QSettings(QStringLiteral("fontlens"), QStringLiteral("fontlens"));
}

// How a file is kept: its absolute path, or, for a name that is no valid text (opened through a
// stand-in that goes at quit), a "file:" URL of its own bytes.
QString entryFor(const QString &path)
{
    const QByteArray original = NativePath::originalOf(path);
    if (original.isEmpty())
        return QFileInfo(path).absoluteFilePath();
    return QStringLiteral("file://") + QString::fromLatin1(original.toPercentEncoding("/"));
}

// The path the program opens for an entry: a URL's file is reached through a stand-in.
QString pathOf(const QString &entry)
{
    if (!entry.startsWith(QLatin1String("file:")))
        return entry;
    return NativePath::openable(NativePath::fromUrl(QUrl(entry, QUrl::StrictMode)));
}
} // namespace

QStringList RecentFiles::files() const
{
    // However long a hand-edited list is, no more than the limit counts.
    return settings().value(kKey).toStringList().mid(0, kLimit);
}

QStringList RecentFiles::existing() const
{
    QStringList result;
    for (const QString &entry : files()) {
        const QString path = pathOf(entry);
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        if (info.exists() && !info.isDir())
            result.append(path);
    }
    return result;
}

void RecentFiles::add(const QString &path)
{
    const QString absolute = entryFor(path);
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kLimit)
        list.removeLast();
    settings().setValue(kKey, list);
}

void RecentFiles::clear()
{
    settings().remove(kKey);
}

QString RecentFiles::openFolder()
{
    return startFolder(RecentFiles().files(),
                       QStandardPaths::writableLocation(QStandardPaths::FontsLocation), QDir::homePath());
}

QString RecentFiles::startFolder(const QStringList &recent, const QString &fontsFolder,
                                 const QString &home)
{
    for (const QString &path : recent) {
        const QString folder = QFileInfo(path).absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    if (!fontsFolder.isEmpty() && QFileInfo(fontsFolder).isDir())
        return fontsFolder;
    return home;
}

QStringList RecentFiles::menuTexts(const QStringList &paths)
{
    QStringList names, folders;
    for (const QString &path : paths) {
        names.append(QFileInfo(path).fileName());
        folders.append(QFileInfo(path).absolutePath());
    }
    return menuTexts(names, folders);
}

namespace {
constexpr int kLongestName = 60;
constexpr int kLongestFolder = 40;
const QString kEllipsis = QStringLiteral("\u2026");

QString shortened(const QString &text, int longest, bool keepEnd)
{
    if (text.size() <= longest)
        return text;
    if (keepEnd)
        return kEllipsis + text.right(longest - 1);
    const int head = (longest - 1) / 2;
    return text.left(head) + kEllipsis + text.right(longest - 1 - head);
}
} // namespace

QStringList RecentFiles::menuTexts(const QStringList &names, const QStringList &folders)
{
    QStringList texts;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString text = shortened(names.at(i), kLongestName, false);
        if (names.count(names.at(i)) > 1)
            text += QStringLiteral(" \u2014 ")
                + shortened(QDir::toNativeSeparators(folders.value(i)), kLongestFolder, true);
        texts.append(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    return texts;
}
