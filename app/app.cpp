/*
 * Runs the application object: it registers itself as the command responder and as an event filter
 * on the whole application, so every window activation and focus change re-enables the shared menu
 * items. Opening a font goes through openDocument, which either fills an empty frontmost font
 * window or makes a new Window1 through createNewWindow; launch and panel opens pass through
 * mayOpenAll and Batches first. Menu choices reach menuChosen, which refreshes enabling and sends
 * table rows to Commands. It handles app-wide items itself, runs Edit items on the focus widget
 * and hands the rest to the active document window. The WindowOrder member holds the stacking
 * order and the menus that all of this shares.
 */
#include "app/app.h"

#include "ui/recentfiles.h"
#include "base/general.h"
#include "base/texts.h"
#include "fontwindow/reports.h"
#include "fontwindow/window1.h"
#include "glyphs/glyphswindow.h"
#include "output/findallwindow.h"
#include "app/comparewith.h"
#include "output/compareview.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "tools/afdko.h"
#include "tools/batches.h"
#include "ui/clipboardtext.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace {
// Set by the constructor and cleared by the destructor; instance() returns it, so it is null
// before an App exists and after it is gone.
App *theApp = nullptr;

// Past this many fonts at once, opening asks first: each is a window of its own.
constexpr int kAskPast = 50;

// `answer` gets true when the fonts among `paths` are few, or the user wants them all opened.
void mayOpenAll(const QStringList &paths, const std::function<void(bool)> &answer)
{
    // Only paths with a font file name count: a list of 60 text files and 3 fonts opens without
    // asking.
    const auto fonts = std::count_if(paths.cbegin(), paths.cend(), [](const QString &path) {
        return AFDKO::isFontFileName(QFileInfo(path).fileName());
    });
    // Exactly 50 fonts still open without the question; 51 fonts ask.
    if (fonts <= kAskPast) {
        answer(true);
        return;
    }
    // Otherwise the choice is left to the confirm dialog, which is handed `answer` itself.
    General::dialogs().confirm(Localized::Open_many_fonts().arg(fonts),
                               Localized::Open_many_fonts_explanation(), Localized::Open_all(), answer);
}

} // namespace

// Menus are refreshed from four triggers: a menu about to show, a change in the window order, any
// focus change, and each window activation seen by eventFilter.
App::App(QObject *parent) : QObject(parent)
{
    theApp = this;
    Commands::setApplicationResponder(this);
    // Filtering every object's events lets eventFilter see each top-level window's activation
    // without hooking each window separately.
    qApp->installEventFilter(this);
    connect(&m_menus, &MainMenuBar::aboutToShow, this, &App::updateMenus);
    connect(&m_menus, &MainMenuBar::chosen, this, &App::menuChosen);
    connect(&m_order, &WindowOrder::menuUpdateRequested, this, &App::updateMenus);
    connect(qApp, &QApplication::focusChanged, this, &App::updateMenus);
    connect(m_menus.menu(QStringLiteral("FileOpenRecent")), &QMenu::aboutToShow, this,
            &App::fillRecentMenu);
}

App::~App()
{
    Commands::setApplicationResponder(nullptr);
    // Windows refer to the shared menus: they go first.
    deleteDocumentWindows();
    // Cleared only after the windows are deleted, so the deletions above can still reach
    // App::instance().
    theApp = nullptr;
}

void App::deleteDocumentWindows()
{
    // Deleting a window may delete other top-level widgets it owns: hold them by QPointer.
    QList<QPointer<DocumentWindow>> windows;
    // Only DocumentWindow subclasses are collected; dialogs and other top-level widgets are left
    // alone.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *doc = qobject_cast<DocumentWindow *>(w))
            windows.append(doc);
    }
    // Deleting one window may already have taken another, whose QPointer is then null, and
    // deleting null does nothing.
    for (const QPointer<DocumentWindow> &w : windows)
        delete w.data();
}

App *App::instance()
{
    return theApp;
}

QString App::kUntitled()
{
    return WindowOrder::kUntitled();
}

void App::registerWindow(Window1 *window)
{
    m_order.registerWindow(window);
}

// The frontmost listed window only when it is a font window: a result window in front gives
// nullptr, not the font window behind it.
Window1 *App::frontmostWindow1() const
{
    return qobject_cast<Window1 *>(m_order.frontmostListed());
}

bool App::open()
{
    localizeAboutMenu();
    return AFDKO::Get();
}

void App::localizeAboutMenu()
{
    // The About title uses the executable's own file name, so a renamed program shows its new
    // name.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QAction *about = m_menus.item(QStringLiteral("AppAbout"));
    about->setText(Texts::isJapanese() ? name + QStringLiteral(" について")
                                       : QStringLiteral("About ") + name);
}

void App::openDocument(const QString &path)
{
    const QFileInfo info(path);
    // Missing paths, folders, names isFontFileName rejects and files refuseIrregularFile refuses
    // are dropped without a message.
    if (!info.exists() || info.isDir() || !AFDKO::isFontFileName(info.fileName())
        || AFDKO::refuseIrregularFile(path))
        return;
    Window1 *front = frontmostWindow1();
    // An empty frontmost font window is reused rather than left behind beside a new one.
    if (front && !front->hasFontFile()) {
        front->setFontFile(info.absoluteFilePath());
        front->bringToFront(); // it may be minimized: show where the file went
        return;
    }
    createNewWindow(info.absoluteFilePath());
}

void App::openLaunchFiles(const QStringList &paths)
{
    // The answer and the batches come later, so App is held by QPointer and every callback checks
    // it before use.
    QPointer<App> self(this);
    mayOpenAll(paths, [self, paths](bool all) {
        if (!self)
            return;
        // Declined, the files open not at all, as if none were fonts.
        // A batch at a time: thousands of files leave the program answering while they open.
        Batches::run(self, all ? paths : QStringList(), [self](const QString &path) { self->openDocument(path); },
                     [self, empty = paths.isEmpty()] {
                         // An empty window appears when no font window exists after the batches,
                         // or when the launch had no paths at all. For example, 3 text files open
                         // nothing and so give one empty window, and so do 60 fonts declined,
                         // since an empty list was run.
                         if (!self->frontmostWindow1() || empty)
                             self->newDocument();
                     });
    });
}

void App::newDocument()
{
    createNewWindow();
}

void App::openFromPanel()
{
    QPointer<App> self(this);
    General::ShowOpenPanel(RecentFiles::openFolder(), [self](const QStringList &paths) {
        mayOpenAll(paths, [self, paths](bool all) {
            // Unlike a launch, a declined or fontless choice opens nothing and shows no empty
            // window; no finishing callback is given.
            if (self && all)
                Batches::run(self, paths, [self](const QString &path) { self->openDocument(path); }, {});
        });
    });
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
    // Every action except Clear is deleted, including the separator added last time, since a
    // separator is a QAction too.
    for (QAction *action : menu->actions()) {
        if (action != clear)
            delete action;
    }
    const QStringList paths = RecentFiles().existing();
    const QStringList texts = RecentFiles::menuTexts(paths);
    // Paths and texts are walked by one index, so menuTexts must give exactly one text per path.
    for (qsizetype i = 0; i < paths.size(); ++i) {
        auto *entry = new QAction(texts.at(i), menu);
        const QString path = paths.at(i);
        entry->setStatusTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { openDocument(path); });
        menu->insertAction(clear, entry);
    }
    // With no existing files the menu holds only the Clear item, disabled.
    if (!paths.isEmpty())
        menu->insertSeparator(clear);
    clear->setEnabled(!paths.isEmpty());
}

Window1 *App::createNewWindow(const QString &path)
{
    auto *window = new Window1(path);
    // A window given a path may still show no font, and is then not recorded; fonts it shows later
    // reach noteOpened through fontShown.
    if (window->hasFontFile())
        noteOpened(window->fontFile());
    connect(window, &Window1::fontShown, this, &App::noteOpened);
    connect(window, &Window1::overviewRequested, this, [this, window] { openOverview(window); });
    return window;
}

WindowRes *App::MakeResWindow(const QString &text, const QString &title, const QString &toolMessages)
{
    // trimmed() on the const text makes a new string, which goes to the rvalue overload without a
    // further copy.
    return MakeResWindow(text.trimmed(), title, toolMessages);
}

WindowRes *App::MakeResWindow(QString &&text, const QString &title, const QString &toolMessages)
{
    return WindowRes::open(std::move(text), title, toolMessages);
}

bool App::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only top-level windows are considered, and false is returned in every case, so no event is
    // ever consumed.
    if (!widget || !widget->isWindow())
        return false;
    if (event->type() == QEvent::WindowActivate) {
        // The order is updated before the menus, so enabling is judged against the newly active
        // window.
        noteFront(widget);
        updateMenus();
    }
    return false;
}

bool App::respondsTo(const QString &action) const
{
    // Only the arrangeInFront: action is claimed, so perform ignores its arguments and always
    // arranges.
    return action == QLatin1String("arrangeInFront:");
}

void App::perform(const QString &, int)
{
    const QList<QWidget *> order = m_order.frontToBack();
    // Raising from the back of the list to its front leaves the frontmost window raised last and
    // so on top, keeping the stacking order; hidden windows are skipped.
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if ((*it)->isVisible())
            (*it)->raise();
    }
    if (QWidget *front = frontmostWindow())
        front->activateWindow();
}

void App::updateMenus()
{
    for (const MainMenuBar::Row &row : MainMenuBar::table()) {
        // Rows with an action take their state from Commands; rows without one are set by hand
        // below.
        if (row.action)
            m_menus.item(QString::fromLatin1(row.name))
                ->setEnabled(Commands::isEnabled(QString::fromLatin1(row.action), row.tag));
    }
    QWidget *front = frontmostWindow();
    // With no window in front, these four items keep whatever state they last had.
    if (front) {
        auto *doc = qobject_cast<DocumentWindow *>(front);
        const Qt::WindowFlags flags = front->windowFlags();
        // Close and Minimize follow the front window's title bar buttons; Zoom needs a resizable
        // document window.
        m_menus.item(QStringLiteral("FileClose"))->setEnabled(flags & Qt::WindowCloseButtonHint);
        m_menus.item(QStringLiteral("WindowMinimize"))->setEnabled(flags & Qt::WindowMinimizeButtonHint);
        m_menus.item(QStringLiteral("WindowZoom"))->setEnabled(doc && doc->isResizable());
        m_menus.item(QStringLiteral("WindowBringAlltoFront"))->setEnabled(true);
    }
    auto *active = qobject_cast<DocumentWindow *>(QApplication::activeWindow());
    m_menus.item(QStringLiteral("FileSave"))->setEnabled(qobject_cast<WindowRes *>(active));
    // Disabled here for every window; only enableMenuItems, called last, can turn them back on.
    for (const char *name : {"FileShowInFinder", "ReportFindAll", "ReportAllMembers", "ReportOverview"})
        m_menus.item(QString::fromLatin1(name))->setEnabled(false);
    auto *result = qobject_cast<WindowRes *>(active);
    // Compare needs a result window that already holds a report; Glyphs needs a font window
    // showing a font.
    m_menus.item(QStringLiteral("ReportCompare"))->setEnabled(result && result->hasReport());
    auto *fontWindow = qobject_cast<Window1 *>(active);
    m_menus.item(QStringLiteral("ReportGlyphs"))->setEnabled(fontWindow && fontWindow->hasFontFile());
    QWidget *focus = QApplication::focusWidget();
    for (const char *name : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        m_menus.item(QString::fromLatin1(name))->setEnabled(canEdit(focus, QString::fromLatin1(name)));
    // After the Edit items: a window may take one of them for a view of its own.
    if (active)
        active->enableMenuItems(m_menus);
}

bool App::canEdit(QWidget *focus, const QString &item)
{
    // An edit item is enabled only when it would do something, as in Qt's editors' own menus.
    const bool paste = ClipboardText::available();
    // Types are tried from the most specific, the program's own views before the stock Qt editors;
    // any other widget gets every Edit item disabled.
    if (auto *area = qobject_cast<myTextArea *>(focus))
        return area->canEdit(item);
    if (auto *compare = qobject_cast<CompareView *>(focus))
        return item == QLatin1String("EditCopy") && compare->selectionStart() != compare->selectionEnd();
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        if (item == QLatin1String("EditUndo"))
            return line->isUndoAvailable();
        if (item == QLatin1String("EditRedo"))
            return line->isRedoAvailable();
        // Cut, Copy and Clear all need selected text; Paste needs clipboard text and a field that
        // is not read-only.
        return item == QLatin1String("EditPaste") ? paste && !line->isReadOnly() : line->hasSelectedText();
    }
    if (auto *edit = qobject_cast<QPlainTextEdit *>(focus)) {
        if (item == QLatin1String("EditUndo"))
            return edit->document()->isUndoAvailable();
        if (item == QLatin1String("EditRedo"))
            return edit->document()->isRedoAvailable();
        return item == QLatin1String("EditPaste") ? paste && !edit->isReadOnly() : edit->textCursor().hasSelection();
    }
    return false;
}

void App::menuChosen(const QString &name)
{
    // Enabling is refreshed first, since a shortcut can fire without its menu ever having opened.
    updateMenus();
    QAction *item = m_menus.item(name);
    if (!item || !item->isEnabled())
        return; // a shortcut pressed after its item became unavailable
    for (const MainMenuBar::Row &row : MainMenuBar::table()) {
        // A table row with an action wins over the name tests below, so such an item never reaches
        // handleMenu.
        if (row.action && name == QLatin1String(row.name)) {
            Commands::send(QString::fromLatin1(row.action), row.tag);
            return;
        }
    }
    // The Edit prefix is tested before the fallback, so Edit items never reach handleMenu; any
    // other name goes to the active document window, or is dropped when none is active.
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
    // Clear is mapped per type to deleting the selection, since a stock slot named clear would
    // empty the whole field.
    if (name == QLatin1String("EditClear")) {
        if (auto *edit = qobject_cast<QPlainTextEdit *>(focus))
            edit->textCursor().removeSelectedText();
        else if (auto *line = qobject_cast<QLineEdit *>(focus))
            line->del();
        else if (auto *area = qobject_cast<myTextArea *>(focus))
            area->del();
        return;
    }
    // The rest become slot names: EditCopy gives copy, EditPaste gives paste; invokeMethod returns
    // false for a focus widget without such a slot.
    const QByteArray slot = name.mid(4).toLower().toLatin1(); // EditUndo -> undo
    QMetaObject::invokeMethod(focus, slot.constData());
}

void App::showAbout()
{
    // The dialog title is the About item's text, already localized by localizeAboutMenu.
    General::dialogs().about(m_menus.item(QStringLiteral("AppAbout"))->text(),
                             QStringLiteral("<b>fontlens</b><p>Version %1</p>"
                                            "<p>An inspector for OpenType and TrueType fonts, "
                                            "built on the AFDKO tools spot and tx.</p>"
                                            "<p>Licensed under the Apache License, Version 2.0.</p>")
                                 .arg(QStringLiteral(FONTLENS_VERSION)));
}

GlyphsWindow *App::openGlyphs(Window1 *fontWindow)
{
    // Gives nullptr for no window or for a window whose font file is missing.
    if (!fontWindow || fontWindow->IsNotFontExists())
        return nullptr;
    return showGlyphs(fontWindow->target(), fontWindow);
}

GlyphsWindow *App::showGlyphs(const FontTarget &target, QWidget *reference)
{
    auto *window = new GlyphsWindow(target);
    // Connections are made before the window shows, so requests from it reach App from the start.
    connect(window, &GlyphsWindow::openReportRequested, this,
            [this](const QString &text, const QString &title) { MakeResWindow(text, title); });
    connect(window, &GlyphsWindow::findInAllReportsRequested, this,
            [this, window](const QString &text, const FontTarget &of) { findInAllReports(text, false, of, window); });
    window->showCentred(reference);
    // The order learns of the new window at once, without waiting for its activation event.
    noteFront(window);
    return window;
}

FindAllWindow *App::findInAllReports(const QString &text, bool pattern, const FontTarget &target, QWidget *reference)
{
    QVector<FindAllWindow::Report> reports;
    // One entry for each report that Reports::everyReport gives for target, each with its full
    // command line, its command and the target.
    for (const auto &[title, command] : Reports::everyReport(target))
        reports.append({title, AFDKO::withExecutable(commandLine(command.tool, command.arguments, target)),
                        command, target});
    auto *window = new FindAllWindow(text, pattern, reports, target.name());
    window->showCentred(reference);
    noteFront(window);
    return window;
}
