/*
 * Holds the fixed table of proof buttons and builds each button's command and file name;
 * WarningComments filters spot's PostScript output as it streams in.
 */
#include "tools/proof.h"

namespace Proof {

const QVector<ProofRow> &rows()
{
    static const QVector<ProofRow> table = {
        {"PushButton8", "GSUB", "spot", "-t GSUB=8 ", "[GSUB] ", ".ps", true},
        {"PushButton21", "GPOS", "spot", "-t GPOS=8 ", "[GPOS] ", ".ps", true},
        {"PushButton22", "VORG", "spot", "-t VORG=8 ", "[VORG] ", ".ps", true},
        {"PushButtonProofAllGlyphs", "All Glyphs", "tx", "-pdf -1 ", "[All Glyphs] ", ".pdf", false},
    };
    return table;
}

QString command(const ProofRow &row, const FontTarget &target)
{
    return commandLine(QString::fromLatin1(row.tool), QString::fromLatin1(row.arguments), target);
}

QString suggestedName(const ProofRow &row, const FontTarget &target)
{
    // For the GSUB row: "[GSUB] " + name + ".ps".
    return QString::fromLatin1(row.prefix) + target.name() + QString::fromLatin1(row.extension);
}

} // namespace Proof

QByteArray WarningComments::feed(const QByteArray &chunk)
{
    QByteArray out;
    out.reserve(chunk.size() + 16);
    for (const char c : chunk) {
        // m_atLineStart persists between calls, so a '#' that opens a chunk right after one ending
        // in a newline is still caught; '\r' also counts as a line end.
        if (m_atLineStart && c == '#')
            out += '%';
        out += c;
        m_atLineStart = c == '\n' || c == '\r';
    }
    return out;
}
