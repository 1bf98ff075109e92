#pragma once
#include <QVector>

// The designed layout of a font window: its 23 controls, in creation order, with their
// positions in the 396 × 205 content area, their tab page and their tab order.
namespace Layout {

enum class Kind { Canvas, Label, TabPanel, Button, CheckBox, Popup };

struct Control {
    const char *name;
    Kind kind;
    int left, top, width, height;
    int page;     // 0: on the window itself; 1 to 5: "Meta" … "Proof"
    int tabOrder;
    const char *caption; // nullptr where the text is localized or set at run time
};

constexpr int kWidth = 396;
constexpr int kHeight = 205;

const QVector<Control> &controls();
// The captions of the five tab pages, in order.
const QVector<const char *> &pages();

} // namespace Layout
