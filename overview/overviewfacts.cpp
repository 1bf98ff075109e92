/*
 * Turns the tools' dumps into the Overview's facts for the names, metrics, classification, file
 * and tables sections, and hands layout, variations and coverage to their own functions. Static
 * row tables fix which fields each section shows and in what order. addFields() finds each row's
 * field in its source's parsed dump, and shown() turns the raw value into its display form by the
 * row's Kind. Each fact keeps its source and line so that it can lead back to its report. asText()
 * writes whole sections out as plain text or Markdown.
 */
#include "overview/overviewfacts.h"

#include "overview/overviewtexts.h"
#include "tools/namedump.h"
#include "tools/tabledump.h"

#include <QLocale>

namespace OverviewFacts {

using namespace OverviewSources;

namespace {

// The English names, in the order a reader looks for them.
struct NameRow {
    // The name ID looked up among the English records; the rows' order is the order the facts come
    // out in nameFacts().
    int nameId;
    // A function, not a string, so the caption is made each time a fact is made.
    QString (*caption)();
};
const QVector<NameRow> &nameRows()
{
    using namespace OverviewText;
    // Built once, on the first call.
    static const QVector<NameRow> rows = {
        {1, Family}, {2, Subfamily}, {16, Typographic_family}, {17, Typographic_subfamily},
        {4, Full_name}, {6, PostScript_name}, {5, Version}, {3, Unique_ID}, {8, Manufacturer},
        {9, Designer}, {0, Copyright}, {7, Trademark}, {13, Licence}, {14, Licence_URL},
        {10, Description}, {19, Sample_text},
    };
    return rows;
}

// Empty for an ID not in the rows, which nameFacts() takes as a name it does not show.
QString nameCaption(int nameId)
{
    for (const NameRow &row : nameRows()) {
        if (row.nameId == nameId)
            return row.caption();
    }
    return QString();
}

// How a field's value is shown.
enum class Kind { Plain, WithNote, Note, Date, YesNo, Permissions, Panose, List };

// One field, found by its key in a source's dump and shown according to its kind.
struct FieldRow {
    Source source;
    // Matched against the dump's field names after a Latin-1 conversion.
    const char *key;
    QString (*caption)();
    Kind kind;
};

const QVector<FieldRow> &metricRows()
{
    using namespace OverviewText;
    // The three head rows come first, and metricFacts() puts the bounding box right after them.
    static const QVector<FieldRow> rows = {
        {Head, "unitsPerEm", Units_per_em, Kind::Plain},
        {Head, "created", Created, Kind::Date},
        {Head, "modified", Modified, Kind::Date},
        {Hhea, "ascender", Hhea_ascender, Kind::Plain},
        {Hhea, "descender", Hhea_descender, Kind::Plain},
        {Hhea, "lineGap", Hhea_line_gap, Kind::Plain},
        {OS2, "TypoAscender", Typo_ascender, Kind::Plain},
        {OS2, "TypoDescender", Typo_descender, Kind::Plain},
        {OS2, "TypoLineGap", Typo_line_gap, Kind::Plain},
        {OS2, "windowsAscent", Win_ascent, Kind::Plain},
        {OS2, "windowsDescent", Win_descent, Kind::Plain},
        {OS2, "xHeight", X_height, Kind::Plain},
        {OS2, "capHeight", Cap_height, Kind::Plain},
        {Post, "italicAngle", Italic_angle, Kind::Plain},
        {Post, "underlinePosition", Underline_position, Kind::Plain},
        {Post, "underlineThickness", Underline_thickness, Kind::Plain},
        {Post, "isFixedPitch", Fixed_pitch, Kind::YesNo},
    };
    return rows;
}

const QVector<FieldRow> &classificationRows()
{
    using namespace OverviewText;
    static const QVector<FieldRow> rows = {
        {OS2, "weightClass", Weight_class, Kind::WithNote},
        {OS2, "widthClass", Width_class, Kind::WithNote},
        {OS2, "selection", Style_flags, Kind::Note},
        {OS2, "type", Embedding, Kind::Permissions},
        {OS2, "panose", Panose_family, Kind::Panose},
        {OS2, "codePageRange1", Code_pages, Kind::List},
    };
    return rows;
}

// The hex is read as a 16-bit flag word, so text that does not parse counts as 0. The permission
// names are joined by commas, with the hex in parentheses after them.
QString permissionNames(const QString &hex)
{
    using P = TableDump::Permission;
    QStringList names;
    for (P p : TableDump::permissions(quint16(hex.toUInt(nullptr, 16)))) {
        switch (p) {
        case P::Installable: names << OverviewText::Installable(); break;
        case P::RestrictedLicence: names << OverviewText::Restricted_licence(); break;
        case P::PreviewPrint: names << OverviewText::Preview_print(); break;
        case P::Editable: names << OverviewText::Editable(); break;
        case P::NoSubsetting: names << OverviewText::No_subsetting(); break;
        case P::BitmapOnly: names << OverviewText::Bitmap_only(); break;
        }
    }
    return names.join(QStringLiteral(", ")) + QStringLiteral(" (") + hex + QLatin1Char(')');
}

// Every kind starts from TableDump::plain(); kinds that want a note fall back to the plain value
// when the note is empty.
QString shown(Kind kind, const QString &value)
{
    const QString plain = TableDump::plain(value);
    switch (kind) {
    case Kind::Plain: return plain;
    case Kind::WithNote: return TableDump::note(value).isEmpty() ? plain : plain + QLatin1Char(' ') + TableDump::note(value);
    case Kind::Note: return TableDump::note(value).isEmpty() ? plain : TableDump::note(value);
    // A valid date shows as the locale's short date plus a 24-hour UTC time; anything else shows
    // as it was dumped.
    case Kind::Date: {
        const QDateTime when = TableDump::date(value);
        return when.isValid() ? QLocale().toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                    + when.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" UTC")
                              : plain;
    }
    // Only "0" reads as No; any other value, even an empty one, reads as Yes.
    case Kind::YesNo: return plain == QLatin1String("0") ? OverviewText::No() : OverviewText::Yes();
    case Kind::Permissions: return permissionNames(plain);
    case Kind::Panose: return TableDump::panoseFamilyKind(value);
    // A multi-line note becomes one line, its lines joined by commas.
    case Kind::List: return TableDump::note(value).replace(QLatin1Char('\n'), QStringLiteral(", "));
    }
    return plain;
}

// Facts are appended in row order. A row whose source has not finished is skipped, and so is a
// field the dump lacks.
void addFields(QVector<Fact> &facts, const QVector<FieldRow> &rows, const Outputs &outputs)
{
    QHash<int, QVector<TableDump::Field>> parsed;
    for (const FieldRow &row : rows) {
        if (!outputs.contains(row.source))
            continue;
        // Each source's dump is parsed at most once per call, however many rows read it.
        if (!parsed.contains(row.source))
            parsed.insert(row.source, TableDump::fields(outputs.value(row.source)));
        if (const TableDump::Field *field = TableDump::find(parsed[row.source], QString::fromLatin1(row.key)))
            facts.append({row.caption(), shown(row.kind, field->value), row.source, field->line});
    }
}

// A record's language in its own words ("日本語"), with its region for a regional variant
// ("British English, United Kingdom"); its number when the language is not known.
QString languageName(const NameDump::Record &record, bool withRegion)
{
    // With no code, the fact shows the raw language ID in hex, so 1041 reads "0x411".
    const QString code = NameDump::languageCode(record.platform, record.language);
    if (code.isEmpty())
        return QStringLiteral("0x%1").arg(record.language, 0, 16);
    const QLocale locale(code);
    return withRegion ? locale.nativeLanguageName() + QStringLiteral(", ") + locale.nativeTerritoryName()
                      : locale.nativeLanguageName();
}

// First the English names in row order. The font revision follows Version (ID 5) and the vendor ID
// follows Manufacturer (ID 8), so Names also draws on head and OS/2.
QVector<Fact> nameFacts(const Outputs &outputs)
{
    QVector<Fact> facts;
    const QVector<NameDump::Record> records = NameDump::records(outputs.value(Name));
    for (const NameRow &row : nameRows()) {
        if (const NameDump::Record *record = NameDump::english(records, row.nameId))
            facts.append({row.caption(), record->text, Name, record->line});
        if (row.nameId == 5)
            addFields(facts, {{Head, "fontRevision", OverviewText::Font_revision, Kind::Plain}}, outputs);
        if (row.nameId == 8)
            addFields(facts, {{OS2, "vendor", OverviewText::Vendor_ID, Kind::Plain}}, outputs);
    }
    // Names in other languages follow, captioned with their language, each once: a copy for
    // another platform, or a translation that says what the English says, adds nothing.
    for (const NameDump::Shown &shown : NameDump::oncePerLanguage(records)) {
        const NameDump::Record &record = *shown.record;
        const QString caption = nameCaption(record.nameId);
        // An English record only appears again here as a regional variant, since the first loop
        // has already shown English.
        const bool english = NameDump::languageKey(record) == QLatin1String("en");
        if (caption.isEmpty() || (english && !shown.regional))
            continue;
        const NameDump::Record *inEnglish = NameDump::english(records, record.nameId);
        // A translation that says the same as the English adds nothing.
        if (inEnglish && inEnglish->text == record.text)
            continue;
        facts.append({caption + QStringLiteral(" (") + languageName(record, shown.regional) + QLatin1Char(')'),
                      record.text, Name, record.line});
    }
    return facts;
}

// The bounding box counts only when all four of head's extents are found, and it takes its line
// from xMin.
QVector<Fact> metricFacts(const Outputs &outputs)
{
    QVector<Fact> facts;
    addFields(facts, metricRows(), outputs);
    if (outputs.contains(Head)) {
        // Parsed again here, apart from addFields()'s own cache.
        const QVector<TableDump::Field> fields = TableDump::fields(outputs.value(Head));
        QStringList box;
        for (const char *key : {"xMin", "yMin", "xMax", "yMax"}) {
            if (const TableDump::Field *field = TableDump::find(fields, QString::fromLatin1(key)))
                box << field->value;
        }
        // Position 3 follows unitsPerEm, created and modified; qMin keeps the insert in range when
        // fewer of them were found.
        if (box.size() == 4)
            facts.insert(qMin(3, int(facts.size())),
                         {OverviewText::Bounding_box(), box.join(QStringLiteral(", ")), Head,
                          TableDump::find(fields, QStringLiteral("xMin"))->line});
    }
    return facts;
}

// The size and member facts have no source, so they lead to no line. The member shows from 1:
// member 0 of 3 gives the arguments 1 and 3.
QVector<Fact> fileFacts(const Outputs &outputs, const FileFacts &file)
{
    QVector<Fact> facts;
    if (outputs.contains(Sfnt)) {
        const TableDump::Directory directory = TableDump::directory(outputs.value(Sfnt));
        const QString format = TableDump::outlineFormat(directory);
        if (!format.isEmpty())
            facts.append({OverviewText::Outline_format(), format, Sfnt, directory.versionLine});
    }
    addFields(facts, {{Maxp, "numGlyphs", OverviewText::Glyph_count, Kind::Plain}}, outputs);
    // A size of -1 means the size is not known.
    if (file.size >= 0)
        facts.append({OverviewText::File_size(), OverviewText::Bytes().arg(QLocale().toString(file.size))});
    if (file.member >= 0)
        facts.append({OverviewText::Member(), OverviewText::Member_of().arg(file.member + 1).arg(file.members)});
    return facts;
}

// One fact per directory entry, in the directory's order, captioned with its tag.
QVector<Fact> tableFacts(const Outputs &outputs)
{
    QVector<Fact> facts;
    if (!outputs.contains(Sfnt))
        return facts;
    const TableDump::Directory directory = TableDump::directory(outputs.value(Sfnt));
    for (const TableDump::Table &table : directory.tables)
        facts.append({table.tag, OverviewText::Bytes().arg(QLocale().toString(table.length)), Sfnt, table.line});
    return facts;
}

} // namespace

// Indexed by the Section value, so the array's order must follow the enum.
QString sectionTitle(Section section)
{
    static QString (*const titles[])() = {
        OverviewText::Names, OverviewText::Metrics, OverviewText::Classification, OverviewText::File,
        OverviewText::Tables, OverviewText::Layout, OverviewText::Coverage, OverviewText::Variations};
    return titles[section]();
}

// A finished run marks every section that lists it as needing a rebuild.
QVector<Source> sourcesOf(Section section)
{
    switch (section) {
    case Names: return {Name, Head, OS2};
    case Metrics: return {Head, Hhea, OS2, Post};
    case Classification: return {OS2};
    case File: return {Sfnt, Maxp};
    case Tables: return {Sfnt};
    case Layout: return {Gsub, Gpos, GsubNames};
    case Coverage: return {CmapFormats, CmapMappings};
    case Variations: return {Fvar, Name};
    case SectionCount: break;
    }
    return {};
}

// Coverage is worked out here without a sample; the window keeps its own counted copy.
QVector<Fact> facts(Section section, const Outputs &outputs, const FileFacts &file)
{
    switch (section) {
    case Names: return nameFacts(outputs);
    case Metrics: return metricFacts(outputs);
    case Classification: {
        QVector<Fact> list;
        addFields(list, classificationRows(), outputs);
        return list;
    }
    case File: return fileFacts(outputs, file);
    case Tables: return tableFacts(outputs);
    case Layout: return layoutFacts(outputs);
    case Variations: return variationFacts(outputs);
    case Coverage: return coverageFacts(outputs);
    case SectionCount: break;
    }
    return {};
}

// Newlines become "<br>" in Markdown or " / " in plain text, so each fact stays on one line. Each
// level of depth indents two spaces, and plain text adds two more under the title, so depth 1
// gives four.
QString asText(const QVector<QPair<QString, QVector<Fact>>> &sections, bool markdown)
{
    QString text;
    for (const auto &[title, facts] : sections) {
        text += markdown ? QStringLiteral("## ") + title + QStringLiteral("\n\n") : title + QLatin1Char('\n');
        for (const Fact &fact : facts) {
            QString value = fact.value;
            value.replace(QLatin1Char('\n'), markdown ? QStringLiteral("<br>") : QStringLiteral(" / "));
            if (markdown)
                text += QString(fact.depth * 2, QLatin1Char(' ')) + QStringLiteral("- **") + fact.caption
                        + QStringLiteral("**: ") + value + QLatin1Char('\n');
            else
                text += QString(2 + fact.depth * 2, QLatin1Char(' ')) + fact.caption + QStringLiteral(": ") + value
                        + QLatin1Char('\n');
        }
        // A blank line ends each section.
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace OverviewFacts
