// fontlens's start-up, step by step as its main() takes it, ending once the first font window
// has painted: what the start-up figure of the benchmark measures.
#include "app/app.h"
#include "ui/desktop.h"
#include "ui/dialogs.h"
#include "app/instance.h"
#include "ui/deferrediconstyle.h"
#include "ui/icon.h"
#include "base/general.h"
#include "base/texts.h"
#include "fontwindow/window1.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

namespace {
// Ends the program after the first paint of a font window, before the event loop turns again:
// what the program leaves until after that paint (the window icon) is not start-up.
class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && qobject_cast<Window1 *>(widget->window()))
            QApplication::quit(); // ends the loop once this paint is done
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("fontlens"));
    Desktop::noGlobalMenuWithoutBus();
    QApplication qapp(argc, argv);
    FirstPaint firstPaint;
    qapp.installEventFilter(&firstPaint);
    QApplication::setDesktopFileName(QStringLiteral("io.github.fontlens"));
    DeferredIconStyle::install(); // no image plugins before the first window is up
    Icon::setProgramIconAfterFirstPaint();
    if (Instance::handOff({}) == Instance::HandOff::Taken)
        return 1;
    QTranslator translator;
    if (Texts::loadTranslation(translator))
        QApplication::installTranslator(&translator);
    WidgetDialogs dialogs;
    General::setDialogs(&dialogs);
    App app;
    if (!app.open())
        return 1;
    Instance::Server server([](const QStringList &) {});
    app.newDocument();
    const int status = qapp.exec();
    General::setDialogs(nullptr);
    return status;
}
