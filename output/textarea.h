#pragma once
#include "output/findbar.h"
#include "output/textaccessible.h"
#include "ui/commands.h"
#include "output/textbuffer.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QTimer>
#include <QInputMethodEvent>

#include <memory>

class QTextLayout;

// The result window's text: plain, editable, wrapped, in a fixed-pitch font at 12 pixels, with
// no substitutions, and the Tab key moving focus instead of typing a tab. It keeps the text as
// one string and lays out and paints only the rows on screen, so a report of many megabytes
// (or one line of megabytes) shows, scrolls, searches and edits as fast as a short one.
class myTextArea : public QAbstractScrollArea, public Responder, public TextSource, public FindTarget
{
    Q_OBJECT
public:
    explicit myTextArea(QWidget *parent = nullptr);
    ~myTextArea() override;

    void setFindBar(FindBar *bar) { m_findBar = bar; }

    // Takes `text` as the whole content (line endings made LF); not an undoable edit.
    void setPlainText(QString text);
    // Appends a chunk of a tool's UTF-8 output as it arrives (see TextBuffer::appendUtf8). The
    // first chunk shows at once, later ones a few times a second. The view follows the new
    // text while its end is in view and nothing is selected; once the user scrolls up or
    // selects, it stays where it is.
    void appendUtf8(QByteArrayView chunk);
    // The tool has ended: what the decoder still held is added, and the text trimmed as a
    // finished report is.
    void finishAppending();
    // True from the first appended chunk until finishAppending: the text is still growing.
    bool isGrowing() const { return m_growing; }
    // The whole text; shares the string, copies nothing.
    const QString &text() const { return m_buffer.text(); }
    QString toPlainText() const { return m_buffer.text(); }
    bool isReadOnly() const { return false; }
    bool tabChangesFocus() const { return true; }
    // What the view says while the text is empty.
    void setPlaceholderText(const QString &text);
    QString placeholderText() const { return m_placeholder; }

    qsizetype cursorPosition() const { return m_position; }
    qsizetype selectionStart() const { return qMin(m_anchor, m_position); }
    qsizetype selectionEnd() const { return qMax(m_anchor, m_position); }
    bool hasSelection() const { return m_anchor != m_position; }
    QString selectedText() const;
    // Selects from `anchor` to `position` (the caret), shows the caret and scrolls to it.
    void setSelection(qsizetype anchor, qsizetype position);
    void setCursorPosition(qsizetype position) { setSelection(position, position); }
    // Replaces the selection with `text` as one undoable edit, or as part of the edit before
    // when it continues a run of typing, Backspace or Delete.
    void insertText(const QString &text, TextBuffer::Run run = TextBuffer::Run::None);

    // The text an input method is composing, shown at the caret and not yet part of the text.
    QString preeditText() const { return m_preedit; }
    // Scrolls the row of `position` to the middle of the view.
    void centerOn(qsizetype position);
    // Where the lines start and how they wrap.
    const LineIndex &lines() const { return m_buffer.lines(); }

    // Selects the next (or previous) match of `needle` after the selection, ignoring case and
    // wrapping around; false when there is none.
    bool find(const QString &needle, bool backward = false) override;
    void findFromSelectionStart() override { setCursorPosition(selectionStart()); }
    QWidget *findWidget() override { return this; }

    // The rows the text takes at the current width, and how many cells a row holds.
    int rowCount() const { return m_buffer.lines().rowCount(); }
    int columns() const { return m_buffer.lines().columns(); }
    // The first row shown at the top of the view.
    int firstVisibleRow() const;

    // The editor's Undo, Redo, Cut, Copy, Paste, Delete and Select All (nullptr between
    // groups), owned by `parent`, each enabled only when it applies now.
    QList<QAction *> editActions(QObject *parent);
    // Whether the Edit menu's item (EditUndo, EditCopy …) applies now.
    bool canEdit(const QString &item) const;

    bool respondsTo(const QString &action) const override;
    bool validate(const QString &action, int tag) const override;
    void perform(const QString &action, int tag) override;

    // What a screen reader reads and moves (see TextSource).
    const QString &sourceText() const override { return text(); }
    qsizetype sourceCaret() const override { return m_position; }
    qsizetype sourceAnchor() const override { return m_anchor; }
    void sourceSelect(qsizetype anchor, qsizetype position) override { setSelection(anchor, position); }
    QRect sourceCharacterRect(qsizetype offset) const override;
    qsizetype sourceOffsetAt(const QPoint &global) const override;
    bool sourceReplace(qsizetype start, qsizetype end, const QString &text) override;

public slots:
    void selectAll();
    void copy();
    void cut();
    void paste();
    // Deletes the selection.
    void del();
    void undo();
    void redo();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static constexpr int kMarginX = 3;  // from the left and right edges to the text
    static constexpr int kMarginY = 10; // above the first and below the last row
    static void installAccessibility();
    // Tells a listening screen reader where the caret and the selection are now.
    void announceSelection() const { announceCaret(const_cast<myTextArea *>(this), m_position, selectionStart(), selectionEnd()); }

    // Tells it what an undo or redo put in [start, end), given the text `before` it.
    void announceRestored(const QString &before, qsizetype start, qsizetype end);

    enum class Move { Left, Right, Up, Down, PageUp, PageDown, RowStart, RowEnd, Start, End, WordLeft, WordRight };
    bool handleEditKey(QKeyEvent *event);
    bool handleMoveKey(QKeyEvent *event);
    qsizetype moved(Move move);
    qsizetype positionAt(const QPoint &point) const;
    qsizetype positionInRow(int row, double column) const;
    QRect caretRect() const;
    // Where the caret stands within the text an input method composes.
    QRect preeditCaretRect() const;
    void paintPreedit(QPainter &painter);
    void paintRow(QPainter &painter, int row, int y);
    // A row with right-to-left text, laid out (nullptr for any other row), painted, and where
    // an offset of it stands and which offset stands at x (both -1 for any other row).
    std::unique_ptr<QTextLayout> bidiLayout(int row) const;
    bool paintBidiRow(QPainter &painter, int row, int y);
    double bidiX(int row, qsizetype offset) const;
    qsizetype bidiOffsetAt(int row, double x) const;
    void drawCells(QPainter &painter, QStringView cells, double x, int baseline);
    void relayout();
    void updateScrollRange();
    int contentHeight() const;
    void afterEdit(qsizetype anchor, qsizetype position);
    void showAppended();
    void ensureVisible(qsizetype position);
    void restartBlink();
    // Makes a selection made with the mouse the desktop's primary selection.
    void offerSelection();

    TextBuffer m_buffer;
    FindBar *m_findBar = nullptr;
    QString m_placeholder;
    QString m_preedit; // an input method's text not yet committed
    QList<QInputMethodEvent::Attribute> m_preeditAttributes;
    int m_preeditCursor = 0;
    bool m_preeditCaretShown = true;
    qsizetype m_anchor = 0;
    qsizetype m_position = 0;
    double m_goalColumn = -1; // where Up and Down aim, kept across short rows
    double m_cell = 8;
    int m_rowHeight = 16;
    int m_ascent = 12;
    bool m_caretOn = true;
    bool m_inLayout = false;
    bool m_growing = false;
    QPoint m_lastDrag;
    QBasicTimer m_blink;
    QBasicTimer m_dragScroll;
    QTimer m_appended; // shows what was appended since the last time
    // After a double click, a drag extends the selection by words, a third click selects the
    // line and a drag after it extends by lines: the unit and the range first selected.
    enum class Unit { Character, Word, Line };
    Unit m_unit = Unit::Character;
    std::pair<qsizetype, qsizetype> m_unitRange{0, 0};
    QBasicTimer m_tripleClick;
    // Dragging the selection: where the press on it was (x < 0: none), and where a drop would
    // land while something is dragged over the text (-1: nothing is).
    QPoint m_dragStart{-1, -1};
    qsizetype m_dropAt = -1;
    bool m_droppedHere = false;
    void dragSelection();
    QPoint m_tripleClickPoint;
    std::pair<qsizetype, qsizetype> unitAt(qsizetype position, Unit unit) const;
    // Extends the selection from the range first selected to `position`, by the drag's unit.
    void extendByUnit(const QPoint &point);
};
