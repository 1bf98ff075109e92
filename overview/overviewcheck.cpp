// "Check All Tables": every table report once, and every line the tools print on standard
// error for this font, under the report it came from.
#include "overview/overviewwindow.h"

#include "overview/overviewtexts.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// How many lines of one report are listed at most; the rest are counted.
constexpr int kMostLines = 200;
} // namespace

void OverviewWindow::checkAllTables()
{
    // A click while a check is still running does nothing.
    if (m_checkBatch && m_checkBatch->isRunning())
        return;
    // The previous batch has ended by now. Its runner and its problem rows are dropped before the
    // new run.
    delete m_checkBatch;
    qDeleteAll(m_problemsItem->takeChildren());
    m_problemsItem->setHidden(false);
    m_problemsItem->setExpanded(true);
    m_complaints = 0;
    // There is one slot per report, in the same order as `commands`, so a result's done.index
    // points to both its report and its text.
    m_checkTexts = QVector<QString>(m_checkReports.size());
    QStringList commands;
    for (const Report &report : m_checkReports)
        commands << report.command;
    m_checkBatch = new BatchRunner(commands, 2, this);
    connect(m_checkBatch, &BatchRunner::ended, this, &OverviewWindow::checkEnded);
    connect(m_checkBatch, &BatchRunner::finished, this, &OverviewWindow::updateCheckStatus);
    m_check->setEnabled(false);
    m_checkBatch->start();
    updateCheckStatus();
}

void OverviewWindow::checkEnded(const BatchRunner::Done &done)
{
    const Report &report = m_checkReports.at(done.index);
    m_checkTexts[done.index] = QString::fromUtf8(done.output).trimmed();
    QStringList said;
    // Lines that are blank once trimmed are dropped. Each of the other lines becomes one
    // complaint.
    for (const QString &line : done.errorOutput.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            said << line.trimmed();
    }
    // A non-zero exit status adds one more complaint for that report.
    if (done.status != 0)
        said << OverviewText::Crashed().arg(report.report.tool).arg(done.status);
    // Every complaint is counted, but at most kMostLines are listed. With 250 lines there are 200
    // rows plus one row saying 50 more.
    m_complaints += int(said.size());
    const int shown = qMin(int(said.size()), kMostLines);
    for (int i = 0; i < shown; ++i) {
        auto *item = new QTreeWidgetItem(m_problemsItem, {report.title, said.at(i)});
        item->setData(1, Qt::AccessibleTextRole, report.title + QStringLiteral(": ") + said.at(i));
        // The report's index is stored as -1 - index, so report 0 is -1 and every check row
        // carries a negative value.
        item->setData(0, kSourceRole, -1 - done.index);
        item->setData(0, kLineRole, 0);
    }
    if (said.size() > shown)
        new QTreeWidgetItem(m_problemsItem, {report.title, OverviewText::More_lines().arg(said.size() - shown)});
    updateCheckStatus();
}

void OverviewWindow::updateCheckStatus()
{
    const int done = m_checkBatch ? m_checkBatch->doneCount() : 0;
    const int all = int(m_checkReports.size());
    // While the batch runs, only the count of finished reports changes, and the button stays
    // disabled.
    if (m_checkBatch && m_checkBatch->isRunning()) {
        m_checkStatus->setText(OverviewText::Checking().arg(done).arg(all));
        return;
    }
    m_check->setEnabled(true);
    // Before any check has run, the status text is left alone.
    if (m_checkBatch && m_checkBatch->wasStopped())
        m_checkStatus->setText(OverviewText::Check_stopped().arg(m_complaints).arg(done).arg(all));
    else if (m_checkBatch)
        m_checkStatus->setText(OverviewText::Check_done().arg(m_complaints).arg(all));
}
