#pragma once
#include "output/findbar.h"
#include "tools/reportdiff.h"

#include <QAbstractScrollArea>
#include <QHash>

#include <vector>

class CompareSide;
class QLabel;

// Two reports side by side, one row per line pair, both sides on one pair of scroll bars so
// that they always scroll together. Only the rows on screen are painted, so reports of any
// length stay quick; the characters that changed within a line are found when its row first
// shows.
//
// Either side's text can be selected (one side at a time), copied and searched; a screen
// reader reads each side as a text of its own.
class CompareView : public QAbstractScrollArea, public FindTarget
{
    Q_OBJECT
public:
    explicit CompareView(QWidget *parent = nullptr);
    ~CompareView() override;

    void setComparison(const ReportDiff::Result *result, const QString &leftName, const QString &rightName);
    // Marks difference `index` (-1: none) and scrolls it into view with a few rows above it.
    void showDifference(int index);
    int currentDifference() const { return m_current; }

    int rowHeight() const;
    int firstVisibleRow() const;
    int visibleRowCount() const;
    // The left and right header texts.
    QLabel *leftHeader() const { return m_leftHeader; }
    QLabel *rightHeader() const { return m_rightHeader; }

    // One side's text: its lines joined by line breaks (0: left, 1: right).
    const QString &sideText(int side) const;
    // The side that holds the selection and the caret, and the selection's offsets in its text.
    int selectionSide() const { return m_side; }
    qsizetype anchor() const { return m_anchor; }
    qsizetype caret() const { return m_caret; }
    qsizetype selectionStart() const { return std::min(m_anchor, m_caret); }
    qsizetype selectionEnd() const { return std::max(m_anchor, m_caret); }
    QString selectedText() const;
    // Selects [anchor, position) of `side`'s text and scrolls the caret's row into view.
    void select(int side, qsizetype anchor, qsizetype position);
    // The accessible stand-in of a side, and the rectangle of one of its characters on screen.
    QObject *sideObject(int side) const;
    QRect characterRect(int side, qsizetype offset) const;
    qsizetype offsetAtGlobal(int side, const QPoint &global) const;

    bool find(const QString &needle, bool backward) override;
    void findFromSelectionStart() override { select(m_side, selectionStart(), selectionStart()); }
    QWidget *findWidget() override { return this; }

public slots:
    void copy();
    void selectAll();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct Side {
        int index;    // 0: left, 1: right
        const ReportDiff::Lines *lines;
        int line;     // -1: this side has no line in the row
        QRect area;   // the side's part of the row
        QColor background;
        QColor mark;  // the changed characters' background
        const QVector<ReportDiff::Range> *ranges;
    };

    void updateScrollBars();
    void fitToViewport();
    int halfWidth() const;
    int gutterWidth() const;
    void paintRow(QPainter &painter, int row, int y);
    void paintSide(QPainter &painter, const Side &side);
    qreal textX(QStringView line, int column) const;
    const ReportDiff::CharChanges &changes(int row);
    void paintSelection(QPainter &painter, const Side &side, const QRect &text, qreal x0);
    // Where a side's lines start in its text, and the row each line shows on.
    struct SideIndex {
        QString text;
        std::vector<qsizetype> starts;
        std::vector<int> rows;
    };
    const SideIndex &sideIndex(int side) const;
    int lineAt(int side, qsizetype offset) const;
    // The side and the offset in its text at a point of the viewport.
    std::pair<int, qsizetype> offsetAt(const QPoint &point) const;
    int columnAt(QStringView line, qreal x) const;
    void ensureVisible(int side, qsizetype offset);
    void createSideObjects();

    mutable SideIndex m_index[2];
    mutable bool m_indexed[2] = {false, false};
    CompareSide *m_sideObjects[2] = {nullptr, nullptr};
    int m_side = 0;
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;

    const ReportDiff::Result *m_result = nullptr;
    QHash<int, ReportDiff::CharChanges> m_changes;
    QLabel *m_leftHeader = nullptr;
    QLabel *m_rightHeader = nullptr;
    int m_current = -1;
    int m_longestLine = 0;
    qreal m_charWidth = 1;
};
