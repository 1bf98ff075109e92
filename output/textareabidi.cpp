// Rows that hold right-to-left text (Hebrew, Arabic …): laid out by Qt's text layout, one row at
// a time and only when shown, so that they read in their direction and the caret, the
// selection and clicks land on the right glyphs. Every other row is drawn cell by cell.
#include "output/textarea.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>

namespace {
// Whether a code unit is (or opens) right-to-left text; everything below U+0590 is not.
bool opensRightToLeft(QChar c)
{
    if (c.unicode() < 0x0590)
        return false;
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
        return true;
    default:
        return false;
    }
}
} // namespace

std::unique_ptr<QTextLayout> myTextArea::bidiLayout(int row) const
{
    const LineIndex &lines = m_buffer.lines();
    const auto [start, end] = lines.rowRange(text(), row);
    const QStringView cells = QStringView(text()).mid(start, end - start);
    if (TextCells::isPlain(cells) || std::none_of(cells.begin(), cells.end(), opensRightToLeft))
        return nullptr;
    // The direction of the whole line, as the editor takes it from its first strong character.
    const int line = lines.lineOfRow(row);
    const qsizetype lineStart = lines.lineStart(line);
    const QStringView whole = QStringView(text()).mid(lineStart, lines.lineEnd(text(), line) - lineStart);
    auto layout = std::make_unique<QTextLayout>(cells.toString(), font());
    QTextOption option;
    option.setTextDirection(whole.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine shown = layout->createLine();
    shown.setLineWidth(columns() * m_cell);
    layout->endLayout();
    return layout;
}

bool myTextArea::paintBidiRow(QPainter &painter, int row, int y)
{
    const std::unique_ptr<QTextLayout> layout = bidiLayout(row);
    if (!layout)
        return false;
    const qsizetype start = m_buffer.lines().rowRange(text(), row).first;
    QList<QTextLayout::FormatRange> selections;
    if (isActiveWindow() && hasSelection()) {
        QTextLayout::FormatRange selected;
        selected.start = int(std::max<qsizetype>(0, selectionStart() - start));
        selected.length = int(std::min<qsizetype>(layout->text().size(), selectionEnd() - start)) - selected.start;
        selected.format.setBackground(palette().highlight());
        selected.format.setForeground(palette().highlightedText());
        if (selected.length > 0)
            selections << selected;
    }
    painter.setPen(palette().color(QPalette::Text));
    layout->draw(&painter, QPointF(kMarginX, y + m_ascent - layout->lineAt(0).ascent()), selections);
    return true;
}

double myTextArea::bidiX(int row, qsizetype offset) const
{
    const std::unique_ptr<QTextLayout> layout = bidiLayout(row);
    return layout ? layout->lineAt(0).cursorToX(int(offset)) : -1;
}

qsizetype myTextArea::bidiOffsetAt(int row, double x) const
{
    const std::unique_ptr<QTextLayout> layout = bidiLayout(row);
    return layout ? layout->lineAt(0).xToCursor(x) : -1;
}
