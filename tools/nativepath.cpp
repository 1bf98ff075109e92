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

QString standIn(const QByteArray &path)
{
    static QHash<QByteArray, QString> made;
    const auto found = made.constFind(path);
    if (found != made.constEnd())
        return *found;
    QTemporaryDir &folder = standInFolder();
    if (!folder.isValid())
        return QString();
    const QString name = QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
    const QString sub = folder.filePath(QString::number(made.size() + 1));
    const QString link = sub + QLatin1Char('/') + name;
    if (!QDir().mkpath(sub) || ::symlink(path.constData(), QFile::encodeName(link).constData()) != 0)
        return QString();
    made.insert(path, link);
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

QByteArray fromUrl(const QUrl &url)
{
    if (!url.isLocalFile())
        return QByteArray();
    if (!url.host().isEmpty()) // a share's path: "//host/path"
        return QFile::encodeName(url.toLocalFile());
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

} // namespace NativePath
