/*
 * Keeps the Overview's texts in one X-macro list, each entry a name and its English form. This
 * header expands the list into one function declaration per entry, and the source file expands it
 * into those functions' bodies and into the table all() returns. Adding, renaming or removing an
 * entry therefore changes the function, its lookup key and its test entry together, with no second
 * list to keep in step. Texts with %1, %2 or %3 are filled in by their callers with QString::arg,
 * so a translation has to keep the same markers or the values will not appear. Title ends with a
 * space, like the report prefixes in OverviewSources.
 */
#pragma once
#include <QPair>
#include <QString>
#include <QVector>

// The Overview's own texts, each looked up in the user's language under "Overview.<name>"
// with the English text as the fallback.
#define FONTLENS_OVERVIEW_TEXTS(X)                                                               \
    X(Title, "[Overview] ")                                                                      \
    X(Preview, "Preview")                                                                        \
    X(Names, "Names")                                                                            \
    X(Metrics, "Metrics")                                                                        \
    X(Classification, "Classification")                                                         \
    X(File, "File")                                                                              \
    X(Tables, "Tables")                                                                          \
    X(Layout, "OpenType Layout")                                                                 \
    X(Coverage, "Coverage")                                                                      \
    X(Variations, "Variations")                                                                  \
    X(Problems, "What the Tools Say")                                                            \
    X(Family, "Family")                                                                          \
    X(Subfamily, "Subfamily")                                                                    \
    X(Full_name, "Full name")                                                                    \
    X(PostScript_name, "PostScript name")                                                        \
    X(Version, "Version")                                                                        \
    X(Font_revision, "Font revision (head)")                                                     \
    X(Unique_ID, "Unique ID")                                                                    \
    X(Manufacturer, "Manufacturer")                                                              \
    X(Designer, "Designer")                                                                      \
    X(Vendor_ID, "Vendor ID")                                                                    \
    X(Copyright, "Copyright")                                                                    \
    X(Trademark, "Trademark")                                                                    \
    X(Licence, "Licence")                                                                        \
    X(Licence_URL, "Licence URL")                                                                \
    X(Description, "Description")                                                                \
    X(Sample_text, "Sample text")                                                                \
    X(Typographic_family, "Typographic family")                                                  \
    X(Typographic_subfamily, "Typographic subfamily")                                            \
    X(Units_per_em, "Units per em")                                                              \
    X(Created, "Created")                                                                        \
    X(Modified, "Modified")                                                                      \
    X(Bounding_box, "Bounding box (xMin, yMin, xMax, yMax)")                                     \
    X(Hhea_ascender, "Ascender (hhea)")                                                          \
    X(Hhea_descender, "Descender (hhea)")                                                        \
    X(Hhea_line_gap, "Line gap (hhea)")                                                          \
    X(Typo_ascender, "Ascender (typo)")                                                          \
    X(Typo_descender, "Descender (typo)")                                                        \
    X(Typo_line_gap, "Line gap (typo)")                                                          \
    X(Win_ascent, "Ascender (win)")                                                              \
    X(Win_descent, "Descender (win)")                                                            \
    X(X_height, "x-height")                                                                      \
    X(Cap_height, "Cap height")                                                                  \
    X(Italic_angle, "Italic angle")                                                              \
    X(Underline_position, "Underline position")                                                  \
    X(Underline_thickness, "Underline thickness")                                                \
    X(Fixed_pitch, "Fixed pitch")                                                                \
    X(Yes, "Yes")                                                                                \
    X(No, "No")                                                                                  \
    X(Weight_class, "Weight class")                                                              \
    X(Width_class, "Width class")                                                                \
    X(Style_flags, "Style flags (fsSelection)")                                                  \
    X(Embedding, "Embedding (fsType)")                                                           \
    X(Installable, "Installable")                                                                \
    X(Restricted_licence, "Restricted licence")                                                  \
    X(Preview_print, "Preview & Print")                                                          \
    X(Editable, "Editable")                                                                      \
    X(No_subsetting, "No subsetting")                                                            \
    X(Bitmap_only, "Bitmap only")                                                                \
    X(Panose_family, "PANOSE family kind")                                                       \
    X(Code_pages, "Code pages (OS/2)")                                                           \
    X(Outline_format, "Outline format")                                                          \
    X(Glyph_count, "Glyphs")                                                                     \
    X(File_size, "File size")                                                                    \
    X(Member, "Collection member")                                                               \
    X(Member_of, "%1 of %2")                                                                     \
    X(Table_count, "Tables")                                                                     \
    X(Bytes, "%1 bytes")                                                                         \
    X(Default_language, "Default language system")                                               \
    X(Default_script, "Default script")                                                          \
    X(Layout_summary, "%1 scripts, %2 features")                                                 \
    X(Small_capitals, "Small capitals")                                                          \
    X(No_table, "The font has no %1 table.")                                                     \
    X(Axes, "Axes")                                                                              \
    X(Instances, "Named instances")                                                              \
    X(Axis_range, "%1 to %2, default %3")                                                        \
    X(Waiting, "Waiting for the tools…")                                                         \
    X(Cancelled, "Cancelled.")                                                                   \
    X(Failed, "%1 failed, Error Code: %2")                                                       \
    X(Cannot_load, "The desktop's font engine cannot load this font.")                           \
    X(Sample_hint, "Type a sample")                                                              \
    X(Check_all, "Check All Tables")                                                             \
    X(Show_glyphs, "Glyphs…")                                                                    \
    X(Checking, "Checking… %1 of %2 reports done")                                               \
    X(Check_done, "%1 warnings or errors in %2 reports")                                         \
    X(Check_stopped, "Stopped: %1 warnings or errors in %2 of %3 reports")                       \
    X(Crashed, "%1 ended with status %2")                                                        \
    X(More_lines, "… and %1 more")                                                               \
    X(Save_as_Markdown, "Save as Markdown…")                                                     \
    X(Save_as_text, "Save as Text…")                                                             \
    X(Not_saved, "The overview could not be saved.")                                             \
    X(Characters, "Characters mapped")                                                           \
    X(Blocks, "Unicode blocks")                                                                  \
    X(Scripts, "Scripts")                                                                        \
    X(Languages, "Languages")                                                                    \
    X(Covers_all, "all %1 letters")                                                              \
    X(Covers_missing, "missing %1")

// Keeps only the name from each entry and drops the English text, so every text is a function
// taking no arguments. The macro is undefined again below so that it does not leak into files that
// include this header.
#define FONTLENS_OVERVIEW_DECLARE(name, english) QString name();
namespace OverviewText {
// One declaration per entry of the list above, in its order; each call does the lookup again, so a
// changed language is picked up the next time the text is asked for.
FONTLENS_OVERVIEW_TEXTS(FONTLENS_OVERVIEW_DECLARE)
// Every text's key and English form, for the translation tables' tests.
QVector<QPair<const char *, const char *>> all();
}
#undef FONTLENS_OVERVIEW_DECLARE
