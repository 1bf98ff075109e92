/*
 * Holds the font window's designed layout as data, plus two pure computations over it. controls()
 * returns one table that the window walks to create, name and place its widgets, and pages()
 * supplies the tab captions whose order matches page numbers 1 to 5 in that table. readingOrder
 * sorts rectangles into rows and then columns for the tab chain. checkBoxGeometry places the PDF
 * check box once its size hint is known. No state is kept beyond the table, built on first call.
 */
#include "fontwindow/layout.h"

#include "base/texts.h"

#include <algorithm>
#include <numeric>

namespace Layout {

const QVector<Control> &controls()
{
    using K = Kind;
    // A function-local static, built on first call, so callers may keep the reference. Buttons are
    // later found by name, not caption, which is why two pairs of buttons may share "GSUB" and
    // "GPOS" on different pages. The popup's top of -100 parks it above the content area, and the
    // tab panel's -10 left and 416 width put its side borders outside the 396-point content.
    // Localized captions are stored as functions, so the language is read when a control is made.
    static const QVector<Control> table = {
        {"CanvasFontFile", K::Canvas, 20, 14, 46, 46, 0, nullptr, nullptr},
        {"LabelFontName", K::Label, 20, 14, 357, 46, 0, nullptr, Localized::Drop_Font_File},
        {"TabPanel1", K::TabPanel, -10, 65, 416, 120, 0, nullptr, nullptr},
        {"PushButton6", K::Button, 20, 113, 110, 20, 1, "head", nullptr},
        {"PushButton7", K::Button, 266, 113, 110, 20, 1, "OS/2", nullptr},
        {"PushButton10", K::Button, 20, 145, 110, 20, 1, "post", nullptr},
        {"PushButton11", K::Button, 20, 128, 110, 20, 2, "hhea", nullptr},
        {"PushButton12", K::Button, 143, 128, 110, 20, 2, "hmtx", nullptr},
        {"PushButton14", K::Button, 143, 128, 110, 20, 3, "vmtx", nullptr},
        {"PushButton17", K::Button, 266, 128, 110, 20, 3, "VORG", nullptr},
        {"PushButton13", K::Button, 20, 128, 110, 20, 3, "vhea", nullptr},
        {"PushButton1", K::Button, 143, 145, 110, 20, 4, "dump", nullptr},
        {"PushButton2", K::Button, 20, 113, 110, 20, 4, "cmap", nullptr},
        {"PushButton18", K::Button, 266, 113, 110, 20, 4, "GPOS", nullptr},
        {"PushButton3", K::Button, 143, 113, 110, 20, 4, "GSUB", nullptr},
        {"PushButton19", K::Button, 20, 145, 110, 20, 4, "BASE", nullptr},
        {"PushButtonProofAllGlyphs", K::Button, 20, 145, 110, 20, 5, nullptr, Localized::All_Glyphs},
        {"PushButton8", K::Button, 143, 113, 110, 20, 5, "GSUB", nullptr},
        {"PushButton21", K::Button, 266, 113, 110, 20, 5, "GPOS", nullptr},
        {"PushButton22", K::Button, 20, 113, 110, 20, 5, "VORG", nullptr},
        {"PushButton23", K::Button, 142, 113, 110, 20, 1, "name", nullptr},
        {"CheckBox2PDF", K::CheckBox, 235, 149, 150, 20, 5, nullptr, Localized::Convert_PS_file_to_PDF},
        {"PopupMenu1", K::Popup, 70, -100, 307, 20, 0, nullptr, nullptr},
    };
    return table;
}

QStringList pages()
{
    // The order must match the page numbers 1 to 5 in the table, since a control's page is its tab
    // index plus one.
    return {Localized::Meta(), Localized::Horizontal(), Localized::Vertical(), Localized::Other(),
            Localized::Proof()};
}

QVector<int> readingOrder(const QVector<QRect> &rects)
{
    QVector<int> order(rects.size());
    // Starts from 0, 1, 2, … so the result holds indices into `rects`. Stable sorts keep table
    // order for ties.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&rects](int a, int b) {
        return rects.at(a).center().y() < rects.at(b).center().y();
    });
    // Cut the list into rows, then order each row from left to right.
    int rowStart = 0;
    // Running to i == size flushes the last row. An empty list skips the loop and gives an empty
    // order.
    for (int i = 1; i <= order.size(); ++i) {
        // The test compares against the bottom of the row's first control only. Example: A at left
        // 200, top 0, height 20 (centre y 9, bottom 19), and B at left 20, top 4, height 20
        // (centre y 13). B's 13 ≤ 19, so both form one row, and sorting by left gives B, A.
        if (i < order.size() && rects.at(order.at(i)).center().y() <= rects.at(order.at(rowStart)).bottom())
            continue;
        std::stable_sort(order.begin() + rowStart, order.begin() + i, [&rects](int a, int b) {
            return rects.at(a).left() < rects.at(b).left();
        });
        rowStart = i;
    }
    return order;
}

QRect checkBoxGeometry(const QSize &needed)
{
    constexpr int kLeft = 235, kTop = 149, kWidthDesigned = 150, kHeightDesigned = 20;
    constexpr int kMiddleColumn = 143;
    const int width = qMax(kWidthDesigned, needed.width());
    // Example: with a needed width of 120, the width is 150 and the left is min(235, max(143,
    // 246)) = 235. With 200 the left is 196. With 300 or more, the left stops at 143.
    const int left = qMin(kLeft, qMax(kMiddleColumn, kWidth - width));
    return QRect(left, kTop, width, qMax(kHeightDesigned, needed.height()));
}

} // namespace Layout
