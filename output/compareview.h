#pragma once
#include "tools/reportdiff.h"

#include <QAbstractScrollArea>
#include <QHash>

class QLabel;

// Two reports side by side, one row per line pair, both sides on one pair of scroll bars so
// that they always scroll together. Only the rows on screen are painted, so reports of any
// length stay quick; the characters that changed within a line are found when its row first
// shows.
class CompareView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit CompareView(QWidget *parent = nullptr);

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

protected:
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Side {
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
    qreal textX(const QString &line, int column) const;
    const ReportDiff::CharChanges &changes(int row);

    const ReportDiff::Result *m_result = nullptr;
    QHash<int, ReportDiff::CharChanges> m_changes;
    QLabel *m_leftHeader = nullptr;
    QLabel *m_rightHeader = nullptr;
    int m_current = -1;
    int m_longestLine = 0;
    qreal m_charWidth = 1;
};
