#pragma once
#include "tools/afdko.h"

#include <QString>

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

// What a result window shows, so that the same report can be run on another font: the tool,
// its arguments (ending in one space) and the title's prefix ("[head] ").
struct ReportCommand {
    QString tool;
    QString arguments;
    QString prefix;
};
