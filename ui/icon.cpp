#include "ui/icon.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace Icon {

QIcon Get(const QString &path, int n)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QIcon();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QIcon themed = QIcon::fromTheme(type.iconName());
    if (themed.isNull())
        themed = QIcon::fromTheme(type.genericIconName());
    if (themed.isNull())
        themed = QIcon::fromTheme(QStringLiteral("font-x-generic"));
    if (themed.isNull())
        themed = QIcon(QStringLiteral(":/fontlens.svg"));
    QIcon icon;
    for (int scale : {1, 2})
        icon.addPixmap(themed.pixmap(QSize(n * scale, n * scale)).scaled(
            n * scale, n * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return icon;
}

} // namespace Icon
