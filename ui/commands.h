#pragma once
#include <QString>

// A receiver of named commands ("selectAll:", "performClose:" …). The menu hands such a
// command to the focused widget, then its window, then the application: the first receiver
// that takes it runs it. An item is enabled when some receiver takes its command and agrees.
class Responder
{
public:
    virtual ~Responder() = default;
    // True when this receiver takes `action` at all.
    virtual bool respondsTo(const QString &action) const = 0;
    // Whether the command can run now; receivers that do not validate agree.
    virtual bool validate(const QString &action, int tag) const
    {
        Q_UNUSED(action);
        Q_UNUSED(tag);
        return true;
    }
    // Runs the command.
    virtual void perform(const QString &action, int tag) = 0;
};

namespace Commands {
// The receiver that would take `action` now, or nullptr.
Responder *target(const QString &action);
// True when a receiver takes `action` and validates it.
bool isEnabled(const QString &action, int tag = 0);
// Sends `action` along the chain; true when some receiver took it.
bool send(const QString &action, int tag = 0);
// The application's own receiver, last in the chain.
void setApplicationResponder(Responder *responder);
} // namespace Commands
