// The collection directory: member offsets from spot's header listing, member names from one
// name-table dump of the whole file. Two runs per collection, whatever its size.
#include "tools/afdko.h"
#include "tools/regexutil.h"
#include "tools/shell.h"

namespace AFDKO {
namespace {

// The full name (ID 4) of one member's name-table dump: language 409 wins, else the last 0.
QString fullName(const QString &section)
{
    // A language-0 record is kept only as a fallback: a later one replaces it, and the first 409
    // record ends the search.
    QString candidate;
    const QStringList lines = section.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(','));
        // Only six-field lines that start with "[" are read as name records; headings and other
        // lines are passed over.
        if (fields.size() != 6 || !fields.first().startsWith(QLatin1Char('[')))
            continue;
        const QString language = fields.at(2).trimmed();
        const QString nameId = fields.at(3).trimmed();
        if (nameId != QLatin1String("4"))
            continue;
        const QString name = RegExUtil::Replace(fields.at(5), QStringLiteral(".+<(.+?)>"),
                                                QStringLiteral("\\1"));
        if (language == QLatin1String("0"))
            candidate = name;
        else if (language == QLatin1String("409"))
            return name;
    }
    return candidate;
}

bool isHexadecimal(const QString &text)
{
    // Empty text is refused, and only ASCII digits and the letters a to f count.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex)
            return false;
    }
    return true;
}

} // namespace

void Directory::insert(const Member &member)
{
    // A member whose offset is already listed only renames the one there, keeping its place and
    // index, so each offset appears once.
    const auto place = m_places.constFind(member.offset);
    if (place != m_places.constEnd()) {
        m_members[*place].name = member.name;
        return;
    }
    m_places.insert(member.offset, m_members.size());
    m_members.append(member);
}

QStringList parseOffsets(const QString &headerListing)
{
    QString text = headerListing;
    // Spaces are removed so that the lookbehind can match "]=" directly after the index's digits.
    text.remove(QLatin1Char(' '));
    QStringList offsets;
    const QStringList pieces = text.split(QLatin1Char('['));
    for (const QString &piece : pieces) {
        const QString value = RegExUtil::MachStr(piece, QStringLiteral("(?<=\\d]=).+"));
        // The offset goes into command lines: anything but hexadecimal digits is no offset.
        if (!isHexadecimal(value))
            continue;
        // Leading zeros become "0x": "0000001c" gives "0x1c".
        const QString key = RegExUtil::Replace(value, QStringLiteral("^0+"), QStringLiteral("0x"));
        if (!key.isEmpty())
            offsets.append(key);
    }
    return offsets;
}

QStringList parseNames(const QString &nameDump)
{
    QStringList names;
    QStringList sections = nameDump.split(QStringLiteral("### [name]"));
    // The text before the first heading belongs to no member. A section without a newline holds no
    // records and adds no name.
    sections.removeFirst();
    for (const QString &section : sections) {
        if (section.contains(QLatin1Char('\n')))
            names.append(fullName(section));
    }
    return names;
}

Directory pairMembers(const QStringList &offsets, const QStringList &names)
{
    Directory directory;
    // Offsets and names pair by position, so when their counts differ the directory is left empty
    // rather than misnamed.
    if (offsets.size() != names.size())
        return directory;
    for (int i = 0; i < offsets.size(); ++i)
        directory.insert({offsets.at(i), names.at(i), i});
    return directory;
}

QStringList directoryCommands(const QString &fontPath)
{
    const QString spotPath = Shell::shellPath(spotBin());
    const QString font = Shell::shellPath(fontPath);
    // The order matters: the header listing is read as the first command and the name dump as the
    // second.
    return {spotPath + QStringLiteral(" -tttcf ") + font, spotPath + QStringLiteral(" -t name=3 ") + font};
}

Directory directoryFrom(int headerStatus, const QString &header, int namesStatus, const QString &names)
{
    // If either run fails, the directory is empty.
    if (headerStatus != 0 || namesStatus != 0)
        return Directory();
    return pairMembers(parseOffsets(header), parseNames(names));
}

Directory MakeDictionaryTCC(const QString &fontPath)
{
    const QStringList commands = directoryCommands(fontPath);
    const Shell::Result header = Shell::run(commands.at(0));
    // The name dump is not run when the header listing fails, because the directory would be empty
    // anyway.
    if (header.errorCode != 0)
        return Directory();
    const Shell::Result names = Shell::run(commands.at(1));
    return directoryFrom(header.errorCode, header.output, names.errorCode, names.output);
}

} // namespace AFDKO
