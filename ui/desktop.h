#pragma once
#include <QByteArray>
#include <QString>

class QWidget;

namespace Desktop {
// How long an activation may take before the window asks for attention instead.
constexpr int kActivationWaitMs = 1000;
// Shows the file selected in the desktop's file manager, or opens its folder where no file
// manager answers; says so in an alert when nothing can show either. Does nothing for a
// missing file.
void ShowInFinder(const QString &path);
// Opens the file in the desktop's default program for its type.
void Open(const QString &path);
// Shows `window` (restored if minimized), raises it and asks the window system to activate it.
// A Wayland compositor lets a program take the focus only with an activation token (Qt's Wayland
// plugin sends the one in XDG_ACTIVATION_TOKEN, else asks for one, which only the focused
// program gets). Where the window is still not active a moment later, it asks for the user's
// attention instead.
void bringToFront(QWidget *window);
// True when this session has a bus to reach: one named in `address` (DBUS_SESSION_BUS_ADDRESS),
// or the user's bus in `runtimeFolder` (XDG_RUNTIME_DIR), the two places D-Bus looks. Without
// either, asking for the session bus would start a bus daemon that outlives the program.
bool hasSessionBus(const QByteArray &address, const QString &runtimeFolder);
// The same for this process's environment.
bool hasSessionBus();
// Before the first menu bar: Qt looks for the desktop's global menu over the session bus, and
// where the session has none, that look would start one. The menu bars then stay in the windows.
void noGlobalMenuWithoutBus();
// True where the window system leaves the placement of windows to the program (X11, not Wayland).
bool placesWindows();
} // namespace Desktop
