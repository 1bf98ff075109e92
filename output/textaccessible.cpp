/*
 * Answers Qt's accessibility text queries from a TextSource. TextAround::piece finds the
 * character, word or line around an offset by scanning outward from it only. AccessibleText passes
 * selection, caret, geometry and edits straight to the source, and TextWidgetAccessible offers the
 * editable interface only when built editable. The announce functions send caret and edit events
 * and do nothing unless a hook is set or accessibility is active.
 */
#include "output/textaccessible.h"

#include "output/textmotion.h"

#include <QWidget>

#include <algorithm>

namespace TextAround {
namespace {
enum class Kind { Space, Word, Other };

Kind kindOf(QChar c)
{
    if (c.isSpace())
        return Kind::Space;
    // Marks and underscores join letters and digits, so "foo_bar2" is one word.
    return c.isLetterOrNumber() || c.isMark() || c == u'_' ? Kind::Word : Kind::Other;
}

// The range of the piece that holds `offset`: a character (a grapheme cluster), a word (a run
// of letters and digits, of punctuation or of spaces), or a line without its line break.
std::pair<qsizetype, qsizetype> rangeAt(QStringView text, qsizetype offset, QAccessible::TextBoundaryType boundary)
{
    const qsizetype size = text.size();
    switch (boundary) {
    case QAccessible::CharBoundary:
        // At the text's end the character range is empty.
        return {offset, offset < size ? TextMotion::nextCharacter(text, offset) : offset};
    case QAccessible::WordBoundary: {
        // An offset at a line break or at the end has an empty word.
        if (offset >= size || text.at(offset) == u'\n')
            return {offset, offset};
        const Kind kind = kindOf(text.at(offset));
        qsizetype start = offset, end = offset;
        // Both scans stop at LF, so a word never spans lines. In "ab  cd", offset 3 gives the
        // space run [2, 4).
        while (start > 0 && text.at(start - 1) != u'\n' && kindOf(text.at(start - 1)) == kind)
            --start;
        while (end < size && text.at(end) != u'\n' && kindOf(text.at(end)) == kind)
            ++end;
        return {start, end};
    }
    case QAccessible::NoBoundary:
        return {0, size};
    default: { // lines, paragraphs and sentences: the line
        qsizetype start = offset, end = offset;
        while (start > 0 && text.at(start - 1) != u'\n')
            --start;
        while (end < size && text.at(end) != u'\n')
            ++end;
        return {start, end};
    }
    }
}
} // namespace

QString piece(const QString &text, int offset, Where where, QAccessible::TextBoundaryType boundary,
              int *start, int *end)
{
    *start = *end = -1;
    // An offset outside [0, size] gives an empty string with start and end left at -1.
    if (offset < 0 || offset > text.size())
        return {};
    auto range = rangeAt(text, offset, boundary);
    if (where == Where::Before) {
        // There is no piece before one that starts the text, nor before the whole text.
        if (range.first == 0 || boundary == QAccessible::NoBoundary)
            return {};
        range = rangeAt(text, range.first - 1, boundary);
    } else if (where == Where::After) {
        // A line's piece stops before its line break: the next line starts after it.
        const qsizetype next = range.second + (range.second < text.size() && text.at(range.second) == u'\n'
                                                   && range.first != range.second ? 1 : 0);
        // For "ab\ncd", the line at offset 0 is [0, 2), next is 3, and the piece after is [3, 5).
        if (next >= text.size() || boundary == QAccessible::NoBoundary || next == range.first)
            return {};
        range = rangeAt(text, next, boundary);
    }
    *start = int(range.first);
    *end = int(range.second);
    return text.mid(range.first, range.second - range.first);
}
} // namespace TextAround

void AccessibleText::selection(int index, int *start, int *end) const
{
    *start = *end = 0;
    // Only selection 0 exists; start and end are ordered whichever way it was made.
    if (index != 0 || m_source->sourceAnchor() == m_source->sourceCaret())
        return;
    *start = int(std::min(m_source->sourceAnchor(), m_source->sourceCaret()));
    *end = int(std::max(m_source->sourceAnchor(), m_source->sourceCaret()));
}

int AccessibleText::selectionCount() const
{
    return m_source->sourceAnchor() != m_source->sourceCaret() ? 1 : 0;
}

void AccessibleText::addSelection(int start, int end)
{
    setSelection(0, start, end);
}

void AccessibleText::removeSelection(int index)
{
    // Removing the selection collapses it onto the caret.
    if (index == 0)
        m_source->sourceSelect(m_source->sourceCaret(), m_source->sourceCaret());
}

void AccessibleText::setSelection(int index, int start, int end)
{
    if (index == 0)
        m_source->sourceSelect(start, end);
}

int AccessibleText::cursorPosition() const
{
    return int(m_source->sourceCaret());
}

void AccessibleText::setCursorPosition(int position)
{
    m_source->sourceSelect(position, position);
}

QString AccessibleText::text(int start, int end) const
{
    const QString &text = m_source->sourceText();
    start = std::clamp(start, 0, int(text.size()));
    // end is clamped to at least start, so reversed or out-of-range arguments give a shorter or
    // empty string.
    end = std::clamp(end, start, int(text.size()));
    return text.mid(start, end - start);
}

QString AccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const
{
    return TextAround::piece(m_source->sourceText(), offset, TextAround::Where::Before, boundary, start, end);
}

QString AccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const
{
    return TextAround::piece(m_source->sourceText(), offset, TextAround::Where::After, boundary, start, end);
}

QString AccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const
{
    return TextAround::piece(m_source->sourceText(), offset, TextAround::Where::At, boundary, start, end);
}

int AccessibleText::characterCount() const
{
    return int(m_source->sourceText().size());
}

QRect AccessibleText::characterRect(int offset) const
{
    return m_source->sourceCharacterRect(offset);
}

int AccessibleText::offsetAtPoint(const QPoint &point) const
{
    return int(m_source->sourceOffsetAt(point));
}

void AccessibleText::scrollToSubstring(int start, int end)
{
    // Selects [start, end) with the caret placed at start; any scrolling is left to the source.
    m_source->sourceSelect(end, start);
}

QString AccessibleText::attributes(int offset, int *start, int *end) const
{
    // Plain text: one run without attributes.
    Q_UNUSED(offset);
    *start = 0;
    *end = characterCount();
    return {};
}

void AccessibleText::deleteText(int start, int end)
{
    // sourceReplace's result is dropped, so a refused edit is silent here.
    m_source->sourceReplace(start, end, QString());
}

void AccessibleText::insertText(int offset, const QString &text)
{
    m_source->sourceReplace(offset, offset, text);
}

void AccessibleText::replaceText(int start, int end, const QString &text)
{
    m_source->sourceReplace(start, end, text);
}

TextWidgetAccessible::TextWidgetAccessible(QWidget *widget, TextSource *source, bool editable)
    : QAccessibleWidget(widget, QAccessible::EditableText), AccessibleText(source), m_editable(editable)
{
}

void *TextWidgetAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface && m_editable)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextWidgetAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = m_editable;
    // readOnly always mirrors editable.
    state.readOnly = !m_editable;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

namespace {
AnnounceHook announceHook = nullptr;

void announce(QAccessibleEvent *event)
{
    // The hook sees each event before Qt does.
    if (announceHook)
        announceHook(event);
    QAccessible::updateAccessibility(event);
}
} // namespace

bool screenReaderListens()
{
    return announceHook || QAccessible::isActive();
}

void setAnnounceHook(AnnounceHook hook)
{
    announceHook = hook;
}

void announceCaret(QObject *object, qsizetype caret, qsizetype start, qsizetype end)
{
    if (!screenReaderListens())
        return;
    // The selection event goes before the cursor event; start == end reports no selection.
    QAccessibleTextSelectionEvent selection(object, int(start), int(end));
    selection.setCursorPosition(int(caret));
    announce(&selection);
    QAccessibleTextCursorEvent cursor(object, int(caret));
    announce(&cursor);
}

void announceEdit(QObject *object, qsizetype position, const QString &removed, const QString &inserted)
{
    if (!screenReaderListens())
        return;
    // An empty `removed` means an insertion and an empty `inserted` a removal; with both, the
    // event is an update, such as "ab" becoming "xyz" at 4.
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(object, int(position), inserted);
        announce(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(object, int(position), removed);
        announce(&event);
    } else {
        QAccessibleTextUpdateEvent event(object, int(position), removed, inserted);
        announce(&event);
    }
}
