#pragma once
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
// True where the window system leaves the placement of windows to the program (X11, not Wayland).
bool placesWindows();
} // namespace Desktop
