// Filling the facts in: what each run's text adds, worked out and shown section by section.
#include "overview/overviewwindow.h"

#include "overview/factdelegate.h"
#include "overview/overviewpreview.h"
#include "overview/overviewtexts.h"
#include "tools/unicodedata.h"

#include <QFontMetrics>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QWindow>
#include <QtConcurrent>

using namespace OverviewFacts;
using namespace OverviewSources;

namespace {
// A fact's row. What a screen reader reads and the tip are made when asked for: a CJK font has
// thousands of facts, and most rows are never read out or pointed at.
class FactItem : public QTreeWidgetItem
{
public:
    FactItem(const QString &caption, const QString &shown) : QTreeWidgetItem({caption, shown}) {}

    QVariant data(int column, int role) const override
    {
        if (column == 1 && (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)) {
            // A value of several lines is shown on one, and read and tipped whole.
            const QVariant whole = QTreeWidgetItem::data(1, OverviewWindow::kValueRole);
            const QString value = whole.isValid() ? whole.toString() : text(1);
            return role == Qt::ToolTipRole ? value.left(2000) : text(0) + QStringLiteral(": ") + value;
        }
        return QTreeWidgetItem::data(column, role);
    }
};
} // namespace

void OverviewWindow::sourceDone(Source source, int status, const QString &text)
{
    if (status == 0) {
        m_states[source] = State::Done;
        m_outputs.insert(source, text);
    } else {
        m_states[source] = State::Failed;
        m_statuses[source] = status;
    }
    for (int s = 0; s < SectionCount; ++s) {
        if (sourcesOf(Section(s)).contains(source))
            m_dirty.insert(Section(s));
    }
    // The features' own names are in the name table: news only once there are features.
    if (source == Name && (m_outputs.contains(Gsub) || m_outputs.contains(Gpos)))
        m_dirty.insert(Layout);
    m_sampleDirty |= source == Name || source == CmapMappings;
}

OverviewWindow::Counted OverviewWindow::countMappings(const QByteArray &dump)
{
    Counted counted;
    counted.facts = coverageFacts(dump.trimmed(), &counted.sample);
    counted.text = reportText(dump);
    return counted;
}

void OverviewWindow::takeCount(Counted counted)
{
    m_outputs.insert(CmapMappings, counted.text);
    m_coverage = std::move(counted.facts);
    m_coverageSample = counted.sample;
    m_dirty.insert(Coverage);
    m_sampleDirty = true;
}

void OverviewWindow::countCoverage(const QByteArray &dump)
{
    // A CJK font maps tens of thousands of characters: they are decoded and counted once, on a
    // worker thread, while the window goes on. A few thousand are counted at once, in less time
    // than a paint of their own would take when they came in after the other facts. The Unicode
    // tables are read here first, so that a worker only reads them.
    UnicodeData::blocks();
    UnicodeData::scriptOf(0);
    if (dump.size() < kCountAtOnceBelow) {
        takeCount(countMappings(dump));
        return;
    }
    auto *watcher = new QFutureWatcher<Counted>(this);
    m_coverageCount = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        takeCount(watcher->result());
        m_coverageCount = nullptr;
        watcher->deleteLater();
        refreshDirty();
    });
    watcher->setFuture(QtConcurrent::run(&OverviewWindow::countMappings, dump));
}

void OverviewWindow::refreshDirty()
{
    // While other runs still go, what ends within a frame of each other is shown together: each
    // pass rebuilds sections and repaints the facts, time the tools would rather have. Until the
    // window is on screen there is nothing to repaint: what is in goes in at once, and the first
    // paint shows it.
    const bool onScreen = windowHandle() && windowHandle()->isExposed();
    if (onScreen && runsGoing()) {
        if (!m_refreshTimer.isActive())
            m_refreshTimer.start();
        return;
    }
    m_refreshTimer.stop();
    applyDirty();
}

void OverviewWindow::applyDirty()
{
    // Runs that end together (the tables of one spot run) rebuild each section once.
    const QSet<Section> dirty = std::exchange(m_dirty, {});
    for (int s = 0; s < SectionCount; ++s) {
        if (dirty.contains(Section(s)))
            refreshSection(Section(s));
    }
    // The view lays its rows out now rather than on its next turn of the event loop, so that a
    // screen reader asking at once finds the facts just put in.
    if (!dirty.isEmpty())
        m_facts->doItemsLayout();
    if (std::exchange(m_sampleDirty, false))
        suggestSample();
}

QString OverviewWindow::sourceState(Section section) const
{
    // What a section's place says while its runs go, or after one failed or was cancelled.
    QStringList said;
    bool waiting = false;
    bool cancelled = false;
    for (Source source : sourcesOf(section)) {
        waiting |= m_states.at(source) == State::Waiting;
        cancelled |= m_states.at(source) == State::Cancelled;
        if (m_states.at(source) == State::Failed)
            said << OverviewText::Failed().arg(title(source, m_target)).arg(m_statuses.at(source));
    }
    if (waiting || (section == Coverage && m_coverageCount))
        said << OverviewText::Waiting();
    else if (cancelled)
        said << OverviewText::Cancelled();
    return said.join(QLatin1Char('\n'));
}

QVector<Fact> OverviewWindow::sectionFacts(Section section) const
{
    QVector<Fact> list = section == Coverage ? m_coverage : facts(section, m_outputs, m_file);
    const QString state = sourceState(section);
    for (const QString &said : state.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        list.append({said, QString()});
    return list;
}

bool OverviewWindow::hasFacts(Section section) const
{
    // The layout's are the long ones to work out, and it has some once either table's list is in.
    if (section == Layout)
        return m_outputs.contains(Gsub) || m_outputs.contains(Gpos) || !sourceState(section).isEmpty();
    return !sectionFacts(section).isEmpty();
}

void OverviewWindow::refreshSection(Section section)
{
    QTreeWidgetItem *top = m_sections.at(section);
    // A folded section's facts are worked out and its rows made when it is unfolded: a CJK
    // font's layout lists a thousand features, and most people never unfold it. The names are
    // always worked out: the sample may come from them.
    const bool folded = !top->isExpanded() && section != Names;
    const QVector<Fact> list = folded ? QVector<Fact>() : sectionFacts(section);
    if (section == Names)
        m_names = list;
    top->setHidden(section != Names && (folded ? !hasFacts(section) : list.isEmpty()));
    if (folded) {
        qDeleteAll(top->takeChildren());
        top->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        m_folded.insert(section);
        return;
    }
    m_folded.remove(section);
    fillSection(top, list);
}

void OverviewWindow::unfold(QTreeWidgetItem *item)
{
    const int section = m_sections.indexOf(item);
    if (section >= 0 && m_folded.remove(Section(section)))
        fillSection(item, sectionFacts(Section(section)));
}

void OverviewWindow::fillSection(QTreeWidgetItem *top, const QVector<Fact> &list)
{
    qDeleteAll(top->takeChildren());
    // The items are made apart from the view and put in at once: a CJK font's layout has
    // thousands, and each item added to the view one by one would tell it of each change.
    QList<QTreeWidgetItem *> children;
    QVector<QTreeWidgetItem *> parents = {nullptr};
    for (const Fact &fact : list) {
        const int depth = qBound(0, fact.depth, int(parents.size()) - 1);
        // A value of several lines (a licence) takes one row; the whole of it is copied,
        // saved, read out and shown as the row's tip.
        const QString shown = fact.value.contains(QLatin1Char('\n')) ? fact.value.simplified() : fact.value;
        // A screen reader reads each fact with its caption.
        auto *item = new FactItem(fact.caption, shown);
        if (shown != fact.value)
            item->setData(1, kValueRole, fact.value);
        if (fact.source != Count && fact.line > 0) {
            item->setData(0, kSourceRole, fact.source);
            item->setData(0, kLineRole, fact.line);
        }
        if (depth == 0)
            children.append(item);
        else
            parents.at(depth)->addChild(item);
        parents.resize(depth + 1);
        parents.append(item);
    }
    top->addChildren(children);
    fitCaptions(list);
}

void OverviewWindow::fitCaptions(const QVector<Fact> &list)
{
    // Measured once per caption: a CJK font's layout repeats a few hundred captions thousands
    // of times, and a view that sizes its column to its contents measures every row each time
    // it lays them out.
    const QFontMetrics metrics(m_facts->font());
    const qreal pitch = m_delegate->pitchOf(m_facts->font());
    const int margins = 2 * (m_facts->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_facts) + 1);
    int widest = m_facts->header()->sectionSize(0);
    for (const Fact &fact : list) {
        auto width = m_captionWidths.constFind(fact.caption);
        if (width == m_captionWidths.constEnd())
            width = m_captionWidths.insert(fact.caption, FactDelegate::textWidth(fact.caption, metrics, pitch));
        widest = qMax(widest, m_facts->indentation() * (qMax(0, fact.depth) + 2) + width.value() + margins);
    }
    if (widest > m_facts->header()->sectionSize(0))
        m_facts->header()->resizeSection(0, widest);
}

void OverviewWindow::suggestSample()
{
    // The font's own sample text comes first; else the pangram, or letters of the font's own
    // script when that is not Latin.
    for (const Fact &fact : std::as_const(m_names)) {
        if (fact.caption == OverviewText::Sample_text() && fact.line > 0) {
            m_preview->suggestSample(fact.value);
            return;
        }
    }
    m_preview->suggestSample(m_coverageSample);
}
