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

// The BCP 47 code of a Windows language ID ("ja" for 0x411); empty when not known. Macintosh
// language codes take `platform` 1.
QString languageCode(int platform, int languageId);

} // namespace NameDump
