#pragma once
#include "ui/documentwindow.h"
#include "tools/commandline.h"

class FindBar;
class QFrame;
class ReceivingBar;
class QLabel;
class myTextArea;

// A result window: one tool's text, to read, search, edit and save as a text file.
class WindowRes : public DocumentWindow
{
    Q_OBJECT
public:
    // A new result window showing `text`, trimmed where it lies, under `title`, centred on the
    // frontmost window and in front.
    static WindowRes *open(QString &&text, const QString &title, const QString &toolMessages = QString());
    // The shown report window titled `title`, brought to the front, else a new one showing `text`
    // as the report `command` of `target`; then, with `line` > 0, `length` characters at `column`
    // of that line selected. Hits and facts lead to their reports through it.
    static WindowRes *showAt(const QString &title, const QString &text, const ReportCommand &command,
                             const FontTarget &target, int line, int column, int length);
    // Takes the text as it is (line endings made LF): pass it moved to spare a copy.
    WindowRes(QString text, const QString &title);

    myTextArea *textArea() const { return m_text; }
    FindBar *findBar() const { return m_find; }
    // Shows what the tool wrote on standard error in a bar above the text, which the user can
    // read and dismiss; nothing (or only white space) hides the bar.
    void setToolMessages(const QString &standardError);
    // The bar of the tool's messages, and the text it shows.
    QFrame *messageBar() const { return m_messages; }
    QString toolMessages() const;
    // Asks where to save and writes the text as UTF-8 with LF line endings; a successful
    // save closes the window, a failed one says why and keeps everything as it was.
    void _FileSave_Action();
    // The writing half of Save, once the path is chosen.
    void saveTo(const QString &path);

    // The report shown, so that it can be run again on another font (see setReport).
    void setReport(const ReportCommand &command, const FontTarget &target);
    bool hasReport() const { return !m_command.tool.isEmpty(); }
    ReportCommand reportCommand() const { return m_command; }
    FontTarget reportTarget() const { return m_target; }
    // The text as it stands now, edits included.
    QString text() const;

    // The report comes in while `what` still runs: a strip under the text shows the run's
    // progress and a Cancel (cancelRequested); Save waits for the end and says so.
    void beginReceiving(const QString &what);
    // Appends a chunk of the tool's output as it arrives.
    void receive(QByteArrayView chunk);
    void showProgress(qint64 bytes, qint64 elapsedMs);
    // The tool has ended: the text is finished and the strip goes; after a cancel it stays
    // with a note that the report is incomplete.
    void endReceiving(bool cancelled);
    bool isReceiving() const;
    ReceivingBar *receivingBar() const { return m_receiving; }

    // Selects `length` characters at `column` of line `line` (from 1) and scrolls them into view.
    void selectInLine(int line, int column, int length);

    bool handleMenu(const QString &name) override;
    bool respondsTo(const QString &action) const override;
    bool validate(const QString &action, int tag) const override;
    void perform(const QString &action, int tag) override;

signals:
    // The user asked to cancel the run that still writes the report.
    void cancelRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QFrame *makeMessageBar(QWidget *parent);
    void layoutContent();

    myTextArea *m_text = nullptr;
    FindBar *m_find = nullptr;
    ReportCommand m_command;
    FontTarget m_target;
    QFrame *m_messages = nullptr;
    ReceivingBar *m_receiving = nullptr;
    qint64 m_progressShownMs = 0;
    QLabel *m_messageText = nullptr;
};
