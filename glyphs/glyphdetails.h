#pragma once
#include "tools/glyphmetrics.h"

#include <QRawFont>
#include <QWidget>

class GlyphDrawing;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The selected glyph in full: a large drawing, its glyph ID, name, code points with their
// Unicode names, advance width, left side bearing and bounding box (all as the tools give them),
// and its outline as tx prints it, in a text view that can be copied.
class GlyphDetails : public QWidget
{
    Q_OBJECT
public:
    explicit GlyphDetails(QWidget *parent = nullptr);

    void setFace(const QRawFont &face);
    // Shows `glyph` (nothing when null) mapped from `codePoints`; the outline empties until
    // setOutline brings it.
    void showGlyph(const GlyphMetrics *glyph, const QVector<char32_t> &codePoints);
    void setOutline(const QString &text);
    QString outline() const;

    // The values shown, by field, for tests and screen readers alike.
    QString field(const QString &objectName) const;
    GlyphDrawing *drawing() const { return m_drawing; }

    // "U+0041 LATIN CAPITAL LETTER A", a line per code point.
    static QString codePointLines(const QVector<char32_t> &codePoints);

signals:
    void findInAllReportsClicked();
    void openAsReportClicked();

private:
    QLabel *addField(class QFormLayout *form, const QString &label, const char *objectName);

    GlyphDrawing *m_drawing = nullptr;
    QLabel *m_id = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_codes = nullptr;
    QLabel *m_advance = nullptr;
    QLabel *m_lsb = nullptr;
    QLabel *m_box = nullptr;
    QPlainTextEdit *m_outline = nullptr;
    QPushButton *m_findAll = nullptr;
    QPushButton *m_openReport = nullptr;
};
