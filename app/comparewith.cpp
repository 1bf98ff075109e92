#include "app/comparewith.h"

#include "app/app.h"
#include "app/recentfiles.h"
#include "base/general.h"
#include "base/texts.h"
#include "output/comparewindow.h"
#include "output/windowres.h"
#include "tools/afdko.h"

#include <QFileInfo>

namespace CompareWith {
namespace {

// The other side: a font the user picks and, in a collection, the member; false if cancelled.
// In the collection of `shown`, the member after it is offered first: comparing a member with
// itself shows nothing.
bool chooseOther(FontTarget &other, const FontTarget &shown)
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
    if (!AFDKO::isCollectionName(info.fileName()))
        return true;
    const AFDKO::Directory directory = AFDKO::MakeDictionaryTCC(other.path);
    QStringList names;
    for (const AFDKO::Member &member : directory.members())
        names << member.name;
    if (names.isEmpty())
        return true; // no directory: the file as a whole, as its font window would show it
    int current = 0;
    if (shown.isMember && QFileInfo(shown.path) == info) {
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

} // namespace

void start(WindowRes *window)
{
    if (!window || !window->hasReport())
        return;
    const ReportCommand command = window->reportCommand();
    FontTarget other;
    if (!chooseOther(other, window->reportTarget()))
        return;
    AFDKO::RunDetails details;
    const QString output = AFDKO::Run(commandLine(command.tool, command.arguments, other), &details);
    if (details.cancelled)
        return;
    auto *compare = new CompareWindow(window->text(), output, window->reportTarget().name(),
                                      other.name(), command.prefix);
    compare->showCentred(window);
    App::instance()->noteFront(compare);
}

} // namespace CompareWith
