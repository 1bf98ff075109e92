#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The one way the program talks to the user in dialogs. The desktop implementation shows
// message boxes and file dialogs over the window that asks and returns at once; each answer goes
// to a callback when the user has given it. Tests install their own dialogs, which answer at once
// and record the texts.
//
// A callback is called once, with the cancelled form (an empty text, no paths, -1, false) when
// the user cancels; it is not called at all when the window the dialog belongs to has gone, so a
// window's callback may use the window.
class Dialogs
{
public:
    template<typename T>
    using Answer = std::function<void(T)>;

    virtual ~Dialogs() = default;
    // A warning alert with one button captioned `button`; `closed`, if given, once it is gone.
    virtual void alert(const QString &message, const QString &explanation, const QString &button,
                       const std::function<void()> &closed = {}) = 0;
    // A plain message box with an OK button.
    virtual void message(const QString &text) = 0;
    // A save dialog; `chosen` gets the absolute path, or an empty text.
    virtual void savePanel(const QString &suggestedName, const Answer<const QString &> &chosen) = 0;
    // An open dialog for font files starting in `folder`; `chosen` gets the absolute paths, or
    // none.
    virtual void openPanel(const QString &folder, const Answer<const QStringList &> &chosen)
    {
        Q_UNUSED(folder);
        chosen({});
    }
    // Brings the program to the front before an alert.
    virtual void activate() {}
    // The About panel: the program's name and version.
    virtual void about(const QString &title, const QString &text) { message(title + QLatin1Char('\n') + text); }
    // Asks the user to pick one of `items`, offering the one at `current` first; `chosen` gets
    // its place, or -1.
    virtual void chooseItem(const QString &question, const QStringList &items, int current,
                            const Answer<int> &chosen)
    {
        Q_UNUSED(question) Q_UNUSED(items) Q_UNUSED(current) chosen(-1);
    }
    // Asks whether to go on with `question`, explained by `explanation`: `answer` gets true when
    // the user chose `button`.
    virtual void confirm(const QString &question, const QString &explanation, const QString &button,
                         const Answer<bool> &answer)
    {
        Q_UNUSED(question) Q_UNUSED(explanation) Q_UNUSED(button) answer(false);
    }
    // Asks for a text, or a regular expression, to find in every report, offering `text` and
    // `pattern`; `answer` gets what the user gave, an empty text when cancelled.
    virtual void askSearch(const QString &text, bool pattern, const std::function<void(const QString &, bool)> &answer)
    {
        Q_UNUSED(pattern) Q_UNUSED(text) answer(QString(), false);
    }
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
// A warning alert with the localized "Quit"; the program ends when it is closed, whatever the
// user does (quitRequested() is true at once).
void ShowAlertQuit(const QString &message, const QString &explanation);
// A plain message box.
void ShowMessage(const QString &text);
// Asks where to save, suggesting `suggestedName` with any "/" made "_", shortened to fit a file
// name (fitFileName); `chosen` gets the path, or an empty text when the user cancels.
void ShowSavePanel(const QString &suggestedName, const Dialogs::Answer<const QString &> &chosen);
// Asks which font files to open, starting in `folder`; `chosen` gets the paths, or none.
void ShowOpenPanel(const QString &folder, const Dialogs::Answer<const QStringList &> &chosen);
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
