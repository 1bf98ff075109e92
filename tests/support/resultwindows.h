#pragma once
// For the GUI tests: the windows now shown.
#include "output/windowres.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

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

// How many pixels of `widget`, as last painted to the screen, have `color`. Unlike grab(),
// which paints afresh, this shows only what the widget repainted by itself.
inline int shownPixels(QWidget *widget, const QColor &color)
{
    QWidget *window = widget->window();
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect area(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio);
    const QImage image = shot.copy(area);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    }
    return count;
}
