/*
 * Builds the program's menus once from a static table and hands out menu bars that all show those
 * same QMenu objects. The constructor walks the rows in order: a row naming itself opens a
 * top-level menu, a submenu row adds a menu inside an earlier one, and every other row becomes an
 * action in the menu its row names. Each item is indexed by object name for item(), and choosing
 * an action emits chosen() with that name.
 */
#include "ui/menubar.h"

#include "base/general.h"
#include "base/texts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

const QVector<MainMenuBar::Row> &MainMenuBar::table()
{
    using namespace LocalizedMenu;
    // Function-local static: built on the first call and returned by reference to every caller, so
    // each MainMenuBar reads the same rows.
    static const QVector<Row> rows = {
        {"FileMenu", "FileMenu", kFile, nullptr, nullptr, nullptr, 0},
        {"FileMenu", "FileNew", kNew, nullptr, "Ctrl+N", nullptr, 0},
        {"FileMenu", "FileOpen", kOpen, nullptr, "Ctrl+O", nullptr, 0},
        {"FileMenu", "FileOpenRecent", kOpenRecent, nullptr, nullptr, nullptr, 0, true},
        {"FileOpenRecent", "FileOpenRecentClear", kClearMenu, nullptr, nullptr, nullptr, 0},
        {"FileMenu", "FileSave", kSave, nullptr, "Ctrl+S", nullptr, 0},
        {"FileMenu", "FileClose", kFileClose, nullptr, "Ctrl+W", "performClose:", 0},
        {"FileMenu", "FileSeparator1", nullptr, "-", nullptr, nullptr, 0},
        {"FileMenu", "UntitledSeparator1", nullptr, "-", nullptr, nullptr, 0},
        {"FileMenu", "FileShowInFinder", kShowInFinder, nullptr, "Ctrl+R", nullptr, 0},
        {"FileMenu", "AppAbout", nullptr, "About", nullptr, nullptr, 0},
        {"FileMenu", "FileQuit", General::kQuit, nullptr, "Ctrl+Q", nullptr, 0},
        {"EditMenu", "EditMenu", kEdit, nullptr, nullptr, nullptr, 0},
        {"EditMenu", "EditUndo", kUndo, nullptr, "Ctrl+Z", nullptr, 0},
        {"EditMenu", "EditRedo", kRedo, nullptr, "Ctrl+Shift+Z", nullptr, 0},
        {"EditMenu", "EditSeparator1", nullptr, "-", nullptr, nullptr, 0},
        {"EditMenu", "EditCut", kCut, nullptr, "Ctrl+X", nullptr, 0},
        {"EditMenu", "EditCopy", kCopy, nullptr, "Ctrl+C", nullptr, 0},
        {"EditMenu", "EditPaste", kPaste, nullptr, "Ctrl+V", nullptr, 0},
        {"EditMenu", "EditClear", kDelete, nullptr, nullptr, nullptr, 0},
        {"EditMenu", "EditSelectAll", kSelectAll, nullptr, "Ctrl+A", "selectAll:", 0},
        {"EditMenu", "UntitledSeparator", nullptr, "-", nullptr, nullptr, 0},
        {"EditMenu", "EditFind", kFind, nullptr, "Ctrl+F", "performFindPanelAction:", 1},
        {"ReportMenu", "ReportMenu", kReport, nullptr, nullptr, nullptr, 0},
        {"ReportMenu", "ReportOverview", kOverview, nullptr, "Ctrl+I", nullptr, 0},
        {"ReportMenu", "ReportFindAll", kFindInAllReports, nullptr, "Ctrl+Shift+F", nullptr, 0},
        {"ReportMenu", "ReportCompare", kCompareWith, nullptr, "Ctrl+D", nullptr, 0},
        {"ReportMenu", "ReportAllMembers", kRunOnAllMembers, nullptr, nullptr, nullptr, 0},
        {"ReportMenu", "ReportGlyphs", kGlyphs, nullptr, "Ctrl+G", nullptr, 0},
        {"WindowMenu", "WindowMenu", kWindow, nullptr, nullptr, nullptr, 0},
        {"WindowMenu", "WindowMinimize", kMinimize, nullptr, "Ctrl+M", "performMiniaturize:", 0},
        {"WindowMenu", "WindowZoom", kZoom, nullptr, nullptr, "performZoom:", 0},
        {"WindowMenu", "WindowSeparator1", nullptr, "-", nullptr, nullptr, 0},
        {"WindowMenu", "WindowBringAlltoFront", kBringAllToFront, nullptr, nullptr, "arrangeInFront:", 0},
        {"WindowMenu", "UntitledSeparator0", nullptr, "-", nullptr, nullptr, 0},
        {"HelpMenu", "HelpMenu", kHelp, nullptr, nullptr, nullptr, 0},
    };
    return rows;
}

MainMenuBar::MainMenuBar(QObject *parent) : QObject(parent)
{
    // Rows are handled in table order, so a menu's own row or a submenu's row must come before the
    // items placed in it, since menu() finds only menus already made.
    for (const Row &row : table()) {
        const QString name = QString::fromLatin1(row.name);
        const QString text = row.localized ? row.localized() : QString::fromUtf8(row.text);
        // qstrcmp compares the characters, not the pointers: {"EditMenu", "EditMenu", ...} is the
        // Edit menu's own row and creates the menu rather than an item.
        if (qstrcmp(row.menu, row.name) == 0) {
            // Made without a parent and kept in m_menus, so several bars can show it while the
            // destructor deletes it.
            auto *menu = new QMenu(text);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            // Only top-level menus forward aboutToShow; opening a submenu does not emit it.
            connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::aboutToShow);
            m_menus.append(menu);
            m_items.insert(name, menu->menuAction());
            continue;
        }
        if (row.submenu) {
            // addMenu makes the parent menu the submenu's owner, so the destructor never deletes
            // m_submenus; a submenu's own action emits no chosen().
            QMenu *submenu = menu(QString::fromLatin1(row.menu))->addMenu(text);
            submenu->setObjectName(name);
            submenu->menuAction()->setObjectName(name);
            m_submenus.append(submenu);
            m_items.insert(name, submenu->menuAction());
            continue;
        }
        // A separator shows no text: some styles would draw it beside the line.
        const bool separator = text == QLatin1String("-");
        auto *action = new QAction(separator ? QString() : text, this);
        action->setObjectName(name);
        action->setSeparator(separator);
        // A mode that a font window turns on and off: the menu shows its state.
        action->setCheckable(name == QLatin1String("ReportAllMembers"));
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // The name is captured by value, so each action reports its own row, e.g. "FileOpen"
        // whether it is chosen from the menu or by Ctrl+O.
        connect(action, &QAction::triggered, this, [this, name] { emit chosen(name); });
        menu(QString::fromLatin1(row.menu))->addAction(action);
        m_items.insert(name, action);
    }
}

MainMenuBar::~MainMenuBar()
{
    // Deleting a menu deletes the submenus it owns; the actions are children of this object and go
    // with it.
    qDeleteAll(m_menus);
}

QAction *MainMenuBar::item(const QString &name) const
{
    return m_items.value(name);
}

QMenu *MainMenuBar::menu(const QString &name) const
{
    // Top-level menus are searched before submenus, each in creation order; the first with that
    // object name wins.
    for (const QVector<QMenu *> *menus : {&m_menus, &m_submenus}) {
        for (QMenu *menu : *menus) {
            if (menu->objectName() == name)
                return menu;
        }
    }
    return nullptr;
}

QMenuBar *MainMenuBar::makeBar(QWidget *window) const
{
    // Each call makes a new bar, owned by `window`, that holds the same QMenu objects; the menus
    // stay owned here.
    auto *bar = new QMenuBar(window);
    for (QMenu *menu : m_menus)
        bar->addMenu(menu);
    return bar;
}
