// fontlens: an inspector for font files, built on the AFDKO tools spot and tx.
#include "app/app.h"
#include "app/arguments.h"
#include "ui/dialogs.h"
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

    QApplication qapp(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("io.github.fontlens"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/fontlens.svg")));

    if (Instance::handOff(names))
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
    QuitSignals quitSignals;
    if (!app.open() || General::quitRequested())
        return 1;

    Instance::Server server([&app](const QStringList &paths) {
        app.openLaunchFiles(paths);
        if (QWidget *front = app.frontmostWindow()) {
            front->raise();
            front->activateWindow();
        }
    });
    QStringList files;
    for (const QByteArray &name : qAsConst(names))
        files.append(NativePath::openable(name));
    app.openLaunchFiles(files);
    const int status = qapp.exec();
    General::setDialogs(nullptr);
    return status;
}
