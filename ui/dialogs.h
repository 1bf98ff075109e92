#pragma once
#include "base/general.h"

class QWidget;

// Alerts, the open and save panels as the desktop shows them: message boxes and a file dialog.
// Each has the window that asks as its parent, so the window system keeps it over that window
// (on Wayland the only way to tie it to its window), and is modal to that window alone: every
// other window stays usable, and the call returns at once.
class WidgetDialogs : public Dialogs
{
public:
    void alert(const QString &message, const QString &explanation, const QString &button,
               const std::function<void()> &closed = {}) override;
    void message(const QString &text) override;
    void savePanel(const QString &suggestedName, const Answer<const QString &> &chosen) override;
    void openPanel(const QString &folder, const Answer<const QStringList &> &chosen) override;
    void about(const QString &title, const QString &text) override;
    void askSearch(const QString &text, bool pattern,
                   const std::function<void(const QString &, bool)> &answer) override;
    void chooseItem(const QString &question, const QStringList &items, int current,
                    const Answer<int> &chosen) override;
    void confirm(const QString &question, const QString &explanation, const QString &button,
                 const Answer<bool> &answer) override;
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
