/*
 * Parses the text spot prints for the name table into Records, then chooses among them. english()
 * finds one record for a name ID by a fixed order of preference. oncePerLanguage() keeps one copy
 * of each name per language, using languageKey() and rank(). records() memoizes the parse for each
 * thread, since several callers pass the same dump. The Record pointers that english() and Shown
 * hand out point into the vector passed in, so that vector must outlive them and stay unchanged.
 */
#include "tools/namedump.h"
#include "tools/textmemo.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

namespace NameDump {

namespace {
bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
} // namespace

QString decode(const QString &escaped, int platform)
{
    // Macintosh records escape single bytes with two hex digits; every other platform escapes
    // UTF-16 code units with four.
    const int width = platform == 1 ? 2 : 4;
    QString text;
    text.reserve(escaped.size());
    for (int i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        // An escape needs a backslash followed by exactly `width` hex digits inside the string; a
        // "\00" at the end of a Windows string fails the check, and its backslash is kept as a
        // plain character.
        bool hex = c == QLatin1Char('\\');
        for (int k = 1; hex && k <= width; ++k)
            hex = i + k < escaped.size() && isHex(escaped.at(i + k));
        if (!hex) {
            text.append(c);
            continue;
        }
        // For "\0041" with width 4 the unit is 0x41, "A"; i += width plus the loop's ++i steps
        // past the backslash and all its digits. Surrogate halves are appended one at a time and
        // join into pairs inside the QString.
        const ushort unit = escaped.mid(i + 1, width).toUShort(nullptr, 16);
        text.append(QChar(unit)); // Macintosh bytes are read as Latin-1
        i += width;
    }
    return text;
}

namespace {
QVector<Record> parseRecords(const QString &dump)
{
    QVector<Record> list;
    const QStringList lines = dump.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // [14]={ 3, 1, 409,   1,  22,01cb} [01cb]=<DejaVu Sans>
        const QString &line = lines.at(i);
        // Each field is searched for after the one before it, so "]=<" or '}' inside the text is
        // not mistaken for a field. The text ends at the last '>' on the line, which keeps any '>'
        // inside it. Lines not of this shape are skipped.
        const int open = line.indexOf(QLatin1String("={"));
        const int close = line.indexOf(QLatin1Char('}'), open);
        const int text = line.indexOf(QLatin1String("]=<"), close);
        int end = line.lastIndexOf(QLatin1Char('>'));
        if (!line.startsWith(QLatin1Char('[')) || open < 0 || close < 0 || text < 0 || end < text)
            continue;
        const QStringList numbers = line.mid(open + 2, close - open - 2).split(QLatin1Char(','));
        // Six comma-separated numbers are required, but only the first four are read; a line where
        // any of those four fails to parse is dropped.
        if (numbers.size() != 6)
            continue;
        Record record;
        bool ok[4];
        record.platform = numbers.at(0).trimmed().toInt(&ok[0]);
        record.encoding = numbers.at(1).trimmed().toInt(&ok[1]);
        record.language = numbers.at(2).trimmed().toInt(&ok[2], 16); // spot writes it in hex
        record.nameId = numbers.at(3).trimmed().toInt(&ok[3]);
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
            continue;
        record.text = decode(line.mid(text + 3, end - text - 3), record.platform);
        record.line = i + 1;
        list.append(record);
    }
    return list;
}
} // namespace

QVector<Record> records(const QString &dump)
{
    // The same dump comes back for each section of the Overview that reads it.
    thread_local TextMemo<QVector<Record>> memo;
    // Parses through parseRecords, keyed by the dump's text; thread_local gives each thread its
    // own memo.
    return memo.get(dump, parseRecords);
}

const Record *english(const QVector<Record> &records, int nameId)
{
    // Each test in turn, most wanted first.
    const auto tests = {
        +[](const Record &r) { return r.platform == 3 && r.language == 0x409; },
        +[](const Record &r) { return r.platform == 3 && (r.language & 0x3ff) == 0x09; },
        +[](const Record &r) { return r.platform == 1 && r.language == 0; },
        +[](const Record &r) { return r.platform == 0; },
    };
    // Tests form the outer loop, so preference beats order: a Windows US English record late in
    // the dump wins over an earlier Macintosh one. Within one test, the first matching record
    // wins.
    for (const auto &test : tests) {
        for (const Record &record : records) {
            if (record.nameId == nameId && test(record))
                return &record;
        }
    }
    return nullptr;
}

QString languageKey(const Record &record)
{
    // The low ten bits of a Windows language ID are compared, so 0x409 and 0x809 both give 0x09
    // and both key as "en", the same key as every Unicode-platform record.
    if (record.platform == 0 || (record.platform == 3 && (record.language & 0x3ff) == 0x09))
        return QStringLiteral("en");
    const QString code = languageCode(record.platform, record.language);
    if (code.isEmpty())
        return QStringLiteral("%1:%2").arg(record.platform).arg(record.language);
    const QLocale locale(code);
    // Keying by QLocale's language and script, not by the code string, lets a Macintosh code and a
    // Windows ID for the same language meet: Mac 11 and Windows 0x411 both give "ja".
    return QStringLiteral("%1/%2").arg(int(locale.language())).arg(int(locale.script()));
}

namespace {
// Which copy of a name a reader is shown, least first.
int rank(const Record &record)
{
    switch (record.platform) {
    // 0x409 >> 10 is 1, so it ranks 0; 0x809 >> 10 is 2, so it ranks 1.
    case 3: return (record.language >> 10) == 1 ? 0 : 1; // the language's main region first
    case 1: return 2;
    default: return 3;
    }
}
} // namespace

QVector<Shown> oncePerLanguage(const QVector<Record> &records)
{
    // The chosen copy of each name ID and language.
    QHash<QString, const Record *> chosen;
    // First pass: the lowest rank wins for each name-ID-and-language key, and on a tie the strict
    // < keeps the earlier record.
    for (const Record &record : records) {
        const QString key = QString::number(record.nameId) + QLatin1Char(' ') + languageKey(record);
        const Record *&best = chosen[key];
        if (!best || rank(record) < rank(*best))
            best = &record;
    }
    QVector<Shown> shown;
    // The second pass walks the records again, so the output keeps the dump's order.
    for (const Record &record : records) {
        const Record *best = chosen.value(QString::number(record.nameId) + QLatin1Char(' ') + languageKey(record));
        if (best == &record) {
            shown.append({&record, false});
            continue;
        }
        // Another region's own wording, once.
        bool repeated = record.platform != 3 || record.language == best->language || record.text == best->text;
        // Among regional records with the same ID, language key and text, only the first is kept.
        for (const Shown &s : shown)
            repeated |= s.regional && s.record->nameId == record.nameId && s.record->text == record.text
                        && languageKey(*s.record) == languageKey(record);
        if (!repeated)
            shown.append({&record, true});
    }
    return shown;
}

QString languageCode(int platform, int languageId)
{
    // Macintosh language codes and Windows language IDs of the languages fonts name
    // themselves in most, from the OpenType name table's lists.
    static const QHash<int, const char *> mac = {
        {0, "en"}, {1, "fr"}, {2, "de"}, {3, "it"}, {4, "nl"}, {5, "sv"}, {6, "es"}, {7, "da"},
        {8, "pt"}, {9, "nb"}, {10, "he"}, {11, "ja"}, {12, "ar"}, {13, "fi"}, {14, "el"},
        {15, "is"}, {17, "tr"}, {18, "hr"}, {19, "zh-Hant"}, {21, "hi"}, {22, "th"}, {23, "ko"},
        {25, "pl"}, {26, "hu"}, {28, "lt"}, {32, "ru"}, {33, "zh-Hans"}, {38, "cs"}, {45, "uk"},
        {80, "vi"},
    };
    static const QHash<int, const char *> windows = {
        {0x409, "en-US"}, {0x809, "en-GB"}, {0x411, "ja"}, {0x412, "ko"}, {0x804, "zh-CN"},
        {0x404, "zh-TW"}, {0xC04, "zh-HK"}, {0x1004, "zh-SG"}, {0x1404, "zh-MO"}, {0x407, "de"},
        {0x40C, "fr"}, {0x410, "it"}, {0x40A, "es"}, {0xC0A, "es"}, {0x416, "pt-BR"},
        {0x816, "pt-PT"}, {0x413, "nl"}, {0x41D, "sv"}, {0x406, "da"}, {0x414, "nb"},
        {0x40B, "fi"}, {0x419, "ru"}, {0x415, "pl"}, {0x405, "cs"}, {0x40E, "hu"}, {0x41F, "tr"},
        {0x408, "el"}, {0x40D, "he"}, {0x401, "ar"}, {0x41E, "th"}, {0x42A, "vi"}, {0x422, "uk"},
        {0x418, "ro"}, {0x41B, "sk"}, {0x424, "sl"}, {0x41A, "hr"}, {0x403, "ca"}, {0x42D, "eu"},
        {0x439, "hi"}, {0x421, "id"}, {0x43E, "ms"},
    };
    // A platform other than 1 reads the Windows table; an ID absent from the table gives an empty
    // string.
    const char *code = (platform == 1 ? mac : windows).value(languageId, nullptr);
    return code ? QString::fromLatin1(code) : QString();
}

} // namespace NameDump
