#pragma once
#include "output/lineindex.h"

#include <QString>
#include <QStringDecoder>

#include <vector>

// The text of a result window as one string with LF line endings, its line index and the
// steps to undo. Edits change the string in place and the index where they happened, so their
// cost does not grow with the number of lines laid out.
class TextBuffer
{
public:
    // Takes `text` as the whole content, line endings made LF in place; not undoable.
    void setText(QString text);
    // Frees the text, the index and the undo steps.
    void clear();
    // Appends a chunk of a tool's UTF-8 output as it arrives, decoded into the one string and
    // indexed as it comes: a UTF-8 sequence or a CR LF split between two chunks is completed by
    // the next one. Not undoable. The first character appended (and from where), for redrawing.
    qsizetype appendUtf8(QByteArrayView chunk);
    // Ends the appending: a UTF-8 sequence cut off at the very end becomes U+FFFD.
    void finishAppending();
    // Takes white space off both ends of the text, as a finished report is shown; not undoable.
    void trimEnds();
    const QString &text() const { return m_text; }
    const LineIndex &lines() const { return m_lines; }
    // Wraps the lines at `columns` cells.
    void wrap(int columns) { m_lines.wrap(m_text, columns); }

    // How an edit joins the undo step before it, as in Qt's editor: typing right after typing,
    // a Backspace right before the previous one, a Delete where the previous one was.
    enum class Run { None, Typing, Backspace, Delete };
    // Replaces `length` characters at `pos` with `with` (line endings made LF) as one undoable
    // step, or as part of the step before when it continues that step's run.
    void replace(qsizetype pos, qsizetype length, const QString &with, Run run = Run::None);
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // The run of the step Undo would undo (Run::None when there is none).
    Run undoRun() const { return canUndo() ? m_steps[m_done - 1].run : Run::None; }
    // Undoes the last step; the range of the text it restored.
    std::pair<qsizetype, qsizetype> undo();
    // Redoes the step undone last; the range of the text it put back.
    std::pair<qsizetype, qsizetype> redo();

    // Makes every line ending (CR LF, CR) from `from` on LF without copying the text.
    static void toLFInPlace(QString &text, qsizetype from = 0);

private:
    struct Step {
        qsizetype pos;
        QString removed;
        QString inserted;
        Run run;
    };
    // Adds the edit to the last step when it continues that step's run.
    bool join(qsizetype pos, qsizetype length, const QString &inserted, Run run);
    void apply(qsizetype pos, qsizetype length, const QString &with);

    // Makes the line endings of the text appended at `from` LF and indexes it.
    void appendedFrom(qsizetype from);

    QString m_text;
    LineIndex m_lines;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QByteArray m_tail; // the last bytes received: they tell whether a sequence is unfinished
    bool m_endsWithCR = false; // the last chunk ended in CR: an LF starting the next belongs to it
    std::vector<Step> m_steps;
    size_t m_done = 0;
};
