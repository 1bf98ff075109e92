#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>

// The one way the program talks to the user in dialogs. The desktop implementation shows
// message boxes and a save dialog; tests install their own to answer them and read the texts.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A modal warning alert with one button captioned `button`.
    virtual void alert(const QString &message, const QString &explanation, const QString &button) = 0;
    // A plain modal message box with an OK button.
    virtual void message(const QString &text) = 0;
    // A save dialog; the chosen absolute path, or an empty text when cancelled.
    virtual QString savePanel(const QString &suggestedName) = 0;
    // An open dialog for font files starting in `folder`; the chosen absolute paths, or an
    // empty list when cancelled.
    virtual QStringList openPanel(const QString &folder)
    {
        Q_UNUSED(folder);
        return {};
    }
    // Brings the program to the front before an alert.
    virtual void activate() {}
    // The About panel: the program's name and version.
    virtual void about(const QString &title, const QString &text) { message(title + QLatin1Char('\n') + text); }
    // Asks the user to pick one of `items`, offering the one at `current` first; its place, or
    // -1 when cancelled.
    virtual int chooseItem(const QString &question, const QStringList &items, int current = 0)
    {
        Q_UNUSED(question) Q_UNUSED(items) Q_UNUSED(current) return -1;
    }
    // Asks whether to go on with `question`, explained by `explanation`: true when the user
    // chose `button`, false when cancelled.
    virtual bool confirm(const QString &question, const QString &explanation, const QString &button)
    {
        Q_UNUSED(question) Q_UNUSED(explanation) Q_UNUSED(button) return false;
    }
    // Asks for a text, or a regular expression, to find in every report; false when cancelled.
    virtual bool askSearch(QString &text, bool &pattern) { Q_UNUSED(text) Q_UNUSED(pattern) return false; }
    // Ends the program through its normal quit path.
    virtual void quit() = 0;
};

namespace General {

// While one lives, the dialogs shown belong to `window`: they open over it, tied to it. Without
// one they belong to the window the user works in. The window whose run ended, for one, makes one
// around its handler, since by then the user may be working elsewhere.
class AskingWindow
{
public:
    explicit AskingWindow(QObject *window);
    ~AskingWindow();
    AskingWindow(const AskingWindow &) = delete;
    AskingWindow &operator=(const AskingWindow &) = delete;
    // The innermost living one's window, or nullptr.
    static QObject *current();

private:
    QPointer<QObject> m_previous;
};

// Replaces the dialogs in use (the program owns none of them); nullptr restores the console form.
void setDialogs(Dialogs *dialogs);
Dialogs &dialogs();

// A warning alert with "OK".
void ShowAlertOK(const QString &message, const QString &explanation);
// A warning alert with the localized "Quit"; the program ends after it, whatever the user does.
void ShowAlertQuit(const QString &message, const QString &explanation);
// A plain message box.
void ShowMessage(const QString &text);
// Asks where to save, suggesting `suggestedName` with any "/" made "_", shortened to fit a file
// name (fitFileName); the chosen path, or an empty text when the user cancels.
QString ShowSavePanel(const QString &suggestedName);
// Asks which font files to open, starting in `folder`; the chosen paths, or none.
QStringList ShowOpenPanel(const QString &folder);
// `name` cut to at most `maxBytes` bytes of UTF-8 (a file name's limit): characters go from the
// end of its stem, so its beginning and its extension stay. No character is cut in half.
QString fitFileName(const QString &name, int maxBytes = 255);
// Asks the program to end.
void AppQuit();
// True once AppQuit was asked for (start-up then opens no window).
bool quitRequested();
// Makes this program the active one.
void BringFrontmostMe();
// "Quit", in the user's language.
QString kQuit();

} // namespace General
