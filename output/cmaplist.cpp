#include "output/cmaplist.h"

#include "base/texts.h"
#include "ui/documentwindow.h"
#include "output/listbox.h"
#include "output/windowres.h"
#include "tools/afdko.h"
#include "tools/cmap.h"
#include "tools/runner.h"
#include "ui/windowruns.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

namespace {
QPointer<CmapListWindow> shared;
}

CmapListWindow *CmapListWindow::openFor(DocumentWindow *window)
{
    if (shared && shared->w != window) {
        shared->close(); // deleted on close; a new one serves the other window
        shared = nullptr;
    }
    if (!shared)
        shared = new CmapListWindow(window);
    shared->MakeList();
    shared->placeOnFontWindow();
    shared->open();
    shared->placeOnFontWindow(); // again, once the window system has mapped it
    return shared;
}

CmapListWindow *CmapListWindow::current()
{
    return shared;
}

CmapListWindow::CmapListWindow(DocumentWindow *window)
    // A sheet: no frame of its own, so no close, minimize or maximize buttons in any window
    // manager; it sits at the top of its font window and moves with it.
    : QDialog(window, Qt::Sheet | Qt::FramelessWindowHint), w(window), m_list(new myListBox(this)),
      m_get(new QPushButton(Localized::Get_Selection(), this)), m_runs(new WindowRuns(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(Localized::cmap_list());
    setFixedSize(396, 210);
    m_list->setObjectName(QStringLiteral("Listbox1"));
    m_list->setGeometry(20, 14, 356, 144);
    m_get->setObjectName(QStringLiteral("PushButton1"));
    m_get->setGeometry(262, 170, 114, 20);
    m_get->setDefault(true);
    m_get->setEnabled(false);
    auto *close = new QPushButton(Localized::Close(), this);
    close->setObjectName(QStringLiteral("PushButton2"));
    close->setGeometry(170, 170, 80, 20);
    setTabOrder(m_list, close);
    setTabOrder(close, m_get);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CmapListWindow::Listbox1_Change);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CmapListWindow::Listbox1_DoubleClick);
    connect(m_get, &QPushButton::clicked, this, &CmapListWindow::PushButton1_Action);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    window->installEventFilter(this);
    // A closed browser's runs end with it.
    connect(this, &QDialog::finished, m_runs, &WindowRuns::abandon);
    // While a run goes, Get Selection waits (the list keeps its focus and the default button).
    connect(m_runs, &WindowRuns::busyChanged, this, &CmapListWindow::Listbox1_Change);
}

CmapListWindow::~CmapListWindow()
{
    m_runs->abandon(); // no run may report to a browser that is going
}

void CmapListWindow::placeOnFontWindow()
{
    if (!w)
        return;
    const QWidget *content = w->centralWidget();
    const QPoint top = content->mapToGlobal(QPoint(0, 0));
    move(top.x() + (content->width() - width()) / 2, top.y());
}

bool CmapListWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: while the font window is destroyed its children's events still come here,
    // and comparing with `w` would cast an object that is no longer a Window1.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == w)
        placeOnFontWindow();
    return QDialog::eventFilter(watched, event);
}

void CmapListWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Without a frame the sheet needs an edge against the font window behind it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CmapListWindow::MakeList()
{
    m_list->clear();
    m_runs->abandon();
    if (!w)
        return;
    m_runs->start(AFDKO::withExecutable(Cmap::listCommand(w->target())), [this](Runner &runner) {
        const QString output = AFDKO::resultOf(runner);
        for (const QString &row : Cmap::rows(output))
            m_list->addItem(row);
        Listbox1_Change();
    });
    Listbox1_Change();
}

void CmapListWindow::cmapShow(int n, bool thenClose)
{
    if (!w || w->documentPath().isEmpty() || n < 0 || n >= m_list->count() || m_runs->isBusy()) {
        if (thenClose)
            accept();
        return;
    }
    const FontTarget target = w->target();
    const QString title = Cmap::title(m_list->item(n)->text(), target);
    m_runs->start(AFDKO::withExecutable(Cmap::showCommand(target, n)), [this, target, title, n, thenClose](Runner &runner) {
        AFDKO::RunDetails details;
        QString output = AFDKO::resultOf(runner, &details);
        if (!details.cancelled) {
            WindowRes *window = WindowRes::open(std::move(output), title, details.errorOutput);
            window->setReport({QStringLiteral("spot"), QStringLiteral("-t cmap=7 -C") + QString::number(n) + QLatin1Char(' '),
                               title.left(title.size() - target.name().size())},
                              target);
        }
        if (thenClose)
            accept();
    });
}

void CmapListWindow::Listbox1_Change()
{
    m_get->setEnabled(!m_list->selectedItems().isEmpty() && !m_runs->isBusy());
}

void CmapListWindow::Listbox1_DoubleClick()
{
    if (m_list->currentRow() >= 0 && !m_list->selectedItems().isEmpty())
        cmapShow(m_list->currentRow());
}

void CmapListWindow::PushButton1_Action()
{
    const int row = m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
    cmapShow(row, true);
}
