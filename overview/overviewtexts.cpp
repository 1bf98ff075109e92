/*
 * Expands the text list twice: once into functions that look up each "Overview.<name>" key with
 * its English fallback, and once into the key and English pairs that all() returns.
 */
#include "overview/overviewtexts.h"

#include "base/texts.h"

#define FONTLENS_OVERVIEW_DEFINE(name, english) \
    QString name() { return Texts::lookup("Overview." #name, english); }
namespace OverviewText {
FONTLENS_OVERVIEW_TEXTS(FONTLENS_OVERVIEW_DEFINE)
}
#undef FONTLENS_OVERVIEW_DEFINE

QVector<QPair<const char *, const char *>> OverviewText::all()
{
#define FONTLENS_OVERVIEW_ENTRY(name, english) {"Overview." #name, english},
    return {FONTLENS_OVERVIEW_TEXTS(FONTLENS_OVERVIEW_ENTRY)};
#undef FONTLENS_OVERVIEW_ENTRY
}
