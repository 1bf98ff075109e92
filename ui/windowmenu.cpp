// The Window menu: one entry per font window after the menu's fixed items, with marks for the
// frontmost and the minimized ones. The WindowOrder operations here keep the entries in step.
#include "ui/windowmenu.h"

#include <algorithm>

#include "ui/documentwindow.h"
#include "ui/recentfiles.h"
#include "ui/windoworder.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {

QIcon markIcon(WindowMenuItem::Mark kind)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    if (kind == WindowMenuItem::Checkmark) {
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(7, 17), QPointF(13, 24), QPointF(25, 8)}));
    } else {
        QPainterPath diamond;
        diamond.moveTo(16, 7);
        diamond.lineTo(25, 16);
        diamond.lineTo(16, 25);
        diamond.lineTo(7, 16);
        diamond.closeSubpath();
        p.fillPath(diamond, ink);
    }
    return QIcon(pixmap);
}

QMenu *windowMenu()
{
    return WindowOrder::instance()->menus().menu(QStringLiteral("WindowMenu"));
}

// The font-window entries, in menu order.
QList<WindowMenuItem *> entries()
{
    QList<WindowMenuItem *> list;
    const QList<QAction *> actions = windowMenu()->actions();
    for (qsizetype i = WindowOrder::instance()->windowMenuDefaultUbound + 1; i < actions.size(); ++i) {
        if (auto *entry = qobject_cast<WindowMenuItem *>(actions.at(i)))
            list.append(entry);
    }
    return list;
}

// Every entry's title and mark, as the menu shows them: a checkmark for `front`, a diamond for
// a minimized window, nothing for the others.
void refreshEntries(QWidget *front)
{
    // Entries of windows with the same title tell them apart by their folders.
    QList<WindowMenuItem *> shown;
    QStringList titles, folders;
    for (WindowMenuItem *entry : entries()) {
        if (!entry->window())
            continue;
        shown << entry;
        titles << entry->window()->windowTitle();
        const QString path = entry->window()->documentPath();
        folders << (path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
    }
    const QStringList texts = RecentFiles::menuTexts(titles, folders);
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown.at(i)->setText(texts.at(i));
    for (WindowMenuItem *entry : shown) {
        if (entry->isMiniaturized())
            entry->SetOnStateImage(WindowMenuItem::Diamond);
        else if (entry->window() == front)
            entry->SetOnStateImage(WindowMenuItem::Checkmark);
        else if (entry->isOn())
            entry->setOff();
    }
}

} // namespace

WindowMenuItem::WindowMenuItem(DocumentWindow *window, QObject *parent) : QAction(parent), mWindow(window)
{
    setText(window->windowTitle());
    // Its own title only: no walk over the other entries.
    connect(window, &QWidget::windowTitleChanged, this, &QAction::setText);
    connect(this, &QAction::triggered, this, [this] {
        if (mWindow)
            mWindow->bringToFront();
    });
}

bool WindowMenuItem::IsMyWindow(const QObject *window) const
{
    return window && window == mWindow;
}

void WindowMenuItem::SetOnStateImage(Mark kind)
{
    if (m_on && m_mark == kind)
        return;
    m_mark = kind;
    m_on = true;
    setIcon(markIcon(kind));
}

void WindowMenuItem::setOff()
{
    m_on = false;
    setIcon(QIcon());
}

bool WindowMenuItem::isMiniaturized() const
{
    return mWindow && mWindow->isMinimized();
}

void WindowOrder::registerWindow(DocumentWindow *window)
{
    QMenu *menu = windowMenu();
    // Titles and marks are brought up to date when the menu opens, not at every window's
    // change: with thousands of windows, walking every entry each time took minutes.
    if (!menu->property("fontlensLazy").toBool()) {
        menu->setProperty("fontlensLazy", true);
        connect(menu, &QMenu::aboutToShow, this, [this] { refreshEntries(frontmostDocumentWindow()); });
    }
    menu->addAction(new WindowMenuItem(window, window));
}

void WindowOrder::setWindowMenuStateImage()
{
    if (windowMenu()->isVisible())
        refreshEntries(frontmostDocumentWindow());
}

void WindowOrder::RefreshWindowMenuTitle()
{
    if (windowMenu()->isVisible())
        refreshEntries(frontmostDocumentWindow());
}

DocumentWindow *WindowOrder::frontmostListed() const
{
    // Worked out now, as the marks would stand after the last font window's activation: the
    // first, in menu order, of the minimized windows and the font window in front of the others
    // (a result window above it does not count).
    const QList<WindowMenuItem *> listed = entries();
    QWidget *front = nullptr;
    for (const QPointer<QWidget> &w : m_zOrder) {
        const bool isListed = std::any_of(listed.begin(), listed.end(),
                                          [&w](WindowMenuItem *entry) { return entry->window() == w; });
        if (isListed && w->isVisible() && !w->isMinimized()) {
            front = w;
            break;
        }
    }
    for (WindowMenuItem *entry : listed) {
        if (entry->window() && (entry->isMiniaturized() || entry->window() == front))
            return entry->window();
    }
    return nullptr;
}

void WindowOrder::closeThisWindow(QWidget *window)
{
    for (WindowMenuItem *entry : entries()) {
        if (entry->IsMyWindow(window)) {
            windowMenu()->removeAction(entry);
            entry->deleteLater();
            RefreshWindowMenuTitle();
            return;
        }
    }
}
