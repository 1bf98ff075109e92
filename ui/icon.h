#pragma once
#include <QIcon>
#include <QString>

namespace Icon {
// The file's icon from the desktop's icon theme, by its type, at n and 2n pixels for an edge
// of n points; a generic font icon, or our own, where the theme has none. Null for no file.
QIcon Get(const QString &path, int n);
// The program's own icon, from its pre-rendered PNGs, read by Qt's own PNG reader: any other
// way of reading asks every image plugin first, loading them all before the first window.
QIcon program();
// Gives the application the program's icon once its first window has painted: even Qt's own
// PNG reader asks the image plugins' list first, which the first window does not need.
void setProgramIconAfterFirstPaint();
} // namespace Icon
