/*
 * Answers whether the clipboard holds text from a cached value that the clipboard's change signal
 * clears.
 */
#include "ui/clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ClipboardText {

bool available()
{
    static bool known = false;
    static bool text = false;
    // Runs once, on the first call, so only one connection is ever made.
    static const bool watching = [] {
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [] { known = false; });
        return true;
    }();
    Q_UNUSED(watching)
    if (!known) {
        text = !QGuiApplication::clipboard()->text().isEmpty();
        known = true;
    }
    return text;
}

} // namespace ClipboardText
