// The result text's edit commands: the context menu, the Edit menu's items, undo and redo.
#include "output/textarea.h"

#include "ui/clipboardtext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

// The menu is parented to this widget and deletes itself on close, and its actions are created
// with the menu as parent, so each popup frees its own actions. Null entries from editActions
// become separators.
void myTextArea::contextMenuEvent(QContextMenuEvent *event)
{
    // Shown and left to itself, as every other question is: no event loop waits for it.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : editActions(menu)) {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
    menu->popup(event->globalPos());
}

// Enabled states are read once, when the list is built, so the list shows the state of that
// moment. A null entry marks a separator, and every action is owned by `parent`.
QList<QAction *> myTextArea::editActions(QObject *parent)
{
    // Qt's editor's own items, in its words (translated by Qt's table) and with its shortcuts.
    const auto tr = [](const char *text) { return QCoreApplication::translate("QWidgetTextControl", text); };
    using K = QKeySequence;
    const struct {
        const char *text;
        K::StandardKey key;
        void (myTextArea::*run)();
        bool enabled;
    } rows[] = {
        {"&Undo", K::Undo, &myTextArea::undo, m_buffer.canUndo()},
        {"&Redo", K::Redo, &myTextArea::redo, m_buffer.canRedo()},
        {nullptr, K::UnknownKey, nullptr, false},
        {"Cu&t", K::Cut, &myTextArea::cut, hasSelection()},
        {"&Copy", K::Copy, &myTextArea::copy, hasSelection()},
        {"&Paste", K::Paste, &myTextArea::paste, ClipboardText::available()},
        {"Delete", K::UnknownKey, &myTextArea::del, hasSelection()},
        {nullptr, K::UnknownKey, nullptr, false},
        {"Select All", K::SelectAll, &myTextArea::selectAll, !text().isEmpty()},
    };
    QList<QAction *> actions;
    for (const auto &row : rows) {
        // A row with no member to run is a separator row.
        if (!row.run) {
            actions << nullptr;
            continue;
        }
        const QString shortcut = K(row.key).toString(K::NativeText);
        // Qt's menus show what follows the tab as the shortcut column. Delete has no standard key,
        // so its shortcut text is empty and no tab is added.
        auto *action = new QAction(tr(row.text) + (shortcut.isEmpty() ? QString() : u'\t' + shortcut), parent);
        action->setEnabled(row.enabled);
        // With this widget as the context object, the connection goes away when the text area
        // does.
        connect(action, &QAction::triggered, this, row.run);
        actions << action;
    }
    return actions;
}

// Every name other than Undo, Redo and Paste, known or not, is answered by whether there is a
// selection.
bool myTextArea::canEdit(const QString &item) const
{
    if (item == QLatin1String("EditUndo"))
        return m_buffer.canUndo();
    if (item == QLatin1String("EditRedo"))
        return m_buffer.canRedo();
    if (item == QLatin1String("EditPaste"))
        return ClipboardText::available();
    return hasSelection(); // Cut, Copy, Delete
}

bool myTextArea::respondsTo(const QString &action) const
{
    return action == QLatin1String("selectAll:") || action == QLatin1String("performFindPanelAction:");
}

bool myTextArea::validate(const QString &action, int tag) const
{
    // The find panel action is valid only for tag 1 and only while a find bar exists.
    if (action == QLatin1String("performFindPanelAction:"))
        return tag == 1 && m_findBar;
    return true;
}

void myTextArea::perform(const QString &action, int tag)
{
    if (action == QLatin1String("selectAll:"))
        selectAll();
    else if (tag == 1 && m_findBar)
        m_findBar->open();
}

// On empty text, anchor and caret are both 0, so nothing is selected and offerSelection offers
// nothing.
void myTextArea::selectAll()
{
    m_anchor = 0;
    m_position = text().size();
    viewport()->update();
    announceSelection();
    offerSelection();
}

void myTextArea::copy()
{
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

void myTextArea::cut()
{
    // Both steps do nothing without a selection, so Cut with none leaves the clipboard and the
    // text as they were.
    copy();
    del();
}

void myTextArea::paste()
{
    const QString pasted = QApplication::clipboard()->text();
    // An empty clipboard must not reach insertText, which with empty text deletes the selection,
    // as del does.
    if (!pasted.isEmpty())
        insertText(pasted);
}

void myTextArea::del()
{
    if (hasSelection())
        insertText(QString());
}

void myTextArea::undo()
{
    if (!m_buffer.canUndo())
        return;
    // The old text is kept only for the announcement, and only when someone is listening.
    const QString before = screenReaderListens() ? text() : QString();
    // As in the editor: what a run of Delete took comes back before the caret, anything else
    // comes back selected.
    const bool deletes = m_buffer.undoRun() == TextBuffer::Run::Delete;
    // undoRun is read before undo, which lowers the step count and would make it report the step
    // before.
    const auto [start, end] = m_buffer.undo();
    announceRestored(before, start, end);
    // If a run of Delete took "abc" at 5, undo returns {5, 8} and the caret goes to 8 with nothing
    // selected.
    afterEdit(deletes ? end : start, end);
}

void myTextArea::redo()
{
    if (!m_buffer.canRedo())
        return;
    const QString before = screenReaderListens() ? text() : QString();
    const auto [start, end] = m_buffer.redo();
    announceRestored(before, start, end);
    afterEdit(end, end);
}

void myTextArea::announceRestored(const QString &before, qsizetype start, qsizetype end)
{
    if (!screenReaderListens())
        return;
    // Undoing typed "xy" at 5 in a 10-character text gives before 10, after 8, end − start 0, so
    // removed is 2 and before.mid(5, 2) is "xy".
    const qsizetype removed = before.size() - text().size() + (end - start);
    announceEdit(this, start, before.mid(start, removed), text().mid(start, end - start));
}
