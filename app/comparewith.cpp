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

// Asks for the other font; `chosen` gets it, unless the user cancelled or picked no font.
void chooseFile(const std::function<void(const FontTarget &)> &chosen)
{
    General::ShowOpenPanel(RecentFiles::openFolder(), [chosen](const QStringList &files) {
        if (files.isEmpty())
            return;
        const QFileInfo info(files.first());
        if (!info.isFile() || !AFDKO::isFontFileName(info.fileName())) {
            General::ShowAlertOK(Localized::There_is_no_font_file(), info.fileName());
            return;
        }
        FontTarget other;
        other.path = info.absoluteFilePath();
        other.title = info.completeBaseName();
        chosen(other);
    });
}

// In a collection, asks for the member of `directory`; `chosen` gets `other` made that member,
// unless the user cancelled. A file without a directory counts as a whole, as its font window
// would show it. In the collection of `shown`, the member after it is offered first: comparing
// a member with itself shows nothing.
void chooseMember(const FontTarget &other, const AFDKO::Directory &directory, const FontTarget &shown,
                  const std::function<void(const FontTarget &)> &chosen)
{
    QStringList names;
    for (const AFDKO::Member &member : directory.members())
        names << member.name;
    if (names.isEmpty()) {
        chosen(other);
        return;
    }
    int current = 0;
    if (shown.isMember && QFileInfo(shown.path) == QFileInfo(other.path)) {
        for (int i = 0; i < directory.members().size(); ++i) {
            if (directory.members().at(i).offset == shown.member.offset)
                current = (i + 1) % int(names.size());
        }
    }
    const QVector<AFDKO::Member> members = directory.members();
    General::dialogs().chooseItem(Localized::Which_member(), names, current, [=](int index) {
        if (index < 0)
            return;
        FontTarget member = other;
        member.isMember = true;
        member.member = members.at(index);
        chosen(member);
    });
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
            const AFDKO::Directory directory = AFDKO::directoryFrom(
                0, listing, names.exitStatus(), QString::fromUtf8(names.takeStandardOutput()));
            QPointer<WindowRes> asker(window);
            chooseMember(other, directory, window->reportTarget(), [asker](const FontTarget &member) {
                if (asker)
                    compareWith(asker, member);
            });
        });
    });
}

} // namespace

void start(WindowRes *window)
{
    if (!window || !window->hasReport() || window->isBusy())
        return;
    QPointer<WindowRes> asker(window);
    chooseFile([asker](const FontTarget &other) {
        if (!asker)
            return;
        if (AFDKO::isCollectionName(other.path))
            readMembers(asker, other);
        else
            compareWith(asker, other);
    });
}

} // namespace CompareWith
