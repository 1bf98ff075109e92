#pragma once
#include <QString>
#include <QStringList>

// The fonts opened last, newest first, kept in the program's settings (the only thing it
// stores between runs). Every call reads or writes the settings afresh, so that several
// windows and a second start see the same list.
class RecentFiles
{
public:
    static constexpr int kLimit = 10;

    // Every remembered file, newest first, whether or not it still exists; at most kLimit. A
    // name that is no valid text is kept as a "file:" URL of its bytes.
    QStringList files() const;
    // The remembered files that exist now, newest first, as paths to open (a stand-in for a
    // name that is no valid text): what the Open Recent menu lists.
    QStringList existing() const;
    // Puts `path` (made absolute; a stand-in's original name) first, drops an older entry of
    // the same file and keeps kLimit.
    void add(const QString &path);
    // Forgets every entry.
    void clear();

    // Where Open… starts: the folder of the newest remembered file whose folder still exists,
    // else `fontsFolder` if it exists, else `home`.
    static QString startFolder(const QStringList &recent, const QString &fontsFolder,
                               const QString &home);
    // Where an open panel starts now: startFolder() over the remembered files, the user's
    // fonts folder and home.
    static QString openFolder();
    // The menu texts for `paths`: the file name, followed by its folder where two entries
    // share a name. "&" is doubled so that it shows instead of marking a mnemonic.
    static QStringList menuTexts(const QStringList &paths);
    // The same for entries of `names` whose files lie in `folders`; a long name is shortened in
    // its middle, a long folder at its start, so that an entry never runs across the screen.
    static QStringList menuTexts(const QStringList &names, const QStringList &folders);
};
