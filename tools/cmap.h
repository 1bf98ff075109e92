#pragma once
#include "tools/commandline.h"

#include <QStringList>

// The cmap browser's commands and the parsing of spot's subtable list.
namespace Cmap {
// The subtable list as a report of its own (searched with the others): "[cmap] ".
ReportCommand listReport();
// "spot -t cmap=11 …": one line per subtable.
QString listCommand(const FontTarget &target);
// "spot -t cmap=7 -C<n> …": the dump of subtable n.
QString showCommand(const FontTarget &target, int n);
// The subtable rows: the lines that start with "[", in order, whatever the line endings.
QStringList rows(const QString &listing);
// The result title: "cmap (<row>) " and the member's name or the window's title.
QString title(const QString &row, const FontTarget &target);
} // namespace Cmap

