#pragma once
#include <QDialog>
#include <QPointer>

class QPushButton;
class Window1;
class myListBox;

// The cmap browser: a sheet on a font window listing the font's cmap subtables; a chosen
// subtable opens in a result window. There is one at a time.
class CmapListWindow : public QDialog
{
    Q_OBJECT
public:
    // Opens the browser on `window`. A browser shown on another font window moves to this one.
    static CmapListWindow *openFor(Window1 *window);
    // The browser now shown, if any.
    static CmapListWindow *current();

    // Fills the list from the window's font (or chosen member).
    void MakeList();
    // Shows subtable `n` in a new result window.
    void cmapShow(int n);

    myListBox *list() const { return m_list; }
    QPushButton *getSelection() const { return m_get; }
    Window1 *fontWindow() const { return w; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit CmapListWindow(Window1 *window);
    void Listbox1_Change();
    void Listbox1_DoubleClick();
    void PushButton1_Action();
    // At the top of the font window's content, centred on it.
    void placeOnFontWindow();

    QPointer<Window1> w;
    myListBox *m_list;
    QPushButton *m_get;
};
