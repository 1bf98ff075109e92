#pragma once
#include <QString>

// Names for OpenType tags: scripts and languages through HarfBuzz's tag conversion and
// QLocale's names, features from the registered list kept in the resources.
namespace OpenTypeTags {

// "latn" gives "Latin", "cyrl" "Cyrillic"; empty for DFLT and tags nobody knows.
QString scriptName(const QString &tag);
// "TRK" gives "Turkish", "JAN" "Japanese"; empty for tags nobody knows.
QString languageName(const QString &tag);
// "liga" gives "Standard Ligatures", "ss03" "Stylistic Set 3", "cv12" "Character Variant 12";
// empty for tags that are not registered.
QString featureName(const QString &tag);

} // namespace OpenTypeTags
