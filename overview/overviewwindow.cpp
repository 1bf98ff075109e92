#include "overview/overviewwindow.h"

#include "ui/menubar.h"
#include "base/general.h"
#include "output/reportfont.h"
#include "overview/factdelegate.h"
#include "overview/overviewpreview.h"
#include "overview/overviewtexts.h"
#include "tools/afdko.h"
#include "tools/charmap.h"
#include "tools/tabledump.h"
#include "tools/layoutdump.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using namespace OverviewFacts;
using namespace OverviewSources;

namespace {
// A fact's whole value, as the row holds it.
QString valueOf(const QTreeWidgetItem *item)
{
    const QVariant value = item->data(1, OverviewWindow::kValueRole);
    return value.isValid() ? value.toString() : item->text(1);
}

// The facts' view: Copy copies the selected facts with their captions.
class FactsView : public QTreeWidget
{
public:
    FactsView(OverviewWindow *window, QWidget *parent) : QTreeWidget(parent), m_window(window) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            m_window->copySelection();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    OverviewWindow *m_window;
};
} // namespace

OverviewWindow::OverviewWindow(const FontTarget &target, const FileFacts &file, const QVector<Report> &checkReports)
    : m_target(target), m_file(file), m_checkReports(checkReports), m_states(Count, State::Waiting),
      m_statuses(Count, 0)
{
    // The tools start first: they run while the window is built, shown and painted.
    QStringList commands;
    for (int run = 0; run < OverviewSources::runs().size(); ++run)
        commands << AFDKO::withExecutable(runCommand(run, target));
    m_batch = new BatchRunner(commands, 2, this);
    // The runs that need another's answer start from the batch's own thread the moment it is in.
    m_batch->setFollowUp(runOf(CmapFormats), [target](const QByteArray &output) {
        const int subtable = mappingsSubtable(TableDump::split(output).value(tableOf(CmapFormats)));
        return subtable < 0 ? QString() : AFDKO::withExecutable(command(CmapMappings, target, subtable));
    });
    m_batch->setFollowUp(runOf(Gsub), [target](const QByteArray &output) {
        return namesWanted(reportText(output)) ? AFDKO::withExecutable(command(GsubNames, target)) : QString();
    });
    connect(m_batch, &BatchRunner::ended, this, &OverviewWindow::sourceEnded);
    connect(m_batch, &BatchRunner::finished, this, &OverviewWindow::runsEnded);
    m_batch->start();

    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titleFor(target));
    buildControls();
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(16); // a frame
    connect(&m_refreshTimer, &QTimer::timeout, this, &OverviewWindow::applyDirty);
    // As tall as the screen allows, at any scale.
    const QRect screen = this->screen()->availableGeometry();
    resize(qMin(760, screen.width() * 9 / 10), qMin(720, screen.height() * 9 / 10));
    // The engine reads the file and draws on a thread of its own while the runs go, the lines
    // as wide as the window they will show in.
    m_preview->load(target.path, target.isMember ? target.member.offset : QString());
}

OverviewWindow::~OverviewWindow()
{
    for (BatchRunner *runs : {m_batch, m_checkBatch}) {
        if (!runs)
            continue;
        runs->disconnect(this);
        delete runs; // ends its tools at once
    }
}

QString OverviewWindow::titleFor(const FontTarget &target)
{
    return OverviewText::Title() + target.name();
}

void OverviewWindow::buildControls()
{
    auto *content = new QWidget(this);
    setCentralWidget(content);
    m_preview = new OverviewPreview(content);
    m_facts = new FactsView(this, content);
    m_facts->setObjectName(QStringLiteral("OverviewFacts"));
    m_facts->setColumnCount(2);
    m_facts->setHeaderHidden(true);
    // The facts come in after the window shows: a scroll bar that came with them would lay the
    // view out and paint it whole again.
    m_facts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_facts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_facts->setFont(reportFont());
    m_facts->setAccessibleName(windowTitle());
    // The captions' column is as wide as its widest caption (see fitCaptions), and the user
    // may drag it wider or narrower.
    m_facts->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_facts->header()->setStretchLastSection(true);
    m_facts->setWordWrap(false);
    m_facts->setUniformRowHeights(true);
    m_delegate = new FactDelegate(m_facts);
    m_facts->setItemDelegate(m_delegate);
    QFont bold = m_facts->font();
    bold.setBold(true);
    for (int s = 0; s < SectionCount; ++s) {
        auto *item = new QTreeWidgetItem(m_facts, {sectionTitle(Section(s))});
        item->setFont(0, bold);
        m_sections.append(item);
    }
    // Spanned once all are in and before any fact is: a span lays the view out again whenever
    // a row came in since the last.
    for (QTreeWidgetItem *item : std::as_const(m_sections))
        item->setFirstColumnSpanned(true);
    for (int s = 0; s < SectionCount; ++s) {
        m_sections.at(s)->setExpanded(s != Tables && s != Layout);
        refreshSection(Section(s));
    }
    m_problemsItem = new QTreeWidgetItem(m_facts, {OverviewText::Problems()});
    m_problemsItem->setHidden(true);
    m_check = new QPushButton(OverviewText::Check_all(), content);
    m_check->setObjectName(QStringLiteral("OverviewCheckAll"));
    m_glyphs = new QPushButton(OverviewText::Show_glyphs(), content);
    m_glyphs->setObjectName(QStringLiteral("OverviewGlyphs"));
    m_checkStatus = new QLabel(content);
    m_checkStatus->setObjectName(QStringLiteral("OverviewCheckStatus"));
    auto *saveText = new QPushButton(OverviewText::Save_as_text(), content);
    auto *saveMarkdown = new QPushButton(OverviewText::Save_as_Markdown(), content);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_check);
    buttons->addWidget(m_glyphs);
    buttons->addWidget(m_checkStatus, 1);
    buttons->addWidget(saveText);
    buttons->addWidget(saveMarkdown);
    auto *splitter = new QSplitter(Qt::Vertical, content);
    // The waterfall scrolls, so that the facts can have most of a small window.
    auto *previewArea = new QScrollArea(splitter);
    previewArea->setWidget(m_preview);
    previewArea->setWidgetResizable(true);
    previewArea->setFrameShape(QFrame::NoFrame);
    splitter->addWidget(previewArea);
    splitter->addWidget(m_facts);
    // Two fifths for the preview and three for the facts, at any window height and scale: both
    // stretch, so that a small window (or one at twice the pixels) shrinks them alike.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({280, 420});
    auto *layout = new QVBoxLayout(content);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    setFocusProxy(m_facts);
    connect(m_check, &QPushButton::clicked, this, &OverviewWindow::checkAllTables);
    connect(m_glyphs, &QPushButton::clicked, this, [this] { emit glyphsRequested(m_target); });
    connect(saveText, &QPushButton::clicked, this, [this] { saveAs(false); });
    connect(saveMarkdown, &QPushButton::clicked, this, [this] { saveAs(true); });
    connect(m_facts, &QTreeWidget::itemActivated, this, &OverviewWindow::activateFact);
    connect(m_facts, &QTreeWidget::itemExpanded, this, &OverviewWindow::unfold);
}

QTreeWidgetItem *OverviewWindow::sectionItem(Section section) const
{
    return m_sections.value(section);
}

bool OverviewWindow::isRunning() const
{
    // A run's facts count as in once they are worked out and shown, not when the tool ends; the
    // waterfall once it is drawn.
    return runsGoing() || (m_checkBatch && m_checkBatch->isRunning()) || !m_dirty.isEmpty() || m_sampleDirty
        || m_states.contains(State::Waiting) || !m_preview->isSettled();
}

bool OverviewWindow::runsGoing() const
{
    return (m_batch && m_batch->isRunning()) || m_coverageCount;
}

void OverviewWindow::stop()
{
    for (BatchRunner *batch : {m_batch, m_checkBatch}) {
        if (batch)
            batch->stop();
    }
}

void OverviewWindow::closeEvent(QCloseEvent *event)
{
    stop(); // no tool outlives the window that asked for it
    DocumentWindow::closeEvent(event);
}

void OverviewWindow::sourceEnded(const BatchRunner::Done &done)
{
    if (done.after >= 0) { // the mappings, or the feature tables' names
        const Source source = done.after == runOf(Gsub) ? GsubNames : CmapMappings;
        // The mappings' text comes with their count.
        sourceDone(source, done.status, source == CmapMappings ? QString() : reportText(done.output));
        if (source == CmapMappings && done.status == 0)
            countCoverage(done.output);
        refreshDirty();
        return;
    }
    // A run of several tables gives each its own part, as its own report would show it.
    const QVector<Source> &sources = OverviewSources::runs().at(done.index).sources;
    const QHash<QString, QByteArray> parts =
        sources.size() > 1 ? TableDump::split(done.output) : QHash<QString, QByteArray>();
    for (Source source : sources) {
        // Each part decoded once: the parsers remember what they made of a text by the text itself.
        const QString text = done.status == 0 ? reportText(sources.size() > 1 ? parts.value(tableOf(source)) : done.output)
                                              : QString();
        sourceDone(source, done.status, text);
        // The runs that follow on from this one, or what stands for them when none follows.
        if (source == CmapFormats) {
            m_subtable = done.status == 0 ? mappingsSubtable(parts.value(tableOf(CmapFormats))) : 0;
            if (done.status != 0 || m_subtable < 0)
                sourceDone(CmapMappings, done.status, QString()); // no Unicode subtable: nothing to count
        }
        if (source == Gsub && !done.followedUp)
            sourceDone(GsubNames, 0, QString());
    }
    refreshDirty();
}

QString OverviewWindow::reportText(const QByteArray &output)
{
    return QString::fromUtf8(output).trimmed();
}

int OverviewWindow::mappingsSubtable(const QByteArray &formats)
{
    return CharMap::bestSubtable(CharMap::parseSubtables(formats));
}

bool OverviewWindow::namesWanted(const QString &gsub)
{
    // Only stylistic sets and character variants carry names of the font's own; the feature
    // tables' dump is long, so it runs only for a font that lists them.
    return LayoutDump::hasNamedFeatures(LayoutDump::featureTags(LayoutDump::scripts(gsub)));
}

void OverviewWindow::runsEnded()
{
    // Facts that waited for a frame while runs went (the coverage's count) show now.
    if (!m_batch->wasStopped()) {
        refreshDirty();
        return;
    }
    for (int s = 0; s < Count; ++s) {
        if (m_states.at(s) == State::Waiting)
            m_states[s] = State::Cancelled;
    }
    for (int s = 0; s < SectionCount; ++s)
        refreshSection(Section(s));
}

void OverviewWindow::activateFact(QTreeWidgetItem *item)
{
    if (!item || !item->data(0, kSourceRole).isValid())
        return;
    const int source = item->data(0, kSourceRole).toInt();
    const int line = item->data(0, kLineRole).toInt();
    if (source >= 0) {
        const QString text = m_outputs.value(source);
        const int length = int(text.section(QLatin1Char('\n'), line - 1, line - 1).size());
        emit reportRequested(title(Source(source), m_target), text, reportCommand(Source(source), m_subtable),
                             m_target, line, length);
        return;
    }
    const int index = -1 - source;
    if (index < m_checkReports.size())
        emit reportRequested(m_checkReports.at(index).title, m_checkTexts.value(index), m_checkReports.at(index).report,
                             m_target, 0, 0);
}

QString OverviewWindow::selectedText() const
{
    QStringList lines;
    // In the view's order, whatever order they were selected in.
    for (QTreeWidgetItemIterator it(m_facts, QTreeWidgetItemIterator::Selected); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        const QString value = valueOf(item);
        lines << (value.isEmpty() ? item->text(0) : item->text(0) + QStringLiteral(": ") + value);
    }
    return lines.join(QLatin1Char('\n'));
}

void OverviewWindow::copySelection()
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

QString OverviewWindow::overviewText(bool markdown) const
{
    QVector<QPair<QString, QVector<Fact>>> sections;
    for (const QTreeWidgetItem *top : m_sections + QVector<QTreeWidgetItem *>{m_problemsItem}) {
        if (top->isHidden())
            continue;
        const int section = m_sections.indexOf(top);
        QVector<Fact> list = m_folded.contains(Section(section)) ? sectionFacts(Section(section)) : QVector<Fact>();
        std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *parent, int depth) {
            for (int i = 0; i < parent->childCount(); ++i) {
                list.append({parent->child(i)->text(0), valueOf(parent->child(i)), Count, 0, depth});
                walk(parent->child(i), depth + 1);
            }
        };
        walk(top, 0);
        sections.append({top->text(0), list});
    }
    const QString heading = markdown ? QStringLiteral("# ") + windowTitle() + QStringLiteral("\n\n")
                                     : windowTitle() + QStringLiteral("\n\n");
    return heading + asText(sections, markdown);
}

void OverviewWindow::saveAs(bool markdown)
{
    QPointer<OverviewWindow> self(this);
    const QString name = windowTitle() + (markdown ? QStringLiteral(".md") : QStringLiteral(".txt"));
    General::ShowSavePanel(name, [self, markdown](const QString &path) {
        if (self && !path.isEmpty())
            self->saveTo(path, markdown);
    });
}

void OverviewWindow::saveTo(const QString &path, bool markdown)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(overviewText(markdown).toUtf8()) < 0 || !file.commit())
        General::ShowAlertOK(OverviewText::Not_saved(), file.errorString());
}

bool OverviewWindow::handleMenu(const QString &name)
{
    if (name != QLatin1String("FileSave"))
        return false;
    saveAs(false);
    return true;
}

void OverviewWindow::enableMenuItems(MainMenuBar &menus)
{
    menus.item(QStringLiteral("FileSave"))->setEnabled(true);
}
