#pragma once
#include <QString>
#include <QVector>

// The name table as spot -t name=3 dumps it: one record a line, its text with spot's escapes
// decoded.
namespace NameDump {

struct Record {
    int platform = 0;
    int encoding = 0;
    int language = 0;
    int nameId = 0;
    QString text;
    int line = 0; // from 1 in the dump
};

// Every record of `dump` that spot could print, in order.
QVector<Record> records(const QString &dump);

// spot's escapes decoded: "\XXXX" (UTF-16 code units, Unicode and Windows records) or "\XX"
// (bytes, Macintosh records); a run of them may form surrogate pairs.
QString decode(const QString &escaped, int platform);

// The English record for `nameId`: Windows US English first, then any Windows English, then
// Macintosh English, then Unicode; nullptr when there is none.
const Record *english(const QVector<Record> &records, int nameId);

// A record as the reader is shown it: the one copy of its name in its language, or a regional
// variant whose text differs from that copy.
struct Shown {
    const Record *record = nullptr;
    bool regional = false; // to be named with its region ("en-GB" beside "en-US")
};

// The language a record's text is in, as a reader tells languages apart: English of any
// region (and the Unicode platform's records) is one, Chinese is two (Traditional and
// Simplified); the same language on the Macintosh and on Windows is one. A key only to compare.
QString languageKey(const Record &record);

// Each name ID once per language: of the copies a font keeps for several platforms and
// encodings, the Windows one (the language's main region first, as 0x409 is English's), then
// the Macintosh one, then the Unicode platform's. Another region's Windows record stays when
// its text differs. In the order of `records`.
QVector<Shown> oncePerLanguage(const QVector<Record> &records);

// The BCP 47 code of a Windows language ID ("ja" for 0x411); empty when not known. Macintosh
// language codes take `platform` 1.
QString languageCode(int platform, int languageId);

} // namespace NameDump
