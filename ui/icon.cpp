#include "ui/icon.h"
#include <QEvent>
#include <QTimer>
#include <QApplication>

#include <QFileInfo>
#include <QMimeDatabase>
#include <QImageReader>
#include <QPixmap>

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
        themed = program();
    QIcon icon;
    for (int scale : {1, 2})
        icon.addPixmap(themed.pixmap(QSize(n * scale, n * scale)).scaled(
            n * scale, n * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return icon;
}

QIcon program()
{
    QIcon icon;
    for (const char *size : {"64", "128"}) {
        QImageReader reader(QStringLiteral(":/fontlens-%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false); // Qt's own PNG reader, no plugin asked
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

namespace {
// Sets the icon after the first paint it sees anywhere, then goes; a program that ends
// without a window (it handed its files to the copy already running) takes it with it.
class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(program()); });
            deleteLater();
        }
        return false;
    }
};
} // namespace

void setProgramIconAfterFirstPaint()
{
    qApp->installEventFilter(new FirstPaint(qApp));
}

} // namespace Icon
