#pragma once
#include <QRect>
#include <QString>
#include <QVector>

// The designed layout of a font window: its 23 controls, in creation order, with their
// positions in the 396 × 205 content area and their tab page.
namespace Layout {

enum class Kind { Canvas, Label, TabPanel, Button, CheckBox, Popup };

struct Control {
    const char *name;
    Kind kind;
    int left, top, width, height;
    int page;                    // 0: on the window itself; 1 to 5: "Meta" … "Proof"
    const char *caption;         // a fixed caption (table names), or nullptr
    QString (*localized)();      // a caption in the user's language, or nullptr
};

constexpr int kWidth = 396;
constexpr int kHeight = 205;

const QVector<Control> &controls();
// The captions of the five tab pages, in order, in the user's language.
QStringList pages();

// The indices of `rects` in reading order: rows from top to bottom, left to right within a
// row. A control whose vertical centre lies within the first control of a row joins that row,
// so a check box a few points lower than the button beside it still follows that button.
QVector<int> readingOrder(const QVector<QRect> &rects);

// Where the PDF check box stands when its caption needs `needed` (its size hint): at its
// designed place and at least its designed size, growing to the right up to the window's edge.
// Only a caption wider than that moves the box left, and never past the middle button column.
QRect checkBoxGeometry(const QSize &needed);

} // namespace Layout
