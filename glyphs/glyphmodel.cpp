/*
 * Holds the ID-sorted glyphs, the character map, and m_rows, the positions of the glyphs on view,
 * so row r shows m_glyphs[m_rows[r]]. setGlyphs resets the rows to every position and setRows
 * replaces them with a filter result, both through a model reset. setCharMap only signals changed
 * data, because the rows stay the same. data answers the roles the cells and screen readers use,
 * and characters and names build clipboard text from rows sorted first.
 */
#include "glyphs/glyphmodel.h"

#include "base/texts.h"

#include <algorithm>
#include <numeric>

GlyphModel::GlyphModel(QObject *parent) : QAbstractListModel(parent)
{
}

void GlyphModel::setGlyphs(QVector<GlyphMetrics> glyphs)
{
    beginResetModel();
    m_glyphs = std::move(glyphs);
    // iota fills the rows with 0 through n-1, so three glyphs give {0, 1, 2} and every glyph is
    // shown.
    m_rows.resize(m_glyphs.size());
    std::iota(m_rows.begin(), m_rows.end(), 0);
    endResetModel();
}

void GlyphModel::setCharMap(CharMap map)
{
    m_map = std::move(map);
    // Code points feed several roles of every row, so the whole range is signalled. With no rows
    // it is skipped, since index(-1) would be invalid.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

void GlyphModel::setRows(QVector<int> positions)
{
    beginResetModel();
    // The positions must ascend and index m_glyphs, because glyphAt reads them directly and
    // rowOfGlyph searches them by halving.
    m_rows = std::move(positions);
    endResetModel();
}

int GlyphModel::rowOfGlyph(int id) const
{
    // Rows keep ID order, so the row is found by halving.
    const auto it = std::lower_bound(m_rows.cbegin(), m_rows.cend(), id,
                                     [this](int position, int wanted) { return m_glyphs.at(position).id < wanted; });
    // For example, with rows {0, 4, 9} showing IDs 0, 10 and 30, ID 10 gives row 1 and ID 20 gives
    // -1.
    return it != m_rows.cend() && m_glyphs.at(*it).id == id ? int(it - m_rows.cbegin()) : -1;
}

QString GlyphModel::codePointsText(int glyphId) const
{
    QStringList texts;
    for (char32_t c : m_map.codePointsOf(glyphId))
        texts.append(codePointText(c));
    return texts.join(QLatin1Char(' '));
}

QString GlyphModel::accessibleText(int row) const
{
    const GlyphMetrics &g = glyphAt(row);
    // The text is the glyph number and the name, then each code point, all joined by commas.
    QStringList parts{Localized::Glyph_accessible().arg(g.id), g.displayName()};
    const QString codes = codePointsText(g.id);
    if (!codes.isEmpty())
        parts.append(codes.split(QLatin1Char(' ')).join(QStringLiteral(", ")));
    return parts.join(QStringLiteral(", "));
}

QString GlyphModel::characters(QVector<int> rows) const
{
    // The rows come by value, so sorting them leaves the caller's vector as it was.
    std::sort(rows.begin(), rows.end());
    QString text;
    for (int row : rows) {
        bool found = false;
        // A glyph with no code point adds no character.
        const char32_t c = m_map.firstCodePointOf(glyphAt(row).id, &found);
        if (found)
            text += QString::fromUcs4(&c, 1);
    }
    return text;
}

QString GlyphModel::names(QVector<int> rows) const
{
    std::sort(rows.begin(), rows.end());
    QStringList list;
    for (int row : rows)
        list.append(glyphAt(row).displayName());
    return list.join(QLatin1Char(' '));
}

int GlyphModel::rowCount(const QModelIndex &parent) const
{
    // As a flat list, only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GlyphModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end return an empty QVariant, as a stale index after a reset could ask for
    // one.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const GlyphMetrics &g = glyphAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return g.displayName();
    case GlyphIdRole:
        return g.id;
    case CodePointsRole:
        return codePointsText(g.id);
    case AdvanceRole:
        return g.advance;
    case InkMiddleRole:
        // The ink's middle across: left 50 and right 550 give 300.
        return (g.left + g.right) / 2.0;
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return accessibleText(index.row());
    default:
        return QVariant();
    }
}
