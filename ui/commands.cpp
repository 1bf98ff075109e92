/*
 * Finds the receiver of a named command by asking the focused widget, then its window, then the
 * application's receiver. It then validates or runs the command there.
 */
#include "ui/commands.h"

#include <QApplication>
#include <QWidget>

namespace Commands {
namespace {
Responder *applicationResponder = nullptr;

Responder *taking(QWidget *widget, const QString &action)
{
    // A widget that is not a Responder, or a null widget, gives nullptr, and so does one that
    // declines the action.
    auto *responder = dynamic_cast<Responder *>(widget);
    return responder && responder->respondsTo(action) ? responder : nullptr;
}
} // namespace

Responder *target(const QString &action)
{
    QWidget *focus = QApplication::focusWidget();
    // Without a focused widget the active window stands in, so window commands still reach it.
    QWidget *window = focus ? focus->window() : QApplication::activeWindow();
    if (Responder *r = taking(focus, action))
        return r;
    if (Responder *r = taking(window, action))
        return r;
    if (applicationResponder && applicationResponder->respondsTo(action))
        return applicationResponder;
    return nullptr;
}

bool isEnabled(const QString &action, int tag)
{
    Responder *responder = target(action);
    return responder && responder->validate(action, tag);
}

bool send(const QString &action, int tag)
{
    Responder *responder = target(action);
    if (!responder)
        return false;
    responder->perform(action, tag);
    return true;
}

void setApplicationResponder(Responder *responder)
{
    applicationResponder = responder;
}

} // namespace Commands
