#pragma once
#include "ui/menubar.h"

#include <QList>
#include <QObject>
#include <QPointer>

class DocumentWindow;
class QWidget;

// What every window stands on and nobody above owns alone: the shared menus, the order in which
// windows came to the front, and the Window menu's list of font windows. The application makes
// one before any window; windows reach it through instance().
class WindowOrder : public QObject
{
    Q_OBJECT
public:
    explicit WindowOrder(QObject *parent = nullptr);
    ~WindowOrder() override;
    // The one in use, or nullptr before the application made it.
    static WindowOrder *instance();

    // "Untitled", in the user's language: the base of new empty windows' titles.
    static QString kUntitled();
    // The next new empty window's title: "Untitled", then "Untitled 2" and on.
    QString nextUntitledTitle();

    MainMenuBar &menus() { return m_menus; }
    // Asks whoever enables the menu items to bring them up to date (a window's state changed).
    void requestMenuUpdate() { emit menuUpdateRequested(); }

    // Records that `window` came to the front (activation or showing).
    void noteFront(QWidget *window);
    // The frontmost visible, not minimized, document window; nullptr if none.
    QWidget *frontmostDocumentWindow() const;
    // The frontmost visible window of any kind; nullptr if none.
    QWidget *frontmostWindow() const;
    // The windows, front first (closed ones left out).
    QList<QWidget *> frontToBack() const;

    // The Window menu: an entry per listed window after the menu's fixed items.
    void registerWindow(DocumentWindow *window);
    void setWindowMenuStateImage();
    void RefreshWindowMenuTitle();
    // The listed window whose entry is on (the frontmost one); nullptr if none.
    DocumentWindow *frontmostListed() const;
    void closeThisWindow(QWidget *window);

    qint64 windowCounter = 0;
    qint64 windowMenuDefaultUbound = 0;

signals:
    void menuUpdateRequested();

private:
    MainMenuBar m_menus;
    QList<QPointer<QWidget>> m_zOrder; // front first
};
