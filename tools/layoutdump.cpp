/*
 * Reads spot's text dumps line by line and turns them into the structures declared in
 * layoutdump.h, recording for each item the dump line it came from, counted from 1. Each parser
 * keeps a little state about which block of the dump it is in. Scripts come from GSUB/GPOS dumps.
 * Feature UI label name IDs come from joining feature records to feature tables by offset, and
 * axes and instances come from fvar blocks. featureTags and hasNamedFeatures then work on what
 * scripts returns.
 */
#include "tools/layoutdump.h"
#include "tools/textmemo.h"

#include <QRegularExpression>
#include <QStringList>

namespace LayoutDump {

namespace {
// The text between the first pair of single quotes: "Script 'latn'" gives "latn".
QString quoted(const QString &line)
{
    const int open = line.indexOf(QLatin1Char('\''));
    const int close = line.indexOf(QLatin1Char('\''), open + 1);
    // A lone quote, or no quote at all, gives an empty string.
    return open < 0 || close < 0 ? QString() : line.mid(open + 1, close - open - 1);
}

// A fixed-point value as spot writes it: "400.000 (01900000)" or "01900000 (400.000)".
double fixedValue(const QString &value)
{
    const QString first = value.section(QLatin1Char(' '), 0, 0);
    // A dot in the first word means the decimal comes first; otherwise the decimal is the text in
    // parentheses, and a value with neither gives 0.
    if (first.contains(QLatin1Char('.')))
        return first.toDouble();
    const int open = value.indexOf(QLatin1Char('('));
    const int close = value.indexOf(QLatin1Char(')'), open);
    return open < 0 || close < 0 ? 0 : value.mid(open + 1, close - open - 1).toDouble();
}
} // namespace

namespace {
QVector<Script> parseScripts(const QString &dump)
{
    QVector<Script> list;
    const QStringList lines = dump.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1String("Script '"))) {
            // Lines before the first Script line belong to no script and are skipped by the branch
            // below.
            list.append({quoted(line), i + 1, {}});
        } else if (list.isEmpty()) {
            continue;
        } else if (line.startsWith(QLatin1String("Default language system"))) {
            list.last().languages.append({QString(), i + 1, {}});
        } else if (line.startsWith(QLatin1String("Language '"))) {
            list.last().languages.append({quoted(line).trimmed(), i + 1, {}});
        } else if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1String("]='"))
                   && !list.last().languages.isEmpty()) {
            // Feature lines go to the last language system of the last script; one met before any
            // language system is dropped.
            list.last().languages.last().features.append({quoted(line), i + 1});
        }
    }
    return list;
}
} // namespace

QVector<Script> scripts(const QString &dump)
{
    // The same dump comes back for each section of the Overview that reads it.
    thread_local TextMemo<QVector<Script>> memo;
    // Each thread has its own memo, so a cached list is never shared between threads.
    return memo.get(dump, parseScripts);
}

QStringList featureTags(const QVector<Script> &scripts)
{
    QStringList tags;
    for (const Script &script : scripts) {
        for (const LanguageSystem &language : script.languages) {
            for (const Feature &feature : language.features) {
                // A linear search per tag keeps the first-met order, at a cost that grows with the
                // square of the distinct tags.
                if (!tags.contains(feature.tag))
                    tags.append(feature.tag);
            }
        }
    }
    return tags;
}

bool hasNamedFeatures(const QStringList &tags)
{
    // Only ss01 to ss20 and cv01 to cv99 match: "ss21" and "cv00" do not.
    static const QRegularExpression named(QStringLiteral("^(ss(0[1-9]|1[0-9]|20)|cv([1-9][0-9]|0[1-9]))$"));
    for (const QString &tag : tags) {
        if (named.match(tag).hasMatch())
            return true;
    }
    return false;
}

QHash<QString, FeatureName> featureNames(const QString &dump)
{
    // The feature list names each feature's table by its offset ("[26]={'ss01',0232}"); the
    // table's parameters follow its "--- FeatureTable (0232)" line, as spot words them for
    // stylistic sets and for character variants.
    static const QRegularExpression record(QStringLiteral("\\[\\d+\\]=\\{'(.{4})',([0-9a-fA-F]+)\\}"));
    static const QRegularExpression label(QStringLiteral(
        "^(?:Stylistic Alternate name parameter name table name ID|Character Variant FeatUILabelNameID): *(\\d+)"));
    QMultiHash<QString, QString> tagsAt; // offset → tags
    QHash<QString, FeatureName> names;
    QString table;
    bool inRecords = false;
    const QStringList lines = dump.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1String("---"))) {
            // Any "---" header ends the record list and the current table; only a FeatureTable
            // header starts a new table.
            inRecords = line.startsWith(QLatin1String("--- FeatureRecord["));
            // Skipping the 18 characters of "--- FeatureTable (" leaves the offset: "---
            // FeatureTable (0232)" gives "0232".
            table = line.startsWith(QLatin1String("--- FeatureTable (")) ? line.mid(18).section(QLatin1Char(')'), 0, 0)
                                                                         : QString();
        } else if (inRecords) {
            for (auto it = record.globalMatch(line); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // Offsets are lowercased here and at lookup so hex digits match whatever their
                // case; several tags may share one table offset.
                tagsAt.insert(m.captured(2).toLower(), m.captured(1));
            }
        } else if (!table.isEmpty()) {
            const QRegularExpressionMatch m = label.match(line);
            const int nameId = m.hasMatch() ? m.captured(1).toInt() : 0;
            // Only records read above this table are found, so records must come before their
            // tables in the dump.
            for (const QString &tag : tagsAt.values(table.toLower())) {
                // The first label line with a nonzero ID wins for each tag; lines without a label
                // give 0 and add nothing.
                if (nameId > 0 && !names.contains(tag))
                    names.insert(tag, {nameId, i + 1});
            }
        }
    }
    return names;
}

Variations variations(const QString &dump)
{
    Variations result;
    bool inAxis = false;
    const QStringList lines = dump.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        // Everything after the first '=', so a value that itself contains '=' stays whole.
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        if (line.startsWith(QLatin1String("--- axis["))) {
            inAxis = true;
            result.axes.append(Axis());
            result.axes.last().line = i + 1;
        } else if (line.startsWith(QLatin1String("--- instance["))) {
            inAxis = false;
            result.instances.append(Instance());
            result.instances.last().line = i + 1;
        } else if (inAxis && !result.axes.isEmpty()) {
            Axis &axis = result.axes.last();
            if (key == QLatin1String("axisTag"))
                axis.tag = value.contains(QLatin1Char('\'')) ? quoted(value) : value.section(QLatin1Char(' '), 0, 0);
            else if (key == QLatin1String("minValue"))
                axis.minimum = fixedValue(value);
            else if (key == QLatin1String("defaultValue"))
                axis.defaultValue = fixedValue(value);
            else if (key == QLatin1String("maxValue"))
                axis.maximum = fixedValue(value);
            else if (key == QLatin1String("nameId"))
                axis.nameId = value.toInt();
        } else if (!result.instances.isEmpty()) {
            // Once an instance header has been met, lines outside an axis block feed the last
            // instance, with coordinates appended in the order their coord[ lines come.
            Instance &instance = result.instances.last();
            if (key == QLatin1String("nameId"))
                instance.nameId = value.toInt();
            else if (key.startsWith(QLatin1String("coord[")))
                instance.coordinates.append(fixedValue(value));
        }
    }
    return result;
}

} // namespace LayoutDump
