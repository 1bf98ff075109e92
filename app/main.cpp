// fontlens: an inspector for font files, built on the AFDKO tools spot and tx.
#include "app/app.h"
#include "app/arguments.h"
#include "app/dialogs.h"
#include "base/general.h"
#include "app/instance.h"
#include "base/texts.h"
#include "fontwindow/window1.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QTranslator>
#include <cstdio>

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

    QApplication qapp(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("io.github.fontlens"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/fontlens.svg")));

    QStringList files;
    for (const QString &file : parsed.files)
        files.append(QFileInfo(file).absoluteFilePath());
    if (Instance::handOff(files))
        return 0;

    QTranslator translator;
    if (Texts::loadTranslation(translator))
        QApplication::installTranslator(&translator);
    // Qt's own dialogs and buttons (the save panel, for one) in the same language.
    QTranslator qtTranslator;
    if (Texts::loadQtTranslation(qtTranslator))
        QApplication::installTranslator(&qtTranslator);

    WidgetDialogs dialogs;
    General::setDialogs(&dialogs);
    App app;
    if (!app.open() || General::quitRequested())
        return 1;

    auto openFiles = [&app](const QStringList &paths) {
        for (const QString &path : paths)
            app.openDocument(path);
        // A launch that opened nothing (no files, or none of them fonts) shows an empty window.
        if (!app.frontmostWindow1() || paths.isEmpty())
            app.newDocument();
    };
    Instance::Server server([&app, &openFiles](const QStringList &paths) {
        openFiles(paths);
        if (QWidget *front = app.frontmostWindow()) {
            front->raise();
            front->activateWindow();
        }
    });
    openFiles(files);
    const int status = qapp.exec();
    General::setDialogs(nullptr);
    return status;
}
