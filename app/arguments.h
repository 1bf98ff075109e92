#pragma once
#include <QString>
#include <QStringList>

// The command line: fontlens [options] [FONT…]. Decided before any window or running copy is
// involved, so that --help and --version work without a display.
namespace Arguments {

struct Result {
    bool run = true;     // false: print `text` and end with `exitStatus`
    int exitStatus = 0;  // 0 for --help and --version, 2 for a usage error
    QString text;        // what to print: to standard output at status 0, else to standard error
    QStringList files;   // the files to open, as given
};

// Parses `arguments` (the program's name first). "--" ends the options; the window system's
// own options (-platform, -display, -style …) pass through.
Result parse(const QStringList &arguments);

// How many of the `arguments` (the program's name first) belong to the window system: those
// before "--". What follows "--" is the user's files, never options for Qt (a folder's
// "-platformpluginpath" file must load nothing).
int windowSystemCount(const QStringList &arguments);

} // namespace Arguments
