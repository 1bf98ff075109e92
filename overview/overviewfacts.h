#pragma once
#include "overview/overviewsources.h"

#include <QHash>
#include <QString>
#include <QVector>

class CharMap;

// What the Overview shows, worked out from the tools' text without widgets: facts with their
// captions, each tied to the report and line it comes from.
namespace OverviewFacts {

struct Fact {
    QString caption;
    QString value;
    int source = OverviewSources::Count; // the report it comes from; Count: none
    int line = 0;                        // its line in that report, from 1; 0: none
    int depth = 0;                       // 1 and more: under the fact before it of one less
};

enum Section { Names, Metrics, Classification, File, Tables, Layout, Coverage, Variations, SectionCount };

// The texts of the runs that have ended well, trimmed as their reports show them.
using Outputs = QHash<int, QString>;

// What the Overview knows of the file beside the tools' text.
struct FileFacts {
    qint64 size = -1;
    int member = -1; // from 0, for a collection member
    int members = 0;
};

QString sectionTitle(Section section);
// The runs a section is made from.
QVector<OverviewSources::Source> sourcesOf(Section section);
// The section's facts from the outputs in so far (those of runs still going are left out).
QVector<Fact> facts(Section section, const Outputs &outputs, const FileFacts &file = FileFacts());

// Parts of facts(), for the layout and variation sections.
QVector<Fact> layoutFacts(const Outputs &outputs);
QVector<Fact> variationFacts(const Outputs &outputs);
// With `sample` given, it also takes the suggestedSample() of the font's mappings; empty until
// the mappings are in.
QVector<Fact> coverageFacts(const Outputs &outputs, QString *sample = nullptr);
// The same from the mappings' dump as the tool wrote it (trimmed as a report's text is).
QVector<Fact> coverageFacts(const QByteArray &mappingsDump, QString *sample = nullptr);
// Whether the font maps what the pangram needs: every Basic Latin letter in both cases, the
// digits, the space and the full stop.
bool mapsBasicLatin(const CharMap &map);
// A sample line that suits a font with these mappings: the pangram when it maps Basic Latin,
// else letters of the script it covers most, taken across that script's range; empty for no
// mappings.
QString suggestedSample(const CharMap &map);
// The Latin pangram the preview starts with.
QString pangram();

// The facts as plain text ("Caption: value" lines, indented by depth) or as Markdown, under
// their sections' titles.
QString asText(const QVector<QPair<QString, QVector<Fact>>> &sections, bool markdown);

} // namespace OverviewFacts
