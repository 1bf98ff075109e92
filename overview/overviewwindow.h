#pragma once
#include "ui/documentwindow.h"
#include "overview/overviewfacts.h"
#include "tools/batchrunner.h"
#include "tools/commandline.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVector>

class FactDelegate;
class OverviewPreview;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "[Overview] Font": what a font (or one collection member) is and can do at a glance — a
// preview, its names, metrics, classification, file and tables, OpenType layout and
// variations — filled in as the tool runs end, two at a time. Each fact leads to the report
// and line it comes from; "Check All Tables" lists what the tools complain about.
class OverviewWindow : public DocumentWindow
{
    Q_OBJECT
public:
    // A report "Check All Tables" runs: its title, command line (executable in place) and
    // what a window opened from it can run again.
    struct Report {
        QString title;
        QString command;
        ReportCommand report;
    };
    // Where a fact's item leads.
    static constexpr int kSourceRole = Qt::UserRole + 1; // OverviewSources::Source, or -1 - check index
    static constexpr int kLineRole = Qt::UserRole + 2;
    static constexpr int kValueRole = Qt::UserRole + 3; // the whole value, line breaks kept

    OverviewWindow(const FontTarget &target, const OverviewFacts::FileFacts &file,
                   const QVector<Report> &checkReports);
    // Cancels and disconnects every run first: nothing reaches a window being destroyed.
    ~OverviewWindow() override;

    // "[Overview] " and the member's name or the window's title.
    static QString titleFor(const FontTarget &target);

    QTreeWidget *factsView() const { return m_facts; }
    OverviewPreview *preview() const { return m_preview; }
    QPushButton *checkButton() const { return m_check; }
    QPushButton *glyphsButton() const { return m_glyphs; }
    // The top-level item of `section`.
    QTreeWidgetItem *sectionItem(OverviewFacts::Section section) const;
    QTreeWidgetItem *problemsItem() const { return m_problemsItem; }
    bool isRunning() const;
    // The cmap subtable whose mappings the coverage counts.
    int cmapSubtable() const { return m_subtable; }
    // Cancels every run; what is in stays, the rest says it was cancelled.
    void stop();

    // Runs every table report once and lists each line the tools print on standard error.
    void checkAllTables();
    // Opens the report `item` comes from with its line selected (what activating does).
    void activateFact(QTreeWidgetItem *item);
    // The selected facts ("Caption: value" lines), as Copy puts them on the clipboard.
    QString selectedText() const;
    void copySelection();
    // The whole overview as text or Markdown; and saving it, asking where.
    QString overviewText(bool markdown) const;
    void saveAs(bool markdown);
    void saveTo(const QString &path, bool markdown);

    bool handleMenu(const QString &name) override;
    void enableMenuItems(MainMenuBar &menus) override;

signals:
    // Asks for the report `title` to show `text` with line `line` (from 1; 0: none) selected.
    void reportRequested(const QString &title, const QString &text, const ReportCommand &command,
                         const FontTarget &target, int line, int length);
    // Asks for the Glyphs window of the same font or member.
    void glyphsRequested(const FontTarget &target);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void sourceEnded(const BatchRunner::Done &done);
    void runsEnded();
    void refreshSection(OverviewFacts::Section section);
    void fillSection(QTreeWidgetItem *top, const QVector<OverviewFacts::Fact> &facts);
    void fitCaptions(const QVector<OverviewFacts::Fact> &facts);
    QString sourceState(OverviewFacts::Section section) const;
    void checkEnded(const BatchRunner::Done &done);
    void updateCheckStatus();
    void suggestSample();
    // `text` is the run's output as its report shows it (reportText).
    void sourceDone(OverviewSources::Source source, int status, const QString &text);
    static QString reportText(const QByteArray &output);
    // The cmap subtable whose mappings to count, from spot's dump of the formats (-1: none).
    static int mappingsSubtable(const QByteArray &formats);
    // Whether the feature tables' names are worth a run, from the features' list.
    static bool namesWanted(const QString &gsub);
    void refreshDirty();
    void applyDirty();
    bool runsGoing() const;
    // The mappings' facts, the sample they suggest and their text, from the tool's own bytes.
    struct Counted {
        QVector<OverviewFacts::Fact> facts;
        QString sample;
        QString text;
    };
    static Counted countMappings(const QByteArray &dump);
    void takeCount(Counted counted);
    void countCoverage(const QByteArray &dump);
    void unfold(QTreeWidgetItem *item);
    QVector<OverviewFacts::Fact> sectionFacts(OverviewFacts::Section section) const;
    bool hasFacts(OverviewFacts::Section section) const;

    // A dump of the mappings this long (about 12,000 characters) is counted on a worker.
    static constexpr int kCountAtOnceBelow = 200 * 1024;
    enum class State { Waiting, Done, Failed, Cancelled };
    FontTarget m_target;
    OverviewFacts::FileFacts m_file;
    QVector<Report> m_checkReports;
    OverviewFacts::Outputs m_outputs;
    QVector<State> m_states;
    QVector<int> m_statuses;
    QVector<QString> m_checkTexts;
    BatchRunner *m_batch = nullptr;
    BatchRunner *m_checkBatch = nullptr;
    QVector<OverviewFacts::Fact> m_coverage;   // worked out once the mappings are in
    QVector<OverviewFacts::Fact> m_names;      // as the Names section shows them
    QSet<OverviewFacts::Section> m_folded;     // sections whose rows wait to be unfolded
    QObject *m_coverageCount = nullptr;        // while a worker counts them
    QHash<QString, int> m_captionWidths;       // in the facts' font
    FactDelegate *m_delegate = nullptr;        // draws the facts; knows their font's pitch
    QString m_coverageSample;                  // a sample in the font's own script
    QSet<OverviewFacts::Section> m_dirty;      // sections whose sources changed
    QTimer m_refreshTimer;                     // shows them a frame later while runs go
    bool m_sampleDirty = false;
    int m_subtable = 0;                        // the cmap subtable the mappings come from
    OverviewPreview *m_preview = nullptr;
    QTreeWidget *m_facts = nullptr;
    QVector<QTreeWidgetItem *> m_sections;
    QTreeWidgetItem *m_problemsItem = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_glyphs = nullptr;
    QLabel *m_checkStatus = nullptr;
    int m_complaints = 0;
};
