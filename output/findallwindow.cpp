#include "output/findallwindow.h"

#include "app/app.h"
#include "base/texts.h"
#include "output/hitdelegate.h"
#include "output/reportfont.h"
#include "output/windowres.h"
#include "tools/afdko.h"
#include "tools/batchrunner.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Where a hit row leads: its report, line (from 1) and column.
constexpr int kReportRole = HitDelegate::kLengthRole + 1;
constexpr int kLineRole = kReportRole + 1;
constexpr int kColumnRole = kLineRole + 1;
} // namespace

FindAllWindow::FindAllWindow(const QString &needle, bool pattern, const QVector<Report> &reports,
                             const QString &fontName)
    : m_needle(needle), m_pattern(pattern), m_reports(reports), m_texts(reports.size())
{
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
    m_batch = new BatchRunner(commands, 2, this);
    connect(m_batch, &BatchRunner::ended, this, [this](const BatchRunner::Done &done) {
        reportEnded(done.index, done.status, done.output, done.errorOutput);
    });
    connect(m_batch, &BatchRunner::finished, this, &FindAllWindow::searchEnded);
    connect(m_stop, &QPushButton::clicked, this, &FindAllWindow::stop);
    connect(m_results, &QTreeWidget::itemDoubleClicked, this, &FindAllWindow::openHit);
    updateStatus();
    m_batch->start();
}

FindAllWindow::~FindAllWindow() = default;

QString FindAllWindow::titleFor(const QString &needle, const QString &fontName)
{
    return Localized::Find_in_all_reports_title().arg(needle, fontName);
}

bool FindAllWindow::isSearching() const
{
    return m_batch && m_batch->isRunning();
}

void FindAllWindow::stop()
{
    if (m_batch)
        m_batch->stop();
}

void FindAllWindow::closeEvent(QCloseEvent *event)
{
    stop(); // no tool outlives the window that asked for it
    DocumentWindow::closeEvent(event);
}

void FindAllWindow::reportEnded(int index, int status, const QByteArray &output, const QString &errorOutput)
{
    const Report &report = m_reports.at(index);
    auto *item = new QTreeWidgetItem(m_results);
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
    bool more = false;
    const QVector<ReportSearch::Hit> hits = ReportSearch::find(m_texts.at(index), m_needle, m_pattern, &more);
    m_hits += hits.size();
    item->setText(0, report.title + QStringLiteral(" — ") + Localized::Hits_count().arg(hits.size())
                         + (more ? QStringLiteral(" +") : QString()));
    for (const ReportSearch::Hit &hit : hits) {
        auto *row = new QTreeWidgetItem(item);
        const QString number = QString::number(hit.line) + QStringLiteral(": ");
        row->setText(0, number + hit.text);
        row->setData(0, HitDelegate::kStartRole, int(number.size()) + hit.start);
        row->setData(0, HitDelegate::kLengthRole, hit.length);
        row->setData(0, kReportRole, index);
        row->setData(0, kLineRole, hit.line);
        row->setData(0, kColumnRole, hit.start);
    }
    item->setExpanded(m_results->topLevelItemCount() <= 3 || hits.size() <= 20);
    updateStatus();
}

void FindAllWindow::searchEnded()
{
    m_stop->setEnabled(false);
    updateStatus();
}

void FindAllWindow::updateStatus()
{
    const int done = m_batch ? m_batch->doneCount() : 0;
    if (isSearching())
        m_status->setText(Localized::Searching_reports().arg(done).arg(m_reports.size()));
    else if (m_batch && m_batch->wasStopped())
        m_status->setText(Localized::Search_stopped().arg(m_hits).arg(done).arg(m_reports.size()));
    else
        m_status->setText(Localized::Search_done().arg(m_hits).arg(m_reports.size()));
}

void FindAllWindow::openHit(QTreeWidgetItem *item)
{
    if (!item || !item->parent())
        return;
    const int index = item->data(0, kReportRole).toInt();
    const Report &report = m_reports.at(index);
    App::instance()->showReportAt(report.title, m_texts.at(index), report.report, report.target,
                                  item->data(0, kLineRole).toInt(), item->data(0, kColumnRole).toInt(),
                                  item->data(0, HitDelegate::kLengthRole).toInt());
}
