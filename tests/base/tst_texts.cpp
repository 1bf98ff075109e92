/*
 * Checks the program's text lookup with no translation table installed, with the shipped Japanese
 * table, with test tables in French and German that lack or carry a language key, and with Qt's
 * own Japanese table. Each slot installs a QTranslator on the core application, reads texts
 * through the Texts, Localized, LocalizedMenu, App, General and RegExUtil accessors, and removes
 * that translator before it ends so the next slot starts from English. The French and German slots
 * share the member m_translator through install().
 */
#include "app/app.h"
#include "base/general.h"
#include "base/texts.h"
#include "tools/regexutil.h"

#include <QtTest>

class Test_texts : public QObject
{
    Q_OBJECT
private slots:
    void englishWithoutTable();
    void japaneseTable();
    void tableWithoutLanguageKey();
    void tableWithAnotherCode();
    void qtOwnTextsInJapanese();

private:
    // Loads `qm` into m_translator and installs it; if loading fails, QVERIFY records the failure
    // and returns from this helper only, before installing, so the calling slot goes on with no
    // table in place.
    void install(const QString &qm);
    QTranslator m_translator;
};

void Test_texts::install(const QString &qm)
{
    QVERIFY(m_translator.load(qm));
    QCoreApplication::installTranslator(&m_translator);
}

void Test_texts::englishWithoutTable()
{
    // Removing a translator that is not installed changes nothing, so this slot starts without a
    // table whether or not an earlier slot left m_translator in place.
    QCoreApplication::removeTranslator(&m_translator);
    // With no table, a lookup hands back its English fallback, converted from UTF-8.
    for (const Texts::Entry &entry : Texts::all())
        QCOMPARE(Texts::lookup(entry.key, entry.english), QString::fromUtf8(entry.english));
    QCOMPARE(LocalizedMenu::kFile(), QStringLiteral("File"));
    QCOMPARE(LocalizedMenu::kHelp(), QStringLiteral("Help"));
    QCOMPARE(App::kUntitled(), QStringLiteral("Untitled"));
    QCOMPARE(General::kQuit(), QStringLiteral("Quit"));
    // Counted texts take the English singular for one only.
    QCOMPARE(Localized::Hits(0), QStringLiteral("0 hits"));
    QCOMPARE(Localized::Hits(1), QStringLiteral("1 hit"));
    QCOMPARE(Localized::Hits(2), QStringLiteral("2 hits"));
    QCOMPARE(Localized::Reports(1), QStringLiteral("1 report"));
    // The doubled backslash is C++ escaping: the text itself reads \b.
    QCOMPARE(RegExUtil::kAlert_Metacharacters(),
             QStringLiteral("Metacharacters ^ $ \\b cannot be used alone."));
    QVERIFY(!Texts::isJapanese());
}

void Test_texts::japaneseTable()
{
    QTranslator japanese;
    // The translator is local, and it is removed before the slot returns.
    QVERIFY(Texts::loadTranslation(japanese, QLocale(QLocale::Japanese, QLocale::Japan)));
    QCoreApplication::installTranslator(&japanese);
    QVERIFY(Texts::isJapanese());
    // The shipped table is complete: every text has its Japanese form.
    for (const Texts::Entry &entry : Texts::all())
        QVERIFY2(Texts::lookup(entry.key, entry.english) != QLatin1String(entry.english), entry.key);
    // A plural counts as translated only if, for a count of 2, it differs from the English "other"
    // form with %n replaced, e.g. "%n hits" gives "2 hits".
    for (const Texts::PluralEntry &entry : Texts::allPlurals())
        QVERIFY2(Texts::lookupPlural(entry.key, entry.one, entry.other, 2)
                     != QString::fromUtf8(entry.other).replace(QLatin1String("%n"), QLatin1String("2")),
                 entry.key);
    // Japanese has one form for every count.
    QCOMPARE(Localized::Hits(1), QStringLiteral("1 件"));
    QCOMPARE(Localized::Hits(12), QStringLiteral("12 件"));
    // The Japanese form places the report count before the hit count, the reverse of the order in
    // which they are passed.
    QCOMPARE(Localized::Search_done().arg(Localized::Hits(1), Localized::Reports(14)),
             QStringLiteral("14 件のレポートで 1 件"));
    QCOMPARE(App::kUntitled(), QStringLiteral("名称未設定"));
    QCOMPARE(General::kQuit(), QStringLiteral("終了"));
    // isJapanese follows the tables installed right now: once this one is removed, it is false
    // again.
    QCoreApplication::removeTranslator(&japanese);
    QVERIFY(!Texts::isJapanese());
}

void Test_texts::tableWithoutLanguageKey()
{
    install(QStringLiteral(":/test-i18n/fontlens_fr.qm"));
    QCOMPARE(LocalizedMenu::kFile(), QStringLiteral("Fichier"));
    // The French table has no language key, so the language code falls back to "en" while its menu
    // text is French.
    QCOMPARE(LocalizedMenu::kLang(), QStringLiteral("en"));
    QVERIFY(!Texts::isJapanese());
    // A key the table lacks falls back to English although the table gives others.
    QCOMPARE(LocalizedMenu::kNew(), QStringLiteral("New"));
    // Removed so that later slots see English again.
    QCoreApplication::removeTranslator(&m_translator);
}

void Test_texts::tableWithAnotherCode()
{
    // A table that gives a language code other than Japanese leaves isJapanese false.
    install(QStringLiteral(":/test-i18n/fontlens_de.qm"));
    QCOMPARE(LocalizedMenu::kLang(), QStringLiteral("de"));
    QVERIFY(!Texts::isJapanese());
    QCoreApplication::removeTranslator(&m_translator);
}

void Test_texts::qtOwnTextsInJapanese()
{
    // Qt's own dialogs (the save panel, standard buttons) speak the user's language too: their
    // table comes from Debian's qt6-translations-l10n.
    QTranslator qt;
    // Qt's own table is looked up under the contexts Qt uses, here QFileDialog and QPlatformTheme.
    QVERIFY(Texts::loadQtTranslation(qt, QLocale(QLocale::Japanese, QLocale::Japan)));
    QCOMPARE(qt.translate("QFileDialog", "Save As"), QStringLiteral("名前を付けて保存"));
    QCOMPARE(qt.translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    // No table for a language nobody ships: English stays.
    QTranslator none;
    // Returns false when no Qt table exists for the locale, leaving `none` empty.
    QVERIFY(!Texts::loadQtTranslation(none, QLocale(QLocale::Zulu, QLocale::SouthAfrica)));
}

QTEST_MAIN(Test_texts)
#include "tst_texts.moc"
