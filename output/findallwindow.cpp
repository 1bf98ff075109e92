/*
 * Runs each report's command through a BatchRunner, at most two at a time. As each run ends, it
 * adds a top-level row for that report, placed in report order, and hands the report's trimmed
 * text to a BackgroundSearch. Each search result becomes child rows, one per hit, that carry the
 * report index, line and column in item data roles. The Stop button and status label are refreshed
 * after every run end, search result and stop. m_items is set only for runs that ended with status
 * 0 and non-empty text, and always before that text is searched, which listHits relies on.
 */
#include "output/findallwindow.h"

#include "base/texts.h"
#include "output/hitdelegate.h"
#include "output/reportfont.h"
#include "output/windowres.h"
#include "tools/afdko.h"
#include "tools/backgroundsearch.h"
#include "tools/batchrunner.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Where a hit row leads: its report, line (from 1) and column.
constexpr int kReportRole = HitDelegate::kLengthRole + 1;
// These roles follow HitDelegate's start and length roles, so both sets fit on one hit row: they
// take Qt::UserRole + 2 to + 4, clear of its line-text role at + 10.
constexpr int kLineRole = kReportRole + 1;
constexpr int kColumnRole = kLineRole + 1;
} // namespace

FindAllWindow::FindAllWindow(const QString &needle, bool pattern, const QVector<Report> &reports,
                             const QString &fontName)
    : m_needle(needle), m_pattern(pattern), m_reports(reports), m_texts(reports.size()),
      m_items(reports.size(), nullptr)
{
    // Closing deletes the window, so the destructor is what tears the runner and search down.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titleFor(needle, fontName));
    auto *content = new QWidget(this);
    setCentralWidget(content);
    m_status = new QLabel(content);
    m_status->setObjectName(QStringLiteral("FindAllStatus"));
    m_stop = new QPushButton(Localized::Stop(), content);
    m_stop->setObjectName(QStringLiteral("FindAllStop"));
    m_results = new QTreeWidget(content);
    m_results->setObjectName(QStringLiteral("FindAllResults"));
    m_results->setHeaderHidden(true);
    m_results->setUniformRowHeights(true);
    m_results->setItemDelegate(new HitDelegate(m_results));
    m_results->setFont(reportFont());
    auto *top = new QHBoxLayout;
    top->addWidget(m_status, 1);
    top->addWidget(m_stop);
    auto *layout = new QVBoxLayout(content);
    layout->addLayout(top);
    layout->addWidget(m_results, 1);
    resize(640, 420);

    QStringList commands;
    for (const Report &report : reports)
        commands << report.command;
    // The commands are built in m_reports order, so the index each ended signal carries is also
    // the index into m_reports, m_texts and m_items.
    m_batch = new BatchRunner(commands, 2, this);
    connect(m_batch, &BatchRunner::ended, this, [this](const BatchRunner::Done &done) {
        reportEnded(done.index, done.status, done.output, done.errorOutput);
    });
    connect(m_batch, &BatchRunner::finished, this, &FindAllWindow::searchEnded);
    m_search = new BackgroundSearch(needle, pattern, this);
    connect(m_search, &BackgroundSearch::found, this, &FindAllWindow::listHits);
    connect(m_stop, &QPushButton::clicked, this, &FindAllWindow::stop);
    // A double click, or Enter on the selected hit, opens it.
    connect(m_results, &QTreeWidget::itemActivated, this, &FindAllWindow::openHit);
    // The filter lets the list's Copy key copy hit lines instead of the rows' shown text.
    m_results->installEventFilter(this);
    updateStatus();
    m_batch->start();
}

FindAllWindow::~FindAllWindow()
{
    // Before the rows and the buttons go: the runs and the searches end (the searches waited
    // for) without a word back to this window.
    if (m_batch)
        m_batch->disconnect(this);
    // Nulling the pointers makes isSearching and updateStatus, which test them, treat the tools as
    // gone.
    delete m_batch;
    m_batch = nullptr;
    delete m_search;
    m_search = nullptr;
}

QString FindAllWindow::titleFor(const QString &needle, const QString &fontName)
{
    return Localized::Find_in_all_reports_title().arg(needle, fontName);
}

bool FindAllWindow::isSearching() const
{
    return (m_batch && m_batch->isRunning()) || (m_search && m_search->isBusy());
}

void FindAllWindow::stop()
{
    // After a search that ended by itself this does nothing, so m_stopped stays false and the
    // status still says done.
    if (!isSearching())
        return;
    m_stopped = true;
    if (m_batch)
        m_batch->stop();
    if (m_search)
        m_search->stop();
    // With m_stopped now set, this disables Stop and shows the stopped status.
    searchEnded();
}

void FindAllWindow::closeEvent(QCloseEvent *event)
{
    stop(); // no tool outlives the window that asked for it
    DocumentWindow::closeEvent(event);
}

void FindAllWindow::reportEnded(int index, int status, const QByteArray &output, const QString &errorOutput)
{
    const Report &report = m_reports.at(index);
    auto *item = new QTreeWidgetItem;
    item->setData(0, kReportRole, index);
    // Listed in the font window's order of reports, whatever order they end in.
    int before = 0;
    // Example: with rows for reports 0 and 3 listed, report 2 ending gives before = 1, between
    // them.
    while (before < m_results->topLevelItemCount()
           && m_results->topLevelItem(before)->data(0, kReportRole).toInt() < index)
        ++before;
    m_results->insertTopLevelItem(before, item);
    // A failed run keeps a childless row with the tool's last error line and never enters m_items,
    // so no search runs for it.
    if (status != 0) {
        const QString said = AFDKO::lastErrorLines(errorOutput, 1);
        item->setText(0, report.title + QStringLiteral(" — ")
                             + Localized::Report_failed().arg(status)
                             + (said.isEmpty() ? QString() : QStringLiteral(" (") + said + QLatin1Char(')')));
        return;
    }
    m_texts[index] = QString::fromUtf8(output).trimmed();
    if (m_texts.at(index).isEmpty()) {
        item->setText(0, report.title + QStringLiteral(" — ") + Localized::The_report_is_empty());
        return;
    }
    // Set before the search starts, since listHits looks the row up by index.
    m_items[index] = item;
    item->setText(0, report.title);
    m_search->search(index, m_texts.at(index));
    updateStatus();
}

void FindAllWindow::listHits(int index, const ReportSearch::Found &found)
{
    QTreeWidgetItem *item = m_items.at(index);
    const QVector<ReportSearch::Hit> &hits = found.hits;
    // A running total across reports, shown in the status line.
    m_hits += hits.size();
    item->setText(0, m_reports.at(index).title + QStringLiteral(" — ") + Localized::Hits(int(hits.size()))
                         + (found.more || found.cut ? QStringLiteral(" +") : QString()));
    for (const ReportSearch::Hit &hit : hits) {
        auto *row = new QTreeWidgetItem(item);
        HitDelegate::setHit(row, hit.line, hit.text, hit.start, hit.length);
        row->setData(0, kReportRole, index);
        row->setData(0, kLineRole, hit.line);
        row->setData(0, kColumnRole, hit.start);
    }
    // Expanded when at most three reports are listed or the report has at most 20 hits. Example:
    // the fifth report with 30 hits stays collapsed.
    item->setExpanded(m_results->topLevelItemCount() <= 3 || hits.size() <= 20);
    searchEnded();
}

void FindAllWindow::searchEnded()
{
    // Stop stays disabled after a stop even while the tools wind down.
    m_stop->setEnabled(isSearching() && !m_stopped);
    updateStatus();
}

void FindAllWindow::updateStatus()
{
    const int done = m_batch ? m_batch->doneCount() : 0;
    const QString reports = Localized::Reports(int(m_reports.size()));
    // First a user stop, then work still running, then a runner that stopped by itself, else done.
    if (m_stopped)
        m_status->setText(Localized::Search_stopped().arg(Localized::Hits(m_hits)).arg(done).arg(reports));
    else if (isSearching())
        m_status->setText(Localized::Searching_reports().arg(done).arg(reports));
    else if (m_batch && m_batch->wasStopped())
        m_status->setText(Localized::Search_stopped().arg(Localized::Hits(m_hits)).arg(done).arg(reports));
    else
        m_status->setText(Localized::Search_done().arg(Localized::Hits(m_hits), reports));
}

bool FindAllWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Copy takes the selected hits' lines as the report has them, without the line numbers.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    // Accepting the ShortcutOverride keeps any window-level Copy shortcut from taking the key.
    // Only the KeyPress that follows copies, so the hits are copied once.
    if (watched == m_results && key && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        if (event->type() == QEvent::KeyPress)
            copyHits();
        return true;
    }
    return DocumentWindow::eventFilter(watched, event);
}

void FindAllWindow::copyHits()
{
    QStringList lines;
    for (QTreeWidgetItem *item : m_results->selectedItems()) {
        // Only hit rows have a parent; report rows are skipped.
        if (item->parent())
            lines << HitDelegate::lineText(item);
    }
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void FindAllWindow::openHit(QTreeWidgetItem *item)
{
    // Report rows carry no line, so activating one does nothing.
    if (!item || !item->parent())
        return;
    const int index = item->data(0, kReportRole).toInt();
    const Report &report = m_reports.at(index);
    // The hit's length comes from HitDelegate's role, set by setHit, so the window can select the
    // whole match.
    WindowRes::showAt(report.title, m_texts.at(index), report.report, report.target, item->data(0, kLineRole).toInt(),
                      item->data(0, kColumnRole).toInt(), item->data(0, HitDelegate::kLengthRole).toInt());
}
