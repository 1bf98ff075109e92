#pragma once
#include <QString>
#include <QVector>

// The two AFDKO tools, `spot` and `tx`: where they are and how a command line runs them.
// A command line starts with "spot " or "tx "; that word becomes the executable's path.
namespace AFDKO {

// The folder that holds the tools: FONTLENS_RESOURCES if set, else resources/ beside the program.
QString resourcesFolder();
// Points the program at another resources folder (an empty text restores the default).
void setResourcesFolder(const QString &folder);

// Finds spot and tx, following links. A missing one shows the quit alert; false then.
bool Get();
// The resolved executables, empty until Get found them.
QString spotBin();
QString txBin();

// Puts the executable's shell path in place of a leading "spot " or "tx ".
QString withExecutable(const QString &command);

// The alert of a command that ended with a non-zero status: "Error" / "Error Code: N".
void alertExitStatus(int status);

// Runs a tool command line. On a non-zero exit status alerts "Error" / "Error Code: N"
// and returns the empty text; otherwise returns all the tool printed on standard output.
QString Run(const QString &command);

// One member font of a collection: its offset as spot writes it ("0x…"), its full name and
// its place in the collection (counted from 0), which is how tx selects a member.
struct Member {
    QString offset;
    QString name;
    int index = 0;
};

// Members in collection order; a repeated offset keeps its first place and takes the later name.
class Directory
{
public:
    void insert(const Member &member);
    bool isEmpty() const { return m_members.isEmpty(); }
    int count() const { return m_members.size(); }
    const QVector<Member> &members() const { return m_members; }

private:
    QVector<Member> m_members;
};

// The collection directory of a .ttc file, from two spot runs; empty when anything fails.
Directory MakeDictionaryTCC(const QString &fontPath);
// The parsing behind it, for recorded tool output: the header listing and the name dumps.
QStringList parseOffsets(const QString &headerListing);
QStringList parseNames(const QString &nameDump);
Directory pairMembers(const QStringList &offsets, const QStringList &names);

// Asks where to save, runs `command` with its output into that file and, when `toPdf` is set
// and the chosen name ends in ".ps", converts it to a PDF beside it.
void SaveFile(const QString &command, const QString &suggestedName, bool toPdf);
// The PDF path for a chosen PostScript path, or an empty text when it must not be converted.
QString pdfPathFor(const QString &psPath);

// Font files are told by their suffix, in any letter case: ".otf", ".ttf" or ".ttc".
bool isFontFileName(const QString &name);
// A collection: ".ttc", in any letter case.
bool isCollectionName(const QString &name);

} // namespace AFDKO
