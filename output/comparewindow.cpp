#include "output/comparewindow.h"

#include "ui/menubar.h"
#include "base/general.h"
#include "base/texts.h"
#include "output/compareview.h"
#include "tools/lineendings.h"
#include "tools/samefile.h"
#include "tools/writeall.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

QString compareTitle(const QString &reportPrefix, const QString &leftName, const QString &rightName)
{
    return reportPrefix + leftName + QStringLiteral(" \u2194 ") + rightName;
}

QString reportFileName(const QString &reportPrefix, const QString &name)
{
    QString file = reportPrefix + name + QStringLiteral(".txt");
    return file.replace(QLatin1Char('/'), QLatin1Char('_'));
}

CompareWindow::CompareWindow(const QString &leftText, const QString &rightText, const QString &leftName,
                             const QString &rightName, const QString &reportPrefix)
    : m_result(ReportDiff::compare(toLF(leftText.trimmed()), toLF(rightText.trimmed()))),
      m_leftFile(reportFileName(reportPrefix, leftName)),
      m_rightFile(reportFileName(reportPrefix, rightName))
{
    auto *content = new QWidget(this);
    setCentralWidget(content);
    m_previous = new QAction(Localized::Previous_Difference(), this);
    m_previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    m_next = new QAction(Localized::Next_Difference(), this);
    m_next->setShortcut(QKeySequence(Qt::Key_F8));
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
    m_count = new QLabel(Localized::Differences().arg(m_result.differences.size()), content);
    bar->addWidget(m_count);
    bar->addStretch();

    m_view = new CompareView(content);
    setFocusProxy(m_view);
    m_view->setComparison(&m_result, leftName, rightName);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addWidget(m_view);

    setWindowTitle(compareTitle(reportPrefix, leftName, rightName));
    resize(1000, 640);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    updateNavigation();
}

int CompareWindow::currentDifference() const
{
    return m_view->currentDifference();
}

void CompareWindow::goToNextDifference()
{
    if (currentDifference() + 1 < m_result.differences.size())
        goTo(currentDifference() + 1);
}

void CompareWindow::goToPreviousDifference()
{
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
    m_next->setEnabled(currentDifference() + 1 < m_result.differences.size());
    m_previous->setEnabled(currentDifference() > 0);
}

void CompareWindow::_FileSave_Action()
{
    const QString path = General::ShowSavePanel(windowTitle() + QStringLiteral(".diff"));
    if (path.isEmpty())
        return;
    if (SameFile::writesOverFont({path}, m_fontFiles)) {
        General::ShowAlertOK(QStringLiteral("Error"), Localized::A_report_cannot_replace_its_font());
        return;
    }
    // Written whole through a temporary file: an old file is replaced entirely or not at all.
    QSaveFile file(path);
    const QByteArray data = ReportDiff::unifiedDiff(m_result, m_leftFile, m_rightFile);
    // Unbuffered, so that a full disk shows in write() and the old file is never replaced.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll::write(file, data)
        || !file.commit()) {
        General::ShowAlertOK(QStringLiteral("Error"), file.errorString());
        return;
    }
    close();
}

bool CompareWindow::handleMenu(const QString &name)
{
    if (name != QLatin1String("FileSave"))
        return false;
    _FileSave_Action();
    return true;
}

void CompareWindow::enableMenuItems(MainMenuBar &menus)
{
    menus.item(QStringLiteral("FileSave"))->setEnabled(true);
}
