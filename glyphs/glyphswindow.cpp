/*
 * Shows the glyphs of one font. The constructor starts two tool runs, one for glyph metrics and
 * one for the character map's subtables, and reads the face for drawing while they run. When a
 * best subtable is found, a third run reads its mappings. Each end handler clears its run pointer,
 * adds any failure to the status line, and emits loaded() once no load run remains. The find field
 * filters the model through GlyphFilter, and the current cell feeds the details. Each change of
 * cell restarts a 150 ms single-shot timer, so only the settled glyph's outline is fetched, by a
 * fourth run.
 */
#include "glyphs/glyphswindow.h"

#include "ui/menubar.h"
#include "base/texts.h"
#include "glyphs/glyphdelegate.h"
#include "glyphs/glyphdetails.h"
#include "glyphs/glyphfilter.h"
#include "glyphs/glyphgeometry.h"
#include "glyphs/glyphgrid.h"
#include "glyphs/glyphmodel.h"
#include "ui/memberface.h"
#include "tools/afdko.h"
#include "tools/charmap.h"
#include "tools/glyphmetrics.h"
#include "tools/runner.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

GlyphsWindow::GlyphsWindow(const FontTarget &target, QWidget *parent)
    : DocumentWindow(parent), m_target(target)
{
    setWindowTitle(titleFor(target));
    // The single-shot timer is restarted on each move of the current cell, so the outline run
    // starts 150 ms after the last move.
    m_outlineDelay = new QTimer(this);
    m_outlineDelay->setSingleShot(true);
    m_outlineDelay->setInterval(150);
    connect(m_outlineDelay, &QTimer::timeout, this, &GlyphsWindow::startOutline);
    // The controls must exist first, because addActions finds the find field's row in the central
    // layout and adds its buttons there.
    buildControls();
    addActions();
    // Large enough for a page of cells beside the details, but never larger than the screen.
    QSize size(980, 660);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
    // While m_reading is set, the status line says the glyphs are being read. metricsEnded clears
    // it.
    m_reading = describeCommand(AFDKO::withExecutable(GlyphMetricsList::command(target)));
    // Both runs start at once, and either may end first.
    m_metricsRun = startRun(GlyphMetricsList::command(target), &GlyphsWindow::metricsEnded);
    m_formatsRun = startRun(CharMap::formatsCommand(target), &GlyphsWindow::formatsEnded);
    // The face is read while the tools run.
    loadFace();
    updateStatus();
}

GlyphsWindow::~GlyphsWindow()
{
    // The destructor stops the runs too, for a window destroyed without a close event.
    stopRuns();
#ifdef __GLIBC__
    // Tens of megabytes of glyph data were freed into the heap in pieces; once the window is
    // gone, hand them back to the system instead of keeping them for the rest of the run.
    QTimer::singleShot(0, qApp, [] { malloc_trim(0); });
#endif
}

QString GlyphsWindow::titleFor(const FontTarget &target)
{
    return QStringLiteral("[Glyphs] ") + target.name();
}

void GlyphsWindow::buildControls()
{
    auto *content = new QWidget(this);
    setCentralWidget(content);
    m_find = new QLineEdit(content);
    m_find->setObjectName(QStringLiteral("GlyphFind"));
    m_find->setPlaceholderText(Localized::Glyph_find_placeholder());
    m_find->setAccessibleName(Localized::Glyph_find_placeholder());
    m_find->setClearButtonEnabled(true);
    m_status = new QLabel(content);
    m_status->setObjectName(QStringLiteral("GlyphStatus"));
    m_model = new GlyphModel(this);
    m_grid = new GlyphGrid(content);
    m_grid->setObjectName(QStringLiteral("GlyphGrid"));
    m_grid->setGlyphModel(m_model);
    m_details = new GlyphDetails(content);
    m_details->setObjectName(QStringLiteral("GlyphDetails"));
    // On a small screen (or at a large scale) the details scroll rather than crowd the grid out.
    auto *detailsArea = new QScrollArea(content);
    detailsArea->setWidget(m_details);
    detailsArea->setWidgetResizable(true);
    detailsArea->setFrameShape(QFrame::NoFrame);
    auto *splitter = new QSplitter(Qt::Horizontal, content);
    splitter->addWidget(m_grid);
    splitter->addWidget(detailsArea);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *top = new QHBoxLayout;
    top->addWidget(m_find, 1);
    top->addWidget(m_status);
    auto *layout = new QVBoxLayout(content);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    // Focus given to the window goes to the grid.
    setFocusProxy(m_grid);

    connect(m_find, &QLineEdit::textChanged, this, &GlyphsWindow::applyFilter);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &GlyphsWindow::currentChanged);
    connect(m_details, &GlyphDetails::findInAllReportsClicked, this, [this] {
        // The row is -1 when there is no current cell, and then nothing is emitted.
        const int row = m_grid->currentIndex().row();
        if (row >= 0)
            emit findInAllReportsRequested(m_model->glyphAt(row).displayName(), m_target);
    });
    connect(m_details, &GlyphDetails::openAsReportClicked, this, [this] {
        // m_outlineGlyph is the glyph whose outline was last asked for. When that run failed, the
        // details hold its failure message, and that is the text passed on.
        if (m_outlineGlyph >= 0 && !m_details->outline().isEmpty())
            emit openReportRequested(m_details->outline(),
                                     QStringLiteral("[Glyph %1] ").arg(m_outlineGlyph) + m_target.name());
    });
}

void GlyphsWindow::addActions()
{
    const struct {
        QString text;
        QList<QKeySequence> keys;
        std::function<void()> run;
        const char *name;
    } rows[] = {
        {Localized::Zoom_In(), {QKeySequence::ZoomIn, QKeySequence(QStringLiteral("Ctrl+="))}, [this] { zoom(1); }, "GlyphZoomIn"},
        {Localized::Zoom_Out(), {QKeySequence::ZoomOut}, [this] { zoom(-1); }, "GlyphZoomOut"},
        {Localized::Copy_Names(), {QKeySequence(QStringLiteral("Ctrl+Shift+C"))}, [this] { m_grid->copyNames(); }, "GlyphCopyNames"},
    };
    // This depends on the first item of the central layout being the row of find field and status
    // that buildControls built.
    auto *top = qobject_cast<QHBoxLayout *>(centralWidget()->layout()->itemAt(0)->layout());
    for (const auto &row : rows) {
        auto *action = new QAction(row.text, this);
        action->setObjectName(QLatin1String(row.name));
        action->setShortcuts(row.keys);
        // The shortcuts work anywhere in this window, not only in the grid.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, row.run);
        QWidget::addAction(action);
        auto *button = new QToolButton(centralWidget());
        button->setDefaultAction(action);
        top->addWidget(button);
    }
}

Runner *GlyphsWindow::startRun(const QString &command, void (GlyphsWindow::*ended)(Runner *))
{
    auto *run = new Runner(this);
    // Each run reports once, to the handler it was started with and with itself as argument.
    // stopRun cuts this connection.
    connect(run, &Runner::finished, this, [this, run, ended] { (this->*ended)(run); });
    const QString line = AFDKO::withExecutable(command);
    run->start(line, describeCommand(line));
    return run;
}

void GlyphsWindow::loadFace()
{
    // The face is created at size 1000 and set to its real units per em below. The member offset
    // is passed only when the target is a member.
    QRawFont face(MemberFace::read(m_target.path, m_target.isMember ? m_target.member.offset : QString()), 1000,
                  QFont::PreferNoHinting);
    // With an invalid face, the delegate and details keep what they had, and the drawing shows
    // only its background.
    if (!face.isValid())
        return;
    // At a pixel size of its units per em, the face measures in font units.
    face.setPixelSize(face.unitsPerEm());
    m_face = face;
    m_grid->glyphDelegate()->setFace(m_face);
    m_details->setFace(m_face);
    m_grid->viewport()->update();
}

QString GlyphsWindow::failure(const Runner &run)
{
    // Only the last error line is kept, and the parentheses are left out when there is none.
    const QString said = AFDKO::lastErrorLines(QString::fromUtf8(run.standardError()), 1);
    return run.description() + QLatin1Char(' ') + Localized::Report_failed().arg(run.exitStatus())
        + (said.isEmpty() ? QString() : QStringLiteral(" (") + said + QLatin1Char(')'));
}

void GlyphsWindow::metricsEnded(Runner *run)
{
    m_metricsRun = nullptr;
    // deleteLater keeps the run alive until this handler has finished reading it.
    run->deleteLater();
    m_reading.clear();
    // On failure, the model stays empty and the failure shows in the status line.
    if (run->exitStatus() != 0) {
        m_problems.append(failure(*run));
        updateStatus();
        return;
    }
    m_model->setGlyphs(GlyphMetricsList::parse(run->takeStandardOutput()));
    // setGlyphs shows every glyph, so a text already in the find field is applied again.
    if (!m_find->text().trimmed().isEmpty())
        applyFilter();
    // Making the first cell current fills the details and schedules its outline.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0));
    updateStatus();
    emit glyphsShown();
    if (!isLoading())
        emit loaded();
}

void GlyphsWindow::formatsEnded(Runner *run)
{
    m_formatsRun = nullptr;
    run->deleteLater();
    // A subtable is chosen only when the run succeeded, otherwise best is -1.
    const int best = run->exitStatus() == 0
        ? CharMap::bestSubtable(CharMap::parseSubtables(run->takeStandardOutput())) : -1;
    // A failed run and a successful run without a Unicode subtable each add a different problem.
    if (run->exitStatus() != 0)
        m_problems.append(failure(*run));
    else if (best < 0)
        m_problems.append(Localized::No_Unicode_map());
    if (best >= 0) {
        // The mapping run is now pending, so neither the status nor loaded() is updated yet.
        m_mappingRun = startRun(CharMap::mappingCommand(m_target, best), &GlyphsWindow::mappingEnded);
        return;
    }
    updateStatus();
    if (!isLoading())
        emit loaded();
}

void GlyphsWindow::mappingEnded(Runner *run)
{
    m_mappingRun = nullptr;
    run->deleteLater();
    if (run->exitStatus() != 0) {
        m_problems.append(failure(*run));
    } else {
        m_model->setCharMap(CharMap(CharMap::parseMappings(run->takeStandardOutput())));
        if (!m_find->text().trimmed().isEmpty())
            applyFilter();
        // The details are refreshed so the current glyph shows the code points that just arrived.
        // This also schedules its outline again.
        currentChanged();
    }
    updateStatus();
    if (!isLoading())
        emit loaded();
}

bool GlyphsWindow::isLoading() const
{
    return m_metricsRun || m_formatsRun || m_mappingRun;
}

void GlyphsWindow::stopRun(Runner *&run)
{
    if (!run)
        return;
    // Nothing the run says may reach this window any more, not even its end.
    disconnect(run, nullptr, this, nullptr);
    // The run is cancelled and deleted later. The caller's pointer is nulled so isLoading and the
    // handlers see it gone.
    run->cancel();
    run->deleteLater();
    run = nullptr;
}

void GlyphsWindow::stopRuns()
{
    // The timer is stopped first so startOutline cannot start a new run after the others are
    // stopped.
    m_outlineDelay->stop();
    for (Runner **run : {&m_metricsRun, &m_formatsRun, &m_mappingRun, &m_outlineRun})
        stopRun(*run);
}

void GlyphsWindow::closeEvent(QCloseEvent *event)
{
    stopRuns();
    DocumentWindow::closeEvent(event);
}

void GlyphsWindow::applyFilter()
{
    const QModelIndex current = m_grid->currentIndex();
    // The glyph ID is kept rather than the row, because filtering renumbers the rows.
    const int currentId = current.isValid() ? m_model->glyphAt(current.row()).id : -1;
    m_model->setRows(GlyphFilter::match(m_find->text(), m_model->glyphs(), m_model->charMap()));
    // If the current glyph survives the filter it stays current; otherwise the first row does. For
    // example, glyph 36 at row 36 before filtering may be row 2 after.
    const int row = currentId >= 0 && m_model->rowOfGlyph(currentId) >= 0 ? m_model->rowOfGlyph(currentId) : 0;
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(row));
    else
        currentChanged();
    updateStatus();
}

bool GlyphsWindow::selectGlyph(int id)
{
    const int row = m_model->rowOfGlyph(id);
    if (row < 0)
        return false;
    m_grid->setCurrentIndex(m_model->index(row));
    // The glyph is scrolled into view, since the current index alone need not be on screen.
    m_grid->scrollTo(m_model->index(row));
    return true;
}

void GlyphsWindow::currentChanged()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) {
        m_outlineDelay->stop();
        // With no current cell, any pending or running outline is dropped and the details are
        // emptied.
        stopRun(m_outlineRun);
        m_outlineGlyph = -1;
        m_details->showGlyph(nullptr, {});
        return;
    }
    const GlyphMetrics &glyph = m_model->glyphAt(current.row());
    m_details->showGlyph(&glyph, m_model->charMap().codePointsOf(glyph.id));
    // Only the latest selection's outline is wanted, once the selection rests.
    stopRun(m_outlineRun);
    m_outlineGlyph = glyph.id;
    // start() restarts a running timer, so holding an arrow key fetches nothing until the keys
    // pause for 150 ms.
    m_outlineDelay->start();
}

void GlyphsWindow::startOutline()
{
    // -1 means no glyph is current, and then no run starts.
    if (m_outlineGlyph >= 0)
        m_outlineRun = startRun(GlyphMetricsList::outlineCommand(m_target, m_outlineGlyph), &GlyphsWindow::outlineEnded);
}

void GlyphsWindow::outlineEnded(Runner *run)
{
    m_outlineRun = nullptr;
    run->deleteLater();
    // The details get the trimmed output on success, or the failure message.
    m_details->setOutline(run->exitStatus() == 0 ? QString::fromUtf8(run->takeStandardOutput()).trimmed()
                                                 : failure(*run));
}

void GlyphsWindow::updateStatus()
{
    QStringList parts;
    // While reading, the status shows that. After that it shows the shown and total glyph counts,
    // once there are glyphs. Problems follow, joined by dashes.
    if (!m_reading.isEmpty())
        parts.append(Localized::Reading_glyphs().arg(m_reading));
    else if (!m_model->glyphs().isEmpty())
        parts.append(Localized::Glyph_count().arg(m_model->rowCount()).arg(m_model->glyphs().size()));
    parts.append(m_problems);
    m_status->setText(parts.join(QStringLiteral(" — ")));
}

QString GlyphsWindow::statusText() const
{
    return m_status->text();
}

void GlyphsWindow::zoom(int steps)
{
    const QModelIndex current = m_grid->currentIndex();
    // zoomed keeps the size within the cell limits, and scrolling keeps the current cell in view
    // after the relayout.
    m_grid->setCellSize(GlyphGeometry::zoomed(m_grid->cellSize(), steps));
    if (current.isValid())
        m_grid->scrollTo(current);
}

bool GlyphsWindow::respondsTo(const QString &action) const
{
    // Only the find panel action is handled here; everything else goes to the base window.
    return action == QLatin1String("performFindPanelAction:") || DocumentWindow::respondsTo(action);
}

void GlyphsWindow::perform(const QString &action, int tag)
{
    if (action != QLatin1String("performFindPanelAction:")) {
        DocumentWindow::perform(action, tag);
        return;
    }
    m_find->setFocus(Qt::ShortcutFocusReason);
    // Selecting all lets the next keystroke replace the old find text.
    m_find->selectAll();
}

// Copy is enabled only when the grid has focus and something is selected; otherwise the menu item
// is left as it was.
void GlyphsWindow::enableMenuItems(MainMenuBar &menus)
{
    // Copy takes the selected glyphs' characters while the grid has the keys.
    if (QApplication::focusWidget() == m_grid)
        menus.item(QStringLiteral("EditCopy"))->setEnabled(!m_grid->selectedRows().isEmpty());
}
