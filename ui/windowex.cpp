/*
 * Keeps a window inside its screen's available area. AdjustWindow reads the frame, the screen and
 * whether the window can be resized, asks placeWithin for the frames that bring it in, and applies
 * each in turn through SetWindowBounds.
 */
#include "ui/windowex.h"

#include "ui/documentwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowEx {

QVector<QRect> placeWithin(Frame f, const QRect &available, bool resizable, QSize minimum)
{
    QVector<QRect> changes;
    // Each correction is recorded and also written back into f, so later edge checks see the
    // corrected frame.
    auto apply = [&](int x, int y, int w, int h) {
        changes.append(QRect(x, y, w, h));
        f = {double(x), double(y), double(w), double(h)};
    };
    // A resizable window is grown to its minimum before any edge is checked, so the edges are
    // tested against the grown size.
    if (resizable && (f.width < minimum.width() || f.height < minimum.height())) {
        const double w = f.width < minimum.width() ? minimum.width() : f.width;
        const double h = f.height < minimum.height() ? minimum.height() : f.height;
        apply(int(f.left), int(f.top), int(w), int(h));
    }
    const double AL = available.x(), AT = available.y();
    const double AW = available.width(), AH = available.height();
    const double R = AL + AW, B = AT + AH;
    int x = int(f.left), y = int(f.top), w = int(f.width), h = int(f.height);
    // e.g. with an available top of 25 and bottom of 900, a frame at top 10 with height 950 moves
    // to 25 and takes the available height of 875.
    if (f.top < AT) {
        if (f.bottom() > B)
            h = int(AH);
        y = int(AT);
        apply(x, y, w, h);
    }
    if (f.left < AL) {
        if (f.left + f.width > R)
            w = int(AW);
        x = int(AL);
        apply(x, y, w, h);
    }
    // Shifted left by the overhang: right edge 1440, frame at 1000 with width 600 moves to 840; if
    // that passes the left edge, it is pinned there at full width.
    if (f.right() > R) {
        const int x2 = int(x - (f.right() - R));
        if (x2 < AL) {
            x = int(AL);
            w = int(AW);
        } else {
            x = x2;
        }
        apply(x, y, w, h);
    }
    if (f.bottom() > B) {
        const int y2 = int(y - (f.bottom() - B));
        if (y2 < AT) {
            y = int(AT);
            h = int(AH);
        } else {
            y = y2;
        }
        apply(x, y, w, h);
    }
    return changes;
}

QScreen *GetWindowScreen(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

void AdjustWindow(QWidget *window)
{
    const QScreen *screen = GetWindowScreen(window);
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    const auto *doc = qobject_cast<const DocumentWindow *>(window);
    // Any window other than a DocumentWindow counts as resizable unless its minimum and maximum
    // sizes are equal.
    const bool resizable = doc ? doc->isResizable() : window->minimumSize() != window->maximumSize();
    const QVector<QRect> changes =
        placeWithin({double(frame.x()), double(frame.y()), double(frame.width()),
                     double(frame.height())},
                    screen->availableGeometry(), resizable, window->minimumSize());
    for (const QRect &r : changes)
        SetWindowBounds(window, r.x(), r.y(), r.width(), r.height());
}

void SetWindowBounds(QWidget *window, int left, int top, int width, int height)
{
    // move() places the frame but resize() takes the inner size, so the frame's extra size is
    // subtracted: width 800 with frame 802 and inner 800 gives 798.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    window->move(left, top); // a top-level window moves by its frame
    window->resize(width - (frame.width() - inner.width()), height - (frame.height() - inner.height()));
}

} // namespace WindowEx
