/*
 * Parses spot's text output. split() cuts a multi-table run into parts by tag, and fields() turns
 * one dump into key/value fields with line numbers, remembered per thread. directory() reads the
 * sfnt table list; the other helpers separate a value from its note and decode dates, fsType and
 * panose.
 */
#include "tools/tabledump.h"

#include "tools/textmemo.h"

#include <QLocale>
#include <QStringList>

namespace TableDump {

QHash<QString, QByteArray> split(const QByteArray &output)
{
    QHash<QString, QByteArray> parts;
    QString tag;
    qsizetype start = 0;
    // Stores the text from the current header up to `end`; before any header the tag is empty, so
    // leading text is dropped, and a tag seen twice keeps its later part.
    auto close = [&](qsizetype end) {
        if (!tag.isEmpty())
            parts.insert(tag, output.mid(start, end - start));
    };
    for (qsizetype at = 0; at < output.size();) {
        qsizetype end = output.indexOf('\n', at);
        end = end < 0 ? output.size() : end + 1;
        // A header is "### [" at a line's start with a ']' on that same line; any other line stays
        // in the current part, and each part begins with its own header line.
        if (output.mid(at, 5) == "### [") {
            const qsizetype bracket = output.indexOf(']', at + 5);
            if (bracket > 0 && bracket < end) {
                close(at);
                tag = QString::fromLatin1(output.mid(at + 5, bracket - at - 5));
                start = at;
            }
        }
        at = end;
    }
    close(output.size());
    return parts;
}

namespace {
QVector<Field> readFields(const QString &dump)
{
    QVector<Field> list;
    const QStringList lines = dump.split(QLatin1Char('\n'));
    bool continuing = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Indented lines carry on the list of the field above (OS/2's ranges and panose); the
        // field keeps the number of its first line.
        if (continuing && line.startsWith(QLatin1Char(' '))) {
            list.last().value += QLatin1Char('\n') + line.trimmed();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // A line starts a field only if it has an '=' past its first character and begins with
        // none of '[', '#', '-' or a space. Any other line also ends continuation, so indented
        // lines after it are skipped.
        continuing = !(equals <= 0 || line.startsWith(QLatin1Char('[')) || line.startsWith(QLatin1Char('#'))
                       || line.startsWith(QLatin1Char('-')) || line.startsWith(QLatin1Char(' ')));
        if (continuing)
            list.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed(), i + 1});
    }
    return list;
}
} // namespace

QVector<Field> fields(const QString &dump)
{
    // The Overview reads OS/2, head and the other tables for several sections in turn.
    thread_local TextMemo<QVector<Field>, 8> memo;
    // A copy of a dump already parsed shares its characters and gets the earlier fields back;
    // equal text in other storage is parsed again.
    return memo.get(dump, readFields);
}

const Field *find(const QVector<Field> &fields, const QString &key)
{
    for (const Field &field : fields) {
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

QString plain(const QString &value)
{
    const int paren = value.indexOf(QLatin1Char('('));
    return (paren < 0 ? value : value.left(paren)).trimmed();
}

QString note(const QString &value)
{
    const int open = value.indexOf(QLatin1Char('('));
    // The note runs from the first '(' to the last ')', so nested parentheses stay inside: "a (b
    // (c))" gives "b (c)".
    const int close = value.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return QString();
    return value.mid(open + 1, close - open - 1).trimmed();
}

QDateTime date(const QString &value)
{
    // spot writes the date in the C locale, with the day of the month padded by a space.
    const QString text = note(value).simplified();
    QDateTime when = QLocale::c().toDateTime(text, QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
    when.setTimeSpec(Qt::UTC);
    return when;
}

bool Directory::has(const QString &tag) const
{
    for (const Table &table : tables) {
        if (table.tag == tag)
            return true;
    }
    return false;
}

Directory directory(const QString &dump)
{
    Directory result;
    const QStringList lines = dump.split(QLatin1Char('\n'));
    bool inSfnt = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        // Every header line resets the state, so only lines under "### [sfnt]" are read and other
        // sections are passed over.
        if (line.startsWith(QLatin1String("### [")))
            inSfnt = line.startsWith(QLatin1String("### [sfnt]"));
        if (!inSfnt)
            continue;
        if (line.startsWith(QLatin1String("version"))) {
            // spot puts the version's name in brackets; turning them into parentheses lets note()
            // take it out.
            result.version = note(line.section(QLatin1Char('='), 1).replace(QLatin1Char('['), QLatin1Char('('))
                                      .replace(QLatin1Char(']'), QLatin1Char(')')));
            result.versionLine = i + 1;
            continue;
        }
        // [ 0]={'FFTM',a04f1e24,0000014c,0000001c}
        const int open = line.indexOf(QLatin1String("={'"));
        const int close = line.indexOf(QLatin1String("',"), open + 3);
        if (!line.startsWith(QLatin1Char('[')) || open < 0 || close < 0 || !line.endsWith(QLatin1Char('}')))
            continue;
        // For "[ 0]={'FFTM',a04f1e24,0000014c,0000001c}" the text after the tag's "'," without the
        // closing brace splits into three hex fields; the third, 1c, gives a length of 28. An
        // entry is kept only with exactly three fields and a readable length.
        const QStringList rest = line.mid(close + 2, line.size() - close - 3).split(QLatin1Char(','));
        bool ok = false;
        const qint64 length = rest.value(2).toLongLong(&ok, 16);
        if (rest.size() == 3 && ok)
            result.tables.append({line.mid(open + 3, close - open - 3), length, i + 1});
    }
    return result;
}

QString outlineFormat(const Directory &directory)
{
    // The order decides mixed fonts: a font with both CFF and glyf counts as CFF.
    if (directory.has(QStringLiteral("CFF2")))
        return QStringLiteral("CFF2");
    if (directory.has(QStringLiteral("CFF ")))
        return QStringLiteral("CFF");
    if (directory.has(QStringLiteral("glyf")))
        return QStringLiteral("TrueType");
    return QString();
}

QVector<Permission> permissions(quint16 fsType)
{
    QVector<Permission> list;
    // Bits 0-3 are one usage level; the most permissive set bit counts.
    if (fsType & 0x8)
        list << Permission::Editable;
    else if (fsType & 0x4)
        list << Permission::PreviewPrint;
    else if (fsType & 0x2)
        list << Permission::RestrictedLicence;
    else
        list << Permission::Installable;
    // Bits 8 and 9 stand apart from the level and add to it: 0x0304 gives PreviewPrint,
    // NoSubsetting and BitmapOnly.
    if (fsType & 0x100)
        list << Permission::NoSubsetting;
    if (fsType & 0x200)
        list << Permission::BitmapOnly;
    return list;
}

QString panoseFamilyKind(const QString &panoseValue)
{
    // "2b63384224 (Family Kind      (2)=Text & Display\nSerif Style …"
    const int start = panoseValue.indexOf(QLatin1String("Family Kind"));
    if (start < 0)
        return QString();
    const int equals = panoseValue.indexOf(QLatin1Char('='), start);
    // The kind ends at the line break after the '=', or at the last ')' when the note is one line;
    // the example above gives "Text & Display".
    int end = panoseValue.indexOf(QLatin1Char('\n'), equals);
    if (end < 0)
        end = panoseValue.lastIndexOf(QLatin1Char(')'));
    return equals < 0 ? QString() : panoseValue.mid(equals + 1, end - equals - 1).trimmed();
}

} // namespace TableDump
