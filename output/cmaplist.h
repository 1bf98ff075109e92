#pragma once
#include <QDialog>
#include <QPointer>

class QPushButton;
class DocumentWindow;
class myListBox;
class WindowRuns;

// The cmap browser: a sheet on a font window listing the font's cmap subtables; a chosen
// subtable opens in a result window. There is one at a time.
class CmapListWindow : public QDialog
{
    Q_OBJECT
public:
    // Opens the browser on `window`. A browser shown on another font window moves to this one.
    static CmapListWindow *openFor(DocumentWindow *window);
    // The browser now shown, if any.
    static CmapListWindow *current();

    // Fills the list from the window's font (or chosen member), once its run has ended.
    void MakeList();
    // Shows subtable `n` in a new result window once its run has ended; `thenClose`: the
    // browser closes after it.
    void cmapShow(int n, bool thenClose = false);
    // The browser's own runs (the list, a subtable).
    WindowRuns *runs() const { return m_runs; }
    ~CmapListWindow() override;

    myListBox *list() const { return m_list; }
    QPushButton *getSelection() const { return m_get; }
    DocumentWindow *fontWindow() const { return w; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit CmapListWindow(DocumentWindow *window);
    void Listbox1_Change();
    void Listbox1_DoubleClick();
    void PushButton1_Action();
    // At the top of the font window's content, centred on it.
    void placeOnFontWindow();

    QPointer<DocumentWindow> w;
    myListBox *m_list;
    QPushButton *m_get;
    WindowRuns *m_runs;
};
