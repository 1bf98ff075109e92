#pragma once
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
