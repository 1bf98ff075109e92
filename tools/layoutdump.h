#pragma once
#include <QHash>
#include <QString>
#include <QVector>

// The OpenType layout and variation facts of spot's dumps: the scripts, language systems and
// features GSUB=5 and GPOS=5 list, and the axes and instances of fvar.
namespace LayoutDump {

struct Feature {
    QString tag; // "liga"
    int line = 0;
};
struct LanguageSystem {
    QString tag; // "TRK" (trailing spaces dropped); empty for the default language system
    int line = 0;
    QVector<Feature> features;
};
struct Script {
    QString tag; // "latn"
    int line = 0;
    QVector<LanguageSystem> languages;
};

// The scripts of a "GSUB=5" or "GPOS=5" dump, in the dump's order (lines count from 1).
QVector<Script> scripts(const QString &dump);
// Every feature tag of `scripts` once, in the order first met.
QStringList featureTags(const QVector<Script> &scripts);

// Whether any of `tags` is a feature that may carry the font's own name for it in its
// parameters: a stylistic set (ss01-ss20) or a character variant (cv01-cv99).
bool hasNamedFeatures(const QStringList &tags);

// A feature's own name, as its parameters give it: the name ID of its UI label, and the line
// of the dump that says so (from 1).
struct FeatureName {
    int nameId = 0;
    int line = 0;
};
// The UI label name IDs that the stylistic sets' and character variants' parameters give, by
// feature tag, in a "GSUB=2" (or fuller) dump; a feature without parameters is left out.
QHash<QString, FeatureName> featureNames(const QString &dump);

struct Axis {
    QString tag;
    double minimum = 0;
    double defaultValue = 0;
    double maximum = 0;
    int nameId = 0;
    int line = 0;
};
struct Instance {
    int nameId = 0;
    QVector<double> coordinates;
    int line = 0;
};
struct Variations {
    QVector<Axis> axes;
    QVector<Instance> instances;
};
// spot -t fvar: the axes and named instances (none when the font has no fvar table).
Variations variations(const QString &dump);

} // namespace LayoutDump
