#pragma once
#include "ui/commands.h"
#include "ui/menubar.h"
#include "ui/windoworder.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

class Window1;
class GlyphsWindow;
class FindAllWindow;
struct FontTarget;
class WindowRes;
class Runner;
class QWidget;
struct FontTarget;
struct ReportCommand;

// The application object: start-up, opening files into font windows, result windows, the
// shared menus and their enabling, and the Window menu. There is one, reachable as instance().
class App : public QObject, public Responder
{
    Q_OBJECT
public:
    explicit App(QObject *parent = nullptr);
    ~App() override;
    static App *instance();

    // "Untitled", in the user's language: the base of new empty windows' titles.
    static QString kUntitled();

    // The start-up checks: titles About, counts the Window menu, finds the tools.
    // False when a tool is missing (the program then ends).
    bool open();
    // A file the user asked to open: fonts only, into an empty frontmost font window if any.
    void openDocument(const QString &path);
    // A new empty font window.
    void newDocument();
    // What a launch does with its files (and a second launch hands over): opens each font, a
    // batch at a time, asking first when there are more than 50; a launch that opened none
    // (no files, none of them fonts, or the user declined) shows an empty window.
    void openLaunchFiles(const QStringList &paths);
    // File > Open…: asks for font files and opens each as openDocument does (in batches, asking
    // first past 50).
    void openFromPanel();
    // Remembers a font a window now shows, for Open Recent (every way of opening ends here).
    void noteOpened(const QString &path);
    Window1 *createNewWindow(const QString &path = QString());
    // A new result window showing `text`, trimmed, under `title`.
    WindowRes *MakeResWindow(const QString &text, const QString &title,
                             const QString &toolMessages = QString());
    // The same without copying the text: it is trimmed and shown where it lies.
    WindowRes *MakeResWindow(QString &&text, const QString &title, const QString &toolMessages = QString());

    // Shows the report `title` with `length` characters at `column` of line `line` (from 1)
    // selected: its window when one is open, else a new one showing `text`. Search hits and
    // the Overview's facts lead here.
    WindowRes *showReportAt(const QString &title, const QString &text, const ReportCommand &command,
                            const FontTarget &target, int line, int column, int length);
    // Report > Overview… and a double click on a font window's icon: the Overview of the
    // window's font or chosen member.
    void openOverview(Window1 *window);
    // Report > Glyphs…: the Glyphs window of the font window's font or chosen member.
    GlyphsWindow *openGlyphs(Window1 *fontWindow);
    // The Glyphs window of `target`, connected to what it asks of App, centred over `reference`.
    GlyphsWindow *showGlyphs(const FontTarget &target, QWidget *reference);
    // Searches every report of `target` for `text` in a window of its own, over `reference`.
    FindAllWindow *findInAllReports(const QString &text, bool pattern, const FontTarget &target,
                                    QWidget *reference);

    // Deletes every font and result window at once (they refer to the shared menus).
    void deleteDocumentWindows();

    // The frontmost visible, not minimized, font or result window; nullptr if none.
    QWidget *frontmostDocumentWindow() const { return m_order.frontmostDocumentWindow(); }
    // The frontmost visible window of any kind; nullptr if none.
    QWidget *frontmostWindow() const { return m_order.frontmostWindow(); }
    // Records that `window` came to the front (activation or showing).
    void noteFront(QWidget *window) { m_order.noteFront(window); }

    MainMenuBar &menus() { return m_order.menus(); }
    // Brings every item's enabled state up to date (menus and shortcuts alike).
    void updateMenus();
    // Whether the Edit menu's `item` (EditUndo, EditCopy …) applies to the focused `focus` now.
    static bool canEdit(QWidget *focus, const QString &item);

    // The Window menu: entries for font windows after its fixed items (kept by WindowOrder).
    void registerWindow(Window1 *window);
    void setWindowMenuStateImage() { m_order.setWindowMenuStateImage(); }
    void RefreshWindowMenuTitle() { m_order.RefreshWindowMenuTitle(); }
    Window1 *frontmostWindow1() const;
    void closeThisWindow(QWidget *window) { m_order.closeThisWindow(window); }

private:
    WindowOrder m_order; // first: the menus and every window stand on it

public:
    qint64 &windowCounter = m_order.windowCounter;
    qint64 &windowMenuDefaultUbound = m_order.windowMenuDefaultUbound;

    bool respondsTo(const QString &action) const override;
    void perform(const QString &action, int tag) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:

    void localizeAboutMenu();
    void fillRecentMenu();
    void menuChosen(const QString &name);
    void runEditCommand(const QString &name);
    void showAbout();

    MainMenuBar &m_menus = m_order.menus();
};
