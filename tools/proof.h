#pragma once
#include "tools/commandline.h"

#include <QString>
#include <QVector>

// One proof button of the "Proof" page.
struct ProofRow {
    const char *button;
    const char *caption;
    const char *tool;
    const char *arguments; // ends with one space: the font path follows
    const char *prefix;    // the suggested file name starts with it
    const char *extension;
    bool convertible;      // a PostScript proof that may be turned into a PDF
};

namespace Proof {
// The four proof buttons.
const QVector<ProofRow> &rows();
// The command line of a proof for `target`.
QString command(const ProofRow &row, const FontTarget &target);
// The suggested file name: prefix, the member's name or the window's title, extension.
QString suggestedName(const ProofRow &row, const FontTarget &target);
} // namespace Proof

// spot writes some warnings into the PostScript itself, as lines such as
// "# [WARNING]: proof and feature file format dumps not yet supported …", which stop viewers
// and Ghostscript. This turns every line that starts with "#" into a PostScript comment ("%#…")
// and leaves every other byte as it was. Fed the output in chunks, as it arrives.
class WarningComments
{
public:
    QByteArray feed(const QByteArray &chunk);

private:
    bool m_atLineStart = true;
};
