/*
 * The shared base of the program's main windows: each deletes itself on close, takes its menu bar
 * from the shared menus and owns a WindowRuns that ends with it. As a Responder it handles Close,
 * Minimize and Zoom, enabled from its window flags and size limits.
 */
#include "ui/documentwindow.h"

#include "ui/menubar.h"
#include "ui/windoworder.h"
#include "ui/windowruns.h"

#include <QCloseEvent>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

DocumentWindow::DocumentWindow(QWidget *parent) : QMainWindow(parent), m_runs(new WindowRuns(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // WindowOrder must exist before any window is built, because its instance is used here
    // directly.
    setMenuBar(WindowOrder::instance()->menus().makeBar(this));
}

DocumentWindow::~DocumentWindow()
{
    // Covers a window that is deleted without a close event.
    m_runs->abandon();
}

bool DocumentWindow::isBusy() const
{
    return m_runs->isBusy();
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    // The runs end only when the close goes through; an ignored event leaves them running.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        m_runs->abandon();
}

bool DocumentWindow::handleMenu(const QString &)
{
    return false;
}

void DocumentWindow::enableMenuItems(MainMenuBar &)
{
}

void DocumentWindow::showCentred(QWidget *reference)
{
    const QScreen *screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        // Centres the whole frame, title bar included, on the screen area not taken by panels.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
    // Nothing gets focus when the window has no focus proxy.
    if (focusProxy())
        focusProxy()->setFocus(); // the window's main view takes the keys at once
}

void DocumentWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool DocumentWindow::isResizable() const
{
    // Equal limits mean a fixed size: a minimum and maximum of 400 by 300 gives false, which
    // disables Zoom.
    return minimumSize() != maximumSize();
}

bool DocumentWindow::respondsTo(const QString &action) const
{
    return action == QLatin1String("performClose:") || action == QLatin1String("performMiniaturize:")
        || action == QLatin1String("performZoom:");
}

bool DocumentWindow::validate(const QString &action, int) const
{
    // Close and Minimize follow the window's button hints. Any other action reaching here is
    // performZoom:, because respondsTo admits only these three.
    if (action == QLatin1String("performClose:"))
        return windowFlags() & Qt::WindowCloseButtonHint;
    if (action == QLatin1String("performMiniaturize:"))
        return windowFlags() & Qt::WindowMinimizeButtonHint;
    return isResizable();
}

void DocumentWindow::perform(const QString &action, int)
{
    if (action == QLatin1String("performClose:"))
        close();
    else if (action == QLatin1String("performMiniaturize:"))
        showMinimized();
    else if (isResizable())
        isMaximized() ? showNormal() : showMaximized();
}
