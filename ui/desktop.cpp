#include "ui/desktop.h"

#include <QApplication>
#include "base/general.h"
#include "base/texts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace Desktop {

void ShowInFinder(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath())))
        General::ShowAlertOK(Localized::Nothing_can_show().arg(info.fileName()), info.absolutePath());
}

void Open(const QString &path)
{
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool placesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->windowHandle()->requestActivate();
    // The protocol gives no answer to a refused request: the window's state is the only sign.
    QTimer::singleShot(kActivationWaitMs, window, [target = QPointer<QWidget>(window)] {
        if (target && target->isVisible() && !target->isActiveWindow())
            QApplication::alert(target);
    });
}

} // namespace Desktop
