#include "output/textarea.h"

#include "output/findbar.h"

#include <QFontDatabase>
#include <QKeyEvent>

myTextArea::myTextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(12);
    setFont(font);
    // 3 points in from the sides and 10 from the top and bottom, on the text's own background.
    document()->setDocumentMargin(3);
    setViewportMargins(0, 7, 0, 7);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void myTextArea::keyPressEvent(QKeyEvent *event)
{
    // With nothing else to take the focus, Qt would hand the Tab back to us to type it.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool myTextArea::respondsTo(const QString &action) const
{
    return action == QLatin1String("selectAll:") || action == QLatin1String("performFindPanelAction:");
}

bool myTextArea::validate(const QString &action, int tag) const
{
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
