/*
 * Gives the program's document windows their shared behaviour: each deletes itself when closed,
 * gets its menu bar from the application's shared menus, and answers the window actions Close,
 * Minimize and Zoom by their selector names. respondsTo lists the actions it knows, validate
 * decides from the window flags or the size limits whether one is enabled now, and perform carries
 * it out; handleMenu and enableMenuItems do nothing here and are for subclasses to override.
 */
#include "app/documentwindow.h"

#include "app/app.h"
#include "app/menubar.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

DocumentWindow::DocumentWindow(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMenuBar(App::instance()->menus().makeBar(this));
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
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
    if (focusProxy())
        focusProxy()->setFocus(); // the window's main view takes the keys at once
}

bool DocumentWindow::isResizable() const
{
    // Equal minimum and maximum sizes mean a fixed-size window, which Zoom must leave alone.
    return minimumSize() != maximumSize();
}

bool DocumentWindow::respondsTo(const QString &action) const
{
    return action == QLatin1String("performClose:") || action == QLatin1String("performMiniaturize:")
        || action == QLatin1String("performZoom:");
}

bool DocumentWindow::validate(const QString &action, int) const
{
    if (action == QLatin1String("performClose:"))
        return windowFlags() & Qt::WindowCloseButtonHint;
    if (action == QLatin1String("performMiniaturize:"))
        return windowFlags() & Qt::WindowMinimizeButtonHint;
    // Any other action that reaches here is taken as Zoom, so it is enabled only for a resizable
    // window.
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
