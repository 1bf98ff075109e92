#pragma once
#include <QAccessibleWidget>

// The piece of a text a screen reader asks for at, before or after an offset: the character
// (a grapheme cluster), the word (a run of letters and digits, of punctuation or of spaces) or
// the line without its line break (for sentences too), as the editor answered it; worked out
// around the offset, so that a large text is never copied or walked whole.
namespace TextAround {
enum class Where { Before, At, After };
QString piece(const QString &text, int offset, Where where, QAccessible::TextBoundaryType boundary,
              int *start, int *end);
} // namespace TextAround

// What a text view tells a screen reader through the generic text interface: the text read
// piece by piece, the caret, the selection, and where a character sits on screen. Each view
// implements it; its accessible object answers with it.
class TextSource
{
public:
    virtual ~TextSource() = default;
    virtual const QString &sourceText() const = 0;
    virtual qsizetype sourceCaret() const = 0;
    virtual qsizetype sourceAnchor() const = 0;
    virtual void sourceSelect(qsizetype anchor, qsizetype position) = 0;
    // The character's rectangle on the screen, and the offset at a point of the screen.
    virtual QRect sourceCharacterRect(qsizetype offset) const = 0;
    virtual qsizetype sourceOffsetAt(const QPoint &global) const = 0;
    // Replaces [start, end) with `text` as one undoable edit; false where the text is read-only.
    virtual bool sourceReplace(qsizetype start, qsizetype end, const QString &text) = 0;
};

// Qt's text interfaces answered from a TextSource: mixed into an accessible object.
class AccessibleText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleText(TextSource *source) : m_source(source) {}

    void selection(int index, int *start, int *end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int *start, int *end) const override;

    void deleteText(int start, int end) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int start, int end, const QString &text) override;

protected:
    TextSource *m_source;
};

// The accessible object of a text view that is a widget of its own.
class TextWidgetAccessible : public QAccessibleWidget, public AccessibleText
{
public:
    TextWidgetAccessible(QWidget *widget, TextSource *source, bool editable);
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

private:
    bool m_editable;
};

// Where the events below go besides a listening screen reader: tests listen here, as no
// screen reader can listen without a desktop.
using AnnounceHook = void (*)(QAccessibleEvent *event);
void setAnnounceHook(AnnounceHook hook);
// Whether anyone hears the events (what is told costs nothing when no one does).
bool screenReaderListens();

// Tells a screen reader, when one listens, that the caret of `object` moved and what is
// selected now (start == end: nothing).
void announceCaret(QObject *object, qsizetype caret, qsizetype start, qsizetype end);
// Tells it that [position, position + removed.size()) became `inserted`.
void announceEdit(QObject *object, qsizetype position, const QString &removed, const QString &inserted);
