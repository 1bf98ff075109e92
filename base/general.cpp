#include "base/general.h"

#include "base/texts.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Used until the desktop installs its dialogs: prints alerts and never picks a file.
class ConsoleDialogs : public Dialogs
{
public:
    void alert(const QString &message, const QString &explanation, const QString &,
               const std::function<void()> &closed) override
    {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(message), qPrintable(explanation));
        if (closed)
            closed();
    }
    void message(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void savePanel(const QString &, const Answer<const QString &> &chosen) override { chosen(QString()); }
    void quit() override { QCoreApplication::exit(0); }
};

ConsoleDialogs consoleDialogs;
Dialogs *current = &consoleDialogs;
bool quitAsked = false;
QPointer<QObject> asking;

} // namespace

namespace General {

AskingWindow::AskingWindow(QObject *window) : m_previous(asking)
{
    asking = window;
}

AskingWindow::~AskingWindow()
{
    asking = m_previous;
}

QObject *AskingWindow::current()
{
    return asking;
}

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
    quitAsked = true;
    current->alert(message, explanation, kQuit(), [] { AppQuit(); });
}

void ShowMessage(const QString &text)
{
    current->message(text);
}

void ShowSavePanel(const QString &suggestedName, const Dialogs::Answer<const QString &> &chosen)
{
    // "[OS/2] Name.txt" would name a folder "[OS" here: a file name cannot hold a slash.
    QString name = suggestedName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    current->savePanel(fitFileName(name), chosen);
}

QString fitFileName(const QString &name, int maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    // The extension: from the last dot, when it is a short suffix such as ".txt" or ".pdf".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 && name.size() - dot <= 8 ? name.mid(dot) : QString();
    QString stem = name.left(name.size() - extension.size());
    const qsizetype room = maxBytes - extension.toUtf8().size();
    qsizetype bytes = stem.toUtf8().size();
    while (!stem.isEmpty() && bytes > room) {
        // A character outside the basic plane is a pair of UTF-16 units: both go together.
        const qsizetype cut = stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1;
        bytes -= stem.right(cut).toUtf8().size();
        stem.chop(cut);
    }
    return stem + extension;
}

void ShowOpenPanel(const QString &folder, const Dialogs::Answer<const QStringList &> &chosen)
{
    current->openPanel(folder, chosen);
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
