#pragma once
#include "ui/documentwindow.h"
#include "tools/reportdiff.h"

#include <QStringList>
#include <QFutureWatcher>

class CompareView;
class FindBar;
class QAction;
class QLabel;
class QProgressBar;
class QPushButton;

// "[head] DejaVu Sans ↔ DejaVu Serif": the report's title prefix and the two sides' names.
QString compareTitle(const QString &reportPrefix, const QString &leftName, const QString &rightName);

// The name the result window of one side would suggest for saving its report: the name patch
// looks for when it reads the saved diff.
QString reportFileName(const QString &reportPrefix, const QString &name);

// Two reports of the same kind side by side: the lines that differ marked, a count of the
// differences, Next and Previous Difference (F8, Shift+F8), and Save as a unified diff. Long
// reports are compared in a worker thread: the window shows at once with the comparison's
// progress and a Cancel that closes it.
class CompareWindow : public DocumentWindow
{
    Q_OBJECT
public:
    // `leftText` and `rightText` are the tools' output, trimmed as a result window trims it;
    // `reportPrefix` is the report's title prefix ("[head] ").
    CompareWindow(const QString &leftText, const QString &rightText, const QString &leftName,
                  const QString &rightName, const QString &reportPrefix);
    // A comparison still running is abandoned; the memory it took goes back to the system.
    ~CompareWindow() override;

    // True while the comparison runs in the background (the rows are not there yet).
    // True from the comparison's start until its rows are shown (the worker may be done a moment
    // before its result is taken).
    bool isComparing() const { return m_comparing; }
    QProgressBar *progressBar() const { return m_progress; }
    QPushButton *cancelButton() const { return m_cancel; }

    const ReportDiff::Result &result() const { return m_result; }
    CompareView *view() const { return m_view; }
    QLabel *countLabel() const { return m_count; }
    QAction *nextAction() const { return m_next; }
    QAction *previousAction() const { return m_previous; }
    FindBar *findBar() const { return m_find; }
    int currentDifference() const;

    void goToNextDifference();
    void goToPreviousDifference();
    // Asks where to save and writes the unified diff; a successful save closes the window,
    // a failed one says why and keeps the window.
    void _FileSave_Action();
    // The writing half of Save, once the path is chosen.
    void saveTo(const QString &path);

    // The fonts the two reports come from: Save refuses to write over either.
    void setFontFiles(const QStringList &paths) { m_fontFiles = paths; }

    bool handleMenu(const QString &name) override;
    void enableMenuItems(MainMenuBar &menus) override;
    // Select All and Find act on the comparison's text.
    bool respondsTo(const QString &action) const override;
    bool validate(const QString &action, int tag) const override;
    void perform(const QString &action, int tag) override;

signals:
    // The comparison has ended and its rows are shown.
    void compared();

private:
    void startComparing(const QString &leftText, const QString &rightText);
    void showResult(const ReportDiff::Result &result);
    void goTo(int index);
    void updateNavigation();

    ReportDiff::Result m_result;
    QFutureWatcher<ReportDiff::Result> m_watcher;
    bool m_comparing = false;
    QString m_leftName;
    QString m_rightName;
    QString m_leftFile;
    QString m_rightFile;
    QStringList m_fontFiles;
    CompareView *m_view = nullptr;
    QLabel *m_count = nullptr;
    FindBar *m_find = nullptr;
    QAction *m_next = nullptr;
    QAction *m_previous = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
};
