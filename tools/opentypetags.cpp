/*
 * Turns OpenType script, language and feature tags into readable names. Scripts and languages go
 * through HarfBuzz (tag to ISO 15924 code, or to a BCP 47 language) and then QLocale for the name.
 * Features are matched first against the numbered ss/cv patterns, then against a tab-separated
 * list read once from the resources.
 */
#include "tools/opentypetags.h"

#include <QFile>
#include <QHash>
#include <QLocale>

#include <hb-ot.h>

namespace OpenTypeTags {

namespace {
hb_tag_t tagOf(const QString &tag)
{
    // OpenType tags are four bytes, so short tags are padded with spaces and long ones cut to
    // four: "TRK" becomes "TRK ".
    const QByteArray bytes = tag.toLatin1().leftJustified(4, ' ', true);
    return HB_TAG(bytes.at(0), bytes.at(1), bytes.at(2), bytes.at(3));
}

const QHash<QString, QString> &registered()
{
    // Built once, on first use. Lines read "tag<TAB>name"; lines starting with '#' are skipped,
    // and so are lines with no tab after at least one character. A missing resource leaves the
    // table empty, so only numbered features get names.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> table;
        QFile file(QStringLiteral(":/data/opentype-features.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return table;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const int tab = line.indexOf('\t');
            if (!line.startsWith('#') && tab > 0)
                table.insert(QString::fromLatin1(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)).trimmed());
        }
        return table;
    }();
    return names;
}

// The number of a numbered feature ("ss03" with prefix "ss" gives 3), or 0.
int numbered(const QString &tag, const char *prefix, int most)
{
    if (tag.size() != 4 || !tag.startsWith(QLatin1String(prefix)))
        return 0;
    bool ok = false;
    // Reads the two characters after the prefix; "ss00" and "ss21" give 0, since sets run 1 to 20
    // and character variants 1 to 99.
    const int n = QStringView(tag).mid(2).toInt(&ok);
    return ok && n >= 1 && n <= most ? n : 0;
}
} // namespace

QString scriptName(const QString &tag)
{
    const hb_script_t script = hb_ot_tag_to_script(tagOf(tag));
    if (script == HB_SCRIPT_INVALID || script == HB_SCRIPT_UNKNOWN)
        return QString();
    // Five zeroed bytes, so the four characters hb_tag_to_string writes stay terminated.
    char code[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(script), code);
    const QLocale::Script qtScript = QLocale::codeToScript(QString::fromLatin1(code, 4));
    if (qtScript != QLocale::AnyScript)
        return QLocale::scriptToString(qtScript);
    // Qt names no script for a few codes (Hani among them): the code serves.
    return QString();
}

QString languageName(const QString &tag)
{
    // "dflt" is the default language system, which names no language.
    if (tag.trimmed().isEmpty() || tag.trimmed() == QLatin1String("dflt"))
        return QString();
    const hb_language_t language = hb_ot_tag_to_language(tagOf(tag));
    const QString code = QString::fromLatin1(hb_language_to_string(language));
    // Private-use codes ("x-…") have no QLocale name.
    if (code.isEmpty() || code.startsWith(QLatin1String("x-")))
        return QString();
    const QLocale::Language qtLanguage = QLocale::codeToLanguage(code.section(QLatin1Char('-'), 0, 0));
    if (qtLanguage == QLocale::AnyLanguage)
        return QString();
    const QString name = QLocale::languageToString(qtLanguage);
    // A tag for one region or writing of a language (MOL, ZHS) is told from the language's own
    // tag (ROM, ZHT) by that region or script.
    const QString variant = code.section(QLatin1Char('-'), 1, 1);
    QString detail;
    // A second subtag of four letters is a script; any other length is a region.
    if (variant.size() == 4) {
        const QLocale::Script script = QLocale::codeToScript(variant);
        if (script != QLocale::AnyScript)
            detail = QLocale::scriptToString(script);
    } else if (!variant.isEmpty()) {
        const QLocale::Territory territory = QLocale::codeToTerritory(variant);
        if (territory != QLocale::AnyTerritory)
            detail = QLocale::territoryToString(territory);
    }
    return detail.isEmpty() ? name : name + QStringLiteral(" (") + detail + QLatin1Char(')');
}

QString featureName(const QString &tag)
{
    // Numbered features are checked before the list, so the range check decides them; a tag such
    // as "ss21" falls through to the list.
    if (const int n = numbered(tag, "ss", 20))
        return QStringLiteral("Stylistic Set %1").arg(n);
    if (const int n = numbered(tag, "cv", 99))
        return QStringLiteral("Character Variant %1").arg(n);
    return registered().value(tag);
}

} // namespace OpenTypeTags
