/*
 * Maps each report button to the tool and arguments it runs, and builds command lines and
 * result-window titles from those rows. rows() is a static table that the font window also walks
 * to connect buttons by name. command() and title() combine a row with a FontTarget, and
 * commandOf() copies a row into a ReportCommand. everyReport gathers every row plus the cmap list
 * for a search through all reports. everyMemberCommands repeats one row over each member of a
 * collection.
 */
#include "fontwindow/reports.h"

#include "tools/afdko.h"
#include "tools/cmap.h"

namespace Reports {

const QVector<ReportRow> &rows()
{
    // The row order is the order in which everyReport returns reports. The window connects each
    // row's button by name, so a button's name must match a control in Layout's table.
    static const QVector<ReportRow> table = {
        {"PushButton6", "head", "spot", "-t head ", "[head] "},
        {"PushButton7", "OS/2", "spot", "-t OS/2 ", "[OS/2] "},
        {"PushButton10", "post", "spot", "-t post ", "[post] "},
        {"PushButton23", "name", "spot", "-t name=3 ", "[name] "},
        {"PushButton11", "hhea", "spot", "-t hhea ", "[hhea] "},
        {"PushButton12", "hmtx", "spot", "-t hmtx ", "[hmtx] "},
        {"PushButton13", "vhea", "spot", "-t vhea ", "[vhea] "},
        {"PushButton14", "vmtx", "spot", "-t vmtx ", "[vmtx] "},
        {"PushButton17", "VORG", "spot", "-t VORG=4 ", "[VORG] "},
        {"PushButton3", "GSUB", "spot", "-t GSUB=7 ", "[GSUB] "},
        {"PushButton18", "GPOS", "spot", "-t GPOS=7 ", "[GPOS] "},
        {"PushButton19", "BASE", "spot", "-t BASE=5 ", "[BASE] "},
        {"PushButton1", "dump", "tx", "-dump ", "[dump] "},
    };
    return table;
}

QString command(const ReportRow &row, const FontTarget &target)
{
    // The row's argument string ends with a space, so commandLine can follow it with the font path
    // for `target`.
    return commandLine(QString::fromLatin1(row.tool), QString::fromLatin1(row.arguments), target);
}

QString title(const ReportRow &row, const FontTarget &target)
{
    // Uses target.name(), while everyMemberTitle uses target.title. The two differ for a
    // collection member.
    return QString::fromLatin1(row.prefix) + target.name();
}

ReportCommand commandOf(const ReportRow &row)
{
    return {QString::fromLatin1(row.tool), QString::fromLatin1(row.arguments), QString::fromLatin1(row.prefix)};
}

QVector<QPair<QString, ReportCommand>> everyReport(const FontTarget &target)
{
    QVector<QPair<QString, ReportCommand>> reports;
    // All thirteen rows come first, in table order.
    for (const ReportRow &row : rows())
        reports.append({title(row, target), commandOf(row)});
    // The cmap list is appended last, titled with its own prefix, since it has no row in this
    // table.
    const ReportCommand cmap = Cmap::listReport();
    reports.append({cmap.prefix + target.name(), cmap});
    return reports;
}

QStringList everyMemberCommands(const ReportRow &row, const FontTarget &target,
                                const QVector<AFDKO::Member> &members)
{
    QStringList commands;
    for (const AFDKO::Member &member : members) {
        // Each command works on a copy of `target` marked as that member, so command() builds a
        // line for that member. The caller's target is left unchanged.
        FontTarget one = target;
        one.isMember = true;
        one.member = member;
        commands << AFDKO::withExecutable(command(row, one));
    }
    return commands;
}

QString everyMemberTitle(const ReportRow &row, const FontTarget &target)
{
    // Uses the window's title rather than a member's name, giving one title for the text from all
    // members.
    return QString::fromLatin1(row.prefix) + target.title;
}

} // namespace Reports
