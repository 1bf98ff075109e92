#pragma once
#include "tools/commandline.h"
#include "ui/commands.h"

#include <QMainWindow>

class MainMenuBar;
class WindowRuns;

// What font windows and result windows share: the shared menu bar, the window commands
// (Close, Minimize, Zoom) and closing on request, never while a tool runs.
class DocumentWindow : public QMainWindow, public Responder
{
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);
    // Abandons the window's runs before anything of it goes.
    ~DocumentWindow() override;

    // The window's tool runs: they report here, show here, and end with the window.
    WindowRuns *runs() const { return m_runs; }
    // True while a run of this window goes on: its commands that would start another wait.
    bool isBusy() const;

    // Runs the window's own handler of a menu item; false when it has none.
    virtual bool handleMenu(const QString &name);
    // Brings the window's own items up to date while it is in front.
    virtual void enableMenuItems(MainMenuBar &menus);

    // The file the window shows, if any: where save panels open by default.
    virtual QString documentPath() const { return QString(); }
    // What the window's commands aim at: its font file or the chosen member (none by default).
    virtual FontTarget target() const { return FontTarget(); }
    // Shows the window, restored if minimized, in front and active.
    void bringToFront();

    bool isResizable() const;
    // Shows the window centred on the screen of `reference` (or the primary screen), in front.
    void showCentred(QWidget *reference);

    bool respondsTo(const QString &action) const override;
    bool validate(const QString &action, int tag) const override;
    void perform(const QString &action, int tag) override;

protected:
    // A closed window's runs end with it: their results would have nowhere to go.
    void closeEvent(QCloseEvent *event) override;

private:
    WindowRuns *m_runs;
};
