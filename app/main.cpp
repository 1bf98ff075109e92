// fontlens: an inspector for font files, built on the AFDKO tools spot and tx.
#include "app/app.h"
#include "app/arguments.h"
#include "ui/desktop.h"
#include "ui/dialogs.h"
#include "ui/deferrediconstyle.h"
#include "ui/icon.h"
#include "base/general.h"
#include "app/instance.h"
#include "app/quitsignals.h"
#include "base/texts.h"
#include "fontwindow/window1.h"
#include "tools/nativepath.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {
// The files of the command line as the system gave them: bytes that need not be valid UTF-8.
// The parser saw them as text; each is matched back to its own argument.
QList<QByteArray> fileNames(const QStringList &files, int argc, char *argv[])
{
    QHash<QString, QList<QByteArray>> given;
    for (int i = 1; i < argc; ++i)
        given[QString::fromLocal8Bit(argv[i])].append(QByteArray(argv[i]));
    QList<QByteArray> names;
    for (const QString &file : files) {
        QList<QByteArray> &bytes = given[file];
        names.append(NativePath::absolute(bytes.isEmpty() ? QFile::encodeName(file) : bytes.takeFirst()));
    }
    return names;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("fontlens"));
    QApplication::setApplicationVersion(QStringLiteral(FONTLENS_VERSION));
    // Help, version and usage errors need neither a display nor a running copy.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const Arguments::Result parsed = Arguments::parse(arguments);
    if (!parsed.run) {
        std::fputs(parsed.text.toLocal8Bit().constData(), parsed.exitStatus == 0 ? stdout : stderr);
        return parsed.exitStatus;
    }
    const QList<QByteArray> names = fileNames(parsed.files, argc, argv);
    // Read before Qt starts: its X11 plugin takes the startup id out of the environment.
    QByteArray activationToken = qgetenv(Instance::kTokenVariable);
    if (activationToken.isEmpty())
        activationToken = qgetenv("DESKTOP_STARTUP_ID");

    // Qt reads its options from all it is given and knows no "--": it gets none of the files.
    int qtArgc = Arguments::windowSystemCount(arguments);
    Desktop::noGlobalMenuWithoutBus();
    QApplication qapp(qtArgc, argv);
    QApplication::setDesktopFileName(QStringLiteral("io.github.fontlens"));
    DeferredIconStyle::install(); // no image plugins before the first window is up
    Icon::setProgramIconAfterFirstPaint();

    QTranslator translator;
    if (Texts::loadTranslation(translator))
        QApplication::installTranslator(&translator);

    switch (Instance::handOff(names, activationToken)) {
    case Instance::HandOff::Taken:
        return 0;
    case Instance::HandOff::TooLong:
        // Dropping the files without a word would look like success.
        std::fputs((Localized::Too_many_files_to_hand_over().arg(names.size()) + QLatin1Char('\n'))
                       .toLocal8Bit().constData(), stderr);
        return 1;
    case Instance::HandOff::NoServer:
    case Instance::HandOff::Refused: // opened here; the copy that runs keeps its socket
        break;
    }
    // Qt's own dialogs and buttons (the save panel, for one) in the same language.
    QTranslator qtTranslator;
    if (Texts::loadQtTranslation(qtTranslator))
        QApplication::installTranslator(&qtTranslator);

    WidgetDialogs dialogs;
    General::setDialogs(&dialogs);
    App app;
    QuitSignals quitSignals;
    if (!app.open() || General::quitRequested()) {
        // The alert that says why stays until the user closes it; closing it ends the program.
        const QWindowList shown = QApplication::topLevelWindows();
        if (std::any_of(shown.cbegin(), shown.cend(), [](QWindow *w) { return w->isVisible(); }))
            qapp.exec();
        return 1;
    }

    Instance::Server server([&app](const QStringList &paths) {
        app.openLaunchFiles(paths);
        // With the token of the launch that asked, when it brought one.
        if (QWidget *front = app.frontmostWindow())
            Desktop::bringToFront(front);
    });
    QStringList files;
    for (const QByteArray &name : qAsConst(names))
        files.append(NativePath::openable(name));
    app.openLaunchFiles(files);
    const int status = qapp.exec();
    General::setDialogs(nullptr);
    return status;
}
