// The result text as the user reads, selects, edits and scrolls it, in a result window.
#include "app/app.h"
#include "output/findbar.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "support/testsupport.h"

#include <QtTest>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// Menu commands go to the focused widget: the window must be active and the text focused.
bool focusText(WindowRes *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return false;
    window->textArea()->setFocus();
    return QApplication::focusWidget() == window->textArea();
}

// The text's geometry, from its font: rows 10 points below the top, 3 in from the left.
int rowHeight(const myTextArea *text)
{
    const QFontMetricsF metrics(text->font());
    return qCeil(metrics.ascent() + metrics.descent());
}

QPoint cellPoint(const myTextArea *text, int column, int row)
{
    const double cell = QFontMetricsF(text->font()).horizontalAdvance(QLatin1Char('M'));
    return QPoint(3 + int((column + 0.2) * cell), 10 + row * rowHeight(text) + rowHeight(text) / 2);
}

// How many pixels of the text's view have `color`, or (with `other`) any other color.
int pixels(myTextArea *text, const QColor &color, bool other = false)
{
    const QImage image = text->viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixelColor(x, y) == color) != other;
    }
    return count;
}

} // namespace

class Test_textarea : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void sixtySixColumnsFit_data();
    void sixtySixColumnsFit();
    void selectionHiddenWhileInactive();
    void selectedLineBreaks();
    void keyboardSelection_data();
    void keyboardSelection();
    void copyCutAndPasteByKeys();
    void mouseSelection();
    void editingByKeys();
    void typingInTwoPlaces_data();
    void typingInTwoPlaces();
    void aFiveMegabyteLine();
    void inputMethod();

private:
    WindowRes *make(const QString &text) { return App::instance()->MakeResWindow(text, QStringLiteral("[GSUB] A")); }

    QTemporaryDir m_runtime;
    App *m_app = nullptr;
};

void Test_textarea::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    m_app = new App;
}

void Test_textarea::cleanupTestCase()
{
    delete m_app;
}

void Test_textarea::cleanup()
{
    m_app->deleteDocumentWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Test_textarea::sixtySixColumnsFit_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << 1;
    QTest::newRow("beside a scroll bar") << 200;
}

// A dump's 66-character lines stay whole in a window of the size it opens with.
void Test_textarea::sixtySixColumnsFit()
{
    QFETCH(int, lines);
    const QString line = QStringLiteral("created       =Thu Jan  1 00:00:00 2015 (0x00000000d0c3d2a0) head.");
    QCOMPARE(line.size(), 66);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << line;
    WindowRes *window = make(text.join(QLatin1Char('\n')));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->textArea()->verticalScrollBar()->isVisible(), lines > 1);
    QVERIFY2(window->textArea()->columns() >= 66, qPrintable(QString::number(window->textArea()->columns())));
    QCOMPARE(window->textArea()->rowCount(), lines);
}

void Test_textarea::selectionHiddenWhileInactive()
{
    WindowRes *window = make(QStringLiteral("selected text"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    text->selectAll();
    const QColor highlight = text->palette().color(QPalette::Highlight);
    QVERIFY(pixels(text, highlight) > 0);

    WindowRes *other = make(QStringLiteral("another report"));
    QVERIFY(focusText(other));
    QVERIFY(!window->isActiveWindow());
    QCOMPARE(pixels(text, highlight), 0);
    QCOMPARE(text->selectedText(), QStringLiteral("selected text"));

    QVERIFY(focusText(window));
    QVERIFY(pixels(text, highlight) > 0);
}

// A selected line break shows as one highlighted cell, on an empty line too.
void Test_textarea::selectedLineBreaks()
{
    WindowRes *window = make(QStringLiteral("ab\n\ncd"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    text->setSelection(2, 4);
    const QImage image = text->viewport()->grab().toImage();
    const QColor highlight = text->palette().color(QPalette::Highlight);
    const auto highlighted = [&](int row, int column) {
        const QPoint p = cellPoint(text, column, row) * image.devicePixelRatio();
        return image.pixelColor(p) == highlight;
    };
    QVERIFY(!highlighted(0, 1));
    QVERIFY(highlighted(0, 2));
    QVERIFY(highlighted(1, 0));
    QVERIFY(!highlighted(2, 0));
}

void Test_textarea::keyboardSelection_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Shift+Right twice") << QKeySequence(QStringLiteral("Shift+Right, Shift+Right")) << "ab";
    QTest::newRow("Shift+Down") << QKeySequence(QStringLiteral("Shift+Down")) << "abc\n";
    QTest::newRow("Down, Shift+End") << QKeySequence(QStringLiteral("Down, Shift+End")) << "def";
    QTest::newRow("Ctrl+End, Shift+Up") << QKeySequence(QStringLiteral("Ctrl+End, Shift+Up")) << "\nghi";
    QTest::newRow("Ctrl+Shift+End") << QKeySequence(QStringLiteral("Ctrl+Shift+End")) << "abc\ndef\nghi";
    QTest::newRow("Right twice, Shift+Home") << QKeySequence(QStringLiteral("Right, Right, Shift+Home")) << "ab";
    QTest::newRow("Right ends a selection") << QKeySequence(QStringLiteral("Shift+Right, Right, Shift+Right")) << "b";
    QTest::newRow("Ctrl+A") << QKeySequence(QStringLiteral("Down, Ctrl+A")) << "abc\ndef\nghi";
    QTest::newRow("Shift+Ctrl+Right") << QKeySequence(QStringLiteral("Ctrl+Shift+Right")) << "abc\n";
}

void Test_textarea::keyboardSelection()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, selected);
    WindowRes *window = make(QStringLiteral("abc\ndef\nghi"));
    QVERIFY(focusText(window));
    QTest::keySequence(window->textArea(), keys);
    QCOMPARE(window->textArea()->selectedText(), selected);
}

void Test_textarea::copyCutAndPasteByKeys()
{
    WindowRes *window = make(QStringLiteral("abc\ndef\nghi"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    QTest::keySequence(text, QKeySequence(QStringLiteral("Down, Shift+End, Ctrl+C")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("def"));
    QTest::keySequence(text, QKeySequence(QStringLiteral("Ctrl+End, Ctrl+V")));
    QCOMPARE(text->toPlainText(), QStringLiteral("abc\ndef\nghidef"));
    QTest::keySequence(text, QKeySequence(QStringLiteral("Ctrl+Home, Shift+Down, Ctrl+X")));
    QCOMPARE(text->toPlainText(), QStringLiteral("def\nghidef"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc\n"));
}

void Test_textarea::mouseSelection()
{
    WindowRes *window = make(QStringLiteral("abc\ndef\nghi"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    QWidget *view = text->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, cellPoint(text, 1, 0));
    QTest::mouseMove(view, cellPoint(text, 2, 1));
    QTest::mouseRelease(view, Qt::LeftButton, {}, cellPoint(text, 2, 1));
    QCOMPARE(text->selectedText(), QStringLiteral("bc\nde"));

    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, cellPoint(text, 3, 2));
    QCOMPARE(text->selectedText(), QStringLiteral("bc\ndef\nghi"));
    QTest::mouseDClick(view, Qt::LeftButton, {}, cellPoint(text, 1, 1));
    QCOMPARE(text->selectedText(), QStringLiteral("def"));
    QTest::mouseClick(view, Qt::LeftButton, {}, cellPoint(text, 9, 0));
    QCOMPARE(text->cursorPosition(), 3);
    QVERIFY(!text->hasSelection());
}

void Test_textarea::editingByKeys()
{
    WindowRes *window = make(QStringLiteral("one two"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    QTest::keySequence(text, QKeySequence(QStringLiteral("End, Backspace, Backspace, Backspace")));
    QCOMPARE(text->toPlainText(), QStringLiteral("one "));
    QTest::keyClicks(text, QStringLiteral("\"2\" -- '3'"));
    QCOMPARE(text->toPlainText(), QStringLiteral("one \"2\" -- '3'"));
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text->toPlainText(), QStringLiteral("one "));
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(text->toPlainText(), QStringLiteral("one \"2\" -- '3'"));
    QTest::keySequence(text, QKeySequence(QStringLiteral("Home, Delete, Return")));
    QCOMPARE(text->toPlainText(), QStringLiteral("\nne \"2\" -- '3'"));
    QCOMPARE(text->rowCount(), 2);
}

void Test_textarea::typingInTwoPlaces_data()
{
    // In "abc\ndef": a move by keys, typing, a second move (by keys, or else a click on a
    // cell), typing again; the text then and after one undo.
    QTest::addColumn<QString>("firstMove");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("secondMove");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterOneUndo");

    QTest::newRow("start, then end") << "Ctrl+Home" << "12" << "Ctrl+End" << QPoint() << "34"
                                     << "12abc\ndef34" << "12abc\ndef";
    QTest::newRow("one back") << "Ctrl+Home" << "12" << "Left" << QPoint() << "x"
                              << "1x2abc\ndef" << "12abc\ndef";
    QTest::newRow("a click on another line") << "End" << "12" << "" << QPoint(1, 1) << "x"
                                             << "abc12\ndxef" << "abc12\ndef";
    QTest::newRow("a click where the typing began") << "End" << "12" << "" << QPoint(3, 0) << "x"
                                                    << "abcx12\ndef" << "abc12\ndef";
}

// Typing in one place and then in another makes two undo steps, each undone and redone whole.
void Test_textarea::typingInTwoPlaces()
{
    QFETCH(QString, firstMove);
    QFETCH(QString, first);
    QFETCH(QString, secondMove);
    QFETCH(QPoint, click);
    QFETCH(QString, second);
    QFETCH(QString, typed);
    QFETCH(QString, afterOneUndo);
    const QString original = QStringLiteral("abc\ndef");
    WindowRes *window = make(original);
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    QTest::keySequence(text, QKeySequence(firstMove));
    QTest::keyClicks(text, first);
    if (secondMove.isEmpty()) {
        const QPoint at = text->viewport()->mapTo(window, cellPoint(text, click.x(), click.y()));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    } else {
        QTest::keySequence(text, QKeySequence(secondMove));
    }
    QTest::keyClicks(text, second);
    QCOMPARE(text->toPlainText(), typed);

    const QKeySequence undo(QStringLiteral("Ctrl+Z")), redo(QStringLiteral("Ctrl+Shift+Z"));
    QTest::keySequence(text, undo);
    QCOMPARE(text->toPlainText(), afterOneUndo);
    QTest::keySequence(text, undo);
    QCOMPARE(text->toPlainText(), original);
    QTest::keySequence(text, redo);
    QCOMPARE(text->toPlainText(), afterOneUndo);
    QTest::keySequence(text, redo);
    QCOMPARE(text->toPlainText(), typed);
}

// One line of 5 MB wraps, scrolls to its end and is searched like any other text.
void Test_textarea::aFiveMegabyteLine()
{
    QString line;
    line.reserve(5 * 1024 * 1024 + 6);
    while (line.size() < 5 * 1024 * 1024)
        line += QStringLiteral("sub \\1234 by \\5678; ");
    line += QStringLiteral("NeEdLe");
    WindowRes *window = make(line);
    myTextArea *text = window->textArea();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(text->rowCount(), (line.size() + text->columns() - 1) / text->columns());

    // The scroll bar's range covers every row: at its end the last row is in view.
    QScrollBar *bar = text->verticalScrollBar();
    QCOMPARE(bar->maximum(), 20 + text->rowCount() * rowHeight(text) - text->viewport()->height());
    bar->setValue(bar->maximum());
    QVERIFY(pixels(text, text->palette().color(QPalette::Base), true) > 0);

    window->findBar()->open();
    QTest::keyClicks(window->findBar()->field(), QStringLiteral("needle"));
    QCOMPARE(text->selectionStart(), line.size() - 6);
    QCOMPARE(text->selectedText(), QStringLiteral("NeEdLe"));
    const int y = 10 + (text->rowCount() - 1) * rowHeight(text);
    QVERIFY(y >= bar->value() && y + rowHeight(text) <= bar->value() + text->viewport()->height());
}

// Japanese typed through an input method: composed at the caret, then committed as one edit.
void Test_textarea::inputMethod()
{
    WindowRes *window = make(QStringLiteral("[ 1]=<>"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    text->setCursorPosition(6);
    QVERIFY(text->testAttribute(Qt::WA_InputMethodEnabled));

    QInputMethodEvent composing(QStringLiteral("げんの"), {});
    QCoreApplication::sendEvent(text, &composing);
    QCOMPARE(text->toPlainText(), QStringLiteral("[ 1]=<>"));
    QCOMPARE(text->preeditText(), QStringLiteral("げんの"));

    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("源ノ"));
    QCoreApplication::sendEvent(text, &committed);
    QCOMPARE(text->toPlainText(), QStringLiteral("[ 1]=<源ノ>"));
    QCOMPARE(text->preeditText(), QString());
    QCOMPARE(text->cursorPosition(), 8);
    text->undo();
    QCOMPARE(text->toPlainText(), QStringLiteral("[ 1]=<>"));
}

QTEST_MAIN(Test_textarea)
#include "tst_textarea.moc"
