#include "output/windowres.h"

#include "base/general.h"
#include "output/findbar.h"
#include "output/textarea.h"
#include "tools/lineendings.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QTextBlock>

namespace {
constexpr int kStrip = 14; // the empty strip below the text
}

WindowRes::WindowRes(const QString &text, const QString &title)
{
    auto *content = new QWidget(this);
    setCentralWidget(content);
    m_text = new myTextArea(content);
    m_text->setObjectName(QStringLiteral("TextArea1"));
    m_find = new FindBar(m_text, content);
    m_find->hide();
    connect(m_find, &FindBar::visibilityChanged, this, &WindowRes::layoutContent);
    m_text->setFindBar(m_find);
    m_text->setPlainText(toLF(text));
    setWindowTitle(title);
    content->resize(500, 400);
    resize(500, 400 + menuBar()->sizeHint().height());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void WindowRes::setReport(const ReportSpec &spec, const FontTarget &target)
{
    m_spec = spec;
    m_target = target;
}

QString WindowRes::text() const
{
    return m_text->toPlainText();
}

void WindowRes::selectInLine(int line, int column, int length)
{
    const QTextBlock block = m_text->document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + qMin(column, block.length() - 1));
    cursor.setPosition(qMin(cursor.position() + length, block.position() + block.length() - 1),
                       QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    m_text->centerCursor();
}

void WindowRes::showCentred(QWidget *reference)
{
    const QScreen *screen = reference ? reference->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
    m_text->setFocus();
}

void WindowRes::_FileSave_Action()
{
    const QString path = General::ShowSavePanel(windowTitle() + QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    // Written whole through a temporary file: an old file is replaced entirely or not at all.
    QSaveFile file(path);
    const QByteArray data = toLF(m_text->toPlainText()).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        General::ShowAlertOK(QStringLiteral("Error"), file.errorString());
        return;
    }
    close();
}

bool WindowRes::handleMenu(const QString &name)
{
    if (name != QLatin1String("FileSave"))
        return false;
    _FileSave_Action();
    return true;
}

bool WindowRes::respondsTo(const QString &action) const
{
    return action == QLatin1String("performFindPanelAction:") || DocumentWindow::respondsTo(action);
}

bool WindowRes::validate(const QString &action, int tag) const
{
    if (action == QLatin1String("performFindPanelAction:"))
        return tag == 1;
    return DocumentWindow::validate(action, tag);
}

void WindowRes::perform(const QString &action, int tag)
{
    if (action == QLatin1String("performFindPanelAction:"))
        m_text->perform(action, tag);
    else
        DocumentWindow::perform(action, tag);
}

void WindowRes::resizeEvent(QResizeEvent *event)
{
    DocumentWindow::resizeEvent(event);
    layoutContent();
}

void WindowRes::layoutContent()
{
    const QWidget *content = centralWidget();
    const int top = m_find->isVisible() ? m_find->sizeHint().height() : 0;
    m_find->setGeometry(0, 0, content->width(), top);
    // The text overhangs the left, top and right edges by one point.
    m_text->setGeometry(-1, top - 1, content->width() + 2, content->height() - kStrip + 1 - top);
}
