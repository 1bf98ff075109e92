// The Overview's layout and variation sections: scripts, language systems and features of
// GSUB and GPOS with their names, and the axes and named instances of fvar.
#include "overview/overviewfacts.h"

#include "overview/overviewtexts.h"
#include "tools/layoutdump.h"
#include "tools/namedump.h"
#include "tools/opentypetags.h"

#include <QLocale>

namespace OverviewFacts {

using namespace OverviewSources;

namespace {

// With no name, the bare tag is returned; otherwise the two are joined by a dash, so "wght" and
// "Weight" give "wght — Weight".
QString tagWithName(const QString &tag, const QString &name)
{
    return name.isEmpty() ? tag : tag + QStringLiteral(" — ") + name;
}

// A feature's registered name, and the font's own name for it where its parameters give one:
// "Stylistic Set 1 (Open digits)".
QString featureName(const QString &tag, const QHash<QString, LayoutDump::FeatureName> &ownNames,
                    const QVector<NameDump::Record> &names)
{
    const QString registered = OpenTypeTags::featureName(tag);
    // The font's own name is sought only for tags that have feature parameters in ownNames;
    // english() returns null when the name table has no matching record, and the feature then
    // falls back to its registered name alone.
    const NameDump::Record *own = ownNames.contains(tag) ? NameDump::english(names, ownNames.value(tag).nameId) : nullptr;
    if (!own)
        return registered;
    // A tag with no registered name shows only the font's own text; otherwise that text is put in
    // brackets after the registered name.
    return registered.isEmpty() ? own->text : registered + QStringLiteral(" (") + own->text + QLatin1Char(')');
}

void addTable(QVector<Fact> &facts, Source source, const QString &tableName, const Outputs &outputs)
{
    const QString dump = outputs.value(source);
    // Only GSUB has feature parameters parsed, from the separate GsubNames output, so GPOS
    // features always show registered names alone.
    const QHash<QString, LayoutDump::FeatureName> ownNames =
        source == Gsub ? LayoutDump::featureNames(outputs.value(GsubNames)) : QHash<QString, LayoutDump::FeatureName>();
    // The name table is parsed only when some feature has its own name, which saves the work for
    // most fonts.
    const QVector<NameDump::Record> names = ownNames.isEmpty() ? QVector<NameDump::Record>() : NameDump::records(outputs.value(Name));
    const QVector<LayoutDump::Script> scripts = LayoutDump::scripts(dump);
    if (scripts.isEmpty()) {
        facts.append({tableName, OverviewText::No_table().arg(tableName), source, 0});
        return;
    }
    const QStringList tags = LayoutDump::featureTags(scripts);
    facts.append({tableName, OverviewText::Layout_summary().arg(scripts.size()).arg(tags.size())
                                 + QStringLiteral(": ") + tags.join(QStringLiteral(", ")),
                  source, 1});
    for (const LayoutDump::Script &script : scripts) {
        const QString name = script.tag == QLatin1String("DFLT") ? OverviewText::Default_script()
                                                                 : OpenTypeTags::scriptName(script.tag);
        // The last value rises 1, 2, 3 with the nesting of script, language system and feature.
        facts.append({script.tag, name, source, script.line, 1});
        for (const LayoutDump::LanguageSystem &language : script.languages) {
            // An empty tag is the script's default language system, shown as "dflt".
            if (language.tag.isEmpty())
                facts.append({QStringLiteral("dflt"), OverviewText::Default_language(), source, language.line, 2});
            else
                facts.append({language.tag, OpenTypeTags::languageName(language.tag), source, language.line, 2});
            for (const LayoutDump::Feature &feature : language.features)
                facts.append({feature.tag, featureName(feature.tag, ownNames, names), source, feature.line, 3});
        }
    }
}

// Whether the font has small capitals, and where the first such feature is listed.
Fact smallCapitals(const Outputs &outputs)
{
    const QVector<LayoutDump::Script> scripts = LayoutDump::scripts(outputs.value(Gsub));
    QStringList found;
    int line = 0;
    for (const LayoutDump::Script &script : scripts) {
        for (const LayoutDump::LanguageSystem &language : script.languages) {
            for (const LayoutDump::Feature &feature : language.features) {
                // Each of the two tags is recorded once, in the order it is first met, however
                // many language systems list it.
                if ((feature.tag == QLatin1String("smcp") || feature.tag == QLatin1String("c2sc"))
                    && !found.contains(feature.tag)) {
                    found << feature.tag;
                    // Line is set only while it is still 0, so it keeps the line of the first
                    // match.
                    line = line ? line : feature.line;
                }
            }
        }
    }
    if (found.isEmpty())
        return {OverviewText::Small_capitals(), OverviewText::No(), Gsub, 0};
    // For example "Yes (smcp, c2sc)", pointing at the first of them in the GSUB dump.
    return {OverviewText::Small_capitals(),
            OverviewText::Yes() + QStringLiteral(" (") + found.join(QStringLiteral(", ")) + QLatin1Char(')'), Gsub, line};
}

QString number(double value)
{
    // Formats in the user's locale with at most six significant digits: 400 gives "400", 0.5 gives
    // "0.5", and 123.4567 gives "123.457".
    return QLocale().toString(value, 'g', 6);
}

} // namespace

QVector<Fact> layoutFacts(const Outputs &outputs)
{
    QVector<Fact> facts;
    // The small-capitals fact comes before the GSUB section; a table whose output is absent adds
    // no facts at all, not even the "no table" one.
    if (outputs.contains(Gsub))
        facts.append(smallCapitals(outputs));
    if (outputs.contains(Gsub))
        addTable(facts, Gsub, QStringLiteral("GSUB"), outputs);
    if (outputs.contains(Gpos))
        addTable(facts, Gpos, QStringLiteral("GPOS"), outputs);
    return facts;
}

QVector<Fact> variationFacts(const Outputs &outputs)
{
    QVector<Fact> facts;
    const LayoutDump::Variations variations = LayoutDump::variations(outputs.value(Fvar));
    // A font without axes gives no variation facts, not even the counts.
    if (variations.axes.isEmpty())
        return facts;
    const QVector<NameDump::Record> names = NameDump::records(outputs.value(Name));
    auto nameOf = [&names](int nameId) {
        const NameDump::Record *record = NameDump::english(names, nameId);
        return record ? record->text : QString();
    };
    facts.append({OverviewText::Axes(), QString::number(variations.axes.size()), Fvar, 0});
    QStringList tags;
    // Tags are gathered in axis order so that each instance's coordinates can be labelled by
    // position.
    for (const LayoutDump::Axis &axis : variations.axes) {
        tags << axis.tag;
        // For example, the key "wght — Weight" and the value "100 to 900, default 400".
        facts.append({tagWithName(axis.tag, nameOf(axis.nameId)),
                      OverviewText::Axis_range().arg(number(axis.minimum), number(axis.maximum), number(axis.defaultValue)),
                      Fvar, axis.line, 1});
    }
    facts.append({OverviewText::Instances(), QString::number(variations.instances.size()), Fvar, 0});
    for (const LayoutDump::Instance &instance : variations.instances) {
        QStringList coordinates;
        for (int i = 0; i < instance.coordinates.size(); ++i)
            coordinates << tags.value(i) + QLatin1Char(' ') + number(instance.coordinates.at(i));
        const QString name = nameOf(instance.nameId);
        // An instance without an English name is shown by its name ID.
        facts.append({name.isEmpty() ? QString::number(instance.nameId) : name,
                      coordinates.join(QStringLiteral(", ")), Fvar, instance.line, 1});
    }
    return facts;
}

} // namespace OverviewFacts
