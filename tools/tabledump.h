#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

// Reading the facts out of spot's table dumps: the "key=value" fields of head, hhea, post, maxp
// and OS/2, the table directory of -T, and the values spot writes with a note beside them.
namespace TableDump {

// The dumps of a spot run of several tables ("-t head,hhea"), by their tags ("head"): each
// from its "### [tag]" line to the next such line, as spot prints it for that table alone.
QHash<QString, QByteArray> split(const QByteArray &output);

// One "key=value" line of a dump; OS/2's lists that go on over indented lines are joined to
// their field with line breaks. `line` counts from 1 in the dump.
struct Field {
    QString key;
    QString value;
    int line = 0;
};

// Every field of `dump`, in order.
QVector<Field> fields(const QString &dump);
// The field called `key`, or nullptr.
const Field *find(const QVector<Field> &fields, const QString &key);

// A value without the note spot writes after it: "400       (Normal/Regular)" gives "400",
// "2.370 (00025eb8)" gives "2.370".
QString plain(const QString &value);
// The note in parentheses after a value: "Normal/Regular"; empty when there is none.
QString note(const QString &value);
// head's dates: "0000e0309c57 (Fri Mar 10 08:35:35 2023)" as a date and time in UTC;
// invalid when spot wrote none.
QDateTime date(const QString &value);

// One entry of the table directory.
struct Table {
    QString tag;        // as spot writes it, trailing spaces kept ("CFF ")
    qint64 length = 0;  // in bytes
    int line = 0;
};
// spot -T: the sfnt version's name ("TrueType", "OpenType") and the tables. For a collection
// member spot lists the collection's header first; only the member's directory counts.
struct Directory {
    QString version;
    int versionLine = 0;
    QVector<Table> tables;
    bool has(const QString &tag) const;
};
Directory directory(const QString &dump);

// The outline format the tables say: "CFF2", "CFF", "TrueType", or empty.
QString outlineFormat(const Directory &directory);

// OS/2 fsType's embedding permissions.
enum class Permission { Installable, RestrictedLicence, PreviewPrint, Editable, NoSubsetting, BitmapOnly };
QVector<Permission> permissions(quint16 fsType);

// panose's first digit as spot names it: "Text & Display" from the panose field's note.
QString panoseFamilyKind(const QString &panoseValue);

} // namespace TableDump
