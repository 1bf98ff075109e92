#pragma once
#include "ui/documentwindow.h"
#include "tools/commandline.h"
#include "tools/reportsearch.h"

#include <QPointer>
#include <QVector>

class BackgroundSearch;
class BatchRunner;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Find in All Reports": runs every text report of a font (or of one member), two at a time,
// and lists the lines that hold the text as the reports come in. A double click on a hit
// opens that report, or brings its window to the front, with the hit selected.
class FindAllWindow : public DocumentWindow
{
    Q_OBJECT
public:
    // One report the search runs: the title its result window takes, and its command line
    // with the executable in place.
    struct Report {
        QString title;
        QString command;       // the line that runs
        ReportCommand report;  // what a window opened from a hit can run again elsewhere
        FontTarget target;
    };

    FindAllWindow(const QString &needle, bool pattern, const QVector<Report> &reports,
                  const QString &fontName);
    ~FindAllWindow() override;

    // The window's title for a search of `needle` in `fontName`.
    static QString titleFor(const QString &needle, const QString &fontName);

    QTreeWidget *results() const { return m_results; }
    bool isSearching() const;
    // Stops the reports still running and the searches of those in; what was found stays listed.
    void stop();
    // Opens the report of a hit row with the hit selected (what a double click does).
    void openHit(QTreeWidgetItem *item);
    // Puts the selected hits' lines on the clipboard (what Copy does in the list).
    void copyHits();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportEnded(int index, int status, const QByteArray &output, const QString &errorOutput);
    void searchEnded();
    void listHits(int index, const ReportSearch::Found &found);
    void updateStatus();

    QString m_needle;
    bool m_pattern = false;
    QVector<Report> m_reports;
    QVector<QString> m_texts; // each report's text once it is in, for opening hits
    BatchRunner *m_batch = nullptr;
    BackgroundSearch *m_search = nullptr;    // the reports' texts are searched off the GUI thread
    QVector<QTreeWidgetItem *> m_items;      // each report's row, once its tool has ended
    bool m_stopped = false;
    QLabel *m_status = nullptr;
    QPushButton *m_stop = nullptr;
    QTreeWidget *m_results = nullptr;
    int m_hits = 0;
};
