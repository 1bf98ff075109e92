#pragma once
#include <QRect>
#include <QSize>
#include <QVector>

class QScreen;
class QWidget;

// Keeps windows on the usable part of their screen.
namespace WindowEx {

// A window frame in global coordinates, in real numbers as the window system reports it.
struct Frame {
    double left, top, width, height;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The placement rule: the frames to apply, in order (top, left, right, bottom edge; a size
// change first for a resizable window below its minimum). Empty when the window stays put.
QVector<QRect> placeWithin(Frame frame, const QRect &available, bool resizable, QSize minimum);

// The screen that shows `window`, or the primary screen.
QScreen *GetWindowScreen(const QWidget *window);
// Moves (and if need be shrinks) `window` into the available area of its screen.
void AdjustWindow(QWidget *window);
// Sets the window's frame (title bar included) in one step.
void SetWindowBounds(QWidget *window, int left, int top, int width, int height);
// Windows never merge into tabs here: nothing to turn off.
inline void DisableAutoTabbing() {}

} // namespace WindowEx
