#pragma once
#include "app/commands.h"

#include <QMainWindow>

class MainMenuBar;

// What font windows and result windows share: the shared menu bar, the window commands
// (Close, Minimize, Zoom) and closing on request, never while a tool runs.
class DocumentWindow : public QMainWindow, public Responder
{
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);

    // Runs the window's own handler of a menu item; false when it has none.
    virtual bool handleMenu(const QString &name);
    // Brings the window's own items up to date while it is in front.
    virtual void enableMenuItems(MainMenuBar &menus);

    bool isResizable() const;
    // Shows the window centred on the screen of `reference` (or the primary screen), in front.
    void showCentred(QWidget *reference);

    bool respondsTo(const QString &action) const override;
    bool validate(const QString &action, int tag) const override;
    void perform(const QString &action, int tag) override;
};
