#pragma once
#include <QString>
#include <QVector>

// One report run on every member of a collection, as one text.
namespace MemberSections {

// What one member's run gave.
struct Part {
    QString name;        // the member's full name
    int status = 0;      // the tool's exit status
    QString output;      // its standard output
    QString errorOutput; // its standard error
};

// A section per member, in the order given, headed by the member's name. A member whose
// report is the same as an earlier one's (but for the lines that only say where the member's
// table sits in the file) says so instead of repeating it; a failed run shows
// its exit status and the tool's last words.
QString join(const QVector<Part> &parts);

} // namespace MemberSections
