/*
 * A result window: a text area with a find bar, a bar above it showing the tool's standard error
 * until dismissed, and a strip below for progress while the output still streams in. The children
 * of the central widget are placed by hand in layoutContent, which runs on every resize and
 * whenever one of the bars shows, hides or changes. Streaming goes beginReceiving, then receive
 * and showProgress for each chunk, then endReceiving. Save refuses while receiving, and otherwise
 * writes through TextFile.
 */
#include "output/windowres.h"

#include "base/general.h"
#include "output/findbar.h"
#include "output/receivingbar.h"
#include "base/texts.h"
#include "output/textarea.h"
#include "output/textfile.h"
#include "ui/windoworder.h"
#include "tools/samefile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr int kStrip = 14; // the empty strip below the text
}

WindowRes *WindowRes::open(QString &&text, const QString &title, const QString &toolMessages)
{
    auto *window = new WindowRes(std::move(text).trimmed(), title);
    window->setToolMessages(toolMessages);
    WindowOrder *order = WindowOrder::instance();
    // Over the window whose run produced it, else the one in front.
    QWidget *asker = qobject_cast<QWidget *>(General::AskingWindow::current());
    window->showOver(asker ? asker : order ? order->frontmostWindow() : nullptr);
    if (order)
        order->noteFront(window);
    return window;
}

WindowRes *WindowRes::showAt(const QString &title, const QString &text, const ReportCommand &command,
                             const FontTarget &target, int line, int column, int length)
{
    WindowRes *window = nullptr;
    // The loop does not stop at the first match, so when several visible windows share the title,
    // the last one listed wins.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *res = qobject_cast<WindowRes *>(w);
        if (res && res->isVisible() && res->windowTitle() == title)
            window = res;
    }
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
        if (WindowOrder::instance())
            WindowOrder::instance()->noteFront(window);
    } else {
        // Only a new window takes the command and target: a window that is reused keeps its own.
        window = open(QString(text), title);
        window->setReport(command, target);
    }
    if (line > 0)
        window->selectInLine(line, column, length);
    return window;
}

WindowRes::WindowRes(QString text, const QString &title)
{
    auto *content = new QWidget(this);
    setCentralWidget(content);
    m_messages = makeMessageBar(content);
    m_text = new myTextArea(content);
    setFocusProxy(m_text);
    m_text->setObjectName(QStringLiteral("TextArea1"));
    m_text->setPlaceholderText(Localized::The_report_is_empty());
    m_find = new FindBar(m_text, content);
    m_find->hide();
    // Showing or hiding the find bar moves the text down or up, so the layout is redone.
    connect(m_find, &FindBar::visibilityChanged, this, &WindowRes::layoutContent);
    m_text->setFindBar(m_find);
    m_text->setPlainText(std::move(text));
    setWindowTitle(title);
    m_text->setAccessibleName(title);
    content->resize(500, 400);
    // The window is the content's 400 plus the menu bar's height, so the text region starts at 500
    // by 400.
    resize(500, 400 + menuBar()->sizeHint().height());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void WindowRes::setReport(const ReportCommand &command, const FontTarget &target)
{
    m_command = command;
    m_target = target;
}

QString WindowRes::text() const
{
    return m_text->toPlainText();
}

void WindowRes::selectInLine(int line, int column, int length)
{
    const LineIndex &lines = m_text->lines();
    // `line` counts from 1. A line outside the text leaves the selection as it is.
    if (line < 1 || line > lines.lineCount())
        return;
    const qsizetype end = lines.lineEnd(m_text->text(), line - 1);
    // Both ends are clamped to the line's end. For a line spanning 40 to 52, column 20 with length
    // 5 gives an empty selection at 52.
    const qsizetype from = std::min(lines.lineStart(line - 1) + column, end);
    m_text->setSelection(from, std::min(from + length, end));
    m_text->centerOn(from);
}

void WindowRes::beginReceiving(const QString &what)
{
    m_receiving = new ReceivingBar(what, centralWidget());
    connect(m_receiving, &ReceivingBar::cancelClicked, this, &WindowRes::cancelRequested);
    m_receiving->show();
    layoutContent();
}

void WindowRes::receive(QByteArrayView chunk)
{
    m_text->appendUtf8(chunk);
}

void WindowRes::showProgress(qint64 bytes, qint64 elapsedMs)
{
    // Output comes in many chunks a second: the figures change a few times a second.
    if (isReceiving() && (elapsedMs - m_progressShownMs >= 200 || elapsedMs < m_progressShownMs)) {
        m_progressShownMs = elapsedMs;
        m_receiving->showFigures(bytes, elapsedMs);
    }
}

void WindowRes::endReceiving(bool cancelled)
{
    // The text is finished even when no strip was ever shown.
    m_text->finishAppending();
    if (!m_receiving)
        return;
    // A kept strip no longer counts as receiving once its Cancel button is hidden, because
    // isReceiving checks that button.
    if (cancelled) {
        m_receiving->showCancelled();
    } else {
        delete m_receiving;
        m_receiving = nullptr;
    }
    layoutContent();
}

bool WindowRes::isReceiving() const
{
    return m_receiving && !m_receiving->cancelButton()->isHidden();
}

void WindowRes::_FileSave_Action()
{
    if (isReceiving()) {
        General::ShowAlertOK(Localized::Report_still_arriving(), Localized::Save_when_ended());
        return;
    }
    // The panel answers later. The window may be gone by then, and the QPointer turns null if it
    // is.
    QPointer<WindowRes> self(this);
    General::ShowSavePanel(windowTitle() + QStringLiteral(".txt"), [self](const QString &path) {
        if (self && !path.isEmpty())
            self->saveTo(path);
    });
}

void WindowRes::saveTo(const QString &path)
{
    // A report is never written over the font file it was made from.
    if (SameFile::isSameFile(path, m_target.path)) {
        General::ShowAlertOK(QStringLiteral("Error"), Localized::A_report_cannot_replace_its_font());
        return;
    }
    // The text holds LF line endings only: edits and pastes are made LF as they come in.
    QString error;
    if (!TextFile::write(path, m_text->text(), &error)) {
        General::ShowAlertOK(QStringLiteral("Error"), error);
        return;
    }
    // The window closes only once the write has succeeded. After a failure it stays open with its
    // text.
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

QFrame *WindowRes::makeMessageBar(QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("ToolMessages"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::ToolTipBase);
    bar->setForegroundRole(QPalette::ToolTipText);
    m_messageText = new QLabel(bar);
    m_messageText->setWordWrap(true);
    m_messageText->setTextFormat(Qt::PlainText);
    m_messageText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("DismissToolMessages"));
    close->setAutoRaise(true);
    close->setText(QStringLiteral("\u2715"));
    close->setAccessibleName(Localized::Close());
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 3, 3, 3);
    row->addWidget(m_messageText, 1);
    row->addWidget(close, 0, Qt::AlignTop);
    connect(close, &QToolButton::clicked, this, [this] {
        m_messages->hide();
        layoutContent();
    });
    bar->hide();
    return bar;
}

void WindowRes::setToolMessages(const QString &standardError)
{
    const QString lines = standardError.trimmed();
    m_messageText->setText(lines);
    m_messages->setVisible(!lines.isEmpty());
    layoutContent();
}

QString WindowRes::toolMessages() const
{
    return m_messageText->text();
}

void WindowRes::layoutContent()
{
    const QWidget *content = centralWidget();
    // The message label wraps, so the bar's height depends on the content's width.
    const int messages = m_messages->isVisibleTo(this) ? m_messages->heightForWidth(content->width()) : 0;
    m_messages->setGeometry(0, 0, content->width(), messages);
    const int top = messages + (m_find->isVisible() ? m_find->sizeHint().height() : 0);
    m_find->setGeometry(0, messages, content->width(), top - messages);
    // The text overhangs the left, top and right edges by one point.
    // A report still coming in has its progress strip under the text, in place of the empty strip.
    const int bottom = m_receiving ? std::max(kStrip, m_receiving->sizeHint().height()) : kStrip;
    if (m_receiving)
        m_receiving->setGeometry(0, content->height() - bottom, content->width(), bottom);
    // With content 500 by 400, both bars hidden and no strip, the text spans x from -1 to 501 and
    // y from -1 to 386, ending exactly where the 14-pixel strip begins.
    m_text->setGeometry(-1, top - 1, content->width() + 2, content->height() - bottom + 1 - top);
}
