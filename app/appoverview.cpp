// What App does for the Overview and for windows that lead to a line of a report.
#include "app/app.h"

#include "fontwindow/reports.h"
#include "fontwindow/window1.h"
#include "output/windowres.h"
#include "overview/overviewwindow.h"
#include "tools/afdko.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>

// Forwards every argument unchanged to WindowRes::showAt.
WindowRes *App::showReportAt(const QString &title, const QString &text, const ReportCommand &command,
                             const FontTarget &target, int line, int column, int length)
{
    return WindowRes::showAt(title, text, command, target, line, column, length);
}

void App::openOverview(Window1 *window)
{
    // Does nothing for no window or a window whose font file is missing.
    if (!window || window->IsNotFontExists())
        return;
    const FontTarget target = window->target();
    OverviewFacts::FileFacts file;
    file.size = QFileInfo(target.path).size();
    // Member index and count are filled only for a collection member, from the window's member
    // popup: the chosen entry and the number of entries.
    if (target.isMember) {
        file.member = window->memberPopup()->currentIndex();
        file.members = window->memberPopup()->count();
    }
    QVector<OverviewWindow::Report> checks;
    // Each report of the target becomes a check with its full command line, built in the same way
    // as for findInAllReports.
    for (const auto &[title, command] : Reports::everyReport(target))
        checks.append({title, AFDKO::withExecutable(commandLine(command.tool, command.arguments, target)), command});
    auto *overview = new OverviewWindow(target, file, checks);
    connect(overview, &OverviewWindow::reportRequested, this,
            [this](const QString &title, const QString &text, const ReportCommand &command, const FontTarget &at,
                   int line, int length) { showReportAt(title, text, command, at, line, 0, length); });
    connect(overview, &OverviewWindow::glyphsRequested, this,
            [this, overview](const FontTarget &at) { showGlyphs(at, overview); });
    overview->showCentred(window);
    noteFront(overview);
}
