#pragma once
#include <QString>

namespace Desktop {
// Shows the file selected in the desktop's file manager, or opens its folder where no file
// manager answers; says so in an alert when nothing can show either. Does nothing for a
// missing file.
void ShowInFinder(const QString &path);
// Opens the file in the desktop's default program for its type.
void Open(const QString &path);
} // namespace Desktop
