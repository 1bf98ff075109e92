#pragma once
// For the GUI tests: the result windows now shown.
#include "output/windowres.h"

#include <QApplication>

inline QList<WindowRes *> resultWindows()
{
    QList<WindowRes *> list;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *res = qobject_cast<WindowRes *>(w);
        if (res && res->isVisible())
            list.append(res);
    }
    return list;
}
