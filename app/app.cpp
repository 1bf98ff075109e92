#include "app/app.h"

#include "app/recentfiles.h"
#include "base/general.h"
#include "base/texts.h"
#include "fontwindow/reports.h"
#include "fontwindow/window1.h"
#include "glyphs/glyphswindow.h"
#include "output/findallwindow.h"
#include "app/comparewith.h"
#include "app/runprogress.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "tools/afdko.h"
#include "tools/shell.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace {
App *theApp = nullptr;

} // namespace

App::App(QObject *parent) : QObject(parent)
{
    theApp = this;
    Commands::setApplicationResponder(this);
    qApp->installEventFilter(this);
    connect(&m_menus, &MainMenuBar::aboutToShow, this, &App::updateMenus);
    connect(&m_menus, &MainMenuBar::chosen, this, &App::menuChosen);
    connect(qApp, &QApplication::focusChanged, this, &App::updateMenus);
    connect(m_menus.menu(QStringLiteral("FileOpenRecent")), &QMenu::aboutToShow, this,
            &App::fillRecentMenu);
    Shell::setWaitHandler([this](Runner &runner, bool begins) { toolRunWaits(runner, begins); });
}

App::~App()
{
    Shell::setWaitHandler(nullptr);
    Commands::setApplicationResponder(nullptr);
    // Windows refer to the shared menus: they go first.
    deleteDocumentWindows();
    theApp = nullptr;
}

void App::deleteDocumentWindows()
{
    // Deleting a window may delete other top-level widgets it owns: hold them by QPointer.
    QList<QPointer<DocumentWindow>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *doc = qobject_cast<DocumentWindow *>(w))
            windows.append(doc);
    }
    for (const QPointer<DocumentWindow> &w : windows)
        delete w.data();
}

App *App::instance()
{
    return theApp;
}

QString App::kUntitled()
{
    return Texts::lookup("App.kUntitled", "Untitled");
}

bool App::open()
{
    localizeAboutMenu();
    windowMenuDefaultUbound = m_menus.menu(QStringLiteral("WindowMenu"))->actions().size() - 1;
    return AFDKO::Get();
}

void App::localizeAboutMenu()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QAction *about = m_menus.item(QStringLiteral("AppAbout"));
    about->setText(Texts::isJapanese() ? name + QStringLiteral(" について")
                                       : QStringLiteral("About ") + name);
}

void App::openDocument(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir() || !AFDKO::isFontFileName(info.fileName())
        || AFDKO::refuseIrregularFile(path))
        return;
    Window1 *front = frontmostWindow1();
    if (front && !front->hasFontFile()) {
        front->setFontFile(info.absoluteFilePath());
        front->bringToFront(); // it may be minimized: show where the file went
        return;
    }
    createNewWindow(info.absoluteFilePath());
}

void App::openLaunchFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        openDocument(path);
    if (!frontmostWindow1() || paths.isEmpty())
        newDocument();
}

void App::newDocument()
{
    createNewWindow();
}

void App::openFromPanel()
{
    for (const QString &path : General::ShowOpenPanel(RecentFiles::openFolder()))
        openDocument(path);
}

void App::noteOpened(const QString &path)
{
    RecentFiles().add(path);
}

void App::fillRecentMenu()
{
    // Entries are made afresh each time, so that files removed since are left out.
    QMenu *menu = m_menus.menu(QStringLiteral("FileOpenRecent"));
    QAction *clear = m_menus.item(QStringLiteral("FileOpenRecentClear"));
    for (QAction *action : menu->actions()) {
        if (action != clear)
            delete action;
    }
    const QStringList paths = RecentFiles().existing();
    const QStringList texts = RecentFiles::menuTexts(paths);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        auto *entry = new QAction(texts.at(i), menu);
        const QString path = paths.at(i);
        entry->setStatusTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { openDocument(path); });
        menu->insertAction(clear, entry);
    }
    if (!paths.isEmpty())
        menu->insertSeparator(clear);
    clear->setEnabled(!paths.isEmpty());
}

Window1 *App::createNewWindow(const QString &path)
{
    auto *window = new Window1(path);
    connect(window, &Window1::overviewRequested, this, [this, window] { openOverview(window); });
    return window;
}

WindowRes *App::MakeResWindow(const QString &text, const QString &title, const QString &toolMessages)
{
    return MakeResWindow(text.trimmed(), title, toolMessages);
}

WindowRes *App::MakeResWindow(QString &&text, const QString &title, const QString &toolMessages)
{
    auto *window = new WindowRes(std::move(text).trimmed(), title);
    window->setToolMessages(toolMessages);
    window->showCentred(frontmostWindow());
    noteFront(window);
    return window;
}

QWidget *App::frontmostDocumentWindow() const
{
    for (const QPointer<QWidget> &w : m_zOrder) {
        if (w && qobject_cast<DocumentWindow *>(w) && w->isVisible() && !w->isMinimized())
            return w;
    }
    return nullptr;
}

QWidget *App::frontmostWindow() const
{
    for (const QPointer<QWidget> &w : m_zOrder) {
        if (w && w->isVisible() && !w->isMinimized())
            return w;
    }
    return nullptr;
}

void App::noteFront(QWidget *window)
{
    m_zOrder.removeAll(nullptr);
    m_zOrder.removeAll(window);
    m_zOrder.prepend(window);
}

void App::toolRunWaits(Runner &runner, bool begins)
{
    if (!begins) {
        if (!Shell::isBusy())
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    if (Shell::runningNow().size() == 1)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget *window = QApplication::activeWindow();
    if (!window)
        window = frontmostWindow();
    if (window)
        new RunProgress(runner, window);
}

bool App::dropInputWhileBusy(QObject *watched, QEvent *event)
{
    if (!Shell::isBusy() || !isUserInput(event->type()))
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        Shell::runningNow().constLast()->cancel();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // no shortcut fires during a run; the key itself comes next and is dropped
        return true;
    }
    // Only the Cancel of a run's progress takes input; everything else is dropped, not deferred.
    for (auto *w = qobject_cast<QWidget *>(watched); w; w = w->parentWidget()) {
        if (qobject_cast<RunProgress *>(w))
            return false;
    }
    return true;
}

bool App::isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

bool App::eventFilter(QObject *watched, QEvent *event)
{
    if (dropInputWhileBusy(watched, event))
        return true;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (event->type() == QEvent::WindowActivate) {
        noteFront(widget);
        updateMenus();
    } else if (event->type() == QEvent::Close && Shell::isBusy()) {
        // A handler of this window may be waiting for the tool: closing would pull it away.
        event->ignore();
        return true;
    }
    return false;
}

bool App::respondsTo(const QString &action) const
{
    return action == QLatin1String("arrangeInFront:");
}

void App::perform(const QString &, int)
{
    const QList<QPointer<QWidget>> order = m_zOrder;
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if (*it && (*it)->isVisible())
            (*it)->raise();
    }
    if (QWidget *front = frontmostWindow())
        front->activateWindow();
}

void App::updateMenus()
{
    for (const MainMenuBar::Row &row : MainMenuBar::table()) {
        if (row.action)
            m_menus.item(QString::fromLatin1(row.name))
                ->setEnabled(Commands::isEnabled(QString::fromLatin1(row.action), row.tag));
    }
    QWidget *front = frontmostWindow();
    if (front) {
        auto *doc = qobject_cast<DocumentWindow *>(front);
        const Qt::WindowFlags flags = front->windowFlags();
        m_menus.item(QStringLiteral("FileClose"))->setEnabled(flags & Qt::WindowCloseButtonHint);
        m_menus.item(QStringLiteral("WindowMinimize"))->setEnabled(flags & Qt::WindowMinimizeButtonHint);
        m_menus.item(QStringLiteral("WindowZoom"))->setEnabled(doc && doc->isResizable());
        m_menus.item(QStringLiteral("WindowBringAlltoFront"))->setEnabled(true);
    }
    auto *active = qobject_cast<DocumentWindow *>(QApplication::activeWindow());
    m_menus.item(QStringLiteral("FileSave"))->setEnabled(qobject_cast<WindowRes *>(active));
    for (const char *name : {"FileShowInFinder", "ReportFindAll", "ReportAllMembers", "ReportOverview"})
        m_menus.item(QString::fromLatin1(name))->setEnabled(false);
    auto *result = qobject_cast<WindowRes *>(active);
    m_menus.item(QStringLiteral("ReportCompare"))->setEnabled(result && result->hasReport());
    auto *fontWindow = qobject_cast<Window1 *>(active);
    m_menus.item(QStringLiteral("ReportGlyphs"))->setEnabled(fontWindow && fontWindow->hasFontFile());
    QWidget *focus = QApplication::focusWidget();
    const bool editable = qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QLineEdit *>(focus)
        || qobject_cast<myTextArea *>(focus);
    for (const char *name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        m_menus.item(QString::fromLatin1(name))->setEnabled(editable);
    // After the Edit items: a window may take one of them for a view of its own.
    if (active)
        active->enableMenuItems(m_menus);
}

void App::menuChosen(const QString &name)
{
    updateMenus();
    QAction *item = m_menus.item(name);
    if (!item || !item->isEnabled())
        return; // a shortcut pressed after its item became unavailable
    for (const MainMenuBar::Row &row : MainMenuBar::table()) {
        if (row.action && name == QLatin1String(row.name)) {
            Commands::send(QString::fromLatin1(row.action), row.tag);
            return;
        }
    }
    if (name == QLatin1String("FileNew"))
        newDocument();
    else if (name == QLatin1String("FileOpen"))
        openFromPanel();
    else if (name == QLatin1String("FileOpenRecentClear"))
        RecentFiles().clear();
    else if (name == QLatin1String("AppAbout"))
        showAbout();
    else if (name == QLatin1String("FileQuit"))
        General::AppQuit();
    else if (name == QLatin1String("ReportCompare"))
        CompareWith::start(qobject_cast<WindowRes *>(QApplication::activeWindow()));
    else if (name == QLatin1String("ReportGlyphs"))
        openGlyphs(qobject_cast<Window1 *>(QApplication::activeWindow()));
    else if (name.startsWith(QLatin1String("Edit")))
        runEditCommand(name);
    else if (auto *active = qobject_cast<DocumentWindow *>(QApplication::activeWindow()))
        active->handleMenu(name);
}

void App::runEditCommand(const QString &name)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (name == QLatin1String("EditClear")) {
        if (auto *edit = qobject_cast<QPlainTextEdit *>(focus))
            edit->textCursor().removeSelectedText();
        else if (auto *line = qobject_cast<QLineEdit *>(focus))
            line->del();
        else if (auto *area = qobject_cast<myTextArea *>(focus))
            area->del();
        return;
    }
    const QByteArray slot = name.mid(4).toLower().toLatin1(); // EditUndo -> undo
    QMetaObject::invokeMethod(focus, slot.constData());
}

void App::showAbout()
{
    General::dialogs().about(m_menus.item(QStringLiteral("AppAbout"))->text(),
                             QStringLiteral("<b>fontlens</b><p>Version %1</p>"
                                            "<p>An inspector for OpenType and TrueType fonts, "
                                            "built on the AFDKO tools spot and tx.</p>"
                                            "<p>Licensed under the Apache License, Version 2.0.</p>")
                                 .arg(QStringLiteral(FONTLENS_VERSION)));
}

GlyphsWindow *App::openGlyphs(Window1 *fontWindow)
{
    if (!fontWindow || fontWindow->IsNotFontExists())
        return nullptr;
    return showGlyphs(fontWindow->target(), fontWindow);
}

GlyphsWindow *App::showGlyphs(const FontTarget &target, QWidget *reference)
{
    auto *window = new GlyphsWindow(target);
    connect(window, &GlyphsWindow::openReportRequested, this,
            [this](const QString &text, const QString &title) { MakeResWindow(text, title); });
    connect(window, &GlyphsWindow::findInAllReportsRequested, this,
            [this, window](const QString &text, const FontTarget &of) { findInAllReports(text, false, of, window); });
    window->showCentred(reference);
    noteFront(window);
    return window;
}

FindAllWindow *App::findInAllReports(const QString &text, bool pattern, const FontTarget &target, QWidget *reference)
{
    QVector<FindAllWindow::Report> reports;
    for (const auto &[title, command] : Reports::everyReport(target))
        reports.append({title, AFDKO::withExecutable(commandLine(command.tool, command.arguments, target)),
                        command, target});
    auto *window = new FindAllWindow(text, pattern, reports, target.name());
    window->showCentred(reference);
    noteFront(window);
    return window;
}
