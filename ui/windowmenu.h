#pragma once
#include <QAction>
#include <QPointer>

class DocumentWindow;

// A Window-menu entry for one font window. It shows a checkmark while its window is the
// frontmost document window and a diamond while it is minimized; off, it shows nothing.
class WindowMenuItem : public QAction
{
    Q_OBJECT
public:
    enum Mark { Checkmark = 0, Diamond = 1 };

    WindowMenuItem(DocumentWindow *window, QObject *parent);

    DocumentWindow *window() const { return mWindow; }
    // True when `window` is the very window of this entry.
    bool IsMyWindow(const QObject *window) const;
    // Shows `kind` and turns the entry on.
    void SetOnStateImage(Mark kind);
    // Turns the entry off; the mark it had is kept for the next time it is on.
    void setOff();
    bool isOn() const { return m_on; }
    Mark mark() const { return m_mark; }
    // True when the window is minimized.
    bool isMiniaturized() const;

private:
    QPointer<DocumentWindow> mWindow;
    bool m_on = false;
    Mark m_mark = Checkmark;
};
