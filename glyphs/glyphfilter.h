#pragma once
#include "tools/charmap.h"
#include "tools/glyphmetrics.h"

#include <QString>
#include <QVector>

// What the Glyphs window's find field keeps in view. A text may be read several ways at once,
// and a glyph shows when any of them takes it:
//   "U+4E00", "u+4e00", "U+0400-U+04FF"   code points (and ranges of them)
//   "4E00", "0431"                         four to six hexadecimal digits: a code point
//   "36", "100-200"                        a glyph ID or a range of them
//   "A", "漢字"                            typed characters: the glyphs they map to
//   "Cyrillic", "latin-1 supplement"       a Unicode block: the glyphs of its code points
//   "uni04", "^a\.sc$"                     a glyph name: a substring in any case, or a regular
//                                          expression when the text holds one's operators
namespace GlyphFilter {

// The positions in `glyphs` (sorted by ID) of the glyphs `text` finds, in ID order; all of them
// for an empty text.
QVector<int> match(const QString &text, const QVector<GlyphMetrics> &glyphs, const CharMap &map);

// True when `text` is read as a regular expression for names (it holds ^ $ * + ? ( ) [ ] { } | \).
bool isPattern(const QString &text);

} // namespace GlyphFilter
