#pragma once
#include <QDialog>
#include <QPointer>

class QPushButton;
class DocumentWindow;
class myListBox;
class WindowRuns;

// The cmap browser: a sheet inside a font window, at the top of its content, listing the font's
// cmap subtables; a chosen subtable opens in a result window. There is one at a time. Being part
// of its font window rather than a window of its own, it goes wherever the window goes on every
// window system (a Wayland compositor places separate windows as it likes). It covers the
// window's content, so nothing under it takes a click while it shows.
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
    // Closes the browser (Close, Escape, Get Selection) and gives the keys back to its window.
    void done(int result) override;

    myListBox *list() const { return m_list; }
    QPushButton *getSelection() const { return m_get; }
    DocumentWindow *fontWindow() const { return w; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Tab and Backtab go round the browser's own controls, not on into the font window.
    bool focusNextPrevChild(bool next) override;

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
    QPushButton *m_close;
    WindowRuns *m_runs;
};
