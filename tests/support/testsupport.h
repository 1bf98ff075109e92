#pragma once
// Shared by the tests: dialogs that answer themselves and record what they showed, and a
// resources folder of fake tools.
#include "base/general.h"
#include "tools/commandline.h"

#include <QStringList>
#include <QTemporaryDir>

// Records every alert as "message|explanation|button" and answers save and open panels, and
// every question, at once from queues.
class RecordingDialogs : public Dialogs
{
public:
    RecordingDialogs();
    ~RecordingDialogs() override;

    void alert(const QString &message, const QString &explanation, const QString &button,
               const std::function<void()> &closed = {}) override;
    void message(const QString &text) override;
    void savePanel(const QString &suggestedName, const Answer<const QString &> &chosen) override;
    void openPanel(const QString &folder, const Answer<const QStringList &> &chosen) override;
    void about(const QString &title, const QString &text) override { abouts << title + QLatin1Char('|') + text; }
    void quit() override { ++quits; }
    void askSearch(const QString &text, bool pattern,
                   const std::function<void(const QString &, bool)> &answer) override;
    void chooseItem(const QString &question, const QStringList &items, int current,
                    const Answer<int> &chosen) override;
    void confirm(const QString &question, const QString &explanation, const QString &button,
                 const Answer<bool> &answer) override;

    QStringList alerts;
    std::function<void()> onAlert; // called as each alert comes, before it is answered
    QStringList messages;
    QStringList abouts;
    QStringList suggestedNames;
    QStringList answers; // paths the save panel returns in turn; empty: cancel
    QList<QPair<QString, bool>> searches;
    QList<int> choices;      // answers to chooseItem in turn; none left: cancel
    QList<int> offered;      // the item each chooseItem offered first
    QStringList questions;   // what chooseItem asked, with its items after a "|" // answers to the search question: text and pattern
    QStringList openFolders; // the folders open panels started in
    QList<QStringList> openAnswers; // what open panels return in turn; none left: cancel
    int quits = 0;
    QStringList confirmations;  // what confirm asked: question|explanation|button
    QList<bool> confirmAnswers; // its answers in turn; none left: cancel
};

// A temporary resources folder whose spot and tx are shell scripts of the test's choosing.
class FakeTools
{
public:
    FakeTools();
    ~FakeTools();
    // Writes an executable script `name` with `body` after "#!/bin/sh".
    void write(const QString &name, const QString &body);
    QString path() const { return m_dir.path(); }
    // A file path inside the folder.
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Scripts that print their arguments one per line into args.txt and print `output`.
    void recordArguments(const QString &tool, const QString &output = QString(), int status = 0);
    QStringList recordedArguments() const;
    // As recordArguments for spot, on a collection of two members, "Sample Sans" at 0x14 and
    // "Sample Sans Mono" at 0x160: spot answers the two listings a font window reads to list
    // them (its header, and the name dump of a whole ".ttc" file) and records every other run.
    void recordArgumentsOnCollection(const QString &output = QString(), int status = 0);
    // A `tool` that prints `text` as it is and exits with `status`.
    void writePrinting(const QString &tool, const QString &text, int status = 0);
    // A `tool` that prints `text`, then hangs until it is killed; with `pidFile`, it first adds
    // its process id to that file.
    void writeHanging(const QString &tool, const QString &pidFile = QString(),
                      const QString &text = QString());
    // As writeHanging, but the tool ignores SIGTERM, SIGHUP and SIGINT: only SIGKILL ends it.
    void writeStubborn(const QString &tool, const QString &pidFile);
    // A spot that knows two kinds of collection: any ".ttc" whose name starts with "ab" holds
    // "Alpha Sans" at 0xc and "Beta Sans" at 0xa0f, any other "Gamma Serif" alone at 0x1b2.
    // Every other run prints "report".
    void writeCollectionSpot();

private:
    QTemporaryDir m_dir;
};

// Points the program at the real tools for its lifetime; `found` tells whether they are there.
struct RealTools {
    RealTools();
    ~RealTools();
    bool found = false;
};

// Lets the event loop run until no tool run is going any more and what their ends started has
// run (windows start runs and return); false if runs still go after `timeoutMs`.
bool waitForRuns(int timeoutMs = 60000);

// The folder that stands for the user's configuration folder in every test (the program's
// settings land there, never in the real one).
QString configFolder();

// The resources folder of the real tools (links to Debian's afdko-bin).
QString realToolsFolder();
// A font file from Debian's font packages.
QString dejaVuSans();
QString cantarell();
QString wqyMicroHei();
QString notoSansCjk();
QString inter();
// A file `name` in `dir` that only looks like a font (fake tools never read it); its path.
QString fakeFont(const QTemporaryDir &dir, const QString &name);
// A recorded tool output in tests/data.
QString testData(const QString &name);

// The real font `font` as a font window targets it: the whole file, or its member `member`
// (counted from 0) when member >= 0. A member that the real tools do not list leaves isMember
// false.
FontTarget realTarget(const QString &font, int member);
