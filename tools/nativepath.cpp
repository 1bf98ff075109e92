#include "tools/nativepath.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

namespace NativePath {
namespace {

// One private folder per run; each stand-in gets a numbered sub-folder so that two names that
// read the same as text stay apart.
QTemporaryDir &standInFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fontlens-names-XXXXXX"));
    return folder;
}

// The stand-ins made in this run: original name -> link.
QHash<QByteArray, QString> &made()
{
    static QHash<QByteArray, QString> links;
    return links;
}

// True when `link` is still the link to `path` this run made.
bool stillLinks(const QString &link, const QByteArray &path)
{
    char target[4096];
    const ssize_t size = ::readlink(QFile::encodeName(link).constData(), target, sizeof target);
    return size >= 0 && QByteArray(target, size) == path;
}

QString standIn(const QByteArray &path)
{
    static int count = 0;
    const auto found = made().constFind(path);
    if (found != made().constEnd() && stillLinks(*found, path))
        return *found;
    QTemporaryDir &folder = standInFolder();
    if (!folder.isValid())
        return QString();
    const QString name = QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
    const QString sub = folder.filePath(QString::number(++count));
    const QString link = sub + QLatin1Char('/') + name;
    if (!QDir().mkpath(sub) || ::symlink(path.constData(), QFile::encodeName(link).constData()) != 0)
        return QString();
    made().insert(path, link);
    return link;
}

} // namespace

QByteArray absolute(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    return QFile::encodeName(QDir::currentPath()) + '/' + path;
}

QString openable(const QByteArray &path)
{
    if (path.isEmpty() || path.contains('\0'))
        return QString();
    const QByteArray full = absolute(path);
    const QString text = QFile::decodeName(full);
    if (QFile::encodeName(text) == full)
        return text;
    return standIn(full);
}

QByteArray originalOf(const QString &path)
{
    const QHash<QByteArray, QString> &links = made();
    for (auto it = links.constBegin(); it != links.constEnd(); ++it) {
        if (it.value() == path)
            return it.key();
    }
    return QByteArray();
}

QByteArray fromUrl(const QUrl &url)
{
    if (!url.isLocalFile())
        return QByteArray();
    if (!url.host().isEmpty()) // a share's path: "//host/path"
        return QFile::encodeName(url.toLocalFile());
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

} // namespace NativePath
