#include "overview/overviewsources.h"

namespace OverviewSources {

const QVector<Row> &rows()
{
    // The feature lists are GSUB=5 and GPOS=5 (no lookups), titled apart from the buttons'
    // fuller GSUB=7 and GPOS=7 reports so that a line number never points into the other.
    static const QVector<Row> table = {
        {Sfnt, "spot", "-T ", "[sfnt] "},
        {Name, "spot", "-t name=3 ", "[name] "},
        {Head, "spot", "-t head ", "[head] "},
        {Hhea, "spot", "-t hhea ", "[hhea] "},
        {OS2, "spot", "-t OS/2 ", "[OS/2] "},
        {Post, "spot", "-t post ", "[post] "},
        {Maxp, "spot", "-t maxp ", "[maxp] "},
        {Gsub, "spot", "-t GSUB=5 ", "[GSUB features] "},
        {Gpos, "spot", "-t GPOS=5 ", "[GPOS features] "},
        {Fvar, "spot", "-t fvar ", "[fvar] "},
        {CmapFormats, "spot", "-t cmap=2 ", "[cmap formats] "},
        {CmapMappings, "spot", "-t cmap=5 -C%1 ", "[cmap mappings] "},
        {GsubNames, "spot", "-t GSUB=2 ", "[GSUB feature tables] "},
    };
    return table;
}

const QVector<Run> &runs()
{
    // The run the mappings wait for first, then the longest (a font's kerning or a CJK font's
    // substitutions), so that neither starts last.
    static const QVector<Run> table = {
        {{Name, Head, Hhea, OS2, Post, Maxp, Fvar, CmapFormats}, "-t name=3,head,hhea,OS/2,post,maxp,fvar,cmap=2 "},
        {{Gpos}, "-t GPOS=5 "},
        {{Gsub}, "-t GSUB=5 "},
        {{Sfnt}, "-T "},
    };
    return table;
}

int runOf(Source source)
{
    for (int run = 0; run < runs().size(); ++run) {
        if (runs().at(run).sources.contains(source))
            return run;
    }
    return -1;
}

QString runCommand(int index, const FontTarget &target)
{
    return commandLine(QStringLiteral("spot"), QString::fromLatin1(runs().at(index).arguments), target);
}

QString tableOf(Source source)
{
    // "-t name=3 " gives "name", "-t OS/2 " "OS/2", "-t cmap=2 " "cmap".
    return QString::fromLatin1(row(source).arguments).section(QLatin1Char(' '), 1, 1).section(QLatin1Char('='), 0, 0);
}

const Row &row(Source source)
{
    return rows().at(source);
}

QString command(Source source, const FontTarget &target, int subtable)
{
    return commandLine(QString::fromLatin1(row(source).tool), reportCommand(source, subtable).arguments, target);
}

QString title(Source source, const FontTarget &target)
{
    return QString::fromLatin1(row(source).prefix) + target.name();
}

ReportCommand reportCommand(Source source, int subtable)
{
    QString arguments = QString::fromLatin1(row(source).arguments);
    if (source == CmapMappings)
        arguments = arguments.arg(subtable);
    return {QString::fromLatin1(row(source).tool), arguments, QString::fromLatin1(row(source).prefix)};
}

} // namespace OverviewSources
