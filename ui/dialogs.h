#pragma once
#include "base/general.h"

class QWidget;

// Alerts, the open and save panels as the desktop shows them: message boxes and a file dialog.
// Each has the window that asks as its parent, so the window system keeps it over that window
// (on Wayland the only way to tie it to its window).
class WidgetDialogs : public Dialogs
{
public:
    void alert(const QString &message, const QString &explanation, const QString &button) override;
    void message(const QString &text) override;
    QString savePanel(const QString &suggestedName) override;
    QStringList openPanel(const QString &folder) override;
    void about(const QString &title, const QString &text) override;
    bool askSearch(QString &text, bool &pattern) override;
    int chooseItem(const QString &question, const QStringList &items, int current = 0) override;
    bool confirm(const QString &question, const QString &explanation, const QString &button) override;
    void activate() override;
    void quit() override;

    // Where the save panel opens: the folder last saved to in this run, else the folder of the
    // frontmost font window's font where one can write (not the system's font folder), else
    // the home folder (never the working folder). Open panels keep their own folder.
    QString saveFolder() const;
    // The window a dialog shown now belongs to: the one asking (General::AskingWindow), else the
    // active window, else the frontmost one; nullptr when there is no window.
    static QWidget *askingWindow();
    // The same choice, from its parts.
    static QString saveFolderFor(const QString &lastSaved, const QString &fontPath, const QString &home);

private:
    QString m_lastSaveFolder;
};
