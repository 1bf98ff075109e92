#pragma once
// For the GUI tests: the windows now shown.
#include "output/windowres.h"

#include <QApplication>

// The shown top-level windows of one kind.
template<typename Window>
QList<Window *> shownWindows()
{
    QList<Window *> list;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *window = qobject_cast<Window *>(w);
        if (window && window->isVisible())
            list.append(window);
    }
    return list;
}

inline QList<WindowRes *> resultWindows()
{
    return shownWindows<WindowRes>();
}
