#include "output/reportfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

QFont reportFont()
{
    // Worked out again only when the desktop's fixed-pitch font changes: asking whether a font
    // is fixed-pitch matches it against the desktop's fonts, for each window that opens. Only
    // the GUI thread asks.
    static QFont desktop;
    static QFont chosen;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (font == desktop)
        return chosen;
    desktop = font;
    font.setPixelSize(12);
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    font.setKerning(false);
    chosen = font;
    return font;
}
