#pragma once
#include "app/documentwindow.h"
#include "tools/commandline.h"

#include <QRawFont>

class GlyphDetails;
class GlyphGrid;
class GlyphModel;
class QLabel;
class QLineEdit;
class QTimer;
class Runner;

// "[Glyphs] " and a font's (or member's) name: every glyph of the font in a grid, drawn by the
// font engine from the file, with names, code points and metrics from the tools (tx -mtx and
// the cmap from spot); a find field; and the selected glyph's details and outline. Its tool runs
// go on while the window works; closing the window ends them.
class GlyphsWindow : public DocumentWindow
{
    Q_OBJECT
public:
    explicit GlyphsWindow(const FontTarget &target, QWidget *parent = nullptr);
    ~GlyphsWindow() override;

    // "[Glyphs] " and the member's name or the window's title.
    static QString titleFor(const FontTarget &target);

    FontTarget target() const { return m_target; }
    GlyphGrid *grid() const { return m_grid; }
    GlyphModel *model() const { return m_model; }
    QLineEdit *findField() const { return m_find; }
    GlyphDetails *details() const { return m_details; }
    // The count of glyphs shown, or what is being read, or what failed.
    QString statusText() const;
    // True while the glyph list or the character map is still being read.
    bool isLoading() const;
    // Selects the glyph `id` and shows its details; false when it is not in view.
    bool selectGlyph(int id);

    bool respondsTo(const QString &action) const override;
    void perform(const QString &action, int tag) override;
    void enableMenuItems(MainMenuBar &menus) override;

signals:
    // The grid shows every glyph the tool listed (the character map may still be coming).
    void glyphsShown();
    // The character map has come (or failed): code points and finding by them are complete.
    void loaded();
    // App opens a result window of `text` under `title`.
    void openReportRequested(const QString &text, const QString &title);
    // App searches every report of `target` for `text`.
    void findInAllReportsRequested(const QString &text, const FontTarget &target);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void addActions();
    Runner *startRun(const QString &command, void (GlyphsWindow::*ended)(Runner *));
    void loadFace();
    void metricsEnded(Runner *run);
    void formatsEnded(Runner *run);
    void mappingEnded(Runner *run);
    void startOutline();
    void outlineEnded(Runner *run);
    void stopRuns();
    void stopRun(Runner *&run);
    void applyFilter();
    void currentChanged();
    void updateStatus();
    void zoom(int steps);
    // "tx -mtx failed, Error Code: 1 (its last line)".
    static QString failure(const Runner &run);

    FontTarget m_target;
    QRawFont m_face;
    GlyphModel *m_model = nullptr;
    GlyphGrid *m_grid = nullptr;
    GlyphDetails *m_details = nullptr;
    QLineEdit *m_find = nullptr;
    QLabel *m_status = nullptr;
    Runner *m_metricsRun = nullptr;
    Runner *m_formatsRun = nullptr;
    Runner *m_mappingRun = nullptr;
    Runner *m_outlineRun = nullptr;
    QTimer *m_outlineDelay = nullptr; // a held arrow key starts one outline run, not dozens
    QString m_reading;       // what is being read, while the glyph list is
    QStringList m_problems;  // what failed, shown after the count
    int m_outlineGlyph = -1; // the glyph whose outline is shown or coming
};
