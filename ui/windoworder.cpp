/*
 * Holds the one shared WindowOrder in a file-level pointer, hands out numbered untitled titles,
 * and keeps a front-first list of guarded window pointers, so windows that are destroyed turn null
 * and drop out. noteFront moves a window to the head, and the frontmost queries skip hidden and
 * minimized windows.
 */
#include "ui/windoworder.h"

#include "base/texts.h"
#include "ui/documentwindow.h"

#include <QMenu>

namespace {
WindowOrder *theOrder = nullptr;
}

WindowOrder::WindowOrder(QObject *parent) : QObject(parent)
{
    theOrder = this;
    // Index of the last fixed Window-menu item; with five fixed actions this is 4.
    windowMenuDefaultUbound = m_menus.menu(QStringLiteral("WindowMenu"))->actions().size() - 1;
}

WindowOrder::~WindowOrder()
{
    // Cleared only when this object is the one in use, so another WindowOrder made later stays
    // reachable.
    if (theOrder == this)
        theOrder = nullptr;
}

WindowOrder *WindowOrder::instance()
{
    return theOrder;
}

QString WindowOrder::kUntitled()
{
    return Texts::lookup("App.kUntitled", "Untitled");
}

QString WindowOrder::nextUntitledTitle()
{
    // Incremented before use: the first call gives "Untitled", the second "Untitled 2".
    const qint64 n = ++windowCounter;
    return n == 1 ? kUntitled() : kUntitled() + QLatin1Char(' ') + QString::number(n);
}

void WindowOrder::noteFront(QWidget *window)
{
    // Removing the null entries of destroyed windows keeps the list from growing, and removing the
    // window itself keeps each window listed once.
    m_zOrder.removeAll(nullptr);
    m_zOrder.removeAll(window);
    m_zOrder.prepend(window);
}

QWidget *WindowOrder::frontmostDocumentWindow() const
{
    for (const QPointer<QWidget> &w : m_zOrder) {
        if (w && qobject_cast<DocumentWindow *>(w) && w->isVisible() && !w->isMinimized())
            return w;
    }
    return nullptr;
}

QWidget *WindowOrder::frontmostWindow() const
{
    for (const QPointer<QWidget> &w : m_zOrder) {
        if (w && w->isVisible() && !w->isMinimized())
            return w;
    }
    return nullptr;
}

QList<QWidget *> WindowOrder::frontToBack() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &w : m_zOrder) {
        if (w)
            list.append(w);
    }
    return list;
}
