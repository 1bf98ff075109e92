#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>

class Runner;
class WindowRes;

// A report shown while its tool still writes it: the result window opens at the tool's first
// output and grows as the rest arrives, with the run's progress and a Cancel under the text.
// A failing tool gets its alert, then the window with what it printed; a report that ends
// empty opens a window that says so; a run cancelled before any output opens nothing.
class ReportStream : public QObject
{
    Q_OBJECT
public:
    // Follows `runner`, started and not yet read (output is read from the event loop only);
    // the stream belongs to the runner. `opened` is told the window once it exists.
    ReportStream(Runner &runner, const QString &title, std::function<void(WindowRes *)> opened);
    // A run that goes without finish() (its font window closed) leaves the window as cancelled.
    ~ReportStream() override;

    // The run has ended: called from the run's end handler.
    void finish(Runner &runner);
    WindowRes *window() const { return m_window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool receive(const QByteArray &chunk);
    void open();
    void flush();

    Runner &m_runner;
    QString m_title;
    std::function<void(WindowRes *)> m_opened;
    QPointer<WindowRes> m_window;
    bool m_closed = false; // the user closed the window while the tool ran
    bool m_finished = false;
    // Output that came before the new window's first paint: decoding it first would keep the
    // window from painting while the tool writes fast.
    QByteArray m_held;
    bool m_painted = false;
};
