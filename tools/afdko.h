#pragma once
#include <QHash>
#include <QString>
#include <QVector>

class ProofJob;
class QObject;
class Runner;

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

// The alert of a command that ended with a non-zero status: "Error" / "Error Code: N", then
// `step` (which part of a longer job failed) and the last lines the tool wrote on standard error.
void alertExitStatus(int status, const QString &errorOutput = QString(),
                     const QString &step = QString());
// The last few lines of a tool's standard error, as the user is shown them.
QString lastErrorLines(const QString &errorOutput, int count = 4);

// What a run said besides its output.
struct RunDetails {
    QString errorOutput;    // what the tool wrote on standard error
    bool cancelled = false; // the user cancelled: nothing was shown
    int errorCode = 0;      // the tool's exit status (alerted when not 0)
};

// Runs a tool command line. On a non-zero exit status alerts "Error" / "Error Code: N"
// and returns the empty text; otherwise returns all the tool printed on standard output.
// A run the user cancelled returns the empty text without an alert.
QString Run(const QString &command, RunDetails *details = nullptr);
// What Run gives for a run that has ended: the same alert, the same text and details.
QString resultOf(Runner &runner, RunDetails *details = nullptr);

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
    QHash<QString, int> m_places; // offset -> its place in m_members
};

// The collection directory of a .ttc file, from two spot runs; empty when anything fails.
// It waits for them: windows run directoryCommands and read directoryFrom instead.
Directory MakeDictionaryTCC(const QString &fontPath);
// The two runs behind a collection's directory: its header listing and its name dump.
QStringList directoryCommands(const QString &fontPath);
// The directory from those two runs' statuses and outputs; empty when either failed.
Directory directoryFrom(int headerStatus, const QString &header, int namesStatus, const QString &names);
// The parsing behind it, for recorded tool output: the header listing and the name dumps.
// An offset that is not hexadecimal digits is left out (the listings then disagree).
QStringList parseOffsets(const QString &headerListing);
QStringList parseNames(const QString &nameDump);
Directory pairMembers(const QStringList &offsets, const QStringList &names);

// Asks where to save, runs `command` with its output into that file and, when `toPdf` is set
// and the chosen name ends in ".ps", converts it to a PDF beside it. Refuses to write over
// `fontPath`. Returns the files written whole (none after a cancel or a failure). It waits:
// windows use startProof.
QStringList SaveFile(const QString &command, const QString &suggestedName, bool toPdf,
                     const QString &fontPath = QString());
// The same without waiting: asks where to save and returns; once the user has chosen, `ready`
// gets the job (owned by `parent`) for the caller to start. Nothing is made when the user
// cancelled, the destination was refused, or `parent` has gone meanwhile.
void prepareProof(const QString &command, const QString &suggestedName, bool toPdf, const QString &fontPath,
                  QObject *parent, const std::function<void(ProofJob *)> &ready);
// The PDF path for a chosen PostScript path, or an empty text when it must not be converted.
QString pdfPathFor(const QString &psPath);

// Font files are told by their suffix, in any letter case: ".otf", ".ttf" or ".ttc".
bool isFontFileName(const QString &name);
// A collection: ".ttc", in any letter case.
bool isCollectionName(const QString &name);
// A pipe, a device or a socket would hang or feed the tools endless bytes: such a file gets the
// alert "Not a regular file." with its name, and true. A regular file (or a link to one) or a
// missing one gives false, silently.
bool refuseIrregularFile(const QString &path);

} // namespace AFDKO
