// The result text as the user reads, selects, edits and scrolls it, in a result window.
#include "app/app.h"
#include "output/findbar.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"

#include <QtTest>
#include <QClipboard>
#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <QScrollBar>

namespace {

// Menu commands go to the focused widget: the window must be active and the text focused.
bool focusText(WindowRes *window)
{
    // Both calls are needed before waiting: `activateWindow` asks the platform to raise the
    // window, and `setActiveWindow` makes Qt treat it as active. If activation never comes, the
    // function returns false and the caller's QVERIFY fails instead of sending keys to another
    // window.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return false;
    window->textArea()->setFocus();
    // True only when the text area itself holds focus, not its viewport or another child. Key
    // sequences sent to it must reach its own key handling.
    return QApplication::focusWidget() == window->textArea();
}

// The text's geometry, from its font: rows 10 points below the top, 3 in from the left.
int rowHeight(const myTextArea *text)
{
    // Leading is left out and the sum is rounded up. For example, an ascent of 11.2 and a descent
    // of 2.9 give 14.1, so rows are 15 pixels tall.
    const QFontMetricsF metrics(text->font());
    return qCeil(metrics.ascent() + metrics.descent());
}

// Maps a (column, row) cell to a viewport point, treating every character as one 'M' wide.
QPoint cellPoint(const myTextArea *text, int column, int row)
{
    // The point is a fifth of a cell into the column, so a click lands on that character's left
    // half and resolves to the offset before it. For example, with an 8-pixel cell, column 2 and a
    // 15-pixel row, row 1 gives x = 3 + int(2.2 × 8) = 20 and y = 10 + 15 + 7 = 32, the middle of
    // the row.
    const double cell = QFontMetricsF(text->font()).horizontalAdvance(QLatin1Char('M'));
    return QPoint(3 + int((column + 0.2) * cell), 10 + row * rowHeight(text) + rowHeight(text) / 2);
}

// How many pixels of the text's view have `color`, or (with `other`) any other color.
int pixels(myTextArea *text, const QColor &color, bool other = false)
{
    // `grab` renders the viewport into a pixmap of device pixels. The count covers the whole
    // visible area, and colors must match exactly.
    const QImage image = text->viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixelColor(x, y) == color) != other;
    }
    return count;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in `_data` supplies the rows for the slot
// of the same name, and `init` and `cleanup` wrap every test and every row.
class Test_textarea : public QObject
{
    Q_OBJECT
private slots:
    // Each test, and each data row of it, gets a freshly started application, so windows from one
    // test never reach the next.
    void init();
    // Fails the test if the application cannot be stopped cleanly after it.
    void cleanup();

    void sixtySixColumnsFit_data();
    void sixtySixColumnsFit();
    void selectionHiddenWhileInactive();
    void selectionRepaintedOnActivation();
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
    void keysAsTheEditor_data();
    void keysAsTheEditor();
    void mouseAsTheEditor_data();
    void mouseAsTheEditor();
    void wrapsAsTheEditor_data();
    void wrapsAsTheEditor();
    void menusAsTheEditor();
    void dropAsTheEditor();
    void bidiAsTheEditor_data();
    void bidiAsTheEditor();
    void inputMethodSegments();
    void readByScreenReader_data();
    void readByScreenReader();
    void screenReaderHearsChanges();
    void everyButtonHasAName();

private:
    // Every result window gets the title "[GSUB] A", and `readByScreenReader` expects that string
    // as the text area's accessible name.
    WindowRes *make(const QString &text) { return App::instance()->MakeResWindow(text, QStringLiteral("[GSUB] A")); }

    // Owns the application that `init` starts and `cleanup` stops for each test.
    AppFixture m_app;
};

void Test_textarea::init()
{
    QVERIFY(m_app.start());
}

void Test_textarea::cleanup()
{
    QVERIFY(m_app.stop());
}

void Test_textarea::sixtySixColumnsFit_data()
{
    // The first row opens one line. The second opens enough lines to need a vertical scroll bar,
    // which takes width away from the text.
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << 1;
    QTest::newRow("beside a scroll bar") << 200;
}

// A dump's 66-character lines stay whole in a window of the size it opens with.
void Test_textarea::sixtySixColumnsFit()
{
    QFETCH(int, lines);
    // The test depends on this exact width, so the length is checked next. A change to the literal
    // then fails instead of quietly testing another width.
    const QString line = QStringLiteral("created       =Thu Jan  1 00:00:00 2015 (0x00000000d0c3d2a0) head.");
    QCOMPARE(line.size(), 66);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << line;
    WindowRes *window = make(text.join(QLatin1Char('\n')));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A single line needs no scroll bar. Two hundred lines always need one, so the columns check
    // below is made beside it.
    QCOMPARE(window->textArea()->verticalScrollBar()->isVisible(), lines > 1);
    // On failure the message gives the actual column count.
    QVERIFY2(window->textArea()->columns() >= 66, qPrintable(QString::number(window->textArea()->columns())));
    // One row per line means no line was wrapped to fit.
    QCOMPARE(window->textArea()->rowCount(), lines);
}

void Test_textarea::selectionHiddenWhileInactive()
{
    WindowRes *window = make(QStringLiteral("selected text"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    // The window is active and focused here, so the selection must be drawn in the highlight
    // color.
    text->selectAll();
    const QColor highlight = text->palette().color(QPalette::Highlight);
    QVERIFY(pixels(text, highlight) > 0);

    // Focusing a second window makes the first one inactive.
    WindowRes *other = make(QStringLiteral("another report"));
    QVERIFY(focusText(other));
    QVERIFY(!window->isActiveWindow());
    // No highlighted pixel is drawn while inactive, yet the next line shows the selection itself
    // is kept.
    QCOMPARE(pixels(text, highlight), 0);
    QCOMPARE(text->selectedText(), QStringLiteral("selected text"));

    QVERIFY(focusText(window));
    // Activating the first window again brings the highlight back.
    QVERIFY(pixels(text, highlight) > 0);
}

// With two real windows: the selection (and a find bar's match) disappears from the screen
// when another window becomes active and comes back when its own window does, though nothing
// else asks the view to repaint.
void Test_textarea::selectionRepaintedOnActivation()
{
    WindowRes *window = make(QStringLiteral("selected text"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    // Typing "text" into the open find bar selects the match in the text, as the next check
    // confirms.
    window->findBar()->open();
    QTest::keyClicks(window->findBar()->field(), QStringLiteral("text"));
    QCOMPARE(text->selectedText(), QStringLiteral("text"));
    const QColor highlight = text->palette().color(QPalette::Highlight);
    // QTRY_ retries until a timeout because the repaint after a change arrives asynchronously.
    QTRY_VERIFY(shownPixels(text->viewport(), highlight) > 0);

    WindowRes *other = make(QStringLiteral("another report"));
    QVERIFY(focusText(other));
    QTRY_COMPARE(shownPixels(text->viewport(), highlight), 0);

    // Only the window is activated here, without `focusText`, so nothing but activation can bring
    // the highlight back.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(shownPixels(text->viewport(), highlight) > 0);
}

// A selected line break shows as one highlighted cell, on an empty line too.
void Test_textarea::selectedLineBreaks()
{
    // The offsets are a0 b1 ↵2 ↵3 c4 d5. The selection 2–4 covers the two line breaks: the cell
    // after "ab" on row 0, and column 0 of the empty row 1. Column 1 of row 0 ('b') and column 0
    // of row 2 ('c') stay unhighlighted.
    WindowRes *window = make(QStringLiteral("ab\n\ncd"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    text->setSelection(2, 4);
    const QImage image = text->viewport()->grab().toImage();
    const QColor highlight = text->palette().color(QPalette::Highlight);
    const auto highlighted = [&](int row, int column) {
        // `cellPoint` gives logical pixels, while the grabbed image is in device pixels, so the
        // point is scaled by the image's ratio.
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
    // The rows run on "abc\ndef\nghi", with the breaks at 3 and 7 and the end at 11. For example,
    // in "Ctrl+End, Shift+Up" the caret goes to 11, then up to row 1 column 3, offset 7, which
    // selects 7–11, "\nghi".
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Shift+Right twice") << QKeySequence(QStringLiteral("Shift+Right, Shift+Right")) << "ab";
    QTest::newRow("Shift+Down") << QKeySequence(QStringLiteral("Shift+Down")) << "abc\n";
    QTest::newRow("Down, Shift+End") << QKeySequence(QStringLiteral("Down, Shift+End")) << "def";
    QTest::newRow("Ctrl+End, Shift+Up") << QKeySequence(QStringLiteral("Ctrl+End, Shift+Up")) << "\nghi";
    QTest::newRow("Ctrl+Shift+End") << QKeySequence(QStringLiteral("Ctrl+Shift+End")) << "abc\ndef\nghi";
    QTest::newRow("Right twice, Shift+Home") << QKeySequence(QStringLiteral("Right, Right, Shift+Home")) << "ab";
    // Shift+Right selects "a". Right then collapses the selection at its end, offset 1, without
    // moving past it, so the last Shift+Right selects "b".
    QTest::newRow("Right ends a selection") << QKeySequence(QStringLiteral("Shift+Right, Right, Shift+Right")) << "b";
    QTest::newRow("Ctrl+A") << QKeySequence(QStringLiteral("Down, Ctrl+A")) << "abc\ndef\nghi";
    QTest::newRow("Shift+Ctrl+Right") << QKeySequence(QStringLiteral("Ctrl+Shift+Right")) << "abc"; // as the editor
}

void Test_textarea::keyboardSelection()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, selected);
    WindowRes *window = make(QStringLiteral("abc\ndef\nghi"));
    QVERIFY(focusText(window));
    QTest::keySequence(window->textArea(), keys);
    // `selectedText` reports line breaks as "\n", as the expected strings show.
    QCOMPARE(window->textArea()->selectedText(), selected);
}

void Test_textarea::copyCutAndPasteByKeys()
{
    WindowRes *window = make(QStringLiteral("abc\ndef\nghi"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    // Down moves the caret to 4 and Shift+End selects "def", which Ctrl+C copies.
    QTest::keySequence(text, QKeySequence(QStringLiteral("Down, Shift+End, Ctrl+C")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("def"));
    // The paste lands at the end of "ghi".
    QTest::keySequence(text, QKeySequence(QStringLiteral("Ctrl+End, Ctrl+V")));
    QCOMPARE(text->toPlainText(), QStringLiteral("abc\ndef\nghidef"));
    // From the start, Shift+Down selects "abc\n" through offset 4. Cutting it leaves the rest and
    // puts it on the clipboard.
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
    // The press is on 'b' (offset 1) and the release on row 1 column 2 (offset 6), so the drag
    // selects 1–6, "bc\nde".
    QTest::mousePress(view, Qt::LeftButton, {}, cellPoint(text, 1, 0));
    QTest::mouseMove(view, cellPoint(text, 2, 1));
    QTest::mouseRelease(view, Qt::LeftButton, {}, cellPoint(text, 2, 1));
    QCOMPARE(text->selectedText(), QStringLiteral("bc\nde"));

    // A shift-click at row 2 column 3 (offset 11, the end) keeps the anchor at 1 and extends the
    // selection to it.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, cellPoint(text, 3, 2));
    QCOMPARE(text->selectedText(), QStringLiteral("bc\ndef\nghi"));
    // A double click on 'e' of "def" selects the whole word.
    QTest::mouseDClick(view, Qt::LeftButton, {}, cellPoint(text, 1, 1));
    QCOMPARE(text->selectedText(), QStringLiteral("def"));
    // Column 9 lies past the end of "abc", so the click puts the caret at the row's end, offset 3,
    // and clears the selection.
    QTest::mouseClick(view, Qt::LeftButton, {}, cellPoint(text, 9, 0));
    QCOMPARE(text->cursorPosition(), 3);
    QVERIFY(!text->hasSelection());
}

void Test_textarea::editingByKeys()
{
    WindowRes *window = make(QStringLiteral("one two"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    // Three Backspaces from the end delete "two".
    QTest::keySequence(text, QKeySequence(QStringLiteral("End, Backspace, Backspace, Backspace")));
    QCOMPARE(text->toPlainText(), QStringLiteral("one "));
    // Quotes and dashes typed one by one go into the text unchanged.
    QTest::keyClicks(text, QStringLiteral("\"2\" -- '3'"));
    QCOMPARE(text->toPlainText(), QStringLiteral("one \"2\" -- '3'"));
    // One undo removes the whole typed run but keeps the Backspaces before it, so typing and
    // deleting are separate undo steps.
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text->toPlainText(), QStringLiteral("one "));
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(text->toPlainText(), QStringLiteral("one \"2\" -- '3'"));
    // Home, then Delete removes the 'o'. Return then inserts a break at offset 0, which gives two
    // rows.
    QTest::keySequence(text, QKeySequence(QStringLiteral("Home, Delete, Return")));
    QCOMPARE(text->toPlainText(), QStringLiteral("\nne \"2\" -- '3'"));
    QCOMPARE(text->rowCount(), 2);
}

void Test_textarea::typingInTwoPlaces_data()
{
    // In "abc\ndef": a move by keys, typing, a second move (by keys, or else a click on a
    // cell), typing again; the text then and after one undo.
    QTest::addColumn<QString>("firstMove");
    // `click` is a (column, row) cell for `cellPoint`, used only when `secondMove` is empty.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("secondMove");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterOneUndo");

    QTest::newRow("start, then end") << "Ctrl+Home" << "12" << "Ctrl+End" << QPoint() << "34"
                                     << "12abc\ndef34" << "12abc\ndef";
    // Ctrl+Home, then "12" leaves the caret at 2. Left moves it to 1, so "x" lands between the
    // digits, and one undo removes only the "x".
    QTest::newRow("one back") << "Ctrl+Home" << "12" << "Left" << QPoint() << "x"
                              << "1x2abc\ndef" << "12abc\ndef";
    QTest::newRow("a click on another line") << "End" << "12" << "" << QPoint(1, 1) << "x"
                                             << "abc12\ndxef" << "abc12\ndef";
    // "12" was typed at offset 3 and the click lands on offset 3 again, before the "12". The later
    // "x" still becomes its own undo step.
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
    // An empty move means the second place is reached by a click.
    if (secondMove.isEmpty()) {
        // The point is mapped into window coordinates and clicked on the window handle. The press
        // then reaches the text through the window's normal event delivery.
        const QPoint at = text->viewport()->mapTo(window, cellPoint(text, click.x(), click.y()));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    } else {
        QTest::keySequence(text, QKeySequence(secondMove));
    }
    QTest::keyClicks(text, second);
    QCOMPARE(text->toPlainText(), typed);

    // Two undos must reach the original text and two redos the full result, so each place's typing
    // is exactly one step.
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
    // The reserve leaves room for the 6-character tail, so the loop below never reallocates.
    line.reserve(5 * 1024 * 1024 + 6);
    // Each piece is 20 characters and 5 × 1024 × 1024 is a multiple of 20. The loop therefore
    // stops at exactly 5,242,880 characters, and every piece, the last one included, ends in a
    // space before "NeEdLe".
    while (line.size() < 5 * 1024 * 1024)
        line += QStringLiteral("sub \\1234 by \\5678; ");
    line += QStringLiteral("NeEdLe");
    WindowRes *window = make(line);
    myTextArea *text = window->textArea();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Rows break between words: more rows than the characters fill, none longer than a row
    // but for the space it hangs past the edge.
    QVERIFY(text->rowCount() > line.size() / text->columns());
    // The first two rows, the middle row and the last row are checked. Each `[start, end)` may
    // exceed the columns by one hanging space, and every row but the last must end in a space.
    for (int row : {0, 1, text->rowCount() / 2, text->rowCount() - 1}) {
        const auto [start, end] = text->lines().rowRange(text->text(), row);
        QVERIFY(end - start <= text->columns() + 1);
        QVERIFY(row == text->rowCount() - 1 || text->text().at(end - 1) == u' ');
    }

    // The scroll bar's range covers every row: at its end the last row is in view.
    QScrollBar *bar = text->verticalScrollBar();
    // The scroll range is the rows' total height plus 20 pixels, minus the visible height. For
    // example, 1000 rows of 15 pixels in a 400-pixel view give 20 + 15000 − 400 = 14620.
    QCOMPARE(bar->maximum(), 20 + text->rowCount() * rowHeight(text) - text->viewport()->height());
    bar->setValue(bar->maximum());
    // After scrolling to the end, some pixel differs from the base color, so the last rows are
    // drawn rather than left blank.
    QVERIFY(pixels(text, text->palette().color(QPalette::Base), true) > 0);

    window->findBar()->open();
    // The lowercase "needle" matches "NeEdLe", so the search ignores case.
    QTest::keyClicks(window->findBar()->field(), QStringLiteral("needle"));
    QCOMPARE(text->selectionStart(), line.size() - 6);
    QCOMPARE(text->selectedText(), QStringLiteral("NeEdLe"));
    // This is the top of the last row in content pixels, with the same 10-pixel top offset that
    // `cellPoint` uses. The row must lie wholly within the scrolled-to range.
    const int y = 10 + (text->rowCount() - 1) * rowHeight(text);
    QVERIFY(y >= bar->value() && y + rowHeight(text) <= bar->value() + text->viewport()->height());
}

// Japanese typed through an input method: composed at the caret, then committed as one edit.
void Test_textarea::inputMethod()
{
    WindowRes *window = make(QStringLiteral("[ 1]=<>"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    // Offset 6 lies between '<' and '>'.
    text->setCursorPosition(6);
    // Input method events reach a widget only with this attribute set.
    QVERIFY(text->testAttribute(Qt::WA_InputMethodEnabled));

    // A pre-edit with no attributes: the composed text is shown, but the document itself must not
    // change.
    QInputMethodEvent composing(QStringLiteral("げんの"), {});
    QCoreApplication::sendEvent(text, &composing);
    QCOMPARE(text->toPlainText(), QStringLiteral("[ 1]=<>"));
    QCOMPARE(text->preeditText(), QStringLiteral("げんの"));

    // An event with only a commit string ends the composition and inserts its two characters. The
    // caret moves from 6 to 8.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("源ノ"));
    QCoreApplication::sendEvent(text, &committed);
    QCOMPARE(text->toPlainText(), QStringLiteral("[ 1]=<源ノ>"));
    QCOMPARE(text->preeditText(), QString());
    QCOMPARE(text->cursorPosition(), 8);
    // One undo removes the committed text as a single edit.
    text->undo();
    QCOMPARE(text->toPlainText(), QStringLiteral("[ 1]=<>"));
}

namespace {
// The reference: Qt's own editor with the same text, font and focus.
struct Editor {
    // The editor is shown and focused after the result window, so each test waits for it to be
    // active before sending it input. It then calls `focusText` to move back to the result window.
    explicit Editor(const QString &text, const QFont &font)
    {
        edit.setFont(font);
        edit.setPlainText(text);
        edit.resize(900, 300);
        edit.show();
        edit.activateWindow();
        QApplication::setActiveWindow(&edit);
        edit.setFocus();
    }
    QPlainTextEdit edit;
};
} // namespace

void Test_textarea::keysAsTheEditor_data()
{
    // Each row's name says what the editor is expected to do. The test only checks that the view
    // does the same.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    const QString code = QStringLiteral("lookup[0] = 'case'; sub a.sc-b by c,d;\n  (x) foo.bar");
    QTest::newRow("Ctrl+Right stops at punctuation") << code << "Ctrl+Right, Ctrl+Right, Ctrl+Right, Ctrl+Right";
    QTest::newRow("Ctrl+Right across lines") << code << "End, Ctrl+Right, Ctrl+Right, Ctrl+Right";
    QTest::newRow("Ctrl+Left stops at punctuation") << code << "Ctrl+End, Ctrl+Left, Ctrl+Left, Ctrl+Left, Ctrl+Left";
    QTest::newRow("Ctrl+Left across lines") << code << "Down, Home, Ctrl+Left, Ctrl+Left";
    QTest::newRow("Ctrl+Shift+Right") << code << "Ctrl+Shift+Right, Ctrl+Shift+Right";
    QTest::newRow("Ctrl+Backspace") << code << "End, Ctrl+Backspace, Ctrl+Backspace, Ctrl+Backspace";
    QTest::newRow("Ctrl+Delete") << code << "Ctrl+Delete, Ctrl+Delete";
    // The thumb and its skin-tone modifier are each a surrogate pair, so this string is 6 UTF-16
    // units long.
    QTest::newRow("emoji with its modifier is one character") << QStringLiteral("a\U0001F44D\U0001F3FDb") << "Right, Right, Shift+Right";
    QTest::newRow("back over the emoji") << QStringLiteral("a\U0001F44D\U0001F3FDb") << "End, Left, Left";
    QTest::newRow("letter with combining mark") << QStringLiteral("xe\u0301y") << "Right, Right, Shift+Left";
    QTest::newRow("Backspace takes the mark alone") << QStringLiteral("xe\u0301y") << "Right, Right, Backspace";
    QTest::newRow("Delete takes the whole character") << QStringLiteral("xe\u0301y") << "Right, Delete";
    QTest::newRow("Backspace run is one undo step") << QStringLiteral("abc def") << "End, Backspace, Backspace, Backspace, Ctrl+Z";
    QTest::newRow("Delete run is one undo step") << QStringLiteral("abc def") << "Delete, Delete, Delete, Ctrl+Z";
    QTest::newRow("typing, then Backspace, undone in two") << QStringLiteral("ab") << "End, X, Y, Backspace, Ctrl+Z";
    QTest::newRow("typing, then Backspace, undone twice") << QStringLiteral("ab") << "End, X, Y, Backspace, Ctrl+Z, Ctrl+Z";
    QTest::newRow("Backspace, then moving, then Backspace") << QStringLiteral("abc def") << "End, Backspace, Left, Backspace, Ctrl+Z";
    QTest::newRow("Shift+End, Ctrl+A") << QStringLiteral("abc\ndef") << "Shift+End, Ctrl+A";
}

// Each keystroke sequence gives the text, caret and selection Qt's own editor gives.
void Test_textarea::keysAsTheEditor()
{
    QFETCH(QString, text);
    QFETCH(QString, keys);
    WindowRes *window = make(text);
    myTextArea *view = window->textArea();
    Editor editor(text, view->font());
    // The editor gets the keys first, while it is the active window. The view gets them only after
    // `focusText` has made its window active.
    QVERIFY(QTest::qWaitForWindowActive(&editor.edit));
    QTest::keySequence(&editor.edit, QKeySequence(keys));
    QVERIFY(focusText(window));
    QTest::keySequence(view, QKeySequence(keys));
    // The view must match the editor in text, caret position and selection bounds.
    const QTextCursor expected = editor.edit.textCursor();
    QCOMPARE(view->toPlainText(), editor.edit.toPlainText());
    QCOMPARE(view->cursorPosition(), expected.position());
    QCOMPARE(view->selectionStart(), expected.selectionStart());
    QCOMPARE(view->selectionEnd(), expected.selectionEnd());
}

void Test_textarea::mouseAsTheEditor_data()
{
    // `from` and `to` are character offsets. In the content, 2 is in "lookup", 20 and 21 are in
    // "aalt", 9 is the opening quote and 35 is in "line" on the second line.
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // "lookup 0 'case' by aalt.sc\nsecond line here" at the offsets of characters clicked.
    QTest::newRow("triple click selects the line") << "triple" << 3 << 3;
    QTest::newRow("double click, drag right by words") << "double-drag" << 2 << 20;
    QTest::newRow("double click, drag left by words") << "double-drag" << 21 << 9;
    QTest::newRow("double click, drag to the next line") << "double-drag" << 2 << 35;
}

// Clicks and drags sent to the window as a person makes them select what the editor selects.
void Test_textarea::mouseAsTheEditor()
{
    QFETCH(QString, gesture);
    QFETCH(int, from);
    QFETCH(int, to);
    const QString content = QStringLiteral("lookup 0 'case' by aalt.sc\nsecond line here");
    WindowRes *window = make(content);
    myTextArea *view = window->textArea();
    Editor editor(content, view->font());
    // `act` performs one gesture on either widget. It turns offsets into points with `at`, maps
    // them into the widget's window, and sends the events to that window's handle as a real mouse
    // would.
    const auto act = [&](QWidget *target, const std::function<QPoint(int)> &at) {
        QWindow *handle = target->window()->windowHandle();
        const auto point = [&](int offset) { return target->mapTo(target->window(), at(offset)); };
        if (gesture == QLatin1String("triple")) {
            // A double click followed by one more click at the same spot makes the triple click.
            QTest::mouseDClick(handle, Qt::LeftButton, {}, point(from));
            QTest::mouseClick(handle, Qt::LeftButton, {}, point(from));
        } else {
            // A double click held down and dragged: the second press is the double click.
            QTest::mouseClick(handle, Qt::LeftButton, {}, point(from));
            // Winding QTest's timestamp back by more than the double-click interval lets the next
            // press count as the second press of a double click, not as a new single click.
            QTest::lastMouseTimestamp -= QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
            QTest::mousePress(handle, Qt::LeftButton, {}, point(from));
            QTest::mouseMove(handle, point(to));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, point(to));
        }
    };
    QVERIFY(QTest::qWaitForWindowActive(&editor.edit));
    // The editor's point is the caret rectangle's center for the offset, moved 2 pixels right onto
    // the character after it.
    act(editor.edit.viewport(), [&](int offset) {
        QTextCursor c(editor.edit.document());
        c.setPosition(offset);
        return editor.edit.cursorRect(c).center() + QPoint(2, 0);
    });
    QVERIFY(focusText(window));
    // The view's point comes from its accessible character rectangle, which is in global
    // coordinates, mapped into the viewport.
    act(view->viewport(), [&](int offset) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
        return view->viewport()->mapFromGlobal(face->textInterface()->characterRect(offset).center());
    });
    const QTextCursor expected = editor.edit.textCursor();
    // QTextCursor reports line breaks as U+2029, so they are turned into "\n" before comparing
    // with the view.
    QCOMPARE(view->selectedText(), expected.selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    QCOMPARE(view->selectionStart(), expected.selectionStart());
}

void Test_textarea::wrapsAsTheEditor_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("columns");
    QTest::newRow("between words") << "lookup magicNumber language 'dflt' script 'latn'" << 14;
    QTest::newRow("spaces hang at a row's end") << "abcd    efgh ij" << 5;
    QTest::newRow("a word longer than a row") << "ab abcdefghijklmnopqrstuvwxyz cd" << 8;
    // Precomposed and combining accents are mixed, so a row's width in characters differs from its
    // length in code units.
    QTest::newRow("mixed, with marks") << QStringLiteral("caf\u00e9 re\u0301sume\u0301 na\u0308ive word") << 7;
}

// Rows break where the editor breaks them, given the same number of cells.
void Test_textarea::wrapsAsTheEditor()
{
    QFETCH(QString, line);
    QFETCH(int, columns);
    // The window exists only to supply the text area's font. The wrapping itself is computed by a
    // separate LineIndex below.
    WindowRes *window = make(QStringLiteral("x"));
    const QFont font = window->textArea()->font();
    const qreal cell = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    QPlainTextEdit editor;
    editor.setFont(font);
    editor.setFrameShape(QFrame::NoFrame);
    editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor.document()->setDocumentMargin(0);
    editor.setPlainText(line);
    // With no frame, no scroll bar and no margin, this width holds `columns` 'M' cells with half a
    // cell to spare. For example, with an 8-pixel cell and 5 columns the width is 44 pixels, so a
    // sixth cell at 48 pixels does not fit.
    editor.resize(int(columns * cell + cell / 2), 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QStringList expected;
    // The text has no line breaks, so it is one block, and the block's layout lines are the
    // editor's rows.
    QTextLayout *layout = editor.document()->firstBlock().layout();
    for (int i = 0; i < layout->lineCount(); ++i)
        expected << line.mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());

    // The index is built and wrapped directly from the string. `rowRange` yields the half-open
    // `[start, end)` of each row.
    LineIndex index;
    index.build(line);
    index.wrap(line, columns);
    QStringList rows;
    for (int row = 0; row < index.rowCount(); ++row) {
        const auto [start, end] = index.rowRange(line, row);
        rows << line.mid(start, end - start);
    }
    QCOMPARE(rows, expected);
}

// The context menu and the Edit menu: the editor's items in its words and with its shortcuts,
// each enabled only when it applies.
void Test_textarea::menusAsTheEditor()
{
    WindowRes *window = make(QStringLiteral("abc"));
    myTextArea *view = window->textArea();
    QVERIFY(focusText(window));
    // With the clipboard empty, Paste starts disabled both in the reference menu and in the view.
    QApplication::clipboard()->clear();
    QPlainTextEdit editor(QStringLiteral("abc"));
    // Without shortcuts of the application's own, the editor lists its shortcuts too.
    std::unique_ptr<QMenu> reference(editor.createStandardContextMenu());
    // A separator or a missing action reads "-". Any other action reads its text before the tab,
    // where the shortcut follows, plus " (off)" when disabled. The comparison therefore covers
    // enabled states too.
    const auto describe = [](QAction *action) {
        return !action || action->isSeparator() ? QStringLiteral("-")
            : action->text().section(u'\t', 0, 0) + (action->isEnabled() ? "" : " (off)");
    };
    QStringList expected;
    for (QAction *action : reference->actions())
        expected << describe(action);
    QObject owner;
    QStringList got;
    const QList<QAction *> actions = view->editActions(&owner);
    for (QAction *action : actions)
        got << describe(action);
    // Each with its standard shortcut shown, even where the Edit menu has the same one.
    QCOMPARE(actions.at(0)->text().section(u'\t', 1), QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    // Index 0 is Undo and index 4 is Copy, after Redo, a separator and Cut.
    QCOMPARE(actions.at(4)->text().section(u'\t', 1), QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    // The editor adds items of its own for right-to-left text and Unicode control characters.
    QCOMPARE(got, expected.mid(0, got.size()));

    // At the start there is nothing to undo or redo, nothing is selected and the clipboard is
    // empty, so every item is off.
    for (const char *item : {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        QVERIFY2(!App::canEdit(view, QString::fromLatin1(item)), item);
    // Shift+Right selects "a" and Ctrl+C copies it. Typing X then replaces the selection, which
    // makes Undo and Paste available and leaves nothing to copy.
    QTest::keySequence(view, QKeySequence(QStringLiteral("Shift+Right, Ctrl+C, X")));
    for (const char *item : {"EditUndo", "EditPaste"})
        QVERIFY2(App::canEdit(view, QString::fromLatin1(item)), item);
    QVERIFY(!App::canEdit(view, QStringLiteral("EditCopy")));
    // Undo restores "abc" and makes Redo available. End, Shift+Left then selects "c", which
    // enables Cut, Copy and Clear.
    QTest::keySequence(view, QKeySequence(QStringLiteral("Ctrl+Z, End, Shift+Left")));
    for (const char *item : {"EditRedo", "EditCut", "EditCopy", "EditClear"})
        QVERIFY2(App::canEdit(view, QString::fromLatin1(item)), item);

    // A right click through the window shows the context menu and returns; its item works.
    const QPoint at = view->viewport()->mapTo(window, view->viewport()->rect().center());
    // The right click goes to the window handle at the viewport's center, so it travels the normal
    // route to the context menu.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
    QMenu *menu = nullptr;
    // The menu opens asynchronously, so the assignment inside QTRY_VERIFY is retried until a popup
    // menu appears.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QAction *selectAll = nullptr;
    for (QAction *action : menu->actions()) {
        // The match is on the text's start, since the text may carry a tab and a shortcut after
        // it.
        if (action->text().startsWith(QLatin1String("Select All")))
            selectAll = action;
    }
    QVERIFY(selectAll && selectAll->isEnabled());
    selectAll->trigger();
    // The menu is closed before checking the selection, so no popup stays open past the test.
    menu->close();
    QCOMPARE(view->selectedText(), QStringLiteral("abc"));
}

// Text dropped from elsewhere lands where it is dropped, as in the editor.
void Test_textarea::dropAsTheEditor()
{
    // Offset 20 is the 'a' of "sub a by b;", since the first line and its break take offsets 0–15.
    const QString content = QStringLiteral("lookup 0 'case'\nsub a by b;");
    WindowRes *window = make(content);
    myTextArea *view = window->textArea();
    Editor editor(content, view->font());
    // A drag enters, moves and drops at one point, offering both copy and move, with the same data
    // in each event.
    const auto drop = [](QWidget *target, const QPoint &at) {
        QMimeData data;
        data.setText(QStringLiteral("XYZ"));
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &move);
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &dropped);
    };
    QTextCursor c(editor.edit.document());
    c.setPosition(20);
    // As in `mouseAsTheEditor`, the editor's point is 2 pixels right of its caret's center.
    drop(editor.edit.viewport(), editor.edit.cursorRect(c).center() + QPoint(2, 0));
    QVERIFY(focusText(window));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
    // The view's drop point is the center of character 20, mapped from global into viewport
    // coordinates.
    drop(view->viewport(), view->viewport()->mapFromGlobal(face->textInterface()->characterRect(20).center()));
    QCOMPARE(view->toPlainText(), editor.edit.toPlainText());
    QCOMPARE(view->selectionStart(), editor.edit.textCursor().selectionStart());
    QCOMPARE(view->selectionEnd(), editor.edit.textCursor().selectionEnd());
}

void Test_textarea::bidiAsTheEditor_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("a Hebrew word in a left-to-right line") << QStringLiteral("abc \u05D0\u05D1\u05D2 def");
    QTest::newRow("a right-to-left line") << QStringLiteral("\u05D0\u05D1\u05D2 abc \u05D3\u05D4");
    QTest::newRow("Arabic") << QStringLiteral("lookup \u0627\u0644\u0639\u0631\u0628\u064A\u0629 1");
}

// Right-to-left text: the caret moves across the glyphs the way it moves in the editor (to the
// left within a right-to-left run), and a line that starts right-to-left reads from the right.
void Test_textarea::bidiAsTheEditor()
{
    QFETCH(QString, line);
    WindowRes *window = make(line);
    myTextArea *view = window->textArea();
    QPlainTextEdit editor(line);
    editor.setFont(view->font());
    editor.resize(600, 100);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // `viewX` moves the caret and returns the x of the caret rectangle that the input method is
    // told. `viewX` and `editorX` both move the caret as a side effect.
    const auto viewX = [&](int p) {
        view->setCursorPosition(p);
        return static_cast<QWidget *>(view)->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    const auto editorX = [&](int p) {
        QTextCursor c(editor.document());
        c.setPosition(p);
        return editor.cursorRect(c).x();
    };
    // Only the direction the caret moves from each offset to the next is compared: 1 for right, −1
    // for left, 0 for none. Absolute positions may differ between the two widgets.
    const auto sign = [](int d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
    QStringList got, expected;
    for (int p = 0; p < line.size(); ++p) {
        got << QString::number(sign(viewX(p + 1) - viewX(p)));
        expected << QString::number(sign(editorX(p + 1) - editorX(p)));
    }
    QCOMPARE(got, expected);
    // A click lands on the offset the caret there would have.
    for (int p : {1, 5}) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
        // The caret x is in text-area coordinates, so the viewport's x is subtracted. The y is 4
        // pixels into the first row.
        const QPoint inView(viewX(p) - view->viewport()->x(), 10 + 4);
        // `offsetAtPoint` takes global coordinates, so the point is mapped out of the viewport.
        QCOMPARE(face->textInterface()->offsetAtPoint(view->viewport()->mapToGlobal(inView)), p);
    }
}

// The input method's caret and its segment being converted show where it says.
void Test_textarea::inputMethodSegments()
{
    WindowRes *window = make(QStringLiteral("[ 1]=<>"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    // Offset 6 lies between '<' and '>'. The caret rectangle there is the baseline for the
    // pre-edit caret.
    text->setCursorPosition(6);
    const QRect caret = static_cast<QWidget *>(text)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QTextCharFormat converting;
    converting.setBackground(QColor(Qt::blue));
    converting.setForeground(QColor(Qt::white));
    // The segment from 2 to 4 is styled as being converted, and the caret is placed after the
    // first two pre-edit characters.
    QInputMethodEvent composing(QStringLiteral("げんのかく"), {
        {QInputMethodEvent::TextFormat, 2, 3, converting},
        {QInputMethodEvent::Cursor, 2, 1, QVariant()},
    });
    QCoreApplication::sendEvent(text, &composing);
    const double cell = QFontMetricsF(text->font()).horizontalAdvance(QLatin1Char('M'));
    const QRect inPreedit = static_cast<QWidget *>(text)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Each of the two wide characters before the pre-edit caret takes two cells, so the caret sits
    // 4 cells right of where the pre-edit began.
    QCOMPARE(inPreedit.left(), caret.left() + int(4 * cell)); // two wide characters in
    // The converting segment's blue background is drawn.
    QVERIFY(pixels(text, QColor(Qt::blue)) > 0);
    // Composing never changes the document.
    QCOMPARE(text->toPlainText(), QStringLiteral("[ 1]=<>"));
}

namespace {
// What the view told a screen reader: event types with their offsets.
QStringList heard;

// Only the five text event types are recorded, each as a short line. Every other event is ignored.
void recordEvent(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
        heard << QStringLiteral("caret %1").arg(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        const auto *e = static_cast<QAccessibleTextSelectionEvent *>(event);
        heard << QStringLiteral("selection %1-%2").arg(e->selectionStart()).arg(e->selectionEnd());
        break;
    }
    case QAccessible::TextInserted: {
        const auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        heard << QStringLiteral("inserted %1 %2").arg(e->changePosition()).arg(e->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        heard << QStringLiteral("removed %1 %2").arg(e->changePosition()).arg(e->textRemoved());
        break;
    }
    case QAccessible::TextUpdated: {
        const auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
        // One two-argument `arg` call fills %2 and %3 together with the removed and inserted text.
        heard << QStringLiteral("updated %1 %2>%3").arg(e->changePosition()).arg(e->textRemoved(), e->textInserted());
        break;
    }
    default:
        break;
    }
}

// A screen reader listening for the length of a test.
struct Listening {
    // Clears what earlier tests heard and installs the recorder for this object's lifetime.
    Listening()
    {
        heard.clear();
        setAnnounceHook(recordEvent);
    }
    // Removing the hook on destruction keeps later tests from writing to `heard`.
    ~Listening() { setAnnounceHook(nullptr); }
};

using Boundary = QAccessible::TextBoundaryType;
} // namespace

void Test_textarea::readByScreenReader_data()
{
    // "lookup 0 'case'\n  sub a by a.sc;\n\nlanguage 'dflt' x": the piece at, before and after.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QStringList>("pieces");
    // Offset 0 has nothing before it, so the piece before is empty.
    QTest::newRow("character") << 0 << int(QAccessible::CharBoundary) << QStringList{"l", "", "o"};
    QTest::newRow("quote as a word") << 9 << int(QAccessible::WordBoundary) << QStringList{"'", " ", "case"};
    QTest::newRow("word") << 18 << int(QAccessible::WordBoundary) << QStringList{"sub", "  ", " "};
    QTest::newRow("line") << 18 << int(QAccessible::LineBoundary) << QStringList{"  sub a by a.sc;", "lookup 0 'case'", ""};
    QTest::newRow("last line") << 40 << int(QAccessible::LineBoundary) << QStringList{"language 'dflt' x", "", ""};
    QTest::newRow("whole") << 27 << int(QAccessible::NoBoundary)
                           << QStringList{"lookup 0 'case'\n  sub a by a.sc;\n\nlanguage 'dflt' x", "", ""};
}

// The text, the caret and the selection as a screen reader reads them: the whole text, the
// character, word and line at the caret and around it (the line without its line break, as
// the editor the view replaced gave it).
void Test_textarea::readByScreenReader()
{
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QStringList, pieces);
    const QString content = QStringLiteral("lookup 0 'case'\n  sub a by a.sc;\n\nlanguage 'dflt' x");
    WindowRes *window = make(content);
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    QPlainTextEdit editor(content);

    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(text);
    QAccessibleInterface *reference = QAccessible::queryAccessibleInterface(&editor);
    QVERIFY(view && view->textInterface() && view->editableTextInterface());
    QCOMPARE(view->role(), reference->role());
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("[GSUB] A"));
    QVERIFY(view->state().multiLine && view->state().editable);
    QAccessibleTextInterface *read = view->textInterface();
    QCOMPARE(read->characterCount(), content.size());
    QCOMPARE(read->text(0, read->characterCount()), content);

    const auto type = QAccessible::TextBoundaryType(boundary);
    // Starting at −2 means a call that never sets the range fails the check on the next line.
    int start = -2, end = -2;
    QCOMPARE(read->textAtOffset(offset, type, &start, &end), pieces.at(0));
    QCOMPARE(content.mid(start, end - start), pieces.at(0));
    QCOMPARE(read->textBeforeOffset(offset, type, &start, &end), pieces.at(1));
    QCOMPARE(read->textAfterOffset(offset, type, &start, &end), pieces.at(2));

    // The caret and the selection, set by the user and by the screen reader.
    text->setSelection(18, 21);
    // `setSelection(18, 21)` selects "sub" and leaves the caret at its end, 21.
    QCOMPARE(read->cursorPosition(), 21);
    QCOMPARE(read->selectionCount(), 1);
    read->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(18, 21));
    // Selection index 0 is set to 2–6 through the accessible interface, which selects "okup" in
    // the view.
    read->setSelection(0, 2, 6);
    QCOMPARE(text->selectedText(), QStringLiteral("okup"));
    // Setting the caret through the accessible interface also clears the selection.
    read->setCursorPosition(offset);
    QCOMPARE(text->cursorPosition(), offset);
    QVERIFY(!text->hasSelection());
    // Where a character stands on the screen, and back.
    const QRect cell = read->characterRect(offset);
    // A round trip from offset to rectangle and back from its center must give the same offset.
    QVERIFY(cell.isValid());
    QCOMPARE(read->offsetAtPoint(cell.center()), offset);
}

// Typing, moving the caret, selecting and undoing are told to a listening screen reader.
void Test_textarea::screenReaderHearsChanges()
{
    // The listener is installed before the window exists, and `heard` is cleared again once focus
    // is set. Only the actions below are recorded.
    Listening listening;
    WindowRes *window = make(QStringLiteral("abc def"));
    myTextArea *text = window->textArea();
    QVERIFY(focusText(window));
    heard.clear();
    // The text has 7 characters, so End reports the caret and an empty selection at 7.
    QTest::keyClick(text, Qt::Key_End);
    QTest::keyClicks(text, QStringLiteral("X"));
    QTest::keySequence(text, QKeySequence(QStringLiteral("Shift+Left, Backspace, Ctrl+Z")));
    QTest::keySequence(text, QKeySequence::SelectAll);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(text);
    // Replacing through the accessible interface first selects 0–3, then reports one update from
    // "abc" to "uvw", then collapses the selection at 3.
    view->editableTextInterface()->replaceText(0, 3, QStringLiteral("uvw"));
    QCOMPARE(text->toPlainText(), QStringLiteral("uvw defX"));
    // The expected list follows each step in order. Typing X inserts at 7, Shift+Left selects it,
    // Backspace removes it, and undo inserts it again, selected. Select All reports 0–8.
    QCOMPARE(heard, QStringList({
        QStringLiteral("selection 7-7"), QStringLiteral("caret 7"),
        QStringLiteral("inserted 7 X"), QStringLiteral("selection 8-8"), QStringLiteral("caret 8"),
        QStringLiteral("selection 7-8"), QStringLiteral("caret 7"),
        QStringLiteral("removed 7 X"), QStringLiteral("selection 7-7"), QStringLiteral("caret 7"),
        QStringLiteral("inserted 7 X"), QStringLiteral("selection 7-8"), QStringLiteral("caret 8"),
        QStringLiteral("selection 0-8"), QStringLiteral("caret 8"),
        QStringLiteral("selection 0-3"), QStringLiteral("caret 3"),
        QStringLiteral("updated 0 abc>uvw"), QStringLiteral("selection 3-3"), QStringLiteral("caret 3"),
    }));
}

// Every button of a result window, the find bar's arrows too, has a name a screen reader says.
void Test_textarea::everyButtonHasAName()
{
    WindowRes *window = make(QStringLiteral("text"));
    // Setting tool messages brings up the messages part, and opening the find bar shows its
    // arrows. Together they give at least four buttons.
    window->setToolMessages(QStringLiteral("spot: warning"));
    window->findBar()->open();
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    QVERIFY(buttons.size() >= 4);
    for (QAbstractButton *button : buttons) {
        // Only buttons that would be visible with the window are checked.
        if (!button->isVisibleTo(window))
            continue; // the menu bar's overflow button, while nothing overflows
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        // On failure the message names the button's class and object name.
        QVERIFY2(face && !face->text(QAccessible::Name).isEmpty(),
                 qPrintable(QString::fromLatin1(button->metaObject()->className()) + QLatin1Char(' ') + button->objectName()));
    }
}

// Creates the application object and runs every test slot of `Test_textarea`.
QTEST_MAIN(Test_textarea)
#include "tst_textarea.moc"
