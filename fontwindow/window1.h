#pragma once
#include "ui/documentwindow.h"
#include "fontwindow/layout.h"
#include "tools/proof.h"

#include <QList>
#include <QPointer>
#include <QUrl>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class ProofNotice;
struct ReportRow;

// The font window: one font file, its icon and name, the member popup of a collection, and
// the tab panel of report, cmap and proof buttons. Empty until a font is opened or dropped.
class Window1 : public DocumentWindow
{
    Q_OBJECT
public:
    // A window on `file`; an absent or missing file gives an empty window.
    explicit Window1(const QString &file = QString());
    ~Window1() override;

    QString fontFile() const { return m_fontFile; }
    bool hasFontFile() const { return !m_fontFile.isEmpty(); }
    // Shows `file` in this window (an opened file re-targeting an empty window).
    void setFontFile(const QString &file);

    // Back to the empty look; the file and the title stay.
    void Initialize();
    // Shows the font file: icon, name, title and, for a collection, the member popup.
    void SetState();
    // True when a command must do nothing: no file, or (with an alert) a file that has gone.
    bool IsNotFontExists();
    // What a drop of `urls` does: empties the window, then shows the first item if it is a font.
    void DropObject(const QList<QUrl> &urls);

    // The popup's top: above 0 exactly while a collection member is chosen.
    int popupTop() const;
    // What the buttons aim at now: the file, or the chosen member.
    FontTarget target() const override;
    QString documentPath() const override { return m_fontFile; }
    // The title-bar prompt and buttons, by object name (for the cmap browser and tests).
    QComboBox *memberPopup() const { return m_popup; }

    bool handleMenu(const QString &name) override;
    void enableMenuItems(MainMenuBar &menus) override;

signals:
    // The window now shows `path` (opened, dropped or re-targeted): for Open Recent.
    void fontShown(const QString &path);
    // Report > Overview… or a double click on the icon: App opens the Overview of target().
    void overviewRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls(QWidget *content);
    QWidget *createControl(const Layout::Control &control, QWidget *content);
    void orderTabs();
    void addPageShortcuts();
    void showName(const QString &name);
    void connectButtons();
    void showPage(int index);
    void runReport(const ReportRow &row);
    void runOnEveryMember(const ReportRow &row, const FontTarget &target);
    // A collection's members, read by two spot runs of this window; the popup shows them.
    void readDirectory();
    void showMembers(const AFDKO::Directory &directory);
    // While a run goes on, what would start another waits.
    void showBusy(bool busy);
    // Asks where to save the proof of `row`, then starts it.
    void runProof(const ProofRow &row);
    void startProof(ProofJob *job);
    void openCmap();
    // Every text report of the font or member, searched for a text the user gives.
    void findInAllReports();
    void findInAllReports(const QString &text, bool pattern);
    // The collection's members, in the popup's order.
    QVector<AFDKO::Member> members() const;

    QString m_fontFile;
    QLabel *m_canvas = nullptr;
    QLabel *m_label = nullptr;
    QTabWidget *m_tabs = nullptr;
    QComboBox *m_popup = nullptr;
    QCheckBox *m_toPdf = nullptr;
    bool m_toPdfSized = false;
    QPushButton *m_allGlyphs = nullptr;
    ProofNotice *m_notice = nullptr;
    QList<QPair<QWidget *, int>> m_pageControls; // control and its page (1 to 5)
    bool m_adjusted = false;
    bool m_allMembers = false; // reports run on every member at once
};
