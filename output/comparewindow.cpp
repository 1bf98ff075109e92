#include "output/comparewindow.h"

#include "ui/menubar.h"
#include "base/general.h"
#include "base/texts.h"
#include "output/compareview.h"
#include "output/findbar.h"
#include "tools/lineendings.h"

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
    const int count = int(m_result.differences.size());
    QString text = Localized::Differences().arg(count);
    if (currentDifference() >= 0)
        text += QStringLiteral(" \u2014 ") + Localized::Difference_of().arg(currentDifference() + 1).arg(count);
    m_count->setText(text);
}

void CompareWindow::_FileSave_Action()
{
    const QString path = General::ShowSavePanel(windowTitle() + QStringLiteral(".diff"));
    if (path.isEmpty())
        return;
    // Written whole through a temporary file: an old file is replaced entirely or not at all.
    QSaveFile file(path);
    const QByteArray data = ReportDiff::unifiedDiff(m_result, m_leftFile, m_rightFile);
    // Unbuffered, so that a full disk shows in write() and the old file is never replaced.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(data) != data.size()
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

bool CompareWindow::respondsTo(const QString &action) const
{
    return action == QLatin1String("selectAll:") || action == QLatin1String("performFindPanelAction:")
        || DocumentWindow::respondsTo(action);
}

bool CompareWindow::validate(const QString &action, int tag) const
{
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
    menus.item(QStringLiteral("FileSave"))->setEnabled(true);
}
