/*
 * Resolves each user-visible text at call time through QCoreApplication::translate in the one
 * context "fontlens", falling back to the English given beside its key. The two X-macro lists from
 * the header are expanded here twice. Once they become the Entry and PluralEntry tables the tests
 * walk. Once they become the bodies of the Localized and LocalizedMenu functions, each of which
 * hands its own "Module.name" key to lookup or lookupPlural.
 */
#include "base/texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Texts {

QString lookup(const char *key, const char *englishDefault)
{
    // The tables are keyed by the qualified name itself; translate() hands the key back
    // unchanged when no table has it.
    const QString text = QCoreApplication::translate("fontlens", key);
    if (text.isEmpty() || text == QLatin1String(key))
        return QString::fromUtf8(englishDefault);
    return text;
}

QString lookupPlural(const char *key, const char *one, const char *other, int n)
{
    const QString text = QCoreApplication::translate("fontlens", key, nullptr, n);
    // A table without the key hands back the key itself, so any text starting with it counts as
    // untranslated. For n = 3 and "Localized.Hits", the English "%n hits" becomes "3 hits", with
    // the number written in the current locale's digits.
    if (!text.isEmpty() && !text.startsWith(QLatin1String(key)))
        return text;
    QString english = QString::fromUtf8(n == 1 ? one : other);
    return english.replace(QLatin1String("%n"), QLocale().toString(n));
}

bool isJapanese()
{
    return LocalizedMenu::kLang() == QLatin1String("ja");
}

bool loadTranslation(QTranslator &translator, const QLocale &locale)
{
    return translator.load(locale, QStringLiteral("fontlens"), QStringLiteral("_"),
                           QStringLiteral(":/i18n"));
}

bool loadQtTranslation(QTranslator &translator, const QLocale &locale)
{
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

const QVector<Entry> &all()
{
#define FONTLENS_ENTRY(module, name, english) {#module "." #name, english},
    static const QVector<Entry> entries = {FONTLENS_LOCALIZED(FONTLENS_ENTRY)};
#undef FONTLENS_ENTRY
    return entries;
}

const QVector<PluralEntry> &allPlurals()
{
#define FONTLENS_PLURAL_ENTRY(module, name, one, other) {#module "." #name, one, other},
    static const QVector<PluralEntry> entries = {FONTLENS_PLURALS(FONTLENS_PLURAL_ENTRY)};
#undef FONTLENS_PLURAL_ENTRY
    return entries;
}

} // namespace Texts

#define FONTLENS_DEFINE_TEXT(module, name, english) \
    QString module::name() { return Texts::lookup(#module "." #name, english); }
FONTLENS_LOCALIZED(FONTLENS_DEFINE_TEXT)
#undef FONTLENS_DEFINE_TEXT

#define FONTLENS_DEFINE_PLURAL(module, name, one, other) \
    QString module::name(int n) { return Texts::lookupPlural(#module "." #name, one, other, n); }
FONTLENS_PLURALS(FONTLENS_DEFINE_PLURAL)
#undef FONTLENS_DEFINE_PLURAL
