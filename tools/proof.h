#pragma once
#include "tools/afdko.h"

#include <QString>
#include <QVector>

// What a command aims at: a whole font file, or one member of a collection.
struct FontTarget {
    QString path;          // the font file
    QString title;         // the font window's title: the file name without its suffix
    bool isMember = false; // a collection member is chosen in the window
    AFDKO::Member member;  // that member, when isMember

    // The name that titles results: the member's name, or the window's title.
    QString name() const { return isMember ? member.name : title; }
};

// A tool command line for `target`: "spot -o<offset> …" for a member with spot,
// "tx … -i <index> " for a member with tx, else the tool, its arguments and the file.
QString commandLine(const QString &tool, const QString &arguments, const FontTarget &target);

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
