/*
 * Wires a line edit, previous and next arrow buttons, a status label and a Done button to a
 * FindTarget. Editing the text searches again from the current match's start. The arrows, Enter
 * and Shift+Enter step forward or back. Escape or Done hides the bar and gives focus back to the
 * target's widget. Each search clears the status first, so the label is empty after a match and
 * holds a not-found note otherwise.
 */
#include "output/findbar.h"

#include "base/texts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

FindBar::FindBar(FindTarget *text, QWidget *parent)
    : QWidget(parent), m_text(text), m_field(new QLineEdit(this)), m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    m_field->setObjectName(QStringLiteral("FindField"));
    m_field->setPlaceholderText(LocalizedMenu::kFind());
    m_field->setClearButtonEnabled(true);
    // The field's clear button has no name of its own to say.
    for (QAction *action : m_field->actions())
        action->setText(Localized::Clear_search());
    m_field->installEventFilter(this);
    auto *previous = new QToolButton(this);
    previous->setArrowType(Qt::UpArrow);
    previous->setToolTip(Localized::Previous_match());
    previous->setAccessibleName(Localized::Find_previous());
    auto *next = new QToolButton(this);
    next->setArrowType(Qt::DownArrow);
    next->setToolTip(Localized::Next_match());
    next->setAccessibleName(Localized::Find_next());
    auto *done = new QToolButton(this);
    done->setText(Localized::Done());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(m_field, 1);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(m_status);
    row->addWidget(done);
    // textEdited is not emitted by setText, so only the user's typing restarts the search.
    connect(m_field, &QLineEdit::textEdited, this, &FindBar::searchFromStart);
    connect(next, &QToolButton::clicked, this, [this] { find(false); });
    connect(previous, &QToolButton::clicked, this, [this] { find(true); });
    connect(done, &QToolButton::clicked, this, &FindBar::dismiss);
}

void FindBar::open()
{
    show();
    // Emitted after show, so listeners that check visibility see the bar shown.
    emit visibilityChanged();
    m_field->setFocus();
    m_field->selectAll();
}

void FindBar::dismiss()
{
    hide();
    m_status->clear();
    emit visibilityChanged();
    // The focus goes back to the text the bar searched.
    m_text->findWidget()->setFocus();
}

QString FindBar::status() const
{
    return m_status->text();
}

bool FindBar::find(bool backward)
{
    const QString needle = m_field->text();
    m_status->clear();
    // An empty field finds nothing and leaves no note, since the status was already cleared.
    if (needle.isEmpty())
        return false;
    if (!m_text->find(needle, backward)) {
        // A report still coming in may hold the text later.
        m_status->setText(m_text->isGrowing() ? Localized::Not_found_so_far() : Localized::Not_found());
        return false;
    }
    return true;
}

void FindBar::searchFromStart()
{
    // Typing refines the match in place: search again from where the current match starts.
    m_text->findFromSelectionStart();
    find(false);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            dismiss();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Shift turns Enter into a backward search.
            find(key->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
