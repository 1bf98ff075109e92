/*
 * Builds the comparison window and runs the comparison behind it. A row of Previous and Next
 * buttons, a count label, a progress bar and Cancel sits above a find bar and the CompareView.
 * Small inputs are compared on the spot. Larger ones go to a QtConcurrent worker: it feeds the
 * progress bar, and the return value of its progress callback is how a cancel reaches it. The
 * window holds the only Result, and the view keeps a pointer to it, so every reassignment of
 * `m_result` is followed by `setComparison`. `m_comparing` blocks Save from the start until
 * `showResult`, and the current difference is always read back from the view.
 */
#include "output/comparewindow.h"

#include "ui/menubar.h"
#include "base/general.h"
#include "base/texts.h"
#include "output/compareview.h"
#include "output/findbar.h"
#include "tools/samefile.h"
#include "tools/writeall.h"

#include <QAction>
#include <QPromise>
#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// Below this many characters on both sides together a comparison takes a few milliseconds:
// it runs at once, with no worker and no progress to flash.
constexpr qsizetype kCompareAtOnce = 100'000;

// Gives the memory of a large comparison back to the system as soon as it is freed.
void releaseFreedMemory()
{
#ifdef __GLIBC__
    // A pad of 0 keeps no spare free memory at the top of the heap.
    malloc_trim(0);
#endif
}

// The progress callback and `stopped` are left empty for the comparison done on the spot, which
// cannot be cancelled.
ReportDiff::Result compareReports(const QString &left, const QString &right,
                                  const ReportDiff::Progress &progress = {}, bool *stopped = nullptr)
{
    // Trimmed as a result window trims its text; the comparison makes CR LF and CR line ends
    // LF itself, only where it finds one.
    return ReportDiff::compare(left.trimmed(), right.trimmed(), progress, stopped);
}
} // namespace

QString compareTitle(const QString &reportPrefix, const QString &leftName, const QString &rightName)
{
    return reportPrefix + leftName + QStringLiteral(" \u2194 ") + rightName;
}

QString reportFileName(const QString &reportPrefix, const QString &name)
{
    QString file = reportPrefix + name + QStringLiteral(".txt");
    // Slashes in the prefix or the name would otherwise be read as folders: prefix "[head] " and
    // name "a/b" give "[head] a_b.txt".
    return file.replace(QLatin1Char('/'), QLatin1Char('_'));
}

CompareWindow::CompareWindow(const QString &leftText, const QString &rightText, const QString &leftName,
                             const QString &rightName, const QString &reportPrefix)
    : m_leftName(leftName),
      m_rightName(rightName),
      m_leftFile(reportFileName(reportPrefix, leftName)),
      m_rightFile(reportFileName(reportPrefix, rightName))
{
    auto *content = new QWidget(this);
    setCentralWidget(content);
    m_previous = new QAction(Localized::Previous_Difference(), this);
    m_previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    m_next = new QAction(Localized::Next_Difference(), this);
    m_next->setShortcut(QKeySequence(Qt::Key_F8));
    // Added to the window itself, so F8 and Shift+F8 work wherever the focus is in it, with or
    // without a menu.
    addAction(m_previous);
    addAction(m_next);
    connect(m_previous, &QAction::triggered, this, &CompareWindow::goToPreviousDifference);
    connect(m_next, &QAction::triggered, this, &CompareWindow::goToNextDifference);

    auto *bar = new QHBoxLayout;
    for (QAction *action : {m_previous, m_next}) {
        auto *button = new QToolButton(content);
        button->setDefaultAction(action);
        bar->addWidget(button);
    }
    m_count = new QLabel(content);
    bar->addWidget(m_count);
    m_progress = new QProgressBar(content);
    m_progress->setRange(0, 100);
    m_progress->setFormat(Localized::Comparing() + QStringLiteral(" %p%"));
    m_progress->hide();
    bar->addWidget(m_progress, 1);
    m_cancel = new QPushButton(Localized::Cancel(), content);
    m_cancel->setObjectName(QStringLiteral("CompareCancel"));
    m_cancel->hide();
    bar->addWidget(m_cancel);
    // Cancel only closes the window; the destructor is what cancels a running worker.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    bar->addStretch();

    m_view = new CompareView(content);
    setFocusProxy(m_view);
    // The view gets a pointer to the still empty result, so it has something to paint before the
    // comparison ends.
    m_view->setComparison(&m_result, leftName, rightName);
    m_find = new FindBar(m_view, content);
    m_find->hide();
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addWidget(m_find);
    layout->addWidget(m_view);

    setWindowTitle(compareTitle(reportPrefix, leftName, rightName));
    resize(1000, 640);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Called last: a small comparison calls `showResult` at once, and that uses the label, the
    // view and the actions made above.
    startComparing(leftText, rightText);
}

CompareWindow::~CompareWindow()
{
    // Measured before `m_result` is emptied, so only the memory of a large comparison is trimmed.
    const bool large = m_result.rows.size() > 10'000;
    if (m_watcher.isRunning())
        m_watcher.cancel(); // the worker stops at its next progress report and frees what it took
    // Emptied here rather than after the destructor's body, so its memory is free by the time it
    // is trimmed.
    m_result = {};
    if (large)
        releaseFreedMemory();
}

void CompareWindow::startComparing(const QString &leftText, const QString &rightText)
{
    // For example, 60,000 plus 30,000 characters is 90,000, which is compared here with no
    // progress shown.
    if (leftText.size() + rightText.size() <= kCompareAtOnce) {
        showResult(compareReports(leftText, rightText));
        return;
    }
    m_count->hide();
    m_progress->show();
    m_cancel->show();
    // Disabled until the rows exist, because there are no differences to step through yet.
    m_next->setEnabled(false);
    m_previous->setEnabled(false);
    connect(&m_watcher, &QFutureWatcher<ReportDiff::Result>::progressValueChanged, m_progress, &QProgressBar::setValue);
    connect(&m_watcher, &QFutureWatcher<ReportDiff::Result>::finished, this, [this] {
        // A cancelled run, or one whose worker stopped without adding a result, only ends the
        // comparing state and shows nothing.
        if (m_watcher.isCanceled() || m_watcher.future().resultCount() == 0) {
            m_comparing = false;
            return;
        }
        const ReportDiff::Result result = m_watcher.result();
        // The watcher lets go of its future, so once `showResult` has copied it, the copy in the
        // window is the only one left.
        m_watcher.setFuture(QFuture<ReportDiff::Result>()); // the window keeps the only copy
        showResult(result);
    });
    // The texts are shared, not copied: the worker holds them until it is done.
    m_comparing = true;
    m_watcher.setFuture(QtConcurrent::run(
        [](QPromise<ReportDiff::Result> &promise, const QString &left, const QString &right) {
            promise.setProgressRange(0, 100);
            bool stopped = false;
            ReportDiff::Result result = compareReports(
                left, right,
                [&promise](int percent) {
                    promise.setProgressValue(percent);
                    return !promise.isCanceled();
                },
                &stopped);
            // A stopped run adds no result, and the `finished` handler then sees a result count of
            // 0.
            if (stopped)
                releaseFreedMemory(); // the window has gone; what the comparison took goes too
            else
                promise.addResult(std::move(result));
        },
        leftText, rightText));
}

void CompareWindow::showResult(const ReportDiff::Result &result)
{
    m_comparing = false;
    m_result = result;
    m_progress->hide();
    m_cancel->hide();
    m_count->setText(Localized::Differences().arg(m_result.differences.size()));
    m_count->show();
    // Passed again because `m_result` was just reassigned.
    m_view->setComparison(&m_result, m_leftName, m_rightName);
    updateNavigation();
    // Emitted last, so anything that listens for it finds the rows, the count and the navigation
    // already up to date.
    emit compared();
}

int CompareWindow::currentDifference() const
{
    return m_view->currentDifference();
}

void CompareWindow::goToNextDifference()
{
    // From -1 (no difference marked) this goes to the first difference, if there is one. With 3
    // differences and the current one at 2, 3 < 3 fails and nothing moves.
    if (currentDifference() + 1 < m_result.differences.size())
        goTo(currentDifference() + 1);
}

void CompareWindow::goToPreviousDifference()
{
    // Nothing happens from the first difference or from none.
    if (currentDifference() > 0)
        goTo(currentDifference() - 1);
}

void CompareWindow::goTo(int index)
{
    m_view->showDifference(index);
    updateNavigation();
}

void CompareWindow::updateNavigation()
{
    // Kept in step with the checks in `goToNextDifference` and `goToPreviousDifference`, so a
    // button is enabled only when pressing it would move.
    m_next->setEnabled(currentDifference() + 1 < m_result.differences.size());
    m_previous->setEnabled(currentDifference() > 0);
    const int count = int(m_result.differences.size());
    QString text = Localized::Differences().arg(count);
    // The position is 1-based: current difference 1 of 5 passes 2 and 5.
    if (currentDifference() >= 0)
        text += QStringLiteral(" \u2014 ") + Localized::Difference_of().arg(currentDifference() + 1).arg(count);
    m_count->setText(text);
}

void CompareWindow::_FileSave_Action()
{
    if (isComparing())
        return;
    // The panel may answer after the window has closed or a new comparison has started, so the
    // callback checks both before saving.
    QPointer<CompareWindow> self(this);
    General::ShowSavePanel(windowTitle() + QStringLiteral(".diff"), [self](const QString &path) {
        if (self && !path.isEmpty() && !self->isComparing())
            self->saveTo(path);
    });
}

void CompareWindow::saveTo(const QString &path)
{
    // The save is refused before anything is written if the path is one of the reports' font
    // files.
    if (SameFile::writesOverFont({path}, m_fontFiles)) {
        General::ShowAlertOK(QStringLiteral("Error"), Localized::A_report_cannot_replace_its_font());
        return;
    }
    // Written whole through a temporary file: an old file is replaced entirely or not at all.
    QSaveFile file(path);
    // The diff's file names are the report names each side's result window would suggest.
    const QByteArray data = ReportDiff::unifiedDiff(m_result, m_leftFile, m_rightFile);
    // Unbuffered, so that a full disk shows in write() and the old file is never replaced.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll::write(file, data)
        || !file.commit()) {
        General::ShowAlertOK(QStringLiteral("Error"), file.errorString());
        return;
    }
    // The window closes only after `commit` has succeeded; each failure path returns before this
    // with the window still open.
    close();
}

bool CompareWindow::handleMenu(const QString &name)
{
    // Only FileSave is handled here; any other menu goes back to the caller.
    if (name != QLatin1String("FileSave"))
        return false;
    _FileSave_Action();
    return true;
}

bool CompareWindow::respondsTo(const QString &action) const
{
    return action == QLatin1String("selectAll:") || action == QLatin1String("performFindPanelAction:")
        || DocumentWindow::respondsTo(action);
}

bool CompareWindow::validate(const QString &action, int tag) const
{
    // Only tag 1 of the find panel action is enabled here; every other tag is disabled.
    if (action == QLatin1String("performFindPanelAction:"))
        return tag == 1;
    return action == QLatin1String("selectAll:") || DocumentWindow::validate(action, tag);
}

void CompareWindow::perform(const QString &action, int tag)
{
    if (action == QLatin1String("selectAll:"))
        m_view->selectAll();
    else if (action == QLatin1String("performFindPanelAction:"))
        m_find->open();
    else
        DocumentWindow::perform(action, tag);
}

void CompareWindow::enableMenuItems(MainMenuBar &menus)
{
    // Save stays disabled until the rows are shown, just as `_FileSave_Action` and its callback
    // refuse it.
    menus.item(QStringLiteral("FileSave"))->setEnabled(!isComparing());
}
