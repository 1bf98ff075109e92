/*
 * Declares the lookup functions and lists every localized text once, as X-macros.
 * FONTLENS_LOCALIZED gives the module, name and English of each plain text; FONTLENS_PLURALS gives
 * the module, name and English one and other forms of each counted text. Below, the same lists
 * expand into declarations of functions such as Localized::Drop_Font_File() and
 * Localized::Hits(int). In texts.cpp they expand into those functions' bodies and into the tables
 * that all() and allPlurals() return, so one line in a list gives a text its key, its function and
 * its test entry. Each key is the module and the name joined by a dot.
 */
#pragma once
#include <QLocale>
#include <QString>
#include <QVector>

// Only the load functions take a QTranslator, and only by reference, so a declaration is enough
// here and users of a text need not include QTranslator.
class QTranslator;

// Every text the user sees that may change with the language. Each is looked up afresh by its
// qualified name in the installed translation table, with the English text as the fallback.
namespace Texts {

// The text for `key` in the user's language, or `englishDefault` when the table has none.
QString lookup(const char *key, const char *englishDefault);
// The text for `key` counting `n` ("%n" in it), in the plural form the user's language takes
// for n (the table's numerus forms), or in English `one` for 1 and `other` for the rest.
QString lookupPlural(const char *key, const char *one, const char *other, int n);

// True when the active table says its language is Japanese ("ja" under LocalizedMenu.kLang).
bool isJapanese();

// Loads the table for the user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) into
// `translator`; false when there is none, and the English texts serve.
bool loadTranslation(QTranslator &translator, const QLocale &locale = QLocale());
// Loads Qt's own table (qtbase) for the same language from Qt's translations folder; false
// when there is none.
bool loadQtTranslation(QTranslator &translator, const QLocale &locale = QLocale());

// One plain text as the tests see it: the key exactly as the lookup passes it, and its English
// fallback.
struct Entry {
    // Points at a literal made by stringizing the module and name with a dot between, for example
    // "Localized.Cancel", so it lives as long as the program.
    const char *key;
    // The English literal straight from the list; its %1 and %2 markers stay unfilled here.
    const char *english;
};
// All constants of the Localized and LocalizedMenu modules, for the translation tables' tests.
const QVector<Entry> &all();
// One counted text: its key, and the two English forms lookupPlural chooses between, `one` for n
// == 1 and `other` for every other n, 0 and negative counts included.
struct PluralEntry {
    const char *key;
    // Each form holds "%n", which lookupPlural replaces with the count written in the current
    // locale.
    const char *one;
    const char *other;
};
// All counted texts, for the same tests.
const QVector<PluralEntry> &allPlurals();

} // namespace Texts

// Each X(module, name, english) entry becomes a function module::name() that returns the text for
// the key "module.name", and one Entry in Texts::all(). A name can appear only once in its module,
// because each entry defines one function of that name. Every line but the last ends in a
// backslash that carries the macro on, so an entry added at the end needs one added to the line
// above it. The final entry, LocalizedMenu.kLang, is the one isJapanese reads: a table gives it
// its language code, and English gives "en".
#define FONTLENS_LOCALIZED(X)                                                                   \
    X(Localized, Drop_Font_File, "Drop Font File")                                              \
    X(Localized, spot_not_found, "spot not found.")                                             \
    X(Localized, Please_download_this_app_again, "Please download this app again.")             \
    X(Localized, tx_not_found, "tx not found.")                                                 \
    X(Localized, There_is_no_font_file, "There is no font file.")                               \
    X(Localized, Convert_PS_file_to_PDF, "Convert PS file to PDF")                              \
    X(Localized, The_tool_failed, "The tool could not make the proof.")                         \
    X(Localized, The_conversion_failed, "The conversion to PDF failed.")                        \
    X(Localized, A_proof_cannot_replace_its_font, "A proof cannot be saved over the font it shows.") \
    X(Localized, A_report_cannot_replace_its_font, "A report cannot be saved over the font it comes from.") \
    X(Localized, Too_many_files_to_hand_over,                                                   \
      "fontlens: the list of %1 files is too long to hand to the running fontlens; open fewer at a time.") \
    X(Localized, Open_many_fonts, "Open %1 fonts?")                                             \
    X(Localized, Open_many_fonts_explanation, "Each font opens in a window of its own.")        \
    X(Localized, Open_all, "Open All")                                                          \
    X(Localized, Cancel, "Cancel")                                                              \
    X(Localized, Saved_proof, "Saved %1.")                                                      \
    X(Localized, Open_proof, "Open")                                                            \
    X(Localized, Stop, "Stop")                                                                  \
    X(Localized, Find_in_all_reports_title, "Find “%1” in %2")                                  \
    X(Localized, Report_failed, "failed, Error Code: %1")                                       \
    X(Localized, Searching_reports, "Searching… %1 of %2 done")                                 \
    X(Localized, Search_stopped, "Stopped: %1 in %2 of %3")                                     \
    X(Localized, Search_done, "%1 in %2")                                                       \
    X(Localized, The_report_is_empty, "The report is empty.")                                   \
    X(Localized, Identical_to_member, "Identical to %1.")                                       \
    X(Localized, Search_text, "Text or pattern to find in every report:")                       \
    X(Localized, Regular_expression, "Regular expression")                                      \
    X(LocalizedMenu, kReport, "Report")                                                         \
    X(LocalizedMenu, kFindInAllReports, "Find in All Reports…")                                 \
    X(LocalizedMenu, kRunOnAllMembers, "Run on All Members")                                    \
    X(LocalizedMenu, kOverview, "Overview…")                                                    \
    X(Localized, Differences, "Differences: %1")                                                \
    X(Localized, Difference_of, "difference %1 of %2")                                          \
    X(Localized, All_members_on, "all members")                            \
    X(Localized, Nothing_can_show, "Nothing could show %1.")                                    \
    X(Localized, Next_Difference, "Next Difference")                                            \
    X(Localized, Previous_Difference, "Previous Difference")                                    \
    X(Localized, Font_Files, "Font Files")                                                      \
    X(Localized, All_Files, "All Files")                                                        \
    X(Localized, Tool_missing_install_afdko_bin,                                                \
      "%1 is missing. It comes with Debian's afdko-bin package (sudo apt install afdko-bin).")  \
    X(Localized, Meta, "Meta")                                                                  \
    X(Localized, Horizontal, "Horizontal")                                                      \
    X(Localized, Vertical, "Vertical")                                                          \
    X(Localized, Other, "Other")                                                                \
    X(Localized, Proof, "Proof")                                                                \
    X(Localized, All_Glyphs, "All Glyphs")                                                      \
    X(Localized, cmap_list, "cmap list")                                                        \
    X(Localized, Get_Selection, "Get Selection")                                                \
    X(Localized, Close, "Close")                                                                \
    X(Localized, Done, "Done")                                                                  \
    X(Localized, Not_found, "Not found")                                                        \
    X(Localized, Previous_match, "Previous (Shift+Enter)")                                      \
    X(Localized, Next_match, "Next (Enter)")                                                    \
    X(Localized, Find_previous, "Find Previous")                                                \
    X(Localized, Find_next, "Find Next")                                                        \
    X(Localized, Clear_search, "Clear")                                                         \
    X(Localized, Which_member, "Compare with which member?")                                    \
    X(LocalizedMenu, kCompareWith, "Compare With…")                                             \
    X(Localized, Not_a_regular_file, "Not a regular file.")                                     \
    X(LocalizedMenu, kGlyphs, "Glyphs…")                                                        \
    X(Localized, Glyph_accessible, "glyph %1")                                                  \
    X(Localized, Glyph_count, "%1 of %2 glyphs")                                                \
    X(Localized, Reading_glyphs, "Reading the glyphs… (%1)")                                    \
    X(Localized, Glyph_find_placeholder, "Find: name, U+4E00, character, ID, 100-200 or block") \
    X(Localized, Copy_Names, "Copy Names")                                                      \
    X(Localized, Zoom_In, "Zoom In")                                                            \
    X(Localized, Zoom_Out, "Zoom Out")                                                          \
    X(Localized, Glyph_ID, "Glyph ID")                                                          \
    X(Localized, Glyph_name, "Name")                                                            \
    X(Localized, Code_points, "Code points")                                                    \
    X(Localized, No_code_point, "none")                                                         \
    X(Localized, Advance_width, "Advance width")                                                \
    X(Localized, Left_side_bearing, "Left side bearing")                                        \
    X(Localized, Bounding_box, "Bounding box (left, bottom, right, top)")                       \
    X(Localized, Font_dictionary, "font dictionary %1")                                         \
    X(Localized, Outline, "Outline")                                                            \
    X(Localized, Open_as_Report, "Open as Report")                                              \
    X(Localized, Find_in_All_Reports_button, "Find in All Reports")                             \
    X(Localized, No_Unicode_map, "The font has no Unicode character map.")                      \
    X(Localized, Baseline, "baseline")                                                          \
    X(Localized, Ascender, "ascender")                                                          \
    X(Localized, Descender, "descender")                                                        \
    X(Localized, Advance, "advance")                                                            \
    X(Localized, Comparing, "Comparing…")                                                       \
    X(Localized, Report_cancelled_incomplete, "Cancelled: the report is incomplete.")          \
    X(Localized, Not_found_so_far, "Not found so far")                                          \
    X(Localized, Report_still_arriving, "The report is still arriving.")                        \
    X(Localized, Save_when_ended,                                                               \
      "Save it once the tool has ended, or cancel the run to save what has arrived.")           \
    X(LocalizedMenu, kFile, "File")                                                             \
    X(LocalizedMenu, kNew, "New")                                                               \
    X(LocalizedMenu, kOpen, "Open…")                                                            \
    X(LocalizedMenu, kOpenRecent, "Open Recent")                                                \
    X(LocalizedMenu, kClearMenu, "Clear Menu")                                                  \
    X(LocalizedMenu, kSave, "Save")                                                             \
    X(LocalizedMenu, kFileClose, "Close")                                                       \
    X(LocalizedMenu, kShowInFinder, "Show in File Manager")                                     \
    X(LocalizedMenu, kEdit, "Edit")                                                             \
    X(LocalizedMenu, kUndo, "&Undo")                                                            \
    X(LocalizedMenu, kRedo, "Redo")                                                             \
    X(LocalizedMenu, kCut, "Cut")                                                               \
    X(LocalizedMenu, kCopy, "Copy")                                                             \
    X(LocalizedMenu, kPaste, "Paste")                                                           \
    X(LocalizedMenu, kDelete, "Delete")                                                         \
    X(LocalizedMenu, kSelectAll, "Select All")                                                  \
    X(LocalizedMenu, kFind, "Find")                                                             \
    X(LocalizedMenu, kWindow, "Window")                                                         \
    X(LocalizedMenu, kMinimize, "Minimize")                                                     \
    X(LocalizedMenu, kZoom, "Zoom")                                                             \
    X(LocalizedMenu, kBringAllToFront, "Bring All to Front")                                    \
    X(LocalizedMenu, kHelp, "Help")                                                             \
    X(LocalizedMenu, kLang, "en")

// Texts that count something: a function of the count for each.
#define FONTLENS_PLURALS(X)                                                                     \
    X(Localized, Hits, "%n hit", "%n hits")                                                     \
    X(Localized, Reports, "%n report", "%n reports")

// Declares one function of the count for each counted text. Each expansion reopens its module's
// namespace, so a module may have any number of entries, and the same namespace may also be
// reopened by FONTLENS_LOCALIZED's declarations that follow. The helper macro is undefined at
// once, so only the two lists remain for texts.cpp to expand.
#define FONTLENS_DECLARE_PLURAL(module, name, one, other) \
    namespace module {                                    \
    QString name(int n);                                  \
    }
// With the two entries in the list this expands to namespace Localized { QString Hits(int n); }
// and the same for Reports.
FONTLENS_PLURALS(FONTLENS_DECLARE_PLURAL)
#undef FONTLENS_DECLARE_PLURAL

#define FONTLENS_DECLARE_TEXT(module, name, english) \
    namespace module {                               \
    QString name();                                  \
    }
FONTLENS_LOCALIZED(FONTLENS_DECLARE_TEXT)
#undef FONTLENS_DECLARE_TEXT
