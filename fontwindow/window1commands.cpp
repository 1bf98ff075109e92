// What the font window's buttons and Report items run: reports (on one member or on all),
// proofs, the cmap browser and the search through every report.
#include "fontwindow/window1.h"

#include "app/app.h"
#include "base/general.h"
#include "fontwindow/proofnotice.h"
#include "fontwindow/reports.h"
#include "output/cmaplist.h"
#include "output/findallwindow.h"
#include "output/windowres.h"
#include "tools/afdko.h"
#include "tools/regexutil.h"

#include <QCheckBox>
#include <QComboBox>

void Window1::openCmap()
{
    if (IsNotFontExists())
        return;
    CmapListWindow::openFor(this);
}

void Window1::runReport(const ReportRow &row)
{
    if (IsNotFontExists())
        return;
    const FontTarget target = this->target();
    if (m_allMembers && target.isMember) {
        bool cancelled = false;
        QString text = Reports::onEveryMember(row, target, members(), &cancelled);
        if (cancelled)
            return;
        WindowRes *window = App::instance()->MakeResWindow(std::move(text), Reports::everyMemberTitle(row, target));
        window->setReport(ReportCommand(), target); // no command to compare, but its font to keep
        return;
    }
    AFDKO::RunDetails details;
    QString output = AFDKO::Run(Reports::command(row, target), &details);
    if (details.cancelled)
        return;
    WindowRes *window = App::instance()->MakeResWindow(std::move(output), Reports::title(row, target), details.errorOutput);
    window->setReport(Reports::commandOf(row), target);
}

QVector<AFDKO::Member> Window1::members() const
{
    QVector<AFDKO::Member> list;
    for (int i = 0; i < m_popup->count(); ++i) {
        const QStringList tag = m_popup->itemData(i).toStringList();
        list.append({tag.value(0), m_popup->itemText(i), tag.value(1).toInt()});
    }
    return list;
}

void Window1::findInAllReports()
{
    if (IsNotFontExists())
        return;
    QString text;
    bool pattern = false;
    if (!General::dialogs().askSearch(text, pattern))
        return;
    // An invalid pattern is said once, here, and searches nothing.
    if (pattern && !RegExUtil::compile(text, false).isValid())
        return;
    const FontTarget target = this->target();
    QVector<FindAllWindow::Report> reports;
    for (const auto &[title, command] : Reports::everyReport(target))
        reports.append({title, AFDKO::withExecutable(commandLine(command.tool, command.arguments, target)),
                        command, target});
    auto *window = new FindAllWindow(text, pattern, reports, target.name());
    window->showCentred(this);
    App::instance()->noteFront(window);
}

void Window1::runProof(const ProofRow &row)
{
    if (IsNotFontExists())
        return;
    FontTarget target = this->target();
    if (!row.convertible)
        target.isMember = false; // the all-glyph proof works on whole files
    const QStringList written = AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target),
                                                row.convertible && m_toPdf->isChecked(), m_fontFile);
    // The PDF, when there is one, is what the user wants to look at.
    m_notice->showSaved(written.isEmpty() ? QString() : written.last());
}
