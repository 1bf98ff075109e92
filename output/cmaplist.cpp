#include "output/cmaplist.h"

#include "app/app.h"
#include "fontwindow/window1.h"
#include "output/listbox.h"
#include "tools/afdko.h"
#include "tools/cmap.h"

#include <QPushButton>

namespace {
QPointer<CmapListWindow> shared;
}

CmapListWindow *CmapListWindow::openFor(Window1 *window)
{
    if (shared && shared->w != window) {
        shared->close(); // deleted on close; a new one serves the other window
        shared = nullptr;
    }
    if (!shared)
        shared = new CmapListWindow(window);
    shared->MakeList();
    shared->open();
    return shared;
}

CmapListWindow *CmapListWindow::current()
{
    return shared;
}

CmapListWindow::CmapListWindow(Window1 *window)
    : QDialog(window, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint), w(window), m_list(new myListBox(this)),
      m_get(new QPushButton(QStringLiteral("Get Selection"), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("cmap list"));
    setFixedSize(396, 210);
    m_list->setObjectName(QStringLiteral("Listbox1"));
    m_list->setGeometry(20, 14, 356, 144);
    m_get->setObjectName(QStringLiteral("PushButton1"));
    m_get->setGeometry(262, 170, 114, 20);
    m_get->setDefault(true);
    m_get->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("PushButton2"));
    close->setGeometry(170, 170, 80, 20);
    setTabOrder(m_list, close);
    setTabOrder(close, m_get);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CmapListWindow::Listbox1_Change);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CmapListWindow::Listbox1_DoubleClick);
    connect(m_get, &QPushButton::clicked, this, &CmapListWindow::PushButton1_Action);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CmapListWindow::MakeList()
{
    m_list->clear();
    if (!w)
        return;
    const QString output = AFDKO::Run(Cmap::listCommand(w->target()));
    for (const QString &row : Cmap::rows(output))
        m_list->addItem(row);
    Listbox1_Change();
}

void CmapListWindow::cmapShow(int n)
{
    if (!w || !w->hasFontFile() || n < 0 || n >= m_list->count())
        return;
    const FontTarget target = w->target();
    const QString title = Cmap::title(m_list->item(n)->text(), target);
    AFDKO::RunDetails details;
    const QString output = AFDKO::Run(Cmap::showCommand(target, n), &details);
    if (!details.cancelled)
        App::instance()->MakeResWindow(output, title, details.errorOutput);
}

void CmapListWindow::Listbox1_Change()
{
    m_get->setEnabled(!m_list->selectedItems().isEmpty());
}

void CmapListWindow::Listbox1_DoubleClick()
{
    if (m_list->currentRow() >= 0 && !m_list->selectedItems().isEmpty())
        cmapShow(m_list->currentRow());
}

void CmapListWindow::PushButton1_Action()
{
    const int row = m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
    if (row >= 0)
        cmapShow(row);
    accept();
}
