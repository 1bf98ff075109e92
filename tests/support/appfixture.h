#pragma once
// For the GUI tests: the program as each test starts it and leaves it.
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <memory>

class App;

// An App on dialogs that answer themselves and on fake tools, with a runtime folder of its own
// (so that the program's single-instance socket never meets the user's). A test class holds one
// as m_app, calls start() in init() and stop() in cleanup(), so that no window or run of one
// test reaches the next, and reaches the App as m_app->….
class AppFixture
{
public:
    // Points XDG_RUNTIME_DIR at a temporary folder for the test program's life.
    AppFixture();
    ~AppFixture();

    // Fresh recording dialogs, fake spot and tx that print nothing and succeed, and an App past
    // its start-up checks; false when those fail. Tests write the tools they need over these.
    bool start();
    // Deletes every window (cancelling its run), lets the runs end, then ends the App, the tools
    // and the dialogs; false when a run still went on after a while.
    bool stop();

    App *app() const { return m_app.get(); }
    App *operator->() const { return m_app.get(); }
    RecordingDialogs &dialogs() const { return *m_dialogs; }
    FakeTools &tools() const { return *m_tools; }

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<FakeTools> m_tools;
    std::unique_ptr<App> m_app;
};
