/*
 * Reveals files in the file manager over the session bus, falling back to opening the folder, and
 * opens files with their default program. It also checks that a session bus exists before anything
 * asks for one, and raises windows, asking for attention when activation is refused.
 */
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

namespace {
// Asks the file manager over the session bus to show `info` selected; true when it did.
bool showInFileManager(const QFileInfo &info)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URIs and a startup id, left empty here.
    call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
    // Waits at most three seconds; an error reply or a timeout counts as failure.
    return bus.call(call, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage;
}
} // namespace

void ShowInFinder(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return;
    // The bus check comes first, so asking for the session bus never starts a daemon.
    if (hasSessionBus() && showInFileManager(info))
        return;
    // Opens the containing folder, without selecting the file.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath())))
        General::ShowAlertOK(Localized::Nothing_can_show().arg(info.fileName()), info.absolutePath());
}

void Open(const QString &path)
{
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool hasSessionBus(const QByteArray &address, const QString &runtimeFolder)
{
    if (!address.isEmpty())
        return true;
    // An empty folder name gives false rather than a check of "/bus" at the root.
    return !runtimeFolder.isEmpty() && QFileInfo(runtimeFolder + QStringLiteral("/bus")).exists();
}

bool hasSessionBus()
{
    return hasSessionBus(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

void noGlobalMenuWithoutBus()
{
    if (!hasSessionBus())
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
}

bool placesWindows()
{
    // The prefix also matches platform names such as "wayland-egl".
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
    // Called after show(), which creates the native window this handle belongs to.
    window->windowHandle()->requestActivate();
    // The protocol gives no answer to a refused request: the window's state is the only sign.
    QTimer::singleShot(kActivationWaitMs, window, [target = QPointer<QWidget>(window)] {
        // The QPointer makes the check skip a window deleted during the wait.
        if (target && target->isVisible() && !target->isActiveWindow())
            QApplication::alert(target);
    });
}

} // namespace Desktop
