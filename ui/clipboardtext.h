#pragma once

// Whether the clipboard holds text: what Paste's menu item, shortcut and context menu ask at
// every change of focus. Each question is a round trip to the display server, so the answer is
// kept until the clipboard says it has changed.
namespace ClipboardText {
bool available();
}
