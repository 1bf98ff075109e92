#include "ui/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kKey = QStringLiteral("RecentFiles");

// The settings of the program's own name, whatever name the running executable has.
QSettings settings()
{
    return QSettings(QStringLiteral("fontlens"), QStringLiteral("fontlens"));
}
} // namespace

QStringList RecentFiles::files() const
{
    return settings().value(kKey).toStringList();
}

QStringList RecentFiles::existing() const
{
    QStringList result;
    for (const QString &path : files()) {
        const QFileInfo info(path);
        if (info.exists() && !info.isDir())
            result.append(path);
    }
    return result;
}

void RecentFiles::add(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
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
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    QStringList texts;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QString text = names.at(i);
        if (names.count(text) > 1)
            text += QStringLiteral(" \u2014 ") + QDir::toNativeSeparators(QFileInfo(paths.at(i)).absolutePath());
        texts.append(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    return texts;
}
