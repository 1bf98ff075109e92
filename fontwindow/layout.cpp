#include "fontwindow/layout.h"

namespace Layout {

const QVector<Control> &controls()
{
    using K = Kind;
    static const QVector<Control> table = {
        {"CanvasFontFile", K::Canvas, 20, 14, 46, 46, 0, 2, nullptr},
        {"LabelFontName", K::Label, 20, 14, 357, 46, 0, 3, nullptr},
        {"TabPanel1", K::TabPanel, -10, 65, 416, 120, 0, 11, nullptr},
        {"PushButton6", K::Button, 20, 113, 110, 20, 1, 5, "head"},
        {"PushButton7", K::Button, 266, 113, 110, 20, 1, 6, "OS/2"},
        {"PushButton10", K::Button, 20, 145, 110, 20, 1, 7, "post"},
        {"PushButton11", K::Button, 20, 128, 110, 20, 2, 0, "hhea"},
        {"PushButton12", K::Button, 143, 128, 110, 20, 2, 1, "hmtx"},
        {"PushButton14", K::Button, 143, 128, 110, 20, 3, 1, "vmtx"},
        {"PushButton17", K::Button, 266, 128, 110, 20, 3, 2, "VORG"},
        {"PushButton13", K::Button, 20, 128, 110, 20, 3, 0, "vhea"},
        {"PushButton1", K::Button, 143, 145, 110, 20, 4, 0, "dump"},
        {"PushButton2", K::Button, 20, 113, 110, 20, 4, 1, "cmap"},
        {"PushButton18", K::Button, 266, 113, 110, 20, 4, 2, "GPOS"},
        {"PushButton3", K::Button, 143, 113, 110, 20, 4, 3, "GSUB"},
        {"PushButton19", K::Button, 20, 145, 110, 20, 4, 4, "BASE"},
        {"PushButtonProofAllGlyphs", K::Button, 20, 145, 110, 20, 5, 0, "All Glyphs"},
        {"PushButton8", K::Button, 143, 113, 110, 20, 5, 1, "GSUB"},
        {"PushButton21", K::Button, 266, 113, 110, 20, 5, 2, "GPOS"},
        {"PushButton22", K::Button, 20, 113, 110, 20, 5, 3, "VORG"},
        {"PushButton23", K::Button, 142, 113, 110, 20, 1, 8, "name"},
        {"CheckBox2PDF", K::CheckBox, 235, 149, 150, 20, 5, 4, nullptr},
        {"PopupMenu1", K::Popup, 70, -100, 307, 20, 0, 12, nullptr},
    };
    return table;
}

const QVector<const char *> &pages()
{
    static const QVector<const char *> names = {"Meta", "Horizontal", "Vertical", "Other", "Proof"};
    return names;
}

} // namespace Layout
