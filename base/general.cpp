#include "base/general.h"

#include "base/texts.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Used until the desktop installs its dialogs: prints alerts and never picks a file.
class ConsoleDialogs : public Dialogs
{
public:
    void alert(const QString &message, const QString &explanation, const QString &) override
    {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(message), qPrintable(explanation));
    }
    void message(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    QString savePanel(const QString &) override { return QString(); }
    void quit() override { QCoreApplication::exit(0); }
};

ConsoleDialogs consoleDialogs;
Dialogs *current = &consoleDialogs;
bool quitAsked = false;

} // namespace

namespace General {

void setDialogs(Dialogs *dialogs)
{
    current = dialogs ? dialogs : &consoleDialogs;
}

Dialogs &dialogs()
{
    return *current;
}

void ShowAlertOK(const QString &message, const QString &explanation)
{
    BringFrontmostMe();
    current->alert(message, explanation, QStringLiteral("OK"));
}

void ShowAlertQuit(const QString &message, const QString &explanation)
{
    BringFrontmostMe();
    current->alert(message, explanation, kQuit());
    AppQuit();
}

void ShowMessage(const QString &text)
{
    current->message(text);
}

QString ShowSavePanel(const QString &suggestedName)
{
    // "[OS/2] Name.txt" would name a folder "[OS" here: a file name cannot hold a slash.
    QString name = suggestedName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return current->savePanel(name);
}

QStringList ShowOpenPanel(const QString &folder)
{
    return current->openPanel(folder);
}

void AppQuit()
{
    quitAsked = true;
    current->quit();
}

bool quitRequested()
{
    return quitAsked;
}

void BringFrontmostMe()
{
    current->activate();
}

QString kQuit()
{
    return Texts::lookup("General.kQuit", "Quit");
}

} // namespace General
