#pragma once
#include "tools/commandline.h"

#include <QString>
#include <QVector>

// The thirteen text reports of the font window: one row per button.
struct ReportRow {
    const char *button;
    const char *caption;
    const char *tool;
    const char *arguments; // ends with one space: the font path follows
    const char *prefix;    // the result window's title starts with it
};

namespace Reports {
const QVector<ReportRow> &rows();
// The command line of a report for `target`.
QString command(const ReportRow &row, const FontTarget &target);
// The result window's title: the prefix and the member's name or the window's title.
QString title(const ReportRow &row, const FontTarget &target);

// Every text report of a font for a search through all of them: the thirteen reports and the
// cmap list, each as its result window's title and its command.
QVector<QPair<QString, ReportCommand>> everyReport(const FontTarget &target);
// The command a report row runs.
ReportCommand commandOf(const ReportRow &row);

// The command lines (executables in place) of `row` on each of `members`, in their order.
QStringList everyMemberCommands(const ReportRow &row, const FontTarget &target,
                                const QVector<AFDKO::Member> &members);
// The title of that text: the prefix and the window's title.
QString everyMemberTitle(const ReportRow &row, const FontTarget &target);
} // namespace Reports
