#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The one set of menus, File (with its Open Recent submenu), Edit, Window and Help, built once
// and shared by the menu bar of every window, so that a change (a Window-menu entry) shows in
// all of them at once.
class MainMenuBar : public QObject
{
    Q_OBJECT
public:
    // One row of the menu table.
    struct Row {
        const char *menu;     // the menu's name; for a menu's own row, its name again
        const char *name;     // the item's object name
        QString (*localized)(); // the text's lookup, or nullptr for a fixed text
        const char *text;     // the fixed text ("-" is a separator)
        const char *shortcut;
        const char *action;   // a command sent along the responder chain, or nullptr
        int tag;
        bool submenu = false; // the item opens a menu of its own, named after the item
    };
    static const QVector<Row> &table();

    explicit MainMenuBar(QObject *parent = nullptr);
    ~MainMenuBar() override;

    // The item or menu action of that name, or nullptr.
    QAction *item(const QString &name) const;
    // A menu of the bar or a submenu, by name; nullptr if none.
    QMenu *menu(const QString &name) const;
    // The four menus in order.
    const QVector<QMenu *> &menus() const { return m_menus; }
    // A new menu bar for `window` showing the shared menus.
    QMenuBar *makeBar(QWidget *window) const;

signals:
    // Emitted before a menu opens, so that its items' enabled states are brought up to date.
    void aboutToShow();
    // An item was chosen (by the menu or by its shortcut).
    void chosen(const QString &name);

private:
    QVector<QMenu *> m_menus;
    QVector<QMenu *> m_submenus; // owned by the menus that hold them
    QHash<QString, QAction *> m_items;
};
