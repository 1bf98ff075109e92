#pragma once
#include "ui/documentwindow.h"
#include "tools/commandline.h"

class FindBar;
class QFrame;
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

    // The report shown, so that it can be run again on another font (see setReport).
    void setReport(const ReportCommand &command, const FontTarget &target);
    bool hasReport() const { return !m_command.tool.isEmpty(); }
    ReportCommand reportCommand() const { return m_command; }
    FontTarget reportTarget() const { return m_target; }
    // The text as it stands now, edits included.
    QString text() const;

    // Selects `length` characters at `column` of line `line` (from 1) and scrolls them into view.
    void selectInLine(int line, int column, int length);

    bool handleMenu(const QString &name) override;
    bool respondsTo(const QString &action) const override;
    bool validate(const QString &action, int tag) const override;
    void perform(const QString &action, int tag) override;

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
    QLabel *m_messageText = nullptr;
};
