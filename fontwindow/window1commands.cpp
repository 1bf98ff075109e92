// What the font window's buttons and Report items run: reports (on one member or on all),
// proofs, the cmap browser and the search through every report. Every run is the window's own:
// a click starts it and returns, and its result opens when it ends.
#include "fontwindow/window1.h"

#include "base/general.h"
#include "fontwindow/proofnotice.h"
#include "fontwindow/reports.h"
#include "output/cmaplist.h"
#include "output/findallwindow.h"
#include "output/reportstream.h"
#include "output/windowres.h"
#include "tools/afdko.h"
#include "tools/membersections.h"
#include "tools/proofjob.h"
#include "tools/runner.h"
#include "ui/windoworder.h"
#include "ui/windowruns.h"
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
    if (IsNotFontExists() || isBusy())
        return;
    const FontTarget target = this->target();
    if (m_allMembers && target.isMember) {
        runOnEveryMember(row, target);
        return;
    }
    // The report shows as it comes: its window opens at the tool's first output.
    Runner *runner = runs()->start(AFDKO::withExecutable(Reports::command(row, target)), [](Runner &ended) {
        if (auto *follower = ended.findChild<ReportStream *>(QString(), Qt::FindDirectChildrenOnly))
            follower->finish(ended);
    });
    new ReportStream(*runner, Reports::title(row, target), [&row, target](WindowRes *window) {
        window->setReport(Reports::commandOf(row), target);
    });
}

// Two members at a time; the sections stay in collection order whatever order the runs end in.
void Window1::runOnEveryMember(const ReportRow &row, const FontTarget &target)
{
    const QVector<AFDKO::Member> list = members();
    auto parts = std::make_shared<QVector<MemberSections::Part>>(list.size());
    for (int i = 0; i < list.size(); ++i)
        (*parts)[i].name = list.at(i).name;
    const QString title = Reports::everyMemberTitle(row, target);
    runs()->startBatch(
        Reports::everyMemberCommands(row, target, list), 2, title,
        [parts](const BatchRunner::Done &one) {
            MemberSections::Part &part = (*parts)[one.index];
            part.status = one.status;
            part.output = QString::fromUtf8(one.output);
            part.errorOutput = one.errorOutput;
        },
        [parts, title, target](BatchRunner &batch) {
            if (batch.wasStopped())
                return;
            WindowRes *window = WindowRes::open(MemberSections::join(*parts), title);
            window->setReport(ReportCommand(), target); // no command to compare, but its font to keep
        });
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
    QPointer<Window1> self(this);
    General::dialogs().askSearch(QString(), false, [self](const QString &text, bool pattern) {
        if (self && !text.isEmpty())
            self->findInAllReports(text, pattern);
    });
}

void Window1::findInAllReports(const QString &text, bool pattern)
{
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
    WindowOrder::instance()->noteFront(window);
}

void Window1::runProof(const ProofRow &row)
{
    if (IsNotFontExists() || isBusy())
        return;
    FontTarget target = this->target();
    if (!row.convertible)
        target.isMember = false; // the all-glyph proof works on whole files
    AFDKO::prepareProof(Proof::command(row, target), Proof::suggestedName(row, target),
                        row.convertible && m_toPdf->isChecked(), m_fontFile, this,
                        [this](ProofJob *job) { startProof(job); });
}

void Window1::startProof(ProofJob *job)
{
    runs()->track(job);
    connect(job, &ProofJob::finished, this, [this](const QStringList &written) {
        // The PDF, when there is one, is what the user wants to look at.
        m_notice->showSaved(written.isEmpty() ? QString() : written.last());
    });
    job->start();
}
