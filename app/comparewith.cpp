#include "app/comparewith.h"

#include "ui/recentfiles.h"
#include "base/general.h"
#include "base/texts.h"
#include "output/comparewindow.h"
#include "output/windowres.h"
#include "tools/afdko.h"
#include "tools/runner.h"
#include "ui/windoworder.h"
#include "ui/windowruns.h"

#include <QFileInfo>

namespace CompareWith {
namespace {

// The other font the user picks; false if cancelled or not a font.
bool chooseFile(FontTarget &other)
{
    const QStringList files = General::ShowOpenPanel(RecentFiles::openFolder());
    if (files.isEmpty())
        return false;
    const QFileInfo info(files.first());
    if (!info.isFile() || !AFDKO::isFontFileName(info.fileName())) {
        General::ShowAlertOK(Localized::There_is_no_font_file(), info.fileName());
        return false;
    }
    other.path = info.absoluteFilePath();
    other.title = info.completeBaseName();
    return true;
}

// In a collection, the member the user picks from `directory`; false if cancelled. A file
// without a directory counts as a whole, as its font window would show it. In the collection
// of `shown`, the member after it is offered first: comparing a member with itself shows
// nothing.
bool chooseMember(FontTarget &other, const AFDKO::Directory &directory, const FontTarget &shown)
{
    QStringList names;
    for (const AFDKO::Member &member : directory.members())
        names << member.name;
    if (names.isEmpty())
        return true;
    int current = 0;
    if (shown.isMember && QFileInfo(shown.path) == QFileInfo(other.path)) {
        for (int i = 0; i < directory.members().size(); ++i) {
            if (directory.members().at(i).offset == shown.member.offset)
                current = (i + 1) % int(names.size());
        }
    }
    const int chosen = General::dialogs().chooseItem(Localized::Which_member(), names, current);
    if (chosen < 0)
        return false;
    other.isMember = true;
    other.member = directory.members().at(chosen);
    return true;
}

// Runs the window's report on `other` in the window's runs; the comparison opens at its end.
void compareWith(WindowRes *window, const FontTarget &other)
{
    const ReportCommand command = window->reportCommand();
    const QString line = AFDKO::withExecutable(commandLine(command.tool, command.arguments, other));
    window->runs()->start(line, [window, command, other](Runner &runner) {
        AFDKO::RunDetails details;
        const QString output = AFDKO::resultOf(runner, &details);
        // A failed run has been alerted; its empty text is no report to compare with.
        if (details.cancelled || details.errorCode != 0)
            return;
        auto *compare = new CompareWindow(window->text(), output, window->reportTarget().name(),
                                          other.name(), command.prefix);
        compare->setFontFiles({window->reportTarget().path, other.path});
        compare->showCentred(window);
        WindowOrder::instance()->noteFront(compare);
    });
}

// Reads a collection's directory in the window's runs, then asks for the member.
void readMembers(WindowRes *window, const FontTarget &other)
{
    const QStringList commands = AFDKO::directoryCommands(other.path);
    window->runs()->start(commands.at(0), [window, other, commands](Runner &header) {
        if (header.wasCancelled())
            return;
        if (header.exitStatus() != 0) {
            compareWith(window, other);
            return;
        }
        const QString listing = QString::fromUtf8(header.takeStandardOutput());
        window->runs()->start(commands.at(1), [window, other, listing](Runner &names) {
            if (names.wasCancelled())
                return;
            FontTarget chosen = other;
            if (chooseMember(chosen, AFDKO::directoryFrom(0, listing, names.exitStatus(),
                                                           QString::fromUtf8(names.takeStandardOutput())),
                             window->reportTarget()))
                compareWith(window, chosen);
        });
    });
}

} // namespace

void start(WindowRes *window)
{
    if (!window || !window->hasReport() || window->isBusy())
        return;
    FontTarget other;
    if (!chooseFile(other))
        return;
    if (AFDKO::isCollectionName(other.path))
        readMembers(window, other);
    else
        compareWith(window, other);
}

} // namespace CompareWith
