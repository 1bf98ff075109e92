#pragma once
#include "tools/commandline.h"

#include <QString>
#include <QVector>

// The tool runs an Overview reads, one row each: what it runs and the report it opens as.
namespace OverviewSources {

// CmapMappings runs once CmapFormats has said which subtable to read, and GsubNames (the
// feature tables' parameters) only when Gsub lists stylistic sets or character variants; the
// rest start at once.
enum Source { Sfnt, Name, Head, Hhea, OS2, Post, Maxp, Gsub, Gpos, Fvar, CmapFormats, CmapMappings, GsubNames, Count };

struct Row {
    Source source;
    const char *tool;
    const char *arguments; // ends with one space: the font path follows
    const char *prefix;    // the report's title starts with it
};

// Every row.
const QVector<Row> &rows();

// One tool run of the Overview: the sources it reads. Tables that spot dumps in one run are
// read together, each part then standing for its own report.
struct Run {
    QVector<Source> sources;
    const char *arguments;
};
// The runs, in the order they start (CmapMappings and GsubNames follow on their own).
const QVector<Run> &runs();
// The run that reads `source`, or -1 (CmapMappings and GsubNames).
int runOf(Source source);
// The command line of run `index` for `target` (the tool's name still in front).
QString runCommand(int index, const FontTarget &target);
// The tag spot heads a source's part of a run with ("OS/2", "cmap").
QString tableOf(Source source);
const Row &row(Source source);
// The command line of `source` for `target` (the tool's name still in front); `subtable` is
// the cmap subtable CmapMappings reads.
QString command(Source source, const FontTarget &target, int subtable = 0);
// The title of the report it opens as: "[head] DejaVu Sans". Reports the font window also
// has take the same title, so that activating a fact finds such a window already open.
QString title(Source source, const FontTarget &target);
// What a report opened from a fact can run again on another font.
ReportCommand reportCommand(Source source, int subtable = 0);

} // namespace OverviewSources
